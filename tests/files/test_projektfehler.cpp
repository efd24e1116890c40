#include "app/zustand.h"
#include "dateifixture.h"
#include "support/testsupport.h"

#include "base/dialoge.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "base/pfade.h"
#include "base/sicherschreiben.h"
#include "files/lncvdatei.h"
#include "files/projekt.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "routes/fs.h"
#include "stations/bhf.h"

#include <QPoint>
#include <QSignalSpy>
#include <QtTest>

#include <array>
#include <tuple>

namespace {
// A hand-written project of `dimX` × 1 cells as a whole file holds it: the
// plan size before and the station count line after the lines given.
QByteArray ganzesProjekt(const QByteArray& zeilen, int dimX = 1) {
    return "DimensionenX: " + QByteArray::number(dimX) + "\r\nDimensionenY: 1\r\n" + zeilen +
           "Bhf_Anz: 0\r\n";
}

// A whole module file of a receiver (128 LNCVs) with LNCV 0 and 1 given,
// and `danach` behind its last entry.
QByteArray ganzesModul(int32_t code, int lncv0, int lncv1, const QByteArray& danach = {}) {
    std::array<int16_t, 128> lncv{};
    lncv[0] = int16_t(lncv0);
    lncv[1] = int16_t(lncv1);
    return lncvText(code, lncv, int(lncv.size()), QString()) + danach;
}
} // namespace

// Faulty, hostile and unwritable project files.
class TestProjektFehler : public QObject {
    Q_OBJECT
private slots:
    void init();
    void lesefehler_data();
    void lesefehler();
    void fehlerhafteZellzeileWirdUebergangen();
    void programmfehlerBeimPlatzieren();
    void zellzeileWieFeldleser_data();
    void zellzeileWieFeldleser();
    void fehlendeProjektdatei();
    void keineAnlage_data();
    void keineAnlage();
    void verweisAusserhalb_data();
    void verweisAusserhalb();
    void modulAngabeOhneLncvs_data();
    void modulAngabeOhneLncvs();
    void moduldateiGehtNichtUnbemerktVerloren_data();
    void moduldateiGehtNichtUnbemerktVerloren();
    void muell();
    void abgeschnitten();
    void endetVorDemAngegebenen_data();
    void endetVorDemAngegebenen();
    void moduldateiUnvollstaendig_data();
    void moduldateiUnvollstaendig();
    void zeilenEinerZelleAusserhalb_data();
    void zeilenEinerZelleAusserhalb();
    void zweiZellenEineModuldatei_data();
    void zweiZellenEineModuldatei();
    void stationNenntZelleOhneModul_data();
    void stationNenntZelleOhneModul();
    void ladenLoestAufUndSagtEs_data();
    void ladenLoestAufUndSagtEs();
    void eingang2FremdVerbunden_data();
    void eingang2FremdVerbunden();
    void speichernScheitert_data();
    void speichernScheitert();

private:
    QString golden(const QByteArray& ersetzen = {}, const QByteArray& durch = {});
    std::unique_ptr<TempProgramFolder> m_prog;
    std::unique_ptr<QTemporaryDir> m_a;
};

void TestProjektFehler::init() {
    m_prog = std::make_unique<TempProgramFolder>();
    m_a = std::make_unique<QTemporaryDir>();
    ProgVersion = QStringLiteral("1.0.0");
    loadTestCatalogueAndNewPlan();
}

// The golden project in the project folder, one text replaced; sets Pfad and File.
QString TestProjektFehler::golden(const QByteArray& ersetzen, const QByteArray& durch) {
    Pfad = m_a->path() + QLatin1Char('/');
    File = QStringLiteral("anlage.zqv");
    ordnerKopieren(testDataFolder() + QStringLiteral("golden"), Pfad);
    QByteArray b = dateiInhalt(Pfad + File);
    if (!ersetzen.isEmpty()) {
        const qsizetype p = b.indexOf(ersetzen);
        if (p >= 0)
            b.replace(p, ersetzen.size(), durch);
        else
            b = "<Ersetzung nicht gefunden>";
    }
    dateiSchreiben(Pfad + File, b);
    return Pfad + File;
}

void TestProjektFehler::lesefehler_data() {
    QTest::addColumn<QByteArray>("ersetzen");
    QTest::addColumn<QByteArray>("durch");
    QTest::addColumn<QString>("meldung"); // the one report, "%1": the file; "": none
    QTest::addColumn<int>("adr1");        // of cell (2, 1) afterwards
    const QByteArray stationen = "Bhf_Anz: 2\r\n";
    const QByteArray adresse = "XY_ADR1: 2, 1, 12";
    QTest::newRow("Zeile ohne Doppelpunkt")
        << stationen << stationen + "kaputt\r\n"
        << "In der Datei %1 wurden Zeilen ohne \":\" übergangen: Zeile 66." << 12;
    // A key the format does not have is passed over without a word.
    QTest::newRow("unbekannter Schlüssel") << stationen << stationen + "Bhf_Neu: 1\r\n" << QString() << 12;
    QTest::newRow("Zeile ohne Doppelpunkt vor den Zellen")
        << QByteArray("DimensionenY: 4\r\n") << QByteArray("DimensionenY: 4\r\nkaputt\r\n")
        << "In der Datei %1 wurden Zeilen ohne \":\" übergangen: Zeile 4." << 12;
    QTest::newRow("Planmaß nach den Zellen")
        << stationen << stationen + "DimensionenX: 9\r\n"
        << "Datei %1, Zeile 66: Planmaß nach den Zellen; die Zeile wird nicht übernommen." << 12;
    QTest::newRow("Wert zu groß") << adresse << QByteArray("XY_ADR1: 2, 1, 40000")
                                  << "Datei %1, Zeile 18: XY_ADR1 40000 außerhalb von 0 bis 32767; die Zeile "
                                     "wird nicht übernommen."
                                  << 0;
    QTest::newRow("Wert für keinen Zahlentyp") << adresse << QByteArray("XY_ADR1: 2, 1, 99999999999")
                                               << "Datei %1, Zeile 18: XY_ADR1 99999999999 außerhalb von 0 "
                                                  "bis 32767; die Zeile wird nicht übernommen."
                                               << 0;
    QTest::newRow("Wert negativ") << adresse << QByteArray("XY_ADR1: 2, 1, -5")
                                  << "Datei %1, Zeile 18: XY_ADR1 -5 außerhalb von 0 bis 32767; die Zeile "
                                     "wird nicht übernommen."
                                  << 0;
    QTest::newRow("Überlauf in einer Station")
        << QByteArray("Bhf_GleisX: 3,  0") << QByteArray("Bhf_GleisX: 3,  99999")
        << "Datei %1, Zeile 72: Planspalte 99999 außerhalb von 0 bis 99; der Wert wird nicht übernommen."
        << 12;
    QTest::newRow("Überlauf in den Grundeinstellungen")
        << QByteArray("Grundeinst.LNCV17: 8") << QByteArray("Grundeinst.LNCV17: 99999999999")
        << "Datei %1, Zeile 10: Grundeinst.LNCV17 99999999999 außerhalb von -32768 bis 32767; die Zeile wird "
           "nicht übernommen."
        << 12;
}

void TestProjektFehler::lesefehler() {
    // A line it cannot use (no key, a value outside its field, too large or
    // negative) is told once with the file and its number in the load's box,
    // and the rest of the file is read: the plan, the stations and the
    // routes after it are there, and the file keeps its name. A line with a
    // key the format does not have passes without a word. The program's own
    // save of it then loads without a word.
    QFETCH(QByteArray, ersetzen);
    QFETCH(QByteArray, durch);
    QFETCH(QString, meldung);
    QFETCH(int, adr1);
    const QString datei = golden(ersetzen, durch);
    {
        ScriptedMsgBox boxen({vbOK});
        QVERIFY(Load_plt());
        QCOMPARE(boxen.shown().size(), meldung.isEmpty() ? 0 : 1);
        if (!meldung.isEmpty()) {
            const ShownBox& box = boxen.shown()[0];
            QCOMPARE(box.titel, QStringLiteral("Anlage laden"));
            QVERIFY2(box.text.contains(meldung.arg(datei)), qPrintable(box.text));
            // A fault of the file is no fault of the program.
            QVERIFY(!QFile::exists(SchreibOrdner() + QStringLiteral("Fehler.log")));
        }
    }
    QCOMPARE(File, QStringLiteral("anlage.zqv"));
    QCOMPARE(int(DimensionenX), 5);
    QCOMPARE(int(XY[2][1].ADR1), adr1);
    QCOMPARE(int(XY[3][1].LNCV[3]), -1);
    QCOMPARE(int(XY[5][4].LNCV[0]), 14);
    QCOMPARE(int(Grundeinst.LNCV18), 12);
    QCOMPARE(Bhf[3].Name, QStringLiteral("Süd"));
    QCOMPARE(FS[12].MagBfl[5], QStringLiteral("W 7 frei"));
    QVERIFY(Save_plt());
    ScriptedMsgBox stumm;
    QVERIFY(Load_plt());
}

