#pragma once
// Automation functions of receiver modules: globals and logic of the
// automation subsystem that the rest of the program relies on.

#include <cstdint>

extern bool OptOffen;
extern int DlgLeft, DlgTop;      // twips: where the automation dialogs open
extern int AktModulX, AktModulY; // module whose automation dialog is open

// Size of the pick prompt window, in twips; the dialogs first open centred on it.
constexpr int ZidFrageBreite = 5190;
constexpr int ZidFrageHoehe = 2385;

// Start-up values of the automation globals (part of Init_Vars).
void Init_ZidoKonfig();

// Resets module cell (x, y): no function, no station, LNCVs 2..127 cleared
// (a universal controller: every block, LNCVs 1..460).
void Clear_Modul(int x, int y);

// A click chose module cell (x, y): it becomes the current module of the
// automation dialogs, with its station and track.
void Modul_waehlen(int x, int y);
