#include "base/modulbindung.h"

#include "base/globals.h"
#include "base/notifier.h"

#include <array>

namespace {
std::array<std::array<uint32_t, XY_MAX + 1>, XY_MAX + 1>& zaehler() {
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

void Modul_abgeloest(int x, int y) {
    if (!inTabelle(x, y)) return;
    ++zaehler()[size_t(x)][size_t(y)];
    emit notifier().modulAbgeloest(x, y);
}

void Module_alle_abgeloest() {
    for (auto& spalte : zaehler())
        for (uint32_t& z : spalte)
            ++z;
}

Modulbindung Modul_binden(int x, int y) {
    return {x, y, Zellgeneration(x, y), true};
}
