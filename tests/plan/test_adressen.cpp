// The address view: texts of the address grid, clicks, taking over
// addresses captured from the bus, linking single-sensor inputs, and the
// uniqueness check of module addresses.
#include "base/dialoge.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "base/modulbindung.h"
#include "plan/adressen.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "support/testsupport.h"

#include <QTimer>
#include <QtTest>

namespace {
XYZelle& setze(int x, int y, int art) {
    XYZelle& z = Zelle(x, y);
    z.ElementIDX = int16_t(katalogIndex(art));
    return z;
}

// A left press on the picture row of plan cell (x, y).
void klick(int x, int y, int button = 1, int zeilenVersatz = 0) {
    PultAdr().setCurrent(x, 3 * y - 2 + zeilenVersatz);
    PultAdr_MouseDown(button, 0, 3 * y - 2 + zeilenVersatz, x);
}

QString zeileOben(int x, int y) {
    return PultAdr().textAt(3 * y - 1, x);
}
QString zeileUnten(int x, int y) {
    return PultAdr().textAt(3 * y, x);
}

// Modules on the bus for the search: article code -> answers.
struct Bus {
    QList<int> antwortende;
    QList<int> gefragt;
    int versionen = 0;
    void installieren() {
        AdrProg_On = [this](int code, int) {
            gefragt << code;
            return antwortende.contains(code) ? 0 : 2;
        };
        AdrProg_Off = [](int, int) { return 0; };
        AdrGet_Zido_Version = [this](int, int) { ++versionen; };
    }
};

// The data columns of the ZIDO address checks: the address asked for at cell
// (x, y) and the place named in the error message, empty where it is free.
void zidoSpalten() {
    QTest::addColumn<int>("adr");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("meldung"); // empty: free
}

// Runs the ZIDO address check of the current data row: a taken address
// answers true with one box naming its place, a free one false without a box.
// Returns the boxes shown, for the checks a test adds.
QList<ShownBox> pruefeZidoAdresse() {
    QFETCH(int, adr);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, meldung);
    ScriptedMsgBox boxen(meldung.isEmpty() ? QList<int>{} : QList<int>{vbOK});
    [&] {
        QCOMPARE(chk_zido_adr(x, y, adr), !meldung.isEmpty());
        if (meldung.isEmpty()) {
            QCOMPARE(boxen.shown().size(), 0);
            return;
        }
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("ZIDO/QUENDo Adresse schon vorhanden \r") + meldung);
    }();
    return boxen.shown();
}
} // namespace

class TestAdressen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void texte_data();
    void texte();
    void ausserhalbAnsicht2NurLeeren();
    void showFuelltSpalte0UndLeert();
    void klicksOhneWirkung_data();
    void klicksOhneWirkung();
    void klickOeffnetDialog_data();
    void klickOeffnetDialog();
    void erfassteMagnetadresse_data();
    void erfassteMagnetadresse();
    void erfassteEmpfaengeradresse_data();
    void erfassteEmpfaengeradresse();
    void richtungNeinSpiegeltSymbol();
    void richtungOhneZwillingLaesstSymbol();
    void eingang1OhneAntwortBleibt();
    void eingang2WartetUndVerbindet();
    void erfassteAdresseEinesAnderenModuls_data();
    void erfassteAdresseEinesAnderenModuls();
    void eingang2FalscheWahl();
    void klickWaehrendSucheIgnoriert();
    void zidoAdresseDoppelt_data();
    void zidoAdresseDoppelt();
    void zidoAdresseNachGeloeschtemEingang1_data();
    void zidoAdresseNachGeloeschtemEingang1();
    void verbindungBeidseitig_data();
    void verbindungBeidseitig();
    void eingang2WartenEndetOhneEingang1_data();
    void eingang2WartenEndetOhneEingang1();
};

void TestAdressen::init() {
    loadTestCatalogueAndNewPlan();
    EditModus = 2;
    Eing2Wartet = false;
    Eing2X = Eing2Y = 0;
    FrageAntwort = 0;
    AdrArbeitLaeuft = false;
    LN_Richtung = -1;
    PultAdr().setMousePointer(0);
}

void TestAdressen::cleanup() {
    AdrEingabeZeigen = nullptr;
    UniAdrZeigen = nullptr;
    Adr12AbfrageZeigen = nullptr;
    AdrProg_On = nullptr;
    AdrProg_Off = nullptr;
    AdrGet_Zido_Version = nullptr;
}

