#pragma once
// The one place that owns "the project is being replaced". "Neue Anlage"
// calls it after its save question, once the new project's file is chosen;
// "Anlage laden" and the panel import through their readers, at the chosen
// file's first cell line, so a file that gives no plan replaces nothing.

// Every window of the old project closes as its cancel does (nothing it
// holds is written), every plan pick and address capture is given up, and
// the project's state goes back to its start (Projekt_Zuruecksetzen): no
// automation, station, route, extended-function or controller state of the
// old project reaches the new one.
void Projekt_abloesen();
