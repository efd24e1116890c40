#pragma once
// Editing the track plan with mouse and keyboard: palette choice, placing and
// deleting, block selection, copy/cut/paste, one-step undo, turning an
// element, the plan grid's tool tip and the two pick requests.
//
// The main window forwards the events of its palette and plan grid here with
// plain values; every piece of state lives in the shared globals and in the
// plan grid's GridState Pult(). The window keeps Pult()'s current cell and
// selection end in step with its widget before it calls a handler (a left
// press moves the current cell to the pressed cell, as the grid does).
//
// Button codes: 1 left, 2 right. Shift bits: 1 Shift, 2 Ctrl, 4 Alt.
// Mouse row/column: the grid cell under the mouse, -1 when the mouse is
// beyond the last row or column; row 0 and column 0 are the headers.

#include <cstdint>
#include <functional>

// Palette click on palette column `col` (0..8), row `row` (0..5).
void Elemente_Click(int col, int row);

// Plan grid events.
void Pult_MouseDown(int button, int shift, int mouseRow, int mouseCol);
void Pult_MouseMove(int mouseRow, int mouseCol);
void Pult_MouseUp(int button, int shift, int mouseRow, int mouseCol);
void Pult_KeyUp(int keyCode, int shift);

// Edit commands (also run by the edit menu).
void Cntrl_C_X(int keyCode); // 88 (X) cuts, any other code copies
void Cntrl_V();
void Cntrl_Z();
void ElementDrehen();

// Enables the edit menu entries for the present state: fills EditMenus,
// switches Pult()'s selection display and emits Notifier::menusGeaendert.
void ClipBoardFlags();

// Enabled state of the edit menu entries; the window shows it on
// Notifier::menusGeaendert. The window's own rules (its activation disables
// EleDrehen) may write it too. The undo entry follows UndoGueltig and
// Notifier::undoVerfuegbar.
struct EditMenuZustand {
    bool Copy = false;
    bool Cut = false;
    bool Paste = false;
    bool Del = false;
    bool EleDrehen = false;
};
extern EditMenuZustand EditMenus;

// Windows that a click opens; the main window installs them. An unset hook
// does nothing.
// Automation dialog of a module: ZidoKonf(betr, pick) with the cell's function
// code passed by reference; it returns when the dialog has closed.
extern std::function<void(int16_t& betr, bool pick)> ZidoKonfHook;
// A click chose module (x, y) for its automation dialog: the automation layer
// takes it as the current module (connected by Schichten_verbinden).
extern std::function<void(int x, int y)> ModulGewaehltHook;
// LNCV table of the module at AktZelleX/AktZelleY (view 3).
extern std::function<void()> LNCVTabHook;
// Help router for a key released on the plan grid (sets the view's help
// anchor and passes the key code on; F1 opens the help window).
extern std::function<void(int keyCode)> PultHilfeHook;

// Resets the editor's own state (menu flags, tool tip cell); tests use it.
void EditorZuruecksetzen();
