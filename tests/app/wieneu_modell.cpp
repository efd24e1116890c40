/*
 * Keeps the model of the user's station entries and applies the stations' clearing rules to it as
 * the walk reports each user action. Modell::aus builds the model from a state. Receivers' signal
 * words are kept under the cell key x * 100 + y, and typed LNCV values under Wortschluessel; both
 * are decoded by division. The user actions (funktion, allgGleisNehmen, allgOK) call
 * zelleEntfernen, bahnhofLoeschen or the per-member Entfernen procedures. These drop routes, loco
 * lists and signal words before emptying the member they belong to. A controller's station is only
 * marked in uni and is never modelled.
 */
#include "wieneu_modell.h"

#include "wieneu.h"
#include "wieneu_intern.h"

#include "base/betriebsarten.h"
#include "base/elementarten.h"
#include "base/modulbindung.h"
#include "stations/lokliste.h"

namespace {
P zelle(int16_t x, int16_t y) {
    return {x, y};
}

// Drops trailing empty lines only: {"a", "", "b", "", ""} gives {"a", "", "b"}, keeping the empty
// line between two others.
QStringList zeilenVon(const FSSatz& f) {
    QStringList z;
    for (const QString& s : f.MagBfl)
        z << s;
    while (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

// Slot number 0 means the station slot holds no route; any other number indexes the state's route
// records.
std::optional<MRoute> routeVon(const Abbild& a, int fs) {
    if (fs == 0) return std::nullopt;
    const FSSatz& f = a.fs[size_t(fs)];
    return MRoute{f.Name, zeilenVon(f), f.Ausloesen};
}

// The bypass slot BhfUmfIdx has its own list length, and every track slot has the receiver's.
int lokAnzahl(int t) {
    return t == BhfUmfIdx ? LokListeUmfahrMax : LokListeEmpfaengerMax;
}

// Is the record a station whose managers are controllers?
bool uniStation(const Abbild& a, int nr) {
    // A record without a name is no station.
    const BhfSatz& b = a.bhf[size_t(nr)];
    if (b.Name.isEmpty()) return false;
    auto uni = [&a](int x, int y) {
        return x >= 1 && y >= 1 && x <= a.dimX && y <= a.dimY && istUniversalArtikel(a.zelle(x, y).ArtNr);
    };
    // If either manager has both coordinates set, the managers alone decide; only a station
    // without managers is judged by its cells up to BhfUniUmfIdx.
    if ((b.EinfX != 0 && b.EinfY != 0) || (b.AusfX != 0 && b.AusfY != 0))
        return uni(b.EinfX, b.EinfY) || uni(b.AusfX, b.AusfY);
    for (int t = 1; t <= BhfUniUmfIdx; ++t)
        if (uni(b.GleisX[size_t(t)], b.GleisY[size_t(t)])) return true;
    return false;
}
} // namespace

// Words outside LNCV 6..8 are ignored. A cell whose three words all return to 0 is removed, so
// signale never holds an all-zero entry and signal() gives the same for it as for an absent cell.
void Modell::signalSetzen(P p, int n, int16_t v) {
    if (n < SignalErstes || n > SignalLetztes) return;
    Signale s = signal(p);
    s[size_t(n - SignalErstes)] = v;
    if (s == Signale{})
        signale.remove(p.x * 100 + p.y);
    else
        signale.insert(p.x * 100 + p.y, s);
}

// Each cell key splits back into x = key / 100 and y = key % 100: 903 gives cell (9, 3).
void Modell::signaleUeberschrieben(const QList<std::pair<int, int>>& worte) {
    for (const auto& [zelle, n] : worte)
        signalSetzen({zelle / 100, zelle % 100}, n, 0);
}

void Modell::handWortSetzen(P p, int n, int16_t v) {
    // Starts as new, with no station values and the cell's current module generation; a later call
    // on the same key replaces it.
    HandWort h{v, {}, Wertegeneration(p.x, p.y), true};
    const XYZelle& z = XY[size_t(p.x)][size_t(p.y)];
    // A controller's article and module address tie the word to that module, so handWorteFolgen
    // can find its main cell again elsewhere.
    if (istUni(z)) {
        h.art = z.ArtNr;
        h.adresse = z.LNCV[UniLNCV_Moduladresse];
    }
    handWorte.insert(Wortschluessel(p.x, p.y, n), h);
}

void Modell::handWorteLeeren(P p) {
    // key / 1000 is the cell key x * 100 + y. Only receivers' words (art 0) go; a controller's
    // words are left for handWorteFolgen.
    for (auto it = handWorte.begin(); it != handWorte.end();)
        if (it.key() / 1000 == p.x * 100 + p.y && it->art == 0)
            it = handWorte.erase(it);
        else
            ++it;
}

// key % 1000 is the LNCV number.
QHash<int, int16_t> Modell::handWorteVon(P p) const {
    QHash<int, int16_t> h;
    for (auto it = handWorte.cbegin(); it != handWorte.cend(); ++it)
        if (it.key() / 1000 == p.x * 100 + p.y) h.insert(it.key() % 1000, it->wert);
    return h;
}

void Modell::handWorteFolgen(const Abbild& a, const Stationswerte& w, bool streng, bool geladen) {
    // A controller's values went with its main role to another block (a
    // copy of its main cell may hold them too).
    QHash<int, HandWort> gefolgt;
    // The first pass covers controllers' words only. A key splits into x = key / 100000, y = key /
    // 1000 % 100 and n = key % 1000: 903006 gives cell (9, 3), LNCV 6.
    for (auto it = handWorte.begin(); it != handWorte.end();) {
        const int x = it.key() / 100000, y = it.key() / 1000 % 100, n = it.key() % 1000;
        const HandWort& h = it.value();
        const auto haupt = [&a, &h](int i, int j) {
            const XYZelle& z = a.zelle(i, j);
            return hauptzelle(z, i, j) && z.ArtNr == h.art && z.LNCV[UniLNCV_Moduladresse] == h.adresse;
        };
        if (h.art == 0) {
            ++it;
            continue;
        }
        // The stations' values went with them: the module is the one typed into.
        for (int i = 1; i <= a.dimX; ++i)
            for (int j = 1; j <= a.dimY; ++j)
                if ((i != x || j != y) && haupt(i, j) && !handWorte.contains(Wortschluessel(i, j, n))) {
                    // A copy goes to each other main cell of the same article and address that has
                    // no word at this LNCV yet, stamped with that cell's generation. The copies
                    // are collected apart, so this loop never meets them.
                    HandWort neu = h;
                    neu.generation = Wertegeneration(i, j);
                    gefolgt.insert(Wortschluessel(i, j, n), neu);
                }
        // Still a main cell (of another address, too): the values stay.
        if (imPlan(a, x, y) && hauptzelle(a.zelle(x, y), x, y) && a.zelle(x, y).ArtNr == h.art) {
            // The cell is still a main cell of the same article, so the word stays and takes the
            // cell's current address, surviving an address change.
            it->adresse = a.zelle(x, y).LNCV[UniLNCV_Moduladresse];
            ++it;
        } else {
            // Otherwise the word leaves this cell; any copies made above carry its value on.
            it = handWorte.erase(it);
        }
    }
    // The copies only target keys that held no word when they were made.
    handWorte.insert(gefolgt);
    // The second pass covers every word, the copies included.
    for (auto it = handWorte.begin(); it != handWorte.end();) {
        const int x = it.key() / 100000, y = it.key() / 1000 % 100, n = it.key() % 1000;
        HandWort& h = it.value();
        // A cell beyond the plan or without an article drops its words.
        if (x > a.dimX || y > a.dimY || a.zelle(x, y).ArtNr == 0) {
            it = handWorte.erase(it);
            continue;
        }
        // What the stations compute for this word now; empty when no station computes it.
        const QMap<int, int16_t> jetzt = w.value(it.key());
        const uint32_t generation = Wertegeneration(x, y);
        // After a load the cell's generation is taken as it stands, so the load itself never
        // counts as another module.
        if (geladen) h.generation = generation;
        const bool steht = a.zelle(x, y).LNCV[size_t(n)] == h.wert;
        // A word typed in this step only records the stations' values and the generation as its
        // baseline; it is judged from the next step on.
        if (h.neu) {
            h.stationen = jetzt;
            h.generation = generation;
            h.neu = false;
            ++it;
            continue;
        }
        // The word's make-up changed if stations compute it in another module generation, or if
        // any station now computing it was absent before or gives another value. For example, a
        // baseline {1: 5} against {1: 6} counts as a change.
        bool anders = !jetzt.isEmpty() && generation != h.generation;
        for (auto s = jetzt.cbegin(); s != jetzt.cend() && !anders; ++s)
            anders = !h.stationen.contains(s.key()) || h.stationen.value(s.key()) != s.value();
        // A value the cell no longer holds may go in a non-strict step, after a load, when fewer
        // stations compute the word, or in another module generation.
        const bool erlaubt =
            !streng || geladen || jetzt.size() < h.stationen.size() || generation != h.generation;
        if (anders || (!steht && erlaubt)) {
            it = handWorte.erase(it);
            continue;
        }
        // The word stays, and what the stations give now becomes the baseline for the next step.
        h.stationen = jetzt;
        h.generation = generation;
        ++it;
    }
}

bool Modell::genanntAusser(P p, int ausser) const {
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        const MBahnhof& b = bhf[size_t(nr)];
        if (nr == ausser || !b.benannt()) continue;
        if (b.einf == p || b.ausf == p) return true;
        for (int t = 1; t <= BhfGleisMax; ++t)
            if (b.gleis[size_t(t)] == p) return true;
    }
    return false;
}

// Counts the tracks 1..BhfGleisMax that are set.
int MBahnhof::gleisZahl() const {
    int n = 0;
    for (int t = 1; t <= BhfGleisMax; ++t)
        if (!gleis[size_t(t)].leer()) ++n;
    return n;
}

Modell Modell::aus(const Abbild& a) {
    Modell m;
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        const BhfSatz& b = a.bhf[size_t(nr)];
        if (b.Name.isEmpty()) continue;
        // A controller's station is only marked; its record is not copied.
        if (uniStation(a, nr)) {
            m.uni[size_t(nr)] = true;
            continue;
        }
        MBahnhof& s = m.bhf[size_t(nr)];
        s.name = b.Name;
        s.typ = b.Typ;
        s.einf = zelle(b.EinfX, b.EinfY);
        s.ausf = zelle(b.AusfX, b.AusfY);
        s.einfB = b.EinfBenutzen == 1;
        s.ausfB = b.AusfBenutzen == 1;
        s.umfB = b.UmfBenutzen == 1;
        s.verk = b.VerkEinf == 1;
        s.umfMag = b.UmfMagAdr;
        s.umfVirt = b.UmfVirtAdr;
        // Slots run up to the bypass slot BhfUmfIdx, but only slots up to BhfGleisMax are tracks.
        for (int t = 1; t <= BhfUmfIdx; ++t) {
            if (t <= BhfGleisMax) s.gleis[size_t(t)] = zelle(b.GleisX[size_t(t)], b.GleisY[size_t(t)]);
            s.fsE[size_t(t)] = routeVon(a, b.EinfFS[size_t(t)]);
            s.fsA[size_t(t)] = routeVon(a, b.AusfFS[size_t(t)]);
            // Loco lists are read only from an entry manager that the station owns and that is
            // placed.
            if (!s.eigenerEinf() || s.einf.leer()) continue;
            const XYZelle& e = a.zelle(s.einf.x, s.einf.y);
            // Slot t's list starts at LNCV 10 * t + 12 (slot 1 at 22, slot 2 at 32). Words that
            // are 0 are skipped wherever they stand.
            for (int i = 0; i < lokAnzahl(t); ++i)
                if (const int16_t v = e.LNCV[size_t(10 * t + 12 + i)]; v != 0) s.lok[size_t(t)] << v;
        }
    }
    for (int x = 1; x <= a.dimX; ++x)
        for (int y = 1; y <= a.dimY; ++y) {
            const XYZelle& z = a.zelle(x, y);
            // A receiver with a general manager's function but no station number waits in
            // allgOhneBhf for its window's OK.
            if (!istUniversalArtikel(z.ArtNr) && (z.BETR == FktEinfahrAllg || z.BETR == FktAusfahrAllg) &&
                z.BhfIDX == 0)
                m.allgOhneBhf << P{x, y};
            // Its signal words as they stand: the fixture holds what the
            // user typed (and what its stations wrote, which the first
            // comparison takes as theirs).
            if (z.ArtNr != 0 && !istUniversalArtikel(z.ArtNr) && z.SenStat != 2)
                for (int n = SignalErstes; n <= SignalLetztes; ++n)
                    m.signalSetzen({x, y}, n, z.LNCV[size_t(n)]);
        }
    return m;
}