void TestProjektFehler::fehlerhafteZellzeileWirdUebergangen() {
    // A faulty cell line is told and places nothing; reading goes on. All
    // of them are told in the load's one box.
    golden("XY: 1, 1, 1\r\n", "XY: 7, 1, 1\r\nXY: 1, 1, x, 2, 3\r\nXY: 1, 2, 999999\r\n");
    ScriptedMsgBox boxen({vbOK});
    QVERIFY(Load_plt());
    QCOMPARE(boxen.shown().size(), 1);
    QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Anlage laden"));
    const QStringList texte = boxen.shown()[0].text.split(QStringLiteral("\r\n"));
    QCOMPARE(texte.size(), 4);
    QVERIFY2(texte[0].contains(QStringLiteral("Zeile 13: Spalte 7 außerhalb von 1 bis 5")),
             qPrintable(texte[0]));
    QVERIFY2(texte[1].contains(QStringLiteral("Zeile 14: Zu viele Felder")), qPrintable(texte[1]));
    QVERIFY2(texte[2].contains(QStringLiteral("Zeile 14: Elementnummer \"x\" ist keine Zahl")),
             qPrintable(texte[2]));
    QVERIFY2(texte[3].contains(QStringLiteral("Zeile 15: Elementnummer 999999 außerhalb")),
             qPrintable(texte[3]));
    QCOMPARE(int(XY[1][1].ElementIDX), LeerIDX);
    QCOMPARE(FS[12].MagBfl[5], QStringLiteral("W 7 frei"));
    QCOMPARE(File, QStringLiteral("anlage.zqv"));
}

void TestProjektFehler::programmfehlerBeimPlatzieren() {
    // A fault of the program while a cell's element is placed is reported
    // as the program's, under the place of placing it; the other cells are
    // placed, and the file is read on.
    golden();
    QObject kontext;
    connect(&notifier(), &Notifier::infoText, &kontext, [](int, const QString& text) {
        if (text == QStringLiteral("X= 2 Y= 1"))
            throw Laufzeitfehler(Fehlernummer::Intern, QStringLiteral("kaputt"));
    });
    ScriptedMsgBox boxen({vbOK});
    Load_plt();
    QCOMPARE(boxen.shown().size(), 1);
    QCOMPARE(boxen.shown()[0].titel, QStringLiteral("--- Programmfehler ---"));
    QVERIFY2(boxen.shown()[0].text.startsWith(QStringLiteral(
                 " Fehler in : Laden_und_Speichern : load_new_element\r\n Fehlernummer: 51 -> kaputt\r\n")),
             qPrintable(boxen.shown()[0].text));
    QCOMPARE(int(XY[3][1].LNCV[3]), -1);
    QCOMPARE(int(XY[5][4].LNCV[0]), 14);
    QCOMPARE(Bhf[3].Name, QStringLiteral("Süd"));
}

void TestProjektFehler::zellzeileWieFeldleser_data() {
    QTest::addColumn<QByteArray>("zeile"); // in the golden project
    QTest::addColumn<QByteArray>("durch"); // as it then stands
    const QByteArray adresse = "XY_ADR1: 2, 1, 12", betrieb = "XY_BETR: 3, 1, 3", element = "XY: 2, 1, 101";
    const std::tuple<const char*, QByteArray, QByteArray> zeilen[] = {
        {"Adresse wie geschrieben", adresse, adresse},
        {"Adresse ohne Blanks", adresse, "XY_ADR1:2,1,12"},
        {"führende Nullen", adresse, "XY_ADR1: 002, 01, 00012"},
        {"größte Adresse", adresse, "XY_ADR1: 2, 1, 32767"},
        {"Adresse über dem Feld", adresse, "XY_ADR1: 2, 1, 32768"},
        {"Adresse negativ", adresse, "XY_ADR1: 2, 1, -1"},
        {"Minus vor der Null", adresse, "XY_ADR1: 2, 1, -0"},
        {"zehn Ziffern", adresse, "XY_ADR1: 2, 1, 0000000012"},
        {"Spalte außerhalb", adresse, "XY_ADR1: 6, 1, 12"},
        {"Zeile 0", adresse, "XY_ADR1: 2, 0, 12"},
        {"Text nach dem Wert", adresse, "XY_ADR1: 2, 1, 12x"},
        {"vier Felder", adresse, "XY_ADR1: 2, 1, 12, 3"},
        {"Blank am Ende", adresse, "XY_ADR1: 2, 1, 12 "},
        {"Blank in der Zahl", adresse, "XY_ADR1: 2, 1, 1 2"},
        {"Pluszeichen", adresse, "XY_ADR1: 2, 1, +12"},
        {"keine Funktion", betrieb, "XY_BETR: 3, 1, -1"},
        {"Funktion unter -1", betrieb, "XY_BETR: 3, 1, -2"},
        {"Element ohne Blanks", element, "XY:2,1,101"},
        {"Element über 16 bit", element, "XY: 2, 1, 40000"},
        {"Element unter 16 bit", element, "XY: 2, 1, -40000"},
        {"Element ohne Zahl", element, "XY: 2, 1, "},
        {"Element außerhalb", element, "XY: 7, 1, 101"},
        {"Element mit Bruch", element, "XY: 2, 1, 100.6"},
    };
    for (const auto& [name, zeile, durch] : zeilen)
        QTest::newRow(name) << zeile << durch;
}

void TestProjektFehler::zellzeileWieFeldleser() {
    // A cell line in the form the program writes is read in one step.
    // Whatever form a line has, the plan and the load's report are those
    // of the field reader: the same line with a tab before each number,
    // which the field reader passes over as a blank, loads alike.
    QFETCH(QByteArray, zeile);
    QFETCH(QByteArray, durch);
    const auto laden = [&](const QByteArray& z) {
        // A folder of its own for each: the golden files are copied beside no old ones.
        m_a = std::make_unique<QTemporaryDir>();
        golden(zeile, z);
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        Load_plt();
        QStringList stand;
        for (const ShownBox& b : boxen.shown())
            stand << b.titel + QStringLiteral(": ") +
                         QString(b.text).replace(Pfad, QStringLiteral("<Ordner>/"));
        for (int x = 1; x <= DimensionenX; ++x)
            for (int y = 1; y <= DimensionenY; ++y) {
                const XYZelle& c = XY[x][y];
                QStringList felder;
                for (const int v :
                     {int(c.ArtNr), int(c.Version), int(c.ElementIDX), int(c.ADR1), int(c.ADR2), int(c.ADR3),
                      int(c.BETR), int(c.BlkZustMeld), int(c.BhfIDX), int(c.GleisIDX), int(c.STATTAUSCH1),
                      int(c.STATTAUSCH2), int(c.ADRTAUSCH), int(c.SenStat), int(c.SenX), int(c.SenY)})
                    felder << QString::number(v);
                for (const int16_t v : c.LNCV)
                    felder << QString::number(v);
                stand << QStringLiteral("(%1, %2) %3 \"%4\" %5")
                             .arg(x)
                             .arg(y)
                             .arg(felder.join(QLatin1Char(',')), Pult().textAt(y, x),
                                  Pult().cell(y, x).picture);
            }
        return stand;
    };
    QByteArray mitTab = durch;
    const qsizetype doppelpunkt = mitTab.indexOf(':');
    for (qsizetype i = mitTab.size() - 1; i >= doppelpunkt; --i)
        if (mitTab[i] == ',' || mitTab[i] == ':') mitTab.insert(i + 1, '\t');
    const QStringList schnell = laden(durch), feldleser = laden(mitTab);
    QCOMPARE(schnell.size(), feldleser.size());
    for (qsizetype i = 0; i < schnell.size(); ++i)
        QCOMPARE(schnell[i], feldleser[i]);
}

void TestProjektFehler::fehlendeProjektdatei() {
    Pfad = m_a->path() + QLatin1Char('/');
    File = QStringLiteral("fehlt.zqv");
    ScriptedMsgBox boxen({vbOK, vbOK});
    QVERIFY(!Load_plt());
    QCOMPARE(boxen.shown().size(), 2);
    QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("kann nicht gelesen werden")));
    QCOMPARE(boxen.shown()[1].titel, QStringLiteral("Fehler beim Laden"));
    QVERIFY(File.isEmpty());
}

void TestProjektFehler::keineAnlage_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("fehler"); // the fault reported before, empty: none
    QTest::newRow("leer") << QByteArray() << "";
    QTest::newRow("nur Kommentare") << QByteArray("// Kopf //\r\n; Bemerkung\r\n\r\n") << "";
    QTest::newRow("nur Kopfzeilen") << QByteArray(
                                           "DimensionenX: 7\r\nDimensionenY: 3\r\nPultOptGPLocked: 0\r\n"
                                           "Grundeinst.LNCV18: 44\r\n")
                                    << "";
    QTest::newRow("Stationen und Zellangaben ohne Zelle")
        << QByteArray("Bhf_Anz: 1\r\nBhf_Daten: 1, Neu,  0 ,  0 ,  0 ,  0 ,  0 ,  0 ,  0 ,  0 ,  0 ,  0 ,  0 "
                      ",  0 \r\n"
                      "FS_Daten: 12, Neu,  1 ,  1 ,  1 ,  0 ,  0 ,  1 \r\nXY_ADR1: 2, 1, 99\r\n")
        << "";
    QTest::newRow("Planmaß 0 vor den Zellen")
        << QByteArray("DimensionenX: 0\r\nXY: 1, 1, 1\r\n") << "Zeile 1: Planmaß";
    QTest::newRow("Planmaß 100 vor den Zellen")
        << QByteArray("DimensionenX: 3\r\nDimensionenY: 100\r\nXY: 1, 1, 1\r\n") << "Zeile 2: Planmaß";
    QTest::newRow("Planmaß riesig vor den Zellen")
        << QByteArray("DimensionenX: 99999999999\r\nXY: 1, 1, 1\r\n")
        << "Zeile 1: Planmaß 99999999999 außerhalb von 1 bis 99";
    QTest::newRow("Fremde Bytes") << QByteArray("\x01\xfe\xff\x7f\x1b PK\x03\x04") << "übergangen: Zeile 1.";
    QTest::newRow("fehlt") << QByteArray("<fehlt>") << "kann nicht gelesen werden";
}

