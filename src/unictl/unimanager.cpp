/*
 * Backs the entry and exit manager windows of a universal controller. UniManager_laden fills a
 * window from the controller's station record and from the manager words of the main cell.
 * UniManager_schreiben first checks the entries with UniManager_gueltig, creates the station
 * record on first use and registers the side. It then writes tracks, route slots, loco lists, the
 * bypass and the manager words. The globals AktBhf and AktGleis are set to the station and the
 * track before each route and loco-list call. The pick helpers keep a block from serving the same
 * side of two stations and set or remove the entry side's station mark (BETR FktUniEinfBhf).
 */
#include "unictl/unimanager.h"

#include "automation/mausauswahl.h"
#include "base/betriebsarten.h"
#include "base/dialoge.h"
#include "base/dlgprotokoll.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "plan/plancells.h"
#include "stations/lokliste.h"
#include "unictl/unilncv.h"

#include <vector>

namespace {
// Note the inversion against word 53: option 0 (bypass) stores 1 and option 1 (stop) stores 0, in
// both loading and writing.
constexpr int OptUmfahren = 0; // station full: run over the bypass
constexpr int OptHalten = 1;   // station full: stop at the entry signal
// These option indexes equal the values of word 56: 0 in turn, 1 random.
constexpr int OptReihum = 0;
constexpr int OptZufall = 1;

// Used only on texts that UniManager_gueltig has already passed, with the same limits.
int lesen(const QString& text, int grenze) {
    int w = 0;
    Feld_lesen(text, grenze, Lesart::Nachsichtig, w);
    return w;
}

// A stored 0 shows as "-", and the boxes read "-" as 0 again, so a 0 survives a load and OK
// unchanged.
QString adrText(int16_t v) {
    return v != 0 ? QString::number(Int_to_Unsig(v)) : QStringLiteral("-");
}

bool einfahrt(UniManagerSeite s) {
    return s == UniManagerSeite::Einfahrt;
}

// The entry side uses EinfFS and the exit side uses AusfFS. The bypass slot sits at index
// BhfUniUmfIdx, after the tracks 1..BhfUniGleisMax.
int16_t& slotVon(BhfSatz& b, UniManagerSeite s, int t) {
    return einfahrt(s) ? b.EinfFS[size_t(t)] : b.AusfFS[size_t(t)];
}

void geaendert() {
    // What another station reads of this controller follows.
    Bhf_alle_schreiben();
    Geaendert = 1;
    emit notifier().projektGeaendert();
}

// Every picked block carries the station's mark but the current block,
// which runs the manager, and a main cell that manages a station of its own
// (its BhfIDX is that station).
bool markierbar(int bx, int by, int x, int y) {
    const XYZelle& z = Zelle(bx, by);
    return !(bx == x && by == y) && istUniversalArtikel(z.ArtNr) && Bhf_von_Manager(bx, by) == 0;
}

// The station side given up: the blocks the entry side marked as its tracks
// go back to plain blocks, as at a track's removal.
void markenLoesen(int nr) {
    // Scans the whole plan with 1-based indexes. A cell that manages station nr itself keeps its
    // BhfIDX, because that number there names its own station. Only FktUniEinfBhf goes back to
    // FktUniBlock; a block in another mode keeps its BETR but still loses the station number.
    for (int i = 1; i <= DimensionenX; ++i)
        for (int j = 1; j <= DimensionenY; ++j) {
            XYZelle& z = XY[size_t(i)][size_t(j)];
            if (!istUniversalArtikel(z.ArtNr) || z.BhfIDX != nr || Bhf_von_Manager(i, j) == nr) continue;
            if (z.BETR == FktUniEinfBhf) z.BETR = FktUniBlock;
            z.BhfIDX = 0;
            SetzeText(i, j);
        }
}

// The first record with an empty name counts as free. A return of 0 means all BHF_MAX records are
// named, which UniManager_schreiben reports as KeinBahnhof.
int freierBahnhof() {
    for (int s = 1; s <= BHF_MAX; ++s)
        if (Bhf[size_t(s)].Name.isEmpty()) return s;
    return 0;
}

// A controller runs one manager: the side confirmed last owns the station;
// the other side's slots, loco lists and cell are given up.
void seiteRegistrieren(BhfSatz& b, int nr, UniManagerSeite s, int hx, int hy) {
    // The entry side takes over. If this controller's exit side owned the station, its route slots
    // are cleared and it stops using the record. No loco lists are cleared here, because only the
    // entry side keeps them.
    if (einfahrt(s)) {
        if (b.AusfX == hx && b.AusfY == hy) {
            for (int t = 1; t <= BhfUniUmfIdx; ++t) {
                Clear_FS(b.AusfFS[size_t(t)]);
                b.AusfFS[size_t(t)] = 0;
            }
            b.AusfX = b.AusfY = 0;
            b.AusfBenutzen = 0;
        }
        b.EinfX = int16_t(hx);
        b.EinfY = int16_t(hy);
        b.EinfBenutzen = 1;
    } else {
        // einfAufgeben is captured before EinfX/EinfY are reset, because it also decides the
        // markenLoesen call that runs after the exit side has been registered.
        const bool einfAufgeben = b.EinfX == hx && b.EinfY == hy;
        if (einfAufgeben) {
            for (int t = 1; t <= BhfUniUmfIdx; ++t) {
                LokListe_clear(nr, t);
                Clear_FS(b.EinfFS[size_t(t)]);
                b.EinfFS[size_t(t)] = 0;
            }
            b.EinfX = b.EinfY = 0;
            b.EinfBenutzen = 0;
        }
        b.AusfX = int16_t(hx);
        b.AusfY = int16_t(hy);
        b.AusfBenutzen = 1;
        if (einfAufgeben) markenLoesen(nr);
    }
}
} // namespace

