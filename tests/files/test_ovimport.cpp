// The import of the panel product's editor file (a track plan with the
// addresses from its module files) and of its route file with the route
// modules' LNCV files. The files under data/ovimport are written by hand from
// the format rules: Windows-1252, CR LF, keys with "ß" and "ü".

#include "app/zustand.h"
#include "dateifixture.h"
#include "support/testsupport.h"

#include "base/codepage.h"
#include "base/dialoge.h"
#include "base/globals.h"
#include "files/lncvdatei.h"
#include "files/ovedit.h"
#include "files/ovfs.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "routes/fs.h"

#include <QtTest>
#include <array>
#include <utility>

namespace {
// The test catalogue with the end-of-track piece 9 that some panel elements become.
const char* const Katalog = R"(
sel.bmp, Auswahl, -1, 1, 0, 4, sel_m.bmp
del.bmp, Entfernen, -99, 1, 0, 4, del_m.bmp
leer.bmp, Leer, 0, 0, 0, 4, leer_m.bmp
gerade.bmp, Gerade, 1, 1, 0, 4, gerade_m.bmp
ende.bmp, Gleisende, 9, 1, 0, 4, ende_m.bmp
weiche.bmp, Weiche, 101, 1, 0, 5, weiche_m.bmp
dkw.bmp, DKW, 201, 1, 0, 5, dkw_m.bmp
signal.bmp, Signal, 501, 1, 0, 5, signal_m.bmp
signal_l.bmp, Signal links, 502, 1, 0, 5, signal_l_m.bmp
###
)";

int art(int x, int y) {
    return ElementKatalog[size_t(XY[x][y].ElementIDX)].ElementNr;
}

// A route module's whole file (2048 entries) that starts with `werte`.
QByteArray fahrstrassenModul(std::initializer_list<int> werte) {
    std::array<int16_t, 2048> lncv{};
    size_t i = 0;
    for (const int v : werte)
        lncv[i++] = int16_t(v);
    return lncvText(4590, lncv, int(lncv.size()), QString());
}

QList<int> befehle(int route, int seite) {
    QList<int> b;
    for (int16_t v : OVFS[size_t(route)].Mag[size_t(seite)])
        if (v != 0) b << v;
    return b;
}
} // namespace

class TestOvImport : public QObject {
    Q_OBJECT
private slots:
    void init();

    void planMitAdressen_data();
    void planMitAdressen();
    void fehlendeModuldatei_data();
    void fehlendeModuldatei();
    void fehlerhafteZeilen_data();
    void fehlerhafteZeilen();
    void planmassNachDenElementen();
    void moduldateiMitLesefehler();
    void moduldateiOhneAdressen_data();
    void moduldateiOhneAdressen();
    void dateiOhneElementeBehaeltDenPlan();
    void planDateiLeerOderAbgeschnitten_data();
    void planDateiLeerOderAbgeschnitten();

    void decodeVal_data();
    void decodeVal();
    void fahrstrassen_data();
    void fahrstrassen();
    void fahrstrassenDialog();
    void zweiterImportBeginntBenannteLeer();
    void zweiterImportLaesstUngenannteRouten();
    void fahrstrassenModulMitLesefehler_data();
    void fahrstrassenModulMitLesefehler();
    void fahrstrassenModulUnlesbar_data();
    void fahrstrassenModulUnlesbar();
    void routendateiMitFehlern_data();
    void routendateiMitFehlern();
    void routendateiUnvollstaendig_data();
    void routendateiUnvollstaendig();
    void startEintragOhneFahrstrasseUndUeberlauf();
    void pultName_data();
    void pultName();

private:
    QString kopie() const { return m_ordner->path() + QLatin1Char('/'); }
    void schreiben(const QString& name, const QString& text) const {
        QVERIFY(dateiSchreiben(kopie() + name, toCp1252(text)));
    }
    std::unique_ptr<TempProgramFolder> m_prog;
    std::unique_ptr<QTemporaryDir> m_ordner;
};

void TestOvImport::init() {
    m_prog = std::make_unique<TempProgramFolder>();
    m_ordner = std::make_unique<QTemporaryDir>();
    ordnerKopieren(testDataFolder() + QStringLiteral("ovimport"), kopie());
    loadCatalogueAndNewPlan(Katalog);
}

static void zeilenendenZeilen() {
    QTest::addColumn<QByteArray>("zeilenende");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    // Files from other systems, the module files beside them too, read alike.
    QTest::newRow("nur CR") << QByteArray("\r");
    QTest::newRow("nur LF") << QByteArray("\n");
    // Saved by an editor as UTF-8 with its byte order mark: the keys with
    // "ß" and "ü" still count.
    QTest::newRow("UTF-8 mit Byte-Order-Mark") << QByteArray("utf8");
}

// Every file of the folder with the line end `zeilenende`, or as UTF-8 with
// its byte order mark ("utf8").
static void dateienUmschreiben(const QString& ordner, const QByteArray& zeilenende) {
    if (zeilenende == "utf8")
        alsUtf8MitMarke(ordner);
    else
        zeilenendenErsetzen(ordner, zeilenende);
}

void TestOvImport::planMitAdressen_data() {
    zeilenendenZeilen();
}

void TestOvImport::planMitAdressen() {
    QFETCH(QByteArray, zeilenende);
    dateienUmschreiben(kopie(), zeilenende);
    ScriptedMsgBox boxen;
    QVERIFY(Load_ov_edit_file(kopie(), QStringLiteral("anlage.plt")));
    QCOMPARE(boxen.shown().size(), 0);
    QCOMPARE(int(DimensionenX), 6);
    QCOMPARE(int(DimensionenY), 4);
    QCOMPARE(Pult().Cols(), 7);
    QCOMPARE(Pult().Rows(), 5);
    QCOMPARE(Geaendert, int16_t(1));

    QCOMPARE(art(1, 1), 1);
    QCOMPARE(art(2, 1), 101);
    QCOMPARE(int(XY[2][1].ADR1), 17);
    QCOMPARE(art(3, 1), 201);
    QCOMPARE(int(XY[3][1].ADR1), 21);
    QCOMPARE(int(XY[3][1].ADR2), 22);
    // Signal 503 is signal 501, its addresses from LNCV 31 to 33 of the
    // module file (found whatever the case of its name), as 16-bit patterns.
    QCOMPARE(art(4, 2), 501);
    QCOMPARE(int(XY[4][2].ADR1), 40);
    QCOMPARE(int(XY[4][2].ADR2), 41);
    QCOMPARE(int(XY[4][2].ADR3), 40000 - 65536);
    // 401 becomes the end of track: its module file is there, no address taken.
    QCOMPARE(art(5, 2), 9);
    QCOMPARE(int(XY[5][2].ADR1), 0);
    // Dropped (21, 601), unlisted (777 places "Leer"), not in our catalogue (102).
    for (auto [x, y] : {std::pair{6, 3}, {1, 4}, {2, 4}, {3, 3}})
        QCOMPARE(int(XY[x][y].ElementIDX), LeerIDX);
    QCOMPARE(art(4, 4), 9);
}