void Modell::uniBeobachten(const Abbild& a) {
    // A record the model holds itself is never marked, so uni covers only records it leaves to the
    // program.
    for (int nr = 1; nr <= BHF_MAX; ++nr)
        uni[size_t(nr)] = !bhf[size_t(nr)].benannt() && uniStation(a, nr);
}

int Modell::freieNummer() const {
    for (int nr = 1; nr <= BHF_MAX; ++nr)
        if (!bhf[size_t(nr)].benannt() && !uni[size_t(nr)]) return nr;
    return 0;
}

QList<int> Modell::dialogListe() const {
    QList<int> l;
    for (int nr = 1; nr <= BHF_MAX; ++nr)
        if (bhf[size_t(nr)].benannt() && bhf[size_t(nr)].typ == 0) l << nr;
    return l;
}

int Modell::allgStation(P p) const {
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        const MBahnhof& b = bhf[size_t(nr)];
        if (b.benannt() && ((b.typ == 1 && b.einf == p) || (b.typ == 2 && b.ausf == p))) return nr;
    }
    return 0;
}

// Only station dialog stations (typ 0) are searched. gleis is written only when a track matches,
// and it may be null.
int Modell::dialogStation(P p, int rolle, int* gleis) const {
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        const MBahnhof& b = bhf[size_t(nr)];
        if (!b.benannt() || b.typ != 0) continue;
        if ((rolle == FktBhfEinfahrModul && b.einf == p) || (rolle == FktBhfAusfahrModul && b.ausf == p))
            return nr;
        if (rolle == FktBhfGleisModul)
            for (int t = 1; t <= BhfGleisMax; ++t)
                if (b.gleis[size_t(t)] == p) {
                    if (gleis) *gleis = t;
                    return nr;
                }
    }
    return 0;
}

