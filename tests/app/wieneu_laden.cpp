/*
 * Checks that saving a project and loading it again gives back the project that was saved. Before
 * the save, gespeichertAbbilden takes the model with abbilden, the views with ansichtAbbilden, and
 * the settings with the lock flag. After the load, ladeUnterschiede takes the state again and
 * reports each differing cell field, LNCV, station or route record, setting and view text on a
 * line of its own. The felder overloads turn each record into named integer pairs so that one
 * template, vergleichen, can report any of them. ansichtAbbilden changes the global EditModus and
 * redraws the views, then restores the mode.
 */
#include "wieneu_laden.h"
#include "wieneu_intern.h"

#include "base/elementarten.h"
#include "files/projekt.h"
#include "loconet/livebild.h"
#include "loconet/liveview.h"
#include "plan/adressen.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"

#include <utility>

namespace {
// A catalog index outside 0..KATALOG_MAX gives ElementLeer, so such a cell compares as empty and
// is never looked up past the catalog's end.
int elementNr(const XYZelle& z) {
    return z.ElementIDX >= 0 && z.ElementIDX <= KATALOG_MAX ? ElementKatalog[size_t(z.ElementIDX)].ElementNr
                                                            : ElementLeer;
}

// Which of its LNCVs cell (x, y) of `a` keeps through a save: all of them
// (a module with its module file), only the addresses (a linked input 2
// carries its module's), or none (an input 2 without input 1 stands for no
// module, a controller's further block never reads its own array, and a
// module without an address has no module file).
enum class Werte { Alle, Adressen, Keine };
// ladeUnterschiede asks this of the saved state, so what the save held decides which LNCVs a load
// must give back.
Werte eigeneWerte(const Abbild& a, int x, int y) {
    const XYZelle& z = a.zelle(x, y);
    // A partner is a cell inside the plan other than (x, y) itself, so SenX/SenY of 0 or pointing
    // back at the cell gives none.
    const bool partner = imPlan(a, z.SenX, z.SenY) && !(z.SenX == x && z.SenY == y);
    if (istEingang2Zelle(z))
        return partner && istEingang1Zelle(a.zelle(z.SenX, z.SenY)) ? Werte::Adressen : Werte::Keine;
    // For every cell that is not an input 2, only whether ModulDateiname yields a name decides.
    return ModulDateiname(z).isEmpty() ? Werte::Keine : Werte::Alle;
}

// The element is compared by its element number rather than its catalog index. The LNCVs are not
// in this list; ladeUnterschiede compares them by range.
QList<std::pair<const char*, int32_t>> felder(const XYZelle& z) {
    return {{"element", elementNr(z)},
            {"ArtNr", z.ArtNr},
            {"Version", z.Version},
            {"ADR1", z.ADR1},
            {"ADR2", z.ADR2},
            {"ADR3", z.ADR3},
            {"BETR", z.BETR},
            {"BhfIDX", z.BhfIDX},
            {"GleisIDX", z.GleisIDX},
            {"STATTAUSCH1", z.STATTAUSCH1},
            {"STATTAUSCH2", z.STATTAUSCH2},
            {"ADRTAUSCH", z.ADRTAUSCH},
            {"SenStat", z.SenStat},
            {"SenX", z.SenX},
            {"SenY", z.SenY}};
}

QList<std::pair<const char*, int32_t>> felder(const BhfSatz& b) {
    return {{"Typ", b.Typ},
            {"EinfX", b.EinfX},
            {"EinfY", b.EinfY},
            {"AusfX", b.AusfX},
            {"AusfY", b.AusfY},
            {"GleisAnz", b.GleisAnz},
            {"EinfBenutzen", b.EinfBenutzen},
            {"AusfBenutzen", b.AusfBenutzen},
            {"VerkEinf", b.VerkEinf},
            {"UmfBenutzen", b.UmfBenutzen},
            {"UmfMagAdr", b.UmfMagAdr},
            {"UmfVirtAdr", b.UmfVirtAdr}};
}

QList<std::pair<const char*, int32_t>> felder(const FSSatz& r) {
    return {{"Seite", r.Seite},   {"BhfNr", r.BhfNr},   {"GleisNr", r.GleisNr},
            {"Quelle", r.Quelle}, {"VLFSNr", r.VLFSNr}, {"Ausloesen", r.Ausloesen}};
}

// The lock flag lives outside the settings record, so it is passed in and compared as 0 or 1.
QList<std::pair<const char*, int32_t>> felder(const GrundeinstSatz& g, bool gesperrt) {
    return {{"BlkZustMeld", g.BlkZustMeld},
            {"BetriebszustSpeichern", g.BetriebszustSpeichern},
            {"LocoNetStatMessage", g.LocoNetStatMessage},
            {"ZugKatVL2_45271", g.ZugKatVL2_45271},
            {"LNCV14", g.LNCV14},
            {"LNCV17", g.LNCV17},
            {"LNCV18", g.LNCV18},
            {"LNCV19", g.LNCV19},
            {"PultOptGPLocked", gesperrt ? 1 : 0}};
}

// "<wo> <name>: <now>, saved <before>" for each field that differs.
template <typename F> void vergleichen(QStringList& d, const QString& wo, const F& jetzt, const F& vorher) {
    // Reads vorher at jetzt's indexes, so both lists must come from the same felder overload,
    // which gives the same length and order.
    for (qsizetype i = 0; i < jetzt.size(); ++i)
        if (jetzt[i].second != vorher[i].second)
            d << QStringLiteral("%1 %2: %3, saved %4")
                     .arg(wo, QLatin1String(jetzt[i].first))
                     .arg(jetzt[i].second)
                     .arg(vorher[i].second);
}

// What one list of what the views show holds and the other lacks.
void texte(QStringList& d, const QStringList& jetzt, const QStringList& vorher) {
    // Uses contains, so order and repeats do not count: a line held once in one list and twice in
    // the other gives no difference.
    for (const QString& t : vorher)
        if (!jetzt.contains(t)) d << QStringLiteral("saved, not loaded: ") + t;
    for (const QString& t : jetzt)
        if (!vorher.contains(t)) d << QStringLiteral("loaded, not saved: ") + t;
}
} // namespace

