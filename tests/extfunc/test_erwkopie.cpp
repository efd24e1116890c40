// The working copy of a receiver's extended functions: opening from the
// module cell, the train-category count, the commit and the cancel, and two
// whole sessions from a cell through the codec back into the cell.
#include "automation/erwfkt.h"
#include "automation/zidokonfig.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "erwfixture.h"
#include "support/testsupport.h"

#include <QtTest>

namespace {
// Qt test cases that drive an extended-function session entirely through global state and check it
// from both ends. Each case builds one or two module cells with modulZelle and points
// AktModulX/AktModulY at the cell to open. ErwFkt_laden then fills the working copy cvWork and the
// session globals (ErwKatAnz, ErwArtNr, ErwOffen), and ErwOffenerDialog builds a dialog model from
// cvWork. Edits go into that model and are copied to cvWork by the schreibe* and KeyUp handlers.
// Erw_uebernehmen marks the commit and ErfFkt_exit writes back to the cell; without a commit, as
// in the cancel case, the cell keeps its LNCVs.
constexpr int ModulX = 3, ModulY = 3;
// Input-2 cell one column to the right of the module cell, used where a second input's partner
// link is tested.
constexpr int Eingang2X = 4, Eingang2Y = 3;

// Returns a reference into the grid, so callers can go on to set link fields such as SenStat, SenX
// and SenY on the same cell.
XYZelle& modulZelle(int32_t art, int16_t version, std::initializer_list<std::pair<int, int16_t>> lncvs,
                    int x = ModulX, int y = ModulY) {
    XYZelle& z = Zelle(x, y);
    z.ArtNr = art;
    z.Version = version;
    // Clears every LNCV before writing the listed pairs, because one cell is reused within a test
    // (kategorienanzahl loads two modules into the same cell) and leftover values would change the
    // decoded result.
    z.LNCV.fill(0);
    for (const auto& [n, v] : lncvs)
        z.LNCV[size_t(n)] = v;
    return z;
}

} // namespace

// Each private slot is one test function; the _data slots supply rows that QtTest runs through the
// slot of the same name without the suffix.
class TestErwKopie : public QObject {
    Q_OBJECT
private slots:
    void init();
    void kategorienanzahl_data();
    void kategorienanzahl();
    void kategorienVomModulDesEingangs2();
    void modul45260Dekodieren();
    void bearbeitenUndUebernehmen();
    void ohneAenderungBitgleich();
    void eingang2SchreibtInEingang1();
    void abbruchVerwirftArbeitskopie();
    void schreibfehlerSchliesstTrotzdem();
    void welcherDialog();
    void einzelsensorEingang2_data();
    void einzelsensorEingang2();
};

// QtTest calls init before every test function, so each case starts from a freshly loaded
// catalogue and an empty plan instead of the previous case's cells and globals.
void TestErwKopie::init() {
    loadTestCatalogueAndNewPlan();
}

// Each row gives an article, its version and LNCV 15 together with the expected category count,
// which is either 15 or 4. For example, 45270 V2 yields 15 with LNCV 15 set to 32 or 96, but 4
// with 0 or 31.
void TestErwKopie::kategorienanzahl_data() {
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("lncv15");
    QTest::addColumn<int>("anzahl");
    struct Zeile {
        int art, version, lncv15, anzahl;
    };
    const Zeile zeilen[] = {
        {45160, 0, 0, 15},  {45160, 1, 0, 4},   {45160, 2, 0, 15}, {45160, 3, 0, 4},  {45170, 0, 0, 15},
        {45170, 1, 32, 4},  {45170, 2, 0, 15},  {45250, 0, 0, 15}, {45250, 1, 0, 4},  {45250, 2, 32, 15},
        {45270, 0, 0, 4},   {45270, 0, 32, 15}, {45270, 1, 32, 4}, {45270, 2, 0, 4},  {45270, 2, 32, 15},
        {45270, 2, 96, 15}, {45270, 2, 31, 4},  {45270, 3, 32, 4}, {45260, 0, 32, 4}, {45260, 2, 32, 4},
        {45280, 2, 32, 4},  {4499, 1, 32, 4},   {4499, 2, 32, 4},  {45380, 2, 32, 4}, {0, 0, 0, 4},
    };
    // Row names read like "45270 V2 LNCV15=32", so a failure names the exact combination.
    for (const Zeile& z : zeilen)
        QTest::addRow("%d V%d LNCV15=%d", z.art, z.version, z.lncv15)
            << z.art << z.version << z.lncv15 << z.anzahl;
}

