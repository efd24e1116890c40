// The codec of the accessory, feedback and command-station route commands
// with the route box checks, and of the wait group.
#include "erwfixture.h"
#include "support/testsupport.h"

#include <QtTest>

namespace {
const QString Option4 = QStringLiteral("Option4");
const QString Option5 = QStringLiteral("Option5");
const QString opSchalt1 = QStringLiteral("opSchalt1");
const QString optWartezeit = QStringLiteral("optWartezeit");

// The selected state option of the accessory slot with base n: "rot",
// "grün", "belegt", "frei", or "" when none is.
QString zustand(ErwOffenerDialog& d, int n) {
    QString z;
    int anzahl = 0;
    // The four (name, offset) pairs, read from base n, give rot, grün, belegt and frei in that
    // order, so opBelfr1 at n is belegt and at n + 1 is frei.
    const std::pair<QString, int> optionen[] = {{QStringLiteral("opRG1"), 0},
                                                {QStringLiteral("opRG1"), 1},
                                                {QStringLiteral("opBelfr1"), 0},
                                                {QStringLiteral("opBelfr1"), 1}};
    for (const auto& [name, k] : optionen)
        if (d.d.gewaehlt(name, n + k)) {
            z = d.c(name, n + k).Caption;
            ++anzahl;
        }
    // More than one selected option yields "mehrere", which no data row expects, so a dialog
    // selecting two states cannot pass on whichever option was found last.
    return anzahl > 1 ? QStringLiteral("mehrere") : z;
}
} // namespace

// Each _data slot fills a table whose rows Qt Test feeds, one at a time, to the slot of the same
// name without the suffix, where QFETCH reads them.
class TestErwMagnet : public QObject {
    Q_OBJECT
private slots:
    void init();
    void befehlDekodieren_data();
    void befehlDekodieren();
    void fahrstrassenHinUndZurueck();
    void routenboxen_data();
    void routenboxen();
    void befehlKodieren_data();
    void befehlKodieren();
    void optionenMagnet();
    void warteadresseDekodieren_data();
    void warteadresseDekodieren();
    void wartezeitKodieren_data();
    void wartezeitKodieren();
};

// Qt Test calls init before every test function, so each one starts from a freshly loaded
// catalogue and a new plan and sees no CVs another test left behind.
void TestErwMagnet::init() {
    loadTestCatalogueAndNewPlan();
}

void TestErwMagnet::befehlDekodieren_data() {
    QTest::addColumn<int>("wert");
    QTest::addColumn<int>("art"); // selected kind option, -1 none, -3 untouched (as designed)
    QTest::addColumn<QString>("zustand");
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<bool>("adresseAn");
    QTest::addColumn<QString>("gruppe");
    QTest::addColumn<QString>("strasse");
    // CV 95 encodes a switch command as ten times the address plus a state digit: 0 rot, 1 grün, 2
    // frei, 3 belegt. For example, 20483 is address 2048, belegt. Zero selects nothing and
    // disables the address box.
    QTest::newRow("0") << 0 << -1 << ""
                       << "-" << false << "-"
                       << "-";
    QTest::newRow("10") << 10 << 0 << "rot"
                        << "1" << true << "-"
                        << "-";
    // Values below 10 have address 0, which the box shows as empty rather than "0", while the
    // state options still decode.
    QTest::newRow("1") << 1 << 0 << "grün"
                       << "" << true << "-"
                       << "-";
    QTest::newRow("2") << 2 << 1 << "frei"
                       << "" << true << "-"
                       << "-";
    QTest::newRow("3") << 3 << 1 << "belegt"
                       << "" << true << "-"
                       << "-";
    QTest::newRow("20000") << 20000 << 0 << "rot"
                           << "2000" << true << "-"
                           << "-";
    QTest::newRow("20001") << 20001 << 0 << "grün"
                           << "2000" << true << "-"
                           << "-";
    QTest::newRow("20002") << 20002 << 1 << "frei"
                           << "2000" << true << "-"
                           << "-";
    QTest::newRow("20482") << 20482 << 1 << "frei"
                           << "2048" << true << "-"
                           << "-";
    QTest::newRow("20483") << 20483 << 1 << "belegt"
                           << "2048" << true << "-"
                           << "-";
    // From 20010 to 20241 the value is a command-station route instead, from group 1 route 1 up to
    // group 3 route 16. The address box is then disabled and shows "-".
    QTest::newRow("20010") << 20010 << 2 << ""
                           << "-" << false << "1"
                           << "1";
    QTest::newRow("20011") << 20011 << 2 << ""
                           << "-" << false << "1"
                           << "2";
    QTest::newRow("20090") << 20090 << 2 << ""
                           << "-" << false << "2"
                           << "1";
    QTest::newRow("20241") << 20241 << 2 << ""
                           << "-" << false << "3"
                           << "16";
    // None of these decodes: a state digit of 4 or more, a value between the addresses and the
    // routes, or one past group 3 route 16, such as 20250. The checks treat art -3 like -1: no
    // kind option and every kind-specific box disabled.
    for (int v : {4, 20009, 20250, 20251, 20484, 20485, 65535})
        QTest::addRow("ungültig %d", v) << v << -3 << ""
                                        << "-" << false << "-"
                                        << "-";
}

