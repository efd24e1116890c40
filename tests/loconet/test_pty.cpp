// End to end through a pseudo-terminal: the real serial port against the
// simulated LocoNet, for each interface kind, with faults on the bus.

#include "support/simport.h"
#include "support/testsupport.h"

#include "base/dialoge.h"
#include "base/pfade.h"
#include "files/konfig.h"
#include "lnsim/pty.h"
#include "loconet/lncv.h"
#include "loconet/lngrenzen.h"
#include "loconet/lnnachricht.h"
#include "loconet/oeffnen.h"
#include "loconet/schnittstelle.h"
#include "loconet/serialport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <cerrno>

// Each test links the slave side of a pseudo-terminal simulator as a COM device inside a temporary
// program folder, so open_com reaches the simulated bus by port number alone.
class TestPty : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> ordner;
    // Reset in cleanup only after Comm1 is closed and cleared, so the simulator outlives every
    // open of the port within a test.
    std::unique_ptr<lnsim::PtySimulator> sim;
    // Set by simPortEinsetzen in init; only commandStationSilentOnModeSwitch uses it, handing it
    // to wartenBisVerstummt together with the simulator.
    SimPort* port = nullptr;

    // Starts the simulator with one module and links it as COMn.
    void starte(int nummer, bool zentrale, bool takt = false,
                const std::string& modusBefehl = lnsim::Optionen{}.modusBefehl) {
        // Only the command-station flag and the mode command vary per test; the mode command
        // defaults to whatever lnsim::Optionen holds.
        lnsim::Optionen o;
        o.zentrale = zentrale;
        o.modusBefehl = modusBefehl;
        sim = std::make_unique<lnsim::PtySimulator>(o);
        // Two modules go on the bus: article 4527 at address 12 with LNCV 6 preset to 40000, which
        // the sessions read back, and article 4499 at address 3, which the any-module session must
        // find. mitBus needs a return value, hence the 0.
        sim->mitBus([](lnsim::Bus& b) {
            auto m = lnsim::modul(4527, 12);
            m.lncv[6] = 40000;
            b.hinzufuegen(m);
            b.hinzufuegen(lnsim::modul(4499, 3));
            return 0;
        });
        // Only the "USB interface at LocoNet speed" row passes true here.
        sim->setzeTakt(takt);
        QVERIFY(sim->starten());
        // The link goes to ComPorts/COMn in the temporary folder and ComPort is set to n, which is
        // how open_com finds the pseudo-terminal.
        QDir(ordner->path()).mkpath(QStringLiteral("ComPorts"));
        QVERIFY(QFile::link(QString::fromStdString(sim->slavePfad()),
                            ordner->path() + QStringLiteral("ComPorts/COM") + QString::number(nummer)));
        ComPort = int16_t(nummer);
    }
    void oeffneUsb() {
        // Tests that only need an open USB interface start here; a failed open stops the test at
        // once instead of failing later on the first message.
        starte(5, false);
        LocoNetInterface = USBInterface = true;
        int32_t err = -1;
        open_com(err);
        QCOMPARE(err, 0);
    }

