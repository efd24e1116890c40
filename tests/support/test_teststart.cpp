// The start-up every test program shares: an unscripted message box or file
// dialog fails the test function that showed it, with the box's text, and
// per-user folders are Qt's test folders. A step of a sequence (ablauf.h)
// whose event cannot come, or a guarded action that does not return, fails
// the test within its limit instead of leaving the program waiting. The failing side is shown by a
// helper program run as a child, since a failure here would fail this test.
#include "base/pfade.h"
#include "support/testsupport.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

class TestTeststart : public QObject {
    Q_OBJECT
private slots:
    void unscriptedFails_data();
    void unscriptedFails();
    void perUserFoldersAreTestFolders();
};

void TestTeststart::unscriptedFails_data() {
    QTest::addColumn<QString>("funktion");
    QTest::addColumn<bool>("scheitert");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("box without script")
        << "unscriptedBox" << true << "Unscripted message box \"Probe\": Erste Frage";
    QTest::newRow("box beyond the script")
        << "boxBeyondTheScript" << true << "Unscripted message box \"Probe\": Zweite Frage";
    QTest::newRow("box after the script ended")
        << "boxAfterTheScriptEnded" << true << "Unscripted message box \"Probe\": Nach dem Skript";
    QTest::newRow("file dialog without script")
        << "unscriptedDialog" << true << "Unscripted file dialog \"Anlage laden\"";
    QTest::newRow("file dialog beyond the script")
        << "dialogBeyondTheScript" << true << "Unscripted file dialog \"Anlage speichern\"";
    QTest::newRow("sequence step that cannot come")
        << "stepThatCannotCome" << true << "step 1 of the sequence did not come within 200 ms";
    QTest::newRow("action that does not end")
        << "actionThatDoesNotEnd" << true
        << "the probe's action did not end within 200 ms; windows shown: none";
    QTest::newRow("all scripted") << "scripted" << false << "";
}

void TestTeststart::unscriptedFails() {
    QFETCH(QString, funktion);
    QFETCH(bool, scheitert);
    QFETCH(QString, meldung);
    QProcess probe;
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(TESTSTART_PROBE), {funktion});
    QVERIFY(probe.waitForFinished(60000));
    const QString ausgabe = QString::fromUtf8(probe.readAll());
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit); // failed, not crashed
    QVERIFY2((probe.exitCode() != 0) == scheitert, qPrintable(ausgabe));
    const QString urteil = (scheitert ? QStringLiteral("FAIL!  : ") : QStringLiteral("PASS   : ")) +
                           QStringLiteral("TeststartProbe::") + funktion + QLatin1Char('(');
    QVERIFY2(ausgabe.contains(urteil), qPrintable(ausgabe));
    QVERIFY2(ausgabe.contains(meldung), qPrintable(ausgabe));
    if (funktion == QLatin1String("unscriptedBox"))
        QVERIFY2(ausgabe.contains(QStringLiteral("went on after the box")), qPrintable(ausgabe));
    if (funktion == QLatin1String("stepThatCannotCome") || funktion == QLatin1String("actionThatDoesNotEnd"))
        QVERIFY2(ausgabe.contains(QStringLiteral("the wait ended")), qPrintable(ausgabe));
}

void TestTeststart::perUserFoldersAreTestFolders() {
    QVERIFY(QStandardPaths::isTestModeEnabled());
    // Nothing of a test goes to the real per-user folders or beside the binaries.
    const QString daten = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY2(daten.contains(QStringLiteral("/.qttest/")), qPrintable(daten));
    const QString konfig = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QVERIFY2(konfig.contains(QStringLiteral("/.qttest/")), qPrintable(konfig));
    const QString schreib = SchreibOrdner();
    QVERIFY2(schreib.startsWith(QDir::tempPath() + QLatin1Char('/')), qPrintable(schreib));
    QVERIFY(schreib != ProgrammOrdner());
    QVERIFY(QFileInfo(schreib).isDir());
}

QTEST_GUILESS_MAIN(TestTeststart)
#include "test_teststart.moc"