// Sets EditModus to 2 while Show_LNCV_in_PultAdr fills the address view. It then sets the mode to
// 4 while the live view's addresses are reset and each cell is set up or cleared, and reads both
// views back.
Ansicht ansichtAbbilden() {
    Ansicht a;
    const int modus = EditModus;
    EditModus = 2;
    Show_LNCV_in_PultAdr();
    EditModus = 4;
    MonAdr_Zuruecksetzen();
    for (int x = 1; x <= DimensionenX; ++x)
        for (int y = 1; y <= DimensionenY; ++y) {
            if (XY[size_t(x)][size_t(y)].ElementIDX != LeerIDX)
                set_mon(x, y);
            else
                Clr_Mon(x, y);
        }
    for (int x = 1; x <= DimensionenX; ++x)
        for (int y = 1; y <= DimensionenY; ++y) {
            // The grids take row first, then column, so y comes before x.
            const GridCell& m = Mon().cell(y, x);
            // A module without article has no module file, so no file keeps
            // an address it was given (the LNCV table and a capture without
            // answer give one): its row is not compared.
            const XYZelle& z = XY[size_t(x)][size_t(y)];
            const int k = elementNr(z);
            const bool ohneDatei = z.ArtNr == 0 && (istEmpfaengerElement(k) || istEingang1Element(k));
            // Each plan row spans three address-view rows, and rows 3y-1 and 3y are read: for y =
            // 2 these are rows 5 and 6.
            a.zellen << QStringLiteral("cell %1/%2 shows: plan \"%3\", address view \"%4\" \"%5\", live view "
                                       "\"%6\" \"%7\"")
                            .arg(x)
                            .arg(y)
                            .arg(Pult().textAt(y, x), PultAdr().textAt(3 * y - 1, x),
                                 ohneDatei ? QStringLiteral("(no article)") : PultAdr().textAt(3 * y, x),
                                 m.picture, m.text);
        }
    // Index 0 is skipped, and an address counts only when both coordinates are non-zero, that is,
    // when it is shown on a cell.
    for (size_t n = 1; n < MonMagAdr.size(); ++n)
        if (MonMagAdr[n][0] != 0 && MonMagAdr[n][1] != 0)
            a.magnet
                << QStringLiteral("accessory %1 on %2/%3").arg(n).arg(MonMagAdr[n][0]).arg(MonMagAdr[n][1]);
    for (size_t n = 1; n < MonEmpfAdr.size(); ++n)
        if (MonEmpfAdr[n][0] != 0 && MonEmpfAdr[n][1] != 0)
            a.empfaenger
                << QStringLiteral("receiver %1 on %2/%3").arg(n).arg(MonEmpfAdr[n][0]).arg(MonEmpfAdr[n][1]);
    // Restores the caller's mode and redraws the address view for it, so taking a snapshot leaves
    // the main window as it was.
    EditModus = modus;
    Show_LNCV_in_PultAdr();
    return a;
}

Gespeichert gespeichertAbbilden() {
    return {abbilden(), ansichtAbbilden(), Grundeinst, PultOptGPLocked};
}

