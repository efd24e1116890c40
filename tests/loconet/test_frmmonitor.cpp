// The bus monitor window: messages from the receive path shown as text or
// hex, start and stop (which leave the view where it is), the trace file and
// its failure, and a window closed by its close box (made anew, empty).

#include "support/fakeport.h"
#include "support/testsupport.h"

#include "base/pfade.h"
#include "loconet/forms/frmmonitor.h"
#include "loconet/lnnachricht.h"
#include "loconet/monitor.h"
#include "loconet/monitortext.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QtTest>

// Each test gets a new temp program folder and a running text monitor from init(). cleanup() stops
// and resets the monitor and deletes the window, so the next test gets a new window from
// frmMonitor::instanz().
class TestFrmMonitor : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> ordner;

    // Each byte goes straight into empfangByte and no checksum is added, so every test string
    // carries its own last byte, as 18 in "B2 05 50 18".
    static void empfange(const QString& hex) {
        for (char b : ausHexText(hex))
            empfangByte(uint8_t(b));
    }
    // instanz() can be null after the close box (see QTRY_VERIFY(!fenster())), so callers that may
    // run after a close check it first.
    static frmMonitor* fenster() { return frmMonitor::instanz(); }
    static QString gezeigt() {
        // Every read calls anzeigen() before taking rtbMoni's text. The scroll test also calls
        // anzeigen() before it checks the bar.
        fenster()->anzeigen();
        return fenster()->rtbMoni->toPlainText();
    }