void TestErwMagnet::befehlDekodieren() {
    QFETCH(int, wert);
    QFETCH(int, art);
    QFETCH(QString, zustand);
    QFETCH(QString, adresse);
    QFETCH(bool, adresseAn);
    QFETCH(QString, gruppe);
    QFETCH(QString, strasse);
    // Both dialog variants, with and without doppel, must decode the same value alike.
    for (bool doppel : {true, false}) {
        // Here and in the other tests the slot base is ten times the CV number: 920 for CV 92, 930
        // for CV 93, 950 for CV 95, 960 for CV 96.
        const int n = 950;
        erwKopie(Artikel45270, 2, {{95, wert}});
        ErwOffenerDialog d(doppel);
        // Opening the dialog must leave the decoded CV untouched, undecodable values included.
        QCOMPARE(cvWork[95], wert);
        QCOMPARE(d.gewaehlt(opSchalt1, n, 3), art == -3 ? -1 : art);
        QCOMPARE(::zustand(d, n), zustand);
        QCOMPARE(d.c(QStringLiteral("Text2"), n).Text, adresse);
        QCOMPARE(d.c(QStringLiteral("Text2"), n).Enabled, adresseAn);
        QCOMPARE(d.c(QStringLiteral("Label6"), n).Enabled, adresseAn);
        QCOMPARE(d.c(QStringLiteral("opRG1"), n).Enabled, art == 0);
        QCOMPARE(d.c(QStringLiteral("opBelfr1"), n + 1).Enabled, art == 1);
        QCOMPARE(d.c(QStringLiteral("txtGruppe"), n).Text, gruppe);
        QCOMPARE(d.c(QStringLiteral("txtStr"), n).Text, strasse);
        QCOMPARE(d.c(QStringLiteral("txtStr"), n).Enabled, art == 2);
        QCOMPARE(d.c(QStringLiteral("Label7"), n).Enabled, art == 2);
    }
}

