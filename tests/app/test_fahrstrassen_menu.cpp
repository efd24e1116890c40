// "Programmieren" → "Fahrstraßen" through the main window against the
// simulated command station: the routes go into the route memory, the
// status lines show the run, and after a failure the menus work again and
// the port is closed.

#include "support/lnwarten.h"
#include "support/simfenster.h"

#include "lnsim/pty.h"
#include "loconet/busbelegung.h"
#include "loconet/lngrenzen.h"
#include "loconet/lnnachricht.h"
#include "loconet/port.h"
#include "loconet/schnittstelle.h"
#include "loconet/serialport.h"
#include "routes/fs.h"

#include <QLabel>
#include <QMenu>

class TestFahrstrassenMenu : public QObject, MitSimHauptfenster {
    Q_OBJECT

    void starte() {
        simStarten([](lnsim::Bus& b) { b.fahrstrassenZentrale(12345); });
        // "Programmieren" is there only on a locked plan.
        if (!PultOptGPLocked) w->GPLockMenu->trigger();
    }
    void vl2Route() {
        FSSatz& f = FS[1];
        f.Name = QStringLiteral("Einfahrt");
        f.BhfNr = 1;
        f.Quelle = FSQuelleVL2;
        f.VLFSNr = 2;
        f.Ausloesen = 3503;
        f.MagBfl[0] = QStringLiteral("M12 rot");
        f.MagBfl[1] = QStringLiteral("P5");
    }
    void pruefeNachher() {
        QVERIFY(!Comm1().istOffen());
        QVERIFY(!BusBelegt());
        for (QMenu* m : {w->ProgHauptMenu, w->AuslHauptMenu, w->OptionHauptMenu})
            QVERIFY2(MainWin::menuAktiv(m), qPrintable(m->objectName()));
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
    }

private slots:
    void init() {
        QVERIFY(simFensterAuf(lnTestGrenzen()));
        VLSeriennr = 0;
    }
    void cleanup() {
        simFensterZu();
        VLSeriennr = 0;
    }

    void routesGoIntoTheCommandStation() {
        starte();
        vl2Route();
        ScriptedMsgBox boxen;
        w->findChild<QAction*>(QStringLiteral("ProgMenu(3)"))->trigger();
        QCOMPARE(w->InfoTxt1->text(), QStringLiteral("Programmierung beendet !!!"));
        QCOMPARE(w->InfoTxt2->text(), QString());
        const auto l = sim->mitBus([](lnsim::Bus& b) { return b.vl2()->lncv; });
        QCOMPARE(l[30], uint16_t(3509));
        QCOMPARE(l[31], uint16_t(120));
        QCOMPARE(l[32], uint16_t(105));
        pruefeNachher();
    }

    // No route memory at the serial number's address: the session end
    // message, "Modul reagiert nicht", then everything as before.
    void unansweredSessionStart() {
        starte();
        vl2Route();
        VLSeriennr = 999;
        antwortKommt(false); // nothing lives at the address of serial number 999
        ScriptedMsgBox boxen({vbOK});
        w->findChild<QAction*>(QStringLiteral("ProgMenu(3)"))->trigger();
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("Fehler:\rModul reagiert nicht"));
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Fehler bei Lesen oder Programmieren eines Moduls"));
        QTRY_VERIFY(sim->mitBus([](lnsim::Bus& b) {
            const auto& m = b.meldungen();
            return !m.empty() && m.back()[0] == 0xE5 && m.back()[5] == 0x21;
        }));
        pruefeNachher();
        // The menus work: a second run goes through once the number is right.
        VLSeriennr = 12345;
        antwortKommt(true);
        ScriptedMsgBox nochmal;
        w->findChild<QAction*>(QStringLiteral("ProgMenu(3)"))->trigger();
        QCOMPARE(w->InfoTxt1->text(), QStringLiteral("Programmierung beendet !!!"));
        pruefeNachher();
    }
};

QTEST_MAIN(TestFahrstrassenMenu)
#include "test_fahrstrassen_menu.moc"
