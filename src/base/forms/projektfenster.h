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

// ---- Windows opened for a module --------------------------------------------
// A window opened for a module (a function dialog, the options sheet, the
// address dialog, a manager's window ...) is bound to that module, not to
// its cell's coordinates: when a plan edit takes the module out of its cell
// or puts another in its place (base/modulbindung.h), the window, if open,
// closes as its cancel does, the one shown last first. Nothing it holds is
// written and no box is shown. A window that its cancel shows again (a
// dialog waiting behind the one that ended) is looked at again.
//
// Usage, where the window is opened for module cell (x, y):
//   Modulfenster_binden(dialog, x, y);
// The binding replaces the window's earlier one and stays until the next.

// Binds registered window `fenster` to the module plan cell (x, y) holds now.
// A window not registered yet is registered with hiding as its cancel.
void Modulfenster_binden(QWidget* fenster, int x, int y);

// False when `fenster` is bound to a module that has left its cell since:
// its OK writes nothing then. True for a window bound to no module.
bool Modulfenster_gilt(const QWidget* fenster);

// For the time of an edit that a window makes on its own module (its OK
// resets or re-addresses it): that edit does not end the window, and at
// the end the window is bound to its module as it is then. The other
// windows of that module end as on any such edit.
class Modulfenster_eigeneAenderung {
public:
    explicit Modulfenster_eigeneAenderung(QWidget* fenster);
    ~Modulfenster_eigeneAenderung();
    Modulfenster_eigeneAenderung(const Modulfenster_eigeneAenderung&) = delete;
    Modulfenster_eigeneAenderung& operator=(const Modulfenster_eigeneAenderung&) = delete;

private:
    QWidget* m_fenster;
};
