// The module options sheet without its window: what a module shows on it,
// which boxes must hold usable values, and what the apply writes; the extra
// switching commands as the dialog reads and writes them; and what the
// address choice of a picked element offers.
#include "app/zustand.h"
#include "automation/lncvlayout.h"
#include "automation/mausauswahl.h"
#include "automation/optionen.h"
#include "automation/zidokonfig.h"
#include "automation/zusschalt.h"
#include "base/elementarten.h"
#include "base/globals.h"
#include "support/testsupport.h"

#include <QtTest>

namespace {
// The one grid position every cell test uses; modul() points OptModulX and OptModulY at it, so the
// fill and the apply work on the same cell the test writes.
constexpr int MX = 4, MY = 5;

// The module cell the sheet shows, with its article, version and function.
XYZelle& modul(int32_t art, int16_t version, int16_t betr) {
    // Sets only article, version and function, so a second call keeps the LNCVs already written,
    // as when a 4499 takes over a 45160's values further down.
    XYZelle& z = XY[MX][MY];
    z.ArtNr = art;
    z.Version = version;
    z.BETR = betr;
    OptModulX = MX;
    OptModulY = MY;
    return z;
}
// A reference into the module cell's LNCV array, so a test reads back exactly what the apply wrote
// there.
int16_t& lncv(int n) {
    return XY[MX][MY].LNCV[size_t(n)];
}
// The frames a sheet shows, as a word of letters: 1..5 the automation
// frames, G speed, A AllgOptChk(2), R block-state feedback, 2 its second
// address, S power-on wait, Z restart wait.
QString rahmen(const OptBlatt& b) {
    // The letters follow the order of this table, and '2' stands for both Autom2Frame and the
    // second feedback address, so position decides which is meant: "12345…" against "R2". For
    // example, a 45160 V2 single sensor shows R, its second address, S and Z, giving "R2SZ".
    QString s;
    const std::pair<bool, char> r[] = {
        {b.Autom1Frame, '1'},      {b.Autom2Frame, '2'},      {b.Autom3Frame, '3'},
        {b.Autom4Frame, '4'},      {b.Autom5Frame, '5'},      {b.GeschwFrame, 'G'},
        {b.AllgOpt2Sichtbar, 'A'}, {b.BlockStatRMFrame, 'R'}, {b.BlockStatRMAdr2Sichtbar, '2'},
        {b.StartupZeitFrame, 'S'}, {b.AutoZeitFrame, 'Z'}};
    for (const auto& [an, c] : r)
        if (an) s += QLatin1Char(c);
    return s;
}
} // namespace

class TestOptionen : public QObject {
    Q_OBJECT

private slots:
    // Each test starts on a fresh catalogue and plan with Geaendert cleared, so a check of
    // Geaendert sees only that test's own apply.
    void init() {
        loadTestCatalogueAndNewPlan();
        Projekt_Zuruecksetzen();
        Geaendert = 0;
    }

    // ---------------------------------------------------------------- filling