// Every route the boxes encode decodes to the same group and route.
void TestErwMagnet::fahrstrassenHinUndZurueck() {
    QCOMPARE(ZentralenFSCode(1, 1), 20010);
    QCOMPARE(ZentralenFSCode(3, 16), 20241);
    QSet<int> codes;
    for (int g = 1; g <= 3; ++g)
        for (int s = 1; s <= 16; ++s) {
            erwKopie(Artikel45160, 2, {});
            {
                ErwOffenerDialog d(true);
                d.c(QStringLiteral("txtGruppe"), 920).Text = QString::number(g);
                // The handler gets the key code of the last typed digit. Likewise s % 10 gives the
                // last digit of two-digit routes such as 16.
                EinAusCV90txtGruppe_KeyUp(920, '0' + g, 0);
                QCOMPARE(cvWork[92], 0); // no route number yet
                d.c(QStringLiteral("txtStr"), 920).Text = QString::number(s);
                EinAusCV90txtStr_KeyUp(920, '0' + s % 10, 0);
            }
            const int v = cvWork[92];
            // Two routes share each address, and the last digit tells them apart. For example,
            // group 2, route 5 gives 10 × (2001 + 8 + 2) + 0 = 20110, and group 3, route 16 gives
            // 10 × (2001 + 16 + 7) + 1 = 20241.
            QCOMPARE(v, 10 * (2001 + 8 * (g - 1) + (s - 1) / 2) + (s - 1) % 2);
            codes.insert(v);
            // Reopened in the other variant, the stored value must come back as the same group and
            // route with the route kind selected.
            ErwOffenerDialog wieder(false);
            QCOMPARE(wieder.c(QStringLiteral("txtGruppe"), 920).Text, QString::number(g));
            QCOMPARE(wieder.c(QStringLiteral("txtStr"), 920).Text, QString::number(s));
            QCOMPARE(wieder.gewaehlt(opSchalt1, 920, 3), 2);
        }
    // 48 distinct codes for 3 groups × 16 routes show that no two routes share a value.
    QCOMPARE(codes.size(), 48);
}

void TestErwMagnet::routenboxen_data() {
    QTest::addColumn<bool>("gruppenbox");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("taste");
    QTest::addColumn<bool>("meldung");
    QTest::addColumn<QString>("danach");
    QTest::addColumn<int>("wert"); // CV 93 afterwards
    // CV 93 starts as group 2, route 5 (20110), as the boxes show; a refused
    // entry shows that again.
    QTest::newRow("Strasse 17") << false << "17" << int('7') << true << "5" << 20110;
    QTest::newRow("Strasse -5") << false << "-5" << int('5') << true << "5" << 20110;
    QTest::newRow("Strasse 2.5") << false << "2.5" << int('5') << true << "5" << 20110;
    QTest::newRow("Strasse 0") << false << "0" << int('0') << false << "0" << 20110;
    QTest::newRow("Strasse -") << false << "-" << int('-') << false << "-" << 20110;
    QTest::newRow("Strasse leer") << false << "" << 8 << false << "" << 20110;
    QTest::newRow("Strasse 16") << false << "16" << int('6') << false << "16" << 20161;
    QTest::newRow("Strasse Enter") << false << "17" << 13 << false << "17" << 20110;
    // Groups above 3 and negative groups are refused. Group 3 with route 5 gives 10 × (2001 + 16 +
    // 2) = 20190.
    QTest::newRow("Gruppe 4") << true << "4" << int('4') << true << "2" << 20110;
    QTest::newRow("Gruppe -1") << true << "-1" << int('1') << true << "2" << 20110;
    QTest::newRow("Gruppe 0") << true << "0" << int('0') << false << "0" << 20110;
    QTest::newRow("Gruppe 3") << true << "3" << int('3') << false << "3" << 20190;
}

void TestErwMagnet::routenboxen() {
    QFETCH(bool, gruppenbox);
    QFETCH(QString, text);
    QFETCH(int, taste);
    QFETCH(bool, meldung);
    QFETCH(QString, danach);
    QFETCH(int, wert);
    const int n = 930;
    erwKopie(Artikel45250, 2, {{93, 20110}});
    ErwOffenerDialog d(true);
    // Both boxes are set to what CV 93 encodes before one is edited, so the untouched box holds
    // the partner value the handler combines with.
    d.c(QStringLiteral("txtGruppe"), n).Text = QStringLiteral("2");
    d.c(QStringLiteral("txtStr"), n).Text = QStringLiteral("5");
    const QString box = gruppenbox ? QStringLiteral("txtGruppe") : QStringLiteral("txtStr");
    d.c(box, n).Text = text;
    // An answer is queued only when a message is expected, and texte then lists every message the
    // handler raised.
    ScriptedMsgBox antworten;
    if (meldung) antworten.add(vbOK);
    gruppenbox ? EinAusCV90txtGruppe_KeyUp(n, taste, 0) : EinAusCV90txtStr_KeyUp(n, taste, 0);
    QCOMPARE(texte(antworten),
             meldung ? QStringList{QStringLiteral("Maximalwert überschritten!")} : QStringList{});
    QCOMPARE(d.c(box, n).Text, danach);
    if (meldung) {
        // A refused entry restores the old text and selects all of it.
        QCOMPARE(d.c(box, n).SelStart, 0);
        QCOMPARE(d.c(box, n).SelLength, int(danach.size()));
    }
    QCOMPARE(cvWork[93], wert);
}

