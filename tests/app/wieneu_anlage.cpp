/*
 * Builds a fixed test plan straight into the global cell grid XY and station table Bhf, then
 * brings a model in line with it. modul places a catalogue element and gives it article, address
 * and function. uniBlock builds on modul for controller inputs that point back at their main cell.
 * route stores a named route for one station slot and sets its Ausloesen word, and dialogBahnhof
 * combines these for a station with entry, exit and track modules. wieneuAnlage fills stations 1
 * to 4 and the single sensor, sets Bhf_Anz and redraws each cell's text. It then passes the plan's
 * image and a model made from it to einsetzen, before the stations take up their words.
 */
#include "wieneu_anlage.h"

#include "wieneu.h"

#include "base/betriebsarten.h"
#include "base/elementarten.h"
#include "plan/moduldefaults.h"
#include "plan/plancells.h"
#include "support/testsupport.h"
#include "unictl/unilncv.h"
#include "unictl/unimanager.h"

namespace {
// Returns a reference into XY so callers can set further fields. BETR is assigned last, after
// set_modul_optionen, so the cell ends with betr whatever that call left there.
XYZelle& modul(P p, int kind, int32_t art, int adr, int16_t betr = FktKeine) {
    SetzePultElementBei(p.x, p.y, katalogIndex(kind));
    XYZelle& z = XY[size_t(p.x)][size_t(p.y)];
    z.ArtNr = art;
    z.Version = 1;
    z.LNCV[LNCV_Moduladresse] = int16_t(adr);
    set_modul_optionen(p.x, p.y);
    z.BETR = betr;
    return z;
}

// The controller's address is not the input cell's own: modul gets address 0, and adr is written
// into the UniLNCV_Moduladresse slot of the main cell haupt. Every input of one controller
// therefore reads its address from haupt. SenX/SenY point to haupt even on the main cell itself,
// and GleisIDX holds the input number.
XYZelle& uniBlock(P p, P haupt, int adr, int eingang, int16_t betr) {
    XYZelle& z = modul(p, ElementUniBlockWaagerecht, Artikel45380, 0, betr);
    // Overrides the version 1 that modul set.
    z.Version = 0;
    z.SenStat = (p.x == haupt.x && p.y == haupt.y) ? UniHauptzelle : UniWeitererBlock;
    z.SenX = int16_t(haupt.x);
    z.SenY = int16_t(haupt.y);
    z.GleisIDX = int16_t(eingang);
    // Written again on each input's call; for UniA2 the main cell UniA gets 21 a second time.
    XY[size_t(haupt.x)][size_t(haupt.y)].LNCV[UniLNCV_Moduladresse] = int16_t(adr);
    return z;
}

// Route `seite` of slot t of station nr, named as its dialog names it.
void route(int nr, int t, int seite, const QString& zeile, int16_t ausloesen, const QString& text, int umf) {
    AktBhf = int16_t(nr);
    AktGleis = int16_t(t);
    BhfSatz& b = Bhf[size_t(nr)];
    // A reference into the slot's EinfFS or AusfFS, so FS_speichern writes the route index there
    // and the FS entry at that index is the one whose Ausloesen is set next.
    int16_t& fs = seite == FSSeiteEinfahrt ? b.EinfFS[size_t(t)] : b.AusfFS[size_t(t)];
    FS_speichern({zeile}, fs, seite, text, umf);
    FS[size_t(fs)].Ausloesen = ausloesen;
}

// Addresses follow nr. For nr 2: entry module 20, exit module 21, track modules 60+5*1+t (66 and
// 67), signal address 32 and extra switch word 420. Each track's entry route gets Ausloesen 2000+t
// and its exit route 3000+t. GleisAnz is counted up from whatever the record held, so it must
// start at 0.
void dialogBahnhof(int nr, const char* name, P e, P a, const P* gleise, int anz) {
    BhfSatz& b = Bhf[size_t(nr)];
    b.Name = QString::fromUtf8(name);
    b.EinfX = int16_t(e.x);
    b.EinfY = int16_t(e.y);
    b.AusfX = int16_t(a.x);
    b.AusfY = int16_t(a.y);
    // Both managers of a dialog station are marked as in use.
    b.EinfBenutzen = b.AusfBenutzen = 1;
    XYZelle& ez = modul(e, ElementEmpfaengerErster, Artikel45160, 10 * nr, FktBhfEinfahrModul);
    ez.BhfIDX = int16_t(nr);
    ez.BlkZustMeld = 1;
    ez.LNCV[LNCV_Betriebscode] = Betriebscode(CodeEinfahrt, 1);
    ez.LNCV[LNCV_SigAdr] = int16_t(30 + nr);
    ez.LNCV[LNCV_ZusSchaltfkt1] = int16_t(400 + 10 * nr);
    XYZelle& az = modul(a, ElementEmpfaengerErster, Artikel45160, 10 * nr + 1, FktBhfAusfahrModul);
    az.BhfIDX = int16_t(nr);
    az.BlkZustMeld = 1;
    az.LNCV[LNCV_Betriebscode] = Betriebscode(CodeAusfahrtZyklisch, 1);
    for (int t = 1; t <= anz; ++t) {
        // gleise is 0-based while track numbers run 1..anz.
        const P g = gleise[t - 1];
        XYZelle& gz =
            modul(g, ElementEmpfaengerErster, Artikel45260, 60 + 5 * (nr - 1) + t, FktBhfGleisModul);
        gz.BhfIDX = int16_t(nr);
        gz.GleisIDX = int16_t(t);
        gz.LNCV[LNCV_Betriebscode] = 23;
        b.GleisX[size_t(t)] = int16_t(g.x);
        b.GleisY[size_t(t)] = int16_t(g.y);
        ++b.GleisAnz;
        // Entry route "Wt rot" and exit route "Wt grün"; for nr 1, t 3 their Ausloesen words are
        // 1003 and 2003.
        route(nr, t, FSSeiteEinfahrt, QStringLiteral("W%1 rot").arg(t), int16_t(1000 * nr + t),
              QStringLiteral("Einfahrt"), BhfUmfIdx);
        route(nr, t, FSSeiteAusfahrt, QStringLiteral("W%1 grün").arg(t), int16_t(1000 * nr + 1000 + t),
              QStringLiteral("Ausfahrt"), BhfUmfIdx);
    }
    ez.LNCV[22] = 3; // track 1 takes loco 3 only
    // The exit manager's halt route is stored on the bypass slot BhfUmfIdx, exit side.
    route(nr, BhfUmfIdx, FSSeiteAusfahrt, QStringLiteral("S9 rot"), 20020,
          QStringLiteral("Ausfahr-Sig. auf Halt"), BhfUmfIdx);
}

} // namespace

