#include "files/textformen.h"

#include <QtTest>

// The one line splitter of the program's file readers.
class TestTextformen : public QObject {
    Q_OBJECT
private slots:
    void zeilen_data();
    void zeilen();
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
    }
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

QTEST_MAIN(TestTextformen)
#include "test_textformen.moc"
