// Opening the port for the three interface kinds, the command station's
// switch into LocoNet operation, and the text commands.

#include "support/fakeport.h"
#include "support/lnwarten.h"
#include "support/testsupport.h"

#include "base/dialoge.h"
#include "base/notifier.h"
#include "loconet/lngrenzen.h"
#include "loconet/lnnachricht.h"
#include "loconet/oeffnen.h"
#include "loconet/schnittstelle.h"

#include <QElapsedTimer>
#include <QtTest>

// Drives open_com and send_str against a FakePort whose text commands are answered by the beiText
// handler set up in init().
class TestOeffnen : public QObject {
    Q_OBJECT

    FakePort* port = nullptr;
    QStringList status; // texts of status line 2
    int stummAb = -1;   // the command station answers no text command from this one on
    // When set, the answer "[ok]\r" arrives in three pieces at 0, 30 and 60 ms instead of at once.
    bool stueckweise = false;
    std::unique_ptr<TempProgramFolder> ordner;

    // art 0 is the command station, 1 the serial LocoNet interface, 2 the USB interface. nummer is
    // the COM port number.
    void setzeArt(int art, int nummer) {
        LocoNetInterface = art != 0;
        USBInterface = art == 2;
        ComPort = int16_t(nummer);
    }

private slots:
    void initTestCase() {
        connect(&notifier(), &Notifier::infoText, this, [this](int zeile, const QString& t) {
            if (zeile == 2) status << t;
        });
    }
    void init() {
        ordner = std::make_unique<TempProgramFolder>(); // no ComPorts folder: the fixed mapping
        LnGrenzen = lnTestGrenzen();
        LnGrenzen.breakMs = 20;
        LnGrenzen.nachBreakMs = 10;
        LnGrenzen.nachAntwortMs = 10;
        LnEmpfangZuruecksetzen();
        // Expected as the second text command to the command station, after "xB19200".
        LocoNetModusBefehl = QStringLiteral("LNMD:4C6E");
        status.clear();
        stummAb = -1;
        stueckweise = false;
        port = fakePortEinsetzen();
        port->textModus = true;
        port->beiText = [this](const QByteArray&) {
            // stummAb 0 silences the first command. With 1 the first is answered and the second,
            // the mode switch, is not. This relies on texte already holding the command when
            // beiText runs.
            const bool still = stummAb >= 0 && port->texte.size() > stummAb;
            antwortKommt(!still); // an unanswered command fails quickly
            if (still) return;
            if (stueckweise) {
                port->einspeisen("[o");
                QTimer::singleShot(30, port, [this] { port->einspeisen("k"); });
                QTimer::singleShot(60, port, [this] { port->einspeisen("]\r"); });
            } else {
                port->einspeisen("[ok]\r");
            }
        };
        // Started here so that the poll column can show whether open_com left it running. Only the
        // serial interface row expects it still active.
        Timer1().start();
    }
    void cleanup() { setzeComm1(nullptr); }