bool Modell::genannt(P p) const {
    // Walks every record including index 0, unlike the numbered loops elsewhere.
    for (const MBahnhof& b : bhf) {
        if (!b.benannt()) continue;
        if (b.einf == p || b.ausf == p) return true;
        for (int t = 1; t <= BhfGleisMax; ++t)
            if (b.gleis[size_t(t)] == p) return true;
    }
    return false;
}

// ---------------------------------------------------------------- clearing

void Modell::gleisEntfernen(int nr, int t) {
    MBahnhof& b = bhf[size_t(nr)];
    // The list lies in the entry manager the station owns.
    if (b.eigenerEinf()) b.lok[size_t(t)].clear();
    // A track module the station dialog's station owns leaves it without
    // its function and its values; a manager's station only watched it.
    if (t <= BhfGleisMax && b.typ == 0 && !b.gleis[size_t(t)].leer() &&
        !genanntAusser(b.gleis[size_t(t)], nr))
        signaleLeeren(b.gleis[size_t(t)]);
    // Both sides' routes of slot t go, whatever the station's type.
    b.fsE[size_t(t)].reset();
    b.fsA[size_t(t)].reset();
    // Only slots up to BhfGleisMax have a track to clear.
    if (t <= BhfGleisMax) b.gleis[size_t(t)] = {};
}

