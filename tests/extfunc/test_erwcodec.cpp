// The codec of the address fields, the special functions and the speed
// group, on the dialog models.
#include "erwfixture.h"
#include "support/testsupport.h"

#include <QtTest>

namespace {
const QString Option1 = QStringLiteral("Option1");
const QString Option3 = QStringLiteral("Option3");
const QString Option4 = QStringLiteral("Option4");
const QString Option5 = QStringLiteral("Option5");
const QString Option6 = QStringLiteral("Option6");

} // namespace

class TestErwCodec : public QObject {
    Q_OBJECT
private slots:
    void init();
    void adresseDekodieren_data();
    void adresseDekodieren();
    void adresseKodieren_data();
    void adresseKodieren();
    void sensorDialogOhnePositionen();
    void fremderArtikelWieEntworfen();
    void funktionsbits();
    void sonderDekodieren_data();
    void sonderDekodieren();
    void sonderKodieren_data();
    void sonderKodieren();
    void geschwDekodieren_data();
    void geschwDekodieren();
    void geschwKodieren_data();
    void geschwKodieren();
};

void TestErwCodec::init() {
    loadTestCatalogueAndNewPlan();
}

void TestErwCodec::adresseDekodieren_data() {
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("lncv15");
    QTest::addColumn<int>("wert");
    QTest::addColumn<int>("check");
    QTest::addColumn<bool>("rahmen");
    QTest::addColumn<int>("option"); // selected Option1 of the page, -1 none
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("liste");
    QTest::newRow("0") << 45260 << 0 << 0 << 0 << false << -1 << "-" << 0;
    QTest::newRow("10000") << 45260 << 0 << 10000 << 0 << false << -1 << "-" << 0;
    QTest::newRow("20016") << 45270 << 32 << 20016 << 0 << false << -1 << "-" << 0;
    QTest::newRow("65535") << 45260 << 0 << 65535 << 0 << false << -1 << "-" << 0;
    QTest::newRow("Lok 1") << 45260 << 0 << 1 << 1 << true << 5 << "1" << 0;
    QTest::newRow("Lok 9999") << 45270 << 32 << 9999 << 1 << true << 5 << "9999" << 0;
    QTest::newRow("Kat 3 von 4") << 45260 << 0 << 20003 << 1 << true << 3 << "-" << 0;
    QTest::newRow("Kat 3 von 15") << 45270 << 32 << 20003 << 1 << true << 1 << "-" << 2;
    QTest::newRow("alle, 15") << 45270 << 32 << 20000 << 1 << true << 0 << "-" << -1;
    QTest::newRow("alle, 4") << 45270 << 0 << 20000 << 1 << true << 0 << "-" << 0;
    QTest::newRow("Kat 10 von 4") << 45270 << 0 << 20010 << 0 << true << -1 << "-" << 0;
}

// The same for the three groups and both dialogs.
void TestErwCodec::adresseDekodieren() {
    QFETCH(int, art);
    QFETCH(int, lncv15);
    QFETCH(int, wert);
    QFETCH(int, check);
    QFETCH(bool, rahmen);
    QFETCH(int, option);
    QFETCH(QString, text);
    QFETCH(int, liste);
    for (int g = 0; g < 3; ++g)
        for (bool doppel : {true, false}) {
            const int t = 6;
            const int p = 10 * g + t;
            erwKopie(art, 2, {{15, lncv15}, {20 + 30 * g + t, wert}});
            ErwOffenerDialog d(doppel);
            QCOMPARE(d.c(QStringLiteral("Check1"), p).Value, check);
            QCOMPARE(d.c(QStringLiteral("Frame16"), p).Visible, rahmen);
            // gewaehlt reads the six Option1 buttons of page p, starting at index 6 × p, and
            // returns the offset of the ticked one, or -1 when none is ticked.
            QCOMPARE(d.gewaehlt(Option1, 6 * p, 6), option);
            QCOMPARE(d.c(QStringLiteral("Text1"), p).Text, text);
            QCOMPARE(d.c(QStringLiteral("cmbKat"), p).ListIndex, liste);
            // The position controls are indexed by the slot t, not by the page p, so they are
            // checked only once per row: in the double-sensor dialog, on group 0, for a 45270.
            if (doppel && g == 0 && art == Artikel45270) {
                // A category the module does not know clears only the box.
                QCOMPARE(d.c(QStringLiteral("cmbPosition"), t).Visible, rahmen);
                QCOMPARE(d.c(QStringLiteral("cmdErklaerung"), t).Visible, rahmen);
            }
        }
}

