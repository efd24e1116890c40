// Editing through the main window's plan grid with real mouse events: what a
// user's double click and right click do to the plan, the undo copy and the
// current cell.
#include "app/forms/mainwin.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "plan/editor.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"

#include <QScrollBar>
#include <QtTest>

// Each test gets its own temporary program folder and a main window holding a plan, made in init
// and deleted in cleanup, so no test sees another's plan, window or hook.
class TestEditorFenster : public QObject {
    Q_OBJECT
    TempProgramFolder* m_ordner = nullptr;
    MainWin* w = nullptr;

    // zellRechteck takes the row first and the column second, while every helper here takes the
    // column x first, so the arguments are swapped on the way in.
    QPoint mitte(int x, int y) const { return w->Pult->zellRechteck(y, x).center(); }

    // A double click as the window system delivers it: press, release, then
    // the double-click event in place of the second press, and its release.
    void doppelklick(int x, int y) {
        QWidget* vp = w->Pult->viewport();
        const QPoint p = mitte(x, y);
        QTest::mouseClick(vp, Qt::LeftButton, {}, p);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, p, vp->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(vp, &dbl);
        // The release carries Qt::NoButton as the buttons still held, because after it no button
        // is down.
        QMouseEvent los(QEvent::MouseButtonRelease, p, vp->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
        QApplication::sendEvent(vp, &los);
    }

    void waehle(int elementNr) {
        if (!paletteKlick(w, elementNr)) QFAIL("element kind not in the palette");
    }

    // Places an element without the mouse: it makes (x, y) the current cell, then sets the
    // catalogue entry of that element number there.
    void setze(int x, int y, int elementNr) {
        Pult().setCurrent(x, y);
        SetzePultElement(katalogIndex(elementNr));
    }

private slots:
    void init() {
        m_ordner = new TempProgramFolder;
        w = neuesHauptfensterMitPlan();
        QVERIFY(w);
    }
    void cleanup() {
        // The hook set in doubleClickOnAModuleOpensItsDialogOnce captures a local counter by
        // reference, so it has to be cleared before that local is gone.
        ZidoKonfHook = nullptr;
        delete w;
        w = nullptr;
        if (auto* h = frmHelp::instanz()) delete h;
        delete m_ordner;
    }

    void draggingBeyondTheViewScrollsAndExtendsTheBlock() {
        waehle(-1);
        QWidget* vp = w->Pult->viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, mitte(1, 1));
        // A point 30 pixels past the viewport's right and bottom edges, reached with the left
        // button still held, is what makes the grid scroll on its own.
        const QPoint draussen(vp->width() + 30, vp->height() + 30);
        QMouseEvent zug(QEvent::MouseMove, draussen, vp->mapToGlobal(draussen), Qt::NoButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(vp, &zug);
        QTRY_VERIFY(w->Pult->verticalScrollBar()->value() > 200);
        QVERIFY(w->Pult->horizontalScrollBar()->value() > 200);
        // The number of whole rows the viewport shows; the block's end row has to lie more than
        // two rows past it.
        const int sichtbar = vp->height() / ZellHoehe;
        QVERIFY2(Pult().RowSel() > sichtbar + 2, qPrintable(QString::number(Pult().RowSel())));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(vp->width() - 5, vp->height() - 5));
        const int v = w->Pult->verticalScrollBar()->value();
        // After 200 ms with the button released, the scroll bar value must still be the one read
        // at the release.
        QTest::qWait(200);
        QCOMPARE(w->Pult->verticalScrollBar()->value(), v); // stops with the release
    }

    void doubleClickWithDeleteToolKeepsTheUndoOfTheElement() {
        setze(3, 2, 101);
        // A nonzero address, so the undo can be shown to bring the address back along with the
        // element.
        XY[3][2].ADR1 = 21;
        waehle(-99);
        doppelklick(3, 2);
        QCOMPARE(XY[3][2].ElementIDX, int16_t(LeerIDX));
        // The undo still holds the switch, not the emptied cell.
        QCOMPARE(UndoElement, int16_t(katalogIndex(101)));
        // Undo puts back both the element kind and its address 21.
        Cntrl_Z();
        QCOMPARE(elementNrBei(3, 2), 101);
        QCOMPARE(XY[3][2].ADR1, int16_t(21));
    }

    void doubleClickOnAModuleOpensItsDialogOnce() {
        setze(4, 3, 800);
        waehle(-1);
        int geoeffnet = 0;
        // The double click delivers a press, a release and a double-click event; a count of
        // exactly 1 shows that only one of them opens the module's dialog.
        ZidoKonfHook = [&](int16_t&, bool) { ++geoeffnet; };
        doppelklick(4, 3);
        QCOMPARE(geoeffnet, 1);
        QCOMPARE(QPoint(Pult().Col(), Pult().Row()), QPoint(4, 3));
    }

    void rightClickOnALockedPlanKeepsTheCurrentCell() {
        setze(5, 5, 101);
        Pult().setCurrent(2, 2);
        // With the plan locked, the right click on (5, 5) must leave the element there and the
        // current cell at (2, 2).
        PultOptGPLocked = true;
        QTest::mouseClick(w->Pult->viewport(), Qt::RightButton, {}, mitte(5, 5));
        QCOMPARE(elementNrBei(5, 5), 101);
        QCOMPARE(QPoint(Pult().Col(), Pult().Row()), QPoint(2, 2));
    }
};

QTEST_MAIN(TestEditorFenster)
#include "test_editor_fenster.moc"
