// A station rebuilt from a general manager read back from the layout: from
// its LNCVs directly, and end to end through the simulated LocoNet.
#include "bhffixture.h"
#include "support/lnwarten.h"

#include "lnsim/pty.h"
#include "loconet/lngrenzen.h"
#include "loconet/lnnachricht.h"
#include "loconet/programmieren.h"
#include "loconet/schnittstelle.h"
#include "loconet/serialport.h"
#include "routes/fs.h"

#include <QtTest>

namespace {
// The receiver function code that reads back as general manager `betr`.
int codeFuer(int betr) {
    for (int c = 0; c < 16; ++c)
        if (BetriebscodeZuFkt[size_t(c)] == betr) return c;
    return -1;
}

// Entry manager (12, 5) address 5 whose tracks 1..3 name modules 61..63 on
// the plan and track 4 a module 99 that no cell holds.
XYZelle& einfahrmanagerGelesen() {
    for (int i = 0; i < 3; ++i)
        empfaenger(4, 2 + i, 61 + i, 6);
    XYZelle& c = empfaenger(12, 5, 5, FktEinfahrAllg);
    c.LNCV[20] = 61;
    c.LNCV[21] = 20051;
    c.LNCV[30] = 62;
    c.LNCV[31] = 1233;
    c.LNCV[40] = 63;
    c.LNCV[41] = 1232;
    c.LNCV[50] = 99;
    c.LNCV[51] = 20010;
    return c;
}
} // namespace

class TestMakeBhf : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> ordner;
    std::unique_ptr<lnsim::PtySimulator> sim;

    // The simulated LocoNet with these modules, the program's port on it.
    void busStarten(const std::vector<lnsim::Modul>& module) {
        sim = std::make_unique<lnsim::PtySimulator>(lnsim::Optionen{});
        sim->mitBus([&](lnsim::Bus& b) {
            for (const auto& m : module)
                b.hinzufuegen(m);
            return 0;
        });
        QVERIFY(sim->starten());
        QVERIFY(alsComPort(*ordner, QString::fromStdString(sim->slavePfad()), 5));
        LnGrenzen = lnTestGrenzen();
        LnEmpfangZuruecksetzen();
        setzeComm1(std::make_unique<SerialPort>());
        LocoNetInterface = USBInterface = true;
    }