void Modell::einfEntfernen(int nr) {
    MBahnhof& b = bhf[size_t(nr)];
    if (b.einf.leer()) return;
    // A general exit manager's station only links its entry manager, so nothing of that manager is
    // cleared here.
    if (!b.eigenerEinf()) {
        // A linked entry manager is only no longer linked.
        b.einf = {};
        b.verk = false;
        return;
    }
    // An owned entry manager takes every entry route, all loco lists, its signal words and the
    // bypass data with it.
    for (int t = 1; t <= BhfUmfIdx; ++t)
        b.fsE[size_t(t)].reset();
    // The manager's LNCVs held the lists, and its values go with its function.
    for (auto& l : b.lok)
        l.clear();
    signaleLeeren(b.einf);
    b.einf = {};
    b.einfB = b.verk = b.umfB = false;
    b.umfMag = b.umfVirt = 0;
}

void Modell::ausfEntfernen(int nr) {
    MBahnhof& b = bhf[size_t(nr)];
    if (b.ausf.leer()) return;
    // The exit manager takes every exit route, the bypass route kept on the entry side, and the
    // bypass list if the station owns its entry manager.
    for (int t = 1; t <= BhfUmfIdx; ++t)
        b.fsA[size_t(t)].reset();
    // The bypass goes with the exit manager, its route and loco list too.
    b.fsE[BhfUmfIdx].reset();
    if (b.eigenerEinf()) b.lok[BhfUmfIdx].clear();
    signaleLeeren(b.ausf);
    b.ausf = {};
    b.ausfB = b.verk = b.umfB = false;
    b.umfMag = b.umfVirt = 0;
}

