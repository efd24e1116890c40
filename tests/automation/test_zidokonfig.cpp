// The function assignment without its windows: which clicked cell a pick
// takes for which function, what an assignment stores, the module reset,
// and what the single-module dialogs read and write.
#include "app/zustand.h"
#include "automation/lncvlayout.h"
#include "automation/zidokonfig.h"
#include "base/elementarten.h"
#include "base/globals.h"
#include "stations/bhf.h"
#include "support/testsupport.h"

#include <QtTest>

// Exercises the ZIDO function assignment directly against the global grid XY and the station table
// Bhf, with no windows involved. Each test starts from the fresh plan built in init and places
// cells and stations through the two helpers. It then calls one entry point of the assignment,
// such as the pick verdict, the store, the module reset or the dialog read, check and write, and
// inspects cells, stations and the Geaendert flag afterwards. The metatype declaration lets
// ZidUrteil verdicts travel through QTest data columns.
Q_DECLARE_METATYPE(ZidUrteil)

namespace {
// A module cell of kind `kind` with article `art` at (x, y).
XYZelle& modul(int x, int y, int kind, int32_t art, int16_t senStat = 0) {
    // The helper writes straight into the shared grid, so each call overwrites whatever an earlier
    // row left at (x, y), and it hands back a reference the test keeps editing.
    XYZelle& z = XY[size_t(x)][size_t(y)];
    z.ElementIDX = int16_t(katalogIndex(kind));
    z.ArtNr = art;
    z.SenStat = senStat;
    // BETR goes back to the empty cell's value, so no function from an earlier test survives on a
    // reused cell.
    z.BETR = LeerZelle.BETR;
    return z;
}

// Station `nr` named `name` with entry module (ex, ey).
BhfSatz& station(int nr, const char* name) {
    BhfSatz& b = Bhf[size_t(nr)];
    // Value-initialising the record clears the entry, exit and track slots left by earlier tests
    // before the name is set. Later checks read a non-empty Name as the sign that the station
    // still exists.
    b = BhfSatz{};
    b.Name = QString::fromUtf8(name);
    return b;
}
} // namespace

class TestZidoKonfig : public QObject {
    Q_OBJECT

private slots:
    void init() {
        loadTestCatalogueAndNewPlan();
        // The project reset runs between two loads, so the test catalogue and a new plan are in
        // place after it.
        Projekt_Zuruecksetzen();
        loadTestCatalogueAndNewPlan();
        // Geaendert is zeroed last, so a test that checks it sees only the change made by its own
        // call.
        Geaendert = 0;
    }

    // ---------------------------------------------------------------- the pick

