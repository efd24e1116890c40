// Option LNCVs of modules, the speed-measurement encoding, storing the basic
// settings and fitting the plan to a new size.
#include "base/globals.h"
#include "base/katalog.h"
#include "plan/adressen.h"
#include "plan/gridstate.h"
#include "plan/moduldefaults.h"
#include "plan/plancells.h"
#include "support/testsupport.h"

#include <QTimer>
#include <QtTest>

namespace {
// Sentinel written into the cell's BETR and every LNCV before a call; any of them still holding it
// afterwards was not written by the code under test.
constexpr int16_t Unberuehrt = 777;

// Input that GrundeinstSpeichern accepts, as speichernGueltig shows: H0 (gauge 2) at distance 20
// stores 1566 * 20 + 2 = 31322 in LNCV14, automation time 12 goes to LNCV18, and startup time 5 is
// doubled to 10 in LNCV19. Tests change one field of it at a time.
GrundeinstEingabe gueltigeEingabe() {
    GrundeinstEingabe e;
    e.FeldAnzX = QStringLiteral("40");
    e.FeldAnzY = QStringLiteral("25");
    e.BlkStat = false;
    e.AllgOpt[0] = true;
    e.AllgOpt[1] = false;
    e.AllgOpt[2] = true;
    e.Spur = 2;
    e.Geschw = QStringLiteral("20");
    e.AutomZeit = QStringLiteral("12");
    e.StartupZeit = QStringLiteral("5");
    return e;
}
} // namespace

class TestModulDefaults : public QObject {
    Q_OBJECT
private slots:
    void init();
    void optionen_data();
    void optionen();
    void geschwCode_data();
    void geschwCode();
    void geschwDecodeFremderWert();
    void speichernAllesOderNichts_data();
    void speichernAllesOderNichts();
    void speichernGueltig();
    void speichernOhneAenderungLaesstGeaendert();
    void pultVerkleinernUndVergroessern();
    void abwartenEndetMitStatus();
    void neuesProjektSetztVorgaben();
};

void TestModulDefaults::init() {
    loadTestCatalogueAndNewPlan();
    // Clears the window hook so that a lambda set by an earlier test, which captures that test's
    // locals, is not called again.
    GrundeinstellungenZeigen = nullptr;
}

