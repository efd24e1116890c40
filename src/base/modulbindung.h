#pragma once
// Which module a plan cell holds. A window opened for a module writes into
// that module's cell; when the module leaves the cell or another takes its
// place, whatever the window still holds belongs to no module of the plan.
// Every cell therefore carries a count that each such edit raises: the cell
// given another module (its article, module address, element or link, see
// Modulwechsel below), and a reset that takes the module's function away. A
// window (or a command waiting on the user) keeps the count its cell had
// when it opened; while the count is the same, the module is the one it was
// opened for. Each raise is told through Notifier::modulAbgeloest, on which
// the open windows of that cell end (base/forms/projektfenster.h).

#include <cstdint>
#include <functional>

struct XYZelle;

// The count of plan cell (x, y); 0 for a cell outside the table.
uint32_t Zellgeneration(int x, int y);

// The count of what plan cell (x, y) holds beside its module address: it
// goes up with the cell's count, except when a Modulwechsel changed nothing
// but the module's address. What was computed from the cell's other values
// (a station's words in it) still stands then. 0 outside the table.
uint32_t Wertegeneration(int x, int y);

// The module (or other element) of plan cell (x, y) left it, was replaced,
// or lost what made it the module a window was opened for: the count of the
// cell goes up and Notifier::modulAbgeloest(x, y) is emitted. Nothing for a
// cell outside the table.
void Modul_abgeloest(int x, int y);

// Every cell's count goes up at once, without a notice: a new plan replaces
// every cell, and the windows of the old plan have closed with it.
void Module_alle_abgeloest();

// The module a window or a waiting command was opened for: its cell and the
// cell's count at that moment.
struct Modulbindung {
    int x = 0, y = 0;
    uint32_t generation = 0;
    bool gebunden = false;

    // True while the cell still holds the module it was bound to (always
    // for a binding to no cell).
    bool gilt() const { return !gebunden || Zellgeneration(x, y) == generation; }
};

// The binding to the module plan cell (x, y) holds now.
Modulbindung Modul_binden(int x, int y);

// What tells the module of a cell from another: its article, its module
// address (an input 2's own in LNCV 1; for a controller's further block its
// main cell's, whose controller it is), its element (the variants of
// one element, turned or mirrored, are one element: Elementklasse), its link
// (SenStat, SenX, SenY) and, for a controller's block, its input.
struct Modulkennung {
    int32_t artikel = 0;
    int16_t adresse = 0;
    int klasse = 0;
    int16_t senStat = 0, senX = 0, senY = 0;
    int16_t eingang = 0;
    friend bool operator==(const Modulkennung&, const Modulkennung&) = default;
};
Modulkennung Modul_kennung(const XYZelle& z);

// The one way a cell gets another module. Every write of a cell's article,
// module address, element or link happens while a Modulwechsel for that
// cell exists. When it ends and the cell holds another module than when it
// began, the cell's count goes up (Modul_abgeloest), so the windows and
// waits bound to the old module end. It is held only while the cell is
// written, never across a wait: a change made meanwhile by the user counts
// at once.
class Modulwechsel {
public:
    Modulwechsel(int x, int y);
    ~Modulwechsel();
    Modulwechsel(const Modulwechsel&) = delete;
    Modulwechsel& operator=(const Modulwechsel&) = delete;

private:
    int m_x, m_y;
    Modulkennung m_vorher;
};

// Cell (x, y) takes record `neu` as a whole, as a Modulwechsel.
void Zelle_setzen(int x, int y, const XYZelle& neu);

// The values of the module in cell (x, y) were written by a path that
// writes no station's words itself (its LNCVs, its address or article, its
// links): everything that is made of them follows. The stations write their
// words anew (ModulwerteGeaendertHook), so a value changed or emptied
// anywhere renews or takes back exactly the words made of it.
void Modulwerte_geaendert(int x, int y);
// Installed by the shell; unset, nothing follows.
extern std::function<void(int x, int y)> ModulwerteGeaendertHook;