void TestProjektFehler::keineAnlage() {
    // A file that gives no plan is reported and changes nothing: the open
    // project keeps its plan, its settings, its stations, its name and its
    // modified flag, and it is not given up.
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, fehler);
    golden();
    QVERIFY(Load_plt());
    Geaendert = 1;
    const QString pfad = Pfad;
    QTemporaryDir anderer;
    const QString ordner = anderer.path() + QLatin1Char('/');
    if (inhalt != "<fehlt>") QVERIFY(dateiSchreiben(ordner + QStringLiteral("p.zqv"), inhalt));
    int abgeloest = 0;
    ScriptedMsgBox boxen({vbOK, vbOK});
    QCOMPARE(Projekt_laden(ordner, QStringLiteral("p.zqv"), [&] { ++abgeloest; }), Ladeergebnis::KeineAnlage);
    QCOMPARE(abgeloest, 0);
    QCOMPARE(boxen.shown().size(), fehler.isEmpty() ? 1 : 2);
    if (!fehler.isEmpty()) {
        // What the file holds that cannot be used first, in the load's box.
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Anlage laden"));
        QVERIFY2(boxen.shown()[0].text.contains(fehler), qPrintable(boxen.shown()[0].text));
    }
    const ShownBox& box = boxen.shown().last();
    QCOMPARE(box.titel, QStringLiteral("Fehler beim Laden"));
    QCOMPARE(box.text, QStringLiteral("Die Datei ") + ordner +
                           QStringLiteral("p.zqv enthält keine lesbare Anlage und wurde nicht geladen."));
    QCOMPARE(box.stil, int(vbCritical | vbOKOnly));

    QCOMPARE(Pfad, pfad);
    QCOMPARE(File, QStringLiteral("anlage.zqv"));
    QCOMPARE(int(Geaendert), 1);
    QVERIFY(PultVorhanden);
    QCOMPARE(int(DimensionenX), 5);
    QCOMPARE(int(DimensionenY), 4);
    QVERIFY(PultOptGPLocked);
    QCOMPARE(int(Grundeinst.LNCV18), 12);
    QCOMPARE(int(XY[2][1].ADR1), 12);
    QCOMPARE(int(XY[3][1].LNCV[3]), -1);
    QCOMPARE(int(Bhf_Anz), 2);
    QCOMPARE(Bhf[1].Name, QStringLiteral("Nordbahnhof"));
    QCOMPARE(FS[12].MagBfl[5], QStringLiteral("W 7 frei"));
}

void TestProjektFehler::verweisAusserhalb_data() {
    QTest::addColumn<QByteArray>("ersetzen");
    QTest::addColumn<QByteArray>("durch");
    QTest::addColumn<QString>("meldung"); // the report of the line, exactly
    QTest::addColumn<QString>("folge");   // a reference it leaves without its target, resolved; "": none
    const QByteArray ende = "FS_MagBfl: 12, 5, W 7 frei\r\n";
    QTest::newRow("Fahrstraße eines Gleises")
        << ende << ende + "Bhf_EinfFS:2,1203\r\n"
        << "Zeile 82: Fahrstraße 1203 außerhalb von 0 bis 300; der Wert wird nicht übernommen."
        << "";
    QTest::newRow("Zeile einer Managerzelle")
        << QByteArray("Bhf_Daten: 1, Nordbahnhof,  3 ,  1 ,  0 ,  0 ,")
        << QByteArray("Bhf_Daten: 1, Nordbahnhof,  3 ,  1 ,  0 , -1 ,")
        << "Zeile 66: Planzeile -1 außerhalb von 0 bis 99; der Wert wird nicht übernommen."
        << "";
    // The track's module then carries a station that no longer names it.
    QTest::newRow("Spalte eines Gleises")
        << QByteArray("Bhf_GleisX: 1,  3  ,") << QByteArray("Bhf_GleisX: 1,  150  ,")
        << "Zeile 67: Planspalte 150 außerhalb von 0 bis 99; der Wert wird nicht übernommen."
        << "gibt Zellen die Aufgabe eines Bahnhofs, der sie nicht nennt: die Zelle (3, 2) für den Bahnhof 1; "
           "sie "
           "gehören zu keinem Bahnhof mehr.";
    QTest::newRow("zwei Fahrstraßen einer Station")
        << QByteArray("Bhf_AusfFS: 3,  0  , 12  , 0  ,") << QByteArray("Bhf_AusfFS: 3,  -4  , 12  , 999  ,")
        << "Zeile 75: Fahrstraße -4 außerhalb von 0 bis 300, Fahrstraße 999 außerhalb von 0 bis 300; "
           "die Werte werden nicht übernommen."
        << "";
    QTest::newRow("Bahnhof 21")
        << ende << ende + "Bhf_GleisX: 21,  0  , 0 \r\n"
        << "Zeile 82: Bahnhof 21 außerhalb von 0 bis 20; die Zeile wird nicht übernommen."
        << "";
    QTest::newRow("Bahnhof negativ")
        << QByteArray("Bhf_Daten: 3,") << QByteArray("Bhf_Daten: -1,")
        << "Zeile 71: Bahnhof -1 außerhalb von 0 bis 20; die Zeile wird nicht übernommen."
        << "ist unvollständig: die Zeilen des Bahnhofs 3 fehlen, die Fahrstraße 12 wurde gelöscht. Was sie "
           "enthält, wurde geladen.";
    QTest::newRow("Bahnhof einer Zelle")
        << QByteArray("XY_BhfIDX: 3, 2, 1") << QByteArray("XY_BhfIDX: 3, 2, 21")
        << "Zeile 32: Bahnhof 21 außerhalb von 0 bis 20; der Wert wird nicht übernommen."
        << "";
    QTest::newRow("Gleis einer Fahrstraße")
        << QByteArray("FS_Daten: 12, Ausfahrt,  3 ,  2 ,") << QByteArray("FS_Daten: 12, Ausfahrt,  3 ,  14 ,")
        << "Zeile 79: Gleis 14 außerhalb von 0 bis 13; der Wert wird nicht übernommen."
        << "";
    QTest::newRow("Fahrstraße 301")
        << QByteArray("FS_MagBfl: 12, 0,") << QByteArray("FS_MagBfl: 301, 0,")
        << "Zeile 80: Fahrstraße 301 außerhalb von 0 bis 300; die Zeile wird nicht "
           "übernommen."
        << "";
    QTest::newRow("Befehlszeile 101")
        << QByteArray("FS_MagBfl: 12, 5,") << QByteArray("FS_MagBfl: 12, 101,")
        << "Zeile 81: Befehlszeile 101 außerhalb von 0 bis 100; die Zeile wird nicht übernommen."
        << "";
}

void TestProjektFehler::verweisAusserhalb() {
    // A value that indexes a table outside it is reported once, with its
    // line, and left out; reading goes on. Nothing later indexes with it: a
    // new plan clears the stations without a report, and load, save, load,
    // save gives the same file twice.
    QFETCH(QByteArray, ersetzen);
    QFETCH(QByteArray, durch);
    QFETCH(QString, meldung);
    QFETCH(QString, folge);
    golden(ersetzen, durch);
    {
        ScriptedMsgBox boxen({vbOK});
        QCOMPARE(Load_plt(), folge.isEmpty());
        QCOMPARE(boxen.shown().size(), 1);
        const ShownBox& box = boxen.shown()[0];
        QCOMPARE(box.titel, QStringLiteral("Anlage laden"));
        QVERIFY2(box.text.contains(meldung), qPrintable(box.text));
        if (!folge.isEmpty()) QVERIFY2(box.text.contains(folge), qPrintable(box.text));
    }
    QCOMPARE(File, QStringLiteral("anlage.zqv"));
    QCOMPARE(FS[1].MagBfl[1], QStringLiteral("M13 grün")); // the lines after it came in
    for (size_t i = 0; i < Bhf.size(); ++i) {
        const BhfSatz& b = Bhf[i];
        for (int v : {b.EinfX, b.EinfY, b.AusfX, b.AusfY})
            QVERIFY(v >= 0 && v <= XY_MAX);
        for (size_t t = 0; t < b.GleisX.size(); ++t) {
            QVERIFY(b.GleisX[t] >= 0 && b.GleisX[t] <= XY_MAX && b.GleisY[t] >= 0 && b.GleisY[t] <= XY_MAX);
            QVERIFY(b.EinfFS[t] >= 0 && b.EinfFS[t] <= FS_MAX && b.AusfFS[t] >= 0 && b.AusfFS[t] <= FS_MAX);
        }
    }
    QList<QByteArray> gespeichert;
    for (int runde = 0; runde < 2; ++runde) {
        QVERIFY(Save_plt());
        gespeichert << ohneKopf(dateiInhalt(Pfad + File)).join('\n');
        ScriptedMsgBox stumm; // any box fails the test
        Projekt_Zuruecksetzen();
        neues_pult_setzen();
        Pfad = m_a->path() + QLatin1Char('/');
        File = QStringLiteral("anlage.zqv");
        QVERIFY(Load_plt());
    }
    QCOMPARE(gespeichert[1], gespeichert[0]);
}