void TestAdressen::texte_data() {
    QTest::addColumn<int>("art");
    QTest::addColumn<QList<int>>("adr");  // ADR1..3
    QTest::addColumn<QList<int>>("lncv"); // LNCV(0), LNCV(1)
    QTest::addColumn<QString>("oben");
    QTest::addColumn<QString>("unten");
    QTest::newRow("turnout") << 101 << QList<int>{17, 0, 0} << QList<int>{0, 0} << "17"
                             << "";
    QTest::newRow("gap in the middle") << 531 << QList<int>{12, 0, 7} << QList<int>{0, 0} << "12/7"
                                       << "";
    QTest::newRow("first address missing") << 201 << QList<int>{0, 5, 0} << QList<int>{0, 0} << "/5"
                                           << "";
    QTest::newRow("signal three addresses") << 531 << QList<int>{1, 2047, 3} << QList<int>{0, 0} << "1/2047/3"
                                            << "";
    QTest::newRow("receiver") << 802 << QList<int>{0, 0, 0} << QList<int>{17, 0} << ""
                              << "17";
    QTest::newRow("receiver without address") << 802 << QList<int>{0, 0, 0} << QList<int>{0, 0} << ""
                                              << "";
    QTest::newRow("input 1") << 830 << QList<int>{0, 0, 0} << QList<int>{4, 9} << ""
                             << "4";
    QTest::newRow("input 2 linked") << 831 << QList<int>{0, 0, 0} << QList<int>{4, 9} << ""
                                    << "9";
    QTest::newRow("input 2 not linked") << 831 << QList<int>{0, 0, 0} << QList<int>{0, 9} << ""
                                        << "";
    QTest::newRow("track piece") << 1 << QList<int>{3, 0, 0} << QList<int>{5, 0} << ""
                                 << "";
}

void TestAdressen::texte() {
    QFETCH(int, art);
    QFETCH(QList<int>, adr);
    QFETCH(QList<int>, lncv);
    QFETCH(QString, oben);
    QFETCH(QString, unten);
    XYZelle& z = setze(4, 6, art);
    z.ADR1 = int16_t(adr[0]);
    z.ADR2 = int16_t(adr[1]);
    z.ADR3 = int16_t(adr[2]);
    z.LNCV[0] = int16_t(lncv[0]);
    z.LNCV[1] = int16_t(lncv[1]);
    PultAdr().setTextAt(17, 4, QStringLiteral("alt"));
    PultAdr().setTextAt(18, 4, QStringLiteral("alt"));
    set_PultAdr(4, 6);
    QCOMPARE(zeileOben(4, 6), oben);
    QCOMPARE(zeileUnten(4, 6), unten);
    QCOMPARE(PultAdr().cell(17, 4).alignment, 5);
    QCOMPARE(PultAdr().cell(18, 4).alignment, 5);
}

void TestAdressen::ausserhalbAnsicht2NurLeeren() {
    setze(2, 2, 101).ADR1 = 12;
    EditModus = 1;
    PultAdr().setTextAt(5, 2, QStringLiteral("alt"));
    set_PultAdr(2, 2);
    QCOMPARE(zeileOben(2, 2), QString());

    // A controller block shows the address of the cell that holds its LNCVs.
    EditModus = 2;
    setze(8, 8, 840);
    XYZelle& b = setze(9, 8, 840);
    Zelle(8, 8).LNCV[0] = 3;
    b.SenX = 8;
    b.SenY = 8;
    b.GleisIDX = 2;
    set_PultAdr(9, 8);
    QCOMPARE(zeileUnten(9, 8), QStringLiteral("3/Gl.2"));
}

void TestAdressen::showFuelltSpalte0UndLeert() {
    setze(1, 1, 101).ADR1 = 44;
    PultAdr().setTextAt(6, 3, QStringLiteral("Rest"));
    Show_LNCV_in_PultAdr();
    QCOMPARE(PultAdr().textAt(2, 0), QStringLiteral("Mag.Art.:"));
    QCOMPARE(PultAdr().textAt(3, 0), QStringLiteral("ZIDO/QUENDo:"));
    QCOMPARE(PultAdr().textAt(3 * 30, 0), QStringLiteral("ZIDO/QUENDo:"));
    QCOMPARE(zeileOben(1, 1), QStringLiteral("44"));
    QCOMPARE(PultAdr().textAt(6, 3), QString());
}

