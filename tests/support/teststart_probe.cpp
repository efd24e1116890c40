// Test functions that show boxes and file dialogs with and without a script,
// run one at a time by test_support_teststart, which reads their verdicts.
// Several of them fail on purpose; this program is no test of its own.
#include "base/dialoge.h"
#include "base/warten.h"
#include "files/dateidialog.h"
#include "support/ablauf.h"
#include "support/testsupport.h"

#include <QtTest>

namespace {
int box(const QString& text) {
    return MsgBox(text, vbYesNo | vbDefaultButton2, QStringLiteral("Probe"));
}

QString dialog(const QString& titel) {
    int abbruch = 0;
    return GetFileName(QString(), titel, abbruch, 0, QString(), QString());
}
} // namespace

class TeststartProbe : public QObject {
    Q_OBJECT
private slots:
    void unscriptedBox() {
        // The code under test goes on with the box's default answer.
        QCOMPARE(box(QStringLiteral("Erste Frage")), int(vbNo));
        qInfo("went on after the box");
    }
    void boxBeyondTheScript() {
        ScriptedMsgBox boxen({vbYes});
        QCOMPARE(box(QStringLiteral("Erste Frage")), int(vbYes));
        QCOMPARE(box(QStringLiteral("Zweite Frage")), int(vbNo));
        QCOMPARE(boxen.unexpected(), 1);
    }
    void boxAfterTheScriptEnded() {
        {
            ScriptedMsgBox boxen({vbYes});
            box(QStringLiteral("Erste Frage"));
        }
        box(QStringLiteral("Nach dem Skript"));
    }
    void unscriptedDialog() { QCOMPARE(dialog(QStringLiteral("Anlage laden")), QString()); }
    void dialogBeyondTheScript() {
        ScriptedFileDialog dialoge({QStringLiteral("/a/b.zqv")});
        QCOMPARE(dialog(QStringLiteral("Anlage laden")), QStringLiteral("/a/b.zqv"));
        dialog(QStringLiteral("Anlage speichern"));
    }
    // A step whose event cannot come: the test fails within the step's
    // limit, and the program's wait it ran in ends instead of hanging.
    void stepThatCannotCome() {
        Ablauf ablauf({wenn([] { return false; }, [] {})}, 200);
        QVERIFY(!wartenBis([] { return false; }));
        qInfo("the wait ended");
        QVERIFY(!ablauf.fertig());
    }
    // An action that does not return: the guard fails the test within its
    // limit and ends the program's wait the action hangs in.
    void actionThatDoesNotEnd() {
        Waechter waechter(QStringLiteral("the probe's action"), 200);
        QVERIFY(!wartenBis([] { return false; }));
        qInfo("the wait ended");
    }
    void scripted() {
        ScriptedMsgBox boxen({vbYes, vbNo});
        ScriptedFileDialog dialoge({QStringLiteral("/a/b.zqv"), QString()});
        QCOMPARE(box(QStringLiteral("Erste Frage")), int(vbYes));
        QCOMPARE(box(QStringLiteral("Zweite Frage")), int(vbNo));
        QCOMPARE(dialog(QStringLiteral("Anlage laden")), QStringLiteral("/a/b.zqv"));
        QCOMPARE(dialog(QStringLiteral("Anlage speichern")), QString());
        QCOMPARE(boxen.shown().size(), 2);
        QCOMPARE(dialoge.titel(), QStringList({"Anlage laden", "Anlage speichern"}));
    }
};

QTEST_GUILESS_MAIN(TeststartProbe)
#include "teststart_probe.moc"