// Rows for encoding one address box. index is the control index handed to the encoder: 6 × 14 + 5
// = 89 is the text option of page 14. Rounding halves to even: "12.5" stores 12 and "13.5" stores
// 14. "-5" and "70000" leave the CV at 4711. An index from page 11 still stores the page 14 text,
// here 33.
void TestErwCodec::adresseKodieren_data() {
    QTest::addColumn<bool>("doppel");
    QTest::addColumn<int>("lncv15");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("liste");
    QTest::addColumn<int>("cv");
    QTest::addColumn<int>("wert"); // -1: the CV keeps 4711
    // The double-sensor dialog on speed slot tab 4 (page 14), the single-sensor
    // dialog on sensor 2, special functions, slot tab 3 (slot 8).
    QTest::newRow("Lok 12.5") << true << 0 << 6 * 14 + 5 << "12.5" << 0 << 54 << 12;
    QTest::newRow("Lok 13.5") << true << 0 << 6 * 14 + 5 << "13.5" << 0 << 54 << 14;
    QTest::newRow("Lok leer") << true << 0 << 6 * 14 + 5 << "" << 0 << 54 << 0;
    QTest::newRow("Lok -") << true << 0 << 6 * 14 + 5 << "-" << 0 << 54 << 0;
    QTest::newRow("Lok -5") << true << 0 << 6 * 14 + 5 << "-5" << 0 << 54 << -1;
    QTest::newRow("Lok 70000") << true << 0 << 6 * 14 + 5 << "70000" << 0 << 54 << -1;
    QTest::newRow("Lok einer anderen Seite") << true << 0 << 6 * 11 + 5 << "33" << 0 << 54 << 33;
    QTest::newRow("Kat 3 von 4") << true << 0 << 6 * 14 + 3 << "-" << 0 << 54 << 20003;
    QTest::newRow("Liste 7 von 15") << true << 32 << 6 * 14 + 1 << "-" << 6 << 54 << 20007;
    QTest::newRow("Liste leer") << true << 32 << 6 * 14 + 1 << "-" << -1 << 54 << 20000;
    QTest::newRow("Kat 1 von 4") << true << 0 << 6 * 14 + 1 << "-" << 6 << 54 << 20001;
    QTest::newRow("alle") << true << 32 << 6 * 14 << "-" << 6 << 54 << 20000;
    QTest::newRow("Sensor 2 Liste") << false << 32 << 6 * 8 + 1 << "-" << 4 << 28 << 20005;
    QTest::newRow("Sensor 2 Lok") << false << 32 << 6 * 8 + 5 << "16382" << 4 << 28 << 16382;
    // Sensor 2 is set up, but the index comes from page 3. This row expects 9999 rather than the
    // typed 16382.
    QTest::newRow("Sensor 2 Lok von Sensor 1") << false << 32 << 6 * 3 + 5 << "16382" << 4 << 28 << 9999;
}

