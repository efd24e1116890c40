#pragma once
// A main window with a fresh, unlocked 30 × 30 plan in view 1, for tests that
// drive the windows. Header only: it needs the window library.

#include "app/forms/mainwin.h"
#include "base/globals.h"
#include "plan/editor.h"
#include "plan/plancells.h"
#include "support/testsupport.h"

#include <QtTest>

// Returns nullptr when the window did not come up.
inline MainWin* neuesHauptfensterMitPlan() {
    loadShippedCatalogueAndNewPlan();
    EditorZuruecksetzen();
    auto* w = new MainWin;
    w->resize(1000, 700);
    w->show();
    if (!QTest::qWaitForWindowExposed(w)) {
        delete w;
        return nullptr;
    }
    w->paletteAufbauen();
    neues_pult_setzen();
    PultOptGPLocked = false;
    GleisPlan_Lock_Unlock();
    EditModus = 1;
    ChangeEditMode();
    ClipBoardFlags();
    Geaendert = 0;
    return w;
}