void TestOvImport::fehlendeModuldatei_data() {
    QTest::addColumn<int>("antwort");
    QTest::addColumn<int>("erwartet");
    QTest::newRow("löschen") << int(vbYes) << 0;
    QTest::newRow("behalten") << int(vbNo) << 101;
}

void TestOvImport::fehlendeModuldatei() {
    QFETCH(int, antwort);
    QFETCH(int, erwartet);
    QVERIFY(QFile::remove(kopie() + QStringLiteral("45880_102.lcv")));
    ScriptedMsgBox boxen({antwort});
    QVERIFY(Load_ov_edit_file(kopie(), QStringLiteral("anlage.plt")));
    QCOMPARE(boxen.shown().size(), 1);
    QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Fehler beim Laden"));
    QCOMPARE(boxen.shown()[0].text, QStringLiteral("Das File ") + kopie() +
                                        QStringLiteral("45880_102.lcv existiert nicht!\r\n"
                                                       "          Element löschen?            "));
    QCOMPARE(boxen.shown()[0].stil, int(vbCritical | vbYesNo));
    QCOMPARE(art(2, 1), erwartet);
    QCOMPARE(int(XY[2][1].ADR1), 0);
    QCOMPARE(art(3, 1), 201); // the lines after it still come in
}

void TestOvImport::fehlerhafteZeilen_data() {
    QTest::addColumn<QString>("inhalt");
    QTest::addColumn<QString>("meldung"); // the line named in the one report
    QTest::addColumn<bool>("gelesen");    // read to the end of the file
    QTest::addColumn<bool>("ersetzt");    // the open plan was replaced
    QTest::addColumn<bool>("danach");     // the element line after the fault was placed
    const QString kopf = QStringLiteral("PultdimensionenX: 6\r\nPultdimensionenY: 4\r\nXY: 1, 1, 1, 0\r\n");
    const QString danach = QStringLiteral("XY: 2, 2, 1, 0\r\n");
    // A faulty element line is reported and places nothing; reading goes on.
    const std::pair<const char*, const char*> elementZeilen[] = {
        {"Spalte außerhalb des Plans", "XY: 7, 1, 1, 0"},
        {"Zeile außerhalb des Plans", "XY: 1, 5, 1, 0"},
        {"Spalte 0", "XY: 0, 1, 1, 0"},
        {"Zeile 0", "XY: 1, 0, 1, 0"},
        {"Spalte 100", "XY: 100, 1, 1, 0"},
        {"negative Zeile", "XY: 1, -1, 1, 0"},
        {"Elementnummer 1001", "XY: 1, 2, 1001, 0"},
        {"negative Elementnummer", "XY: 1, 2, -1, 0"},
        {"zu wenige Felder", "XY: 1, 2, 1"},
        {"leerer Wert", "XY:"},
        {"riesige Zahl", "XY: 1e30, 2, 1, 0"},
        {"Text statt Zahl", "XY: eins, 2, 1, 0"},
    };
    for (const auto& [name, z] : elementZeilen)
        QTest::newRow(name) << kopf + QString::fromUtf8(z) + QStringLiteral("\r\n") + danach
                            << "Zeile 4:" << true << true << true;
    QTest::newRow("in der letzten Zeile abgeschnitten")
        << kopf + danach + QStringLiteral("XY: 3, 3") << "Zeile 5:" << true << true << true;
    // A line without ":" is named when the file has been read; the lines
    // after it are read.
    QTest::newRow("ohne Doppelpunkt") << kopf + QStringLiteral("kaputt\r\n") + danach
                                      << "ohne \":\" übergangen: Zeile 4." << true << true << true;
    QTest::newRow("beschädigte Bytes") << kopf + QString::fromLatin1("\x01\xfe\xff\x7f\x1b\r\n") + danach
                                       << "ohne \":\" übergangen: Zeile 4." << true << true << true;
    QTest::newRow("abgeschnittener Schlüssel")
        << kopf + danach + QStringLiteral("X") << "ohne \":\" übergangen: Zeile 5." << true << true << true;
    // A faulty size before the first element line ends the reading before
    // anything was placed: the open plan stays.
    QTest::newRow("Planmaß 0") << QStringLiteral("PultdimensionenX: 0\r\n") + kopf << "Zeile 1:" << false
                               << false << false;
    QTest::newRow("Planmaß 100") << QStringLiteral("; x\r\nPultdimensionenY: 100\r\n") + kopf
                                 << "Zeile 2:" << false << false << false;
}

void TestOvImport::fehlerhafteZeilen() {
    QFETCH(QString, inhalt);
    QFETCH(QString, meldung);
    QFETCH(bool, gelesen);
    QFETCH(bool, ersetzt);
    QFETCH(bool, danach);
    SetzePultElementBei(3, 3, katalogIndex(101));
    XY[3][3].ADR1 = 5;
    Geaendert = 0;
    schreiben(QStringLiteral("kaputt.plt"), inhalt);
    ScriptedMsgBox boxen({vbOK, vbOK});
    const OVEditErgebnis e = OV_Edit_importieren(kopie(), QStringLiteral("kaputt.plt"));
    QCOMPARE(e.gelesen, gelesen);
    QCOMPARE(e.planErsetzt, ersetzt);
    // A file that placed nothing is also reported as giving no plan.
    QCOMPARE(boxen.shown().size(), ersetzt ? 1 : 2);
    const QString text = boxen.shown()[0].text;
    QVERIFY2(text.contains(meldung), qPrintable(text));
    // Told in the import's box, as a fault of the file.
    QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Daten importieren"));
    if (!ersetzt) {
        QVERIFY(boxen.shown()[1].text.endsWith(
            QStringLiteral("enthält keine lesbare Anlage und wurde nicht importiert.")));
        QCOMPARE(int(DimensionenX), 30);
        QCOMPARE(art(3, 3), 101);
        QCOMPARE(int(XY[3][3].ADR1), 5);
        QCOMPARE(Geaendert, int16_t(0));
        return;
    }
    QCOMPARE(int(DimensionenX), 6);
    QCOMPARE(Pult().Cols(), 7);
    QCOMPARE(art(1, 1), 1);
    QCOMPARE(art(2, 2), danach ? 1 : 0);
    QCOMPARE(int(XY[3][3].ElementIDX), LeerIDX);
    QCOMPARE(Geaendert, int16_t(1));
}