// The tabs are switched first so that the page under test is the one shown. The encoder is then
// called once, and the whole CV array is compared, so any write outside the one CV fails the row.
void TestErwCodec::adresseKodieren() {
    QFETCH(bool, doppel);
    QFETCH(int, lncv15);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(int, liste);
    QFETCH(int, cv);
    QFETCH(int, wert);
    erwKopie(Artikel45270, 2, {{15, lncv15}, {cv, 4711}});
    ErwOffenerDialog d(doppel);
    int p;
    if (doppel) {
        d.c(QStringLiteral("sstMain")).Tab = 1;
        d.c(QStringLiteral("sstGesch")).Tab = 4;
        p = 14;
    } else {
        d.c(QStringLiteral("sstSensor")).Tab = 1;
        // sstSoGeMa and sstFunktion are indexed controls; here index 1 and index 3 are set for
        // sensor 2's special-function page 8.
        d.c(QStringLiteral("sstSoGeMa"), 1).Tab = 0;
        d.c(QStringLiteral("sstFunktion"), 3).Tab = 3;
        p = 8;
    }
    d.c(QStringLiteral("Text1"), p).Text = text;
    d.c(QStringLiteral("cmbKat"), p).ListIndex = liste;
    // cvWork is copied before encoding, so that the expected array differs from it in only the one
    // CV.
    const auto vorher = cvWork;
    doppel ? schreibeBlockstreckeADR(index) : schreibeSensorADR(index);
    auto erwartet = vorher;
    // A negative wert means the encoder must refuse the text, so the preset 4711 is expected to
    // stay.
    erwartet[size_t(cv)] = wert < 0 ? 4711 : wert;
    QCOMPARE(cvWork, erwartet);
}

// The single-sensor dialog has no position controls: a slot not in use on a
// position module neither stops the decoding nor reaches for them.
void TestErwCodec::sensorDialogOhnePositionen() {
    // CV 21 = 5 ticks slot 1 and shows "5". CV 31 = 5 (binary 101) ticks bits 0 and 2 of Check3
    // row 1. CV 48 = 8 selects Option3 entry 0 of slot 8, at indices 24 to 26.
    erwKopie(Artikel45270, 2, {{20, 0}, {21, 5}, {31, 5}, {48, 8}});
    ErwOffenerDialog d(false);
    QCOMPARE(d.c(QStringLiteral("Check1"), 1).Value, 1);
    QCOMPARE(d.c(QStringLiteral("Text1"), 1).Text, QStringLiteral("5"));
    QCOMPARE(d.c(QStringLiteral("Check3"), 13 + 0).Value, 1);
    QCOMPARE(d.c(QStringLiteral("Check3"), 13 + 2).Value, 1);
    QCOMPARE(d.gewaehlt(Option3, 24, 3), 0);
    QVERIFY(!d.d.hat(QStringLiteral("cmbPosition"), 0));
}

// A module the codec does not know (here a universal controller) leaves both
// dialogs as designed.
void TestErwCodec::fremderArtikelWieEntworfen() {
    // The preset CVs are non-zero, yet opening either dialog must leave cvWork untouched. Controls
    // are compared only where the designed model has them.
    for (bool doppel : {true, false}) {
        erwKopie(Artikel45380, 2, {{20, 5}, {30, 8192}, {70, 9}, {91, 20483}, {101, 5}, {120, 30}});
        const auto vorher = cvWork;
        ErwOffenerDialog d(doppel);
        const ErwDlgModell entworfen = doppel ? Zic_erwFkt_Modell() : Zic_erwFktSensor_Modell();
        QCOMPARE(cvWork, vorher);
        for (const auto& name : {QStringLiteral("Check1"), QStringLiteral("Text1"), QStringLiteral("Text2")})
            for (int i : {0, 920, 21})
                if (entworfen.hat(name, i)) {
                    QCOMPARE(d.c(name, i).Value, entworfen.c(name, i).Value);
                    QCOMPARE(d.c(name, i).Text, entworfen.c(name, i).Text);
                }
        QCOMPARE(d.gewaehlt(QStringLiteral("opSchalt1"), 910, 3), -1);
        QCOMPARE(d.gewaehlt(QStringLiteral("Option6"), 0, 3), -1);
        if (doppel) QCOMPARE(d.c(QStringLiteral("chkWartezeit"), 110).Value, 0);
    }
}