void Modell::umfEntfernen(int nr) {
    // Clears the bypass alone: its addresses, its entry-side route, its loco list when the entry
    // manager is the station's own, and its flag.
    MBahnhof& b = bhf[size_t(nr)];
    b.umfMag = b.umfVirt = 0;
    b.fsE[BhfUmfIdx].reset();
    if (b.eigenerEinf()) b.lok[BhfUmfIdx].clear();
    b.umfB = false;
}

void Modell::bahnhofLoeschen(int nr) {
    // Members are cleared first, while the record still holds its type and cells, because every
    // procedure reads them; the record is reset last.
    einfEntfernen(nr);
    ausfEntfernen(nr);
    umfEntfernen(nr);
    for (int t = 1; t <= BhfGleisMax; ++t)
        gleisEntfernen(nr, t);
    bhf[size_t(nr)] = MBahnhof{};
}

void Modell::zelleEntfernen(P p, bool zuruecksetzen) {
    // A reset module starts its values anew.
    if (zuruecksetzen) signaleLeeren(p);
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        MBahnhof& b = bhf[size_t(nr)];
        if (!b.benannt()) continue;
        const bool einf = b.einf == p, ausf = b.ausf == p;
        // A general manager's station whose manager is p goes whole, tracks and routes included.
        if ((einf && b.typ == 1) || (ausf && b.typ == 2)) {
            bahnhofLoeschen(nr);
            continue;
        }
        // A general exit manager's station that links p as its entry manager only loses the link.
        if (einf) einfEntfernen(nr);
        if (ausf) ausfEntfernen(nr);
        // A manager's station only watches its tracks: a reset keeps them.
        if (zuruecksetzen && b.typ != 0) continue;
        for (int t = 1; t <= BhfGleisMax; ++t)
            if (b.gleis[size_t(t)] == p) gleisEntfernen(nr, t);
    }
    allgOhneBhf.removeAll(p);
}

// ---------------------------------------------------------------- the user

bool Modell::funktion(P p, int fkt, bool hatte, bool ja) {
    // Declining the question changes nothing and returns false; accepting resets the module before
    // it takes the new function.
    if (hatte) {
        if (!ja) return false;
        zelleEntfernen(p, true);
    }
    // A station or manager module is no longer a track another station watches.
    if (fkt >= FktBhfEinfahrModul && fkt <= FktAusfahrAllg) zelleEntfernen(p, false);
    // p is removed before it is added, so it is listed at most once.
    allgOhneBhf.removeAll(p);
    if (fkt == FktEinfahrAllg || fkt == FktAusfahrAllg) allgOhneBhf << p;
    return true;
}

void Modell::route(int nr, int t, int seite, const QStringList& zeilen, const QString& text) {
    MBahnhof& b = bhf[size_t(nr)];
    // FSSeiteEinfahrt selects the entry slots; any other side selects the exit slots.
    std::optional<MRoute>& r = (seite == FSSeiteEinfahrt ? b.fsE : b.fsA)[size_t(t)];
    // A slot that was already handed out keeps its name and only takes the new lines.
    if (!r) {
        if (t < BhfUmfIdx) {
            // A track without module gets no route slot.
            if (b.gleis[size_t(t)].leer()) return;
            // For station "Nord", slot 3 and an empty text, the name is "Nord - Gleis 3".
            r = MRoute{b.name + QStringLiteral(" - Gleis ") + QString::number(t) +
                           (text.isEmpty() ? QString() : QStringLiteral(" ") + text),
                       {},
                       0};
        } else {
            // The bypass slot is named "<station> - <text>", whatever the text is.
            r = MRoute{b.name + QStringLiteral(" - ") + text, {}, 0};
        }
    }
    r->zeilen = zeilen;
}

void Modell::lokListe(int nr, int t, const QStringList& texte) {
    MBahnhof& b = bhf[size_t(nr)];
    // Without entry manager nothing is stored (the program says so).
    if (b.einf.leer()) return;
    QList<int16_t> codes;
    // Only the first lokAnzahl(t) texts are decoded. Trailing zero codes are then trimmed, but
    // zero codes between others stay.
    for (int i = 0; i < texte.size() && i < lokAnzahl(t); ++i)
        codes << decoder_lokliste(texte[i]);
    while (!codes.isEmpty() && codes.last() == 0)
        codes.removeLast();
    b.lok[size_t(t)] = codes;
}

