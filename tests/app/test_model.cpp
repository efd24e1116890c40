// The shared model: conversions, the start-up code tables, and the services
// of the neighbouring subsystems that the plan relies on (resetting a module,
// deleting and building stations).
#include "automation/zidokonfig.h"
#include "base/dialoge.h"
#include "base/globals.h"
#include "files/ovtabellen.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "routes/fs.h"
#include "stations/bhf.h"
#include "support/testsupport.h"

#include <QtTest>

namespace {
// Selects cell (x, y) on the plan and places the catalogue entry found for element number
// `elementNr` there; every helper and test below builds its modules through this.
void platziere(int x, int y, int elementNr) {
    Pult().setCurrent(x, y);
    SetzePultElement(katalogIndex(elementNr));
}

// A receiver module with article, addresses and every LNCV set.
XYZelle& empfaenger(int x, int y, int betr, int bhf, int gleis) {
    // The element is placed first and the cell filled afterwards, so the values set below are what
    // each test starts from. The returned reference points into XY, so callers can change the cell
    // further.
    platziere(x, y, 800);
    XYZelle& z = XY[x][y];
    z.ArtNr = 45260;
    z.Version = 1;
    z.ADR1 = 12;
    z.ADR2 = 13;
    // Each LNCV gets its own value, n + 100 (LNCV[0] = 100, LNCV[1] = 101, LNCV[127] = 227), so a
    // test can tell which LNCVs a reset kept and which it zeroed.
    for (int n = 0; n <= 127; ++n)
        z.LNCV[n] = int16_t(n + 100);
    z.BETR = int16_t(betr);
    z.BhfIDX = int16_t(bhf);
    z.GleisIDX = int16_t(gleis);
    z.BlkZustMeld = 1;
    return z;
}

// Counts the station records 1 to BHF_MAX that have a name. Record 0 is never counted, because a
// cell with station index 0 belongs to no station.
int benannteBahnhoefe() {
    int n = 0;
    for (int i = 1; i <= BHF_MAX; ++i)
        n += Bhf[i].Name.isEmpty() ? 0 : 1;
    return n;
}
} // namespace

class TestModel : public QObject {
    Q_OBJECT
private slots:
    void init();
    void conversions();
    void startupTables_data();
    void startupTables();
    void importTables_data();
    void importTables();

    void clearModulResetsReceiver_data();
    void clearModulResetsReceiver();
    void readingAManagerBackKeepsOneStation();
    void clearModulResetsWholeController();
    void makeBhfNamesAndCountsStation_data();
    void makeBhfNamesAndCountsStation();
    void makeBhfWithFullTableAsksNothingElse();
    void clrBhfFreesCellsAndRoutes();
};

// QtTest calls init before every test function and every data row, so each row starts with a new
// plan and the test catalogue.
void TestModel::init() {
    loadTestCatalogueAndNewPlan();
}

void TestModel::conversions() {
    // Signed and unsigned 16-bit values map onto each other as two's complement, checked at the
    // ends of the range: -1 ↔ 65535, -32768 ↔ 32768, while 32767 stays as it is.
    QCOMPARE(Int_to_Unsig(-1), 65535);
    QCOMPARE(Int_to_Unsig(0), 0);
    QCOMPARE(Int_to_Unsig(-32768), 32768);
    QCOMPARE(Unsig_to_Int(65535), -1);
    QCOMPARE(Unsig_to_Int(32768), -32768);
    QCOMPARE(Unsig_to_Int(32767), 32767);
    // Equal arguments are included so that a strict comparison inside Max or Min would still have
    // to return the shared value.
    QCOMPARE(Max(5, 5), 5);
    QCOMPARE(Max(3, 7), 7);
    QCOMPARE(Min(7, 7), 7);
}