    void pickJudgesTheCellForTheFunction_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("senStat");
        QTest::addColumn<int>("fkt");
        QTest::addColumn<ZidUrteil>("urteil");
        QTest::addColumn<int>("danach"); // Fkt after the verdict
        // Short names keep the rows readable: e is a receiver, s an input 1 single sensor and u a
        // controller block.
        const int e = ElementEmpfaengerErster, s = ElementEingang1Waagerecht, u = ElementUniBlockWaagerecht;
        using U = ZidUrteil;
        QTest::newRow("receiver, stop point") << e << int(Artikel45160) << 0 << 2 << U::Angenommen << 2;
        QTest::newRow("receiver, function 10") << e << int(Artikel45160) << 0 << 10 << U::Angenommen << 10;
        QTest::newRow("receiver, reset") << e << int(Artikel45160) << 0 << -1 << U::Angenommen << -1;
        // Without an article a receiver is ignored even for a function it otherwise accepts.
        QTest::newRow("receiver without article") << e << 0 << 0 << 2 << U::Ignoriert << 2;
        QTest::newRow("receiver, single-sensor function")
            << e << int(Artikel45160) << 0 << 9 << U::NurEinzelsensor << 9;
        // Code 99 is ignored on a receiver, yet further below Zid_Fragetext(99) still builds a
        // prompt for it.
        QTest::newRow("receiver, bypass request") << e << int(Artikel45160) << 0 << 99 << U::Ignoriert << 99;
        QTest::newRow("single sensor, function 9") << s << int(Artikel45280) << 1 << 9 << U::Angenommen << 9;
        QTest::newRow("single sensor, block") << s << int(Artikel45280) << 1 << 3 << U::NurDoppelsensor << 3;
        QTest::newRow("single sensor, reset") << s << int(Artikel45280) << 1 << -1 << U::Angenommen << -1;
        // A receiver cell whose SenStat is 3 is ignored.
        QTest::newRow("sensor link 3 on a receiver") << e << int(Artikel45160) << 3 << 2 << U::Ignoriert << 2;
        // For a controller the verdict can rewrite the function in place: block 3 comes back as 20
        // and exit manager 8 as 23. Entry manager 7 yields a question instead of plain acceptance,
        // and the block row passes with article 0, unlike the receiver without article.
        QTest::newRow("controller, block") << u << 0 << 3 << 3 << U::Angenommen << 20;
        QTest::newRow("controller, entry manager")
            << u << int(Artikel45380) << 3 << 7 << U::UniEinfahrFrage << 7;
        QTest::newRow("controller, exit manager") << u << int(Artikel45380) << 3 << 8 << U::Angenommen << 23;
        QTest::newRow("controller, reset") << u << int(Artikel45380) << 3 << -1 << U::Angenommen << -1;
        QTest::newRow("controller, shuttle") << u << int(Artikel45380) << 3 << 0 << U::NurZidoModule << 0;
        QTest::newRow("turnout") << int(ElementDKWSteigend) << 0 << 0 << 2 << U::Ignoriert << 2;
        QTest::newRow("empty cell") << int(ElementLeer) << 0 << 0 << 2 << U::Ignoriert << 2;
    }
    void pickJudgesTheCellForTheFunction() {
        QFETCH(int, kind);
        QFETCH(int, art);
        QFETCH(int, senStat);
        QFETCH(int, fkt);
        QFETCH(ZidUrteil, urteil);
        QFETCH(int, danach);
        // Every row uses cell (3, 3). The function is passed as an int16_t variable because the
        // verdict may change it, which the check against danach catches.
        XYZelle& z = modul(3, 3, kind, art, int16_t(senStat));
        int16_t f = int16_t(fkt);
        QCOMPARE(Zid_Zelle_beurteilen(f, z), urteil);
        QCOMPARE(int(f), danach);
    }

    // A single sensor's input 2 holds no module of its own: linked to its
    // input 1 it takes function 9 and the reset; without (released, waiting
    // with an article, or naming a cell that is no input 1) it takes
    // neither, and the refusal says why.
    void input2NeedsItsInput1_data() {
        QTest::addColumn<int>("partner"); // element at (3, 5) that the input 2 names, 0 none
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("fkt");
        QTest::addColumn<ZidUrteil>("urteil");
        const int e1 = ElementEingang1Waagerecht;
        using U = ZidUrteil;
        QTest::newRow("linked, function 9") << e1 << int(Artikel45280) << 9 << U::Angenommen;
        QTest::newRow("linked, reset") << e1 << int(Artikel45280) << -1 << U::Angenommen;
        QTest::newRow("waiting, function 9") << 0 << int(Artikel45280) << 9 << U::OhnePartner;
        QTest::newRow("waiting, reset") << 0 << int(Artikel45280) << -1 << U::OhnePartner;
        QTest::newRow("released, function 9") << 0 << 0 << 9 << U::OhnePartner;
        QTest::newRow("naming a receiver, function 9")
            << int(ElementEmpfaengerErster) << int(Artikel45280) << 9 << U::OhnePartner;
        QTest::newRow("waiting, block") << 0 << int(Artikel45280) << 3 << U::NurDoppelsensor;
    }
    void input2NeedsItsInput1() {
        QFETCH(int, partner);
        QFETCH(int, art);
        QFETCH(int, fkt);
        QFETCH(ZidUrteil, urteil);
        // SenStat 2 marks the cell as an input 2. Its article comes from the row, so article 0
        // gives the released case.
        XYZelle& z = modul(3, 3, ElementEingang2Waagerecht, art, 2);
        if (partner != 0) {
            // The partner at (3, 5) gets SenStat 1 only when it is an input 1. A named receiver
            // therefore stays a cell that is no input 1.
            XYZelle& p = modul(3, 5, partner, Artikel45280, partner == ElementEingang1Waagerecht ? 1 : 0);
            // The link runs both ways: the input 2 at (3, 3) names (3, 5) through SenX/SenY, and
            // the partner names (3, 3) back.
            p.SenX = z.SenX = 3;
            p.SenY = 3;
            z.SenY = 5;
        }
        int16_t f = int16_t(fkt);
        QCOMPARE(Zid_Zelle_beurteilen(f, z), urteil);
        // Input 2 verdicts never rewrite the function code, so f must come back unchanged.
        QCOMPARE(int(f), fkt);
    }

    void refusalsAndPromptsReadAsTheProgramsOwn() {
        // Three of the refusals share this head, which is a carriage return followed by an indent
        // and the start of the second sentence.
        const QString kopf =
            QStringLiteral("Dieses Modul kann mit der gewünschten Funktion nicht belegt werden!\r"
                           "       Die Funktion ist nur bei ");
        QCOMPARE(Zid_Ablehnung(ZidUrteil::NurEinzelsensor),
                 kopf + QStringLiteral("Einzelsensorbetrieb möglich!"));
        QCOMPARE(Zid_Ablehnung(ZidUrteil::NurDoppelsensor),
                 kopf + QStringLiteral("Doppelsensorbetrieb möglich!"));
        QCOMPARE(Zid_Ablehnung(ZidUrteil::NurZidoModule),
                 kopf + QStringLiteral("ZIDO/QUENDo Modulen möglich!"));
        QCOMPARE(
            Zid_Ablehnung(ZidUrteil::OhnePartner),
            QStringLiteral("Dieses Modul kann mit der gewünschten Funktion nicht belegt werden!\r"
                           "       Der Eingang 2 ist mit keinem Eingang 1 verbunden und hat kein Modul!"));
        // An accepted pick has no refusal text.
        QVERIFY(Zid_Ablehnung(ZidUrteil::Angenommen).isEmpty());
        QCOMPARE(Zid_Fragetext(2),
                 QStringLiteral("Bitte wählen Sie den ZIDO Empfänger für die Automatikfunktion "
                                "'Aufenthaltsstelle' mit der Maus aus."));
        QCOMPARE(Zid_Fragetext(-1),
                 QStringLiteral("Bitte wählen Sie einen ZIDO Empfänger zum Zurücksetzen aus."));
        // A code without prompt name leaves two blanks in a row.
        QCOMPARE(Zid_Fragetext(99),
                 QStringLiteral(
                     "Bitte wählen Sie den ZIDO Empfänger für die Automatikfunktion  mit der Maus aus."));
    }

    // ---------------------------------------------------------------- storing

    void assignmentStoresFunctionAndStationLinks() {
        // The store works on the current module in AktModulX/AktModulY rather than on an argument,
        // so those are set before each call.
        modul(4, 4, ElementEmpfaengerErster, Artikel45160);
        AktModulX = 4;
        AktModulY = 4;
        // Storing function 0 leaves BETR 0, sets LNCV_AutoAktiv to AutoAktivPendelZeit and marks
        // the project changed.
        Zid_Funktion_speichern(0);
        QCOMPARE(XY[4][4].BETR, int16_t(0));
        QCOMPARE(XY[4][4].LNCV[LNCV_AutoAktiv], AutoAktivPendelZeit);
        QCOMPARE(Geaendert, int16_t(1));

        // A station track: picking the same slot again does not count it twice.
        BhfSatz& b = station(3, "Nord");
        // AktBhf and AktGleis choose station 3 and track slot 2 for the track function 6 stored
        // next.
        AktBhf = 3;
        AktGleis = 2;
        modul(5, 5, ElementEmpfaengerErster, Artikel45160);
        AktModulX = 5;
        AktModulY = 5;
        Zid_Funktion_speichern(6);
        // The second store of the same cell into the same slot must leave GleisAnz at 1.
        Zid_Funktion_speichern(6);
        QCOMPARE(b.GleisAnz, int16_t(1));
        // The slot index is AktGleis, so the cell's coordinates land in GleisX[2]/GleisY[2], and
        // the cell records station 3 and track 2 in return.
        QCOMPARE(QPair(b.GleisX[2], b.GleisY[2]), QPair(int16_t(5), int16_t(5)));
        QCOMPARE(XY[5][5].BhfIDX, int16_t(3));
        QCOMPARE(XY[5][5].GleisIDX, int16_t(2));

        modul(6, 6, ElementEmpfaengerErster, Artikel45160);
        AktModulX = 6;
        AktModulY = 6;
        // Function 4 makes the cell the station's entry: the coordinates go to EinfX/EinfY and the
        // cell is linked to station 3 as well.
        Zid_Funktion_speichern(4);
        QCOMPARE(QPair(b.EinfX, b.EinfY), QPair(int16_t(6), int16_t(6)));
        QCOMPARE(XY[6][6].BhfIDX, int16_t(3));
    }

    // ---------------------------------------------------------------- reset

    void resetOfAReceiverKeepsItsAddressAndTakesTheSettings() {
        XYZelle& z = modul(4, 4, ElementEmpfaengerErster, Artikel45160);
        z.BETR = 2;
        // Filling with 55 and then setting the first two values shows which range the reset
        // clears. Values 0 and 1 survive, 2 to 127 become 0, and 128 keeps 55.
        z.LNCV.fill(55);
        z.LNCV[0] = 12;
        z.LNCV[1] = 13;
        Clear_Modul(4, 4);
        QCOMPARE(z.BETR, LeerZelle.BETR);
        QCOMPARE(z.LNCV[0], int16_t(12));
        QCOMPARE(z.LNCV[1], int16_t(13));
        QCOMPARE(z.LNCV[2], int16_t(0));
        QCOMPARE(z.LNCV[127], int16_t(0));
        QCOMPARE(z.LNCV[128], int16_t(55)); // beyond the receiver's values
        // The options of the basic settings for 45160, with the defaults.
        QCOMPARE(z.LNCV[LNCV_AllgOptionen], int16_t(9));
        QCOMPARE(z.LNCV[LNCV_17], int16_t(8));
        QCOMPARE(z.LNCV[LNCV_AutoZeit], int16_t(10));
        QCOMPARE(z.LNCV[LNCV_StartupZeit], int16_t(10));
        QCOMPARE(z.BlkZustMeld, int16_t(1));

        XYZelle& s = modul(6, 4, ElementEingang1Waagerecht, Artikel45280, 1);
        s.BETR = 9;
        // 77 is a marker that the reset must replace with CodeEinzelsensor.
        s.LNCV[2] = 77;
        Clear_Modul(6, 4);
        QCOMPARE(s.BETR, int16_t(9)); // "Einzelsensor" again, not without function
        QCOMPARE(s.LNCV[2], int16_t(CodeEinzelsensor));
    }

    void resetRemovesTheModuleFromItsStation_data() {
        QTest::addColumn<int>("betr");
        QTest::addColumn<int>("gleis");
        QTest::addColumn<bool>("stationBleibt");
        QTest::addColumn<bool>("nochGefuehrt");
        // BETR 4, 5 and 6 are station entry, exit and track, and the station survives the reset.
        // BETR 7 and 8 are the general managers, whose station the reset empties. In no row does
        // the station still list the cell.
        QTest::newRow("station entry") << 4 << 0 << true << false;
        QTest::newRow("station exit") << 5 << 0 << true << false;
        QTest::newRow("station track") << 6 << 2 << true << false;
        // The station lists the module, whatever track number the cell says.
        QTest::newRow("station track without slot") << 6 << 0 << true << false;
        QTest::newRow("general entry manager") << 7 << 0 << false << false;
        QTest::newRow("general exit manager") << 8 << 0 << false << false;
    }
    void resetRemovesTheModuleFromItsStation() {
        QFETCH(int, betr);
        QFETCH(int, gleis);
        QFETCH(bool, stationBleibt);
        QFETCH(bool, nochGefuehrt);
        BhfSatz& b = station(3, "Süd");
        XYZelle& z = modul(4, 4, ElementEmpfaengerErster, Artikel45160);
        z.BETR = int16_t(betr);
        z.BhfIDX = 3;
        z.GleisIDX = int16_t(gleis);
        // The station's slot for the cell is set to match the function: entry for 4 and 7, exit
        // for 5 and 8, and track slot 2 with one track counted for 6.
        if (betr == 4 || betr == 7) b.EinfX = b.EinfY = 4;
        if (betr == 5 || betr == 8) b.AusfX = b.AusfY = 4;
        if (betr == 6) {
            b.GleisX[2] = b.GleisY[2] = 4;
            b.GleisAnz = 1;
        }
        Clear_Modul(4, 4);
        // A non-empty Name stands for a surviving station; rows 7 and 8 expect the name cleared.
        QCOMPARE(!b.Name.isEmpty(), stationBleibt);
        QCOMPARE(Bhf_fuehrt_Zelle(3, 4, 4), nochGefuehrt);
        QCOMPARE(z.BhfIDX, int16_t(0));
        QCOMPARE(z.GleisIDX, int16_t(0));
        QCOMPARE(z.BETR, LeerZelle.BETR);
    }

    void resetOfAControllerBlockResetsOnlyItsController() {
        // Controller A: main cell (2, 2) and blocks (3, 2), (4, 2); controller
        // B of the same article with its own main cell (2, 5).
        auto block = [](int x, int y, int hx, int hy, int16_t betr) -> XYZelle& {
            XYZelle& z = modul(x, y, ElementUniBlockWaagerecht, Artikel45380, x == hx && y == hy ? 3 : 4);
            z.SenX = int16_t(hx);
            z.SenY = int16_t(hy);
            z.GleisIDX = int16_t(x - 1);
            z.BETR = betr;
            return z;
        };
        // A's blocks start with different functions, 22, 21 and 23, so the loop below shows that
        // the reset brings all three back to FktUniBlock.
        XYZelle& a = block(2, 2, 2, 2, 22);
        block(3, 2, 2, 2, 21);
        block(4, 2, 2, 2, 23);
        XYZelle& b = block(2, 5, 2, 5, 23);
        // Filling with 7 marks the values the reset must clear on A and must leave alone on B. A's
        // LNCV[0] of 61 must survive.
        a.LNCV.fill(7);
        a.LNCV[0] = 61;
        b.LNCV.fill(7);
        // Station 4 is linked from A's main cell; after the reset both the link and the station's
        // name must be gone.
        station(4, "Uni").EinfX = 2;
        a.BhfIDX = 4;
        // Resetting the block (3, 2) rather than the main cell still resets the whole of
        // controller A, found through its main cell.
        Clear_Modul(3, 2);
        for (int x = 2; x <= 4; ++x) {
            QCOMPARE(XY[size_t(x)][2].BETR, int16_t(FktUniBlock));
            QCOMPARE(XY[size_t(x)][2].SenStat, int16_t(x == 2 ? 3 : 4)); // structure kept
        }
        QCOMPARE(a.LNCV[0], int16_t(61));
        QCOMPARE(a.LNCV[1], int16_t(0));
        QCOMPARE(a.LNCV[460], int16_t(0));
        QCOMPARE(a.BhfIDX, int16_t(0));
        QVERIFY(Bhf[4].Name.isEmpty());
        // Controller B shares the article but has its own main cell, so its function and values
        // stay.
        QCOMPARE(b.BETR, int16_t(23));
        QCOMPARE(b.LNCV[100], int16_t(7));
    }

    // ---------------------------------------------------------------- dialogs

    void dialogOKWritesTheFunctionCode_data() {
        QTest::addColumn<int>("fkt");
        QTest::addColumn<int>("blk");
        QTest::addColumn<int>("lncv2");
        // Each function 0 to 3 gets two rows. The expected code is 20 + f with block state
        // reporting on and 4 + f with it off, so function 2 gives 22 or 6.
        for (int f = 0; f <= 3; ++f) {
            QTest::addRow("function %d, block state on", f) << f << 1 << 20 + f;
            QTest::addRow("function %d, block state off", f) << f << 0 << 4 + f;
        }
    }
    void dialogOKWritesTheFunctionCode() {
        QFETCH(int, fkt);
        QFETCH(int, blk);
        QFETCH(int, lncv2);
        XYZelle& z = modul(4, 4, ElementEmpfaengerErster, Artikel45160);
        z.BlkZustMeld = int16_t(blk);
        ZidFktEingabe e;
        e.richtung = 1;
        e.aufenthalt = QStringLiteral("30");
        e.sigAdr = QStringLiteral("17");
        QVERIFY(ZidFkt_schreiben(fkt, e, 4, 4));
        QCOMPARE(int(z.LNCV[LNCV_Betriebscode]), lncv2);
        QCOMPARE(z.LNCV[LNCV_Fahrtrichtung], int16_t(1));
        QCOMPARE(z.LNCV[LNCV_SigAdr], int16_t(17));
        // Function 3 stores stop time 0 whatever the box holds, while functions 0 to 2 store the
        // 30 typed in.
        QCOMPARE(z.LNCV[LNCV_Aufenthaltszeit], int16_t(fkt == 3 ? 0 : 30));
        QCOMPARE(Geaendert, int16_t(1));
    }

    void blockDialogWritesThePreviousBlocksSignals_data() {
        QTest::addColumn<QString>("sig2");
        QTest::addColumn<QString>("sig3");
        QTest::addColumn<int>("lncv7");
        QTest::addColumn<int>("lncv8");
        // LNCV 7 holds the address × 10 and LNCV 8 the address × 10 + 1: "12" gives 120 and 121,
        // and "2047" gives 20470 and 20471. An entry signal of 0, an empty box or a dash stores 0.
        QTest::newRow("both 12") << "12"
                                 << "12" << 120 << 121;
        QTest::newRow("largest address") << "2047"
                                         << "2047" << 20470 << 20471;
        QTest::newRow("entry signal 0 removes it") << "5"
                                                   << "0" << 50 << 0;
        QTest::newRow("empty boxes") << ""
                                     << "" << 0 << 0;
        QTest::newRow("dash") << "-"
                              << "-" << 0 << 0;
    }
    void blockDialogWritesThePreviousBlocksSignals() {
        QFETCH(QString, sig2);
        QFETCH(QString, sig3);
        QFETCH(int, lncv7);
        QFETCH(int, lncv8);
        XYZelle& z = modul(4, 4, ElementEmpfaengerErster, Artikel45160);
        // 990 and 991 are markers, so every row proves both values were overwritten, even the rows
        // that store 0.
        z.LNCV[7] = 990;
        z.LNCV[8] = 991;
        ZidFktEingabe e;
        e.sigAdr2 = sig2;
        e.sigAdr3 = sig3;
        QVERIFY(ZidFkt_schreiben(3, e, 4, 4));
        QCOMPARE(int(z.LNCV[7]), lncv7);
        QCOMPARE(int(z.LNCV[8]), lncv8);
        // Opening again shows the addresses.
        const ZidFktEingabe wieder = ZidFkt_laden(3, 4, 4);
        // Loading divides by 10 with integer division, so 121 shows again as 12 and 0 shows as 0.
        QCOMPARE(wieder.sigAdr2.toInt(), lncv7 / 10);
        QCOMPARE(wieder.sigAdr3.toInt(), lncv8 / 10);
    }

    // OK checks every box first and then writes all or nothing.
    void invalidBoxWritesNothing_data() {
        QTest::addColumn<int>("fkt");
        QTest::addColumn<QString>("aufenthalt");
        QTest::addColumn<QString>("sig");
        QTest::addColumn<QString>("sig3");
        // Each row breaks exactly one box. Stop time 256 fails, as does a signal of 2048, while
        // 2047 passes in the block dialog. The entry signal 9999 fails, since × 10 gives 99990,
        // which is too large for an LNCV value.
        QTest::newRow("stop time too large") << 2 << "256"
                                             << "1"
                                             << "";
        QTest::newRow("negative stop time") << 0 << "-5"
                                            << "1"
                                            << "";
        QTest::newRow("letters in the signal") << 1 << "3"
                                               << "12a"
                                               << "";
        QTest::newRow("signal too large") << 1 << "3"
                                          << "2048"
                                          << "";
        QTest::newRow("entry signal too large for × 10") << 3 << ""
                                                         << "1"
                                                         << "9999";
        QTest::newRow("fraction") << 3 << ""
                                  << "1.5"
                                  << "";
    }
    void invalidBoxWritesNothing() {
        QFETCH(int, fkt);
        QFETCH(QString, aufenthalt);
        QFETCH(QString, sig);
        QFETCH(QString, sig3);
        XYZelle& z = modul(4, 4, ElementEmpfaengerErster, Artikel45160);
        z.LNCV[2] = 77;
        // The copy taken before the call is compared with the cell afterwards to show that no
        // value changed.
        const XYZelle vorher = z;
        ZidFktEingabe e;
        e.richtung = 0;
        e.aufenthalt = aufenthalt;
        e.sigAdr = sig;
        e.sigAdr3 = sig3;
        // The check alone refuses, and the write refuses too without touching the cell or
        // Geaendert.
        QVERIFY(!ZidFkt_gueltig(fkt, e));
        QVERIFY(!ZidFkt_schreiben(fkt, e, 4, 4));
        QVERIFY(z.LNCV == vorher.LNCV);
        QCOMPARE(Geaendert, int16_t(0));
    }

    void directionWithoutOptionStaysAndLargeValuesShow() {
        XYZelle& z = modul(4, 4, ElementEmpfaengerErster, Artikel45160);
        // Direction 2 and stop time 300 are stored directly, values the dialog for function 0
        // cannot itself produce.
        z.LNCV[LNCV_Fahrtrichtung] = 2;
        z.LNCV[LNCV_Aufenthaltszeit] = 300;
        ZidFktEingabe e = ZidFkt_laden(0, 4, 4);
        QCOMPARE(e.richtung, -1); // a shuttle end has no third direction
        // Stop time 300 is shown as stored, but it fails the check, like 256 does.
        QCOMPARE(e.aufenthalt, QStringLiteral("300"));
        QVERIFY(!ZidFkt_gueltig(0, e));
        QCOMPARE(ZidFkt_laden(2, 4, 4).richtung, 2);
        e.aufenthalt = QString(); // empty counts as 0
        // With richtung still -1 the write leaves the stored direction 2 in place, and the emptied
        // stop time is written as 0.
        QVERIFY(ZidFkt_schreiben(0, e, 4, 4));
        QCOMPARE(z.LNCV[LNCV_Fahrtrichtung], int16_t(2));
        QCOMPARE(z.LNCV[LNCV_Aufenthaltszeit], int16_t(0));
    }

    void stationEntryBecomesAnEntryModule() {
        BhfSatz& b = station(2, "West");
        b.EinfX = 4;
        b.EinfY = 4;
        XYZelle& z = modul(4, 4, ElementEmpfaengerErster, Artikel45160);
        // The cell is station 2's entry with BETR 4. Writing function 4 then gives code 24 and
        // switches block state reporting on, although it was 0.
        z.BETR = 4;
        z.BhfIDX = 2;
        z.BlkZustMeld = 0;
        QVERIFY(ZidFkt_schreiben(4, ZidFktEingabe{}, 4, 4));
        QCOMPARE(z.LNCV[LNCV_Betriebscode], int16_t(24));
        QCOMPARE(z.BlkZustMeld, int16_t(1));
        // A block section of the station that is not its entry keeps code 7.
        XYZelle& g = modul(5, 4, ElementEmpfaengerErster, Artikel45160);
        g.BhfIDX = 2;
        g.BlkZustMeld = 0;
        // With reporting off, block function 3 gives 4 + 3 = 7, the same rule as in the dialog
        // test above.
        QVERIFY(ZidFkt_schreiben(3, ZidFktEingabe{}, 5, 4));
        QCOMPARE(g.LNCV[LNCV_Betriebscode], int16_t(7));
    }

    void aClickDuringAnAssignmentKeepsTheCurrentModule() {
        modul(4, 4, ElementEmpfaengerErster, Artikel45160);
        XYZelle& z = modul(5, 5, ElementEmpfaengerErster, Artikel45160);
        z.BhfIDX = 3;
        // Choosing (4, 4) makes it the current module. While ZidoKonfAktiv is set, the click on
        // (5, 5) changes neither the current module nor AktBhf, despite the cell's link to station
        // 3.
        Modul_waehlen(4, 4);
        ZidoKonfAktiv = true;
        Modul_waehlen(5, 5);
        // The flag is cleared before the checks, so it does not stay set after this test.
        ZidoKonfAktiv = false;
        QCOMPARE(QPair(AktModulX, AktModulY), QPair(4, 4));
        QCOMPARE(AktBhf, int16_t(0));
    }
};

QTEST_MAIN(TestZidoKonfig)
#include "test_zidokonfig.moc"