// The count the codec uses and the category layout of both dialogs follow
// one rule, also when the previous module had the other count.
void TestErwKopie::kategorienanzahl() {
    QFETCH(int, art);
    QFETCH(int, version);
    QFETCH(int, lncv15);
    QFETCH(int, anzahl);
    // Loading a module first leaves ErwKatAnz at that article's count (45160 V0 gives 15, 45260 V0
    // gives 4 per the table), so the row's result is checked after both a previous 15 and a
    // previous 4.
    for (int vorher : {Artikel45160, Artikel45260}) {
        modulZelle(vorher, 0, {});
        AktModulX = ModulX;
        AktModulY = ModulY;
        ErwFkt_laden(0);
        // Same cell as the previous module; modulZelle cleared its LNCVs, so only LNCV 15 carries
        // over into this load.
        modulZelle(art, int16_t(version), {{15, int16_t(lncv15)}});
        ErwFkt_laden(0);
        QCOMPARE(ErwKatAnz, anzahl);
        for (bool doppel : {true, false}) {
            ErwOffenerDialog d(doppel);
            // The caption of Option1 at 6*12+1 reads "Zugkaterorie: " only in the list layout; the
            // same rule must hold for both the double (true) and the single (false) dialog.
            const bool listenwahl =
                d.c(QStringLiteral("Option1"), 6 * 12 + 1).Caption == QStringLiteral("Zugkaterorie: ");
            QCOMPARE(listenwahl, anzahl == 15);
            if (anzahl == 15) QVERIFY(!d.c(QStringLiteral("Option1"), 6 * 12 + 3).Visible);
        }
    }
}

void TestErwKopie::kategorienVomModulDesEingangs2() {
    // Input 2 (SenStat 2) points at input 1 through SenX/SenY, so loading in mode 1 must move
    // AktModul to input 1 and take its article and count: 45270 V2 with LNCV 15 = 32 gives 15.
    XYZelle& e1 = modulZelle(Artikel45270, 2, {{15, 32}});
    e1.SenStat = 1;
    XYZelle& e2 = modulZelle(Artikel45260, 1, {}, Eingang2X, Eingang2Y);
    e2.SenStat = 2;
    e2.SenX = ModulX;
    e2.SenY = ModulY;
    AktModulX = Eingang2X;
    AktModulY = Eingang2Y;
    const ErwAnzeige a = ErwFkt_laden(1);
    QVERIFY(a.einzelsensorDialog);
    QCOMPARE(a.sensorTab, 1);
    QCOMPARE(AktModulX, ModulX);
    QCOMPARE(AktModulY, ModulY);
    QCOMPARE(ErwArtNr, Artikel45270);
    QCOMPARE(ErwKatAnz, 15);
    // A loaded but uncommitted session is marked by ErwOffen = -1.
    QCOMPARE(ErwOffen, int16_t(-1));
}

