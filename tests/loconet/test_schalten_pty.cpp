// Switch requests, state queries and reports end to end: the program
// against the simulated layout on a pseudo-terminal, with the monitor
// decoding and the address view capturing what the layout sends.

#include "support/lnwarten.h"
#include "support/testsupport.h"

#include "base/globals.h"
#include "base/warten.h"
#include "lnsim/pty.h"
#include "lnsim/zubehoer.h"
#include "loconet/adrerfassung.h"
#include "loconet/lncv.h"
#include "loconet/lngrenzen.h"
#include "loconet/lnnachricht.h"
#include "loconet/monitor.h"
#include "loconet/oeffnen.h"
#include "loconet/port.h"
#include "loconet/schalten.h"
#include "loconet/schnittstelle.h"
#include "loconet/serialport.h"

#include <QtTest>

// Each test opens a SerialPort as a USB interface on COM5, which is linked to a freshly started
// simulator.
class TestSchaltenPty : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> ordner;
    std::unique_ptr<lnsim::PtySimulator> sim;

private slots:
    void init() {
        ordner = std::make_unique<TempProgramFolder>();
        LnGrenzen = lnTestGrenzen();
        LnEmpfangZuruecksetzen();
        Monitor_Zuruecksetzen();
        setzeComm1(std::make_unique<SerialPort>());
        sim = std::make_unique<lnsim::PtySimulator>();
        QVERIFY(sim->starten());
        QVERIFY(alsComPort(*ordner, QString::fromStdString(sim->slavePfad()), 5));
        LocoNetInterface = USBInterface = true;
        int32_t err = -1;
        open_com(err);
        QCOMPARE(err, 0);
    }
    // The monitor hooks and its flag are cleared so a later test does not call into the monitor or
    // the address capture.
    void cleanup() {
        Comm1().schliessen();
        setzeComm1(nullptr);
        sim.reset();
        AufrufDecodeLnMes = nullptr;
        AufrufGetAdrFromLN = nullptr;
        MonitorLaeuft = false;
    }

    void schaltenUndAbfragen() {
        int32_t a = 5, s = 1, err = -1;
        SendMag(a, s, err);
        QCOMPARE(err, FehlerNr::Ok);
        // Polled, because the simulator sets switch 5 only after reading the message.
        QTRY_COMPARE(sim->mitBus([](lnsim::Bus& b) { return b.weiche(5); }), 1);
        int32_t z = -1;
        Ask_MagStatus(a, z, err);
        QCOMPARE(err, FehlerNr::Ok);
        QCOMPARE(z, 1);
        a = 6;
        // Switch 6 was never set, so its query must report 0.
        Ask_MagStatus(a, z, err);
        QCOMPARE(z, 0);
        const auto gesendet = sim->mitBus([](lnsim::Bus& b) { return b.meldungen(); });
        // At least the two switch messages and the two queries; the first two must be on and off
        // for address 5.
        QVERIFY(gesendet.size() >= 4);
        QCOMPARE(lnsim::hex(gesendet[0]), std::string("B0 04 30 7B"));
        QCOMPARE(lnsim::hex(gesendet[1]), std::string("B0 04 20 6B"));
    }

    void monitorUndErfassung() {
        Monitor_verbinden();
        MonitorLaeuft = true;
        // With the capture hook set and EditModus 2, the receiver report is offered for capture;
        // the single Yes box accepts it.
        AufrufGetAdrFromLN = Get_Adr_from_LN;
        EditModus = 2;
        LN_AdrNeu = false;
        ScriptedMsgBox boxen({vbYes});
        for (const char* befehl : {"zug 200 133 0", "rm 11 1"}) {
            const auto m = lnsim::befehl(befehl);
            QVERIFY(m);
            for (const auto& b : *m)
                sim->sende(b);
        }
        // Polled until the second message shows in the monitor text, which is then printed if the
        // check fails.
        QTRY_VERIFY2(MonText.contains(QStringLiteral("Rückmelder 11 = belegt")), qPrintable(MonText));
        QVERIFY(
            MonText.contains(QStringLiteral("ZIDO/QUENDo Empf. 200: Adr.= 133 Kat.= 1 , von S1 nach S2")));
        QCOMPARE(boxen.shown().size(), 1);
        QVERIFY(LN_AdrNeu);
        QCOMPARE(LN_EmpfAdr, 200);
        QCOMPARE(LN_Richtung, 0);
        // EditModus is put back to 1 so later tests do not start in capture mode.
        EditModus = 1;
    }
};

QTEST_MAIN(TestSchaltenPty)
#include "test_schalten_pty.moc"