    void framesFollowArticleVersionAndFunction_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("betr");
        QTest::addColumn<QString>("rahmen");
        // The 45280 single sensor shows no frame at all, while the 45160 with the same function
        // shows the feedback frame and both waits.
        QTest::newRow("45280, single sensor") << int(Artikel45280) << 0 << 9 << "";
        QTest::newRow("45160, single sensor") << int(Artikel45160) << 2 << 9 << "R2SZ";
        QTest::newRow("45160, functions only") << int(Artikel45160) << 2 << 10 << "SZ";
        QTest::newRow("45160, block") << int(Artikel45160) << 2 << 3 << "12345RSZ";
        QTest::newRow("45270 V1, functions only") << int(Artikel45270) << 1 << 10 << "G";
        QTest::newRow("45270 V2, stop point") << int(Artikel45270) << 2 << 2 << "12345GARS";
        QTest::newRow("45270 V2, single sensor") << int(Artikel45270) << 2 << 9 << "AS";
        // Version 0 with a stop point shows "12345G", without the A, R and S of V2, so an unread
        // version takes the V1 path.
        QTest::newRow("45270 unread version as V1") << int(Artikel45270) << 0 << 2 << "12345G";
        QTest::newRow("4499, shuttle") << int(Artikel4499) << 0 << 0 << "12345G";
    }
    void framesFollowArticleVersionAndFunction() {
        QFETCH(int, art);
        QFETCH(int, version);
        QFETCH(int, betr);
        QFETCH(QString, rahmen);
        modul(art, int16_t(version), int16_t(betr));
        // The namespace prefix is needed because the fetched QString named rahmen hides the
        // helper.
        QCOMPARE(::rahmen(Optionen_fuellen(MX, MY)), rahmen);
    }

    // The values as the sheet shows them.
    void valuesAreShownFromTheCell() {
        XYZelle& z = modul(Artikel45160, 2, 9);
        z.LNCV[0] = 17;
        z.LNCV[1] = 18;
        // With 96 + 9 in LNCV15, this 45160 single sensor shows its first two general options
        // ticked.
        z.LNCV[LNCV_AllgOptionen] = 96 + 9;
        // 266 reads back as option 1 with "10" seconds and the tick; the apply row "10 s and red"
        // writes the same 266.
        z.LNCV[LNCV_AutoAktiv] = 266;
        // 64 shows as "50", and the apply of 50 % writes 64 again: 127 × 0.5 = 63.5, rounded half
        // to even, gives 64.
        z.LNCV[LNCV_Zielbremsen] = 64;
        z.LNCV[LNCV_AbschaltMag] = 0;
        // 11 shows as "5", and the apply row for 5 s writes 10, so the odd remainder is not shown.
        z.LNCV[LNCV_StartupZeit] = 11;
        z.LNCV[LNCV_ZugKatFilter] = 103;
        OptBlatt b = Optionen_fuellen(MX, MY);
        // The fill sets the module's category count, here 15 for a 45160 V2; the category texts
        // are read against that count.
        QCOMPARE(OptKatAnz, int16_t(15));
        QCOMPARE(b.BlockStatRMAdrLbl, QStringLiteral("Rückmeldeadr. Sensor 1:"));
        QVERIFY(!b.BlockStatRMAdrAktiv);
        QVERIFY(b.BlockStatRMChk);
        QCOMPARE(b.BlockStatRMAdrTxt, QStringLiteral("17"));
        QCOMPARE(b.BlockStatRMAdrTxt2, QStringLiteral("18"));
        QVERIFY(b.AllgOptChk[0] && b.AllgOptChk[1]);
        QCOMPARE(b.optAutoAktiv, 1);
        QCOMPARE(b.BlockOptSek_Txt, QStringLiteral("10"));
        QVERIFY(b.BlockOptChk);
        QVERIFY(b.ZielbremsChk);
        QCOMPARE(b.Zielbrems_Txt, QStringLiteral("50"));
        QVERIFY(!b.AutoAbschaltChk);
        QCOMPARE(b.AbschaltMag_Txt, QStringLiteral("0"));
        QCOMPARE(b.StartupZeitTxt, QStringLiteral("5"));
        QCOMPARE(b.opZugKat, 1);
        QCOMPARE(b.ZugKat1_Txt, QStringLiteral("3"));

        // Values that fit no option leave none selected and "-".
        z.LNCV[LNCV_AutoAktiv] = 600;
        // The cell becomes a 4499 but keeps its LNCVs; a filter of 7 fits no category of this
        // module, so no option is selected and both boxes show "-".
        modul(Artikel4499, 0, 2).LNCV[LNCV_ZugKatFilter] = 7;
        b = Optionen_fuellen(MX, MY);
        QCOMPARE(b.optAutoAktiv, 0);
        QCOMPARE(b.opZugKat, -1);
        QCOMPARE(b.ZugKat1_Txt, QStringLiteral("-"));
        QCOMPARE(b.ZugKat2_Txt, QStringLiteral("-"));
        // A 4499 is no block-state feedback module: nothing of the 45160 stays.
        QVERIFY(!b.BlockStatRMChk);
        QVERIFY(b.BlockStatRMAdrAktiv);
        QCOMPARE(b.BlockStatRMAdrLbl, QStringLiteral("Rückmeldeadresse:"));
    }

    // The speed measurement is ticked exactly when the module measures.
    void speedBoxShowsWhetherTheModuleMeasures() {
        XYZelle& z = modul(Artikel45270, 1, 2);
        // Geschw_Code(0, 20) is gauge 0 with 20 mm; the fill shows it as option 0 and "20".
        z.LNCV[LNCV_GeschwMessung] = Geschw_Code(0, 20);
        OptBlatt b = Optionen_fuellen(MX, MY);
        QVERIFY(b.GeschwChk);
        QCOMPARE(b.opSpur, 0);
        QCOMPARE(b.Geschw_Txt, QStringLiteral("20"));
        // A stored 0 means no measurement: no gauge is selected and the distance shows "-".
        z.LNCV[LNCV_GeschwMessung] = 0;
        b = Optionen_fuellen(MX, MY);
        QVERIFY(!b.GeschwChk);
        QCOMPARE(b.opSpur, -1);
        QCOMPARE(b.Geschw_Txt, QStringLiteral("-"));
    }

    // ---------------------------------------------------------------- applying

    void applyWritesTheShownValues_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("lncvNr");
        QTest::addColumn<int>("erwartet");
        // Each row gives a lambda that changes the filled sheet as a user would; the LNCV named in
        // the row is then compared as an unsigned value.
        QTest::addColumn<std::function<void(OptBlatt&)>>("setzen");
        using F = std::function<void(OptBlatt&)>;
        const int v2 = int(Artikel45270);
        QTest::newRow("category 3 only, 4 categories")
            << int(Artikel4499) << 0 << LNCV_ZugKatFilter << 13 << F([](OptBlatt& b) {
                   b.opZugKat = 1;
                   b.ZugKat1_Txt = QStringLiteral("3");
               });
        QTest::newRow("category 3 only, 15 categories")
            << int(Artikel45160) << 2 << LNCV_ZugKatFilter << 103 << F([](OptBlatt& b) {
                   b.opZugKat = 1;
                   b.ZugKat1_Txt = QStringLiteral("3");
               });
        QTest::newRow("all but category 15")
            << int(Artikel45160) << 2 << LNCV_ZugKatFilter << 15 << F([](OptBlatt& b) {
                   b.opZugKat = 2;
                   b.ZugKat2_Txt = QStringLiteral("15");
               });
        QTest::newRow("10 s and red") << int(Artikel4499) << 0 << LNCV_AutoAktiv << 266 << F([](OptBlatt& b) {
            b.optAutoAktiv = 1;
            b.BlockOptSek_Txt = QStringLiteral("10");
            b.BlockOptChk = true;
        });
        // Option 0 writes 0 whatever the seconds box holds, so "x" is not judged here.
        QTest::newRow("first option ignores the seconds")
            << int(Artikel4499) << 0 << LNCV_AutoAktiv << 0 << F([](OptBlatt& b) {
                   b.optAutoAktiv = 0;
                   b.BlockOptSek_Txt = QStringLiteral("x");
               });
        QTest::newRow("target braking 100 %")
            << int(Artikel4499) << 0 << LNCV_Zielbremsen << 127 << F([](OptBlatt& b) {
                   b.ZielbremsChk = true;
                   b.Zielbrems_Txt = QStringLiteral("100");
               });
        QTest::newRow("target braking 50 %, half to even")
            << int(Artikel4499) << 0 << LNCV_Zielbremsen << 64 << F([](OptBlatt& b) {
                   b.ZielbremsChk = true;
                   b.Zielbrems_Txt = QStringLiteral("50");
               });
        // 65092 is above the int16 range, which is why the check goes through Int_to_Unsig.
        QTest::newRow("Spur 1, 113 mm") << v2 << 1 << LNCV_GeschwMessung << 65092 << F([](OptBlatt& b) {
            b.GeschwChk = true;
            b.opSpur = 4;
            b.Geschw_Txt = QStringLiteral("113");
        });
        QTest::newRow("H0, 30 mm") << v2 << 1 << LNCV_GeschwMessung << 46982 << F([](OptBlatt& b) {
            b.GeschwChk = true;
            b.opSpur = 2;
            b.Geschw_Txt = QStringLiteral("30");
        });
        QTest::newRow("unticked measurement switches off")
            << v2 << 1 << LNCV_GeschwMessung << 0 << F([](OptBlatt& b) { b.GeschwChk = false; });
        QTest::newRow("power-on wait 5 s") << int(Artikel45160) << 2 << LNCV_StartupZeit << 10
                                           << F([](OptBlatt& b) { b.StartupZeitTxt = QStringLiteral("5"); });
        QTest::newRow("45270 V2 all options")
            << v2 << 2 << LNCV_AllgOptionen << 8 + 1 + 16 + 32 << F([](OptBlatt& b) {
                   b.AllgOptChk[0] = b.AllgOptChk[1] = b.AllgOptChk[2] = true;
                   b.BlockStatRMChk = true;
                   b.BlockStatRMAdrTxt = QStringLiteral("300");
               });
        QTest::newRow("45270 unread version as V1")
            << v2 << 0 << LNCV_AllgOptionen << 9 << F([](OptBlatt& b) {
                   b.AllgOptChk[0] = b.AllgOptChk[1] = b.AllgOptChk[2] = true;
                   b.BlockStatRMChk = true;
               });
        QTest::newRow("45270 V2 feedback address")
            << v2 << 2 << LNCV_BlockStatRMAdr << 300 << F([](OptBlatt& b) {
                   b.BlockStatRMChk = true;
                   b.BlockStatRMAdrTxt = QStringLiteral("300");
               });
    }
    void applyWritesTheShownValues() {
        QFETCH(int, art);
        QFETCH(int, version);
        QFETCH(int, lncvNr);
        QFETCH(int, erwartet);
        QFETCH(std::function<void(OptBlatt&)>, setzen);
        // The module always has function 2 here; only article and version come from the row.
        XYZelle& z = modul(art, int16_t(version), 2);
        // AutoAktiv starts at 5, so even the rows that write 0 change it; together with the row's
        // own change, this is why every row can expect Geaendert to be 1.
        z.LNCV[LNCV_GeschwMessung] = 1234; // fits no gauge: measured, kept unless a gauge is chosen
        z.LNCV[LNCV_AutoAktiv] = 5;
        OptBlatt b = Optionen_fuellen(MX, MY);
        setzen(b);
        // On failure the message lists the names of the boxes that were judged unusable.
        QVERIFY2(Optionen_Fehler(b).isEmpty(), qPrintable(Optionen_Fehler(b).join(' ')));
        QVERIFY(Optionen_to_LNCV(b));
        // The stored int16 is compared as unsigned, so the values above 32767 of the speed rows
        // match.
        QCOMPARE(Int_to_Unsig(lncv(lncvNr)), erwartet);
        QCOMPARE(Geaendert, int16_t(1));
    }

    // LNCV15 and LNCV1 by article and function; the ticks count for every
    // module that shows them.
    void generalOptionsByArticle_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("betr");
        QTest::addColumn<int>("lncv15");
        QTest::addColumn<int>("lncv1");
        // The same two ticks and feedback "250" write different LNCV15 bits by article and
        // function; only the 45160 block writes 250 to LNCV1, and the others keep the 7 set below.
        QTest::newRow("45280") << int(Artikel45280) << 9 << 9 << 7;
        QTest::newRow("45160 functions only") << int(Artikel45160) << 10 << 9 << 7;
        QTest::newRow("45160 single sensor") << int(Artikel45160) << 9 << 9 + 96 << 7;
        QTest::newRow("45160 block") << int(Artikel45160) << 3 << 9 + 16 << 250;
        QTest::newRow("45260 block") << int(Artikel45260) << 3 << 9 << 7;
    }
    void generalOptionsByArticle() {
        QFETCH(int, art);
        QFETCH(int, betr);
        QFETCH(int, lncv15);
        QFETCH(int, lncv1);
        XYZelle& z = modul(art, 2, int16_t(betr));
        // A known LNCV1 before the fill, so the rows where the feedback box is not used can show
        // it unchanged.
        z.LNCV[LNCV_BlockStatRMAdr] = 7;
        OptBlatt b = Optionen_fuellen(MX, MY);
        b.AllgOptChk[0] = b.AllgOptChk[1] = true;
        b.BlockStatRMChk = true;
        b.BlockStatRMAdrTxt = QStringLiteral("250");
        QVERIFY(Optionen_to_LNCV(b));
        QCOMPARE(int(z.LNCV[LNCV_AllgOptionen]), lncv15);
        QCOMPARE(int(z.LNCV[LNCV_BlockStatRMAdr]), lncv1);
    }

    // A box whose value is used must hold a whole number within its limit;
    // then the sheet writes nothing at all.
    void unusableBoxWritesNothing_data() {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<std::function<void(OptBlatt&)>>("setzen");
        using F = std::function<void(OptBlatt&)>;
        // The first category option with its box still at "-" is the unusable box.
        QTest::newRow("category '-'") << "ZugKat1_Txt" << F([](OptBlatt& b) { b.opZugKat = 1; });
        // 5 is above this 45270 V2's category count, so the box is refused even though it holds a
        // whole number.
        QTest::newRow("category above the module's") << "ZugKat2_Txt" << F([](OptBlatt& b) {
            b.opZugKat = 2;
            b.ZugKat2_Txt = QStringLiteral("5");
        });
        // 2048 is over the switch-off limit, although the extra switching commands accept 2048.
        QTest::newRow("switch-off address 2048") << "AbschaltMag_Txt" << F([](OptBlatt& b) {
            b.AutoAbschaltChk = true;
            b.AbschaltMag_Txt = QStringLiteral("2048");
        });
        QTest::newRow("letters in the wait")
            << "WartezeitTxt" << F([](OptBlatt& b) { b.WartezeitTxt = QStringLiteral("1a"); });
        // With gauge 0, 23 mm is refused, while 20 mm was accepted in the speed test above.
        QTest::newRow("N with 23 mm") << "Geschw_Txt" << F([](OptBlatt& b) {
            b.GeschwChk = true;
            b.opSpur = 0;
            b.Geschw_Txt = QStringLiteral("23");
        });
        // Since 5 s is stored as 10, 128 s would be stored as 256, and the box refuses it.
        QTest::newRow("power-on wait 128 s")
            << "StartupZeitTxt" << F([](OptBlatt& b) { b.StartupZeitTxt = QStringLiteral("128"); });
        // Ticking feedback makes the address box used, and its "-" then counts as unusable.
        QTest::newRow("feedback address '-'")
            << "BlockStatRMAdrTxt" << F([](OptBlatt& b) { b.BlockStatRMChk = true; });
    }
    void unusableBoxWritesNothing() {
        QFETCH(QString, feld);
        QFETCH(std::function<void(OptBlatt&)>, setzen);
        XYZelle& z = modul(Artikel45270, 2, 2);
        z.LNCV[LNCV_Wartezeit] = 3;
        // A copy of the whole cell, so the checks below can show that not even the valid wait
        // change was written.
        const XYZelle vorher = z;
        OptBlatt b = Optionen_fuellen(MX, MY);
        b.WartezeitTxt = QStringLiteral("40"); // a valid change that must not land either
        setzen(b);
        // Exactly one box name must be reported: the one the row spoiled, not the valid "40".
        QCOMPARE(Optionen_Fehler(b), QStringList{feld});
        QVERIFY(!Optionen_to_LNCV(b));
        QVERIFY(z.LNCV == vorher.LNCV);
        QCOMPARE(z.BlkZustMeld, vorher.BlkZustMeld);
        // Nothing was written, so the changed flag stays clear.
        QCOMPARE(Geaendert, int16_t(0));
    }

    // The switch-off address has no lower limit: ticked with 0 it writes 0,
    // the module's "not switchable", and the next opening shows it clear.
    void switchOffAddressZeroIsNotSwitchable() {
        XYZelle& z = modul(Artikel45270, 2, 2);
        z.LNCV[LNCV_AbschaltMag] = 300;
        OptBlatt b = Optionen_fuellen(MX, MY);
        // A stored 300 fills the sheet with the switch-off box ticked.
        QVERIFY(b.AutoAbschaltChk);
        b.AbschaltMag_Txt = QStringLiteral("0");
        QVERIFY(Optionen_Fehler(b).isEmpty());
        QVERIFY(Optionen_to_LNCV(b));
        QCOMPARE(z.LNCV[LNCV_AbschaltMag], int16_t(0));
        // After 0 is written, a new fill shows the box unticked, so the tick follows whether the
        // stored address is non-zero.
        QVERIFY(!Optionen_fuellen(MX, MY).AutoAbschaltChk);
    }

    // Boxes that are not used, or stand in hidden frames, are not judged and
    // their LNCVs keep their values.
    void unusedAndHiddenBoxesAreLeftAlone() {
        // A 45160 with function 10 shows only the S and Z frames, so the wait, category, speed and
        // block-state boxes are hidden and left unjudged.
        XYZelle& z = modul(Artikel45160, 2, 10);
        z.LNCV[LNCV_Wartezeit] = 44;
        z.LNCV[LNCV_ZugKatFilter] = 3;
        z.LNCV[LNCV_GeschwMessung] = 1234;
        z.BlkZustMeld = 1;
        OptBlatt b = Optionen_fuellen(MX, MY);
        b.WartezeitTxt = QStringLiteral("abc");
        b.ZugKat1_Txt = QStringLiteral("-");
        b.GeschwChk = false;
        // Unticking a hidden block-state box must not clear BlkZustMeld.
        b.BlkStatChk = false;
        QVERIFY(Optionen_Fehler(b).isEmpty());
        QVERIFY(Optionen_to_LNCV(b));
        QCOMPARE(z.LNCV[LNCV_Wartezeit], int16_t(44));
        QCOMPARE(z.LNCV[LNCV_ZugKatFilter], int16_t(3));
        QCOMPARE(z.LNCV[LNCV_GeschwMessung], int16_t(1234));
        QCOMPARE(z.BlkZustMeld, int16_t(1));
    }

    // A sheet applied as it was filled writes the module's values back.
    void unchangedSheetKeepsTheModule() {
        XYZelle& z = modul(Artikel45270, 2, 2);
        z.LNCV[LNCV_ZugKatFilter] = 2;
        z.LNCV[LNCV_AbschaltMag] = 300;
        z.LNCV[LNCV_AutoAktiv] = 266;
        z.LNCV[LNCV_Wartezeit] = 12;
        z.LNCV[LNCV_Zielbremsen] = 127;
        // 65092 is converted to int16 to fit the cell, so the round trip covers a value whose sign
        // bit is set.
        z.LNCV[LNCV_GeschwMessung] = int16_t(Unsig_to_Int(65092));
        z.LNCV[LNCV_AllgOptionen] = 8 + 16;
        z.LNCV[LNCV_BlockStatRMAdr] = 400;
        z.LNCV[LNCV_StartupZeit] = 10;
        z.BlkZustMeld = 1;
        const XYZelle vorher = z;
        // Fill and apply with no change in between; Geaendert stays 0, so the apply marks a change
        // only when a stored value differs.
        QVERIFY(Optionen_to_LNCV(Optionen_fuellen(MX, MY)));
        QVERIFY(z.LNCV == vorher.LNCV);
        QCOMPARE(Geaendert, int16_t(0));
    }

    // ---------------------------------------------------------------- extra switching commands

    void switchingCommandsShown_data() {
        QTest::addColumn<int>("wert");
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<int>("zustand");
        // The stored value is the address times 10 plus the state digit: 1231 gives address 123
        // with state 1, and 20483 gives 2048 with state 3.
        QTest::newRow("123 grün") << 1231 << "123" << 1;
        // State digit 9 has no option, so none is selected (-1) while the address still shows.
        QTest::newRow("state 9") << 1239 << "123" << -1;
        QTest::newRow("2048 belegt") << 20483 << "2048" << 3;
        QTest::newRow("none") << 0 << "-" << -1;
    }
    void switchingCommandsShown() {
        QFETCH(int, wert);
        QFETCH(QString, adresse);
        QFETCH(int, zustand);
        QString a;
        // -2 is no value the call returns, so each row proves that the state is written.
        int z = -2;
        ZusSchalt_anzeigen(wert, a, z);
        QCOMPARE(a, adresse);
        QCOMPARE(z, zustand);
    }

    void switchingCommandsTaken_data() {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<int>("zustand");
        QTest::addColumn<int>("wert");
        QTest::addColumn<bool>("gueltig");
        QTest::newRow("123 grün") << "123" << 1 << 1231 << true;
        // No selected state (-1) gives the digit 0: 123 × 10 + 0 = 1230.
        QTest::newRow("no state is red") << "123" << -1 << 1230 << true;
        QTest::newRow("2048 frei") << "2048" << 2 << 20482 << true;
        // "-", an empty box and "0" are all valid and give 0 whatever state is selected.
        QTest::newRow("'-' with a state") << "-" << 3 << 0 << true;
        QTest::newRow("empty with a state") << "" << 2 << 0 << true;
        QTest::newRow("0 with a state") << "0" << 1 << 0 << true;
        // 2049 and letters are not valid, and their value comes out as 0.
        QTest::newRow("2049") << "2049" << 1 << 0 << false;
        QTest::newRow("letters") << "12a" << 1 << 0 << false;
    }
    void switchingCommandsTaken() {
        QFETCH(QString, adresse);
        QFETCH(int, zustand);
        QFETCH(int, wert);
        QFETCH(bool, gueltig);
        QCOMPARE(ZusSchalt_gueltig(adresse), gueltig);
        QCOMPARE(ZusSchalt_wert(adresse, zustand), wert);
    }

    // ---------------------------------------------------------------- the address choice

    void addressChoiceOfAPickedElement_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("adr1");
        QTest::addColumn<int>("adr2");
        QTest::addColumn<int>("adr3");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("aktiv");
        QTest::addColumn<int>("gewaehlt");
        QTest::newRow("turnout") << int(ElementEinAdressErster) << 5 << 0 << 0
                                 << "Adresse: 5|Adresse: -|Adresse: -"
                                 << "100" << 1;
        QTest::newRow("double slip") << int(ElementDKWSteigend) << 12 << 13 << 0
                                     << "Adresse: 12|Adresse: 13|Adresse: -"
                                     << "110" << 1;
        // Without ADR1 the double slip offers only address 2 and preselects it.
        QTest::newRow("double slip without ADR1")
            << int(ElementDKWSteigend) << 0 << 13 << 0 << "Adresse: -|Adresse: 13|Adresse: -"
            << "010" << 2;
        QTest::newRow("main signal") << int(ElementHauptsignal) << 7 << 8 << 0
                                     << "Hauptsignal: 7|Vorsignal: |Rangiersignal: "
                                     << "100" << 1;
        QTest::newRow("three heads") << int(ElementHauptsignalLangsamRangier + 1) << 7 << 8 << 9
                                     << "Hauptsignal: 7|Vorsignal: 8|Rangiersignal: 9"
                                     << "111" << 1;
        QTest::newRow("shunting signal")
            << int(ElementRangiersignal) << 7 << 0 << 9 << "Hauptsignal: |Vorsignal: |Rangiersignal: 9"
            << "001" << 3;
        QTest::newRow("distant signal")
            << int(ElementVorsignal + 1) << 0 << 4 << 0 << "Hauptsignal: |Vorsignal: 4|Rangiersignal: "
            << "010" << 2;
        // A main signal with address 0 shows "0" but offers nothing, and the preselection is 0.
        QTest::newRow("main signal without address")
            << int(ElementHauptsignal) << 0 << 8 << 0 << "Hauptsignal: 0|Vorsignal: |Rangiersignal: "
            << "000" << 0;
    }
    void addressChoiceOfAPickedElement() {
        QFETCH(int, art);
        QFETCH(int, adr1);
        QFETCH(int, adr2);
        QFETCH(int, adr3);
        QFETCH(QString, texte);
        QFETCH(QString, aktiv);
        QFETCH(int, gewaehlt);
        // A default cell with only its three addresses set; the kind of element comes from the art
        // argument.
        XYZelle z;
        z.ADR1 = int16_t(adr1);
        z.ADR2 = int16_t(adr2);
        z.ADR3 = int16_t(adr3);
        const MagArtWahl w = MagArtStatus_Belegung(z, art);
        QCOMPARE(QStringList({w.text[1], w.text[2], w.text[3]}).join(QLatin1Char('|')), texte);
        QString a;
        // Slots 1 to 3 become a word of 1s and 0s; slot 0 is not checked.
        for (int n = 1; n <= 3; ++n)
            a += w.aktiv[size_t(n)] ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(a, aktiv);
        QCOMPARE(w.gewaehlt, gewaehlt);
    }

    void commandLineNamesTheElement() {
        // Turnout kinds up to ElementWeicheLetzter, double slips among them, get the prefix "W",
        // and signals get "S"; the flag chooses "grün" or "rot".
        QCOMPARE(Magadr_Befehl(ElementDKWSteigend, 13, true), QStringLiteral("W13 grün"));
        QCOMPARE(Magadr_Befehl(ElementWeicheLetzter, 12, false), QStringLiteral("W12 rot"));
        QCOMPARE(Magadr_Befehl(ElementVorsignal, 4, false), QStringLiteral("S4 rot"));
        // The last track element and the kind just after the last turnout get no prefix, only the
        // address.
        QCOMPARE(Magadr_Befehl(ElementGleisLetzter, 401, true), QStringLiteral("401 grün"));
        QCOMPARE(Magadr_Befehl(ElementWeicheLetzter + 1, 5, false), QStringLiteral("5 rot"));
    }
};

// The sheet is tested without any window, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestOptionen)
#include "test_optionen.moc"
