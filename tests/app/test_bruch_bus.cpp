// What a user still breaks on the bus: the interface pulled and plugged in
// again while the program talks to it, through the program's real windows
// against the simulator.
#include "support/ablauf.h"
#include "support/fensterkinder.h"
#include "support/lnwarten.h"
#include "support/simfenster.h"
#include "support/simport.h"

#include "base/dialoge.h"
#include "base/elementarten.h"
#include "lnsim/pty.h"
#include "lnsim/zubehoer.h"
#include "loconet/busbelegung.h"
#include "loconet/port.h"
#include "plan/forms/flexgrid.h"

#include <QtTest>

class TestBruchBus : public QObject, MitSimHauptfenster {
    Q_OBJECT

    void ansicht(int i) {
        if (EditModus != i) w->EditMode[size_t(i)]->trigger();
    }
    void monKlick(int x, int y) {
        QTest::mouseClick(w->Mon->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w->Mon->zellRechteck(y, x).center());
    }
    int weiche(int adr) {
        return sim->mitBus([adr](lnsim::Bus& b) { return b.weiche(adr); });
    }

private slots:
    void init() {
        LnGrenzwerte grenzen = lnTestGrenzen();
        grenzen.magVersuche = 3;
        grenzen.magPauseMs = 50;
        QVERIFY(simFensterAuf(grenzen));
    }
    void cleanup() {
        if (w) ansicht(1);
        simFensterZu();
    }

    // The view "Monitor" is open when the interface is pulled: the loss is
    // told once and the port closed. With the interface plugged in again, a
    // click on a turnout in the still-open view switches it on the bus, as
    // the next command that needs the port opens it anew.
    void monitorSchaltetNachWiedereinstecken() {
        simStarten([](lnsim::Bus&) {});
        setzeMitAdressen(2, 2, 101, 5);
        Geaendert = 0;
        ansicht(4);
        QVERIFY(Comm1().istOffen());
        {
            ScriptedMsgBox boxen({vbOK});
            sim->stoppen();
            QTRY_COMPARE(boxen.shown().size(), 1);
            QVERIFY(!Comm1().istOffen());
        }
        simStarten([](lnsim::Bus&) {});
        ScriptedMsgBox keine;
        monKlick(2, 2);
        QTRY_COMPARE_WITH_TIMEOUT(weiche(5), 1, 3000);
    }
};

QTEST_MAIN(TestBruchBus)
#include "test_bruch_bus.moc"