    void opensEachKind_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QStringList>("protokoll");
        QTest::addColumn<bool>("poll");
        QTest::addColumn<QStringList>("statusTexte");
        // COM34 maps to /dev/ttyUSB1, COM2 to /dev/ttyS1, COM3 to /dev/ttyS2 and COM65 to
        // /dev/ttyACM0. The command station is opened at 2400, given a break, closed and reopened
        // at 19200.
        QTest::newRow("USB interface")
            << 2 << 34 << QStringList{"open /dev/ttyUSB1 115200 1 dtr=0 rts=0"} << false << QStringList{};
        QTest::newRow("serial interface on COM2")
            << 1 << 2 << QStringList{"open /dev/ttyS1 19200 2 dtr=0 rts=1", "clear", "baud 16457"} << true
            << QStringList{"LocoNet Interface wird geöffnet"};
        QTest::newRow("command station")
            << 0 << 3
            << QStringList{"open /dev/ttyS2 2400 2 dtr=0 rts=1", "break 1", "break 0", "close",
                           "open /dev/ttyS2 19200 2 dtr=0 rts=1"}
            << false << QStringList{"ComPort wird geöffnet", ""};
        QTest::newRow("ACM device") << 2 << 65 << QStringList{"open /dev/ttyACM0 115200 1 dtr=0 rts=0"}
                                    << false << QStringList{};
    }
    void opensEachKind() {
        QFETCH(int, art);
        QFETCH(int, nummer);
        QFETCH(QStringList, protokoll);
        QFETCH(bool, poll);
        QFETCH(QStringList, statusTexte);
        setzeArt(art, nummer);
        ScriptedMsgBox boxen;
        // Preset to -1 so the comparison proves that open_com wrote 0.
        int32_t err = -1;
        open_com(err);
        QCOMPARE(err, 0);
        QVERIFY(port->istOffen());
        QCOMPARE(port->protokoll, protokoll);
        QCOMPARE(Timer1().isActive(), poll);
        QCOMPARE(status, statusTexte);
        QVERIFY(boxen.shown().isEmpty());
        QVERIFY(EmpfangsEreignis);
        if (art == 0) QCOMPARE(port->texte, (QStringList{"xB19200", "LNMD:4C6E"}));
    }

    // The command station's text must not reach the LocoNet receive path.
    void commandStationTextIsNotLocoNet() {
        setzeArt(0, 1);
        // The answer carries the bytes of a LocoNet message before the closing "]". After
        // processing events, InBuf at the marker must still be 0.
        port->beiText = [this](const QByteArray&) { port->einspeisen("\xB4\x6D\x7F\x59]"); };
        int32_t err = -1;
        open_com(err);
        QCOMPARE(err, 0);
        QCoreApplication::processEvents();
        QCOMPARE(InBuf[0][InBufMarker], int16_t(0));
    }

    void commandStationAnswerInPieces() {
        setzeArt(0, 1);
        stueckweise = true;
        int32_t err = -1;
        open_com(err);
        QCOMPARE(err, 0);
    }

    void failures_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("fall");
        QTest::addColumn<int>("err");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("titel");
        // COM3 with the serial interface is refused with err 1 and a message box.
        QTest::newRow("serial interface on COM3")
            << 1 << 3 << "" << 1
            << "Sie können das LocoNet-Interface nur mit Comport 1 oder Comport 2 benutzen!"
            << "Fehler";
        // COM5 maps to /dev/ttyS4, which the "missing" case removes; that gives 8002, as port
        // number 0 does.
        QTest::newRow("no such port") << 2 << 5 << "missing" << 8002 << "Ungültige Portnummer"
                                      << "ComPort öffnen";
        QTest::newRow("port number 0") << 2 << 0 << "" << 8002 << "Ungültige Portnummer"
                                       << "ComPort öffnen";
        QTest::newRow("port refused") << 2 << 5 << "refused" << 1 << "Zugriff verweigert"
                                      << "ComPort öffnen";
        QTest::newRow("command station silent") << 0 << 1 << "silent0" << 1 << "ComPort: Keine Kommunikation!"
                                                << "ComPort öffnen";
        QTest::newRow("command station silent on the mode switch")
            << 0 << 1 << "silent1" << 1 << "ComPort: Keine Kommunikation!"
            << "ComPort öffnen";
        QTest::newRow("command station without CTS")
            << 0 << 1 << "nocts" << 1 << "ComPort: Keine Kommunikation!"
            << "ComPort öffnen";
        QTest::newRow("interface speed refused")
            << 1 << 1 << "baud" << 1
            << "Die Übertragungsrate des LocoNet-Interface kann an diesem ComPort nicht eingestellt werden!"
            << "ComPort öffnen";
        QTest::newRow("break fails") << 0 << 1 << "break" << 1 << "ComPort: Keine Kommunikation!"
                                     << "ComPort öffnen";
    }
    void failures() {
        QFETCH(int, art);
        QFETCH(int, nummer);
        QFETCH(QString, fall);
        QFETCH(int, err);
        QFETCH(QString, text);
        QFETCH(QString, titel);
        setzeArt(art, nummer);
        if (fall == QLatin1String("missing")) port->fehlendeGeraete << QStringLiteral("/dev/ttyS4");
        port->oeffnenScheitert = fall == QLatin1String("refused");
        port->ctsWert = fall != QLatin1String("nocts");
        port->baudScheitert = fall == QLatin1String("baud");
        port->breakScheitert = fall == QLatin1String("break");
        // "silent0" and "silent1" turn their last digit into stummAb.
        if (fall.startsWith(QLatin1String("silent"))) stummAb = fall.right(1).toInt();
        if (fall == QLatin1String("nocts")) LnGrenzen.sendeGrenzeMs = StilleWarteMs; // nothing can go out
        ScriptedMsgBox boxen({vbOK});
        int32_t e = 0;
        open_com(e);
        QCOMPARE(e, err);
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, text);
        QCOMPARE(boxen.shown()[0].titel, titel);
        // Only the vbCritical bit of the style is checked.
        QCOMPARE(boxen.shown()[0].stil & vbCritical, int(vbCritical));
        // Closed on every failure, so the next call tries again.
        QVERIFY(!port->istOffen());
        QVERIFY(EmpfangsEreignis);
        // The retry succeeds and texte then holds 4 commands, two from each attempt. The failed
        // attempt closed the port, so the whole sequence ran again.
        if (fall == QLatin1String("silent1")) {
            stummAb = -1;
            open_com(e);
            QCOMPARE(e, 0);
            QCOMPARE(port->texte.size(), 4);
        }
    }

    // An unexpected failure is reported and fails the opening.
    void unexpectedFailureFailsAndCloses() {
        setzeArt(1, 1);
        // The fake port throws when the speed is set. open_com reports it under the program error
        // title naming "LocoNet : open_com" and returns 1 with the port closed.
        port->wirftBei = QStringLiteral("baud");
        ScriptedMsgBox boxen({vbOK});
        int32_t e = 0;
        open_com(e);
        QCOMPARE(e, 1);
        QVERIFY(!port->istOffen());
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("--- Programmfehler ---"));
        QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("LocoNet : open_com")));
    }

    // The port is already open as USB at 115200. The second call with other settings leaves the
    // record and speed as they were and still sets e from 5 to 0.
    void secondCallWhileOpenChangesNothing() {
        setzeArt(2, 33);
        int32_t e = -1;
        open_com(e);
        QCOMPARE(e, 0);
        setzeArt(1, 1);
        const QStringList vorher = port->protokoll;
        e = 5;
        open_com(e);
        QCOMPARE(e, 0);
        QCOMPARE(port->protokoll, vorher);
        QCOMPARE(port->einstellungen.baud, 115200);
    }

    void sendStr_data() {
        QTest::addColumn<bool>("cts");
        QTest::addColumn<bool>("offen");
        QTest::addColumn<int>("err");
        QTest::addColumn<bool>("wirft"); // the port fails unexpectedly on writing
        QTest::newRow("written") << true << true << 0 << false;
        QTest::newRow("no CTS within the limit") << false << true << 1 << false;
        QTest::newRow("port closed") << true << false << 1 << false;
        QTest::newRow("unexpected failure is reported") << true << true << 1 << true;
    }
    void sendStr() {
        QFETCH(bool, cts);
        QFETCH(bool, offen);
        QFETCH(int, err);
        QFETCH(bool, wirft);
        // With no answering handler, only CTS, the open state and the thrown error decide the
        // result.
        port->beiText = nullptr;
        if (offen) port->oeffnen(QStringLiteral("/dev/ttyS0"), PortEinstellungen{});
        port->ctsWert = cts;
        if (wirft) port->wirftBei = QStringLiteral("write");
        if (!cts) LnGrenzen.sendeGrenzeMs = 100; // CTS never comes: only the limit ends the send
        ScriptedMsgBox boxen(wirft ? QList<int>{vbOK} : QList<int>{});
        QElapsedTimer uhr;
        uhr.start();
        int32_t e = 0;
        send_str(QStringLiteral("xB19200\r"), e);
        QCOMPARE(e, err);
        // The trailing CR is not part of the recorded text, and nothing is recorded when sending
        // fails.
        QCOMPARE(port->texte, err == 0 ? QStringList{"xB19200"} : QStringList{});
        // 95 rather than 100 ms leaves room for timer granularity against the 100 ms limit.
        if (!cts) QVERIFY(uhr.elapsed() >= 95);
        QCOMPARE(boxen.shown().size(), wirft ? 1 : 0);
        if (wirft) QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("LocoNet : send_str")));
    }
};

// Runs with a QCoreApplication, which the timers and processEvents in these tests need.
QTEST_GUILESS_MAIN(TestOeffnen)
#include "test_oeffnen.moc"
