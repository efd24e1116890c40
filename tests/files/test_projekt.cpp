#include "app/zustand.h"
#include "dateifixture.h"
#include "support/testsupport.h"

#include "base/dialoge.h"
#include "base/globals.h"
#include "base/nebenlaeufig.h"
#include "files/projekt.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "routes/fs.h"
#include "stations/bhf.h"

#include <QtTest>
#include <array>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <utility>

// A file larger than the memory meets the allocator's failure here as it
// does in a program built without the sanitizer, not the sanitizer's end.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}
#endif

class TestProjekt : public QObject {
    Q_OBJECT
private slots:
    void init();
    void goldeneDateienUnveraendert_data();
    void goldeneDateienUnveraendert();
    void geladenesModell();
    void handgeschriebenesProjekt();
    void schreibenZellen();
    void eingang2OhneEingang1OhneLncvDatei();
    void kommaInNamen();
    void leereZeilenWerdenUebersprungen();
    void fehlendeLncvDatei_data();
    void fehlendeLncvDatei();
    void lncvDateiKeineDatei_data();
    void lncvDateiKeineDatei();
    void lncvDateinameAlsPfad_data();
    void lncvDateinameAlsPfad();
    void lncvDateiMitHoeheremIndex();
    void zeichenOhnePlatzBeimSpeichernGenannt_data();
    void zeichenOhnePlatzBeimSpeichernGenannt();
    void speichernNachDemLaden_data();
    void speichernNachDemLaden();
    void moduldateienIn_data();
    void moduldateienIn();
    void ladenNachGroesseremPlan_data();
    void ladenNachGroesseremPlan();
    void kleinesProjektNachGrossem_data();
    void kleinesProjektNachGrossem();
    void vieleModuldateien_data();
    void vieleModuldateien();
    void wiederGeladenNachAenderungAufDerPlatte_data();
    void wiederGeladenNachAenderungAufDerPlatte();
    void zweitesLadenUndSpeichern_data();
    void zweitesLadenUndSpeichern();
    void andereLncvAnzahlZwischenZweiLadungen_data();
    void andereLncvAnzahlZwischenZweiLadungen();
    void ersetzteZeilenNennenIhreModuldateien_data();
    void ersetzteZeilenNennenIhreModuldateien();
    void behaltenerNameEinerFehlendenDatei();
    void behaltenerNameAufDerSpaeterenZelle_data();
    void behaltenerNameAufDerSpaeterenZelle();
    void vieleModuldateienVomEditor_data();
    void vieleModuldateienVomEditor();
    void zweiZellenEineModuldatei_data();
    void zweiZellenEineModuldatei();
    void moduldateiWaehrendDesLadensGeaendert_data();
    void moduldateiWaehrendDesLadensGeaendert();
    void abbruchWaehrendDesVorauslesens();
    void moduldateiGroesserAlsDerSpeicher_data();
    void moduldateiGroesserAlsDerSpeicher();
    void pfadformenUndEineZweiteAnlage_data();
    void pfadformenUndEineZweiteAnlage();

private:
    // Copies the golden project into the project folder and loads it.
    bool goldenLaden();
    std::unique_ptr<TempProgramFolder> m_prog;
    std::unique_ptr<QTemporaryDir> m_a, m_b;
};

void TestProjekt::init() {
    m_prog = std::make_unique<TempProgramFolder>();
    m_a = std::make_unique<QTemporaryDir>();
    m_b = std::make_unique<QTemporaryDir>();
    ProgVersion = QStringLiteral("1.0.0");
    loadTestCatalogueAndNewPlan();
}

bool TestProjekt::goldenLaden() {
    ordnerKopieren(testDataFolder() + QStringLiteral("golden"), m_a->path() + QLatin1Char('/'));
    Pfad = m_a->path() + QLatin1Char('/');
    File = QStringLiteral("anlage.zqv");
    return Load_plt();
}

void TestProjekt::goldeneDateienUnveraendert_data() {
    QTest::addColumn<QByteArray>("zeilenende");
    QTest::addColumn<QString>("ordner"); // the folders' name below the temporary ones
    // Windows-1252 with letters above 0x7F ("Süd", "grün").
    QTest::newRow("CR LF") << QByteArray("\r\n") << QString();
    // Files from other systems: the project and its module files read alike,
    // and saving writes CR LF again.
    QTest::newRow("nur CR") << QByteArray("\r") << QString();
    QTest::newRow("nur LF") << QByteArray("\n") << QString();
    // Saved by an editor as UTF-8 with its byte order mark ("Süd", "grün").
    QTest::newRow("UTF-8 mit Byte-Order-Mark") << QByteArray("utf8") << QString();
    // Folders whose names are no plain ASCII: each file's name is made the
    // system's as any other.
    QTest::newRow("Ordner mit Umlaut")
        << QByteArray("\r\n") << QStringLiteral("Anlagen S\u00fcd \u00c4\u20ac");
}

void TestProjekt::goldeneDateienUnveraendert() {
    QFETCH(QByteArray, zeilenende);
    QFETCH(QString, ordner);
    const QString a =
        m_a->path() + QLatin1Char('/') + (ordner.isEmpty() ? QString() : ordner + QLatin1Char('/'));
    const QString b =
        m_b->path() + QLatin1Char('/') + (ordner.isEmpty() ? QString() : ordner + QLatin1Char('/'));
    QVERIFY(QDir().mkpath(a) && QDir().mkpath(b));
    ordnerKopieren(testDataFolder() + QStringLiteral("golden"), a);
    if (zeilenende == "utf8")
        alsUtf8MitMarke(a);
    else
        zeilenendenErsetzen(a, zeilenende);
    Pfad = a;
    File = QStringLiteral("anlage.zqv");
    ScriptedMsgBox boxen;
    QVERIFY(Load_plt());
    QCOMPARE(boxen.shown().size(), 0);
    QCOMPARE(File, QStringLiteral("anlage.zqv"));
    // The module files were found and read.
    QCOMPARE((QList<int>{XY[3][1].LNCV[0], XY[3][1].LNCV[3]}), (QList<int>{12, -1}));
    Pfad = b;
    QVERIFY(Save_plt());
    QCOMPARE(boxen.shown().size(), 0);
    const QDir golden(testDataFolder() + QStringLiteral("golden"));
    const QStringList dateien = golden.entryList(QDir::Files);
    QCOMPARE(QDir(b).entryList(QDir::Files), dateien);
    for (const QString& n : dateien) {
        const QByteArray vorher = dateiInhalt(golden.filePath(n)), nachher = dateiInhalt(b + n);
        QVERIFY2(nachher.startsWith("// Erzeugt mit ZIDO/QUENDo-Vestrum Ver. 1.0.0 am "), qPrintable(n));
        QVERIFY2(ohneKopf(vorher) == ohneKopf(nachher), qPrintable(n));
    }
}

void TestProjekt::geladenesModell() {
    QVERIFY(goldenLaden());
    QCOMPARE(int(DimensionenX), 5);
    QCOMPARE(int(DimensionenY), 4);
    QVERIFY(PultOptGPLocked);
    QVERIFY(PultVorhanden);
    QCOMPARE(int(Grundeinst.BetriebszustSpeichern), 0);
    QCOMPARE(int(Grundeinst.LNCV18), 12);
    QCOMPARE(Pult().Cols(), 6);
    QCOMPARE(Pult().Rows(), 5);

    const XYZelle& empf = XY[3][1];
    QCOMPARE(int(empf.ElementIDX), katalogIndex(800));
    QCOMPARE(empf.ArtNr, 45260);
    QCOMPARE(int(empf.BETR), 3);
    QCOMPARE(int(empf.LNCV[3]), -1);
    QCOMPARE(int(empf.LNCV[4]), -32768);
    QCOMPARE(int(empf.LNCV[127]), 7);
    QCOMPARE(int(empf.BlkZustMeld), 1);     // bit 4 of LNCV 2 (19)
    QCOMPARE(int(XY[5][4].BlkZustMeld), 0); // LNCV 2 = 4
    QCOMPARE(int(XY[5][4].ADR1), 5);
    QCOMPARE(int(XY[5][1].LNCV[100]), 40000 - 65536);
    QCOMPARE(int(XY[5][1].LNCV[458]), -1);
    QCOMPARE(int(XY[5][1].LNCV[459]), 9);
    // The second input of a single sensor has no file of its own: it
    // carries the module's address and its own as input 1's file gives them.
    QCOMPARE(int(XY[4][2].SenStat), 2);
    QCOMPARE((QList<int>{XY[4][2].LNCV[0], XY[4][2].LNCV[1]}), (QList<int>{20, 21}));
    QCOMPARE(int(XY[4][1].LNCV[1]), 21);
    QCOMPARE(XY[1][2].ElementIDX, int16_t(LeerIDX));
    QCOMPARE(Pult().cell(1, 3).text, QStringLiteral("Block"));

    QCOMPARE(int(Bhf_Anz), 2);
    QCOMPARE(Bhf[1].Name, QStringLiteral("Nordbahnhof"));
    QCOMPARE(int(Bhf[1].GleisX[1]), 3);
    QCOMPARE(Bhf[3].Name, QStringLiteral("Süd"));
    QCOMPARE(int(Bhf[3].GleisAnz), -1);
    QCOMPARE(int(Bhf[3].UmfVirtAdr), 1001);
    QCOMPARE(int(Bhf[3].Typ), 2);
    QCOMPARE(int(Bhf[3].AusfFS[2]), 12);
    QCOMPARE(FS[1].Name, QStringLiteral("Einfahrt Gleis 1"));
    QCOMPARE(int(FS[1].Ausloesen), 125);
    QCOMPARE(FS[1].MagBfl[1], QStringLiteral("M13 grün"));
    QCOMPARE(FS[12].MagBfl[5], QStringLiteral("W 7 frei"));
    QCOMPARE(int(FS[12].Seite), 2);
}