void TestErwKopie::modul45260Dekodieren() {
    modulZelle(Artikel45260, 2,
               {{20, 20003}, {40, 1312}, {41, 1}, {70, 9}, {91, 20483}, {101, 5}, {120, 30}, {110, 20000}});
    AktModulX = ModulX;
    AktModulY = ModulY;
    const ErwAnzeige a = ErwFkt_laden(0);
    QVERIFY(!a.einzelsensorDialog);
    // The box is created after loading but before the dialog, so both scripted OK answers are
    // consumed by messages raised while the dialog fills, in the order LNCV 41, then CV 101.
    ScriptedMsgBox box({vbOK, vbOK});
    ErwOffenerDialog d(true);
    QCOMPARE(texte(box), QStringList({QStringLiteral("Ungültiger Wert in LNCV 41."),
                                      QStringLiteral("Ungültiger Wert in CV 101.")}));
    // Slot 0: category 3 of four, switched off after 5 s.
    QCOMPARE(d.c(QStringLiteral("Check1"), 0).Value, 1);
    QVERIFY(d.c(QStringLiteral("Frame16"), 0).Visible);
    QCOMPARE(d.gewaehlt(QStringLiteral("Option1"), 0, 6), 3);
    QVERIFY(d.c(QStringLiteral("Option1"), 3).Visible);
    QCOMPARE(d.c(QStringLiteral("Text1"), 0).Text, QStringLiteral("-"));
    QCOMPARE(d.gewaehlt(QStringLiteral("Option3"), 0, 3), 1);
    QCOMPARE(d.c(QStringLiteral("Check2"), 0).Value, 1);
    QCOMPARE(d.c(QStringLiteral("Text4"), 0).Text, QStringLiteral("5"));
    QVERIFY(d.c(QStringLiteral("Text4"), 0).Enabled);
    // Slot 1: the defaults, the word kept.
    QCOMPARE(d.gewaehlt(QStringLiteral("Option3"), 3, 3), 1);
    QCOMPARE(d.gewaehlt(QStringLiteral("Option4"), 3, 3), 0);
    QCOMPARE(d.gewaehlt(QStringLiteral("Option5"), 2, 2), 0);
    QCOMPARE(d.c(QStringLiteral("Check2"), 1).Value, 0);
    QVERIFY(!d.c(QStringLiteral("Text4"), 1).Enabled);
    // The invalid LNCV 41 is reported but kept unchanged in the working copy.
    QCOMPARE(cvWork[41], 1);
    // Speed slot 0: the invalid word silently 0.
    QCOMPARE(cvWork[70], 0);
    QCOMPARE(d.gewaehlt(QStringLiteral("Option6"), 0, 3), 0);
    // Accessory slot 1: feedback 2048 "belegt".
    QCOMPARE(d.gewaehlt(QStringLiteral("opSchalt1"), 910, 3), 1);
    // The two-argument gewaehlt on the model returns whether that single option is selected.
    QVERIFY(d.d.gewaehlt(QStringLiteral("opBelfr1"), 910));
    QCOMPARE(d.c(QStringLiteral("Text2"), 910).Text, QStringLiteral("2048"));
    // -1 means no option of that three-button group is selected for index 63.
    QCOMPARE(d.gewaehlt(QStringLiteral("Option4"), 63, 3), -1);
    // CV 101 is also reported but stays 5 in cvWork, unlike LNCV 70, which is zeroed without a
    // message.
    QCOMPARE(cvWork[101], 5);
    // No wait group on this article: every wait slot off, the tab locked.
    for (int t = 0; t < 8; ++t) {
        QCOMPARE(d.c(QStringLiteral("chkWartezeit"), 110 + t).Value, 0);
        QVERIFY(!d.c(QStringLiteral("Frame16"), 110 + t).Visible);
        QCOMPARE(d.c(QStringLiteral("txtWartezeit"), 120 + t).Text, QStringLiteral("-"));
    }
    QVERIFY(!d.c(QStringLiteral("sstMain")).TabEnabled[3]);
}

