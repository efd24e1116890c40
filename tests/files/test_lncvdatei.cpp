#include "dateifixture.h"
#include "support/testsupport.h"

#include "base/dialoge.h"
#include "base/globals.h"
#include "base/lesebericht.h"
#include "base/sicherschreiben.h"
#include "files/lncvdatei.h"

#include <QtTest>
#include <array>

class TestLncvDatei : public QObject {
    Q_OBJECT
private slots:
    void init();
    void schreibenFormat_data();
    void schreibenFormat();
    void lesen_data();
    void lesen();
    void indexJenseitsDesFeldes_data();
    void indexJenseitsDesFeldes();
    void textImEintrag_data();
    void textImEintrag();
    void eigeneFormWieZeichenweise_data();
    void eigeneFormWieZeichenweise();
    void fehlendeDatei();
    void muell();
    void hinUndZurueck();
    void fehlgeschlagenesSchreibenLaesstAlteDatei();
    void vorausGelesenWieSelbstGelesen();
    void vorausGelesenDannGeaendert_data();
    void vorausGelesenDannGeaendert();
    void vorausGelesenInDerFolgeDerNennungen_data();
    void vorausGelesenInDerFolgeDerNennungen();

private:
    std::unique_ptr<TempProgramFolder> m_ordner;
};

void TestLncvDatei::init() {
    m_ordner = std::make_unique<TempProgramFolder>();
    ProgVersion = QStringLiteral("1.0.0");
}

void TestLncvDatei::schreibenFormat_data() {
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<int>("wertZeilen");
    QTest::addColumn<QByteArray>("ende");
    // 128 values: the last line holds 125..127 and ends in "; " without CR LF.
    QTest::newRow("Empfänger") << 128 << 26 << QByteArray("125=     0 ; 126=     0 ; 127= 65535 ; ");
    // 460 values: the file ends in CR LF after entry 459.
    QTest::newRow("Universal") << 460 << 92 << QByteArray("459= 65535 \r\n");
}

void TestLncvDatei::schreibenFormat() {
    QFETCH(int, anzahl);
    QFETCH(int, wertZeilen);
    QFETCH(QByteArray, ende);
    std::array<int16_t, LNCV_MAX + 1> lncv{};
    lncv[0] = 12;
    lncv[1] = -32768;
    lncv[2] = 19;
    lncv[size_t(anzahl - 1)] = -1;
    const QString datei = m_ordner->path() + QStringLiteral("45260_12.lcv");
    QVERIFY(save_lncv(4526, lncv, int16_t(anzahl), datei,
                      QStringLiteral(" Modul aus a.zqv an Pos. (x,y)= 3, 1")));
    const QByteArray b = dateiInhalt(datei);
    const QList<QByteArray> z = b.split('\n');
    QVERIFY(z[0].startsWith("// Erzeugt mit ZIDO/QUENDo-Vestrum Ver. 1.0.0 am "));
    QVERIFY(z[0].endsWith(" //\r"));
    QCOMPARE(z[1], QByteArray("!:  Modul aus a.zqv an Pos. (x,y)= 3, 1\r"));
    QCOMPARE(z[2], QByteArray("4526:\r"));
    QCOMPARE(z[3], QByteArray("  0=    12 ;   1= 32768 ;   2=    19 ;   3=     0 ;   4=     0 \r"));
    // Header, comment and article line, then the value lines (+1 empty piece after a final LF).
    QCOMPARE(z.size(), 3 + wertZeilen + (b.endsWith('\n') ? 1 : 0));
    QVERIFY(b.endsWith(ende));
    // Every entry is 11 characters plus its separator of two.
    QCOMPARE(z[4].size(), 5 * 11 + 4 * 2 + 1);
}

