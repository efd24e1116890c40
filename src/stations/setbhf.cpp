// A station turned into the LNCVs of its managers and track modules.

#include "base/betriebsarten.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/modulbindung.h"
#include "routes/fs.h"
#include "stations/bhf.h"

#include <QHash>
#include <QSet>

namespace {
const FSSatz* route(int nr) {
    if (nr == 0) return nullptr; // no route
    if (nr < 0 || nr > FS_MAX) wirfIndex();
    return &FS[size_t(nr)];
}

int16_t ausloesen(int nr) {
    const FSSatz* r = route(nr);
    return r ? r->Ausloesen : int16_t(0);
}

int16_t pruefen16(long long v) {
    if (v > 32767 || v < -32768) wirf(Fehlernummer::Ueberlauf, QStringLiteral("Überlauf"));
    return int16_t(v);
}

// A Schaltbefehl: address × 10 + state, within the 16-bit value.
int16_t befehl(long long adresse, int zustand) {
    return pruefen16(adresse * 10 + zustand);
}

// The command word of a route line for a universal controller; 0 for a line
// without state word.
int16_t befehlswort(const QString& zeile) {
    const FSBefehl b = FS_Befehl_lesen(zeile);
    return b.art == FSBefehl::Schalten ? befehl(b.adresse, b.zustand) : int16_t(0);
}

int16_t& lncv(XYZelle& z, int n) {
    if (n < 0 || n > LNCV_MAX) wirfIndex();
    return z.LNCV[size_t(n)];
}

// ---- The words a station computed ----------------------------------------
// Each station keeps, per module cell and LNCV, the value it computed for
// that word at its last writing, with the cell's module count at that time.
// A writing that follows a value written elsewhere writes only the words
// whose computation changed: a word whose value the user typed (or a file
// brought) keeps it while what it is made of stays as it was. A word the
// station computed then and does not compute now goes back to a fresh
// module's 0 where the cell still holds that module and that value; a value
// written since by anything else is not the station's and stays.
struct Wort {
    int16_t wert = 0;
    uint32_t generation = 0;
    bool erneuern = false; // its module's own window wrote the cell: written again
};
// Cell and LNCV in one key.
uint32_t schluessel(int x, int y, int n) {
    return (uint32_t(x) * (XY_MAX + 1) + uint32_t(y)) * (LNCV_MAX + 1) + uint32_t(n);
}
void zerlegen(uint32_t k, int& x, int& y, int& n) {
    n = int(k % (LNCV_MAX + 1));
    k /= LNCV_MAX + 1;
    y = int(k % (XY_MAX + 1));
    x = int(k / (XY_MAX + 1));
}
std::array<QHash<uint32_t, Wort>, BHF_MAX + 1>& worte() {
    static std::array<QHash<uint32_t, Wort>, BHF_MAX + 1> w;
    return w;
}

// How a station's last computation broke off, so that a writing that
// follows a value written elsewhere does not tell it again.
struct Abbruch {
    bool da = false;
    int nummer = 0;
    QString text;
    qsizetype stelle = 0; // the words computed before it
    friend bool operator==(const Abbruch&, const Abbruch&) = default;
};
std::array<Abbruch, BHF_MAX + 1>& abbrueche() {
    static std::array<Abbruch, BHF_MAX + 1> a;
    return a;
}

// The failure in flight, as a station's computation records it.
Abbruch abbruchVon(std::exception_ptr e, qsizetype stelle) {
    Abbruch a{true, 0, QString(), stelle};
    try {
        std::rethrow_exception(e);
    } catch (const Laufzeitfehler& f) {
        a.nummer = f.Nummer;
        a.text = f.Text;
    } catch (const std::exception& f) {
        a.nummer = -1;
        a.text = QString::fromLocal8Bit(f.what());
    } catch (...) {
        a.nummer = -2;
    }
    return a;
}

enum class Art {
    Ganz,      // the station itself changed (a window's OK, a part cleared): every word written
    Folge,     // a value written elsewhere: only the words whose computation changed
    Aufnehmen, // a project loaded: every word computed and recorded, none written
};

// One writing of a station.
struct Lauf {
    int nr = 0;
    Art art = Art::Ganz;
    bool still = false; // shows no message
    QSet<uint32_t> berechnet;
    int geaendert = 0; // words whose value this writing changed
};
// Words changed by the writings that follow values written elsewhere.
int g_folgeAenderungen = 0;
// A word was taken back from a freed module: the other stations have not
// followed yet.
bool g_folgenOffen = false;
// A project is being loaded: the file's values are what the stations will
// take as theirs, so a freed module keeps them.
bool g_projektLaedt = false;
Lauf* g_lauf = nullptr;

// A module cell a station writes into, with its place in the plan.
struct Ziel {
    XYZelle* z = nullptr;
    int x = 0, y = 0;
    explicit operator bool() const { return z != nullptr; }
    XYZelle* operator->() const { return z; }
};
Ziel ziel(int x, int y) {
    if (x < 1 || y < 1 || x > XY_MAX || y > XY_MAX) return {};
    return {&Zelle(x, y), x, y};
}

// Word k holds `ist`, which another station than nr computed there: the
// stations' word, not the user's, and the stations write it in their order.
bool fremdesWort(int nr, uint32_t k, uint32_t generation, int16_t ist) {
    for (int andere = 1; andere <= BHF_MAX; ++andere) {
        if (andere == nr || Bhf[size_t(andere)].Name.isEmpty()) continue;
        const auto f = worte()[size_t(andere)].constFind(k);
        if (f != worte()[size_t(andere)].constEnd() && f->generation == generation && f->wert == ist)
            return true;
    }
    return false;
}

// LNCV n of the cell gets value v as the station's word.
void wort(const Ziel& z, int n, int16_t v) {
    int16_t& w = lncv(*z.z, n);
    if (!g_lauf || g_lauf->nr < 1 || g_lauf->nr > BHF_MAX) {
        w = v;
        return;
    }
    const int nr = g_lauf->nr;
    const uint32_t k = schluessel(z.x, z.y, n);
    const uint32_t generation = Wertegeneration(z.x, z.y);
    QHash<uint32_t, Wort>& eigene = worte()[size_t(nr)];
    bool schreiben = g_lauf->art == Art::Ganz;
    if (g_lauf->art == Art::Folge) {
        const auto alt = eigene.constFind(k);
        const bool wieZuvor =
            alt != eigene.constEnd() && alt->generation == generation && alt->wert == v && !alt->erneuern;
        schreiben = !wieZuvor || (w != v && fremdesWort(nr, k, generation, w));
    }
    g_lauf->berechnet.insert(k);
    eigene.insert(k, {v, generation});
    if (schreiben && w != v) {
        w = v;
        ++g_lauf->geaendert;
    }
}

// Exit modes with several block sections per track: LNCV 10k+12 and 10k+13
// hold signal commands there, not loco lists.
bool mehrereBloecke(int16_t lncv2) {
    for (int code : {CodeAusfahrtZyklischMulti, CodeAusfahrtZufallMulti})
        if (lncv2 == Betriebscode(code, 0) || lncv2 == Betriebscode(code, 1)) return true;
    return false;
}

// The managers a station writes into, as Set_bhf chooses them: a manager
// the station lacks gets nothing and gives nothing; the station is a
// controller station when a manager it uses is a universal controller.
struct Manager {
    Ziel e, a;
    bool einf = false; // the station uses its entry manager
    bool ausf = false; // the station uses its exit manager
    bool uni = false;
};

Manager managerVon(int nr) {
    const BhfSatz& b = Bhf[size_t(nr)];
    Manager m;
    m.e = ziel(b.EinfX, b.EinfY);
    m.a = ziel(b.AusfX, b.AusfY);
    m.einf = b.EinfBenutzen == 1 && m.e;
    m.ausf = b.AusfBenutzen == 1 && m.a;
    m.uni = (m.einf && m.e->ArtNr >= ArtikelListeUniUnten) || (m.ausf && m.a->ArtNr >= ArtikelListeUniUnten);
    return m;
}

// Station `nr` writes anything at all: it uses one of its managers.
bool schreibt(int nr) {
    if (nr < 1 || nr > BHF_MAX) wirfIndex();
    const BhfSatz& b = Bhf[size_t(nr)];
    return b.EinfBenutzen == 1 || b.AusfBenutzen == 1;
}

// Track k of a receiver station: its words in the managers, and the entry
// manager's signal commands in its module.
void empfaengerGleis(const BhfSatz& b, const Manager& m, int k) {
    const Ziel& e = m.e;
    const Ziel& a = m.a;
    const size_t t = size_t(k);
    if (b.GleisX[t] != 0 && b.GleisY[t] != 0) {
        const Ziel g = ziel(b.GleisX[t], b.GleisY[t]);
        if (!g) wirfIndex();
        if (m.einf) {
            wort(e, 10 * k + 10, g->LNCV[LNCV_Moduladresse]);
            wort(e, 10 * k + 11, ausloesen(b.EinfFS[t]));
            wort(g, LNCV_ZusSchaltfkt1, befehl(e->LNCV[LNCV_SigAdr], ZustandRot));
            if (e->LNCV[LNCV_ZusSchaltfkt1] != 0)
                wort(g, LNCV_ZusSchaltfkt2, befehl(e->LNCV[LNCV_ZusSchaltfkt1] / 10, ZustandGruen));
        }
        if (m.ausf) {
            wort(a, 10 * k + 10, g->LNCV[LNCV_Moduladresse]);
            wort(a, 10 * k + 11, ausloesen(b.AusfFS[t]));
        }
        // The station waits for an entry manager: its signals are no
        // one's yet, and nothing of an earlier one stays in the module.
        if (b.EinfBenutzen == 1 && !e) {
            wort(g, LNCV_ZusSchaltfkt1, 0);
            wort(g, LNCV_ZusSchaltfkt2, 0);
        }
    } else {
        // A track without module: no manager keeps the address and the
        // trigger of a module and a route that are gone.
        for (const Ziel& z : {m.einf ? e : Ziel{}, m.ausf ? a : Ziel{}})
            if (z) {
                wort(z, 10 * k + 10, 0);
                wort(z, 10 * k + 11, 0);
            }
    }
    if (!m.ausf) return;
    if (b.VerkEinf == 1) {
        // The linked entry manager's lists; none without one.
        for (int i = 0; i <= 7; ++i)
            wort(a, 10 * k + 12 + i, e ? lncv(*e.z, 10 * k + 12 + i) : int16_t(0));
        wort(a, LNCV_Umfahr, e ? e->LNCV[LNCV_Moduladresse] : int16_t(0));
    } else {
        wort(a, LNCV_Umfahr, 0);
        if (!mehrereBloecke(a->LNCV[LNCV_Betriebscode]))
            for (int i = 0; i <= 7; ++i)
                wort(a, 10 * k + 12 + i, 0);
    }
}

void empfaengerStation(const BhfSatz& b, const Manager& m) {
    const Ziel& e = m.e;
    const Ziel& a = m.a;
    const bool einf = m.einf, ausf = m.ausf;
    if (a) wort(a, LNCV_ZusSchaltfkt1, ausloesen(b.AusfFS[BhfUmfIdx]));
    for (int k = 1; k <= BhfGleisMax; ++k)
        empfaengerGleis(b, m, k);
    if (b.UmfBenutzen != 1) {
        // In the entry manager, LNCV 122 and 123 are the first entries of the
        // bypass loco list, which a bypass window may have stored before the
        // station dialog stores the bypass's use: they go with the bypass
        // itself (Clear_Bhf_Umfahr), not with every writing of the station.
        for (const Ziel& z : {einf ? e : Ziel{}, ausf ? a : Ziel{}})
            if (z)
                for (int n = 120; n <= (z.z == e.z ? 121 : 123); ++n)
                    wort(z, n, 0);
        // The bypass accessory goes with the bypass.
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
    if (e->LNCV[LNCV_ZusSchaltfkt1] == 0) return;
    wort(a, 123, befehl(e->LNCV[LNCV_ZusSchaltfkt1] / 10, ZustandGruen));
}

// Route words 0..19 of track slot t in the controller's route area.
void routenWorte(const Ziel& m, int erste, const std::array<QString, 20>& zeilen) {
    for (int i = 0; i < 20; ++i)
        wort(m, erste + i, befehlswort(zeilen[size_t(i)]));
}

std::array<QString, 20> ersteZeilen(const FSSatz* r) {
    std::array<QString, 20> z;
    if (r)
        for (size_t i = 0; i < z.size(); ++i)
            z[i] = r->MagBfl[i];
    return z;
}

// Track t of a controller station: the block's report address in the
// entry manager and the slot's route words in the managers.
void uniGleis(const BhfSatz& b, const Manager& m, int t) {
    const Ziel& e = m.e;
    const Ziel& a = m.a;
    const size_t s = size_t(t);
    const XYZelle* blk = b.GleisX[s] != 0 && b.GleisY[s] != 0 ? &Zelle(b.GleisX[s], b.GleisY[s]) : nullptr;
    XYZelle* haupt = blk && istUniversalArtikel(blk->ArtNr) ? Uni_Hauptzelle(*blk) : nullptr;
    if (haupt) {
        // The manager window of either side writes the report address into
        // its controller, so does the station: the words stay the station's
        // when the controller switches sides.
        if (const Ziel& z = e ? e : a) wort(z, 10 * t + 50, lncv(*haupt, 10 * blk->GleisIDX + 4));
    } else {
        // A track without block, or a cell that holds no controller block any
        // more: no controller keeps the report address of a block that is gone.
        for (const Ziel& z : {e, a})
            if (z && istUniversalArtikel(z->ArtNr)) wort(z, 10 * t + 50, 0);
    }
    const int erste = 200 + 20 * (t - 1);
    if (m.einf) routenWorte(e, erste, ersteZeilen(route(b.EinfFS[s])));
    if (m.ausf) {
        const FSSatz* r = route(b.AusfFS[s]);
        bool fehler = false;
        std::array<QString, 20> z{};
        if (r) z = sortiere_fahrst(r->MagBfl, fehler);
        // A writing that follows a changed value repeats no message about the
        // route, which did not change.
        if (fehler && !(g_lauf && g_lauf->still))
            MsgBox(QStringLiteral("Die Fahrstraße enthält kein oder mehrer Signale!"), vbCritical | vbOKOnly,
                   QStringLiteral("Fahrstraße: ") + r->Name);
        routenWorte(a, erste, z);
    }
}

void uniStation(const BhfSatz& b, const Manager& m) {
    for (int t = 1; t <= BhfUniGleisMax; ++t)
        uniGleis(b, m, t);
    if (b.UmfBenutzen != 1) return;
    if (m.einf) routenWorte(m.e, 440, ersteZeilen(route(b.EinfFS[BhfUniUmfIdx])));
    if (m.ausf) routenWorte(m.a, 440, ersteZeilen(route(b.AusfFS[BhfUniUmfIdx])));
}

// The words station nr computed at its last writing and did not compute in
// `lauf`: each goes back to 0 where its cell still holds the module and the
// value the station computed there. Where another station computes the word
// too, it gets that station's value (the last in the table's order).
// Station nr no longer computes word k, whose value it computed was `w`:
// the word goes back to 0 where its cell still holds the module and the
// value the station computed there, or to what another station computes
// there (the last in the table's order). A value written since by anything
// else stays.
bool wortZuruecknehmen(int nr, uint32_t k, const Wort& w) {
    int x = 0, y = 0, n = 0;
    zerlegen(k, x, y, n);
    if (Wertegeneration(x, y) != w.generation) return false;
    int16_t& ist = XY[size_t(x)][size_t(y)].LNCV[size_t(n)];
    if (ist != w.wert) return false;
    int16_t neu = 0;
    for (int andere = 1; andere <= BHF_MAX; ++andere) {
        if (andere == nr || Bhf[size_t(andere)].Name.isEmpty()) continue;
        const auto f = worte()[size_t(andere)].constFind(k);
        if (f != worte()[size_t(andere)].constEnd() && f->generation == w.generation) neu = f->wert;
    }
    const bool anders = ist != neu;
    ist = neu;
    return anders;
}

void zuruecknehmen(Lauf& lauf) {
    QHash<uint32_t, Wort>& eigene = worte()[size_t(lauf.nr)];
    for (auto it = eigene.begin(); it != eigene.end();) {
        if (lauf.berechnet.contains(it.key())) {
            ++it;
            continue;
        }
        const uint32_t k = it.key();
        const Wort w = it.value();
        it = eigene.erase(it);
        if (wortZuruecknehmen(lauf.nr, k, w)) ++lauf.geaendert;
    }
}

// One writing of station nr (Set_bhf's): `gleis` 0 for the whole station,
// else that track slot alone, which takes back nothing. A computation that
// breaks off is told (the failure leaves here) unless the station's last
// one broke off the same way and the writing is not a window's OK.
void schreiben(int nr, int gleis, Art art, bool still) {
    if (nr < 1 || nr > BHF_MAX) return;
    Lauf lauf;
    lauf.nr = nr;
    lauf.art = art;
    lauf.still = still || art != Art::Ganz;
    Lauf* vorher = std::exchange(g_lauf, &lauf);
    struct Zurueck {
        Lauf* l;
        ~Zurueck() { g_lauf = l; }
    } zurueck{vorher};
    Abbruch& abbruch = abbrueche()[size_t(nr)];
    try {
        if (!schreibt(nr)) {
            if (gleis == 0 && art != Art::Aufnehmen) zuruecknehmen(lauf);
            if (gleis == 0) abbruch = {};
            return;
        }
        const BhfSatz& b = Bhf[size_t(nr)];
        const Manager m = managerVon(nr);
        if (gleis != 0) {
            if (m.uni) {
                if (gleis >= 1 && gleis <= BhfUniGleisMax) uniGleis(b, m, gleis);
            } else if (gleis >= 1 && gleis <= BhfGleisMax) {
                empfaengerGleis(b, m, gleis);
            }
            return;
        }
        if (m.uni)
            uniStation(b, m);
        else
            empfaengerStation(b, m);
        abbruch = {};
    } catch (...) {
        // Only a writing that came to its end knows which words are no
        // longer the station's: one broken off takes back nothing.
        const Abbruch neu = abbruchVon(std::current_exception(), lauf.berechnet.size());
        const bool gesagt = abbruch == neu;
        abbruch = neu;
        if (gesagt && (art != Art::Ganz || still)) {
            fehlerOrtZuruecksetzen();
            return;
        }
        throw;
    }
    if (art != Art::Aufnehmen) zuruecknehmen(lauf);
    if (art == Art::Folge) g_folgeAenderungen += lauf.geaendert;
}
} // namespace

std::array<QString, 20> sortiere_fahrst(const std::array<QString, 101>& Zeilen, bool& Fehler) {
    std::array<QString, 20> sortiert;
    Fehler = false;
    bool irgendeine = false;
    for (size_t i = 0; i < 20; ++i)
        irgendeine = irgendeine || !Zeilen[i].isEmpty();
    if (!irgendeine) return sortiert;
    size_t j = 0;
    bool signal = false;
    for (size_t i = 0; i < 20; ++i) {
        if (FS_Befehl_istSignal(Zeilen[i])) {
            if (signal)
                Fehler = true;
            else
                sortiert[19] = Zeilen[i];
            signal = true;
        } else {
            sortiert[j++] = Zeilen[i];
        }
    }
    if (!signal) Fehler = true;
    return sortiert;
}

namespace {
// A writing of station `Bahnhof` with its run-time errors reported as
// `ort`'s: the station 0 writes nothing.
void abgesichertSchreiben(const char* ort, int Bahnhof, int gleis, Art art, bool still) {
    abgesichert(QString::fromLatin1(ort), [&] {
        FehlerOrt fehlerOrt(ort);
        if (Bahnhof == 0) return;
        if (Bahnhof < 0 || Bahnhof > BHF_MAX) wirfIndex();
        schreiben(Bahnhof, gleis, art, still);
    });
}
} // namespace

void Set_bhf(int Bahnhof) {
    abgesichertSchreiben("ZidoKonfig : Set_bhf", Bahnhof, 0, Art::Ganz, false);
}

void Set_bhf_still(int Bahnhof) {
    abgesichertSchreiben("ZidoKonfig : Set_bhf", Bahnhof, 0, Art::Folge, true);
}

void Set_bhf_Gleis(int Bahnhof, int Gleis) {
    abgesichertSchreiben("ZidoKonfig : Set_bhf_Gleis", Bahnhof, Gleis, Art::Ganz, true);
}

void Bhf_alle_schreiben() {
    // A station may write a word that an earlier station in the table reads
    // (a module that is a manager of one station and a track of another):
    // the stations follow again until no word changes, so that the words
    // stand as a whole writing of every station leaves them. A few rounds
    // at most: two stations that feed each other stop in the table's order.
    for (int runde = 0; runde < 4; ++runde) {
        g_folgeAenderungen = 0;
        for (int nr = 1; nr <= BHF_MAX; ++nr)
            if (!Bhf[size_t(nr)].Name.isEmpty()) Set_bhf_still(nr);
        if (g_folgeAenderungen == 0) return;
    }
}

void Bhf_Worte_aufnehmen() {
    Bhf_Worte_vergessen();
    for (int nr = 1; nr <= BHF_MAX; ++nr)
        if (!Bhf[size_t(nr)].Name.isEmpty())
            abgesichert(QStringLiteral("ZidoKonfig : Set_bhf"), [nr] {
                FEHLER_ORT("ZidoKonfig : Set_bhf");
                schreiben(nr, 0, Art::Aufnehmen, true);
            });
}

void Bhf_Worte_umziehen(int altX, int altY, int neuX, int neuY) {
    const uint32_t generation = Wertegeneration(neuX, neuY);
    for (auto& eigene : worte()) {
        QHash<uint32_t, Wort> umgezogen;
        for (auto it = eigene.begin(); it != eigene.end();) {
            int x = 0, y = 0, n = 0;
            zerlegen(it.key(), x, y, n);
            if (x != altX || y != altY) {
                ++it;
                continue;
            }
            umgezogen.insert(schluessel(neuX, neuY, n), {it->wert, generation, it->erneuern});
            it = eigene.erase(it);
        }
        eigene.insert(umgezogen);
    }
}

void Bhf_Zelle_erneuern(int x, int y, const QList<int>& lncvs) {
    if (x < 1 || y < 1 || x > XY_MAX || y > XY_MAX) return;
    for (auto& eigene : worte())
        for (int n : lncvs) {
            if (n < 0 || n > LNCV_MAX) continue;
            const auto it = eigene.find(schluessel(x, y, n));
            if (it != eigene.end()) it->erneuern = true;
        }
}

void Bhf_Worte_vergessen() {
    for (auto& w : worte())
        w.clear();
    abbrueche().fill({});
}

QList<int> Bhf_Stationsworte(int x, int y) {
    QList<int> l;
    if (x < 1 || y < 1 || x > XY_MAX || y > XY_MAX) return l;
    const XYZelle& z = XY[size_t(x)][size_t(y)];
    const uint32_t generation = Wertegeneration(x, y);
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        if (Bhf[size_t(nr)].Name.isEmpty()) continue;
        for (auto it = worte()[size_t(nr)].cbegin(); it != worte()[size_t(nr)].cend(); ++it) {
            int wx = 0, wy = 0, n = 0;
            zerlegen(it.key(), wx, wy, n);
            if (wx == x && wy == y && it->generation == generation && z.LNCV[size_t(n)] == it->wert &&
                !l.contains(n))
                l << n;
        }
    }
    return l;
}