// A second project, written line by line from the format rules alone: a
// universal controller (460 values) whose main cell manages a station with
// three further blocks as its tracks, a single-sensor pair, a module address
// of 65535, commas and Windows-1252 letters in names and commands, negative
// padded numbers, the last station and route slots and the last grid column.
void TestProjekt::handgeschriebenesProjekt() {
    ordnerKopieren(testDataFolder() + QStringLiteral("handgeschrieben"), m_a->path() + QLatin1Char('/'));
    Pfad = m_a->path() + QLatin1Char('/');
    File = QStringLiteral("bahnhof.zqv");
    ScriptedMsgBox boxen;
    QVERIFY(Load_plt());
    QCOMPARE(boxen.shown().size(), 0);

    QCOMPARE(int(DimensionenX), 3);
    QCOMPARE(int(DimensionenY), 3);
    QVERIFY(!PultOptGPLocked);
    QCOMPARE(int(Grundeinst.LNCV14), -3);
    QCOMPARE(int(Grundeinst.LNCV19), 255);
    const XYZelle& uni = XY[1][1];
    QCOMPARE(int(ElementKatalog[uni.ElementIDX].ElementNr), 840);
    QCOMPARE(int(uni.LNCV[3]), -1);
    QCOMPARE(int(uni.LNCV[99]), -32768);
    QCOMPARE(int(uni.LNCV[458]), -2);
    QCOMPARE(int(uni.LNCV[459]), 12345);
    QCOMPARE(int(uni.BlkZustMeld), 1);
    QCOMPARE(int(uni.BhfIDX), 2);
    for (int x = 1; x <= 3; ++x) {
        const XYZelle& block = XY[x][3];
        QCOMPARE((QList<int>{block.SenStat, block.SenX, block.SenY, block.GleisIDX, block.BETR}),
                 (QList<int>{4, 1, 1, x + 1, 20}));
    }
    QCOMPARE(int(XY[1][2].ADR1), 300);
    QCOMPARE(int(XY[1][2].BETR), -1);
    QCOMPARE(int(XY[2][1].BETR), 0);
    QCOMPARE(int(XY[2][1].LNCV[1]), 41);
    QCOMPARE(int(XY[2][1].BlkZustMeld), 0);
    QCOMPARE(int(XY[2][2].SenStat), 2);
    QCOMPARE((QList<int>{XY[2][2].LNCV[0], XY[2][2].LNCV[1]}), (QList<int>{40, 41}));
    const XYZelle& empf = XY[3][2];
    QCOMPARE(int(ElementKatalog[empf.ElementIDX].ElementNr), 801);
    QCOMPARE(int(empf.LNCV[0]), -1);
    QCOMPARE(int(empf.LNCV[20]), 2000);
    QCOMPARE(int(empf.ADR2), 4095);
    QCOMPARE(int(empf.ADR3), 32767);
    QCOMPARE(int(empf.BhfIDX), 0);
    QCOMPARE(int(empf.BlkZustMeld), 1);

    QCOMPARE(int(Bhf_Anz), 5);
    QCOMPARE(Bhf[2].Name, QStringLiteral("Hauptbahnhof, Süd"));
    // Built by the controller's entry manager: its main cell manages the
    // station, its further blocks are the tracks.
    QCOMPARE((QList<int>{Bhf[2].EinfX, Bhf[2].EinfY, Bhf[2].AusfX, Bhf[2].GleisAnz, Bhf[2].Typ}),
             (QList<int>{1, 1, 0, -1, 1}));
    for (int t = 1; t <= 3; ++t)
        QCOMPARE((QList<int>{Bhf[2].GleisX[size_t(t)], Bhf[2].GleisY[size_t(t)]}), (QList<int>{t, 3}));
    QCOMPARE(int(Bhf[2].UmfMagAdr), 1234);
    QCOMPARE(int(Bhf[2].UmfVirtAdr), 2001);
    QCOMPARE(int(Bhf[2].EinfFS[3]), 300);
    QCOMPARE(int(Bhf[2].AusfFS[13]), 17);
    QCOMPARE(Bhf[20].Name, QStringLiteral("Ölhafen"));
    QCOMPARE(int(Bhf[20].GleisAnz), -1);
    QCOMPARE(int(Bhf[20].GleisX[13]), 99); // the last column of the grid
    QCOMPARE(int(Bhf[20].Typ), 3);
    QCOMPARE(FS[1].Name, QStringLiteral("Einfahrt, Gleis 2"));
    QCOMPARE(int(FS[1].Ausloesen), 1203);
    QCOMPARE(FS[1].MagBfl[3], QStringLiteral("M 5 grün, M6 rot"));
    QCOMPARE(FS[300].Name, QStringLiteral("Ausfahrt € Nord"));
    QCOMPARE(int(FS[300].Seite), -1);
    QCOMPARE(FS[300].MagBfl[100], QStringLiteral("W 300 frei"));

    // Saved again, every file is the same byte for byte after its dated header.
    Pfad = m_b->path() + QLatin1Char('/');
    QVERIFY(Save_plt());
    QCOMPARE(boxen.shown().size(), 0);
    const QStringList dateien = QDir(m_a->path()).entryList(QDir::Files);
    QCOMPARE(QDir(m_b->path()).entryList(QDir::Files), dateien);
    for (const QString& n : dateien)
        QVERIFY2(ohneKopf(dateiInhalt(m_a->filePath(n))) == ohneKopf(dateiInhalt(m_b->filePath(n))),
                 qPrintable(n));
}

void TestProjekt::schreibenZellen() {
    const int empf = katalogIndex(800), es2 = katalogIndex(831);
    Pult().setCurrent(2, 3);
    SetzePultElement(empf);
    XY[2][3].BETR = 0;      // function 0 is written
    XY[2][3].ArtNr = 45260; // module address 0: no LNCV file
    Pult().setCurrent(4, 1);
    SetzePultElement(es2);
    XY[4][1].SenStat = 2; // second input: no LNCV file even with an address
    XY[4][1].ArtNr = 45280;
    XY[4][1].LNCV[0] = 9;
    Pfad = m_a->path() + QLatin1Char('/');
    File = QStringLiteral("neu.zqv");
    QVERIFY(Save_plt());
    const QList<QByteArray> z = ohneKopf(dateiInhalt(Pfad + File));
    QList<QByteArray> xy;
    for (const QByteArray& l : z)
        if (l.startsWith("XY: ")) xy << l;
    QCOMPARE(xy.size(), 900);
    QCOMPARE(xy[0], QByteArray("XY: 1, 1, 0\r"));
    QCOMPARE(xy[1], QByteArray("XY: 1, 2, 0\r")); // column by column
    QCOMPARE(xy[30], QByteArray("XY: 2, 1, 0\r"));
    QVERIFY(z.contains("PultOptGPLocked:  0 \r"));
    QVERIFY(z.contains("XY_BETR: 2, 3, 0\r"));
    QVERIFY(z.contains("XY_ArtNr: 2, 3, 45260\r"));
    QVERIFY(!z.contains("XY_BETR: 4, 1, -1\r"));
    QVERIFY(z.contains("Bhf_Anz: 0\r"));
    for (const QByteArray& l : z)
        QVERIFY2(!l.startsWith("XY_File") && !l.startsWith("XY_ADR"), l.constData());
    QCOMPARE(QDir(m_a->path()).entryList(QDir::Files), QStringList{QStringLiteral("neu.zqv")});
}

// Input 1 of a linked single sensor is deleted: the module leaves the plan
// with it, and the input 2 left behind writes no module file of its own.
void TestProjekt::eingang2OhneEingang1OhneLncvDatei() {
    Pult().setCurrent(2, 2);
    SetzePultElement(katalogIndex(830));
    Pult().setCurrent(3, 2);
    SetzePultElement(katalogIndex(831));
    XYZelle& e1 = XY[2][2];
    XYZelle& e2 = XY[3][2];
    for (XYZelle* z : {&e1, &e2}) {
        z->ArtNr = 45280;
        z->BETR = 9;
        z->LNCV[0] = 21;
        z->LNCV[1] = 22;
    }
    e1.SenStat = 1;
    e1.SenX = 3;
    e1.SenY = 2;
    e2.SenStat = 2;
    e2.SenX = 2;
    e2.SenY = 2;
    Pult().setCurrent(2, 2);
    SetzePultElement(1); // the delete tool

    Pfad = m_a->path() + QLatin1Char('/');
    File = QStringLiteral("paar.zqv");
    QVERIFY(Save_plt());
    const QList<QByteArray> z = ohneKopf(dateiInhalt(Pfad + File));
    QCOMPARE(QDir(m_a->path()).entryList(QDir::Files), QStringList{QStringLiteral("paar.zqv")});
    for (const QByteArray& l : z)
        QVERIFY2(!l.startsWith("XY_File") && !l.startsWith("XY_ArtNr") && !l.startsWith("XY_SenX") &&
                     !l.startsWith("XY_SenY"),
                 l.constData());
    QVERIFY(z.contains("XY: 3, 2, 831\r"));
    QVERIFY(z.contains("XY_SenStat: 3, 2, 2\r")); // still an input 2, waiting for its input 1
}

void TestProjekt::kommaInNamen() {
    Bhf[2].Name = QStringLiteral("Kreuz, Nord,");
    Bhf[2].Typ = 7;
    Bhf[2].GleisX[13] = 4;
    Bhf_Anz = 1;
    FS[5].Name = QStringLiteral("A,B");
    FS[5].BhfNr = 2;
    FS[5].Seite = 1;
    FS[5].MagBfl[0] = QStringLiteral("M1 rot, M2 grün,");
    Pfad = m_a->path() + QLatin1Char('/');
    File = QStringLiteral("k.zqv");
    QVERIFY(Save_plt());
    Projekt_Zuruecksetzen();
    Pfad = m_a->path() + QLatin1Char('/');
    File = QStringLiteral("k.zqv");
    QVERIFY(Load_plt());
    QCOMPARE(Bhf[2].Name, QStringLiteral("Kreuz, Nord,"));
    QCOMPARE(int(Bhf[2].Typ), 7);
    QCOMPARE(int(Bhf[2].GleisX[13]), 4);
    QCOMPARE(FS[5].Name, QStringLiteral("A,B"));
    QCOMPARE(int(FS[5].BhfNr), 2);
    QCOMPARE(int(FS[5].Seite), 1);
    QCOMPARE(FS[5].MagBfl[0], QStringLiteral("M1 rot, M2 grün,"));
}

void TestProjekt::leereZeilenWerdenUebersprungen() {
    ordnerKopieren(testDataFolder() + QStringLiteral("golden"), m_a->path() + QLatin1Char('/'));
    QByteArray b = dateiInhalt(m_a->filePath(QStringLiteral("anlage.zqv")));
    b.replace("XY: 3, 1, 800\r\n", "\r\nXY: 3, 1, 800\r\n\r\n");
    b += "\r\n\r\n";
    QVERIFY(dateiSchreiben(m_a->filePath(QStringLiteral("anlage.zqv")), b));
    Pfad = m_a->path() + QLatin1Char('/');
    File = QStringLiteral("anlage.zqv");
    ScriptedMsgBox boxen;
    QVERIFY(Load_plt());
    QCOMPARE(boxen.shown().size(), 0);
    QCOMPARE(FS[12].MagBfl[5], QStringLiteral("W 7 frei"));
    QCOMPARE(File, QStringLiteral("anlage.zqv"));
}

void TestProjekt::fehlendeLncvDatei_data() {
    QTest::addColumn<int>("antwort");
    QTest::newRow("Ja löscht die Zelle der Zeile") << int(vbYes);
    QTest::newRow("Nein behält das Element") << int(vbNo);
}