void wieneuAnlage() {
    // Nord gets modules 10 and 11 and tracks 61..63.
    dialogBahnhof(1, "Nord", NordE, NordA, NordG, 3);
    BhfSatz& nord = Bhf[1];
    // Only Nord uses a bypass; its route "W5 grün" goes on the entry side of slot BhfUmfIdx.
    nord.UmfBenutzen = 1;
    nord.UmfMagAdr = 100;
    nord.UmfVirtAdr = 4094;
    route(1, BhfUmfIdx, FSSeiteEinfahrt, QStringLiteral("W5 grün"), 555, QStringLiteral("Umfahrgleis"),
          BhfUmfIdx);
    dialogBahnhof(2, "Süd", SuedE, SuedA, SuedG, 2);

    // Station 3 is filled by hand rather than through dialogBahnhof: Typ 1, GleisAnz -1, and only
    // the entry side in use.
    BhfSatz& allg = Bhf[3];
    allg.Name = QStringLiteral("Einfahrmanager 1 - 6");
    allg.Typ = 1;
    allg.GleisAnz = -1;
    allg.EinfX = int16_t(AllgE.x);
    allg.EinfY = int16_t(AllgE.y);
    allg.EinfBenutzen = 1;
    XYZelle& ge = modul(AllgE, ElementEmpfaengerErster, Artikel45160, 40, FktEinfahrAllg);
    ge.BhfIDX = 3;
    // Uses whatever BlkZustMeld modul left, unlike the dialog stations, which set it to 1 first.
    ge.LNCV[LNCV_Betriebscode] = Betriebscode(CodeEinfahrt, ge.BlkZustMeld);
    ge.LNCV[LNCV_SigAdr] = 30;
    ge.LNCV[LNCV_ZusSchaltfkt1] = 410;
    for (int t = 1; t <= 2; ++t) {
        // The watched modules 71 and 72 keep FktKeine, modul's default. Their routes "W21 rot" and
        // "W22 rot" get Ausloesen 1101 and 1102 and no text.
        modul(AllgG[t - 1], ElementEmpfaengerErster, Artikel45260, 70 + t);
        allg.GleisX[size_t(t)] = int16_t(AllgG[t - 1].x);
        allg.GleisY[size_t(t)] = int16_t(AllgG[t - 1].y);
        route(3, t, FSSeiteEinfahrt, QStringLiteral("W%1 rot").arg(20 + t), int16_t(1100 + t), QString(),
              BhfUmfIdx);
    }

    // Controller 21 has its main cell at UniA and input 2 at UniA2; controller 25 has its main
    // cell at UniB and input 3 at UniB3.
    XYZelle& a = uniBlock(UniA, UniA, 21, 1, FktUniEinfBhf);
    uniBlock(UniA2, UniA, 21, 2, FktUniBlock);
    uniBlock(UniB, UniB, 25, 1, FktUniBlock);
    XYZelle& b3 = uniBlock(UniB3, UniB, 25, 3, FktUniEinfBhf);
    // The report address of block 3 is kept in controller 25's main cell, at that block's offset.
    XY[size_t(UniB.x)][size_t(UniB.y)].LNCV[UniBlockBasis(3) + UniBlk_MeldeAdr] = 301;
    BhfSatz& uni = Bhf[4];
    uni.Name = QStringLiteral("Einfahrmanager 1 - 8");
    uni.Typ = 1;
    uni.GleisAnz = -1;
    uni.EinfX = int16_t(UniA.x);
    uni.EinfY = int16_t(UniA.y);
    uni.EinfBenutzen = 1;
    // Station 4's only track is UniB3, an input of the other controller.
    uni.GleisX[1] = int16_t(UniB3.x);
    uni.GleisY[1] = int16_t(UniB3.y);
    a.BhfIDX = 4;
    a.LNCV[UniLNCV_EinfSig] = 5;
    b3.BhfIDX = 4;
    route(4, 1, FSSeiteEinfahrt, QStringLiteral("W12 rot"), 0, QString(), BhfUniUmfIdx);

    // Linked as the address view links them: each input names the other,
    // input 1 holds input 2's address, input 2 carries the module's.
    XYZelle& s1 = modul(Sensor1, ElementEingang1Waagerecht, Artikel45280, 50, 9);
    // The two inputs name each other through SenX/SenY. SenStat 1 marks input 1 and SenStat 2
    // marks input 2, and both carry module address 50.
    s1.SenStat = 1;
    s1.SenX = int16_t(Sensor2.x);
    s1.SenY = int16_t(Sensor2.y);
    s1.LNCV[LNCV_BlockStatRMAdr] = 51;
    XYZelle& s2 = modul(Sensor2, ElementEingang2Waagerecht, Artikel45280, 50, 9);
    s2.LNCV[LNCV_BlockStatRMAdr] = 51;
    s2.SenStat = 2;
    s2.SenX = int16_t(Sensor1.x);
    s2.SenY = int16_t(Sensor1.y);
    // Only input 1 keeps function 9.
    s2.BETR = FktKeine;
    modul(Frei1, ElementEmpfaengerErster, Artikel45160, 81);
    modul(Frei2, ElementEmpfaengerErster, Artikel45260, 82);
    // Covers stations 1..4 filled above.
    Bhf_Anz = 4;
    // Runs after every cell is written, so each cell's text reflects its final values.
    for (int x = 1; x <= DimensionenX; ++x)
        for (int y = 1; y <= DimensionenY; ++y)
            SetzeText(x, y);
    einsetzen(neuGebaut(abbilden(), Modell::aus(abbilden())));
    // The stations know these words as their own, as after their OKs.
    Bhf_Worte_aufnehmen();
}