void TestModel::startupTables_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("betr");
    QTest::addColumn<QString>("kurzname"); // of the function the code turns into
    // -1 means the code gives no function. Codes 9 and 12 both give function 8, and codes 13 and
    // 15 give none.
    QTest::newRow("0 none") << 0 << -1 << "";
    QTest::newRow("1 none") << 1 << -1 << "";
    QTest::newRow("2 speed") << 2 << 10 << "Fkten./Geschw.";
    QTest::newRow("3 single sensor") << 3 << 9 << "Einzelsensor";
    QTest::newRow("4 shuttle time") << 4 << 0 << "PV Zeit";
    QTest::newRow("5 shuttle signal") << 5 << 1 << "PV Sig";
    QTest::newRow("6 stop") << 6 << 2 << "Aufenthalt";
    QTest::newRow("7 block") << 7 << 3 << "Block";
    QTest::newRow("8 entry manager") << 8 << 7 << "Einfahrt";
    QTest::newRow("9 exit manager") << 9 << 8 << "Ausfahrt";
    QTest::newRow("12 exit manager") << 12 << 8 << "Ausfahrt";
    QTest::newRow("13 none") << 13 << -1 << "";
    QTest::newRow("15 none") << 15 << -1 << "";
}

void TestModel::startupTables() {
    QFETCH(int, code);
    QFETCH(int, betr);
    QFETCH(QString, kurzname);
    QCOMPARE(int(BetriebscodeZuFkt[code]), betr);
    // Only a real function index is used to look up FktKurzname, because -1 cannot index it. The
    // checks after this line run on every row.
    if (betr >= 0) QCOMPARE(FktKurzname[betr], kurzname);
    // The station functions that no read-back code gives, and the empty rest.
    QCOMPARE(FktKurzname[4], QStringLiteral("Einfahrt Bhf."));
    QCOMPARE(FktKurzname[5], QStringLiteral("Ausfahrt Bhf."));
    QCOMPARE(FktKurzname[6], QStringLiteral("Bhfgl."));
    QCOMPARE(FktKurzname[11], QString());
    QCOMPARE(FktKurzname[20], QString());
}

void TestModel::importTables_data() {
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("element");
    QTest::addColumn<int>("artikel");
    // -99 marks a panel element that the import drops, and element 0 with article 0 marks a number
    // the table does not list. Different panel numbers can lead to the same element, as 52, 401
    // and 711 all lead to 9.
    QTest::newRow("track 1") << 1 << 1 << 0;
    QTest::newRow("13 not listed") << 13 << 0 << 0;
    QTest::newRow("20") << 20 << 20 << 0;
    QTest::newRow("21 dropped") << 21 << -99 << 0;
    QTest::newRow("52 contact") << 52 << 9 << 0;
    QTest::newRow("110 turnout") << 110 << 110 << 45880;
    QTest::newRow("111 not listed") << 111 << 0 << 0;
    QTest::newRow("302 three-way") << 302 << 302 << 45880;
    QTest::newRow("401 contact with module") << 401 << 9 << 45880;
    QTest::newRow("403") << 403 << 9 << 45890;
    QTest::newRow("424 dropped") << 424 << -99 << 0;
    QTest::newRow("503 signal") << 503 << 501 << 45890;
    QTest::newRow("554 signal") << 554 << 552 << 45890;
    QTest::newRow("555 not listed") << 555 << 0 << 0;
    QTest::newRow("601 dropped") << 601 << -99 << 0;
    QTest::newRow("606 not listed") << 606 << 0 << 0;
    QTest::newRow("711") << 711 << 9 << 0;
    QTest::newRow("930 dropped") << 930 << -99 << 0;
    QTest::newRow("1000") << 1000 << 0 << 0;
}

void TestModel::importTables() {
    QFETCH(int, panel);
    QFETCH(int, element);
    QFETCH(int, artikel);
    // The panel number indexes both tables directly, so each row also checks that the tables reach
    // that index.
    QCOMPARE(int(OV_ElementNr[size_t(panel)]), element);
    QCOMPARE(int(OV_ArtNr[size_t(panel)]), artikel);
}