namespace {
bool gleisRolle(const MBahnhof& b, int t, P p, bool einfahrt) {
    // For a station dialog station the track always counts. For a manager's station it counts only
    // when that station uses its manager on the pick's side.
    if (b.gleis[size_t(t)] != p) return false;
    if (b.typ == 0) return true;
    return einfahrt ? b.einfB : b.ausfB;
}
} // namespace

bool Modell::allgGleisFragt(P m, P p, bool einfahrt) const {
    // A receiver still waiting for its general manager's station is always asked for.
    if (allgOhneBhf.contains(p)) return true;
    const int eigen = allgStation(m);
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        const MBahnhof& b = bhf[size_t(nr)];
        if (nr == eigen || !b.benannt()) continue;
        if (b.einf == p || b.ausf == p) return true;
        for (int t = 1; t <= BhfGleisMax; ++t)
            if (gleisRolle(b, t, p, einfahrt)) return true;
    }
    return false;
}

bool Modell::allgGleisNehmen(P m, P p, bool einfahrt, bool ja) {
    if (m == p) return false; // the manager itself is no track of its station
    // Nothing to ask, so the pick takes p and the model stays as it is.
    if (!allgGleisFragt(m, p, einfahrt)) return true;
    if (!ja) return false;
    allgOhneBhf.removeAll(p);
    const int eigen = allgStation(m);
    // Each other station loses only what the question covered: a general station managed by p
    // whole, p as manager, and p as a track in role. A track watched from the other side stays.
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        MBahnhof& b = bhf[size_t(nr)];
        if (nr == eigen || !b.benannt()) continue;
        if ((b.typ == 1 && b.einf == p) || (b.typ == 2 && b.ausf == p)) {
            bahnhofLoeschen(nr);
            continue;
        }
        if (b.einf == p) einfEntfernen(nr);
        if (b.ausf == p) ausfEntfernen(nr);
        for (int t = 1; t <= BhfGleisMax; ++t)
            if (gleisRolle(b, t, p, einfahrt)) gleisEntfernen(nr, t);
    }
    return true;
}

void Modell::allgOK(P p, const MAllgemein& e) {
    int nr = allgStation(p);
    // Without a station of its own, the manager gets the first free record on its first OK.
    if (nr == 0) {
        nr = freieNummer();
        if (nr == 0) return; // "Max. Anzahl an Bahnhöfen erreicht!"
        MBahnhof& n = bhf[size_t(nr)];
        n = MBahnhof{};
        // An entry manager in cell (4, 7) gets the name "Einfahrmanager 4 - 7".
        n.name = QStringLiteral("%1 %2 - %3")
                     .arg(e.einfahrt ? QStringLiteral("Einfahrmanager") : QStringLiteral("Ausfahrmanager"))
                     .arg(p.x)
                     .arg(p.y);
    }
    allgOhneBhf.removeAll(p);
    MBahnhof& b = bhf[size_t(nr)];
    b.typ = e.einfahrt ? 1 : 2;
    (e.einfahrt ? b.einf : b.ausf) = p;
    (e.einfahrt ? b.einfB : b.ausfB) = true;
    for (int k = 1; k <= BhfGleisMax; ++k) {
        // Each track is set before its route, so route() hands out a slot only for a track that
        // has a module.
        b.gleis[size_t(k)] = e.gleis[size_t(k)];
        route(nr, k, e.einfahrt ? FSSeiteEinfahrt : FSSeiteAusfahrt, e.fs[size_t(k)], QString());
        if (e.einfahrt) lokListe(nr, k, e.lok[size_t(k)]);
    }
    // An exit manager keeps its hold route in the bypass slot on the exit side.
    if (!e.einfahrt) route(nr, BhfUmfIdx, FSSeiteAusfahrt, e.haltFS, QStringLiteral("Ausfahr-Sig. auf Halt"));
    // Without bypass, umfEntfernen clears whatever bypass data an earlier OK left.
    if (!e.umfahr) {
        umfEntfernen(nr);
        return;
    }
    b.umfB = true;
    b.umfVirt = e.umfVirt;
    if (e.einfahrt) {
        b.umfMag = e.umfMag;
        lokListe(nr, BhfUmfIdx, e.umfLok);
    } else {
        // An exit manager keeps the bypass route on the entry side of slot BhfUmfIdx, where
        // ausfEntfernen also clears it.
        route(nr, BhfUmfIdx, FSSeiteEinfahrt, e.umfFS, QStringLiteral("Umfahrgleis"));
    }
}
