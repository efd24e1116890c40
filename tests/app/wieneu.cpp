#include "wieneu.h"
#include "wieneu_intern.h"

#include "base/betriebsarten.h"
#include "base/elementarten.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "routes/fs.h"
#include "stations/lokliste.h"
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
    // Its signal words are judged against what the user typed, whatever
    // its function: a station's word left in them is seen.
    for (int n = SignalErstes; n <= SignalLetztes; ++n)
        w[size_t(n)] = false;
    return w;
}

namespace {
// ---- The stations' words, as their OKs write them ---------------------------------
// Worked out here from the records and cells of a fresh build: the signals
// and extra commands of the entry managers are the model's, the addresses
// and modes the cells' own, the routes and loco lists the model's.
struct Schreiben {
    Abbild& f;
    QList<std::pair<int, int>>* orte;
    Stationswerte* werte = nullptr;
    mutable int nr = 0; // the station writing

    XYZelle* zelle(int x, int y) const { return imPlan(f, x, y) ? &f.zelle(x, y) : nullptr; }
    void wort(XYZelle* z, int n, int16_t v) const {
        if (!z) return;
        z->LNCV[size_t(n)] = v;
        const int i = int(z - f.zellen.data());
        const int ort = (i / f.dimY + 1) * 100 + i % f.dimY + 1;
        if (werte) (*werte)[Wortschluessel(ort / 100, ort % 100, n)].insert(nr, v);
        if (!orte) return;
        *orte << std::pair<int, int>{ort, n};
    }
    int16_t ausloesen(int fs) const {
        return fs >= 1 && fs <= FS_MAX ? f.fs[size_t(fs)].Ausloesen : int16_t(0);
    }
    static int16_t befehl(int adresse, int zustand) { return int16_t(adresse * 10 + zustand); }
    static bool mehrereBloecke(int16_t lncv2) {
        const int code = Betriebscode_Code(lncv2);
        return code == CodeAusfahrtZyklischMulti || code == CodeAusfahrtZufallMulti;
    }

    void empfaenger(const BhfSatz& b, XYZelle* e, XYZelle* a, bool einf, bool ausf) const {
        if (a) wort(a, LNCV_ZusSchaltfkt1, ausloesen(b.AusfFS[BhfUmfIdx]));
        for (int k = 1; k <= BhfGleisMax; ++k) {
            const size_t t = size_t(k);
            if (XYZelle* g =
                    b.GleisX[t] != 0 && b.GleisY[t] != 0 ? zelle(b.GleisX[t], b.GleisY[t]) : nullptr) {
                if (einf) {
                    wort(e, 10 * k + 10, g->LNCV[LNCV_Moduladresse]);
                    wort(e, 10 * k + 11, ausloesen(b.EinfFS[t]));
                    wort(g, LNCV_ZusSchaltfkt1, befehl(e->LNCV[LNCV_SigAdr], ZustandRot));
                    if (e->LNCV[LNCV_ZusSchaltfkt1] != 0)
                        wort(g, LNCV_ZusSchaltfkt2, befehl(e->LNCV[LNCV_ZusSchaltfkt1] / 10, ZustandGruen));
                }
                if (ausf) {
                    wort(a, 10 * k + 10, g->LNCV[LNCV_Moduladresse]);
                    wort(a, 10 * k + 11, ausloesen(b.AusfFS[t]));
                }
                // Waiting for its entry manager, the station gives no signals.
                if (b.EinfBenutzen == 1 && !e) {
                    wort(g, LNCV_ZusSchaltfkt1, 0);
                    wort(g, LNCV_ZusSchaltfkt2, 0);
                }
            } else {
                for (XYZelle* m : {einf ? e : nullptr, ausf ? a : nullptr}) {
                    wort(m, 10 * k + 10, 0);
                    wort(m, 10 * k + 11, 0);
                }
            }
            if (!ausf) continue;
            if (b.VerkEinf == 1) {
                for (int i = 0; i <= 7; ++i)
                    wort(a, 10 * k + 12 + i, e ? e->LNCV[size_t(10 * k + 12 + i)] : int16_t(0));
                wort(a, LNCV_Umfahr, e ? e->LNCV[LNCV_Moduladresse] : int16_t(0));
            } else {
                wort(a, LNCV_Umfahr, 0);
                if (!mehrereBloecke(a->LNCV[LNCV_Betriebscode]))
                    for (int i = 0; i <= 7; ++i)
                        wort(a, 10 * k + 12 + i, 0);
            }
        }
        if (b.UmfBenutzen != 1) {
            for (XYZelle* m : {einf ? e : nullptr, ausf ? a : nullptr})
                for (int n = 120; m && n <= (m == e ? 121 : 123); ++n)
                    wort(m, n, 0);
            if (einf) wort(e, LNCV_Umfahr, 0);
            return;
        }
        if (einf) {
            wort(e, LNCV_Umfahr, b.UmfMagAdr);
            wort(e, 120, b.UmfVirtAdr);
        }
        if (!ausf) return;
        wort(a, 120, b.UmfVirtAdr);
        wort(a, 121, ausloesen(b.EinfFS[BhfUmfIdx]));
        if (!einf) return;
        wort(a, 122, befehl(e->LNCV[LNCV_SigAdr], ZustandRot));
        if (e->LNCV[LNCV_ZusSchaltfkt1] != 0)
            wort(a, 123, befehl(e->LNCV[LNCV_ZusSchaltfkt1] / 10, ZustandGruen));
    }

