// Editing the plan with mouse and keys: palette, placing, block copy/cut/paste,
// undo, turning, tool tips and the pick requests.
#include "app/zustand.h"
#include "automation/zidokonfig.h"
#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "base/notifier.h"
#include "plan/editor.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "stations/bhf.h"
#include "support/testsupport.h"

#include <QtTest>

namespace {
// Kept apart from the shared test catalogue: entry 0 here is a plain track,
// so an empty palette cell selects it. The catalogue holds variants of
// several kinds, a 21-member rotation group, a group without a head and a
// group that mixes a signal with a receiver.
QString testKatalog() {
    // The fields are split by commas. The third field is the element number that kindAt and idx
    // use. The fifth field is 0 on a group head and names the head's number on each variant: for
    // example, Weiche rechts names 101. Waise names 99, and no line carries 99, which is what
    // turnWithoutHeadIsRefused relies on. Eleven lines carry 1 in the fourth field, matching the
    // eleven palette entries counted in paletteClick_data.
    QString t = QStringLiteral(R"(
gerade.bmp, Gerade, 1, 1, 0, 4, gerade_m.bmp
del.bmp, Entfernen, -99, 1, 0, 4, del_m.bmp
leer.bmp, Leer, 0, 0, 0, 4, leer_m.bmp
sel.bmp, Auswahl, -1, 1, 0, 4, sel_m.bmp
weiche.bmp, Weiche, 101, 1, 0, 5, weiche_m.bmp
weiche_r.bmp, Weiche rechts, 102, 0, 101, 5, weiche_r_m.bmp
empf.bmp, Empfänger, 800, 1, 0, 5, empf_m.bmp
empf_s.bmp, Empfänger gespiegelt, 801, 0, 800, 5, empf_s_m.bmp
es1.bmp, Einzelsensor Eingang 1, 830, 1, 0, 5, es1_m.bmp
es2.bmp, Einzelsensor Eingang 2, 831, 1, 0, 5, es2_m.bmp
uni.bmp, Universalsteuerung, 840, 1, 0, 5, uni_m.bmp
uni_s.bmp, Universalsteuerung gespiegelt, 841, 0, 840, 5, uni_s_m.bmp
kreuz.bmp, Kreuzung, 5, 1, 0, 4, kreuz_m.bmp
waise.bmp, Waise, 7, 0, 99, 4, waise_m.bmp
bsig.bmp, Blocksignal, 301, 1, 0, 5, bsig_m.bmp
bsigm.bmp, Blocksignal mit Melder, 820, 0, 301, 5, bsigm_m.bmp
bogen.bmp, Bogen, 50, 1, 0, 4, bogen_m.bmp
)");
    // Adds Bogen 1 to Bogen 20 with numbers 51 to 70, each naming head 50, so the group has 21
    // members. For example, v = 20 gives number 70, the last member, which turnSequence expects to
    // turn back to 50.
    for (int v = 1; v <= 20; ++v)
        t += QStringLiteral("bogen%1.bmp, Bogen %1, %2, 0, 50, 4, b_m.bmp\n").arg(v).arg(50 + v);
    // The generated variants go in before the closing line, so the catalogue reader sees them as
    // ordinary entries.
    return t + QStringLiteral("###\n");
}

// Maps an element number to its catalogue index, the value that ElementIDX, AuswahlElement and
// PalettenMap hold.
int idx(int elementNr) {
    return katalogIndex(elementNr);
}
// XY is indexed column first, so (x, y) is column x and row y, and the result is the element
// number, not the catalogue index.
int kindAt(int x, int y) {
    return ElementKatalog[XY[x][y].ElementIDX].ElementNr;
}

// Places through the editor's own call on the current cell, so the placement updates the grid
// picture and the editor state just as a user placement does.
void platziere(int x, int y, int elementNr) {
    Pult().setCurrent(x, y);
    SetzePultElement(idx(elementNr));
}

// Left press and release on a cell, as the window forwards a click.
void klick(int x, int y, int shift = 0) {
    // The mouse handlers take the row before the column, so y is passed ahead of x. Button 1 is
    // the left button.
    Pult_MouseDown(1, shift, y, x);
    Pult_MouseUp(1, shift, y, x);
}

// Drag with the selection tool from (x1, y1) to (x2, y2).
void ziehe(int x1, int y1, int x2, int y2) {
    Pult_MouseDown(1, 0, y1, x1);
    // Sets the selection end between press and release, as the grid does during a real drag, so
    // the release sees the full block.
    Pult().setSelectionEnd(x2, y2);
    Pult_MouseUp(1, 0, y2, x2);
}

void werkzeug(int elementNr) {
    // Scans the 9 × 6 palette map for the cell that holds exactly this element's catalogue index,
    // then clicks it as the user would.
    for (int c = 0; c < 9; ++c)
        for (int r = 0; r < 6; ++r)
            if (ElementKatalog[PalettenMap[c][r]].ElementNr == elementNr &&
                PalettenMap[c][r] == idx(elementNr)) {
                Elemente_Click(c, r);
                return;
            }
    // QFAIL records the failure and returns from this helper only.
    QFAIL("element not in the palette");
}

// Marks the block (x1, y1)-(x2, y2) with the selection tool, copies it (taste
// 0) or cuts it (88) and pastes it with its top left corner at (zx, zy).
void kopiereNach(int x1, int y1, int x2, int y2, int zx, int zy, int taste = 0) {
    // Selects the Auswahl entry (element -1), since block marking and the clipboard keys need the
    // selection tool.
    werkzeug(-1);
    ziehe(x1, y1, x2, y2);
    Cntrl_C_X(taste);
    // The current cell is the paste anchor: Cntrl_V puts the block's top left there.
    Pult().setCurrent(zx, zy);
    Cntrl_V();
}

// Single-sensor pair: input 1 at (x1, y1), input 2 at (x2, y2).
void sensorPaar(int x1, int y1, int x2, int y2) {
    // The link fields are written directly after placing, bypassing the dialogs. Input 1 gets
    // SenStat 1; input 2 gets SenStat 2 and points back at input 1 through SenX and SenY. Input
    // 1's own SenX and SenY stay as placing left them, and pasteRebasesLinksInsideBlock sets them
    // where needed.
    platziere(x1, y1, 830);
    XY[x1][y1].SenStat = 1;
    XY[x1][y1].ArtNr = 45290;
    // LNCV[0] is the value pasteRebasesLinksInsideBlock expects cleared when the pair is pasted
    // where its data is already in use.
    XY[x1][y1].LNCV[0] = 17;
    platziere(x2, y2, 831);
    XY[x2][y2].SenStat = 2;
    XY[x2][y2].SenX = int16_t(x1);
    XY[x2][y2].SenY = int16_t(y1);
}

// Universal controller: holding block at (hx, hy), a further block at (fx, fy).
void steuerung(int hx, int hy, int fx, int fy) {
    // The holding block has SenStat 3 and points at itself. The further block has SenStat 4 and
    // points at the holder. GleisIDX 1 and 2 tell the two blocks apart, and
    // pasteClearsLinksLeavingBlock checks that the 2 survives.
    platziere(hx, hy, 840);
    XYZelle& h = XY[hx][hy];
    h.ArtNr = 45380;
    h.SenStat = 3;
    h.SenX = int16_t(hx);
    h.SenY = int16_t(hy);
    h.GleisIDX = 1;
    // The controller values LNCV[0] and LNCV[25] sit on the holding block only. The tests check
    // that they move with it and vanish from a further block that is cut off from it.
    h.LNCV[0] = 50;
    h.LNCV[25] = 7;
    platziere(fx, fy, 841);
    XYZelle& f = XY[fx][fy];
    f.ArtNr = 45380;
    f.SenStat = 4;
    f.SenX = int16_t(hx);
    f.SenY = int16_t(hy);
    f.GleisIDX = 2;
}

// Station 1 with a station-track module at (x, y) on track 1.
void bahnhofsgleis(int x, int y) {
    // The link is recorded on both sides. Station 1 stores the cell in GleisX[1] and GleisY[1],
    // and the cell stores BhfIDX 1 and GleisIDX 1. The tests check each side separately after
    // paste, turn and undo.
    platziere(x, y, 800);
    Bhf[1].Name = QStringLiteral("Nord");
    Bhf[1].GleisAnz = 1;
    Bhf[1].GleisX[1] = int16_t(x);
    Bhf[1].GleisY[1] = int16_t(y);
    XY[x][y].BETR = 6;
    XY[x][y].BhfIDX = 1;
    XY[x][y].GleisIDX = 1;
    XY[x][y].ArtNr = 45270;
}

// Compared verbatim, including the CR LF and the padding spaces, so any change to the editor's
// message must be repeated here.
const QString PasteText = QStringLiteral("Der gespeicherter Teil kann hier nicht eingesetzt werden,\r\n"
                                         "         da er zu groß für diese Position ist!          ");
} // namespace