void TestLncvDatei::lesen_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("anzahlVorher");
    QTest::addColumn<int>("anzahlNachher");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("kommentar");
    QTest::addColumn<QList<int>>("erwartet"); // index, value pairs; other entries below the count are 0

    const QByteArray kopf = "// Erzeugt mit ZIDO/QUENDo-Vestrum Ver. 1.0.0 am 21.07.2016 //\r\n";
    QTest::newRow("vorzeichenlos zu 16 bit")
        << kopf + "4526:\r\n  0=    12 ;   1= 65535 ;   2= 32768 ;   3= 32767 \r\n"
        << 128 << 128 << 4526 << "" << QList<int>{0, 12, 1, -1, 2, -32768, 3, 32767};
    QTest::newRow("nur einige Indizes")
        << QByteArray("7= 5 ; 100= 9") << 128 << 128 << -1 << "" << QList<int>{7, 5, 100, 9, 0, 0, 127, 0};
    QTest::newRow("höherer Index hebt Anzahl")
        << QByteArray("200= 3\r\n") << 128 << 200 << -1 << "" << QList<int>{200, 3};
    QTest::newRow("Kommentarzeile angehängt") << kopf + "!:  Modul aus a.zqv\r\n4526:\r\n  0= 1 " << 128
                                              << 128 << 4526 << "vor Modul aus a.zqv\r" << QList<int>{0, 1};
    QTest::newRow("Schrägstrich nach Wert") << QByteArray("  4= 77 / Bemerkung 5= 6\r\n  5= 8\r\n") << 128
                                            << 128 << -1 << "" << QList<int>{4, 77, 5, 8};
    QTest::newRow("leerer Wert") << QByteArray("  3= ;  4= 2") << 128 << 128 << -1 << ""
                                 << QList<int>{3, 0, 4, 2};
    QTest::newRow("Wert über 65535 als Muster")
        << QByteArray("  1= 65541 ") << 128 << 128 << -1 << "" << QList<int>{1, 5};
    QTest::newRow("Blanks ohne Wirkung")
        << QByteArray(" 1 2 =  3 4 \r\n") << 128 << 128 << -1 << "" << QList<int>{12, 34};
    QTest::newRow("Index gleich Anzahl hebt nicht")
        << QByteArray("128= 1") << 128 << 128 << -1 << "" << QList<int>{128, 1};
    // What stands before a comment counts on after its line.
    QTest::newRow("Kommentar mitten im Index")
        << QByteArray("1/x\r2= 5") << 128 << 128 << -1 << "" << QList<int>{12, 5};
    QTest::newRow("Minus vor Index 0") << QByteArray("-0= 5") << 128 << 128 << -1 << "" << QList<int>{0, 5};
    QTest::newRow("Plus vor dem Wert") << QByteArray(" 3= +7") << 128 << 128 << -1 << "" << QList<int>{3, 7};
    // A file from another system: every line end reads as CR LF does.
    const QByteArray datei =
        kopf + "!:  Modul aus a.zqv\r\n4526:\r\n  0=    12 ;   1= 65535 ;   2=     3 ;   3=     0 ;"
               "   4=     7 \r\n  5=    40 ;   6=    41 ; ";
    const QList<int> werte{0, 12, 1, -1, 2, 3, 4, 7, 5, 40, 6, 41};
    for (const char* ende : {"\r", "\n"}) {
        QByteArray b = datei;
        b.replace("\r\n", ende);
        QTest::newRow(ende[0] == '\r' ? "nur CR" : "nur LF")
            << b << 128 << 128 << 4526 << "vor Modul aus a.zqv\r" << werte;
    }
    // Saved again by an editor: the same values and comment.
    const QByteArray umlaut = kopf + "!:  Modul aus S\xfc"
                                     "d.zqv\r\n4526:\r\n  0=    12 ;   1= 65535 \r\n";
    const QByteArray utf8 = fromCp1252(umlaut).toUtf8(), marke = "\xEF\xBB\xBF";
    const std::pair<const char*, QByteArray> editor[] = {
        {"UTF-8 ohne Byte-Order-Mark", utf8},
        {"UTF-8 mit Byte-Order-Mark", marke + utf8},
        {"Byte-Order-Mark vor Windows-1252", marke + umlaut}};
    for (const auto& [art, b] : editor)
        QTest::newRow(art) << b << 128 << 128 << 4526 << "vor Modul aus Süd.zqv\r"
                           << QList<int>{0, 12, 1, -1};
    QTest::newRow("Wert am Zeilenende ohne Semikolon, nur LF")
        << QByteArray("  4= 77\n  5= 8\n") << 128 << 128 << -1 << "" << QList<int>{4, 77, 5, 8};
}

void TestLncvDatei::lesen() {
    QFETCH(QByteArray, text);
    QFETCH(int, anzahlVorher);
    QFETCH(int, anzahlNachher);
    QFETCH(int, code);
    QFETCH(QString, kommentar);
    QFETCH(QList<int>, erwartet);
    const QString datei = m_ordner->path() + QStringLiteral("t.lcv");
    QVERIFY(dateiSchreiben(datei, text));
    std::array<int16_t, LNCV_MAX + 1> lncv;
    lncv.fill(99);
    int32_t artikel = -1;
    int16_t anzahl = int16_t(anzahlVorher);
    QString k = QStringLiteral("vor");
    ScriptedMsgBox boxen;
    QCOMPARE(load_lncv(artikel, lncv, anzahl, datei, k), 0);
    QCOMPARE(boxen.shown().size(), 0);
    QCOMPARE(int(anzahl), anzahlNachher);
    QCOMPARE(artikel, code);
    QCOMPARE(k, kommentar.isEmpty() ? QStringLiteral("vor") : kommentar);
    std::array<int16_t, LNCV_MAX + 1> soll;
    soll.fill(99);
    for (int i = 0; i < anzahlVorher; ++i)
        soll[size_t(i)] = 0;
    for (qsizetype i = 0; i + 1 < erwartet.size(); i += 2)
        soll[size_t(erwartet[i])] = int16_t(erwartet[i + 1]);
    for (size_t i = 0; i < soll.size(); ++i)
        QVERIFY2(lncv[i] == soll[i],
                 qPrintable(QStringLiteral("LNCV %1: %2 statt %3").arg(i).arg(lncv[i]).arg(soll[i])));
}

