// "Fahrstraße auslösen" in the route manager end to end: the trigger of the
// selected route goes over the simulated bus as a feedback report or a
// switch request, nothing goes out while another exchange holds the bus
// (and the user is told),
// and a message that cannot be sent is reported.

#include "support/fakeport.h"
#include "support/lnwarten.h"
#include "support/routenfenster.h"
#include "support/simfenster.h"

#include "lnsim/zubehoer.h"
#include "loconet/busbelegung.h"
#include "stations/bhf.h"

#include <QPushButton>

class TestFaStrAusloesen : public QObject, MitSimHauptfenster {
    Q_OBJECT

    FaStrEditForm* m = nullptr;

    void ausloesen(int r) {
        m->FSTab_MouseDown(r, 1);
        m->FSSetBut->click();
    }
    std::vector<lnsim::Bytes> gehoert() {
        return sim->mitBus([](lnsim::Bus& b) { return b.meldungen(); });
    }
    bool gehoertHat(const lnsim::Bytes& meldung) {
        const auto l = gehoert();
        return std::find(l.begin(), l.end(), meldung) != l.end();
    }

private slots:
    void init() {
        LnGrenzwerte grenzen = lnTestGrenzen();
        grenzen.magPauseMs = 20;
        QVERIFY(simFensterAuf(grenzen));
        Bhf[1].Name = QStringLiteral("Nord");
        fsRoute(9, 1, 1, FSQuelleVL2, 0, 3503, QStringLiteral("Rückmeldung")); // feedback 350 "belegt"
        fsRoute(4, 1, 2, FSQuelleVL1, 2, 20011, QStringLiteral("VL1"));        // accessory 2001 "grün"
        m = routenVerwaltungOeffnen(w);
        QVERIFY(m);
    }
    void cleanup() {
        if (m) m->hide();
        simFensterZu();
    }

    void triggersReachTheBus() {
        simStarten([](lnsim::Bus&) {});
        ScriptedMsgBox keine;
        ausloesen(1);
        QTRY_VERIFY_WITH_TIMEOUT(gehoertHat(lnsim::rueckmeldung(350, 1)), 5000);
        ausloesen(2);
        QTRY_VERIFY_WITH_TIMEOUT(gehoertHat(lnsim::weicheMeldung(2001, 1, false)), 5000);
        QVERIFY(gehoertHat(lnsim::weicheMeldung(2001, 1, true)));
        QCOMPARE(sim->mitBus([](lnsim::Bus& b) { return b.weiche(2001); }), 1);
        QVERIFY(!BusBelegt());
    }

    // Another exchange holds the bus: one box says so, and the trigger does
    // not even open the port.
    void busBusyKeepsTheTriggerBack() {
        simStarten([](lnsim::Bus&) {});
        ScriptedMsgBox boxen({vbOK});
        {
            BusSperre andere;
            QVERIFY(andere.erhalten());
            ausloesen(1);
            QVERIFY(!Comm1().istOffen());
        }
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("LocoNet belegt"));
        QVERIFY2(boxen.shown()[0].text.contains(QStringLiteral("gerade belegt")),
                 qPrintable(boxen.shown()[0].text));
        QTest::qWait(100);
        QVERIFY(gehoert().empty());
        QVERIFY(!BusBelegt());
    }

    void failedSendIsReported() {
        FakePort* port = fakeInterfaceOeffnen();
        port->schreibenVerweigert = true; // nothing leaves the port
        ScriptedMsgBox boxen({vbOK});
        ausloesen(2);
        QCOMPARE(boxen.shown().size(), 1);
        QVERIFY2(
            boxen.shown()[0].text.contains(QStringLiteral("Message kann nicht auf ComPort gesendet werden!")),
            qPrintable(boxen.shown()[0].text));
        QVERIFY(port->meldungen.isEmpty());
        QVERIFY(!BusBelegt());
    }
};

QTEST_MAIN(TestFaStrAusloesen)
#include "test_fastredit_ausloesen.moc"