class TestEditor : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void paletteClick_data();
    void paletteClick();
    void placeShowsCellInStatusLine();
    void pressOutsidePlanDoesNothing_data();
    void pressOutsidePlanDoesNothing();
    void pickRequests_data();
    void pickRequests();
    void selectionToolOpensAutomationOfModule();
    void tableViewOpensLncvTableOfInput1();
    void toolTipFollowsMouse();
    void blockSelection_data();
    void blockSelection();
    void clipBoardFlags_data();
    void clipBoardFlags();
    void copyNeedsBlockOfTwoCells();
    void pasteRefusedWhenTooLarge_data();
    void pasteRefusedWhenTooLarge();
    void pasteCopiesDataOnlyOfAddressedElements();
    void cutClearsBlockWithoutUndo();
    void copyRefusesBlockWiderThanClipboard();
    void pasteRebasesLinksInsideBlock();
    void pasteClearsLinksLeavingBlock_data();
    void pasteClearsLinksLeavingBlock();
    void cutAndPasteOverlappingMovesLinks();
    void pasteOverModulesKeepsPastedLinks();
    void deleteKeyAndUndo();
    void undoOutsideTheShrunkenPlanIsDropped();
    void undoOfHoldingBlockRejoinsItsController();
    void undoClearsLinksWhosePartnerIsGone_data();
    void undoClearsLinksWhosePartnerIsGone();
    void ctrlKeys_data();
    void ctrlKeys();
    void turnKeepsModuleDataAndCanBeUndone();
    void turnSequence_data();
    void turnSequence();
    void turnAcrossKindsPlacesFreshElement();
    void turnWithoutHeadIsRefused();
    void rightClick_data();
    void rightClick();
};

void TestEditor::init() {
    // With this path, pictures resolve to names such as "/conf/weiche.bmp", which the tests
    // compare in full.
    ConfPfad = QStringLiteral("/conf/");
    // The test catalogue is loaded before the variables and the plan are reset, so the palette and
    // LeerIDX come from it.
    KatalogLesen(testKatalog());
    Init_Vars();
    Projekt_Zuruecksetzen();
    EditorZuruecksetzen();
    neues_pult_setzen();
    // Cleared last, so a test that checks Geaendert sees only its own edits and not the setup's.
    Geaendert = 0;
}

void TestEditor::cleanup() {
    // The hooks are lambdas that capture a test's locals by reference. Clearing them keeps a later
    // test from calling into a finished test's stack.
    ZidoKonfHook = nullptr;
    LNCVTabHook = nullptr;
    PultHilfeHook = nullptr;
}

void TestEditor::paletteClick_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("kind");
    // The pointer column holds the value Pult().mousePointer() must report after the click.
    QTest::addColumn<int>("pointer");
    QTest::addColumn<bool>("tool");
    QTest::addColumn<QString>("status");
    QTest::newRow("selection tool") << 2 << 0 << -1 << 1 << true << " Auswahl: Auswahl";
    QTest::newRow("delete tool") << 1 << 0 << -99 << 99 << false << " Auswahl: Entfernen";
    QTest::newRow("element") << 3 << 0 << 101 << 2 << false << " Auswahl: Weiche";
    // 11 palette entries: (2, 1) is the last one, (3, 1) is beyond it.
    QTest::newRow("beyond last entry") << 3 << 1 << 1 << 2 << false << " Auswahl: Gerade";
}

void TestEditor::paletteClick() {
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, kind);
    QFETCH(int, pointer);
    QFETCH(bool, tool);
    QFETCH(QString, status);
    // The flag is started at the opposite of the expected value, so the comparison proves that the
    // click set it.
    AuswahlWerkzeug = !tool;
    QSignalSpy info(&notifier(), &Notifier::infoText);
    QSignalSpy menus(&notifier(), &Notifier::menusGeaendert);
    Elemente_Click(col, row);
    QCOMPARE(ElementKatalog[AuswahlElement].ElementNr, kind);
    QCOMPARE(Pult().mousePointer(), pointer);
    QCOMPARE(AuswahlWerkzeug, tool);
    QCOMPARE(info.size(), 1);
    // The first signal argument must be 2 and the second the status text " Auswahl: " followed by
    // the element's name.
    QCOMPARE(info[0][0].toInt(), 2);
    QCOMPARE(info[0][1].toString(), status);
    // At least one menu update is required, not exactly one, since the click may refresh the menus
    // more than once.
    QVERIFY(menus.size() >= 1);
}

void TestEditor::placeShowsCellInStatusLine() {
    werkzeug(101);
    QSignalSpy info(&notifier(), &Notifier::infoText);
    // With an element chosen, a click places it. The status line then names the cell and its
    // element.
    klick(5, 7);
    QCOMPARE(kindAt(5, 7), 101);
    QCOMPARE(Pult().cellPicture(), QStringLiteral("/conf/weiche.bmp"));
    QCOMPARE(Geaendert, int16_t(1));
    QCOMPARE(info.last()[1].toString(), QStringLiteral(" X:  5 - Y:  7  : Weiche"));
    QVERIFY(EditMenus.EleDrehen);

    // The delete tool empties the cell: no name, turning is off.
    werkzeug(-99);
    klick(5, 7);
    QCOMPARE(XY[5][7].ElementIDX, int16_t(LeerIDX));
    QCOMPARE(info.last()[1].toString(), QStringLiteral(" X:  5 - Y:  7  : "));
    QVERIFY(!EditMenus.EleDrehen);
    // -1 marks an undo step as available. The tests later see it drop to 0 once Cntrl_Z has used
    // the step.
    QCOMPARE(UndoGueltig, int16_t(-1));
}

