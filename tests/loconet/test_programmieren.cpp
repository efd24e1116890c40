// Programming and reading modules back through the real serial code against
// the simulated LocoNet on a pseudo-terminal: only differing values written,
// values read back into the plan, the failure prompt's answers, the version
// query, the echo of our own messages, and the bus guard.

#include "support/simport.h"
#include "support/testsupport.h"

#include "automation/zidokonfig.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "lnsim/pty.h"
#include "loconet/busbelegung.h"
#include "loconet/lncv.h"
#include "loconet/lngrenzen.h"
#include "loconet/lnnachricht.h"
#include "loconet/modulsitzung.h"
#include "loconet/programmieren.h"
#include "loconet/schnittstelle.h"
#include "loconet/serialport.h"
#include "plan/adressen.h"
#include "plan/gridstate.h"
#include "plan/planauswahl.h"
#include "plan/plancells.h"
#include "stations/bhf.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// A session message as the simulator received it.
struct Sitzungsmeldung {
    int opcode = 0, byte5 = 0, artikel = 0, nummer = 0, wert = 0, kennung = 0;
};
Sitzungsmeldung entpacke(const lnsim::Bytes& m) {
    Sitzungsmeldung s;
    if (m.size() != 15) return s;
    uint8_t d[7];
    for (int k = 0; k < 7; ++k)
        d[k] = uint8_t(m[size_t(7 + k)] | (((m[6] >> k) & 1) << 7));
    s.opcode = m[0];
    s.byte5 = m[5];
    s.artikel = d[0] | d[1] << 8;
    s.nummer = d[2] | d[3] << 8;
    s.wert = d[4] | d[5] << 8;
    s.kennung = d[6];
    return s;
}

XYZelle& modulZelle(int x, int y, int elementNr, int32_t art, int adr) {
    SetzePultElementBei(x, y, katalogIndex(elementNr));
    XYZelle& z = Zelle(x, y);
    z.ArtNr = art;
    z.LNCV[0] = int16_t(adr);
    return z;
}

// A universal controller: main cell (x, y) and block cells to its right.
XYZelle& uniZelle(int x, int y, int bloecke, int adr) {
    for (int i = 0; i < bloecke; ++i) {
        XYZelle& b = modulZelle(x + i, y, ElementUniBlockWaagerecht, Artikel45380, adr);
        b.SenX = int16_t(x);
        b.SenY = int16_t(y);
    }
    return Zelle(x, y);
}

} // namespace

class TestProgrammieren : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> ordner;
    std::unique_ptr<lnsim::PtySimulator> sim;
    SimPort* port = nullptr;
    QList<int> promptAntworten;
    std::function<void(int)> beiAntwort; // runs with each answer to the prompt
    int prompts = 0;
    QStringList zeile1;

    void starte(const std::vector<lnsim::Modul>& module, bool takt = false, bool echo = true) {
        lnsim::Optionen o;
        o.echo = echo;
        sim = std::make_unique<lnsim::PtySimulator>(o);
        sim->mitBus([&](lnsim::Bus& b) {
            for (const auto& m : module)
                b.hinzufuegen(m);
            return 0;
        });
        sim->setzeTakt(takt);
        QVERIFY(sim->starten());
        QVERIFY(alsComPort(*ordner, QString::fromStdString(sim->slavePfad()), 5));
    }
    std::vector<Sitzungsmeldung> meldungen() {
        return sim->mitBus([](lnsim::Bus& b) {
            std::vector<Sitzungsmeldung> r;
            for (const auto& m : b.meldungen())
                r.push_back(entpacke(m));
            return r;
        });
    }
    int zaehle(int opcode, int byte5, int kennung = -1, int artikel = -1) {
        int n = 0;
        for (const auto& s : meldungen())
            n += s.opcode == opcode && s.byte5 == byte5 && (kennung < 0 || s.kennung == kennung) &&
                 (artikel < 0 || s.artikel == artikel);
        return n;
    }
    int starts(int artikel = -1) { return zaehle(0xED, 0x21, 0x80, artikel); }
    int schreibzugriffe(int artikel = -1) { return zaehle(0xED, 0x20, -1, artikel); }
    // "Alle Module" of "Auslesen" or "Programmieren".
    static void alleModule(bool lesen) {
        if (lesen)
            Read_all();
        else
            Prog_all();
    }
    std::vector<uint16_t> lncv(size_t modul) {
        return sim->mitBus([&](lnsim::Bus& b) { return b.module()[modul].lncv; });
    }