void TestAdressen::klicksOhneWirkung_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("zeilenVersatz");
    QTest::addColumn<int>("ansicht");
    QTest::newRow("right click") << 2 << 0 << 2;
    QTest::newRow("accessory text row") << 1 << 1 << 2;
    QTest::newRow("module text row") << 1 << 2 << 2;
    QTest::newRow("outside view 2") << 1 << 0 << 1;
}

void TestAdressen::klicksOhneWirkung() {
    QFETCH(int, button);
    QFETCH(int, zeilenVersatz);
    QFETCH(int, ansicht);
    setze(3, 3, 101);
    EditModus = ansicht;
    int geoeffnet = 0;
    AdrEingabeZeigen = [&] { ++geoeffnet; };
    klick(3, 3, button, zeilenVersatz);
    QCOMPARE(geoeffnet, 0);
}

void TestAdressen::klickOeffnetDialog_data() {
    QTest::addColumn<int>("art");
    QTest::addColumn<QString>("dialog"); // "adr", "uni" or ""
    QTest::newRow("turnout") << 101 << "adr";
    QTest::newRow("signal") << 511 << "adr";
    QTest::newRow("receiver") << 802 << "adr";
    QTest::newRow("input 2") << 831 << "adr";
    QTest::newRow("other single-sensor kind") << 834 << "adr";
    QTest::newRow("controller block") << 840 << "uni";
    QTest::newRow("track piece") << 1 << "";
    QTest::newRow("empty cell") << 0 << "";
}

void TestAdressen::klickOeffnetDialog() {
    QFETCH(int, art);
    QFETCH(QString, dialog);
    setze(7, 12, art);
    QString geoeffnet;
    AdrEingabeZeigen = [&] { geoeffnet += QStringLiteral("adr"); };
    UniAdrZeigen = [&] { geoeffnet += QStringLiteral("uni"); };
    klick(7, 12);
    QCOMPARE(geoeffnet, dialog);
    QCOMPARE(AktZelleX, 7);
    QCOMPARE(AktZelleY, 12);
}

void TestAdressen::erfassteMagnetadresse_data() {
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("antwort"); // of Adr12_Abfrage: 1, 2, 0 = closed by its frame
    QTest::addColumn<QList<int>>("adr");
    QTest::addColumn<bool>("geaendert");
    QTest::newRow("one address") << 101 << -1 << QList<int>{300, 2, 3} << true;
    QTest::newRow("two addresses, first") << 201 << 1 << QList<int>{300, 2, 3} << true;
    QTest::newRow("two addresses, second") << 201 << 2 << QList<int>{1, 300, 3} << true;
    QTest::newRow("two addresses, frame closed") << 201 << 0 << QList<int>{1, 2, 3} << false;
    QTest::newRow("signal takes nothing") << 511 << -1 << QList<int>{1, 2, 3} << false;
}

void TestAdressen::erfassteMagnetadresse() {
    QFETCH(int, art);
    QFETCH(int, antwort);
    QFETCH(QList<int>, adr);
    QFETCH(bool, geaendert);
    XYZelle& z = setze(5, 5, art);
    z.ADR1 = 1;
    z.ADR2 = 2;
    z.ADR3 = 3;
    LN_AdrNeu = true;
    LN_MagAdr = 300;
    PultAdr().setMousePointer(14);
    int gefragt = 0;
    Adr12AbfrageZeigen = [&] {
        ++gefragt;
        // The answer comes later, from the event loop, as a click would.
        QTimer::singleShot(10, [antwort] { Adr12_Abfrage_Antwort(antwort); });
    };
    klick(5, 5);
    QCOMPARE(gefragt, antwort >= 0 ? 1 : 0);
    QCOMPARE((QList<int>{z.ADR1, z.ADR2, z.ADR3}), adr);
    QCOMPARE(Geaendert != 0, geaendert);
    QVERIFY(!LN_AdrNeu);
    QCOMPARE(LN_MagAdr, 0);
    QCOMPARE(PultAdr().mousePointer(), 0);
    QVERIFY(!AdrArbeitLaeuft);
}