void TestOvImport::planmassNachDenElementen() {
    // The plan is built at the first element line; a size after it does not
    // change it and is named, and a cell beyond the size in force is a
    // faulty line.
    schreiben(QStringLiteral("p.plt"),
              QStringLiteral("PultdimensionenX: 3\r\nPultdimensionenY: 2\r\nXY: 1, 1, 1, 0\r\n"
                             "PultdimensionenX: 9\r\nXY: 3, 2, 1, 0\r\n"));
    ScriptedMsgBox boxen({vbOK});
    QVERIFY(Load_ov_edit_file(kopie(), QStringLiteral("p.plt")));
    QCOMPARE(boxen.shown().size(), 1);
    QVERIFY2(
        boxen.shown()[0].text.contains(QStringLiteral("p.plt, Zeile 4: Planmaß nach den Elementen; die Zeile "
                                                      "wird nicht übernommen.")),
        qPrintable(boxen.shown()[0].text));
    QCOMPARE(int(DimensionenX), 3);
    QCOMPARE(Pult().Cols(), 4);
    QCOMPARE(art(3, 2), 1);

    schreiben(QStringLiteral("q.plt"), QStringLiteral("PultdimensionenX: 3\r\nXY: 1, 1, 1, 0\r\n"
                                                      "PultdimensionenX: 9\r\nXY: 5, 1, 1, 0\r\n"));
    boxen.add(vbOK);
    QVERIFY(Load_ov_edit_file(kopie(), QStringLiteral("q.plt")));
    QCOMPARE(boxen.shown().size(), 2);
    QVERIFY(boxen.shown().value(1).text.contains(QStringLiteral("Zeile 3: Planmaß nach den Elementen")));
    QVERIFY(boxen.shown().value(1).text.contains(QStringLiteral("Zeile 4:")));
    QCOMPARE(int(DimensionenX), 3);
    QCOMPARE(art(1, 1), 1);
}

void TestOvImport::moduldateiMitLesefehler() {
    // An index beyond its array is reported with the file and its line and
    // left out; the addresses before and after it count.
    QVERIFY(QFile::remove(kopie() + QStringLiteral("45890_204.LCV")));
    schreiben(QStringLiteral("45890_204.lcv"),
              QStringLiteral("4589:\r\n 31=    40 ;  32=    41 ; 999=     5 ;  33=     7 \r\n"));
    ScriptedMsgBox boxen({vbOK});
    QVERIFY(Load_ov_edit_file(kopie(), QStringLiteral("anlage.plt")));
    QCOMPARE(boxen.shown().size(), 1);
    QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Daten importieren"));
    QCOMPARE(art(4, 2), 501);
    QCOMPARE(int(XY[4][2].ADR1), 40);
    QCOMPARE(int(XY[4][2].ADR2), 41);
    QCOMPARE(int(XY[4][2].ADR3), 7);
    QVERIFY2(boxen.shown()[0].text.contains(
                 QStringLiteral("45890_204.lcv, Zeile 2: LNCV 999 außerhalb von 0 bis 128")),
             qPrintable(boxen.shown()[0].text));
    QCOMPARE(int(XY[3][1].ADR2), 22); // the elements after it come in as usual
}

void TestOvImport::moduldateiOhneAdressen_data() {
    QTest::addColumn<QByteArray>("ende"); // the file ends before this text; "" empty
    QTest::addColumn<QString>("fehlt");   // "": nothing the import takes is missing
    QTest::newRow("abgeschnitten") << QByteArray(" 32=") << "es fehlen die LNCVs 32, 33, aus denen";
    QTest::newRow("am Zeilenende abgeschnitten")
        << QByteArray(" 30=") << "es fehlen die LNCVs 31, 32, 33, aus denen";
    QTest::newRow("nur der Kopf") << QByteArray("  0=") << "es fehlen die LNCVs 31, 32, 33, aus denen";
    QTest::newRow("leer") << QByteArray() << "es fehlen die LNCVs 31, 32, 33, aus denen";
    QTest::newRow("keine Textdatei") << QByteArray("<binär>") << "es fehlen die LNCVs 31, 32, 33, aus denen";
    // Cut after the addresses: the import takes nothing else from the file.
    QTest::newRow("nach den Adressen abgeschnitten") << QByteArray(" 35=") << QString();
}

void TestOvImport::moduldateiOhneAdressen() {
    // A module file of the panel product that ends before the LNCVs an
    // element takes its addresses from is reported with its name and what
    // is missing; the element comes without those addresses.
    QFETCH(QByteArray, ende);
    QFETCH(QString, fehlt);
    const QString datei = kopie() + QStringLiteral("45890_204.LCV");
    const QByteArray ganz = dateiInhalt(datei);
    QVERIFY(dateiSchreiben(datei, ende.isEmpty()      ? QByteArray()
                                  : ende == "<binär>" ? QByteArray("\x01\xfe\xff\x7f\x1b PK\x03\x04\0\0", 12)
                                                      : ganz.left(ganz.indexOf(ende))));
    ScriptedMsgBox boxen({vbOK});
    QVERIFY(Load_ov_edit_file(kopie(), QStringLiteral("anlage.plt")));
    QCOMPARE(art(4, 2), 501);
    if (fehlt.isEmpty()) {
        QCOMPARE(boxen.shown().size(), 0);
        QCOMPARE(int(XY[4][2].ADR3), 40000 - 65536);
        return;
    }
    QCOMPARE(boxen.shown().size(), 1);
    const QString text = boxen.shown()[0].text;
    QVERIFY2(text.contains(QStringLiteral("Die Datei %1 ist unvollständig: %2").arg(datei, fehlt)) &&
                 text.contains(QStringLiteral("die Zelle (4, 2) ihre Adressen nimmt; sie bleiben 0.")),
             qPrintable(text));
    QCOMPARE(int(XY[4][2].ADR3), 0);
    QCOMPARE(int(XY[3][1].ADR2), 22); // the elements after it come in as usual
}