// Resetting a module keeps its identity and addresses, forgets function,
// station and function LNCVs, and takes it out of its station by function.
void TestModel::clearModulResetsReceiver_data() {
    QTest::addColumn<int>("betr");
    QTest::addColumn<bool>("bahnhofBleibt"); // the station record keeps its name
    // Only the general managers (7, 8) lose their station's name. The stop point uses station 0,
    // so record 3 is left alone.
    QTest::newRow("stop point") << 2 << true;
    QTest::newRow("station entry") << 4 << true;
    QTest::newRow("station track") << 6 << true;
    QTest::newRow("general entry manager") << 7 << false;
    QTest::newRow("general exit manager") << 8 << false;
}

void TestModel::clearModulResetsReceiver() {
    QFETCH(int, betr);
    QFETCH(bool, bahnhofBleibt);
    BhfSatz& b = Bhf[3];
    b.Name = QStringLiteral("Nord");
    b.GleisAnz = 2;
    // The record points at (5, 6) only in the field that matches the function: the entry for 4 and
    // 7, track 1 for 6. This lets the reset prove that it clears just that field.
    if (betr == 4 || betr == 7) {
        b.EinfX = 5;
        b.EinfY = 6;
    }
    if (betr == 6) {
        b.GleisX[1] = 5;
        b.GleisY[1] = 6;
    }
    empfaenger(5, 6, betr, betr == 2 ? 0 : 3, betr == 6 ? 1 : 0);

    Clear_Modul(5, 6);

    const XYZelle& z = XY[5][6];
    QCOMPARE(z.BETR, int16_t(-1));
    QCOMPARE(z.BhfIDX, int16_t(0));
    QCOMPARE(z.GleisIDX, int16_t(0));
    // LNCVs 0 and 1 keep 100 and 101, while 2 to 127 drop to 0.
    QCOMPARE(z.LNCV[0], int16_t(100));
    QCOMPARE(z.LNCV[1], int16_t(101));
    QCOMPARE(z.LNCV[2], int16_t(0));
    QCOMPARE(z.LNCV[13], int16_t(0));
    QCOMPARE(z.LNCV[127], int16_t(0));
    QCOMPARE(z.LNCV[128], int16_t(0)); // beyond the receiver's LNCVs: never set
    QCOMPARE(z.ArtNr, 45260);
    QCOMPARE(z.Version, int16_t(1));
    QCOMPARE(z.ADR1, int16_t(12));
    QCOMPARE(z.ADR2, int16_t(13));
    // textAt takes the row first, then the column. After the reset, the cell shows article and
    // version as "45260-1".
    QCOMPARE(Pult().textAt(6, 5), QStringLiteral("45260-1"));
    QCOMPARE(!b.Name.isEmpty(), bahnhofBleibt);
    // The module no longer stands in its station's record.
    QCOMPARE(b.EinfX, int16_t(0));
    QCOMPARE(b.GleisX[1], int16_t(0));
    // The track count drops from 2 to 1 only for the station-track row. The other rows never
    // registered a track.
    if (betr == 6) QCOMPARE(b.GleisAnz, int16_t(1));
}

// A read-back resets the manager module and builds its station anew; done
// again and again it must not use up the station table.
void TestModel::readingAManagerBackKeepsOneStation() {
    // No answers are scripted, and the test expects no box at all. Running more rounds than
    // BHF_MAX would use up the table, and with it raise the full-table box, if each round took a
    // new record.
    ScriptedMsgBox boxen;
    empfaenger(4, 4, 7, 0, 0);
    for (int runde = 0; runde < BHF_MAX + 2; ++runde) {
        Clear_Modul(4, 4);
        // Clear_Modul has just set BETR to -1. Make_bhf acts on the function read back from the
        // module, so the function must be put back first.
        XY[4][4].BETR = 7; // as read from the module
        Make_bhf(4, 4);
    }
    QCOMPARE(benannteBahnhoefe(), 1);
    QCOMPARE(boxen.shown().size(), 0);
    const int nr = XY[4][4].BhfIDX;
    QVERIFY(nr >= 1);
    // The name is built from the cell, "Einfahrmanager x - y".
    QCOMPARE(Bhf[nr].Name, QStringLiteral("Einfahrmanager 4 - 4"));
}