// True when the current block carries the station mark. On OK such a block writes
// UniEinfmJederBlock (255) into word 50.
bool UniManager_JederBlock(int x, int y) {
    return Zelle(x, y).BETR == FktUniEinfBhf;
}

UniManagerEingabe UniManager_laden(UniManagerSeite seite, int x, int y) {
    UniManagerEingabe e;
    const XYZelle& block = Zelle(x, y);
    const XYZelle& m = Uni_Hauptzelle_von(block);
    auto lncv = [&](int n) { return m.LNCV[size_t(n)]; };
    // The controller's own station; a number the main cell carries as
    // another station's track is not shown here.
    AktBhf = int16_t(Bhf_von_Manager(block.SenX, block.SenY));
    if (AktBhf > 0 && AktBhf <= BHF_MAX) {
        BhfSatz& b = Bhf[size_t(AktBhf)];
        for (int t = 1; t <= BhfUniGleisMax; ++t) {
            UniManagerGleis& g = e.gleis[size_t(t - 1)];
            AktGleis = int16_t(t);
            g.fs = FS_laden(slotVon(b, seite, t));
            if (einfahrt(seite)) g.lok = LokListe_laden();
            g.x = b.GleisX[size_t(t)];
            g.y = b.GleisY[size_t(t)];
            // A half-set position counts as no pick; for example, (5, 0) loads as (0, 0).
            if (g.x == 0 || g.y == 0) g.x = g.y = 0;
        }
    }
    // A nonzero word 180 means the bypass is used. When it is 0, umfahr stays false and every
    // bypass box keeps its default "-".
    if (lncv(UniLNCV_UmfVirtAdr) != 0) {
        e.umfahr = true;
        e.virtAdr = QString::number(Int_to_Unsig(lncv(UniLNCV_UmfVirtAdr)));
        if (AktBhf > 0 && AktBhf <= BHF_MAX) {
            AktGleis = BhfUniUmfIdx;
            e.umfFS = FS_laden(slotVon(Bhf[size_t(AktBhf)], seite, BhfUniUmfIdx));
            if (einfahrt(seite)) e.umfLok = LokListe_laden();
        }
        if (einfahrt(seite)) {
            e.magAdr = QString::number(Int_to_Unsig(lncv(UniLNCV_UmfMag)));
        } else {
            // With a bypass the signals show as they are stored, 0 included.
            e.umfMag1 = QString::number(Int_to_Unsig(lncv(UniLNCV_AusfUmfSig1)));
            e.umfMag2 = QString::number(Int_to_Unsig(lncv(UniLNCV_AusfUmfSig2)));
        }
    }
    if (einfahrt(seite)) {
        // umfOpt stays at -1 unless word 53 holds exactly 0 or 1.
        if (e.umfahr && UniManager_JederBlock(x, y)) {
            if (lncv(UniLNCV_UmfVoll) == 1) e.umfOpt = OptUmfahren;
            if (lncv(UniLNCV_UmfVoll) == 0) e.umfOpt = OptHalten;
        }
        // Without a station the entry signal shows "-", even when word 51 holds a value.
        e.einfSig = AktBhf != 0 ? QString::number(Int_to_Unsig(lncv(UniLNCV_EinfSig))) : QStringLiteral("-");
        e.einfSigBenutzt = UniManager_JederBlock(x, y);
    } else {
        // Word 56 values other than 0 and 1 leave ausfmod at -1, and OK then leaves the word
        // untouched.
        if (lncv(UniLNCV_AusfMod) == 0) e.ausfmod = OptReihum;
        if (lncv(UniLNCV_AusfMod) == 1) e.ausfmod = OptZufall;
        e.aktAusf = adrText(lncv(UniLNCV_AusfAktiv));
    }
    return e;
}