void TestProjekt::fehlendeLncvDatei() {
    QFETCH(int, antwort);
    ordnerKopieren(testDataFolder() + QStringLiteral("golden"), m_a->path() + QLatin1Char('/'));
    QVERIFY(QFile::remove(m_a->filePath(QStringLiteral("45260_12.lcv"))));
    // The file line of cell (3, 1) comes after the cell line of (3, 2): the
    // current cell is then (3, 2), which must not be the one deleted.
    QByteArray b = dateiInhalt(m_a->filePath(QStringLiteral("anlage.zqv")));
    b.replace("XY_File: 3, 1, 45260_12.lcv\r\n", "");
    b.replace("XY_File: 3, 2, 45270_13.lcv\r\n",
              "XY_File: 3, 2, 45270_13.lcv\r\nXY_File: 3, 1, 45260_12.lcv\r\n");
    QVERIFY(dateiSchreiben(m_a->filePath(QStringLiteral("anlage.zqv")), b));
    Pfad = m_a->path() + QLatin1Char('/');
    File = QStringLiteral("anlage.zqv");
    ScriptedMsgBox boxen({antwort});
    // A module deleted leaves a project that is not the file's: it is not
    // read as whole, and counts as changed.
    QCOMPARE(Load_plt(), antwort == vbNo);
    if (antwort == vbYes) QCOMPARE(Geaendert, int16_t(1));
    QCOMPARE(boxen.shown().size(), 1);
    QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Fehler beim Laden"));
    QCOMPARE(boxen.shown()[0].stil, int(vbCritical | vbYesNo));
    QCOMPARE(
        boxen.shown()[0].text,
        QStringLiteral("Das File 45260_12.lcv existiert nicht!\r\n          Element löschen?            "));
    QCOMPARE(int(ElementKatalog[XY[3][2].ElementIDX].ElementNr), 801);
    QCOMPARE(int(XY[3][2].LNCV[10]), 300);
    if (antwort == vbYes) {
        QCOMPARE(int(XY[3][1].ElementIDX), LeerIDX);
    } else {
        QCOMPARE(int(ElementKatalog[XY[3][1].ElementIDX].ElementNr), 800);
        QCOMPARE(int(XY[3][1].LNCV[2]), 0);
        QCOMPARE(int(XY[3][1].BlkZustMeld), 0);
    }
}

// At a module file's name stands something that is no plain file: the load
// neither waits on a fifo nor reads a device without end; it asks as for a
// missing file, and the module keeps no values.
void TestProjekt::lncvDateiKeineDatei_data() {
    QTest::addColumn<QString>("was");
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("Verknüpfung auf eine fifo") << "link-fifo";
    QTest::newRow("Verknüpfung auf /dev/zero") << "link-zero";
    QTest::newRow("Ordner") << "ordner";
}

void TestProjekt::lncvDateiKeineDatei() {
    QFETCH(QString, was);
    ordnerKopieren(testDataFolder() + QStringLiteral("golden"), m_a->path() + QLatin1Char('/'));
    const QString datei = m_a->filePath(QStringLiteral("45260_12.lcv"));
    const QString fifo = m_a->filePath(QStringLiteral("rohr"));
    QVERIFY(QFile::remove(datei));
    if (was == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(datei).constData(), 0644), 0);
    else if (was == QLatin1String("link-fifo"))
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0644) == 0 && QFile::link(fifo, datei));
    else if (was == QLatin1String("link-zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), datei));
    else
        QVERIFY(QDir(m_a->path()).mkdir(QStringLiteral("45260_12.lcv")));
    Pfad = m_a->path() + QLatin1Char('/');
    File = QStringLiteral("anlage.zqv");
    ScriptedMsgBox boxen({vbNo});
    Load_plt();
    QCOMPARE(boxen.shown().size(), 1);
    QCOMPARE(
        boxen.shown()[0].text,
        QStringLiteral("Das File 45260_12.lcv existiert nicht!\r\n          Element löschen?            "));
    QCOMPARE(int(ElementKatalog[XY[3][1].ElementIDX].ElementNr), 800);
    QCOMPARE(int(XY[3][1].LNCV[2]), 0);
}

void TestProjekt::lncvDateinameAlsPfad_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Elternordner") << "../45260_12.lcv";
    QTest::newRow("absolut") << "/tmp/45260_12.lcv";
    QTest::newRow("Unterordner") << "sub/45260_12.lcv";
    QTest::newRow("Rückstrich") << "..\\45260_12.lcv";
    QTest::newRow("Punkt") << ".";
    QTest::newRow("zwei Punkte") << "..";
    QTest::newRow("leer") << "";
}

void TestProjekt::lncvDateinameAlsPfad() {
    QFETCH(QString, name);
    // A valid module file lies where each hostile name points; it must not be read.
    QDir(m_a->path()).mkpath(QStringLiteral("p/sub"));
    const QByteArray lcv = "4526:\r\n  0=    12 ;   1=   777 ";
    for (const QString& ziel : {QStringLiteral("45260_12.lcv"), QStringLiteral("p/sub/45260_12.lcv")})
        QVERIFY(dateiSchreiben(m_a->filePath(ziel), lcv));
    const QByteArray projekt =
        "DimensionenX: 1\r\nDimensionenY: 1\r\nXY: 1, 1, 800\r\nXY_ArtNr: 1, 1, 45260\r\n"
        "XY_File: 1, 1, " +
        name.toLatin1() + "\r\nBhf_Anz: 0\r\n";
    QVERIFY(dateiSchreiben(m_a->filePath(QStringLiteral("p/a.zqv")), projekt));
    Pfad = m_a->filePath(QStringLiteral("p/"));
    File = QStringLiteral("a.zqv");
    ScriptedMsgBox boxen({vbNo});
    QVERIFY(Load_plt());
    QCOMPARE(boxen.shown().size(), 1);
    QVERIFY(boxen.shown()[0].text.startsWith(QStringLiteral("Das File ")));
    QCOMPARE(int(XY[1][1].LNCV[1]), 0);
    QCOMPARE(int(ElementKatalog[XY[1][1].ElementIDX].ElementNr), 800);
}

void TestProjekt::lncvDateiMitHoeheremIndex() {
    // A module file naming index 300 (or one beyond the cell's 461 values)
    // must neither change the catalogue's count nor write past the cell.
    ordnerKopieren(testDataFolder() + QStringLiteral("golden"), m_a->path() + QLatin1Char('/'));
    const QString ganz = m_a->filePath(QStringLiteral("45260_12.lcv"));
    QVERIFY(dateiSchreiben(ganz, dateiInhalt(ganz) + "300=     5 \r\n"));
    QVERIFY(dateiSchreiben(m_a->filePath(QStringLiteral("45260_14.lcv")),
                           "4526:\r\n  0= 14; 2= 16; 461= 5; 3= 1"));
    Pfad = m_a->path() + QLatin1Char('/');
    File = QStringLiteral("anlage.zqv");
    ScriptedMsgBox boxen({vbOK, vbOK});
    // A module file not read to its end leaves the project changed.
    QVERIFY(!Load_plt());
    QCOMPARE(File, QStringLiteral("anlage.zqv"));
    QCOMPARE(int(Geaendert), 1);
    QCOMPARE(int(ElementKatalog[katalogIndex(800)].LNCVAnz), 128);
    // A receiver keeps LNCVs 0..127 only: 300 is reported and not taken.
    QCOMPARE(int(XY[3][1].LNCV[300]), 0);
    QCOMPARE(int(XY[3][1].LNCV[0]), 12);
    // Both are told in the load's one box.
    QCOMPARE(boxen.shown().size(), 1);
    const ShownBox& box = boxen.shown()[0];
    QCOMPARE(box.titel, QStringLiteral("Anlage laden"));
    QVERIFY2(box.text.contains(QStringLiteral("Zeile 27: Die Datei 45260_12.lcv nennt LNCV 300")),
             qPrintable(box.text));
    // The index beyond the array is reported with its file and line; what
    // came before and after it stays.
    QVERIFY2(box.text.contains(QStringLiteral("45260_14.lcv, Zeile 2: LNCV 461 außerhalb von 0 bis 460")),
             qPrintable(box.text));
    QCOMPARE(int(XY[5][4].LNCV[2]), 16);
    QCOMPARE(int(XY[5][4].LNCV[3]), 1);
    QCOMPARE(int(XY[5][4].BlkZustMeld), 1);
    // The next save writes the catalogue's 128 values, not 300.
    Pfad = m_b->path() + QLatin1Char('/');
    QVERIFY(Save_plt());
    QVERIFY(dateiInhalt(m_b->filePath(QStringLiteral("45260_12.lcv"))).endsWith("127=     7 ; "));
}

void TestProjekt::zeichenOhnePlatzBeimSpeichernGenannt_data() {
    QTest::addColumn<int>("art"); // 0 station name, 1 route name, 2 command line
    QTest::addColumn<QString>("zeile");
    QTest::newRow("Bahnhofsname") << 0 << "Zeile 66: \"Bhf_Daten: 1, Łódź,";
    QTest::newRow("Name einer Fahrstraße") << 1 << "Zeile 76: \"FS_Daten: 1, Łódź,";
    QTest::newRow("Befehlszeile") << 2 << "Zeile 78: \"FS_MagBfl: 1, 1, Łódź\"";
}

void TestProjekt::zeichenOhnePlatzBeimSpeichernGenannt() {
    // A text the project file cannot hold as it is (the windows refuse such
    // characters; any other way in) is written with "?" and the save says
    // so, naming the file and the line; the file then loads as it was saved.
    QFETCH(int, art);
    QFETCH(QString, zeile);
    QVERIFY(goldenLaden());
    const QString text = QStringLiteral("Łódź");
    QString& ziel = art == 0 ? Bhf[1].Name : art == 1 ? FS[1].Name : FS[1].MagBfl[1];
    ziel = text;
    {
        ScriptedMsgBox boxen({vbOK});
        QVERIFY(Save_plt());
        QCOMPARE(boxen.shown().size(), 1);
        const ShownBox& box = boxen.shown()[0];
        QCOMPARE(box.titel, QStringLiteral("Speichern"));
        QVERIFY2(box.text.startsWith(QStringLiteral("Die Datei %1 wurde gespeichert").arg(Pfad + File)),
                 qPrintable(box.text));
        QVERIFY2(box.text.contains(zeile), qPrintable(box.text));
    }
    QVERIFY(dateiInhalt(Pfad + File)
                .contains("?\xf3"
                          "d?"));
    ScriptedMsgBox keine;
    QVERIFY(Load_plt());
    const QString& gelesen = art == 0 ? Bhf[1].Name : art == 1 ? FS[1].Name : FS[1].MagBfl[1];
    QCOMPARE(gelesen, QStringLiteral("?ód?"));
    QVERIFY(Save_plt());
}

namespace {
// Replaces `von` by `zu` in file `pfad`, in place; when its size stays, its
// last change stays too, so that its stamp does not show the change.
bool vonHandAendern(const QString& pfad, const QByteArray& von, const QByteArray& zu) {
    struct stat st {};
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0) return false;
    QByteArray b = dateiInhalt(pfad);
    if (!b.contains(von)) return false;
    b.replace(von, zu);
    if (!dateiSchreiben(pfad, b)) return false;
    if (von.size() != zu.size()) return true;
    const timespec zeiten[2] = {st.st_atim, st.st_mtim};
    return ::utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), zeiten, 0) == 0;
}
} // namespace

