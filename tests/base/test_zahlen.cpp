/*
 * Checks the number readers against data tables. Zahlwert scans text loosely into a double.
 * ZahlInt16 and ZahlInt32 round that value to a bounded integer, or throw a Laufzeitfehler
 * numbered Ueberlauf. Feldwert checks a field's value against its range. Each _data slot builds
 * rows that its twin slot fetches one at a time. Feldwert runs while a Lesebericht and a LeseZeile
 * are alive, and a ScriptedMsgBox records the boxes, so the test can check both a thrown
 * Lesefehler and a notice that names the file and line.
 */
#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/lesebericht.h"
#include "base/zahlen.h"
#include "support/testsupport.h"

#include <QtTest>
#include <cmath>

class TestZahlen : public QObject {
    Q_OBJECT
private slots:
    void zahlwert_data();
    void zahlwert();
    void genau_data();
    void genau();
    void ganzzahl_data();
    void ganzzahl();
    void feldwert_data();
    void feldwert();
};

// The rows pin the loose scan. Blanks and tabs before and between digits are skipped, and the
// first character that cannot go on with a number ends it. Text with no digits reads 0. For
// example, "- 5" gives -5 because the blank after the sign is skipped, and "5122,5" stops at the
// comma. "15D-1" takes D as an exponent letter, so 15 × 10^-1 = 1.5. An exponent letter with no
// digits after it, as in "1E" or "1Ex", is dropped and leaves 1.
void TestZahlen::zahlwert_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("wert");
    QTest::newRow("leer") << "" << 0.0;
    QTest::newRow("kein Zahlbeginn") << "abc 12" << 0.0;
    QTest::newRow("nur Vorzeichen") << "-" << 0.0;
    QTest::newRow("führende Blanks") << "   30 " << 30.0;
    QTest::newRow("Tab") << "\t7" << 7.0;
    QTest::newRow("Blanks zwischen Ziffern") << " 1 2 3" << 123.0;
    QTest::newRow("Minus mit Blank") << "- 5" << -5.0;
    QTest::newRow("Plus") << "+7" << 7.0;
    QTest::newRow("gepolstert negativ") << "-1 " << -1.0;
    QTest::newRow("Bruch") << "3.25" << 3.25;
    QTest::newRow("nur Bruch") << ".5" << 0.5;
    QTest::newRow("Komma beendet") << "5122,5" << 5122.0;
    QTest::newRow("Text danach") << "12abc" << 12.0;
    QTest::newRow("Exponent") << "2.5e2" << 250.0;
    QTest::newRow("Exponent D negativ") << "15D-1" << 1.5;
    QTest::newRow("Exponent ohne Ziffern") << "1E" << 1.0;
    QTest::newRow("Exponent mit Text") << "1Ex" << 1.0;
    // A digit outside ASCII ends the number, so only the 4 is read.
    QTest::newRow("nicht-ASCII-Ziffer beendet") << QString::fromUtf8("4\u0663") << 4.0;
    // Thirty digits are more than a double holds, so the expected value is the nearest double.
    QTest::newRow("viele Ziffern") << "123456789012345678901234567890" << 1.2345678901234568e29;
}

void TestZahlen::zahlwert() {
    QFETCH(QString, text);
    QFETCH(double, wert);
    // QCOMPARE on doubles compares within Qt's fuzzy tolerance, so this slot checks the value
    // roughly; genau checks it to the last bit.
    QCOMPARE(Zahlwert(text), wert);
}

void TestZahlen::genau_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("wert");
    // A whole number is summed up digit by digit up to 18 digits, beyond
    // them it goes to the converter: both give the nearest value, to the
    // last bit.
    QTest::newRow("18 Ziffern") << "123456789012345678" << 123456789012345678.0;
    QTest::newRow("19 Ziffern") << "1234567890123456789" << 1234567890123456789.0;
    QTest::newRow("20 Ziffern") << "98765432109876543210" << 98765432109876543210.0;
    // Above 2^53 = 9007199254740992 doubles are 2 apart. ...993 lies halfway between ...992 and
    // ...994 and rounds to the even mantissa, ...992. In the next row, ...995 lies between ...994
    // and ...996 and goes to ...996.
    QTest::newRow("2 hoch 53 plus 1") << "9007199254740993" << 9007199254740992.0;
    QTest::newRow("2 hoch 53 plus 3") << "9007199254740995" << 9007199254740996.0;
    // Eighteen nines lie 1 below 1e18, which is exactly a double, and doubles near it are 128
    // apart, so the nearest is -1e18.
    QTest::newRow("18 Ziffern negativ") << "-999999999999999999" << -1e18;
    QTest::newRow("führende Nullen zählen nicht") << "0000000000000000000000000042" << 42.0;
    // The blanks are skipped, leaving 19 digits that go the converter's way.
    QTest::newRow("Blanks in langer Zahl") << "1 2345678901234567 89" << 1234567890123456789.0;
    // Doubles near 1.2e17 are 16 apart, so the expected literal itself rounds; the fraction must
    // not be rounded a second time.
    QTest::newRow("Bruch nach 18 Ziffern") << "123456789012345678.5" << 123456789012345678.5;
    // Blanks around the exponent letter are skipped too: 12 × 10^2 = 1200.
    QTest::newRow("Exponent nach ganzer Zahl") << "12 e 2" << 1200.0;
    QTest::newRow("Bruch") << "0.1" << 0.1;
}

