#pragma once
// The route manager as the tests of its windows reach it: a route put into
// the table, and the window opened through "Fahrstraßen verwalten". Header
// only: it needs the window library.

#include "support/ablauf.h"
#include "support/testsupport.h"

#include "app/forms/mainwin.h"
#include "routes/forms/fastredit.h"
#include "routes/fs.h"

#include <QAction>

// Route slot s of station b, track g (entry side) with its kind, number
// and trigger.
inline FSSatz& fsRoute(int s, int b, int g, int16_t quelle, int16_t nr, int16_t ausl, const QString& name) {
    FSSatz& f = FS[size_t(s)];
    f.Name = name;
    f.BhfNr = int16_t(b);
    f.GleisNr = int16_t(g);
    f.Seite = FSSeiteEinfahrt;
    f.Quelle = quelle;
    f.VLFSNr = nr;
    f.Ausloesen = ausl;
    return f;
}

// The main window's "Fahrstraßen verwalten"; null when the manager did not show.
inline FaStrEditForm* routenVerwaltungOeffnen(MainWin* w) {
    ScriptedMsgBox keine;
    w->findChild<QAction*>(QStringLiteral("KonfMenu(10)"))->trigger();
    return qobject_cast<FaStrEditForm*>(fenster("FaStrEditForm"));
}
