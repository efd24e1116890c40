// Small shared routines: numbers, lists, train categories and the wait.
#include "app/zustand.h"
#include "base/globals.h"
#include "base/helpers.h"
#include "base/warten.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

// Checks the shared helper routines one by one, most of them table-driven, with each _data method
// feeding rows to the test method of the same name.
class TestHelpers : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function and every data row, so the cell that katAnz
    // writes is reset before the next row runs.
    void init() { Projekt_Zuruecksetzen(); }
    void hex_data();
    void hex();
    void nurZiffern_data();
    void nurZiffern();
    void vorhanden();
    void katAnz_data();
    void katAnz();
    void katAnzOutsidePlanFails();
    void wertZuGross_data();
    void wertZuGross();
    void delayWaitsAndRunsEvents();
};

void TestHelpers::hex_data() {
    QTest::addColumn<int>("wert");
    QTest::addColumn<QString>("text");
    QTest::newRow("5") << 5 << "05";
    QTest::newRow("10") << 10 << "0A";
    QTest::newRow("171") << 171 << "AB";
    QTest::newRow("255") << 255 << "FF";
    // The digits are padded to an even count: 256 gives "0100", not "100".
    QTest::newRow("256") << 256 << "0100";
}

void TestHelpers::hex() {
    QFETCH(int, wert);
    QFETCH(QString, text);
    QCOMPARE(hex_(wert), text);
}

void TestHelpers::nurZiffern_data() {
    QTest::addColumn<int>("taste");
    QTest::addColumn<int>("ergebnis");
    QTest::newRow("7") << int('7') << int('7');
    QTest::newRow("0") << int('0') << int('0');
    // Code 8 (backspace) passes through unchanged; every other non-digit key comes back as 0.
    QTest::newRow("backspace") << 8 << 8;
    QTest::newRow("a") << int('a') << 0;
    QTest::newRow("minus") << int('-') << 0;
    QTest::newRow("comma") << int(',') << 0;
    QTest::newRow("blank") << int(' ') << 0;
}

void TestHelpers::nurZiffern() {
    QFETCH(int, taste);
    QFETCH(int, ergebnis);
    QCOMPARE(Nur_Ziffern(taste), ergebnis);
}

void TestHelpers::vorhanden() {
    // An empty list gives -1.
    QCOMPARE(Vorhanden({}, QStringLiteral("Gleis1")), -1);
    const QStringList l{QStringLiteral("Gleis1"), QStringLiteral("Gleis2"), QStringLiteral("Gleis1")};
    // "Gleis1" is at both 0 and 2, and the result is 2, so the match found is the last one.
    QCOMPARE(Vorhanden(l, QStringLiteral("Gleis1")), 2);
    QCOMPARE(Vorhanden(l, QStringLiteral("Gleis2")), 1);
    // Matching is case-sensitive: "gleis2" is not found.
    QCOMPARE(Vorhanden(l, QStringLiteral("gleis2")), -1);
}

void TestHelpers::katAnz_data() {
    QTest::addColumn<int>("artNr");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("lncv15");
    QTest::addColumn<int>("anzahl");
    // Each row sets the article number, version and LNCV 15 of one cell, and gives the count
    // KatAnz should return for that cell.
    QTest::newRow("45260") << 45260 << 0 << 0 << 4;
    QTest::newRow("45280") << 45280 << 0 << 0 << 4;
    QTest::newRow("4499") << 4499 << 0 << 0 << 4;
    QTest::newRow("45270 v0") << 45270 << 0 << 32 << 4;
    QTest::newRow("45270 v1") << 45270 << 1 << 32 << 4;
    // 40 is 32 + 8, so bit 5 is set; with version 2 that gives 15. The next row has 8, without bit
    // 5, and gives 4, as versions 0 and 1 do even with 32.
    QTest::newRow("45270 v2 bit 5") << 45270 << 2 << 40 << 15;
    QTest::newRow("45270 v2 no bit 5") << 45270 << 2 << 8 << 4;
    QTest::newRow("45160") << 45160 << 0 << 0 << 15;
    QTest::newRow("45170") << 45170 << 0 << 0 << 15;
    QTest::newRow("45250") << 45250 << 0 << 0 << 15;
    QTest::newRow("45380") << 45380 << 0 << 0 << 15;
    QTest::newRow("45390") << 45390 << 0 << 0 << 15;
    QTest::newRow("none") << 0 << 0 << 0 << 0;
    QTest::newRow("unknown") << 12345 << 2 << 32 << 0;
}

void TestHelpers::katAnz() {
    QFETCH(int, artNr);
    QFETCH(int, version);
    QFETCH(int, lncv15);
    QFETCH(int, anzahl);
    XY[3][4].ArtNr = artNr;
    XY[3][4].Version = int16_t(version);
    XY[3][4].LNCV[15] = int16_t(lncv15);
    QCOMPARE(KatAnz(3, 4), anzahl);
}

void TestHelpers::katAnzOutsidePlanFails() {
    // Column 100 lies outside the plan, so the call must throw rather than read past the table.
    QVERIFY_THROWS_EXCEPTION(std::exception, KatAnz(100, 1));
}

void TestHelpers::wertZuGross_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("grenze");
    QTest::addColumn<bool>("zuGross");
    QTest::newRow("2048 over 2047") << "2048" << 2047.0 << true;
    QTest::newRow("2047 at 2047") << "2047" << 2047.0 << false;
    QTest::newRow("204 after deleting a digit") << "204" << 2047.0 << false;
    QTest::newRow("empty") << "" << 0.0 << false;
    // Only the leading number counts: "12ab" reads as 12, which is above 11.
    QTest::newRow("leading number only") << "12ab" << 11.0 << true;
}

void TestHelpers::wertZuGross() {
    QFETCH(QString, text);
    QFETCH(double, grenze);
    QFETCH(bool, zuGross);
    QCOMPARE(WertZuGross(text, grenze), zuGross);
}

void TestHelpers::delayWaitsAndRunsEvents() {
    bool gelaufen = false;
    // The timer fires after 50 ms, well inside the 0.3 s wait, so gelaufen turns true only if
    // delay processes events while it waits.
    QTimer::singleShot(50, [&] { gelaufen = true; });
    QElapsedTimer uhr;
    uhr.start();
    delay(0.3);
    QVERIFY(uhr.elapsed() >= 300);
    QVERIFY(gelaufen); // the timer fired inside the wait
}

QTEST_MAIN(TestHelpers)
#include "test_helpers.moc"
