#pragma once
// What the user entered for the stations whose managers are receivers (the
// station dialog's stations and those of the general entry and exit
// managers), kept by the walk over station edits beside the program: the
// stations with their members, the use of their managers and bypass, their
// routes and loco lists. The walk tells the model what the user did, in the
// user's terms (a module picked, a list typed, a cell deleted); the model
// follows the stations' rules for what then goes (the clearing procedures).
// The reference the program is compared with is built from it in an empty
// project (wieneu.h), so whatever the program keeps of a track, a route or
// a station that the user's entries leave none of is seen.
//
// A universal controller's station is not followed: its record is taken
// from the program after every step (wieneu.h says what is judged of it).

#include "wieneu_anlage.h"

#include "stations/bhf.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

struct Abbild;

// A route as the station slot that owns it holds it.
struct MRoute {
    QString name; // given when the slot was handed out
    QStringList zeilen;
    int16_t ausloesen = 0;
};

struct MBahnhof {
    QString name;    // empty: no station
    int16_t typ = 0; // 0 station dialog, 1 general entry manager, 2 general exit manager
    // The managers; a general exit manager's station names its linked entry
    // manager in `einf`.
    P einf, ausf;
    bool einfB = false, ausfB = false, umfB = false, verk = false;
    int16_t umfMag = 0, umfVirt = 0;
    std::array<P, BhfUmfIdx + 1> gleis{};                      // tracks 1..10
    std::array<std::optional<MRoute>, BhfUmfIdx + 1> fsE, fsA; // slots 1..11
    std::array<QList<int16_t>, BhfUmfIdx + 1> lok;             // loco lists 1..11, in the entry manager

    bool benannt() const { return !name.isEmpty(); }
    // Its entry manager is its own (a general exit manager only links one).
    bool eigenerEinf() const { return typ != 2; }
    int gleisZahl() const;
};

// The window of a general manager as it is at its OK.
struct MAllgemein {
    bool einfahrt = true;
    std::array<P, BhfGleisMax + 1> gleis{};
    std::array<QStringList, BhfGleisMax + 1> fs, lok;
    bool umfahr = false;
    int16_t umfMag = 0, umfVirt = 0;
    QStringList umfLok, haltFS, umfFS;
};

// The signal words of a receiver as the user typed them into its own
// windows or the LNCV table: LNCV 6 (its signal), 7 and 8 (its extra
// commands). An entry manager's LNCV 6 and 7 are what its stations give
// their tracks and the exit manager.
constexpr int SignalErstes = 6, SignalLetztes = 8;
using Signale = std::array<int16_t, 3>;

// Cell (x, y) and LNCV n in one key.
inline int Wortschluessel(int x, int y, int n) {
    return (x * 100 + y) * 1000 + n;
}
// What the stations compute for a word, by Wortschluessel: station, value.
using Stationswerte = QHash<int, QMap<int, int16_t>>;

// A value the user typed in the LNCV table over a word that neither a
// window of its module holds nor the model keeps otherwise: a word a station
// writes, or one that a fresh module holds as 0. It stays while what the
// word is made of stays: the stations that compute it, their values, and
// the module in the cell.
struct HandWort {
    int16_t wert = 0;
    QMap<int, int16_t> stationen; // what the stations computed for it after the last step
    uint32_t generation = 0;      // the cell's module then
    bool neu = true;              // typed in this step: nothing seen yet
    // A controller's words live in its main cell and move with it: the
    // controller's article and address, 0 for a receiver.
    int32_t art = 0;
    int16_t adresse = 0;
};

