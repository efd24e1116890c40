#include "wieneu.h"
#include "wieneu_intern.h"

#include "base/betriebsarten.h"
#include "base/elementarten.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "stations/lokliste.h"
#include "stations/managerallg.h"
#include "support/testsupport.h"
#include "unictl/unilncv.h"
#include "unictl/unimanager.h"

namespace {
void setze(std::array<bool, LNCV_MAX + 1>& w, int von, int bis) {
    for (int n = von; n <= bis; ++n)
        w[size_t(n)] = true;
}
} // namespace

Abbild abbilden() {
    Abbild a;
    a.dimX = DimensionenX;
    a.dimY = DimensionenY;
    for (int x = 1; x <= a.dimX; ++x)
        for (int y = 1; y <= a.dimY; ++y)
            a.zellen.push_back(XY[size_t(x)][size_t(y)]);
    a.bhf = Bhf;
    a.bhfAnz = Bhf_Anz;
    a.fs = FS;
    return a;
}

void einsetzen(const Abbild& a) {
    const int spalte = Pult().Col(), zeile = Pult().Row();
    // Beyond the plan nothing is held; a plan of another size is set anew.
    if (DimensionenX != a.dimX || DimensionenY != a.dimY) {
        DimensionenX = a.dimX;
        DimensionenY = a.dimY;
        for (auto& s : XY)
            for (auto& z : s)
                z = LeerZelle;
    }
    // Only the cells that differ are set and drawn anew: the walks build
    // their reference after every step.
    for (int x = 1; x <= a.dimX; ++x)
        for (int y = 1; y <= a.dimY; ++y) {
            XYZelle& z = XY[size_t(x)][size_t(y)];
            const XYZelle& neu = a.zelle(x, y);
            if (gleich(z, neu)) continue;
            const bool bild = z.ElementIDX != neu.ElementIDX;
            z = neu;
            if (bild) Pult().setPictureAt(y, x, ElementBild(neu.ElementIDX));
            SetzeText(x, y);
        }
    Bhf = a.bhf;
    Bhf_Anz = a.bhfAnz;
    FS = a.fs;
    Pult().setCurrent(spalte, zeile);
}

std::array<bool, LNCV_MAX + 1> eigeneWorte(const Abbild& a, int x, int y) {
    std::array<bool, LNCV_MAX + 1> w{};
    const XYZelle& z = a.zelle(x, y);
    // A cell without module, a single sensor's input 2 (its values live in
    // input 1) and a controller's further block (it never reads its own
    // array) hold nothing a station writes.
    if (z.ArtNr == 0 || z.SenStat == 2 || (istUni(z) && !hauptzelle(z, x, y))) {
        w.fill(true);
        return w;
    }
    if (istUni(z)) {
        // The basic settings and the four blocks' values.
        setze(w, 0, 49);
        w[LNCV_MAX] = true;
        if (managtStation(a, x, y) == 0) return w;
        // The manager windows' own boxes (the entry signal, the bypass
        // accessory and its use, the exit order and its accessories, which
        // input runs the manager) and the loco lists, 9 per track and bypass.
        setze(w, UniLNCV_EinfmBlock, UniLNCV_AusfAktiv);
        w[54] = false;
        for (int t = 1; t <= BhfUniUmfIdx; ++t)
            setze(w, 10 * t + 51, 10 * t + 59);
        return w;
    }
    // Address, block-state feedback address and the options from the basic
    // settings and the options sheet.
    setze(w, LNCV_Moduladresse, LNCV_BlockStatRMAdr);
    setze(w, LNCV_GeschwMessung, LNCV_StartupZeit);
    switch (z.BETR) {
    case FktKeine:
        // A module without function holds nothing else of its own.
        break;
    case FktBhfEinfahrModul:
    case FktEinfahrAllg:
        // Its window's values and its options. The loco lists of its tracks
        // are the station's, from the model.
        setze(w, LNCV_Betriebscode, LNCV_ZugKatFilter);
        break;
    case FktBhfAusfahrModul:
    case FktAusfahrAllg: {
        // LNCV7 is the HALT route's trigger, the station's.
        setze(w, LNCV_Betriebscode, LNCV_SigAdr);
        setze(w, LNCV_ZusSchaltfkt2, LNCV_ZugKatFilter);
        if (z.BETR == FktAusfahrAllg) {
            // The bypass signals are its own boxes; with several block
            // sections per track, so are each track's two signals.
            setze(w, 122, 123);
            const int code = Betriebscode_Code(z.LNCV[LNCV_Betriebscode]);
            if (code == CodeAusfahrtZyklischMulti || code == CodeAusfahrtZufallMulti)
                for (int k = 1; k <= BhfGleisMax; ++k)
                    setze(w, 10 * k + 12, 10 * k + 13);
        }
        break;
    }
    case FktBhfGleisModul:
        // Its window's values, options and extended functions; its signal
        // commands are the station's.
        setze(w, LNCV_Betriebscode, LNCV_SigAdr);
        setze(w, LNCV_Zielbremsen, 127);
        break;
    default:
        // Functions of its own: every value its windows write.
        setze(w, LNCV_Betriebscode, 127);
        break;
    }
    return w;
}