// A session on a 45270 module with fifteen categories: the edits of four
// groups reach exactly their LNCVs; values changed elsewhere meanwhile stay.
void TestErwKopie::bearbeitenUndUebernehmen() {
    XYZelle& z = modulZelle(Artikel45270, 2, {{0, 12}, {15, 32}, {20, 5}, {54, 20003}, {64, 40}, {84, 7}});
    // Snapshot of the cell before editing; the expected result is built from it by patching only
    // the LNCVs the session should touch.
    const auto vorher = z.LNCV;
    AktModulX = ModulX;
    AktModulY = ModulY;
    ErwFkt_laden(0);
    QCOMPARE(ErwKatAnz, 15);
    {
        // The dialog lives in this block, so it is destroyed before the commit, as when the user
        // closes it.
        ErwOffenerDialog d(true);
        ErwDlgModell& m = d.d;
        // Special function slot 0.
        m.c(QStringLiteral("sstMain")).Tab = 0;
        m.c(QStringLiteral("sstSonder")).Tab = 0;
        m.waehlen(QStringLiteral("Option3"), 2);
        m.waehlen(QStringLiteral("Option4"), 2);
        m.waehlen(QStringLiteral("Option5"), 1);
        m.c(QStringLiteral("Check2"), 0).Value = 1;
        m.c(QStringLiteral("Text4"), 0).Text = QStringLiteral("10");
        m.c(QStringLiteral("cmbPosition"), 0).ListIndex = 3;
        // Copies the special-function controls of slot 0 into cvWork; the expected LNCV 40 of
        // 27191 comes from this step.
        schreibeBlockstreckeCV40_49(0);
        // Speed slot 4: category 12 from the list, percent, S1 to S2, on departure.
        m.c(QStringLiteral("sstMain")).Tab = 1;
        m.c(QStringLiteral("sstGesch")).Tab = 4;
        m.c(QStringLiteral("cmbKat"), 14).ListIndex = 11;
        m.waehlen(QStringLiteral("Option1"), 6 * 14 + 1);
        schreibeBlockstreckeADR(6 * 14 + 1);
        m.waehlen(QStringLiteral("Option6"), 13);
        m.waehlen(QStringLiteral("Option4"), 43);
        m.waehlen(QStringLiteral("Option5"), 29);
        schreibeBlockstrecke60_79(0);
        // Accessory slot 3: route 5 of group 2.
        m.c(QStringLiteral("sstMain")).Tab = 2;
        m.c(QStringLiteral("sstMagnet")).Tab = 3;
        m.waehlen(QStringLiteral("opSchalt1"), 932);
        m.c(QStringLiteral("txtGruppe"), 930).Text = QStringLiteral("2");
        // The KeyUp handlers are called with the typed key after setting the text, so the group
        // and route reach cvWork as they would on keyboard input.
        EinAusCV90txtGruppe_KeyUp(930, '2', 0);
        m.c(QStringLiteral("txtStr"), 930).Text = QStringLiteral("5");
        EinAusCV90txtStr_KeyUp(930, '5', 0);
        // Wait slot 2: 45 seconds.
        m.c(QStringLiteral("sstMain")).Tab = 3;
        m.c(QStringLiteral("sstWarte")).Tab = 2;
        m.c(QStringLiteral("chkWartezeit"), 112).Value = 1;
        m.c(QStringLiteral("txtWartezeit"), 122).Text = QStringLiteral("45");
        schreibeCV120_127(122);
        // Returning to the dialog fills it again without a message or a change.
        const auto bearbeitet = cvWork;
        Erw_aktivieren(m);
        QCOMPARE(cvWork, bearbeitet);
        QCOMPARE(m.c(QStringLiteral("cmbPosition"), 0).ListIndex, 3);
        QCOMPARE(m.c(QStringLiteral("cmbKat"), 14).ListIndex, 11);
    }
    // The options sheet changed LNCV 3 and 40 meanwhile: 3 stays, 40 is the dialog's.
    z.LNCV[3] = 1;
    z.LNCV[40] = 99;
    // Reset so that the check afterwards shows the commit itself set Geaendert.
    Geaendert = 0;
    Erw_uebernehmen();
    ErfFkt_exit();
    QCOMPARE(ErwOffen, int16_t(0));
    QCOMPARE(Geaendert, int16_t(1));
    auto erwartet = vorher;
    erwartet[3] = 1;
    erwartet[40] = 27191;
    erwartet[54] = 20012;
    erwartet[74] = 14;
    // LNCV 93 expects 20110, held in the cell's int16_t type.
    erwartet[93] = int16_t(20110);
    erwartet[122] = 45;
    // Compares all LNCVs up to and including LNCV_MAX; the message names the first index that
    // differs and its value.
    for (size_t n = 0; n <= LNCV_MAX; ++n)
        QVERIFY2(z.LNCV[n] == erwartet[n], qPrintable(QStringLiteral("LNCV %1 = %2").arg(n).arg(z.LNCV[n])));
}

