#pragma once
// Every window of the program opens wholly on the screen that holds the main
// window, wherever its stored position would put it.

class QWidget;

// Moves the window `w` onto the free area of the main window's screen (of
// its own screen while there is no main window) by as little as needed; a
// window larger than that area is made smaller as far as its minimum size
// allows. Its stored position (such as DlgLeft/DlgTop) is left alone.
void Fenster_einpassen(QWidget* w);
// From now on every window is fitted so whenever it is shown, and once more
// right after, when the code that showed it has also sized it. Installed
// once for the whole program; a second call changes nothing.
void Fenster_einpassen_einrichten();
