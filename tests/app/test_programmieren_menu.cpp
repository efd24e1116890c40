// Programming and reading through the main window's menus, end to end
// against the simulated LocoNet on a pseudo-terminal: all modules programmed
// and read back into a fresh plan, the failure prompt as a window, and the
// menus while the bus is busy.

#include "support/lnwarten.h"
#include "support/simfenster.h"
#include "support/simport.h"

#include "app/zustand.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "files/konfig.h"
#include "lnsim/pty.h"
#include "loconet/busbelegung.h"
#include "loconet/forms/pultfehlmeldung.h"
#include "loconet/lngrenzen.h"
#include "loconet/lnnachricht.h"
#include "loconet/port.h"
#include "loconet/programmieren.h"
#include "loconet/schnittstelle.h"
#include "loconet/serialport.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"
#include "support/ablauf.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

class TestProgrammierenMenu : public QObject, MitSimHauptfenster {
    Q_OBJECT

    void starte(const std::vector<lnsim::Modul>& module) {
        simStarten([&](lnsim::Bus& b) {
            for (const auto& m : module)
                b.hinzufuegen(m);
        });
    }
    XYZelle& empfaenger(int x, int y, int adr) {
        SetzePultElementBei(x, y, katalogIndex(ElementEmpfaengerErster));
        XYZelle& z = Zelle(x, y);
        z.ArtNr = Artikel45270;
        z.Version = 2;
        z.LNCV[0] = int16_t(adr);
        return z;
    }
    void sperren(bool gesperrt) {
        if (PultOptGPLocked != gesperrt) w->GPLockMenu->trigger();
    }
    void pruefeNachher() {
        QVERIFY(!Comm1().istOffen());
        QVERIFY(!MarkTimer().isActive());
        QVERIFY(!BusBelegt());
        for (QMenu* m : {w->AuslHauptMenu, w->OptionHauptMenu, w->EditModusMenu})
            QVERIFY2(MainWin::menuAktiv(m), qPrintable(m->objectName()));
    }

private slots:
    void init() { QVERIFY(simFensterAuf(lnTestGrenzen())); }
    void cleanup() {
        // A closed main window leaves the closing of every window queued.
        QCoreApplication::processEvents();
        delete PultFehlMeldung_Form::instanz();
        simFensterZu();
    }

    // The plan's values go into the module; read back into a fresh plan
    // they are the same.
    void programmedAndReadBackIdentical() {
        auto m = lnsim::modul(4527, 12);
        m.lncv[16] = 230;
        starte({m});
        XYZelle& z = empfaenger(4, 3, 12);
        z.LNCV[2] = 0x13;
        z.LNCV[14] = 7;
        z.LNCV[60] = -5;
        z.LNCV[127] = 300;
        const XYZelle geplant = z;
        sperren(true);
        ScriptedMsgBox boxen({vbOK});
        w->findChild<QAction*>(QStringLiteral("ProgMenu(1)"))->trigger();
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(w->InfoTxt1->text(), QStringLiteral("Programmierung beendet !!!"));
        QVERIFY(MainWin::menuAktiv(w->ProgHauptMenu));
        pruefeNachher();

        // A fresh plan that knows only the module's article and address.
        neues_pult_setzen();
        XYZelle& f = empfaenger(4, 3, 12);
        f.Version = 0;
        sperren(false);
        ScriptedMsgBox lesen({vbOK});
        w->findChild<QAction*>(QStringLiteral("AuslMenu(1)"))->trigger();
        QCOMPARE(w->InfoTxt1->text(), QStringLiteral("Auslesen beendet !!!"));
        for (int n = 0; n <= 127; ++n)
            if (n != 16)
                QVERIFY2(f.LNCV[size_t(n)] == geplant.LNCV[size_t(n)], qPrintable(QString::number(n)));
        QCOMPARE(f.LNCV[16], int16_t(230));
        QCOMPARE(f.Version, int16_t(2));
        QCOMPARE(f.BETR, BetriebscodeZuFkt[3]);
        QCOMPARE(f.BlkZustMeld, int16_t(1));
        pruefeNachher();
    }

