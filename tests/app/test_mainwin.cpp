// The main window as a user drives it: the grid widget under mouse and keys,
// views, plan lock, menus and their enabled state, file commands with the
// save question, and the program end.
#include "app/forms/anbindung.h"
#include "app/forms/mainwin.h"
#include "automation/zidokonfig.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "base/pfade.h"
#include "base/twips.h"
#include "files/dateidialog.h"
#include "files/konfig.h"
#include "loconet/port.h"
#include "plan/editor.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

class TestMainWin : public QObject {
    Q_OBJECT
    TempProgramFolder* m_ordner = nullptr;
    // Main window under test. init builds a new one with a plan for every test function and
    // cleanup deletes it, so each test drives a newly built window.
    MainWin* w = nullptr;

    // Centre of the cell's rectangle in viewport coordinates, row first and column second. A click
    // aimed here lands inside the cell whatever the cell's width.
    QPoint mitte(FlexGrid* g, int row, int col) { return g->zellRechteck(row, col).center(); }
    // Takes column x first and row y second, the reverse of mitte. So klick(3, 2) presses at row
    // 2, column 3, which matches the XY[x][y] indexing the tests read back, e.g. XY[3][2] for that
    // click.
    void klick(int x, int y, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(w->Pult->viewport(), b, Qt::NoModifier, mitte(w->Pult, y, x));
    }
    // Chooses an element kind in the window's palette by number, as a user's click would. The
    // tests use 101 for a turnout, 800 for a module and -1 for the selection tool.
    void palette(int elementNr) {
        if (!paletteKlick(w, elementNr)) QFAIL("element kind not in the palette");
    }

private slots:
    // Runs before each test function. The temporary program folder is made before the window, and
    // cleanup removes them in the reverse order.
    void init() {
        m_ordner = new TempProgramFolder;
        w = neuesHauptfensterMitPlan();
        QVERIFY(w);
    }
    void cleanup() {
        delete w;
        w = nullptr;
        // The help window is deleted separately from the main window, so a test that opened it
        // leaves none behind for the next test.
        if (auto* h = frmHelp::instanz()) delete h;
        delete m_ordner;
    }

    // ---------------------------------------------------------------- grid widget

    void gridModelIsConsistentThroughShapeChanges() {
        // The grid state is the data the model reads. Changing the state alone must drive the
        // model's row, column and data signals, which the tester checks after every step.
        GridState s;
        // With the arguments 1, 1 the model hides the state's first row and first column from its
        // cells and shows them as headers, as the counts below show.
        FlexGridModel m(&s, 1, 1);
        // The QtTest reporting mode turns any broken model contract, such as wrong counts, stale
        // indexes or missing change signals, into a failure of this test.
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        s.setCols(31);
        s.setRows(31);
        s.setTextAt(3, 4, QStringLiteral("12/13"));
        s.setPictureAt(3, 4, QStringLiteral("/nicht/da.bmp"));
        s.setTextAt(0, 5, QStringLiteral(" 5"));
        // 31 state rows give 30 model rows because state row 0 is the header row and state column
        // 0 the header column. So state cell (3, 4) is model index (2, 3), and state row 0, column
        // 5 is horizontal header 4.
        QCOMPARE(m.rowCount(), 30);
        QCOMPARE(m.index(2, 3).data().toString(), QStringLiteral("12/13"));
        QCOMPARE(m.headerData(4, Qt::Horizontal).toString(), QStringLiteral(" 5"));
        // The row shrink and the clearing run between beginUpdate and endUpdate. Afterwards the
        // model shows 5 - 1 = 4 rows, and the cleared cell gives an invalid value rather than an
        // empty string.
        s.beginUpdate();
        s.setRows(5);
        s.clearCells();
        s.endUpdate();
        QCOMPARE(m.rowCount(), 4);
        QVERIFY(!m.index(2, 3).data().isValid());
    }

    // Each row clicks one cell by row and column. The grid must report exactly one press and make
    // that cell current.
    void mouseMapsToGridCells_data() {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<bool>("wirdAktuell");
        QTest::newRow("first cell") << 1 << 1 << true;
        QTest::newRow("inner cell") << 4 << 7 << true;
        QTest::newRow("last visible column") << 2 << 9 << true;
    }
    void mouseMapsToGridCells() {
        QFETCH(int, zeile);
        QFETCH(int, spalte);
        QFETCH(bool, wirdAktuell);
        // Records each gridMouseDown as button, shift state, row and column. The connection ends
        // when cleanup deletes the window, so the captured local list is never used after this
        // function returns.
        QList<QList<int>> downs;
        connect(w->Pult, &FlexGrid::gridMouseDown, this, [&](int b, int s, int r, int c) {
            downs.append({b, s, r, c});
        });
        klick(spalte, zeile);
        QCOMPARE(downs.size(), 1);
        // The left button arrives as 1 and no modifier as 0, followed by the row and column the
        // click hit.
        QCOMPARE(downs[0], (QList<int>{1, 0, zeile, spalte}));
        // The current cell is read back as column, then row.
        if (wirdAktuell) QCOMPARE(QPair(Pult().Col(), Pult().Row()), QPair(spalte, zeile));
    }

    // A press beyond the last cell reports -1 for row and column, and a press on a header reports
    // 0 on that header's own axis. None of these presses moves the current cell.
    void pressesOutsideTheCellsChangeNoCell() {
        // Plan of 3 × 2 cells leaves empty space right of and below the cells.
        DimensionenX = 3;
        DimensionenY = 2;
        // Rebuilds the grid for the new 3 × 2 size. The short wait lets the resize and layout
        // events run before cell rectangles are measured.
        neues_pult_setzen();
        QTest::qWait(20);
        Pult().setCurrent(2, 2);
        QList<QList<int>> downs;
        connect(w->Pult, &FlexGrid::gridMouseDown, this, [&](int, int, int r, int c) {
            downs.append({r, c});
        });
        // Row 2, column 3 is the bottom-right cell of this plan, so 20 pixels past its corner lies
        // in empty viewport.
        const QRect letzte = w->Pult->zellRechteck(2, 3);
        QTest::mouseClick(w->Pult->viewport(), Qt::LeftButton, {}, letzte.bottomRight() + QPoint(20, 20));
        // Header clicks go to the header's own viewport, 5 pixels in from its edge and in line
        // with the last cell's column or row.
        QTest::mouseClick(w->Pult->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(letzte.center().x(), 5));
        QTest::mouseClick(w->Pult->verticalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(5, letzte.center().y()));
        QCOMPARE(downs.size(), 3);
        // The empty-space press still signals, with -1 for both values. The header presses give 0
        // on their own axis, e.g. row 0 for the column header above column 3.
        QCOMPARE(downs[0], (QList<int>{-1, -1}));
        QCOMPARE(downs[1], (QList<int>{0, 3}));
        QCOMPARE(downs[2], (QList<int>{2, 0}));
        // The current cell set before the presses is unchanged by all three of them.
        QCOMPARE(QPair(Pult().Col(), Pult().Row()), QPair(2, 2));
    }

    // Key codes as the grid's key handlers compare them. Letters and digits keep their ASCII codes
    // (C is 67, 7 is 55), and a key without a code gives 0.
    void keyCodesAsHandlersCompareThem_data() {
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("code");
        QTest::newRow("F1") << int(Qt::Key_F1) << 112;
        QTest::newRow("F12") << int(Qt::Key_F12) << 123;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 46;
        QTest::newRow("C") << int(Qt::Key_C) << 67;
        QTest::newRow("Z") << int(Qt::Key_Z) << 90;
        QTest::newRow("digit 7") << int(Qt::Key_7) << 55;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 8;
        QTest::newRow("unknown") << int(Qt::Key_Launch0) << 0;
    }
    void keyCodesAsHandlersCompareThem() {
        QFETCH(int, taste);
        QFETCH(int, code);
        QCOMPARE(FlexGrid::tastenCode(taste), code);
    }

