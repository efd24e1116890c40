// The comparison of the station walks: the program's state against its
// fresh build, and the records against the cells (wieneu.h).
#include "wieneu.h"
#include "wieneu_intern.h"

#include "files/projekt.h"
#include "unictl/unimanager.h"

#include <QHash>
#include <QPoint>

namespace {
// Does controller block z run its own controller's entry manager (its
// mode then is that of a marked track, without being one)?
bool laeuftEinfahrmanager(const Abbild& a, const XYZelle& z) {
    // The block's SenX/SenY point at its controller's main cell; only when that cell lies in the
    // plan, is a main cell and manages a station can the block run that station's entry manager.
    if (!imPlan(a, z.SenX, z.SenY)) return false;
    const XYZelle& h = a.zelle(z.SenX, z.SenY);
    if (!hauptzelle(h, z.SenX, z.SenY) || managtStation(a, z.SenX, z.SenY) == 0) return false;
    // The main cell's LNCV names the block the entry manager runs on: either this block's track
    // index or the value that stands for every block.
    const int16_t eingang = h.LNCV[UniLNCV_EinfmBlock];
    return eingang == z.GleisIDX || eingang == UniEinfmJederBlock;
}

// One route record as one line of text. Trailing empty MagBfl lines are dropped, so records that
// differ only in them give the same text: lines "a", "", "" join to "a".
QString fsText(const FSSatz& f) {
    QStringList zeilen;
    for (const QString& z : f.MagBfl)
        zeilen << z;
    while (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return QStringLiteral("%1 Seite %2 Bhf %3 Gleis %4 Quelle %5 VL %6 auslösen %7 OV %8 [%9]")
        .arg(f.Name)
        .arg(f.Seite)
        .arg(f.BhfNr)
        .arg(f.GleisNr)
        .arg(f.Quelle)
        .arg(f.VLFSNr)
        .arg(f.Ausloesen)
        .arg(f.OVMarke)
        .arg(zeilen.join(QLatin1Char('|')));
}

// A station slot's route by what it holds: its number is where the slot
// happened to be free.
QString slotText(const Abbild& a, int16_t fs) {
    // Slot 0 means no route. A number outside 1..FS_MAX is named in the text instead of being used
    // as an index into a.fs.
    if (fs == 0) return QStringLiteral("-");
    if (fs < 0 || fs > FS_MAX) return QStringLiteral("slot %1 outside the table").arg(fs);
    return QStringLiteral("{") + fsText(a.fs[size_t(fs)]) + QStringLiteral("}");
}

QString slotTexte(const Abbild& a, const std::array<int16_t, 14>& fs) {
    QStringList s;
    // Index 0 is skipped and empty slots are left out, so the text lists only "t {route}" pairs
    // for tracks 1 to 13 that hold a route.
    for (size_t t = 1; t < fs.size(); ++t)
        if (fs[t] != 0) s << QStringLiteral("%1 %2").arg(t).arg(slotText(a, fs[t]));
    return s.join(QStringLiteral(", "));
}

// All 14 values, index 0 included, joined by commas.
QString zahlen(const std::array<int16_t, 14>& v) {
    QStringList s;
    for (int16_t n : v)
        s << QString::number(n);
    return s.join(QLatin1Char(','));
}

QString bhfText(const Abbild& a, const BhfSatz& b) {
    // Bhf_Anz is left out: it counts creations and the station dialog's
    // deletions, so it is no number of stations that a fresh build could give.
    // A free record keeps its Typ and the coordinates of controller tracks
    // 11 and 12, as deleting a station leaves them: the next station in the
    // record sets them anew, so they are left out there.
    if (b.Name.isEmpty()) {
        // A copy of the free record with Typ and the coordinates from BhfUmfIdx to BhfUniGleisMax
        // set to 0.
        BhfSatz frei = b;
        frei.Typ = 0;
        for (size_t t = BhfUmfIdx; t <= BhfUniGleisMax; ++t)
            frei.GleisX[t] = frei.GleisY[t] = 0;
        // It recurses only when zeroing changed something. The second call then finds nothing left
        // to change and formats the record, so the depth is at most one.
        if (frei.Typ != b.Typ || frei.GleisX != b.GleisX || frei.GleisY != b.GleisY) return bhfText(a, frei);
    }
    return QStringLiteral("%1 Typ %2 E %3/%4 A %5/%6 n %7 X %8 Y %9 benutzt %10/%11/%12 verk %13 umf %14/%15 "
                          "EFS [%16] AFS [%17]")
        .arg(b.Name)
        .arg(b.Typ)
        .arg(b.EinfX)
        .arg(b.EinfY)
        .arg(b.AusfX)
        .arg(b.AusfY)
        .arg(b.GleisAnz)
        .arg(zahlen(b.GleisX), zahlen(b.GleisY))
        .arg(b.EinfBenutzen)
        .arg(b.AusfBenutzen)
        .arg(b.UmfBenutzen)
        .arg(b.VerkEinf)
        .arg(b.UmfMagAdr)
        .arg(b.UmfVirtAdr)
        .arg(slotTexte(a, b.EinfFS), slotTexte(a, b.AusfFS));
}

// The slots of the route table that hold anything, by what they hold.
bool leer(const FSSatz& f) {
    // A route record is empty only when its name, all seven numbers and every MagBfl line are
    // empty or 0.
    if (!f.Name.isEmpty() || std::tie(f.Seite, f.BhfNr, f.GleisNr, f.Quelle, f.VLFSNr, f.Ausloesen,
                                      f.OVMarke) != std::make_tuple(0, 0, 0, 0, 0, 0, 0))
        return false;
    for (const QString& z : f.MagBfl)
        if (!z.isEmpty()) return false;
    return true;
}

// The texts of slots 1..FS_MAX that hold a route, sorted. Slot numbers are left out, so two tables
// compare equal when they hold the same routes in different slots.
QStringList routenTabelle(const Abbild& a) {
    QStringList l;
    for (int i = 1; i <= FS_MAX; ++i)
        if (!leer(a.fs[size_t(i)])) l << fsText(a.fs[size_t(i)]);
    l.sort();
    return l;
}

QString zellText(const XYZelle& z) {
    return QStringLiteral(
               "element %1 art %2-%3 adr %4/%5/%6 BETR %7 blk %8 Bhf %9 Gleis %10 tausch %11/%12/%13 "
               "sen %14 %15/%16")
        .arg(z.ElementIDX)
        .arg(z.ArtNr)
        .arg(z.Version)
        .arg(z.ADR1)
        .arg(z.ADR2)
        .arg(z.ADR3)
        .arg(z.BETR)
        .arg(z.BlkZustMeld)
        .arg(z.BhfIDX)
        .arg(z.GleisIDX)
        .arg(z.STATTAUSCH1)
        .arg(z.STATTAUSCH2)
        .arg(z.ADRTAUSCH)
        .arg(z.SenStat)
        .arg(z.SenX)
        .arg(z.SenY);
}
} // namespace

QStringList unterschiede(const Abbild& ist, const Abbild& frisch) {
    QStringList u;
    for (int x = 1; x <= ist.dimX; ++x)
        for (int y = 1; y <= ist.dimY; ++y) {
            const XYZelle& a = ist.zelle(x, y);
            const XYZelle& b = frisch.zelle(x, y);
            // Cells that gleich finds equal are skipped. For the others, the scalar fields are
            // reported as one line and each differing LNCV as a line of its own.
            if (gleich(a, b)) continue;
            if (zellText(a) != zellText(b))
                u << QStringLiteral("cell %1/%2: %3, built fresh %4")
                         .arg(x)
                         .arg(y)
                         .arg(zellText(a), zellText(b));
            for (size_t n = 0; n < a.LNCV.size(); ++n)
                if (a.LNCV[n] != b.LNCV[n])
                    u << QStringLiteral("cell %1/%2 LNCV %3: %4, built fresh %5")
                             .arg(x)
                             .arg(y)
                             .arg(n)
                             .arg(a.LNCV[n])
                             .arg(b.LNCV[n]);
        }
    // Stations 1..BHF_MAX are compared by text. Each side's slots are written through its own
    // route table, so they compare by content, not by slot number.
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        const QString a = bhfText(ist, ist.bhf[size_t(nr)]), b = bhfText(frisch, frisch.bhf[size_t(nr)]);
        if (a != b) u << QStringLiteral("station %1: %2, built fresh %3").arg(nr).arg(a, b);
    }
    // A slot the stations do not reach shows here: the table holds the same
    // routes, wherever they lie.
    QStringList a = routenTabelle(ist), b = routenTabelle(frisch);
    // The loop runs over a copy because a shrinks inside it. removeOne takes one match at a time,
    // so duplicates pair off: a route twice in ist and once in frisch leaves one entry in a.
    for (const QString& r : QStringList(a))
        if (b.removeOne(r)) a.removeOne(r);
    for (const QString& r : a)
        u << QStringLiteral("route table: %1, not built fresh").arg(r);
    for (const QString& r : b)
        u << QStringLiteral("route table: %1 built fresh is missing").arg(r);
    return u;
}