void TestErwMagnet::befehlKodieren_data() {
    QTest::addColumn<bool>("doppel");
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<int>("wert"); // CV 96 afterwards; it starts as 55
    // Encoding inverts the decoding: address 12 with rot gives 120, with grün 121. For opBelfr1
    // the offset k and the state digit run opposite: belegt at k 0 gives 123, frei at k 1 gives
    // 122.
    QTest::newRow("rot 12") << true << "opRG1" << 0 << 0 << "12" << 120;
    QTest::newRow("grün 12") << true << "opRG1" << 1 << 0 << "12" << 121;
    QTest::newRow("belegt 12") << false << "opBelfr1" << 0 << 1 << "12" << 123;
    QTest::newRow("frei 12") << false << "opBelfr1" << 1 << 1 << "12" << 122;
    QTest::newRow("rot 2000") << false << "opRG1" << 0 << 0 << "2000" << 20000;
    QTest::newRow("belegt 2048") << true << "opBelfr1" << 0 << 1 << "2048" << 20483;
    // A negative address leaves CV 96 at its starting 55.
    QTest::newRow("rot -5") << true << "opRG1" << 0 << 0 << "-5" << 55;
    // The address is the box's number, whatever follows it.
    QTest::newRow("rot 50-3") << true << "opRG1" << 0 << 0 << "50-3" << 500;
    QTest::newRow("frei 7-") << false << "opBelfr1" << 1 << 1 << "7-" << 72;
    QTest::newRow("rot 12.5") << true << "opRG1" << 0 << 0 << "12.5" << 120;
    // With mode 2 the writer stores nothing, even though an address and an option are set.
    QTest::newRow("Modus 2 über den Magnetweg") << true << "opRG1" << 0 << 2 << "12" << 55;
}

void TestErwMagnet::befehlKodieren() {
    QFETCH(bool, doppel);
    QFETCH(QString, option);
    QFETCH(int, k);
    QFETCH(int, mode);
    QFETCH(QString, adresse);
    QFETCH(int, wert);
    const int n = 960;
    erwKopie(Artikel45270, 2, {{96, 55}});
    ErwOffenerDialog d(doppel);
    d.c(QStringLiteral("Text2"), n).Text = adresse;
    d.d.waehlen(option, n + k);
    // The whole CV array is compared with a copy taken before writing, so a change to any other CV
    // is caught as well.
    const auto vorher = cvWork;
    // doppel chooses which writer is called, matching the dialog variant opened.
    doppel ? schreibeBlockstreckeMaRue90_99(n + k, mode) : schreibeCV90_99(n + k, mode);
    auto erwartet = vorher;
    erwartet[96] = wert;
    QCOMPARE(cvWork, erwartet);
}