namespace {
// The station `nr` confirmed as the OK of its manager's window confirms it.
struct Wiederherstellen {
    int16_t bhf = AktBhf, gleis = AktGleis, geaendert = Geaendert;
    ~Wiederherstellen() {
        AktBhf = bhf;
        AktGleis = gleis;
        Geaendert = geaendert;
    }
};

void allgemeinBestaetigen(int nr, int x, int y, bool einfahrt) {
    const BhfSatz& b = Bhf[size_t(nr)];
    const XYZelle& z = Zelle(x, y);
    ManagerAllgEingabe e = einfahrt ? EinfAllg_laden(x, y) : AusfAllg_laden(x, y);
    // The bypass is the station's, as entered: the window shows it from the
    // module, whose words are the ones being rebuilt.
    e.umfahr = b.UmfBenutzen == 1;
    e.zidAdr = QString::number(b.UmfVirtAdr);
    if (einfahrt) {
        e.magAdr = QString::number(b.UmfMagAdr);
        e.umfLok = LokListe_Empfaenger(z, BhfUmfIdx);
        EinfAllg_schreiben(x, y, e);
    } else {
        e.umfMag1 = QString::number(Int_to_Unsig(z.LNCV[122]) / 10);
        e.umfMag2 = QString::number(Int_to_Unsig(z.LNCV[123]) / 10);
        e.umfFS = FS_laden(b.EinfFS[BhfUmfIdx]);
        AusfAllg_schreiben(x, y, e);
    }
}

// The block that runs the manager of the controller whose main cell is
// (hx, hy): a block of it in the manager's mode that is no station's track,
// on the input the controller names for its manager.
bool managerBlock(int hx, int hy, bool einfahrt, int& bx, int& by) {
    const XYZelle& h = Zelle(hx, hy);
    const int16_t eingang = h.LNCV[einfahrt ? UniLNCV_EinfmBlock : UniLNCV_AusfmBlock];
    auto laeuft = [&](int i, int j) {
        const XYZelle& z = XY[size_t(i)][size_t(j)];
        if (z.ArtNr != h.ArtNr || z.SenX != hx || z.SenY != hy) return false;
        const bool modus =
            einfahrt ? z.BETR == FktUniEinfBlock || z.BETR == FktUniEinfBhf : z.BETR == FktUniAusf;
        if (!modus || (eingang != z.GleisIDX && !(eingang == UniEinfmJederBlock && z.BETR == FktUniEinfBhf)))
            return false;
        for (int nr = 1; nr <= BHF_MAX; ++nr)
            if (!Bhf[size_t(nr)].Name.isEmpty())
                for (int t = 1; t <= BhfUniUmfIdx; ++t)
                    if (Bhf[size_t(nr)].GleisX[size_t(t)] == i && Bhf[size_t(nr)].GleisY[size_t(t)] == j)
                        return false;
        return true;
    };
    if (laeuft(hx, hy)) {
        bx = hx;
        by = hy;
        return true;
    }
    for (int i = 1; i <= DimensionenX; ++i)
        for (int j = 1; j <= DimensionenY; ++j)
            if (laeuft(i, j)) {
                bx = i;
                by = j;
                return true;
            }
    return false;
}

void uniBestaetigen(int nr, int hx, int hy, bool einfahrt) {
    const UniManagerSeite seite = einfahrt ? UniManagerSeite::Einfahrt : UniManagerSeite::Ausfahrt;
    XYZelle& h = Zelle(hx, hy);
    int bx = hx, by = hy;
    // Without a block in the manager's mode (it was deleted) the main cell
    // stands for it; which input runs the manager then stays as it was.
    const bool gefunden = managerBlock(hx, hy, einfahrt, bx, by);
    const int16_t ein = h.LNCV[UniLNCV_EinfmBlock], aus = h.LNCV[UniLNCV_AusfmBlock];
    UniManagerEingabe e = UniManager_laden(seite, bx, by);
    const BhfSatz& b = Bhf[size_t(nr)];
    e.umfahr = b.UmfBenutzen == 1;
    e.virtAdr = QString::number(Int_to_Unsig(b.UmfVirtAdr));
    e.umfFS = FS_laden(einfahrt ? b.EinfFS[BhfUniUmfIdx] : b.AusfFS[BhfUniUmfIdx]);
    if (einfahrt) {
        AktBhf = int16_t(nr);
        AktGleis = BhfUniUmfIdx;
        e.umfLok = LokListe_laden();
    } else {
        e.umfMag1 = QString::number(Int_to_Unsig(h.LNCV[UniLNCV_AusfUmfSig1]));
        e.umfMag2 = QString::number(Int_to_Unsig(h.LNCV[UniLNCV_AusfUmfSig2]));
    }
    UniManager_schreiben(seite, bx, by, e);
    if (!gefunden) {
        h.LNCV[UniLNCV_EinfmBlock] = ein;
        h.LNCV[UniLNCV_AusfmBlock] = aus;
    }
}

// Every named station confirmed: those of the station dialog by its OK
// (Set_bhf), a general manager's and a controller's by their window's OK.
void allesBestaetigen(const Abbild& a) {
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        if (!benannt(a, nr)) continue;
        const BhfSatz& b = a.bhf[size_t(nr)];
        const bool einf = b.EinfX != 0 && b.EinfY != 0 && managtStation(a, b.EinfX, b.EinfY) == nr;
        const bool ausf = b.AusfX != 0 && b.AusfY != 0 && managtStation(a, b.AusfX, b.AusfY) == nr;
        const int mx = einf ? b.EinfX : b.AusfX, my = einf ? b.EinfY : b.AusfY;
        if ((einf || ausf) && istUni(a.zelle(mx, my))) {
            uniBestaetigen(nr, mx, my, einf);
        } else if (b.GleisAnz == -1) {
            if (einf && a.zelle(mx, my).BETR == FktEinfahrAllg) allgemeinBestaetigen(nr, mx, my, true);
            if (ausf && a.zelle(b.AusfX, b.AusfY).BETR == FktAusfahrAllg)
                allgemeinBestaetigen(nr, b.AusfX, b.AusfY, false);
        } else {
            Set_bhf(nr);
        }
    }
}
} // namespace

