#include "files/textformen.h"
#include "files/projekt.h"
#include "support/testsupport.h"

#include "base/dialoge.h"
#include "base/lesebericht.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>

// The one line splitter of the program's file readers.
class TestTextformen : public QObject {
    Q_OBJECT
private slots:
    void zeilen_data();
    void zeilen();
    void dekodierteZeilen_data();
    void dekodierteZeilen();
    void werteliste_data();
    void werteliste();
    void dateiLesen();
    void zahlenTexte_data();
    void zahlenTexte();
};

void TestTextformen::zeilen_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("erwartet");
    QTest::newRow("leer") << QByteArray() << QList<QByteArray>{};
    QTest::newRow("ohne Zeilenende") << QByteArray("a") << QList<QByteArray>{"a"};
    for (const char* ende : {"\r\n", "\r", "\n"}) {
        const QByteArray e(ende);
        const QByteArray name = e == "\r\n" ? "CR LF" : e == "\r" ? "CR" : "LF";
        QTest::newRow((name + " am Ende").constData()) << "a" + e << QList<QByteArray>{"a"};
        QTest::newRow((name + " zwischen").constData()) << "a" + e + "b" << QList<QByteArray>{"a", "b"};
        QTest::newRow((name + " leere Zeile").constData())
            << "a" + e + e + "b" + e << QList<QByteArray>{"a", "", "b"};
        QTest::newRow((name + " nur Zeilenende").constData()) << e << QList<QByteArray>{""};
        // Lines of every length up to 17: each end falls on every place of
        // the eight bytes a long file is searched by, a CR LF across two
        // of them too.
        QByteArray lang;
        QList<QByteArray> zeilen;
        for (int n = 0; n <= 17; ++n) {
            zeilen << QByteArray(n, char('a' + n));
            lang += zeilen.last() + e;
        }
        QTest::newRow((name + " lange Datei").constData()) << lang << zeilen;
    }
    // The three ends in turn, and a last line without one.
    QByteArray gemischt;
    QList<QByteArray> gemischtZeilen;
    for (int n = 0; n <= 25; ++n) {
        gemischtZeilen << QByteArray(1 + n % 11, char('a' + n));
        gemischt += gemischtZeilen.last() + (n % 3 == 0 ? "\r\n" : n % 3 == 1 ? "\r" : "\n");
    }
    gemischt += "ende";
    gemischtZeilen << "ende";
    QTest::newRow("gemischt, lange Datei") << gemischt << gemischtZeilen;
    // Each of the three ends one line, also mixed in one file; LF then CR is two ends.
    QTest::newRow("gemischt") << QByteArray("a\r\nb\rc\nd") << QList<QByteArray>{"a", "b", "c", "d"};
    QTest::newRow("LF vor CR") << QByteArray("a\n\rb") << QList<QByteArray>{"a", "", "b"};
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << QList<QByteArray>{"a", "", "b"};
}

void TestTextformen::zeilen() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, erwartet);
    QCOMPARE(ZeilenBytes(bytes), erwartet);
    QStringList text;
    for (const QByteArray& z : erwartet)
        text << QString::fromLatin1(z);
    QCOMPARE(TextZeilen(bytes), text);
}

void TestTextformen::dekodierteZeilen_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("erwartet");
    QTest::addColumn<bool>("letzteOffen");
    const QByteArray marke("\xEF\xBB\xBF");
    QTest::newRow("Windows-1252, nur CR") << QByteArray("S\xfc"
                                                        "d\r\x80 5\r")
                                          << QStringList{"Süd", "€ 5"} << false;
    QTest::newRow("UTF-8, gemischte Enden") << QByteArray("S\xc3\xbc"
                                                          "d\r\n\xe2\x82\xac\n\nx")
                                            << QStringList{"Süd", "€", "", "x"} << true;
    QTest::newRow("UTF-8 mit Marke") << marke + "a\r\n\xc5\x81\r\n" << QStringList{"a", "Ł"} << false;
    QTest::newRow("Marke vor Windows-1252") << marke + "S\xfc"
                                                       "d\n"
                                            << QStringList{"Süd"} << false;
    // A character cut at the end of a UTF-8 file stays one replacement.
    QTest::newRow("UTF-8, am Ende abgeschnitten") << QByteArray("S\xc3\xbc"
                                                                "d\r\nx\xe2\x82")
                                                  << QStringList{"Süd", "x\ufffd\ufffd"} << true;
    // Long files whose line ends fall on every place of eight bytes, in each
    // end and mixed: of Windows-1252 letters above 0x7F (a character a
    // byte, split by its bytes) and of UTF-8 ones (split by its characters).
    for (const bool utf8 : {false, true}) {
        QByteArray bytes;
        QStringList zeilen;
        for (int n = 0; n <= 25; ++n) {
            QString z;
            for (int i = 0; i < n % 18; ++i)
                z += i % 3 == 0 ? QChar(u'\u00fc') : i % 3 == 1 ? QChar(u'\u20ac') : QChar(u'a' + n % 26);
            zeilen << z;
            bytes += (utf8 ? z.toUtf8() : toCp1252(z)) + (n % 3 == 0 ? "\r\n" : n % 3 == 1 ? "\r" : "\n");
        }
        bytes += utf8 ? QByteArray("\xc3\xbc") : QByteArray("\xfc");
        zeilen << QStringLiteral("\u00fc");
        QTest::newRow(utf8 ? "UTF-8, lange Datei" : "Windows-1252, lange Datei") << bytes << zeilen << true;
    }
}