void TestErwKopie::ohneAenderungBitgleich() {
    // Extreme words: -1 and -32768 must show as 65535 and 32768 in cvWork, and must come back
    // bit-for-bit after a commit with no edits.
    XYZelle& z = modulZelle(Artikel45270, 2,
                            {{0, -1},
                             {1, int16_t(-32768)},
                             {15, 32},
                             {16, int16_t(-25536)},
                             {30, -1},
                             {60, -1},
                             {90, -1},
                             {110, 20012},
                             {118, -1},
                             {119, int16_t(-12345)},
                             {120, -1},
                             {127, 32767}});
    const auto vorher = z.LNCV;
    AktModulX = ModulX;
    AktModulY = ModulY;
    ErwFkt_laden(0);
    QCOMPARE(cvWork[0], 65535);
    QCOMPARE(cvWork[1], 32768);
    {
        ScriptedMsgBox box({vbOK});
        ErwOffenerDialog d(true);
        // LNCV 30 raises the only message, yet the commit still leaves it untouched.
        QCOMPARE(texte(box), QStringList{QStringLiteral("Ungültiger Wert in CV 30.")});
        QCOMPARE(d.c(QStringLiteral("Text3"), 2).Text, QStringLiteral("65535"));
        QCOMPARE(d.c(QStringLiteral("txtWartezeit"), 120).Text, QStringLiteral("65535"));
        QCOMPARE(d.c(QStringLiteral("cmbKat"), 30).ListIndex, 11);
    }
    Geaendert = 0;
    Erw_uebernehmen();
    ErfFkt_exit();
    QCOMPARE(z.LNCV, vorher);
    // An unchanged commit leaves Geaendert at 0, so the plan is not marked dirty.
    QCOMPARE(Geaendert, int16_t(0));
    QCOMPARE(ErwOffen, int16_t(0));
}

void TestErwKopie::eingang2SchreibtInEingang1() {
    XYZelle& e1 = modulZelle(Artikel45270, 2, {{0, 21}, {27, 0}, {57, 9}});
    e1.SenStat = 1;
    XYZelle& e2 = modulZelle(Artikel45270, 2, {{0, 22}, {27, 4}}, Eingang2X, Eingang2Y);
    e2.SenStat = 2;
    e2.SenX = ModulX;
    e2.SenY = ModulY;
    const auto e2vorher = e2.LNCV;
    AktModulX = Eingang2X;
    AktModulY = Eingang2Y;
    const ErwAnzeige a = ErwFkt_laden(1);
    // The working copy holds input 1's LNCV 27 (0), not input 2's 4.
    QCOMPARE(cvWork[27], 0);
    {
        ErwOffenerDialog d(false);
        ErwDlgModell& m = d.d;
        m.c(QStringLiteral("sstSensor")).Tab = a.sensorTab;
        // Sensor 2, special functions, slot tab 3: slot 7 switched on.
        m.c(QStringLiteral("sstSoGeMa"), 1).Tab = 0;
        m.c(QStringLiteral("sstFunktion"), 3).Tab = 2;
        m.c(QStringLiteral("Check1"), 7).Value = 1;
        m.waehlen(QStringLiteral("Option1"), 42);
        schreibeSensorADR(42);
        // Sensor 2, speed, slot tab 3: slot 7 switched off.
        m.c(QStringLiteral("sstSoGeMa"), 1).Tab = 1;
        m.c(QStringLiteral("sstFunktion"), 4).Tab = 2;
        // Switching slot 7 off is done directly in cvWork rather than through a writer.
        cvWork[57] = 0;
    }
    Erw_uebernehmen();
    ErfFkt_exit();
    // Both edits land in input 1's cell; input 1's LNCV 0 and all of input 2's LNCVs stay as they
    // were.
    QCOMPARE(e1.LNCV[27], int16_t(20000));
    QCOMPARE(e1.LNCV[57], int16_t(0));
    QCOMPARE(e1.LNCV[0], int16_t(21));
    QCOMPARE(e2.LNCV, e2vorher);
}

