#pragma once
// A main window with a fresh, unlocked 30 × 30 plan in view 1, for tests that
// drive the windows. Header only: it needs the window library.

#include "app/forms/mainwin.h"
#include "base/globals.h"
#include "plan/editor.h"
#include "plan/forms/flexgrid.h"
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

// The main window of a GUI test: opened in init(), gone in cleanup(), with
// the plan operations the tests share.
struct TestHauptfenster {
    TempProgramFolder* ordner = nullptr;
    MainWin* w = nullptr;

    bool oeffnen() {
        ordner = new TempProgramFolder;
        w = neuesHauptfensterMitPlan();
        Geaendert = 0;
        return w != nullptr;
    }
    void schliessen() {
        delete w;
        w = nullptr;
        delete ordner;
        ordner = nullptr;
    }
    // A left click on plan cell (x, y).
    void klick(int x, int y) const {
        QTest::mouseClick(w->Pult->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w->Pult->zellRechteck(y, x).center());
    }
    // Element kind `elementNr` in plan cell (x, y), with article `art` and
    // link state `senStat`, without function.
    XYZelle& setze(int x, int y, int elementNr, int32_t art, int16_t senStat = 0) const {
        SetzePultElementBei(x, y, katalogIndex(elementNr));
        XYZelle& z = XY[size_t(x)][size_t(y)];
        z.ArtNr = art;
        z.SenStat = senStat;
        z.BETR = LeerZelle.BETR;
        SetzeText(x, y);
        Geaendert = 0; // placing is the fixture, not what the test looks at
        return z;
    }
};