// CV 31 = 5 ticks bits 0 and 2. CV 32 = 8191 = 2^13 − 1 ticks all thirteen bits. CV 33 = 8192 lies
// above the thirteen bits, so it is reported and ticks none, and CV 33 keeps 8192. CV 39 = 65535
// is reported too.
void TestErwCodec::funktionsbits() {
    erwKopie(Artikel45160, 1, {{31, 5}, {32, 8191}, {33, 8192}, {39, 65535}});
    ScriptedMsgBox box({vbOK, vbOK});
    ErwOffenerDialog d(true);
    QCOMPARE(texte(box), QStringList({QStringLiteral("Ungültiger Wert in CV 33."),
                                      QStringLiteral("Ungültiger Wert in CV 39.")}));
    // Check3 holds thirteen function boxes per slot. Slot t's box k has index 13 × t + k.
    auto gesetzt = [&](int t) {
        QList<int> l;
        for (int k = 0; k <= 12; ++k)
            if (d.c(QStringLiteral("Check3"), 13 * t + k).Value) l << k;
        return l;
    };
    QCOMPARE(gesetzt(0), QList<int>{});
    QCOMPARE(gesetzt(1), QList<int>({0, 2}));
    QCOMPARE(gesetzt(2).size(), 13);
    QCOMPARE(gesetzt(3), QList<int>{});
    QCOMPARE(cvWork[33], 8192);
    // Ticking f12 on slot 1 rewrites only CV 31.
    const auto vorher = cvWork;
    // Ticking bit 12 of slot 1 adds 4096 to the 5 already in CV 31. The whole-array compare proves
    // that no other CV is rewritten.
    d.c(QStringLiteral("Check3"), 13 + 12).Value = 1;
    schreibeBlockstreckeCV30_39(13 + 12);
    auto erwartet = vorher;
    erwartet[31] = 4096 + 5;
    QCOMPARE(cvWork, erwartet);
    // The single-sensor encoder takes only the slots of the sensor shown.
    box.add(vbOK);
    box.add(vbOK);
    ErwOffenerDialog s(false);
    QCOMPARE(box.shown().size(), 4);
    // Slot 7's bit 1 is ticked while input tab 0 is shown, and CV 37 stays 0. Only after switching
    // to tab 1 does the encoder write 2, the value of bit 1.
    s.c(QStringLiteral("Check3"), 13 * 7 + 1).Value = 1;
    schreibeSensorCV30_39(13 * 7 + 1);
    QCOMPARE(cvWork[37], 0);
    s.c(QStringLiteral("sstSensor")).Tab = 1;
    schreibeSensorCV30_39(13 * 7 + 1);
    QCOMPARE(cvWork[37], 2);
}

