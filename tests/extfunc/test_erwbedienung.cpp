// What the controls of the extended-function dialogs do when the user works
// them, on the dialog models: entry checks, messages, and what reaches cvWork.
#include "erwfixture.h"
#include "extfunc/erwbedienung.h"
#include "support/testsupport.h"

#include <QtTest>

namespace {
// The accessory address box, used with the slot indices 900 and 930.
const QString Text2 = QStringLiteral("Text2");
// Expected when an accessory address fails its range check.
const QString sMax = QStringLiteral("Maximalwert überschritten!");
// Expected when an address is typed before any state option is chosen.
const QString sBitte = QStringLiteral("Bitte Optionsauswahl ROT/GRÜN bzw. BELEGT/FREI überprüfen!");

// Shows the slot (group g, slot t) in the double-sensor dialog, or input s
// with group g and slot tab j in the single-sensor dialog.
void zeigen(ErwOffenerDialog& d, int g, int t) {
    // In the double-sensor dialog, sstMain picks group g. Then that group's own strip, in the
    // order Sonder, Gesch, Magnet, Warte, picks slot t.
    if (d.d.Tag == ErwDlgTagDoppel) {
        d.c(QStringLiteral("sstMain")).Tab = g;
        static const char* const streifen[] = {"sstSonder", "sstGesch", "sstMagnet", "sstWarte"};
        d.c(QString::fromLatin1(streifen[g])).Tab = t;
    } else {
        // In the single-sensor dialog each input has five slot tabs and three group strips. For
        // example, t = 7 with g = 1 gives input 1, sstFunktion 4 and tab 2.
        const int s = t / 5;
        d.c(QStringLiteral("sstSensor")).Tab = s;
        d.c(QStringLiteral("sstSoGeMa"), s).Tab = g;
        d.c(QStringLiteral("sstFunktion"), 3 * s + g).Tab = t % 5;
    }
}

// The key-up handler is where the typed text is checked and stored. Setting Text alone changes
// nothing in cvWork.
void tippen(ErwOffenerDialog& d, const QString& name, int i, const QString& text) {
    d.c(name, i).Text = text;
    ErwBox_KeyUp(name, i, 0);
}
} // namespace

class TestErwBedienung : public QObject {
    Q_OBJECT
private slots:
    // Runs before every row, so each row starts with a fresh catalogue and plan.
    void init() { loadTestCatalogueAndNewPlan(); }

