#include "base/modulbindung.h"

#include "base/elementarten.h"
#include "base/globals.h"
#include "base/notifier.h"

#include <array>

namespace {
std::array<std::array<uint32_t, XY_MAX + 1>, XY_MAX + 1>& zaehler() {
    static std::array<std::array<uint32_t, XY_MAX + 1>, XY_MAX + 1> z{};
    return z;
}

std::array<std::array<uint32_t, XY_MAX + 1>, XY_MAX + 1>& wertezaehler() {
    static std::array<std::array<uint32_t, XY_MAX + 1>, XY_MAX + 1> z{};
    return z;
}

bool inTabelle(int x, int y) {
    return x >= 0 && y >= 0 && x <= XY_MAX && y <= XY_MAX;
}
} // namespace

uint32_t Zellgeneration(int x, int y) {
    return inTabelle(x, y) ? zaehler()[size_t(x)][size_t(y)] : 0;
}

uint32_t Wertegeneration(int x, int y) {
    return inTabelle(x, y) ? wertezaehler()[size_t(x)][size_t(y)] : 0;
}

namespace {
void abgeloest(int x, int y, bool werte) {
    if (!inTabelle(x, y)) return;
    ++zaehler()[size_t(x)][size_t(y)];
    if (werte) ++wertezaehler()[size_t(x)][size_t(y)];
    emit notifier().modulAbgeloest(x, y);
}
} // namespace

void Modul_abgeloest(int x, int y) {
    abgeloest(x, y, true);
}

void Module_alle_abgeloest() {
    for (auto& spalte : zaehler())
        for (uint32_t& z : spalte)
            ++z;
    for (auto& spalte : wertezaehler())
        for (uint32_t& z : spalte)
            ++z;
}

Modulbindung Modul_binden(int x, int y) {
    return {x, y, Zellgeneration(x, y), true};
}

std::function<void(int x, int y)> ModulwerteGeaendertHook;

Modulkennung Modul_kennung(const XYZelle& z) {
    const int k = z.ElementIDX >= 0 && z.ElementIDX <= KATALOG_MAX
                      ? ElementKatalog[size_t(z.ElementIDX)].ElementNr
                      : ElementLeer;
    Modulkennung m;
    m.klasse = Elementklasse(k);
    if (!istModulElement(k)) return m;
    m.artikel = z.ArtNr;
    const bool uni = istUniBlockElement(k);
    if (istEingang2Element(k))
        m.adresse = z.LNCV[1];
    else if (uni && z.SenStat == 4)
        m.adresse = inTabelle(z.SenX, z.SenY) ? XY[size_t(z.SenX)][size_t(z.SenY)].LNCV[0] : int16_t(0);
    else
        m.adresse = z.LNCV[0];
    m.senStat = z.SenStat;
    // An input 1 is its own module whichever input 2 it serves: the
    // pointer to its partner is no part of what it is. Every other link
    // names the cell whose module this one stands for.
    if (!istEingang1Element(k)) {
        m.senX = z.SenX;
        m.senY = z.SenY;
    }
    m.eingang = uni ? z.GleisIDX : int16_t(0);
    return m;
}

Modulwechsel::Modulwechsel(int x, int y) : m_x(x), m_y(y) {
    if (inTabelle(x, y)) m_vorher = Modul_kennung(XY[size_t(x)][size_t(y)]);
}

Modulwechsel::~Modulwechsel() {
    if (!inTabelle(m_x, m_y)) return;
    const Modulkennung jetzt = Modul_kennung(XY[size_t(m_x)][size_t(m_y)]);
    if (m_vorher == jetzt) return;
    // Another address alone leaves the cell's other values what they were.
    Modulkennung nurAdresse = m_vorher;
    nurAdresse.adresse = jetzt.adresse;
    // The windows that end run their cancel here: nothing of it may leave a
    // destructor.
    try {
        abgeloest(m_x, m_y, !(nurAdresse == jetzt));
    } catch (...) {
    }
}

void Zelle_setzen(int x, int y, const XYZelle& neu) {
    Modulwechsel wechsel(x, y);
    Zelle(x, y) = neu;
}

void Modulwerte_geaendert(int x, int y) {
    if (ModulwerteGeaendertHook) ModulwerteGeaendertHook(x, y);
}