    void pointerCodesGiveCursors_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("form");
        QTest::newRow("default") << 0 << int(Qt::ArrowCursor);
        QTest::newRow("cross") << 2 << int(Qt::CrossCursor);
        QTest::newRow("up arrow") << 10 << int(Qt::UpArrowCursor);
        QTest::newRow("hourglass") << 11 << int(Qt::WaitCursor);
        QTest::newRow("pick") << 14 << int(Qt::WhatsThisCursor);
        // Code 99 is the only row here that maps to a bitmap cursor rather than one of Qt's
        // standard shapes.
        QTest::newRow("delete tool") << 99 << int(Qt::BitmapCursor);
    }
    void pointerCodesGiveCursors() {
        QFETCH(int, code);
        QFETCH(int, form);
        // The test reads the viewport's cursor, not the grid widget's, because that is where the
        // pointer code takes effect.
        Pult().setMousePointer(code);
        QCOMPARE(int(w->Pult->viewport()->cursor().shape()), form);
    }

    // ---------------------------------------------------------------- editing through the window

    void drawTurnCopyPasteUndoThroughMouseAndKeys() {
        // Choosing an element for drawing also switches the grid pointer to the cross.
        palette(101); // a turnout
        QCOMPARE(int(w->Pult->viewport()->cursor().shape()), int(Qt::CrossCursor));
        // Two clicks draw the turnout at columns 2 and 3 of row 2. Drawing marks the project
        // modified, and the status line shows a position text starting with " X: ".
        klick(2, 2);
        klick(3, 2);
        QCOMPARE(elementNrBei(2, 2), 101);
        QCOMPARE(Geaendert, int16_t(1));
        QVERIFY(InfoTxt_anzeigenSichtbar(w->InfoTxt1->text()));

        // Right button turns the element under the mouse.
        klick(2, 2, Qt::RightButton);
        // A right-button click on a drawn element changes its element number and enables the edit
        // menu's turn entry.
        QVERIFY(elementNrBei(2, 2) != 101);
        QVERIFY(w->EleDrehenMenu->isEnabled());

        // Block (2,2)-(3,2) with the selection tool, copy with Ctrl+C, paste at (5,5).
        palette(-1);
        // Press at row 2, column 2, then move to column 3 while the button is held.
        QTest::mousePress(w->Pult->viewport(), Qt::LeftButton, {}, mitte(w->Pult, 2, 2));
        QTest::mouseMove(w->Pult->viewport(), mitte(w->Pult, 2, 3));
        // The explicit move event carries the held left button in its buttons field, so the grid
        // sees a drag to column 3 before the release.
        QMouseEvent ziehen(QEvent::MouseMove, mitte(w->Pult, 2, 3),
                           w->Pult->viewport()->mapToGlobal(mitte(w->Pult, 2, 3)), Qt::NoButton,
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w->Pult->viewport(), &ziehen);
        QTest::mouseRelease(w->Pult->viewport(), Qt::LeftButton, {}, mitte(w->Pult, 2, 3));
        // The dragged block sets the block flag, enables copy and cut, and is highlighted with
        // highLight 1.
        QVERIFY(BereichAktiv);
        QVERIFY(w->CopyMenu->isEnabled());
        QVERIFY(w->CutMenu->isEnabled());
        QCOMPARE(Pult().highLight(), 1);
        // Ctrl+C on the grid sets the clipboard flag. Ctrl+V after clicking (5, 5) pastes the two
        // cells with their left end at column 5, row 5.
        QTest::keyClick(w->Pult, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(AblageGueltig);
        klick(5, 5);
        QTest::keyClick(w->Pult, Qt::Key_V, Qt::ControlModifier);
        // The first pasted cell carries the turned element from (2, 2) and the second the unturned
        // turnout from (3, 2), so the paste keeps the block's order and its turn.
        QCOMPARE(XY[5][5].ElementIDX, XY[2][2].ElementIDX);
        QCOMPARE(elementNrBei(6, 5), 101);

        // Delete key with undo through the edit menu.
        klick(6, 5);
        // Delete removes the element in the current cell (6, 5) and leaves the empty index there.
        QTest::keyClick(w->Pult, Qt::Key_Delete);
        QCOMPARE(XY[6][5].ElementIDX, int16_t(LeerIDX));
        QVERIFY(w->UndoMenu->isEnabled());
        // One undo brings the turnout back and then disables the entry, so this undo reaches back
        // one deletion.
        w->UndoMenu->trigger();
        QCOMPARE(elementNrBei(6, 5), 101);
        QVERIFY(!w->UndoMenu->isEnabled());
    }

    void lockedPlanIgnoresEditing() {
        palette(101);
        // Triggering the lock entry locks the plan. From then on a click with a chosen element
        // draws nothing, Delete does nothing, and the delete entry stays disabled.
        w->GPLockMenu->trigger();
        QVERIFY(PultOptGPLocked);
        klick(4, 4);
        QTest::keyClick(w->Pult, Qt::Key_Delete);
        QCOMPARE(XY[4][4].ElementIDX, int16_t(LeerIDX));
        QVERIFY(!w->DelMenu->isEnabled());
    }

    // The two request kinds use different flag pairs: the unlocked plan answers the mouse pick and
    // the locked plan answers the module pick.
    void pickRequestsAnswerInsideThePlanInViewOneOnly_data() {
        QTest::addColumn<bool>("gesperrt");
        QTest::addColumn<int>("ansicht");
        QTest::addColumn<bool>("aussen");
        QTest::addColumn<bool>("beantwortet");
        QTest::newRow("unlocked, view 1, MausAusw") << false << 1 << false << true;
        QTest::newRow("locked, view 1, ModulAusw") << true << 1 << false << true;
        QTest::newRow("outside the cells") << false << 1 << true << false;
        QTest::newRow("view 3") << false << 3 << false << false;
    }
    void pickRequestsAnswerInsideThePlanInViewOneOnly() {
        QFETCH(bool, gesperrt);
        QFETCH(int, ansicht);
        QFETCH(bool, aussen);
        QFETCH(bool, beantwortet);
        DimensionenX = 4;
        DimensionenY = 3;
        neues_pult_setzen();
        PultOptGPLocked = gesperrt;
        GleisPlan_Lock_Unlock();
        EditModus = ansicht;
        ChangeEditMode();
        QTest::qWait(20);
        // References to the chosen flag pair, so one code path sets and reads either request.
        bool& aktiv = gesperrt ? ModulAuswAktiv : MausAuswAktiv;
        bool& fertig = gesperrt ? ModulAuswFertig : MausAuswFertig;
        aktiv = true;
        fertig = false;
        // The inside point is row 2, column 3. The outside point is 15 pixels beyond the
        // bottom-right cell (row 3, column 4) of this 4 × 3 plan.
        const QPoint p =
            aussen ? w->Pult->zellRechteck(3, 4).bottomRight() + QPoint(15, 15) : mitte(w->Pult, 2, 3);
        QTest::mouseClick(w->Pult->viewport(), Qt::LeftButton, {}, p);
        // Only a click inside the cells in view 1 marks the request done. It returns column 3 as X
        // and row 2 as Y.
        QCOMPARE(fertig, beantwortet);
        if (beantwortet)
            QCOMPARE(gesperrt ? QPair(ModulAuswX, ModulAuswY) : QPair(MausAuswX, MausAuswY), QPair(3, 2));
        // An answered pick places no element, even though the cell was clicked.
        QCOMPARE(XY[3][2].ElementIDX, int16_t(LeerIDX));
        // The request flag is a global, so it is cleared before the next test builds its window.
        aktiv = false;
    }

    // ---------------------------------------------------------------- views, lock, menus

    void viewsShowTheirControlsAndStatusText_data() {
        QTest::addColumn<int>("ansicht");
        QTest::addColumn<QString>("zeile1");
        QTest::addColumn<bool>("pult");
        QTest::addColumn<bool>("pultAdr");
        QTest::addColumn<bool>("elemente");
        QTest::addColumn<bool>("konf");
        // View 1 shows the plan grid, the palette and the logo. View 2 shows the address grid,
        // view 3 the plan grid alone and view 4 none of these. Configuration stays enabled in
        // views 1 and 4.
        QTest::newRow("plan") << 1 << "Gleisplan editieren" << true << false << true << true;
        QTest::newRow("addresses") << 2 << "Weichen-, Signal- und ZIDO/QUENDo-Adressen anzeigen" << false
                                   << true << false << false;
        QTest::newRow("LNCV table") << 3 << "Tabellenmodus" << true << false << false << false;
        QTest::newRow("monitor") << 4 << "Monitormodus" << false << false << false << true;
    }
    void viewsShowTheirControlsAndStatusText() {
        QFETCH(int, ansicht);
        QFETCH(QString, zeile1);
        QFETCH(bool, pult);
        QFETCH(bool, pultAdr);
        QFETCH(bool, elemente);
        QFETCH(bool, konf);
        ScriptedMsgBox boxen({vbOK, vbOK}); // no port to open here
        palette(101);
        // An address capture is left pending before the switch, so the test can see the switch
        // drop it.
        LN_AdrNeu = true;
        LN_MagAdr = 5;
        LN_EmpfAdr = 12;
        w->EditMode[size_t(ansicht)]->trigger();
        QCOMPARE(w->InfoTxt1->text(), zeile1);
        QCOMPARE(w->Pult->isVisible(), pult);
        QCOMPARE(w->PultAdr->isVisible(), pultAdr);
        QCOMPARE(w->Elemente->isVisible(), elemente);
        QCOMPARE(w->MRV_Logo->isVisible(), ansicht == 1);
        QCOMPARE(MainWin::menuAktiv(w->KonfHauptMenu), konf);
        // The switch resets the palette choice made above to element 0.
        QCOMPARE(AuswahlElement, int16_t(0));
        QVERIFY(!LN_AdrNeu);
        // Both kinds of capture are dropped, so none can be assigned later.
        QCOMPARE(LN_MagAdr, 0);
        QCOMPARE(LN_EmpfAdr, 0);
        // Exactly one view entry is checked: the one just triggered.
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(w->EditMode[size_t(i)]->isChecked(), i == ansicht);
        // In view 1 the second status field names the catalog's element 0, which matches the reset
        // choice.
        if (ansicht == 1)
            QCOMPARE(w->InfoTxt2->text(), QStringLiteral(" Auswahl: ") + ElementKatalog[0].Bezeichnung);
    }

    void lockShowsInCaptionAndMenus() {
        for (bool gesperrt : {true, false}) {
            // The entry is toggled only when the state differs, so both states are checked
            // whichever state the loop starts from.
            if (PultOptGPLocked != gesperrt) w->GPLockMenu->trigger();
            QCOMPARE(w->windowTitle(),
                     gesperrt ? QStringLiteral("ZIDO/QUENDo - Vestrum   ---   Gleisplan nicht änderbar   ---")
                              : QStringLiteral("ZIDO/QUENDo - Vestrum   ---   Gleisplan änderbar   ---"));
            // The lock entry's caption reads "Gleisplan änderbar", so the entry is checked while
            // the plan is unlocked. Its checked state is the inverse of PultOptGPLocked.
            QCOMPARE(w->GPLockMenu->isChecked(), !gesperrt);
            // Programming is enabled only while the plan is locked, and configuration only while
            // it is unlocked.
            QCOMPARE(MainWin::menuAktiv(w->ProgHauptMenu), gesperrt);
            QCOMPARE(MainWin::menuAktiv(w->KonfHauptMenu), !gesperrt);
        }
        // Locked, then view 1 through the menu: configuration comes back.
        w->GPLockMenu->trigger();
        // The switch to view 1 enables configuration even though the plan is still locked, as the
        // menu-state table also expects.
        w->EditMode[1]->trigger();
        QVERIFY(MainWin::menuAktiv(w->KonfHauptMenu));
    }

    void menuCaptionsAreTheProgramsOwn() {
        // Looks an action up by its object name. Captions are compared character for character, so
        // the padding spaces and the "|" before the shortcut text count.
        auto text = [this](const char* name) {
            return w->findChild<QAction*>(QString::fromLatin1(name))->text();
        };
        QCOMPARE(text("UndoMenu"), QStringLiteral("Löschen Rückgängig  | Strg Z"));
        QCOMPARE(text("CopyMenu"), QStringLiteral("Kopieren                    |  Strg C"));
        QCOMPARE(text("EleDrehenMenu"), QStringLiteral("Element drehen         |  rechte Maustaste"));
        QCOMPARE(text("KonfMenu(8)"),
                 QStringLiteral("Doppelsen. nur Schalt-, Sonderfunktionen oder Geschw."));
        QCOMPARE(text("EditMode(2)"), QStringLiteral("Weichen-, Signal- und ZIDO/QUENDO-Adressen"));
        QCOMPARE(text("OptionMenu(3)"), QStringLiteral("Modul initialisieren"));
        QCOMPARE(w->findChild<QMenu*>(QStringLiteral("InfoHauptMenu"))->title(), QStringLiteral("?"));
    }

    // Each top menu with its entries in order ("-" for a separator), as
    // "objectName=caption".
    void menuTreeIsComplete_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QStringList>("eintraege");
        QTest::newRow("Datei") << "DateiMenu"
                               << "Datei"
                               << QStringList{"NeuesPultMenu=Neue Anlage",
                                              "PultLadenMenu=Anlage laden",
                                              "PultSpeichernMenu=Anlage speichern",
                                              "PultSpeichernUnterMenu=Anlage speichern unter ...",
                                              "OVEImportMenu=aus OV-Edit importieren",
                                              "-",
                                              "DruckMenu=Drucken",
                                              "-",
                                              "ProgEndeMenu=Beenden"};
        QTest::newRow("Bearbeiten") << "BearbeitenMenu"
                                    << "Bearbeiten"
                                    << QStringList{"UndoMenu=Löschen Rückgängig  | Strg Z",
                                                   "CopyMenu=Kopieren                    |  Strg C",
                                                   "CutMenu=Ausschneiden            |  Strg X",
                                                   "PasteMenu=Einfügen                    |  Strg V",
                                                   "DelMenu=Löschen                     |  Entf",
                                                   "EleDrehenMenu=Element drehen         |  rechte Maustaste",
                                                   "-",
                                                   "GPLockMenu=Gleisplan änderbar"};
        QTest::newRow("Ansicht") << "EditModusMenu"
                                 << "Ansicht"
                                 << QStringList{"EditMode(1)=Gleisplan",
                                                "EditMode(2)=Weichen-, Signal- und ZIDO/QUENDO-Adressen",
                                                "EditMode(3)=Tabellenansicht", "EditMode(4)=Monitor"};
        QTest::newRow("Konfiguration")
            << "KonfHauptMenu"
            << "Konfiguration"
            << QStringList{"KonfMenu(0)=Modul zurücksetzen",
                           "KonfMenu(1)=zeitgesteuerten Pendelverkehr einrichten",
                           "KonfMenu(2)=signalgesteuerten Pendelverkehr einrichten",
                           "KonfMenu(3)=Aufenthaltsstelle einrichten",
                           "KonfMenu(4)=Blockstrecke einrichten",
                           "KonfMenu(5)=Bahnhofssteuerung einrichten",
                           "KonfMenu(6)=Einfahrmanager einrichten",
                           "KonfMenu(7)=Ausfahrmanager einrichten",
                           "KonfMenu(8)=Doppelsen. nur Schalt-, Sonderfunktionen oder Geschw.",
                           "KonfMenu(9)=Einzelsen. nur Schalt-, Sonderfunktionen",
                           "KonfMenu(10)=Fahrstraßen verwalten"};
        QTest::newRow("Programmieren")
            << "ProgHauptMenu"
            << "Programmieren"
            << QStringList{"ProgMenu(1)=Alle Module", "ProgMenu(2)=Modul einzeln", "ProgMenu(3)=Fahrstraßen"};
        QTest::newRow("Auslesen") << "AuslHauptMenu"
                                  << "Auslesen"
                                  << QStringList{"AuslMenu(1)=Alle Module", "AuslMenu(2)=Modul einzeln"};
        QTest::newRow("Optionen") << "OptionHauptMenu"
                                  << "Optionen"
                                  << QStringList{"OptionMenu(1)=Grundeinstellungen ändern",
                                                 "OptionMenu(2)=Comport",
                                                 "OptionMenu(3)=Modul initialisieren"};
        QTest::newRow("?") << "InfoHauptMenu"
                           << "?" << QStringList{"HelpMenu=Hilfe", "InfoMenu=Info"};
    }
    void menuTreeIsComplete() {
        QFETCH(QString, menu);
        QFETCH(QString, titel);
        QFETCH(QStringList, eintraege);
        // findChild searches by object name anywhere below the window, so the menu must carry
        // exactly the name from the table.
        auto* m = w->findChild<QMenu*>(menu);
        QVERIFY(m);
        QCOMPARE(m->title(), titel);
        QStringList ist;
        // Separators become "-", and every other entry becomes objectName=text. A renamed object
        // or a changed caption therefore fails here.
        for (QAction* a : m->actions())
            ist << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + QLatin1Char('=') + a->text());
        QCOMPARE(ist, eintraege);
        // The menu bar holds the top menus in the program's order.
        QStringList leiste;
        // Only menu-bar actions that own a menu are listed, in the bar's left-to-right order.
        for (QAction* a : w->menuBar()->actions())
            if (a->menu()) leiste << a->menu()->objectName();
        QCOMPARE(leiste, (QStringList{"DateiMenu", "BearbeitenMenu", "EditModusMenu", "KonfHauptMenu",
                                      "ProgHauptMenu", "AuslHauptMenu", "OptionHauptMenu", "InfoHauptMenu"}));
    }

    // Lock and view decide which top menus and edit entries are available;
    // the lock is set in view 1 and the view then switched through its menu.
    void menuStatesFollowLockAndView_data() {
        QTest::addColumn<bool>("gesperrt");
        QTest::addColumn<int>("ansicht");
        QTest::addColumn<bool>("block");
        QTest::addColumn<bool>("konf");
        QTest::addColumn<bool>("prog");
        QTest::addColumn<bool>("kopieren");
        QTest::addColumn<bool>("loeschen");
        // Columns are: locked, view, block present, configuration enabled, programming enabled,
        // copy/cut/paste enabled, delete enabled. Copy, cut and paste need the unlocked plan view
        // with a block, while delete needs only the unlocked plan in any view.
        QTest::newRow("unlocked, plan, block") << false << 1 << true << true << false << true << true;
        QTest::newRow("unlocked, plan, no block") << false << 1 << false << true << false << false << true;
        // The view switch enables the configuration whatever the lock.
        QTest::newRow("locked, plan") << true << 1 << true << true << true << false << false;
        QTest::newRow("unlocked, LNCV table") << false << 3 << true << false << false << false << true;
        QTest::newRow("locked, LNCV table") << true << 3 << true << false << true << false << false;
        // The monitor view keeps the configuration menu as the lock left it.
        QTest::newRow("locked, monitor") << true << 4 << true << false << true << false << false;
        QTest::newRow("unlocked, monitor") << false << 4 << true << true << false << false << true;
    }
    void menuStatesFollowLockAndView() {
        QFETCH(bool, gesperrt);
        QFETCH(int, ansicht);
        QFETCH(bool, block);
        QFETCH(bool, konf);
        QFETCH(bool, prog);
        QFETCH(bool, kopieren);
        QFETCH(bool, loeschen);
        ScriptedMsgBox boxen({vbOK, vbOK, vbOK}); // no port to open here
        palette(-1);
        // The block and clipboard flags are set directly rather than by dragging, so they hold in
        // every row. The lock and view then decide whether the entries show them.
        BereichAktiv = block;
        AblageGueltig = block;
        if (gesperrt) w->GPLockMenu->trigger();
        QCOMPARE(PultOptGPLocked, gesperrt);
        w->EditMode[size_t(ansicht)]->trigger();
        QCOMPARE(MainWin::menuAktiv(w->KonfHauptMenu), konf);
        QCOMPARE(MainWin::menuAktiv(w->ProgHauptMenu), prog);
        QCOMPARE(w->CopyMenu->isEnabled(), kopieren);
        QCOMPARE(w->CutMenu->isEnabled(), kopieren);
        QCOMPARE(w->PasteMenu->isEnabled(), kopieren);
        // The selection tool shows the dragged block in the unlocked plan view.
        QCOMPARE(Pult().highLight(), ansicht == 1 && !gesperrt ? 1 : 0);
        QCOMPARE(w->DelMenu->isEnabled(), loeschen);
        // The edit and view menus stay enabled in every combination.
        QVERIFY(MainWin::menuAktiv(w->BearbeitenMenu));
        QVERIFY(MainWin::menuAktiv(w->EditModusMenu));
    }

    // Programming and reading switch to the plan first and leave the menus,
    // the pointer and the port as they were, also when the command fails.
    void programmingCommandsReturnToThePlan_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<int>("vonAnsicht");
        QTest::addColumn<int>("idx");
        // Each row gives the command's object name, the view it starts from, and the index it
        // leaves in ProgMenuIdx, which equals the number in the command's name.
        QTest::newRow("Programmieren Fahrstraßen from the LNCV table") << "ProgMenu(3)" << 3 << 3;
        QTest::newRow("Programmieren alle from the plan") << "ProgMenu(1)" << 1 << 1;
        QTest::newRow("Auslesen einzeln from the monitor") << "AuslMenu(2)" << 4 << 2;
    }
    void programmingCommandsReturnToThePlan() {
        QFETCH(QString, befehl);
        QFETCH(int, vonAnsicht);
        QFETCH(int, idx);
        // Enough OK answers for the reports of a command that runs without a port.
        ScriptedMsgBox boxen({vbOK, vbOK, vbOK, vbOK});
        w->GPLockMenu->trigger(); // programming needs the locked plan
        w->EditMode[size_t(vonAnsicht)]->trigger();
        w->findChild<QAction*>(befehl)->trigger();
        QCOMPARE(EditModus, 1);
        QVERIFY(w->EditMode[1]->isChecked());
        QCOMPARE(w->InfoTxt1->text(), QStringLiteral("Gleisplan editieren"));
        QCOMPARE(ProgMenuIdx, idx);
        for (QMenu* m : {w->ProgHauptMenu, w->AuslHauptMenu, w->OptionHauptMenu})
            QVERIFY2(MainWin::menuAktiv(m), qPrintable(m->objectName()));
        // The window's own cursor is checked here, not the grid's pointer code.
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor); // the hourglass is gone
        QVERIFY(!Comm1().istOffen());
    }

    void infoBoxNamesVersionAndDate() {
        ScriptedMsgBox boxen({vbOK});
        ProgVersion = QStringLiteral("1.2.3");
        w->InfoMenu->trigger();
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Info"));
        QCOMPARE(boxen.shown()[0].stil, int(vbInformation));
        // The box text uses CR LF line ends, and splitting on them gives 9 lines.
        const QStringList z = boxen.shown()[0].text.split(QStringLiteral("\r\n"));
        QCOMPARE(z.size(), 9);
        QCOMPARE(z[0], QStringLiteral(
                           "ZIDO/QUENDo Vestrum - Planungs- und Konfigurationsprogramm  für das        "));
        QCOMPARE(z[1],
                 QStringLiteral("                           ZIDO und QUENDo System                    "));
        QCOMPARE(z[3], QStringLiteral("       Version 1.2.3 vom 21.07.2016"));
        for (int i : {2, 4, 8})
            QCOMPARE(z[i], QString(69, QLatin1Char(' ')));
        for (int i : {5, 6, 7})
            QVERIFY(z[i].startsWith(QStringLiteral("       ")) && z[i].trimmed().size() > 0);
    }

    void activationDisablesTheTurnEntry() {
        palette(101);
        klick(3, 3);
        QVERIFY(w->EleDrehenMenu->isEnabled());
        // Another top-level window takes the focus so that the main window gets a real activation
        // when it comes back. QTRY waits for the window system to report each change.
        QWidget anderes;
        anderes.show();
        anderes.activateWindow();
        QTRY_VERIFY(anderes.isActiveWindow());
        w->activateWindow();
        QTRY_VERIFY(w->isActiveWindow());
        // Reactivation disables the turn entry even though an element was just clicked.
        QVERIFY(!w->EleDrehenMenu->isEnabled());
        QVERIFY(w->DelMenu->isEnabled()); // the edit rule ran again
    }

    // A click with the selection tool opens the module's present function;
    // by itself (its dialog cancelled) it neither resets the module nor marks
    // the project modified.
    void selectionToolOnAModuleChangesNothingByItself_data() {
        QTest::addColumn<int>("betr");
        QTest::addColumn<QString>("dialog");
        // In the first row the cell keeps the empty cell's function, so no dialog is expected. In
        // the second row function 3 opens the dialog found by its object name.
        QTest::newRow("no function yet") << int(LeerZelle.BETR) << QString();
        QTest::newRow("block section") << 3 << QStringLiteral("Zid_Blockstrecke");
    }
    void selectionToolOnAModuleChangesNothingByItself() {
        QFETCH(int, betr);
        QFETCH(QString, dialog);
        // A module is drawn at column 4, row 3. Its function and one LNCV value are then set by
        // hand, so any reset would show.
        palette(800);
        klick(4, 3);
        XY[4][3].BETR = int16_t(betr);
        XY[4][3].LNCV[2] = 77;
        // The modified flag is cleared after drawing, so only the selection-tool click could set
        // it again.
        Geaendert = 0;
        ScriptedMsgBox boxen;
        palette(-1);
        bool geoeffnet = false;
        // The click runs the dialog modally, so klick returns only after the dialog closes. The
        // single-shot timer fires inside that dialog's event loop, finds the dialog among the
        // top-level widgets and presses its cancel button.
        if (!dialog.isEmpty())
            QTimer::singleShot(30, this, [&] {
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (t->isVisible() && t->objectName() == dialog) {
                        geoeffnet = true;
                        t->findChild<QPushButton*>(QStringLiteral("Abbruch_But"))->click();
                    }
            });
        klick(4, 3);
        QCOMPARE(geoeffnet, !dialog.isEmpty());
        // The click also makes that cell the current module.
        QCOMPARE(QPair(AktModulX, AktModulY), QPair(4, 3));
        QCOMPARE(boxen.shown().size(), 0); // no reset question
        QCOMPARE(XY[4][3].BETR, int16_t(betr));
        QCOMPARE(XY[4][3].LNCV[2], int16_t(77));
        QCOMPARE(Geaendert, int16_t(0)); // the end of the program asks nothing
    }

    void narrowWindowGivesThePaletteBothScrollBars() {
        // The layout follows a resize through events: wait for it, not a time.
        w->resize(400, 500);
        // 3 is the value for both scroll bars, as the test's name says, and the wider window gives
        // 2.
        QTRY_COMPARE(w->Elemente->scrollBars(), 3);
        w->resize(1000, 700);
        QTRY_COMPARE(w->Elemente->scrollBars(), 2);
        // The status bar's last pixel row is the central widget's last row.
        QTRY_COMPARE(w->InfoZeile->geometry().bottom() + 1, w->centralWidget()->height());
    }

    // The layout follows the inner size in twips; a size too small for a
    // step leaves that control as it was.
    void layoutFollowsTheWindowSize_data() {
        QTest::addColumn<int>("ansicht");
        QTest::addColumn<int>("pultTop");
        QTest::addColumn<int>("pultOben");
        // In the plan view PultTop is 1935 + 510 + 100 = 2545 twips and the grid's top is 1935 +
        // 100 = 2035 twips. 510 is the status bar's distance from the bottom edge, as checked
        // below.
        QTest::newRow("plan") << 1 << 1935 + 510 + 100 << 1935 + 100;
        QTest::newRow("LNCV table") << 3 << 1300 << 60;
    }
    void layoutFollowsTheWindowSize() {
        QFETCH(int, ansicht);
        QFETCH(int, pultTop);
        QFETCH(int, pultOben);
        EditModus = ansicht;
        ChangeEditMode();
        // The short wait after the resize lets the resize events reach the layout code before
        // sizes are read.
        w->resize(900, 640);
        QTest::qWait(20);
        QCOMPARE(PultTop, pultTop);
        // Inner width and height in twips. Each expected size is formed in twips and converted
        // back, so both sides of every comparison round the same way.
        const int W = PixelZuTwips(w->centralWidget()->width());
        const int H = PixelZuTwips(w->centralWidget()->height());
        // Worked example for the plan view: with H = 9000 twips the grid is 9000 - 2545 = 6455
        // twips high and starts at 2035. It ends at 8490, exactly where the status bar starts
        // (9000 - 510).
        QCOMPARE(w->Pult->width(), TwipsZuPixel(W - 30));
        QCOMPARE(w->Pult->height(), TwipsZuPixel(H - pultTop));
        QCOMPARE(w->Pult->y(), TwipsZuPixel(pultOben));
        QCOMPARE(w->PultAdr->height(), TwipsZuPixel(H - 600));
        QCOMPARE(w->Mon->width(), TwipsZuPixel(W - 30));
        QCOMPARE(w->InfoZeile->y(), TwipsZuPixel(H - 510));
        QCOMPARE(w->InfoZeile->width(), TwipsZuPixel(W - 30));
        const int info = PixelZuTwips(w->InfoZeile->width());
        // With a 12000-twip status bar, InfoTxt1 gets 12000 / 2 - 200 = 5800 twips. InfoTxt2 has
        // the same width and starts 250 twips after that width, at 6050.
        QCOMPARE(w->InfoTxt1->width(), TwipsZuPixel(info / 2 - 200));
        QCOMPARE(w->InfoTxt2->width(), w->InfoTxt1->width());
        QCOMPARE(w->InfoTxt2->x(), TwipsZuPixel(PixelZuTwips(w->InfoTxt1->width()) + 250));

        // Too low for the plan grid: its height stays, the status bar still
        // sits on the bottom edge.
        const int hoehe = w->Pult->height();
        w->resize(900, 150);
        QTest::qWait(20);
        // The grid height is compared only when the space left for it is at most 10 twips, the
        // case in which the layout leaves the grid's height untouched.
        if (PixelZuTwips(w->centralWidget()->height()) - pultTop <= 10) QCOMPARE(w->Pult->height(), hoehe);
        QCOMPARE(w->InfoZeile->geometry().bottom() + 1, w->centralWidget()->height());
    }

    void statusLineThreeChangesNothing() {
        InfoTxt_anzeigen(1, QStringLiteral("eins"));
        // Only fields 1 and 2 exist, so index 3 changes no field.
        InfoTxt_anzeigen(3, QStringLiteral("drei"));
        QCOMPARE(w->InfoTxt1->text(), QStringLiteral("eins"));
        QVERIFY(w->InfoTxt2->text() != QStringLiteral("drei"));
    }

    // ---------------------------------------------------------------- file commands and program end

    void endAsksOnlyForAModifiedProject_data() {
        QTest::addColumn<int>("geaendert");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("dateiname"); // "" = save dialog cancelled
        QTest::addColumn<bool>("endet");
        QTest::addColumn<bool>("gespeichert");
        // Columns are: modified flag, scripted answer (0 means no box is expected), chosen save
        // name, whether the end goes ahead, and whether neu.zqv is written.
        QTest::newRow("unchanged") << 0 << 0 << "" << true << false;
        QTest::newRow("No") << 1 << int(vbNo) << "" << true << false;
        QTest::newRow("Cancel") << 1 << int(vbCancel) << "" << false << false;
        QTest::newRow("Yes, name given") << 1 << int(vbYes) << "neu.zqv" << true << true;
        // A cancelled save dialog after Yes keeps the program and the data.
        QTest::newRow("Yes, dialog cancelled") << 1 << int(vbYes) << "" << false << false;
    }
    void endAsksOnlyForAModifiedProject() {
        QFETCH(int, geaendert);
        QFETCH(int, antwort);
        QFETCH(QString, dateiname);
        QFETCH(bool, endet);
        QFETCH(bool, gespeichert);
        // With no project name, answering Yes must go through the save dialog.
        Pfad.clear();
        File.clear();
        Geaendert = int16_t(geaendert);
        // A box is scripted only when an answer is given, so the unchanged row expects none.
        ScriptedMsgBox boxen(antwort ? QList<int>{antwort} : QList<int>{});
        ScriptedFileDialog dialog({dateiname.isEmpty() ? QString() : m_ordner->path() + dateiname});
        // ende returns whether the program may end. It writes the configuration file in every row,
        // including the rows that cancel.
        QCOMPARE(anbindung::ende(), endet);
        QVERIFY(QFile::exists(KonfigDatei()));
        QCOMPARE(boxen.shown().size(), geaendert ? 1 : 0);
        if (geaendert) {
            QCOMPARE(boxen.shown()[0].text, QStringLiteral("Sollen die Daten gespeichert werden?"));
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Achtung: Sie haben das Programm beendet!"));
            // Three buttons with the third, Cancel, as the default, so Enter on the box cancels.
            QCOMPARE(boxen.shown()[0].stil, int(vbYesNoCancel | vbDefaultButton3));
        }
        QCOMPARE(QFile::exists(m_ordner->path() + QStringLiteral("neu.zqv")), gespeichert);
        // The flag ends cleared only after a save or when it was never set. Answering No ends the
        // program with the flag still set.
        QCOMPARE(Geaendert == 0, gespeichert || geaendert == 0);
    }

    void closingWithCancelKeepsTheWindow() {
        Geaendert = 1;
        ScriptedMsgBox boxen({vbCancel});
        // close() returns false when the close event is ignored, and Cancel keeps the window shown
        // and the project modified.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QCOMPARE(Geaendert, int16_t(1));
    }

    void replacingAModifiedProjectAsksFirst_data() {
        QTest::addColumn<QString>("befehl");
        QTest::newRow("Neue Anlage") << "NeuesPultMenu";
        QTest::newRow("Anlage laden") << "PultLadenMenu";
        QTest::newRow("Import") << "OVEImportMenu";
    }
    void replacingAModifiedProjectAsksFirst() {
        QFETCH(QString, befehl);
        palette(101);
        klick(3, 3);
        // Drawing a turnout marks the project modified, which makes each of the three commands ask
        // before replacing the project.
        Pfad = m_ordner->path();
        File = QStringLiteral("alt.zqv");
        ScriptedMsgBox boxen({vbCancel});
        ScriptedFileDialog dialog;
        w->findChild<QAction*>(befehl)->trigger();
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("Sollen die Daten gespeichert werden?"));
        // The scripted file dialog records each title it is asked with, so an empty list means no
        // dialog opened.
        QVERIFY(dialog.titel().isEmpty()); // Cancel: no file dialog, nothing replaced
        QCOMPARE(elementNrBei(3, 3), 101);
        QCOMPARE(File, QStringLiteral("alt.zqv"));
    }

    // A new project: settings dialog first, then an empty, unlocked 30 x 30
    // plan in view 1 under the chosen name.
    void newProjectSetsUpAnEmptyUnlockedPlan() {
        // The old project gets a turnout, a 12-column size, the lock and view 3, so the test can
        // see the new project undo each of them.
        palette(101);
        klick(3, 3);
        DimensionenX = 12;
        w->GPLockMenu->trigger();
        EditModus = 3;
        ChangeEditMode();
        Geaendert = 0;
        ScriptedFileDialog dialog({m_ordner->path() + QStringLiteral("neu.zqv")});
        bool dialogGesehen = false;
        // The settings dialog is modal, and this timer fires inside it. The timer checks that the
        // size was already reset to 30 before the dialog showed, then confirms with OK.
        QTimer::singleShot(30, this, [&] {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->objectName() == QStringLiteral("Grundeinstellungen") && t->isVisible()) {
                    dialogGesehen = true;
                    QCOMPARE(DimensionenX, int16_t(30));
                    QTest::mouseClick(t->findChild<QPushButton*>(QStringLiteral("OK_But")), Qt::LeftButton);
                }
        });
        w->NeuesPultMenu->trigger();
        QVERIFY(dialogGesehen);
        // After the settings dialog, exactly one file dialog asks for the new file.
        QCOMPARE(dialog.titel(),
                 QStringList{QStringLiteral("Neues Projekt: Datenfile in neuem Ordner anlegen!")});
        QCOMPARE(Pfad + File, m_ordner->path() + QStringLiteral("neu.zqv"));
        QCOMPARE(QPair(DimensionenX, DimensionenY), QPair(int16_t(30), int16_t(30)));
        QCOMPARE(XY[3][3].ElementIDX, int16_t(LeerIDX));
        QVERIFY(!PultOptGPLocked);
        QCOMPARE(w->windowTitle(), QStringLiteral("ZIDO/QUENDo - Vestrum   ---   Gleisplan änderbar   ---"));
        QCOMPARE(EditModus, 1);
        QVERIFY(w->Pult->isVisible());
        QVERIFY(MainWin::menuAktiv(w->KonfHauptMenu));
        QVERIFY(!MainWin::menuAktiv(w->ProgHauptMenu));
        // 30 plan columns plus the header column give 31 grid columns.
        QCOMPARE(Pult().Cols(), 31);
    }

    void refusedNewProjectNameKeepsTheProjectName() {
        Pfad = m_ordner->path();
        File = QStringLiteral("alt.zqv");
        // The dialog returns anderes.txt, which the new-project command does not take, so the
        // project name stays alt.zqv.
        ScriptedFileDialog dialog({m_ordner->path() + QStringLiteral("anderes.txt")});
        w->NeuesPultMenu->trigger();
        QCOMPARE(dialog.titel(),
                 QStringList{QStringLiteral("Neues Projekt: Datenfile in neuem Ordner anlegen!")});
        QCOMPARE(Pfad + File, m_ordner->path() + QStringLiteral("alt.zqv"));
    }

    void savingAProjectWithoutNameAsksForOne() {
        // As after a panel import: the plan has no project file yet.
        Pfad = m_ordner->path();
        File.clear();
        Geaendert = 1;
        // The save asks with the save-as title, takes the chosen file and clears the modified
        // flag.
        ScriptedFileDialog dialog({m_ordner->path() + QStringLiteral("import.zqv")});
        w->PultSpeichernMenu->trigger();
        QCOMPARE(dialog.titel(),
                 QStringList{QStringLiteral("Speichern unter: Anlage in neuem Ordner anlegen!")});
        QCOMPARE(File, QStringLiteral("import.zqv"));
        QVERIFY(QFile::exists(m_ordner->path() + QStringLiteral("import.zqv")));
        QCOMPARE(Geaendert, int16_t(0));
    }

    void saveAsThatFailsKeepsNameAndModifiedFlag() {
        Pfad = m_ordner->path();
        File = QStringLiteral("alt.zqv");
        Geaendert = 1;
        ScriptedMsgBox boxen({vbOK}); // the save failure is reported
        // The chosen file lies in two folders that do not exist, so writing fails and one box
        // reports it.
        ScriptedFileDialog dialog({m_ordner->path() + QStringLiteral("fehlt/ordner/neu.zqv")});
        w->PultSpeichernUnterMenu->trigger();
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Anlage speichern"));
        QCOMPARE(boxen.shown()[0].text,
                 QStringLiteral("Die Anlage neu.zqv wurde nicht gespeichert: Die Datei neu.zqv konnte nicht "
                                "geschrieben werden, weil es den Ordner nicht (mehr) gibt.\r\n"
                                "Die Dateien der Anlage im Ordner %1 sind unverändert.")
                     .arg(m_ordner->path() + QStringLiteral("fehlt/ordner/")));
        // The name and flag stay, so a later save still targets alt.zqv and the program end still
        // asks.
        QCOMPARE(File, QStringLiteral("alt.zqv"));
        QCOMPARE(Geaendert, int16_t(1));
    }

    void saveLoadRoundTripClearsModifiedFlag() {
        palette(101);
        klick(4, 2);
        Pfad = m_ordner->path();
        File = QStringLiteral("runde.zqv");
        // With Pfad and File set, the save writes without a file dialog and clears the flag.
        w->PultSpeichernMenu->trigger();
        QCOMPARE(Geaendert, int16_t(0));
        // Empties the plan, so the turnout at (4, 2) can only come back from the file.
        neues_pult_setzen();
        ScriptedFileDialog dialog({m_ordner->path() + QStringLiteral("runde.zqv")});
        w->PultLadenMenu->trigger();
        QCOMPARE(elementNrBei(4, 2), 101);
        QCOMPARE(Geaendert, int16_t(0));
        QVERIFY(w->Pult->isVisible());
    }

    void configurationMenuResetsAPickedModule() {
        palette(101);
        klick(2, 2);
        palette(800);
        klick(5, 4);
        XY[5][4].ArtNr = Artikel45160; // a receiver without article number cannot be picked
        XY[5][4].BETR = 3;
        XY[5][4].LNCV[5] = 77;
        Geaendert = 0;
        // One OK for the reset question.
        ScriptedMsgBox boxen({vbOK});
        // The first pick falls on the turnout, which is no module; the pick
        // repeats until the receiver is clicked.
        QTimer::singleShot(30, this, [this] {
            // While the pick runs, the grid pointer is code 14, the pick pointer from the cursor
            // table.
            QCOMPARE(Pult().mousePointer(), 14);
            klick(2, 2);
            // The first click hits the turnout, and the pick repeats. A second timer then clicks
            // the receiver at column 5, row 4. Both timers fire while the configuration command
            // waits for its pick, so trigger returns only after the second click.
            QTimer::singleShot(30, this, [this] { klick(5, 4); });
        });
        w->KonfMenu[0]->trigger();
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("Soll das Modul zurückgesetzt werden?"));
        // The reset sets the function to -1 and clears the LNCV value. It leaves the turnout
        // alone, ends the pick, restores the default pointer and marks the project modified.
        QCOMPARE(XY[5][4].BETR, int16_t(-1));
        QCOMPARE(XY[5][4].LNCV[5], int16_t(0));
        QCOMPARE(XY[2][2].BETR, LeerZelle.BETR);
        QVERIFY(!MausAuswAktiv);
        QCOMPARE(Pult().mousePointer(), 0);
        QCOMPARE(Geaendert, int16_t(1));
    }

    // "Fahrstraßen verwalten" opens the route manager without a question and
    // without changing the project.
    void fahrstrassenVerwaltenOpensTheRouteManager() {
        Geaendert = 0;
        ScriptedMsgBox boxen;
        w->findChild<QAction*>(QStringLiteral("KonfMenu(10)"))->trigger();
        QVERIFY(boxen.shown().isEmpty());
        QWidget* m = nullptr;
        // The route manager is found among the visible top-level widgets by its object name.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QStringLiteral("FaStrEditForm") && t->isVisible()) m = t;
        QVERIFY(m);
        QCOMPARE(m->windowTitle(), QStringLiteral("Fahrstraßen verwalten"));
        QCOMPARE(Geaendert, int16_t(0));
        // Closed here so it is not left open for the next test.
        m->close();
    }

    void druckenOpensThePrintWindowWithItsHelp() {
        w->DruckMenu->trigger();
        auto* d = w->findChild<QWidget*>(QStringLiteral("Drucken"));
        QVERIFY(d);
        QVERIFY(d->isVisible());
        QVERIFY(d->windowTitle().startsWith(QStringLiteral("Drucker: ")));
        // Cleared first, so the value after F1 can only come from the print window.
        HilfeKapitel.clear();
        QTest::keyClick(d, Qt::Key_F1);
        QCOMPARE(HilfeKapitel, QStringLiteral("#Kapitel_6"));
        QVERIFY(frmHelp::instanz()->isVisible());
        QVERIFY(frmHelp::seitenAdresse().endsWith(QStringLiteral("#Kapitel_6")));
    }

    // View 4 without a port: the live plan shows the plan's elements in
    // their pictures before any state, and asks nothing.
    void monitorViewWithoutPortShowsThePlan() {
        palette(101);
        klick(3, 2);
        // Address 5 is given to the turnout at column 3, row 2 before the view switch.
        XY[3][2].ADR1 = 5;
        ScriptedMsgBox boxen({vbOK}); // no port to open here
        w->EditMode[4]->trigger();
        QCOMPARE(boxen.shown().size(), 1);
        QVERIFY(w->Mon->isVisible());
        QVERIFY(!w->Pult->isVisible());
        // Mon().cell takes row, then column, so (2, 3) is the turnout's cell, shown with its
        // monitor picture from ConfPfad. Cell (1, 1) shows the empty picture.
        QCOMPARE(Mon().cell(2, 3).picture, ConfPfad + QStringLiteral("mon101_r.bmp"));
        QCOMPARE(Mon().cell(1, 1).picture, ConfPfad + QStringLiteral("mon_leer.bmp"));
        QCOMPARE(w->InfoTxt1->text(), QStringLiteral("Monitormodus"));
        // Switching to view 4 does not open the port.
        QVERIFY(!Comm1().istOffen());
    }

    // The panel import replaces the plan, shows it in view 1, takes the
    // addresses from the module files, and leaves a project without a name.
    void importReplacesThePlanAndTheNextSaveAsksForAName() {
        palette(101);
        klick(3, 3);
        Pfad = m_ordner->path();
        File = QStringLiteral("alt.zqv");
        Geaendert = 0;
        // Writes a file into the temporary folder and fails the test if nothing was written.
        auto schreiben = [this](const char* name, const char* text) {
            QFile f(m_ordner->path() + QLatin1String(name));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(text) > 0);
        };
        // A 5 × 3 plan with a turnout at (2, 1) and element 1 at (4, 3), with lines ending in CR
        // LF.
        schreiben("plan.plt", "; Gleisbild\r\nPultdimensionenX: 5\r\nPultdimensionenY: 3\r\n"
                              "XY: 2, 1, 101, 0\r\nXY: 4, 3, 1, 0\r\n");
        // Module file the import reads beside the plan. The turnout takes its first address, 33,
        // from here.
        schreiben("45880_102.lcv", "// Modul\r\n!: Weiche\r\n4588:\r\n 11=    33 ; 12=    34 \r\n");
        ScriptedMsgBox boxen;
        ScriptedFileDialog dialog({m_ordner->path() + QStringLiteral("plan.plt")});
        w->OVEImportMenu->trigger();
        QCOMPARE(dialog.titel(), QStringList{QStringLiteral("Daten importieren")});
        QCOMPARE(dialog.shown()[0].filter, QStringLiteral("PLT Dateien (*.plt)|*.plt|"));
        QCOMPARE(EditModus, 1);
        QVERIFY(w->Pult->isVisible());
        // 5 plan columns plus the header column give 6 grid columns.
        QCOMPARE(Pult().Cols(), 6);
        QCOMPARE(elementNrBei(2, 1), 101);
        QCOMPARE(int(XY[2][1].ADR1), 33);
        QCOMPARE(elementNrBei(4, 3), 1);
        // The old plan's turnout at (3, 3) is gone, and the imported plan has no name but counts
        // as modified.
        QCOMPARE(elementNrBei(3, 3), 0);
        QCOMPARE(Geaendert, int16_t(1));
        QVERIFY(File.isEmpty());

        // Queues a second dialog answer for the save that follows, which asks for a name because
        // the project has none.
        dialog.add(m_ordner->path() + QStringLiteral("importiert.zqv"));
        w->PultSpeichernMenu->trigger();
        QCOMPARE(dialog.shown().size(), 2);
        QVERIFY(QFile::exists(m_ordner->path() + QStringLiteral("importiert.zqv")));
        QCOMPARE(Geaendert, int16_t(0));
    }

    // A faulty element line is reported with its number and skipped; the
    // rest of the file is the new plan, which has no project file yet.
    void importSkipsAFaultyLine() {
        ScriptedMsgBox boxen({vbOK});
        importiereNachPlan("PultdimensionenX: 5\r\nXY: 1, 1, 1, 0\r\nXY: 9, 1, 101, 0\r\nXY: 2, 1, 1, 0\r\n");
        QCOMPARE(boxen.shown().size(), 1);
        QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("Zeile 3")));
        QVERIFY(File.isEmpty());
        QVERIFY(PultVorhanden);
        QVERIFY(w->Pult->isVisible());
        QCOMPARE(elementNrBei(1, 1), 1);
        QCOMPARE(elementNrBei(2, 1), 1);
        QCOMPARE(elementNrBei(3, 3), 0);
        QCOMPARE(Geaendert, int16_t(1));
    }

    // A file that places nothing (its reading ends before its first element
    // line, or it has none) is reported: the open plan and its name stay.
    void unreadableImportChangesNothing_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("fehler"); // the fault reported first, empty: none
        // A line without ":" is passed over and named; no element line follows.
        QTest::newRow("Zeile ohne Doppelpunkt")
            << QByteArray("PultdimensionenX: 5\r\nkaputt\r\n") << "ohne \":\" übergangen: Zeile 2.";
        // Without its size no element can be placed: the reading ends there.
        QTest::newRow("Planmaß 0") << QByteArray("PultdimensionenX: 0\r\nXY: 1, 1, 1, 0\r\n")
                                   << "Zeile 1: Planmaß 0 außerhalb von 1 bis 99";
        // A file whose lines all read but place nothing gives only the final report.
        QTest::newRow("ohne Elementzeile")
            << QByteArray("PultdimensionenX: 5\r\nPultdimensionenY: 2\r\n") << "";
    }
    void unreadableImportChangesNothing() {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, fehler);
        // Up to two boxes: the first fault, then the final report.
        ScriptedMsgBox boxen({vbOK, vbOK});
        importiereNachPlan(inhalt);
        QCOMPARE(boxen.shown().size(), fehler.isEmpty() ? 1 : 2);
        if (!fehler.isEmpty()) {
            QVERIFY(boxen.shown()[0].text.contains(fehler));
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Daten importieren"));
        }
        QCOMPARE(boxen.shown().last().text, QStringLiteral("Die Datei ") + m_ordner->path() +
                                                QStringLiteral("kaputt.plt enthält keine lesbare Anlage und "
                                                               "wurde nicht importiert."));
        // After the final report the old plan, its name and its cleared flag all stay.
        QCOMPARE(File, QStringLiteral("alt.zqv"));
        QVERIFY(PultVorhanden);
        QVERIFY(w->Pult->isVisible());
        QCOMPARE(elementNrBei(3, 3), 101);
        QCOMPARE(elementNrBei(1, 1), 0);
        QCOMPARE(Geaendert, int16_t(0));
    }

    // A file that gives no plan is reported, and the open project stays with
    // its plan, its name and its modified flag: no save can then write an
    // empty project over the file that was never read.
    void loadWithoutPlanKeepsTheOpenProject_data() {
        QTest::addColumn<QByteArray>("inhalt"); // "<weg>": the file vanished before it could be read
        QTest::addColumn<int>("fehler");        // faults reported before
        QTest::newRow("verschwunden") << QByteArray("<weg>") << 1;
        QTest::newRow("leer") << QByteArray() << 0;
        // Lines ending in CR only, with sizes and a setting but no cells.
        QTest::newRow("ohne Zellen") << QByteArray("DimensionenX: 4\rDimensionenY: 4\rGrundeinst.LNCV18: 3\r")
                                     << 0;
    }
    void loadWithoutPlanKeepsTheOpenProject() {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, fehler);
        palette(101);
        klick(3, 3);
        Pfad = m_ordner->path();
        File = QStringLiteral("alt.zqv");
        Geaendert = 1;
        const QString datei = m_ordner->path() + QStringLiteral("neu.zqv");
        // For "<weg>" the file is never written, so the load finds it missing.
        if (inhalt != "<weg>") {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(inhalt);
        }
        ScriptedMsgBox boxen({vbNo, vbOK, vbOK}); // not saved; then the reports
        ScriptedFileDialog dialog({datei});
        w->PultLadenMenu->trigger();
        // The save question and the final report, plus a read-failure box between them when the
        // file is missing.
        QCOMPARE(boxen.shown().size(), 2 + fehler);
        if (fehler) {
            // The file that could not be read, told in the load's box.
            QCOMPARE(boxen.shown()[1].titel, QStringLiteral("Anlage laden"));
            QVERIFY(boxen.shown()[1].text.contains(QStringLiteral("kann nicht gelesen werden")));
        }
        QCOMPARE(boxen.shown().last().text,
                 QStringLiteral("Die Datei ") + datei +
                     QStringLiteral(" enthält keine lesbare Anlage und wurde nicht geladen."));
        // Nothing of the open project changes: its name, its flag, the turnout at (3, 3) and the
        // 30-column size all stay.
        QCOMPARE(Pfad + File, m_ordner->path() + QStringLiteral("alt.zqv"));
        QCOMPARE(Geaendert, int16_t(1));
        QCOMPARE(elementNrBei(3, 3), 101);
        QCOMPARE(int(DimensionenX), 30);
        QVERIFY(w->Pult->isVisible());
        QCOMPARE(w->InfoTxt1->text(), QString()); // no "Laden" left for a load that did not happen
        // The chosen file itself is left exactly as written, or absent.
        QCOMPARE(QFile::exists(datei), inhalt != "<weg>");
        if (inhalt != "<weg>") {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), inhalt);
        }
    }

    // ---------------------------------------------------------------- help

    void f1OpensHelpAtTheViewsChapter_data() {
        QTest::addColumn<int>("ansicht");
        QTest::addColumn<QString>("anker");
        QTest::newRow("plan") << 1 << "#Kapitel_2_5";
        QTest::newRow("LNCV table") << 3 << "#Kapitel_5_3";
    }
    void f1OpensHelpAtTheViewsChapter() {
        QFETCH(int, ansicht);
        QFETCH(QString, anker);
        EditModus = ansicht;
        ChangeEditMode();
        HilfeKapitel.clear();
        // Any key in the grid sets the help chapter of the current view, and only F1 opens the
        // help window.
        QTest::keyClick(w->Pult, Qt::Key_A);
        QCOMPARE(HilfeKapitel, anker); // set, but no window for another key
        QVERIFY(!frmHelp::instanz()->isVisible());
        QTest::keyClick(w->Pult, Qt::Key_F1);
        QVERIFY(frmHelp::instanz()->isVisible());
        // The page address is the program folder's help index with the view's anchor appended.
        QCOMPARE(frmHelp::seitenAdresse(), ProgrammOrdner() + QStringLiteral("Hilfe/index.html") + anker);
    }

    void helpCheckBoxSetsStartHilfe() {
        StartHilfe = 0;
        // 112 is the F1 code from the key-code table. The help opens with its check box unchecked,
        // matching StartHilfe 0.
        HelpF1(112);
        frmHelp* h = frmHelp::instanz();
        QVERIFY(!h->HelpChk->isChecked());
        // Clicking the box stores 1 in StartHilfe at once, before the window closes.
        h->HelpChk->click();
        QCOMPARE(StartHilfe, 1);
        h->close();
        // Closing the help leaves HilfeInit false.
        QVERIFY(!HilfeInit);
    }

private:
    // Imports a panel file with the given content over a plan named
    // "alt.zqv" that holds a turnout at (3, 3) and is saved.
    void importiereNachPlan(const QByteArray& inhalt) {
        // Shared setup for the import tests: a named, unmodified project with a turnout at (3, 3),
        // followed by the import of kaputt.plt with the given content.
        palette(101);
        klick(3, 3);
        Pfad = m_ordner->path();
        File = QStringLiteral("alt.zqv");
        Geaendert = 0;
        // The content is written and the file closed before the import reads it.
        QFile f(m_ordner->path() + QStringLiteral("kaputt.plt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        f.close();
        ScriptedFileDialog dialog({m_ordner->path() + QStringLiteral("kaputt.plt")});
        w->OVEImportMenu->trigger();
    }

    // The status text counts as the position display when it starts with " X: ".
    static bool InfoTxt_anzeigenSichtbar(const QString& t) { return t.startsWith(QStringLiteral(" X: ")); }
};

// Builds the application object and runs every private slot as a test, each between init and
// cleanup. The moc include below supplies the Q_OBJECT code.
QTEST_MAIN(TestMainWin)
#include "test_mainwin.moc"
