#pragma once
// A main window with a fresh, unlocked 30 × 30 plan in view 1, for tests that
// drive the windows. Header only: it needs the window library.

#include "app/forms/mainwin.h"
#include "app/zustand.h"
#include "base/elementarten.h"
#include "base/globals.h"
#include "plan/adressen.h"
#include "plan/editor.h"
#include "plan/forms/flexgrid.h"
#include "plan/moduldefaults.h"
#include "plan/plancells.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>
#include <functional>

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

// The element kind placed in plan cell (x, y).
inline int elementNrBei(int x, int y) {
    return ElementKatalog[size_t(XY[size_t(x)][size_t(y)].ElementIDX)].ElementNr;
}

// Clicks the palette cell of element kind `elementNr`, as a user picks the
// tool. False when the palette does not show that kind.
inline bool paletteKlick(MainWin* w, int elementNr) {
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < w->ElementeState.Rows(); ++r)
            if (ElementKatalog[size_t(PalettenMap[size_t(c)][size_t(r)])].ElementNr == elementNr) {
                QTest::mouseClick(w->Elemente->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  w->Elemente->zellRechteck(r, c).center());
                return true;
            }
    return false;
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
    // The block from plan cell (x0, y0) to (x1, y1) dragged with the
    // selection tool, as a user marks it for copying.
    void bereichZiehen(int x0, int y0, int x1, int y1) const {
        if (!paletteKlick(w, ElementAuswahl)) return;
        QWidget* v = w->Pult->viewport();
        const QPoint von = w->Pult->zellRechteck(y0, x0).center(),
                     bis = w->Pult->zellRechteck(y1, x1).center();
        QTest::mousePress(v, Qt::LeftButton, {}, von);
        QTest::mouseMove(v, bis);
        QMouseEvent ziehen(QEvent::MouseMove, bis, v->mapToGlobal(bis), Qt::NoButton, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(v, &ziehen);
        QTest::mouseRelease(v, Qt::LeftButton, {}, bis);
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

// A report of receiver `adr` heard in the address view and taken ("Ja"),
// then `klick` on a cell of the address view: the module search there finds
// article `art` (none answers for 0). The module search's LocoNet hooks are
// the shell's again afterwards.
inline void adresseErfassen(int adr, int32_t art, const std::function<void()>& klick) {
    AdrProg_On = [art](int code, int) { return art != 0 && code == art / 10 ? 0 : 2; };
    AdrProg_Off = nullptr;
    AdrGet_Zido_Version = nullptr;
    LN_AdrNeu = true;
    LN_EmpfAdr = adr;
    LN_MagAdr = 0;
    LN_Richtung = -1;
    klick();
    Schichten_verbinden();
}

// Base of a GUI test class that drives one main window: init() calls
// fensterAuf(), cleanup() fensterZu(); the plan operations keep their short
// names inside the tests.
struct MitHauptfenster {
    TestHauptfenster m_f;
    MainWin* w = nullptr;

    bool fensterAuf() {
        const bool offen = m_f.oeffnen();
        w = m_f.w;
        return offen;
    }
    void fensterZu() {
        m_f.schliessen();
        w = nullptr;
    }
    void klick(int x, int y) const { m_f.klick(x, y); }
    void bereichZiehen(int x0, int y0, int x1, int y1) const { m_f.bereichZiehen(x0, y0, x1, y1); }
    XYZelle& setze(int x, int y, int elementNr, int32_t art, int16_t senStat = 0) const {
        return m_f.setze(x, y, elementNr, art, senStat);
    }
    // View `i` of the main window, through its menu.
    void ansicht(int i) const {
        if (EditModus != i) w->EditMode[size_t(i)]->trigger();
    }
    // A receiver module of article `art` at (x, y) with module address
    // `adr`, its options set; the project counts as unchanged.
    XYZelle& empfaengerSetzen(int x, int y, int32_t art, int adr) const {
        XYZelle& z = setze(x, y, ElementEmpfaengerErster, art);
        z.Version = 1;
        z.LNCV[0] = int16_t(adr);
        set_modul_optionen(x, y);
        SetzeText(x, y);
        Geaendert = 0;
        return z;
    }
};