void TestLncvDatei::indexJenseitsDesFeldes_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("meldung"); // after "Datei <file>, "
    QTest::addColumn<int>("lncv2");       // entry 2 afterwards (0: not named, or left out)
    QTest::newRow("Index jenseits des Feldes")
        << QByteArray("0= 4; 129= 7; 1= 5; 2= 6")
        << "Zeile 1: LNCV 129 außerhalb von 0 bis 128; der Wert wird nicht übernommen." << 6;
    QTest::newRow("Wert jenseits von 16 bit")
        << QByteArray("0= 4; 2= 98304\r\n  1= 5")
        << "Zeile 1: LNCV 2 = 98304 außerhalb von 0 bis 65535; der Wert wird nicht übernommen." << 0;
    QTest::newRow("Wert, der in keinen Zahlentyp passt")
        << QByteArray("0= 4\r\n2= 99999999999\r\n1= 5")
        << "Zeile 2: LNCV 2 = 99999999999 außerhalb von 0 bis 65535; der Wert wird nicht übernommen." << 0;
    QTest::newRow("riesiger Index")
        << QByteArray("0= 4; 99999999999= 1; 1= 5; 2= 6")
        << "Zeile 1: LNCV 99999999999 außerhalb von 0 bis 128; der Wert wird nicht übernommen." << 6;
    QTest::newRow("negativer Wert")
        << QByteArray("0= 4; 2= -5; 1= 5")
        << "Zeile 1: LNCV 2 = -5 außerhalb von 0 bis 65535; der Wert wird nicht übernommen." << 0;
    QTest::newRow("negativer Index")
        << QByteArray("0= 4;-2= 5; 1= 5; 2= 6")
        << "Zeile 1: LNCV -2 außerhalb von 0 bis 128; der Wert wird nicht übernommen." << 6;
    QTest::newRow("Artikelzeile zu groß")
        << QByteArray("99999999999:\r\n0= 4; 1= 5; 2= 6")
        << "Zeile 1: Artikel 99999999999 außerhalb von 0 bis 2147483647; der Wert wird nicht übernommen."
        << 6;
    // The number is named as it stands, its digits all or its first 24.
    QTest::newRow("führende Nullen vor zu großem Wert")
        << QByteArray("0= 4; 2= 000000000000000000000098304; 1= 5")
        << "Zeile 1: LNCV 2 = 000000000000000000000098304 außerhalb von 0 bis 65535; der Wert wird nicht "
           "übernommen."
        << 0;
    QTest::newRow("langer Index gekürzt")
        << QByteArray("0= 4; 999999999999999999999999999999= 1; 1= 5; 2= 6")
        << "Zeile 1: LNCV 999999999999999999999999… außerhalb von 0 bis 128; der Wert wird nicht übernommen."
        << 6;
    QTest::newRow("zwei Fehler") << QByteArray("0= 4\r\n2= -1\r\n1= 5\r\n300= 1")
                                 << "Zeile 2: LNCV 2 = -1 außerhalb von 0 bis 65535; Zeile 4: LNCV 300 "
                                    "außerhalb von 0 bis 128; die Werte werden nicht übernommen."
                                 << 0;
}

void TestLncvDatei::indexJenseitsDesFeldes() {
    // An index beyond the array, a value beyond 16 bits or below 0: the
    // entry is named in one report with the file and its line and left
    // out; the entries after it are read, and nothing past the array is
    // written.
    QFETCH(QByteArray, text);
    QFETCH(QString, meldung);
    QFETCH(int, lncv2);
    const QString datei = m_ordner->path() + QStringLiteral("t.lcv");
    QVERIFY(dateiSchreiben(datei, text));
    std::array<int16_t, 131> puffer;
    puffer.fill(-7);
    std::span<int16_t> lncv(puffer.data(), 129); // 0..128, as the panel import passes
    int32_t artikel = 0;
    int16_t anzahl = 128;
    QString k;
    ScriptedMsgBox boxen({vbOK});
    QCOMPARE(load_lncv(artikel, lncv, anzahl, datei, k), -1);
    QCOMPARE(boxen.shown().size(), 1);
    const QString box = boxen.shown()[0].text;
    // A fault of the file, not of the program.
    QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Moduldatei lesen"));
    QVERIFY2(box.contains(QStringLiteral("Datei %1, %2").arg(datei, meldung)), qPrintable(box));
    QCOMPARE(artikel, 0);
    QCOMPARE(int(puffer[0]), 4);
    QCOMPARE(int(puffer[1]), 5);
    QCOMPARE(int(puffer[2]), lncv2);
    QCOMPARE(int(puffer[129]), -7);
    QCOMPARE(int(puffer[130]), -7);
}

void TestLncvDatei::textImEintrag_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("lncv1");
    QTest::addColumn<QString>("hinweis"); // "": the entry holds a number and nothing more
    QTest::newRow("Blanks und Tab") << QByteArray("4526:\r\n 0= 4 ;  1= 1 2 \t; 2= 6") << 12 << "";
    QTest::newRow("Minus vor der Null") << QByteArray("4526:\r\n 0= 4 ;  1= -0 ; 2= 6") << 0 << "";
    QTest::newRow("Text im Wert") << QByteArray("4526:\r\n 0= 4 ;  1= 4x5 ; 2= 6") << 45
                                  << "Zeile 2: LNCV 1 = \"4x5\" ist keine Zahl; übernommen wird 45.";
    QTest::newRow("Wert ohne Ziffer") << QByteArray("4526:\r\n 0= 4 ;  1= acht ; 2= 6") << 0
                                      << "Zeile 2: LNCV 1 = \"acht\" ist keine Zahl; übernommen wird 0.";
    // Read digit by digit, "1.5" is 15 here, not the number 1.5.
    QTest::newRow("Bruch im Wert") << QByteArray("4526:\r\n 0= 4 ;  1= 1.5 ; 2= 6") << 15
                                   << "Zeile 2: LNCV 1 = \"1.5\" ist keine Zahl; übernommen wird 15.";
    QTest::newRow("Text im Index") << QByteArray("4526:\r\n 0= 4 ; x1= 7 ; 2= 6") << 7
                                   << "Zeile 2: Der Index \"x1\" ist keine Zahl; übernommen wird 1.";
    // The text of an index is what stands since the last entry, a comment
    // line and what a comment interrupts left out.
    QTest::newRow("Zeilenende in der Kommentarzeile")
        << QByteArray("4526:\r\n!:  ab\nx0= 4 ;  1= 7 ; 2= 6") << 7
        << "Zeile 3: Der Index \"x0\" ist keine Zahl; übernommen wird 0.";
    QTest::newRow("Kommentar mitten im Index")
        << QByteArray("4526:\r\n 0= 4 ; x/c\r1= 7 ; 2= 6") << 7
        << "Zeile 3: Der Index \"x1\" ist keine Zahl; übernommen wird 1.";
    QTest::newRow("Minus nach den Ziffern") << QByteArray("4526:\r\n 0= 4 ;  1= 7- ; 2= 6") << 7
                                            << "Zeile 2: LNCV 1 = \"7-\" ist keine Zahl; übernommen wird 7.";
    QTest::newRow("Text in der Artikelzeile")
        << QByteArray("452x6:\r\n 0= 4 ;  1= 7 ; 2= 6") << 7
        << "Zeile 1: Artikel \"452x6\" ist keine Zahl; übernommen wird 4526.";
}

