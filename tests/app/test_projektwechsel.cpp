// Replacing the project while windows of the old one are open: "Anlage
// laden", "Neue Anlage" and the panel import close every such window as its
// cancel does, give up its pick, and start the new project from the one
// reset. The loaded project stays exactly as its file has it. What outlives
// a project (the clipboard) stays, and the panel import keeps the basic
// settings and the plan lock of the project it sets its plan up in.
#include "app/forms/mainwin.h"
#include "automation/erwfkt.h"
#include "automation/lncvlayout.h"
#include "automation/zidokonfig.h"
#include "base/elementarten.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"
#include "files/projekt.h"
#include "plan/plancells.h"
#include "stations/bhf.h"
#include "stations/bhfdialog.h"
#include "support/ablauf.h"
#include "support/fensterkinder.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

namespace {
// The windows that hold something of a project.
const char* const Projektfenster[] = {
    "Zid_Frage",      "Zid_Pendel_Zeit",   "Zid_Pendel_Signal", "Zid_Aufenthalt",    "Zid_Blockstrecke",
    "Zid_Ausfahrm",   "Zid_Bahnhofsgleis", "Zid_Umfahrgleis",   "Optionen",          "ZusSchaltfkt",
    "MagArtStatus",   "Zic_erwFkt",        "Zic_erwFktSensor",  "Zid_Bahnhof",       "GleisAusw",
    "Zid_Einf_allg",  "Zid_Ausf_allg",     "LokListeAendern",   "Uni_Block",         "Uni_Adr",
    "Uni_Grundeinst", "Uni_Eiinf_Frage",   "Uni_Manager_Fst",   "FaStrEditForm",     "FaStrChgForm",
    "FaStrNrForm",    "FaStrRmForm",       "FSLoadForm",        "FSUebernehmenForm", "Grundeinstellungen",
    "AdrEingabe",     "Adr12_Abfrage",     "LNCV_Tab",          "TauschForm"};

QStringList offeneProjektfenster() {
    QStringList offen;
    for (const char* n : Projektfenster)
        if (fenster(n)) offen << QLatin1String(n);
    return offen;
}

// Whatever a window still offers after the project changed is used, as a
// user would: OK first, then the cancel buttons (so that a wait still
// running without the fix ends and the test reports instead of hanging).
void uebrigeFensterBedienen() {
    for (const char* n : Projektfenster)
        for (const char* k : {"OK_But", "Abbruch_But", "Abbruch_Cmd"})
            if (QPushButton* b = knopf(n, k)) b->click();
}

const QList<int> EigeneEinstellungen{0, 1, 0, 1, 5, 9, 11, 12};

// The project's files in its folder (the project file and its module
// files) with their contents.
QMap<QString, QByteArray> projektdateien(const QString& ordner) {
    QMap<QString, QByteArray> dateien;
    for (const QString& name :
         QDir(ordner).entryList({QStringLiteral("*.zqv"), QStringLiteral("*.lcv")}, QDir::Files)) {
        QFile f(ordner + name);
        dateien[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    return dateien;
}
} // namespace

class TestProjektwechsel : public QObject, MitHauptfenster {
    Q_OBJECT
    QString m_b; // the other project's file
    QMap<QString, QByteArray> m_bDateien;

    void konf(int i) { w->KonfMenu[size_t(i)]->trigger(); }

    // Project B: a smaller plan with modules on the cells the windows of
    // project A are opened for, with values of their own, and a station.
    void projektBAnlegen() {
        DimensionenX = DimensionenY = 20;
        neues_pult_setzen();
        XYZelle& a = setze(5, 4, ElementEmpfaengerErster, Artikel45160);
        a.LNCV[0] = 45;
        a.LNCV[LNCV_Betriebscode] = 24;
        a.LNCV[LNCV_Aufenthaltszeit] = 33;
        a.LNCV[LNCV_SigAdr] = 17;
        XYZelle& b = setze(6, 6, ElementEmpfaengerErster, Artikel45160);
        b.LNCV[0] = 46;
        b.LNCV[LNCV_Betriebscode] = 24;
        b.LNCV[LNCV_Fahrtrichtung] = 1;
        QCOMPARE(Bhf_Anlegen(QStringLiteral("Sued")), 1);
        m_b = m_f.ordner->path() + QStringLiteral("b.zqv");
        Pfad = m_f.ordner->path();
        File = QStringLiteral("b.zqv");
        QVERIFY(Save_plt());
        m_bDateien = projektdateien(Pfad);
        QCOMPARE(m_bDateien.size(), 3);
    }

    // Project A: receivers without function at (5, 4) and (6, 6), a
    // station; modified and not saved.
    void projektAAnlegen() {
        DimensionenX = DimensionenY = 30;
        neues_pult_setzen();
        setze(5, 4, ElementEmpfaengerErster, Artikel45160).LNCV[LNCV_Aufenthaltszeit] = 40;
        setze(6, 6, ElementEmpfaengerErster, Artikel45160);
        QCOMPARE(Bhf_Anlegen(QStringLiteral("Nord")), 1);
        Pfad = m_f.ordner->path();
        File = QStringLiteral("a.zqv");
        Geaendert = 1;
    }

    // "Anlage laden" of project B, answering the save question with No.
    void bLaden() {
        ScriptedMsgBox boxen({vbNo});
        ScriptedFileDialog dialog({m_b});
        w->PultLadenMenu->trigger();
        QCOMPARE(boxen.shown().size(), 1);
    }

    // A panel file of 10 x 10 cells with one straight track at (1, 1).
    QString panelDatei() const {
        const QString plt = m_f.ordner->path() + QStringLiteral("plan.plt");
        QFile f(plt);
        if (f.open(QIODevice::WriteOnly))
            f.write("PultdimensionenX: 10\r\nPultdimensionenY: 10\r\nXY: 1, 1, 1, 0\r\n");
        return plt;
    }

    // The project replaced by the command `befehl` (its object name), the
    // save question answered with No when there is one: "Anlage laden" of
    // B, "Neue Anlage" with its settings taken as offered, or the panel file.
    void wechseln(const QString& befehl) {
        ScriptedMsgBox boxen(Geaendert == 1 ? QList<int>{vbNo} : QList<int>{});
        const bool neu = befehl == QLatin1String("NeuesPultMenu");
        ScriptedFileDialog dialog({neu ? m_f.ordner->path() + QStringLiteral("neu.zqv")
                                   : befehl == QLatin1String("PultLadenMenu") ? m_b
                                                                              : panelDatei()});
        Ablauf ablauf(neu ? QList<Ablauf::Schritt>{wennSichtbar(
                                "Grundeinstellungen", [] { knopf("Grundeinstellungen", "OK_But")->click(); })}
                          : QList<Ablauf::Schritt>{});
        w->findChild<QAction*>(befehl)->trigger();
        QVERIFY(ablauf.fertig());
        QCOMPARE(dialog.shown().size(), 1);
    }

    // Nothing of A reached B, and B saves as its file has it.
    void istProjektB() {
        QCOMPARE(offeneProjektfenster(), QStringList());
        QVERIFY(!Projektfenster_offen());
        QCOMPARE(Geaendert, int16_t(0));
        QCOMPARE(XY[5][4].LNCV[LNCV_Betriebscode], int16_t(24));
        QCOMPARE(XY[5][4].LNCV[LNCV_Aufenthaltszeit], int16_t(33));
        QCOMPARE(Bhf[1].Name, QStringLiteral("Sued"));
        QCOMPARE(DimensionenX, int16_t(20));
        QVERIFY(!OptOffen);
        QCOMPARE(ErwOffen, 0);
        QVERIFY(!MausAuswLaeuft);
        QVERIFY(!ZidoKonfAktiv);
        QVERIFY(!BhfDlgAktiv);
        QCOMPARE(Pfad + File, m_b);
        QVERIFY(Save_plt());
        QCOMPARE(projektdateien(Pfad), m_bDateien);
    }

private slots:
    void init() {
        QVERIFY(fensterAuf());
        projektBAnlegen();
        projektAAnlegen();
    }
    void cleanup() { fensterZu(); }

    // Each kind of window open on A, then "Anlage laden" of B: no window is
    // left, none writes into B (an OK still possible would be clicked), and
    // B saves byte-identical to its file.
    void loadingClosesEveryWindowOfTheOldProject_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("name");
        QTest::newRow("stop-point dialog") << 0 << "Zid_Aufenthalt";
        QTest::newRow("options sheet") << 1 << "Optionen";
        QTest::newRow("extended functions") << 2 << "Zic_erwFkt";
        QTest::newRow("station dialog") << 3 << "Zid_Bahnhof";
        QTest::newRow("route manager") << 4 << "FaStrEditForm";
        QTest::newRow("pick prompt") << 5 << "Zid_Frage";
        QTest::newRow("entry manager") << 6 << "Zid_Einf_allg";
        QTest::newRow("basic settings") << 7 << "Grundeinstellungen";
    }
    void loadingClosesEveryWindowOfTheOldProject() {
        QFETCH(int, art);
        QFETCH(QString, name);
        const QByteArray fenstername = name.toLatin1();
        bool gesehen = false;
        QStringList offenNachLaden{QStringLiteral("?")};
        auto laden = [&] {
            gesehen = true;
            bLaden();
            offenNachLaden = offeneProjektfenster();
        };
        QList<Ablauf::Schritt> schritte;
        switch (art) {
        case 0:
        case 1:
            schritte << wennSichtbar("Zid_Frage", [&] { klick(5, 4); })
                     << wennSichtbar("Zid_Aufenthalt", [&] {
                            feld("Zid_Aufenthalt", "AufenthaltsZeitTxt")->setText(QStringLiteral("99"));
                            feld("Zid_Aufenthalt", "SigAdrTxt")->setText(QStringLiteral("6"));
                            if (art == 1) knopf("Zid_Aufenthalt", "Opt_But")->click();
                        });
            break;
        case 2:
        case 6:
            schritte << wennSichtbar("Zid_Frage", [&] { klick(6, 6); });
            break;
        default:
            break;
        }
        schritte << wennSichtbar(fenstername.constData(), laden) << sofort(uebrigeFensterBedienen);
        Ablauf ablauf(schritte);
        switch (art) {
        case 0:
        case 1:
        case 5:
            konf(3);
            break;
        case 2:
            konf(8);
            break;
        case 3:
            konf(5);
            break;
        case 4:
            konf(10);
            break;
        case 6:
            konf(6);
            break;
        case 7:
            w->OptionMenu[1]->trigger();
            break;
        }
        QTRY_VERIFY(ablauf.fertig());
        QVERIFY(gesehen);
        QCOMPARE(offenNachLaden, QStringList());
        istProjektB();
    }

    // "Neue Anlage" and the panel import end the open windows the same way,
    // and keep no station, current module or sheet of the old project.
    void newProjectAndImportCloseTheWindowsToo_data() {
        QTest::addColumn<QString>("befehl");
        QTest::newRow("Neue Anlage") << "NeuesPultMenu";
        QTest::newRow("Import") << "OVEImportMenu";
    }
    void newProjectAndImportCloseTheWindowsToo() {
        QFETCH(QString, befehl);
        ScriptedMsgBox boxen({vbNo});
        ScriptedFileDialog dialog({befehl == QLatin1String("NeuesPultMenu")
                                       ? m_f.ordner->path() + QStringLiteral("neu.zqv")
                                       : panelDatei()});
        bool gelaufen = false;
        QList<Ablauf::Schritt> schritte{
            wennSichtbar("Zid_Frage", [&] { klick(5, 4); }),
            wennSichtbar("Zid_Aufenthalt",
                         [&] {
                             feld("Zid_Aufenthalt", "AufenthaltsZeitTxt")->setText(QStringLiteral("99"));
                             knopf("Zid_Aufenthalt", "Opt_But")->click();
                         }),
            // The new project's settings dialog waits: the command runs from a timer of its own.
            wennSichtbar("Optionen", [&] {
                spaeter([&] {
                    w->findChild<QAction*>(befehl)->trigger();
                    gelaufen = true;
                });
            })};
        if (befehl == QLatin1String("NeuesPultMenu"))
            schritte << wennSichtbar("Grundeinstellungen",
                                     [&] { knopf("Grundeinstellungen", "OK_But")->click(); });
        schritte << wenn([&] { return gelaufen; }, uebrigeFensterBedienen);
        Ablauf ablauf(schritte);
        konf(3);
        QTRY_VERIFY(ablauf.fertig());
        QCOMPARE(offeneProjektfenster(), QStringList());
        QCOMPARE(XY[5][4].ElementIDX, int16_t(LeerIDX));
        QVERIFY(Bhf[1].Name.isEmpty());
        QCOMPARE(AktModulX, 0);
        QVERIFY(!OptOffen);
        QVERIFY(!ZidoKonfAktiv);
        QCOMPARE(DlgStatus, DlgZu);
    }

    // A plain block copied in A is pasted into the next project, whichever
    // way that comes; the deletion A could undo is gone with A.
    void theClipboardOutlivesTheProject_data() {
        QTest::addColumn<QString>("befehl");
        QTest::newRow("Anlage laden") << "PultLadenMenu";
        QTest::newRow("Neue Anlage") << "NeuesPultMenu";
        QTest::newRow("Import") << "OVEImportMenu";
    }
    void theClipboardOutlivesTheProject() {
        QFETCH(QString, befehl);
        setze(2, 2, 1, 0);
        setze(3, 2, 101, 0).ADR1 = 33;
        setze(9, 9, 1, 0);
        bereichZiehen(2, 2, 3, 2);
        QTest::keyClick(w->Pult, Qt::Key_C, Qt::ControlModifier);
        klick(9, 9);
        QTest::keyClick(w->Pult, Qt::Key_Delete);
        QVERIFY(w->UndoMenu->isEnabled());
        Geaendert = 1;

        wechseln(befehl);
        QCOMPARE(XY[2][2].ElementIDX, int16_t(LeerIDX));
        QVERIFY(!w->UndoMenu->isEnabled());
        QVERIFY(w->PasteMenu->isEnabled());
        klick(8, 8);
        QTest::keyClick(w->Pult, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(elementNrBei(8, 8), 1);
        QCOMPARE(elementNrBei(9, 8), 101);
        QCOMPARE(int(XY[9][8].ADR1), 33);
    }

    // The panel import sets its plan up in the project as it is set up: the
    // loaded project's basic settings and plan lock stay (every module
    // programmed afterwards gets these settings), also in the project saved
    // after the import. "Neue Anlage" and "Anlage laden" bring their own.
    void importKeepsBasicSettingsAndLock() {
        DimensionenX = DimensionenY = 20;
        neues_pult_setzen();
        Grundeinst = {0, 1, 0, 1, 5, 9, 11, 12};
        PultOptGPLocked = true;
        File = QStringLiteral("eigen.zqv");
        QVERIFY(Save_plt());
        Grundeinst = GrundeinstSatz{};
        PultOptGPLocked = false;
        Geaendert = 0;
        {
            ScriptedFileDialog dialog({Pfad + File});
            w->PultLadenMenu->trigger();
        }
        QCOMPARE(grundeinstellungen(), EigeneEinstellungen);
        QVERIFY(PultOptGPLocked);

        wechseln(QStringLiteral("OVEImportMenu"));
        QCOMPARE(elementNrBei(1, 1), 1);
        QCOMPARE(DimensionenX, int16_t(10));
        QCOMPARE(grundeinstellungen(), EigeneEinstellungen);
        QVERIFY(PultOptGPLocked);
        QCOMPARE(w->windowTitle(),
                 QStringLiteral("ZIDO/QUENDo - Vestrum   ---   Gleisplan nicht änderbar   ---"));
        QVERIFY(MainWin::menuAktiv(w->ProgHauptMenu));
        QCOMPARE(Pfad, m_f.ordner->path());

        const QString gespeichert = m_f.ordner->path() + QStringLiteral("importiert.zqv");
        {
            ScriptedFileDialog dialog({gespeichert});
            w->PultSpeichernMenu->trigger();
            QCOMPARE(dialog.shown().size(), 1);
        }
        Grundeinst = GrundeinstSatz{};
        PultOptGPLocked = false;
        {
            ScriptedFileDialog dialog({gespeichert});
            w->PultLadenMenu->trigger();
        }
        QCOMPARE(grundeinstellungen(), EigeneEinstellungen);
        QVERIFY(PultOptGPLocked);
        QCOMPARE(elementNrBei(1, 1), 1);
    }
};

QTEST_MAIN(TestProjektwechsel)
#include "test_projektwechsel.moc"
