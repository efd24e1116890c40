#pragma once
// The address view (view 2): the text rows of the address grid PultAdr, its
// click and move handlers, the taking over of addresses captured from the bus,
// the linking of a single sensor's input 2 to its input 1, and the waits for
// the address and settings dialogs. No widget is touched here: the windows
// layer installs the hooks below that show its forms.

#include "base/globals.h"
#include "plan/moduldefaults.h"

#include <QString>
#include <cstdint>
#include <functional>

// A single sensor's input 2 got its address; the next click in the address
// view must pick the module cell that holds its input 1.
extern bool Eing2Wartet;
extern int Eing2X;
extern int Eing2Y;

// Answer of Adr12_Abfrage: 0 waiting, 1 address 1, 2 address 2.
extern int16_t FrageAntwort;

// True while a click of the address view does work that pumps window
// messages (a module search, the question for address 1 or 2). Further clicks
// in the view are ignored meanwhile.
extern bool AdrArbeitLaeuft;

// LNCV article codes the module search tries, in this order (index 1..8).
extern const int ArtikelSuchliste[9];

// Hooks of the windows layer. Each shows its form without blocking; unset
// hooks show nothing.
extern std::function<void()> AdrEingabeZeigen;   // address dialog for (AktZelleX, AktZelleY)
extern std::function<void()> UniAdrZeigen;       // universal-controller block address
extern std::function<void()> Adr12AbfrageZeigen; // "address 1 or 2?" question

// Hooks of the LocoNet link used by the module search. Until the link sets
// them, no module answers and no version is asked.
// AdrProg_On gives a FehlerNr: 0 the module answered, 1 the message could
// not be sent (the bus is not reachable, the user has been told why): the
// search ends there instead of trying the next article.
extern std::function<int(int artikelCode, int modulAdr)> AdrProg_On;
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
// The same test without a message: the first such cell in (bx, by).
bool ZidoAdrBelegt(int x, int y, int adr, int& bx, int& by);

// The largest module address the address dialog gives a receiver or a
// single sensor; 0 is no address there. A controller's box has its own limit.
constexpr int EmpfaengerAdresseMax = 4096;

// The LNCV that holds the module address of the module in cell `z`: 1 for a
// single sensor's input 2, 0 for every other module.
int ModuladressLncv(const XYZelle& z);
// True when module (x, y) given address `adr` could not be told apart from
// another module, by the test its address dialog makes: for a universal
// controller another controller of its article at that address (its further
// blocks do not count), for every other module chk_zido_adr's test. The
// first such cell in (bx, by).
bool ModulAdresseBelegt(int x, int y, int adr, int& bx, int& by);
// ModulAdresseBelegt with the "Fehler" message of the address dialog that
// belongs to the module, naming the first such cell.
bool ModulAdresseBelegtMelden(int x, int y, int adr);

// The input 2 linked to input 1 (x, y) carries the single sensor's article
// and module address, and its own address, as input 1 holds them (its
// LNCVs 0 and 1), as linking them gave it: after any writer changed input 1,
// its input 2 follows. Nothing for any other cell.
void Eingang2_nachfuehren(int x, int y);
// Input 2 in cell (x, y), whose record came back as it was (an undo, a
// wait for its input 1 given up): linked again to the input 1 it names when
// that one serves no other input 2, and then carrying the addresses that
// input 1 holds now; otherwise back to waiting for one (Eingang2_freigeben).
// True when it is linked again.
bool Eingang2_wiederverbinden(int x, int y);
// Starts the wait for input 1 after input 2 of cell (x, y) got its address;
// `vorher` is the cell as it was before that address. A wait that was still
// running for another input 2 ends first, as Eing2_Warten_beenden ends it.
void Eing2_Warten_starten(int x, int y, const XYZelle& vorher);
// Ends a wait for input 1 that found none (a view change, Escape): the input
// 2 gets back what it held before the wait began, its address and its link
// to its input 1, so the address view, the LNCV file and the next save show
// the single sensor as it was. Nothing when no wait runs.
void Eing2_Warten_beenden();
// Escape on the main window while input 2 waits for its input 1: asks
// "Soll die Auswahl abgebrochen werden?"; Yes ends the wait
// (Eing2_Warten_beenden), No waits on. Nothing when no wait runs.
void Eing2_Escape();
