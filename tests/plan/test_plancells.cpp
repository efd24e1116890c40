// Placing, labelling and deleting elements in plan cells, and new plans.
#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "base/modulbindung.h"
#include "plan/editor.h"
#include "plan/gridstate.h"
#include "plan/moduldefaults.h"
#include "plan/plancells.h"
#include "stations/bhf.h"
#include "support/testsupport.h"

#include <QtTest>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {
// A small catalogue with one element of every kind the labels tell apart.
int idx(int elementNr) {
    return katalogIndex(elementNr);
}

void platziere(int x, int y, int elementNr) {
    Pult().setCurrent(x, y);
    SetzePultElement(idx(elementNr));
}

// A single sensor linked as the address view links it: input 1 at (x1, y1)
// holds the module address 21 and the input-2 address 22; input 2 at
// (x2, y2) carries the same article and both addresses and points to input 1.
void sensorPaar(int x1, int y1, int x2, int y2) {
    platziere(x1, y1, 830);
    platziere(x2, y2, 831);
    XYZelle& e1 = XY[x1][y1];
    XYZelle& e2 = XY[x2][y2];
    for (XYZelle* z : {&e1, &e2}) {
        z->ArtNr = 45280;
        z->BETR = 9;
        z->LNCV[0] = 21;
        z->LNCV[1] = 22;
    }
    e1.SenStat = 1;
    e1.SenX = int16_t(x2);
    e1.SenY = int16_t(y2);
    e2.SenStat = 2;
    e2.SenX = int16_t(x1);
    e2.SenY = int16_t(y1);
    SetzeText(x1, y1);
    SetzeText(x2, y2);
}

// How input 2 of a linked pair loses its input 1.
enum Freigabe {
    Eingang1Loeschen,     // the delete tool on input 1
    GleisUeberEingang1,   // a track placed over input 1
    ModulUeberEingang1,   // another module placed over input 1
    Eingang1Ausschneiden, // input 1 cut
    PlanOhneEingang1,     // the plan shrinks and input 1 falls off
    Eingang2Einfuegen,    // input 2 copied and pasted without input 1
    Eingang2Zurueck,      // undo brings input 2 back after input 1 left
};
} // namespace

class TestPlanCells : public QObject {
    Q_OBJECT
private slots:
    void init();
    void labels_data();
    void labels();
    void labelIgnoresCellsOutsideGrid();
    void placeDropsModuleDataAndSetsModified();
    void placingEmptiesEveryField_data();
    void placingEmptiesEveryField();
    void collectedPlanShowsTheSameAddressPictures();
    void cellPicturesOutliveTheirFolderAndName();
    void releasedInput2WaitsForItsInput1_data();
    void releasedInput2WaitsForItsInput1();
    void placingOverManagerDeletesItsStation();
    void deleteEmptyCellTakesUndo();
    void removingControllerHolderHandsOver();
    void placingOverControllerHolderHandsOver();
    void removingFurtherBlockKeepsHolder();
    void newPlanResetsEveryCell();
    void newPlanEmptiesEveryField_data();
    void newPlanEmptiesEveryField();
    void newPlanOfSameSizeEmptiesTheGrids();
    void newPlanTellsItsViewsOnceTheTableIsEmpty_data();
    void newPlanTellsItsViewsOnceTheTableIsEmpty();
    void gridKeepsCellsWhenResized();
    void gridLabelWritesWhatDiffers_data();
    void gridLabelWritesWhatDiffers();
    void gridLayout();
    void gridTellsCurrentCellOnce_data();
    void gridTellsCurrentCellOnce();
    void gridTellsOnlyChangedSizes();
};

void TestPlanCells::init() {
    loadTestCatalogueAndNewPlan();
}