    // Every number box: what is stored, and that a refused entry shows the
    // stored value again instead of "-" over a half-typed one.
    void zahlenfelder_data() {
        QTest::addColumn<bool>("doppel");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("t");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("cv");
        QTest::addColumn<int>("vorher");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("nachher");
        QTest::addColumn<QString>("angezeigt");
        QTest::addColumn<QStringList>("meldungen");
        const QString t1 = QStringLiteral("Text1"), t3 = QStringLiteral("Text3"),
                      t4 = QStringLiteral("Text4");
        const QString wa = QStringLiteral("txtWarteadr"), wz = QStringLiteral("txtWartezeit");
        // Text1 of slot 0 stores to CV 20. 16382 is the top of the typed address range, which the
        // priority text gives as 1-16382.
        QTest::newRow("Text1 16382") << true << 0 << 0 << t1 << 0 << 20 << 20000 << "16382" << 16382
                                     << "16382" << QStringList{};
        // 16383 is refused, and the box shows the stored 1638 again rather than the half-typed
        // text.
        QTest::newRow("Text1 16383 keeps 1638")
            << true << 0 << 0 << t1 << 0 << 20 << 1638 << "16383" << 1638 << "1638" << QStringList{};
        QTest::newRow("Text1 0") << true << 0 << 0 << t1 << 0 << 20 << 1638 << "0" << 1638 << "1638"
                                 << QStringList{};
        // The stored 20000 is "Alle Lokomotiven" and shows as an empty box, so a refused entry
        // brings back "" here.
        QTest::newRow("Text1 negative")
            << true << 0 << 0 << t1 << 0 << 20 << 20000 << "-5" << 20000 << "" << QStringList{};
        // t = 7 with g = 1 addresses slot index 17, whose address CV is 57.
        QTest::newRow("Text1 negative, single sensor")
            << false << 1 << 7 << t1 << 17 << 57 << 20000 << "-5" << 20000 << "" << QStringList{};
        QTest::newRow("Text1 single sensor speed slot 3 of input 2")
            << false << 1 << 7 << t1 << 17 << 57 << 20000 << "33" << 33 << "33" << QStringList{};
        // Text4 fills the high byte of CV 40 and keeps its low byte: 32 + 31 × 256. The double
        // dialog takes up to 31 and the single one up to 255.
        QTest::newRow("Text4 31") << true << 0 << 0 << t4 << 0 << 40 << 32 + 4 * 256 << "31" << 32 + 31 * 256
                                  << "31" << QStringList{};
        QTest::newRow("Text4 32 keeps 4") << true << 0 << 0 << t4 << 0 << 40 << 32 + 4 * 256 << "32"
                                          << 32 + 4 * 256 << "4" << QStringList{};
        QTest::newRow("Text4 negative") << true << 0 << 0 << t4 << 0 << 40 << 32 + 4 * 256 << "-3"
                                        << 32 + 4 * 256 << "4" << QStringList{};
        QTest::newRow("Text4 single 255") << false << 0 << 1 << t4 << 1 << 41 << 32 + 4 * 256 << "255"
                                          << 32 + 255 * 256 << "255" << QStringList{};
        QTest::newRow("Text4 single 256") << false << 0 << 1 << t4 << 1 << 41 << 32 + 4 * 256 << "256"
                                          << 32 + 4 * 256 << "4" << QStringList{};
        QTest::newRow("Text4 single negative") << false << 0 << 1 << t4 << 1 << 41 << 32 + 4 * 256 << "-1"
                                               << 32 + 4 * 256 << "4" << QStringList{};
        // Text3 holds the speed in CV 62. With the unit word CV 72 at 0, 300 is above the unit and
        // refused.
        QTest::newRow("Text3 0 is a speed")
            << true << 1 << 2 << t3 << 8 << 62 << 50 << "0" << 0 << "0" << QStringList{};
        QTest::newRow("Text3 above the unit")
            << true << 1 << 2 << t3 << 8 << 62 << 50 << "300" << 50 << "50" << QStringList{};
        QTest::newRow("Text3 negative")
            << true << 1 << 2 << t3 << 8 << 62 << 50 << "-5" << 50 << "50" << QStringList{};
        // Wait slot 110 keeps its address in CV 110 and its time in CV 120 + (index − 110), so
        // index 122 is the time of slot 112.
        QTest::newRow("txtWarteadr negative")
            << true << 3 << 0 << wa << 110 << 110 << 77 << "-5" << 77 << "77" << QStringList{};
        QTest::newRow("txtWarteadr 16382")
            << true << 3 << 0 << wa << 110 << 110 << 77 << "16382" << 16382 << "16382" << QStringList{};
        QTest::newRow("txtWartezeit 45")
            << true << 3 << 2 << wz << 122 << 122 << 4 << "45" << 45 << "45" << QStringList{};
        QTest::newRow("txtWartezeit negative")
            << true << 3 << 2 << wz << 122 << 122 << 4 << "-1" << 4 << "4" << QStringList{};
        // The box lets 256 through; then the codec changes it to 0, says so in a Kalvor box, and
        // the box shows "-".
        QTest::newRow("txtWartezeit 256 is the codec's")
            << true << 3 << 2 << wz << 122 << 122 << 4 << "256" << 0 << "-"
            << QStringList{
                   QStringLiteral("Der von Hand programmierte Wert entspricht nicht dem Wertebereich.\r\n\r\n"
                                  "Der Wert der LNCV 122 wird von 256 geändert in 0.")};
    }
    void zahlenfelder() {
        QFETCH(bool, doppel);
        QFETCH(int, g);
        QFETCH(int, t);
        QFETCH(QString, feld);
        QFETCH(int, index);
        QFETCH(int, cv);
        QFETCH(int, vorher);
        QFETCH(QString, text);
        QFETCH(int, nachher);
        QFETCH(QString, angezeigt);
        QFETCH(QStringList, meldungen);
        // Every slot of every group in use, so that each box is on screen.
        erwKopie(Artikel45160, 1, {{20, 20000}, {21, 20000}, {50 + t, 20000}, {52, 20000}, {cv, vorher}});
        ErwOffenerDialog d(doppel);
        zeigen(d, g, t);
        // The Text4 rows set the slot's Check2 first.
        if (feld == QLatin1String("Text4")) d.c(QStringLiteral("Check2"), t).Value = 1;
        // One scripted OK for each expected message.
        ScriptedMsgBox boxen(QList<int>(meldungen.size(), vbOK));
        tippen(d, feld, index, text);
        QCOMPARE(cvWork[size_t(cv)], nachher);
        QCOMPARE(d.c(feld, index).Text, angezeigt);
        // Through texte, any box that is not a Kalvor stop box gets a leading "?" and so fails the
        // comparison.
        QCOMPARE(texte(boxen), meldungen);
    }