void Bhf_Worte_loslassen(int nr) {
    if (nr < 1 || nr > BHF_MAX) return;
    abgesichert(QStringLiteral("ZidoKonfig : Clr_Bhf"), [nr] {
        FEHLER_ORT("ZidoKonfig : Clr_Bhf");
        Lauf lauf;
        lauf.nr = nr;
        zuruecknehmen(lauf);
        worte()[size_t(nr)].clear();
        abbrueche()[size_t(nr)] = {};
        // A word taken back may be what another station's words are made of
        // (a manager's value this station wrote as a track of its own): the
        // other stations follow.
        if (lauf.geaendert > 0) g_folgenOffen = true;
        Bhf_Folgen_nachziehen();
    });
    worte()[size_t(nr)].clear();
    abbrueche()[size_t(nr)] = {};
}

void Bhf_Projekt_laedt(bool laedt) {
    g_projektLaedt = laedt;
}

void Bhf_Folgen_nachziehen() {
    if (!std::exchange(g_folgenOffen, false)) return;
    Bhf_alle_schreiben();
}

void Bhf_Gleismodul_freigeben(int Bahnhof, int x, int y) {
    abgesichert(QStringLiteral("ZidoKonfig : Bhf_Gleismodul_freigeben"), [&] {
        FEHLER_ORT("ZidoKonfig : Bhf_Gleismodul_freigeben");
        if (Bahnhof == 0 || x < 1 || y < 1) return;
        if (x > XY_MAX || y > XY_MAX) return;
        // Only what the station wrote goes, and only where the cell still
        // holds it: a word another station writes there too (as a track, or
        // as the module's manager) gets that station's value, one typed
        // since stays. Nothing is written behind the other stations' backs.
        QHash<uint32_t, Wort>& eigene = worte()[size_t(Bahnhof)];
        const BhfSatz& b = Bhf[size_t(Bahnhof)];
        const Manager m = managerVon(Bahnhof);
        XYZelle& g = Zelle(x, y);
        for (int n : {LNCV_ZusSchaltfkt1, LNCV_ZusSchaltfkt2}) {
            const uint32_t k = schluessel(x, y, n);
            const auto it = eigene.find(k);
            if (it != eigene.end()) {
                const Wort w = it.value();
                eigene.erase(it);
                if (wortZuruecknehmen(Bahnhof, k, w)) g_folgenOffen = true;
                continue;
            }
            // A station that keeps no word of its own there (set up without
            // its writing) takes back what its entry manager writes, unless
            // another station claims the word.
            const bool geschrieben = !g_projektLaedt && !m.uni && b.EinfBenutzen == 1 &&
                                     (n == LNCV_ZusSchaltfkt1 || !m.e || m.e->LNCV[LNCV_ZusSchaltfkt1] != 0);
            if (!geschrieben || istUniversalArtikel(g.ArtNr)) continue;
            bool fremd = false;
            for (int andere = 1; andere <= BHF_MAX && !fremd; ++andere)
                fremd = andere != Bahnhof && !Bhf[size_t(andere)].Name.isEmpty() &&
                        worte()[size_t(andere)].contains(k);
            if (fremd || g.LNCV[size_t(n)] == 0) continue;
            g.LNCV[size_t(n)] = 0;
            g_folgenOffen = true;
        }
        // Another station that watches the module writes its own again.
        for (int nr = 1; nr <= BHF_MAX; ++nr) {
            const BhfSatz& s = Bhf[size_t(nr)];
            if (nr == Bahnhof || s.Name.isEmpty()) continue;
            for (int t = 1; t <= BhfGleisMax; ++t)
                if (s.GleisX[size_t(t)] == x && s.GleisY[size_t(t)] == y) Set_bhf_Gleis(nr, t);
        }
    });
}
