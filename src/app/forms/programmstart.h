#pragma once
// The program's start-up sequence: configuration, start window, main window,
// catalogue and palette, global tables, last project, help.

#include <QString>

class MainWin;

// Runs the start-up once. A failure in a step is reported with the place
// "Funktionen : Main" and ends the start-up there; the program runs on.
void Main(MainWin& w);

// Step 4 of the start-up: places and shows the main window as the
// configuration keeps it (MainWinLeft, Top, Width, Height, State) and from
// then on lets it keep its placement for the configuration.
void hauptfensterWiederherstellen(MainWin& w);

// "major.minor.revision" of this build.
QString programmVersion();