QStringList ladeUnterschiede(const Gespeichert& vor) {
    QStringList d;
    const Abbild jetzt = abbilden();
    const Abbild& a = vor.abbild;
    // With other dimensions the cells cannot be paired, so this single line is the whole answer.
    if (jetzt.dimX != a.dimX || jetzt.dimY != a.dimY)
        return {QStringLiteral("plan %1 x %2, saved %3 x %4")
                    .arg(jetzt.dimX)
                    .arg(jetzt.dimY)
                    .arg(a.dimX)
                    .arg(a.dimY)};
    vergleichen(d, QStringLiteral("settings"), felder(Grundeinst, PultOptGPLocked),
                felder(vor.grundeinst, vor.gesperrt));
    for (int x = 1; x <= a.dimX; ++x)
        for (int y = 1; y <= a.dimY; ++y) {
            const QString wo = QStringLiteral("cell %1/%2").arg(x).arg(y);
            const XYZelle& z = jetzt.zelle(x, y);
            const XYZelle& v = a.zelle(x, y);
            vergleichen(d, wo, felder(z), felder(v));
            const Werte w = eigeneWerte(a, x, y);
            // Alle compares LNCV 0..LNCV_MAX and Adressen compares LNCV 0 and 1. Keine gives -1,
            // so the loop below does not run at all.
            const int bis = w == Werte::Alle ? LNCV_MAX : w == Werte::Adressen ? 1 : -1;
            for (int n = 0; n <= bis; ++n)
                if (z.LNCV[size_t(n)] != v.LNCV[size_t(n)])
                    d << QStringLiteral("%1 LNCV %2: %3, saved %4")
                             .arg(wo)
                             .arg(n)
                             .arg(z.LNCV[size_t(n)])
                             .arg(v.LNCV[size_t(n)]);
        }
    // A station or route slot without name or station is free: no file
    // holds it.
    if (jetzt.bhfAnz != a.bhfAnz)
        d << QStringLiteral("Bhf_Anz: %1, saved %2").arg(jetzt.bhfAnz).arg(a.bhfAnz);
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        const BhfSatz& b = jetzt.bhf[size_t(nr)];
        const BhfSatz& c = a.bhf[size_t(nr)];
        // A slot free on both sides is skipped. A slot named on only one side is compared, and its
        // Name line shows which side.
        if (b.Name.isEmpty() && c.Name.isEmpty()) continue;
        const QString wo = QStringLiteral("station %1").arg(nr);
        if (b.Name != c.Name) d << QStringLiteral("%1 Name: \"%2\", saved \"%3\"").arg(wo, b.Name, c.Name);
        vergleichen(d, wo, felder(b), felder(c));
        // Member pointers let one loop walk all four 14-entry arrays; entry 0 is never compared
        // because the loop starts at 1.
        const std::pair<const char*, const std::array<int16_t, 14> BhfSatz::*> reihen[] = {
            {"GleisX", &BhfSatz::GleisX},
            {"GleisY", &BhfSatz::GleisY},
            {"EinfFS", &BhfSatz::EinfFS},
            {"AusfFS", &BhfSatz::AusfFS}};
        for (const auto& [name, reihe] : reihen)
            for (size_t t = 1; t < (b.*reihe).size(); ++t)
                if ((b.*reihe)[t] != (c.*reihe)[t])
                    d << QStringLiteral("%1 %2(%3): %4, saved %5")
                             .arg(wo, QLatin1String(name))
                             .arg(t)
                             .arg((b.*reihe)[t])
                             .arg((c.*reihe)[t]);
    }
    for (int i = 1; i <= FS_MAX; ++i) {
        const FSSatz& r = jetzt.fs[size_t(i)];
        const FSSatz& s = a.fs[size_t(i)];
        // A route record counts as free when its BhfNr is 0.
        if (r.BhfNr == 0 && s.BhfNr == 0) continue;
        const QString wo = QStringLiteral("route %1").arg(i);
        if (r.Name != s.Name) d << QStringLiteral("%1 Name: \"%2\", saved \"%3\"").arg(wo, r.Name, s.Name);
        vergleichen(d, wo, felder(r), felder(s));
        for (size_t j = 0; j < r.MagBfl.size(); ++j)
            if (r.MagBfl[j] != s.MagBfl[j])
                d << QStringLiteral("%1 line %2: \"%3\", saved \"%4\"")
                         .arg(wo)
                         .arg(j)
                         .arg(r.MagBfl[j], s.MagBfl[j]);
    }
    // Redrawn from the loaded state now, then set against the texts captured before the save.
    const Ansicht ansicht = ansichtAbbilden();
    texte(d, ansicht.zellen, vor.ansicht.zellen);
    texte(d, ansicht.magnet, vor.ansicht.magnet);
    texte(d, ansicht.empfaenger, vor.ansicht.empfaenger);
    return d;
}