bool UniManager_gueltig(UniManagerSeite seite, const UniManagerEingabe& e) {
    auto adr = [](const QString& t) { return Feld_gueltig(t, UniMagAdrMax, Lesart::Nachsichtig); };
    if (e.umfahr) {
        int v = 0;
        // Requiring v >= 1 rejects "-" and empty text, which read as 0, so a used bypass always
        // has a real report address.
        if (!Feld_lesen(e.virtAdr, UniMeldeAdrMax, Lesart::Nachsichtig, v) || v < 1) return false;
    }
    for (const UniManagerGleis& g : e.gleis)
        if (g.fs.size() > UniFstBefehleMax) return false;
    if (e.umfFS.size() > UniFstBefehleMax) return false;
    // On the entry side, the signal box counts only while its frame is enabled, and the bypass
    // accessory counts only with the bypass. The exit side always judges the activating accessory.
    if (einfahrt(seite)) return (!e.einfSigBenutzt || adr(e.einfSig)) && (!e.umfahr || adr(e.magAdr));
    return adr(e.aktAusf) && (!e.umfahr || (adr(e.umfMag1) && adr(e.umfMag2)));
}

UniManagerOK UniManager_schreiben(UniManagerSeite seite, int x, int y, const UniManagerEingabe& e) {
    FEHLER_ORT(einfahrt(seite) ? "Uni_Einf_Fst : OK_But_Click" : "Uni_Ausf_Fst : OK_But_Click");
    // Every box is judged before the first thing is created or written.
    if (!UniManager_gueltig(seite, e)) return UniManagerOK::Ungueltig;
    const XYZelle& block = Zelle(x, y);
    const int hx = block.SenX, hy = block.SenY;
    // Without its main cell the block belongs to no controller: a station
    // built for it would name no manager cell.
    if (hx < 1 || hy < 1 || hx > DimensionenX || hy > DimensionenY) return UniManagerOK::OhneSteuerung;
    XYZelle& m = Zelle(hx, hy);
    auto lncv = [&](int n) -> int16_t& { return m.LNCV[size_t(n)]; };

    // The first OK of either side creates the station record; later OKs reuse the one this main
    // cell manages.
    int eigen = Bhf_von_Manager(hx, hy);
    if (eigen == 0) {
        const int s = freierBahnhof();
        if (s == 0) {
            MsgBox(QStringLiteral("Max. Anzahl an Bahnhöfen erreicht!"), vbCritical | vbOKOnly,
                   QStringLiteral("Achtung!"));
            return UniManagerOK::KeinBahnhof;
        }
        BhfSatz& b = Bhf[size_t(s)];
        // The record is reset as a whole before it is named. For example, a main cell at (3, 7)
        // gives "Einfahrmanager 3 - 7" or "Ausfahrmanager 3 - 7".
        b = BhfSatz{};
        b.Name = (einfahrt(seite) ? QStringLiteral("Einfahrmanager ") : QStringLiteral("Ausfahrmanager ")) +
                 QString::number(hx) + QStringLiteral(" - ") + QString::number(hy);
        b.Typ = 1;
        b.GleisAnz = -1; // built by a manager
        ++Bhf_Anz;
        // Managing a station of its own, the main cell is no longer a track
        // of another one.
        if (m.BhfIDX != 0) Uni_Gleis_austragen(hx, hy);
        m.BhfIDX = int16_t(s);
        eigen = s;
    }
    AktBhf = int16_t(eigen);
    BhfSatz& b = Bhf[size_t(AktBhf)];
    // Registration runs before the tracks are written, so the slots the other side of this
    // controller gave up are already cleared when this side's routes are stored.
    seiteRegistrieren(b, AktBhf, seite, hx, hy);

    // Blocks are marked only when the entry manager runs from a block that carries the station
    // mark itself.
    const bool jederBlock = einfahrt(seite) && UniManager_JederBlock(x, y);
    for (int t = 1; t <= BhfUniGleisMax; ++t) {
        const UniManagerGleis& g = e.gleis[size_t(t - 1)];
        AktGleis = int16_t(t);
        const bool gewaehlt = g.x != 0 && g.y != 0;
        // Word 50 + 10 × t gets the picked block's report address; for example, track 2 writes
        // word 70. A track with no pick writes 0.
        lncv(UniBhfGleisBasis(t)) = gewaehlt ? int16_t(Unsig_to_Int(Uni_Meldeadresse(Zelle(g.x, g.y)))) : 0;
        if (jederBlock && gewaehlt && markierbar(g.x, g.y, x, y)) {
            XYZelle& z = Zelle(g.x, g.y);
            z.BETR = FktUniEinfBhf;
            z.BhfIDX = AktBhf;
            SetzeText(g.x, g.y);
        }
        b.GleisX[size_t(t)] = gewaehlt ? g.x : int16_t(0);
        b.GleisY[size_t(t)] = gewaehlt ? g.y : int16_t(0);
        FS_speichern(g.fs, slotVon(b, seite, t), einfahrt(seite) ? 1 : 2, QString(), BhfUniUmfIdx);
        // An emptied list is stored empty too, so no old locomotive stays.
        if (einfahrt(seite)) LokListe_speichern(g.lok);
    }

    if (e.umfahr) {
        b.UmfBenutzen = 1;
        // The bypass report address goes both into the station record and, below, into word 180.
        b.UmfVirtAdr = int16_t(Unsig_to_Int(lesen(e.virtAdr, UniMeldeAdrMax)));
        AktGleis = BhfUniUmfIdx;
        if (einfahrt(seite)) {
            b.UmfMagAdr = int16_t(lesen(e.magAdr, UniMagAdrMax));
            LokListe_speichern(e.umfLok);
        }
        FS_speichern(e.umfFS, slotVon(b, seite, BhfUniUmfIdx), einfahrt(seite) ? 1 : 2,
                     QStringLiteral("Umfahrgleis"), BhfUniUmfIdx);
        lncv(UniLNCV_UmfVirtAdr) = b.UmfVirtAdr;
        if (einfahrt(seite)) {
            lncv(UniLNCV_UmfMag) = int16_t(lesen(e.magAdr, UniMagAdrMax));
            // With umfOpt at -1 neither branch writes, and word 53 keeps its stored value.
            if (e.umfOpt == OptUmfahren) lncv(UniLNCV_UmfVoll) = 1;
            if (e.umfOpt == OptHalten) lncv(UniLNCV_UmfVoll) = 0;
        } else {
            lncv(UniLNCV_AusfUmfSig1) = int16_t(lesen(e.umfMag1, UniMagAdrMax));
            lncv(UniLNCV_AusfUmfSig2) = int16_t(lesen(e.umfMag2, UniMagAdrMax));
        }
    } else {
        // Without a bypass, this side's bypass words are zeroed and the station's bypass data is
        // cleared through Clear_Bhf_Umfahr.
        lncv(UniLNCV_UmfVirtAdr) = 0;
        if (einfahrt(seite)) {
            lncv(UniLNCV_UmfMag) = 0;
            lncv(UniLNCV_UmfVoll) = 0;
        } else {
            lncv(UniLNCV_AusfUmfSig1) = 0;
            lncv(UniLNCV_AusfUmfSig2) = 0;
        }
        Clear_Bhf_Umfahr(AktBhf);
    }

    // The route words hold only the routes of the manager confirmed last.
    for (int n = UniFstBasis(1); n <= UniLNCV_Letzter; ++n)
        lncv(n) = 0;
    Set_bhf(AktBhf);

    if (einfahrt(seite)) {
        // The disabled box's value is not the user's: the word keeps its own.
        if (e.einfSigBenutzt) lncv(UniLNCV_EinfSig) = int16_t(lesen(e.einfSig, UniMagAdrMax));
        // A block in mode FktUniEinfBlock writes its input number (GleisIDX), and a marked block
        // writes 255. Any other mode leaves word 50 as it was. Word 55 is zeroed because one
        // controller runs one manager.
        if (block.BETR == FktUniEinfBlock) lncv(UniLNCV_EinfmBlock) = block.GleisIDX;
        if (block.BETR == FktUniEinfBhf) lncv(UniLNCV_EinfmBlock) = UniEinfmJederBlock;
        lncv(UniLNCV_AusfmBlock) = 0;
    } else {
        // The exit side zeroes word 50 and names its own input in word 55.
        lncv(UniLNCV_EinfmBlock) = 0;
        lncv(UniLNCV_AusfmBlock) = block.GleisIDX;
        if (e.ausfmod == OptReihum) lncv(UniLNCV_AusfMod) = 0;
        if (e.ausfmod == OptZufall) lncv(UniLNCV_AusfMod) = 1;
        lncv(UniLNCV_AusfAktiv) = int16_t(lesen(e.aktAusf, UniMagAdrMax));
    }
    geaendert();
    return UniManagerOK::Geschrieben;
}