void TestModel::clearModulResetsWholeController() {
    auto block = [](int x, int y, int art, int gleis, int stat, int hx, int hy, int betr) -> XYZelle& {
        // Element 840 is the block placed for controller cells. LNCVs 0 to LNCV_MAX are set to n +
        // 1, so LNCV[5] = 6.
        platziere(x, y, 840);
        XYZelle& z = XY[x][y];
        z.ArtNr = art;
        z.GleisIDX = int16_t(gleis);
        z.SenStat = int16_t(stat);
        z.SenX = int16_t(hx);
        z.SenY = int16_t(hy);
        z.BETR = int16_t(betr);
        for (int n = 0; n <= LNCV_MAX; ++n)
            z.LNCV[n] = int16_t(n + 1);
        return z;
    };
    // Controller A: holding block (3, 3) with an entry-manager station, block (7, 2).
    block(3, 3, 45380, 1, 3, 3, 3, 21).BhfIDX = 2;
    Bhf[2].Name = QStringLiteral("Uni Einfahrt");
    Bhf[2].EinfX = 3;
    Bhf[2].EinfY = 3;
    // This block names (3, 3), the cell of the holding block, through SenX/SenY, while controller
    // B names itself at (9, 9). Clearing (7, 2) is expected to reset both cells that share (3, 3).
    block(7, 2, 45380, 2, 4, 3, 3, 20);
    // Controller B of the same article elsewhere stays as it is.
    block(9, 9, 45380, 1, 3, 9, 9, 23);

    Clear_Modul(7, 2);

    for (auto [x, y, gleis] : {std::tuple{3, 3, 1}, std::tuple{7, 2, 2}}) {
        const XYZelle& z = XY[x][y];
        QCOMPARE(z.LNCV[0], int16_t(1));
        QCOMPARE(z.LNCV[1], int16_t(0));
        QCOMPARE(z.LNCV[460], int16_t(0));
        // Both blocks end with function 20, including the holding block that had 21. Only LNCV[0]
        // survives, while track input and SenStat are kept per block.
        QCOMPARE(z.BETR, int16_t(20));
        QCOMPARE(z.BhfIDX, int16_t(0));
        QCOMPARE(z.GleisIDX, int16_t(gleis)); // the block keeps its track input
        QCOMPARE(z.SenStat, int16_t(x == 3 ? 3 : 4));
        QCOMPARE(Pult().textAt(y, x), QStringLiteral("Block") + QString::number(gleis));
    }
    // The station linked through the holding block's BhfIDX is freed, even though the reset was
    // started on the other block.
    QVERIFY(Bhf[2].Name.isEmpty());
    QCOMPARE(XY[9][9].LNCV[5], int16_t(6));
    QCOMPARE(XY[9][9].BETR, int16_t(23));
}

void TestModel::makeBhfNamesAndCountsStation_data() {
    QTest::addColumn<int>("betr");
    QTest::addColumn<QString>("name");
    QTest::newRow("entry") << 7 << "Einfahrmanager 12 - 3";
    QTest::newRow("exit") << 8 << "Ausfahrmanager 12 - 3";
}

void TestModel::makeBhfNamesAndCountsStation() {
    QFETCH(int, betr);
    QFETCH(QString, name);
    // Record 1 is taken and counted, so the first free record is 2 and the count goes from 1 to 2.
    Bhf[1].Name = QStringLiteral("belegt");
    Bhf_Anz = 1;
    empfaenger(12, 3, betr, 0, 0);
    Make_bhf(12, 3);
    QCOMPARE(XY[12][3].BhfIDX, int16_t(2)); // the first free record
    QCOMPARE(Bhf[2].Name, name);
    QCOMPARE(Bhf_Anz, int16_t(2));
    // A cell that already belongs to a station gets no second one.
    Make_bhf(12, 3);
    // The two named records are "belegt" and the new station, so the second call added nothing.
    QCOMPARE(benannteBahnhoefe(), 2);
    QCOMPARE(Bhf_Anz, int16_t(2));
}

