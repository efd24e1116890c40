// A failure inside an event handler is reported once at the event boundary,
// with the place of the procedure that failed, and the program goes on.
#include "app/forms/anbindung.h"
#include "app/forms/vestrumapp.h"
#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "support/testsupport.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

namespace {
void SetzeEtwas() {
    FEHLER_ORT("Funktionen : SetzeEtwas");
    wirf(Fehlernummer::Index, QStringLiteral("Index außerhalb des gültigen Bereichs"));
}
} // namespace

class TestVestrumApp : public QObject {
    Q_OBJECT
private slots:
    void failureInClickHandlerIsReportedAndLoopGoesOn();
    void endingWithAFailedSaveKeepsRunning();
    void programSpeaksGermanWhateverTheSystemSays();
};

void TestVestrumApp::failureInClickHandlerIsReportedAndLoopGoesOn() {
    TempProgramFolder ordner;
    ScriptedMsgBox boxen({vbOK});
    QPushButton knopf;
    knopf.setObjectName(QStringLiteral("OK_But"));
    int klicks = 0;
    QObject::connect(&knopf, &QPushButton::clicked, [&] {
        ++klicks;
        if (klicks == 1) SetzeEtwas();
    });
    knopf.show();
    QTest::mouseClick(&knopf, Qt::LeftButton);
    QCOMPARE(boxen.shown().size(), 1);
    QVERIFY(boxen.shown()[0].text.startsWith(QStringLiteral(" Fehler in : Funktionen : SetzeEtwas\r\n")));

    QFile log(ordner.path() + QStringLiteral("Fehler.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = log.readAll().split('\n');
    QCOMPARE(zeilen.size(), 4); // three lines and the empty rest
    QCOMPARE(zeilen[1], QByteArray("     Fehler in : Funktionen : SetzeEtwas\r"));

    // The event loop still serves the next click and timers.
    QTest::mouseClick(&knopf, Qt::LeftButton);
    QCOMPARE(klicks, 2);
    bool timer = false;
    QTimer::singleShot(0, [&] { timer = true; });
    QTRY_VERIFY(timer);
    QCOMPARE(boxen.shown().size(), 1);
}

// "Yes" to saving at the end, and the save fails: the program must not end
// and lose the changes.
void TestVestrumApp::endingWithAFailedSaveKeepsRunning() {
    TempProgramFolder ordner;
    // An existing file in a folder where nothing can be written.
    Pfad = QStringLiteral("/proc/");
    File = QStringLiteral("version");
    QVERIFY(QFileInfo::exists(Pfad + File));
    Geaendert = 1;
    ScriptedMsgBox boxen({vbYes, vbOK});
    QVERIFY(!anbindung::ende());
    QCOMPARE(boxen.shown().size(), 2);
    QCOMPARE(boxen.shown()[0].text, QStringLiteral("Sollen die Daten gespeichert werden?"));
    // The save itself was tried, and its failure reported as what happened.
    QCOMPARE(boxen.shown()[1].titel, QStringLiteral("Anlage speichern"));
    QVERIFY2(boxen.shown()[1].text.startsWith(QStringLiteral(
                 "Die Anlage version wurde nicht gespeichert: Die Datei version konnte nicht geschrieben "
                 "werden, weil ")),
             qPrintable(boxen.shown()[1].text));
    QCOMPARE(Geaendert, int16_t(1));
    QCOMPARE(File, QStringLiteral("version"));
}

// Run on a system whose locale is not German (C.UTF-8 is common), Qt's own
// dialogs write German dates and numbers and German captions all the same.
void TestVestrumApp::programSpeaksGermanWhateverTheSystemSays() {
    const QLocale vorher;
    QVERIFY(deutschEinstellen(*qApp));
    QCOMPARE(QLocale().language(), QLocale::German);
    QCOMPARE(QLocale().territory(), QLocale::Germany);
    QCOMPARE(QLocale().toString(QDate(2024, 12, 12), QLocale::ShortFormat), QStringLiteral("12.12.24"));
    QCOMPARE(QLocale().toString(1.5), QStringLiteral("1,5"));
    // Windows made from now on take it over, and Qt's texts are German.
    QCOMPARE(QWidget().locale(), QLocale(QLocale::German, QLocale::Germany));
    QDialogButtonBox knoepfe(QDialogButtonBox::Cancel);
    QCOMPARE(knoepfe.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
             QStringLiteral("Abbrechen"));

    QLocale::setDefault(vorher);
    qDeleteAll(qApp->findChildren<QTranslator*>());
}

int main(int argc, char** argv) {
    VestrumApp app(argc, argv);
    TestVestrumApp t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_vestrumapp.moc"
