// The start-up sequence as the program runs it: start window, restored main
// window, catalogue and palette, last project, help; and a failing step.
#include "app/forms/mainwin.h"
#include "app/forms/programmstart.h"
#include "app/forms/startform.h"
#include "app/zustand.h"
#include "base/dialoge.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "base/pfade.h"
#include "base/twips.h"
#include "files/konfig.h"
#include "files/projekt.h"
#include "plan/editor.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Each test builds a fresh program folder, writes a configuration there, then runs Main on a
// MainWin and checks what the start-up left behind.
class TestStart : public QObject {
    Q_OBJECT
    TempProgramFolder* m_ordner = nullptr;
    // Holds the start window's version text, captured by the timer just before it clicks the start
    // button; it stays empty if the window never appears.
    QString m_infoLbl;

    // Presses "weiter .." as soon as the start window shows, noting its version text.
    void startKnopfDruecken() {
        // Armed before Main runs, so it fires from inside Main, where the start window waits for
        // its button; a polling interval of 20 ms keeps the wait short.
        QTimer::singleShot(20, this, [this] {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* s = qobject_cast<Start_Form*>(t); s && s->isVisible()) {
                    m_infoLbl = s->InfoLbl->text();
                    QTest::mouseClick(s->StartBut, Qt::LeftButton);
                    return;
                }
            // Not visible yet: tries again after another 20 ms, and keeps doing so until a visible
            // Start_Form turns up.
            startKnopfDruecken();
        });
    }
    // Links the built program's OV_Conf into the temporary folder, so the catalogue step finds the
    // shipped catalogue without copying it.
    void katalogBereitstellen() {
        QVERIFY(QFile::link(builtProgramFolder() + QStringLiteral("OV_Conf"),
                            m_ordner->path() + QStringLiteral("OV_Conf")));
    }
    // A configuration file as the last run left it, with a window extent
    // that fits the test's screen (a larger one is fitted to it).
    void konfigSchreiben(int left, int state, int startHilfe, const QString& pfad, const QString& file) {
        // Values go through the globals because Save_conf writes them from there; width and height
        // are turned from pixels into twips, as the configuration stores them.
        MainWinLeft = left;
        MainWinTop = 0;
        MainWinWidth = PixelZuTwips(600);
        MainWinHeight = PixelZuTwips(400);
        MainWinState = state;
        StartHilfe = startHilfe;
        Pfad = pfad;
        File = file;
        QVERIFY(Save_conf());
        // Once the file is written, Pfad and File are cleared, so only the start-up's reading of
        // the configuration can bring the last project back.
        Pfad.clear();
        File.clear();
    }