void TestEditor::pressOutsidePlanDoesNothing_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::newRow("header row") << 0 << 5;
    QTest::newRow("header column") << 5 << 0;
    QTest::newRow("corner") << 0 << 0;
    // Row and column 0 are headers, and cells run from 1 to 30 in the default plan. So -1, 0 and
    // 31 all lie outside.
    QTest::newRow("below last row") << -1 << 5;
    QTest::newRow("right of last column") << 5 << -1;
    QTest::newRow("past plan size") << 31 << 31;
}

void TestEditor::pressOutsidePlanDoesNothing() {
    QFETCH(int, row);
    QFETCH(int, col);
    werkzeug(101);
    Pult().setCurrent(3, 3);
    // Three presses check three paths in turn: a pending cell pick in the unlocked plan, a pending
    // module pick in the locked plan, and plain placing. None of them may finish a pick, edit the
    // plan or move the current cell away from (3, 3).
    MausAuswAktiv = true;
    Pult_MouseDown(1, 0, row, col);
    QVERIFY(!MausAuswFertig);
    MausAuswAktiv = false;
    PultOptGPLocked = true;
    ModulAuswAktiv = true;
    Pult_MouseDown(1, 0, row, col);
    QVERIFY(!ModulAuswFertig);
    PultOptGPLocked = false;
    ModulAuswAktiv = false;
    Pult_MouseDown(1, 0, row, col);
    QCOMPARE(Geaendert, int16_t(0));
    QCOMPARE(Pult().Col(), 3);
    QCOMPARE(Pult().Row(), 3);
}

void TestEditor::pickRequests_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("modul");
    QTest::addColumn<bool>("maus");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("modulDone");
    QTest::addColumn<bool>("mausDone");
    QTest::addColumn<bool>("edited");
    // Rows by path. A module pick finishes only when locked with the left button. A cell pick
    // finishes only when unlocked with the left button. An unlocked module pick is ignored and the
    // press places the switch. Views 2 and 3 neither pick nor place.
    QTest::newRow("locked, module pick, left") << 1 << true << true << false << 1 << true << false << false;
    QTest::newRow("locked, module pick, right") << 1 << true << true << false << 2 << false << false << false;
    QTest::newRow("locked, cell pick waits") << 1 << true << false << true << 1 << false << false << false;
    QTest::newRow("locked, no pick") << 1 << true << false << false << 1 << false << false << false;
    QTest::newRow("unlocked, cell pick, left") << 1 << false << false << true << 1 << false << true << false;
    QTest::newRow("unlocked, cell pick, right")
        << 1 << false << false << true << 2 << false << false << false;
    QTest::newRow("unlocked, module pick ignored")
        << 1 << false << true << false << 1 << false << false << true;
    QTest::newRow("address view") << 2 << false << false << true << 1 << false << false << false;
    QTest::newRow("table view") << 3 << false << false << true << 1 << false << false << false;
    QTest::newRow("table view locked") << 3 << true << true << false << 1 << false << false << false;
}

void TestEditor::pickRequests() {
    QFETCH(int, view);
    QFETCH(bool, locked);
    QFETCH(bool, modul);
    QFETCH(bool, maus);
    QFETCH(int, button);
    QFETCH(bool, modulDone);
    QFETCH(bool, mausDone);
    QFETCH(bool, edited);
    werkzeug(101);
    EditModus = view;
    PultOptGPLocked = locked;
    ModulAuswAktiv = modul;
    MausAuswAktiv = maus;
    Pult().setCurrent(8, 9);
    // The press goes to row 9, column 8, which is cell (8, 9), the current cell set just before.
    Pult_MouseDown(button, 0, 9, 8);
    QCOMPARE(ModulAuswFertig, modulDone);
    QCOMPARE(MausAuswFertig, mausDone);
    // A finished pick must report the pressed cell in its coordinates.
    if (modulDone) QCOMPARE(QPoint(ModulAuswX, ModulAuswY), QPoint(8, 9));
    if (mausDone) QCOMPARE(QPoint(MausAuswX, MausAuswY), QPoint(8, 9));
    QCOMPARE(kindAt(8, 9) == 101, edited);
}

void TestEditor::selectionToolOpensAutomationOfModule() {
    platziere(4, 6, 800);
    XY[4][6].BETR = 6;
    XY[4][6].BhfIDX = 3;
    XY[4][6].GleisIDX = 2;
    platziere(5, 6, 1);
    werkzeug(-1);
    int aufrufe = 0;
    // Stands in for the automation dialog. The hook gets the cell's BETR by reference, along with
    // the pick flag, and must see the module's position, station and track already stored in the
    // Akt globals.
    ZidoKonfHook = [&](int16_t& betr, bool pick) {
        ++aufrufe;
        QVERIFY(!pick);
        QCOMPARE(betr, int16_t(6));
        QCOMPARE(QPoint(AktModulX, AktModulY), QPoint(4, 6));
        QCOMPARE(AktBhf, int16_t(3));
        QCOMPARE(AktGleis, int16_t(2));
        betr = 2; // the dialog writes the cell's function through the reference
    };
    QSignalSpy info(&notifier(), &Notifier::infoText);
    klick(4, 6);
    QCOMPARE(aufrufe, 1);
    QCOMPARE(XY[4][6].BETR, int16_t(2));
    QCOMPARE(info.last()[1].toString(), QStringLiteral(" X:  4 - Y:  6  : Empfänger"));

    // A track element only updates the status line.
    Geaendert = 0;
    klick(5, 6);
    QCOMPARE(aufrufe, 1);
    QCOMPARE(kindAt(5, 6), 1);
    QCOMPARE(Geaendert, int16_t(0));
    QCOMPARE(info.last()[1].toString(), QStringLiteral(" X:  5 - Y:  6  : Gerade"));
}

void TestEditor::tableViewOpensLncvTableOfInput1() {
    sensorPaar(3, 3, 4, 5);
    platziere(6, 2, 800);
    platziere(6, 6, 1);
    // An input 2 whose input 1 went away: it has no LNCVs to show.
    platziere(8, 8, 831);
    XY[8][8].SenStat = 2;
    EditModus = 3;
    int offen = 0;
    LNCVTabHook = [&] { ++offen; };
    // offen is the cumulative count of LNCV tables opened, zx and zy the cell expected in
    // AktZelleX/Y, and boxen the number of message boxes expected.
    struct Fall {
        int x, y, offen, zx, zy, boxen;
    };
    // Cases in order. Input 2 at (4, 5) opens the table of its input 1 at (3, 3). The receiver
    // opens its own. The plain track opens nothing and leaves AktZelle at (6, 2). The orphaned
    // input 2 shows one message and opens nothing.
    for (const Fall& f :
         {Fall{4, 5, 1, 3, 3, 0}, Fall{6, 2, 2, 6, 2, 0}, Fall{6, 6, 2, 6, 2, 0}, Fall{8, 8, 2, 6, 2, 1}}) {
        // An empty script means no box may appear. Otherwise the box is answered with OK.
        ScriptedMsgBox box(f.boxen ? QList<int>{vbOK} : QList<int>{});
        Pult().setCurrent(f.x, f.y);
        // No bounds test here: the current cell counts, not the mouse cell.
        Pult_MouseDown(1, 0, 0, 0);
        QCOMPARE(offen, f.offen);
        QCOMPARE(QPoint(AktZelleX, AktZelleY), QPoint(f.zx, f.zy));
        QCOMPARE(int(box.shown().size()), f.boxen);
        if (f.boxen)
            QCOMPARE(box.shown()[0].text, QStringLiteral("Der Eingang 2 an Position 8, 8 ist mit keinem "
                                                         "Eingang 1 verbunden\rund hat daher kein Modul!"));
    }
}

