#pragma once
// The state of a project across all layers, composed here at the top so that
// no lower layer needs to know the ones above it.

// Start-up: fills the code tables of every layer and connects the layers.
void Init_Vars();

// Connects the hooks through which the plan layer and the LocoNet link reach
// the layers above them. Init_Vars and Projekt_Zuruecksetzen call it.
void Schichten_verbinden();

// Empties the tables kept above the plan layer: stations, routes, imported
// routes, live-view addresses. A new plan does this.
void Projekttabellen_leeren();

// A project's state back to its start: every global of every layer but
// what outlives a project (the clipboard, the palette's tool, the help page:
// Sitzung_Zuruecksetzen). The project change runs it.
void Projektzustand_Zuruecksetzen();

// The one reset: every global of every layer back to its state at program
// start (catalogue and code tables excepted), the project's state and what
// outlives a project. A new program run, the tests and the benchmarks start
// from it.
void Projekt_Zuruecksetzen();
