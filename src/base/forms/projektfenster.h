#pragma once
// The windows that belong to the open project: each edits a cell, a station,
// a route or other data of that project. Before the project is replaced the
// shell closes every one of them as its own cancel does, so nothing a window
// still holds is written into the next project, and no wait of a window
// outlives its project.
//
// Usage, in a window's constructor:
//   Projektfenster_anmelden(this, [this] { Abbruch_But_Click(); });
// Every window under the dialog protocol (DialogProtokoll) is registered by
// it with its `abbrechen` callback; other windows register themselves.

#include <functional>

class QWidget;

// Registers `fenster` with the way its cancel closes it. `offen` says whether
// the window holds anything of the project now; without it, a shown window
// does. Registering a window again replaces its entry; the entry goes with
// the window.
void Projektfenster_anmelden(QWidget* fenster, std::function<void()> abbrechen,
                             std::function<bool()> offen = {});

// Closes every registered window that is open as its cancel does, the one
// shown last first (a sheet before the dialog that opened it). A window its
// cancel left shown is hidden. Returns how many were open.
int Projektfenster_schliessen();

// True while a registered window is open.
bool Projektfenster_offen();
