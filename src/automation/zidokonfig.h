#pragma once
// Automation functions of receiver modules, widget-free: the globals of the
// function assignment, which module a pick may take, what an assignment
// stores, the module reset, and what the single-module dialogs read from and
// write into a module cell.

#include "base/betriebsarten.h"
#include "base/dlgprotokoll.h"

#include <QString>
#include <cstdint>

struct XYZelle;

extern bool OptOffen;
extern int AktModulX, AktModulY; // module whose automation dialog is open
// A function assignment (ZidoKonf) is running: no second one starts, and a
// click on another module does not change the current one.
extern bool ZidoKonfAktiv;

// Size of the pick prompt window, in twips; the dialogs first open centred on it.
constexpr int ZidFrageBreite = 5190;
constexpr int ZidFrageHoehe = 2385;

// Start-up values of the automation globals (part of Init_Vars).
void Init_ZidoKonfig();
// A project's automation state back to its start: no current module, no
// dialog status, no options sheet open (part of Projekt_Zuruecksetzen).
void ZidoKonfig_Zuruecksetzen();

// A click chose module cell (x, y): it becomes the current module of the
// automation dialogs, with its station and track. Not while an assignment
// runs: its dialog keeps its module.
void Modul_waehlen(int x, int y);

// The module cell an assignment works on, with the station and track it
// serves, taken when the assignment starts. The windows it opens keep it:
// what they load and what their OK writes goes there, whatever the current
// module (AktModulX/AktModulY, AktBhf, AktGleis) has become meanwhile.
struct ZidAuftrag {
    int x = 0, y = 0;
    int16_t bhf = 0, gleis = 0;
};
// The current module as the globals name it now.
ZidAuftrag Zid_Auftrag_aktuell();
// Makes the globals name the assignment again, for the routines that read
// them (routes and loco lists of AktBhf/AktGleis).
void Zid_Auftrag_setzen(const ZidAuftrag& a);

// Takes the automation function away from module cell (x, y): out of every
// station that names it for a role (a manager's station that only watches
// it as a track keeps it), no function, LNCV 2..127 cleared, options from
// the basic settings. A universal controller goes to Clear_Universal. The
// windows opened for the module end (Modul_abgeloest).
void Clear_Modul(int x, int y);
// Every block of the controller of block cell (x, y) becomes a plain block
// (20) with LNCV 1..460 cleared; the station its managers built goes, and
// its blocks leave the other stations they served as tracks (those stay).
// A block without main cell is reset alone.
void Clear_Universal(int x, int y);

// ---- The pick of ZidoKonf --------------------------------------------------
enum class ZidUrteil {
    Ignoriert,       // the click does not count; the pick goes on
    Angenommen,      // the module is taken (fkt may have become a block code)
    NurEinzelsensor, // refused: the function needs a single-sensor module
    NurDoppelsensor, // refused: the function needs a double-sensor module
    NurZidoModule,   // refused: a receiver function on a controller block
    OhnePartner,     // refused: an input 2 without input 1 has no module
    UniEinfahrFrage, // a controller block for an entry manager: ask what starts it
};
// Judges a clicked cell for function `fkt`; on acceptance of a controller
// block `fkt` is rewritten to its block code.
ZidUrteil Zid_Zelle_beurteilen(int16_t& fkt, const XYZelle& z);
// The text of the refusal, empty for the other verdicts.
QString Zid_Ablehnung(ZidUrteil u);
// The prompt of Zid_Frage for function `fkt`.
QString Zid_Fragetext(int fkt);

// Gives module cell (a.x, a.y) function `fkt` and links it to station a.bhf
// (track a.gleis) where the function belongs to a station; the station's
// modules then take it at once (Set_bhf). Marks the project modified.
// Without `a`: the current module.
void Zid_Funktion_speichern(int16_t fkt, const ZidAuftrag& a);
void Zid_Funktion_speichern(int16_t fkt);

// Marks the project modified and says so. Every automation window and
// command that writes a module's values ends here: the stations follow the
// values as they stand (Bhf_alle_schreiben), so a signal, an extra command
// or a loco list changed or emptied renews or takes back exactly the words
// made of it.
void Zid_geaendert();

// ---- The single-module function dialogs ------------------------------------
// What their boxes and options hold: direction option (-1 none selected),
// stop time, signal, and the previous block's exit and entry signals.
struct ZidFktEingabe {
    int richtung = -1;
    QString aufenthalt;
    QString sigAdr;
    QString sigAdr2;
    QString sigAdr3;
};
// Number of direction options of the dialog of function `fkt` (0..4).
int ZidFkt_Richtungen(int fkt);
// The entries a dialog of function `fkt` opens with for module cell (x, y).
ZidFktEingabe ZidFkt_laden(int fkt, int x, int y);
// True when every box the dialog of `fkt` shows holds a valid value.
bool ZidFkt_gueltig(int fkt, const ZidFktEingabe& e);
// OK of the dialog of function `fkt` (0..3; the block section dialog also
// serves the station entry, function 4): checks, then writes module cell
// (x, y) whole, or nothing when a box is invalid (false then).
bool ZidFkt_schreiben(int fkt, const ZidFktEingabe& e, int x, int y);

// Opens the extended functions of module cell (x, y) (mode 0 double
// sensor, 1 single sensor) without waiting; the cell becomes AktModulX,
// AktModulY. Only one window of them at a time, bound to its module until it
// closes (also while its options sheet is open): see ErwFkt_frei. Input 2 of
// a single sensor without its partner opens nothing. True when it opened.
bool ErwFkt(int modus, int x, int y);
// Whether the extended functions may open for module cell (x, y) now. While
// they are open (or their options sheet is), false: their window is brought
// forward, and for a request of another module (or a pick, `x` 0) the user
// is told which module they are open for. Input 2 without partner: false,
// silently.
bool ErwFkt_frei(int modus, int x, int y);