void TestProjektFehler::modulAngabeOhneLncvs_data() {
    QTest::addColumn<int>("element");
    QTest::addColumn<bool>("modul");
    QTest::newRow("leere Zelle") << 0 << false;
    QTest::newRow("Gleis") << 1 << false;
    QTest::newRow("Empfänger") << 800 << true;
}

void TestProjektFehler::modulAngabeOhneLncvs() {
    // An article and a module file given to a cell: an element without LNCVs
    // cannot keep them, so each line is reported once and left out; a
    // receiver keeps them. Either way load, save, load, save gives the same file.
    QFETCH(int, element);
    QFETCH(bool, modul);
    Pfad = m_a->path() + QLatin1Char('/');
    File = QStringLiteral("p.zqv");
    QVERIFY(
        dateiSchreiben(Pfad + File, ganzesProjekt("XY: 1, 1, " + QByteArray::number(element) +
                                                  "\r\nXY_ArtNr: 1, 1, 45270\r\nXY_File: 1, 1, m.lcv\r\n")));
    QVERIFY(dateiSchreiben(Pfad + QStringLiteral("m.lcv"), ganzesModul(4527, 40, 41)));
    QList<QByteArray> gespeichert;
    for (int runde = 0; runde < 2; ++runde) {
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        QVERIFY(Load_plt());
        QCOMPARE(File, QStringLiteral("p.zqv"));
        if (modul || runde == 1) {
            QCOMPARE(boxen.shown().size(), 0);
        } else {
            QCOMPARE(boxen.shown().size(), 1);
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Anlage laden"));
            const QStringList texte = boxen.shown()[0].text.split(QStringLiteral("\r\n"));
            QCOMPARE(texte.size(), 2);
            for (int i = 0; i < 2; ++i) {
                QVERIFY2(texte[i].contains(QStringLiteral("Zeile %1:").arg(i + 4)), qPrintable(texte[i]));
                QVERIFY2(texte[i].contains(i == 0 ? QStringLiteral("XY_ArtNr") : QStringLiteral("XY_File")),
                         qPrintable(texte[i]));
            }
        }
        QCOMPARE(int(ElementKatalog[XY[1][1].ElementIDX].ElementNr), element);
        QCOMPARE(XY[1][1].ArtNr, modul ? 45270 : 0);
        QCOMPARE(int(XY[1][1].LNCV[0]), modul ? 40 : 0);
        QCOMPARE(int(XY[1][1].LNCV[1]), modul ? 41 : 0);
        QVERIFY(Save_plt());
        gespeichert << ohneKopf(dateiInhalt(Pfad + File)).join('\n');
        QCOMPARE(gespeichert.last().contains("XY_File: 1, 1, 45270_40.lcv"), modul);
        QCOMPARE(QFile::exists(Pfad + QStringLiteral("45270_40.lcv")), modul);
    }
    QCOMPARE(gespeichert[1], gespeichert[0]);
}

void TestProjektFehler::moduldateiGehtNichtUnbemerktVerloren_data() {
    QTest::addColumn<QByteArray>("projekt");
    QTest::addColumn<QByteArray>("moduldatei");
    QTest::addColumn<QString>("meldung"); // the one report, exactly; empty: none
    QTest::addColumn<int>("artNr");       // of cell (1, 1) after loading
    QTest::addColumn<int>("lncv0");
    QTest::addColumn<int>("lncv1");
    const QByteArray lcv = ganzesModul(4527, 40, 41);
    const QByteArray empfaenger =
        ganzesProjekt("XY: 1, 1, 800\r\nXY_ArtNr: 1, 1, 45270\r\nXY_File: 1, 1, m.lcv\r\n");
    QTest::newRow("Empfänger ohne Artikelnummer")
        << ganzesProjekt("XY: 1, 1, 800\r\nXY_File: 1, 1, m.lcv\r\n") << lcv
        << "Zeile 4: Die Zelle (1, 1) hat keine Artikelnummer; die Zeile \"XY_File\" wird nicht übernommen."
        << 0 << 0 << 0;
    QTest::newRow("Moduladresse 0")
        << empfaenger << ganzesModul(4527, 0, 41)
        << "Zeile 5: Die Datei m.lcv gibt dem Modul der Zelle (1, 1) die Moduladresse 0; "
           "die Zeile \"XY_File\" wird nicht übernommen."
        << 45270 << 0 << 0;
    QTest::newRow("LNCV 130 eines Empfängers")
        << empfaenger << ganzesModul(4527, 40, 41, "130=     7 \r\n")
        << "Zeile 5: Die Datei m.lcv nennt LNCV 130, das Modul der Zelle (1, 1) hat nur die LNCVs 0 bis 127; "
           "der Wert wird nicht übernommen."
        << 45270 << 40 << 41;
    QTest::newRow("Eingang 2 eines Einzelsensors")
        << ganzesProjekt(
               "XY: 1, 1, 831\r\nXY_ArtNr: 1, 1, 45280\r\nXY_SenStat: 1, 1, 2\r\nXY_File: 1, 1, m.lcv\r\n")
        << ganzesModul(4528, 40, 41)
        << "Zeile 6: Die Zelle (1, 1) ist Eingang 2 eines Einzelsensors, dessen LNCVs Eingang 1 führt; die "
           "Zeile "
           "\"XY_File\" wird nicht übernommen."
        << 45280 << 0 << 0;
    // Placing an element empties its cell: what came before its cell line
    // is applied right after it.
    QTest::newRow("Artikelnummer vor der ersten Zelle")
        << ganzesProjekt("XY_ArtNr: 1, 1, 45270\r\nXY: 1, 1, 800\r\nXY_File: 1, 1, m.lcv\r\n") << lcv << ""
        << 45270 << 40 << 41;
    QTest::newRow("Modulzeilen vor ihrer Zelle")
        << ganzesProjekt("XY: 2, 1, 1\r\nXY_File: 1, 1, m.lcv\r\nXY_ArtNr: 1, 1, 45270\r\nXY: 1, 1, 800\r\n",
                         2)
        << lcv << "" << 45270 << 40 << 41;
}

void TestProjektFehler::moduldateiGehtNichtUnbemerktVerloren() {
    // Module values that the next save could not write back are reported
    // once, with their line, and not taken; what can be kept is kept. Load,
    // save, load, save gives the same files twice, and a new plan follows
    // without a report.
    QFETCH(QByteArray, projekt);
    QFETCH(QByteArray, moduldatei);
    QFETCH(QString, meldung);
    QFETCH(int, artNr);
    QFETCH(int, lncv0);
    QFETCH(int, lncv1);
    Pfad = m_a->path() + QLatin1Char('/');
    File = QStringLiteral("p.zqv");
    QVERIFY(dateiSchreiben(Pfad + File, projekt));
    QVERIFY(dateiSchreiben(Pfad + QStringLiteral("m.lcv"), moduldatei));
    QList<QByteArray> gespeichert;
    for (int runde = 0; runde < 2; ++runde) {
        ScriptedMsgBox boxen({vbOK});
        QVERIFY(Load_plt());
        QCOMPARE(File, QStringLiteral("p.zqv"));
        if (runde == 0 && !meldung.isEmpty()) {
            QCOMPARE(boxen.shown().size(), 1);
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Anlage laden"));
            QVERIFY2(boxen.shown()[0].text.contains(meldung), qPrintable(boxen.shown()[0].text));
        } else {
            QCOMPARE(boxen.shown().size(), 0);
        }
        const XYZelle& z = XY[1][1];
        QCOMPARE(z.ArtNr, artNr);
        QCOMPARE(int(z.LNCV[0]), lncv0);
        QCOMPARE(int(z.LNCV[1]), lncv1);
        QCOMPARE(int(z.LNCV[130]), 0);
        QVERIFY(Save_plt());
        const QByteArray text = ohneKopf(dateiInhalt(Pfad + File)).join('\n');
        QCOMPARE(text.contains("XY_File: 1, 1, "), lncv0 != 0);
        gespeichert << text;
    }
    QCOMPARE(gespeichert[1], gespeichert[0]);
    ScriptedMsgBox stumm;
    Projekt_Zuruecksetzen();
    neues_pult_setzen();
}

