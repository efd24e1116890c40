#include "files/dateidialog.h"
#include "files/forms/dateidialogfenster.h"

#include <QFileDialog>
#include <QTimer>
#include <QtTest>

class TestDateiDialog : public QObject {
    Q_OBJECT
    // The handler every test starts with (an unscripted dialog fails), back
    // after each test whatever the test installed.
    DateiDialogHandler m_start;
private slots:
    void init() {
        m_start = setDateiDialogHandler({});
        setDateiDialogHandler(m_start);
    }
    void cleanup() { setDateiDialogHandler(m_start); }
    void auswahlUndAbbruch_data();
    void auswahlUndAbbruch();
    void ohneHandlerAbbruch();
    void pfadTeilen_data();
    void pfadTeilen();
    void filter_data();
    void filter();
    void echterDialogAbbrechen();
};

void TestDateiDialog::auswahlUndAbbruch_data() {
    QTest::addColumn<QString>("antwort"); // "-" = cancel
    QTest::addColumn<QString>("ergebnis");
    QTest::addColumn<int>("code");
    QTest::newRow("gewählt") << "/home/a/b.zqv"
                             << "/home/a/b.zqv" << 0;
    QTest::newRow("Rückstriche") << "C:\\Bahn\\b.zqv"
                                 << (QDir::separator() == QLatin1Char('\\') ? "C:/Bahn/b.zqv"
                                                                            : "C:\\Bahn\\b.zqv")
                                 << 0;
    QTest::newRow("abgebrochen") << "-"
                                 << "" << DateiDialogAbbruch;
    QTest::newRow("leere Wahl") << ""
                                << "" << DateiDialogAbbruch;
}

void TestDateiDialog::auswahlUndAbbruch() {
    QFETCH(QString, antwort);
    QFETCH(QString, ergebnis);
    QFETCH(int, code);
    DateiDialogAnfrage gesehen;
    setDateiDialogHandler([&](const DateiDialogAnfrage& a) -> std::optional<QString> {
        gesehen = a;
        if (antwort == QLatin1String("-")) return std::nullopt;
        return antwort;
    });
    int abbruch = 0;
    const QString r = GetFileName(QStringLiteral("/prog/."), QStringLiteral("Anlage laden"), abbruch, 1,
                                  QStringLiteral("ZQV Dateien (*.zqv)|*.zqv|"), QStringLiteral("/prog/"));
    QCOMPARE(r, ergebnis);
    QCOMPARE(abbruch, code);
    QCOMPARE(gesehen.vorgabe, QStringLiteral("/prog/."));
    QCOMPARE(gesehen.titel, QStringLiteral("Anlage laden"));
    QCOMPARE(gesehen.modus, 1);
    QCOMPARE(gesehen.filter, QStringLiteral("ZQV Dateien (*.zqv)|*.zqv|"));
    QCOMPARE(gesehen.startOrdner, QStringLiteral("/prog/"));
}

void TestDateiDialog::ohneHandlerAbbruch() {
    setDateiDialogHandler({});
    int abbruch = 0;
    QCOMPARE(GetFileName(QString(), QStringLiteral("x"), abbruch, 0, QString(), QString()), QString());
    QCOMPARE(abbruch, 32755);
}

void TestDateiDialog::pfadTeilen_data() {
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QString>("ordner");
    QTest::addColumn<QString>("name");
    QTest::newRow("normal") << "/a/b/c.zqv"
                            << "/a/b/"
                            << "c.zqv";
    QTest::newRow("ohne Ordner") << "c.zqv"
                                 << ""
                                 << "c.zqv";
    QTest::newRow("nur Ordner") << "/a/"
                                << "/a/"
                                << "";
}

void TestDateiDialog::pfadTeilen() {
    QFETCH(QString, pfad);
    QFETCH(QString, ordner);
    QFETCH(QString, name);
    QString o, n;
    PfadTeilen(pfad, o, n);
    QCOMPARE(o, ordner);
    QCOMPARE(n, name);
}

void TestDateiDialog::filter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("ergebnis");
    QTest::newRow("Projekt") << "ZQV Dateien (*.zqv)|*.zqv|" << QStringList{"ZQV Dateien (*.zqv)"};
    QTest::newRow("Beschreibung ohne Muster")
        << "Pläne|*.plt|Alle|*.*|" << QStringList{"Pläne (*.plt)", "Alle (*.*)"};
    QTest::newRow("mehrere Muster") << "Bilder|*.bmp;*.png|" << QStringList{"Bilder (*.bmp *.png)"};
    QTest::newRow("leer") << "" << QStringList{};
}

void TestDateiDialog::filter() {
    QFETCH(QString, filter);
    QFETCH(QStringList, ergebnis);
    QCOMPARE(dateiDialogFilter(filter), ergebnis);
}

void TestDateiDialog::echterDialogAbbrechen() {
    // The installed dialog, closed by the user without a choice, counts as cancel.
    installiereDateiDialog();
    QString titel;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                titel = d->windowTitle();
                d->reject();
            }
    });
    int abbruch = 0;
    const QString r = GetFileName(QString(), QStringLiteral("Daten importieren"), abbruch, 0,
                                  QStringLiteral("PLT Dateien (*.plt)|*.plt|"), QString());
    QCOMPARE(r, QString());
    QCOMPARE(abbruch, DateiDialogAbbruch);
    QCOMPARE(titel, QStringLiteral("Daten importieren"));
}

QTEST_MAIN(TestDateiDialog)
#include "test_dateidialog.moc"
