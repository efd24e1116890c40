#include "dateifixture.h"
#include "support/testsupport.h"

#include "base/dialoge.h"
#include "base/globals.h"
#include "base/pfade.h"
#include "base/sicherschreiben.h"
#include "base/twips.h"
#include "files/konfig.h"
#include "loconet/schnittstelle.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include <sys/stat.h>

class TestKonfig : public QObject {
    Q_OBJECT
private slots:
    void init();
    void schreiben_data();
    void schreiben();
    void hinUndZurueck();
    void namenAusserhalbDerCodeseite_data();
    void namenAusserhalbDerCodeseite();
    void veralteteUnicodeZeile();
    void lesen_data();
    void lesen();
    void unvollstaendig_data();
    void unvollstaendig();
    void abgeschnittenWirdEinmalGemeldet();
    void fehlendeDatei();
    void zeileOhneDoppelpunkt();
    void fehlgeschlagenesSchreiben();
    void fileExists();

private:
    void startwerte();
    std::unique_ptr<TempProgramFolder> m_ordner;
};

void TestKonfig::startwerte() {
    ComPort = 0;
    LocoNetInterface = USBInterface = false;
    StartHilfe = 0;
    MainWinLeft = MainWinTop = MainWinWidth = MainWinHeight = MainWinState = 0;
    Pfad.clear();
    File.clear();
    LocoNetModusBefehl = QStringLiteral("LNMD:4C6E");
}

void TestKonfig::init() {
    m_ordner = std::make_unique<TempProgramFolder>();
    ProgVersion = QStringLiteral("1.0.0");
    startwerte();
}

void TestKonfig::schreiben_data() {
    QTest::addColumn<int>("zustand");
    QTest::addColumn<QByteArray>("fensterZeilen");
    QTest::newRow("normal") << 0
                            << QByteArray("MainWinState: 0 \r\n"
                                          "MainWinWidth:  12000 \r\n"
                                          "MainWinHeight:               9000 \r\n"
                                          "MainWinLeft:   120 \r\n"
                                          "MainWinTop:    0 \r\n");
    // Maximised: the extent minus 200 and a fixed place, so it comes back maximised.
    QTest::newRow("maximiert") << 2
                               << QByteArray("MainWinState: 2 \r\n"
                                             "MainWinWidth:  11800 \r\n"
                                             "MainWinHeight:               8800 \r\n"
                                             "MainWinLeft:100\r\n"
                                             "MainWinTop:100\r\n");
    QTest::newRow("unbekannt") << 5 << QByteArray();
}

void TestKonfig::schreiben() {
    QFETCH(int, zustand);
    QFETCH(QByteArray, fensterZeilen);
    ComPort = 3;
    LocoNetInterface = true;
    USBInterface = false;
    StartHilfe = 1;
    MainWinWidth = 12000;
    MainWinHeight = 9000;
    MainWinLeft = 120;
    MainWinTop = 0;
    MainWinState = zustand;
    Pfad = QStringLiteral("/home/bahn/Anlage Süd/");
    File = QStringLiteral("anlage.zqv");
    QVERIFY(Save_conf());
    const QByteArray b = dateiInhalt(KonfigDatei());
    QVERIFY(b.startsWith("// Konfigurationsfile von ZIDO/QUENDo-Vestrum Ver. 1.0.0 am "));
    const QByteArray rest = b.mid(b.indexOf('\n') + 1);
    QCOMPARE(rest, QByteArray("ComPort:  3 \r\n"
                              "LocoNetInterface:           -1 \r\n"
                              "USBInterface:  0 \r\n"
                              "StartHilfe:    1 \r\n") +
                       fensterZeilen +
                       QByteArray("Pfad:/home/bahn/Anlage S\xfc"
                                  "d/\r\n"
                                  "File:anlage.zqv\r\n"
                                  "LocoNetModusBefehl:LNMD:4C6E\r\n"));
}

