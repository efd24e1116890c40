#pragma once
// Every window of the program opens wholly on the screen that holds the main
// window, wherever its stored position would put it.

class QPoint;
class QWidget;

// Moves the window `w` onto the free area of the main window's screen (of
// its own screen while there is no main window) by as little as needed; a
// window larger than that area is made smaller as far as its minimum size
// allows. Its stored position (such as DlgLeft/DlgTop) is left alone.
void Fenster_einpassen(QWidget* w);
// Places the window `w` at `lage` (its frame's top left, as QWidget::move)
// and fits it as above. Every window that places itself (at the shared
// dialog position, centred, where the user left it) goes through here, also
// when it does so while shown or on its activation, after the watcher below
// has fitted it.
void Fenster_setzen(QWidget* w, const QPoint& lage);
// The same, centred on the main window's screen.
void Fenster_zentrieren(QWidget* w);
// From now on every window is fitted so whenever it is shown, and once more
// right after, when the code that showed it has also sized it. Installed
// once for the whole program; a second call changes nothing.
void Fenster_einpassen_einrichten();