void TestErwMagnet::optionenMagnet() {
    // CV 100's 7 raises no message, while CVs 101, 102 and 109 each raise one while the dialog
    // opens, in CV order.
    erwKopie(Artikel45270, 2, {{100, 7}, {101, 5}, {102, 8}, {109, 65535}});
    ScriptedMsgBox box({vbOK, vbOK, vbOK});
    ErwOffenerDialog d(true);
    QCOMPARE(texte(box), QStringList({QStringLiteral("Ungültiger Wert in CV 101."),
                                      QStringLiteral("Ungültiger Wert in CV 102."),
                                      QStringLiteral("Ungültiger Wert in CV 109.")}));
    QCOMPARE(d.gewaehlt(Option4, 60, 3), 2);
    QCOMPARE(d.gewaehlt(Option5, 40, 2), 1);
    QCOMPARE(d.gewaehlt(Option4, 63, 3), -1);
    // A reported value stays in its CV, because the message does not overwrite it.
    QCOMPARE(cvWork[101], 5);
    // Slot 3: S1 nach S2, on arrival.
    d.c(QStringLiteral("sstMagnet")).Tab = 3;
    d.d.waehlen(Option4, 60 + 9 + 1);
    d.d.waehlen(Option5, 40 + 6);
    const auto vorher = cvWork;
    // Writing slot 3 with these options changes CV 103 to 2 and no other CV.
    schreibeBlockstrecke100_109(70);
    auto erwartet = vorher;
    erwartet[103] = 2;
    QCOMPARE(cvWork, erwartet);
    // The single-sensor dialog neither shows nor reports the option words.
    ScriptedMsgBox keine;
    ErwOffenerDialog s(false);
    QVERIFY(!s.d.hat(Option4, 60));
}

void TestErwMagnet::warteadresseDekodieren_data() {
    QTest::addColumn<int>("lncv15");
    QTest::addColumn<int>("adresse");
    QTest::addColumn<int>("zeit");
    QTest::addColumn<bool>("belegt");
    QTest::addColumn<int>("option"); // j of optWartezeit(110 + t + 1000 j), -1 none
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("liste");
    QTest::addColumn<QString>("zeittext");
    // CV 110 + t holds the wait address and 120 + t the wait time. Address 0 with a time still
    // checks the wait box, and a time of 0 shows "-".
    QTest::newRow("aus") << 0 << 0 << 0 << false << -1 << "-" << 0 << "-";
    QTest::newRow("nur Zeit") << 0 << 0 << 30 << true << -1 << "-" << 0 << "30";
    QTest::newRow("Lok 12000") << 0 << 12000 << 300 << true << 0 << "12000" << 0 << "300";
    // Values from 20000 up select a category. With CV 15 at 0, category 3 gets option 3 but 12
    // gets none. With 32, category 12 gets option 1 and list index 11 (category − 1), while 16
    // gets none.
    QTest::newRow("alle") << 32 << 20000 << 0 << true << 5 << "-" << 0 << "-";
    QTest::newRow("Kat 3 von 4") << 0 << 20003 << 5 << true << 3 << "-" << 0 << "5";
    QTest::newRow("Kat 12 von 15") << 32 << 20012 << 5 << true << 1 << "-" << 11 << "5";
    QTest::newRow("Kat 12 von 4") << 0 << 20012 << 0 << true << -1 << "-" << 0 << "-";
    QTest::newRow("Kat 16 von 15") << 32 << 20016 << 0 << true << -1 << "-" << 0 << "-";
}

void TestErwMagnet::warteadresseDekodieren() {
    QFETCH(int, lncv15);
    QFETCH(int, adresse);
    QFETCH(int, zeit);
    QFETCH(bool, belegt);
    QFETCH(int, option);
    QFETCH(QString, text);
    QFETCH(int, liste);
    QFETCH(QString, zeittext);
    // Three slots show that decoding does not depend on the slot position.
    for (int t : {0, 5, 7}) {
        erwKopie(Artikel45270, 2, {{15, lncv15}, {110 + t, adresse}, {120 + t, zeit}});
        ErwOffenerDialog d(true);
        const int i = 110 + t;
        QCOMPARE(d.c(QStringLiteral("chkWartezeit"), i).Value, belegt ? 1 : 0);
        QCOMPARE(d.c(QStringLiteral("Frame16"), i).Visible, belegt);
        // Each slot has six options, spaced 1000 apart in the control index.
        QCOMPARE(d.gewaehlt(optWartezeit, i, 6, 1000), option);
        QCOMPARE(d.c(QStringLiteral("txtWarteadr"), i).Text, text);
        // The category list has its own base, 30 + t, unlike the 110 + t of the other wait
        // controls.
        QCOMPARE(d.c(QStringLiteral("cmbKat"), 30 + t).ListIndex, liste);
        QCOMPARE(d.c(QStringLiteral("txtWartezeit"), 120 + t).Text, zeittext);
        // The address CV keeps its value even when the dialog cannot show it, as with 20016.
        QCOMPARE(cvWork[size_t(110 + t)], adresse);
        // The other slots stay off.
        QCOMPARE(d.c(QStringLiteral("chkWartezeit"), t == 0 ? 111 : 110).Value, 0);
    }
}

