#pragma once
// The user's hands in the walks over station edits: every action drives the
// program's real windows (the plan, the menus, the station dialog, the
// module windows) and tells the walk's model what the user entered
// (wieneu_modell.h). Values inside the windows are edited as a user edits
// them: signal boxes emptied and set, route lines added and removed, loco
// lists through their editor, bypass addresses, a general manager's tracks
// picked and removed. A route line is put into its list as the plan pick
// of "Hinzufügen" returns it.

#include "wieneu_anlage.h"
#include "wieneu_bedienung.h"
#include "wieneu_modell.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <random>

class MainWin;
class Zid_Bahnhof;

// The steps of the station dialog.
enum class BhfSchritt {
    GleisLoeschen,
    EinfAus,
    AusfAus,
    UmfAus,
    UmfAn,
    BahnhofLoeschen,
    GleisKonfig,
    GleisNeu,
    EinfKonfig,
    AusfKonfig,
    UmfKonfig,
    // Plan edits while the dialog is open: Entf on the step's module, undo,
    // paste onto it.
    PlanEntf,
    PlanRueckgaengig,
    PlanEinfuegen,
};
constexpr int BhfSchritte = 14;

// What a user changes inside the window an action opens; -1 leaves a
// value as it is.
struct Bearbeitung {
    int sig[3] = {-1, -1, -1}; // SigAdrTxt, SigAdr2Txt, SigAdr3Txt: 0 empties the box
    int fs[2] = {-1, -1};      // a route list: 0 removes its first line, n adds "Wn rot"
    int lok = -1;              // the loco list: 0 removes its first entry, n adds "Lok n"
    int magAdr = -1, virtAdr = -1;
    // A general manager's window: the track tab the lists are edited on,
    // the tracks removed, picked (cell, the answer to "wird schon
    // benutzt"), the bypass switched (0 off, 1 on).
    int tab = 1;
    QList<int> entfernen;
    QList<std::pair<int, std::pair<P, bool>>> picks;
    int umfahr = -1;
    bool ok = true;                   // how the window ends: OK, or
    Abbruch abbruch = Abbruch::Knopf; // how it is cancelled
    QString text() const;
};

struct BhfAktion {
    BhfSchritt schritt;
    int gleis = 0;   // the track of a track step
    P neu{};         // the module a pick takes
    bool ja = true;  // the answer when that module is in use
    Bearbeitung b{}; // the window the step opens
};

// What a copied or deleted module held: its signal words as typed and its
// function then.
struct Kopie {
    Signale signale{};
    int16_t betr = 0;
    QHash<int, int16_t> hand; // the values typed over its words (HandWort)
};

class Haende {
public:
    Haende(MainWin* w, std::function<void(int, int)> klick);

    Modell modell;
    QStringList weg; // what was done, for a failure message
    std::mt19937 zufall;
    int neueNamen = 0; // stations named so far
    // The step writes values without confirming a station or resetting a
    // module (the LNCV table, the address dialog): a value typed over a
    // station's word must still stand after it unless what the word is made
    // of changed. The step loaded the project (`geladen`). Both hold until
    // the next nachSchritt.
    bool streng = false, geladen = false;

    // ---- the plan ----
    void entf(P p);
    void loeschWerkzeug(P p);
    void ueberschreiben(P p);
    void ausschneiden(P p, int dx, int dy);
    void kopieren(P p, int dx, int dy);
    void einfuegen(P p);
    void rueckgaengig();
    // A receiver placed on empty cell p with the palette, then its address
    // and article typed into the address dialog.
    void modulSetzen(P p, int adr, int32_t art);
    void zuruecksetzen(P p);
    void adresse(P p, int adr, int32_t art = 0);
    void uniAdresse(P p, int adr, int eingang);

