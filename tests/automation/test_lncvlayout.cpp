// LNCV 0..19 of the receivers: every encoding one way and back, as tables.
#include "automation/lncvlayout.h"
#include "base/globals.h"

#include <QtTest>

// Checks each LNCV codec both ways: a data row's parts are encoded, the stored number is compared
// with the row, and decoding must give the parts back. Codetabellen_setzen runs once before the
// tests, ahead of every codec call. Registering KatFilter as a metatype lets it serve as a QTest
// data column.
Q_DECLARE_METATYPE(KatFilter)

class TestLncvLayout : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls initTestCase once, before the first test function, so every test below sees
    // what it sets.
    void initTestCase() { Codetabellen_setzen(); }

    void betriebscodeCarriesCodeAndBlockReport_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("blk");
        QTest::addColumn<int>("lncv2");
        QTest::addColumn<int>("betr"); // function read back from it
        QTest::newRow("time shuttle, report") << CodePendelZeit << 1 << 20 << 0;
        QTest::newRow("signal shuttle") << CodePendelSignal << 0 << 5 << 1;
        QTest::newRow("stop point, report") << CodeAufenthalt << 1 << 22 << 2;
        QTest::newRow("block") << CodeBlock << 0 << 7 << 3;
        QTest::newRow("station entry") << CodeEinfahrt << 1 << 24 << 7;
        QTest::newRow("exit, random, several blocks") << CodeAusfahrtZufallMulti << 1 << 28 << 8;
        QTest::newRow("double sensor functions") << CodeDoppelsensorFkt << 0 << 2 << 10;
        QTest::newRow("single sensor") << CodeEinzelsensor << 0 << 3 << 9;
        // A cleared LNCV2 carries no code and no report, and its function reads back as -1.
        QTest::newRow("cleared") << 0 << 0 << 0 << -1;
    }
    void betriebscodeCarriesCodeAndBlockReport() {
        QFETCH(int, code);
        QFETCH(int, blk);
        QFETCH(int, lncv2);
        QFETCH(int, betr);
        // One value serves three readers: code, block report and function must all come back from
        // it.
        const int16_t v = Betriebscode(code, blk);
        QCOMPARE(int(v), lncv2);
        QCOMPARE(Betriebscode_Code(v), code);
        QCOMPARE(Betriebscode_Blockmeldung(v), blk == 1);
        QCOMPARE(int(Betriebscode_Funktion(v)), betr);
    }

    void dialogFunctionCodes() {
        QCOMPARE(Dialog_Funktionscode(0), CodePendelZeit);
        QCOMPARE(Dialog_Funktionscode(1), CodePendelSignal);
        QCOMPARE(Dialog_Funktionscode(2), CodeAufenthalt);
        QCOMPARE(Dialog_Funktionscode(3), CodeBlock);
        // A dialog index with no function behind it, here 7, gives code 0.
        QCOMPARE(Dialog_Funktionscode(7), 0);
    }

    void schaltbefehl_data() {
        QTest::addColumn<long long>("adresse");
        QTest::addColumn<int>("zustand");
        QTest::addColumn<bool>("passt");
        QTest::addColumn<int>("muster"); // unsigned value stored
        // The pattern is the address times ten plus the state as its last digit: address 12 in red
        // gives 120, and in green 121.
        QTest::newRow("12 red") << 12LL << ZustandRot << true << 120;
        QTest::newRow("12 green") << 12LL << ZustandGruen << true << 121;
        QTest::newRow("address 0 is no command") << 0LL << ZustandGruen << true << 0;
        QTest::newRow("occupied") << 2047LL << ZustandBelegt << true << 20473;
        // 6553 × 10 + 5 = 65535 is the most an unsigned 16-bit value holds; 6554 × 10 already
        // gives 65540, so the build reports false.
        QTest::newRow("largest pattern") << 6553LL << 5 << true << 65535;
        QTest::newRow("beyond 16 bits") << 6554LL << ZustandRot << false << 0;
    }
    void schaltbefehl() {
        QFETCH(long long, adresse);
        QFETCH(int, zustand);
        QFETCH(bool, passt);
        QFETCH(int, muster);
        // w starts at 4711 so that a written value shows; a failed build returns before w is read.
        int16_t w = 4711;
        QCOMPARE(Schaltbefehl_bilden(adresse, zustand, w), passt);
        if (!passt) return;
        QCOMPARE(Int_to_Unsig(w), muster);
        int a = -1, z = -1;
        Schaltbefehl_lesen(w, a, z);
        // Reading splits the unsigned pattern again: 20473 gives address 2047 and state 3.
        QCOMPARE(a, muster / 10);
        QCOMPARE(z, muster % 10);
    }

    void autoAktiv_data() {
        QTest::addColumn<int>("sekunden");
        QTest::addColumn<bool>("rot");
        QTest::addColumn<int>("wert");
        QTest::newRow("at HALT") << 0 << false << 0;
        QTest::newRow("10 s") << 10 << false << 10;
        // Red adds 256 to the seconds: 255 + 256 = 511, and 1 + 256 = 257.
        QTest::newRow("255 s, red") << 255 << true << 511;
        QTest::newRow("1 s, red") << 1 << true << 257;
    }
    void autoAktiv() {
        QFETCH(int, sekunden);
        QFETCH(bool, rot);
        QFETCH(int, wert);
        QCOMPARE(int(AutoAktiv_Code(sekunden, rot)), wert);
        int s = -1;
        // r starts opposite to the expected value, so the read must set it.
        bool r = !rot;
        AutoAktiv_lesen(int16_t(wert), s, r);
        QCOMPARE(s, sekunden);
        QCOMPARE(r, rot);
    }

    void zugKatFilter_data() {
        QTest::addColumn<int>("wert");
        QTest::addColumn<int>("katAnz");
        QTest::addColumn<KatFilter>("art");
        QTest::addColumn<int>("k");
        QTest::newRow("all") << 0 << 4 << KatFilter::Alle << 0;
        // The same 12 reads differently by category count: with 4 categories it means only
        // category 2, while with 15 it means all but 12, and only 15 needs 115.
        QTest::newRow("12 with 4: only 2") << 12 << 4 << KatFilter::Nur << 2;
        QTest::newRow("12 with 15: all but 12") << 12 << 15 << KatFilter::AlleAusser << 12;
        QTest::newRow("115 with 15: only 15") << 115 << 15 << KatFilter::Nur << 15;
        QTest::newRow("3 with 4: all but 3") << 3 << 4 << KatFilter::AlleAusser << 3;
        QTest::newRow("20 with 4 fits nothing") << 20 << 4 << KatFilter::Unbekannt << 0;
    }
    void zugKatFilter() {
        QFETCH(int, wert);
        QFETCH(int, katAnz);
        QFETCH(KatFilter, art);
        QFETCH(int, k);
        int gelesen = -1;
        QCOMPARE(ZugKatFilter_lesen(int16_t(wert), katAnz, gelesen), art);
        QCOMPARE(gelesen, k);
        // An unknown value has no kind and category to rebuild it from, so only known kinds are
        // encoded back.
        if (art != KatFilter::Unbekannt) QCOMPARE(int(ZugKatFilter_Code(art, k, katAnz)), wert);
    }

    void percentagesAndHalfSeconds() {
        // 100 % maps to 127, and 127 maps back to 100.
        QCOMPARE(int(Zielbremsen_Code(100)), 127);
        QCOMPARE(int(Zielbremsen_Code(50)), 64); // 63.5 to the even neighbour
        QCOMPARE(Zielbremsen_Prozent(127), 100);
        // Start-up time is stored in half seconds: 127 s gives 254, and 10 half seconds read as 5
        // s.
        QCOMPARE(int(StartupZeit_Code(127)), 254);
        QCOMPARE(StartupZeit_Sekunden(10), 5);
        QVERIFY(AllgOpt_gesetzt(9, AllgOptLocoNetStat | AllgOptBetriebszustSpeichern));
        QVERIFY(!AllgOpt_gesetzt(32, AllgOptSensorRueckmeldung)); // both bits needed
        QVERIFY(AllgOpt_gesetzt(96, AllgOptSensorRueckmeldung));
    }

    // The speed measurement is the plan layer's codec, used as it is.
    void speedMeasurementThroughThePlanLayer() {
        const int16_t v = Geschw_Code(2, 30);
        // The unsigned view is compared, because the pattern does not fit a signed 16-bit value.
        QCOMPARE(Int_to_Unsig(v), 46982);
        int g = -1;
        long long d = 0;
        // Decoding returns true when the value holds a measurement, and then gives back 2 and 30.
        QVERIFY(Geschw_Decode(v, g, d));
        QCOMPARE(g, 2);
        QCOMPARE(d, 30LL);
    }
};

// No test here opens a window, so the GUI-less test main is enough.
QTEST_GUILESS_MAIN(TestLncvLayout)
#include "test_lncvlayout.moc"
