// The route import's load from the command station: the first generation
// against an in-memory port that answers each entry read (or leaves it
// unanswered), the second generation against the simulated route memory.
// Failed reads are marked and never taken for content, the bus is held for
// the whole load, and every failure is reported.

#include "support/fakeport.h"
#include "support/lnwarten.h"
#include "support/simzentrale.h"
#include "support/testsupport.h"

#include "base/notifier.h"
#include "lnsim/pty.h"
#include "loconet/busbelegung.h"
#include "loconet/lngrenzen.h"
#include "loconet/lnnachricht.h"
#include "loconet/lnrahmen.h"
#include "loconet/schnittstelle.h"
#include "loconet/serialport.h"
#include "loconet/vlfahrstr.h"
#include "routes/fs.h"
#include "routes/fsimport.h"

#include <QtTest>
#include <map>
#include <set>

namespace {
const QString FehlerTitel = QStringLiteral("Fehler bei Lesen oder Programmieren eines Moduls");
using Eintrag = std::pair<int, int>; // route, entry
} // namespace

class TestVLFSLaden : public QObject {
    Q_OBJECT

    FakePort* port = nullptr;
    std::map<Eintrag, uint16_t> speicher;   // entries held; every other one is 0xFFFF (empty)
    std::set<Eintrag> stumm;                // entries whose read is never answered
    std::vector<int> gelesen;               // routeGelesen calls
    std::vector<bool> busWaehrendDesLadens; // BusBelegt() at each routeGelesen

    std::unique_ptr<TempProgramFolder> ordner;
    std::unique_ptr<lnsim::PtySimulator> sim;
    SimPort* simPort = nullptr;

    // An entry read answered as the command station does: bytes 9 and 10
    // the 16-bit entry, bit 7 of each in PXCT1.
    void antworte(const QByteArray& m) {
        if (m.size() != 15 || uint8_t(m[0]) != OPC_IMM_PACKET || uint8_t(m[5]) != VLBefehlLesen) return;
        LnBytes b(m.begin(), m.end());
        b = lnOhnePxct1(b);
        const Eintrag e{b[7], b[8]};
        const bool ohneAntwort = stumm.count(e) > 0;
        antwortKommt(!ohneAntwort);
        if (ohneAntwort) return;
        const uint16_t wert = speicher.count(e) ? speicher[e] : 0xFFFF;
        LnBytes a = {0xE5, 0x0F, 0, 0, 0, 0, 0, 0, 0, uint8_t(wert >> 8), uint8_t(wert & 0xFF), 0, 0, 0};
        port->einspeisen(ausHexText(lnHex(lnMitPruefsumme(lnMitPxct1(a)))));
    }
    FSLadeErgebnis laden(int16_t quelle) {
        return VL_FS_laden(quelle, [this](int n) {
            gelesen.push_back(n);
            busWaehrendDesLadens.push_back(BusBelegt());
        });
    }
    void simStarten() {
        ordner = std::make_unique<TempProgramFolder>();
        QVERIFY(zentraleStarten(sim, 12345));
        simPort = comm1AmSimulator(*sim);
        QVERIFY(simPort);
    }
    // Messages the simulator received with this opcode, byte 5 and (unpacked) byte 13.
    int zaehle(int opcode, int byte5, int kennung = -1) {
        int n = 0;
        for (const auto& m : sim->mitBus([](lnsim::Bus& b) { return b.meldungen(); })) {
            if (m.size() != 15 || m[0] != opcode || m[5] != byte5) continue;
            const LnBytes u = lnOhnePxct1(LnBytes(m.begin(), m.end()));
            n += kennung < 0 || u[13] == kennung;
        }
        return n;
    }
    void setzeLncv(int n, uint16_t wert) {
        sim->mitBus([&](lnsim::Bus& b) { return b.vl2()->lncv[size_t(n)] = wert; });
    }

private slots:
    void init() {
        // Two tries; an unanswered read fails within 40 ms (see antworte).
        LnGrenzen = lnTestGrenzen();
        LnGrenzen.lncvVersuche = 2;
        LnGrenzen.vlVersuche = 2;
        LnEmpfangZuruecksetzen();
        BusBelegung_Zuruecksetzen();
        FS_Zuruecksetzen();
        VLSeriennr = 0;
        speicher.clear();
        stumm.clear();
        gelesen.clear();
        busWaehrendDesLadens.clear();
        port = fakeInterfaceOeffnen();
        port->beiMeldung = [this](const QByteArray& m) { antworte(m); };
    }
    void cleanup() {
        if (Comm1().istOffen()) Comm1().schliessen();
        setzeComm1(nullptr);
        sim.reset();
        ordner.reset();
        VLSeriennr = 0;
    }