namespace {
// The role station `nr` gives cell (x, y): 1 entry, 2 exit, 10 + t track t.
QString rolle(int r) {
    // r is 1 for entry, 2 for exit, otherwise a track: r = 13 gives "track 3".
    return r == 1   ? QStringLiteral("entry manager")
           : r == 2 ? QStringLiteral("exit manager")
                    : QStringLiteral("track %1").arg(r - 10);
}

// Why cell z cannot hold role r of station nr; empty when it can.
QString passtNicht(const Abbild& a, int nr, int r, int x, int y) {
    // The checks run in order: the cell must lie in the plan, hold a module (ArtNr not 0), then
    // suit its kind.
    if (!imPlan(a, x, y)) return QStringLiteral("lies outside the plan");
    const XYZelle& z = a.zelle(x, y);
    const BhfSatz& b = a.bhf[size_t(nr)];
    if (z.ArtNr == 0) return QStringLiteral("holds no module");
    // For a controller cell, only the manager roles need a main cell that carries this station's
    // number. Any track role is accepted.
    if (istUni(z)) {
        if (r <= 2 && (!hauptzelle(z, x, y) || z.BhfIDX != nr))
            return QStringLiteral("is no main cell of the station");
        return QString();
    }
    // GleisAnz -1 marks a station not made by the station dialog. It decides which manager
    // functions are expected and whether tracks are checked at all.
    const bool dialog = b.GleisAnz != -1;
    if (r == 1) {
        // An exit manager's station may only name a linked entry manager.
        if (b.EinfBenutzen != 1 && b.VerkEinf == 1)
            return z.BETR == FktBhfEinfahrModul || z.BETR == FktEinfahrAllg
                       ? QString()
                       : QStringLiteral("is no entry manager");
        const int16_t fkt = dialog ? FktBhfEinfahrModul : FktEinfahrAllg;
        return z.BETR == fkt && z.BhfIDX == nr ? QString()
                                               : QStringLiteral("does not hold the entry function");
    }
    if (r == 2) {
        const int16_t fkt = dialog ? FktBhfAusfahrModul : FktAusfahrAllg;
        return z.BETR == fkt && z.BhfIDX == nr ? QString()
                                               : QStringLiteral("does not hold the exit function");
    }
    // Track modules are checked only for dialog stations: function, station number and track index
    // r - 10 must all match.
    if (dialog && (z.BETR != FktBhfGleisModul || z.BhfIDX != nr || z.GleisIDX != r - 10))
        return QStringLiteral("is no track module of the station");
    return QString();
}
} // namespace