void TestEditor::toolTipFollowsMouse() {
    platziere(2, 2, 101);
    GridState& p = Pult();
    // The first move onto the switch sets the tip text and records the tip cell (2, 2).
    Pult_MouseMove(2, 2);
    QCOMPARE(p.toolTipText(), QStringLiteral("Weiche"));
    QCOMPARE(QPoint(TipZelleX, TipZelleY), QPoint(2, 2));

    // Later moves that stay on the same cell or land on a header must leave the grid's properties
    // unchanged, so no propertiesChanged signal may fire.
    QSignalSpy props(&p, &GridState::propertiesChanged);
    Pult_MouseMove(2, 2);
    Pult_MouseMove(0, 2); // header: nothing
    Pult_MouseMove(2, 0);
    QCOMPARE(props.size(), 0);
    QCOMPARE(p.toolTipText(), QStringLiteral("Weiche"));

    Pult_MouseMove(3, 2); // empty cell shows the empty element's name
    QCOMPARE(p.toolTipText(), QStringLiteral("Leer"));
    platziere(4, 4, 1); // catalogue index 0: no tool tip
    Pult_MouseMove(4, 4);
    QCOMPARE(p.toolTipText(), QString());
    // Besides giving no text, a catalogue-index-0 element resets the tip cell to (0, 0).
    QCOMPARE(QPoint(TipZelleX, TipZelleY), QPoint(0, 0));
}

void TestEditor::blockSelection_data() {
    // The QRect is built from two points and is not normalised. left/top is always the drag start
    // and right/bottom the drag end, even when the drag runs up or left.
    QTest::addColumn<QRect>("drag"); // from (left, top) to (right, bottom) as dragged
    QTest::addColumn<bool>("aktiv");
    // The expected width and height are differences, not cell counts. For example, the drag (5, 6)
    // to (3, 4) gives x 3, y 4, DX 2 and DY 2.
    QTest::addColumn<QRect>("bereich"); // x, y, dx, dy
    QTest::newRow("down right") << QRect(QPoint(3, 4), QPoint(5, 6)) << true << QRect(3, 4, 2, 2);
    QTest::newRow("up left") << QRect(QPoint(5, 6), QPoint(3, 4)) << true << QRect(3, 4, 2, 2);
    QTest::newRow("one row") << QRect(QPoint(7, 2), QPoint(9, 2)) << true << QRect(7, 2, 2, 0);
    QTest::newRow("one column, upwards") << QRect(QPoint(1, 9), QPoint(1, 8)) << true << QRect(1, 8, 0, 1);
    QTest::newRow("single cell") << QRect(QPoint(4, 4), QPoint(4, 4)) << false << QRect();
}

void TestEditor::blockSelection() {
    QFETCH(QRect, drag);
    QFETCH(bool, aktiv);
    QFETCH(QRect, bereich);
    werkzeug(-1);
    // This first block makes the single-cell row show that a one-cell drag ends an existing block
    // rather than merely never starting one.
    ziehe(10, 10, 12, 12); // an earlier block is replaced or ended
    QVERIFY(BereichAktiv);
    ziehe(drag.left(), drag.top(), drag.right(), drag.bottom());
    QCOMPARE(BereichAktiv, aktiv);
    QCOMPARE(EditMenus.Copy, aktiv);
    QCOMPARE(EditMenus.Cut, aktiv);
    if (aktiv) QCOMPARE(QRect(BereichX, BereichY, BereichDX, BereichDY), bereich);
}

void TestEditor::clipBoardFlags_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("tool");
    QTest::addColumn<bool>("bereich");
    QTest::addColumn<bool>("ablage");
    QTest::addColumn<QList<bool>>("menus"); // copy, cut, paste, del, turn
    QTest::addColumn<int>("highlight");
    // Copy and cut are on only with the selection tool, a marked block and the unlocked plan view.
    // Choosing an element or locking turns them off, and highlight 1 appears only with the tool in
    // the unlocked plan view.
    QTest::newRow("tool, block, clipboard")
        << 1 << false << true << true << true << QList<bool>{true, true, true, true, true} << 1;
    QTest::newRow("tool, nothing selected")
        << 1 << false << true << false << false << QList<bool>{false, false, false, true, true} << 1;
    QTest::newRow("element chosen") << 1 << false << false << true << true
                                    << QList<bool>{false, false, false, true, true} << 0;
    QTest::newRow("locked") << 1 << true << true << true << true
                            << QList<bool>{false, false, false, false, false} << 0;
    // Other views leave delete and turn as they were (set to true before).
    QTest::newRow("table view") << 3 << true << true << true << true
                                << QList<bool>{false, false, false, true, true} << 0;
}

void TestEditor::clipBoardFlags() {
    QFETCH(int, view);
    QFETCH(bool, locked);
    QFETCH(bool, tool);
    QFETCH(bool, bereich);
    QFETCH(bool, ablage);
    QFETCH(QList<bool>, menus);
    QFETCH(int, highlight);
    // All flags start true, and the highlight starts at the opposite of its expected value, so
    // each comparison proves that ClipBoardFlags wrote it.
    EditMenus = {true, true, true, true, true};
    Pult().setHighLight(1 - highlight);
    EditModus = view;
    PultOptGPLocked = locked;
    AuswahlWerkzeug = tool;
    BereichAktiv = bereich;
    AblageGueltig = ablage;
    QSignalSpy spy(&notifier(), &Notifier::menusGeaendert);
    ClipBoardFlags();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(
        QList<bool>({EditMenus.Copy, EditMenus.Cut, EditMenus.Paste, EditMenus.Del, EditMenus.EleDrehen}),
        menus);
    QCOMPARE(Pult().highLight(), highlight);
}

void TestEditor::copyNeedsBlockOfTwoCells() {
    werkzeug(-1);
    platziere(2, 2, 101);
    ziehe(2, 2, 3, 2);
    // This copies a two-cell block, (2, 2)-(3, 2), so the clipboard holds the switch in
    // Ablage[0][0], its top left cell.
    Cntrl_C_X(0);
    QVERIFY(AblageGueltig);
    const int dx = AblageDX;
    klick(5, 5); // a single cell ends the block
    QVERIFY(!BereichAktiv);
    // Ctrl+C (key 67 with modifier 2) after the block has ended must leave the earlier clipboard
    // untouched, both its width and its contents.
    Pult_KeyUp(67, 2);
    QCOMPARE(AblageDX, dx);
    QCOMPARE(Ablage[0][0].ElementIDX, int16_t(idx(101)));
}

void TestEditor::pasteRefusedWhenTooLarge_data() {
    QTest::addColumn<int>("c0");
    QTest::addColumn<int>("r0");
    QTest::addColumn<bool>("fits");
    // A 3 × 2 block in a 30 × 30 plan.
    QTest::newRow("last column") << 30 << 5 << false;
    QTest::newRow("one column short") << 29 << 5 << false;
    QTest::newRow("exactly to the edge") << 28 << 29 << true;
    QTest::newRow("last row") << 5 << 30 << false;
}