void TestLncvDatei::textImEintrag() {
    // An entry holding more than digits is read by its digits, as every
    // entry, and told; it takes nothing else from the file. Without a list
    // to tell it in (the save comparing a file with the module's values) it
    // is a fault, so that such a file is never taken for a clean one.
    QFETCH(QByteArray, text);
    QFETCH(int, lncv1);
    QFETCH(QString, hinweis);
    std::array<int16_t, 129> lncv{};
    int32_t artikel = 0;
    int16_t anzahl = 3;
    QString kommentar;
    QStringList hinweise;
    lncvLesen(text, artikel, lncv, anzahl, kommentar, nullptr, &hinweise);
    QCOMPARE(artikel, 4526);
    QCOMPARE(int(lncv[0]), 4);
    QCOMPARE(int(lncv[1]), lncv1);
    QCOMPARE(int(lncv[2]), 6);
    QCOMPARE(hinweise, hinweis.isEmpty() ? QStringList() : QStringList{hinweis});
    bool fehler = false;
    try {
        lncvLesen(text, artikel, lncv, anzahl, kommentar);
    } catch (const Lesefehler& e) {
        fehler = true;
        QVERIFY2(e.Text.startsWith(hinweis), qPrintable(e.Text));
    }
    QCOMPARE(fehler, !hinweis.isEmpty());
}

void TestLncvDatei::eigeneFormWieZeichenweise_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("feld");   // the entries the module holds
    QTest::addColumn<int>("anzahl"); // its count
    std::array<int16_t, LNCV_MAX + 1> werte{};
    for (size_t i = 0; i < werte.size(); ++i)
        werte[i] = int16_t(i * 7919 % 65536 - 32768);
    werte[0] = 12;
    werte[3] = 0;
    werte[4] = -1;
    const QString kommentar = QStringLiteral(" Modul aus S\u00fcd.zqv an Pos. (x,y)= 3, 1");
    const QByteArray empfaenger = lncvText(45260, werte, 128, kommentar);
    QTest::newRow("wie geschrieben, 128") << empfaenger << 129 << 128;
    QTest::newRow("wie geschrieben, 460") << lncvText(45380, werte, 460, kommentar) << LNCV_MAX + 1 << 460;
    QTest::newRow("nur LF") << QByteArray(empfaenger).replace("\r\n", "\n") << 129 << 128;
    QTest::newRow("nur CR") << QByteArray(empfaenger).replace("\r\n", "\r") << 129 << 128;
    QTest::newRow("UTF-8 mit Byte-Order-Mark")
        << QByteArray("\xEF\xBB\xBF") + fromCp1252(empfaenger).toUtf8() << 129 << 128;
    // Each row: entries the one-step reading takes, beside forms it must
    // leave to the characters, in one file.
    const std::pair<const char*, const char*> zeilen[] = {
        {"ohne Blanks", "4526:\r\n0=1;1=2;2=3\r\n"},
        {"Wert 65535 und darüber", "  1= 65535 ;   2= 65536 ;   3= 98303 ;   4= 98304 ;   5= 99999 \r\n"},
        {"sechs Ziffern", "  1= 123456 ; 000002=     7 ;   3= 012345 \r\n"},
        {"Index jenseits", "  0=     1 ; 128=     5 ; 129=     6 ; 99999=     7 \r\n"},
        {"Index hebt die Anzahl", "  0=     1 ; 100=     5 \r\n"},
        {"doppelter Index", "  1=     5 ;   1=     6 ;   2=     7 \r\n"},
        {"leerer Wert", "  3= ;   4=     2 \r\n"},
        {"Blanks in den Ziffern", " 1 2=  3 4 ;  5=  6 \r\n"},
        {"in den Stellen der eigenen Form",
         "  1= 3 806 ;  2 =    12 ;   3=\t  35 ;   4=  -35 ;  5 =     1 ;   6=    7  ;  1 7=     8 \r\n"},
        {"Tab", "\t1=\t2\t;  3=\t4 \r\n"},
        {"Minus", "-0=     5 ;   1= -0 ;   2= -7 ;  -3=  1 \r\n"},
        {"Schrägstrich", "  4=    77 / Bemerkung 5= 6\r\n  5=     8 ;   6=    9/x\r\n"},
        {"Kommentar mitten im Index", "1/x\r2=     5 ; \r\n"},
        {"Index ohne Ziffer", "=     5 ;   1=     2 \r\n"},
        {"Text im Eintrag", "  1=   4x5 ;  x2=     3 ;   3=     7 \r\n"},
        {"Kommentarzeile zwischen Einträgen", "  1=     1 ; \r\n!:  zwei\r\n  2=     2 \r\n"},
        {"abgeschnitten im Wert", "  1=     1 ;   2=    12"},
        {"abgeschnitten nach =", "  1=     1 ;   2="},
        {"abgeschnitten im Index", "  1=     1 ;  2"},
        {"gemischte Zeilenenden, die letzte ohne",
         "  0=     1 ;   1=     2 \r  2=     3 \n  3=     4 \r\n  4=     5 \n\r  5=     6 "},
        {"Index an der Grenze", "127=    11 ; 127= 65535 \r\n128=     1 \r\n"},
        {"Kommentar in Windows-1252 zwischen Einträgen",
         "  1=     1 ; \r\n!:  S\xfc"
         "d \x80 \xe4\xf6\r\n  2=     2 ; / \xdf\xff\r\n  3=     3 \r\n"},
        {"im Texteditor bearbeitet", "  1=     1 ;\t  2=     2 ;   \r\n  3=     3\t\r\n\t  4=     4 ;  \r\n"},
        {"Index mit drei, Wert mit sechs Stellen", "123= 100000 ; 124= 065535 \r\n"},
    };
    for (const auto& [name, zeile] : zeilen)
        QTest::newRow(name) << QByteArray("// Kopf //\r\n!:  Modul\r\n4526:\r\n") + zeile << 129 << 128;
    QTest::newRow("leer") << QByteArray() << 129 << 128;
    QTest::newRow("nur Kopf ohne Zeilenende") << QByteArray("// Kopf //") << 129 << 128;
    // A file written by the program, cut at each place of its first two
    // lines of entries: each cut lies in one entry or between two.
    const QByteArray klein = lncvText(45260, werte, 12, kommentar);
    const qsizetype werteBeginn = klein.indexOf("  0= ");
    for (qsizetype k = werteBeginn; k <= werteBeginn + 120 && k <= klein.size(); ++k)
        QTest::newRow(
            qPrintable(QStringLiteral("abgeschnitten nach %1 Bytes der Werte").arg(k - werteBeginn)))
            << klein.left(k) << 129 << 128;
}

