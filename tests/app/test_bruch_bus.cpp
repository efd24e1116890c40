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
#include "plan/plancells.h"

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
    void adressKlick(int x, int y) {
        QTest::mouseClick(w->PultAdr->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w->PultAdr->zellRechteck(3 * y - 2, x).center());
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

    // The same in the address view: the interface pulled while the view
    // listens for addresses, the loss told, the interface plugged in again.
    // Still in the view, the user opens a module's address dialog and
    // presses OK, which asks the module for its software version: the
    // version must come from the module, without a box that the PC is not
    // connected.
    void adressansichtFragtNachWiedereinstecken() {
        // A 45270 of software version 205: its option LNCVs are those of group 2.
        const auto module = [](lnsim::Bus& b) {
            lnsim::Modul m = lnsim::modul(4527, 12);
            m.lncv[16] = 205;
            b.hinzufuegen(m);
        };
        simStarten(module);
        XYZelle& z = setzeMitAdressen(2, 3, ElementEmpfaengerErster);
        z.ArtNr = Artikel45270;
        z.Version = 1;
        z.LNCV[0] = 12;
        SetzeText(2, 3);
        Geaendert = 0;
        ansicht(2);
        QVERIFY(Comm1().istOffen());
        {
            ScriptedMsgBox boxen({vbOK});
            sim->stoppen();
            QTRY_COMPARE(boxen.shown().size(), 1);
            QVERIFY(!Comm1().istOffen());
        }
        simStarten(module);
        ScriptedMsgBox keine;
        adressKlick(2, 3);
        QVERIFY(fenster("AdrEingabe"));
        knopf("AdrEingabe", "OK_But")->click();
        QCOMPARE(Zelle(2, 3).Version, int16_t(2));
        QCOMPARE(keine.shown().size(), 0);
    }
};

QTEST_MAIN(TestBruchBus)
#include "test_bruch_bus.moc"