void TestProjektFehler::muell() {
    // Random bytes, huge numbers, hostile names and very long files: at most
    // reports and questions, never a crash or a cell outside the plan.
    Pfad = m_a->path() + QLatin1Char('/');
    QRandomGenerator zufall(4711);
    const QByteArray bausteine[] = {"XY: ",
                                    "XY_File: ",
                                    "XY_ArtNr: ",
                                    "XY_SenStat: ",
                                    "Bhf_Daten: ",
                                    "FS_MagBfl: ",
                                    "Bhf_GleisX: ",
                                    "DimensionenX: ",
                                    ", ",
                                    "-",
                                    "99999999999999999999",
                                    "1e308",
                                    "../",
                                    "\r\n",
                                    "\n",
                                    "\r",
                                    ":",
                                    ";",
                                    "/",
                                    "\0",
                                    "\xff",
                                    "3",
                                    "800",
                                    "45260_12.lcv"};
    for (int runde = 0; runde < 300; ++runde) {
        QByteArray b;
        if (runde % 2 == 0) {
            b.resize(int(zufall.bounded(2000)));
            for (char& c : b)
                c = char(zufall.bounded(256));
        } else {
            b = "DimensionenX: 4\r\nDimensionenY: 4\r\n";
            const int teile = int(zufall.bounded(300));
            for (int i = 0; i < teile; ++i)
                b += bausteine[zufall.bounded(int(std::size(bausteine)))];
        }
        File = QStringLiteral("m%1.zqv").arg(runde);
        dateiSchreiben(Pfad + File, b);
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        Load_plt();
        for (const ShownBox& box : boxen.shown())
            QVERIFY2(box.titel == QLatin1String("Anlage laden") ||
                         box.titel == QLatin1String("Fehler beim Laden"),
                     qPrintable(box.titel + QLatin1Char(' ') + box.text));
        QVERIFY(DimensionenX >= 1 && DimensionenX <= XY_MAX);
        QVERIFY(DimensionenY >= 1 && DimensionenY <= XY_MAX);
    }

    // Ten thousand lines, the last one faulty: everything before it is read.
    QByteArray lang = "DimensionenX: 99\r\nDimensionenY: 99\r\n";
    for (int i = 0; i < 10000; ++i)
        lang += "XY: " + QByteArray::number(i / 99 % 99 + 1) + ", " + QByteArray::number(i % 99 + 1) +
                ", 101\r\n";
    lang += "zum Schluss kaputt";
    File = QStringLiteral("lang.zqv");
    dateiSchreiben(Pfad + File, lang);
    ScriptedMsgBox boxen({vbOK});
    QVERIFY(!Load_plt());
    // The line is named with its number, and the file ends without what a
    // whole one holds.
    QCOMPARE(boxen.shown().size(), 1);
    const QStringList texte = boxen.shown()[0].text.split(QStringLiteral("\r\n"));
    QCOMPARE(texte.size(), 2);
    QVERIFY(texte[0].contains(QStringLiteral("ohne \":\" übergangen: Zeile 10003.")));
    QVERIFY(texte[1].contains(QStringLiteral("ist unvollständig")));
    QCOMPARE(int(ElementKatalog[XY[99][99].ElementIDX].ElementNr), 101);
}

void TestProjektFehler::abgeschnitten() {
    // The golden project cut off as after a copy that broke off: at the end of
    // every line and at places inside it (after the first byte, in the middle,
    // before the CR, between CR and LF). A file cut before its first cell line
    // gives no plan and says so. One cut after a whole line loads without a
    // word only where the file declares nothing more (among the last route's
    // command lines); anywhere before, it is reported once as ending early
    // and keeps its name. One cut inside a line reports the faulty line (or
    // asks for a module file whose name was cut) or the early end, at most
    // both, and never crashes.
    golden();
    const QByteArray ganz = dateiInhalt(Pfad + File);
    QList<qsizetype> stellen{0};
    for (qsizetype anfang = 0; anfang < ganz.size();) {
        const qsizetype cr = ganz.indexOf("\r\n", anfang);
        QVERIFY(cr > anfang);
        stellen << anfang + 1 << (anfang + cr) / 2 << cr - 1 << cr << cr + 1 << cr + 2;
        anfang = cr + 2;
    }
    for (const qsizetype n : stellen) {
        loadTestCatalogueAndNewPlan();
        Pfad = m_a->path() + QLatin1Char('/');
        File = QStringLiteral("kurz.zqv");
        const QByteArray teil = ganz.left(n);
        QVERIFY(dateiSchreiben(Pfad + File, teil));
        ScriptedMsgBox boxen({vbNo, vbOK});
        const bool ok = Load_plt();
        const QString wo = QStringLiteral("nach %1 Bytes").arg(n);
        QVERIFY2(DimensionenX >= 1 && DimensionenX <= XY_MAX && DimensionenY >= 1 && DimensionenY <= XY_MAX,
                 qPrintable(wo));
        if (!teil.contains("\nXY:")) {
            QVERIFY2(!ok && File.isEmpty(), qPrintable(wo));
            QVERIFY2(boxen.shown().size() <= 2, qPrintable(wo));
            QVERIFY2(!boxen.shown().isEmpty() &&
                         boxen.shown().last().titel == QLatin1String("Fehler beim Laden"),
                     qPrintable(wo));
        } else if (teil.endsWith("\r\n") || teil.endsWith('\r')) {
            // Whole: every cell, the station count line, each station begun
            // with its five lines, and every route the stations name (1 and
            // 2) that comes before the last route read (12).
            const bool whole = teil.contains("\nBhf_Anz:") &&
                               teil.count("\nBhf_") == 1 + 5 * teil.count("\nBhf_Daten:") &&
                               teil.contains("\nFS_Daten: 12,");
            QVERIFY2(ok == whole, qPrintable(wo));
            QVERIFY2(boxen.shown().size() == (whole ? 0 : 1), qPrintable(wo));
            if (!whole)
                QVERIFY2(boxen.shown()[0].text.contains(QStringLiteral("ist unvollständig")), qPrintable(wo));
            QCOMPARE(File, QStringLiteral("kurz.zqv"));
        } else {
            // Cut inside its last line: reported, as a faulty line or as
            // ending early, never passed as whole.
            QVERIFY2(!ok && !boxen.shown().isEmpty() && boxen.shown().size() <= 2, qPrintable(wo));
            const QString text = boxen.shown().last().text;
            QVERIFY2(text.contains(QStringLiteral("ist unvollständig")) ||
                         (text.contains(QStringLiteral("Zeile ")) && File.isEmpty()),
                     qPrintable(wo + QLatin1Char(' ') + text));
        }
    }
}

void TestProjektFehler::endetVorDemAngegebenen_data() {
    // The golden project cut at the end of a line, where nothing tells a
    // reader of lines that it stops early but what the file itself declares,
    // or inside its last line.
    QTest::addColumn<QByteArray>("nachZeile");  // the file ends after this line
    QTest::addColumn<int>("weniger");           // … and this many bytes before its end
    QTest::addColumn<QByteArray>("zeilenende"); // each line end written as this
    QTest::addColumn<QString>("fehlt");
    const QByteArray crlf = "\r\n";
    QTest::newRow("in den Zellen") << QByteArray("XY_File: 3, 1, 45260_12.lcv\r\n") << 0 << crlf
                                   << "von den 20 Zellen des Plans (5 x 4) fehlen 11, die erste ist (3, 2); "
                                      "die Zeile \"Bhf_Anz\" fehlt";
    // The cell (3, 2), a track module, names station 1, which the file no
    // longer holds: it comes as a new module of its kind without station,
    // so that the next save names nothing the file lacks.
    QTest::newRow("nach den Zellen") << QByteArray("XY_File: 5, 4, 45260_14.lcv\r\n") << 0 << crlf
                                     << "die Zeile \"Bhf_Anz\" fehlt; die Zeilen des Bahnhofs 1 fehlen, das "
                                        "Modul der Zelle (3, 2) ist nun "
                                        "ein neues Modul seiner Art ohne Bahnhof";
    QTest::newRow("nach der Stationszahl")
        << QByteArray("Bhf_Anz:") << 0 << crlf
        << "die Zeilen des Bahnhofs 1 fehlen, das Modul der Zelle (3, 2) ist nun ein neues Modul seiner Art "
           "ohne Bahnhof";
    QTest::newRow("in einem Bahnhof") << QByteArray("Bhf_GleisY: 1,") << 0 << crlf
                                      << "dem Bahnhof 1 fehlen die Zeilen \"Bhf_EinfFS\", \"Bhf_AusfFS\"";
    // The stations name the routes 1 and 12, which the route block holds in
    // slot order: a cut loses the routes after the last one read, and the
    // stations no longer name them.
    const QString vorDenFahrstrassen =
        "die Fahrstraßen 1, 12 der Bahnhöfe 1, 3 fehlen, die Bahnhöfe nennen sie nicht mehr";
    const QString inDenFahrstrassen =
        "die Fahrstraße 12 des Bahnhofs 3 fehlt, der Bahnhof nennt sie nicht mehr";
    QTest::newRow("vor den Fahrstraßen") << QByteArray("Bhf_AusfFS: 3,") << 0 << crlf << vorDenFahrstrassen;
    QTest::newRow("in den Fahrstraßen") << QByteArray("FS_MagBfl: 1, 1,") << 0 << crlf << inDenFahrstrassen;
    QTest::newRow("in den Fahrstraßen, nur LF")
        << QByteArray("FS_MagBfl: 1, 1,") << 0 << QByteArray("\n") << inDenFahrstrassen;
    QTest::newRow("in den Fahrstraßen, nur CR")
        << QByteArray("FS_MagBfl: 1, 1,") << 0 << QByteArray("\r") << inDenFahrstrassen;
    // Cut inside a line: the line is kept as far as it goes.
    QTest::newRow("in der letzten Zeile")
        << QByteArray("FS_MagBfl: 12, 5,") << 6 << crlf
        << "die letzte Zeile (Zeile 81) endet ohne Zeilenende, sie kann abgeschnitten sein";
    QTest::newRow("in der letzten Zeile, nur LF")
        << QByteArray("FS_MagBfl: 12, 5,") << 5 << QByteArray("\n")
        << "die letzte Zeile (Zeile 81) endet ohne Zeilenende, sie kann abgeschnitten sein";
    QTest::newRow("vor dem Zeilenende der letzten Zeile")
        << QByteArray("FS_MagBfl: 12, 5,") << 2 << crlf
        << "die letzte Zeile (Zeile 81) endet ohne Zeilenende, sie kann abgeschnitten sein";
    QTest::newRow("in einer Zeile der Fahrstraßen")
        << QByteArray("FS_MagBfl: 1, 0,") << 5 << crlf
        << inDenFahrstrassen +
               "; die letzte Zeile (Zeile 77) endet ohne Zeilenende, sie kann abgeschnitten sein";
}