    // A module that does not answer: the prompt window comes up with the
    // cell named in the status lines; meanwhile the commands that need the
    // bus, the view and the project are disabled. "nächstes" ends the run
    // with its closing text and the module left out named below it;
    // "Abbruch" ends it all and names the module too.
    void failurePromptWhileTheBusIsHeld_data() {
        QTest::addColumn<int>("knopf"); // 1 "nächstes", 2 "Abbruch"
        QTest::addColumn<QString>("zeile1");
        QTest::addColumn<QString>("bericht");
        const QString modul =
            QStringLiteral("Nicht programmiert wurden diese Module:\rSpalte 6 Zeile 7, Moduladresse 12");
        QTest::newRow("nächstes") << 1 << "Programmierung beendet !!!"
                                  << "Programmierung beendet !!!\r\r" + modul;
        QTest::newRow("Abbruch") << 2 << "Achtung Fehler: Modul Programmierung fehlerhaft" << modul;
    }
    void failurePromptWhileTheBusIsHeld() {
        QFETCH(int, knopf);
        QFETCH(QString, zeile1);
        QFETCH(QString, bericht);
        starte({});
        antwortKommt(false); // no module on the bus
        empfaenger(6, 7, 12);
        sperren(true);
        bool gesehen = false;
        QTimer t;
        connect(&t, &QTimer::timeout, this, [&] {
            PultFehlMeldung_Form* f = PultFehlMeldung_Form::instanz();
            if (!f->isVisible() || gesehen) return;
            gesehen = true;
            QCOMPARE(f->windowTitle(), QStringLiteral("alle Module programmieren"));
            QCOMPARE(w->InfoTxt1->text(), QStringLiteral("Achtung Fehler: Modul Programmierung fehlerhaft"));
            QCOMPARE(w->InfoTxt2->text(), QStringLiteral("X: 6 Y: 7"));
            for (QMenu* m : {w->ProgHauptMenu, w->AuslHauptMenu, w->OptionHauptMenu, w->EditModusMenu})
                QVERIFY2(!MainWin::menuAktiv(m), qPrintable(m->objectName()));
            QVERIFY(!w->PultLadenMenu->isEnabled());
            QVERIFY(!w->NeuesPultMenu->isEnabled());
            f->EXIT_But[size_t(knopf)]->click();
        });
        t.start(10);
        ScriptedMsgBox boxen({vbOK, vbOK, vbOK});
        w->findChild<QAction*>(QStringLiteral("ProgMenu(1)"))->trigger();
        QVERIFY(gesehen);
        QCOMPARE(boxen.shown().size(), 3);
        QCOMPARE(boxen.shown()[1].text, QStringLiteral("Fehler:\rModul reagiert nicht"));
        QCOMPARE(boxen.shown()[2].text, bericht);
        QCOMPARE(boxen.shown()[2].titel, QStringLiteral("Programmierung: alle Module"));
        QCOMPARE(w->InfoTxt1->text(), zeile1);
        QVERIFY(MainWin::menuAktiv(w->ProgHauptMenu));
        QVERIFY(w->PultLadenMenu->isEnabled());
        pruefeNachher();
    }

    // The interface unplugged in the middle of "Alle Module": the run stops
    // at once with the cause and without the prompt, names the modules not
    // reached, and the port is closed as after every run.
    void unpluggedInterfaceEndsTheRun() {
        starte({lnsim::modul(4527, 12), lnsim::modul(4527, 13)});
        empfaenger(4, 3, 12);
        empfaenger(4, 4, 13);
        SimPort* port = simPortEinsetzen();
        bool gezogen = false;
        port->vorMeldung = [&](const QByteArray&) {
            if (gezogen || sim->mitBus([](lnsim::Bus& b) { return b.antworten(); }) < 60) return;
            gezogen = true;
            sim->stoppen();
        };
        sperren(true);
        bool prompt = false;
        QTimer t;
        connect(&t, &QTimer::timeout, this, [&] {
            PultFehlMeldung_Form* f = PultFehlMeldung_Form::instanz();
            if (!f->isVisible()) return;
            prompt = true;
            f->EXIT_But[2]->click();
        });
        t.start(10);
        ScriptedMsgBox boxen({vbOK, vbOK, vbOK});
        w->findChild<QAction*>(QStringLiteral("ProgMenu(1)"))->trigger();
        port->vorMeldung = nullptr;
        QVERIFY(gezogen);
        QVERIFY(!prompt);
        QCOMPARE(boxen.shown().size(), 3);
        QCOMPARE(boxen.shown()[1].text,
                 QStringLiteral("Fehler:\rMessage kann nicht auf ComPort gesendet werden!"));
        QCOMPARE(boxen.shown()[2].text, QStringLiteral("Nicht programmiert wurden diese Module:\r"
                                                       "Spalte 4 Zeile 3, Moduladresse 12\r"
                                                       "Spalte 4 Zeile 4, Moduladresse 13"));
        QCOMPARE(w->InfoTxt1->text(), QStringLiteral("Achtung Fehler: Modul Programmierung fehlerhaft"));
        pruefeNachher();
    }

    // Initialising a module opens its dialog instead of a notice.
    void initialiseOpensItsDialog() {
        w->findChild<QAction*>(QStringLiteral("OptionMenu(3)"))->trigger();
        auto* d =
            QApplication::activeModalWidget() ? nullptr : w->findChild<QDialog*>(QStringLiteral("Zid_Init"));
        QVERIFY(d);
        QVERIFY(d->isVisible());
        d->hide();
    }