class Modell {
public:
    std::array<MBahnhof, BHF_MAX + 1> bhf;
    // The receivers' signal words; a cell not named holds a fresh module's
    // 0. A word a station writes is the station's: what was typed there is
    // gone, and the word is 0 again once the station no longer writes it.
    QHash<int, Signale> signale;
    Signale signal(P p) const { return signale.value(p.x * 100 + p.y, Signale{}); }
    void signalSetzen(P p, int n, int16_t v);
    // The module in cell p is reset (or left its station's clearing): 0.
    void signaleLeeren(P p) { signale.remove(p.x * 100 + p.y); }
    // The words that stations write (x * 100 + y, LNCV) are theirs: the
    // signal words typed there are gone.
    void signaleUeberschrieben(const QList<std::pair<int, int>>& worte);
    // The values typed over words by Wortschluessel (HandWort).
    QHash<int, HandWort> handWorte;
    void handWortSetzen(P p, int n, int16_t v);
    // A receiver's typed values in cell p go (a controller's follow its
    // main cell, handWorteFolgen).
    void handWorteLeeren(P p);
    // The typed values of cell p: LNCV, value.
    QHash<int, int16_t> handWorteVon(P p) const;
    // After a step, with what the stations compute now (a controller's
    // typed values first follow its main cell where another block took that
    // role): a typed value goes
    // when a station computes its word anew (another value, a station that
    // did not compute it, another module in the cell), or when the cell no
    // longer holds it where the step may have done so (`streng` false: a
    // step that may confirm a station or reset a module; a station stopped
    // computing the word; another module in the cell). After a load
    // (`geladen`) the cells count as the modules they were.
    void handWorteFolgen(const Abbild& a, const Stationswerte& w, bool streng, bool geladen);
    // Records a controller's station holds, as the program showed them last.
    std::array<bool, BHF_MAX + 1> uni{};
    // Receivers given a general manager's function whose window has not
    // built their station yet.
    QList<P> allgOhneBhf;

    // The model of a state known to be what the user entered (the fixture).
    static Modell aus(const Abbild& a);
    // Does a station other than `ausser` name p as its entry or exit
    // manager or as a track?
    bool genanntAusser(P p, int ausser) const;
    // The records of controllers' stations, after a step.
    void uniBeobachten(const Abbild& a);

    // The first record no station holds; 0 when all are held.
    int freieNummer() const;
    // The stations of the station dialog, in its list's order.
    QList<int> dialogListe() const;
    // The station that general manager cell p built; 0 for none.
    int allgStation(P p) const;
    // The station of the station dialog whose entry manager (`rolle` 4),
    // exit manager (5) or track (6, `gleis` set) p is; 0 for none.
    int dialogStation(P p, int rolle, int* gleis = nullptr) const;
    // Does any station name p (as manager, linked entry manager or track)?
    bool genannt(P p) const;

    // ---- the clearing procedures ----
    void gleisEntfernen(int nr, int t);
    void einfEntfernen(int nr);
    void ausfEntfernen(int nr);
    void umfEntfernen(int nr);
    void bahnhofLoeschen(int nr);
    // Cell p is deleted (or, `zuruecksetzen`, its module reset): it leaves
    // every station; a general manager's station goes with it; a reset
    // module stays a track that a manager's station only watches.
    void zelleEntfernen(P p, bool zuruecksetzen);

    // ---- what the user does ----
    // Function `fkt` picked onto receiver p; `hatte`: it had a function, so
    // the question came, answered `ja`. False when the module keeps what it
    // had.
    bool funktion(P p, int fkt, bool hatte, bool ja);
    // A window's OK stores `zeilen` as the route of slot t, side `seite`
    // (1 entry, 2 exit), handing out and naming the slot with `text`.
    void route(int nr, int t, int seite, const QStringList& zeilen, const QString& text);
    // A window's OK stores the loco list `texte` of slot t.
    void lokListe(int nr, int t, const QStringList& texte);
    // A general manager's track pick takes cell p for the manager in cell m:
    // the stations whose role it takes (a manager, a track they own, a track
    // watched from the same side) and a manager without station yet are
    // asked for; with `ja` it leaves them, a manager without station as a
    // fresh module. False when the pick does not take it.
    bool allgGleisNehmen(P m, P p, bool einfahrt, bool ja);
    // Would that pick ask?
    bool allgGleisFragt(P m, P p, bool einfahrt) const;
    // The OK of general manager cell p's window.
    void allgOK(P p, const MAllgemein& e);
};