void TestLncvDatei::eigeneFormWieZeichenweise() {
    // An entry in the program's own form is taken in one step; whatever a
    // file holds, the values, the count, the article, the comment, the
    // entries named and every report are those of reading it character by
    // character.
    QFETCH(QByteArray, text);
    QFETCH(int, feld);
    QFETCH(int, anzahl);
    struct Ergebnis {
        std::array<int16_t, LNCV_MAX + 3> puffer;
        int32_t artikel = -1;
        int16_t anzahl = 0;
        QString kommentar;
        QList<int> genannt;
        QStringList hinweise;
        QString fehler;
    };
    using Leser = void (*)(const QByteArray&, int32_t&, std::span<int16_t>, int16_t&, QString&, QList<int>*,
                           QStringList*);
    const auto lesen = [&](Leser leser, bool hinweisListe) {
        Ergebnis e;
        e.puffer.fill(-7);
        e.anzahl = int16_t(anzahl);
        try {
            leser(text, e.artikel, std::span<int16_t>(e.puffer.data(), size_t(feld)), e.anzahl, e.kommentar,
                  &e.genannt, hinweisListe ? &e.hinweise : nullptr);
        } catch (const Lesefehler& f) {
            e.fehler = f.Text;
        }
        return e;
    };
    for (const bool hinweisListe : {true, false}) {
        const Ergebnis schnell = lesen(&lncvLesen, hinweisListe);
        const Ergebnis zeichenweise = lesen(&lncvLesenZeichenweise, hinweisListe);
        for (size_t i = 0; i < schnell.puffer.size(); ++i)
            QVERIFY2(schnell.puffer[i] == zeichenweise.puffer[i],
                     qPrintable(QStringLiteral("LNCV %1: %2 statt %3")
                                    .arg(i)
                                    .arg(schnell.puffer[i])
                                    .arg(zeichenweise.puffer[i])));
        QCOMPARE(schnell.artikel, zeichenweise.artikel);
        QCOMPARE(schnell.anzahl, zeichenweise.anzahl);
        QCOMPARE(schnell.kommentar, zeichenweise.kommentar);
        QCOMPARE(schnell.genannt, zeichenweise.genannt);
        QCOMPARE(schnell.hinweise, zeichenweise.hinweise);
        QCOMPARE(schnell.fehler, zeichenweise.fehler);
    }
    // Written by the program, it is read whole and clean.
    if (QByteArray(QTest::currentDataTag()).startsWith("wie geschrieben")) {
        const Ergebnis e = lesen(&lncvLesen, true);
        QVERIFY(e.fehler.isEmpty() && e.hinweise.isEmpty());
        QCOMPARE(e.genannt.size(), e.anzahl);
        QCOMPARE(int(e.puffer[4]), -1);
    }
}

void TestLncvDatei::fehlendeDatei() {
    std::array<int16_t, LNCV_MAX + 1> lncv;
    lncv.fill(5);
    int32_t artikel = 4526;
    int16_t anzahl = 128;
    QString k;
    ScriptedMsgBox boxen({vbOK});
    QCOMPARE(load_lncv(artikel, lncv, anzahl, m_ordner->path() + QStringLiteral("gibtsnicht.lcv"), k), -1);
    QCOMPARE(boxen.shown().size(), 1);
    QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Moduldatei lesen"));
    QCOMPARE(int(lncv[0]), 0);
    QCOMPARE(int(lncv[127]), 0);
    QCOMPARE(int(lncv[128]), 5);
    QCOMPARE(artikel, 4526);
}