void TestModulDefaults::optionen_data() {
    QTest::addColumn<int>("artNr");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("senStatVorher");
    // The three option boxes: saving of states, loco address on LocoNet,
    // train category from the command station.
    QTest::addColumn<QList<int>>("optionen");
    QTest::addColumn<int>("geschw"); // stored speed-measurement value, unsigned
    // Expected LNCV 14, 15, 17, 18, 19, 2 (unsigned); then BETR and SenStat.
    QTest::addColumn<QList<int>>("lncv");
    QTest::addColumn<int>("betr");
    QTest::addColumn<int>("senStat");

    const int u = Unberuehrt;
    // H0 at distance 20, as in geschwCode_data: 31322 lies below 32767, so it reads the same
    // signed and unsigned.
    const int h0 = 1566 * 20 + 2;
    const int n22 = 2880 * 22; // above 32767: bit 15 set in the module
    // Spur 1 at distance 113: 576 * 113 + 4 = 65092, also above 32767.
    const int spur1 = 576 * 113 + 4;
    const QList<int> vorgabe{1, 1, 0}; // B = 1 + 8 = 9
    const QList<int> alle{1, 1, 1};
    // Group 1 rows write only LNCV14 (the measurement) and LNCV15 (the option bits); the category
    // box adds nothing there, so 45270 version 1 with all three ticked still gets 9.
    QTest::newRow("45260 group 1") << 45260 << 0 << 0 << vorgabe << h0 << QList<int>{h0, 9, u, u, u, u} << u
                                   << 0;
    QTest::newRow("45270 v1 group 1, category option ignored")
        << 45270 << 1 << 0 << alle << h0 << QList<int>{h0, 9, u, u, u, u} << u << 0;
    QTest::newRow("4499 group 1") << 4499 << 0 << 0 << vorgabe << h0 << QList<int>{h0, 9, u, u, u, u} << u
                                  << 0;
    QTest::newRow("4499 any version group 1")
        << 4499 << 2 << 0 << vorgabe << spur1 << QList<int>{spur1, 9, u, u, u, u} << u << 0;
    QTest::newRow("45260 only loco address")
        << 45260 << 0 << 0 << QList<int>{0, 1, 0} << h0 << QList<int>{h0, 1, u, u, u, u} << u << 0;
    QTest::newRow("45260 only saving of states")
        << 45260 << 0 << 0 << QList<int>{1, 0, 0} << n22 << QList<int>{n22, 8, u, u, u, u} << u << 0;
    QTest::newRow("45260 no option, no measurement")
        << 45260 << 0 << 0 << QList<int>{0, 0, 0} << 0 << QList<int>{0, 0, u, u, u, u} << u << 0;
    // Version 2 of 45270 adds the category bit 32 and copies LNCV19: all ticked gives 8 + 1 + 32 =
    // 41.
    QTest::newRow("45270 v2 group 2 all ticked")
        << 45270 << 2 << 0 << alle << h0 << QList<int>{h0, 41, u, u, 14, u} << u << 0;
    QTest::newRow("45270 v2 group 2 defaults")
        << 45270 << 2 << 0 << vorgabe << h0 << QList<int>{h0, 9, u, u, 14, u} << u << 0;
    QTest::newRow("45270 v2 only category, N 22")
        << 45270 << 2 << 0 << QList<int>{0, 0, 1} << n22 << QList<int>{n22, 32, u, u, 14, u} << u << 0;
    // Group 3 leaves LNCV14 alone, ignores the category box and copies LNCV17, LNCV18 and LNCV19
    // from the settings.
    QTest::newRow("45160 group 3") << 45160 << 0 << 0 << vorgabe << h0 << QList<int>{u, 9, 8, 12, 14, u} << u
                                   << 0;
    QTest::newRow("45170 group 3 all ticked")
        << 45170 << 2 << 0 << alle << h0 << QList<int>{u, 9, 8, 12, 14, u} << u << 0;
    QTest::newRow("45250 group 3") << 45250 << 0 << 0 << vorgabe << h0 << QList<int>{u, 9, 8, 12, 14, u} << u
                                   << 0;
    // A 45280 with SenStat 0 is made input 1 of a single sensor: SenStat 1, BETR 9, LNCV2 3, with
    // the option bits as in group 1 but no measurement.
    QTest::newRow("45280 becomes single sensor")
        << 45280 << 0 << 0 << alle << h0 << QList<int>{u, 9, u, u, u, 3} << 9 << 1;
    QTest::newRow("45270 v0 nothing")
        << 45270 << 0 << 0 << alle << h0 << QList<int>{u, u, u, u, u, u} << u << 0;
    QTest::newRow("45270 unknown version nothing")
        << 45270 << 3 << 0 << alle << h0 << QList<int>{u, u, u, u, u, u} << u << 0;
    QTest::newRow("unknown article") << 45380 << 0 << 0 << vorgabe << h0 << QList<int>{u, u, u, u, u, u} << u
                                     << 0;
    // A cell with SenStat set gets BETR 9 and LNCV2 3 and keeps its SenStat, whether or not its
    // article is known; the article still decides the option LNCVs.
    QTest::newRow("no article, input 1")
        << 0 << 0 << 1 << vorgabe << h0 << QList<int>{u, u, u, u, u, 3} << 9 << 1;
    QTest::newRow("input 2 group 1") << 45260 << 0 << 2 << vorgabe << h0 << QList<int>{h0, 9, u, u, u, 3} << 9
                                     << 2;
}