    // Route words 0..19 of a controller from lines `zeilen`.
    void routenWorte(XYZelle* m, int erste, const std::array<QString, 20>& zeilen) const {
        for (int i = 0; i < 20; ++i) {
            const FSBefehl b = FS_Befehl_lesen(zeilen[size_t(i)]);
            wort(m, erste + i, b.art == FSBefehl::Schalten ? befehl(int(b.adresse), b.zustand) : int16_t(0));
        }
    }
    std::array<QString, 20> zeilen(int fs, bool sortiert) const {
        std::array<QString, 20> z{};
        if (fs < 1 || fs > FS_MAX) return z;
        const FSSatz& r = f.fs[size_t(fs)];
        bool fehler = false;
        if (sortiert) return sortiere_fahrst(r.MagBfl, fehler);
        for (size_t i = 0; i < z.size(); ++i)
            z[i] = r.MagBfl[i];
        return z;
    }

    void uni(const BhfSatz& b, XYZelle* e, XYZelle* a, bool einf, bool ausf) const {
        for (int t = 1; t <= BhfUniGleisMax; ++t) {
            const size_t s = size_t(t);
            const XYZelle* blk =
                b.GleisX[s] != 0 && b.GleisY[s] != 0 ? zelle(b.GleisX[s], b.GleisY[s]) : nullptr;
            const XYZelle* haupt = blk && istUni(*blk) ? zelle(blk->SenX, blk->SenY) : nullptr;
            // The report address of the track's block, in the manager the
            // station has.
            if (haupt)
                wort(e ? e : a, 10 * t + 50, haupt->LNCV[size_t(10 * blk->GleisIDX + 4)]);
            else
                for (XYZelle* m : {e, a})
                    if (m && istUni(*m)) wort(m, 10 * t + 50, 0);
            const int erste = 200 + 20 * (t - 1);
            if (einf) routenWorte(e, erste, zeilen(b.EinfFS[s], false));
            if (ausf) routenWorte(a, erste, zeilen(b.AusfFS[s], true));
        }
        if (b.UmfBenutzen != 1) return;
        if (einf) routenWorte(e, 440, zeilen(b.EinfFS[BhfUniUmfIdx], false));
        if (ausf) routenWorte(a, 440, zeilen(b.AusfFS[BhfUniUmfIdx], false));
    }

    void station(int s) const {
        nr = s;
        const BhfSatz& b = f.bhf[size_t(nr)];
        if (b.EinfBenutzen != 1 && b.AusfBenutzen != 1) return;
        XYZelle* e = zelle(b.EinfX, b.EinfY);
        XYZelle* a = zelle(b.AusfX, b.AusfY);
        const bool einf = b.EinfBenutzen == 1 && e, ausf = b.AusfBenutzen == 1 && a;
        if ((einf && istUni(*e)) || (ausf && istUni(*a)))
            uni(b, e, a, einf, ausf);
        else
            empfaenger(b, e, a, einf, ausf);
    }
};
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

namespace {
Abbild frischBauen(const Abbild& a, const Modell& m, QList<std::pair<int, int>>* orte,
                   Stationswerte* werte = nullptr) {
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
    // Every LNCV but the user's own starts from a fresh module's value; a
    // receiver's signal words are what the model says the user typed.
    for (int x = 1; x <= a.dimX; ++x)
        for (int y = 1; y <= a.dimY; ++y) {
            XYZelle& z = frisch.zelle(x, y);
            if (z.ArtNr == 0) continue; // without module every word is as it was
            const auto eigen = eigeneWorte(frisch, x, y);
            for (size_t n = 0; n < z.LNCV.size(); ++n)
                if (!eigen[n]) z.LNCV[n] = 0;
            if (!eigen[LNCV_SigAdr]) {
                const Signale s = m.signal({x, y});
                for (int n = SignalErstes; n <= SignalLetztes; ++n)
                    z.LNCV[size_t(n)] = s[size_t(n - SignalErstes)];
            }
        }
    for (int nr = 1; nr <= BHF_MAX; ++nr)
        if (!m.uni[size_t(nr)] && m.bhf[size_t(nr)].benannt()) loklistenSchreiben(frisch, m.bhf[size_t(nr)]);
    // Every named station confirmed, in the order of the table.
    const Schreiben schreiben{frisch, orte, werte};
    for (int nr = 1; nr <= BHF_MAX; ++nr)
        if (benannt(frisch, nr)) schreiben.station(nr);
    // The values the user typed over words no window holds stay while what
    // they are made of stays (the model drops them when it changes).
    for (auto it = m.handWorte.cbegin(); it != m.handWorte.cend(); ++it) {
        const int x = it.key() / 100000, y = it.key() / 1000 % 100, n = it.key() % 1000;
        if (imPlan(frisch, x, y) && frisch.zelle(x, y).ArtNr != 0)
            frisch.zelle(x, y).LNCV[size_t(n)] = it->wert;
    }
    return frisch;
}
} // namespace

Abbild neuGebaut(const Abbild& a, const Modell& m) {
    return frischBauen(a, m, nullptr);
}

QList<std::pair<int, int>> Stationsworte(const Abbild& a, const Modell& m) {
    QList<std::pair<int, int>> orte;
    frischBauen(a, m, &orte);
    return orte;
}

Stationswerte stationswerte(const Abbild& a, const Modell& m) {
    Stationswerte w;
    frischBauen(a, m, nullptr, &w);
    return w;
}
