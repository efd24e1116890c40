// Closing the main window while the program waits (a plan pick, a dialog,
// the new project's settings): the wait ends, the command that ran it
// unwinds without asking anything more, and the program ends as its normal
// close does, with its configuration written.
#include "app/forms/mainwin.h"
#include "base/elementarten.h"
#include "base/globals.h"
#include "base/warten.h"
#include "files/konfig.h"
#include "support/ablauf.h"
#include "support/fensterkinder.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"

#include <QFile>
#include <QMenu>
#include <QtTest>

class TestProgrammende : public QObject, MitHauptfenster {
    Q_OBJECT

private slots:
    void init() { QVERIFY(fensterAuf()); }
    void cleanup() {
        // A closed main window leaves the closing of every window queued.
        QCoreApplication::processEvents();
        fensterZu();
        Programmende_zuruecknehmen();
    }

    void closingTheMainWindowEndsEveryWait_data() {
        QTest::addColumn<QString>("warten");
        QTest::newRow("pick of an assignment") << "Zid_Frage";
        QTest::newRow("function dialog") << "Zid_Aufenthalt";
        QTest::newRow("new project's settings") << "Grundeinstellungen";
        QTest::newRow("basic settings") << "Grundeinstellungen aendern";
    }
    void closingTheMainWindowEndsEveryWait() {
        QFETCH(QString, warten);
        setze(5, 4, ElementEmpfaengerErster, Artikel45160);
        QFile::remove(KonfigDatei());
        bool zu = false;
        const QByteArray name = warten.section(QLatin1Char(' '), 0, 0).toLatin1();
        QList<Ablauf::Schritt> schritte;
        if (warten == QLatin1String("Zid_Aufenthalt"))
            schritte << wennSichtbar("Zid_Frage", [&] { klick(5, 4); });
        schritte << wennSichtbar(name.constData(), [&] { zu = w->close(); });
        Ablauf ablauf(schritte);
        std::unique_ptr<ScriptedFileDialog> dialog;
        std::unique_ptr<ScriptedMsgBox> boxen;
        if (warten == QLatin1String("Grundeinstellungen")) {
            dialog = std::make_unique<ScriptedFileDialog>(QStringList{m_f.ordner->path() + "neu.zqv"});
            w->NeuesPultMenu->trigger();
        } else if (warten == QLatin1String("Grundeinstellungen aendern")) {
            w->OptionMenu[1]->trigger();
        } else {
            // The assignment marks the project modified: the closing asks.
            if (warten == QLatin1String("Zid_Aufenthalt"))
                boxen = std::make_unique<ScriptedMsgBox>(QList<int>{vbNo});
            w->KonfMenu[3]->trigger();
        }
        // Reaching this line at all is the point: the command's wait ended.
        QVERIFY(ablauf.fertig());
        QVERIFY(zu);
        QVERIFY(Programmende());
        QVERIFY(QFile::exists(KonfigDatei()));
        QVERIFY(!MausAuswLaeuft);
        if (boxen) QCOMPARE(boxen->shown().size(), 1);
        // Nothing asks after the end: a box would have no one to answer it.
        QCOMPARE(MsgBox(QStringLiteral("?"), vbYesNoCancel, QString()), int(vbCancel));
        QCOMPARE(MsgBox(QStringLiteral("?"), vbOKCancel, QString()), int(vbCancel));
    }

    // A wait begun after the end returns at once, with its condition unmet.
    void waitsAfterTheEndReturnAtOnce() {
        Programmende_melden();
        QVERIFY(!wartenBis([] { return false; }));
        QVERIFY(wartenBis([] { return true; }));
        Programmende_zuruecknehmen();
        QVERIFY(!Programmende());
    }
};

QTEST_MAIN(TestProgrammende)
#include "test_programmende.moc"