void TestModel::makeBhfWithFullTableAsksNothingElse() {
    // Every record has a name, so Make_bhf finds no free one. The single scripted answer, vbOK,
    // closes the one box it shows.
    for (int i = 1; i <= BHF_MAX; ++i)
        Bhf[i].Name = QStringLiteral("B%1").arg(i);
    empfaenger(2, 2, 8, 0, 0);
    ScriptedMsgBox boxen({vbOK});
    Make_bhf(2, 2);
    QCOMPARE(boxen.shown().size(), 1);
    QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Achtung!"));
    QCOMPARE(boxen.shown()[0].stil, int(vbCritical | vbOKOnly));
    QCOMPARE(boxen.shown()[0].text,
             QStringLiteral("                  Max. Anzahl an Bahnhöfen erreicht!\r"
                            "Modul kann nicht mehr in die Bahnhofsverwaltung übernommen werden!"));
    QCOMPARE(XY[2][2].BhfIDX, int16_t(0));
}

void TestModel::clrBhfFreesCellsAndRoutes() {
    // Station 5 has an entry module at (2, 2) with function 4, track 1 at (3, 3) with function 6,
    // and route 7. Route 8 and cell (4, 4) belong to station 6 and must come through unchanged.
    BhfSatz& b = Bhf[5];
    b.Name = QStringLiteral("Süd");
    b.Typ = 1;
    b.GleisAnz = 1;
    b.EinfBenutzen = b.AusfBenutzen = b.UmfBenutzen = 1;
    b.UmfMagAdr = 44;
    b.EinfX = 2;
    b.EinfY = 2;
    b.GleisX[1] = 3;
    b.GleisY[1] = 3;
    b.EinfFS[1] = 7;
    FS[7].BhfNr = 5;
    FS[7].Name = QStringLiteral("Einfahrt Gleis 1");
    FS[8].BhfNr = 6; // another station's route
    empfaenger(2, 2, 4, 5, 0);
    empfaenger(3, 3, 6, 5, 1);
    empfaenger(4, 4, 6, 6, 1); // another station's track
    Bhf_Anz = 5;

    // Station index 0 names no station, so nothing is cleared.
    Clr_Bhf(0); // nothing
    QCOMPARE(b.Name, QStringLiteral("Süd"));

    Clr_Bhf(5);
    QVERIFY(b.Name.isEmpty());
    QCOMPARE(b.GleisAnz, int16_t(0));
    QCOMPARE(b.EinfBenutzen + b.AusfBenutzen + b.UmfBenutzen, 0);
    // The station type is kept, while name, tracks, use flags and bypass address are cleared.
    // Bhf_Anz stays at 5 after the clear.
    QCOMPARE(b.Typ, int16_t(1));
    QCOMPARE(b.UmfMagAdr, int16_t(0)); // the bypass goes with the entry manager
    QCOMPARE(Bhf_Anz, int16_t(5));
    for (auto [x, y] : {std::pair{2, 2}, std::pair{3, 3}}) {
        QCOMPARE(XY[x][y].BETR, int16_t(-1));
        QCOMPARE(XY[x][y].BhfIDX, int16_t(0));
        QCOMPARE(XY[x][y].GleisIDX, int16_t(0));
        // Each freed cell goes back to showing its article and version.
        QCOMPARE(Pult().textAt(y, x), QStringLiteral("45260-1"));
    }
    QCOMPARE(FS[7].BhfNr, int16_t(0));
    QVERIFY(FS[7].Name.isEmpty());
    QCOMPARE(FS[8].BhfNr, int16_t(6));
    QCOMPARE(XY[4][4].BhfIDX, int16_t(6));
    QCOMPARE(XY[4][4].BETR, int16_t(6));
}

// QTEST_MAIN supplies main. The class is declared in this .cpp with Q_OBJECT, so the file's own
// moc output has to be included here.
QTEST_MAIN(TestModel)
#include "test_model.moc"