// Rows for decoding CV 47, the special word of slot 7. The time sits as 32 plus seconds × 256:
// 1312 = 32 + 5 × 256 shows "5", enabled. Where meldung is set, one LNCV 47 message is expected.
// On a 45270, rows 264 and 32 are then reset to 0, while rows 1 and 24 on a 45260 keep their
// value.
void TestErwCodec::sonderDekodieren_data() {
    QTest::addColumn<bool>("doppel");
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("wert");
    QTest::addColumn<int>("schalt");   // Option3 k
    QTest::addColumn<int>("richtung"); // Option4 k (double-sensor dialog)
    QTest::addColumn<int>("moment");   // Option5 k
    QTest::addColumn<int>("zeit");     // Check2
    QTest::addColumn<QString>("dauer");
    QTest::addColumn<bool>("dauerAn");
    QTest::addColumn<bool>("meldung");
    QTest::addColumn<int>("danach");   // cvWork(40+t) afterwards
    QTest::addColumn<int>("position"); // -2: no position list
    QTest::newRow("8") << true << 45160 << 8 << 0 << 0 << 0 << 0 << "-" << false << false << 8 << -2;
    QTest::newRow("1312") << true << 45260 << 1312 << 1 << 0 << 0 << 1 << "5" << true << false << 1312 << -2;
    QTest::newRow("23") << true << 45260 << 23 << 2 << 2 << 1 << 0 << "-" << false << false << 23 << -2;
    QTest::newRow("1") << true << 45260 << 1 << 1 << 0 << 0 << 0 << "-" << false << true << 1 << -2;
    QTest::newRow("24") << true << 45260 << 24 << 1 << 0 << 0 << 0 << "-" << false << true << 24 << -2;
    QTest::newRow("264 ohne Positionen")
        << true << 45260 << 264 << 0 << 0 << 0 << 0 << "-" << false << false << 264 << -2;
    QTest::newRow("264 mit Positionen")
        << true << 45270 << 264 << 1 << 0 << 0 << 0 << "-" << false << true << 0 << 0;
    QTest::newRow("32 ohne Positionen")
        << true << 45260 << 32 << 1 << 0 << 0 << 1 << "0" << true << false << 32 << -2;
    QTest::newRow("32 mit Positionen")
        << true << 45270 << 32 << 1 << 0 << 0 << 0 << "-" << false << true << 0 << 0;
    // 8192 is added once here, and the position list is expected at index 1. Without it, as in the
    // next row, the index is 0.
    QTest::newRow("Position 2, 20 s") << true << 45270 << 32 + 8 + 20 * 256 + 8192 << 0 << 0 << 0 << 1 << "20"
                                      << true << false << 32 + 8 + 20 * 256 + 8192 << 1;
    QTest::newRow("Position 1, 16 s")
        << true << 45270 << 32 + 16 * 256 << 1 << 0 << 0 << 1 << "16" << true << false << 32 + 16 * 256 << 0;
    QTest::newRow("2 s ohne Bit") << true << 45250 << 2 * 256 + 6 << 1 << 1 << 1 << 1 << "2" << true << false
                                  << 2 * 256 + 6 << 0;
    QTest::newRow("Position 6") << true << 45170 << 5 * 8192 + 16 << 2 << 0 << 0 << 0 << "-" << false << false
                                << 5 * 8192 + 16 << -1;
    QTest::newRow("Sensor 16") << false << 45270 << 16 << 2 << -1 << -1 << 0 << "-" << false << false << 16
                               << -2;
    QTest::newRow("Sensor 200 s") << false << 45270 << 32 + 200 * 256 << 1 << -1 << -1 << 1 << "200" << true
                                  << false << 32 + 200 * 256 << -2;
    QTest::newRow("Sensor 2") << false << 45270 << 2 << 1 << -1 << -1 << 0 << "-" << false << true << 2 << -2;
}

void TestErwCodec::sonderDekodieren() {
    QFETCH(bool, doppel);
    QFETCH(int, art);
    QFETCH(int, wert);
    QFETCH(int, schalt);
    QFETCH(int, richtung);
    QFETCH(int, moment);
    QFETCH(int, zeit);
    QFETCH(QString, dauer);
    QFETCH(bool, dauerAn);
    QFETCH(bool, meldung);
    QFETCH(int, danach);
    QFETCH(int, position);
    const int t = 7;
    // CV 27 = 20000 ticks slot 7, as 20000 decodes to a ticked slot in adresseDekodieren.
    erwKopie(art, 2, {{20 + t, 20000}, {40 + t, wert}});
    ScriptedMsgBox box;
    // An answer is scripted only when a message is expected for the row.
    if (meldung) box.add(vbOK);
    ErwOffenerDialog d(doppel);
    QCOMPARE(texte(box),
             meldung ? QStringList{QStringLiteral("Ungültiger Wert in LNCV 47.")} : QStringList{});
    // Option3 and Option4 have three buttons per slot, starting at 3 × t. Option5 has two,
    // starting at 2 × t.
    QCOMPARE(d.gewaehlt(Option3, 3 * t, 3), schalt);
    if (doppel) {
        QCOMPARE(d.gewaehlt(Option4, 3 * t, 3), richtung);
        QCOMPARE(d.gewaehlt(Option5, 2 * t, 2), moment);
    }
    QCOMPARE(d.c(QStringLiteral("Check2"), t).Value, zeit);
    QCOMPARE(d.c(QStringLiteral("Text4"), t).Text, dauer);
    QCOMPARE(d.c(QStringLiteral("Text4"), t).Enabled, dauerAn);
    QCOMPARE(cvWork[size_t(40 + t)], danach);
    // -2 skips this check, since those articles show no position list.
    if (position >= -1) QCOMPARE(d.c(QStringLiteral("cmbPosition"), t).ListIndex, position);
}