void TestKonfig::hinUndZurueck() {
    // Minimised: half the screen, a quarter in from the top left; read back as
    // a normal window of that size.
    ComPort = 255;
    LocoNetInterface = USBInterface = true;
    StartHilfe = 0;
    MainWinState = 1;
    Pfad = QStringLiteral("C:/Bahn/");
    File = QStringLiteral("x.zqv");
    LocoNetModusBefehl = QStringLiteral("LNMD:1234");
    QVERIFY(Save_conf());
    QVERIFY(dateiInhalt(KonfigDatei()).contains("MainWinState:0\r\n"));
    startwerte();
    ScriptedMsgBox boxen;
    QVERIFY(Load_conf());
    QCOMPARE(boxen.shown().size(), 0);
    const QSize px = QGuiApplication::primaryScreen()->size();
    const int b = PixelZuTwips(px.width()), h = PixelZuTwips(px.height());
    QCOMPARE(ComPort, int16_t(255));
    QVERIFY(LocoNetInterface);
    QVERIFY(USBInterface);
    QCOMPARE(MainWinState, 0);
    // A fraction is written after a decimal comma and dropped on reading.
    QCOMPARE(MainWinWidth, b / 2);
    QCOMPARE(MainWinHeight, h / 2);
    QCOMPARE(MainWinLeft, b / 4);
    QCOMPARE(MainWinTop, h / 4);
    QCOMPARE(Pfad, QStringLiteral("C:/Bahn/"));
    QCOMPARE(File, QStringLiteral("x.zqv"));
    QCOMPARE(LocoNetModusBefehl, QStringLiteral("LNMD:1234"));
}

void TestKonfig::namenAusserhalbDerCodeseite_data() {
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("zeilen"); // the name lines as written
    // What Windows-1252 holds keeps the file's layout, a line each.
    QTest::newRow("Umlaute") << "C:/Bahn/Köln/"
                             << "Rangierbahnhof Süd.zqv"
                             << QByteArray("Pfad:C:/Bahn/K\xf6ln/\r\nFile:Rangierbahnhof S\xfc"
                                           "d.zqv\r\n");
    QTest::newRow("Ordner") << "/home/a/Łódź/"
                            << "anlage.zqv"
                            << QByteArray("Pfad:/home/a/?\xf3"
                                          "d?/\r\nPfad_Unicode:%2Fhome%2Fa%2F%C5%81%C3%B3d%C5%BA%2F\r\n"
                                          "File:anlage.zqv\r\n");
    QTest::newRow("Name") << "/home/a/"
                          << "Świnoujście.zqv"
                          << QByteArray("Pfad:/home/a/\r\nFile:?winouj?cie.zqv\r\n"
                                        "File_Unicode:%C5%9Awinouj%C5%9Bcie.zqv\r\n");
    // Characters for which Qt's encoder writes nothing (the emoji variation
    // selector U+FE0F after the heart): still one "?" each, and both names
    // come back.
    QTest::newRow("Herz und Łódź") << QStringLiteral("/home/a/Anlagen \u2764\uFE0F/") << "Łódź.zqv"
                                   << QByteArray(
                                          "Pfad:/home/a/Anlagen ?\?/\r\n"
                                          "Pfad_Unicode:%2Fhome%2Fa%2FAnlagen%20%E2%9D%A4%EF%B8%8F%2F\r\n"
                                          "File:?\xf3"
                                          "d?.zqv\r\nFile_Unicode:%C5%81%C3%B3d%C5%BA.zqv\r\n");
    QTest::newRow("Verbinder und Byte-Order-Mark im Namen")
        << "/home/a/" << QStringLiteral("Gleis\u200D1\uFEFF.zqv")
        << QByteArray("File:Gleis?1?.zqv\r\nFile_Unicode:Gleis%E2%80%8D1%EF%BB%BF.zqv\r\n");
    // A line end would split the line: "?" there, the name in the second line.
    QTest::newRow("Zeilenende im Ordner")
        << "/home/a/b\nc/"
        << "x.zqv"
        << QByteArray("Pfad:/home/a/b?c/\r\nPfad_Unicode:%2Fhome%2Fa%2Fb%0Ac%2F\r\nFile:x.zqv\r\n");
}

void TestKonfig::namenAusserhalbDerCodeseite() {
    QFETCH(QString, pfad);
    QFETCH(QString, file);
    QFETCH(QByteArray, zeilen);
    Pfad = pfad;
    File = file;
    QVERIFY(Save_conf());
    const QByteArray b = dateiInhalt(KonfigDatei());
    QVERIFY2(b.contains(zeilen), b.constData());
    QVERIFY(!b.contains('\x1a'));
    startwerte();
    ScriptedMsgBox keine;
    QVERIFY(Load_conf());
    QCOMPARE(Pfad, pfad);
    QCOMPARE(File, file);
}