void TestProjekt::speichernNachDemLaden_data() {
    QTest::addColumn<QByteArray>("vorherVon"); // changed in 45260_12.lcv before the load ("": nothing)
    QTest::addColumn<QByteArray>("vorherZu");
    QTest::addColumn<QByteArray>("nachherVon"); // changed by hand after the load
    QTest::addColumn<QByteArray>("nachherZu");
    QTest::addColumn<bool>("gemeldet");       // the load told what it could not take
    QTest::addColumn<bool>("neuGeschrieben"); // the save wrote the file from the module
    // What the load read of a file whose stamp did not change since is what
    // it holds: the save does not read it again. A change by hand that
    // gives the size and the date back still changes the stamp (its status
    // change): the save writes the module's values.
    QTest::newRow("Größe und Datum zurückgegeben")
        << QByteArray() << QByteArray() << QByteArray("  7=     0 ") << QByteArray("  7=     8 ") << false
        << true;
    QTest::newRow("seit dem Laden geändert") << QByteArray() << QByteArray() << QByteArray("  7=     0 ")
                                             << QByteArray("  7=  8 ") << false << true;
    // Files the load read but that are not what a save writes: the save
    // writes them anew.
    QTest::newRow("Text in einem Wert") << QByteArray("  7=     0 ") << QByteArray("  7=    0x ")
                                        << QByteArray() << QByteArray() << true << true;
    QTest::newRow("Wert über 16 bit") << QByteArray("  7=     0 ") << QByteArray("  7= 99999 ")
                                      << QByteArray() << QByteArray() << true << true;
    QTest::newRow("Index jenseits statt eines fehlenden")
        << QByteArray("127=     7 ; ") << QByteArray("128=     0 ; ") << QByteArray() << QByteArray() << true
        << true;
    QTest::newRow("ohne Artikelzeile")
        << QByteArray("4526:\r\n") << QByteArray() << QByteArray() << QByteArray() << false << true;
}

void TestProjekt::speichernNachDemLaden() {
    // The load's reading of a module file serves the save that follows: a
    // file read whole and clean, and unchanged since, is not read again.
    QFETCH(QByteArray, vorherVon);
    QFETCH(QByteArray, vorherZu);
    QFETCH(QByteArray, nachherVon);
    QFETCH(QByteArray, nachherZu);
    QFETCH(bool, gemeldet);
    QFETCH(bool, neuGeschrieben);
    const QString ordner = m_a->path() + QLatin1Char('/');
    const QString modul = ordner + QStringLiteral("45260_12.lcv");
    ordnerKopieren(testDataFolder() + QStringLiteral("golden"), ordner);
    if (!vorherVon.isEmpty()) QVERIFY(vonHandAendern(modul, vorherVon, vorherZu));
    // Written a while ago: a file changed in the last moments is read again
    // whatever its stamp says.
    zurueckdatieren(ordner);
    Pfad = ordner;
    File = QStringLiteral("anlage.zqv");
    {
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        Load_plt();
        QCOMPARE(boxen.shown().size(), gemeldet ? 1 : 0);
    }
    if (!nachherVon.isEmpty()) QVERIFY(vonHandAendern(modul, nachherVon, nachherZu));
    const QByteArray vorDemSpeichern = dateiInhalt(modul);
    ScriptedMsgBox keine;
    QVERIFY(Save_plt());
    // What the save writes for the module, in a folder of its own.
    Pfad = m_b->path() + QLatin1Char('/');
    QVERIFY(Save_plt());
    const QByteArray gespeichert = dateiInhalt(m_b->filePath(QStringLiteral("45260_12.lcv")));
    QCOMPARE(ohneKopf(dateiInhalt(modul)) == ohneKopf(gespeichert), neuGeschrieben);
    if (!neuGeschrieben) QCOMPARE(dateiInhalt(modul), vorDemSpeichern);
}

void TestProjekt::moduldateienIn_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("namen"); // in the project's folder
    const QByteArray zeilen =
        "// Kopf //\r\nDimensionenX: 5\r\nXY: 1, 1, 800\r\nXY_File: 1, 1, 45260_12.lcv\r\n"
        "XY_ArtNr: 1, 1, 45260\r\nXY_File: 2, 1, 45270_13.lcv\r\nBhf_Anz: 0\r\n";
    const QStringList beide{"45260_12.lcv", "45270_13.lcv"};
    QTest::newRow("CR LF") << zeilen << beide;
    QByteArray b = zeilen;
    QTest::newRow("nur LF") << b.replace("\r\n", "\n") << beide;
    b = zeilen;
    QTest::newRow("nur CR") << b.replace("\r\n", "\r") << beide;
    QTest::newRow("letzte Zeile ohne Ende")
        << QByteArray("XY_File: 1, 1, a.lcv\r\nXY_File: 2, 1, b.lcv") << QStringList{"a.lcv", "b.lcv"};
    QTest::newRow("Marke vor der ersten Zeile")
        << QByteArray("\xEF\xBB\xBFXY_File: 1, 1, a.lcv\r\n") << QStringList{"a.lcv"};
    // Names as the load takes them: a blank or tab an editor left at the end
    // is no part of the name; every comma after the second belongs to it.
    QTest::newRow("Blanks um den Namen")
        << QByteArray("XY_File: 1, 1,  a.lcv \t\r\n") << QStringList{"a.lcv"};
    QTest::newRow("Komma im Namen") << QByteArray("XY_File: 1, 1, a,b.lcv\r\n") << QStringList{"a,b.lcv"};
    // Letters beyond ASCII in the file's code: Windows-1252, UTF-8 with and
    // without its mark.
    QTest::newRow("Windows-1252") << QByteArray("// \xfc //\r\nXY_File: 1, 1, S\xfc"
                                                "d.lcv\r\n")
                                  << QStringList{"Süd.lcv"};
    QTest::newRow("UTF-8") << QByteArray("XY_File: 1, 1, S\xc3\xbc"
                                         "d.lcv\r\n")
                           << QStringList{"Süd.lcv"};
    QTest::newRow("UTF-8 mit Marke") << QByteArray("\xEF\xBB\xBFXY_File: 1, 1, S\xc3\xbc"
                                                   "d.lcv\r\n")
                                     << QStringList{"Süd.lcv"};
    // What names no file of the folder.
    QTest::newRow("anderer Schlüssel, Kommentar, Blank vor dem Doppelpunkt")
        << QByteArray("XY_Filex: 1, 1, a.lcv\r\n;XY_File: 1, 1, b.lcv\r\n/XY_File: 1, 1, c.lcv\r\n"
                      "XY_File : 1, 1, d.lcv\r\n xy_file: 1, 1, e.lcv\r\nXY_File: 1, 1, f.lcv\r\n")
        << QStringList{"f.lcv"};
    QTest::newRow("zu wenig Felder") << QByteArray("XY_File: 1, a.lcv\r\nXY_File: 1, 1,\r\n")
                                     << QStringList{};
    QTest::newRow("kein einfacher Name")
        << QByteArray("XY_File: 1, 1, ../a.lcv\r\nXY_File: 1, 1, ..\r\nXY_File: 1, 1, b\\c.lcv\r\n"
                      "XY_File: 1, 1, c:d.lcv\r\nXY_File: 1, 1, e.lcv\r\n")
        << QStringList{"e.lcv"};
}

void TestProjekt::moduldateienIn() {
    // Another project's module files, read from its "XY_File" lines alone,
    // named as the load would read them.
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, namen);
    const QString ordner = QDir::cleanPath(m_a->path()) + QLatin1Char('/');
    QStringList erwartet;
    for (const QString& n : namen)
        erwartet << ordner + n;
    QCOMPARE(ModuldateienIn(bytes, m_a->path() + QStringLiteral("/./andere.zqv")), erwartet);
}

void TestProjekt::pfadformenUndEineZweiteAnlage_data() {
    QTest::addColumn<QString>("unterordner"); // where the project lies, below the temporary folder
    QTest::addColumn<QString>("pfad");        // how Pfad names it ("<>": the temporary folder)
    QTest::addColumn<bool>("relativ");        // Pfad is taken from the temporary folder as working folder
    QTest::newRow("schlicht") << "p" << "<>/p/" << false;
    QTest::newRow("mit ./") << "p" << "<>/./p/./" << false;
    QTest::newRow("mit //") << "p" << "<>//p//" << false;
    QTest::newRow("mit ..") << "p" << "<>/q/../p/" << false;
    QTest::newRow("verknüpfter Ordner") << "p" << "<>/link/" << false;
    QTest::newRow("Umlaut und Backslash im Namen") << "Ü\\ß" << "<>/Ü\\ß/" << false;
    QTest::newRow("relativ") << "p" << "p/" << true;
    QTest::newRow("relativ mit ./") << "p" << "./p/" << true;
}

// However the project's folder is named, the files the load read are the
// project's own, and a second project of the folder naming the same module
// files is still told before the save replaces one of them; without it the
// save writes the changed file alone.
void TestProjekt::pfadformenUndEineZweiteAnlage() {
    QFETCH(QString, unterordner);
    QFETCH(QString, pfad);
    QFETCH(bool, relativ);
    const QString wurzel = m_a->path();
    const QString ordner = wurzel + QLatin1Char('/') + unterordner + QLatin1Char('/');
    QVERIFY(QDir().mkpath(ordner));
    QVERIFY(QDir().mkpath(wurzel + QStringLiteral("/q")));
    QVERIFY(QFile::link(ordner, wurzel + QStringLiteral("/link")));
    ordnerKopieren(testDataFolder() + QStringLiteral("golden"), ordner);
    QVERIFY(QFile::copy(ordner + QStringLiteral("anlage.zqv"), ordner + QStringLiteral("B.zqv")));
    zurueckdatieren(ordner);
    const QString vorher = QDir::currentPath();
    if (relativ) QVERIFY(QDir::setCurrent(wurzel));
    struct Zurueck {
        QString ordner;
        ~Zurueck() { QDir::setCurrent(ordner); }
    } zurueck{vorher};
    Pfad = QString(pfad).replace(QStringLiteral("<>"), wurzel);
    File = QStringLiteral("anlage.zqv");
    {
        ScriptedMsgBox keine;
        QVERIFY(Load_plt());
    }
    QCOMPARE(int(XY[3][1].LNCV[127]), 7);
    const QString modul = ModulDateiVon(3, 1);
    QVERIFY(!modul.isEmpty());
    QMap<QString, QByteArray> stand;
    for (const QString& n : QDir(ordner).entryList(QDir::Files))
        stand.insert(n, dateiInhalt(ordner + n));
    XY[3][1].LNCV[127] = 8;
    Geaendert = 1;
    {
        ScriptedMsgBox boxen({vbNo});
        QVERIFY(!Save_plt());
        QCOMPARE(boxen.shown().size(), 1);
        QVERIFY2(boxen.shown()[0].text.contains(
                     QStringLiteral("Diese Moduldateien gehören auch zur Anlage B.zqv in diesem Ordner")),
                 qPrintable(boxen.shown()[0].text));
    }
    for (auto it = stand.cbegin(); it != stand.cend(); ++it)
        QCOMPARE(dateiInhalt(ordner + it.key()), it.value());
    QVERIFY(QFile::remove(ordner + QStringLiteral("B.zqv")));
    stand.remove(QStringLiteral("B.zqv"));
    {
        ScriptedMsgBox keine;
        QVERIFY(Save_plt());
    }
    for (auto it = stand.cbegin(); it != stand.cend(); ++it) {
        if (it.key() == modul || it.key() == File) continue;
        QCOMPARE(dateiInhalt(ordner + it.key()), it.value());
    }
    QVERIFY(dateiInhalt(ordner + modul).contains("127=     8"));
}