void TestOvImport::dateiOhneElementeBehaeltDenPlan() {
    // A file without an element line gives no plan: it is reported, and the
    // open plan is neither replaced nor given up.
    SetzePultElementBei(2, 2, katalogIndex(1));
    Geaendert = 0;
    schreiben(QStringLiteral("leer.plt"), QStringLiteral("PultdimensionenX: 8\r\nPultdimensionenY: 5\r\n"));
    int abgeloest = 0;
    ScriptedMsgBox boxen({vbOK});
    const OVEditErgebnis e = OV_Edit_importieren(kopie(), QStringLiteral("leer.plt"), [&] { ++abgeloest; });
    QVERIFY(e.gelesen);
    QVERIFY(!e.planErsetzt);
    QCOMPARE(abgeloest, 0);
    QCOMPARE(boxen.shown().size(), 1);
    QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Fehler beim Laden"));
    QCOMPARE(boxen.shown()[0].text,
             QStringLiteral("Die Datei ") + kopie() +
                 QStringLiteral("leer.plt enthält keine lesbare Anlage und wurde nicht "
                                "importiert."));
    QCOMPARE(Pult().Cols(), 31);
    QCOMPARE(int(DimensionenX), 30);
    QCOMPARE(art(2, 2), 1);
    QCOMPARE(Geaendert, int16_t(0));
}

void TestOvImport::planDateiLeerOderAbgeschnitten_data() {
    // The editor file of the tests, emptied, damaged or cut.
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("fehler"); // the fault reported first, "": none
    QTest::addColumn<bool>("ersetzt");   // the open plan was replaced
    QTest::addColumn<int>("element31");  // the element of cell (3, 1) after the import
    const QByteArray ganz = dateiInhalt(testDataFolder() + QStringLiteral("ovimport/anlage.plt"));
    const auto bis = [&](const char* text, int weniger = 0) {
        const qsizetype p = ganz.indexOf(text);
        return p < 0 ? QByteArray("<nicht gefunden>") : ganz.left(ganz.indexOf("\r\n", p) + 2 - weniger);
    };
    // Without an element line nothing is placed: reported, the open plan stays.
    QTest::newRow("leer") << QByteArray() << QString() << false << 101;
    QTest::newRow("nur Kommentare") << QByteArray("; Stellpult\r\n/ leer\r\n") << QString() << false << 101;
    QTest::newRow("keine Textdatei") << QByteArray("\x01\xfe\xff\x7f\x1b PK\x03\x04\0\0", 12)
                                     << "ohne \":\" übergangen: Zeile 1." << false << 101;
    QTest::newRow("abgeschnitten vor dem ersten Element")
        << bis("PultdimensionenY") << QString() << false << 101;
    QTest::newRow("abgeschnitten im Planmaß") << bis("PultdimensionenY", 3) << "Zeile 5:" << false << 101;
    // Cut inside an element line before its fourth field: too few fields,
    // reported with its line; after it, nothing the import takes is lost.
    QTest::newRow("abgeschnitten in einem Element")
        << bis("XY: 3, 1, 201", 10) << "Zeile 8:" << true << LeerIDX;
    QTest::newRow("abgeschnitten im Rest einer Elementzeile")
        << bis("XY: 3, 1, 201", 5) << QString() << true << 201;
    // The file gives no count of its elements and no end mark: cut after
    // a whole element line, it is taken as it stands.
    QTest::newRow("abgeschnitten nach einem Element") << bis("XY: 3, 1, 201") << QString() << true << 201;
    QTest::newRow("abgeschnitten nach einem Element, nur LF")
        << QByteArray(bis("XY: 3, 1, 201")).replace("\r\n", "\n") << QString() << true << 201;
}

void TestOvImport::planDateiLeerOderAbgeschnitten() {
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, fehler);
    QFETCH(bool, ersetzt);
    QFETCH(int, element31);
    SetzePultElementBei(3, 1, katalogIndex(101));
    Geaendert = 0;
    QVERIFY(dateiSchreiben(kopie() + QStringLiteral("p.plt"), inhalt));
    ScriptedMsgBox boxen({vbOK, vbOK});
    const OVEditErgebnis e = OV_Edit_importieren(kopie(), QStringLiteral("p.plt"));
    QCOMPARE(e.planErsetzt, ersetzt);
    QCOMPARE(boxen.shown().size(), int(!fehler.isEmpty()) + int(!ersetzt));
    if (!fehler.isEmpty())
        QVERIFY2(boxen.shown()[0].text.contains(fehler), qPrintable(boxen.shown()[0].text));
    if (!ersetzt)
        QCOMPARE(boxen.shown().last().text,
                 QStringLiteral("Die Datei ") + kopie() +
                     QStringLiteral("p.plt enthält keine lesbare Anlage und wurde nicht importiert."));
    QCOMPARE(int(DimensionenX), ersetzt ? 6 : 30);
    QCOMPARE(element31 == LeerIDX ? int(XY[3][1].ElementIDX) : art(3, 1), element31);
    QCOMPARE(int(Geaendert), ersetzt ? 1 : 0);
}

// ---------------------------------------------------------------- routes

void TestOvImport::decodeVal_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("vollstaendig");
    QTest::addColumn<QStringList>("felder");
    QTest::newRow("Rest mit Kommas") << "3, a, b" << 2 << true << QStringList{"3", " a, b"};
    QTest::newRow("leere Felder") << ",," << 3 << true << QStringList{"", "", ""};
    QTest::newRow("genau") << "1,2,3" << 3 << true << QStringList{"1", "2", "3"};
    QTest::newRow("zu kurz: alte Felder bleiben") << "7" << 3 << false << QStringList{"x", "y", "z"};
    QTest::newRow("ein Feld") << "a,b" << 1 << true << QStringList{"a,b"};
}

void TestOvImport::decodeVal() {
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(bool, vollstaendig);
    QFETCH(QStringList, felder);
    QStringList f{"x", "y", "z"};
    QCOMPARE(decode_val(text, n, f), vollstaendig);
    QCOMPARE(f.mid(0, n), felder);
}

void TestOvImport::fahrstrassen_data() {
    zeilenendenZeilen();
}