void TestAdressen::erfassteEmpfaengeradresse_data() {
    QTest::addColumn<QList<int>>("antwortende");
    QTest::addColumn<int>("artNr");
    QTest::addColumn<int>("gefragt"); // codes tried
    QTest::newRow("4527 answers") << QList<int>{4527} << 45270 << 2;
    QTest::newRow("4499 kept as it is") << QList<int>{4499} << 4499 << 5;
    QTest::newRow("last code") << QList<int>{4525} << 45250 << 8;
    QTest::newRow("nobody answers") << QList<int>{} << 45160 << 8;
}

void TestAdressen::erfassteEmpfaengeradresse() {
    QFETCH(QList<int>, antwortende);
    QFETCH(int, artNr);
    QFETCH(int, gefragt);
    Bus bus;
    bus.antwortende = antwortende;
    bus.installieren();
    XYZelle& z = setze(6, 2, 802);
    z.ArtNr = 45160; // kept when no module answers
    z.LNCV.fill(555);
    LN_AdrNeu = true;
    LN_EmpfAdr = 17;
    LN_Richtung = -1;
    ScriptedMsgBox boxen;
    klick(6, 2);
    QCOMPARE(bus.gefragt.size(), gefragt);
    QCOMPARE(int(z.ArtNr), artNr);
    QCOMPARE(int(z.LNCV[0]), 17);
    QCOMPARE(int(z.SenStat), 0);
    QCOMPARE(bus.versionen, antwortende.isEmpty() ? 0 : 1);
    QCOMPARE(int(z.BlkZustMeld), 1); // module defaults applied in every case
    QCOMPARE(boxen.shown().size(), 0);
    QCOMPARE(int(Geaendert), 1);
    QCOMPARE(zeileUnten(6, 2), QStringLiteral("17"));
    QVERIFY(!LN_AdrNeu);
    QCOMPARE(LN_EmpfAdr, 0);
}

void TestAdressen::richtungNeinSpiegeltSymbol() {
    Bus bus;
    bus.installieren();
    setze(3, 4, 802);
    LN_AdrNeu = true;
    LN_EmpfAdr = 9;
    LN_Richtung = 1;
    ScriptedMsgBox boxen({vbNo});
    klick(3, 4);
    QCOMPARE(boxen.shown().size(), 1);
    QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Fahrtrichtung über die Sensoren prüfen!"));
    QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("von Sensor 2 nach Sensor 1")));
    QCOMPARE(boxen.shown()[0].stil, int(vbYesNo));
    const int zwilling = katalogIndex(803);
    QCOMPARE(int(Zelle(3, 4).ElementIDX), zwilling);
    QCOMPARE(PultAdr().cell(3 * 4 - 2, 3).picture, ElementBild(zwilling));
    QCOMPARE(Pult().cell(4, 3).picture, ElementBild(zwilling));
    QCOMPARE(LN_Richtung, 1); // kept for the next capture
}

void TestAdressen::richtungOhneZwillingLaesstSymbol() {
    Bus bus;
    bus.installieren();
    setze(3, 4, 804); // its twin 805 is not in the catalogue
    LN_AdrNeu = true;
    LN_EmpfAdr = 9;
    LN_Richtung = 0;
    ScriptedMsgBox boxen({vbNo});
    klick(3, 4);
    QCOMPARE(int(Zelle(3, 4).ElementIDX), katalogIndex(804));
    QCOMPARE(int(Zelle(3, 4).LNCV[0]), 9);
}

void TestAdressen::eingang1OhneAntwortBleibt() {
    Bus bus;
    bus.installieren();
    XYZelle& z = setze(2, 9, 830);
    z.LNCV[0] = 33;
    LN_AdrNeu = true;
    LN_EmpfAdr = 40;
    klick(2, 9);
    QCOMPARE(bus.gefragt.size(), 6);
    QCOMPARE(int(z.LNCV[0]), 33);
    QVERIFY(!LN_AdrNeu);

    // With an answering module the input becomes a single sensor.
    bus.antwortende = {4516};
    LN_AdrNeu = true;
    LN_EmpfAdr = 40;
    klick(2, 9);
    QCOMPARE(int(z.LNCV[0]), 40);
    QCOMPARE(int(z.ArtNr), 45160);
    QCOMPARE(int(z.SenStat), 1);
    QCOMPARE(int(z.LNCV[2]), 3);
    QCOMPARE(int(z.BETR), 9);
}