QTEST_MAIN(TestProjekt)
namespace {
// Everything a plan shows and holds: the whole cell table and each cell of
// the three grids.
QStringList planStand() {
    QStringList s;
    for (int x = 0; x <= XY_MAX; ++x)
        for (int y = 0; y <= XY_MAX; ++y)
            if (std::memcmp(&XY[x][y], &LeerZelle, sizeof(XYZelle)) != 0)
                s << QStringLiteral("XY %1/%2: %3")
                         .arg(x)
                         .arg(y)
                         .arg(QString::fromLatin1(
                             QByteArray(reinterpret_cast<const char*>(&XY[x][y]), sizeof(XYZelle)).toHex()));
    for (GridState* g : {&Pult(), &PultAdr(), &Mon()}) {
        s << QStringLiteral("Gitter %1 x %2").arg(g->Rows()).arg(g->Cols());
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c) {
                const GridCell z = g->cell(r, c);
                s << QStringLiteral("%1/%2: %3|%4|%5|%6|%7|%8|%9|%10")
                         .arg(r)
                         .arg(c)
                         .arg(z.picture, z.text)
                         .arg(z.alignment)
                         .arg(z.pictureAlignment)
                         .arg(z.foreColor.isValid() ? z.foreColor.name() : QString())
                         .arg(z.fontName)
                         .arg(z.fontSize)
                         .arg(z.fontBold);
            }
    }
    return s;
}
} // namespace

void TestProjekt::ladenNachGroesseremPlan_data() {
    QTest::addColumn<bool>(
        "projekt");                   // after it a project is loaded; else a new plan of its size is laid out
    QTest::addColumn<int>("groesse"); // the plan before it, every cell holding an element; 0: none
    QTest::addColumn<bool>("anderswo"); // the configuration folder is another one after the plan before
    QTest::newRow("Projekt nach einem größeren Plan") << true << 30 << false;
    QTest::newRow("Projekt nach dem ganzen Plan") << true << int(XY_MAX) << false;
    QTest::newRow("neuer Plan nach einem größeren Plan") << false << 30 << false;
    QTest::newRow("neuer Plan nach dem Projekt") << false << 0 << false;
    // The pictures are named from the folder of the time.
    QTest::newRow("Projekt nach dem Projekt, anderer Konfigurationsordner") << true << 0 << true;
    QTest::newRow("neuer Plan nach einem größeren Plan, anderer Konfigurationsordner") << false << 30 << true;
}

// A project loaded, or a new plan laid out, after a larger plan full of
// elements shows and holds exactly what it does in a program that had
// nothing before: no cell of the earlier plan stays in the table or in a
// grid.
void TestProjekt::ladenNachGroesseremPlan() {
    QFETCH(bool, projekt);
    QFETCH(int, groesse);
    QFETCH(bool, anderswo);
    const QString konf = ConfPfad, andere = ConfPfad + QStringLiteral("anderswo/");
    if (anderswo) ConfPfad = andere;
    ordnerKopieren(testDataFolder() + QStringLiteral("golden"), m_a->path() + QLatin1Char('/'));
    ScriptedMsgBox boxen;
    boxen.answerTheRestWithDefaults();
    const auto danach = [&] {
        if (projekt) {
            Pfad = m_a->path() + QLatin1Char('/');
            File = QStringLiteral("anlage.zqv");
            QVERIFY(Load_plt());
        } else {
            DimensionenX = 5;
            DimensionenY = 4;
            neues_pult_setzen();
        }
    };
    danach();
    const QStringList erwartet = planStand();
    if (anderswo) {
        // A new plan shows no pictures.
        QCOMPARE(erwartet.filter(andere).isEmpty(), !projekt);
        ConfPfad = konf;
    }

    if (groesse > 0) {
        DimensionenX = DimensionenY = int16_t(groesse);
        neues_pult_setzen();
        QList<int> nummern;
        for (int k = 0; k <= ElementMax; ++k)
            if (ElementKatalog[size_t(k)].ElementNr > 0 && !ElementKatalog[size_t(k)].Bild.isEmpty())
                nummern << ElementKatalog[size_t(k)].ElementNr;
        QVERIFY(!nummern.isEmpty());
        for (int x = 1; x <= groesse; ++x)
            for (int y = 1; y <= groesse; ++y)
                load_new_element(
                    QStringLiteral("%1, %2, %3").arg(x).arg(y).arg(nummern[(x * 7 + y) % nummern.size()]));
        QVERIFY(!Pult().cell(groesse, groesse).picture.isEmpty());
    } else {
        goldenLaden();
    }
    if (anderswo) ConfPfad = andere;
    danach();
    const QStringList jetzt = planStand();
    QCOMPARE(jetzt.size(), erwartet.size());
    for (qsizetype i = 0; i < jetzt.size(); ++i)
        QCOMPARE(jetzt[i], erwartet[i]);
    ConfPfad = konf;
}

namespace {
// A plan holding `anzahl` receivers, each with a module file of its own
// ("45260_<k>.lcv", LNCV 1 = 100 + k), saved as "anlage.zqv" into `ordner`;
// the cells in the order the project file names them.
QList<QPoint> modulAnlageSpeichern(const QString& ordner, int anzahl) {
    const int seite = std::max(5, int(std::ceil(std::sqrt(double(anzahl)))));
    DimensionenX = DimensionenY = int16_t(seite);
    neues_pult_setzen();
    QList<QPoint> zellen;
    for (int x = 1; x <= seite; ++x)
        for (int y = 1; y <= seite && zellen.size() < anzahl; ++y) {
            XYZelle& z = setzeMitAdressen(x, y, 800);
            z.ArtNr = 45260;
            z.LNCV[0] = int16_t(zellen.size() + 1);
            z.LNCV[1] = int16_t(100 + zellen.size() + 1);
            z.LNCV[3] = int16_t(-1 - x);
            zellen << QPoint(x, y);
        }
    Pfad = ordner;
    File = QStringLiteral("anlage.zqv");
    ScriptedMsgBox keine;
    if (!Save_plt()) zellen.clear();
    return zellen;
}

// The article and values of the modules at `zellen`.
std::vector<std::pair<int32_t, std::array<int16_t, LNCV_MAX + 1>>> modulWerte(const QList<QPoint>& zellen) {
    std::vector<std::pair<int32_t, std::array<int16_t, LNCV_MAX + 1>>> w;
    for (const QPoint& p : zellen)
        w.emplace_back(XY[size_t(p.x())][size_t(p.y())].ArtNr, XY[size_t(p.x())][size_t(p.y())].LNCV);
    return w;
}

// Loads "anlage.zqv" of `ordner` after another plan (nothing of it may stay).
bool nachAnderemPlanLaden(const QString& ordner) {
    loadTestCatalogueAndNewPlan();
    Pfad = ordner;
    File = QStringLiteral("anlage.zqv");
    return Load_plt();
}
} // namespace

void TestProjekt::kleinesProjektNachGrossem_data() {
    QTest::addColumn<QByteArray>("projekt"); // the smaller one, with one receiver and its module file
    const QByteArray kopf = "DimensionenX: 3\r\nDimensionenY: 2\r\nXY: 2, 2, 800\r\nXY_ArtNr: 2, 2, 45260\r\n"
                            "XY_File: 2, 2, 45260_12.lcv\r\n";
    QTest::newRow("ohne Stationen") << kopf + "Bhf_Anz: 0\r\n";
    QTest::newRow("ohne Stationszeile") << kopf;
    QTest::newRow("eine leere Station")
        << kopf + "Bhf_Anz: 1\r\nBhf_Daten: 1, , 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n";
}

// A small project loaded after the golden one (stations, routes, modules
// on cells the small one leaves empty) is what it is after a start: its
// save writes the same bytes.
void TestProjekt::kleinesProjektNachGrossem() {
    QFETCH(QByteArray, projekt);
    const QString klein = m_b->path() + QStringLiteral("/klein/");
    QVERIFY(QDir().mkpath(klein));
    QVERIFY(QFile::copy(testDataFolder() + QStringLiteral("golden/45260_12.lcv"),
                        klein + QStringLiteral("45260_12.lcv")));
    QVERIFY(dateiSchreiben(klein + QStringLiteral("k.zqv"), projekt));
    const auto ladenUndSpeichern = [&](const QString& nach) {
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        // The open project is given up as the program gives it up.
        Projekt_laden(klein, QStringLiteral("k.zqv"), [] { Projektzustand_Zuruecksetzen(); });
        QVERIFY(QDir().mkpath(nach));
        Pfad = nach;
        QVERIFY(Save_plt());
    };
    const QString nachStart = m_b->path() + QStringLiteral("/start/"),
                  nachGolden = m_b->path() + QStringLiteral("/golden/");
    ladenUndSpeichern(nachStart);
    const QStringList vorher = planStand();
    QVERIFY(goldenLaden());
    ladenUndSpeichern(nachGolden);
    QCOMPARE(planStand(), vorher);
    const QStringList dateien = QDir(nachStart).entryList(QDir::Files);
    QCOMPARE(QDir(nachGolden).entryList(QDir::Files), dateien);
    for (const QString& n : dateien)
        QCOMPARE(ohneKopf(dateiInhalt(nachGolden + n)), ohneKopf(dateiInhalt(nachStart + n)));
}

void TestProjekt::wiederGeladenNachAenderungAufDerPlatte_data() {
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<bool>("vonHand"); // saved again by a text editor, with other line ends
    for (const int n : {3, 20}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 Module, ein Wert").arg(n))) << n << false;
        QTest::newRow(qPrintable(QStringLiteral("%1 Module, von Hand").arg(n))) << n << true;
    }
}

// A project loaded again after one of its module files was changed on the
// disk: the save's comparison knows the file as it is now, not as the load
// before read it. A value set back to what the file held before is written.
void TestProjekt::wiederGeladenNachAenderungAufDerPlatte() {
    QFETCH(int, anzahl);
    QFETCH(bool, vonHand);
    const QString a = m_a->path() + QLatin1Char('/');
    const QList<QPoint> zellen = modulAnlageSpeichern(a, anzahl);
    QCOMPARE(zellen.size(), anzahl);
    zurueckdatieren(a);
    ScriptedMsgBox keine;
    QVERIFY(nachAnderemPlanLaden(a));
    const QString datei = a + QStringLiteral("45260_1.lcv");
    QByteArray inhalt = dateiInhalt(datei);
    QVERIFY(inhalt.contains("1=   101 "));
    inhalt.replace("1=   101 ", "1=   777 ");
    if (vonHand) inhalt.replace("\r\n", "\n");
    QVERIFY(dateiSchreiben(datei, inhalt));
    zurueckdatieren(a);
    QVERIFY(nachAnderemPlanLaden(a));
    const QPoint p = zellen.first();
    QCOMPARE(int(XY[size_t(p.x())][size_t(p.y())].LNCV[1]), 777);
    XY[size_t(p.x())][size_t(p.y())].LNCV[1] = 101;
    QVERIFY(Save_plt());
    QVERIFY(dateiInhalt(datei).contains("1=   101 "));
}