void TestPlanCells::labels_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("artNr");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("betr");
    QTest::addColumn<int>("gleis");
    QTest::addColumn<QList<int>>("adr");    // ADR1..3
    QTest::addColumn<QList<int>>("sensor"); // SenStat, SenX, SenY
    QTest::addColumn<QString>("label");

    const QList<int> keine{0, 0, 0};
    QTest::newRow("turnout two addresses")
        << 101 << 0 << 0 << -1 << 0 << QList<int>{12, 13, 0} << keine << "12/13";
    // Addresses of every width, those whose texts are kept once made and
    // those beyond them.
    QTest::newRow("first kept address") << 101 << 0 << 0 << -1 << 0 << QList<int>{1, 0, 0} << keine << "1";
    QTest::newRow("last kept address") << 101 << 0 << 0 << -1 << 0 << QList<int>{4095, 0, 0} << keine << "4095";
    QTest::newRow("address beyond the kept") << 101 << 0 << 0 << -1 << 0 << QList<int>{4096, 0, 0} << keine << "4096";
    QTest::newRow("largest address") << 101 << 0 << 0 << -1 << 0 << QList<int>{32767, 0, 0} << keine << "32767";
    QTest::newRow("negative address") << 101 << 0 << 0 << -1 << 0 << QList<int>{-5, 0, 0} << keine << "";
    QTest::newRow("only second address")
        << 201 << 0 << 0 << -1 << 0 << QList<int>{0, 13, 0} << keine << "/13";
    QTest::newRow("signal three addresses")
        << 501 << 0 << 0 << -1 << 0 << QList<int>{5, 6, 7} << keine << "5/6/7";
    QTest::newRow("receiver empty") << 800 << 0 << 0 << -1 << 0 << keine << keine << "";
    QTest::newRow("receiver article") << 800 << 45260 << 0 << -1 << 0 << keine << keine << "45260";
    QTest::newRow("receiver article version") << 801 << 45270 << 2 << -1 << 0 << keine << keine << "45270-2";
    QTest::newRow("station track 3") << 800 << 45270 << 0 << 6 << 3 << keine << keine << "Bhfgl. 3";
    QTest::newRow("function without name") << 800 << 45270 << 0 << 15 << 0 << keine << keine << "";
    QTest::newRow("function far outside table") << 800 << 45270 << 0 << 99 << 2 << keine << keine << "";
    QTest::newRow("sensor 45280") << 830 << 45280 << 0 << 9 << 0 << keine << keine << "Einzels.45280";
    QTest::newRow("sensor other article") << 830 << 45160 << 0 << 9 << 0 << keine << keine << "Einzelsensor";
    QTest::newRow("input 2 linked") << 831 << 0 << 0 << -1 << 0 << keine << QList<int>{2, 5, 7}
                                    << QString::fromUtf8("X/Y \u2013\u203a 5/7");
    QTest::newRow("input 2 unlinked") << 831 << 0 << 0 << -1 << 0 << keine << keine << "";
    QTest::newRow("controller without article") << 840 << 0 << 0 << 20 << 1 << keine << keine << "UniSt.";
    QTest::newRow("controller block") << 840 << 45380 << 0 << 20 << 1 << keine << keine << "Block1";
    QTest::newRow("controller entry") << 840 << 45380 << 0 << 21 << 3 << keine << keine << "Block3/Einfm.";
    QTest::newRow("controller exit") << 840 << 45390 << 0 << 23 << 2 << keine << keine << "Block2/Ausfm.";
    QTest::newRow("track piece") << 1 << 0 << 0 << 5 << 0 << QList<int>{3, 0, 0} << keine << "";
}

void TestPlanCells::labels() {
    QFETCH(int, kind);
    QFETCH(int, artNr);
    QFETCH(int, version);
    QFETCH(int, betr);
    QFETCH(int, gleis);
    QFETCH(QList<int>, adr);
    QFETCH(QList<int>, sensor);
    QFETCH(QString, label);

    platziere(4, 6, kind);
    XYZelle& z = XY[4][6];
    z.ArtNr = artNr;
    z.Version = int16_t(version);
    z.BETR = int16_t(betr);
    z.GleisIDX = int16_t(gleis);
    z.ADR1 = int16_t(adr[0]);
    z.ADR2 = int16_t(adr[1]);
    z.ADR3 = int16_t(adr[2]);
    z.SenStat = int16_t(sensor[0]);
    z.SenX = int16_t(sensor[1]);
    z.SenY = int16_t(sensor[2]);
    Pult().setCurrent(1, 1);
    SetzeText(4, 6);
    QCOMPARE(Pult().textAt(6, 4), label);
    QCOMPARE(Pult().Col(), 4);
    QCOMPARE(Pult().Row(), 6);
    QCOMPARE(Pult().cell(6, 4).alignment, int(ElementKatalog[z.ElementIDX].TextPos));
    QCOMPARE(Pult().cell(6, 4).fontName, QStringLiteral("Arial"));
}

void TestPlanCells::labelIgnoresCellsOutsideGrid() {
    Pult().setCurrent(3, 3);
    SetzeText(0, 5);
    SetzeText(5, 0);
    SetzeText(31, 5);
    SetzeText(5, 31);
    QCOMPARE(Pult().Col(), 3);
    QCOMPARE(Pult().Row(), 3);

    // A negative cell is no header: it is reported as the caller's fault.
    TempProgramFolder ordner;
    for (auto [x, y] : {std::pair{-1, 5}, std::pair{5, -1}}) {
        ScriptedMsgBox boxen({vbOK});
        QVERIFY(!abgesichert(QStringLiteral("Test"), [&] { SetzeText(x, y); }));
        QCOMPARE(boxen.shown().size(), 1);
        QVERIFY(boxen.shown()[0].text.startsWith(QStringLiteral(" Fehler in : Funktionen : SetzeText\r\n")));
        QCOMPARE(Pult().Col(), 3);
        QCOMPARE(Pult().Row(), 3);
    }
}