void TestErwKopie::abbruchVerwirftArbeitskopie() {
    XYZelle& z = modulZelle(Artikel45280, 1, {{20, 7}, {120, 9}});
    const auto vorher = z.LNCV;
    AktModulX = ModulX;
    AktModulY = ModulY;
    const ErwAnzeige a = ErwFkt_laden(1);
    QVERIFY(!a.einzelsensorDialog); // 45280 in mode 1 opens the double-sensor dialog
    // For 45280 in mode 1 the options are not set, unlike 45270, where welcherDialog always sets
    // them.
    QVERIFY(!a.optionenSetzen);
    cvWork[20] = 20001;
    cvWork[120] = 0;
    // A cancel is modelled by clearing ErwOffen without Erw_uebernehmen or ErfFkt_exit, so the
    // cell keeps its LNCVs and a reload restores 7 and 9.
    ErwOffen = 0; // cancel: closed without commit
    QCOMPARE(z.LNCV, vorher);
    ErwFkt_laden(1);
    QCOMPARE(cvWork[20], 7);
    QCOMPARE(cvWork[120], 9);
    ErwOffenerDialog d(true);
    QCOMPARE(d.c(QStringLiteral("Text1"), 0).Text, QStringLiteral("7"));
    QCOMPARE(d.c(QStringLiteral("txtWartezeit"), 120).Text, QStringLiteral("9"));
}

// A write-back that fails is reported, and the extended functions count as
// closed all the same, so no dialog waits for them forever.
void TestErwKopie::schreibfehlerSchliesstTrotzdem() {
    TempProgramFolder ordner;
    modulZelle(Artikel45270, 2, {{20, 5}});
    AktModulX = ModulX;
    AktModulY = ModulY;
    ErwFkt_laden(0);
    cvWork[20] = 6;
    // The commit is recorded before ErwModulX is pushed off the grid, so the failure happens
    // inside ErfFkt_exit.
    Erw_uebernehmen();
    ErwModulX = XY_MAX + 1;
    Geaendert = 0;
    // Created after the commit, so the single message counted is the one from ErfFkt_exit, with
    // the "--- Programmfehler ---" title.
    ScriptedMsgBox box({vbOK});
    ErfFkt_exit();
    QCOMPARE(box.shown().size(), 1);
    QCOMPARE(box.shown()[0].titel, QStringLiteral("--- Programmfehler ---"));
    QVERIFY(box.shown()[0].text.contains(QStringLiteral("ZidoKonfig : ErfFkt_exit")));
    QCOMPARE(ErwOffen, int16_t(0));
    QCOMPARE(Geaendert, int16_t(0));
    // The failed write leaves LNCV 20 at 5 and Geaendert at 0, yet ErwOffen is 0.
    QCOMPARE(Zelle(ModulX, ModulY).LNCV[20], int16_t(5));
}