void TestProjekt::zweitesLadenUndSpeichern_data() {
    // What becomes of the first module's file (45260_1.lcv: LNCV 1 = 101)
    // between two loads, each followed by a save.
    QTest::addColumn<QByteArray>("alt");
    QTest::addColumn<QByteArray>("neu");
    QTest::addColumn<int>("lncv1");        // the module's LNCV 1 after the second load
    QTest::addColumn<int>("lncv2");        // and its LNCV 2
    QTest::addColumn<bool>("geschrieben"); // the save after it writes the file anew
    QTest::addColumn<QString>("form");     // how the second load spells the folder ("<>": the first's)
    QTest::newRow("ein Wert") << QByteArray("1=   101 ") << QByteArray("1=   777 ") << 777 << 0 << false
                              << QString("<>/");
    QTest::newRow("ein Wert, Zeilenenden LF")
        << QByteArray("\r\n") << QByteArray("\n") << 101 << 0 << false << QString("<>/");
    QTest::newRow("Zeilenenden CR") << QByteArray("\r\n") << QByteArray("\r") << 101 << 0 << false
                                    << QString("<>/");
    QTest::newRow("Kommentar") << QByteArray("!:  Modul") << QByteArray("!:  Das Modul") << 101 << 0 << false
                               << QString("<>/");
    QTest::newRow("andere Artikelzeile")
        << QByteArray("4526:") << QByteArray("4527:") << 101 << 0 << true << QString("<>/");
    QTest::newRow("keine Artikelzeile")
        << QByteArray("4526:\r\n") << QByteArray() << 101 << 0 << true << QString("<>/");
    QTest::newRow("ein Eintrag fehlt")
        << QByteArray(";   2=     0 ;") << QByteArray(";") << 101 << 0 << true << QString("<>/");
    // As many entries as the module has values, one of them twice: LNCV
    // 2 is missing all the same, and the save must write it.
    QTest::newRow("ein Eintrag doppelt statt eines anderen")
        << QByteArray(";   2=     0 ;") << QByteArray(";   1=   777 ;") << 777 << 0 << true << QString("<>/");
    QTest::newRow("Werte in anderer Folge")
        << QByteArray("  1=   101 ;   2=     0 ") << QByteArray("  2=     5 ;   1=   101 ") << 101 << 5
        << false << QString("<>/");
    // The folder spelled otherwise at the second load: the files are the
    // same, and so is what the save knows of them.
    QTest::newRow("ein Wert, Ordner mit ./")
        << QByteArray("1=   101 ") << QByteArray("1=   777 ") << 777 << 0 << false << QString("<>/./");
    QTest::newRow("ein Eintrag fehlt, Ordner mit //")
        << QByteArray(";   2=     0 ;") << QByteArray(";") << 101 << 0 << true << QString("<>//");
    // The module keeps what placing its element gave it, address 0: it
    // names no file, and the save leaves this one alone.
    QTest::newRow("leer") << QByteArray() << QByteArray() << 0 << 0 << false << QString("<>/");
}

// A project loaded a second time after one of its module files changed on
// the disk: the module holds what the file holds now, the first save after
// it writes exactly the files whose text is not what it would write, and
// a load after that save reads the same modules again, without a report.
void TestProjekt::zweitesLadenUndSpeichern() {
    QFETCH(QByteArray, alt);
    QFETCH(QByteArray, neu);
    QFETCH(int, lncv1);
    QFETCH(int, lncv2);
    QFETCH(bool, geschrieben);
    QFETCH(QString, form);
    const QString a = m_a->path() + QLatin1Char('/');
    const QList<QPoint> zellen = modulAnlageSpeichern(a, 20);
    QCOMPARE(zellen.size(), 20);
    zurueckdatieren(a);
    {
        ScriptedMsgBox keine;
        QVERIFY(nachAnderemPlanLaden(a));
        QVERIFY(Save_plt());
    }
    const QString datei = a + QStringLiteral("45260_1.lcv");
    QByteArray inhalt = dateiInhalt(datei);
    if (alt.isEmpty()) {
        inhalt.clear();
    } else {
        QVERIFY(inhalt.contains(alt));
        inhalt.replace(alt, neu);
    }
    QVERIFY(dateiSchreiben(datei, inhalt));
    zurueckdatieren(a);
    {
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        nachAnderemPlanLaden(QString(form).replace(QStringLiteral("<>"), m_a->path()));
    }
    const QPoint p = zellen.first();
    const XYZelle& z = XY[size_t(p.x())][size_t(p.y())];
    QCOMPARE(int(z.LNCV[1]), lncv1);
    QCOMPARE(int(z.LNCV[2]), lncv2);
    const auto vorher = modulWerte(zellen);
    QMap<QString, QDateTime> zeiten;
    for (const QFileInfo& f : QDir(a).entryInfoList({QStringLiteral("*.lcv")}, QDir::Files))
        zeiten.insert(f.fileName(), f.lastModified());
    {
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        QVERIFY(Save_plt());
    }
    for (const QFileInfo& f : QDir(a).entryInfoList({QStringLiteral("*.lcv")}, QDir::Files))
        QVERIFY2((zeiten.value(f.fileName()) != f.lastModified()) ==
                     (geschrieben && f.fileName() == QStringLiteral("45260_1.lcv")),
                 qPrintable(f.fileName()));
    zurueckdatieren(a);
    ScriptedMsgBox keine;
    QVERIFY(nachAnderemPlanLaden(a));
    QVERIFY(modulWerte(zellen) == vorher);
}

void TestProjekt::andereLncvAnzahlZwischenZweiLadungen_data() {
    QTest::addColumn<QList<int>>("anzahlen"); // the receiver's LNCV count at each load
    QTest::newRow("weniger, gleich, wieder mehr") << QList<int>{128, 64, 64, 128};
    QTest::newRow("mehr, gleich") << QList<int>{128, 200, 200};
    QTest::newRow("weniger, mehr") << QList<int>{128, 1, 128};
}

// The modules' element carries another count of LNCVs at each load (a
// catalogue changed between them): each load gives the modules what their
// files hold, and the save after it writes every module file whose count
// is not the element's, and only those.
void TestProjekt::andereLncvAnzahlZwischenZweiLadungen() {
    QFETCH(QList<int>, anzahlen);
    const QString a = m_a->path() + QLatin1Char('/');
    const QList<QPoint> zellen = modulAnlageSpeichern(a, 20);
    QCOMPARE(zellen.size(), 20);
    const int idx = XY[size_t(zellen[0].x())][size_t(zellen[0].y())].ElementIDX;
    QCOMPARE(int(ElementKatalog[size_t(idx)].LNCVAnz), anzahlen[0]);
    int vorige = anzahlen[0], kleinste = anzahlen[0];
    for (const int n : std::as_const(anzahlen)) {
        // A save with fewer LNCVs wrote fewer: the others are gone.
        kleinste = std::min(kleinste, n);
        zurueckdatieren(a);
        loadTestCatalogueAndNewPlan();
        ElementKatalog[size_t(idx)].LNCVAnz = int16_t(n);
        Pfad = a;
        File = QStringLiteral("anlage.zqv");
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        Load_plt();
        for (int i = 0; i < zellen.size(); ++i) {
            const XYZelle& z = XY[size_t(zellen[i].x())][size_t(zellen[i].y())];
            QCOMPARE(int(z.LNCV[0]), i + 1);
            QCOMPARE(int(z.LNCV[1]), kleinste > 1 ? 101 + i : 0);
        }
        QMap<QString, QDateTime> zeiten;
        for (const QFileInfo& f : QDir(a).entryInfoList({QStringLiteral("*.lcv")}, QDir::Files))
            zeiten.insert(f.fileName(), f.lastModified());
        QVERIFY(Save_plt());
        for (const QFileInfo& f : QDir(a).entryInfoList({QStringLiteral("*.lcv")}, QDir::Files))
            QVERIFY2((zeiten.value(f.fileName()) != f.lastModified()) == (n != vorige),
                     qPrintable(QStringLiteral("%1 LNCVs: %2").arg(n).arg(f.fileName())));
        vorige = n;
    }
    ElementKatalog[size_t(idx)].LNCVAnz = int16_t(anzahlen[0]);
}

void TestProjekt::ersetzteZeilenNennenIhreModuldateien_data() {
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<QByteArray>("ende"); // the project file's line end
    QTest::newRow("3 Moduldateien") << 3 << QByteArray("\r\n");
    QTest::newRow("20 Moduldateien") << 20 << QByteArray("\r\n");
    QTest::newRow("64 Moduldateien, nur LF") << 64 << QByteArray("\n");
    QTest::newRow("64 Moduldateien, nur CR") << 64 << QByteArray("\r");
}

// A project file in UTF-8 whose module lines hold, after the name, a text
// that Windows-1252 lacks: those lines are read as replaced, and the names
// then stand in the replaced texts. Every module gets its file's values as
// the others do, read ahead or not; only the replacement is told.
void TestProjekt::ersetzteZeilenNennenIhreModuldateien() {
    QFETCH(int, anzahl);
    QFETCH(QByteArray, ende);
    const QString a = m_a->path() + QLatin1Char('/');
    const QList<QPoint> zellen = modulAnlageSpeichern(a, anzahl);
    QCOMPARE(zellen.size(), anzahl);
    const auto vorher = modulWerte(zellen);
    QByteArray b = dateiInhalt(a + QStringLiteral("anlage.zqv"));
    for (const int k : {1, (anzahl + 1) / 2, anzahl}) {
        const QByteArray name = "45260_" + QByteArray::number(k) + ".lcv\r\n";
        QVERIFY(b.contains(name));
        b.replace(name,
                  "45260_" + QByteArray::number(k) + ".lcv, " + QStringLiteral("Łódź").toUtf8() + "\r\n");
    }
    b.replace("\r\n", ende);
    QVERIFY(dateiSchreiben(a + QStringLiteral("anlage.zqv"), "\xEF\xBB\xBF" + b));
    zurueckdatieren(a);
    ScriptedMsgBox boxen;
    boxen.answerTheRestWithDefaults();
    nachAnderemPlanLaden(a);
    QStringList texte;
    for (const ShownBox& s : boxen.shown())
        texte << s.text;
    QCOMPARE(boxen.shown().size(), 1);
    QVERIFY2(texte.first().contains(QStringLiteral("durch \"?\" ersetzt")), qPrintable(texte.join(u'|')));
    QVERIFY(modulWerte(zellen) == vorher);
}