void TestModulDefaults::optionen() {
    QFETCH(int, artNr);
    QFETCH(int, version);
    QFETCH(int, senStatVorher);
    QFETCH(QList<int>, optionen);
    QFETCH(int, geschw);
    QFETCH(QList<int>, lncv);
    QFETCH(int, betr);
    QFETCH(int, senStat);

    // Settings hold 0 while the cell holds 1: every row expects 0 afterwards, so BlkZustMeld is
    // copied from the settings even when nothing else is written.
    Grundeinst.BlkZustMeld = 0;
    Grundeinst.BetriebszustSpeichern = int16_t(optionen[0]);
    Grundeinst.LocoNetStatMessage = int16_t(optionen[1]);
    Grundeinst.ZugKatVL2_45271 = int16_t(optionen[2]);
    // Column values are the unsigned view; Unsig_to_Int stores them in the int16 field, so 63360
    // lands as a negative number and Int_to_Unsig turns it back for the comparison.
    Grundeinst.LNCV14 = Unsig_to_Int(geschw);
    // Three different values so that each of LNCV17, 18 and 19 in the cell shows which setting it
    // came from (group 3 expects 8, 12, 14).
    Grundeinst.LNCV17 = 8;
    Grundeinst.LNCV18 = 12;
    Grundeinst.LNCV19 = 14;
    XYZelle& z = Zelle(3, 4);
    z.ArtNr = artNr;
    z.Version = int16_t(version);
    z.SenStat = int16_t(senStatVorher);
    z.BlkZustMeld = 1;
    z.BETR = Unberuehrt;
    z.LNCV.fill(Unberuehrt);

    set_modul_optionen(3, 4);

    // Same order as the expected list in the lncv column.
    const int idx[6] = {14, 15, 17, 18, 19, 2};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(Int_to_Unsig(z.LNCV[idx[i]]), lncv[i]);
    QCOMPARE(int(z.BETR), betr);
    QCOMPARE(int(z.SenStat), senStat);
    QCOMPARE(int(z.BlkZustMeld), 0);
    // LNCV16 and LNCV0 lie between or before the written ones and are written in no row.
    QCOMPARE(int(z.LNCV[16]), int(Unberuehrt));
    QCOMPARE(int(z.LNCV[0]), int(Unberuehrt));
}

// Code = factor * distance + gauge, with factor per gauge N (0) 2880, TT (1) 2160, H0 (2) 1566, 0
// (3) 810, Spur 1 (4) 576; no gauge (-1) stores 0. Smallest case: Spur 1 at distance 1 gives 576 +
// 4 = 580.
void TestModulDefaults::geschwCode_data() {
    QTest::addColumn<int>("spur");
    QTest::addColumn<int>("abstand");
    QTest::addColumn<int>("gespeichert"); // unsigned view
    QTest::newRow("H0 20") << 2 << 20 << 1566 * 20 + 2;
    QTest::newRow("N 22 sets bit 15") << 0 << 22 << 2880 * 22;
    QTest::newRow("TT 30") << 1 << 30 << 2160 * 30 + 1;
    QTest::newRow("0 80") << 3 << 80 << 810 * 80 + 3;
    QTest::newRow("Spur 1 113") << 4 << 113 << 576 * 113 + 4;
    QTest::newRow("Spur 1 distance 1") << 4 << 1 << 580;
    QTest::newRow("no gauge") << -1 << 55 << 0;
}

void TestModulDefaults::geschwCode() {
    QFETCH(int, spur);
    QFETCH(int, abstand);
    QFETCH(int, gespeichert);
    const int16_t code = Geschw_Code(spur, abstand);
    QCOMPARE(Int_to_Unsig(code), gespeichert);
    // Start values the decoder must overwrite: g ends equal to the gauge, -1 for the stored 0, and
    // the distance is compared only when a gauge was found.
    int g = 99;
    long long d = -1;
    const bool gefunden = Geschw_Decode(code, g, d);
    QCOMPARE(gefunden, spur >= 0);
    QCOMPARE(g, spur);
    if (spur >= 0) QCOMPARE(d, (long long)abstand);
}

void TestModulDefaults::geschwDecodeFremderWert() {
    // An odd value that no gauge produced (7 is no remainder of any factor).
    int g = 0;
    long long d = 5;
    QVERIFY(!Geschw_Decode(7, g, d));
    QCOMPARE(g, -1);
}

// Each row spoils one field of an otherwise valid input; no row may change any setting or the plan
// size.
void TestModulDefaults::speichernAllesOderNichts_data() {
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("wert");
    QTest::newRow("columns 100") << "X"
                                 << "100";
    QTest::newRow("rows 100") << "Y"
                              << "100";
    QTest::newRow("columns 0") << "X"
                               << "0";
    QTest::newRow("rows empty") << "Y"
                                << "";
    QTest::newRow("columns not a number") << "X"
                                          << "a1";
    // 2880 * 23 = 66240 no longer fits, while 22 gives 63360.
    QTest::newRow("N distance 23 over 65530") << "G"
                                              << "23";
    // 16384 * 2 = 32768, one past the largest int16.
    QTest::newRow("startup time beyond 16 bits when doubled") << "S"
                                                              << "16384";
    QTest::newRow("automation time beyond 16 bits") << "A"
                                                    << "40000";
    // Pasted text gets past the digits-only filter.
    QTest::newRow("N distance 22.6 stored rounded to 23") << "G"
                                                          << "22.6";
    QTest::newRow("negative distance") << "G"
                                       << "-3";
    QTest::newRow("negative automation time") << "A"
                                              << "-5";
}