void TestTextformen::dekodierteZeilen() {
    // The file decoded at once and split gives the lines each decoded alone.
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, erwartet);
    QFETCH(bool, letzteOffen);
    const Textansicht a = TextansichtLesen(bytes);
    QStringList zeilen;
    for (const QStringView z : a.zeilen)
        zeilen << z.toString();
    QCOMPARE(zeilen, erwartet);
    QCOMPARE(a.letzteOffen, letzteOffen);
    QCOMPARE(a.kodierung, DateiKodierung(bytes));
    const Textdatei t = TextdateiLesen(bytes);
    QCOMPARE(t.zeilen, erwartet);
    QStringList einzeln;
    for (const QByteArray& z : ZeilenBytes(OhneMarke(bytes, a.kodierung)))
        einzeln << Dekodieren(z, a.kodierung);
    QCOMPARE(einzeln, erwartet);
}

void TestTextformen::werteliste_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxFelder");
    QTest::newRow("leer") << "" << 21;
    QTest::newRow("Blanks bleiben") << " 3,  4 , x" << 21;
    QTest::newRow("leere Felder") << ",,a,," << 21;
    QTest::newRow("genau so viele") << "1,2,3,4" << 4;
    QTest::newRow("eines zu viel") << "1,2,3,4,5" << 4;
    QTest::newRow("21 und mehr") << QString(30, QLatin1Char(',')) << 21;
}

void TestTextformen::werteliste() {
    // The value list as views of its text and as texts: the same fields,
    // and a longer list told alike.
    QFETCH(QString, text);
    QFETCH(int, maxFelder);
    ScriptedMsgBox boxen({vbOK, vbOK});
    int anzahl = 0;
    QStringList felder;
    {
        Lesebericht bericht(QStringLiteral("Laden"));
        decode_liste(text, anzahl, felder, maxFelder);
    }
    Felder f;
    {
        Lesebericht bericht(QStringLiteral("Laden"));
        f = Werteliste(text, maxFelder);
    }
    QCOMPARE(f.anzahl, anzahl);
    for (int i = 0; i < Felder::Max + 2; ++i)
        QCOMPARE(f[i].toString(), i < anzahl ? felder[i] : QString());
    QCOMPARE(boxen.shown().size(), text.count(QLatin1Char(',')) + 1 > maxFelder ? 2 : 0);
    if (!boxen.shown().isEmpty()) QCOMPARE(boxen.shown()[1].text, boxen.shown()[0].text);
}

void TestTextformen::dateiLesen() {
    // One open, one read: the bytes, and the stamp the file had as it was
    // read; a file that is missing or a folder cannot be opened (FileExists).
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("a.lcv"));
    QFile f(datei);
    QVERIFY(f.open(QIODevice::WriteOnly));
    const QByteArray inhalt = QByteArray("0= 1 ; ").repeated(5000);
    f.write(inhalt);
    f.close();
    const GeleseneDatei g = DateiLesen(datei);
    QVERIFY(g.offen);
    QCOMPARE(g.fehler, 0);
    QCOMPARE(g.bytes, inhalt);
    QVERIFY(g.stempel == DateistempelVon(datei));
    QCOMPARE(g.stempel.groesse, inhalt.size());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.close();
    const GeleseneDatei leer = DateiLesen(datei);
    QVERIFY(leer.offen);
    QVERIFY(leer.bytes.isEmpty());
    const GeleseneDatei fehlt = DateiLesen(ordner.filePath(QStringLiteral("b.lcv")));
    QVERIFY(!fehlt.offen);
    QCOMPARE(fehlt.fehler, ENOENT);
    QVERIFY(!DateiLesen(ordner.path()).offen);
    // A file that holds more than its stamp counts (the system's own files
    // count none) is read to its end all the same.
    const QString mehr = QStringLiteral("/proc/self/cmdline");
    QFile system(mehr);
    QVERIFY(system.open(QIODevice::ReadOnly));
    const QByteArray ganz = system.readAll();
    QVERIFY(ganz.size() > 1);
    const GeleseneDatei g2 = DateiLesen(mehr);
    QVERIFY(g2.offen);
    QCOMPARE(g2.stempel.groesse, 0);
    QCOMPARE(g2.bytes, ganz);
}

// The texts made of numbers without a general formatter: the status line of
// a cell (kept once made, for the table's cells) and a module file's name.
void TestTextformen::zahlenTexte_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("artikel");
    QTest::addColumn<int>("adresse");
    QTest::addColumn<QString>("datei");
    QTest::newRow("Ecke") << 0 << 0 << "X= 0 Y= 0" << 45260 << 1 << "45260_1.lcv";
    QTest::newRow("innen") << 3 << 12 << "X= 3 Y= 12" << 45380 << 999 << "45380_999.lcv";
    QTest::newRow("letzte Zelle") << XY_MAX << XY_MAX << "X= 99 Y= 99" << 45270 << INT16_MAX << "45270_32767.lcv";
    QTest::newRow("jenseits") << XY_MAX + 1 << 7 << "X= 100 Y= 7" << 2147483647 << 10
                              << "2147483647_10.lcv";
    QTest::newRow("negativ") << -1 << -32768 << "X=-1 Y=-32768" << -45260 << -5 << "-45260_-5.lcv";
}

void TestTextformen::zahlenTexte() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, status);
    QFETCH(int, artikel);
    QFETCH(int, adresse);
    QFETCH(QString, datei);
    QCOMPARE(XYStatus(x, y), status);
    QCOMPARE(XYStatus(x, y), status); // kept, and the same
    XYZelle z;
    z.ArtNr = artikel;
    z.LNCV[0] = int16_t(adresse);
    QCOMPARE(ModulDateiname(z), datei);
    char puffer[24];
    QCOMPARE(QByteArray(puffer, ZahlSchreiben(puffer, INT64_MIN) - puffer), QByteArray("-9223372036854775808"));
}

QTEST_MAIN(TestTextformen)
#include "test_textformen.moc"