void TestEditor::pasteRefusedWhenTooLarge() {
    QFETCH(int, c0);
    QFETCH(int, r0);
    QFETCH(bool, fits);
    for (int i = 0; i < 3; ++i)
        platziere(2 + i, 2, 101);
    werkzeug(-1);
    ziehe(2, 2, 4, 3);
    Cntrl_C_X(0);
    // The clipboard size is stored as differences: three columns give DX 2, and two rows give DY
    // 1.
    QCOMPARE(QPoint(AblageDX, AblageDY), QPoint(2, 1));
    Geaendert = 0;
    ScriptedMsgBox box(fits ? QList<int>{} : QList<int>{vbOK});
    Pult().setCurrent(c0, r0);
    Cntrl_V();
    QVERIFY(AblageGueltig);
    if (fits) {
        QCOMPARE(box.shown().size(), 0);
        QCOMPARE(kindAt(c0 + 2, r0), 101);
        // After a successful paste, the current cell moves to the block's bottom right, here (c0 +
        // 2, r0 + 1).
        QCOMPARE(QPoint(Pult().Col(), Pult().Row()), QPoint(c0 + 2, r0 + 1));
        return;
    }
    QCOMPARE(box.shown().size(), 1);
    QCOMPARE(box.shown()[0].titel, QStringLiteral("Fehler beim Einsetzen"));
    QCOMPARE(box.shown()[0].text, PasteText);
    QCOMPARE(box.shown()[0].stil, int(vbCritical));
    // A refused paste must change nothing: not the changed flag, not the current cell, not the
    // target cell.
    QCOMPARE(Geaendert, int16_t(0));
    QCOMPARE(QPoint(Pult().Col(), Pult().Row()), QPoint(c0, r0));
    QCOMPARE(XY[c0][r0].ElementIDX, int16_t(LeerIDX));
}

void TestEditor::pasteCopiesDataOnlyOfAddressedElements() {
    // Source block (2,2)-(4,2): switch with addresses, plain track, empty cell.
    platziere(2, 2, 101);
    XY[2][2].ADR1 = 12;
    XY[2][2].STATTAUSCH1 = 1;
    platziere(3, 2, 5);
    XY[3][2].ADR1 = 99; // plain elements carry nothing
    // Target: the empty cell's position holds a track that must stay.
    platziere(12, 10, 1);
    werkzeug(-1);
    ziehe(2, 2, 4, 2);
    Cntrl_C_X(0);
    Pult().setCurrent(10, 10);
    Geaendert = 0;
    Cntrl_V();
    QCOMPARE(kindAt(10, 10), 101);
    QCOMPARE(XY[10][10].ADR1, int16_t(12));
    QCOMPARE(XY[10][10].STATTAUSCH1, int16_t(1));
    // The pasted switch also gets its address shown as the cell text.
    QCOMPARE(Pult().textAt(10, 10), QStringLiteral("12"));
    QCOMPARE(kindAt(11, 10), 5);
    QCOMPARE(XY[11][10].ADR1, int16_t(0));
    QCOMPARE(kindAt(12, 10), 1);
    // The block is one row high, so the bottom right, and with it the new current cell, is (12,
    // 10).
    QCOMPARE(QPoint(Pult().Col(), Pult().Row()), QPoint(12, 10));
    QCOMPARE(Geaendert, int16_t(1));
    // The clipboard serves further pastes.
    Pult().setCurrent(10, 20);
    Cntrl_V();
    QCOMPARE(XY[10][20].ADR1, int16_t(12));
}

void TestEditor::cutClearsBlockWithoutUndo() {
    platziere(9, 9, 101);
    Pult().setCurrent(9, 9);
    // Placing the track over the switch through the editor makes the switch the pending undo step.
    SetzePultElement(1); // the undo now holds the switch at (9, 9)
    platziere(2, 2, 101);
    platziere(3, 2, 800);
    werkzeug(-1);
    ziehe(2, 2, 3, 2);
    Geaendert = 0;
    // 88 makes Cntrl_C_X cut. The cut empties both cells and their pictures but leaves the undo
    // step at (9, 9), so Cntrl_Z below brings back the switch there and not the cut cells.
    Cntrl_C_X(88);
    QCOMPARE(XY[2][2].ElementIDX, int16_t(LeerIDX));
    QCOMPARE(XY[3][2].ElementIDX, int16_t(LeerIDX));
    QCOMPARE(Pult().textAt(2, 3), QString());
    QVERIFY(Pult().cell(2, 2).picture.isEmpty());
    QCOMPARE(Geaendert, int16_t(1));
    QCOMPARE(QPoint(UndoX, UndoY), QPoint(9, 9));
    Cntrl_Z();
    QCOMPARE(kindAt(9, 9), 101);
    QCOMPARE(XY[2][2].ElementIDX, int16_t(LeerIDX));
}

void TestEditor::copyRefusesBlockWiderThanClipboard() {
    // A 60 × 60 plan allows blocks wider than the clipboard's 51 × 51.
    DimensionenX = 60;
    DimensionenY = 60;
    neues_pult_setzen();
    platziere(1, 1, 101);
    werkzeug(-1);
    ziehe(1, 1, 3, 3);
    // This first copy fills the clipboard with a 3 × 3 block (DX 2, DY 2), so the refused cut
    // below can be seen to leave it as it was.
    Cntrl_C_X(0);
    ScriptedMsgBox box({vbOK});
    ziehe(1, 1, 52, 2); // 52 columns wide
    // Cutting columns 1 to 52 is refused with a warning. The cut does not happen, so (1, 1) keeps
    // its switch.
    Cntrl_C_X(88);
    QCOMPARE(box.shown().size(), 1);
    QCOMPARE(box.shown()[0].titel, QStringLiteral("Fehler beim Kopieren"));
    QCOMPARE(box.shown()[0].stil, int(vbExclamation));
    QVERIFY(box.shown()[0].text.contains(QStringLiteral("51 × 51")));
    QCOMPARE(kindAt(1, 1), 101);
    QCOMPARE(QPoint(AblageDX, AblageDY), QPoint(2, 2));
    // Cells 1 to 51 make 51 columns and rows, the limit, stored as DX = DY = 50.
    ziehe(1, 1, 51, 51); // the largest block that fits
    Cntrl_C_X(0);
    QCOMPARE(QPoint(AblageDX, AblageDY), QPoint(50, 50));
}