void TestModulDefaults::speichernAllesOderNichts() {
    QFETCH(QString, feld);
    QFETCH(QString, wert);
    GrundeinstEingabe e = gueltigeEingabe();
    e.Spur = 0; // N: 22 mm is the longest distance that fits
    e.Geschw = QStringLiteral("22");
    if (feld == QLatin1String("X"))
        e.FeldAnzX = wert;
    else if (feld == QLatin1String("Y"))
        e.FeldAnzY = wert;
    else if (feld == QLatin1String("G"))
        e.Geschw = wert;
    else if (feld == QLatin1String("S"))
        e.StartupZeit = wert;
    else
        e.AutomZeit = wert;

    // Snapshot of the settings; after the refusal each field compared must still match, and the
    // plan keeps the 30 x 30 of a new plan.
    const GrundeinstSatz vorher = Grundeinst;
    QVERIFY(!GrundeinstGueltig(e));
    QVERIFY(!GrundeinstSpeichern(e));
    QCOMPARE(int(DimensionenX), 30);
    QCOMPARE(int(DimensionenY), 30);
    QCOMPARE(Grundeinst.BetriebszustSpeichern, vorher.BetriebszustSpeichern);
    QCOMPARE(Grundeinst.BlkZustMeld, vorher.BlkZustMeld);
    QCOMPARE(Grundeinst.LNCV14, vorher.LNCV14);
    QCOMPARE(Grundeinst.LNCV18, vorher.LNCV18);
    QCOMPARE(Grundeinst.LNCV19, vorher.LNCV19);
    QCOMPARE(int(Geaendert), 0);
}

void TestModulDefaults::speichernGueltig() {
    // Preset to a value no input field writes, to show that saving leaves it as it was.
    Grundeinst.LNCV17 = 5;
    QVERIFY(GrundeinstSpeichern(gueltigeEingabe()));
    QCOMPARE(int(DimensionenX), 40);
    QCOMPARE(int(DimensionenY), 25);
    QCOMPARE(int(Grundeinst.BlkZustMeld), 0);
    QCOMPARE(int(Grundeinst.BetriebszustSpeichern), 1);
    QCOMPARE(int(Grundeinst.LocoNetStatMessage), 0);
    QCOMPARE(int(Grundeinst.ZugKatVL2_45271), 1);
    QCOMPARE(Int_to_Unsig(Grundeinst.LNCV14), 1566 * 20 + 2);
    QCOMPARE(int(Grundeinst.LNCV17), 5); // no control: kept
    QCOMPARE(int(Grundeinst.LNCV18), 12);
    QCOMPARE(int(Grundeinst.LNCV19), 10);
    QCOMPARE(int(Geaendert), 1);

    // No gauge: nothing measured, whatever the distance says.
    GrundeinstEingabe e = gueltigeEingabe();
    // Without a gauge the distance is neither converted nor checked: 99999 would overflow for any
    // gauge, yet the save succeeds and LNCV14 is 0.
    e.Spur = -1;
    e.Geschw = QStringLiteral("99999");
    QVERIFY(GrundeinstSpeichern(e));
    QCOMPARE(int(Grundeinst.LNCV14), 0);
}

// Input that repeats the values a new plan starts with, "-" as distance included; saving them sets
// nothing new, so Geaendert stays 0.
void TestModulDefaults::speichernOhneAenderungLaesstGeaendert() {
    GrundeinstEingabe e;
    e.FeldAnzX = QStringLiteral("30");
    e.FeldAnzY = QStringLiteral("30");
    e.BlkStat = true;
    e.AllgOpt[0] = e.AllgOpt[1] = true;
    e.Geschw = QStringLiteral("-");
    e.AutomZeit = QStringLiteral("10");
    e.StartupZeit = QStringLiteral("5");
    QVERIFY(GrundeinstSpeichern(e));
    QCOMPARE(int(Geaendert), 0);
}