void TestProjektFehler::endetVorDemAngegebenen() {
    // A file that ends before what it declares is reported with its name and
    // what is missing. What was read stays, the name is kept, and the
    // project counts as changed: nothing says that all is well.
    QFETCH(QByteArray, nachZeile);
    QFETCH(int, weniger);
    QFETCH(QByteArray, zeilenende);
    QFETCH(QString, fehlt);
    golden();
    QByteArray ganz = dateiInhalt(Pfad + File);
    const qsizetype p = ganz.indexOf(nachZeile);
    QVERIFY(p > 0);
    ganz = ganz.left(ganz.indexOf("\r\n", p) + 2 - weniger);
    ganz.replace("\r\n", zeilenende);
    QVERIFY(dateiSchreiben(Pfad + File, ganz));
    Geaendert = 0;
    ScriptedMsgBox boxen({vbOK});
    QCOMPARE(Projekt_laden(Pfad, File), Ladeergebnis::Unvollstaendig);
    QCOMPARE(boxen.shown().size(), 1);
    const ShownBox& box = boxen.shown()[0];
    QCOMPARE(box.titel, QStringLiteral("Anlage laden"));
    QVERIFY2(box.text.contains(
                 QStringLiteral("Die Datei %1 ist unvollständig: %2. Was sie enthält, wurde geladen.")
                     .arg(Pfad + File, fehlt)),
             qPrintable(box.text));
    QCOMPARE(File, QStringLiteral("anlage.zqv"));
    QCOMPARE(int(Geaendert), 1);
    QCOMPARE(int(XY[2][1].ADR1), 12);
    QCOMPARE(int(XY[3][1].LNCV[3]), -1);
}

void TestProjektFehler::moduldateiUnvollstaendig_data() {
    QTest::addColumn<QByteArray>("ende");  // the module file ends after this text; "" empty
    QTest::addColumn<QByteArray>("statt"); // or holds this instead
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<int>("lncv5");
    QTest::addColumn<int>("lncv17");
    // A file seen cut ended with "5=    1" where 15 was stored.
    QTest::newRow("in der Liste")
        << QByteArray("  5=     1") << QByteArray()
        << "Die Datei 45260_12.lcv ist unvollständig: dem Modul der Zelle (3, 1) fehlen "
           "die LNCVs 6 bis 127; sie bleiben 0."
        << 1 << 0;
    QTest::newRow("an einem Zeilenende")
        << QByteArray("  9=     0 \r\n") << QByteArray() << "fehlen die LNCVs 10 bis 127" << 1 << 0;
    QTest::newRow("vor dem letzten Wert")
        << QByteArray("127=") << QByteArray() << "fehlt LNCV 127; sie bleibt 0." << 1 << 8;
    QTest::newRow("leer") << QByteArray() << QByteArray("") << "Die Datei 45260_12.lcv enthält keine LNCVs"
                          << 0 << 0;
    QTest::newRow("nur der Kopf") << QByteArray("4526:\r\n") << QByteArray()
                                  << "Die Datei 45260_12.lcv enthält keine LNCVs" << 0 << 0;
    QTest::newRow("keine Textdatei") << QByteArray() << QByteArray("\x01\xfe\xff\x7f\x1b PK\x03\x04\0\0", 12)
                                     << "Die Datei 45260_12.lcv enthält keine LNCVs" << 0 << 0;
}

void TestProjektFehler::moduldateiUnvollstaendig() {
    // A module file cut short, empty, with only its head or no text at all
    // is reported at its project line with its name and what is missing; the
    // values it holds are kept, and the project counts as changed.
    QFETCH(QByteArray, ende);
    QFETCH(QByteArray, statt);
    QFETCH(QString, meldung);
    QFETCH(int, lncv5);
    QFETCH(int, lncv17);
    golden();
    const QString modul = Pfad + QStringLiteral("45260_12.lcv");
    QByteArray b = dateiInhalt(modul);
    if (!ende.isEmpty()) {
        const qsizetype p = b.indexOf(ende);
        QVERIFY(p > 0);
        b = b.left(p + ende.size());
    } else {
        b = statt;
    }
    QVERIFY(dateiSchreiben(modul, b));
    ScriptedMsgBox boxen({vbOK});
    QCOMPARE(Projekt_laden(Pfad, File), Ladeergebnis::Unvollstaendig);
    QCOMPARE(boxen.shown().size(), 1);
    const ShownBox& box = boxen.shown()[0];
    QVERIFY2(box.text.contains(QStringLiteral("Zeile 27: ")) && box.text.contains(meldung),
             qPrintable(box.text));
    QCOMPARE(int(Geaendert), 1);
    QCOMPARE(File, QStringLiteral("anlage.zqv"));
    QCOMPARE(int(XY[3][1].LNCV[5]), lncv5);
    QCOMPARE(int(XY[3][1].LNCV[0]), lncv5 ? 12 : 0);
    QCOMPARE(int(XY[3][1].LNCV[17]), lncv17);
    // The rest of the project is there.
    QCOMPARE(int(XY[5][4].LNCV[0]), 14);
}

void TestProjektFehler::zeilenEinerZelleAusserhalb_data() {
    QTest::addColumn<QByteArray>("zelle");
    QTest::newRow("Zeile 3 eines 2 x 2-Plans") << QByteArray("2, 3");
    QTest::newRow("Spalte 6") << QByteArray("6, 1");
    QTest::newRow("Zeile 0") << QByteArray("2, 0");
    QTest::newRow("Spalte 100") << QByteArray("100, 1");
}

void TestProjektFehler::zeilenEinerZelleAusserhalb() {
    // A 2 × 2 plan with a cell outside it: its cell line and every line
    // about it are reported once each, with their numbers, and left out;
    // reading goes on.
    QFETCH(QByteArray, zelle);
    Pfad = m_a->path() + QLatin1Char('/');
    File = QStringLiteral("p.zqv");
    QVERIFY(dateiSchreiben(Pfad + File, "DimensionenX: 2\r\nDimensionenY: 2\r\n"
                                        "XY: 1, 1, 1\r\nXY: 1, 2, 0\r\nXY: 2, 1, 101\r\nXY: 2, 2, 0\r\n"
                                        "XY: " +
                                            zelle + ", 101\r\nXY_ADR1: " + zelle +
                                            ", 5\r\nXY_ADR2: " + zelle + ", 6\r\nXY_STATTAUSCH1: " + zelle +
                                            ", 1\r\nXY_File: " + zelle +
                                            ", 45260_5.lcv\r\nXY_ADR1: 2, 1, 7\r\nBhf_Anz: 0\r\n"));
    ScriptedMsgBox boxen;
    boxen.answerTheRestWithDefaults();
    QVERIFY(Load_plt());
    QStringList zeilen;
    QCOMPARE(boxen.shown().size(), 1);
    QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Anlage laden"));
    for (const QString& t : boxen.shown()[0].text.split(QStringLiteral("\r\n"))) {
        const qsizetype p = t.indexOf(QStringLiteral("Zeile "));
        zeilen << t.mid(p, t.indexOf(QLatin1Char(':'), p) - p);
    }
    QCOMPARE(zeilen, (QStringList{"Zeile 7", "Zeile 8", "Zeile 9", "Zeile 10", "Zeile 11"}));
    QCOMPARE(int(XY[2][1].ADR1), 7);
    for (const auto& spalte : XY)
        for (const XYZelle& z : spalte)
            QVERIFY(z.ADR1 != 5 && z.ADR2 != 6);
    QCOMPARE(File, QStringLiteral("p.zqv"));
}