// Three passes: each named station against the cells and routes it names, each keyed route back to
// its station's slot, and each cell back to the station it carries.
QStringList widersprueche(const Abbild& a) {
    QStringList w;
    auto melde = [&w](const QString& s) { w << s; };
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        if (!benannt(a, nr)) continue;
        const BhfSatz& b = a.bhf[size_t(nr)];
        auto pruefe = [&](int r, int x, int y) {
            // A position of 0/0 means unset and is not checked.
            if (x == 0 && y == 0) return;
            const QString grund = passtNicht(a, nr, r, x, y);
            if (!grund.isEmpty())
                melde(QStringLiteral("station %1 names %2/%3 as its %4, which %5")
                          .arg(nr)
                          .arg(x)
                          .arg(y)
                          .arg(rolle(r), grund));
        };
        pruefe(1, b.EinfX, b.EinfY);
        pruefe(2, b.AusfX, b.AusfY);
        int anz = 0;
        for (int t = 1; t <= BhfUniUmfIdx; ++t) {
            const int gx = b.GleisX[size_t(t)], gy = b.GleisY[size_t(t)];
            if (gx != 0 || gy != 0) pruefe(10 + t, gx, gy);
            // Only tracks up to BhfGleisMax with both coordinates nonzero are counted. This is
            // stricter than the check above, which runs when either coordinate is nonzero. The
            // count is compared with GleisAnz below.
            if (t <= BhfGleisMax && gx != 0 && gy != 0) ++anz;
            for (int seite : {FSSeiteEinfahrt, FSSeiteAusfahrt}) {
                const int fs = seite == FSSeiteEinfahrt ? b.EinfFS[size_t(t)] : b.AusfFS[size_t(t)];
                if (fs == 0) continue;
                const FSSatz& f = a.fs[size_t(fs)];
                // The route a slot names must be keyed back to the same station, track and side.
                if (f.BhfNr != nr || f.GleisNr != t || f.Seite != seite)
                    melde(QStringLiteral("station %1 slot %2 side %3 names route %4, keyed to %5/%6/%7")
                              .arg(nr)
                              .arg(t)
                              .arg(seite)
                              .arg(fs)
                              .arg(f.BhfNr)
                              .arg(f.GleisNr)
                              .arg(f.Seite));
            }
        }
        if (b.GleisAnz != -1 && b.GleisAnz != anz)
            melde(QStringLiteral("station %1 counts %2 tracks but has %3").arg(nr).arg(b.GleisAnz).arg(anz));
    }
    for (int i = 1; i <= FS_MAX; ++i) {
        const FSSatz& f = a.fs[size_t(i)];
        if (f.BhfNr == 0) continue;
        // The reverse of the slot check. GleisNr is range-checked before it indexes EinfFS or
        // AusfFS, and the && order keeps that index from being read out of range.
        const bool gehoert =
            benannt(a, f.BhfNr) && f.GleisNr >= 1 && f.GleisNr <= BhfUniUmfIdx &&
            (f.Seite == FSSeiteEinfahrt ? a.bhf[size_t(f.BhfNr)].EinfFS[size_t(f.GleisNr)]
                                        : a.bhf[size_t(f.BhfNr)].AusfFS[size_t(f.GleisNr)]) == i;
        if (!gehoert)
            melde(QStringLiteral("route %1 is keyed to station %2 slot %3 side %4, which does not name it")
                      .arg(i)
                      .arg(f.BhfNr)
                      .arg(f.GleisNr)
                      .arg(f.Seite));
    }
    for (int x = 1; x <= a.dimX; ++x)
        for (int y = 1; y <= a.dimY; ++y) {
            const XYZelle& z = a.zelle(x, y);
            const QString wo = QStringLiteral("cell %1/%2").arg(x).arg(y);
            // A cell carrying a station number must be named by that station as its entry, its
            // exit or one of its tracks. A number with no named station counts as not named.
            if (z.BhfIDX != 0) {
                bool genannt = false;
                if (benannt(a, z.BhfIDX)) {
                    const BhfSatz& b = a.bhf[size_t(z.BhfIDX)];
                    genannt = (b.EinfX == x && b.EinfY == y) || (b.AusfX == x && b.AusfY == y);
                    for (int t = 1; t <= BhfUniUmfIdx; ++t)
                        genannt = genannt || (b.GleisX[size_t(t)] == x && b.GleisY[size_t(t)] == y);
                }
                if (!genannt)
                    melde(wo + QStringLiteral(" carries station %1, which does not name it").arg(z.BhfIDX));
            }
            if (istUni(z)) {
                // A further block must point at a main cell inside the plan.
                if (z.SenStat == UniWeitererBlock &&
                    !(imPlan(a, z.SenX, z.SenY) && hauptzelle(a.zelle(z.SenX, z.SenY), z.SenX, z.SenY)))
                    melde(wo + QStringLiteral(" is a further block without its main cell"));
                // A track in mark mode without the station's number is reported, unless its block
                // runs its controller's entry manager.
                if (z.BETR == FktUniEinfBhf && z.BhfIDX == 0 && z.SenStat != 0 && istGleis(a, x, y) &&
                    !laeuftEinfahrmanager(a, z))
                    melde(wo + QStringLiteral(" is a track in the mark mode without the station's number"));
                // The module checks below do not apply to controller cells.
                continue;
            }
            if (z.BETR == FktBhfGleisModul && z.BhfIDX == 0)
                melde(wo + QStringLiteral(" is a station track module of no station"));
            if (z.GleisIDX != 0 && z.BETR != FktBhfGleisModul)
                melde(wo + QStringLiteral(" carries track %1 without the track function").arg(z.GleisIDX));
        }
    return w;
}

