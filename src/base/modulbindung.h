#pragma once
// Which module a plan cell holds. A window opened for a module writes into
// that module's cell; when the module leaves the cell or another takes its
// place, whatever the window still holds belongs to no module of the plan.
// Every cell therefore carries a count that each such edit raises: deleting
// or overwriting the element, an undo that brings another record back, a
// reset that takes the module's function away, a new article, a single
// sensor's input 2 losing its input 1. A window (or a command waiting on
// the user) keeps the count its cell had when it opened; while the count is
// the same, the module is the one it was opened for. Each raise is told
// through Notifier::modulAbgeloest, on which the open windows of that cell
// end (base/forms/projektfenster.h).

#include <cstdint>

// The count of plan cell (x, y); 0 for a cell outside the table.
uint32_t Zellgeneration(int x, int y);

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