    // ---- the configuration ----
    // The station dialog: station `nr` chosen (a new one named `neu` when
    // that is not empty), its steps, then OK or abbrechen.
    void bahnhof(int nr, const QList<BhfAktion>& schritte, bool ok, const QString& neu = QString());
    void modus(P p, int menu, int frage, int manager, bool ok);
    // A receiver function (menu 1..4, 6, 7) picked onto module p: `ja`
    // answers the question about a module in use; `b` edits its window.
    void funktion(P p, int menu, bool ja, const Bearbeitung& b);
    void einzelsensor(P p);
    // A click with the selection tool opens the module's own window; in a
    // controller's manager window track `gleis` is removed first when it is
    // not 0; `b` edits a receiver's window.
    void oeffnen(P p, int gleis, const Bearbeitung& b);
    // The LNCV table of the module in cell p (view 3, a click on it): the
    // digits of LNCV n deleted one by one, v typed, then OK. The LNCV then
    // holds v, also after the cell is left, or the table refused it visibly
    // (red, its OK off, or the box naming the module of that address) and
    // the LNCV holds what it held.
    void tabelle(P p, int n, int v);
    // "Doppelsen. nur Schalt-, Sonderfunktionen oder Geschw." picked onto
    // receiver p (`ja` answers the question about a module in use), a box
    // of the extended-functions window changed, then its OK, or a cancel as
    // `wie`: the cancel leaves the module as the pick made it.
    void erweitert(P p, bool ja, bool ok, Abbruch wie);
    // The LNCV the table hand types into, at random for module p, and a
    // value for it.
    std::pair<int, int> tabellenWert(P p);
    // Any LNCV of module p and any value the table takes, now and then one
    // above 65535. A receiver's signal (LNCV 6) stays at most 3276: its
    // stations' commands are ten times it, and an overflow there is the
    // program-error box, which the walk's model does not follow.
    std::pair<int, int> beliebigerWert(P p);

    // ---- choosing at random ----
    int zahl(int n) { return std::uniform_int_distribution<int>(0, n - 1)(zufall); }
    bool muenze() { return zahl(2) == 0; }
    Bearbeitung bearbeitung(bool allgemein);
    // `n` steps of the station dialog for station nr (0: a new one), mostly
    // ones that configure, on tracks the station has or that are free.
    QList<BhfAktion> bhfSchritte(int nr, int n);
    // A module cell that holds a station role in the model, or any with a
    // window when there is none.
    bool waehleFenster(P& p);
    // The module cells of the plan that `passt` takes.
    static QList<P> module(const std::function<bool(const XYZelle&)>& passt);
    bool waehle(const QList<P>& l, P& p);
    // Another module than the one in cell (x, y) has address `adr` (the
    // address dialog refuses it then).
    static bool adresseBelegt(int x, int y, int adr);

    // After each step: the controllers' stations as the program holds them
    // in state `a`.
    void nachSchritt(const Abbild& a);

private:
    MainWin* w;
    std::function<void(int, int)> m_klick;
    // The station and track the next station window is for.
    int m_bhf = 0, m_gleis = 0;

    void zelleKlick(int x, int y);
    std::function<void()> klickAuf(P p);
    void konf(int i);
    void melden(const QString& was) { weg << was; }
    // View i of the main window.
    void ansicht(int i);
    void bahnhofSchritt(Zid_Bahnhof* d, const BhfAktion& a, bool& e, bool& au, bool& u);
    // The dialog's use boxes follow every change of the station's stored
    // use (a manager reset, taken by a pick, a plan edit), as the dialog
    // shows them; a box ticked and not stored yet stays.
    void boxenFolgen(Zid_Bahnhof* d, bool& e, bool& au, bool& u);
    // The dialog's OK with the boxes as shown.
    void bahnhofOK(int nr, bool e, bool au, bool u);
    std::array<bool, 3> m_gemerkt{}; // the station's stored use as the dialog knows it
    // The windows an action may show, edited by `b`, with the model told
    // what their OK stored.
    void fensterRegeln(class Bediener& bed, const Bearbeitung& b);
    void bearbeiten(const char* name, const Bearbeitung& b);
    void allgemeinBearbeiten(const char* name, const Bearbeitung& b);
    P m_allg; // the general manager whose window is open

    // ---- the signal words the user typed, through the plan's edits ----
    Kopie kopie(P p) const;
    QHash<int, Kopie> m_ablage; // by offset in the copied block (i * 100 + j)
    std::pair<P, Kopie> m_undo;
    // The module that cell p received by a paste or an undo, a copy of `k`.
    void zurueckgebracht(P p, const Kopie& k);
    // Deleted, or given another element: nothing of its words stays.
    void geloescht(P p);
};