namespace {
// Route `r` of slot t, side `seite` of station nr in the next free slot.
int16_t routeEinsetzen(Abbild& f, int& naechste, const MRoute& r, int nr, int t, int seite) {
    FSSatz& s = f.fs[size_t(naechste)];
    s = FSSatz{};
    s.Name = r.name;
    s.Seite = int16_t(seite);
    s.BhfNr = int16_t(nr);
    s.GleisNr = int16_t(t);
    s.Ausloesen = r.ausloesen;
    for (int i = 0; i < r.zeilen.size() && i <= FS_BEFEHLE_MAX; ++i)
        s.MagBfl[size_t(i)] = r.zeilen[i];
    return int16_t(naechste++);
}

// A station role: cell p carries station nr with function `fkt`.
void rolle(Abbild& f, P p, int16_t fkt, int nr, int gleis) {
    if (p.leer() || !imPlan(f, p.x, p.y)) return;
    XYZelle& z = f.zelle(p.x, p.y);
    z.BETR = fkt;
    z.BhfIDX = int16_t(nr);
    z.GleisIDX = int16_t(gleis);
}

// A receiver station of the model as its windows' OKs enter it.
void empfaengerBahnhof(Abbild& f, int& naechste, const MBahnhof& s, int nr) {
    BhfSatz& b = f.bhf[size_t(nr)];
    b.Name = s.name;
    b.Typ = s.typ;
    b.EinfX = int16_t(s.einf.x);
    b.EinfY = int16_t(s.einf.y);
    b.AusfX = int16_t(s.ausf.x);
    b.AusfY = int16_t(s.ausf.y);
    b.EinfBenutzen = s.einfB;
    b.AusfBenutzen = s.ausfB;
    b.UmfBenutzen = s.umfB;
    b.VerkEinf = s.verk;
    b.UmfMagAdr = s.umfMag;
    b.UmfVirtAdr = s.umfVirt;
    b.GleisAnz = int16_t(s.typ == 0 ? s.gleisZahl() : -1);
    for (int t = 1; t <= BhfUmfIdx; ++t) {
        const size_t i = size_t(t);
        if (t <= BhfGleisMax) {
            b.GleisX[i] = int16_t(s.gleis[i].x);
            b.GleisY[i] = int16_t(s.gleis[i].y);
        }
        if (s.fsE[i]) b.EinfFS[i] = routeEinsetzen(f, naechste, *s.fsE[i], nr, t, FSSeiteEinfahrt);
        if (s.fsA[i]) b.AusfFS[i] = routeEinsetzen(f, naechste, *s.fsA[i], nr, t, FSSeiteAusfahrt);
    }
    if (s.typ == 0) {
        rolle(f, s.einf, FktBhfEinfahrModul, nr, 0);
        rolle(f, s.ausf, FktBhfAusfahrModul, nr, 0);
        for (int t = 1; t <= BhfGleisMax; ++t)
            rolle(f, s.gleis[size_t(t)], FktBhfGleisModul, nr, t);
    } else if (s.typ == 1) {
        rolle(f, s.einf, FktEinfahrAllg, nr, 0);
    } else {
        rolle(f, s.ausf, FktAusfahrAllg, nr, 0);
    }
}

// The loco lists of a receiver station, into the entry manager it owns.
void loklistenSchreiben(Abbild& f, const MBahnhof& s) {
    if (!s.eigenerEinf() || s.einf.leer() || !imPlan(f, s.einf.x, s.einf.y)) return;
    XYZelle& e = f.zelle(s.einf.x, s.einf.y);
    for (int t = 1; t <= BhfUmfIdx; ++t) {
        const QList<int16_t>& l = s.lok[size_t(t)];
        for (int i = 0; i < l.size(); ++i)
            e.LNCV[size_t(10 * t + 12 + i)] = l[i];
    }
}

// A controller's station as the program holds it, but a slot without track
// (the bypass slot without bypass) keeps no route and no loco list: removing
// a track frees them.
void uniBahnhof(Abbild& f, int& naechste, const Abbild& a, int nr) {
    BhfSatz b = a.bhf[size_t(nr)];
    XYZelle* haupt = nullptr;
    if (b.EinfX >= 1 && b.EinfY >= 1 && imPlan(f, b.EinfX, b.EinfY)) {
        const XYZelle& e = f.zelle(b.EinfX, b.EinfY);
        if (istUni(e) && imPlan(f, e.SenX, e.SenY)) haupt = &f.zelle(e.SenX, e.SenY);
    }
    for (int t = 1; t <= BhfUniUmfIdx; ++t) {
        const size_t i = size_t(t);
        const bool belegt = t <= BhfUniGleisMax ? b.GleisX[i] != 0 && b.GleisY[i] != 0 : b.UmfBenutzen == 1;
        for (int16_t* fs : {&b.EinfFS[i], &b.AusfFS[i]}) {
            if (*fs == 0 || !belegt) {
                *fs = 0;
                continue;
            }
            f.fs[size_t(naechste)] = a.fs[size_t(*fs)];
            *fs = int16_t(naechste++);
        }
        if (haupt && !belegt)
            for (int n = 10 * t + 51; n <= 10 * t + 59; ++n)
                haupt->LNCV[size_t(n)] = 0;
    }
    f.bhf[size_t(nr)] = b;
}
} // namespace