// The first cell for each module file name is kept in erste, and each later cell with that name is
// reported against it. Three cells sharing a name give two lines, both naming the first. Cells
// with no file name are skipped.
QStringList geteilteModuldateien(const Abbild& a) {
    QStringList g;
    QHash<QString, QPoint> erste;
    for (int x = 1; x <= a.dimX; ++x)
        for (int y = 1; y <= a.dimY; ++y) {
            const QString name = ModulDateiname(a.zelle(x, y));
            if (name.isEmpty()) continue;
            if (const auto it = erste.constFind(name); it != erste.constEnd())
                g << QStringLiteral("cells (%1, %2) and (%3, %4) both write %5")
                         .arg(it->x())
                         .arg(it->y())
                         .arg(x)
                         .arg(y)
                         .arg(name);
            else
                erste.insert(name, QPoint(x, y));
        }
    return g;
}

QStringList regelVerletzungen(const Abbild& a, const Modell& m) {
    // The three reports are concatenated in this order; the list is empty only when every rule
    // holds and the fresh build matches.
    return widersprueche(a) + geteilteModuldateien(a) + unterschiede(a, neuGebaut(a, m));
}

// Checks the program's current state, taken with abbilden().
QStringList regelVerletzungen(const Modell& m) {
    return regelVerletzungen(abbilden(), m);
}