private slots:
    // Resets the project and editor per test, so no plan, path or change flag carries over from
    // the test before.
    void init() {
        m_ordner = new TempProgramFolder;
        Projekt_Zuruecksetzen();
        EditorZuruecksetzen();
        m_infoLbl.clear();
    }
    void cleanup() {
        // Deletes the help window the start-up may have made, so the next test's visibility checks
        // do not see this one's window.
        delete frmHelp::instanz();
        delete m_ordner;
    }

    void startUpBuildsTheWindowAndReloadsTheLastProject() {
        katalogBereitstellen();
        // A project saved by an earlier run, named in the configuration.
        loadShippedCatalogueAndNewPlan();
        // The index of catalogue element 101 is kept, so the reloaded cell (3, 4) can be compared
        // against it.
        const int weiche = katalogIndex(101);
        Pult().setCurrent(3, 4);
        SetzePultElement(weiche);
        Pfad = m_ordner->path();
        File = QStringLiteral("letzte.zqv");
        QVERIFY(Save_plt());
        // The saved plan is dropped; the cell only comes back if the start-up loads letzte.zqv
        // again.
        Projekt_Zuruecksetzen();
        // Left 120 twips, normal state, StartHilfe 1, which keeps the help window closed at start.
        konfigSchreiben(120, 0, 1, m_ordner->path(), QStringLiteral("letzte.zqv"));

        // No scripted answers: any box shown would appear in shown(), so a count of zero proves a
        // silent start.
        ScriptedMsgBox boxen;
        MainWin w;
        startKnopfDruecken();
        Main(w);
        QCOMPARE(boxen.shown().size(), 0);
        QCOMPARE(m_infoLbl,
                 QStringLiteral("Version ") + programmVersion() + QStringLiteral(" vom 21.07.2016"));
        QVERIFY(w.isVisible());
        QCOMPARE(w.x(), TwipsZuPixel(120));
        QCOMPARE(ConfPfad, m_ordner->path() + QStringLiteral("OV_Conf/"));
        QCOMPARE(w.ElementeState.Cols(), 8);
        // The palette is a grid 8 wide with as many rows as are needed, rounded up; for example,
        // 20 palette entries give 20 / 8 + 1 = 3 rows.
        QCOMPARE(w.ElementeState.Rows(), PalettenAnz / 8 + (PalettenAnz % 8 ? 1 : 0));
        QVERIFY(!w.ElementeState.cell(0, 0).picture.isEmpty());
        QCOMPARE(XY[3][4].ElementIDX, int16_t(weiche));
        // Loading the last project must not mark it as changed.
        QCOMPARE(Geaendert, int16_t(0));
        QVERIFY(w.Pult->isVisible());
        QVERIFY(MainWin::menuAktiv(w.BearbeitenMenu));
        QVERIFY(!frmHelp::instanz()->isVisible()); // StartHilfe 1
    }

    // A project folder and name with letters Windows-1252 cannot hold: the
    // configuration keeps them in a form it reads back, and the next start
    // opens the project.
    void lastProjectInAFolderTheCodePageCannotHold() {
        katalogBereitstellen();
        // These folder and file names hold letters outside Windows-1252, so the configuration has
        // to store them in a form that reads back unchanged.
        const QString ordner = m_ordner->path() + QStringLiteral("Łódź/");
        QVERIFY(QDir().mkpath(ordner));
        loadShippedCatalogueAndNewPlan();
        Pult().setCurrent(3, 4);
        SetzePultElement(katalogIndex(101));
        Pfad = ordner;
        File = QStringLiteral("Bahnhof Świnoujście.zqv");
        QVERIFY(Save_plt());
        Projekt_Zuruecksetzen();
        konfigSchreiben(0, 0, 1, ordner, QStringLiteral("Bahnhof Świnoujście.zqv"));

        ScriptedMsgBox boxen;
        MainWin w;
        startKnopfDruecken();
        Main(w);
        QCOMPARE(boxen.shown().size(), 0);
        QCOMPARE(Pfad, ordner);
        QCOMPARE(File, QStringLiteral("Bahnhof Świnoujście.zqv"));
        // Checks the catalogue number rather than the raw index, so the test does not depend on
        // where element 101 sits in the catalogue.
        QCOMPARE(ElementKatalog[size_t(XY[3][4].ElementIDX)].ElementNr, 101);
        QCOMPARE(Geaendert, int16_t(0));
    }

    void withoutProjectTheEditMenusStayDisabledAndHelpOpens() {
        katalogBereitstellen();
        // No last project and StartHilfe 0: the start-up must open the help window, with its
        // start-up check box unticked.
        konfigSchreiben(0, 0, 0, QString(), QString());
        ScriptedMsgBox boxen;
        MainWin w;
        startKnopfDruecken();
        Main(w);
        QCOMPARE(boxen.shown().size(), 0);
        QVERIFY(!PultVorhanden);
        QVERIFY(!w.Pult->isVisible());
        QVERIFY(w.Elemente->isVisible());
        // QVERIFY2 names the menu, so a failure shows which of the four stayed active.
        for (QMenu* m : {w.BearbeitenMenu, w.EditModusMenu, w.KonfHauptMenu, w.ProgHauptMenu})
            QVERIFY2(!MainWin::menuAktiv(m), qPrintable(m->objectName()));
        QVERIFY(!w.PultSpeichernMenu->isEnabled());
        QVERIFY(!w.DruckMenu->isEnabled());
        QVERIFY(w.NeuesPultMenu->isEnabled());
        QVERIFY(frmHelp::instanz()->isVisible());
        QVERIFY(!frmHelp::instanz()->HelpChk->isChecked());
    }

    void missingCatalogueEndsTheStartUpAtThatStep() {
        // No OV_Conf beside the program: the catalogue step fails.
        konfigSchreiben(0, 0, 0, QString(), QString());
        // A single OK is scripted, for the one error box the failing catalogue step raises.
        ScriptedMsgBox boxen({vbOK});
        MainWin w;
        startKnopfDruecken();
        Main(w);
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("--- Programmfehler ---"));
        QVERIFY(boxen.shown()[0].text.contains(QStringLiteral(" Fehler in : Funktionen : Main")));
        QVERIFY(w.isVisible());                    // the window stays as far as it was set up
        QVERIFY(!frmHelp::instanz()->isVisible()); // later steps skipped
        // The failure is also written to Fehler.log in the folder the program writes to.
        QVERIFY(QFile::exists(SchreibOrdner() + QStringLiteral("Fehler.log")));
    }

    void catalogueReadAsNothingOrCutEndsTheStartUp_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("meldung");
        // An empty file and a file holding only the end mark both leave the catalogue with no
        // elements.
        QTest::newRow("empty") << QByteArray() << "Elemente.cfg enthält keine Elemente.";
        QTest::newRow("only the end mark") << QByteArray("###\r\n") << "Elemente.cfg enthält keine Elemente.";
        // One valid element line without the closing "###" counts as a cut-off file.
        QTest::newRow("cut short") << QByteArray("\"el_auswahl.bmp\", \"Auswahl\", -1, 1, 0, 4, \"\"\r\n")
                                   << "Elemente.cfg ist unvollständig, ihre Endmarke \"###\" fehlt.";
    }

    void catalogueReadAsNothingOrCutEndsTheStartUp() {
        // The program's own catalogue, emptied or cut short: the catalogue
        // step fails with the file's name, and the start-up ends there.
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, meldung);
        // Here OV_Conf is a real folder holding only the written Elemente.cfg, not a link to the
        // shipped catalogue.
        QVERIFY(QDir(m_ordner->path()).mkdir(QStringLiteral("OV_Conf")));
        QFile f(m_ordner->path() + QStringLiteral("OV_Conf/Elemente.cfg"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        f.close();
        konfigSchreiben(0, 0, 0, QString(), QString());
        ScriptedMsgBox boxen({vbOK});
        MainWin w;
        startKnopfDruecken();
        Main(w);
        QCOMPARE(boxen.shown().size(), 1);
        const QString text = boxen.shown()[0].text;
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("--- Programmfehler ---"));
        QVERIFY2(text.contains(QStringLiteral(" Fehler in : Funktionen : Main")), qPrintable(text));
        // The message starts with the file's full path, followed by the row's text.
        QVERIFY2(text.contains(m_ordner->path() + QStringLiteral("OV_Conf/") + meldung), qPrintable(text));
        QVERIFY(!frmHelp::instanz()->isVisible()); // later steps skipped
        // The failed catalogue step also means no plan is created.
        QVERIFY(!PultVorhanden);
    }
};

QTEST_MAIN(TestStart)
#include "test_start.moc"
