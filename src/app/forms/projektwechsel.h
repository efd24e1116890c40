#pragma once
// The one place that owns "the project is being replaced". "Neue Anlage"
// calls it after its save question, once the new project's file is chosen;
// "Anlage laden" and the panel import through their readers, at the chosen
// file's first cell line, so a file that gives no plan replaces nothing.

// What follows the old project. A project of its own ("Neue Anlage",
// "Anlage laden") brings its own basic settings and plan lock; the panel
// import only sets up a new plan in the project as it is set up, so the
// basic settings (which every module programmed afterwards gets), the plan
// lock and the project folder stay.
enum class Abloesung { Projekt, Planimport };

// Every window of the old project closes as its cancel does (nothing it
// holds is written), every plan pick and address capture is given up, and
// the project's state goes back to its start (Projektzustand_Zuruecksetzen):
// no automation, station, route, extended-function or controller state of
// the old project reaches the new one. What outlives a project stays: the
// clipboard with the palette's tool, and the help page last asked for.
void Projekt_abloesen(Abloesung art = Abloesung::Projekt);