    void firstGenerationIntoItsImage() {
        speicher[{5, 0}] = 0x8000 | 12;
        speicher[{5, 1}] = 13;
        speicher[{7, 1}] = 0x8000 | 30; // behind an empty entry 0: not read
        VL1FS[9][0] = 991;              // an earlier load's content goes
        ScriptedMsgBox keine;
        QCOMPARE(laden(FSQuelleVL1), FSLadeErgebnis::Fertig);
        QCOMPARE(gelesen.size(), size_t(VL1FS_MAX));
        QCOMPARE(VL1FS[5][0], 121);
        QCOMPARE(VL1FS[5][1], 130);
        QCOMPARE(VL1FS[7][1], 0);
        QCOMPARE(VL1FS[9][0], 0);
        QCOMPARE(FSImport_VL1Zeile(5, true), QStringLiteral("05 - , 12g, 13r"));
        QVERIFY(
            std::all_of(busWaehrendDesLadens.begin(), busWaehrendDesLadens.end(), [](bool b) { return b; }));
        QVERIFY(!BusBelegt());
    }

    // A failed read of entry 0 is no empty route: the entry is marked, the
    // rest of the route is read, and the line says "Error" where it failed.
    void failedReadsAreMarkedNotEmpty() {
        speicher[{3, 0}] = 0x8000 | 12;
        speicher[{3, 1}] = 13;
        speicher[{4, 1}] = 0x8000 | 14;
        stumm = {{3, 0}, {4, 0}};
        ScriptedMsgBox keine;
        QCOMPARE(laden(FSQuelleVL1), FSLadeErgebnis::Fertig);
        QVERIFY(VL1FSFehler[3][0]);
        QVERIFY(!VL1FSFehler[3][1]);
        QCOMPARE(VL1FS[3][0], 0);
        QCOMPARE(VL1FS[3][1], 130);
        QCOMPARE(FSImport_VL1Zeile(3, true), QStringLiteral("03 - , Error, 13r"));
        QCOMPARE(FSImport_VL1Zeile(4, false), QStringLiteral("04 - , Error, 14 g"));
        QCOMPARE(FSImport_pruefen(FSQuelleVL1, 4), FSImportRoute::Unvollstaendig);
        QCOMPARE(FSImport_pruefen(FSQuelleVL1, 5), FSImportRoute::Leer);
    }