    // The accessory address box and the state clicks share one range check;
    // a refused address shows what the slot stores for the kind, here
    // nothing ("-").
    void adresseUndZustand_data() {
        // A zustand of the form "opRG1 930" is split at the blank into the option name and its
        // index.
        QTest::addColumn<QString>("zustand"); // "" none; opRG1/opBelfr1 + index
        QTest::addColumn<bool>("klick");      // the state is clicked after the text
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cv93");
        QTest::addColumn<QString>("angezeigt");
        QTest::addColumn<QStringList>("meldungen");
        // CV 93 holds address × 10 + state: rot 0, grün 1, frei 2, belegt 3. So 2000 rot gives
        // 20000 and 2048 belegt gives 20483.
        QTest::newRow("rot 2000") << "opRG1 930" << false << "2000" << 20000 << "2000" << QStringList{};
        // Rot and grün take addresses 1 to 2000, and belegt and frei take up to 2048. A refusal
        // stores 0 and shows "-".
        QTest::newRow("rot 2001") << "opRG1 930" << false << "2001" << 0 << "-" << QStringList{sMax};
        QTest::newRow("rot 0") << "opRG1 930" << false << "0" << 0 << "-" << QStringList{sMax};
        QTest::newRow("belegt 2048") << "opBelfr1 930" << false << "2048" << 20483 << "2048" << QStringList{};
        // Only four digits are kept: "20001" becomes 2000, which is stored as 20000.
        QTest::newRow("five digits cut")
            << "opRG1 930" << false << "20001" << 20000 << "2000" << QStringList{};
        QTest::newRow("no state") << "" << false << "2000" << 0 << "-" << QStringList{sBitte};
        QTest::newRow("click grün on 2048") << "opRG1 931" << true << "2048" << 0 << "-" << QStringList{sMax};
        QTest::newRow("click grün on 2010") << "opRG1 931" << true << "2010" << 0 << "-" << QStringList{sMax};
        QTest::newRow("click grün on 2000")
            << "opRG1 931" << true << "2000" << 20001 << "2000" << QStringList{};
        QTest::newRow("click frei on 2048")
            << "opBelfr1 931" << true << "2048" << 20482 << "2048" << QStringList{};
        // A state clicked on an empty box stores nothing and moves focus to the address box.
        QTest::newRow("click rot on empty") << "opRG1 930" << true << "" << 0 << "" << QStringList{};
    }
    void adresseUndZustand() {
        QFETCH(QString, zustand);
        QFETCH(bool, klick);
        QFETCH(QString, text);
        QFETCH(int, cv93);
        QFETCH(QString, angezeigt);
        QFETCH(QStringList, meldungen);
        erwKopie(Artikel45160, 1, {{83, 20000}});
        ErwOffenerDialog d(true);
        zeigen(d, 2, 3);
        // The accessory kind is switched first: index 931 for the belegt/frei rows, 930 otherwise,
        // including the row with no state.
        opSchalt1_MouseUp(zustand.startsWith(QLatin1String("opBelfr1")) ? 931 : 930);
        ScriptedMsgBox boxen(QList<int>(meldungen.size(), vbOK));
        const QStringList z = zustand.split(QLatin1Char(' '));
        // The text is set without key-up. Then the state click or the key-up handler runs the
        // shared check.
        d.c(Text2, 930).Text = text;
        if (klick) {
            if (z[0] == QLatin1String("opRG1"))
                opRG1_MouseUp(z[1].toInt());
            else
                opBelfr1_MouseUp(z[1].toInt());
        } else {
            // Choosing the option on the model fires no click handler, so only the key-up does the
            // check in this branch.
            if (!zustand.isEmpty()) d.d.waehlen(z[0], z[1].toInt());
            ErwBox_KeyUp(Text2, 930, 0);
        }
        QCOMPARE(cvWork[93], cv93);
        QCOMPARE(d.c(Text2, 930).Text, angezeigt);
        QCOMPARE(texte(boxen), meldungen);
        if (klick && text.isEmpty()) QCOMPARE(d.d.fokusName, Text2);
    }