    // "Modul einzeln" can always be left. A plan without a module says so at
    // once; Escape during the pick asks the question every pick asks (No
    // picks on, Yes gives it up); closing the main window ends the wait. On
    // every way out the port is closed and the bus free, and no module was
    // touched.
    void singleModuleWithoutModulesSaysSo_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("titel");
        QTest::newRow("Programmieren") << "ProgMenu(2)"
                                       << "Im Gleisplan ist kein Modul, das programmiert werden kann!"
                                       << "Modul-Programmierung";
        QTest::newRow("Auslesen") << "AuslMenu(2)"
                                  << "Im Gleisplan ist kein Modul, das ausgelesen werden kann!"
                                  << "Modul-Auslesen";
    }
    void singleModuleWithoutModulesSaysSo() {
        QFETCH(QString, befehl);
        QFETCH(QString, text);
        QFETCH(QString, titel);
        starte({});
        SetzePultElementBei(3, 3, katalogIndex(ElementEmpfaengerErster)); // a receiver without article
        sperren(true);
        ScriptedMsgBox boxen({vbOK});
        w->findChild<QAction*>(befehl)->trigger();
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, text);
        QCOMPARE(boxen.shown()[0].titel, titel);
        QCOMPARE(Pult().mousePointer(), 0);
        pruefeNachher();
    }

    void singleModulePickCanBeLeft_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<int>("weg"); // 0 Escape (No, then Yes), 1 main window closed
        QTest::newRow("Programmieren, Escape") << "ProgMenu(2)" << 0;
        QTest::newRow("Auslesen, Escape") << "AuslMenu(2)" << 0;
        QTest::newRow("Programmieren, window closed") << "ProgMenu(2)" << 1;
        QTest::newRow("Auslesen, window closed") << "AuslMenu(2)" << 1;
    }
    void singleModulePickCanBeLeft() {
        QFETCH(QString, befehl);
        QFETCH(int, weg);
        auto m = lnsim::modul(4527, 12);
        m.lncv[16] = 230;
        starte({m});
        XYZelle& z = empfaenger(4, 3, 12);
        z.LNCV[16] = 5;
        sperren(true);
        Geaendert = 0;
        QFile::remove(KonfigDatei());
        ScriptedMsgBox boxen({vbOK, vbNo, vbYes});
        auto waehlt = [] { return Pult().mousePointer() == 14; };
        QList<Ablauf::Schritt> schritte;
        if (weg == 0)
            schritte << wenn(waehlt, [this] { QTest::keyClick(w->Pult, Qt::Key_Escape); })
                     << wenn([&] { return boxen.shown().size() == 2 && waehlt(); },
                             [this] { QTest::keyClick(w->Pult, Qt::Key_Escape); });
        else
            schritte << wenn(waehlt, [this] { w->close(); });
        Ablauf ablauf(schritte);
        w->findChild<QAction*>(befehl)->trigger();
        QVERIFY(ablauf.fertig());
        if (weg == 0) {
            QCOMPARE(boxen.shown().size(), 3);
            QCOMPARE(boxen.shown()[1].text, QStringLiteral("Soll die Auswahl abgebrochen werden?"));
            QCOMPARE(boxen.shown()[2].text, QStringLiteral("Soll die Auswahl abgebrochen werden?"));
            pruefeNachher();
        } else {
            QCOMPARE(boxen.shown().size(), 1);
            QVERIFY(QFile::exists(KonfigDatei()));
            QVERIFY(!Comm1().istOffen());
            QVERIFY(!BusBelegt());
        }
        QVERIFY(!ModulAuswAktiv);
        QVERIFY(!MausAuswLaeuft);
        QCOMPARE(Pult().mousePointer(), 0);
        QCOMPARE(z.LNCV[16], int16_t(5));
        const auto lncv = sim->mitBus([](lnsim::Bus& b) { return b.module()[0].lncv[16]; });
        QCOMPARE(lncv, uint16_t(230));
    }

    // The lock may change while a reading pick waits; afterwards
    // "Programmieren" follows the lock as it then is, not as it was.
    void menusFollowALockChangedDuringThePick_data() {
        QTest::addColumn<bool>("gesperrtVorher");
        QTest::newRow("unlocked during the pick") << true;
        QTest::newRow("locked during the pick") << false;
    }
    void menusFollowALockChangedDuringThePick() {
        QFETCH(bool, gesperrtVorher);
        starte({lnsim::modul(4527, 12)});
        empfaenger(4, 3, 12);
        sperren(gesperrtVorher);
        ScriptedMsgBox boxen({vbOK, vbYes});
        auto waehlt = [] { return Pult().mousePointer() == 14; };
        Ablauf ablauf({wenn(waehlt, [this, gesperrtVorher] {
            sperren(!gesperrtVorher);
            QTest::keyClick(w->Pult, Qt::Key_Escape);
        })});
        w->findChild<QAction*>(QStringLiteral("AuslMenu(2)"))->trigger();
        QVERIFY(ablauf.fertig());
        QCOMPARE(boxen.shown().size(), 2);
        QCOMPARE(PultOptGPLocked, !gesperrtVorher);
        QCOMPARE(MainWin::menuAktiv(w->ProgHauptMenu), !gesperrtVorher);
        QCOMPARE(MainWin::menuAktiv(w->KonfHauptMenu), gesperrtVorher);
        pruefeNachher();
    }
};

QTEST_MAIN(TestProgrammierenMenu)
#include "test_programmieren_menu.moc"