void TestOvImport::fahrstrassen() {
    QFETCH(QByteArray, zeilenende);
    dateienUmschreiben(kopie(), zeilenende);
    OVFS[50].Name = QStringLiteral("von früher"); // not named by the file: kept
    OVFS[3].Mag[1][0] = 990;                      // named: starts empty
    ScriptedMsgBox boxen({vbOK});
    QVERIFY(OVFS_Datei_lesen(kopie() + QStringLiteral("fahrstr.plt")));
    // The one incomplete line is reported with its number and left out.
    QCOMPARE(boxen.shown().size(), 1);
    QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("Zeile 19")));
    QCOMPARE(int(OVFS[4].RM[0]), 0);

    QCOMPARE(PultName, QStringLiteral("Bahnhofs"));
    QCOMPARE(int(PultProgJahr), 2019);
    QCOMPARE(int(PultProgTag), 45);
    QCOMPARE(int(PultProgZeit), 730);
    QCOMPARE(int(Fahrstrassenanzahl), 3);
    QCOMPARE(OVFS[1].Name, QStringLiteral(" Einfahrt Gleis 1"));
    QCOMPARE(OVFS[2].Name, QStringLiteral(" Ausfahrt, Richtung Nord"));
    QCOMPARE(OVFS[3].Name, QStringLiteral(" Block Süd"));
    QCOMPARE(OVFS[50].Name, QStringLiteral("von früher"));
    QCOMPARE(befehle(3, 1), QList<int>{});
    QCOMPARE(int(OVFS[1].RM[3]), 3);
    QCOMPARE(int(OVFS[1].RM[4]), 7);

    // 128 sets route 1; 122 between its commands is skipped; 0 ends the side.
    QCOMPARE(befehle(1, 0), (QList<int>{120, 131, 141}));
    QCOMPARE(befehle(1, 1), (QList<int>{151})); // up to the next start entry
    QCOMPARE(befehle(3, 0), (QList<int>{170})); // 129: "belegt" of address 12
    // The second module file (upper-case extension); 211 after the end is not a command.
    QCOMPARE(befehle(2, 0), (QList<int>{201, 210}));
    QCOMPARE(befehle(2, 1), QList<int>{});
    // 999 matches no route: 180 and 301 after it belong to none; the module
    // 45910 beside the route modules is not read.
    for (int r = 0; r <= OVFS_MAX; ++r)
        for (int s = 0; s < 2; ++s)
            for (int v : befehle(r, s))
                QVERIFY(v != 180 && v != 301 && v != 990);
    QCOMPARE(int(OVFS[1].Mag[0][3]), 0);
}

void TestOvImport::fahrstrassenDialog() {
    {
        ScriptedFileDialog dialog({QString()});
        Load_OVFS();
        QCOMPARE(dialog.shown().size(), 1);
        QCOMPARE(dialog.shown()[0].titel, QString());
        QCOMPARE(dialog.shown()[0].filter, QStringLiteral("PLT Dateien (*.plt)|*.plt|"));
        QCOMPARE(dialog.shown()[0].modus, 0);
        QVERIFY(OVFS[1].Name.isEmpty());
    }
    ScriptedFileDialog dialog({kopie() + QStringLiteral("fahrstr.plt")});
    ScriptedMsgBox boxen({vbOK});
    Load_OVFS();
    QCOMPARE(befehle(1, 0), (QList<int>{120, 131, 141}));
    // A new plan empties the imported routes.
    neues_pult_setzen();
    QVERIFY(OVFS[1].Name.isEmpty());
    QCOMPARE(befehle(1, 0), QList<int>{});
    QVERIFY(PultName.isEmpty());
}

void TestOvImport::zweiterImportBeginntBenannteLeer() {
    ScriptedMsgBox boxen({vbOK});
    QVERIFY(OVFS_Datei_lesen(kopie() + QStringLiteral("fahrstr.plt")));
    QCOMPARE(befehle(3, 0), (QList<int>{170}));
    // A second panel names route 3 anew with a trigger none of its module
    // files starts: every command shown comes from this file, none. Its
    // module starts route 1's trigger, but route 1 is not named here: it
    // keeps the first import's commands.
    QTemporaryDir zweiter;
    const QString o = zweiter.path() + QLatin1Char('/');
    QVERIFY(
        dateiSchreiben(o + QStringLiteral("zwei.plt"),
                       toCp1252(QStringLiteral("PultName: Zwei\r\nFahrstraßenanzahl: 1\r\nFS_Name: 3, Neu\r\n"
                                               "FS_Rückmeldeadressen: 3, 0, 77\r\n"
                                               "FS_Rückmeldeadressen: 3, 1, 2\r\n"))));
    QVERIFY(dateiSchreiben(o + QStringLiteral("45900_1.lcv"), fahrstrassenModul({128, 120, 0})));
    QVERIFY(OVFS_Datei_lesen(o + QStringLiteral("zwei.plt")));
    QCOMPARE(OVFS[3].Name, QStringLiteral(" Neu"));
    QCOMPARE(befehle(3, 0), QList<int>{});
    QCOMPARE(befehle(3, 1), QList<int>{});
    QCOMPARE(int(OVFS[3].RM[1]), 2);
    QCOMPARE(OVFS[1].Name, QStringLiteral(" Einfahrt Gleis 1"));
    QCOMPARE(befehle(1, 0), (QList<int>{120, 131, 141}));
    QCOMPARE(befehle(2, 0), (QList<int>{201, 210}));
    // The panel's data: what this file gives, the rest as the last file gave it.
    QCOMPARE(PultName, QStringLiteral(" Zwei"));
    QCOMPARE(int(PultProgJahr), 2019);
    QCOMPARE(int(Fahrstrassenanzahl), 1);
}

void TestOvImport::zweiterImportLaesstUngenannteRouten() {
    // Route r (1..16): set by address 20 + r "frei", released by 60 + r
    // "belegt"; commands (100 + r) "rot", (200 + r) "grün" and (300 + r) "rot".
    QString plt = QStringLiteral("PultName: Erste\r\nFahrstraßenanzahl: 16\r\n");
    std::array<int16_t, 2048> lncv{};
    const size_t n = lncv.size();
    size_t k = 0;
    for (int r = 1; r <= 16; ++r) {
        plt += QStringLiteral("FS_Name: %1, Route %1\r\n").arg(r);
        for (const auto& [j, v] : {std::pair{0, 20 + r}, {1, 2}, {2, 60 + r}, {3, 3}})
            plt += QStringLiteral("FS_Rückmeldeadressen: %1, %2, %3\r\n").arg(r).arg(j).arg(v);
        for (int v :
             {(20 + r) * 10 + 8, (100 + r) * 10, (200 + r) * 10 + 1, 0, (60 + r) * 10 + 9, (300 + r) * 10, 0})
            lncv[k++] = int16_t(v);
    }
    QTemporaryDir erster, zweiter;
    const QString o1 = erster.path() + QLatin1Char('/'), o2 = zweiter.path() + QLatin1Char('/');
    QVERIFY(dateiSchreiben(o1 + QStringLiteral("erste.plt"), toCp1252(plt)));
    QVERIFY(dateiSchreiben(o1 + QStringLiteral("45900_1.lcv"), lncvText(4590, lncv, int(n), QString())));
    ScriptedMsgBox boxen;
    QVERIFY(OVFS_Datei_lesen(o1 + QStringLiteral("erste.plt")));
    const auto erste = OVFS;
    QCOMPARE(befehle(5, 0), (QList<int>{1050, 2051}));
    QCOMPARE(befehle(5, 1), QList<int>{3050});

    // The second panel names route 5 alone, set by address 90 "frei" only.
    // Its module sets route 5, and starts the triggers of routes 7 and 5's
    // old release, which this file does not name.
    QVERIFY(dateiSchreiben(o2 + QStringLiteral("zweite.plt"),
                           toCp1252(QStringLiteral("Fahrstraßenanzahl: 1\r\nFS_Name: 5, Neu\r\n"
                                                   "FS_Rückmeldeadressen: 5, 0, 90\r\n"
                                                   "FS_Rückmeldeadressen: 5, 1, 2\r\n"))));
    QVERIFY(dateiSchreiben(o2 + QStringLiteral("45900_7.lcv"),
                           fahrstrassenModul({908, 4000, 0, 278, 4010, 0, 659, 4020, 0})));
    QVERIFY(OVFS_Datei_lesen(o2 + QStringLiteral("zweite.plt")));
    QCOMPARE(boxen.shown().size(), 0);
    QCOMPARE(OVFS[5].Name, QStringLiteral(" Neu"));
    QCOMPARE(OVFS[5].RM, (std::array<int16_t, 5>{90, 2, 0, 0, 0}));
    QCOMPARE(befehle(5, 0), QList<int>{4000});
    QCOMPARE(befehle(5, 1), QList<int>{});
    for (int r = 0; r <= OVFS_MAX; ++r) {
        if (r == 5) continue;
        QCOMPARE(OVFS[size_t(r)].Name, erste[size_t(r)].Name);
        QCOMPARE(OVFS[size_t(r)].RM, erste[size_t(r)].RM);
        QCOMPARE(OVFS[size_t(r)].Mag, erste[size_t(r)].Mag);
    }
    QCOMPARE(befehle(7, 0), (QList<int>{1070, 2071}));
    QCOMPARE(PultName, QStringLiteral(" Erste"));
}