    // A unit the speed does not fit empties the box and stores 0 with the unit.
    void einheit_data() {
        // CV 62 holds the speed and CV 72 the unit word. Option6 6 + k sets the word 0, 8 or 16:
        // steps, percent and km/h.
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("wort");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("cv62");
        QTest::addColumn<int>("cv72");
        QTest::addColumn<QString>("angezeigt");
        // 300 does not fit steps, so CV 62 and the unit word are both set to 0 and the box is
        // emptied.
        QTest::newRow("300 km/h to steps") << 300 << 16 << 0 << 0 << 0 << "";
        QTest::newRow("200 km/h to percent") << 200 << 16 << 1 << 200 << 8 << "200";
        QTest::newRow("127 percent to steps") << 127 << 8 << 0 << 127 << 0 << "127";
        // A speed of 0 under km/h also leaves the box empty, with focus there.
        QTest::newRow("0 to km/h") << 0 << 0 << 2 << 0 << 16 << "";
    }
    void einheit() {
        QFETCH(int, speed);
        QFETCH(int, wort);
        QFETCH(int, k);
        QFETCH(int, cv62);
        QFETCH(int, cv72);
        QFETCH(QString, angezeigt);
        erwKopie(Artikel45160, 1, {{52, 20000}, {62, speed}, {72, wort}});
        ErwOffenerDialog d(true);
        zeigen(d, 1, 2);
        Option6_MouseUp(6 + k);
        QCOMPARE(cvWork[62], cv62);
        QCOMPARE(cvWork[72], cv72);
        QCOMPARE(d.c(QStringLiteral("Text3"), 8).Text, angezeigt);
        if (angezeigt.isEmpty()) QCOMPARE(d.d.fokusName, QStringLiteral("Text3"));
    }

    // Switching a slot off clears its address only; on again shows its old
    // options and "Alle Lokomotiven". "Lok:" empties the box and stores 0.
    void slotAusUndAn() {
        // Slot 0 starts with address 5 and CV 40 at 19.
        erwKopie(Artikel45160, 1, {{20, 5}, {40, 16 + 3}});
        ErwOffenerDialog d(true);
        // Off clears CV 20 and hides the slot's frame, but keeps CV 40.
        Check1_MouseUp(0, false);
        QCOMPARE(cvWork[20], 0);
        QCOMPARE(cvWork[40], 19);
        QVERIFY(!d.c(QStringLiteral("Frame16"), 0).Visible);
        // On again stores 20000, "Alle Lokomotiven". The two option groups show CV 40's old
        // choices, index 2 each.
        Check1_MouseUp(0, true);
        QCOMPARE(cvWork[20], 20000);
        QCOMPARE(cvWork[40], 19);
        QCOMPARE(d.gewaehlt(QStringLiteral("Option3"), 0, 3), 2);
        QCOMPARE(d.gewaehlt(QStringLiteral("Option4"), 0, 3), 2);
        QCOMPARE(d.gewaehlt(QStringLiteral("Option1"), 0, 6), 0);
        // Option1 index 5 is "Lok:". It stores 0 and empties the box, ready for a number.
        Option1_MouseUp(5);
        QCOMPARE(d.c(QStringLiteral("Text1"), 0).Text, QString());
        QCOMPARE(cvWork[20], 0);
        // Index 1 stores category 1 as 20001, and the box shows "-" since there is no address.
        Option1_MouseUp(1);
        QCOMPARE(cvWork[20], 20001);
        QCOMPARE(d.c(QStringLiteral("Text1"), 0).Text, QStringLiteral("-"));
    }

    void warteslotLoeschen() {
        // Wait slots 110 and 113 each hold an address CV and a time CV ten higher.
        erwKopie(Artikel45160, 1, {{110, 7}, {120, 8}, {113, 20002}, {123, 9}});
        ErwOffenerDialog d(true);
        // Clearing slot 113 zeroes both of its CVs and leaves slot 110 alone.
        chkWartezeit_Click(113, false);
        QCOMPARE(cvWork[113], 0);
        QCOMPARE(cvWork[123], 0);
        QCOMPARE(cvWork[110], 7);
        QCOMPARE(cvWork[120], 8);
        // optWartezeit members step by 1000 from the slot index. None is chosen once the slot is
        // empty, while address 7 selects member 0 (Lok:).
        QCOMPARE(d.gewaehlt(QStringLiteral("optWartezeit"), 113, 6, 1000), -1);
        QCOMPARE(d.gewaehlt(QStringLiteral("optWartezeit"), 110, 6, 1000), 0);
        QCOMPARE(d.c(QStringLiteral("txtWarteadr"), 113).Text, QStringLiteral("-"));
        // "Lok:" with a negative address in the box stores none.
        d.c(QStringLiteral("txtWarteadr"), 110).Text = QStringLiteral("-5");
        optWartezeit_MouseUp(110);
        QCOMPARE(cvWork[110], 0);
    }

