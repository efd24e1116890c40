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
    QTest::newRow("Wert 5 ist wahr") << QByteArray("LocoNetInterface: 5\r\n") << 0 << true << 0 << ""
                                     << "";
    QTest::newRow("Wert 0 ist falsch") << QByteArray("LocoNetInterface:  0 \r\n") << 0 << false << 0 << ""
                                       << "";
    QTest::newRow("leere Zeilen und Kommentare")
        << QByteArray("\r\n; x\r\n/ y\r\n\r\nComPort: 4\r\n\r\n") << 4 << false << 0 << ""
        << "";
    QTest::newRow("ohne File-Zeile") << QByteArray("Pfad:/a/\r\n") << 0 << false << 0 << "/a/"
                                     << "";
    QTest::newRow("Laufwerk im Pfad")
        << QByteArray("Pfad:C:\\Bahn\\\r\nFile:a.zqv") << 0 << false << 0 << "C:\\Bahn\\"
        << "a.zqv";
    QTest::newRow("Groß-/Kleinschreibung zählt")
        << QByteArray("comport: 4\r\nCOMPORT: 5\r\n") << 0 << false << 0 << ""
        << "";
    QTest::newRow("unbekannte Schlüssel") << QByteArray("Neu: 1\r\nComPort: 2\r\n") << 2 << false << 0 << ""
                                          << "";
    QTest::newRow("Nachkomma nach Komma")
        << QByteArray("MainWinLeft:  5122,5 \r\n") << 0 << false << 5122 << ""
        << "";
    QTest::newRow("nur LF") << QByteArray("ComPort: 7\nMainWinLeft: 120\nPfad:/a/\nFile:a.zqv\n") << 7
                            << false << 120 << "/a/"
                            << "a.zqv";
    QTest::newRow("nur CR") << QByteArray("ComPort: 7\rMainWinLeft: 120\rPfad:/a/\rFile:a.zqv\r") << 7
                            << false << 120 << "/a/"
                            << "a.zqv";
}

void TestKonfig::lesen() {
    QFETCH(QByteArray, text);
    QFETCH(int, comPort);
    QFETCH(bool, loconet);
    QFETCH(int, links);
    QFETCH(QString, pfad);
    QFETCH(QString, file);
    QVERIFY(dateiSchreiben(KonfigDatei(), text));
    ScriptedMsgBox boxen;
    QVERIFY(Load_conf());
    QCOMPARE(boxen.shown().size(), 0);
    QCOMPARE(int(ComPort), comPort);
    QCOMPARE(LocoNetInterface, loconet);
    QCOMPARE(MainWinLeft, links);
    QCOMPARE(Pfad, pfad);
    QCOMPARE(File, file);
}

void TestKonfig::fehlendeDatei() {
    ScriptedMsgBox boxen({vbOK});
    QVERIFY(!Load_conf());
    QCOMPARE(boxen.shown().size(), 1);
    QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("Laden_und_Speichern : Load_conf")));
    QCOMPARE(int(ComPort), 0);
    QVERIFY(File.isEmpty());
    QCOMPARE(StartHilfe, 0);
}

void TestKonfig::zeileOhneDoppelpunkt() {
    // The keys before the faulty line keep what they read, later ones are not read.
    QVERIFY(dateiSchreiben(KonfigDatei(), "ComPort: 3\r\nkaputt\r\nStartHilfe: 1\r\n"));
    ScriptedMsgBox boxen({vbOK});
    QVERIFY(!Load_conf());
    QCOMPARE(boxen.shown().size(), 1);
    QCOMPARE(int(ComPort), 3);
    QCOMPARE(StartHilfe, 0);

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
}

QTEST_MAIN(TestKonfig)
#include "test_konfig.moc"
