#pragma once
// Logic says "this changed" here; windows listen. No widget is touched by logic.

#include <QObject>
#include <QString>

class Notifier : public QObject {
    Q_OBJECT
public:
    static Notifier& instance();

signals:
    // One of the two status lines of the main window (1 or 2).
    void infoText(int zeile, const QString& text);
    // A plan has been set up: the edit menus are available.
    void pultEingerichtet();
    // The undo step became available or went away.
    void undoVerfuegbar(bool verfuegbar);
    // Something the menus depend on changed (lock, clipboard, view, project).
    void menusGeaendert();
    // The project file or its modified flag changed: the caption follows.
    void projektGeaendert();
    // A project file is being read (true) or reading ended (false): meanwhile
    // the plan grid is hidden and the main window shows the hourglass.
    void projektLaden(bool laeuft);
    // A LocoNet exchange took (true) or released (false) the bus: commands
    // that need the bus or replace the project are disabled meanwhile.
    void busBelegt(bool belegt);
    // The module of plan cell (x, y) left it or was replaced
    // (base/modulbindung.h): the windows opened for it end.
    void modulAbgeloest(int x, int y);
    // A plan edit took the element out of plan cell (x, y): deleted, cut,
    // replaced by what was placed, pasted or brought back over it, or left
    // off a plan made smaller. The records that named it have let it go.
    void zelleGeleert(int x, int y);
    // Route slot nr was freed or handed to a route (routes/fs.h): a question
    // opened for the route it held ends.
    void routeAbgeloest(int nr);

private:
    Notifier() = default;
};

inline Notifier& notifier() {
    return Notifier::instance();
}
