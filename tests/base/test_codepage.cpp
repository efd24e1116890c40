// The code page of the program's files, and how a file's bytes are judged:
// Windows-1252 as the program writes it, or UTF-8 as an editor may save it.
#include "base/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtTest>

class TestCodepage : public QObject {
    Q_OBJECT
private slots:
    void kodierung_data();
    void kodierung();
    void schreiben_data();
    void schreiben();
    void kennung_data();
    void kennung();
    void jedesZeichenWieDerKonverter();
};

void TestCodepage::kodierung_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kodierung");
    QTest::addColumn<QString>("text");
    const QByteArray marke("\xEF\xBB\xBF");
    const auto cp = int(Kodierung::Cp1252), utf8 = int(Kodierung::Utf8),
               mitMarke = int(Kodierung::Utf8MitMarke), ueber = int(Kodierung::MarkeUeberCp1252);
    QTest::newRow("leer") << QByteArray() << cp << "";
    QTest::newRow("nur ASCII") << QByteArray("Pfad:/a/\r\n") << cp << "Pfad:/a/\r\n";
    QTest::newRow("Windows-1252") << QByteArray("S\xfc"
                                                "d \x80 \x9f")
                                  << cp << "Süd € Ÿ";
    QTest::newRow("Windows-1252, das wie der Anfang von UTF-8 aussieht") << QByteArray("Stra\xdf"
                                                                                       "e \xc3")
                                                                         << cp << "Straße Ã";
    QTest::newRow("UTF-8 ohne Marke") << QByteArray("S\xc3\xbc"
                                                    "d \xe2\x82\xac")
                                      << utf8 << "Süd €";
    // Without a mark, valid UTF-8 is UTF-8 whatever characters it gives: a
    // file of the program's own whose bytes would form it carries the mark
    // toCp1252 puts in its head line.
    QTest::newRow("UTF-8 eines Zeichens, das Windows-1252 fehlt")
        << QByteArray("\xd8\x97") << utf8 << QString(QChar(0x0617));
    QTest::newRow("UTF-8 außerhalb von Windows-1252") << QByteArray("\xc5\x81\xc3\xb3"
                                                                    "d\xc5\xba")
                                                      << utf8 << "Łódź";
    QTest::newRow("Marke, UTF-8 außerhalb von Windows-1252") << marke + QByteArray("\xc5\x81\xc3\xb3"
                                                                                   "d\xc5\xba")
                                                             << mitMarke << "Łódź";
    QTest::newRow("UTF-8 mit Marke") << marke + QByteArray("S\xc3\xbc"
                                                           "d")
                                     << mitMarke << "Süd";
    QTest::newRow("Marke vor ASCII") << marke + "ComPort: 3" << mitMarke << "ComPort: 3";
    QTest::newRow("nur die Marke") << marke << mitMarke << "";
    QTest::newRow("Marke vor Windows-1252") << marke + QByteArray("S\xfc"
                                                                  "d")
                                            << ueber << "Süd";
    // Byte sequences a UTF-8 decoder must refuse: read as Windows-1252.
    QTest::newRow("überlange Form") << QByteArray("a\xc0\xaf") << cp << "aÀ¯";
    QTest::newRow("Ersatzzeichenbereich") << QByteArray("\xed\xa0\x80") << cp << "í\u00a0€";
    // UTF-8 cut off in the middle of a character stays UTF-8 before the cut.
    QTest::newRow("abgeschnittene Folge am Ende") << QByteArray("S\xc3\xbc"
                                                                "d\xc3")
                                                  << utf8 << "Süd\ufffd";
    QTest::newRow("abgeschnittene Folge aus drei Bytes") << QByteArray("S\xc3\xbc"
                                                                       "d \xe2\x82")
                                                         << utf8 << "Süd \ufffd\ufffd";
    QTest::newRow("Marke, abgeschnittene Folge") << marke + QByteArray("S\xc3\xbc"
                                                                       "d\xc3")
                                                 << mitMarke << "Süd\ufffd";
    QTest::newRow("ASCII, dann ein Kopfbyte am Ende") << QByteArray("Stra\xc3") << cp << "StraÃ";
}

void TestCodepage::kodierung() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, kodierung);
    QFETCH(QString, text);
    QCOMPARE(int(DateiKodierung(bytes)), kodierung);
    QCOMPARE(DateiText(bytes), text);
}

