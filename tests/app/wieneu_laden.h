#pragma once
// A project saved and loaded again is the project that was saved: every
// cell field, every station and route record, the settings, and what the
// plan, the address view and the live view show of each cell.

#include "wieneu.h"

#include <QStringList>
#include <array>
#include <cstdint>

// What the views show now: per cell, column by column, the plan's label,
// the address view's two text rows and the live view's picture and text;
// and the cell the live view shows each accessory and receiver address on
// (a report at that address is drawn there). The address view and the live
// view are drawn as entering them draws them, the live view without asking
// the bus; the main window stays in its view.
struct Ansicht {
    QStringList zellen;
    QStringList magnet, empfaenger;
};
Ansicht ansichtAbbilden();

// The project as it stands before a save: the model and what the views show.
struct Gespeichert {
    Abbild abbild;
    Ansicht ansicht;
    GrundeinstSatz grundeinst;
    bool gesperrt = false;
};
Gespeichert gespeichertAbbilden();

// The differences between what was saved and the program's state now, one
// line each ("cell 9/3 LNCV 0: 0, saved 50"); empty when the load gave the
// project back. Left out is only what the file format keeps nowhere: the
// LNCVs of a cell without module file (a single sensor's input 2 and a
// controller's further block hold none of their module's in their own cell,
// a module without article or address has no file; a linked input 2's
// addresses are compared), so also the address a module without article
// shows in the address view; a route's mark of the panel product; and the
// block-state flag, which the file keeps only in LNCV 2 of a module with a
// function.
QStringList ladeUnterschiede(const Gespeichert& vor);