void TestAdressen::erfassteAdresseEinesAnderenModuls_data() {
    QTest::addColumn<int>("element");
    QTest::newRow("receiver") << 802;
    QTest::newRow("input 1") << 830;
    QTest::newRow("input 2") << 831;
}

// A captured module address that another module of the plan has is refused
// as the address dialog refuses it: the cell keeps what it had, and the
// capture ends.
void TestAdressen::erfassteAdresseEinesAnderenModuls() {
    QFETCH(int, element);
    Bus bus;
    bus.antwortende = {4527};
    bus.installieren();
    XYZelle& a = setze(2, 2, 802);
    a.ArtNr = 45270;
    a.LNCV[0] = 17;
    XYZelle& z = setze(6, 2, element);
    z.LNCV[0] = 33;
    const XYZelle vorher = z;
    LN_AdrNeu = true;
    LN_EmpfAdr = 17;
    ScriptedMsgBox boxen({vbOK});
    klick(6, 2);
    QCOMPARE(boxen.shown().size(), 1);
    QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Fehler"));
    QCOMPARE(boxen.shown()[0].text,
             QStringLiteral("ZIDO/QUENDo Adresse schon vorhanden \ran Position: 2, 2 !!"));
    QCOMPARE(bus.gefragt.size(), 0);
    QCOMPARE(z.LNCV, vorher.LNCV);
    QCOMPARE(z.ArtNr, vorher.ArtNr);
    QCOMPARE(z.SenStat, vorher.SenStat);
    QVERIFY(!LN_AdrNeu);
    QVERIFY(!Eing2Wartet);
    QCOMPARE(LN_EmpfAdr, 0);
    // The module's own cell takes its address again.
    LN_AdrNeu = true;
    LN_EmpfAdr = 17;
    klick(2, 2);
    QCOMPARE(boxen.shown().size(), 1);
    QCOMPARE(int(a.LNCV[0]), 17);
}

void TestAdressen::eingang2WartetUndVerbindet() {
    XYZelle& e1 = setze(2, 2, 830);
    e1.ArtNr = 45160;
    e1.SenStat = 1;
    e1.LNCV[0] = 21;
    XYZelle& e2 = setze(3, 2, 831);
    LN_AdrNeu = true;
    LN_EmpfAdr = 22;
    ScriptedMsgBox boxen({vbOK});
    klick(3, 2);
    QCOMPARE(boxen.shown().size(), 1);
    QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Einzelsensor Eingang2 ausgewählt:"));
    QVERIFY(Eing2Wartet);
    QVERIFY(!LN_AdrNeu);
    QCOMPARE(PultAdr().mousePointer(), 14);
    QCOMPARE(int(e2.LNCV[1]), 22);
    QCOMPARE(int(e2.SenStat), 2);
    QCOMPARE(zeileUnten(3, 2), QString()); // not linked yet

    klick(2, 2);
    QVERIFY(!Eing2Wartet);
    QCOMPARE(int(e1.SenX), 3);
    QCOMPARE(int(e1.SenY), 2);
    QCOMPARE(int(e1.LNCV[1]), 22);
    QCOMPARE(int(e2.ArtNr), 45160);
    QCOMPARE(int(e2.LNCV[0]), 21);
    QCOMPARE(int(e2.SenX), 2);
    QCOMPARE(int(e2.SenY), 2);
    QCOMPARE(zeileUnten(3, 2), QStringLiteral("22"));
    QCOMPARE(zeileUnten(2, 2), QStringLiteral("21"));
    QCOMPARE(PultAdr().mousePointer(), 0);
    QCOMPARE(int(Geaendert), 1);
}

void TestAdressen::eingang2FalscheWahl() {
    setze(2, 2, 802);
    XYZelle& e1 = setze(4, 4, 830); // ArtNr 0: not initialised
    Eing2Wartet = true;
    Eing2X = 3;
    Eing2Y = 2;
    setze(3, 2, 831).LNCV[1] = 22;
    ScriptedMsgBox boxen({vbOK, vbOK});
    klick(2, 2);
    QCOMPARE(boxen.shown().size(), 1);
    QCOMPARE(boxen.shown()[0].stil, int(vbCritical));
    QVERIFY(boxen.shown()[0].text.startsWith(QStringLiteral("Das ausgewählte Modul ist kein Einzelsensor")));
    QVERIFY(Eing2Wartet);
    klick(4, 4);
    QCOMPARE(boxen.shown().size(), 2);
    QVERIFY(boxen.shown()[1].text.startsWith(
        QStringLiteral("Das ausgewählte Modul ist noch nicht initialisiert!")));
    QVERIFY(Eing2Wartet);
    QCOMPARE(int(e1.SenX), 0);
    QCOMPARE(PultAdr().mousePointer(), 0);
}

