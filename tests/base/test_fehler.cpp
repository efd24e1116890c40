// Reporting of unexpected failures: the box, the log lines, the place text.
#include "base/codepage.h"
#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/pfade.h"
#include "support/testsupport.h"

#include <QtTest>

namespace {
int innen() {
    FEHLER_ORT("Definitionen : Innen");
    wirf(Fehlernummer::Ueberlauf, QStringLiteral("Überlauf"));
}
void aussen() {
    FEHLER_ORT("Funktionen : Aussen");
    innen();
}
QByteArray logInhalt(const QString& ordner) {
    QFile f(ordner + QStringLiteral("Fehler.log"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestFehler : public QObject {
    Q_OBJECT
private slots:
    void logLinesFormat();
    void reportShowsBoxAndAppends();
    void innermostPlaceWins();
    void standardExceptionsGetNumbers_data();
    void standardExceptionsGetNumbers();
};

void TestFehler::logLinesFormat() {
    const QDateTime t(QDate(2026, 3, 7), QTime(21, 5, 9));
    const QByteArray zeilen =
        fehlerLogZeilen(t, QStringLiteral("Funktionen : Main"), 53, QStringLiteral("Datei nicht gefunden"));
    QCOMPARE(zeilen, QByteArray("### 03-07-2026 - 21:05:09 :\r\n"
                                "     Fehler in : Funktionen : Main\r\n"
                                "     Fehlernummer: 53 -> Datei nicht gefunden\r\n"));
}

void TestFehler::reportShowsBoxAndAppends() {
    TempProgramFolder ordner;
    {
        QFile f(ordner.path() + QStringLiteral("Fehler.log"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("frueher\r\n");
    }
    ScriptedMsgBox boxen({vbOK, vbOK});
    Fehlerbehandlung(QStringLiteral("Funktionen : SetzeText"), 9,
                     QStringLiteral("Index außerhalb des gültigen Bereichs"));
    Fehlerbehandlung(QStringLiteral("Definitionen : Max"), 6, QStringLiteral("Überlauf"));

    QCOMPARE(boxen.shown().size(), 2);
    const ShownBox& b = boxen.shown().first();
    QCOMPARE(b.titel, QStringLiteral("--- Programmfehler ---"));
    QCOMPARE(b.stil, int(vbCritical | vbOKOnly));
    const QStringList zeilen = b.text.split(QStringLiteral("\r\n"));
    QCOMPARE(zeilen.size(), 5);
    QCOMPARE(zeilen[0], QStringLiteral(" Fehler in : Funktionen : SetzeText"));
    QCOMPARE(zeilen[1], QStringLiteral(" Fehlernummer: 9 -> Index außerhalb des gültigen Bereichs"));
    QCOMPARE(zeilen[2], QStringLiteral(" Bei einer Fehlerbeschreibung bitte das File:"));
    QCOMPARE(zeilen[3], ordner.path() + QStringLiteral("Fehler.log"));
    QVERIFY(zeilen[4].startsWith(QStringLiteral(" an ")) && zeilen[4].endsWith(QStringLiteral(" senden.")));

    const QString log = fromCp1252(logInhalt(ordner.path()));
    const QStringList logZeilen = log.split(QStringLiteral("\r\n"));
    QCOMPARE(logZeilen.size(), 8); // old line, six new lines, empty rest after the last CR LF
    QCOMPARE(logZeilen[0], QStringLiteral("frueher"));
    QVERIFY(QRegularExpression(QStringLiteral("^### \\d\\d-\\d\\d-\\d{4} - \\d\\d:\\d\\d:\\d\\d :$"))
                .match(logZeilen[1])
                .hasMatch());
    QCOMPARE(logZeilen[5], QStringLiteral("     Fehler in : Definitionen : Max"));
    QCOMPARE(logZeilen[6], QStringLiteral("     Fehlernummer: 6 -> Überlauf"));
    QVERIFY(logInhalt(ordner.path()).contains("\xdc")); // Windows-1252 "Ü"
}

void TestFehler::innermostPlaceWins() {
    TempProgramFolder ordner;
    ScriptedMsgBox boxen({vbOK});
    const bool ok = abgesichert(QStringLiteral("Main : Ereignis"), [] { aussen(); });
    QVERIFY(!ok);
    QCOMPARE(boxen.shown().size(), 1);
    QVERIFY(boxen.shown()[0].text.startsWith(
        QStringLiteral(" Fehler in : Definitionen : Innen\r\n Fehlernummer: 6 -> Überlauf")));
    // The next failure starts afresh: its own place, not the old one.
    boxen.add(vbOK);
    abgesichert(QStringLiteral("Main : Ereignis"), [] { throw std::runtime_error("x"); });
    QVERIFY(boxen.shown()[1].text.startsWith(QStringLiteral(" Fehler in : Main : Ereignis")));
}

void TestFehler::standardExceptionsGetNumbers_data() {
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("nummer");
    QTest::newRow("cell outside the grid") << 0 << 9;
    QTest::newRow("out of memory") << 1 << 7;
    QTest::newRow("other") << 2 << 51;
}

void TestFehler::standardExceptionsGetNumbers() {
    QFETCH(int, art);
    QFETCH(int, nummer);
    TempProgramFolder ordner;
    ScriptedMsgBox boxen({vbOK});
    abgesichert(QStringLiteral("Main : Test"), [art] {
        if (art == 0) Zelle(100, 1);
        if (art == 1) throw std::bad_alloc();
        throw std::logic_error("kaputt");
    });
    QCOMPARE(boxen.shown().size(), 1);
    QVERIFY(boxen.shown()[0].text.contains(QStringLiteral(" Fehlernummer: %1 -> ").arg(nummer)));
}

QTEST_MAIN(TestFehler)
#include "test_fehler.moc"