void TestPlanCells::placeDropsModuleDataAndSetsModified() {
    platziere(2, 2, 800);
    XY[2][2].ArtNr = 45270;
    XY[2][2].LNCV[0] = 17;
    XY[2][2].ADR1 = 9;
    Geaendert = 0;
    platziere(2, 2, 800);
    QCOMPARE(Geaendert, int16_t(1));
    QCOMPARE(XY[2][2].ArtNr, 0);
    QCOMPARE(XY[2][2].LNCV[0], int16_t(0));
    QCOMPARE(XY[2][2].ADR1, int16_t(0));
    QCOMPARE(XY[2][2].BETR, int16_t(-1));
    QCOMPARE(XY[2][2].ElementIDX, int16_t(idx(800)));
    QCOMPARE(Pult().cell(2, 2).picture, QStringLiteral("/conf/empf.bmp"));
    QCOMPARE(PultAdr().cell(4, 2).picture, QStringLiteral("/conf/empf.bmp"));
}

void TestPlanCells::placingEmptiesEveryField_data() {
    QTest::addColumn<int>("vorher");
    QTest::addColumn<int>("nachher");
    QTest::newRow("Gleis über Weiche") << 101 << 1;
    QTest::newRow("Gleis über Gleis") << 1 << 1;
    QTest::newRow("Weiche über Gleis") << 1 << 101;
    QTest::newRow("Empfänger über Empfänger") << 800 << 800;
}

// Whatever a cell held before, placing an element leaves nothing of it but
// the new element: the first field, the last, and a value in between.
void TestPlanCells::placingEmptiesEveryField() {
    QFETCH(int, vorher);
    QFETCH(int, nachher);
    platziere(4, 3, vorher);
    XYZelle& z = XY[4][3];
    z.ArtNr = 45270;
    z.LNCV[LNCV_MAX] = 7;
    z.ADR1 = 9;
    z.SenY = 2;
    platziere(4, 3, nachher);
    XYZelle erwartet = LeerZelle;
    erwartet.ElementIDX = int16_t(idx(nachher));
    QCOMPARE(z.ArtNr, 0);
    QCOMPARE(z.LNCV[LNCV_MAX], int16_t(0));
    QCOMPARE(z.ADR1, int16_t(0));
    QCOMPARE(z.SenY, int16_t(0));
    QVERIFY(std::memcmp(&z, &erwartet, sizeof z) == 0);
}

// A load lays the plan out and places every cell while the plan grid
// collects its changes: the address grid then shows what placing and
// deleting cell by cell shows, with one refresh at the end and none before.
void TestPlanCells::collectedPlanShowsTheSameAddressPictures() {
    DimensionenX = 7;
    DimensionenY = 6;
    const auto planen = [] {
        neues_pult_setzen();
        SetzePultElementBei(3, 2, idx(800));
        SetzePultElementBei(6, 5, idx(101));
        SetzePultElementBei(1, 1, idx(1));
        SetzePultElementBei(6, 5, idx(1));
        LoeschePultElement(3, 2);
        SetzePultElementBei(4, 6, idx(800));
    };
    const auto bilder = [] {
        QStringList b;
        for (int x = 1; x <= DimensionenX; ++x)
            for (int y = 1; y <= DimensionenY; ++y)
                b << PultAdr().cell(3 * y - 2, x).picture + QLatin1Char('|') + Pult().cell(y, x).picture;
        return b;
    };
    // Something else in every cell first, so that laying out is seen too.
    for (int x = 1; x <= DimensionenX; ++x)
        for (int y = 1; y <= DimensionenY; ++y)
            SetzePultElementBei(x, y, idx(101));
    planen();
    const QStringList einzeln = bilder();
    QCOMPARE(einzeln[(4 - 1) * 6 + (6 - 1)], QStringLiteral("/conf/empf.bmp|/conf/empf.bmp"));
    QCOMPARE(einzeln[(3 - 1) * 6 + (2 - 1)], QStringLiteral("|"));

    for (int x = 1; x <= DimensionenX; ++x)
        for (int y = 1; y <= DimensionenY; ++y)
            SetzePultElementBei(x, y, idx(101));
    QSignalSpy zelle(&PultAdr(), &GridState::cellChanged);
    QSignalSpy alle(&PultAdr(), &GridState::contentsReset);
    PultSammeln(true);
    PultSammeln(true);
    planen();
    PultSammeln(false);
    // Laying the grid out may refresh it; the pictures wait for the outer end.
    const qsizetype angelegt = alle.count();
    PultSammeln(false);
    QCOMPARE(zelle.count(), 0);
    QCOMPARE(alle.count(), angelegt + 1);
    QCOMPARE(bilder(), einzeln);

    // Once collecting ends, a picture is shown at once again.
    SetzePultElementBei(2, 2, idx(800));
    QCOMPARE(PultAdr().cell(4, 2).picture, QStringLiteral("/conf/empf.bmp"));
    QCOMPARE(zelle.count(), 1);
}