    // Clicking "Lok:" again keeps the address the slot was read in with,
    // also one beyond the typed range.
    void lokKlickBehaeltGeleseneAdresse_data() {
        // 16383 and 19999 lie beyond the typed range but still come back unchanged.
        QTest::addColumn<int>("gelesen");
        QTest::addColumn<QString>("text"); // the box's text at the click; empty: as decoded
        QTest::addColumn<int>("nachher");
        QTest::newRow("16383") << 16383 << "" << 16383;
        QTest::newRow("19999") << 19999 << "" << 19999;
        QTest::newRow("16382") << 16382 << "" << 16382;
        QTest::newRow("77") << 77 << "" << 77;
        // A typed text that differs from the read-in one is checked by the typed range, so 16400
        // stores 0.
        QTest::newRow("another above the typed range") << 16383 << "16400" << 0;
    }
    void lokKlickBehaeltGeleseneAdresse() {
        QFETCH(int, gelesen);
        QFETCH(QString, text);
        QFETCH(int, nachher);
        erwKopie(Artikel45160, 1, {{111, gelesen}});
        ErwOffenerDialog d(true);
        QCOMPARE(d.c(QStringLiteral("txtWarteadr"), 111).Text, QString::number(gelesen));
        QCOMPARE(d.gewaehlt(QStringLiteral("optWartezeit"), 111, 6, 1000), 0);
        if (!text.isEmpty()) d.c(QStringLiteral("txtWarteadr"), 111).Text = text;
        optWartezeit_MouseUp(111);
        QCOMPARE(cvWork[111], nachher);
    }

    // With fifteen categories a list choice stores its category, but only
    // once the activation is done.
    void kategorieliste() {
        erwKopie(Artikel45160, 2, {{20, 20000}});
        ErwOffenerDialog d(true);
        // Before the activation is done, a list choice must leave cvWork alone.
        d.d.AktivierungFertig = false;
        cmbKat_Click(0, 6);
        QCOMPARE(cvWork[20], 20000);
        d.d.AktivierungFertig = true;
        // Version 2 offers fifteen categories. List entry 6 stores 20007 and selects the category
        // option, index 1.
        cmbKat_Click(0, 6);
        QCOMPARE(cvWork[20], 20007);
        QCOMPARE(d.gewaehlt(QStringLiteral("Option1"), 0, 6), 1);
    }

    void fahrstrasseWaehlen() {
        // Slot 900 starts with the address 20000 and CV 90 with 20003.
        erwKopie(Artikel45160, 1, {{80, 20000}, {90, 20003}});
        ErwOffenerDialog d(true);
        zeigen(d, 2, 0);
        // Switching to route kind leaves CV 90 as it was. It disables and dashes the address box
        // and moves focus to the empty group box.
        opSchalt1_MouseUp(902);
        QCOMPARE(cvWork[90], 20003);
        QCOMPARE(d.c(Text2, 900).Text, QStringLiteral("-"));
        QVERIFY(!d.c(Text2, 900).Enabled);
        QCOMPARE(d.c(QStringLiteral("txtGruppe"), 900).Text, QString());
        QVERIFY(d.c(QStringLiteral("txtGruppe"), 900).Enabled);
        QCOMPARE(d.d.fokusName, QStringLiteral("txtGruppe"));
        QCOMPARE(d.d.fokusIndex, 900);
        // zustaende shows that no state option of slot 900 or 901 is set.
        QCOMPARE(zustaende(d), 0);
    }

    void fokus() {
        erwKopie(Artikel45160, 1, {{20, 20000}});
        ErwOffenerDialog d(true);
        // Getting focus on a box holding 20000 selects "Lok:" (5) and empties it for typing.
        ErwBox_GotFocus(QStringLiteral("Text1"), 0);
        QCOMPARE(d.c(QStringLiteral("Text1"), 0).Text, QString());
        QCOMPARE(d.gewaehlt(QStringLiteral("Option1"), 0, 6), 5);
        // Leaving it empty puts "-" back, and the same goes for an emptied Text4.
        ErwBox_LostFocus(QStringLiteral("Text1"), 0);
        QCOMPARE(d.c(QStringLiteral("Text1"), 0).Text, QStringLiteral("-"));
        d.c(QStringLiteral("Text4"), 0).Text = QStringLiteral("");
        ErwBox_LostFocus(QStringLiteral("Text4"), 0);
        QCOMPARE(d.c(QStringLiteral("Text4"), 0).Text, QStringLiteral("-"));
        // A group of 0 is not kept, and the box shows "-".
        d.c(QStringLiteral("txtGruppe"), 900).Text = QStringLiteral("0");
        ErwBox_LostFocus(QStringLiteral("txtGruppe"), 900);
        QCOMPARE(d.c(QStringLiteral("txtGruppe"), 900).Text, QStringLiteral("-"));
    }

