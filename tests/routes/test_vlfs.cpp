// The command station's route memories as the transfer sees them: the
// first generation's 16-bit entry, the second generation's LNCV layout, and
// what each command line becomes in either memory.
#include "routes/vlfs.h"

#include <QtTest>

class TestVLFS : public QObject {
    Q_OBJECT
private slots:
    void eintrag_data() {
        QTest::addColumn<int>("adr");
        QTest::addColumn<int>("stat");
        QTest::addColumn<int>("eintrag");
        // The state goes into bit 15 above the address: "2000 grün" gives 0x8000 + 2000. Address
        // 65535 with state 1 stays 0xFFFF, so its address reads back masked to 32767.
        QTest::newRow("12 rot") << 12 << 0 << 12;
        QTest::newRow("2000 grün") << 2000 << 1 << 0x8000 + 2000;
        QTest::newRow("emptied: 65535 with state 1") << 65535 << 1 << 0xFFFF;
    }
    void eintrag() {
        QFETCH(int, adr);
        QFETCH(int, stat);
        QFETCH(int, eintrag);
        QCOMPARE(int(VL1FSEintrag(adr, stat)), eintrag);
        QCOMPARE(VL1FSEintrag_Status(uint16_t(eintrag)), stat);
        // The address reads back only through the low 15 bits, because bit 15 holds the state.
        QCOMPARE(VL1FSEintrag_Adresse(uint16_t(eintrag)), adr & 0x7FFF);
    }

    void lncvLayout() {
        // Route n's trigger LNCV is 25n − 20, and its 24 command lines follow it directly. Route 1
        // uses 5, then 6 to 29; route 2 starts at 30; route 80 uses 1980 to 2004.
        QCOMPARE(VL2FSAusloeserLNCV(1), 5);
        QCOMPARE(VL2FSLNCV(1, 0), 6);
        QCOMPARE(VL2FSLNCV(1, 23), 29);
        QCOMPARE(VL2FSAusloeserLNCV(2), 30);
        QCOMPARE(VL2FSAusloeserLNCV(80), 1980);
        QCOMPARE(VL2FSLNCV(80, 23), 2004);
        // The module address is offset by 1000, and a copied trigger by 6. -1 passes through
        // unchanged.
        QCOMPARE(VL2Moduladresse(12345), 13345);
        QCOMPARE(VL2FSAusloeser(3503), 3509);
        // A trigger copied from an LNCV above 32767 keeps its 16-bit pattern.
        QCOMPARE(VL2FSAusloeser(int16_t(40000 - 65536)), 40006);
        QCOMPARE(VL2FSAusloeser(-1), -1);
    }

    // What a line becomes: -1 emptied and reported, 0 emptied, else the
    // VL1 entry as address × 10 + state or the VL2 value.
    void zeilen_data() {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<int>("vl1");
        QTest::addColumn<int>("vl2");
        // VL1 takes any magnet line as address × 10 + state, even above 2000 and even past 16
        // bits, but no pause. VL2 takes pauses P1 to P126 (P5 gives 105, P126 gives 2525). It
        // refuses P0, P127, malformed pauses and any value over 16 bits, so its largest address is
        // 6553.
        QTest::newRow("empty") << "" << 0 << 0;
        QTest::newRow("M12 rot") << "M12 rot" << 120 << 120;
        QTest::newRow("M13 grün") << "M13 grün" << 131 << 131;
        QTest::newRow("above 2000 still written to VL1") << "M2001 grün" << 20011 << 20011;
        QTest::newRow("P5") << "P5" << -1 << 105;
        QTest::newRow("P126") << "P126" << -1 << 2525;
        QTest::newRow("P0") << "P0" << -1 << -1;
        QTest::newRow("P127") << "P127" << -1 << -1;
        QTest::newRow("pause without a number") << "P" << -1 << -1;
        QTest::newRow("pause not a number") << "P5x" << -1 << -1;
        QTest::newRow("no state word") << "M12 frei" << -1 << -1;
        QTest::newRow("state word at the first character") << "rot" << -1 << -1;
        QTest::newRow("no address") << "M rot" << -1 << -1;
        QTest::newRow("address beyond 15 bits") << "M40000 rot" << -1 << -1;
        QTest::newRow("value beyond 16 bits") << "M6554 rot" << 65540 << -1;
        QTest::newRow("largest VL2 address") << "M6553 grün" << 65531 << 65531;
    }
    void zeilen() {
        QFETCH(QString, zeile);
        QFETCH(int, vl1);
        QFETCH(int, vl2);
        auto ergebnis = [](const VLZeile& z, bool zweite) {
            if (z.art == VLZeile::Unuebertragbar) return -1;
            if (z.art == VLZeile::Leer) return 0;
            // Untransferable lines map to -1 and empty lines to 0. Otherwise the VL2 memory stores
            // wert, while the VL1 memory is compared as address × 10 + state.
            return zweite ? z.wert : z.adr * 10 + z.stat;
        };
        QCOMPARE(ergebnis(VL1FSZeile(zeile), false), vl1);
        QCOMPARE(ergebnis(VL2FSZeile(zeile), true), vl2);
    }
};

QTEST_MAIN(TestVLFS)
#include "test_vlfs.moc"