void TestProjektFehler::zweiZellenEineModuldatei_data() {
    // The further cells that name the module file of the station's module
    // (3, 2), each with the report that names it.
    QTest::addColumn<QList<QPoint>>("zellen"); // the empty cells that hold a copy
    QTest::newRow("eine Kopie") << QList<QPoint>{{1, 3}};
    // Resolving the first leaves the second, which is resolved next.
    QTest::newRow("zwei Kopien") << QList<QPoint>{{1, 3}, {1, 4}};
    // Copies after the station's cell, and around it: the station's cell
    // keeps the file however many come before or after it.
    QTest::newRow("eine Kopie danach") << QList<QPoint>{{4, 3}};
    QTest::newRow("drei Kopien davor und danach") << QList<QPoint>{{1, 3}, {4, 3}, {5, 3}};
}

void TestProjektFehler::zweiZellenEineModuldatei() {
    // A project written by hand (or pasted into before the editor knew
    // better) in which two cells name one module file: the next save would
    // write it twice and lose one module's values. The module a station
    // names keeps it; the other arrives as a new module without address.
    QFETCH(QList<QPoint>, zellen);
    golden();
    QByteArray b = dateiInhalt(Pfad + File);
    for (const QPoint& p : zellen) {
        const QByteArray zelle = QByteArray::number(p.x()) + ", " + QByteArray::number(p.y());
        QVERIFY(b.contains("XY: " + zelle + ", 0\r\n"));
        b.replace("XY: " + zelle + ", 0\r\n", "XY: " + zelle + ", 800\r\nXY_ArtNr: " + zelle +
                                                  ", 45270\r\nXY_File: " + zelle + ", 45270_13.lcv\r\n");
    }
    QVERIFY(dateiSchreiben(Pfad + File, b));
    ScriptedMsgBox boxen({vbOK});
    QCOMPARE(Projekt_laden(Pfad, File), Ladeergebnis::Unvollstaendig);
    QCOMPARE(boxen.shown().size(), 1);
    for (const QPoint& p : zellen) {
        const QString zelle = QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
        QVERIFY2(boxen.shown()[0].text.contains(
                     QStringLiteral("Die Zellen (3, 2) und %1 haben beide das Modul 45270 mit der "
                                    "Moduladresse 13 (Datei 45270_13.lcv); das Modul der Zelle %1 wird "
                                    "als neues Modul ohne Adresse übernommen.")
                         .arg(zelle)),
                 qPrintable(boxen.shown()[0].text));
        const XYZelle& z = XY[size_t(p.x())][size_t(p.y())];
        QCOMPARE(int(ElementKatalog[z.ElementIDX].ElementNr), 800);
        QCOMPARE(int(z.LNCV[0]), 0);
        QCOMPARE(z.ArtNr, 0);
    }
    QCOMPARE(int(XY[3][2].LNCV[0]), 13);
    QCOMPARE(int(XY[3][2].BhfIDX), 1);
    QCOMPARE(int(Geaendert), 1);
}

void TestProjektFehler::stationNenntZelleOhneModul_data() {
    // The golden station 1 "Nordbahnhof" has its entry manager in the
    // receiver (3, 1) and its track 1 in the module (3, 2); a hand-made file
    // names other cells instead.
    QTest::addColumn<QByteArray>("ersetzen");
    QTest::addColumn<QByteArray>("durch");
    QTest::addColumn<QString>("gemeldet"); // what the report names
    QTest::addColumn<QPoint>("zelle");     // the cell a receiver is placed on afterwards
    QTest::addColumn<QList<int>>(
        "bhf"); // station 1 afterwards: EinfX, EinfY, EinfBenutzen, GleisX(1), GleisAnz
    const QByteArray einf = "Bhf_Daten: 1, Nordbahnhof,  3 ,  1 ,";
    const QByteArray gleis = "Bhf_GleisX: 1,  3  ,";
    const QList<int> ohneEinf{0, 0, 0, 3, 1};
    QTest::newRow("entry manager on an empty cell")
        << einf << QByteArray("Bhf_Daten: 1, Nordbahnhof,  1 ,  4 ,")
        << "der Bahnhof 1 als Einfahrmanager die Zelle (1, 4)" << QPoint(1, 4) << ohneEinf;
    QTest::newRow("entry manager on a track piece")
        << einf << QByteArray("Bhf_Daten: 1, Nordbahnhof,  1 ,  1 ,")
        << "der Bahnhof 1 als Einfahrmanager die Zelle (1, 1)" << QPoint(1, 1) << ohneEinf;
    QTest::newRow("entry manager on a turnout")
        << einf << QByteArray("Bhf_Daten: 1, Nordbahnhof,  2 ,  1 ,")
        << "der Bahnhof 1 als Einfahrmanager die Zelle (2, 1)" << QPoint(2, 1) << ohneEinf;
    QTest::newRow("entry manager beyond the plan")
        << einf << QByteArray("Bhf_Daten: 1, Nordbahnhof,  9 ,  9 ,")
        << "der Bahnhof 1 als Einfahrmanager die Zelle (9, 9)" << QPoint() << ohneEinf;
    // A single sensor cannot take a station function: neither input.
    QTest::newRow("entry manager on a single sensor's input 1")
        << einf << QByteArray("Bhf_Daten: 1, Nordbahnhof,  4 ,  1 ,")
        << "der Bahnhof 1 als Einfahrmanager die Zelle (4, 1)" << QPoint() << ohneEinf;
    QTest::newRow("track on a single sensor's input 2")
        << gleis << QByteArray("Bhf_GleisX: 1,  4  ,") << "der Bahnhof 1 als Gleis 1 die Zelle (4, 2)"
        << QPoint() << QList<int>{3, 1, 1, 0, 0};
    QTest::newRow("track on an empty cell")
        << gleis << QByteArray("Bhf_GleisX: 1,  1  ,") << "der Bahnhof 1 als Gleis 1 die Zelle (1, 2)"
        << QPoint(1, 2) << QList<int>{3, 1, 1, 0, 0};
    // A controller's block that holds no main cell's link manages nothing,
    // and a receiver takes none of a controller station's track words.
    QTest::newRow("entry manager on a controller block without main cell, a receiver as its track")
        << einf << QByteArray("Bhf_Daten: 1, Nordbahnhof,  5 ,  1 ,")
        << "der Bahnhof 1 als Gleis 1 die Zelle (3, 2), der Bahnhof 1 als Einfahrmanager die Zelle (5, 1)"
        << QPoint() << QList<int>{0, 0, 0, 0, 0};
    // A station that a general entry manager built goes with its manager.
    QTest::newRow("general manager's station on an empty cell")
        << QByteArray("Bhf_Anz: 2\r\n")
        << QByteArray(
               "Bhf_Anz: 3\r\nBhf_Daten: 2, Allg,  2 ,  3 ,  0 ,  0 , -1 ,  1 ,  0 ,  0 ,  0 ,  0 ,  0 "
               ",  1 \r\nBhf_GleisX: 2,  5  , 0  , 0  , 0  , 0  , 0  , 0  , 0  , 0  , 0  , 0  , 0  , 0 "
               "\r\nBhf_GleisY: 2,  4  , 0  , 0  , 0  , 0  , 0  , 0  , 0  , 0  , 0  , 0  , 0  , 0 \r\n"
               "Bhf_EinfFS: 2,  0  , 0  , 0  , 0  , 0  , 0  , 0  , 0  , 0  , 0  , 0  , 0  , 0 \r\n"
               "Bhf_AusfFS: 2,  0  , 0  , 0  , 0  , 0  , 0  , 0  , 0  , 0  , 0  , 0  , 0  , 0 \r\n")
        << "der Bahnhof 2 als Einfahrmanager die Zelle (2, 3); die Bahnhöfe nennen sie nicht mehr, der "
           "Bahnhof 2 hat keinen Manager mehr und wurde gelöscht"
        << QPoint(2, 3) << QList<int>{3, 1, 1, 3, 1};
}