// The old size is passed as arguments and the new size is read from DimensionenX and DimensionenY;
// cells beyond the new 20 x 20 are emptied, including (25, 25), which held only an address.
void TestModulDefaults::pultVerkleinernUndVergroessern() {
    const int weiche = katalogIndex(101);
    Zelle(5, 5).ElementIDX = int16_t(weiche);
    Zelle(5, 5).ADR1 = 5;
    Zelle(25, 5).ElementIDX = int16_t(weiche);
    Zelle(25, 5).ADR1 = 25;
    Zelle(5, 25).ElementIDX = int16_t(weiche);
    Zelle(5, 25).ADR1 = 99;
    Zelle(25, 25).ADR1 = 77;
    // A single-sensor pair split by the new edge: input 1 falls off.
    const int sensor = katalogIndex(830);
    Zelle(25, 6).ElementIDX = int16_t(sensor);
    Zelle(25, 6).SenStat = 1;
    Zelle(5, 6).ElementIDX = int16_t(katalogIndex(831));
    Zelle(5, 6).SenStat = 2;
    Zelle(5, 6).SenX = 25;
    Zelle(5, 6).SenY = 6;

    DimensionenX = 20;
    DimensionenY = 20;
    Pultgroesse_anpassen(30, 30);
    // 21 columns are 20 plus the header column; the address grid takes three rows per plan row
    // plus a header, 3 * 20 + 1 = 61.
    QCOMPARE(PultAdr().Cols(), 21);
    QCOMPARE(PultAdr().Rows(), 61);
    QCOMPARE(Pult().Cols(), 21);
    QCOMPARE(int(Zelle(5, 5).ADR1), 5);
    QCOMPARE(int(Zelle(25, 5).ADR1), 0);
    QCOMPARE(int(Zelle(25, 5).ElementIDX), LeerIDX);
    QCOMPARE(int(Zelle(5, 25).ADR1), 0);
    QCOMPARE(int(Zelle(25, 25).ADR1), 0);
    // No link to the removed input 1: input 2 waits for a new one.
    QCOMPARE(int(Zelle(5, 6).SenStat), 2);
    QCOMPARE(int(Zelle(5, 6).SenX), 0);
    QCOMPARE(int(Zelle(5, 6).SenY), 0);

    // Enlarging again brings nothing of the cleared cells back.
    DimensionenX = 99;
    DimensionenY = 40;
    Pultgroesse_anpassen(20, 20);
    QCOMPARE(Pult().Cols(), 100);
    QCOMPARE(Pult().Rows(), 41);
    QCOMPARE(int(Zelle(25, 5).ElementIDX), LeerIDX);
    QCOMPARE(int(Zelle(5, 5).ADR1), 5);
}

void TestModulDefaults::abwartenEndetMitStatus() {
    int gezeigt = 0;
    // The hook stands in for showing the window: it sees status -1 and lets a timer set status 1
    // after 20 ms, so the wait returns only once the event loop has run that timer.
    GrundeinstellungenZeigen = [&] {
        ++gezeigt;
        QCOMPARE(GrundeinstStatus, -1);
        QTimer::singleShot(20, [] { GrundeinstStatus = 1; });
    };
    Grundeinstellungen_abwarten(-1);
    QCOMPARE(gezeigt, 1);
    QCOMPARE(GrundeinstStatus, 1);

    // Without a window there is nothing to wait for.
    GrundeinstellungenZeigen = nullptr;
    // No hook: the call returns at once and the status keeps the 1 from before rather than taking
    // the argument.
    Grundeinstellungen_abwarten(0);
    QCOMPARE(GrundeinstStatus, 1);
}

void TestModulDefaults::neuesProjektSetztVorgaben() {
    // Values unlike the defaults, so the comparisons below show each one replaced.
    DimensionenX = 12;
    Grundeinst.BlkZustMeld = 0;
    Grundeinst.LNCV19 = 3;
    Grundeinst.LNCV14 = 1234;
    int status = 99;
    // Records the status when the window would open (expected 0) and sets 1 so that the wait ends.
    GrundeinstellungenZeigen = [&] {
        status = GrundeinstStatus;
        GrundeinstStatus = 1;
    };
    Grundeinstellungen_neues_Projekt();
    QCOMPARE(status, 0);
    QCOMPARE(int(DimensionenX), 30);
    QCOMPARE(int(DimensionenY), 30);
    QCOMPARE(grundeinstellungen(), (QList<int>{1, 1, 1, 0, 0, 8, 10, 10}));
}

// Runs every private slot, calling init before each, so every test starts from a freshly loaded
// catalogue and new plan.
QTEST_MAIN(TestModulDefaults)
#include "test_moduldefaults.moc"