private slots:
    void init() {
        // A fresh folder per test keeps COM links and configuration files from leaking into the
        // next test.
        ordner = std::make_unique<TempProgramFolder>();
        LnGrenzen = lnTestGrenzen();
        LnGrenzen.breakMs = 20;
        LnEmpfangZuruecksetzen();
        // sessionThroughEachKind expects exactly this text on the bus when the port is a command
        // station.
        LocoNetModusBefehl = QStringLiteral("LNMD:4C6E");
        port = simPortEinsetzen();
    }
    void cleanup() {
        // Port first, then Comm1, then the simulator, so no open port is left reading from a
        // pseudo-terminal that is gone.
        Comm1().schliessen();
        setzeComm1(nullptr);
        sim.reset();
    }

    // Every kind opens on its device and carries a whole session.
    void sessionThroughEachKind_data() {
        // art is 0 for a command station, 1 for a serial interface and 2 for a USB interface,
        // matching how the test sets the two interface flags below.
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<bool>("takt");
        QTest::newRow("USB interface") << 2 << 40 << false;
        QTest::newRow("serial interface") << 1 << 2 << false;
        QTest::newRow("command station") << 0 << 7 << false;
        QTest::newRow("USB interface at LocoNet speed") << 2 << 40 << true;
    }
    void sessionThroughEachKind() {
        QFETCH(int, art);
        QFETCH(int, nummer);
        QFETCH(bool, takt);
        // Only art 0 starts the simulator as a command station; for it LocoNetInterface is false
        // and USBInterface false too.
        starte(nummer, art == 0, takt);
        LocoNetInterface = art != 0;
        USBInterface = art == 2;
        ScriptedMsgBox boxen;
        int32_t err = -1;
        open_com(err);
        QCOMPARE(err, 0);
        QVERIFY(boxen.shown().isEmpty());
        // Opening a command station sends two texts before any LocoNet traffic: first the speed
        // text, then the mode command from LocoNetModusBefehl; afterwards the simulator must be in
        // LocoNet mode.
        if (art == 0) {
            const auto texte = sim->mitBus([](lnsim::Bus& b) { return b.texte(); });
            QCOMPARE(texte, (std::vector<std::string>{"xB19200", "LNMD:4C6E"}));
            QVERIFY(sim->mitBus([](lnsim::Bus& b) { return b.imLocoNetModus(); }));
        }

        Prog_On(4527, 12, err);
        QCOMPARE(err, 0);
        int32_t v = 0;
        Read_Lncv(4527, 6, v, err);
        QCOMPARE(err, 0);
        QCOMPARE(v, 40000);
        // The 16-bit LNCV stores -3 as 65536 − 3 = 65533, which the check on the module's LNCV 9
        // below expects.
        Prog_Lncv(4527, 9, -3, err);
        QCOMPARE(err, 0);
        Prog_Off(4527, 12, err);
        QCOMPARE(err, 0);
        // Polled, because the module ends its session only once the simulator has worked through
        // Prog_Off.
        QTRY_VERIFY(sim->mitBus([](lnsim::Bus& b) { return !b.module()[0].inSitzung; }));
        QCOMPARE(sim->mitBus([](lnsim::Bus& b) { return b.module()[0].lncv[9]; }), uint16_t(65533));
        QCOMPARE(sim->mitBus([](lnsim::Bus& b) { return b.verworfen(); }), 0);

        // Any module of an article, whatever its address.
        Prog_On(4499, JedesModul, err);
        QCOMPARE(err, 0);
        // The answer's address lies low byte at index 11, high byte at 12: 3 + 256 × 0 = 3, the
        // address of the 4499 module on the bus.
        QCOMPARE(InBuf[1][11] + 256 * InBuf[1][12], 3);
        Prog_Off(4499, 3, err);
    }

    // The command station's port, chosen in the configuration file, is
    // switched with the mode command that file names.
    void modeSwitchFromTheConfigurationFile() {
        // ComPort 0 and both interface flags true are set first, so port 7, the command-station
        // kind and the mode command can only come from Load_conf.
        starte(7, true, false, "ZMOD:1A2B");
        ComPort = 0;
        LocoNetInterface = USBInterface = true;
        QFile f(KonfigDatei());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Values are padded with spaces and lines end in CR LF; Load_conf must read them all the
        // same.
        f.write(
            "ComPort:  7 \r\nLocoNetInterface:  0 \r\nUSBInterface:  0 \r\nLocoNetModusBefehl:ZMOD:1A2B\r\n");
        f.close();
        QVERIFY(Load_conf());
        ScriptedMsgBox boxen;
        int32_t err = -1;
        open_com(err);
        QCOMPARE(err, 0);
        QVERIFY(boxen.shown().isEmpty());
        const auto texte = sim->mitBus([](lnsim::Bus& b) { return b.texte(); });
        QCOMPARE(texte, (std::vector<std::string>{"xB19200", "ZMOD:1A2B"}));
        Prog_On(4527, 12, err);
        QCOMPARE(err, 0);
        Prog_Off(4527, 12, err);
        QCOMPARE(err, 0);
    }

    void commandStationSilentOnModeSwitch() {
        starte(7, true);
        sim->mitBus([](lnsim::Bus& b) {
            b.stoerungen().zentraleSchweigtAbBefehl = 1;
            b.stoerungen().zentraleStueckweise = true;
            return 0;
        });
        wartenBisVerstummt(*port, *sim); // the first command is answered, in pieces
        LocoNetInterface = USBInterface = false;
        // The one box expected is answered with OK; err 1, that single box and the closed port
        // together show the open was given up.
        ScriptedMsgBox boxen({vbOK});
        int32_t err = -1;
        open_com(err);
        QCOMPARE(err, 1);
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("ComPort: Keine Kommunikation!"));
        QVERIFY(!Comm1().istOffen());
    }

    void faultsOnTheBus_data() {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<int>("startErr");
        QTest::addColumn<int>("schreibErr");
        // startErr is what Prog_On must report and schreibErr what Prog_Lncv must; silence has -1
        // because that row returns before any write.
        QTest::newRow("silence") << "silent" << 2 << -1;
        QTest::newRow("refused write") << "refuse" << 0 << 3;
        QTest::newRow("others' messages in between") << "stray" << 0 << 0;
        QTest::newRow("corrupted copies first") << "corrupt" << 0 << 0;
    }
    void faultsOnTheBus() {
        QFETCH(QString, fall);
        QFETCH(int, startErr);
        QFETCH(int, schreibErr);
        oeffneUsb();
        // As in the other tests, a query nobody answers then fails quickly instead of waiting out
        // the full time.
        if (fall == QLatin1String("silent")) antwortKommt(false);
        sim->mitBus([&](lnsim::Bus& b) {
            auto& s = b.stoerungen();
            s.schweigen = fall == QLatin1String("silent");
            s.schreibenAblehnen = fall == QLatin1String("refuse");
            s.fremdeMeldungen = fall == QLatin1String("stray");
            s.verfaelschteAntworten = fall == QLatin1String("corrupt") ? 100 : 0;
            return 0;
        });
        int32_t err = -1;
        Prog_On(4527, 12, err);
        QCOMPARE(err, startErr);
        // After a failed start the simulator must hold exactly progOnVersuche messages starting
        // with 0xED, one per try; polled, since it may read the last try after Prog_On has
        // returned.
        if (startErr != 0) {
            QTRY_COMPARE(sim->mitBus([](lnsim::Bus& b) {
                int n = 0;
                for (const auto& m : b.meldungen())
                    n += m[0] == 0xED ? 1 : 0;
                return n;
            }),
                         LnGrenzen.progOnVersuche);
            return;
        }
        // Only LNCV 6 was preset, so every other read must give 0; with stray or corrupted
        // messages on the bus each of the twenty reads must still succeed.
        for (int n = 1; n <= 20; ++n) {
            int32_t v = 0;
            Read_Lncv(4527, n == 6 ? 6 : n, v, err);
            QCOMPARE(err, 0);
            QCOMPARE(v, n == 6 ? 40000 : 0);
        }
        Prog_Lncv(4527, 20, 77, err);
        QCOMPARE(err, schreibErr);
        // A refused write leaves the module's LNCV 20 at 0; otherwise it holds 77.
        const int erwartet = schreibErr == 0 ? 77 : 0;
        QCOMPARE(sim->mitBus([](lnsim::Bus& b) { return int(b.module()[0].lncv[20]); }), erwartet);
        Prog_Off(4527, 12, err);
        QCOMPARE(err, 0);
    }

    void moduleDisappearsMidSession() {
        oeffneUsb();
        int32_t err = -1, v = 0;
        Prog_On(4527, 12, err);
        QCOMPARE(err, 0);
        sim->mitBus([](lnsim::Bus& b) {
            b.stoerungen().verschwindetNachAntworten = 1;
            return 0;
        });
        // This read still gets its answer; the fault takes the module away only after it.
        Read_Lncv(4527, 6, v, err);
        QCOMPARE(err, 0);
        antwortKommt(false); // gone after that answer
        Read_Lncv(4527, 6, v, err);
        QCOMPARE(err, 2);
    }

    // The line hangs up while the program only listens (no message goes
    // out): the port notices it by itself, whatever call failed last in the
    // program before, tells the loss once and is closed. The port names the
    // failed read by that call's error number, so each kind is tried.
    void hangUpNoticedWhileListening_data() {
        // zuletzt is written to errno right after the simulator stops, so the port's reaction is
        // tried against each kind of leftover error number.
        QTest::addColumn<int>("zuletzt");
        QTest::newRow("nothing failed before") << 0;
        QTest::newRow("a modem-line call the line refused") << ENOTTY;
        QTest::newRow("a wake-up that found nothing") << EAGAIN;
        QTest::newRow("a device error") << EIO;
        QTest::newRow("a file not found") << ENOENT;
    }
    void hangUpNoticedWhileListening() {
        QFETCH(int, zuletzt);
        oeffneUsb();
        QSignalSpy weg(&Comm1(), &Port::geraetWeg);
        ScriptedMsgBox box({vbOK});
        // Stopping the simulator hangs up the line; the box is awaited with QTRY because no call
        // of the test makes the port look.
        sim->stoppen();
        errno = zuletzt;
        QTRY_COMPARE(box.shown().size(), 1);
        QCOMPARE(box.shown()[0].text,
                 QStringLiteral("Fehler:\rMessage kann nicht auf ComPort gesendet werden!"));
        QVERIFY(!Comm1().istOffen());
        // One signal and one box: the loss is reported once, not once per failed read.
        QCOMPARE(weg.count(), 1);
    }

    // Once the port is closed a message cannot go out.
    void closedPortCannotSend() {
        // err starts at 0, so the 1 afterwards can only have come from Prog_On.
        oeffneUsb();
        Comm1().schliessen();
        int32_t err = 0;
        Prog_On(4527, 12, err);
        QCOMPARE(err, 1);
    }
};

QTEST_GUILESS_MAIN(TestPty)
#include "test_pty.moc"