void TestOvImport::fahrstrassenModulMitLesefehler_data() {
    QTest::addColumn<QByteArray>("eintrag"); // between the commands 131 and 141 of route 3
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Index jenseits des Moduls")
        << QByteArray("9999=     5") << "Zeile 2: LNCV 9999 außerhalb von 0 bis 2048";
    QTest::newRow("Wert für keinen Zahlentyp")
        << QByteArray("   5= 99999999999") << "Zeile 2: LNCV 5 = 99999999999 außerhalb von 0 bis 65535";
    QTest::newRow("negativer Wert") << QByteArray("   5= -141")
                                    << "Zeile 2: LNCV 5 = -141 außerhalb von 0 bis 65535";
}

void TestOvImport::fahrstrassenModulMitLesefehler() {
    // An entry the module cannot hold is reported with the file and its
    // line, and the entries after it are read; the side it was in may be
    // cut, so it keeps what it had (here nothing), and a second text of the
    // import's box names the file and the route.
    QFETCH(QByteArray, eintrag);
    QFETCH(QString, meldung);
    QTemporaryDir d;
    const QString o = d.path() + QLatin1Char('/');
    QVERIFY(dateiSchreiben(o + QStringLiteral("r.plt"),
                           toCp1252(QStringLiteral("Fahrstraßenanzahl: 1\r\nFS_Name: 3, Drei\r\n"
                                                   "FS_Rückmeldeadressen: 3, 0, 12\r\n"
                                                   "FS_Rückmeldeadressen: 3, 1, 2\r\n"))));
    QVERIFY(
        dateiSchreiben(o + QStringLiteral("45900_1.lcv"),
                       "4590:\r\n  0=   128 ;   1=   120 ;   2=   131 ;" + eintrag + " ;   3=   141 \r\n"));
    ScriptedMsgBox boxen({vbOK});
    QVERIFY(OVFS_Datei_lesen(o + QStringLiteral("r.plt")));
    QCOMPARE(boxen.shown().size(), 1);
    QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Orta Velo - Fahrstraßen"));
    const QStringList texte = boxen.shown()[0].text.split(QStringLiteral("\r\n"));
    QCOMPARE(texte.size(), 2);
    QVERIFY2(
        texte[0].contains(QStringLiteral("Datei %1, %2").arg(o + QStringLiteral("45900_1.lcv"), meldung)),
        qPrintable(texte[0]));
    QVERIFY2(texte[1].contains(
                 QStringLiteral("Die Datei 45900_1.lcv konnte nicht ganz gelesen werden. Diese Fahrstraße "
                                "behält ihre bisherigen Befehle: 3 (Drei).")),
             qPrintable(texte[1]));
    QCOMPARE(befehle(3, 0), QList<int>{});
}

void TestOvImport::fahrstrassenModulUnlesbar_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("meldung");
    const QByteArray kopf = "// Testmodul //\r\n!: Stellpult\r\n4590:\r\n";
    QTest::newRow("leer") << QByteArray() << "Die Datei 45900_1.lcv enthält keine LNCVs";
    QTest::newRow("keine Textdatei") << QByteArray("\x01\xfe\xff\x7f\x1b PK\x03\x04\0\0", 12)
                                     << "Die Datei 45900_1.lcv enthält keine LNCVs";
    QTest::newRow("nur der Kopf") << kopf << "Die Datei 45900_1.lcv enthält keine LNCVs";
    QTest::newRow("am Zeilenende abgeschnitten")
        << kopf + "  0=   128 ;  1=   120 ;  2=   131 \r\n"
        << "Die Datei 45900_1.lcv ist unvollständig: es fehlen die LNCVs 3 bis 2047";
    // Cut inside route 1's commands: what came of it cannot be told whole.
    QTest::newRow("abgeschnitten")
        << kopf + "  0=   128 ;  1=   120 ;  2=   131 ;"
        << "Die Datei 45900_1.lcv ist unvollständig: es fehlen die LNCVs 3 bis 2047";
}

void TestOvImport::fahrstrassenModulUnlesbar() {
    // A second import of the panel's routes whose first route module file
    // is empty, no text, only its head or cut short: it is reported with its
    // name. The routes whose commands it holds keep what the first import
    // gave them, and the report names them; the other module file's routes
    // come as usual.
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, meldung);
    {
        ScriptedMsgBox boxen({vbOK});
        QVERIFY(OVFS_Datei_lesen(kopie() + QStringLiteral("fahrstr.plt")));
    }
    const auto erste = OVFS;
    QCOMPARE(befehle(1, 0), (QList<int>{120, 131, 141}));
    QVERIFY(dateiSchreiben(kopie() + QStringLiteral("45900_1.lcv"), inhalt));
    QVERIFY(dateiSchreiben(kopie() + QStringLiteral("45900_2.LCV"), fahrstrassenModul({209, 211, 0})));
    ScriptedMsgBox boxen({vbOK});
    QVERIFY(OVFS_Datei_lesen(kopie() + QStringLiteral("fahrstr.plt")));
    QCOMPARE(boxen.shown().size(), 1); // line 19 of the route file, then the module file
    QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Orta Velo - Fahrstraßen"));
    const QStringList texte = boxen.shown()[0].text.split(QStringLiteral("\r\n"));
    QCOMPARE(texte.size(), 2);
    QVERIFY2(texte[0].contains(QStringLiteral("Zeile 19")), qPrintable(texte[0]));
    const QString text = texte[1];
    QVERIFY2(text.contains(meldung + QStringLiteral(". Diese Fahrstraßen behalten ihre bisherigen Befehle: "
                                                    "1 (Einfahrt Gleis 1), 3 (Block Süd).")),
             qPrintable(text));
    for (const int r : {1, 3})
        QCOMPARE(OVFS[size_t(r)].Mag, erste[size_t(r)].Mag);
    QCOMPARE(befehle(2, 0), QList<int>{211});
}

