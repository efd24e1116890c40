#pragma once
// The address view (view 2): the text rows of the address grid PultAdr, its
// click and move handlers, the taking over of addresses captured from the bus,
// the linking of a single sensor's input 2 to its input 1, and the waits for
// the address and settings dialogs. No widget is touched here: the windows
// layer installs the hooks below that show its forms.

#include <QString>
#include <cstdint>
#include <functional>

// The cell last clicked in the address view; the address dialogs work on it.
extern int AktZelleX;
extern int AktZelleY;

// A single sensor's input 2 got its address; the next click in the address
// view must pick the module cell that holds its input 1.
extern bool Eing2Wartet;
extern int Eing2X;
extern int Eing2Y;

// Answer of Adr12_Abfrage: 0 waiting, 1 address 1, 2 address 2.
extern int16_t FrageAntwort;

// State of the basic-settings dialog for its caller: 0 or -1 while it is
// open, 1 once it was closed (OK, abbrechen or its window frame).
extern int GrundeinstStatus;

// True while a click of the address view does work that pumps window
// messages (a module search, the question for address 1 or 2). Further clicks
// in the view are ignored meanwhile.
extern bool AdrArbeitLaeuft;

// LNCV article codes the module search tries, in this order (index 1..8).
extern const int ArtikelSuchliste[9];

// Hooks of the windows layer. Each shows its form without blocking; unset
// hooks show nothing.
extern std::function<void()> AdrEingabeZeigen;         // address dialog for (AktZelleX, AktZelleY)
extern std::function<void()> UniAdrZeigen;             // universal-controller block address
extern std::function<void()> Adr12AbfrageZeigen;       // "address 1 or 2?" question
extern std::function<void()> GrundeinstellungenZeigen; // basic settings

// Hooks of the LocoNet link used by the module search. Until the link sets
// them, no module answers and no version is asked.
extern std::function<int(int artikelCode, int modulAdr)> AdrProg_On;  // FehlerNr, 0 = module answered
extern std::function<int(int artikelCode, int modulAdr)> AdrProg_Off; // FehlerNr
extern std::function<void(int x, int y)> AdrGet_Zido_Version;

// Column 0 of the address grid: alignment and, in view 2, the row labels.
void Beschrifte_Spalte_0();
// Fills the whole address view (entering view 2).
void Show_LNCV_in_PultAdr();
// Empties both text rows of plan cell (x, y).
void Clr_LNCV_in_PultAdr(int x, int y);
// Rewrites both text rows of plan cell (x, y).
void set_PultAdr(int x, int y);

// Left button = 1. The cell is the address grid's current cell, which the
// window moves to the clicked cell before calling; mouseRow/mouseCol are the
// grid cell under the mouse (-1 when outside the cells).
void PultAdr_MouseDown(int button, int shift, int mouseRow, int mouseCol);
// The address view shows no tool tips.
void PultAdr_MouseMove(int button, int shift, int mouseRow, int mouseCol);

// Answer of Adr12_Abfrage's buttons (index 1 or 2); 0 when it was closed
// by its window frame, which assigns nothing.
void Adr12_Abfrage_Antwort(int index);

// True when module address `adr` is used by a cell other than (x, y) and the
// cells that point to it; shows the "Fehler" message naming the first one.
bool chk_zido_adr(int x, int y, int adr);

// Starts the wait for input 1 after input 2 of cell (x, y) got its address.
void Eing2_Warten_starten(int x, int y);

// Speed measurement of the basic settings: gauge index 0..4 ("N", "TT", "H0",
// "0", "Spur 1") and its factor.
int Spurfaktor(int g); // 0 for an index outside 0..4
// The stored 16-bit pattern for gauge g and sensor distance d (mm); 0 when g is none.
int16_t Geschw_Code(int g, long long d);
// Splits a stored value into gauge and distance; false when no gauge fits (then g = -1).
bool Geschw_Decode(int16_t wert, int& g, long long& d);

// What the basic-settings dialog hands over on OK.
struct GrundeinstEingabe {
    QString FeldAnzX, FeldAnzY;
    bool BlkStat = false;
    bool AllgOpt[3] = {false, false, false};
    int Spur = -1; // selected gauge, -1 none
    QString Geschw, AutomZeit, StartupZeit;
};
// True when every field holds a value that may be stored: plan size 1..99,
// distance × factor at most 65530, times within their 16-bit ranges.
bool GrundeinstGueltig(const GrundeinstEingabe& e);
// Stores all fields, or nothing when one is invalid (returns false then).
// A stored change marks the project modified.
bool GrundeinstSpeichern(const GrundeinstEingabe& e);

// Shows the basic settings with status `startStatus` (0 new project, -1
// options menu) and waits until the dialog is closed.
void Grundeinstellungen_abwarten(int startStatus);
// New project: plan 30 × 30, default settings, then the dialog and its wait.
void Grundeinstellungen_neues_Projekt();
// Options menu "Grundeinstellungen ändern": the dialog, its wait, and the
// plan fitted to a changed size.
void Grundeinstellungen_aendern();
// Empties the cells outside the current size that were inside (altX, altY),
// then lays the grids out anew. Does nothing when the size is unchanged.
void Pultgroesse_anpassen(int altX, int altY);
