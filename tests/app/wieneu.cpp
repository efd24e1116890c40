#include "wieneu.h"

#include "base/betriebsarten.h"
#include "base/elementarten.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "stations/lokliste.h"
#include "stations/managerallg.h"
#include "support/testsupport.h"
#include "unictl/unilncv.h"
#include "unictl/unimanager.h"

#include <tuple>

namespace {
bool benannt(const Abbild& a, int nr) {
    return nr >= 1 && nr <= BHF_MAX && !a.bhf[size_t(nr)].Name.isEmpty();
}
bool imPlan(const Abbild& a, int x, int y) {
    return x >= 1 && y >= 1 && x <= a.dimX && y <= a.dimY;
}
bool istUni(const XYZelle& z) {
    return istUniversalArtikel(z.ArtNr);
}
bool hauptzelle(const XYZelle& z, int x, int y) {
    return istUni(z) && z.SenStat == UniHauptzelle && z.SenX == x && z.SenY == y;
}

// The station that cell (x, y) manages: a station naming it as entry or
// exit manager whose number the cell carries.
int managtStation(const Abbild& a, int x, int y) {
    const int nr = a.zelle(x, y).BhfIDX;
    if (!benannt(a, nr)) return 0;
    const BhfSatz& b = a.bhf[size_t(nr)];
    return (b.EinfX == x && b.EinfY == y) || (b.AusfX == x && b.AusfY == y) ? nr : 0;
}

// Does controller block z run its own controller's entry manager (its
// mode then is that of a marked track, without being one)?
bool laeuftEinfahrmanager(const Abbild& a, const XYZelle& z) {
    if (!imPlan(a, z.SenX, z.SenY)) return false;
    const XYZelle& h = a.zelle(z.SenX, z.SenY);
    if (!hauptzelle(h, z.SenX, z.SenY) || managtStation(a, z.SenX, z.SenY) == 0) return false;
    const int16_t eingang = h.LNCV[UniLNCV_EinfmBlock];
    return eingang == z.GleisIDX || eingang == UniEinfmJederBlock;
}

// Is cell (x, y) a track of some station?
bool istGleis(const Abbild& a, int x, int y) {
    for (int nr = 1; nr <= BHF_MAX; ++nr)
        if (benannt(a, nr))
            for (int t = 1; t <= BhfUniUmfIdx; ++t)
                if (a.bhf[size_t(nr)].GleisX[size_t(t)] == x && a.bhf[size_t(nr)].GleisY[size_t(t)] == y)
                    return true;
    return false;
}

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

namespace {
bool gleich(const XYZelle& a, const XYZelle& b) {
    return a.LNCV == b.LNCV &&
           std::tie(a.ArtNr, a.Version, a.ElementIDX, a.ADR1, a.ADR2, a.ADR3, a.BETR, a.BlkZustMeld, a.BhfIDX,
                    a.GleisIDX, a.STATTAUSCH1, a.STATTAUSCH2, a.ADRTAUSCH, a.SenStat, a.SenX,
                    a.SenY) == std::tie(b.ArtNr, b.Version, b.ElementIDX, b.ADR1, b.ADR2, b.ADR3, b.BETR,
                                        b.BlkZustMeld, b.BhfIDX, b.GleisIDX, b.STATTAUSCH1, b.STATTAUSCH2,
                                        b.ADRTAUSCH, b.SenStat, b.SenX, b.SenY);
}
} // namespace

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
    const Abbild programm = abbilden();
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
            const auto eigen = eigeneWorte(frisch, x, y);
            XYZelle& z = frisch.zelle(x, y);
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
    einsetzen(programm);
    return frisch;
}

namespace {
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
    if (fs == 0) return QStringLiteral("-");
    if (fs < 0 || fs > FS_MAX) return QStringLiteral("slot %1 outside the table").arg(fs);
    return QStringLiteral("{") + fsText(a.fs[size_t(fs)]) + QStringLiteral("}");
}