void TestLncvDatei::muell() {
    // Random bytes and digit soup: at most one report, never a write past the array.
    QRandomGenerator zufall(99);
    const QString datei = m_ordner->path() + QStringLiteral("m.lcv");
    for (int runde = 0; runde < 300; ++runde) {
        QByteArray b(int(zufall.bounded(3000)), Qt::Uninitialized);
        const char zeichen[] = "0123456789=;:/!\r\n ";
        for (char& c : b)
            c = runde % 2 ? char(zufall.bounded(256)) : zeichen[zufall.bounded(int(sizeof zeichen) - 1)];
        QVERIFY(dateiSchreiben(datei, b));
        std::array<int16_t, 133> puffer;
        puffer.fill(-7);
        int32_t artikel = 0;
        int16_t anzahl = 128;
        QString k;
        ScriptedMsgBox boxen({vbOK}); // a second report fails the test
        load_lncv(artikel, std::span<int16_t>(puffer.data(), 129), anzahl, datei, k);
        QVERIFY(boxen.shown().size() <= 1);
        for (size_t i = 129; i < puffer.size(); ++i)
            QCOMPARE(int(puffer[i]), -7);
    }
}

void TestLncvDatei::hinUndZurueck() {
    std::array<int16_t, LNCV_MAX + 1> aus{};
    QRandomGenerator zufall(42);
    for (auto& v : aus)
        v = int16_t(zufall.bounded(65536) - 32768);
    const QString datei = m_ordner->path() + QStringLiteral("45380_1.lcv");
    QVERIFY(save_lncv(4538, aus, 460, datei, QStringLiteral(" x")));
    std::array<int16_t, LNCV_MAX + 1> ein;
    ein.fill(1);
    int32_t artikel = 0;
    int16_t anzahl = 460;
    QString k;
    QCOMPARE(load_lncv(artikel, ein, anzahl, datei, k), 0);
    QCOMPARE(artikel, 4538);
    QCOMPARE(int(anzahl), 460);
    for (int i = 0; i < 460; ++i)
        QCOMPARE(ein[size_t(i)], aus[size_t(i)]);
    QCOMPARE(int(ein[460]), 1);
}

void TestLncvDatei::fehlgeschlagenesSchreibenLaesstAlteDatei() {
    const QString datei = m_ordner->path() + QStringLiteral("45260_12.lcv");
    QVERIFY(dateiSchreiben(datei, "alt"));
    std::array<int16_t, LNCV_MAX + 1> lncv{};
    // A full disk: the write stops half-way.
    setSchreibHandler([](QIODevice& d, const QByteArray& b) {
        d.write(b.left(b.size() / 2));
        return qint64(-1);
    });
    ScriptedMsgBox boxen({vbOK});
    const bool ok = save_lncv(4526, lncv, 128, datei, QString());
    setSchreibHandler({});
    QVERIFY(!ok);
    QCOMPARE(dateiInhalt(datei), QByteArray("alt"));
    QCOMPARE(boxen.shown().size(), 1);
    QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("save_lncv")));
    // No temporary file is left beside it.
    QCOMPARE(
        QDir(m_ordner->path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("45260")).size(),
        1);
}

