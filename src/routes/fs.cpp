#include "routes/fs.h"

#include "base/globals.h"
#include "base/notifier.h"
#include "base/zahlen.h"

#include <algorithm>
#include <cmath>

std::array<FSSatz, FS_MAX + 1> FS;
std::array<std::array<int32_t, 11>, 49> VL1FS{};
std::array<std::array<int32_t, 25>, 81> VL2FS{};
int32_t VLSeriennr = 0;
std::array<std::array<bool, 11>, 49> VL1FSFehler{};
std::array<std::array<bool, 25>, 81> VL2FSFehler{};
int16_t FSImportQuelle = 0;
int32_t FSImportNr = 0;

namespace {
// The number value of a text, rounded to the nearest whole number (halves to
// the even neighbour); far beyond any address, so the caller's range check
// catches it.
long long ganzzahl(QStringView text) {
    const double v = Zahlwert(text);
    if (!std::isfinite(v) || std::fabs(v) > 1e15) return v < 0 ? -1000000000LL : 1000000000LL;
    return (long long)std::nearbyint(v);
}
} // namespace

FSBefehl FS_Befehl_lesen(const QString& zeile) {
    FSBefehl b;
    if (zeile.isEmpty()) return b;
    const qsizetype rot = zeile.indexOf(QStringLiteral("rot"));
    const qsizetype gruen = zeile.indexOf(QStringLiteral("grün"));
    if (rot >= 0 || gruen >= 0) {
        b.art = FSBefehl::Schalten;
        b.zustand = gruen >= 0 ? 1 : 0;
        const qsizetype wort = gruen >= 0 ? gruen : rot;
        // Lines picked from accessories of some kinds carry no letter: the
        // address then starts at the first character.
        const qsizetype von = zeile.at(0).isLetter() ? 1 : 0;
        b.adresse = wort > von ? ganzzahl(QStringView(zeile).mid(von, wort - von)) : 0;
        return b;
    }
    if (zeile.at(0) == QLatin1Char('P')) {
        b.art = FSBefehl::Pause;
        b.sekunden = ganzzahl(QStringView(zeile).mid(1));
        return b;
    }
    b.art = FSBefehl::Unbekannt;
    return b;
}

bool FS_Befehl_istSignal(const QString& zeile) {
    return zeile.startsWith(QLatin1Char('S'));
}

namespace {
std::array<uint32_t, FS_MAX + 1>& slotZaehler() {
    static std::array<uint32_t, FS_MAX + 1> z{};
    return z;
}
} // namespace

uint32_t FS_Slotgeneration(int nr) {
    return nr >= 0 && nr <= FS_MAX ? slotZaehler()[size_t(nr)] : 0;
}

void FS_Slot_abgeloest(int nr) {
    if (nr < 1 || nr > FS_MAX) return;
    ++slotZaehler()[size_t(nr)];
    emit notifier().routeAbgeloest(nr);
}

FSBindung FS_binden(int nr) {
    return {nr, FS_Slotgeneration(nr)};
}

void FS_Zuruecksetzen() {
    for (auto& z : slotZaehler())
        ++z;
    // Most slots are free already, their hundred command texts null: only
    // a slot that differs from a free one is written. Every field is named
    // here: a field added to the route record does not compile until it is
    // looked at too (a size check would not see a small one, which fits in
    // the padding).
    const auto frei = [](const FSSatz& f) {
        const auto& [name, seite, bhfNr, gleisNr, quelle, vlfsNr, ausloesen, magBfl, ovMarke] = f;
        return name.isNull() && seite == 0 && bhfNr == 0 && gleisNr == 0 && quelle == 0 && vlfsNr == 0 &&
               ausloesen == 0 && ovMarke == 0 &&
               std::all_of(magBfl.cbegin(), magBfl.cend(), [](const QString& b) { return b.isNull(); });
    };
    for (auto& f : FS)
        if (!frei(f)) f = FSSatz{};
    for (auto& r : VL1FS)
        r.fill(0);
    for (auto& r : VL2FS)
        r.fill(0);
    for (auto& r : VL1FSFehler)
        r.fill(false);
    for (auto& r : VL2FSFehler)
        r.fill(false);
}

void HelpFSLoadForm() {
    HelpFSLoadForm(FSImportQuelle);
}

void HelpFSLoadForm(int16_t quelle) {
    switch (quelle) {
    case 1:
    case 2:
        HilfeKapitel = QStringLiteral("#Kapitel_3_8_3_1");
        break;
    case 4:
        HilfeKapitel = QStringLiteral("#Kapitel_3_8_3_2");
        break;
    default:
        break;
    }
}