bool UniManager_Gleisblock(int x, int y) {
    // Only a cell whose element is a controller block and whose article number is nonzero may
    // serve as a station track.
    return istUniBlockElement(Zellen_Elementart(x, y)) && Zelle(x, y).ArtNr != 0;
}

void UniManager_GleisEntfernen(UniManagerSeite seite, int x, int y, int gleis, int bx, int by) {
    const XYZelle& block = Zelle(x, y);
    const int nr = Bhf_von_Manager(block.SenX, block.SenY);
    // Only the entry side removes a mark, and only from a block it could have marked; a pick of
    // (0, 0) means no block was picked.
    if (einfahrt(seite) && bx != 0 && by != 0) {
        if (Zelle(bx, by).BETR == FktUniEinfBhf && markierbar(bx, by, x, y)) {
            XYZelle& z = Zelle(bx, by);
            z.BETR = FktUniBlock;
            z.BhfIDX = 0;
            SetzeText(bx, by);
        }
    }
    Clr_Bhf_Gleis(nr, gleis);
    geaendert();
}

bool UniManager_Gleis_waehlbar(UniManagerSeite seite, int x, int y, int bx, int by) {
    // The exit side, and an entry side whose block carries no mark, accept any block; only marking
    // pickers are checked.
    if (!einfahrt(seite) || !UniManager_JederBlock(x, y)) return true;
    const XYZelle& block = Zelle(x, y);
    const int fremd = Bhf_von_Manager(bx, by);
    // A block that manages no station, or that manages this controller's own station, is accepted.
    if (fremd == 0 || fremd == Bhf_von_Manager(block.SenX, block.SenY)) return true;
    MsgBox(QStringLiteral("Dieser Block hält die Daten einer Universalsteuerung mit eigenem Bahnhof\r"
                          "und kann nicht als Bahnhofsgleis verwendet werden!"),
           vbCritical | vbOKOnly, QStringLiteral("Achtung!"));
    return false;
}