QString slotTexte(const Abbild& a, const std::array<int16_t, 14>& fs) {
    QStringList s;
    for (size_t t = 1; t < fs.size(); ++t)
        if (fs[t] != 0) s << QStringLiteral("%1 %2").arg(t).arg(slotText(a, fs[t]));
    return s.join(QStringLiteral(", "));
}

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
        BhfSatz frei = b;
        frei.Typ = 0;
        for (size_t t = BhfUmfIdx; t <= BhfUniGleisMax; ++t)
            frei.GleisX[t] = frei.GleisY[t] = 0;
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
    if (!f.Name.isEmpty() || std::tie(f.Seite, f.BhfNr, f.GleisNr, f.Quelle, f.VLFSNr, f.Ausloesen,
                                      f.OVMarke) != std::make_tuple(0, 0, 0, 0, 0, 0, 0))
        return false;
    for (const QString& z : f.MagBfl)
        if (!z.isEmpty()) return false;
    return true;
}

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
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        const QString a = bhfText(ist, ist.bhf[size_t(nr)]), b = bhfText(frisch, frisch.bhf[size_t(nr)]);
        if (a != b) u << QStringLiteral("station %1: %2, built fresh %3").arg(nr).arg(a, b);
    }
    // A slot the stations do not reach shows here: the table holds the same
    // routes, wherever they lie.
    QStringList a = routenTabelle(ist), b = routenTabelle(frisch);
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
    return r == 1   ? QStringLiteral("entry manager")
           : r == 2 ? QStringLiteral("exit manager")
                    : QStringLiteral("track %1").arg(r - 10);
}

// Why cell z cannot hold role r of station nr; empty when it can.
QString passtNicht(const Abbild& a, int nr, int r, int x, int y) {
    if (!imPlan(a, x, y)) return QStringLiteral("lies outside the plan");
    const XYZelle& z = a.zelle(x, y);
    const BhfSatz& b = a.bhf[size_t(nr)];
    if (z.ArtNr == 0) return QStringLiteral("holds no module");
    if (istUni(z)) {
        if (r <= 2 && (!hauptzelle(z, x, y) || z.BhfIDX != nr))
            return QStringLiteral("is no main cell of the station");
        return QString();
    }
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
    if (dialog && (z.BETR != FktBhfGleisModul || z.BhfIDX != nr || z.GleisIDX != r - 10))
        return QStringLiteral("is no track module of the station");
    return QString();
}
} // namespace

QStringList widersprueche(const Abbild& a) {
    QStringList w;
    auto melde = [&w](const QString& s) { w << s; };
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        if (!benannt(a, nr)) continue;
        const BhfSatz& b = a.bhf[size_t(nr)];
        auto pruefe = [&](int r, int x, int y) {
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
            if (t <= BhfGleisMax && gx != 0 && gy != 0) ++anz;
            for (int seite : {FSSeiteEinfahrt, FSSeiteAusfahrt}) {
                const int fs = seite == FSSeiteEinfahrt ? b.EinfFS[size_t(t)] : b.AusfFS[size_t(t)];
                if (fs == 0) continue;
                const FSSatz& f = a.fs[size_t(fs)];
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
                if (z.SenStat == UniWeitererBlock &&
                    !(imPlan(a, z.SenX, z.SenY) && hauptzelle(a.zelle(z.SenX, z.SenY), z.SenX, z.SenY)))
                    melde(wo + QStringLiteral(" is a further block without its main cell"));
                if (z.BETR == FktUniEinfBhf && z.BhfIDX == 0 && z.SenStat != 0 && istGleis(a, x, y) &&
                    !laeuftEinfahrmanager(a, z))
                    melde(wo + QStringLiteral(" is a track in the mark mode without the station's number"));
                continue;
            }
            if (z.BETR == FktBhfGleisModul && z.BhfIDX == 0)
                melde(wo + QStringLiteral(" is a station track module of no station"));
            if (z.GleisIDX != 0 && z.BETR != FktBhfGleisModul)
                melde(wo + QStringLiteral(" carries track %1 without the track function").arg(z.GleisIDX));
        }
    return w;
}

QStringList regelVerletzungen(const Modell& m) {
    const Abbild a = abbilden();
    return widersprueche(a) + unterschiede(a, neuGebaut(a, m));
}