void TestKonfig::veralteteUnicodeZeile() {
    // A name line changed by hand, or rewritten by a program that knows no
    // second line: the stale one beside it does not win.
    QVERIFY(dateiSchreiben(KonfigDatei(),
                           "Pfad:/home/b/\r\nPfad_Unicode:%2Fhome%2Fa%2F%C5%81%C3%B3d%C5%BA%2F\r\n"
                           "File:x.zqv\r\n"));
    ScriptedMsgBox keine;
    QVERIFY(Load_conf());
    QCOMPARE(Pfad, QStringLiteral("/home/b/"));
}

void TestKonfig::lesen_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("comPort");
    QTest::addColumn<bool>("loconet");
    QTest::addColumn<int>("links");
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("meldung"); // the one report ("%1": the file), "": none
    QTest::newRow("Wert 5 ist wahr") << QByteArray("LocoNetInterface: 5\r\n") << 0 << true << 0 << ""
                                     << ""
                                     << "";
    QTest::newRow("Wert 0 ist falsch") << QByteArray("LocoNetInterface:  0 \r\n") << 0 << false << 0 << ""
                                       << ""
                                       << "";
    QTest::newRow("leere Zeilen und Kommentare")
        << QByteArray("\r\n; x\r\n/ y\r\n\r\nComPort: 4\r\n\r\n") << 4 << false << 0 << ""
        << ""
        << "";
    QTest::newRow("ohne File-Zeile") << QByteArray("Pfad:/a/\r\n") << 0 << false << 0 << "/a/"
                                     << ""
                                     << "";
    QTest::newRow("Laufwerk im Pfad")
        << QByteArray("Pfad:C:\\Bahn\\\r\nFile:a.zqv") << 0 << false << 0 << "C:\\Bahn\\"
        << "a.zqv"
        << "";
    QTest::newRow("Groß-/Kleinschreibung zählt")
        << QByteArray("comport: 4\r\nCOMPORT: 5\r\n") << 0 << false << 0 << ""
        << ""
        << "Die Datei %1 enthält keine Einstellungen; es gelten die Vorgaben.";
    // A key the file does not have is passed over without a word.
    QTest::newRow("unbekannte Schlüssel") << QByteArray("Neu: 1\r\nComPort: 2\r\n") << 2 << false << 0 << ""
                                          << ""
                                          << "";
    // A number field holding more than a number: its leading number, told.
    QTest::newRow("Text hinter der Zahl")
        << QByteArray("ComPort: 4x\r\nLocoNetInterface: ja\r\nFile:a.zqv\r\n") << 4 << false << 0 << ""
        << "a.zqv"
        << "Datei %1, Zeile 1: ComPort \"4x\" ist keine Zahl; übernommen wird 4.\r\n"
           "Datei %1, Zeile 2: LocoNetInterface \"ja\" ist keine Zahl; übernommen wird 0.";
    QTest::newRow("Leerzeichen zwischen den Ziffern")
        << QByteArray("ComPort: 1 2 \r\n") << 12 << false << 0 << ""
        << ""
        << "";
    // A value its setting cannot hold is named with its line and not taken;
    // every later line is read, the last project too.
    QTest::newRow("Überlauf") << QByteArray(
                                     "ComPort: 4\r\nMainWinLeft: 99999999999\r\nLocoNetInterface: 1\r\n"
                                     "Pfad:/a/\r\nFile:a.zqv\r\n")
                              << 4 << true << 0 << "/a/"
                              << "a.zqv"
                              << "Datei %1, Zeile 2: MainWinLeft 99999999999 außerhalb von -2147483648 bis "
                                 "2147483647; die Zeile wird nicht übernommen.";
    QTest::newRow("Port zu groß") << QByteArray("ComPort: 99999999999\r\nPfad:/a/\r\nFile:a.zqv\r\n") << 0
                                  << false << 0 << "/a/"
                                  << "a.zqv"
                                  << "Datei %1, Zeile 1: ComPort 99999999999 außerhalb von 0 bis 255; die "
                                     "Zeile wird nicht übernommen.";
    QTest::newRow("Port negativ") << QByteArray("ComPort: -5\r\nMainWinLeft: -300\r\nFile:a.zqv\r\n") << 0
                                  << false << -300 << ""
                                  << "a.zqv"
                                  << "Datei %1, Zeile 1: ComPort -5 außerhalb von 0 bis 255; die Zeile wird "
                                     "nicht übernommen.";
    // Saved by an editor: UTF-8 without its mark, and the mark before
    // Windows-1252 bytes, read as the same file.
    QTest::newRow("UTF-8 ohne Byte-Order-Mark")
        << QStringLiteral("ComPort: 3\r\nPfad:/bahn/Süd/\r\nFile:Köln.zqv\r\n").toUtf8() << 3 << false << 0
        << "/bahn/Süd/"
        << "Köln.zqv"
        << "";
    QTest::newRow("Byte-Order-Mark vor Windows-1252") << QByteArray("\xEF\xBB\xBF"
                                                                    "ComPort: 3\r\nPfad:/bahn/S\xfc"
                                                                    "d/\r\nFile:K\xf6ln.zqv\r\n")
                                                      << 3 << false << 0 << "/bahn/Süd/"
                                                      << "Köln.zqv"
                                                      << "";
    QTest::newRow("Moduswechsel ohne Windows-1252")
        << QByteArray("\xEF\xBB\xBF") +
               QStringLiteral("ComPort: 3\r\nLocoNetModusBefehl:LNMD:Ł\r\nFile:a.zqv\r\n").toUtf8()
        << 3 << false << 0 << ""
        << "a.zqv"
        << "Datei %1, Zeile 2: LocoNetModusBefehl mit Zeichen außerhalb von Windows-1252; die Zeile wird "
           "nicht "
           "übernommen.";
    QTest::newRow("Nachkomma nach Komma")
        << QByteArray("MainWinLeft:  5122,5 \r\n") << 0 << false << 5122 << ""
        << ""
        << "";
    QTest::newRow("nur LF") << QByteArray("ComPort: 7\nMainWinLeft: 120\nPfad:/a/\nFile:a.zqv\n") << 7
                            << false << 120 << "/a/"
                            << "a.zqv"
                            << "";
    QTest::newRow("nur CR") << QByteArray("ComPort: 7\rMainWinLeft: 120\rPfad:/a/\rFile:a.zqv\r") << 7
                            << false << 120 << "/a/"
                            << "a.zqv"
                            << "";
}