    void tastenfilter_data() {
        QTest::addColumn<int>("zeichen");
        QTest::addColumn<bool>("zahl");
        QTest::addColumn<bool>("gruppe");
        // check_KeyPress lets digits, minus and backspace (8) through. Gruppe_KeyPress refuses '5'
        // and minus but takes '3' and backspace. Both swallow Enter and '.'.
        QTest::newRow("5") << int('5') << true << false;
        QTest::newRow("3") << int('3') << true << true;
        QTest::newRow("minus") << int('-') << true << false;
        QTest::newRow("backspace") << 8 << true << true;
        QTest::newRow("a") << int('a') << false << false;
        QTest::newRow("enter") << 13 << false << false;
        QTest::newRow("point") << int('.') << false << false;
    }
    void tastenfilter() {
        QFETCH(int, zeichen);
        QFETCH(bool, zahl);
        QFETCH(bool, gruppe);
        int c = zeichen;
        // The key code is passed by reference; setting it to 0 swallows the key.
        check_KeyPress(c);
        QCOMPARE(c, zahl ? zeichen : 0);
        c = zeichen;
        Gruppe_KeyPress(c);
        QCOMPARE(c, gruppe ? zeichen : 0);
    }

    // 4499 of version 2 offers the wait tab and shows what it holds, without
    // position lists (nothing stores a position for it); version 1 offers no
    // wait tab.
    void warteseiten4499() {
        erwKopie(Artikel4499, 2, {{20, 20000}, {110, 7}, {122, 45}});
        {
            // The inner block ends this dialog, which resets ErwDialog, before the version 1
            // dialog is opened.
            ErwOffenerDialog d(true);
            // Tab 3 of sstMain is the wait tab, and it is on for version 2 only.
            QVERIFY(d.c(QStringLiteral("sstMain")).TabEnabled.at(3));
            QCOMPARE(d.c(QStringLiteral("chkWartezeit"), 110).Value, 1);
            QCOMPARE(d.c(QStringLiteral("txtWarteadr"), 110).Text, QStringLiteral("7"));
            QCOMPARE(d.c(QStringLiteral("txtWartezeit"), 122).Text, QStringLiteral("45"));
            QVERIFY(!d.c(QStringLiteral("cmbPosition"), 0).Visible);
            QVERIFY(!d.c(QStringLiteral("cmdErklaerung"), 0).Visible);
        }
        erwKopie(Artikel4499, 1, {{20, 20000}, {110, 7}});
        ErwOffenerDialog d(true);
        QVERIFY(!d.c(QStringLiteral("sstMain")).TabEnabled.at(3));
    }

    void prioritaeten() {
        // One OK for the single information box.
        ScriptedMsgBox boxen({vbOK});
        cmdPrio_Click();
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("ZIDO/QUENDo-Vestrum"));
        // The style must be exactly information plus OK-only.
        QCOMPARE(boxen.shown()[0].stil, int(vbInformation | vbOKOnly));
        QCOMPARE(
            boxen.shown()[0].text,
            QStringLiteral("1. Höchste Priorität:\r\n    Adress-Befehle (Adressen 1-16382)\r\n\r\n"
                           "2. Mittlere Priorität:\r\n    Kategorie-Befehle (Adressen 20001-20004)\r\n\r\n"
                           "3. Unterste Priorität:\r\n    Generelle-Befehle (Adresse 20000)"));
    }

private:
    // Sums the Values of both state pairs of slots 900 and 901. 0 means no state is chosen.
    static int zustaende(ErwOffenerDialog& d) {
        int n = 0;
        for (int k = 0; k < 2; ++k)
            n += d.c(QStringLiteral("opRG1"), 900 + k).Value + d.c(QStringLiteral("opBelfr1"), 900 + k).Value;
        return n;
    }
};

// QTEST_MAIN builds the application object before the slots run.
QTEST_MAIN(TestErwBedienung)
#include "test_erwbedienung.moc"
