// Reporting of unexpected failures: the box, the log lines, the place text.
#include "base/codepage.h"
#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/lesebericht.h"
#include "base/pfade.h"
#include "support/testsupport.h"

#include <QtTest>

namespace {
// innen raises Ueberlauf under its own FEHLER_ORT, and aussen calls it under an outer place. The
// tests use this pair to see which of two nested places a report names.
int innen() {
    FEHLER_ORT("Definitionen : Innen");
    wirf(Fehlernummer::Ueberlauf, QStringLiteral("Überlauf"));
}
void aussen() {
    FEHLER_ORT("Funktionen : Aussen");
    innen();
}
// An unreadable or missing Fehler.log gives an empty array, so "never written" and "empty" compare
// the same.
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
    void readingReportsAreOneBoxOfTheAction();
    void readingReportOnlySeparatesFaultsOfTheFile();
};

void TestFehler::logLinesFormat() {
    // The fixed time makes the header exact: month, day, four-digit year, then the time, with
    // every line ending in CR LF.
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
        // The old line is there to prove that reports append to the log instead of replacing it.
        f.write("frueher\r\n");
    }
    // Each Fehlerbehandlung call shows one box, so two scripted vbOK answers are needed.
    ScriptedMsgBox boxen({vbOK, vbOK});
    Fehlerbehandlung(QStringLiteral("Funktionen : SetzeText"), 9,
                     QStringLiteral("Index außerhalb des gültigen Bereichs"));
    Fehlerbehandlung(QStringLiteral("Definitionen : Max"), 6, QStringLiteral("Überlauf"));

    QCOMPARE(boxen.shown().size(), 2);
    const ShownBox& b = boxen.shown().first();
    QCOMPARE(b.titel, QStringLiteral("--- Programmfehler ---"));
    QCOMPARE(b.stil, int(vbCritical | vbOKOnly));
    // The box has five lines: place, number, then three lines naming the log path in the temp
    // folder.
    const QStringList zeilen = b.text.split(QStringLiteral("\r\n"));
    QCOMPARE(zeilen.size(), 5);
    QCOMPARE(zeilen[0], QStringLiteral(" Fehler in : Funktionen : SetzeText"));
    QCOMPARE(zeilen[1], QStringLiteral(" Fehlernummer: 9 -> Index außerhalb des gültigen Bereichs"));
    QCOMPARE(zeilen[2], QStringLiteral(" Bei einer Fehlerbeschreibung bitte das File:"));
    QCOMPARE(zeilen[3], ordner.path() + QStringLiteral("Fehler.log"));
    // Only the ends of the recipient line are fixed.
    QVERIFY(zeilen[4].startsWith(QStringLiteral(" an ")) && zeilen[4].endsWith(QStringLiteral(" senden.")));

    // The log is stored in Windows-1252, so it is decoded before "Überlauf" can match.
    const QString log = fromCp1252(logInhalt(ordner.path()));
    const QStringList logZeilen = log.split(QStringLiteral("\r\n"));
    QCOMPARE(logZeilen.size(), 8); // old line, six new lines, empty rest after the last CR LF
    QCOMPARE(logZeilen[0], QStringLiteral("frueher"));
    QVERIFY(QRegularExpression(QStringLiteral("^### \\d\\d-\\d\\d-\\d{4} - \\d\\d:\\d\\d:\\d\\d :$"))
                .match(logZeilen[1])
                .hasMatch());
    // Each report adds three lines, so the second report's header is at 4 and its place and number
    // are at 5 and 6.
    QCOMPARE(logZeilen[5], QStringLiteral("     Fehler in : Definitionen : Max"));
    QCOMPARE(logZeilen[6], QStringLiteral("     Fehlernummer: 6 -> Überlauf"));
    QVERIFY(logInhalt(ordner.path()).contains("\xdc")); // Windows-1252 "Ü"
}

void TestFehler::innermostPlaceWins() {
    TempProgramFolder ordner;
    ScriptedMsgBox boxen({vbOK});
    // abgesichert returns false when it caught a failure. The place reported is innen's, not
    // aussen's and not the one given to abgesichert.
    const bool ok = abgesichert(QStringLiteral("Main : Ereignis"), [] { aussen(); });
    QVERIFY(!ok);
    QCOMPARE(boxen.shown().size(), 1);
    QVERIFY(boxen.shown()[0].text.startsWith(
        QStringLiteral(" Fehler in : Definitionen : Innen\r\n Fehlernummer: 6 -> Überlauf")));
    // The next failure starts afresh: its own place, not the old one.
    boxen.add(vbOK);
    // The runtime_error carries no place of its own, so the report names the abgesichert place.
    // This shows the Innen place did not outlive the earlier failure.
    abgesichert(QStringLiteral("Main : Ereignis"), [] { throw std::runtime_error("x"); });
    QVERIFY(boxen.shown()[1].text.startsWith(QStringLiteral(" Fehler in : Main : Ereignis")));
}