void TestKonfig::lesen() {
    QFETCH(QByteArray, text);
    QFETCH(int, comPort);
    QFETCH(bool, loconet);
    QFETCH(int, links);
    QFETCH(QString, pfad);
    QFETCH(QString, file);
    QFETCH(QString, meldung);
    QVERIFY(dateiSchreiben(KonfigDatei(), text));
    ScriptedMsgBox boxen({vbOK});
    QCOMPARE(Load_conf(), meldung.isEmpty());
    QCOMPARE(boxen.shown().size(), meldung.isEmpty() ? 0 : 1);
    if (!meldung.isEmpty()) {
        QVERIFY2(boxen.shown()[0].text.contains(meldung.arg(KonfigDatei())),
                 qPrintable(boxen.shown()[0].text));
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Einstellungen"));
    }
    QCOMPARE(int(ComPort), comPort);
    QCOMPARE(LocoNetInterface, loconet);
    QCOMPARE(MainWinLeft, links);
    QCOMPARE(Pfad, pfad);
    QCOMPARE(File, file);
    QCOMPARE(LocoNetModusBefehl, QStringLiteral("LNMD:4C6E"));
}

// The settings of a run, as the file below holds them.
static void gespeicherteWerte() {
    ComPort = 12;
    LocoNetInterface = USBInterface = true;
    StartHilfe = 1;
    MainWinState = 0;
    MainWinWidth = 12000;
    MainWinHeight = 9000;
    MainWinLeft = 120;
    MainWinTop = 0;
    Pfad = QStringLiteral("/home/bahn/Anlage Süd/");
    File = QStringLiteral("anlage.zqv");
    LocoNetModusBefehl = QStringLiteral("LNMD:1234");
}