void TestErwMagnet::wartezeitKodieren_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("wert"); // CV 120 afterwards; it starts as 7
    QTest::addColumn<QString>("meldung");
    // Times such as 300, 0 and -4 are replaced by 0, and the message names the old text and the
    // new value. 1 and 255 are kept, and fractional text is cut to its integer part, so 2.5
    // becomes 2.
    QTest::newRow("300") << "300" << 0
                         << "Der von Hand programmierte Wert entspricht nicht dem Wertebereich.\r\n\r\n"
                            "Der Wert der LNCV 120 wird von 300 geändert in 0.";
    QTest::newRow("0") << "0" << 0
                       << "Der von Hand programmierte Wert entspricht nicht dem Wertebereich.\r\n\r\n"
                          "Der Wert der LNCV 120 wird von 0 geändert in 0.";
    QTest::newRow("-4") << "-4" << 0
                        << "Der von Hand programmierte Wert entspricht nicht dem Wertebereich.\r\n\r\n"
                           "Der Wert der LNCV 120 wird von -4 geändert in 0.";
    QTest::newRow("255") << "255" << 255 << "";
    QTest::newRow("1") << "1" << 1 << "";
    QTest::newRow("2.5") << "2.5" << 2 << "";
}

void TestErwMagnet::wartezeitKodieren() {
    QFETCH(QString, text);
    QFETCH(int, wert);
    QFETCH(QString, meldung);
    // CV 120 starts at 7, a value no row expects afterwards, so each write shows whether CV 120
    // changed.
    erwKopie(Artikel45160, 2, {{110, 20000}, {120, 7}});
    ErwOffenerDialog d(true);
    d.c(QStringLiteral("txtWartezeit"), 120).Text = text;
    ScriptedMsgBox box;
    if (!meldung.isEmpty()) box.add(vbOK);
    const auto vorher = cvWork;
    schreibeCV120_127(120);
    QCOMPARE(texte(box), meldung.isEmpty() ? QStringList{} : QStringList{meldung});
    auto erwartet = vorher;
    erwartet[120] = wert;
    QCOMPARE(cvWork, erwartet);
    // After a refusal the box shows "-" with that one character selected.
    if (!meldung.isEmpty()) {
        QCOMPARE(d.c(QStringLiteral("txtWartezeit"), 120).Text, QStringLiteral("-"));
        QCOMPARE(d.c(QStringLiteral("txtWartezeit"), 120).SelLength, 1);
    }
    // The address box of slot 6 stores what is typed; a negative number never.
    d.c(QStringLiteral("txtWarteadr"), 116).Text = QStringLiteral("16382");
    schreibeCV110_117(116);
    QCOMPARE(cvWork[116], 16382);
    // The address write keeps 16382 when the box holds -3.
    d.c(QStringLiteral("txtWarteadr"), 116).Text = QStringLiteral("-3");
    schreibeCV110_117(116);
    QCOMPARE(cvWork[116], 16382);
    // A wait category from the list, with fifteen categories only.
    d.c(QStringLiteral("sstMain")).Tab = 3;
    d.c(QStringLiteral("sstWarte")).Tab = 4;
    d.c(QStringLiteral("cmbKat"), 34).ListIndex = 8;
    schreibeBlockstreckeADR(34);
    // List index 8 stores 20000 + 8 + 1 = 20009, mirroring the decoding in which 20012 shows index
    // 11.
    QCOMPARE(cvWork[114], 20009);
}

// QTEST_MAIN supplies the main function that runs every slot, and the moc include adds the
// Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(TestErwMagnet)
#include "test_erwmagnet.moc"
