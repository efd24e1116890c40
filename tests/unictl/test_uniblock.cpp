// The values of a universal-controller block and of its basic settings
// without windows: what the dialogs open with, what their OK writes (all or
// nothing), the half-second boxes, and what a pick on the plan yields.
#include "base/betriebsarten.h"
#include "base/dlgprotokoll.h"
#include "base/elementarten.h"
#include "base/globals.h"
#include "support/testsupport.h"
#include "unictl/uniblock.h"
#include "unictl/unigrundeinst.h"
#include "unictl/unilncv.h"

#include <QtTest>

namespace {
// A controller 12 / 45380: main cell (3, 3) on input 1, a further block (5, 3) on input 2.
constexpr int HX = 3, HY = 3, BX = 5, BY = 3;

// Writes one block of the test controller into the plan and returns it for further changes. Each
// block points back at the main cell through SenX/SenY. Only the cell at (HX, HY) gets
// UniHauptzelle. GleisIDX carries the input number, and BETR puts the cell in plain block mode.
XYZelle& uniBlock(int x, int y, int eingang) {
    XYZelle& z = Zelle(x, y);
    z.ElementIDX = int16_t(katalogIndex(ElementUniBlockWaagerecht));
    z.ArtNr = Artikel45380;
    z.SenStat = (x == HX && y == HY) ? UniHauptzelle : UniWeitererBlock;
    z.SenX = HX;
    z.SenY = HY;
    z.GleisIDX = int16_t(eingang);
    z.BETR = FktUniBlock;
    return z;
}

// The controller's values are read and written in the main cell's LNCV array, not in a further
// block's own cell. The returned reference lets a test assign in place. No range check is made on
// n.
int16_t& lncv(int n) {
    return Zelle(HX, HY).LNCV[size_t(n)];
}

// Block values of input 2 as stored: +0..+9.
using Werte = QList<int>;
// Writes the given values in order from UniBlockBasis(2), each passed through Unsig_to_Int before
// narrowing to int16_t. A list shorter than ten leaves the remaining values as they were.
void blockSetzen(const Werte& w) {
    for (int k = 0; k < w.size(); ++k)
        lncv(UniBlockBasis(2) + k) = int16_t(Unsig_to_Int(w[k]));
}
// Reads all ten values of input 2's block through Int_to_Unsig, the read-side counterpart of
// blockSetzen, so a test can compare the whole block with one list whatever was set.
Werte blockLesen() {
    Werte w;
    for (int k = 0; k <= 9; ++k)
        w << Int_to_Unsig(lncv(UniBlockBasis(2) + k));
    return w;
}
} // namespace