// The cells keep the picture they were given when the configuration folder
// or the catalogue's picture changes afterwards, and the cells placed then
// show the new one, in the plan and in the address view.
void TestPlanCells::cellPicturesOutliveTheirFolderAndName() {
    const int k = idx(800);
    const QString alt = ElementBild(k);
    SetzePultElementBei(1, 1, k);
    // Folder and name made at run time, as a folder read from the settings is.
    ConfPfad = QStringLiteral("/anders") + QString::number(7) + QLatin1Char('/');
    SetzePultElementBei(2, 1, k);
    const QString ordner = ElementBild(k);
    ElementKatalog[size_t(k)].Bild = QStringLiteral("neu") + QString::number(8) + QStringLiteral(".bmp");
    SetzePultElementBei(3, 1, k);
    ConfPfad = QStringLiteral("/conf/");
    ElementKatalog[size_t(k)].Bild = QFileInfo(alt).fileName();
    SetzePultElementBei(4, 1, k);
    const QStringList erwartet = {alt, QStringLiteral("/anders7/") + QFileInfo(alt).fileName(),
                                  QStringLiteral("/anders7/neu8.bmp"), alt};
    QCOMPARE(ordner, erwartet[1]);
    for (int x = 1; x <= 4; ++x) {
        QCOMPARE(Pult().cell(1, x).picture, erwartet[x - 1]);
        QCOMPARE(PultAdr().cell(1, x).picture, erwartet[x - 1]);
    }
}

void TestPlanCells::releasedInput2WaitsForItsInput1_data() {
    QTest::addColumn<int>("weg");
    QTest::addColumn<QPoint>("eingang2"); // the input 2 that must end released
    const QPoint vorOrt(28, 4), eingefuegt(10, 10);
    QTest::newRow("delete input 1") << int(Eingang1Loeschen) << vorOrt;
    QTest::newRow("track over input 1") << int(GleisUeberEingang1) << vorOrt;
    QTest::newRow("module over input 1") << int(ModulUeberEingang1) << vorOrt;
    QTest::newRow("cut input 1") << int(Eingang1Ausschneiden) << vorOrt;
    QTest::newRow("plan shrinks below input 1") << int(PlanOhneEingang1) << vorOrt;
    QTest::newRow("paste input 2 without input 1") << int(Eingang2Einfuegen) << eingefuegt;
    QTest::newRow("undo input 2 after input 1 left") << int(Eingang2Zurueck) << vorOrt;
}

// An input 2 that lost its input 1 is an input 2 waiting to be linked again:
// the article and module address it carried were input 1's and leave with
// it; its own address stays.
void TestPlanCells::releasedInput2WaitsForItsInput1() {
    QFETCH(int, weg);
    QFETCH(QPoint, eingang2);
    sensorPaar(29, 4, 28, 4); // input 1 in the next-to-last column
    switch (weg) {
    case Eingang1Loeschen:
        Pult().setCurrent(29, 4);
        SetzePultElement(1);
        break;
    case GleisUeberEingang1:
        platziere(29, 4, 1);
        break;
    case ModulUeberEingang1:
        platziere(29, 4, 800);
        break;
    case Eingang1Ausschneiden:
        BereichAktiv = true;
        BereichX = 29;
        BereichY = 4;
        BereichDX = BereichDY = 0;
        Cntrl_C_X(88);
        break;
    case PlanOhneEingang1:
        DimensionenX = 28;
        Pultgroesse_anpassen(30, 30);
        break;
    case Eingang2Einfuegen:
        BereichAktiv = true;
        BereichX = 28;
        BereichY = 4;
        BereichDX = BereichDY = 0;
        Cntrl_C_X(0);
        // The copied input 2 keeps its pair.
        QCOMPARE(QPoint(XY[28][4].SenX, XY[28][4].SenY), QPoint(29, 4));
        QCOMPARE(XY[28][4].ArtNr, 45280);
        // Pasted into another plan: beside its pair, whose input 1 holds its
        // address, the copy would come without one.
        neues_pult_setzen();
        Pult().setCurrent(eingang2.x(), eingang2.y());
        Cntrl_V();
        break;
    case Eingang2Zurueck:
        Pult().setCurrent(28, 4);
        SetzePultElement(1);
        platziere(29, 4, 1); // placing takes no undo copy
        Cntrl_Z();
        break;
    }
    const int x = eingang2.x(), y = eingang2.y();
    const XYZelle& z = XY[x][y];
    QCOMPARE(z.ElementIDX, int16_t(idx(831)));
    QCOMPARE(z.ArtNr, 0);
    QCOMPARE(z.LNCV[0], int16_t(0));
    QCOMPARE(z.LNCV[1], int16_t(22));
    QCOMPARE(z.SenStat, int16_t(2));
    QCOMPARE(QPoint(z.SenX, z.SenY), QPoint(0, 0));
    QCOMPARE(Pult().textAt(y, x), QString::fromUtf8("X/Y \u2013\u203a 0/0"));
}