// A module whose file was missing and that the user kept names that file
// still; another module whose own name is that name is found as a second
// cell naming one file, as two modules naming it by their addresses are.
void TestProjekt::behaltenerNameEinerFehlendenDatei() {
    const QString a = m_a->path() + QLatin1Char('/');
    const QList<QPoint> zellen = modulAnlageSpeichern(a, 3);
    QCOMPARE(zellen.size(), 3);
    // The first module's file gives it address 2, whose file is missing.
    QByteArray erste = dateiInhalt(a + QStringLiteral("45260_1.lcv"));
    QVERIFY(erste.contains("  0=     1 "));
    erste.replace("  0=     1 ", "  0=     2 ");
    QVERIFY(dateiSchreiben(a + QStringLiteral("45260_1.lcv"), erste));
    QVERIFY(QFile::remove(a + QStringLiteral("45260_2.lcv")));
    zurueckdatieren(a);
    ScriptedMsgBox boxen({vbNo});
    boxen.answerTheRestWithDefaults();
    QVERIFY(!nachAnderemPlanLaden(a));
    QStringList texte;
    for (const ShownBox& b : boxen.shown())
        texte << b.text;
    const QPoint p1 = zellen[0], p2 = zellen[1];
    QVERIFY2(texte.join(QLatin1Char('|'))
                 .contains(QStringLiteral("Die Zellen (%1, %2) und (%3, %4) haben beide das Modul 45260")
                               .arg(p1.x())
                               .arg(p1.y())
                               .arg(p2.x())
                               .arg(p2.y())),
             qPrintable(texte.join(QLatin1Char('|'))));
    QCOMPARE(ModulDateiVon(p1.x(), p1.y()), QStringLiteral("45260_2.lcv"));
    QVERIFY(ModulDateiVon(p2.x(), p2.y()).isEmpty());
}

void TestProjekt::behaltenerNameAufDerSpaeterenZelle_data() {
    QTest::addColumn<QString>("name");   // the missing file the third module's line names
    QTest::addColumn<bool>("doppelt");   // the second module's own name is that name
    QTest::newRow("Name des zweiten Moduls") << "45260_2.lcv" << true;
    QTest::newRow("Name keines Moduls") << "45260_7.lcv" << false;
}

// The third module's file is missing and the user keeps the module: it
// names that file still. When the second module (its file read under
// another name) names it by its own address, the two are found as two
// cells naming one file, the second keeps it; else nothing is told and the
// third keeps naming it.
void TestProjekt::behaltenerNameAufDerSpaeterenZelle() {
    QFETCH(QString, name);
    QFETCH(bool, doppelt);
    const QString a = m_a->path() + QLatin1Char('/');
    const QList<QPoint> zellen = modulAnlageSpeichern(a, 3);
    QCOMPARE(zellen.size(), 3);
    QVERIFY(QFile::rename(a + QStringLiteral("45260_2.lcv"), a + QStringLiteral("45260_9.lcv")));
    QByteArray b = dateiInhalt(a + QStringLiteral("anlage.zqv"));
    QVERIFY(b.contains(", 45260_2.lcv\r\n") && b.contains(", 45260_3.lcv\r\n"));
    b.replace(", 45260_2.lcv\r\n", ", 45260_9.lcv\r\n");
    b.replace(", 45260_3.lcv\r\n", ", " + name.toLatin1() + "\r\n");
    QVERIFY(dateiSchreiben(a + QStringLiteral("anlage.zqv"), b));
    zurueckdatieren(a);
    ScriptedMsgBox boxen({vbNo});
    boxen.answerTheRestWithDefaults();
    // A kept module whose file is missing leaves the load whole: the file
    // is read at the next load when it is back.
    QCOMPARE(nachAnderemPlanLaden(a), !doppelt);
    QStringList texte;
    for (const ShownBox& s : boxen.shown())
        texte << s.text;
    const QPoint p2 = zellen[1], p3 = zellen[2];
    QCOMPARE(texte.join(QLatin1Char('|'))
                 .contains(QStringLiteral("Die Zellen (%1, %2) und (%3, %4) haben beide das Modul 45260")
                               .arg(p2.x())
                               .arg(p2.y())
                               .arg(p3.x())
                               .arg(p3.y())),
             doppelt);
    QCOMPARE(ModulDateiVon(p2.x(), p2.y()), QStringLiteral("45260_2.lcv"));
    QCOMPARE(ModulDateiVon(p3.x(), p3.y()), doppelt ? QString() : name);
    QCOMPARE(int(XY[size_t(p2.x())][size_t(p2.y())].LNCV[1]), 102);
}

void TestProjekt::vieleModuldateien_data() {
    QTest::addColumn<int>("anzahl");
    for (const int n : {0, 1, 15, 16, 17, 64, 2000})
        QTest::newRow(qPrintable(QStringLiteral("%1 Moduldateien").arg(n))) << n;
}

// However many module files a project has (a load reads them ahead from
// some number on), each module gets what its file holds, and the save
// after the load writes the same bytes again.
void TestProjekt::vieleModuldateien() {
    QFETCH(int, anzahl);
    const QString a = m_a->path() + QLatin1Char('/'), b = m_b->path() + QLatin1Char('/');
    const QList<QPoint> zellen = modulAnlageSpeichern(a, anzahl);
    QCOMPARE(zellen.size(), anzahl);
    const auto vorher = modulWerte(zellen);
    // Saved a while ago: what was read ahead is what the modules get.
    zurueckdatieren(a);
    // Read whole: nothing was missing, changed or told.
    ScriptedMsgBox keine;
    QVERIFY(nachAnderemPlanLaden(a));
    QVERIFY(modulWerte(zellen) == vorher);
    // The first save after the load knows each module file for what the
    // load read of it: in the project's folder it leaves every one alone.
    QMap<QString, QDateTime> geaendert;
    for (const QFileInfo& f : QDir(a).entryInfoList({QStringLiteral("*.lcv")}, QDir::Files))
        geaendert.insert(f.fileName(), f.lastModified());
    QVERIFY(Save_plt());
    for (const QFileInfo& f : QDir(a).entryInfoList({QStringLiteral("*.lcv")}, QDir::Files))
        QVERIFY2(geaendert.value(f.fileName()) == f.lastModified(), qPrintable(f.fileName()));
    Pfad = b;
    QVERIFY(Save_plt());
    const QStringList dateien = QDir(a).entryList(QDir::Files);
    QCOMPARE(dateien.size(), anzahl + 1);
    QCOMPARE(QDir(b).entryList(QDir::Files), dateien);
    for (const QString& n : dateien)
        QVERIFY2(ohneKopf(dateiInhalt(a + n)) == ohneKopf(dateiInhalt(b + n)), qPrintable(n));
}

void TestProjekt::vieleModuldateienVomEditor_data() {
    QTest::addColumn<QByteArray>("zeilenende");   // of every file; "utf8": UTF-8 with its mark, CR LF
    QTest::addColumn<QByteArray>("nachDemNamen"); // what an editor left after each module file's name
    QTest::newRow("nur LF") << QByteArray("\n") << QByteArray();
    QTest::newRow("nur CR") << QByteArray("\r") << QByteArray();
    QTest::newRow("UTF-8 mit Byte-Order-Mark") << QByteArray("utf8") << QByteArray();
    QTest::newRow("Leerzeichen und Tabulator nach dem Namen") << QByteArray("\r\n") << QByteArray(" \t ");
    QTest::newRow("LF, Leerzeichen nach dem Namen") << QByteArray("\n") << QByteArray("  ");
}

// A project of many module files as an editor of another system saved it:
// each module gets its file's values as from the program's own files.
void TestProjekt::vieleModuldateienVomEditor() {
    QFETCH(QByteArray, zeilenende);
    QFETCH(QByteArray, nachDemNamen);
    const QString a = m_a->path() + QLatin1Char('/');
    const QList<QPoint> zellen = modulAnlageSpeichern(a, 40);
    QCOMPARE(zellen.size(), 40);
    const auto vorher = modulWerte(zellen);
    if (!nachDemNamen.isEmpty()) {
        QByteArray b = dateiInhalt(a + QStringLiteral("anlage.zqv"));
        b.replace(".lcv\r\n", ".lcv" + nachDemNamen + "\r\n");
        QVERIFY(dateiSchreiben(a + QStringLiteral("anlage.zqv"), b));
    }
    if (zeilenende == "utf8")
        alsUtf8MitMarke(a);
    else
        zeilenendenErsetzen(a, zeilenende);
    zurueckdatieren(a);
    ScriptedMsgBox keine;
    QVERIFY(nachAnderemPlanLaden(a));
    QVERIFY(modulWerte(zellen) == vorher);
}

void TestProjekt::zweiZellenEineModuldatei_data() {
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<bool>("vorn"); // the last module's line stands before every cell's lines
    for (const int n : {2, 20, 64}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 Moduldateien").arg(n))) << n << false;
        QTest::newRow(qPrintable(QStringLiteral("%1 Moduldateien, die Zeile vorn").arg(n))) << n << true;
    }
}

// The last module's line names the first module's file (a hand-made
// file): the file is read for both, whichever of them a thread read it
// for, the first keeps it and the last is placed anew, as few or many
// files the project has, and also when that line stands before all cells
// (held until its cell comes, so its file is asked for last though listed
// first).
void TestProjekt::zweiZellenEineModuldatei() {
    QFETCH(int, anzahl);
    QFETCH(bool, vorn);
    const QString a = m_a->path() + QLatin1Char('/');
    const QList<QPoint> zellen = modulAnlageSpeichern(a, anzahl);
    QCOMPARE(zellen.size(), anzahl);
    const QPoint erste = zellen.first(), letzte = zellen.last();
    QByteArray b = dateiInhalt(a + QStringLiteral("anlage.zqv"));
    const QByteArray zeile = QStringLiteral("XY_File: %1, %2, 45260_%3.lcv\r\n")
                                 .arg(letzte.x())
                                 .arg(letzte.y())
                                 .arg(anzahl)
                                 .toLatin1();
    QVERIFY(b.contains(zeile));
    const QByteArray neu =
        QStringLiteral("XY_File: %1, %2, 45260_1.lcv\r\n").arg(letzte.x()).arg(letzte.y()).toLatin1();
    if (vorn) {
        b.replace(zeile, QByteArray());
        const qsizetype erstesXY = b.indexOf("\nXY_") + 1;
        QVERIFY(erstesXY > 0);
        b.insert(erstesXY, neu);
    } else {
        b.replace(zeile, neu);
    }
    QVERIFY(dateiSchreiben(a + QStringLiteral("anlage.zqv"), b));
    zurueckdatieren(a);
    ScriptedMsgBox boxen;
    boxen.answerTheRestWithDefaults();
    QVERIFY(!nachAnderemPlanLaden(a));
    QCOMPARE(boxen.shown().size(), 1);
    QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Anlage laden"));
    const XYZelle &z1 = XY[size_t(erste.x())][size_t(erste.y())],
                  &z2 = XY[size_t(letzte.x())][size_t(letzte.y())];
    QCOMPARE((QList<int>{z1.LNCV[0], z1.LNCV[1]}), (QList<int>{1, 101}));
    QCOMPARE(ModulDateiVon(erste.x(), erste.y()), QStringLiteral("45260_1.lcv"));
    QVERIFY(ModulDateiVon(letzte.x(), letzte.y()) != QStringLiteral("45260_1.lcv"));
    QCOMPARE(int(z2.LNCV[1]), 0);
    for (int i = 1; i + 1 < anzahl; ++i)
        QCOMPARE(int(XY[size_t(zellen[i].x())][size_t(zellen[i].y())].LNCV[1]), 101 + i);
}