class TestUniBlock : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and sets up a fresh catalogue and plan, the main cell on
    // input 1 at (3, 3), the further block on input 2 at (5, 3) and module address 12. Geaendert
    // goes back to 0 so each test sees only the modification its own write causes.
    void init() {
        loadTestCatalogueAndNewPlan();
        uniBlock(HX, HY, 1);
        uniBlock(BX, BY, 2);
        lncv(UniLNCV_Moduladresse) = 12;
        Geaendert = 0;
    }

    // Each row gives the typed text, the limit in whole seconds, whether Feld_lesen accepts it and
    // the half seconds it yields. Worked: "2.5" gives 5, and "127" at limit 127 gives 254. "127.5"
    // is refused because it passes the limit. Every refused row expects 0 as output.
    void halbeSekunden_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("grenze");
        QTest::addColumn<bool>("gilt");
        QTest::addColumn<int>("halbe");
        QTest::newRow("half") << "2.5" << 127 << true << 5;
        QTest::newRow("whole") << "2" << 127 << true << 4;
        QTest::newRow("whole with .0") << "3.0" << 127 << true << 6;
        QTest::newRow("limit") << "127" << 127 << true << 254;
        QTest::newRow("half above the limit") << "127.5" << 127 << false << 0;
        QTest::newRow("above the limit") << "128" << 127 << false << 0;
        // Only .0 and .5 are accepted as fractions; 2.3 is refused rather than rounded.
        QTest::newRow("other fraction") << "2.3" << 127 << false << 0;
        // A German user writes the half with a comma.
        QTest::newRow("half with a comma") << "2,5" << 127 << true << 5;
        QTest::newRow("whole with ,0") << "3,0" << 127 << true << 6;
        QTest::newRow("half above the limit, comma") << "127,5" << 127 << false << 0;
        QTest::newRow("other fraction, comma") << "2,3" << 127 << false << 0;
        // A text mixing comma and point is refused, as is a comma with no digit after it.
        QTest::newRow("comma and point") << "2,5.5" << 127 << false << 0;
        QTest::newRow("comma alone after digits") << "2," << 127 << false << 0;
        QTest::newRow("sign") << "-5" << 127 << false << 0;
        // "-" and the empty text both stand for an unused box: accepted, yielding 0.
        QTest::newRow("unused box") << "-" << 127 << true << 0;
        QTest::newRow("empty") << "" << 127 << true << 0;
        // A number far beyond int range is refused rather than wrapped.
        QTest::newRow("huge") << "99999999999" << 127 << false << 0;
    }
    void halbeSekunden() {
        QFETCH(QString, text);
        QFETCH(int, grenze);
        QFETCH(bool, gilt);
        QFETCH(int, halbe);
        // w starts at -1, so each row's expected 0 for a refused or unused text shows that
        // Feld_lesen wrote the output even then.
        int w = -1;
        QCOMPARE(Feld_lesen(text, grenze, Lesart::Halbe, w), gilt);
        QCOMPARE(w, halbe);
        // Shown again in the program's own form, with a point.
        QString gezeigt = text;
        gezeigt.replace(QLatin1Char(','), QLatin1Char('.'));
        // The display round trip is checked only for accepted texts longer than one character,
        // which leaves out "-", "" and "2". The expected display turns a comma into a point and
        // drops a trailing ".0": "3,0" becomes "3.0" and then "3", and "2,5" becomes "2.5".
        if (gilt && text.size() > 1)
            QCOMPARE(Uni_Halbsekunden_Text(w),
                     gezeigt.endsWith(QStringLiteral(".0")) ? gezeigt.left(gezeigt.size() - 2) : gezeigt);
    }

    // What the dialog opens with, and that OK without a change stores the
    // same values again.
    void ladenUndUnveraendertSchreiben_data() {
        // gespeichert and danach are the ten stored values +0..+9; automatik and meldeart are the
        // options the dialog opens with.
        QTest::addColumn<Werte>("gespeichert");
        QTest::addColumn<int>("automatik");
        QTest::addColumn<QStringList>(
            "texte"); // fahrzeit, quelle0, quelle1, sig, sig2, sig3, melde, warte, abschalt
        QTest::addColumn<int>("meldeart");
        QTest::addColumn<Werte>("danach");
        // 5 at +0 opens option 2 with travel time "2.5". +5 appears in the first receiver box, and
        // +7 of 5 appears as wait "2.5". +9 holds 9, which no box shows, and it is still 9 after
        // the write.
        QTest::newRow("travel time 2.5 s") << Werte{5, 0, 0, 0, 0, 777, 1, 5, 0, 9} << 2
                                           << QStringList{"2.5", "777", "-", "-", "-", "-", "-", "2.5", "-"}
                                           << 0 << Werte{5, 0, 0, 0, 0, 777, 1, 5, 0, 9};
        // 255 at +0 opens option 1 and moves +5 into the second receiver box. 120 at +2 and 121 at
        // +3 both open as "12", and a wait of 8 half seconds opens as "4". Every value survives
        // the write.
        QTest::newRow("from the previous block")
            << Werte{255, 30, 120, 121, 4000, 1234, 0, 8, 2047, 0} << 1
            << QStringList{"-", "-", "1234", "30", "12", "12", "4000", "4", "2047"} << 1
            << Werte{255, 30, 120, 121, 4000, 1234, 0, 8, 2047, 0};
        // 0 at +0 opens option 0 and shows +5 in neither receiver box, so the 55 there is written
        // back as 0. +6 keeps 2 though meldeart opens as -1.
        QTest::newRow("no automatic data: +6 kept")
            << Werte{0, 0, 0, 0, 0, 55, 2, 0, 0, 0} << 0
            << QStringList{"-", "-", "-", "-", "-", "-", "-", "0", "-"} << -1
            << Werte{0, 0, 0, 0, 0, 0, 2, 0, 0, 0};
        // 300 at +0 matches no option (automatik -1). The write clears +0 and +5 while +6 and +7
        // stay.
        QTest::newRow("automatic 300 fits no option")
            << Werte{300, 0, 0, 0, 0, 99, 1, 1, 0, 0} << -1
            << QStringList{"-", "-", "-", "-", "-", "-", "-", "0.5", "-"} << 0
            << Werte{0, 0, 0, 0, 0, 0, 1, 1, 0, 0};
    }
    // Loads input 2's block, compares every box with the row, then writes the loaded input back
    // unchanged; danach shows which stored values that round trip keeps.
    void ladenUndUnveraendertSchreiben() {
        QFETCH(Werte, gespeichert);
        QFETCH(int, automatik);
        QFETCH(QStringList, texte);
        QFETCH(int, meldeart);
        QFETCH(Werte, danach);
        blockSetzen(gespeichert);
        const UniBlockEingabe e = Uni_Block_laden(BX, BY);
        QCOMPARE(e.automatik, automatik);
        QCOMPARE((QStringList{e.fahrzeit, e.quelle[0], e.quelle[1], e.sigAdr, e.sigAdr2, e.sigAdr3,
                              e.meldeAdr, e.wartezeit, e.abschaltMag}),
                 texte);
        // The report and switch-off ticks open set exactly when their boxes show a value rather
        // than "-".
        QCOMPARE(e.melden, texte[6] != QStringLiteral("-"));
        QCOMPARE(e.abschalten, texte[8] != QStringLiteral("-"));
        QCOMPARE(e.meldeart, meldeart);
        // A successful write sets Geaendert to 1 even though nothing was changed in the dialog.
        QVERIFY(Uni_Block_schreiben(e, BX, BY));
        QCOMPARE(blockLesen(), danach);
        QCOMPARE(Geaendert, int16_t(1));
        // Input 1's block, in the same main cell, is not touched.
        for (int k = 0; k <= 9; ++k)
            QCOMPARE(lncv(UniBlockBasis(1) + k), int16_t(0));
    }

    // OK writes the whole block or nothing: a single invalid box leaves
    // every value as it was, whatever the other boxes hold.
    void schreibenGanzOderGarNicht_data() {
        // feld names the one box a row overwrites, k the block value checked when the write
        // succeeds, and wert what that value must hold.
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("geschrieben");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("wert");
        QTest::newRow("signal 3000") << "sig"
                                     << "3000" << false << 1 << 0;
        QTest::newRow("signal -5") << "sig"
                                   << "-5" << false << 1 << 0;
        // 2047 is the largest signal address accepted here; 3000 and -5 above are refused.
        QTest::newRow("signal 2047") << "sig"
                                     << "2047" << true << 1 << 2047;
        // "12" in the previous block's exit and entry signal boxes is expected as 120 at +2 and
        // 121 at +3. 2048 in the entry box is refused.
        QTest::newRow("previous exit signal 12") << "sig2"
                                                 << "12" << true << 2 << 120;
        QTest::newRow("previous entry signal 12") << "sig3"
                                                  << "12" << true << 3 << 121;
        QTest::newRow("previous entry signal 2048") << "sig3"
                                                    << "2048" << false << 3 << 0;
        // Travel time takes up to 127 seconds, stored as 254 half seconds; 127.5 and 128 are
        // refused.
        QTest::newRow("travel time 127") << "zeit"
                                         << "127" << true << 0 << 254;
        QTest::newRow("travel time 127.5") << "zeit"
                                           << "127.5" << false << 0 << 0;
        QTest::newRow("travel time 128") << "zeit"
                                         << "128" << false << 0 << 0;
        // A travel time of 0 is accepted and leaves +0 at 0.
        QTest::newRow("travel time 0: no automatic data") << "zeit"
                                                          << "0" << true << 0 << 0;
        // The wait accepts 128 seconds, stored as 256, where the travel time stops at 127; 128.5
        // is still refused.
        QTest::newRow("wait 128") << "warte"
                                  << "128" << true << 7 << 256;
        QTest::newRow("wait 128.5") << "warte"
                                    << "128.5" << false << 7 << 0;
        // Report addresses run to 4095. Receiver addresses refuse 4096, and switch-off accessories
        // refuse 2048.
        QTest::newRow("report 4095") << "melde"
                                     << "4095" << true << 4 << 4095;
        QTest::newRow("report 4096") << "melde"
                                     << "4096" << false << 4 << 0;
        QTest::newRow("receiver 4096") << "quelle"
                                       << "4096" << false << 5 << 0;
        QTest::newRow("switch-off 2048") << "abschalt"
                                         << "2048" << false << 8 << 0;
    }
    // Starts from an input that is valid in every box, then overwrites just the row's box, so that
    // box alone decides the result. Uni_Block_gueltig and Uni_Block_schreiben must agree on it.
    void schreibenGanzOderGarNicht() {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(bool, geschrieben);
        QFETCH(int, k);
        QFETCH(int, wert);
        UniBlockEingabe e;
        e.automatik = 2;
        e.fahrzeit = QStringLiteral("3");
        e.quelle[0] = QStringLiteral("44");
        e.sigAdr = e.sigAdr2 = e.sigAdr3 = QStringLiteral("-");
        e.melden = true;
        e.meldeAdr = QStringLiteral("100");
        e.meldeart = 0;
        e.wartezeit = QStringLiteral("1");
        e.abschalten = true;
        e.abschaltMag = QStringLiteral("7");
        // Maps each row's name to the field it overwrites.
        QMap<QString, QString*> felder{{"sig", &e.sigAdr},       {"sig2", &e.sigAdr2},
                                       {"sig3", &e.sigAdr3},     {"zeit", &e.fahrzeit},
                                       {"warte", &e.wartezeit},  {"melde", &e.meldeAdr},
                                       {"quelle", &e.quelle[0]}, {"abschalt", &e.abschaltMag}};
        *felder[feld] = text;
        QCOMPARE(Uni_Block_gueltig(e), geschrieben);
        QCOMPARE(Uni_Block_schreiben(e, BX, BY), geschrieben);
        // On refusal every value of the block is still the 0 that init left, and Geaendert stays
        // 0, so nothing was written.
        if (!geschrieben) {
            QCOMPARE(blockLesen(), Werte(10, 0));
            QCOMPARE(Geaendert, int16_t(0));
            return;
        }
        // On success only value k is checked.
        QCOMPARE(blockLesen()[k], wert);
    }

    // Unticked boxes and the option chosen decide what is written, not the
    // text left in a box that does not count.
    void abgewaehltesZaehltNicht() {
        // Stored values are option 1 at +0, report address 300 at +4, receiver 1234 at +5 and
        // switch-off 99 at +8.
        blockSetzen({255, 0, 0, 0, 300, 1234, 1, 0, 99, 0});
        UniBlockEingabe e = Uni_Block_laden(BX, BY);
        e.melden = false;
        e.abschalten = false;
        e.automatik = 0;
        e.quelle[1] = QStringLiteral("99999"); // not taken with option 0
        // With report and switch-off unticked and option 0, the write is accepted despite 99999 in
        // a box that does not count. Everything but +6 ends as 0.
        QVERIFY(Uni_Block_schreiben(e, BX, BY));
        QCOMPARE(blockLesen(), (Werte{0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
        // The exit manager does not show the previous block's box: what the
        // opening put there is stored back, whatever its size.
        blockSetzen({255, 0, 0, 0, 0, 6000, 1, 0, 0, 0});
        e = Uni_Block_laden(BX, BY);
        // The check with true refuses the loaded 6000 in the previous-block box. Yet the write
        // with false as its fourth argument accepts the same input and stores 6000 back at +5.
        QVERIFY(!Uni_Block_gueltig(e, true));
        QVERIFY(Uni_Block_schreiben(e, BX, BY, false));
        QCOMPARE(blockLesen()[5], 6000);
    }

    // art is the element put at (10, 10), senStat its status, nimmt whether the pick accepts it
    // and wert the value it yields.
    void pickwert_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("senStat");
        QTest::addColumn<bool>("nimmt");
        QTest::addColumn<int>("wert"); // -1: none
        // A receiver and input 1 of a single sensor give the module address 501. Input 2 gives 602
        // from the input 1 cell it points at. A controller block gives its input's report address
        // 3333, and a turnout is refused.
        QTest::newRow("receiver") << int(ElementEmpfaengerErster) << 0 << true << 501;
        QTest::newRow("single sensor input 1") << int(ElementEingang1Waagerecht) << 1 << true << 501;
        QTest::newRow("single sensor input 2") << int(ElementEingang2Waagerecht) << 2 << true << 602;
        QTest::newRow("controller block") << int(ElementUniBlockWaagerecht) << 4 << true << 3333;
        QTest::newRow("turnout") << int(ElementEinAdressErster) << 0 << false << -1;
    }
    // Builds input 1 of a single sensor at (8, 8) and input 2's report address on the controller,
    // then the cell under test at (10, 10).
    void pickwert() {
        QFETCH(int, art);
        QFETCH(int, senStat);
        QFETCH(bool, nimmt);
        QFETCH(int, wert);
        // Input 1 of a single sensor at (8, 8): its module address 501, input 2's 602.
        XYZelle& e1 = Zelle(8, 8);
        e1.ElementIDX = int16_t(katalogIndex(ElementEingang1Waagerecht));
        e1.ArtNr = Artikel45280;
        e1.SenStat = 1;
        e1.LNCV[LNCV_Moduladresse] = 501;
        e1.LNCV[LNCV_BlockStatRMAdr] = 602;
        lncv(UniBlockBasis(2) + UniBlk_MeldeAdr) = 3333;
        XYZelle& z = Zelle(10, 10);
        z.ElementIDX = int16_t(katalogIndex(art));
        // Controller blocks carry article 45380, the accepted sensor cells 45280, and the turnout
        // none.
        z.ArtNr = art == ElementUniBlockWaagerecht ? Artikel45380 : (nimmt ? Artikel45280 : 0);
        z.SenStat = int16_t(senStat);
        z.LNCV[LNCV_Moduladresse] = 501;
        // For input 2 the cell points at (8, 8) and its own module address is cleared, so 602 can
        // come only from the pointed-to cell.
        if (senStat == 2) {
            z.SenX = 8;
            z.SenY = 8;
            z.LNCV[LNCV_Moduladresse] = 0;
        }
        // The controller block points at the main cell on input 2, so 3333 comes from
        // UniBlockBasis(2) + UniBlk_MeldeAdr there.
        if (art == ElementUniBlockWaagerecht) {
            z.SenX = HX;
            z.SenY = HY;
            z.GleisIDX = 2;
        }
        QCOMPARE(Uni_Pick_nimmt(10, 10), nimmt);
        // Uni_Pickwert is asked only for accepted cells. -1 in wert would expect no value, though
        // every accepted row here expects one.
        if (!nimmt) return;
        const std::optional<int> v = Uni_Pickwert(10, 10);
        QCOMPARE(v.has_value(), wert >= 0);
        if (v) QCOMPARE(*v, wert);
    }

    // Each row gives the stored values, the texts the basic settings open with, the short-circuit
    // option, and the values after the write.
    void grundeinst_data() {
        QTest::addColumn<Werte>("gespeichert"); // LNCV 2, 5, 8, 9
        QTest::addColumn<QStringList>("texte"); // startup, pwrOff, clrZust, stellzeit
        QTest::addColumn<int>("option");
        QTest::addColumn<Werte>("danach");
        // 9 half seconds open as "4.5". 5000 in the short-circuit value opens option 1 with "-" in
        // the accessory box.
        QTest::newRow("STOP") << Werte{9, 5000, 0, 0} << QStringList{"4.5", "-", "0", "0"} << 1
                              << Werte{9, 5000, 0, 0};
        // 0 opens option 0; 2047 and 255 show unchanged.
        QTest::newRow("nothing") << Werte{0, 0, 2047, 255} << QStringList{"0", "-", "2047", "255"} << 0
                                 << Werte{0, 0, 2047, 255};
        // 254 opens as "127". 17 opens option 2 with 17 in the accessory box and is stored back as
        // the short-circuit value.
        QTest::newRow("accessory") << Werte{254, 17, 1, 2} << QStringList{"127", "17", "1", "2"} << 2
                                   << Werte{254, 17, 1, 2};
    }
    void grundeinst() {
        QFETCH(Werte, gespeichert);
        QFETCH(QStringList, texte);
        QFETCH(int, option);
        QFETCH(Werte, danach);
        const int n[4] = {UniLNCV_StartupZeit, UniLNCV_Kurzschluss, UniLNCV_ClrZustand, UniLNCV_Stellzeit};
        for (int i = 0; i < 4; ++i)
            lncv(n[i]) = int16_t(gespeichert[i]);
        // The four values are loaded, then cleared before the write, so danach shows that the
        // write itself stored each one.
        const UniGrundeinstEingabe e = Uni_Grundeinst_laden(HX, HY);
        QCOMPARE((QStringList{e.startupZeit, e.pwrOffAdr, e.clrZust, e.stellzeit}), texte);
        QCOMPARE(e.kurzschluss, option);
        for (int i = 0; i < 4; ++i)
            lncv(n[i]) = 0;
        QVERIFY(Uni_Grundeinst_schreiben(e, HX, HY));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(int(lncv(n[i])), danach[i]);
        QCOMPARE(Geaendert, int16_t(1));
    }

    // feld picks which of the four boxes gets the row's text, and option is the short-circuit
    // choice.
    void grundeinstGanzOderGarNicht_data() {
        QTest::addColumn<int>("feld"); // 0 startup, 1 pwrOff, 2 clrZust, 3 stellzeit
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("geschrieben");
        QTest::newRow("startup 128") << 0 << "128" << 1 << false;
        // Start-up takes half seconds up to 127: 0.5 passes, while 127.5, 128 and a number beyond
        // int range do not.
        QTest::newRow("startup 127.5") << 0 << "127.5" << 1 << false;
        QTest::newRow("startup 0.5") << 0 << "0.5" << 1 << true;
        QTest::newRow("huge startup") << 0 << "1000000000000" << 1 << false;
        // The accessory box counts only with option 2. 2048 is refused there but passes with
        // option 1, and with option 2, 0 is accepted.
        QTest::newRow("accessory 2048") << 1 << "2048" << 2 << false;
        QTest::newRow("accessory 2048 not chosen") << 1 << "2048" << 1 << true;
        // Switching time stops at 255, and the clear-state box refuses 2048.
        QTest::newRow("huge switching time") << 3 << "99999999" << 1 << false;
        QTest::newRow("switching time 256") << 3 << "256" << 1 << false;
        QTest::newRow("clear 2048") << 2 << "2048" << 1 << false;
        QTest::newRow("accessory 0 means nothing") << 1 << "0" << 2 << true;
    }
    void grundeinstGanzOderGarNicht() {
        QFETCH(int, feld);
        QFETCH(QString, text);
        QFETCH(int, option);
        QFETCH(bool, geschrieben);
        // Switching time 3 and short-circuit 77 are set beforehand as markers. A refused write
        // leaves both, and an accepted one puts the box's 7 into the switching time.
        lncv(UniLNCV_Stellzeit) = 3;
        lncv(UniLNCV_Kurzschluss) = 77;
        UniGrundeinstEingabe e;
        e.startupZeit = QStringLiteral("1");
        e.kurzschluss = option;
        e.pwrOffAdr = QStringLiteral("5");
        e.clrZust = QStringLiteral("6");
        e.stellzeit = QStringLiteral("7");
        QString* const felder[4] = {&e.startupZeit, &e.pwrOffAdr, &e.clrZust, &e.stellzeit};
        *felder[feld] = text;
        QCOMPARE(Uni_Grundeinst_schreiben(e, HX, HY), geschrieben);
        QCOMPARE(int(lncv(UniLNCV_Stellzeit)), geschrieben ? 7 : 3);
        if (!geschrieben) QCOMPARE(int(lncv(UniLNCV_Kurzschluss)), 77);
        // With option 2 the accessory address itself goes into the short-circuit value, here 0 for
        // the text "0".
        if (geschrieben && option == 2 && feld == 1) QCOMPARE(int(lncv(UniLNCV_Kurzschluss)), text.toInt());
    }
};

// QTEST_MAIN runs every private slot, with init before each. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestUniBlock)
#include "test_uniblock.moc"