void TestPlanCells::placingOverManagerDeletesItsStation() {
    platziere(3, 3, 800);
    XY[3][3].BETR = 7;
    Bhf[4].Name = QStringLiteral("Nord");
    Bhf[4].EinfX = 3;
    Bhf[4].EinfY = 3;
    XY[3][3].BhfIDX = 4;
    platziere(3, 3, 800);
    QVERIFY(Bhf[4].Name.isEmpty());
    QCOMPARE(XY[3][3].BhfIDX, int16_t(0));
}

void TestPlanCells::deleteEmptyCellTakesUndo() {
    Pult().setCurrent(9, 9);
    SetzePultElement(1);
    QCOMPARE(Geaendert, int16_t(1));
    QCOMPARE(UndoGueltig, int16_t(-1));
    QCOMPARE(UndoX, 9);
    QCOMPARE(UndoY, 9);
    QCOMPARE(UndoElement, int16_t(LeerIDX));

    platziere(8, 8, 101);
    XY[8][8].ADR1 = 44;
    Pult().setCurrent(8, 8);
    SetzePultElement(1);
    QCOMPARE(UndoZelle.ADR1, int16_t(44));
    QCOMPARE(UndoElement, int16_t(idx(101)));
    QCOMPARE(XY[8][8].ElementIDX, int16_t(LeerIDX));
    QCOMPARE(Pult().cell(8, 8).picture, QString());
    QCOMPARE(Pult().textAt(8, 8), QString());
}

namespace {
void uniBlock(int x, int y, int gleis, int stat, int hx, int hy) {
    platziere(x, y, 840);
    XYZelle& z = XY[x][y];
    z.ArtNr = 45380;
    z.BETR = 20;
    z.GleisIDX = int16_t(gleis);
    z.SenStat = int16_t(stat);
    z.SenX = int16_t(hx);
    z.SenY = int16_t(hy);
}
} // namespace

void TestPlanCells::removingControllerHolderHandsOver() {
    uniBlock(10, 10, 1, 3, 10, 10);
    for (int n = 0; n <= LNCV_MAX; ++n)
        XY[10][10].LNCV[n] = int16_t(n + 1);
    uniBlock(12, 5, 2, 4, 10, 10); // scanned after (11, 20) since column 12 > 11
    uniBlock(11, 20, 3, 4, 10, 10);
    uniBlock(11, 2, 4, 4, 10, 10);

    LoeschePultElement(10, 10);

    // Column-then-row scan: (11, 2) comes first.
    const XYZelle& neu = XY[11][2];
    QCOMPARE(neu.SenStat, int16_t(3));
    QCOMPARE(neu.SenX, int16_t(11));
    QCOMPARE(neu.SenY, int16_t(2));
    QCOMPARE(neu.LNCV[0], int16_t(1));
    QCOMPARE(neu.LNCV[9], int16_t(10));
    for (int n = 10; n <= 19; ++n) // block 1 of the removed cell is cleared
        QCOMPARE(neu.LNCV[n], int16_t(0));
    QCOMPARE(neu.LNCV[20], int16_t(21));
    QCOMPARE(neu.LNCV[460], int16_t(461));
    for (auto [x, y] : {std::pair{11, 20}, std::pair{12, 5}}) {
        QCOMPARE(XY[x][y].SenStat, int16_t(4));
        QCOMPARE(XY[x][y].SenX, int16_t(11));
        QCOMPARE(XY[x][y].SenY, int16_t(2));
    }
    QCOMPARE(XY[10][10].ElementIDX, int16_t(LeerIDX));
}

// Placing an element over the holding block hands its role on as deleting does.
void TestPlanCells::placingOverControllerHolderHandsOver() {
    uniBlock(10, 10, 1, 3, 10, 10);
    XY[10][10].LNCV[0] = 5;
    XY[10][10].LNCV[25] = 77;
    uniBlock(14, 3, 2, 4, 10, 10);
    platziere(10, 10, 1);
    QCOMPARE(XY[14][3].SenStat, int16_t(3));
    QCOMPARE(XY[14][3].SenX, int16_t(14));
    QCOMPARE(XY[14][3].SenY, int16_t(3));
    QCOMPARE(XY[14][3].LNCV[0], int16_t(5));
    QCOMPARE(XY[14][3].LNCV[25], int16_t(77));
    QCOMPARE(XY[10][10].SenStat, int16_t(0));
    QCOMPARE(XY[10][10].ElementIDX, int16_t(idx(1)));
}

void TestPlanCells::removingFurtherBlockKeepsHolder() {
    uniBlock(10, 10, 1, 3, 10, 10);
    XY[10][10].LNCV[25] = 77;
    uniBlock(11, 10, 2, 4, 10, 10);
    LoeschePultElement(11, 10);
    QCOMPARE(XY[10][10].SenStat, int16_t(3));
    QCOMPARE(XY[10][10].LNCV[25], int16_t(77));
}