void TestKonfig::unvollstaendig_data() {
    // The file Save_conf writes (13 lines: the program's first line,
    // ComPort 12, three lines, five window lines, Pfad, File and the mode
    // command), whole, cut, emptied or damaged.
    QTest::addColumn<QByteArray>("schnitt"); // it ends after the line holding this; "": whole
    QTest::addColumn<int>("weniger");        // … less this many bytes
    QTest::addColumn<QByteArray>("zeilenende");
    QTest::addColumn<QByteArray>("statt"); // or holds these bytes instead (schnitt "-")
    QTest::addColumn<QString>("meldung");  // the one report ("%1": the file), "": none
    QTest::addColumn<int>("comPort");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("modus");
    const QByteArray crlf = "\r\n", keins;
    const QString anlage = QStringLiteral("anlage.zqv"), vorgabe = QStringLiteral("LNMD:4C6E"),
                  gelesen = QStringLiteral("LNMD:1234");
    const QString nichts =
        QStringLiteral("Die Datei %1 enthält keine Einstellungen; es gelten die Vorgaben.");
    QTest::newRow("ganz") << keins << 0 << crlf << keins << QString() << 12 << anlage << gelesen;
    QTest::newRow("ganz, nur LF") << keins << 0 << QByteArray("\n") << keins << QString() << 12 << anlage
                                  << gelesen;
    QTest::newRow("ganz, nur CR") << keins << 0 << QByteArray("\r") << keins << QString() << 12 << anlage
                                  << gelesen;
    // Saved by an editor as UTF-8 with its byte order mark: read whole ("Süd").
    QTest::newRow("ganz, UTF-8 mit Byte-Order-Mark")
        << QByteArray("utf8") << 0 << crlf << keins << QString() << 12 << anlage << gelesen;
    QTest::newRow("leer") << QByteArray("-") << 0 << crlf << keins << nichts << 0 << "" << vorgabe;
    QTest::newRow("keine Textdatei") << QByteArray("-") << 0 << crlf
                                     << QByteArray("\x01\xfe\xff\x7f\x1b PK\x03\x04\0\0", 12)
                                     << "wurden Zeilen ohne \":\" übergangen: Zeile 1." << 0 << "" << vorgabe;
    QTest::newRow("keine Textdatei, mit Doppelpunkt")
        << QByteArray("-") << 0 << crlf << QByteArray("\x01\xfe:\xff\x7f\x1b PK\x03\x04\0\0", 13) << nichts
        << 0 << "" << vorgabe;
    QTest::newRow("nur der Kopf") << QByteArray("// Konfigurationsfile") << 0 << crlf << keins << nichts << 0
                                  << "" << vorgabe;
    QTest::newRow("nur der Kopf, ohne Zeilenende")
        << QByteArray("// Konfigurationsfile") << 2 << crlf << keins << nichts << 0 << "" << vorgabe;
    // Cut at a line end: what it holds is read, what it lacks keeps its start value.
    QTest::newRow("nach StartHilfe")
        << QByteArray("StartHilfe:") << 0 << crlf << keins
        << "Die Datei %1 ist unvollständig: die Zeilen \"Pfad\", \"File\" fehlen. Was sie enthält, wurde "
           "gelesen; was fehlt, behält seine Vorgabe."
        << 12 << "" << vorgabe;
    QTest::newRow("nach StartHilfe, nur LF")
        << QByteArray("StartHilfe:") << 0 << QByteArray("\n") << keins
        << "Die Datei %1 ist unvollständig: die Zeilen \"Pfad\", \"File\" fehlen." << 12 << "" << vorgabe;
    QTest::newRow("in den Fensterzeilen")
        << QByteArray("MainWinWidth:") << 0 << QByteArray("\r") << keins
        << "Die Datei %1 ist unvollständig: die Zeilen \"Pfad\", \"File\", \"MainWinHeight\", "
           "\"MainWinLeft\", \"MainWinTop\" fehlen."
        << 12 << "" << vorgabe;
    QTest::newRow("nach Pfad") << QByteArray("Pfad:") << 0 << crlf << keins
                               << "Die Datei %1 ist unvollständig: die Zeile \"File\" fehlt." << 12 << ""
                               << vorgabe;
    // A file as the layout without the mode command has it: whole.
    QTest::newRow("vor der letzten Zeile")
        << QByteArray("File:") << 0 << crlf << keins << QString() << 12 << anlage << vorgabe;
    // No line end after the last line, as some editors save a file, or cut
    // inside it: the line is read as it stands, and told, since the value
    // may be cut.
    const auto offen = [](int zeile) {
        return QStringLiteral("Die Datei %1 ist unvollständig: die letzte Zeile (Zeile ") +
               QString::number(zeile) +
               QStringLiteral(") endet ohne Zeilenende, sie kann abgeschnitten sein. Was sie enthält, wurde "
                              "gelesen; was fehlt, behält seine Vorgabe.");
    };
    QTest::newRow("in der Zeile File")
        << QByteArray("File:") << 9 << crlf << keins << offen(12) << 12 << "anl" << vorgabe;
    QTest::newRow("in der letzten Zeile") << QByteArray("LocoNetModusBefehl:") << 4 << crlf << keins
                                          << offen(13) << 12 << anlage << QStringLiteral("LNMD:12");
    QTest::newRow("in der letzten Zeile, nur LF")
        << QByteArray("LocoNetModusBefehl:") << 3 << QByteArray("\n") << keins << offen(13) << 12 << anlage
        << QStringLiteral("LNMD:123");
    QTest::newRow("im Schlüssel der letzten Zeile")
        << QByteArray("LocoNetModusBefehl:") << 20 << crlf << keins
        << "In der Datei %1 wurden Zeilen ohne \":\" übergangen: Zeile 13.\r\n" + offen(13) << 12 << anlage
        << vorgabe;
    QTest::newRow("ohne Zeilenende nach der letzten Zeile")
        << QByteArray("LocoNetModusBefehl:") << 2 << crlf << keins << offen(13) << 12 << anlage << gelesen;
}