void TestLncvDatei::vorausGelesenWieSelbstGelesen() {
    // Files read ahead on other threads give the module, the counts, the
    // lists and the report exactly what reading each file at its line
    // gives: clean ones, faulty ones, odd ones and random bytes, taken in
    // another order than read ahead (some not begun yet, some still being
    // read), with the module's values before the reading not all 0.
    QList<QByteArray> inhalte = {
        lncvText(4526, std::array<int16_t, 5>{7, 1, 2, 3, 4}, 5, QStringLiteral(" Kommentar")),
        "4526:\r\n 0= 4 ;  1= 4x5 ; 2= 6",
        "99999999999:\r\n0= 4; 1= 5; 2= 6",
        "0= 4\r\n2= -1\r\n1= 5\r\n470= 1",
        "0= 4; 3= 1; 0= 9; 3= 70000",
        "45380:\r\n!: ab\xe4\r\n 0=   12 ; 400=  3 ; 1= 2",
        "\xEF\xBB\xBF!: \xc3\xa4\r\n0= 1",
        "",
        "!: nur Kommentar",
    };
    QRandomGenerator zufall(7);
    while (inhalte.size() < 80) {
        QByteArray b(int(zufall.bounded(2000)), Qt::Uninitialized);
        const char zeichen[] = "0123456789=;:/!\r\n x-";
        for (char& c : b)
            c = inhalte.size() % 2 ? char(zufall.bounded(256)) : zeichen[zufall.bounded(int(sizeof zeichen) - 1)];
        inhalte << b;
    }
    QStringList pfade;
    for (qsizetype i = 0; i < inhalte.size(); ++i) {
        pfade << m_ordner->path() + QStringLiteral("45260_%1.lcv").arg(i + 1);
        QVERIFY(dateiSchreiben(pfade.last(), inhalte[i]));
    }
    pfade << m_ordner->path() + QStringLiteral("fehlt.lcv");
    QVERIFY(QDir(m_ordner->path()).mkdir(QStringLiteral("ordner.lcv")));
    pfade << m_ordner->path() + QStringLiteral("ordner.lcv");

    struct Ergebnis {
        int rueckgabe = 0;
        std::array<int16_t, LNCV_MAX + 1> lncv{};
        int16_t anzahl = 3;
        int32_t artikel = 77;
        QString kommentar = QStringLiteral("k");
        QList<int> genannt{9};
        bool sauber = false;
        QStringList boxen;
    };
    const auto lesen = [](const QString& pfad, const LncvVorab* vorab) {
        Ergebnis e;
        e.lncv.fill(5);
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        const GeleseneDatei datei = DateiLesen(pfad);
        e.rueckgabe = vorab ? LncvDateiLesen(*vorab, pfad, e.artikel, e.lncv, e.anzahl, e.kommentar, &e.genannt,
                                             &e.sauber)
                            : LncvDateiLesen(datei, pfad, e.artikel, e.lncv, e.anzahl, e.kommentar, &e.genannt,
                                             &e.sauber);
        for (const ShownBox& b : boxen.shown())
            e.boxen << b.titel + QLatin1Char('|') + b.text;
        return e;
    };

    // What each file gives when read at its line. The reports of a load
    // wait for its end; here each shows a box, and a box stops the reading
    // ahead: the files are all taken first.
    QList<Ergebnis> soll;
    for (const QString& pfad : pfade)
        soll << lesen(pfad, nullptr);
    LncvVorlauf vorlauf(pfade, LNCV_MAX + 1);
    QList<qsizetype> reihe;
    for (qsizetype i = 0; i < pfade.size(); ++i)
        reihe << i;
    std::shuffle(reihe.begin(), reihe.end(), zufall);
    std::vector<const LncvVorab*> vorab(size_t(pfade.size()));
    for (const qsizetype i : reihe) {
        vorab[size_t(i)] = vorlauf.nimm(pfade[i]);
        QVERIFY2(vorab[size_t(i)], qPrintable(pfade[i]));
        QVERIFY(!vorlauf.nimm(pfade[i])); // once
    }
    for (qsizetype i = 0; i < pfade.size(); ++i) {
        const QString& pfad = pfade[i];
        const LncvVorab& v = *vorab[size_t(i)];
        if (!v.datei.offen) {
            QVERIFY(!DateiLesen(pfad).offen);
            continue;
        }
        QCOMPARE(v.datei.bytes, dateiInhalt(pfad));
        const Ergebnis& s = soll[i];
        const Ergebnis ist = lesen(pfad, &v);
        QCOMPARE(ist.rueckgabe, s.rueckgabe);
        QCOMPARE(ist.lncv, s.lncv);
        QCOMPARE(ist.anzahl, s.anzahl);
        QCOMPARE(ist.artikel, s.artikel);
        QCOMPARE(ist.kommentar, s.kommentar);
        QCOMPARE(ist.genannt, s.genannt);
        QCOMPARE(ist.sauber, s.sauber);
        QCOMPARE(ist.boxen, s.boxen);
    }
    QVERIFY(!vorlauf.nimm(m_ordner->path() + QStringLiteral("andere.lcv")));
}

void TestLncvDatei::vorausGelesenDannGeaendert_data() {
    QTest::addColumn<QString>("was");
    QTest::addColumn<bool>("box");
    for (const bool box : {true, false}) {
        const QString b = box ? QStringLiteral(", eine Box dazwischen") : QString();
        QTest::newRow(qPrintable(QStringLiteral("neue Werte") + b)) << "werte" << box;
        QTest::newRow(qPrintable(QStringLiteral("gleiche Größe und Zeit") + b)) << "gleich" << box;
        QTest::newRow(qPrintable(QStringLiteral("gelöscht") + b)) << "weg" << box;
        QTest::newRow(qPrintable(QStringLiteral("durch einen Ordner ersetzt") + b)) << "ordner" << box;
        QTest::newRow(qPrintable(QStringLiteral("unverändert") + b)) << "" << box;
    }
}

void TestLncvDatei::vorausGelesenDannGeaendert() {
    // Once a box was asked after a file was read ahead (the user may have
    // changed or put back files while it stood open), no file is handed
    // out as it was read: each line reads its file as it is then, as before
    // anything was read ahead. Without a box the load is one moment, and a
    // file is what it held when it was read, with the time of that reading.
    QFETCH(QString, was);
    QFETCH(bool, box);
    QStringList pfade;
    for (int i = 0; i < 64; ++i) {
        pfade << m_ordner->path() + QStringLiteral("45260_%1.lcv").arg(i + 1);
        QVERIFY(dateiSchreiben(pfade.last(), "4526:\r\n  0=    12 ;   1=   777 ;"));
    }
    zurueckdatieren(m_ordner->path());
    const QString& pfad = pfade.last();
    GelesenWarten gelesen(pfad);
    const qint64 vorDemLesen = QDateTime::currentMSecsSinceEpoch();
    LncvVorlauf vorlauf(pfade, LNCV_MAX + 1);
    // The last one of many is read ahead, not at the first take.
    QVERIFY(gelesen.abwarten(20000));
    const qint64 nachDemLesen = QDateTime::currentMSecsSinceEpoch();
    const QFileInfo vorher(pfad);
    if (was == QLatin1String("werte")) {
        QVERIFY(dateiSchreiben(pfad, "4526:\r\n  0=    12 ;   1=   5 ;"));
    } else if (was == QLatin1String("gleich")) {
        QVERIFY(dateiSchreiben(pfad, "4526:\r\n  0=    12 ;   1=   555 ;"));
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::ReadWrite) &&
                f.setFileTime(vorher.lastModified(), QFileDevice::FileModificationTime));
    } else if (was == QLatin1String("weg")) {
        QVERIFY(QFile::remove(pfad));
    } else if (was == QLatin1String("ordner")) {
        QVERIFY(QFile::remove(pfad) && QDir(m_ordner->path()).mkdir(QFileInfo(pfad).fileName()));
    }
    if (box) {
        ScriptedMsgBox boxen({vbOK});
        MsgBox(QStringLiteral("Das File x.lcv existiert nicht!"), vbOKOnly, QStringLiteral("Fehler beim Laden"));
    }
    const LncvVorab* v = vorlauf.nimm(pfad);
    if (box) {
        QVERIFY(!v);
        // Nor any other file, read ahead or not.
        QVERIFY(!vorlauf.nimm(pfade.first()));
        return;
    }
    QVERIFY(v && v->datei.offen && v->zerlegt);
    QCOMPARE(int(v->werte[1]), 777);
    QVERIFY(v->gelesenUm >= vorDemLesen && v->gelesenUm <= nachDemLesen);
}