void TestOvImport::routendateiMitFehlern_data() {
    QTest::addColumn<QString>("inhalt");
    QTest::addColumn<int>("boxen");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QList<int>>("befehle"); // of route 1, side 0, after the import
    const QString namen = QStringLiteral("FS_Name: 1, Eins\r\nFS_Rückmeldeadressen: 1, 0, 12\r\n"
                                         "FS_Rückmeldeadressen: 1, 1, 2\r\n");
    // Without the count the file names its routes without commands.
    QTest::newRow("ohne Fahrstraßenanzahl") << namen << 0 << QString() << QList<int>{};
    // A line it cannot use is named, with the others of the file, in one
    // report with the file and its line; the rest of the file and the
    // module files are read.
    const QList<int> mit{120, 131, 141};
    const QString kopf = QStringLiteral("Fahrstraßenanzahl: 1\r\n") + namen;
    QTest::newRow("Zeile ohne Doppelpunkt")
        << kopf + QStringLiteral("kaputt\r\n") << 1 << "ohne \":\" übergangen: Zeile 5." << mit;
    QTest::newRow("Fahrstraße 101")
        << kopf + QStringLiteral("FS_Name: 101, zu hoch\r\n") << 1
        << "r.plt, Zeile 5: Fahrstraße 101 außerhalb von 0 bis 100; die Zeile wird "
           "nicht übernommen."
        << mit;
    QTest::newRow("Index 5") << kopf + QStringLiteral("FS_Rückmeldeadressen: 1, 5, 3\r\n") << 1
                             << "r.plt, Zeile 5: Rückmeldeindex 5 außerhalb von 0 bis 4" << mit;
    QTest::newRow("negative Fahrstraße") << kopf + QStringLiteral("FS_Name: -1, x\r\n") << 1
                                         << "r.plt, Zeile 5: Fahrstraße -1 außerhalb von 0 bis 100" << mit;
    QTest::newRow("negative Rückmeldeadresse")
        << kopf + QStringLiteral("FS_Rückmeldeadressen: 1, 0, -12\r\n") << 1
        << "r.plt, Zeile 5: Rückmeldeadresse -12 außerhalb von 0 bis 32767" << mit;
    QTest::newRow("Rückmeldeadresse zu groß")
        << kopf + QStringLiteral("FS_Rückmeldeadressen: 1, 0, 99999999999\r\n") << 1
        << "r.plt, Zeile 5: Rückmeldeadresse 99999999999 außerhalb von 0 bis 32767" << mit;
    // A line with too few fields is left out; reading goes on.
    QTest::newRow("Name ohne Komma") << QStringLiteral("Fahrstraßenanzahl: 1\r\n") + namen +
                                            QStringLiteral("FS_Name: 2\r\n")
                                     << 1 << "Zeile 5" << QList<int>{120, 131, 141};
}

void TestOvImport::routendateiMitFehlern() {
    QFETCH(QString, inhalt);
    QFETCH(int, boxen);
    QFETCH(QString, meldung);
    QFETCH(QList<int>, befehle);
    OVFS[1].Mag[0][0] = 55; // from an earlier import
    schreiben(QStringLiteral("r.plt"), inhalt);
    ScriptedMsgBox b({vbOK, vbOK});
    OVFS_Datei_lesen(kopie() + QStringLiteral("r.plt"));
    QCOMPARE(b.shown().size(), boxen);
    if (boxen > 0) {
        QVERIFY2(b.shown()[0].text.contains(meldung), qPrintable(b.shown()[0].text));
        QCOMPARE(b.shown()[0].titel, QStringLiteral("Orta Velo - Fahrstraßen"));
    }
    if (boxen > 1)
        QVERIFY2(b.shown()[1].text.contains(QStringLiteral(
                     "Die Datei r.plt wurde nicht ganz gelesen, die Fahrstraßenmodule daher nicht. "
                     "Diese Fahrstraße behält ihre bisherigen Befehle: 1 (Eins).")),
                 qPrintable(b.shown()[1].text));
    // What was read before an error stays; the module files are read only
    // after a complete file that names the route count.
    QCOMPARE(OVFS[1].Name, QStringLiteral(" Eins"));
    QCOMPARE(int(OVFS[1].RM[0]), 12);
    QCOMPARE(::befehle(1, 0), befehle);
    QVERIFY(OVFS[2].Name.isEmpty());
}

