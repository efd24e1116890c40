// The rule by which a number box of an automation dialog counts as valid.
#include "base/dlgprotokoll.h"

#include <QtTest>

class TestDlgProtokoll : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the text, the inclusive upper limit, lenient or strict reading, whether
    // Feld_lesen should call it valid and the value it should write.
    void numberBoxes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("grenze");
        QTest::addColumn<bool>("nachsichtig");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<int>("wert");
        QTest::newRow("number") << "255" << 255 << false << true << 255;
        QTest::newRow("blanks around") << " 12 " << 2047 << false << true << 12;
        // The limit is inclusive: 255 passes with a limit of 255, while 256 fails.
        QTest::newRow("above the limit") << "256" << 255 << false << false << 0;
        QTest::newRow("negative") << "-5" << 255 << true << false << 0;
        QTest::newRow("letters after digits") << "12a" << 2047 << true << false << 0;
        QTest::newRow("fraction") << "1.5" << 2047 << true << false << 0;
        QTest::newRow("plus sign") << "+3" << 2047 << true << false << 0;
        // Eleven digits are beyond the range of int, and the row expects a plain refusal with 0
        // written.
        QTest::newRow("huge") << "99999999999" << 2047 << true << false << 0;
        // Only the lenient reading accepts an empty box or a lone "-", both as 0; the strict rows
        // further down refuse the same texts.
        QTest::newRow("empty, lenient") << "" << 255 << true << true << 0;
        QTest::newRow("dash, lenient") << "-" << 255 << true << true << 0;
        QTest::newRow("empty, strict") << "" << 255 << false << false << 0;
        QTest::newRow("dash, strict") << "-" << 255 << false << false << 0;
    }
    void numberBoxes() {
        QFETCH(QString, text);
        QFETCH(int, grenze);
        QFETCH(bool, nachsichtig);
        QFETCH(bool, gueltig);
        QFETCH(int, wert);
        // w starts at -1, so each refused row also checks that Feld_lesen writes 0 rather than
        // leaving w untouched.
        int w = -1;
        QCOMPARE(Feld_lesen(text, grenze, nachsichtig ? Lesart::Nachsichtig : Lesart::Streng, w), gueltig);
        QCOMPARE(w, wert);
    }
};

QTEST_GUILESS_MAIN(TestDlgProtokoll)
#include "test_dlgprotokoll.moc"