void TestPlanCells::newPlanResetsEveryCell() {
    DimensionenX = 50;
    DimensionenY = 50;
    neues_pult_setzen();
    platziere(45, 45, 800);
    XY[45][45].ArtNr = 45270;
    XY[99][99].ADR1 = 5; // even cells no plan has used
    Bhf[3].Name = QStringLiteral("Süd");
    Bhf_Anz = 1;

    DimensionenX = 30;
    DimensionenY = 30;
    neues_pult_setzen();
    DimensionenX = 50;
    DimensionenY = 50;
    QCOMPARE(XY[45][45].ArtNr, 0);
    QCOMPARE(XY[45][45].ElementIDX, int16_t(LeerIDX));
    QCOMPARE(XY[99][99].ADR1, int16_t(0));
    QVERIFY(Bhf[3].Name.isEmpty());
    QCOMPARE(Bhf_Anz, int16_t(0));
    QCOMPARE(AuswahlElement, int16_t(0));
    QVERIFY(PultVorhanden);
    QCOMPARE(Pult().Col(), 1);
    QCOMPARE(Pult().Row(), 1);
}

void TestPlanCells::newPlanEmptiesEveryField_data() {
    QTest::addColumn<int>("feld"); // byte offset in the cell
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    const int lncv = int(offsetof(XYZelle, LNCV));
    const struct {
        const char* name;
        int feld;
    } felder[] = {
        {"erstes Byte", 0},
        {"Element", int(offsetof(XYZelle, ElementIDX))},
        {"LNCV 0", lncv},
        {"LNCV 28, Byte 64", lncv + 2 * 28},
        {"LNCV 29", lncv + 2 * 29},
        {"LNCV 300", lncv + 2 * 300},
        {"LNCV 460", lncv + 2 * LNCV_MAX},
        {"ADR1", int(offsetof(XYZelle, ADR1))},
        {"letztes Byte", int(sizeof(XYZelle)) - 1},
    };
    for (const auto& f : felder) {
        QTest::addRow("%s im Plan", f.name) << f.feld << 4 << 3;
        QTest::addRow("%s, Zelle 0/0", f.name) << f.feld << 0 << 0;
        QTest::addRow("%s, Zelle 99/99", f.name) << f.feld << XY_MAX << XY_MAX;
    }
}

// Whatever byte of whatever cell of the table differs from the empty cell,
// a new plan leaves it empty, and leaves its neighbours so.
void TestPlanCells::newPlanEmptiesEveryField() {
    QFETCH(int, feld);
    QFETCH(int, x);
    QFETCH(int, y);
    auto* z = reinterpret_cast<unsigned char*>(&XY[x][y]);
    z[feld] = static_cast<unsigned char>(~z[feld]);
    neues_pult_setzen();
    for (const auto& [i, j] :
         {std::pair{x, y}, std::pair{std::max(x - 1, 0), y}, std::pair{x, std::min(y + 1, XY_MAX)}})
        QVERIFY2(std::memcmp(&XY[i][j], &LeerZelle, sizeof(XYZelle)) == 0,
                 qPrintable(QStringLiteral("%1/%2").arg(i).arg(j)));
}

void TestPlanCells::newPlanOfSameSizeEmptiesTheGrids() {
    // The grids keep their cells when the size stays: a new plan must still
    // show every cell empty, in both the plan and the address view.
    DimensionenX = 6;
    DimensionenY = 5;
    neues_pult_setzen();
    const GridCell leer = Pult().cell(2, 3);
    QCOMPARE(leer.fontName, QStringLiteral("Arial"));
    QCOMPARE(leer.fontSize, 8);
    QCOMPARE(leer.alignment, int(ElementKatalog[LeerIDX].TextPos));
    platziere(3, 2, 800);
    XY[3][2].BETR = 3;
    SetzeText(3, 2);
    platziere(6, 5, 1);
    QVERIFY(!Pult().cell(2, 3).text.isEmpty());
    QVERIFY(!PultAdr().cell(3 * 2 - 2, 3).picture.isEmpty());

    neues_pult_setzen();
    for (const auto& [x, y] : {std::pair{3, 2}, std::pair{6, 5}}) {
        const GridCell& z = Pult().cell(y, x);
        QVERIFY(z.picture.isEmpty());
        QCOMPARE(z.text, leer.text);
        QCOMPARE(z.alignment, leer.alignment);
        QCOMPARE(z.fontName, leer.fontName);
        QCOMPARE(z.fontSize, leer.fontSize);
        QVERIFY(PultAdr().cell(3 * y - 2, x).picture.isEmpty());
    }
    QCOMPARE(Pult().Col(), 1);
    QCOMPARE(Pult().Row(), 1);
}

void TestPlanCells::newPlanTellsItsViewsOnceTheTableIsEmpty_data() {
    QTest::addColumn<int>("nx");
    QTest::addColumn<int>("ny");
    QTest::newRow("same size") << 6 << 5;
    QTest::newRow("larger") << 12 << 9;
    QTest::newRow("smaller") << 3 << 2;
    QTest::newRow("whole table") << int(XY_MAX) << int(XY_MAX);
}