    // The sixth failure ends the load; the route being read gets no line.
    void tooManyReadErrorsEndTheLoad() {
        stumm = {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 0}};
        ScriptedMsgBox boxen({vbOK});
        QCOMPARE(laden(FSQuelleVL1), FSLadeErgebnis::Beendet);
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("Zuviele Lese-Fehler, die Operation wird beendet!"));
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Achtung!"));
        QCOMPARE(gelesen, std::vector<int>{1});
        QVERIFY(!BusBelegt());
    }

    // A refused write means the device is gone: told once, the port closed,
    // and the routes not read are named.
    void failedSendIsReported() {
        port->schreibenVerweigert = true;
        ScriptedMsgBox boxen({vbOK, vbOK});
        QCOMPARE(laden(FSQuelleVL1), FSLadeErgebnis::Beendet);
        QCOMPARE(boxen.shown().size(), 2);
        QCOMPARE(boxen.shown()[0].titel, FehlerTitel);
        QCOMPARE(boxen.shown()[1].text, QStringLiteral("Nicht gelesen wurden die Fahrstraßen 1 bis 48."));
        QVERIFY(!port->istOffen());
        QVERIFY(gelesen.empty());
        QVERIFY(VL1FSFehler[1][0]);
        QVERIFY(!BusBelegt());
    }

    // While another exchange holds the bus nothing is sent or read.
    void busyBusReadsNothing() {
        BusSperre andere;
        QVERIFY(andere.erhalten());
        VL1FS[5][0] = 121;
        ScriptedMsgBox keine;
        QCOMPARE(laden(FSQuelleVL1), FSLadeErgebnis::Belegt);
        QVERIFY(port->meldungen.isEmpty());
        QCOMPARE(VL1FS[5][0], 121);
    }

    void secondGenerationIntoItsImage() {
        simStarten();
        setzeLncv(155, 3508); // route 7: trigger, switch command 12 grün, pause 5 s
        setzeLncv(156, 121);
        setzeLncv(157, 105);
        setzeLncv(180, 0); // route 8: trigger 0, an empty route
        setzeLncv(181, 120);
        ScriptedMsgBox boxen({vbOK});
        QCOMPARE(laden(FSQuelleVL2), FSLadeErgebnis::Fertig);
        QCOMPARE(VLSeriennr, 12345);
        QCOMPARE(gelesen.size(), size_t(80));
        QCOMPARE(VL2FS[7][0], 3508);
        QCOMPARE(VL2FS[7][2], 105);
        QCOMPARE(VL2FS[7][3], 0);
        QCOMPARE(VL2FS[8][1], 0);
        QCOMPARE(FSImport_VL2Zeile(7, QStringLiteral("-")), QStringLiteral("07-, 12g, P5"));
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Achtung:"));
        QCOMPARE(boxen.shown()[0].text,
                 QStringLiteral("       Es wurden nur Magnetartikelbefehle übernommen!\r"
                                "Beim Zurückprogrammieren einer Fahrstraße in die Velunor2\r"
                                "     werden eventuell vorhandene Lokbefehle überschieben."));
        // One session, nothing written.
        QCOMPARE(zaehle(0xED, 0x21, 0x80), 1);     // session start
        QTRY_COMPARE(zaehle(0xE5, 0x21, 0x40), 1); // session end
        QCOMPARE(zaehle(0xED, 0x20), 0);           // LNCV writes
        QCOMPARE(sim->mitBus([](lnsim::Bus& b) { return b.vl2()->lncv[155]; }), uint16_t(3508));
    }

    // A failed read gives no value: the load ends as the transfer does, with
    // the session's end and the cause, and the route read is marked.
    void secondGenerationReadFailureEndsTheLoad() {
        simStarten();
        setzeLncv(5, 3508);
        setzeLncv(6, 121);
        // Answers: session start, route 1 trigger and first command; then silence.
        VLSeriennr = 12345;
        sim->mitBus([](lnsim::Bus& b) { return b.stoerungen().verschwindetNachAntworten = 3; });
        wartenBisVerstummt(*simPort, *sim);
        ScriptedMsgBox boxen({vbOK});
        QCOMPARE(laden(FSQuelleVL2), FSLadeErgebnis::Beendet);
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, FehlerTitel);
        QVERIFY(gelesen.empty());
        QVERIFY(VL2FSFehler[1][2]);
        QCOMPARE(VL2FS[1][1], 121);
        QCOMPARE(FSImport_VL2Zeile(1, QStringLiteral(" - ")), QStringLiteral("01 - , 12g, Error"));
        QCOMPARE(FSImport_pruefen(FSQuelleVL2, 1), FSImportRoute::Unvollstaendig);
        QTRY_VERIFY(sim->mitBus([](lnsim::Bus& b) {
            const auto& m = b.meldungen();
            return !m.empty() && m.back()[0] == 0xE5 && m.back()[5] == 0x21;
        }));
        QVERIFY(!BusBelegt());
    }

    void serialNumberUnreadHidesTheWindow() {
        simStarten();
        sim->mitBus([](lnsim::Bus& b) { return b.stoerungen().schweigen = true; });
        antwortKommt(false);
        ScriptedMsgBox boxen({vbOK});
        QCOMPARE(laden(FSQuelleVL2), FSLadeErgebnis::FensterZu);
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("Seriennummer der VL konnte nicht gelesen werden!"));
        QCOMPARE(VLSeriennr, 0);
    }
};

QTEST_MAIN(TestVLFSLaden)
#include "test_vlfsladen.moc"