private slots:
    void init() {
        ordner = std::make_unique<TempProgramFolder>();
        loadTestCatalogueAndNewPlan();
        LnGrenzen = lnTestGrenzen();
        LnEmpfangZuruecksetzen();
        port = simPortEinsetzen();
        LocoNetInterface = USBInterface = true;
        promptAntworten.clear();
        beiAntwort = nullptr;
        prompts = 0;
        PultFehlMeldungZeigen = [this] {
            ++prompts;
            const int a = promptAntworten.isEmpty() ? 2 : promptAntworten.takeFirst();
            if (beiAntwort) beiAntwort(a);
            // The answer comes later, from the event loop, as a click would.
            QTimer::singleShot(5, [a] { PultFehlMeldungTag = a; });
        };
        zeile1.clear();
        connect(&notifier(), &Notifier::infoText, this, [this](int z, const QString& t) {
            if (z == 1) zeile1 << t;
        });
    }
    void cleanup() {
        disconnect(&notifier(), &Notifier::infoText, this, nullptr);
        PultFehlMeldungZeigen = nullptr;
        Comm1().schliessen();
        setzeComm1(nullptr);
        sim.reset();
        QVERIFY(!BusBelegt());
        QVERIFY(!MarkTimer().isActive());
    }

    // Every module of the plan is programmed once; only differing values are
    // written, never a receiver's LNCV 16; a 4499 whose version class is
    // unknown is asked for it first; block cells of a controller are skipped.
    void programAllWritesOnlyWhatDiffers() {
        auto r = lnsim::modul(4527, 12);
        r.lncv[16] = 205;
        r.lncv[5] = 65535;
        r.lncv[7] = 40000;
        auto alt = lnsim::modul(4499, 3);
        alt.lncv[16] = 250;
        auto uni = lnsim::modul(4538, 20, 460);
        starte({r, alt, uni});

        XYZelle& z = modulZelle(2, 3, ElementEmpfaengerErster, Artikel45270, 12);
        z.Version = 2;
        z.LNCV[5] = -1;                           // held as 65535 already: not written
        z.LNCV[7] = int16_t(Unsig_to_Int(40000)); // above 32767, the same: not written
        z.LNCV[9] = 33;
        z.LNCV[16] = 77; // the software version is never written
        z.LNCV[127] = 4;
        XYZelle& a = modulZelle(4, 5, ElementEmpfaengerErster, Artikel4499, 3);
        a.Version = 0;
        a.LNCV[119] = 9;
        a.LNCV[120] = 8; // within the range of version class 2 only
        XYZelle& u = uniZelle(6, 2, 3, 20);
        u.LNCV[459] = 1234;
        u.LNCV[300] = -2;
        SetzePultElementBei(1, 1, katalogIndex(1)); // a track piece

        ScriptedMsgBox boxen({vbOK});
        Prog_all();
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Programmierung: alle Module"));
        QCOMPARE(boxen.shown()[0].stil, int(vbOKCancel | vbQuestion));
        QCOMPARE(zeile1.last(), QStringLiteral("Programmierung beendet !!!"));
        QVERIFY(zeile1.contains(QStringLiteral("Modul in Spalte 6 Zeile 2 wird programmiert ")));
        QCOMPARE(prompts, 0);

        QCOMPARE(starts(4527), 1);
        QCOMPARE(starts(4499), 1);
        QCOMPARE(starts(4538), 1); // once for three block cells
        QCOMPARE(schreibzugriffe(4527), 2);
        QCOMPARE(schreibzugriffe(4499), 2);
        QCOMPARE(schreibzugriffe(4538), 2);
        QCOMPARE(a.Version, int16_t(2));
        QCOMPARE(Geaendert, int16_t(1));
        const auto lr = lncv(0), la = lncv(1), lu = lncv(2);
        QCOMPARE(lr[9], uint16_t(33));
        QCOMPARE(lr[127], uint16_t(4));
        QCOMPARE(lr[16], uint16_t(205));
        QCOMPARE(la[119], uint16_t(9));
        QCOMPARE(la[120], uint16_t(8));
        QCOMPARE(lu[459], uint16_t(1234));
        QCOMPARE(lu[300], uint16_t(65534));
        // Reads run from LNCV 2 to the last of each article.
        int lesen4538 = 0;
        for (const auto& s : meldungen())
            lesen4538 += s.opcode == 0xED && s.byte5 == 0x21 && s.kennung == 0 && s.artikel == 4538;
        QCOMPARE(lesen4538, 458);
    }

    // A single sensor is programmed and read once, through its input-1
    // cell: its input-2 cell is passed by without a session and without a
    // message, whether it carries the module's address or none, and also
    // with the link state 1 the address dialog gives an input 2 of the
    // single-sensor article.
    void singleSensorOnceThroughInput1_data() {
        QTest::addColumn<bool>("lesen");
        QTest::addColumn<int>("adresse2");
        QTest::addColumn<int>("senStat2");
        QTest::newRow("program, linked input 2") << false << 12 << 2;
        QTest::newRow("program, input 2 with address 0") << false << 0 << 2;
        QTest::newRow("program, linked input 2 of link state 1") << false << 12 << 1;
        QTest::newRow("read, linked input 2") << true << 12 << 2;
        QTest::newRow("read, input 2 with address 0") << true << 0 << 2;
        QTest::newRow("read, linked input 2 of link state 1") << true << 12 << 1;
    }
    void singleSensorOnceThroughInput1() {
        QFETCH(bool, lesen);
        QFETCH(int, adresse2);
        QFETCH(int, senStat2);
        auto s = lnsim::modul(4528, 12);
        s.lncv[1] = 13;
        s.lncv[9] = 44;
        starte({s});
        XYZelle& e1 = modulZelle(2, 2, ElementEingang1Waagerecht, Artikel45280, 12);
        e1.SenStat = 1;
        e1.SenX = 2;
        e1.SenY = 4;
        e1.LNCV[1] = 13;
        e1.LNCV[9] = 33;
        XYZelle& e2 = modulZelle(2, 4, ElementEingang2Waagerecht, Artikel45280, adresse2);
        e2.SenStat = int16_t(senStat2);
        e2.SenX = 2;
        e2.SenY = 2;
        e2.LNCV[1] = 13;
        e2.LNCV[9] = 55; // whatever the input-2 cell holds is not the module's
        const auto vorher = e2.LNCV;
        ScriptedMsgBox boxen({vbOK});
        alleModule(lesen);
        QCOMPARE(prompts, 0);
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(zeile1.last(), lesen ? QStringLiteral("Auslesen beendet !!!")
                                      : QStringLiteral("Programmierung beendet !!!"));
        QCOMPARE(starts(), 1);
        QCOMPARE(starts(4528), 1);
        QVERIFY(!zeile1.contains(QStringLiteral("Modul in Spalte 2 Zeile 4 wird programmiert ")));
        QCOMPARE(lncv(0)[9], uint16_t(lesen ? 44 : 33));
        QCOMPARE(e1.LNCV[9], int16_t(lesen ? 44 : 33));
        // Its values stay (the addresses in LNCVs 0 and 1 are its input 1's,
        // which a read may hand it again).
        for (size_t n = 2; n < vorher.size(); ++n)
            QCOMPARE(e2.LNCV[n], vorher[n]);
    }

    // "Modul einzeln" on a single sensor's input-2 cell. A linked one stands
    // for its module: one session at the module's address, the values in
    // the input-1 cell. One without partner (released, or still waiting for
    // its input 1 with an article) has no module: it says so, sends
    // nothing, reports no success, and the pick goes on (here: given up).
    void singleModuleOnInput2_data() {
        QTest::addColumn<bool>("lesen");
        QTest::addColumn<bool>("partner");
        QTest::addColumn<int>("art2"); // article of the input-2 cell
        QTest::newRow("read, linked") << true << true << int(Artikel45280);
        QTest::newRow("program, linked") << false << true << int(Artikel45280);
        QTest::newRow("read, released") << true << false << 0;
        QTest::newRow("read, waiting with article") << true << false << int(Artikel45280);
        QTest::newRow("program, released") << false << false << 0;
        QTest::newRow("program, waiting with article") << false << false << int(Artikel45280);
    }
    void singleModuleOnInput2() {
        QFETCH(bool, lesen);
        QFETCH(bool, partner);
        QFETCH(int, art2);
        auto s = lnsim::modul(4528, 12);
        s.lncv[9] = 44;
        starte({s});
        XYZelle& e1 = modulZelle(2, 2, ElementEingang1Waagerecht, Artikel45280, 12);
        e1.SenStat = 1;
        e1.LNCV[9] = 33;
        XYZelle& e2 = modulZelle(2, 4, ElementEingang2Waagerecht, art2, partner ? 12 : 0);
        e2.SenStat = 2;
        if (partner) {
            e1.SenX = e2.SenX = 2;
            e1.SenY = 4;
            e2.SenY = 2;
        }
        e2.LNCV[9] = 55;
        const XYZelle vorher1 = e1, vorher2 = e2;
        PultOptGPLocked = !lesen; // programming picks on the locked plan, reading on the open one
        // The click on input 2; after a refusal, Escape.
        bool geklickt = false;
        QTimer t;
        connect(&t, &QTimer::timeout, this, [&] {
            bool& aktiv = lesen ? MausAuswAktiv : ModulAuswAktiv;
            bool& fertig = lesen ? MausAuswFertig : ModulAuswFertig;
            if (!aktiv || fertig) return;
            if (!geklickt) {
                geklickt = true;
                (lesen ? MausAuswX : ModulAuswX) = 2;
                (lesen ? MausAuswY : ModulAuswY) = 4;
                fertig = true;
            } else if (!PlanAuswahl_EscapeDa()) {
                PlanAuswahl_Escape();
            }
        });
        t.start(5);
        ScriptedMsgBox boxen(partner ? QList<int>{vbOK} : QList<int>{vbOK, vbOK, vbYes});
        if (lesen)
            Read_einzeln();
        else
            Prog_einzeln();
        const QString schluss =
            lesen ? QStringLiteral("Auslesen beendet !!!") : QStringLiteral("Programmierung beendet !!!");
        QVERIFY(e2.LNCV == vorher2.LNCV);
        QCOMPARE(e2.ArtNr, vorher2.ArtNr);
        if (partner) {
            QCOMPARE(boxen.shown().size(), 1);
            QCOMPARE(zeile1.last(), schluss);
            QCOMPARE(starts(), 1);
            QCOMPARE(zaehle(0xED, 0x21, 0x80, 4528), 1);
            QCOMPARE(e1.LNCV[9], int16_t(lesen ? 44 : 33));
            QCOMPARE(lncv(0)[9], uint16_t(lesen ? 44 : 33));
            return;
        }
        QCOMPARE(boxen.shown().size(), 3);
        QCOMPARE(boxen.shown()[1].text,
                 QStringLiteral("Der Eingang 2 an Position 2, 4 ist mit keinem Eingang 1 "
                                "verbunden\rund hat daher kein Modul!"));
        QCOMPARE(boxen.shown()[1].titel,
                 lesen ? QStringLiteral("Modul-Auslesen") : QStringLiteral("Modul-Programmierung"));
        QCOMPARE(boxen.shown()[2].text, QStringLiteral("Soll die Auswahl abgebrochen werden?"));
        QVERIFY(!zeile1.contains(schluss));
        QCOMPARE(meldungen().size(), size_t(0));
        QVERIFY(e1.LNCV == vorher1.LNCV);
        QVERIFY(!MausAuswLaeuft);
        QVERIFY(!ModulAuswAktiv);
    }

    // "Modul einzeln" on a further block of a universal controller stands
    // for the controller, whose LNCVs its main cell holds: reading it reads
    // the controller, as programming it programs the controller.
    void singleModuleOnAFurtherControllerBlock_data() {
        QTest::addColumn<bool>("lesen");
        QTest::newRow("read") << true;
        QTest::newRow("program") << false;
    }
    void singleModuleOnAFurtherControllerBlock() {
        QFETCH(bool, lesen);
        auto uni = lnsim::modul(4538, 20, 460);
        uni.lncv[45] = 7;
        starte({uni});
        XYZelle& u = uniZelle(6, 2, 3, 20);
        u.SenStat = 3;
        Zelle(7, 2).SenStat = Zelle(8, 2).SenStat = 4;
        u.LNCV[45] = 9;
        PultOptGPLocked = !lesen;
        QTimer t;
        connect(&t, &QTimer::timeout, this, [&] {
            bool& aktiv = lesen ? MausAuswAktiv : ModulAuswAktiv;
            bool& fertig = lesen ? MausAuswFertig : ModulAuswFertig;
            if (!aktiv || fertig) return;
            (lesen ? MausAuswX : ModulAuswX) = 8;
            (lesen ? MausAuswY : ModulAuswY) = 2;
            fertig = true;
            t.stop();
        });
        t.start(5);
        ScriptedMsgBox boxen({vbOK});
        if (lesen)
            Read_einzeln();
        else
            Prog_einzeln();
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(zeile1.last(), lesen ? QStringLiteral("Auslesen beendet !!!")
                                      : QStringLiteral("Programmierung beendet !!!"));
        QCOMPARE(starts(4538), 1);
        QCOMPARE(u.LNCV[45], int16_t(lesen ? 7 : 9));
        QCOMPARE(lncv(0)[45], uint16_t(lesen ? 7 : 9));
        QCOMPARE(Zelle(8, 2).LNCV[45], int16_t(0));
    }

    // Reading back fills a fresh plan with the modules' values and derives
    // function, block-state flag, version and a manager's station.
    void readAllFillsTheCells() {
        auto r = lnsim::modul(4527, 12);
        r.lncv[2] = 0x0015;
        r.lncv[16] = 204;
        r.lncv[40] = 65535;
        r.lncv[127] = 17;
        auto m = lnsim::modul(4516, 30);
        m.lncv[2] = 0; // set below to the entry manager's code
        auto uni = lnsim::modul(4538, 20, 460);
        uni.lncv[459] = 7;
        // The entry manager's function code: the one BetriebscodeZuFkt turns into 7.
        int code7 = -1;
        for (int c = 0; c < 16; ++c)
            if (BetriebscodeZuFkt[size_t(c)] == 7) code7 = c;
        QVERIFY(code7 >= 0);
        m.lncv[2] = uint16_t(code7);
        starte({r, m, uni});

        XYZelle& z = modulZelle(2, 3, ElementEmpfaengerErster, Artikel45270, 12);
        XYZelle& e = modulZelle(3, 3, ElementEmpfaengerErster, Artikel45160, 30);
        e.Version = 5;
        XYZelle& u = uniZelle(6, 2, 2, 20);
        ScriptedMsgBox boxen({vbOK});
        Read_all();
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Auslesen: alle Module"));
        QCOMPARE(zeile1.last(), QStringLiteral("Auslesen beendet !!!"));
        QCOMPARE(z.LNCV[2], int16_t(0x15));
        QCOMPARE(z.LNCV[16], int16_t(204));
        QCOMPARE(z.LNCV[40], int16_t(-1));
        QCOMPARE(z.LNCV[127], int16_t(17));
        QCOMPARE(z.BlkZustMeld, int16_t(1));
        QCOMPARE(z.BETR, BetriebscodeZuFkt[5]);
        QCOMPARE(z.Version, int16_t(1));
        QCOMPARE(e.Version, int16_t(0));
        QCOMPARE(e.BETR, int16_t(7));
        QVERIFY(e.BhfIDX > 0);
        QCOMPARE(Bhf[size_t(e.BhfIDX)].Name, QStringLiteral("Einfahrmanager 3 - 3"));
        QCOMPARE(u.LNCV[459], int16_t(7));
        QCOMPARE(starts(4527), 1); // the version is asked within the one session
        QCOMPARE(schreibzugriffe(), 0);
        QCOMPARE(Geaendert, int16_t(1));
    }

    // A module that stops answering part-way leaves its cell exactly as it
    // was: configuration and station links are not lost.
    void failedReadKeepsTheCell() {
        auto r = lnsim::modul(4527, 12);
        r.lncv[16] = 100;
        starte({r});
        XYZelle& z = modulZelle(2, 3, ElementEmpfaengerErster, Artikel45270, 12);
        z.Version = 1;
        z.BETR = 3;
        z.LNCV[2] = 3;
        z.LNCV[50] = 99;
        z.LNCV[120] = 5;
        const XYZelle vorher = z;
        sim->mitBus([](lnsim::Bus& b) {
            b.stoerungen().verschwindetNachAntworten = 40;
            return 0;
        });
        wartenBisVerstummt(*port, *sim);
        promptAntworten = {2};
        ScriptedMsgBox boxen({vbOK, vbOK, vbOK});
        Read_all();
        QCOMPARE(prompts, 1);
        QCOMPARE(boxen.shown().size(), 3); // the last names the module not read
        QCOMPARE(boxen.shown()[1].titel, QStringLiteral("Fehler bei Lesen oder Programmieren eines Moduls"));
        QCOMPARE(boxen.shown()[1].text, QStringLiteral("Fehler:\rModul reagiert nicht"));
        QVERIFY(z.LNCV == vorher.LNCV);
        QCOMPARE(z.BETR, vorher.BETR);
        QCOMPARE(z.Version, vorher.Version);
        QCOMPARE(zeile1.last(), QStringLiteral("Achtung Fehler: Modul Auslesen fehlerhaft"));
        // The session was open: its end went out.
        QTRY_COMPARE(zaehle(0xE5, 0x21, 0x40), 1);
    }

    // The interface unplugged in the middle of a run, in the second of three
    // modules: the run stops at once with the cause, without the retry
    // prompt (which could only wait out the send limit again for every
    // module left). The modules not reached are named, what was not read
    // keeps its cell, and the bus is released.
    void unpluggedPortEndsTheRun_data() {
        QTest::addColumn<bool>("lesen");
        QTest::addColumn<bool>("ptyZu"); // the device is gone; else only its writes are refused
        QTest::newRow("program, device gone") << false << true;
        QTest::newRow("read, device gone") << true << true;
        QTest::newRow("program, writes refused") << false << false;
        QTest::newRow("read, writes refused") << true << false;
    }
    void unpluggedPortEndsTheRun() {
        QFETCH(bool, lesen);
        QFETCH(bool, ptyZu);
        auto ma = lnsim::modul(4527, 12);
        ma.lncv[30] = 7;
        starte({ma, lnsim::modul(4527, 13), lnsim::modul(4527, 14)});
        XYZelle& a = modulZelle(2, 3, ElementEmpfaengerErster, Artikel45270, 12);
        XYZelle& b = modulZelle(2, 4, ElementEmpfaengerErster, Artikel45270, 13);
        modulZelle(3, 1, ElementEmpfaengerErster, Artikel45270, 14);
        a.Version = b.Version = 2;
        a.LNCV[30] = lesen ? 0 : 7; // programming finds it there already
        b.LNCV[30] = 5;
        const XYZelle vorherB = b;
        // Pulled after 150 answers (the first module takes 127), before the
        // next request goes out.
        bool gezogen = false;
        port->vorMeldung = [&](const QByteArray&) {
            if (gezogen || sim->mitBus([](lnsim::Bus& bus) { return bus.antworten(); }) < 150) return;
            gezogen = true;
            sim->stoppen();
            port->abgezogen = !ptyZu;
        };
        ScriptedMsgBox boxen({vbOK, vbOK, vbOK});
        alleModule(lesen);
        QCOMPARE(prompts, 0);
        QCOMPARE(boxen.shown().size(), 3);
        QCOMPARE(boxen.shown()[1].text,
                 QStringLiteral("Fehler:\rMessage kann nicht auf ComPort gesendet werden!"));
        const QString was = lesen ? QStringLiteral("ausgelesen") : QStringLiteral("programmiert");
        QCOMPARE(boxen.shown()[2].text, QStringLiteral("Nicht %1 wurden diese Module:\r"
                                                       "Spalte 2 Zeile 4, Moduladresse 13\r"
                                                       "Spalte 3 Zeile 1, Moduladresse 14")
                                            .arg(was));
        QCOMPARE(boxen.shown()[2].titel, lesen ? QStringLiteral("Auslesen: alle Module")
                                               : QStringLiteral("Programmierung: alle Module"));
        QCOMPARE(zeile1.last(), lesen ? QStringLiteral("Achtung Fehler: Modul Auslesen fehlerhaft")
                                      : QStringLiteral("Achtung Fehler: Modul Programmierung fehlerhaft"));
        QCOMPARE(a.LNCV[30], int16_t(7));
        QVERIFY(b.LNCV == vorherB.LNCV);
        QCOMPARE(b.BETR, vorherB.BETR);
        QVERIFY(Comm1().verloren());
        QVERIFY(!BusBelegt());
    }

    // The prompt's answers: again, next module, stop. A run that leaves a
    // module out says which, below its closing text; a stopped run names
    // that module and every one after it (an input 2 is no module of its
    // own and is not named).
    void promptAnswers_data() {
        QTest::addColumn<bool>("lesen");
        QTest::addColumn<QList<int>>("antworten");
        QTest::addColumn<int>("startsFehlend");
        QTest::addColumn<bool>("zweitesErledigt");
        QTest::addColumn<QString>("schluss");
        QTest::addColumn<QString>("bericht");
        const QString prog = QStringLiteral("Nicht programmiert wurden diese Module:\r");
        const QString lesen = QStringLiteral("Nicht ausgelesen wurden diese Module:\r");
        const QString erstes = QStringLiteral("Spalte 2 Zeile 2, Moduladresse 12");
        const QString alle = erstes + QStringLiteral("\rSpalte 3 Zeile 2, Moduladresse 8"
                                                     "\rSpalte 4 Zeile 2, Moduladresse 20");
        QTest::newRow("program: again, then next")
            << false << QList<int>{0, 1} << 10 << true << "Programmierung beendet !!!"
            << "Programmierung beendet !!!\r\r" + prog + erstes;
        QTest::newRow("program: next") << false << QList<int>{1} << 5 << true << "Programmierung beendet !!!"
                                       << "Programmierung beendet !!!\r\r" + prog + erstes;
        QTest::newRow("program: stop") << false << QList<int>{2} << 5 << false
                                       << "Achtung Fehler: Modul Programmierung fehlerhaft" << prog + alle;
        QTest::newRow("read: next") << true << QList<int>{1} << 5 << true << "Auslesen beendet !!!"
                                    << "Auslesen beendet !!!\r\r" + lesen + erstes;
        QTest::newRow("read: stop") << true << QList<int>{2} << 5 << false
                                    << "Achtung Fehler: Modul Auslesen fehlerhaft" << lesen + alle;
    }
    void promptAnswers() {
        QFETCH(bool, lesen);
        QFETCH(QList<int>, antworten);
        QFETCH(int, startsFehlend);
        QFETCH(bool, zweitesErledigt);
        QFETCH(QString, schluss);
        QFETCH(QString, bericht);
        auto zweites = lnsim::modul(4526, 8);
        zweites.lncv[4] = lesen ? 6 : 0;
        starte({zweites, lnsim::modul(4528, 20)});
        modulZelle(2, 2, ElementEmpfaengerErster, Artikel45270, 12).Version = 1; // not on the bus
        XYZelle& z = modulZelle(3, 2, ElementEmpfaengerErster, Artikel45260, 8);
        z.LNCV[4] = lesen ? 0 : 6;
        XYZelle& e1 = modulZelle(4, 2, ElementEingang1Waagerecht, Artikel45280, 20);
        XYZelle& e2 = modulZelle(4, 3, ElementEingang2Waagerecht, Artikel45280, 20);
        e1.SenStat = 1;
        e1.SenX = e2.SenX = 4;
        e1.SenY = 3;
        e2.SenStat = 2;
        e2.SenY = 2;
        SetzePultElementBei(5, 2, katalogIndex(1)); // a track piece
        wartenNachSimulator(*port, *sim, artikelAntwortet);
        promptAntworten = antworten;
        ScriptedMsgBox boxen({vbOK});
        for (int i = 0; i < antworten.size() + 1; ++i)
            boxen.add(vbOK);
        alleModule(lesen);
        QCOMPARE(prompts, int(antworten.size()));
        // After a stop nothing answered follows the missing module's last
        // start, so the simulator may not have read it yet.
        QTRY_COMPARE(starts(4527), startsFehlend);
        QCOMPARE(lesen ? int(z.LNCV[4]) : int(lncv(0)[4]), zweitesErledigt ? 6 : 0);
        QCOMPARE(zeile1.last(), schluss);
        QVERIFY(zeile1.contains(lesen ? QStringLiteral("Achtung Fehler: Modul Auslesen fehlerhaft")
                                      : QStringLiteral("Achtung Fehler: Modul Programmierung fehlerhaft")));
        // The report is the last box, after the failure's own.
        QCOMPARE(boxen.shown().size(), antworten.size() + 2);
        QCOMPARE(boxen.shown().last().text, bericht);
        QCOMPARE(boxen.shown().last().titel, lesen ? QStringLiteral("Auslesen: alle Module")
                                                   : QStringLiteral("Programmierung: alle Module"));
        QCOMPARE(boxen.shown().last().stil, int(vbExclamation | vbOKOnly));
        // No session was open for the missing module: no end for it.
        QCOMPARE(zaehle(0xE5, 0x21, 0x40, 4527), 0);
    }

    // A long list is cut so the box fits the screen: the rest is counted.
    void longReportIsCounted_data() {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<int>("zeilen"); // lines of the box
        QTest::addColumn<QString>("letzte");
        QTest::newRow("20 fit") << 20 << 23 << "Spalte 20 Zeile 1, Moduladresse 120";
        QTest::newRow("21 do not") << 21 << 23 << "und 2 weitere Module";
    }
    void longReportIsCounted() {
        QFETCH(int, anzahl);
        QFETCH(int, zeilen);
        QFETCH(QString, letzte);
        Durchlauf d;
        d.beendet = true;
        for (int i = 1; i <= anzahl; ++i)
            d.ausgelassen.push_back({i, 1, 100 + i});
        ScriptedMsgBox boxen({vbOK});
        Durchlauf_abschliessen(d, QStringLiteral("Programmierung beendet !!!"), QStringLiteral("T"),
                               QStringLiteral("Nicht programmiert wurden diese Module:"));
        const QStringList z = boxen.shown()[0].text.split(QLatin1Char('\r'));
        QCOMPARE(z.size(), zeilen);
        QCOMPARE(z.last(), letzte);
        QCOMPARE(zeile1.last(), QStringLiteral("Programmierung beendet !!!"));
    }

    // The version class from LNCV 16, and what happens when it cannot be asked.
    void versionQuery_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("v");      // LNCV 16 of the module; -1 no module, -2 LNCV 16 unreadable
        QTest::addColumn<bool>("offen"); // port open
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("err");
        QTest::addColumn<QString>("box");
        QTest::newRow("4499 199") << 4499 << 199 << true << 1 << 0 << "";
        QTest::newRow("4499 200") << 4499 << 200 << true << 2 << 0 << "";
        QTest::newRow("45270 204") << 45270 << 204 << true << 1 << 0 << "";
        QTest::newRow("45270 205") << 45270 << 205 << true << 2 << 0 << "";
        QTest::newRow("45160 any") << 45160 << 300 << true << 0 << 0 << "";
        QTest::newRow("4499 port closed")
            << 4499 << 199 << false << 2 << 0 << "nicht mit der Velunor verbunden";
        QTest::newRow("45270 port closed")
            << 45270 << 300 << false << 1 << 0 << "nicht mit der Velunor verbunden";
        QTest::newRow("4499 no module") << 4499 << -1 << true << 2 << 2 << "Modul antwortet nicht";
        QTest::newRow("45270 version unreadable") << 45270 << -2 << true << 1 << 2 << "Modul antwortet nicht";
    }
    void versionQuery() {
        QFETCH(int, art);
        QFETCH(int, v);
        QFETCH(bool, offen);
        QFETCH(int, version);
        QFETCH(int, err);
        QFETCH(QString, box);
        const int code = art == 4499 ? 4499 : art / 10;
        auto m = lnsim::modul(uint16_t(code), 7, v == -2 ? 10 : 128);
        if (v >= 0) m.lncv[16] = uint16_t(v);
        starte(v == -1 ? std::vector<lnsim::Modul>{} : std::vector<lnsim::Modul>{m});
        // Without LNCV 16 the module answers its session start, not the read
        // that follows in the session.
        wartenNachSimulator(*port, *sim, [v](lnsim::Bus& b, const QByteArray&) {
            return !b.verstummt() && !(v == -2 && b.module()[0].inSitzung);
        });
        if (offen) QVERIFY(Comm1().oeffnen(ComPortGeraet(5), PortEinstellungen{115200, 1}));
        XYZelle& z = modulZelle(4, 4, ElementEmpfaengerErster, art, 7);
        z.Version = 9;
        ScriptedMsgBox boxen(box.isEmpty() ? QList<int>{} : QList<int>{vbOK});
        int32_t e = 0;
        Get_Zido_Version(4, 4, e);
        QCOMPARE(z.Version, int16_t(version));
        QCOMPARE(e, err);
        QCOMPARE(boxen.shown().size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty()) {
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Fehler"));
            QVERIFY(boxen.shown()[0].text.contains(box));
            QCOMPARE(boxen.shown()[0].text.count(QLatin1Char('\r')), 2);
        }
    }

    // An interface that echoes hands our end message back just as the next
    // start goes out; it matches that start in every field, yet the module
    // that went silent meanwhile is reported as not answering.
    void ownEchoIsNoAnswer() {
        starte({lnsim::modul(4527, 12)}, true);
        QVERIFY(Comm1().oeffnen(ComPortGeraet(5), PortEinstellungen{115200, 1}));
        int32_t e = -1;
        Prog_On(4527, 12, e);
        QCOMPARE(e, 0);
        sim->mitBus([](lnsim::Bus& b) {
            b.stoerungen().schweigen = true;
            return 0;
        });
        antwortKommt(false);
        Prog_Off(4527, 12, e);
        QCOMPARE(e, 0);
        Prog_On(4527, 12, e);
        QCOMPARE(e, 2);
    }

    // Programming one module: a click on an empty cell picks again; any block
    // cell of a controller stands for its main cell.
    void programOnePickedModule() {
        starte({lnsim::modul(4538, 20, 460)});
        XYZelle& u = uniZelle(6, 2, 3, 20);
        u.LNCV[10] = 5;
        PultOptGPLocked = true;
        QList<QPoint> klicks = {{1, 1}, {8, 2}};
        QTimer t;
        connect(&t, &QTimer::timeout, this, [&] {
            if (!ModulAuswAktiv || ModulAuswFertig || klicks.isEmpty()) return;
            const QPoint p = klicks.takeFirst();
            ModulAuswX = p.x();
            ModulAuswY = p.y();
            ModulAuswFertig = true;
        });
        t.start(5);
        ScriptedMsgBox boxen({vbOK});
        Prog_einzeln();
        QVERIFY(klicks.isEmpty());
        QVERIFY(!ModulAuswAktiv);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Modul-Programmierung"));
        QCOMPARE(lncv(0)[10], uint16_t(5));
        QCOMPARE(starts(), 1);
        QCOMPARE(zeile1.last(), QStringLiteral("Programmierung beendet !!!"));
        QCOMPARE(Pult().mousePointer(), 0);
    }

    // Reading one module: a click on an empty cell asks whether to stop;
    // No picks again, Yes ends; the busy flag is always released.
    void readOnePickedModule_data() {
        QTest::addColumn<QList<int>>("boxAntworten");
        QTest::addColumn<bool>("gelesen");
        QTest::newRow("empty cell, No, then the module") << QList<int>{vbOK, vbNo} << true;
        QTest::newRow("empty cell, Yes") << QList<int>{vbOK, vbYes} << false;
        QTest::newRow("cancelled at the question") << QList<int>{vbCancel} << false;
    }
    void readOnePickedModule() {
        QFETCH(QList<int>, boxAntworten);
        QFETCH(bool, gelesen);
        auto r = lnsim::modul(4526, 9);
        r.lncv[30] = 31;
        starte({r});
        XYZelle& z = modulZelle(5, 5, ElementEmpfaengerErster, Artikel45260, 9);
        QList<QPoint> klicks = {{1, 1}, {5, 5}};
        QTimer t;
        connect(&t, &QTimer::timeout, this, [&] {
            if (!MausAuswAktiv || MausAuswFertig || klicks.isEmpty()) return;
            const QPoint p = klicks.takeFirst();
            MausAuswX = p.x();
            MausAuswY = p.y();
            MausAuswFertig = true;
        });
        t.start(5);
        ScriptedMsgBox boxen(boxAntworten);
        Read_einzeln();
        QCOMPARE(boxen.shown().size(), boxAntworten.size());
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Modul-Auslesen"));
        if (boxAntworten.size() > 1)
            QCOMPARE(boxen.shown()[1].text, QStringLiteral("Soll die Auswahl abgebrochen werden?"));
        QCOMPARE(z.LNCV[30], int16_t(gelesen ? 31 : 0));
        QVERIFY(!MausAuswLaeuft);
        QVERIFY(!MausAuswAktiv);
    }

    // While one exchange holds the bus no command starts another: no box,
    // no message, the port untouched; the module search finds nothing.
    void busGuardRefusesASecondExchange() {
        starte({lnsim::modul(4527, 12)});
        modulZelle(2, 2, ElementEmpfaengerErster, Artikel45270, 12);
        QSignalSpy spy(&notifier(), &Notifier::busBelegt);
        {
            BusSperre laufend;
            QVERIFY(laufend.erhalten());
            QVERIFY(BusBelegt());
            BusSperre zweite;
            QVERIFY(!zweite.erhalten());
            ScriptedMsgBox keine;
            Prog_all();
            Prog_einzeln();
            Read_all();
            Read_einzeln();
            QVERIFY(!MausAuswLaeuft);
            QCOMPARE(Modulsuche_Prog_On(4527, 12), int(FehlerNr::KeineAntwort));
            QVERIFY(!Comm1().istOffen());
        }
        QVERIFY(!BusBelegt());
        QCOMPARE(spy.size(), 2);
        QCOMPARE(meldungen().size(), size_t(0));
    }

    // The guard is released on every way out: a failed command and one that
    // could not open its port.
    void busGuardReleasedAfterFailures() {
        starte({});
        antwortKommt(false); // no module on the bus
        modulZelle(2, 2, ElementEmpfaengerErster, Artikel45270, 12).Version = 1;
        ScriptedMsgBox boxen({vbOK, vbOK, vbOK});
        Prog_all(); // the module does not answer; no prompt window: stop (and name it)
        QVERIFY(!BusBelegt());
        Comm1().schliessen();
        ComPort = 77; // a port that does not exist
        ScriptedMsgBox oeffnen({vbOK});
        Read_all();
        QVERIFY(!BusBelegt());
        QCOMPARE(oeffnen.shown().size(), 1);
    }

    // The address view's search over the article list through the hooks:
    // a captured receiver address finds its module and asks its version.
    void captureFindsTheModuleAndItsVersion() {
        auto r = lnsim::modul(4527, 44);
        r.lncv[16] = 210;
        starte({r});
        wartenNachSimulator(*port, *sim, artikelAntwortet); // the search asks other articles first
        QVERIFY(Comm1().oeffnen(ComPortGeraet(5), PortEinstellungen{115200, 1}));
        AdrProg_On = Modulsuche_Prog_On;
        AdrProg_Off = Modulsuche_Prog_Off;
        AdrGet_Zido_Version = Modulsuche_Version;
        EditModus = 2;
        XYZelle& z = Zelle(5, 5);
        SetzePultElementBei(5, 5, katalogIndex(ElementEmpfaengerErster));
        LN_AdrNeu = true;
        LN_EmpfAdr = 44;
        LN_Richtung = -1;
        PultAdr().setCurrent(5, 3 * 5 - 2);
        PultAdr_MouseDown(1, 0, 3 * 5 - 2, 5);
        QCOMPARE(z.ArtNr, Artikel45270);
        QCOMPARE(z.LNCV[0], int16_t(44));
        QCOMPARE(z.Version, int16_t(2));
        QVERIFY(!BusBelegt());
        AdrProg_On = nullptr;
        AdrProg_Off = nullptr;
        AdrGet_Zido_Version = nullptr;
    }

    // The blink shows the module's cell in turn with its "_ausw" picture,
    // wherever the plan grid's current cell is meanwhile.
    void blinkPaintsTheModulesCell() {
        modulZelle(4, 6, ElementEmpfaengerErster, Artikel45270, 1);
        const QString bild = Pult().cell(6, 4).picture;
        const QString anderes = Pult().cell(9, 9).picture;
        Blinken_starten(4, 6);
        QCOMPARE(MarkTimer().interval(), 300);
        Pult().setCurrent(9, 9);
        MarkTimer_Timer();
        QVERIFY(Pult().cell(6, 4).picture.endsWith(QStringLiteral("_ausw.bmp")));
        QCOMPARE(Pult().cell(9, 9).picture, anderes);
        MarkTimer_Timer();
        QCOMPARE(Pult().cell(6, 4).picture, bild);
        MarkTimer_Timer();
        MarkTimer_stoppen();
        QCOMPARE(Pult().cell(6, 4).picture, bild);
        QVERIFY(!MarkTimer().isActive());
    }
};

QTEST_GUILESS_MAIN(TestProgrammieren)
#include "test_programmieren.moc"