private slots:
    void init() {
        ordner = std::make_unique<TempProgramFolder>();
        loadTestCatalogueAndNewPlan();
    }
    void cleanup() {
        if (sim) {
            Comm1().schliessen();
            setzeComm1(nullptr);
            sim.reset();
        }
    }

    void einfahrmanager() {
        Bhf[1].Name = QStringLiteral("belegt");
        Bhf[2].GleisX[7] = 9; // left over in a free record
        Bhf_Anz = 4;
        XYZelle& c = einfahrmanagerGelesen();
        c.LNCV[120] = 3;
        Make_bhf(12, 5);
        QCOMPARE(c.BhfIDX, int16_t(2));
        QCOMPARE(AktBhf, int16_t(2));
        const BhfSatz& b = Bhf[2];
        QCOMPARE(b.Name, QStringLiteral("Einfahrmanager 12 - 5"));
        QCOMPARE(b.Typ, int16_t(1));
        QCOMPARE(b.GleisAnz, int16_t(-1));
        QCOMPARE(Bhf_Anz, int16_t(5));
        QCOMPARE(b.EinfX, int16_t(12));
        QCOMPARE(b.EinfY, int16_t(5));
        QCOMPARE(b.EinfBenutzen, int16_t(1));
        QCOMPARE(b.UmfBenutzen, int16_t(1));
        for (int k = 1; k <= 3; ++k) {
            QCOMPARE(b.GleisX[size_t(k)], int16_t(4));
            QCOMPARE(b.GleisY[size_t(k)], int16_t(1 + k));
            const FSSatz& f = FS[size_t(b.EinfFS[size_t(k)])];
            QCOMPARE(f.Name, QStringLiteral("Einfahrmanager 12 - 5 - Gleis %1").arg(k));
            QCOMPARE(f.Seite, FSSeiteEinfahrt);
            QCOMPARE(f.GleisNr, int16_t(k));
        }
        const FSSatz& f1 = FS[size_t(b.EinfFS[1])];
        QCOMPARE(f1.Quelle, FSQuelleVL1);
        QCOMPARE(f1.VLFSNr, int16_t(10));
        QCOMPARE(f1.Ausloesen, int16_t(20051));
        QCOMPARE(FS[size_t(b.EinfFS[2])].Quelle, FSQuelleVL2);
        QCOMPARE(FS[size_t(b.EinfFS[3])].Quelle, FSQuelleKeine);
        QCOMPARE(FS[size_t(b.EinfFS[3])].Ausloesen, int16_t(1232));
        QCOMPARE(b.GleisX[4] + b.EinfFS[4], 0); // module 99 is not on the plan
        QCOMPARE(b.GleisX[7], int16_t(0));
        QCOMPARE(b.AusfFS, (std::array<int16_t, 14>{}));
    }

    void ersteZelleGewinnt() {
        XYZelle& c = empfaenger(12, 5, 5, FktEinfahrAllg);
        empfaenger(6, 3, 61);
        empfaenger(6, 2, 61);
        empfaenger(7, 1, 61);
        c.LNCV[20] = 61;
        Make_bhf(12, 5);
        QCOMPARE(Bhf[1].GleisX[1], int16_t(6));
        QCOMPARE(Bhf[1].GleisY[1], int16_t(2));
    }

    void ausfahrmanager_data() {
        QTest::addColumn<int>("umfahr");
        QTest::addColumn<int>("verkn");
        QTest::newRow("plain") << 0 << 0;
        QTest::newRow("bypass and link") << 2000 << 50;
    }
    void ausfahrmanager() {
        QFETCH(int, umfahr);
        QFETCH(int, verkn);
        empfaenger(2, 2, 50, FktEinfahrAllg);
        empfaenger(4, 4, 61);
        XYZelle& c = empfaenger(3, 2, 51, FktAusfahrAllg);
        c.LNCV[20] = 61;
        c.LNCV[21] = 20011;
        c.LNCV[120] = int16_t(umfahr);
        c.LNCV[13] = int16_t(verkn);
        Make_bhf(3, 2);
        const BhfSatz& b = Bhf[1];
        QCOMPARE(b.Name, QStringLiteral("Ausfahrmanager 3 - 2"));
        QCOMPARE(b.Typ, int16_t(2));
        QCOMPARE(b.AusfBenutzen, int16_t(1));
        QCOMPARE(FS[size_t(b.AusfFS[1])].Seite, FSSeiteAusfahrt);
        QCOMPARE(FS[size_t(b.AusfFS[1])].VLFSNr, int16_t(2));
        QCOMPARE(FS[size_t(b.AusfFS[11])].Name,
                 QStringLiteral("Ausfahrmanager 3 - 2 - Ausfahr-Sig. auf Halt"));
        QCOMPARE(b.EinfFS[11] != 0, umfahr != 0);
        if (umfahr)
            QCOMPARE(FS[size_t(b.EinfFS[11])].Name, QStringLiteral("Ausfahrmanager 3 - 2 - Umfahrgleis"));
        QCOMPARE(b.VerkEinf, int16_t(verkn ? 1 : 0));
        QCOMPARE(b.EinfX, int16_t(verkn ? 2 : 0));
        QCOMPARE(b.EinfY, int16_t(verkn ? 2 : 0));
        QCOMPARE(b.EinfBenutzen, int16_t(0));
        // A bypass the module holds is one the station uses, as the exit
        // manager's window stores it.
        QCOMPARE(b.UmfBenutzen, int16_t(umfahr ? 1 : 0));
        QCOMPARE(b.UmfVirtAdr, int16_t(umfahr));
    }

    void volleTabellen() {
        XYZelle& c = einfahrmanagerGelesen();
        for (int i = 1; i <= FS_MAX; ++i)
            FS[size_t(i)].BhfNr = 9;
        ScriptedMsgBox boxen({vbOK, vbOK, vbOK});
        Make_bhf(12, 5);
        QCOMPARE(boxen.shown().size(), 3); // one per track found
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("Kein Speicherplatz für eine Fahrstraße vorhanden!"));
        QCOMPARE(Bhf[1].GleisX[1], int16_t(4));
        QCOMPARE(Bhf[1].EinfFS[1], int16_t(0));
        QVERIFY(FS[0].Name.isEmpty() && FS[0].Ausloesen == 0 && FS[0].Quelle == 0);

        for (int i = 1; i <= BHF_MAX; ++i)
            Bhf[size_t(i)].Name = QStringLiteral("B%1").arg(i);
        const int16_t anz = Bhf_Anz;
        c.BhfIDX = 0;
        boxen.add(vbOK);
        Make_bhf(12, 5);
        QCOMPARE(boxen.shown().size(), 4);
        QCOMPARE(boxen.shown()[3].text,
                 QStringLiteral("                  Max. Anzahl an Bahnhöfen erreicht!\r"
                                "Modul kann nicht mehr in die Bahnhofsverwaltung übernommen werden!"));
        QCOMPARE(boxen.shown()[3].titel, QStringLiteral("Achtung!"));
        QCOMPARE(c.BhfIDX, int16_t(0));
        QCOMPARE(Bhf_Anz, anz);
    }

    // "Auslesen: alle Module" through the simulated bus: the entry manager
    // gets its station back, and the linked exit manager read after it
    // leaves the entry manager as read.
    void auslesenUeberDenBus() {
        auto modul = [](uint16_t art, uint16_t adr) { return lnsim::modul(art, adr); };
        auto e = modul(4526, 5);
        e.lncv[2] = uint16_t(codeFuer(FktEinfahrAllg));
        e.lncv[20] = 61;
        e.lncv[21] = 20051;
        e.lncv[30] = 62;
        e.lncv[40] = 63;
        e.lncv[22] = 3; // loco list of track 1
        e.lncv[23] = 20002;
        auto a = modul(4526, 51);
        a.lncv[2] = uint16_t(codeFuer(FktAusfahrAllg));
        a.lncv[13] = 5;
        a.lncv[20] = 61;
        busStarten({e, a, modul(4526, 61), modul(4526, 62), modul(4526, 63)});

        for (int i = 0; i < 3; ++i)
            empfaenger(4, 2 + i, 61 + i);
        XYZelle& ez = empfaenger(12, 5, 5);
        empfaenger(13, 5, 51);
        ScriptedMsgBox boxen({vbOK});
        Read_all();
        QCOMPARE(boxen.shown().size(), 1);
        const int nr = ez.BhfIDX;
        QVERIFY(nr > 0);
        const BhfSatz& b = Bhf[size_t(nr)];
        QCOMPARE(b.Name, QStringLiteral("Einfahrmanager 12 - 5"));
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(FS[size_t(b.EinfFS[size_t(k)])].Name,
                     QStringLiteral("Einfahrmanager 12 - 5 - Gleis %1").arg(k));
        QCOMPARE(FS[size_t(b.EinfFS[1])].Quelle, FSQuelleVL1);
        QCOMPARE(FS[size_t(b.EinfFS[1])].VLFSNr, int16_t(10));
        const BhfSatz& aus = Bhf[size_t(XY[13][5].BhfIDX)];
        QCOMPARE(aus.Name, QStringLiteral("Ausfahrmanager 13 - 5"));
        QCOMPARE(aus.VerkEinf, int16_t(1));
        QCOMPARE(aus.EinfX, int16_t(12));

        // Read again: the exit manager's station is cleared after the entry
        // manager was read, and must not zero it.
        boxen.add(vbOK);
        Read_all();
        QCOMPARE(boxen.shown().size(), 2);
        QCOMPARE(int(ez.LNCV[22]), 3);
        QCOMPARE(int(ez.LNCV[23]), 20002);
        QCOMPARE(int(ez.LNCV[20]), 61);
        QCOMPARE(ez.BETR, FktEinfahrAllg);
        QVERIFY(ez.BhfIDX > 0);
        QCOMPARE(Bhf[size_t(ez.BhfIDX)].Name, QStringLiteral("Einfahrmanager 12 - 5"));
    }

    // What "Auslesen: alle Module" reads is what the plan holds afterwards:
    // the stations rebuilt from general managers write their words into
    // the managers at once, and those words must be the ones read, or the
    // next "Programmieren" would write other values into the modules than
    // they had. Rows: the words of a bypass, the exit manager's HALT
    // trigger, and a linked exit manager.
    void auslesenBehaeltDieWorteDerModule_data() {
        QTest::addColumn<QList<int>>("einfahrt"); // LNCV, value pairs of the entry manager
        QTest::addColumn<QList<int>>("ausfahrt"); // and of the exit manager
        QTest::newRow("entry manager's bypass") << QList<int>{13, 100, 120, 4094} << QList<int>{};
        QTest::newRow("exit manager's HALT trigger") << QList<int>{} << QList<int>{7, 20020};
        QTest::newRow("exit manager's bypass")
            << QList<int>{} << QList<int>{120, 4094, 121, 555, 122, 310, 123, 411};
        QTest::newRow("linked exit manager, bypass and HALT trigger")
            << QList<int>{13, 100, 120, 4094} << QList<int>{7, 20020, 13, 5, 120, 4094, 121, 555};
    }
    void auslesenBehaeltDieWorteDerModule() {
        QFETCH(QList<int>, einfahrt);
        QFETCH(QList<int>, ausfahrt);
        // Managers of article 45160, whose LNCVs reach the bypass's.
        auto e = lnsim::modul(4516, 5);
        e.lncv[2] = uint16_t(codeFuer(FktEinfahrAllg));
        e.lncv[20] = 61;
        e.lncv[21] = 1001;
        auto a = lnsim::modul(4516, 51);
        a.lncv[2] = uint16_t(codeFuer(FktAusfahrAllg));
        a.lncv[20] = 61;
        a.lncv[21] = 2001;
        for (qsizetype i = 0; i + 1 < einfahrt.size(); i += 2)
            e.lncv[size_t(einfahrt[i])] = uint16_t(einfahrt[i + 1]);
        for (qsizetype i = 0; i + 1 < ausfahrt.size(); i += 2)
            a.lncv[size_t(ausfahrt[i])] = uint16_t(ausfahrt[i + 1]);
        const std::vector<lnsim::Modul> module{e, a, lnsim::modul(4526, 61)};
        busStarten(module);
        empfaenger(12, 5, 5, -1, Artikel45160);
        empfaenger(13, 5, 51, -1, Artikel45160);
        empfaenger(4, 2, 61);
        ScriptedMsgBox boxen({vbOK});
        Read_all();
        QCOMPARE(boxen.shown().size(), 1);
        QVERIFY(XY[12][5].BhfIDX > 0);
        QVERIFY(XY[13][5].BhfIDX > 0);
        const std::pair<int, int> zellen[] = {{12, 5}, {13, 5}, {4, 2}};
        for (size_t m = 0; m < module.size(); ++m) {
            const XYZelle& z = XY[size_t(zellen[m].first)][size_t(zellen[m].second)];
            for (int n = 2; n <= LetzteLncv(z.ArtNr, z.Version); ++n)
                QVERIFY2(z.LNCV[size_t(n)] == int16_t(module[m].lncv[size_t(n)]),
                         qPrintable(QStringLiteral("module %1, LNCV %2: %3, read %4")
                                        .arg(module[m].adresse())
                                        .arg(n)
                                        .arg(z.LNCV[size_t(n)])
                                        .arg(module[m].lncv[size_t(n)])));
        }
    }
};

QTEST_MAIN(TestMakeBhf)
#include "test_makebhf.moc"