void TestOvImport::routendateiUnvollstaendig_data() {
    // The route file of the tests (count 3, routes 1 to 3 named before their
    // triggers), cut, emptied or damaged.
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("meldung");     // the one report, after "Die Datei <file>"; "": none
    QTest::addColumn<QList<int>>("befehle1"); // route 1, side 0, after the import
    QTest::addColumn<QString>("name2");       // route 2's name after the import
    const QByteArray ganz = dateiInhalt(testDataFolder() + QStringLiteral("ovimport/fahrstr.plt"));
    // The file up to the end of the line holding `text`, less `weniger` bytes.
    const auto bis = [&](const char* text, int weniger = 0) {
        const qsizetype p = ganz.indexOf(text);
        return p < 0 ? QByteArray("<nicht gefunden>") : ganz.left(ganz.indexOf("\r\n", p) + 2 - weniger);
    };
    const QByteArray kopf = bis("PultProgZeit");
    const QList<int> ohne{55}, mit{120, 131, 141};
    const QString vorher = QStringLiteral("von früher");
    const QString keine = QStringLiteral(" enthält keine Fahrstraßen.");
    QTest::newRow("leer") << QByteArray() << keine << ohne << vorher;
    QTest::newRow("nur Kommentare") << QByteArray("; Fahrstra\xdf"
                                                  "en\r\n\r\n/ leer\r\n")
                                    << keine << ohne << vorher;
    QTest::newRow("nur der Kopf") << kopf << keine << ohne << vorher;
    QTest::newRow("nur der Kopf, nur LF")
        << QByteArray(kopf).replace("\r\n", "\n") << keine << ohne << vorher;
    QTest::newRow("keine Textdatei, mit Doppelpunkt")
        << QByteArray("\x01\xfe:\xff\x7f\x1b PK\x03\x04\0\0", 13) << keine << ohne << vorher;
    QTest::newRow("Kopf mit Fahrstraßenanzahl")
        << bis("anzahl") << " ist unvollständig: sie gibt 3 Fahrstraßen an und enthält keine." << ohne
        << vorher;
    // Cut at a line end among the names: the routes named are read, with
    // their commands; the others keep what they had.
    const QString nurZwei = QStringLiteral(
        " ist unvollständig: sie gibt 3 Fahrstraßen an und enthält nur 2. Was sie enthält, wurde "
        "gelesen.");
    QTest::newRow("abgeschnitten nach einer Zeile")
        << bis("FS_Name: 2") << nurZwei << QList<int>{} << " Ausfahrt, Richtung Nord";
    QTest::newRow("abgeschnitten nach einer Zeile, nur CR")
        << QByteArray(bis("FS_Name: 2")).replace("\r\n", "\r") << nurZwei << QList<int>{}
        << " Ausfahrt, Richtung Nord";
    // Cut inside a line: the name as far as it goes.
    QTest::newRow("abgeschnitten in einer Zeile")
        << bis("FS_Name: 2", 14) << nurZwei << QList<int>{} << " Ausfahrt, R";
    // Whole files are read without a report; a count of 0 declares no route.
    QTest::newRow("ganz, nur CR") << QByteArray(ganz).replace("\r\n", "\r") << QString() << mit
                                  << " Ausfahrt, Richtung Nord";
    QTest::newRow("abgeschnitten, UTF-8 mit Byte-Order-Mark")
        << utf8MitMarke(bis("FS_Name: 2")) << nurZwei << QList<int>{} << " Ausfahrt, Richtung Nord";
    QTest::newRow("keine Fahrstraße, Anzahl 0") << QByteArray("PultName: Leer\r\nFahrstra\xdf"
                                                              "enanzahl: 0\r\n")
                                                << QString() << ohne << vorher;
}

void TestOvImport::routendateiUnvollstaendig() {
    // A route file read as nothing, or one that ends before the routes its
    // count gives, is reported with its name; what it holds is read, and the
    // routes it does not name keep what an earlier import gave them.
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, meldung);
    QFETCH(QList<int>, befehle1);
    QFETCH(QString, name2);
    OVFS[1].Mag[0][0] = 55;
    OVFS[2].Name = QStringLiteral("von früher");
    QVERIFY(dateiSchreiben(kopie() + QStringLiteral("r.plt"), inhalt));
    ScriptedMsgBox boxen({vbOK});
    QVERIFY(OVFS_Datei_lesen(kopie() + QStringLiteral("r.plt")));
    if (meldung.isEmpty()) {
        // the whole file's one faulty line (19), nothing else
        QVERIFY(boxen.shown().size() <= 1);
        for (const ShownBox& b : boxen.shown())
            QVERIFY2(b.text.contains(QStringLiteral("Zeile 19")), qPrintable(b.text));
    } else {
        QCOMPARE(boxen.shown().size(), 1);
        const ShownBox& box = boxen.shown()[0];
        QCOMPARE(box.titel, QStringLiteral("Orta Velo - Fahrstraßen"));
        QVERIFY2(
            box.text.contains(QStringLiteral("Die Datei ") + kopie() + QStringLiteral("r.plt") + meldung),
            qPrintable(box.text));
    }
    QCOMPARE(befehle(1, 0), befehle1);
    QCOMPARE(OVFS[2].Name, name2);
    // Route 3 is named after the cuts: only a whole file gives it its commands.
    const bool ganz = befehle1 == QList<int>{120, 131, 141};
    QCOMPARE(befehle(3, 0), ganz ? QList<int>{170} : QList<int>{});
}

void TestOvImport::startEintragOhneFahrstrasseUndUeberlauf() {
    // 102 commands on one side: an error that ends the reading of the module files.
    std::array<int16_t, 2048> lncv{};
    lncv[0] = 128;
    for (int i = 1; i <= 102; ++i)
        lncv[size_t(i)] = 120;
    QVERIFY(dateiSchreiben(kopie() + QStringLiteral("45900_0.lcv"), lncvText(4590, lncv, 2048, QString())));
    OVFS[2].Name = QStringLiteral(" Ausfahrt");
    OVFS[2].Mag[0][0] = 50;
    ScriptedMsgBox boxen({vbOK});
    QVERIFY(OVFS_Datei_lesen(kopie() + QStringLiteral("fahrstr.plt")));
    QCOMPARE(boxen.shown().size(), 1);
    const QStringList texte = boxen.shown()[0].text.split(QStringLiteral("\r\n"));
    QCOMPARE(texte.size(), 3);
    QVERIFY(texte[0].contains(QStringLiteral("Zeile 19")));
    QVERIFY(texte[1].contains(QStringLiteral("mehr als 101 Befehle")));
    // The files after it (in name order) are not read: the routes named
    // keep what they had, route 1 with its overflowing side among them, and
    // the report names them.
    const QString text = texte[2];
    QVERIFY2(
        text.contains(QStringLiteral("Mit der Datei 45900_0.lcv endete das Lesen der Fahrstraßenmodule. "
                                     "Diese Fahrstraßen behalten ihre bisherigen Befehle: 1 (Einfahrt Gleis "
                                     "1), 2 (Ausfahrt, Richtung Nord), 3 (Block Süd).")),
        qPrintable(text));
    QCOMPARE(befehle(1, 0), QList<int>{});
    QCOMPARE(befehle(2, 0), QList<int>{50});
}

void TestOvImport::pultName_data() {
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<QString>("name");
    QTest::newRow("lang: 8 nach dem ersten Zeichen") << "PultName: Hauptbahnhof"
                                                     << "Hauptbah";
    QTest::newRow("kurz: unverändert") << "PultName: Nord"
                                       << " Nord";
    QTest::newRow("genau 8") << "PultName: Bahnhof"
                             << " Bahnhof";
}

void TestOvImport::pultName() {
    QFETCH(QString, zeile);
    QFETCH(QString, name);
    schreiben(QStringLiteral("n.plt"), zeile + QStringLiteral("\r\nFS_Name: 1, Eins\r\n"));
    ScriptedMsgBox boxen;
    QVERIFY(OVFS_Datei_lesen(kopie() + QStringLiteral("n.plt")));
    QCOMPARE(PultName, name);
}

QTEST_MAIN(TestOvImport)
#include "test_ovimport.moc"