void TestAdressen::klickWaehrendSucheIgnoriert() {
    setze(6, 2, 802);
    setze(7, 2, 101);
    int geoeffnet = 0;
    AdrEingabeZeigen = [&] { ++geoeffnet; };
    int versuche = 0;
    AdrProg_On = [&](int, int) {
        // The search pumps messages: a click arrives meanwhile.
        ++versuche;
        klick(7, 2);
        klick(6, 2);
        return 2;
    };
    LN_AdrNeu = true;
    LN_EmpfAdr = 5;
    klick(6, 2);
    QCOMPARE(versuche, 8);
    QCOMPARE(geoeffnet, 0);
    QCOMPARE(AktZelleX, 6);
    QVERIFY(!AdrArbeitLaeuft);
    klick(7, 2);
    QCOMPARE(geoeffnet, 1);
}

void TestAdressen::zidoAdresseDoppelt_data() {
    zidoSpalten();
    QTest::newRow("module address elsewhere") << 21 << 5 << 5 << "an Position: 2, 2 !!";
    QTest::newRow("input-2 address elsewhere") << 22 << 5 << 5 << "an Position: 2, 2 !!";
    QTest::newRow("own address of input 1") << 21 << 2 << 2 << "";
    QTest::newRow("input 2 skips its input 1") << 22 << 3 << 2 << "";
    QTest::newRow("first in column order") << 50 << 5 << 5 << "an Position: 1, 9 !!";
    QTest::newRow("free") << 99 << 5 << 5 << "";
}

void TestAdressen::zidoAdresseDoppelt() {
    // A linked pair, as the address view links it.
    XYZelle& e1 = setze(2, 2, 830);
    e1.LNCV[0] = 21;
    e1.ArtNr = 45160;
    e1.SenStat = 1;
    e1.LNCV[1] = 22;
    e1.SenX = 3;
    e1.SenY = 2;
    XYZelle& e2 = setze(3, 2, 831);
    e2.ArtNr = 45160;
    e2.SenStat = 2;
    e2.LNCV[0] = 21;
    e2.LNCV[1] = 22;
    e2.SenX = 2;
    e2.SenY = 2;
    setze(1, 9, 802).LNCV[0] = 50;
    setze(2, 1, 802).LNCV[0] = 50;
    const QList<ShownBox> boxen = pruefeZidoAdresse();
    if (QTest::currentTestFailed() || boxen.isEmpty()) return;
    QCOMPARE(boxen[0].titel, QStringLiteral("Fehler"));
    QCOMPARE(boxen[0].stil, int(vbCritical));
}

void TestAdressen::zidoAdresseNachGeloeschtemEingang1_data() {
    zidoSpalten();
    QTest::newRow("module address of the deleted input 1") << 21 << 5 << 5 << "";
    QTest::newRow("input 2 takes its own address again") << 22 << 3 << 2 << "";
    QTest::newRow("input-2 address stays with input 2") << 22 << 5 << 5 << "an Position: 3, 2 !!";
}

// A pair linked through the address view; then input 1 is deleted. Its module
// address is free again, while input 2 keeps its own address and waits for a
// new input 1.
void TestAdressen::zidoAdresseNachGeloeschtemEingang1() {
    XYZelle& e1 = setze(2, 2, 830);
    e1.ArtNr = 45160;
    e1.SenStat = 1;
    e1.LNCV[0] = 21;
    setze(3, 2, 831);
    LN_AdrNeu = true;
    LN_EmpfAdr = 22;
    {
        ScriptedMsgBox wahl({vbOK});
        klick(3, 2);
        klick(2, 2);
        QVERIFY(!Eing2Wartet);
        QCOMPARE(int(Zelle(3, 2).LNCV[0]), 21);
    }
    Pult().setCurrent(2, 2);
    SetzePultElement(1); // the delete tool

    pruefeZidoAdresse();
}