void TestProjektFehler::stationNenntZelleOhneModul() {
    // A station that names a cell without a module that can take its role
    // is reported at the load and gives that role up, as when its module is
    // deleted from the plan: a receiver placed there later carries none of
    // the station's words, and the program's own save of it loads without
    // a word.
    QFETCH(QByteArray, ersetzen);
    QFETCH(QByteArray, durch);
    QFETCH(QString, gemeldet);
    QFETCH(QPoint, zelle);
    QFETCH(QList<int>, bhf);
    const QString datei = golden(ersetzen, durch);
    {
        ScriptedMsgBox boxen({vbOK});
        QCOMPARE(Projekt_laden(Pfad, File), Ladeergebnis::Unvollstaendig);
        QCOMPARE(boxen.shown().size(), 1);
        QVERIFY2(
            boxen.shown()[0].text.contains(
                QStringLiteral("Die Datei %1 nennt Zellen ohne passendes Modul: ").arg(datei) + gemeldet),
            qPrintable(boxen.shown()[0].text));
        // A fault of the file is no fault of the program.
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Anlage laden"));
        QVERIFY(!QFile::exists(SchreibOrdner() + QStringLiteral("Fehler.log")));
    }
    QCOMPARE(int(Geaendert), 1);
    const BhfSatz& b = Bhf[1];
    QCOMPARE((QList<int>{b.EinfX, b.EinfY, b.EinfBenutzen, b.GleisX[1], b.GleisAnz}), bhf);
    QVERIFY(Bhf[2].Name.isEmpty());
    // Track 1's entry route goes with the track.
    QCOMPARE(FS[1].BhfNr == 0, bhf[3] == 0);
    if (!zelle.isNull()) {
        SetzePultElementBei(zelle.x(), zelle.y(), katalogIndex(800));
        XYZelle& z = XY[zelle.x()][zelle.y()];
        z.ArtNr = 45260;
        z.LNCV[0] = 40;
        Bhf_Modul_geaendert(zelle.x(), zelle.y());
        QCOMPARE(int(z.BhfIDX), 0);
        for (int n = 2; n <= 127; ++n)
            QVERIFY2(z.LNCV[size_t(n)] == 0, qPrintable(QString::number(n)));
    }
    QVERIFY(Save_plt());
    ScriptedMsgBox stumm;
    QCOMPARE(Projekt_laden(Pfad, File), Ladeergebnis::Gelesen);
}

void TestProjektFehler::ladenLoestAufUndSagtEs_data() {
    // What the load resolves is told once in the load's box; the program's
    // own save of it then loads without a word.
    QTest::addColumn<QByteArray>("ersetzen");
    QTest::addColumn<QByteArray>("durch");
    QTest::addColumn<QString>("gemeldet");
    // Station 3 names the route slot of station 1's track 1 too.
    QTest::newRow("two stations on one route slot")
        << QByteArray("Bhf_EinfFS: 3,  0  ,") << QByteArray("Bhf_EinfFS: 3,  1  ,")
        << QStringLiteral(
               "die Fahrstraße 1 gehört zu Bahnhof 1 Gleis 1, Bahnhof 3 Gleis 1 nennt sie nicht mehr");
    // The empty cell (1, 3) still marked as input 2 of the single sensor (4, 1).
    QTest::newRow("an input-2 mark on a cell without element")
        << QByteArray("XY: 1, 3, 0\r\n")
        << QByteArray("XY: 1, 3, 0\r\nXY_SenStat: 1, 3, 2\r\nXY_SenX: 1, 3, 4\r\nXY_SenY: 1, 3, 1\r\n")
        << QStringLiteral("nennt die Zelle (1, 3) ohne Modul als Eingang 2 eines Einzelsensors");
}

void TestProjektFehler::ladenLoestAufUndSagtEs() {
    QFETCH(QByteArray, ersetzen);
    QFETCH(QByteArray, durch);
    QFETCH(QString, gemeldet);
    golden(ersetzen, durch);
    {
        ScriptedMsgBox boxen({vbOK});
        QCOMPARE(Projekt_laden(Pfad, File), Ladeergebnis::Unvollstaendig);
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Anlage laden"));
        QVERIFY2(boxen.shown()[0].text.contains(gemeldet), qPrintable(boxen.shown()[0].text));
        QVERIFY(!QFile::exists(SchreibOrdner() + QStringLiteral("Fehler.log")));
    }
    // Station 1 keeps its route, the empty cell carries nothing.
    QCOMPARE(int(Bhf[1].EinfFS[1]), 1);
    QCOMPARE(int(FS[1].BhfNr), 1);
    QCOMPARE(int(Bhf[3].EinfFS[1]), 0);
    QCOMPARE((QList<int>{XY[1][3].SenStat, XY[1][3].SenX, XY[1][3].SenY, int(XY[1][3].ArtNr)}),
             (QList<int>{0, 0, 0, 0}));
    QVERIFY(Save_plt());
    ScriptedMsgBox stumm;
    QCOMPARE(Projekt_laden(Pfad, File), Ladeergebnis::Gelesen);
    QCOMPARE(int(FS[1].BhfNr), 1);
}

void TestProjektFehler::eingang2FremdVerbunden_data() {
    // Input 2 (4, 2) of the single sensor linked by a hand-made file to a
    // cell that is no input 1: whatever the load makes of it, its own save
    // loads again without a word and gives the same cells.
    QTest::addColumn<QByteArray>("durch");
    QTest::newRow("linked to the receiver (3, 1)") << QByteArray("XY_SenX: 4, 2, 3\r\nXY_SenY: 4, 2, 1\r\n");
    QTest::newRow("linked to itself") << QByteArray("XY_SenX: 4, 2, 4\r\nXY_SenY: 4, 2, 2\r\n");
    QTest::newRow("linked to an empty cell") << QByteArray("XY_SenX: 4, 2, 1\r\nXY_SenY: 4, 2, 3\r\n");
    QTest::newRow("linked beyond the plan") << QByteArray("XY_SenX: 4, 2, 9\r\nXY_SenY: 4, 2, 9\r\n");
}

void TestProjektFehler::eingang2FremdVerbunden() {
    QFETCH(QByteArray, durch);
    golden("XY_SenX: 4, 2, 4\r\nXY_SenY: 4, 2, 1\r\n", durch);
    {
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        Projekt_laden(Pfad, File);
        for (const auto& b : boxen.shown())
            QVERIFY2(b.titel != QStringLiteral("--- Programmfehler ---"), qPrintable(b.text));
    }
    const auto zellen = [] {
        QList<int> l;
        for (int x = 1; x <= DimensionenX; ++x)
            for (int y = 1; y <= DimensionenY; ++y) {
                const XYZelle& z = XY[size_t(x)][size_t(y)];
                l << z.SenStat << z.SenX << z.SenY << int(z.ArtNr) << z.LNCV[0] << z.LNCV[1];
            }
        return l;
    };
    const QList<int> vorher = zellen();
    QVERIFY(Save_plt());
    ScriptedMsgBox stumm;
    QCOMPARE(Projekt_laden(Pfad, File), Ladeergebnis::Gelesen);
    QCOMPARE(zellen(), vorher);
}

void TestProjektFehler::speichernScheitert_data() {
    QTest::addColumn<QString>("art");
    QTest::newRow("Festplatte voll bei einer Moduldatei") << "lcv";
    QTest::newRow("Festplatte voll bei der Projektdatei") << "zqv";
    QTest::newRow("Ordner fehlt") << "ordner";
    QTest::newRow("Name ist ein Ordner") << "verzeichnis";
    QTest::newRow("kein Dateiname") << "leer";
}

void TestProjektFehler::speichernScheitert() {
    QFETCH(QString, art);
    const QString projekt = golden();
    QVERIFY(Load_plt());
    XY[3][1].LNCV[5] = 99; // something that would change on saving
    Bhf[1].Name = QStringLiteral("Geändert");
    QMap<QString, QByteArray> vorher;
    for (const QString& n : QDir(Pfad).entryList(QDir::Files))
        vorher[n] = dateiInhalt(Pfad + n);

    if (art == QLatin1String("lcv") || art == QLatin1String("zqv")) {
        const QByteArray endung = art.toLatin1();
        setSchreibHandler([endung](QIODevice& d, const QByteArray& b) -> qint64 {
            const auto* f = qobject_cast<QFileDevice*>(&d);
            if (f && f->fileName().toLatin1().contains("." + endung)) {
                d.write(b.left(b.size() / 3));
                return -1;
            }
            return d.write(b);
        });
    } else if (art == QLatin1String("ordner")) {
        Pfad = m_a->path() + QStringLiteral("/fehlt/");
    } else if (art == QLatin1String("verzeichnis")) {
        QDir(Pfad).mkdir(QStringLiteral("ordner.zqv"));
        File = QStringLiteral("ordner.zqv");
    } else {
        File.clear();
    }
    // Another project name in the folder: the module files are the loaded
    // project's, and the user lets this one replace them.
    const bool andereAnlage = art == QLatin1String("verzeichnis");
    ScriptedMsgBox boxen(andereAnlage ? QList<int>{vbYes, vbOK} : QList<int>{vbOK});
    const bool ok = Save_plt();
    setSchreibHandler({});
    QVERIFY(!ok);
    QCOMPARE(boxen.shown().size(), andereAnlage ? 2 : 1);
    const ShownBox& meldung = boxen.shown().last();
    // A failure of the machine is told as such; only a save without a name,
    // which no command asks for, is the program's own fault.
    QCOMPARE(meldung.titel, art == QLatin1String("leer") ? QStringLiteral("--- Programmfehler ---")
                                                         : QStringLiteral("Anlage speichern"));
    QVERIFY2(art == QLatin1String("leer") || meldung.text.contains(QStringLiteral(" sind unverändert.")),
             qPrintable(meldung.text));
    // Every file is the old one, byte for byte; no temporary file is left.
    QCOMPARE(dateiInhalt(projekt), vorher[QStringLiteral("anlage.zqv")]);
    QStringList jetzt = QDir(m_a->path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(jetzt, QStringList(vorher.keys()));
    for (const QString& n : vorher.keys())
        QCOMPARE(dateiInhalt(m_a->path() + QLatin1Char('/') + n), vorher[n]);
}

QTEST_MAIN(TestProjektFehler)
#include "test_projektfehler.moc"