// The sensor rows set only Option3 entry 2 and give 16. So in the double-sensor rows, Option4
// entry 2 and Option5 entry 1 add the 3 + 4. Timing adds 32 + seconds × 256, and position entry 3
// adds 3 × 8192 on a 45270 only.
void TestErwCodec::sonderKodieren_data() {
    QTest::addColumn<bool>("doppel");
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("zeit");
    QTest::addColumn<QString>("dauer");
    QTest::addColumn<int>("wert"); // -1: CV 45 keeps its 8
    // Slot 5: "umschalten", S2 nach S1, beim Losfahren, position entry 3.
    QTest::newRow("Positionen, 10 s") << true << 45270 << 1 << "10" << 16 + 3 + 4 + 32 + 10 * 256 + 3 * 8192;
    QTest::newRow("ohne Positionen, 10 s") << true << 45260 << 1 << "10" << 16 + 3 + 4 + 32 + 10 * 256;
    QTest::newRow("Positionen, ohne Zeit") << true << 45270 << 0 << "-" << 16 + 3 + 4 + 3 * 8192;
    // Timing ticked before a duration is typed: with positions the word stays
    // one the module reads as valid.
    QTest::newRow("Positionen, Dauer -") << true << 45270 << 1 << "-" << 16 + 3 + 4 + 3 * 8192;
    // 32 × 256 = 8192 would reach the position part. So with positions, 32 s drops the timing, and
    // 31 s (7936) is the largest kept.
    QTest::newRow("Positionen, Dauer 32") << true << 45270 << 1 << "32" << 16 + 3 + 4 + 3 * 8192;
    QTest::newRow("Positionen, Dauer 31")
        << true << 45270 << 1 << "31" << 16 + 3 + 4 + 32 + 31 * 256 + 3 * 8192;
    QTest::newRow("ohne Positionen, Dauer -") << true << 45260 << 1 << "-" << 16 + 3 + 4 + 32;
    QTest::newRow("ohne Positionen, Dauer -1") << true << 45260 << 1 << "-1" << -1;
    QTest::newRow("Sensor, 10 s") << false << 45270 << 1 << "10" << 16 + 32 + 10 * 256;
    QTest::newRow("Sensor, 255 s") << false << 45270 << 1 << "255" << 16 + 32 + 255 * 256;
    // Fractions are scaled by 256 as well: 1.5 gives 384. 256 s is refused in the sensor dialog,
    // and CV 45 keeps its 8.
    QTest::newRow("Sensor, 1.5 s") << false << 45270 << 1 << "1.5" << 16 + 32 + 384;
    QTest::newRow("Sensor, 256 s") << false << 45270 << 1 << "256" << -1;
    // An unticked Check2 ignores the typed "10" and stores the selections alone.
    QTest::newRow("Sensor, ohne Zeit") << false << 45270 << 0 << "10" << 16;
}