// The files are looked for where the lines name them, next first: a file
// taken out of turn, one named twice, one never taken, each still gives its
// own bytes at every place it has, once per place.
void TestLncvDatei::vorausGelesenInDerFolgeDerNennungen_data() {
    QTest::addColumn<QList<int>>("nennungen"); // index into the files, in the list's order
    QTest::addColumn<QList<int>>("folge");     // places taken, in the order taken
    QList<int> reihe;
    for (int i = 0; i < 24; ++i)
        reihe << i;
    QTest::newRow("in der Folge") << reihe << reihe;
    QList<int> ohneDritte = reihe;
    ohneDritte.removeAt(2);
    QTest::newRow("eine nie genommen") << reihe << ohneDritte;
    QList<int> spaeter = ohneDritte;
    spaeter << 2;
    QTest::newRow("eine zuletzt genommen") << reihe << spaeter;
    QList<int> doppelt = reihe;
    doppelt.insert(5, 1); // file 1 named a second time, at place 5
    QList<int> plaetze;
    for (int i = 0; i < doppelt.size(); ++i)
        plaetze << i;
    QTest::newRow("eine zweimal genannt") << doppelt << plaetze;
    QList<int> rueckwaerts = plaetze;
    std::reverse(rueckwaerts.begin(), rueckwaerts.end());
    QTest::newRow("zweimal genannt, rueckwaerts genommen") << doppelt << rueckwaerts;
    QRandomGenerator zufall(3);
    for (int r = 0; r < 4; ++r) {
        QList<int> durcheinander = plaetze;
        std::shuffle(durcheinander.begin(), durcheinander.end(), zufall);
        QTest::newRow(qPrintable(QStringLiteral("zweimal genannt, durcheinander %1").arg(r)))
            << doppelt << durcheinander;
    }
    // More lines than the next few read no file of their own (cells that
    // are no module, faulty lines): the files after them are found all the same.
    QList<int> luecke = reihe;
    luecke.remove(3, 6);
    QTest::newRow("sechs nie genommen") << reihe << luecke;
    // A file named again far on, its second place taken first (a cell's
    // lines held before its cell): each place still once.
    QList<int> weit = reihe;
    weit.insert(20, 1);
    QList<int> weitFolge{20};
    for (int i = 0; i < weit.size(); ++i)
        if (i != 20) weitFolge << i;
    QTest::newRow("zweimal genannt, weit auseinander, die zweite zuerst") << weit << weitFolge;
    // Named four times in a row (a cell's lines repeated by a text editor).
    QList<int> vier = reihe;
    for (int k = 0; k < 3; ++k)
        vier.insert(8, 7);
    QList<int> vierPlaetze;
    for (int i = 0; i < vier.size(); ++i)
        vierPlaetze << i;
    QTest::newRow("viermal hintereinander genannt") << vier << vierPlaetze;
}

void TestLncvDatei::vorausGelesenInDerFolgeDerNennungen() {
    QFETCH(QList<int>, nennungen);
    QFETCH(QList<int>, folge);
    QStringList dateien, pfade;
    for (int i = 0; i < 24; ++i) {
        dateien << m_ordner->path() + QStringLiteral("45260_%1.lcv").arg(i + 1);
        QVERIFY(dateiSchreiben(dateien.last(), QByteArray("1=") + QByteArray::number(i) + "\r\n"));
    }
    for (const int n : nennungen)
        pfade << dateien[n];
    LncvVorlauf vorlauf(pfade, LNCV_MAX + 1);
    QList<int> genommen(dateien.size(), 0);
    for (const int platz : folge) {
        const int datei = nennungen[platz];
        // A file named twice is taken once for each of its places.
        const qsizetype plaetze = std::count(nennungen.cbegin(), nennungen.cend(), datei);
        const LncvVorab* v = vorlauf.nimm(pfade[platz]);
        if (genommen[datei] >= plaetze) {
            QVERIFY(!v);
            continue;
        }
        ++genommen[datei];
        QVERIFY2(v && v->zerlegt, qPrintable(pfade[platz]));
        QCOMPARE(int(v->werte[1]), datei);
    }
    for (const QString& pfad : pfade)
        if (std::count(pfade.cbegin(), pfade.cend(), pfad) == 1 &&
            genommen[qsizetype(dateien.indexOf(pfad))] == 1)
            QVERIFY(!vorlauf.nimm(pfad));
}

QTEST_GUILESS_MAIN(TestLncvDatei)
#include "test_lncvdatei.moc"