// A new plan laid out while its table is emptied elsewhere: a grid that
// changes its size tells its views at once (they show the grid, which
// holds nothing of the table); the batch of the cells' pictures and labels
// tells each view once more, and only once the table is empty, every cell
// of it (those of the old plan beyond the new size too), and every window
// bound to a module of the old plan finds it gone.
void TestPlanCells::newPlanTellsItsViewsOnceTheTableIsEmpty() {
    QFETCH(int, nx);
    QFETCH(int, ny);
    DimensionenX = 6;
    DimensionenY = 5;
    neues_pult_setzen();
    platziere(3, 2, 800);
    XY[3][2].ArtNr = 45260;
    XY[3][2].LNCV[0] = 7;
    SetzeText(3, 2);
    platziere(6, 5, 101);
    XY[6][5].ADR1 = 17;
    SetzeText(6, 5);
    const Modulbindung fenster = Modul_binden(3, 2);
    QVERIFY(fenster.gilt());
    DimensionenX = int16_t(nx);
    DimensionenY = int16_t(ny);
    // For each time a grid told its views: the table was empty and the
    // window's module gone then.
    QList<bool> plan, adressen;
    const auto leer = [&fenster] {
        for (int x = 0; x <= XY_MAX; ++x)
            for (int y = 0; y <= XY_MAX; ++y)
                if (std::memcmp(&XY[x][y], &LeerZelle, sizeof(XYZelle)) != 0) return false;
        return !fenster.gilt();
    };
    QObject ziel;
    QObject::connect(&Pult(), &GridState::contentsReset, &ziel, [&] { plan << leer(); });
    QObject::connect(&PultAdr(), &GridState::contentsReset, &ziel, [&] { adressen << leer(); });
    neues_pult_setzen();
    QCOMPARE(plan.count(true), 1);
    QCOMPARE(plan.last(), true);
    QCOMPARE(adressen.count(true), 1);
    QCOMPARE(adressen.last(), true);
    for (int x = 1; x <= nx; ++x)
        for (int y = 1; y <= ny; ++y) {
            QVERIFY(Pult().cell(y, x).picture.isEmpty());
            QCOMPARE(Pult().cell(y, x).text, ZellText(LeerZelle));
            QVERIFY(PultAdr().cell(3 * y - 2, x).picture.isEmpty());
        }
}

void TestPlanCells::gridKeepsCellsWhenResized() {
    // Each cell keeps its row and column when rows or columns come or go.
    GridState g;
    g.setRows(4);
    g.setCols(3);
    const auto name = [](int r, int c) { return QStringLiteral("%1/%2").arg(r).arg(c); };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            g.setTextAt(r, c, name(r, c));
    g.setCols(5);
    g.setRows(6);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c)
            QCOMPARE(g.textAt(r, c), r < 4 && c < 3 ? name(r, c) : QString());
    g.setRows(2);
    g.setCols(2);
    g.setRows(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            QCOMPARE(g.textAt(r, c), r < 2 ? name(r, c) : QString());
}

void TestPlanCells::gridLabelWritesWhatDiffers_data() {
    QTest::addColumn<QString>("schrift");
    QTest::addColumn<int>("groesse");
    QTest::addColumn<int>("ausrichtung");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("meldungen");
    QTest::newRow("nichts anders") << "Arial" << 8 << 3 << "a" << 0;
    QTest::newRow("Schrift") << "Courier" << 8 << 3 << "a" << 1;
    QTest::newRow("Größe") << "Arial" << 9 << 3 << "a" << 1;
    QTest::newRow("Ausrichtung") << "Arial" << 8 << 5 << "a" << 1;
    QTest::newRow("Text") << "Arial" << 8 << 3 << "b" << 1;
    QTest::newRow("alles") << "Courier" << 10 << 0 << "" << 1;
}

// A label written at once takes each of its parts, also when only one of
// them differs, and tells the views once, or not at all when nothing differs.
void TestPlanCells::gridLabelWritesWhatDiffers() {
    QFETCH(QString, schrift);
    QFETCH(int, groesse);
    QFETCH(int, ausrichtung);
    QFETCH(QString, text);
    QFETCH(int, meldungen);
    GridState g;
    g.setRows(3);
    g.setCols(3);
    g.setPictureAt(1, 2, QStringLiteral("bild.bmp"));
    g.setLabelAt(1, 2, QStringLiteral("Arial"), 8, 3, QStringLiteral("a"));
    QSignalSpy zelle(&g, &GridState::cellChanged);
    g.setLabelAt(1, 2, schrift, groesse, ausrichtung, text);
    const GridCell& z = g.cell(1, 2);
    QCOMPARE(z.fontName, schrift);
    QCOMPARE(z.fontSize, groesse);
    QCOMPARE(z.alignment, ausrichtung);
    QCOMPARE(z.text, text);
    QCOMPARE(z.picture, QStringLiteral("bild.bmp"));
    QCOMPARE(zelle.count(), meldungen);
    QCOMPARE(g.cell(2, 1).text, QString());
}