private slots:
    // The folder is made before the monitor starts, and traceDatei looks for its file in
    // ordner->path(). Both resets clear bytes and text left by an earlier test.
    void init() {
        ordner = std::make_unique<TempProgramFolder>();
        LnEmpfangZuruecksetzen();
        Monitor_Zuruecksetzen();
        Start_TextMonitor();
        QVERIFY(fenster());
    }
    // The window is deleted after the monitor is stopped and reset. AufrufDecodeLnMes is cleared
    // so no decode hook outlives the test.
    void cleanup() {
        Stop_TextMonitor();
        Monitor_Zuruecksetzen();
        delete fenster();
        AufrufDecodeLnMes = nullptr;
    }

    void zeigtNachrichtenAlsText() {
        QVERIFY(MonitorLaeuft);
        QVERIFY(fenster()->isVisible());
        QCOMPARE(fenster()->windowTitle(), QStringLiteral(" LocoNet-Monitor"));
        empfange(QStringLiteral("B2 05 50 18"));
        empfange(QStringLiteral("E5 0F 05 49 4B 1F 11 2F 11 02 00 00 00 00 66"));
        empfange(QStringLiteral("B0 04 30 7B"));
        // Three messages give only two lines: the 15-byte E5 message between them adds no text.
        QCOMPARE(gezeigt(), QStringLiteral("Rückmelder 11 = belegt\nMag.-Art.: 5 - grün - ein \n"));
        fenster()->LNM_hex_chk->click();
        empfange(QStringLiteral("B2 05 50 18"));
        // In hex mode the same sensor message is shown as its bytes, each followed by a space.
        QVERIFY(gezeigt().endsWith(QStringLiteral("\nB2 05 50 18 \n")));
        fenster()->btnClear->click();
        QCOMPARE(gezeigt(), QString());
    }

    void stopUndStart() {
        fenster()->cmdStartStop->click();
        QVERIFY(!MonitorLaeuft);
        QCOMPARE(fenster()->cmdStartStop->text(), QStringLiteral("Start"));
        empfange(QStringLiteral("B2 05 50 18"));
        QVERIFY(gezeigt().endsWith(QStringLiteral(" STOP: Monitor angehalten!\n")));
        fenster()->cmdStartStop->click();
        QVERIFY(MonitorLaeuft);
        QVERIFY(gezeigt().endsWith(QStringLiteral(" START: Monitor läuft!\n")));
        QVERIFY(!gezeigt().contains(QStringLiteral("Rückmelder")));
    }

    // Cancel only hides the window: decoding goes on into MonText. Start_TextMonitor shows the
    // window again only after a Stop.
    void abbruchVerbirgtUndDecodiertWeiter() {
        fenster()->btnCancel->click();
        QVERIFY(!fenster()->isVisible());
        QVERIFY(MonitorLaeuft);
        empfange(QStringLiteral("B2 05 50 18"));
        QVERIFY(MonText.contains(QStringLiteral("Rückmelder 11")));
        Start_TextMonitor(); // still running: the window stays hidden
        QVERIFY(!fenster()->isVisible());
        Stop_TextMonitor();
        Start_TextMonitor();
        QVERIFY(fenster()->isVisible());
    }

    // The trace file is named by the pattern yyyy-mm-dd__hh_mm_ss.txt. Each line is "dddddd.ddd -
    // text" ending in \r. Trace is still on when Stop is clicked, so the stop line is written.
    // Switching trace off puts the full path in the window title.
    void traceDatei() {
        fenster()->btnTraceOnOff->click();
        QVERIFY(TraceAn);
        QCOMPARE(fenster()->btnTraceOnOff->text(), QStringLiteral("Speichern aus"));
        QVERIFY(fenster()->windowTitle().startsWith(QStringLiteral("Speichern: ")));
        empfange(QStringLiteral("B2 05 50 18"));
        empfange(QStringLiteral("81 7E")); // no text, no line
        fenster()->cmdStartStop->click();
        fenster()->btnTraceOnOff->click();
        QVERIFY(!TraceAn);
        QCOMPARE(fenster()->btnTraceOnOff->text(), QStringLiteral("Verlauf speichern"));
        QCOMPARE(fenster()->windowTitle(), QStringLiteral("Gespeichert unter: ") + TraceVollName());
        const QStringList dateien = QDir(ordner->path()).entryList({QStringLiteral("*.txt")});
        QCOMPARE(dateien.size(), 1);
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d__\\d\\d_\\d\\d_\\d\\d\\.txt$"))
                    .match(dateien[0])
                    .hasMatch());
        QFile f(ordner->path() + dateien[0]);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> zeilen = f.readAll().split('\n');
        // One decoded line plus the stop line make three parts, counting the empty piece after the
        // last '\n'.
        QCOMPARE(zeilen.size(), 3);
        const QRegularExpression muster(QStringLiteral("^\\d{6}\\.\\d{3} - (.*)\r$"));
        // The file is Latin-1, so ü is the single byte 0xFC; it is read back with fromLatin1 to
        // match.
        QCOMPARE(muster.match(QString::fromLatin1(zeilen[0])).captured(1),
                 QStringLiteral("R\xfc"
                                "ckmelder 11 = belegt"));
        QCOMPARE(muster.match(QString::fromLatin1(zeilen[1])).captured(1),
                 QStringLiteral(" STOP: Monitor angehalten!"));
        QVERIFY(zeilen[2].isEmpty());
    }

    // The writing folder is set to a subfolder that does not exist. The file cannot be opened: one
    // box is shown, trace stays off, and the button text and title are unchanged.
    void traceDateiScheitert() {
        setSchreibOrdner(ordner->path() + QStringLiteral("fehlt/"));
        ScriptedMsgBox boxen({vbOK});
        fenster()->btnTraceOnOff->click();
        QCOMPARE(boxen.shown().size(), 1);
        QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("kann nicht gespeichert werden")));
        QVERIFY(!TraceAn);
        QCOMPARE(fenster()->btnTraceOnOff->text(), QStringLiteral("Verlauf speichern"));
        QCOMPARE(fenster()->windowTitle(), QStringLiteral(" LocoNet-Monitor"));
        // A message received after the failure still runs through the receive path with trace off.
        empfange(QStringLiteral("B2 05 50 18"));
    }

    // A window closed by its close box goes with its text: the one made anew
    // starts empty.
    void neuesFensterBeginntLeer() {
        empfange(QStringLiteral("B2 05 50 18"));
        QVERIFY(gezeigt().contains(QStringLiteral("Rückmelder 11")));
        fenster()->close();
        QTRY_VERIFY(!fenster());
        Stop_TextMonitor();
        Start_TextMonitor();
        QVERIFY(fenster());
        QCOMPARE(gezeigt(), QString());
        QCOMPARE(fenster()->windowTitle(), QStringLiteral(" LocoNet-Monitor"));
        empfange(QStringLiteral("B0 04 30 7B"));
        QCOMPARE(gezeigt(), QStringLiteral("Mag.-Art.: 5 - grün - ein \n"));
    }

    // A decoded line brings the end of the text into view; "Start" and
    // "Stop" add their lines without moving the view.
    void startUndStopVerschiebenNicht() {
        // The small height makes 150 decoded lines overflow. QTRY waits until the layout has set
        // the bar's maximum.
        fenster()->resize(600, 200);
        for (int i = 0; i < 150; ++i)
            empfange(QStringLiteral("B2 05 50 18"));
        QScrollBar* bar = fenster()->rtbMoni->verticalScrollBar();
        fenster()->anzeigen();
        QTRY_VERIFY(bar->maximum() > 20);
        QCOMPARE(bar->value(), bar->maximum());
        // The view is moved near the top. Both the Stop and the Start line must leave it at 3.
        bar->setValue(3);
        for (int klick = 0; klick < 2; ++klick) {
            fenster()->cmdStartStop->click();
            QVERIFY(gezeigt().endsWith(klick == 0 ? QStringLiteral(" STOP: Monitor angehalten!\n")
                                                  : QStringLiteral(" START: Monitor läuft!\n")));
            QCOMPARE(bar->value(), 3);
        }
        // A decoded line, unlike the status lines, moves the view back to the end.
        empfange(QStringLiteral("B2 05 50 18"));
        fenster()->anzeigen();
        QVERIFY(bar->value() > 3);
        QCOMPARE(bar->value(), bar->maximum());
    }

    // The close box deletes the window. Decoding and MonText go on without it, and Stop then Start
    // makes a new, visible window.
    void schliessfeldVerwirftFenster() {
        fenster()->close();
        QTRY_VERIFY(!fenster());
        // Decoding and the view switches go on without the window.
        empfange(QStringLiteral("B2 05 50 18"));
        QVERIFY(MonText.contains(QStringLiteral("Rückmelder 11")));
        Stop_TextMonitor();
        Start_TextMonitor();
        QVERIFY(fenster());
        QVERIFY(fenster()->isVisible());
    }
};

// QTEST_MAIN runs every private slot in turn, with init() before and cleanup() after each one.
QTEST_MAIN(TestFrmMonitor)
#include "test_frmmonitor.moc"