void TestProjekt::moduldateiWaehrendDesLadensGeaendert_data() {
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<QString>("was");
    QTest::addColumn<int>("antwort"); // to "Element löschen?"
    for (const int n : {20, 64}) {
        const QString m = QStringLiteral(", %1 Moduldateien").arg(n);
        QTest::newRow(qPrintable(QStringLiteral("neuer Wert") + m)) << n << "wert" << int(vbNo);
        QTest::newRow(qPrintable(QStringLiteral("gleiche Größe und Zeit") + m)) << n << "gleich" << int(vbNo);
        QTest::newRow(qPrintable(QStringLiteral("gelöscht") + m)) << n << "weg" << int(vbNo);
        QTest::newRow(qPrintable(QStringLiteral("durch einen Ordner ersetzt") + m))
            << n << "ordner" << int(vbNo);
        QTest::newRow(qPrintable(QStringLiteral("durch eine fifo ersetzt") + m)) << n << "fifo" << int(vbNo);
    }
    QTest::newRow("neuer Wert, die fehlende gelöscht, 64 Moduldateien") << 64 << "wert" << int(vbYes);
    // Missing when the load begins, put back while the box stands open:
    // its line finds it, and the save leaves it as it is.
    QTest::newRow("zurückgelegt, 64 Moduldateien") << 64 << "zurueck" << int(vbNo);
    QTest::newRow("zurückgelegt, die fehlende gelöscht, 20 Moduldateien") << 20 << "zurueck" << int(vbYes);
}

// While the load asks about the first module's missing file, the last
// module's file is changed (read ahead by then), whatever the answer: its module gets what the
// file holds when its line is read, the load asks about it when it is gone
// by then, and the next save keeps a file changed so.
void TestProjekt::moduldateiWaehrendDesLadensGeaendert() {
    QFETCH(int, anzahl);
    QFETCH(QString, was);
    QFETCH(int, antwort);
    const QString a = m_a->path() + QLatin1Char('/');
    const QList<QPoint> zellen = modulAnlageSpeichern(a, anzahl);
    QCOMPARE(zellen.size(), anzahl);
    const QString erste = QStringLiteral("45260_1.lcv"), letzte = QStringLiteral("45260_%1.lcv").arg(anzahl);
    const QPoint z = zellen.last();
    QVERIFY(QFile::remove(a + erste));
    const QByteArray alt = QStringLiteral("  1=   %1 ").arg(100 + anzahl).toLatin1();
    QByteArray neu = dateiInhalt(a + letzte);
    QVERIFY(neu.contains(alt));
    neu.replace(alt, was == QLatin1String("gleich") ? QByteArray("  1=   555 ")
                                                    : QByteArray("  1=  4711 ;  2=  1 "));
    loadTestCatalogueAndNewPlan();
    Pfad = a;
    File = QStringLiteral("anlage.zqv");
    // Long enough ago that the save after the load trusts the file's stamp.
    zurueckdatieren(a);

    const bool zurueck = was == QLatin1String("zurueck");
    const QByteArray bisher = dateiInhalt(a + letzte);
    if (zurueck) QVERIFY(QFile::remove(a + letzte));

    QStringList fragen;
    GelesenWarten gelesen(a + letzte);
    bool geaendert = false;
    const MsgBoxHandler vorher = setMsgBoxHandler([&](const QString& text, int stil, const QString&) {
        if (!geaendert) {
            geaendert = true;
            if (!zurueck) gelesen.abwarten(20000);
            if (zurueck) {
                // Put back as it was, with its old time.
                dateiSchreiben(a + letzte, bisher);
                const timespec zeit = {time_t(::time(nullptr) - 3600), 0};
                const timespec zeiten[2] = {zeit, zeit};
                ::utimensat(AT_FDCWD, QFile::encodeName(a + letzte).constData(), zeiten, 0);
            } else if (was == QLatin1String("gleich"))
                vonHandAendern(a + letzte, alt, "  1=   555 ");
            else if (was == QLatin1String("wert"))
                dateiSchreiben(a + letzte, neu);
            else if (was == QLatin1String("weg"))
                QFile::remove(a + letzte);
            else if (was == QLatin1String("fifo"))
                QFile::remove(a + letzte) && ::mkfifo(QFile::encodeName(a + letzte).constData(), 0644) == 0;
            else
                QFile::remove(a + letzte) && QDir(a).mkdir(letzte);
        }
        if (stil & vbYesNo) {
            fragen << text;
            return antwort;
        }
        return int(vbOK);
    });
    Load_plt();
    setMsgBoxHandler(vorher);
    const auto frage = [](const QString& n) {
        return QStringLiteral("Das File %1 existiert nicht!\r\n          Element löschen?            ")
            .arg(n);
    };
    const XYZelle& zelle = XY[size_t(z.x())][size_t(z.y())];
    // The first module is deleted at the end of the load, when asked to.
    const QPoint z1 = zellen.first();
    QCOMPARE(XY[size_t(z1.x())][size_t(z1.y())].ElementIDX == LeerIDX, antwort == vbYes);
    if (zurueck) {
        QCOMPARE(fragen, QStringList{frage(erste)});
        QCOMPARE(int(zelle.LNCV[1]), 100 + anzahl);
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        QVERIFY(Save_plt());
        QCOMPARE(dateiInhalt(a + letzte), bisher);
        return;
    }
    if (was != QLatin1String("wert") && was != QLatin1String("gleich")) {
        QCOMPARE(fragen, (QStringList{frage(erste), frage(letzte)}));
        QCOMPARE(int(zelle.LNCV[1]), 0);
        return;
    }
    QCOMPARE(fragen, QStringList{frage(erste)});
    QCOMPARE(int(zelle.LNCV[1]), was == QLatin1String("gleich") ? 555 : 4711);
    const QByteArray vorDemSpeichern = dateiInhalt(a + letzte);
    ScriptedMsgBox boxen;
    boxen.answerTheRestWithDefaults();
    QVERIFY(Save_plt());
    QCOMPARE(ohneKopf(dateiInhalt(a + letzte)), ohneKopf(vorDemSpeichern));
}

// A load that breaks off while module files are still read ahead leaves
// no thread behind and no file half taken: loads one after another, broken
// off or whole, end with the threads the program had before, and the next
// load gets every module's file as it is then.
void TestProjekt::abbruchWaehrendDesVorauslesens() {
    const QString a = m_a->path() + QLatin1Char('/');
    const QList<QPoint> zellen = modulAnlageSpeichern(a, 200);
    QCOMPARE(zellen.size(), 200);
    zurueckdatieren(a);
    const QByteArray ganz = dateiInhalt(a + QStringLiteral("anlage.zqv"));
    // A plan size it cannot take ends the reading before the first cell,
    // right after the files began to be read ahead.
    QByteArray abgebrochen = ganz;
    const qsizetype mass = abgebrochen.indexOf("DimensionenX: ");
    QVERIFY(mass >= 0);
    abgebrochen.insert(mass, "DimensionenX: 0\r\n");
    // The threads that read ahead are kept for the next work: after each
    // load they are idle again, and no load leaves more of them.
    const auto faeden = [] {
        return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    };
    const auto laden = [&](const QByteArray& projekt) {
        loadTestCatalogueAndNewPlan();
        Pfad = a;
        File = QStringLiteral("anlage.zqv");
        QVERIFY(dateiSchreiben(a + File, projekt));
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        QCOMPARE(Load_plt(), projekt == ganz);
        QCOMPARE(boxen.shown().isEmpty(), projekt == ganz);
    };
    laden(ganz);
    QTRY_VERIFY(!NebenbeiBeschaeftigt());
    const qsizetype vorher = faeden();
    for (int i = 0; i < 5; ++i) {
        laden(abgebrochen);
        QTRY_VERIFY(!NebenbeiBeschaeftigt());
        QVERIFY(faeden() <= vorher);
    }
    // Broken off once more, and at once (its threads may still be at their
    // files) every module's file changes: the next load gets them as they
    // are now, none as a leftover thread read it.
    laden(abgebrochen);
    for (qsizetype i = 0; i < zellen.size(); ++i) {
        const QString datei = a + QStringLiteral("45260_%1.lcv").arg(i + 1);
        QByteArray b = dateiInhalt(datei);
        const QByteArray alt = QStringLiteral("  1=   %1 ").arg(101 + i).toLatin1();
        QVERIFY(b.contains(alt));
        QVERIFY(dateiSchreiben(datei, b.replace(alt, QByteArray("  1=  4711 "))));
    }
    laden(ganz);
    QTRY_VERIFY(!NebenbeiBeschaeftigt());
    QVERIFY(faeden() <= vorher);
    for (const QPoint& p : zellen) {
        QCOMPARE(int(XY[size_t(p.x())][size_t(p.y())].LNCV[3]), -1 - p.x());
        QCOMPARE(int(XY[size_t(p.x())][size_t(p.y())].LNCV[1]), 4711);
    }
}

void TestProjekt::moduldateiGroesserAlsDerSpeicher_data() {
    QTest::addColumn<int>("anzahl");
    QTest::newRow("allein") << 1;
    QTest::newRow("unter 64 Moduldateien") << 64;
}

// A module file larger than the memory (a sparse file) is met by the
// load as the program's failure at its line, whichever thread first
// tries it: told once, and the load breaks off; the program goes on.
void TestProjekt::moduldateiGroesserAlsDerSpeicher() {
    QFETCH(int, anzahl);
    const QString a = m_a->path() + QLatin1Char('/');
    const QList<QPoint> zellen = modulAnlageSpeichern(a, anzahl);
    QCOMPARE(zellen.size(), anzahl);
    const QString gross = a + QStringLiteral("45260_%1.lcv").arg(anzahl);
    {
        QFile f(gross);
        if (!f.open(QIODevice::ReadWrite) || !f.resize(qint64(1) << 42))
            QSKIP("Der Datenträger nimmt keine so große Datei an.");
    }
    ScriptedMsgBox boxen;
    boxen.answerTheRestWithDefaults();
    QVERIFY(!nachAnderemPlanLaden(a));
    QCOMPARE(boxen.shown().size(), 1);
    QCOMPARE(boxen.shown()[0].titel, QStringLiteral("--- Programmfehler ---"));
    QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("Nicht genügend Speicher")));
}

#include "test_projekt.moc"