void TestZahlen::genau() {
    QFETCH(QString, text);
    QFETCH(double, wert);
    const double v = Zahlwert(text);
    // An exact == is used here. On failure the value is printed with 17 significant digits, enough
    // to tell any two doubles apart.
    QVERIFY2(v == wert, qPrintable(QString::number(v, 'g', 17)));
}

void TestZahlen::ganzzahl_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("breit"); // 32-bit field instead of 16-bit
    QTest::addColumn<qint64>("wert");
    QTest::addColumn<bool>("ueberlauf");
    // Halves round to even before the range check. So 32767.5 becomes 32768 and overflows 16 bits,
    // while -32768.5 becomes -32768 and fits.
    QTest::newRow("halb auf gerade ab") << "2.5" << false << qint64(2) << false;
    QTest::newRow("halb auf gerade auf") << "3.5" << false << qint64(4) << false;
    QTest::newRow("negativ halb") << "-2.5" << false << qint64(-2) << false;
    QTest::newRow("knapp unter halb") << "2.49" << false << qint64(2) << false;
    QTest::newRow("16 bit Grenze") << "32767" << false << qint64(32767) << false;
    QTest::newRow("16 bit untere Grenze") << "-32768" << false << qint64(-32768) << false;
    QTest::newRow("16 bit zu groß") << "32768" << false << qint64(0) << true;
    QTest::newRow("rundet über Grenze") << "32767.5" << false << qint64(0) << true;
    QTest::newRow("rundet an Grenze") << "-32768.5" << false << qint64(-32768) << false;
    // 1e400 is beyond any double, and it is refused as an overflow, not read as 0.
    QTest::newRow("riesig") << "1e400" << false << qint64(0) << true;
    QTest::newRow("32 bit") << "45260" << true << qint64(45260) << false;
    QTest::newRow("32 bit zu groß") << "2147483648" << true << qint64(0) << true;
    QTest::newRow("32 bit untere Grenze") << "-2147483648" << true << qint64(-2147483648LL) << false;
    // Text without a number gives 0 and no overflow.
    QTest::newRow("keine Zahl") << "x" << true << qint64(0) << false;
    QTest::newRow("halb nach vielen Ziffern") << "1000000000000000000000.5" << true << qint64(0) << true;
    QTest::newRow("halb mit führenden Nullen") << "00000000000000000002.5" << false << qint64(2) << false;
}

void TestZahlen::ganzzahl() {
    QFETCH(QString, text);
    QFETCH(bool, breit);
    QFETCH(qint64, wert);
    QFETCH(bool, ueberlauf);
    // Only a Laufzeitfehler is caught. A row that expects an overflow but gets a value fails at
    // the first QVERIFY2; any other exception fails the whole slot.
    try {
        const qint64 v = breit ? qint64(ZahlInt32(text)) : qint64(ZahlInt16(text));
        QVERIFY2(!ueberlauf, "Überlauf erwartet");
        QCOMPARE(v, wert);
    } catch (const Laufzeitfehler& e) {
        QVERIFY2(ueberlauf, qPrintable(e.Text));
        QCOMPARE(e.Nummer, Fehlernummer::Ueberlauf);
    }
}