Abbild neuGebaut(const Abbild& a, const Modell& m) {
    Abbild frisch = a;
    for (auto& b : frisch.bhf)
        b = BhfSatz{};
    for (auto& r : frisch.fs)
        r = FSSatz{};
    // A receiver's station role comes from the model alone: a station
    // function without station only for a general manager whose window has
    // not built its station yet.
    for (int x = 1; x <= a.dimX; ++x)
        for (int y = 1; y <= a.dimY; ++y) {
            XYZelle& z = frisch.zelle(x, y);
            if (istUni(z)) continue;
            z.BhfIDX = 0;
            z.GleisIDX = 0;
            const bool allg = z.BETR == FktEinfahrAllg || z.BETR == FktAusfahrAllg;
            if ((z.BETR >= FktBhfEinfahrModul && z.BETR <= FktBhfGleisModul) ||
                (allg && !m.allgOhneBhf.contains(P{x, y})))
                z.BETR = FktKeine;
        }
    int naechste = 1;
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        if (m.uni[size_t(nr)])
            uniBahnhof(frisch, naechste, a, nr);
        else if (m.bhf[size_t(nr)].benannt())
            empfaengerBahnhof(frisch, naechste, m.bhf[size_t(nr)], nr);
    }
    // Every LNCV but the user's own starts from a fresh module's value.
    for (int x = 1; x <= a.dimX; ++x)
        for (int y = 1; y <= a.dimY; ++y) {
            XYZelle& z = frisch.zelle(x, y);
            if (z.ArtNr == 0) continue; // without module every word is as it was
            const auto eigen = eigeneWorte(frisch, x, y);
            for (size_t n = 0; n < z.LNCV.size(); ++n)
                if (!eigen[n]) z.LNCV[n] = 0;
        }
    for (int nr = 1; nr <= BHF_MAX; ++nr)
        if (!m.uni[size_t(nr)] && m.bhf[size_t(nr)].benannt()) loklistenSchreiben(frisch, m.bhf[size_t(nr)]);
    {
        Wiederherstellen zurueck;
        einsetzen(frisch);
        // Building fresh asks nothing and reports nothing.
        ScriptedMsgBox keineMeldung;
        allesBestaetigen(frisch);
        frisch = abbilden();
    }
    einsetzen(a);
    return frisch;
}