void TestAdressen::verbindungBeidseitig_data() {
    QTest::addColumn<int>("schritt");
    QTest::newRow("input 2 deleted") << 0;
    QTest::newRow("another input 2 linked to input 1") << 1;
    QTest::newRow("input 2 captured anew, then linked again") << 2;
}

// A link between the inputs of a single sensor is cut on both sides: input 1
// names only the input 2 that names it, and an input 2 that stands for the
// module is the one input 1 names.
void TestAdressen::verbindungBeidseitig() {
    QFETCH(int, schritt);
    XYZelle& e1 = setze(2, 2, 830);
    e1.ArtNr = 45160;
    e1.SenStat = 1;
    e1.LNCV[0] = 21;
    setze(3, 2, 831);
    // Input 2 takes a captured address and is linked by a click on input 1.
    const auto erfassen = [this](int x, int y, int adr, bool verbinden) {
        LN_AdrNeu = true;
        LN_EmpfAdr = adr;
        ScriptedMsgBox wahl({vbOK});
        klick(x, y);
        if (verbinden) klick(2, 2);
    };
    erfassen(3, 2, 22, true);
    QVERIFY(gleichesModul(3, 2, 2, 2));
    QCOMPARE((QList<int>{e1.SenX, e1.SenY, e1.LNCV[1]}), (QList<int>{3, 2, 22}));
    // Input 1 stays the module it is whichever input 2 it serves: what is
    // open for it stays. The input 2 that loses its link holds another
    // module (none), so what is open for it ends.
    const uint32_t eingang1 = Zellgeneration(2, 2), eingang2 = Zellgeneration(3, 2);
    const auto danach = qScopeGuard([&] {
        QCOMPARE(Zellgeneration(2, 2), eingang1);
        QVERIFY(Zellgeneration(3, 2) != eingang2);
    });
    int bx = 0, by = 0;
    if (schritt == 0) {
        Pult().setCurrent(3, 2);
        SetzePultElement(1);
        // Input 1 names none; its module keeps the input-2 address, which an
        // input 2 placed anew may take to be linked to it.
        QCOMPARE((QList<int>{e1.SenX, e1.SenY, e1.LNCV[1]}), (QList<int>{0, 0, 22}));
        setze(4, 2, 831);
        QVERIFY(!ZidoAdrBelegt(4, 2, 22, bx, by));
        QVERIFY(ZidoAdrBelegt(4, 2, 21, bx, by));
        // A receiver cannot take it: the module answers there on the bus.
        setze(5, 2, 802);
        QVERIFY(ZidoAdrBelegt(5, 2, 22, bx, by));
    } else if (schritt == 1) {
        setze(4, 2, 831);
        erfassen(4, 2, 23, true);
        QVERIFY(gleichesModul(4, 2, 2, 2));
        QCOMPARE((QList<int>{e1.SenX, e1.SenY, e1.LNCV[1]}), (QList<int>{4, 2, 23}));
        // The first goes back to waiting for an input 1.
        const XYZelle& e2 = Zelle(3, 2);
        QCOMPARE((QList<int>{int(e2.ArtNr), e2.SenStat, e2.SenX, e2.SenY, e2.LNCV[1]}),
                 (QList<int>{0, 2, 0, 0, 22}));
        QVERIFY(Eingang2_ohnePartner(e2));
    } else {
        erfassen(3, 2, 24, false);
        QVERIFY(Eing2Wartet);
        QCOMPARE((QList<int>{e1.SenX, e1.SenY}), (QList<int>{0, 0}));
        QVERIFY(!gleichesModul(3, 2, 2, 2));
        klick(2, 2);
        QVERIFY(gleichesModul(3, 2, 2, 2));
        QCOMPARE((QList<int>{e1.SenX, e1.SenY, e1.LNCV[1]}), (QList<int>{3, 2, 24}));
    }
}

void TestAdressen::eingang2WartenEndetOhneEingang1_data() {
    QTest::addColumn<bool>("verbunden"); // input 2 was linked before the new address
    QTest::addColumn<int>("ende");       // how the wait ends
    QTest::addColumn<bool>("zurueck");   // input 2 gets back what it had
    enum { EscapeJa, EscapeNein, Ansichtwechsel, AndererEingang2 };
    QTest::newRow("linked, Escape, Ja") << true << int(EscapeJa) << true;
    QTest::newRow("linked, Escape, Nein: it waits on") << true << int(EscapeNein) << false;
    QTest::newRow("linked, view changed") << true << int(Ansichtwechsel) << true;
    QTest::newRow("linked, another input 2 takes the wait") << true << int(AndererEingang2) << true;
    QTest::newRow("never linked, Escape, Ja") << false << int(EscapeJa) << true;
}