bool UniManager_GleisNehmen(UniManagerSeite seite, int x, int y, int bx, int by) {
    FEHLER_ORT(einfahrt(seite) ? "Uni_Einf_Fst : BhfGl_But_Click" : "Uni_Ausf_Fst : BhfGl_But_Click");
    const XYZelle& block = Zelle(x, y);
    const int eigen = Bhf_von_Manager(block.SenX, block.SenY);
    struct Slot {
        int nr, t;
    };
    std::vector<Slot> belegt;
    // Conflicts are collected before the question, so the message appears only when one exists.
    // The search skips this controller's own station, unnamed records and stations whose manager
    // on this side is unused. The same block may fill several tracks, and Yes clears every one of
    // them.
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        const BhfSatz& b = Bhf[size_t(nr)];
        if (nr == eigen || b.Name.isEmpty() || (einfahrt(seite) ? b.EinfBenutzen : b.AusfBenutzen) != 1)
            continue;
        for (int t = 1; t <= BhfUniGleisMax; ++t)
            if (b.GleisX[size_t(t)] == bx && b.GleisY[size_t(t)] == by) belegt.push_back({nr, t});
    }
    if (belegt.empty()) return true;
    if (MsgBox(QStringLiteral("Dieser Block der Universalsteuerung wird schon benutzt!\r"
                              "Soll der Block eine neue Betriebsart erhalten?\r"
                              "Bahnhofsdaten werden gegebenfalls gelöscht!"),
               vbYesNo, QStringLiteral("Achtung:")) != vbYes)
        return false;
    for (const Slot& s : belegt)
        Clr_Bhf_Gleis(s.nr, s.t);
    geaendert();
    return true;
}

bool UniManager_Befehl_hinzufuegen(QStringList& liste, const QString& zeile) {
    // Empty and duplicate lines are refused silently, before the limit check, so they never bring
    // up the 20-line message.
    if (zeile.isEmpty() || liste.contains(zeile)) return false;
    if (liste.size() >= UniFstBefehleMax) {
        MsgBox(QStringLiteral("Es können nur 20 Befehle verwendet werden!"), vbCritical | vbOKOnly,
               QStringLiteral("Achtung!"));
        return false;
    }
    liste << zeile;
    return true;
}