void TestEditor::pasteRebasesLinksInsideBlock() {
    sensorPaar(2, 2, 3, 2);
    XY[2][2].SenX = 3; // input 1 names its input 2, as linking them leaves it
    XY[2][2].SenY = 2;
    XY[2][2].LNCV[1] = 18;
    XY[3][2].LNCV[1] = 18;
    steuerung(2, 3, 3, 3);
    // The block (2, 2)-(3, 3) is cut to (10, 10), a shift of +8 in each direction. So links inside
    // the block move with it: input 1's partner (3, 2) becomes (11, 10), and the holder (2, 3)
    // becomes (10, 11).
    kopiereNach(2, 2, 3, 3, 10, 10, 88);
    // The pasted input 2 points at the pasted input 1, and input 1 at it;
    // the pasted further block at the pasted holding block.
    QCOMPARE(QPoint(XY[10][10].SenX, XY[10][10].SenY), QPoint(11, 10));
    QCOMPARE(XY[11][10].SenStat, int16_t(2));
    QCOMPARE(QPoint(XY[11][10].SenX, XY[11][10].SenY), QPoint(10, 10));
    QCOMPARE(Pult().textAt(10, 11), QStringLiteral("X/Y ") + QChar(0x2013) + QChar(0x203A) + " 10/10");
    QCOMPARE(XY[10][11].SenStat, int16_t(3));
    QCOMPARE(QPoint(XY[10][11].SenX, XY[10][11].SenY), QPoint(10, 11));
    QCOMPARE(XY[10][11].LNCV[25], int16_t(7));
    QCOMPARE(XY[11][11].SenStat, int16_t(4));
    QCOMPARE(QPoint(XY[11][11].SenX, XY[11][11].SenY), QPoint(10, 11));
    // Pasted once more, the block finds its addresses taken: its modules
    // come as new ones, and what linked to them lets go.
    ScriptedMsgBox box({vbOK});
    // The clipboard still holds the block. This second paste at (20, 20) meets module data that
    // the first paste already placed.
    Pult().setCurrent(20, 20);
    Cntrl_V();
    QCOMPARE(box.shown().size(), 1);
    QCOMPARE(box.shown()[0].titel, QStringLiteral("Einsetzen"));
    QCOMPARE(box.shown()[0].text.count(QStringLiteral("schon an Position")),
             3); // input 1, input 2, controller
    // The pasted modules lose their addresses and link states. The further block keeps its
    // GleisIDX 2, as a plain field of its own.
    QCOMPARE(XY[20][20].LNCV[0], int16_t(0));
    QCOMPARE(XY[20][20].SenStat, int16_t(0));
    QCOMPARE(XY[21][20].LNCV[1], int16_t(0));
    QCOMPARE(XY[21][20].SenStat, int16_t(0));
    QCOMPARE(XY[20][21].LNCV[0], int16_t(0));
    QCOMPARE(XY[20][21].LNCV[25], int16_t(0));
    QCOMPARE(XY[21][21].SenStat, int16_t(0));
    QCOMPARE(XY[21][21].GleisIDX, int16_t(2));
}

void TestEditor::pasteClearsLinksLeavingBlock_data() {
    QTest::addColumn<int>("fall");
    QTest::addColumn<int>("senStat");
    // An input 2 without its input 1 waits for a new one.
    QTest::newRow("input 2 without its input 1") << 0 << 2;
    QTest::newRow("further block without its holder") << 1 << 0;
    QTest::newRow("station track module") << 2 << 0;
}

void TestEditor::pasteClearsLinksLeavingBlock() {
    QFETCH(int, fall);
    QFETCH(int, senStat);
    if (fall == 0)
        sensorPaar(1, 2, 2, 2);
    else if (fall == 1) {
        steuerung(1, 2, 2, 2);
        // A further block that once held a controller still carries its address.
        XY[2][2].LNCV[0] = 50;
        XY[2][2].LNCV[25] = 7;
    } else
        bahnhofsgleis(2, 2);
    platziere(3, 2, 1);
    // A snapshot taken before the copy, so the source cell can be checked as unchanged afterwards.
    // The copy uses key 0, so the source stays.
    const XYZelle original = XY[2][2];
    kopiereNach(2, 2, 3, 2, 10, 10);
    const XYZelle& z = XY[10][10];
    QCOMPARE(z.SenStat, int16_t(senStat));
    QCOMPARE(QPoint(z.SenX, z.SenY), QPoint(0, 0));
    QCOMPARE(z.BhfIDX, int16_t(0));
    QCOMPARE(z.ArtNr, original.ArtNr); // the module data came along
    if (fall == 1) {
        QCOMPARE(z.GleisIDX, int16_t(2)); // a controller's track input stays
        // It holds no controller: no address, no module file beside the
        // controller's own, no values of it.
        QCOMPARE(z.LNCV[0], int16_t(0));
        QCOMPARE(z.LNCV[25], int16_t(0));
    }
    if (fall == 2) {
        QCOMPARE(z.GleisIDX, int16_t(0));
        // The station still names the source cell. The pasted copy is not entered as a second
        // position of the station track.
        QCOMPARE(QPoint(Bhf[1].GleisX[1], Bhf[1].GleisY[1]), QPoint(2, 2));
        QCOMPARE(XY[2][2].BhfIDX, int16_t(1));
    }
    QCOMPARE(XY[2][2].SenStat, original.SenStat);
}

void TestEditor::cutAndPasteOverlappingMovesLinks() {
    // Move a sensor pair and a controller one column to the right: the
    // target overlaps the source.
    sensorPaar(5, 5, 6, 5);
    steuerung(5, 6, 6, 6);
    // Source (5, 5)-(6, 6) and target anchor (6, 5) overlap in column 6. The links must end up
    // shifted one column right, not pointing into cells the cut emptied or the paste overwrote.
    kopiereNach(5, 5, 6, 6, 6, 5, 88);
    QCOMPARE(XY[5][5].ElementIDX, int16_t(LeerIDX));
    QCOMPARE(XY[6][5].SenStat, int16_t(1));
    QCOMPARE(XY[7][5].SenStat, int16_t(2));
    QCOMPARE(QPoint(XY[7][5].SenX, XY[7][5].SenY), QPoint(6, 5));
    QCOMPARE(XY[6][6].SenStat, int16_t(3));
    QCOMPARE(QPoint(XY[6][6].SenX, XY[6][6].SenY), QPoint(6, 6));
    QCOMPARE(XY[6][6].LNCV[25], int16_t(7));
    QCOMPARE(XY[7][6].SenStat, int16_t(4));
    QCOMPARE(QPoint(XY[7][6].SenX, XY[7][6].SenY), QPoint(6, 6));
}

void TestEditor::pasteOverModulesKeepsPastedLinks() {
    // Input 2 left of its input 1; the paste target of input 1 holds another
    // pair's input 1, whose release must not reach the freshly pasted input 2.
    sensorPaar(3, 2, 2, 2);
    // This second pair puts its input 1 at (11, 10), the cell where the pasted input 1 lands. Its
    // input 2 sits at (12, 12), outside the target block.
    sensorPaar(11, 10, 12, 12);
    kopiereNach(2, 2, 3, 2, 10, 10, 88);
    QCOMPARE(XY[10][10].SenStat, int16_t(2));
    QCOMPARE(QPoint(XY[10][10].SenX, XY[10][10].SenY), QPoint(11, 10));
    QCOMPARE(XY[11][10].SenStat, int16_t(1));
    // The overwritten pair's input 2 lost its partner and waits for a new one.
    QCOMPARE(XY[12][12].SenStat, int16_t(2));
    QCOMPARE(QPoint(XY[12][12].SenX, XY[12][12].SenY), QPoint(0, 0));
}