void TestPlanCells::gridLayout() {
    DimensionenX = 12;
    DimensionenY = 7;
    init_flexgrid();
    QCOMPARE(Pult().Cols(), 13);
    QCOMPARE(Pult().Rows(), 8);
    QCOMPARE(Pult().textAt(0, 0), QStringLiteral("Y/X"));
    QCOMPARE(Pult().textAt(0, 12), QStringLiteral(" 12"));
    QCOMPARE(Pult().textAt(7, 0), QStringLiteral(" 7"));
    QCOMPARE(Pult().colWidth(0), 30);
    QCOMPARE(Pult().rowHeight(0), 20);
    QCOMPARE(Pult().colWidth(5), 84);
    QCOMPARE(Pult().rowHeight(5), 54);

    QCOMPARE(PultAdr().Rows(), 22);
    QCOMPARE(PultAdr().textAt(0, 0), QStringLiteral("  Y / X"));
    QCOMPARE(PultAdr().colWidth(0), 90);
    QCOMPARE(PultAdr().textAt(19, 0), QStringLiteral(" 7"));
    QCOMPARE(PultAdr().textAt(20, 0), QStringLiteral("Adr:"));
    QCOMPARE(PultAdr().textAt(21, 0), QStringLiteral("Adr:"));
    QCOMPARE(PultAdr().rowHeight(19), 54);
    QCOMPARE(PultAdr().rowHeight(20), 13);

    QCOMPARE(Mon().Cols(), 13);
    QCOMPARE(Mon().colWidth(3), 40);
    QCOMPARE(Mon().rowHeight(3), 25);
    QCOMPARE(Mon().textAt(0, 0), QStringLiteral("Y/X"));
}

void TestPlanCells::gridTellsCurrentCellOnce_data() {
    QTest::addColumn<int>("stufen"); // batches around the moves, one in another
    QTest::addColumn<int>("zuege");  // moves of the current cell
    QTest::addColumn<int>("meldungen");
    QTest::newRow("ohne Sammeln") << 0 << 3 << 3;
    QTest::newRow("gesammelt") << 1 << 3 << 1;
    QTest::newRow("zweifach gesammelt") << 2 << 3 << 1;
    QTest::newRow("gesammelt, nicht bewegt") << 1 << 0 << 0;
}

// Within a batch the views learn where the current cell ends up, once, when
// the outer batch ends; outside a batch every move is told at once.
void TestPlanCells::gridTellsCurrentCellOnce() {
    QFETCH(int, stufen);
    QFETCH(int, zuege);
    QFETCH(int, meldungen);
    GridState g;
    g.setRows(5);
    g.setCols(5);
    QSignalSpy aktuell(&g, &GridState::currentChanged);
    for (int i = 0; i < stufen; ++i)
        g.beginUpdate();
    for (int i = 1; i <= zuege; ++i) {
        g.setCurrent(i, 4 - i);
        g.setTextAt(4 - i, i, QString::number(i));
    }
    for (int i = 0; i < stufen; ++i) {
        QCOMPARE(aktuell.count(), 0);
        g.endUpdate();
    }
    QCOMPARE(aktuell.count(), meldungen);
    if (meldungen > 0) QCOMPARE(aktuell.last(), (QVariantList{4 - zuege, zuege}));
    QCOMPARE(g.Row(), zuege > 0 ? 4 - zuege : 1);
    QCOMPARE(g.Col(), zuege > 0 ? zuege : 1);
}

// A column or row given the size it has changes nothing the views show;
// another size is told, at once or at the end of the batch.
void TestPlanCells::gridTellsOnlyChangedSizes() {
    GridState g;
    g.setRows(3);
    g.setCols(3);
    g.setColWidth(1, 50);
    g.setRowHeight(2, 30);
    QSignalSpy form(&g, &GridState::shapeChanged);
    QSignalSpy alle(&g, &GridState::contentsReset);
    g.setColWidth(1, 50);
    g.setRowHeight(2, 30);
    QCOMPARE(form.count(), 0);
    g.beginUpdate();
    g.setColWidth(1, 50);
    g.setRowHeight(2, 30);
    g.endUpdate();
    QCOMPARE(alle.count(), 0);
    g.beginUpdate();
    g.setColWidth(1, 50);
    g.setRowHeight(2, 31);
    g.endUpdate();
    QCOMPARE(alle.count(), 1);
    g.setColWidth(1, 51);
    QCOMPARE(form.count(), 1);
    QCOMPARE(g.colWidth(1), 51);
    QCOMPARE(g.rowHeight(2), 31);
}

QTEST_MAIN(TestPlanCells)
#include "test_plancells.moc"