void TestErwCodec::sonderKodieren() {
    QFETCH(bool, doppel);
    QFETCH(int, art);
    QFETCH(int, zeit);
    QFETCH(QString, dauer);
    QFETCH(int, wert);
    const int t = 5;
    erwKopie(art, 2, {{40 + t, 8}});
    ErwOffenerDialog d(doppel);
    if (doppel) {
        d.c(QStringLiteral("sstSonder")).Tab = t;
        d.d.waehlen(Option4, 3 * t + 2);
        d.d.waehlen(Option5, 2 * t + 1);
        d.c(QStringLiteral("cmbPosition"), t).ListIndex = 3;
    } else {
        d.c(QStringLiteral("sstSensor")).Tab = 1;
        d.c(QStringLiteral("sstFunktion"), 3).Tab = 0;
    }
    d.d.waehlen(Option3, 3 * t + 2);
    d.c(QStringLiteral("Check2"), t).Value = zeit;
    d.c(QStringLiteral("Text4"), t).Text = dauer;
    const auto vorher = cvWork;
    // Both encoders get the index 3 × t + 2 = 17, the Option3 button just chosen.
    doppel ? schreibeBlockstreckeCV40_49(3 * t + 2) : schreibeSensorCV40_49(3 * t + 2);
    auto erwartet = vorher;
    erwartet[40 + t] = wert < 0 ? 8 : wert;
    QCOMPARE(cvWork, erwartet);
    // Opening the dialog again with no answer scripted must change nothing. This proves that the
    // stored word decodes as valid.
    if (doppel && art == Artikel45270 && wert >= 0) {
        // What was stored reads back without a message and unchanged.
        ScriptedMsgBox keine;
        ErwOffenerDialog wieder(true);
        QCOMPARE(cvWork, erwartet);
    }
}

// Rows for decoding CV 74. Values the decoder refuses (9, 24, 65535, and 4 in the sensor dialog)
// end as 0 in danach. The kept values 14, 23, 3 and 16 read back unchanged.
void TestErwCodec::geschwDekodieren_data() {
    QTest::addColumn<bool>("doppel");
    QTest::addColumn<int>("wert");
    QTest::addColumn<int>("einheit");
    QTest::addColumn<int>("richtung");
    QTest::addColumn<int>("moment");
    QTest::addColumn<int>("danach");
    QTest::newRow("14") << true << 14 << 1 << 1 << 1 << 14;
    QTest::newRow("23") << true << 23 << 2 << 2 << 1 << 23;
    QTest::newRow("3") << true << 3 << 0 << 2 << 0 << 3;
    QTest::newRow("9") << true << 9 << 0 << 0 << 0 << 0;
    QTest::newRow("24") << true << 24 << 0 << 0 << 0 << 0;
    QTest::newRow("65535") << true << 65535 << 0 << 0 << 0 << 0;
    QTest::newRow("Sensor 16") << false << 16 << 2 << -1 << -1 << 16;
    QTest::newRow("Sensor 4") << false << 4 << 0 << -1 << -1 << 0;
}

void TestErwCodec::geschwDekodieren() {
    QFETCH(bool, doppel);
    QFETCH(int, wert);
    QFETCH(int, einheit);
    QFETCH(int, richtung);
    QFETCH(int, moment);
    QFETCH(int, danach);
    // t picks the unit buttons of slot 4. p = 14 picks that slot's direction and moment buttons in
    // the double-sensor dialog.
    const int t = 4, p = 14;
    erwKopie(Artikel45250, 1, {{64, 300}, {74, wert}});
    ScriptedMsgBox keine;
    ErwOffenerDialog d(doppel);
    // Option6 has three unit buttons per slot, starting at 3 × t.
    QCOMPARE(d.gewaehlt(Option6, 3 * t, 3), einheit);
    if (doppel) {
        QCOMPARE(d.gewaehlt(Option4, 3 * p, 3), richtung);
        QCOMPARE(d.gewaehlt(Option5, 2 * p, 2), moment);
    }
    QCOMPARE(cvWork[74], danach);
    // Text3 at 3 × 4 + 2 = 14 shows CV 64 = 300 whatever the word in CV 74 is.
    QCOMPARE(d.c(QStringLiteral("Text3"), 3 * t + 2).Text, QStringLiteral("300"));
}