void TestEditor::deleteKeyAndUndo() {
    platziere(4, 4, 101);
    XY[4][4].ADR1 = 33;
    SetzeText(4, 4);
    Pult().setCurrent(4, 4);
    // Key 46 is Delete. Only the bare key deletes: neither modifier 1 nor a locked plan may
    // delete.
    Pult_KeyUp(46, 1); // Shift+Delete is no delete
    QCOMPARE(kindAt(4, 4), 101);
    PultOptGPLocked = true;
    Pult_KeyUp(46, 0);
    QCOMPARE(kindAt(4, 4), 101);
    PultOptGPLocked = false;
    QSignalSpy undo(&notifier(), &Notifier::undoVerfuegbar);
    Pult_KeyUp(46, 0);
    QCOMPARE(XY[4][4].ElementIDX, int16_t(LeerIDX));
    QCOMPARE(UndoGueltig, int16_t(-1));
    QCOMPARE(undo.last()[0].toBool(), true);

    // The current cell is moved away first, to show that undo restores the cell it recorded, not
    // the current one, and leaves the current cell where it is.
    Pult().setCurrent(9, 9);
    Cntrl_Z();
    QCOMPARE(kindAt(4, 4), 101);
    QCOMPARE(XY[4][4].ADR1, int16_t(33));
    QCOMPARE(Pult().textAt(4, 4), QStringLiteral("33"));
    QCOMPARE(Pult().cell(4, 4).picture, QStringLiteral("/conf/weiche.bmp"));
    // The restored picture must reach both the plan grid and the address grid.
    QCOMPARE(PultAdr().cell(10, 4).picture, QStringLiteral("/conf/weiche.bmp"));
    QCOMPARE(QPoint(Pult().Col(), Pult().Row()), QPoint(9, 9));
    QCOMPARE(UndoGueltig, int16_t(0));
    QCOMPARE(undo.last()[0].toBool(), false);
    // Only one step.
    Pult().setCurrent(4, 4);
    SetzePultElement(idx(5));
    Cntrl_Z();
    QCOMPARE(kindAt(4, 4), 5);
}

void TestEditor::undoOfHoldingBlockRejoinsItsController() {
    steuerung(3, 3, 5, 5);
    XY[3][3].LNCV[12] = 33; // a setting of block 1, the holding block's own
    Pult().setCurrent(3, 3);
    // Removing the holding block makes the further block at (5, 5) the holder. It takes over the
    // controller but not LNCV[12], which belonged to the removed block 1.
    SetzePultElement(1); // block 2 at (5, 5) takes over the controller
    QCOMPARE(XY[5][5].SenStat, int16_t(3));
    QCOMPARE(XY[5][5].LNCV[12], int16_t(0));

    // Undo brings (3, 3) back as a further block of the new holder (5, 5), and returns block 1's
    // setting, 33, to the holder.
    Cntrl_Z();
    // One controller, one holding block: the restored block follows the new holder.
    const XYZelle& b = XY[3][3];
    QCOMPARE(b.SenStat, int16_t(4));
    QCOMPARE(b.SenX, int16_t(5));
    QCOMPARE(b.SenY, int16_t(5));
    const XYZelle& h = XY[5][5];
    QCOMPARE(h.SenStat, int16_t(3));
    QCOMPARE(h.LNCV[12], int16_t(33)); // block 1's settings are back
    QCOMPARE(h.LNCV[25], int16_t(7));
    QCOMPARE(h.LNCV[0], int16_t(50));
}

void TestEditor::undoOutsideTheShrunkenPlanIsDropped() {
    platziere(20, 18, 800);
    XY[20][18].LNCV[5] = 99;
    Pult().setCurrent(20, 18);
    SetzePultElement(1);
    QCOMPARE(UndoGueltig, int16_t(-1));
    DimensionenX = 12;
    DimensionenY = 12;
    // The plan is rebuilt as 12 × 12, so the undo step at (20, 18) now lies outside it.
    init_flexgrid();
    QSignalSpy undo(&notifier(), &Notifier::undoVerfuegbar);
    Pult().setCurrent(3, 3);
    // The out-of-plan step is discarded. Nothing is written there, the undo becomes unavailable
    // with a single false signal, and the current cell stays (3, 3).
    Cntrl_Z();
    QCOMPARE(XY[20][18].ElementIDX, int16_t(LeerIDX)); // nothing hidden beyond the edge
    QCOMPARE(XY[20][18].LNCV[5], int16_t(0));
    QCOMPARE(UndoGueltig, int16_t(0));
    QCOMPARE(undo.size(), 1);
    QCOMPARE(undo.last()[0].toBool(), false);
    QCOMPARE(QPoint(Pult().Col(), Pult().Row()), QPoint(3, 3));
}

void TestEditor::undoClearsLinksWhosePartnerIsGone_data() {
    QTest::addColumn<int>("fall");
    QTest::newRow("input 2 whose input 1 was cut") << 0;
    QTest::newRow("further block whose holder was cut") << 1;
    QTest::newRow("station track that left its station") << 2;
    QTest::newRow("input 2 whose input 1 found a new partner") << 3;
}

void TestEditor::undoClearsLinksWhosePartnerIsGone() {
    QFETCH(int, fall);
    // The removed and then restored cell is always (3, 2): input 2 in cases 0 and 3, the further
    // block in case 1, and the station track in case 2.
    if (fall == 0 || fall == 3)
        sensorPaar(2, 2, 3, 2);
    else if (fall == 1)
        steuerung(2, 2, 3, 2);
    else
        bahnhofsgleis(3, 2);
    Pult().setCurrent(3, 2);
    SetzePultElement(1);
    if (fall == 0 || fall == 1) {
        werkzeug(-1);
        ziehe(1, 2, 2, 2);
        // In cases 0 and 1, the partner at (2, 2) is cut with the block (1, 2)-(2, 2), so undo
        // restores (3, 2) with no partner left.
        Cntrl_C_X(88);
    } else if (fall == 3) {
        // In case 3, a new input 2 at (4, 4) claims input 1 at (2, 2) before the undo. The
        // restored input 2 must then let go, and (4, 4) must keep its link.
        platziere(4, 4, 831);
        XY[4][4].SenStat = 2;
        XY[4][4].SenX = 2;
        XY[4][4].SenY = 2;
    }
    Cntrl_Z();
    const XYZelle& z = XY[3][2];
    // Each case restores an element numbered 800 or above: 831, 841 or 800.
    QVERIFY(kindAt(3, 2) >= 800);
    // An input 2 without its input 1 waits for a new one.
    QCOMPARE(z.SenStat, int16_t(fall == 0 || fall == 3 ? 2 : 0));
    QCOMPARE(QPoint(z.SenX, z.SenY), QPoint(0, 0));
    QCOMPARE(z.BhfIDX, int16_t(0));
    if (fall == 2) QCOMPARE(z.GleisIDX, int16_t(0));
    if (fall == 3) QCOMPARE(XY[4][4].SenStat, int16_t(2));
}

void TestEditor::ctrlKeys_data() {
    QTest::addColumn<bool>("tool");
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("acts");
    // A key acts only with the selection tool, exactly modifier 2 (Ctrl without Shift), and the
    // plan unlocked. The help hook still receives every key code in each row.
    QTest::newRow("selection tool, Ctrl") << true << 2 << false << true;
    QTest::newRow("Ctrl+Shift") << true << 3 << false << false;
    QTest::newRow("no modifier") << true << 0 << false << false;
    QTest::newRow("element chosen") << false << 2 << false << false;
    QTest::newRow("locked") << true << 2 << true << false;
}

