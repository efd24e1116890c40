/*
 * Turns the images VL1FS and VL2FS and the panel data OVFS into list lines, classifies a chosen
 * route, and fills a route record from it. Values are address × 10 + code throughout; a VL2 pause
 * is seconds × 20 + 5. FSImport holds hooks for loading, targets and take-over, which the forms
 * call only when set. FSImport_pruefen gives the state of a route, FSImport_Meldung the text for
 * the states that refuse it, and FSImport_fuellen writes Quelle, VLFSNr, OVMarke, Ausloesen and
 * MagBfl.
 */
#include "routes/fsimport.h"

#include "routes/ovfsdaten.h"
#include "routes/vlfs.h"

#include <algorithm>
#include <limits>

std::array<OVFSSatz, OVFS_MAX + 1> OVFS;
QString PultName;
int16_t PultProgJahr = 0, PultProgTag = 0, PultProgZeit = 0;
FSImportAnschluss FSImport;

namespace {
constexpr int VL2AdresseGrenze = 4096;   // a switch command's address stays below
constexpr int VL2PauseCode = 5;          // seconds × 20 + 5
constexpr int VL2PauseListeGrenze = 256; // the list shows pauses below
const QString Fehlertext = QStringLiteral(", Error");

QString nummer(int n) {
    // Two digits with a leading zero: 5 gives "05".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// ", 12g" or ", 12 g" for an entry address × 10 + state.
QString eintrag(int32_t v, bool leerzeichen) {
    // v = 20121 with leerzeichen gives ", 2012 g"; code 0 gives "r" and any other code "g".
    QString t = QStringLiteral(", ") + QString::number(v / 10);
    if (leerzeichen) t += QLatin1Char(' ');
    return t + (v % 10 == 0 ? QLatin1Char('r') : QLatin1Char('g'));
}

bool vl1Route(int32_t n) {
    return n >= 1 && n <= VL1FS_MAX;
}
bool vl2Route(int32_t n) {
    return n >= 1 && n <= VL2FS_MAX;
}
bool ovRoute(int32_t n) {
    // An OV value is record × 10 + side: 31 is record 3, side 1; a side digit of 2..9 is refused.
    return n >= 0 && n / 10 <= OVFS_MAX && n % 10 <= 1;
}

template <size_t N> bool einFehler(const std::array<bool, N>& marken) {
    return std::ranges::find(marken, true) != marken.end();
}

bool passt16(long long v) {
    return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}

// The trigger LNCV holds Ausloesen + 6.
long long vl2Ausloeser(int32_t n) {
    // The result can fall outside int16, which passt16 catches in FSImport_pruefen.
    return (long long)VL2FS[size_t(n)][0] - VL2AusloeserVersatz;
}

long long ovAusloeser(int32_t nr) {
    const auto& rm = OVFS[size_t(nr / 10)].RM;
    const int j = nr % 10;
    // RM holds an address and a code for each side, at 2j and 2j + 1: RM[2] = 120 and RM[3] = 1
    // give 1201 for side 1.
    return (long long)rm[size_t(2 * j)] * 10 + rm[size_t(2 * j + 1)];
}
} // namespace

QString FSImport_VL1Zeile(int n, bool beimLaden) {
    QString z = nummer(n) + QStringLiteral(" - ");
    for (int k = 0; k < VL1FS_EINTRAEGE; ++k) {
        const int32_t v = VL1FS[size_t(n)][size_t(k)];
        // A failed entry adds ", Error" and the line goes on; a zero entry, or one with address 0,
        // adds nothing.
        if (VL1FSFehler[size_t(n)][size_t(k)])
            z += Fehlertext;
        else if (v != 0 && v / 10 != 0)
            z += eintrag(v, !beimLaden);
    }
    return z;
}

QString FSImport_VL2Zeile(int n, const QString& trenner) {
    QString z = nummer(n) + trenner;
    const auto& route = VL2FS[size_t(n)];
    const auto& marken = VL2FSFehler[size_t(n)];
    // An error in the trigger (entry 0), or at any position reached, ends the line with ", Error";
    // the first 0 position ends the list.
    if (marken[0]) return z + Fehlertext;
    for (int p = 1; p <= VL2FS_BEFEHLE; ++p) {
        if (marken[size_t(p)]) return z + Fehlertext;
        const int32_t v = route[size_t(p)];
        if (v == 0) break;
        // Codes 0 and 1 with an address below 4096 are switch entries; code 5 is a pause, so v =
        // 105 gives 105 / 20 = 5, ", P5"; any other value is left out.
        if (v % 10 <= 1 && v / 10 < VL2AdresseGrenze)
            z += eintrag(v, false);
        else if (v % 10 == VL2PauseCode && v / 20 < VL2PauseListeGrenze)
            z += QStringLiteral(", P") + QString::number(v / 20);
    }
    return z;
}

QString FSImport_OVZeile(int r, int seite) {
    const OVFSSatz& ov = OVFS[size_t(r)];
    QString z = ov.Name + (seite == 0 ? QStringLiteral(" 'Festlegen' - ") : QStringLiteral(" 'Auflösen' - "));
    for (int16_t v : ov.Mag[size_t(seite)]) {
        // The first zero ends the side's command list.
        if (v == 0) break;
        z += eintrag(v, false);
    }
    return z;
}

QString FSImport_OVKopf() {
    if (PultName.isEmpty()) return {};
    // PultProgTag is split into its hundreds and remainder, and PultProgZeit the same way with a
    // two-digit remainder.
    return QStringLiteral("Orta Velo: %1 - %2.%3.%4 - %5:%6")
        .arg(PultName)
        .arg(PultProgTag / 100)
        .arg(PultProgTag % 100)
        .arg(PultProgJahr)
        .arg(PultProgZeit / 100)
        .arg(PultProgZeit % 100, 2, 10, QLatin1Char('0'));
}

FSZiel FSZiel_lesen(int32_t wert) {
    FSZiel z;
    // The value is b × 10000 + e × 100 + t: 20307 gives b 2, e 3, t 7.
    z.b = wert / 10000;
    z.e = (wert - z.b * 10000) / 100;
    z.t = wert - z.b * 10000 - z.e * 100;
    return z;
}

FSImportRoute FSImport_pruefen(int16_t quelle, int32_t nr) {
    switch (quelle) {
    case FSQuelleVL1:
        if (!vl1Route(nr)) return FSImportRoute::Leer;
        // A failed read left the entry empty: the route is not what the
        // command station holds, even when entry 0 looks empty.
        if (einFehler(VL1FSFehler[size_t(nr)])) return FSImportRoute::Unvollstaendig;
        // A VL1 route is empty when entry 0 is 0.
        return VL1FS[size_t(nr)][0] == 0 ? FSImportRoute::Leer : FSImportRoute::Gut;
    case FSQuelleVL2:
        if (!vl2Route(nr)) return FSImportRoute::Leer;
        if (einFehler(VL2FSFehler[size_t(nr)])) return FSImportRoute::Unvollstaendig;
        // A VL2 route is empty when position 1, its first command, is 0; its trigger must fit the
        // int16 Ausloesen.
        if (VL2FS[size_t(nr)][1] == 0) return FSImportRoute::Leer;
        return passt16(vl2Ausloeser(nr)) ? FSImportRoute::Gut : FSImportRoute::AusloeserZuGross;
    case FSQuelleOV:
        // An OV side is empty when its first command is 0.
        if (!ovRoute(nr) || OVFS[size_t(nr / 10)].Mag[size_t(nr % 10)][0] == 0) return FSImportRoute::Leer;
        return passt16(ovAusloeser(nr)) ? FSImportRoute::Gut : FSImportRoute::AusloeserZuGross;
    default:
        // Any other source is FremdeQuelle, which, like Leer and Gut, gets no message text.
        return FSImportRoute::FremdeQuelle;
    }
}

QString FSImport_Meldung(FSImportRoute zustand) {
    switch (zustand) {
    case FSImportRoute::Unvollstaendig:
        return QStringLiteral(
            "Die Fahrstraße konnte nicht vollständig gelesen werden.\rBitte die Fahrstraßen "
            "erneut laden, bevor sie übernommen wird!");
    case FSImportRoute::AusloeserZuGross:
        return QStringLiteral("Der Auslöser dieser Fahrstraße ist zu groß für eine Fahrstraße des "
                              "Programms.\rDie Fahrstraße wird nicht übernommen!");
    default:
        return {};
    }
}

QString FSImport_Befehl(int32_t v, bool vl2) {
    const int32_t adr = v / 10, code = v % 10;
    // For VL2 a switch needs code 0 or 1 and an address of 1..4095; for VL1 and OV any non-zero
    // value is a switch line, and only codes 0 and 1 add a state word, as in 20121 giving "M2012
    // grün".
    const bool schalten = vl2 ? code < 2 && adr > 0 && adr < VL2AdresseGrenze : v != 0;
    if (schalten) {
        QString z = QStringLiteral("M") + QString::number(adr);
        if (code == 0) z += QStringLiteral(" rot");
        if (code == 1) z += QStringLiteral(" grün");
        return z;
    }
    // A VL2 pause 105 gives "P5"; anything else gives an empty entry.
    if (vl2 && code == VL2PauseCode) return QStringLiteral("P") + QString::number(v / 20);
    return {};
}

void FSImport_fuellen(FSSatz& fs, int16_t quelle, int32_t nr) {
    fs.Quelle = quelle;
    fs.VLFSNr = int16_t(nr);
    fs.OVMarke = quelle == FSQuelleOV ? -1 : 0;
    // All entries are cleared first, so a shorter route keeps no lines from the record's earlier
    // content.
    for (auto& z : fs.MagBfl)
        z.clear();
    switch (quelle) {
    case FSQuelleVL1:
        // The trigger is fixed by the route number: n = 3 gives (2001 + 1) × 10 + 0 = 20020.
        fs.Ausloesen = VL1_Ausloesen(nr);
        for (int k = 0; k < VL1FS_EINTRAEGE; ++k)
            fs.MagBfl[size_t(k)] = FSImport_Befehl(VL1FS[size_t(nr)][size_t(k)], false);
        break;
    case FSQuelleVL2:
        // The value is cast to int16; FSImport_pruefen reports AusloeserZuGross for values outside
        // that range.
        fs.Ausloesen = int16_t(vl2Ausloeser(nr));
        // VL2 positions 1..VL2FS_BEFEHLE go to entries 0 onwards, because position 0 of the image
        // holds the trigger.
        for (int k = 0; k < VL2FS_BEFEHLE; ++k)
            fs.MagBfl[size_t(k)] = FSImport_Befehl(VL2FS[size_t(nr)][size_t(k + 1)], true);
        break;
    case FSQuelleOV:
        fs.Ausloesen = int16_t(ovAusloeser(nr));
        // OV commands fill entries 0..OVFS_BEFEHLE_MAX inclusive from the chosen side.
        for (int k = 0; k <= OVFS_BEFEHLE_MAX; ++k)
            fs.MagBfl[size_t(k)] =
                FSImport_Befehl(OVFS[size_t(nr / 10)].Mag[size_t(nr % 10)][size_t(k)], false);
        break;
    default:
        break;
    }
}