// Each unit has its own maximum for CV 67: 127 in steps, 255 in percent, 511 in km/h. A value
// above it, a negative value or no unit keeps the preset 99, while empty text and "-" store 0. CV
// 77 expects 8 × unit + 7 in the double-sensor dialog and 8 × unit in the single-sensor dialog.
void TestErwCodec::geschwKodieren_data() {
    QTest::addColumn<bool>("doppel");
    QTest::addColumn<int>("einheit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("geschw");
    QTest::addColumn<int>("wort");
    QTest::newRow("Stufen 127") << true << 0 << "127" << 127 << 7;
    QTest::newRow("Stufen 128") << true << 0 << "128" << 99 << 7;
    QTest::newRow("Prozent 255") << true << 1 << "255" << 255 << 15;
    QTest::newRow("Prozent 256") << true << 1 << "256" << 99 << 15;
    QTest::newRow("km/h 511") << true << 2 << "511" << 511 << 23;
    QTest::newRow("km/h 512") << true << 2 << "512" << 99 << 23;
    QTest::newRow("negativ") << true << 2 << "-5" << 99 << 23;
    QTest::newRow("leer") << true << 2 << "" << 0 << 23;
    QTest::newRow("Strich") << true << 1 << "-" << 0 << 15;
    QTest::newRow("keine Einheit") << true << -1 << "50" << 99 << 7;
    QTest::newRow("Sensor Prozent") << false << 1 << "200" << 200 << 8;
    QTest::newRow("Sensor km/h 512") << false << 2 << "512" << 99 << 16;
}

// Slot 7: in the double-sensor dialog with S2 nach S1 and beim Losfahren;
// in the single-sensor dialog sensor 2, slot tab 3.
void TestErwCodec::geschwKodieren() {
    QFETCH(bool, doppel);
    QFETCH(int, einheit);
    QFETCH(QString, text);
    QFETCH(int, geschw);
    QFETCH(int, wort);
    // CV 67 starts at 99, so a refused text is seen as an unchanged 99. CV 77 starts at 0.
    const int t = 7, p = 17;
    erwKopie(Artikel45270, 2, {{67, 99}, {77, 0}});
    ErwOffenerDialog d(doppel);
    // All three unit buttons are cleared first. This way only the row's unit is ticked, or none
    // when einheit is -1.
    for (int k = 0; k < 3; ++k)
        d.d.abwaehlen(Option6, 3 * t + k);
    if (einheit >= 0) d.d.waehlen(Option6, 3 * t + einheit);
    if (doppel) {
        d.c(QStringLiteral("sstGesch")).Tab = t;
        d.d.waehlen(Option4, 3 * p + 2);
        d.d.waehlen(Option5, 2 * p + 1);
    } else {
        d.c(QStringLiteral("sstSensor")).Tab = 1;
        d.c(QStringLiteral("sstSoGeMa"), 1).Tab = 1;
        d.c(QStringLiteral("sstFunktion"), 4).Tab = 2;
    }
    d.c(QStringLiteral("Text3"), 3 * t + 2).Text = text;
    const auto vorher = cvWork;
    // Both speed encoders are called with control index 0.
    doppel ? schreibeBlockstrecke60_79(0) : schreibeSensor60_79(0);
    auto erwartet = vorher;
    erwartet[67] = geschw;
    erwartet[77] = wort;
    QCOMPARE(cvWork, erwartet);
    // The single-sensor encoder writes only while the speed tab is shown.
    if (!doppel) {
        // cvWork is restored, and sstSoGeMa is set back to tab 0. The same call must then write
        // nothing.
        cvWork = vorher;
        d.c(QStringLiteral("sstSoGeMa"), 1).Tab = 0;
        schreibeSensor60_79(0);
        QCOMPARE(cvWork, vorher);
    }
}

// QTEST_MAIN builds the application and runs each private slot in turn, with init before each one.
QTEST_MAIN(TestErwCodec)
#include "test_erwcodec.moc"