void TestCodepage::schreiben_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Windows-1252") << "Süd € Ÿ"
                                  << QByteArray("S\xfc"
                                                "d \x80 \x9f");
    QTest::newRow("Zeichen ohne Byte") << "Łódź"
                                       << QByteArray("?\xf3"
                                                     "d?");
    QTest::newRow("Zeichen ohne Byte nach anderen") << "Süd und Łódź"
                                                    << QByteArray("S\xfc"
                                                                  "d und ?\xf3"
                                                                  "d?");
    // Qt's encoder writes nothing for these: each still takes one "?".
    QTest::newRow("Herz mit Variantenwähler") << "a\u2764\uFE0Fb" << QByteArray("a??b");
    QTest::newRow("Verbinder") << "a\u200Db" << QByteArray("a?b");
    QTest::newRow("Byte-Order-Mark als Zeichen")
        << QString(QChar(0xFEFF)) + QStringLiteral("a") << QByteArray("?a");
    QTest::newRow("außerhalb der Grundebene") << QString::fromUcs4(U"a\U0001F600b") << QByteArray("a?b");
    // The text's own SUB stays; none stands for a missing character.
    QTest::newRow("eigenes SUB") << "a\x1a\u0141" << QByteArray("a\x1a?");
}

void TestCodepage::schreiben() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toCp1252(text), bytes);
    QCOMPARE(Cp1252Form(text), fromCp1252(bytes));
    QCOMPARE(inCp1252(text), fromCp1252(bytes) == text);
}

void TestCodepage::kennung_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray kennung(" \x96 Windows-1252");
    // Bytes that would read as UTF-8: the head line takes the mark.
    QTest::newRow("UTF-8 von ü") << "// Kopf //\r\nName: Ã¼\r\n"
                                 << "// Kopf //" + kennung + "\r\nName: \xc3\xbc\r\n";
    QTest::newRow("nur eine Zeile") << "// Ã¼"
                                    << "// \xc3\xbc" + kennung;
    QTest::newRow("Zeilenende LF") << "// Kopf\nâ€™"
                                   << "// Kopf" + kennung + "\n\xe2\x80\x99";
    QTest::newRow("UTF-8 von U+0617") << "// Kopf //\r\nØ—"
                                      << "// Kopf //" + kennung + "\r\n\xd8\x97";
    // Bytes that read as Windows-1252 anyway: written as they are.
    QTest::newRow("kein UTF-8") << "// Kopf //\r\nSüd"
                                << QByteArray("// Kopf //\r\nS\xfc"
                                              "d");
    QTest::newRow("nur ASCII") << "// Kopf //\r\nSued" << QByteArray("// Kopf //\r\nSued");
    // No head comment (a trace line, the error log): written as it is.
    QTest::newRow("ohne Kopfkommentar") << "### Ã¼" << QByteArray("### \xc3\xbc");
}

void TestCodepage::kennung() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const QByteArray geschrieben = toCp1252(text);
    QCOMPARE(geschrieben, bytes);
    // A file the program writes reads back as written.
    if (text.startsWith(QStringLiteral("//"))) {
        QCOMPARE(DateiKodierung(geschrieben), Kodierung::Cp1252);
        QString gelesen = DateiText(geschrieben);
        gelesen.remove(Cp1252Kennung);
        QCOMPARE(gelesen, text);
    }
}

void TestCodepage::jedesZeichenWieDerKonverter() {
    // Every byte reads, and every character of the code page writes, as the
    // system's converter for Windows-1252 has it; also within a longer text.
    QStringDecoder dec("windows-1252");
    QStringEncoder enc("windows-1252");
    QVERIFY(dec.isValid() && enc.isValid());
    QByteArray alle;
    QString text;
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, char(b));
        const QString zeichen = dec.decode(byte);
        QCOMPARE(fromCp1252(byte), zeichen);
        alle += byte;
        text += zeichen;
        const QByteArray geschrieben = enc.encode(zeichen);
        const bool eigenesByte = geschrieben.size() == 1 && (geschrieben != "\x1a" || zeichen == u"\x1a");
        QCOMPARE(toCp1252(zeichen), eigenesByte ? geschrieben : QByteArray("?"));
    }
    QCOMPARE(fromCp1252(alle), text);
    QCOMPARE(fromCp1252(alle.repeated(3)), text.repeated(3));
}

QTEST_APPLESS_MAIN(TestCodepage)
#include "test_codepage.moc"