void TestErwKopie::welcherDialog() {
    XYZelle& z = modulZelle(Artikel45270, 2, {});
    AktModulX = ModulX;
    AktModulY = ModulY;
    // BETR 10, 9 and -1: the options are set each time but shown only for 10.
    for (int betr : {10, 9, -1}) {
        z.BETR = int16_t(betr);
        const ErwAnzeige a = ErwFkt_laden(0);
        QVERIFY(!a.einzelsensorDialog);
        QVERIFY(a.optionenSetzen);
        QCOMPARE(a.optionenSichtbar, betr == 10);
    }
    z.SenStat = 1;
    // An input with SenStat 1 opened in mode 1 gives the single-sensor dialog on tab 0 and does
    // not move AktModul.
    ErwAnzeige a = ErwFkt_laden(1);
    QVERIFY(a.einzelsensorDialog);
    QCOMPARE(a.sensorTab, 0);
    QCOMPARE(AktModulX, ModulX);
    // Input 2 whose partner lies outside the grid opens nothing.
    XYZelle& e2 = modulZelle(Artikel45270, 2, {}, Eingang2X, Eingang2Y);
    e2.SenStat = 2;
    e2.SenX = XY_MAX + 1;
    AktModulX = Eingang2X;
    AktModulY = Eingang2Y;
    ErwOffen = 0;
    // The partner X beyond XY_MAX makes loading throw Laufzeitfehler; ErwOffen stays at its reset
    // 0 and AktModulX stays on input 2.
    QVERIFY_THROWS_EXCEPTION(Laufzeitfehler, ErwFkt_laden(1));
    QCOMPARE(ErwOffen, int16_t(0));
    QCOMPARE(AktModulX, Eingang2X);
}

void TestErwKopie::einzelsensorEingang2_data() {
    QTest::addColumn<bool>("verbunden");
    QTest::newRow("linked to its input 1") << true;
    QTest::newRow("waiting for an input 1") << false;
}

// The single-sensor article's input 2, as the address dialog leaves it (link
// state 1): its extended functions are its input 1's, the module's one CV
// block; a copy in its own cell would be no module's, and no save keeps it.
// Without an input 1 there is none to edit.
void TestErwKopie::einzelsensorEingang2() {
    QFETCH(bool, verbunden);
    // Both inputs of the 45280 have SenStat 1; only the mutual SenX/SenY pairs written below link
    // them.
    XYZelle& e1 = modulZelle(Artikel45280, 1, {{0, 21}, {27, 9}});
    e1.ElementIDX = int16_t(katalogIndex(ElementEingang1Waagerecht));
    e1.SenStat = 1;
    XYZelle& e2 = modulZelle(Artikel45280, 1, {{0, 21}, {1, 22}, {27, 4}}, Eingang2X, Eingang2Y);
    e2.ElementIDX = int16_t(katalogIndex(ElementEingang2Waagerecht));
    e2.SenStat = 1;
    if (verbunden) {
        e2.SenX = ModulX;
        e2.SenY = ModulY;
        e1.SenX = Eingang2X;
        e1.SenY = Eingang2Y;
    }
    int mx = 0, my = 0;
    // ErwFkt_Modulzelle reports whether input 2 has a module cell and, if so, returns its
    // coordinates through mx and my.
    QCOMPARE(ErwFkt_Modulzelle(1, Eingang2X, Eingang2Y, mx, my), verbunden);
    if (!verbunden) return;
    QCOMPARE((std::pair{mx, my}), (std::pair{ModulX, ModulY}));
    AktModulX = Eingang2X;
    AktModulY = Eingang2Y;
    ErwFkt_laden(1);
    QCOMPARE((std::pair{AktModulX, AktModulY}), (std::pair{ModulX, ModulY}));
    // 9 is input 1's LNCV 27; input 2's own 4 would show that its cell's copy was loaded.
    QCOMPARE(cvWork[27], 9);
}

// QTEST_MAIN supplies main, and the moc include is needed because a Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestErwKopie)
#include "test_erwkopie.moc"