void TestFehler::standardExceptionsGetNumbers_data() {
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("nummer");
    // `art` picks what the lambda raises: 0 is Zelle(100, 1), 1 is bad_alloc, and 2 is any other
    // exception. Each must show its own number.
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
        // For art 0, Zelle must throw; otherwise control falls through to the logic_error and the
        // row sees 51 instead of 9.
        if (art == 0) Zelle(100, 1);
        if (art == 1) throw std::bad_alloc();
        throw std::logic_error("kaputt");
    });
    QCOMPARE(boxen.shown().size(), 1);
    QVERIFY(boxen.shown()[0].text.contains(QStringLiteral(" Fehlernummer: %1 -> ").arg(nummer)));
}

void TestFehler::readingReportsAreOneBoxOfTheAction() {
    // What the files of one action hold that it cannot use is told once the
    // action is done, in one box titled after it, each text once, with the
    // line being read where there is one; nothing goes to "Fehler.log".
    TempProgramFolder ordner;
    ScriptedMsgBox boxen({vbOK, vbOK});
    {
        // Reports go to the outermost Lesebericht. Its box appears only when that object goes out
        // of scope, which is why no box is shown yet at the inner checks.
        Lesebericht aktion(QStringLiteral("Anlage laden"));
        LeseMelden(QStringLiteral("eins"));
        {
            // A reader inside the action (a module file) adds to its box.
            Lesebericht modul(QStringLiteral("Moduldatei lesen"));
            // After this LeseZeile, a LeseHinweis is shown as "Datei /a/45260_12.lcv, Zeile 4:
            // zwei".
            const LeseZeile zeile(QStringLiteral("/a/45260_12.lcv"), 4);
            LeseHinweis(QStringLiteral("zwei"));
            // "eins" was already reported by the action, so it is dropped. The module's count
            // stays 1 and the box lists it once; the action's count of 3 is eins, zwei and drei.
            LeseMelden(QStringLiteral("eins"));
            QCOMPARE(modul.anzahl(), 1);
        }
        LeseHinweis(QStringLiteral("drei"));
        QCOMPARE(boxen.shown().size(), 0);
        QCOMPARE(aktion.anzahl(), 3);
    }
    QCOMPARE(boxen.shown().size(), 1);
    QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Anlage laden"));
    QCOMPARE(boxen.shown()[0].stil, int(vbExclamation | vbOKOnly));
    QCOMPARE(boxen.shown()[0].text, QStringLiteral("eins\r\nDatei /a/45260_12.lcv, Zeile 4: zwei\r\ndrei"));
    {
        // However broken a file, the box fits the screen: the rest is counted.
        Lesebericht aktion(QStringLiteral("Einstellungen"));
        // With 30 messages the box shows the first 25 plus one line counting the other 5, giving
        // 26 lines. anzahl still counts all 30.
        for (int i = 1; i <= 30; ++i)
            LeseMelden(QString::number(i));
        QCOMPARE(aktion.anzahl(), 30);
    }
    QCOMPARE(boxen.shown().size(), 2);
    const QStringList zeilen = boxen.shown()[1].text.split(QStringLiteral("\r\n"));
    QCOMPARE(zeilen.size(), 26);
    QCOMPARE(zeilen[24], QStringLiteral("25"));
    QCOMPARE(zeilen[25], QStringLiteral("… und 5 weitere Meldungen."));
    {
        // An action that found nothing shows nothing.
        Lesebericht aktion(QStringLiteral("Daten importieren"));
    }
    QCOMPARE(boxen.shown().size(), 2);
    // Reading reports never write to Fehler.log, so the log file is not created.
    QVERIFY(logInhalt(ordner.path()).isEmpty());
}

void TestFehler::readingReportOnlySeparatesFaultsOfTheFile() {
    // A fault of the file is told in the action's box; a fault of the
    // program while reading stays a program error, in the box and the log.
    TempProgramFolder ordner;
    ScriptedMsgBox boxen({vbOK, vbOK});
    {
        Lesebericht aktion(QStringLiteral("Anlage laden"));
        // A wirfLesefehler failure is a file fault. leseAbgesichert returns false and keeps the
        // text for the action's box, with no immediate box.
        QVERIFY(!leseAbgesichert(QStringLiteral("Laden_und_Speichern : Load_plt"), [] {
            wirfLesefehler(Fehlernummer::DateiNichtGefunden, QStringLiteral("Die Datei fehlt."));
        }));
        // aussen's wirf is a program fault. It is shown at once as a program error naming the
        // innermost place, and it is logged.
        QVERIFY(!leseAbgesichert(QStringLiteral("Laden_und_Speichern : Load_plt"), [] { aussen(); }));
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("--- Programmfehler ---"));
        QVERIFY(boxen.shown()[0].text.contains(QStringLiteral(" Fehler in : Definitionen : Innen")));
    }
    // The action's box with the file fault comes second, after the scope ends. Only the program
    // fault reaches the log.
    QCOMPARE(boxen.shown().size(), 2);
    QCOMPARE(boxen.shown()[1].titel, QStringLiteral("Anlage laden"));
    QCOMPARE(boxen.shown()[1].text, QStringLiteral("Die Datei fehlt."));
    const QByteArray log = logInhalt(ordner.path());
    QVERIFY(log.contains("Definitionen : Innen"));
    QVERIFY(!log.contains("Die Datei fehlt."));
}

QTEST_MAIN(TestFehler)
#include "test_fehler.moc"