// If meldung is empty, the line must be taken. Otherwise meldung is only the start of the
// Lesefehler text, so "ComPort 1e999 außerhalb" leaves the bounds text unchecked. Hinweis is the
// whole notice after the file-and-line prefix.
void TestZahlen::feldwert_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("min");
    QTest::addColumn<qint64>("max");
    QTest::addColumn<qint64>("wert");
    QTest::addColumn<QString>("meldung"); // "": taken
    QTest::addColumn<QString>("hinweis"); // what is told about the line taken; "": nothing
    QTest::newRow("im Feld") << " 12 " << qint64(0) << qint64(32767) << qint64(12) << ""
                             << "";
    QTest::newRow("untere Grenze") << "0" << qint64(0) << qint64(255) << qint64(0) << ""
                                   << "";
    QTest::newRow("obere Grenze") << "255" << qint64(0) << qint64(255) << qint64(255) << ""
                                  << "";
    // Taken because 255.4 rounds to 255, inside 0 to 255.
    QTest::newRow("rundet ins Feld") << "255.4" << qint64(0) << qint64(255) << qint64(255) << ""
                                     << "";
    QTest::newRow("Exponent") << "1E2" << qint64(0) << qint64(255) << qint64(100) << ""
                              << "";
    QTest::newRow("Blanks zwischen Ziffern") << " 1 2\t" << qint64(0) << qint64(255) << qint64(12) << ""
                                             << "";
    // A blank field reads 0 with no notice, unlike "x".
    QTest::newRow("leer ist 0") << "  " << qint64(0) << qint64(255) << qint64(0) << ""
                                << "";
    // More than a number: its leading number, told with the line.
    QTest::newRow("keine Zahl ist 0") << "x" << qint64(0) << qint64(255) << qint64(0) << ""
                                      << "ComPort \"x\" ist keine Zahl; übernommen wird 0.";
    QTest::newRow("Text dahinter") << " 12x " << qint64(0) << qint64(255) << qint64(12) << ""
                                   << "ComPort \"12x\" ist keine Zahl; übernommen wird 12.";
    QTest::newRow("Komma dahinter") << "12,5" << qint64(0) << qint64(255) << qint64(12) << ""
                                    << "ComPort \"12,5\" ist keine Zahl; übernommen wird 12.";
    // A lone sign reads 0 and is told as no number, even where min -5 would allow a negative.
    QTest::newRow("nur ein Vorzeichen") << "-" << qint64(-5) << qint64(255) << qint64(0) << ""
                                        << "ComPort \"-\" ist keine Zahl; übernommen wird 0.";
    QTest::newRow("Exponent ohne Ziffern") << "1E" << qint64(0) << qint64(255) << qint64(1) << ""
                                           << "ComPort \"1E\" ist keine Zahl; übernommen wird 1.";
    // An out-of-range value throws and shows no notice box, even when text follows it; the message
    // repeats the field as written.
    QTest::newRow("über der Grenze") << "256" << qint64(0) << qint64(255) << qint64(0)
                                     << "ComPort 256 außerhalb von 0 bis 255"
                                     << "";
    QTest::newRow("über der Grenze mit Text")
        << "256x" << qint64(0) << qint64(255) << qint64(0) << "ComPort 256x außerhalb von 0 bis 255"
        << "";
    QTest::newRow("negativ, wo das Feld es nicht kann")
        << " -5 " << qint64(0) << qint64(255) << qint64(0) << "ComPort -5 außerhalb von 0 bis 255"
        << "";
    QTest::newRow("zu groß für jedes Feld")
        << "99999999999" << qint64(INT32_MIN) << qint64(INT32_MAX) << qint64(0)
        << "ComPort 99999999999 außerhalb von -2147483648 bis 2147483647"
        << "";
    QTest::newRow("unendlich") << "1e999" << qint64(INT32_MIN) << qint64(INT32_MAX) << qint64(0)
                               << "ComPort 1e999 außerhalb"
                               << "";
    // Forty nines are cut in the message and end with an ellipsis.
    QTest::newRow("lange Ziffernfolge gekürzt") << QString(40, QLatin1Char('9')) << qint64(0) << qint64(9)
                                                << qint64(0) << "ComPort 999999999999999999999999… außerhalb"
                                                << "";
}

void TestZahlen::feldwert() {
    // A value outside its field is a fault of the file that leaves the line
    // out; a field holding more than a number is read as its leading
    // number, and told with the line being read.
    QFETCH(QString, text);
    QFETCH(qint64, min);
    QFETCH(qint64, max);
    QFETCH(qint64, wert);
    QFETCH(QString, meldung);
    QFETCH(QString, hinweis);
    // It holds one OK answer, enough for the single notice a row may show.
    ScriptedMsgBox boxen({vbOK});
    {
        Lesebericht bericht(QStringLiteral("Einstellungen"));
        const LeseZeile zeile(QStringLiteral("Vestrum.CFG"), 2);
        try {
            const qint64 v = Feldwert(text, min, max, QStringLiteral("ComPort"));
            QVERIFY2(meldung.isEmpty(), "Meldung erwartet");
            QCOMPARE(v, wert);
        } catch (const Lesefehler& e) {
            QVERIFY2(!meldung.isEmpty() && e.Text.startsWith(meldung), qPrintable(e.Text));
        }
    }
    // The boxes are counted after the report and line have left scope. There must be exactly one
    // box when a notice is expected and none otherwise.
    QCOMPARE(boxen.shown().size(), hinweis.isEmpty() ? 0 : 1);
    if (!hinweis.isEmpty()) {
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Einstellungen"));
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("Datei Vestrum.CFG, Zeile 2: ") + hinweis);
    }
}

// Runs the slots without constructing a QApplication.
QTEST_APPLESS_MAIN(TestZahlen)
#include "test_zahlen.moc"