void TestEditor::ctrlKeys() {
    QFETCH(bool, tool);
    QFETCH(int, shift);
    QFETCH(bool, locked);
    QFETCH(bool, acts);
    QList<int> hilfe;
    PultHilfeHook = [&](int k) { hilfe << k; };
    platziere(2, 2, 101);
    platziere(3, 2, 101);
    Pult().setCurrent(8, 8);
    // Placing the track over the empty cell (8, 8) creates an undo step that the final Ctrl+Z can
    // consume, which sets UndoGueltig to 0.
    SetzePultElement(1); // undo: the empty cell (8, 8)
    werkzeug(-1);
    ziehe(2, 2, 3, 2);
    if (!tool) werkzeug(101);
    PultOptGPLocked = locked;

    Pult_KeyUp(67, shift); // copy
    QCOMPARE(AblageGueltig, acts);
    Pult().setCurrent(10, 10);
    Pult_KeyUp(86, shift); // paste
    // The block (2, 2)-(3, 2) pasted at (10, 10) puts its second switch at (11, 10).
    QCOMPARE(kindAt(11, 10) == 101, acts);
    Pult_KeyUp(88, shift); // cut
    // The block is still marked, so Ctrl+X removes the switch at (2, 2).
    QCOMPARE(kindAt(2, 2) != 101, acts);
    Pult_KeyUp(90, shift); // undo
    QCOMPARE(UndoGueltig == 0, acts);
    QCOMPARE(hilfe, QList<int>({67, 86, 88, 90}));
}

void TestEditor::turnKeepsModuleDataAndCanBeUndone() {
    bahnhofsgleis(5, 5);
    XY[5][5].LNCV[3] = 1234;
    XY[5][5].Version = 2;
    const XYZelle vorher = XY[5][5];
    Pult().setCurrent(5, 5);
    QSignalSpy undo(&notifier(), &Notifier::undoVerfuegbar);
    // 800 turns to its variant 801. The module values, the station link both ways, the picture and
    // the cell text must all carry over, and the turn records an undo step.
    ElementDrehen();
    QCOMPARE(kindAt(5, 5), 801);
    const XYZelle& z = XY[5][5];
    QCOMPARE(z.LNCV, vorher.LNCV);
    QCOMPARE(z.ArtNr, vorher.ArtNr);
    QCOMPARE(z.BETR, vorher.BETR);
    QCOMPARE(z.BhfIDX, int16_t(1));
    QCOMPARE(z.GleisIDX, int16_t(1));
    QCOMPARE(QPoint(Bhf[1].GleisX[1], Bhf[1].GleisY[1]), QPoint(5, 5));
    QCOMPARE(Pult().cell(5, 5).picture, QStringLiteral("/conf/empf_s.bmp"));
    QCOMPARE(Pult().textAt(5, 5), QStringLiteral("Bhfgl. 1"));
    QCOMPARE(UndoGueltig, int16_t(-1));
    QCOMPARE(undo.size(), 1);

    Cntrl_Z();
    QCOMPARE(kindAt(5, 5), 800);
    QCOMPARE(XY[5][5].LNCV, vorher.LNCV);
    QCOMPARE(XY[5][5].BhfIDX, int16_t(1));
    QCOMPARE(QPoint(Bhf[1].GleisX[1], Bhf[1].GleisY[1]), QPoint(5, 5));
    QCOMPARE(Pult().cell(5, 5).picture, QStringLiteral("/conf/empf.bmp"));

    // A sensor pair survives turning its input 1.
    sensorPaar(7, 7, 8, 7);
    Pult().setCurrent(7, 7);
    ElementDrehen();
    QCOMPARE(kindAt(7, 7), 830); // a group of one: the same element again
    QCOMPARE(XY[8][7].SenStat, int16_t(2));
    QCOMPARE(XY[7][7].SenStat, int16_t(1));
}

void TestEditor::turnSequence_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("kinds");
    // A variant turns back to its head. A group of one turns to itself. The 21-member group wraps
    // from 70 back to 50.
    QTest::newRow("pair") << 101 << QList<int>{102, 101, 102};
    QTest::newRow("group of one") << 5 << QList<int>{5, 5};
    QTest::newRow("controller") << 841 << QList<int>{840, 841};
    QTest::newRow("last of 21 goes to first") << 69 << QList<int>{70, 50, 51};
}

void TestEditor::turnSequence() {
    QFETCH(int, start);
    QFETCH(QList<int>, kinds);
    platziere(3, 3, start);
    for (int k : kinds) {
        Pult().setCurrent(3, 3);
        ElementDrehen();
        QCOMPARE(kindAt(3, 3), k);
    }
}

void TestEditor::turnAcrossKindsPlacesFreshElement() {
    // 301 and its variant 820 differ as elements, so turning places a fresh 820: its addresses
    // start at 0, while undo restores the 301 with both addresses.
    platziere(3, 3, 301);
    XY[3][3].ADR1 = 40;
    XY[3][3].ADR2 = 41;
    Pult().setCurrent(3, 3);
    ElementDrehen();
    QCOMPARE(kindAt(3, 3), 820);
    QCOMPARE(XY[3][3].ADR1, int16_t(0));
    Cntrl_Z();
    QCOMPARE(kindAt(3, 3), 301);
    QCOMPARE(XY[3][3].ADR2, int16_t(41));
}

void TestEditor::turnWithoutHeadIsRefused() {
    platziere(3, 3, 7);
    Pult().setCurrent(3, 3);
    // UndoGueltig is set to 0 first, so a recorded undo step would show as a change.
    UndoGueltig = 0;
    // Head 99 is not in the catalogue, so turning throws Laufzeitfehler and leaves the cell and
    // the undo state as they were.
    QVERIFY_THROWS_EXCEPTION(Laufzeitfehler, ElementDrehen());
    QCOMPARE(kindAt(3, 3), 7);
    QCOMPARE(UndoGueltig, int16_t(0));
    // An empty cell has nothing to turn: no failure, no undo.
    Pult().setCurrent(4, 4);
    ElementDrehen();
    QCOMPARE(XY[4][4].ElementIDX, int16_t(LeerIDX));
    QCOMPARE(UndoGueltig, int16_t(0));
}

void TestEditor::rightClick_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("turns");
    // Only a right click on a plan cell in the unlocked plan view turns. The cell (4, 1) checks
    // that the header row 0, in column 4, does not reach the first plan row.
    QTest::newRow("plan") << 1 << false << 6 << 4 << true;
    QTest::newRow("locked") << 1 << true << 6 << 4 << false;
    QTest::newRow("address view") << 2 << false << 6 << 4 << false;
    QTest::newRow("header") << 1 << false << 0 << 4 << false;
    QTest::newRow("beyond the plan") << 1 << false << -1 << 4 << false;
}

void TestEditor::rightClick() {
    QFETCH(int, view);
    QFETCH(bool, locked);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(bool, turns);
    platziere(4, 6, 101);
    platziere(4, 1, 101);
    Pult().setCurrent(2, 2);
    EditModus = view;
    PultOptGPLocked = locked;
    // Button 2 is the right button. Row 6, column 4 is the switch at (4, 6), which turns from 101
    // to 102 and becomes the current cell.
    Pult_MouseDown(2, 0, row, col);
    Pult_MouseUp(2, 0, row, col);
    QCOMPARE(kindAt(4, 6) == 102, turns);
    QCOMPARE(kindAt(4, 1), 101);
    if (turns) {
        QCOMPARE(QPoint(Pult().Col(), Pult().Row()), QPoint(4, 6));
        QVERIFY(EditMenus.EleDrehen);
    } else {
        // A right click that turns nothing leaves the current cell alone.
        QCOMPARE(QPoint(Pult().Col(), Pult().Row()), QPoint(2, 2));
    }
}

// Runs the tests without a GUI application. The moc output is included because TestEditor, with
// Q_OBJECT, is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestEditor)
#include "test_editor.moc"