void TestKonfig::unvollstaendig() {
    // A file read as nothing, or one the program wrote that ends before a
    // line it always writes or inside its last line, is reported once with
    // its name; what it holds is read, the rest keeps its start value.
    QFETCH(QByteArray, schnitt);
    QFETCH(int, weniger);
    QFETCH(QByteArray, zeilenende);
    QFETCH(QByteArray, statt);
    QFETCH(QString, meldung);
    QFETCH(int, comPort);
    QFETCH(QString, file);
    QFETCH(QString, modus);
    gespeicherteWerte();
    QByteArray b = konfigText();
    QVERIFY(b.endsWith("LocoNetModusBefehl:LNMD:1234\r\n"));
    if (schnitt == "-") {
        b = statt;
    } else if (schnitt == "utf8") {
        b = utf8MitMarke(b);
    } else if (!schnitt.isEmpty()) {
        const qsizetype p = b.indexOf(schnitt);
        QVERIFY(p >= 0);
        b = b.left(b.indexOf("\r\n", p) + 2 - weniger);
    }
    b.replace("\r\n", zeilenende);
    QVERIFY(dateiSchreiben(KonfigDatei(), b));
    startwerte();
    ScriptedMsgBox boxen({vbOK});
    QCOMPARE(Load_conf(), meldung.isEmpty());
    QCOMPARE(boxen.shown().size(), meldung.isEmpty() ? 0 : 1);
    if (!meldung.isEmpty()) {
        // A fault of the file, told in the box of the settings.
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Einstellungen"));
        const QString text = boxen.shown()[0].text;
        QVERIFY2(text.contains(meldung.arg(KonfigDatei())), qPrintable(text));
        QVERIFY(!QFile::exists(SchreibOrdner() + QStringLiteral("Fehler.log")));
    }
    QCOMPARE(int(ComPort), comPort);
    QCOMPARE(LocoNetInterface, comPort != 0);
    QCOMPARE(File, file);
    if (!file.isEmpty()) QCOMPARE(Pfad, QStringLiteral("/home/bahn/Anlage Süd/"));
    QCOMPARE(LocoNetModusBefehl, modus);
}

void TestKonfig::abgeschnittenWirdEinmalGemeldet() {
    // The program rewrites the file whole when it ends: a file cut short is
    // reported at one start, never at the next.
    gespeicherteWerte();
    QByteArray b = konfigText();
    QVERIFY(dateiSchreiben(KonfigDatei(), b.left(b.indexOf("Pfad:"))));
    startwerte();
    {
        ScriptedMsgBox boxen({vbOK});
        QVERIFY(!Load_conf());
        QCOMPARE(boxen.shown().size(), 1);
    }
    QVERIFY(Save_conf());
    const int port = ComPort;
    startwerte();
    ScriptedMsgBox keine;
    QVERIFY(Load_conf());
    QCOMPARE(int(ComPort), port);
    QCOMPARE(int(ComPort), 12);
    QVERIFY(File.isEmpty());
}