// Input 2 got a new address (captured from the bus) and waits for its input
// 1; the wait ends without one. Input 2 then holds what it held before the
// address, its link to input 1 included: the address view shows the module
// as its files will, input 1's own address is no other module's, and the
// dropped address is free.
void TestAdressen::eingang2WartenEndetOhneEingang1() {
    QFETCH(bool, verbunden);
    QFETCH(int, ende);
    QFETCH(bool, zurueck);
    XYZelle& e1 = setze(2, 2, 830);
    e1.ArtNr = 45160;
    e1.SenStat = 1;
    e1.LNCV[0] = 21;
    XYZelle& e2 = setze(3, 2, 831);
    e2.SenStat = 2; // as opening its address dialog leaves it
    const auto erfassen = [this](int x, int y, int adr) {
        LN_AdrNeu = true;
        LN_EmpfAdr = adr;
        ScriptedMsgBox wahl({vbOK});
        klick(x, y);
    };
    if (verbunden) {
        erfassen(3, 2, 22);
        klick(2, 2);
        QVERIFY(gleichesModul(3, 2, 2, 2));
    }
    Show_LNCV_in_PultAdr();
    const XYZelle vorher = e2;
    const QString untenVorher = verbunden ? QStringLiteral("22") : QString();
    QCOMPARE(zeileUnten(3, 2), untenVorher);
    erfassen(3, 2, 24);
    QVERIFY(Eing2Wartet);
    QCOMPARE((QList<int>{e1.SenX, e1.SenY}), (QList<int>{0, 0}));

    switch (ende) {
    case 0:
    case 1: {
        ScriptedMsgBox frage({ende == 0 ? vbYes : vbNo});
        Eing2_Escape();
        QCOMPARE(frage.shown().size(), 1);
        QCOMPARE(frage.shown()[0].text, QStringLiteral("Soll die Auswahl abgebrochen werden?"));
        break;
    }
    case 2:
        Eing2_Warten_beenden();
        break;
    case 3:
        setze(4, 2, 831);
        erfassen(4, 2, 25);
        QVERIFY(Eing2Wartet);
        QCOMPARE((QList<int>{Eing2X, Eing2Y}), (QList<int>{4, 2}));
        break;
    }
    int bx = 0, by = 0;
    if (!zurueck) {
        QVERIFY(Eing2Wartet);
        QCOMPARE(PultAdr().mousePointer(), 14);
        QCOMPARE(int(e2.LNCV[1]), 24);
        // The wait goes on to its link.
        klick(2, 2);
        QVERIFY(gleichesModul(3, 2, 2, 2));
        QCOMPARE(int(e1.LNCV[1]), 24);
        return;
    }
    if (ende != 3) {
        QVERIFY(!Eing2Wartet);
        QCOMPARE(PultAdr().mousePointer(), 0);
    }
    QCOMPARE(zeileUnten(3, 2), untenVorher);
    QCOMPARE(zeileUnten(2, 2), QStringLiteral("21"));
    QCOMPARE(gleichesModul(3, 2, 2, 2), verbunden);
    QCOMPARE((QList<int>{int(e2.ArtNr), e2.LNCV[0], e2.LNCV[1], e2.SenStat, e2.SenX, e2.SenY}),
             (QList<int>{int(vorher.ArtNr), vorher.LNCV[0], vorher.LNCV[1], vorher.SenStat, vorher.SenX,
                         vorher.SenY}));
    const QList<int> eingang1 = verbunden ? QList<int>{3, 2, 22} : QList<int>{0, 0, 0};
    QCOMPARE((QList<int>{e1.SenX, e1.SenY, e1.LNCV[1]}), eingang1);
    QVERIFY(!ZidoAdrBelegt(2, 2, 21, bx, by));
    QVERIFY(!ZidoAdrBelegt(5, 5, 24, bx, by));
}

QTEST_MAIN(TestAdressen)
#include "test_adressen.moc"
