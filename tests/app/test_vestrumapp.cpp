// A failure inside an event handler is reported once at the event boundary,
// with the place of the procedure that failed, and the program goes on.
#include "app/dialoge.h"
#include "app/fehler.h"
#include "app/forms/vestrumapp.h"
#include "support/testsupport.h"

#include <QPushButton>
#include <QTimer>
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
};

void TestVestrumApp::failureInClickHandlerIsReportedAndLoopGoesOn() {
    TempProgramFolder ordner;
    ScriptedMsgBox boxen({vbOK});
    QPushButton knopf;
    knopf.setObjectName(QStringLiteral("OK_But"));
    int klicks = 0;
    QObject::connect(&knopf, &QPushButton::clicked, [&] {
        ++klicks;
        if (klicks == 1)
            SetzeEtwas();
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

int main(int argc, char** argv) {
    VestrumApp app(argc, argv);
    TestVestrumApp t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_vestrumapp.moc"