void TestKonfig::fehlendeDatei() {
    ScriptedMsgBox boxen({vbOK});
    QVERIFY(!Load_conf());
    QCOMPARE(boxen.shown().size(), 1);
    QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Einstellungen"));
    QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("kann nicht gelesen werden")));
    QCOMPARE(int(ComPort), 0);
    QVERIFY(File.isEmpty());
    QCOMPARE(StartHilfe, 0);
}

void TestKonfig::zeileOhneDoppelpunkt() {
    // Lines it cannot use are named in one report with the file and their
    // numbers; every other line is read.
    QVERIFY(dateiSchreiben(KonfigDatei(),
                           "ComPort: 3\r\nkaputt\r\nNeu: 5\r\nMainWinTop: 1e99\r\nStartHilfe: 1\r\n"));
    ScriptedMsgBox boxen({vbOK});
    QVERIFY(!Load_conf());
    QCOMPARE(boxen.shown().size(), 1);
    const QString text = boxen.shown()[0].text;
    QVERIFY2(text.contains(QStringLiteral("Datei %1, Zeile 4: MainWinTop 1e99 außerhalb").arg(KonfigDatei())),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("In der Datei %1 wurden Zeilen ohne \":\" übergangen: Zeile 2.")
                               .arg(KonfigDatei())),
             qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Neu")), qPrintable(text));
    QCOMPARE(int(ComPort), 3);
    QCOMPARE(MainWinTop, 0);
    QCOMPARE(StartHilfe, 1);

    // Junk of every kind: a report at most, never a crash.
    QRandomGenerator zufall(7);
    for (int runde = 0; runde < 200; ++runde) {
        QByteArray junk(int(zufall.bounded(400)), Qt::Uninitialized);
        for (char& c : junk)
            c = char(zufall.bounded(256));
        if (runde % 3 == 0)
            junk = "MainWinWidth: 1" + QByteArray(int(zufall.bounded(40)), '9') + "\r\nComPort:" + junk;
        QVERIFY(dateiSchreiben(KonfigDatei(), junk));
        ScriptedMsgBox stumm({vbOK}); // a second report fails the test
        Load_conf();
        QVERIFY(stumm.shown().size() <= 1);
    }
}

void TestKonfig::fehlgeschlagenesSchreiben() {
    QVERIFY(dateiSchreiben(KonfigDatei(), "ComPort: 3\r\n"));
    setSchreibHandler([](QIODevice& d, const QByteArray& b) {
        d.write(b.left(10));
        return qint64(-1);
    });
    ScriptedMsgBox boxen({vbOK, vbOK});
    const bool ok = Save_conf();
    setSchreibHandler({});
    QVERIFY(!ok);
    QCOMPARE(dateiInhalt(KonfigDatei()), QByteArray("ComPort: 3\r\n"));
    QCOMPARE(boxen.shown().size(), 1);
    QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("Laden_und_Speichern : Save_conf")));

    // A folder that does not exist takes no file either.
    setSchreibOrdner(m_ordner->path() + QStringLiteral("fehlt/"));
    QVERIFY(!Save_conf());
    QCOMPARE(boxen.shown().size(), 2);
    QVERIFY(boxen.shown()[1].text.contains(QStringLiteral("Laden_und_Speichern : Save_conf")));
}

void TestKonfig::fileExists() {
    const QString datei = m_ordner->path() + QStringLiteral("da.zqv");
    QVERIFY(dateiSchreiben(datei, "x"));
    QVERIFY(FileExists(datei));
    QVERIFY(!FileExists(m_ordner->path()));
    QVERIFY(!FileExists(m_ordner->path() + QStringLiteral("fehlt.zqv")));
    QVERIFY(!FileExists(QString()));
    // Only a plain file: a fifo is not waited on, a device is no file.
    const QString rohr = m_ordner->path() + QStringLiteral("rohr.zqv");
    QCOMPARE(::mkfifo(QFile::encodeName(rohr).constData(), 0644), 0);
    QVERIFY(!FileExists(rohr));
    const QString geraet = m_ordner->path() + QStringLiteral("null.zqv");
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), geraet));
    QVERIFY(!FileExists(geraet));
}

QTEST_MAIN(TestKonfig)
#include "test_konfig.moc"
