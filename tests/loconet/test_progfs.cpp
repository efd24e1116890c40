// The route transfer into the command station through the real serial code
// against the simulated command station with both route memories: only
// differing entries and LNCVs written, the status lines, the failure
// messages, and the routes and lines that cannot go into the memory.

#include "support/simport.h"
#include "support/simzentrale.h"
#include "support/testsupport.h"

#include "base/globals.h"
#include "base/notifier.h"
#include "lnsim/pty.h"
#include "loconet/busbelegung.h"
#include "loconet/lngrenzen.h"
#include "loconet/lnnachricht.h"
#include "loconet/schnittstelle.h"
#include "loconet/serialport.h"
#include "loconet/vlfahrstr.h"
#include "routes/fs.h"

#include <QtTest>
#include <tuple>

namespace {

// A message as the simulator received it, with its data bytes unpacked.
struct Meldung {
    int opcode = 0, byte5 = 0;
    std::array<int, 7> d{};
    int wort(int k) const { return d[size_t(k)] | d[size_t(k + 1)] << 8; }
};
Meldung entpacke(const lnsim::Bytes& m) {
    Meldung r;
    r.opcode = m[0];
    r.byte5 = m.size() > 5 ? m[5] : 0;
    if (m.size() == 15)
        for (int k = 0; k < 7; ++k)
            r.d[size_t(k)] = m[size_t(7 + k)] | (((m[6] >> k) & 1) << 7);
    return r;
}

using Schreiben = std::tuple<int, int, int>; // route, entry, 16-bit entry

void route(int slot, int16_t quelle, int16_t nr, const QStringList& zeilen, int16_t ausloesen = 0) {
    FSSatz& f = FS[size_t(slot)];
    f = FSSatz{};
    f.Name = QStringLiteral("Gleis %1").arg(slot);
    f.BhfNr = 1;
    f.Quelle = quelle;
    f.VLFSNr = nr;
    f.Ausloesen = ausloesen;
    for (int k = 0; k < zeilen.size(); ++k)
        f.MagBfl[size_t(k)] = zeilen[k];
}

} // namespace

class TestProgFS : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> ordner;
    std::unique_ptr<lnsim::PtySimulator> sim;
    SimPort* port = nullptr;
    QStringList zeile1, zeile2;

    void starte(uint64_t seriennummer = 12345) {
        QVERIFY(zentraleStarten(sim, seriennummer));
        QVERIFY(alsComPort(*ordner, QString::fromStdString(sim->slavePfad()), 5));
    }
    void stoerung(bool lnsim::Stoerungen::*feld) {
        sim->mitBus([&](lnsim::Bus& b) { return b.stoerungen().*feld = true; });
    }
    void verschwindetNach(int antworten) {
        sim->mitBus([&](lnsim::Bus& b) { return b.stoerungen().verschwindetNachAntworten = antworten; });
    }
    void setzeEintrag(int nr, int idx, uint16_t e) {
        sim->mitBus([&](lnsim::Bus& b) { return b.vl1()[size_t(nr - 1)][size_t(idx)] = e; });
    }
    void setzeLncv(int n, uint16_t v) {
        sim->mitBus([&](lnsim::Bus& b) { return b.vl2()->lncv[size_t(n)] = v; });
    }
    std::vector<uint16_t> lncv() {
        return sim->mitBus([](lnsim::Bus& b) { return b.vl2()->lncv; });
    }
    std::vector<Meldung> meldungen() {
        return sim->mitBus([](lnsim::Bus& b) {
            std::vector<Meldung> r;
            for (const auto& m : b.meldungen())
                r.push_back(entpacke(m));
            return r;
        });
    }
    QList<Schreiben> vl1Schreiben() {
        QList<Schreiben> r;
        for (const Meldung& m : meldungen())
            if (m.opcode == 0xED && m.byte5 == VLBefehlSchreiben)
                r << Schreiben{m.d[0], m.d[1], m.d[2] << 8 | m.d[3]};
        return r;
    }
    int zaehle(int opcode, int byte5, int kennung = -1) {
        int n = 0;
        for (const Meldung& m : meldungen())
            n += m.opcode == opcode && m.byte5 == byte5 && (kennung < 0 || m.d[6] == kennung);
        return n;
    }
    int sitzungsStarts() { return zaehle(0xED, 0x21, 0x80); }
    int sitzungsEnden() { return zaehle(0xE5, 0x21, 0x40); }
    int lncvSchreiben() { return zaehle(0xED, 0x20); }

private slots:
    void init() {
        ordner = std::make_unique<TempProgramFolder>();
        LnGrenzen = lnTestGrenzen();
        LnEmpfangZuruecksetzen();
        port = simPortEinsetzen();
        LocoNetInterface = USBInterface = true;
        FS_Zuruecksetzen();
        VLSeriennr = 0;
        zeile1.clear();
        zeile2.clear();
        connect(&notifier(), &Notifier::infoText, this,
                [this](int z, const QString& t) { (z == 1 ? zeile1 : zeile2) << t; });
    }
    void cleanup() {
        disconnect(&notifier(), &Notifier::infoText, this, nullptr);
        Comm1().schliessen();
        setzeComm1(nullptr);
        sim.reset();
        QVERIFY(!BusBelegt());
    }

    // Only the entries that differ are written; an entry in use that the
    // route no longer needs is emptied. No VL2 route: no serial number, no
    // session.
    void vl1WritesOnlyWhatDiffers() {
        starte();
        setzeEintrag(1, 0, 12);
        setzeEintrag(1, 1, 13);
        setzeEintrag(1, 5, 0x8000 + 300);
        setzeEintrag(2, 0, 77); // another route's memory stays
        route(4, FSQuelleVL1, 1, {"M12 rot", "M13 grün", "M14 rot"});
        ScriptedMsgBox boxen;
        Prog_FS();
        QCOMPARE(vl1Schreiben(), (QList<Schreiben>{{1, 1, 0x8000 + 13}, {1, 2, 14}, {1, 5, 0xFFFF}}));
        QCOMPARE(zaehle(0xED, VLBefehlLesen), 10);
        QCOMPARE(VL1FS[1][1], 131);
        QCOMPARE(VL1FS[1][2], 140);
        QCOMPARE(VL1FS[1][5], 0);
        QCOMPARE(zaehle(0xED, VLBefehlSeriennr), 0);
        QCOMPARE(sitzungsStarts(), 0);
        QCOMPARE(zeile1.first(), QStringLiteral("Fahrstraßenprogrammierung"));
        QCOMPARE(zeile1.last(), QStringLiteral("Programmierung beendet !!!"));
        QVERIFY(zeile2.contains(QStringLiteral("VL1-Fahrstraße 1 wird programmiert!")));
        QCOMPARE(zeile2.last(), QString());

        // Nothing differs any more: a second run only reads.
        const size_t vorher = vl1Schreiben().size();
        Prog_FS();
        QCOMPARE(size_t(vl1Schreiben().size()), vorher);
    }

    // One session at serial number + 1000; commands, pause and the empty
    // rest as LNCVs of the route's own range, the trigger + 6.
    void vl2RouteInOneSession() {
        starte(12345);
        setzeLncv(33, 0);   // an empty position that does not hold 8
        setzeLncv(29, 555); // route 1's memory is not touched
        route(7, FSQuelleVL2, 2, {"M12 rot", "P5", ""}, 3503);
        route(8, FSQuelleVL2, 3, {"M7 grün"}); // no trigger: its LNCV stays
        ScriptedMsgBox boxen;
        Prog_FS();
        QCOMPARE(VLSeriennr, 12345);
        QCOMPARE(sitzungsStarts(), 1);
        for (const Meldung& m : meldungen())
            if (m.byte5 == 0x21 && (m.d[6] == 0x80 || m.d[6] == 0x40)) QCOMPARE(m.wort(4), 13345);
        QTRY_COMPARE(sitzungsEnden(), 1);
        const auto l = lncv();
        QCOMPARE(l[30], uint16_t(3509));
        QCOMPARE(l[31], uint16_t(120));
        QCOMPARE(l[32], uint16_t(105));
        for (int n = 33; n <= 54; ++n)
            QCOMPARE(l[size_t(n)], uint16_t(8));
        QCOMPARE(l[29], uint16_t(555));
        QCOMPARE(l[55], uint16_t(8));
        QCOMPARE(l[56], uint16_t(71));
        QCOMPARE(lncvSchreiben(), 5); // 30, 31, 32, 33 and 56
        QVERIFY(zeile2.contains(QStringLiteral("VL2-Fahrstraße 2 wird programmiert!")));
        QCOMPARE(zeile1.last(), QStringLiteral("Programmierung beendet !!!"));

        // The serial number is kept for later runs.
        Prog_FS();
        QCOMPARE(zaehle(0xED, VLBefehlSeriennr), 1);
        QCOMPARE(lncvSchreiben(), 5);
    }

    // Numbers outside the memory, and slot 0, cause no traffic; the
    // routes are named at the end, the others are transferred.
    void routesOutsideTheMemoryAreLeftOut() {
        starte();
        route(0, FSQuelleVL1, 3, {"M1 rot"});
        route(2, FSQuelleVL2, 0, {"M12 rot"});
        route(3, FSQuelleVL2, 81, {"M12 rot"});
        route(5, FSQuelleVL1, 49, {"M12 rot"});
        route(6, FSQuelleVL1, 2, {"M9 rot"});
        ScriptedMsgBox boxen({vbOK});
        Prog_FS();
        for (const Meldung& m : meldungen())
            QVERIFY(m.opcode == 0xED && (m.byte5 == VLBefehlLesen || m.byte5 == VLBefehlSchreiben) &&
                    m.d[0] == 2);
        QCOMPARE(vl1Schreiben(), (QList<Schreiben>{{2, 0, 9}}));
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Fahrstraßenprogrammierung"));
        const QStringList text = boxen.shown()[0].text.split(QLatin1Char('\r'));
        QCOMPARE(text, (QStringList{"Nicht übertragen:",
                                    "Fahrstraße 5 \"Gleis 5\": Nummer 49 liegt nicht zwischen 1 und 48",
                                    "Fahrstraße 2 \"Gleis 2\": Nummer 0 liegt nicht zwischen 1 und 80",
                                    "Fahrstraße 3 \"Gleis 3\": Nummer 81 liegt nicht zwischen 1 und 80"}));
        QCOMPARE(zeile1.last(), QStringLiteral("Programmierung beendet !!!"));
    }

    // A line the memory cannot hold empties its position and is named.
    void untransferableLinesEmptyTheirPosition() {
        starte();
        setzeEintrag(1, 0, 12);
        setzeLncv(6, 120);
        setzeLncv(7, 120);
        route(1, FSQuelleVL1, 1, {"P5"});
        route(2, FSQuelleVL2, 1, {"P0", "rot grün", "M5 rot"});
        ScriptedMsgBox boxen({vbOK});
        Prog_FS();
        QCOMPARE(vl1Schreiben(), (QList<Schreiben>{{1, 0, 0xFFFF}}));
        const auto l = lncv();
        QCOMPARE(l[6], uint16_t(8));
        QCOMPARE(l[7], uint16_t(8));
        QCOMPARE(l[8], uint16_t(50));
        QCOMPARE(boxen.shown().size(), 1);
        const QStringList text = boxen.shown()[0].text.split(QLatin1Char('\r'));
        QCOMPARE(text, (QStringList{
                           "Nicht übertragen:", "Fahrstraße 1 \"Gleis 1\", Befehl 0: \"P5\" (Stelle geleert)",
                           "Fahrstraße 2 \"Gleis 2\", Befehl 0: \"P0\" (Stelle geleert)",
                           "Fahrstraße 2 \"Gleis 2\", Befehl 1: \"rot grün\" (Stelle geleert)"}));
        QTRY_COMPARE(sitzungsEnden(), 1);
        QCOMPARE(zeile1.last(), QStringLiteral("Programmierung beendet !!!"));
    }

    // A trigger whose value + 6 does not fit 16 bits is not written: the
    // LNCV keeps what the command station holds, and the report says so.
    void triggerBeyond16BitsStaysAsItWas() {
        starte();
        setzeLncv(5, 777);
        setzeLncv(6, 120);
        route(1, FSQuelleVL2, 1, {"M12 rot"}, -3);
        ScriptedMsgBox boxen({vbOK});
        Prog_FS();
        QTRY_COMPARE(sitzungsEnden(), 1);
        const auto l = lncv();
        QCOMPARE(l[5], uint16_t(777));
        QCOMPARE(l[6], uint16_t(120));
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(
            boxen.shown()[0].text.split(QLatin1Char('\r')),
            (QStringList{"Nicht übertragen:", "Fahrstraße 1 \"Gleis 1\", Auslöser: \"-3\" (nicht übertragen, "
                                              "bleibt in der Zentrale unverändert)"}));
        QCOMPARE(zeile1.last(), QStringLiteral("Programmierung beendet !!!"));
    }

    // Five failed entry accesses only report; the sixth ends the run. The
    // message names the entry and the slot, with no blank before "konnte".
    void sixthFailureEndsTheRun() {
        starte();
        QStringList zeilen;
        for (int k = 0; k < 10; ++k) {
            zeilen << QStringLiteral("M%1 rot").arg(k + 1);
            if (k < 3) setzeEintrag(4, k, uint16_t(k + 1));
        }
        route(12, FSQuelleVL1, 4, zeilen);
        verschwindetNach(3); // entries 0..2 are read, then nothing answers
        wartenBisVerstummt(*port, *sim);
        ScriptedMsgBox boxen({vbOK, vbOK, vbOK, vbOK, vbOK, vbOK, vbOK});
        Prog_FS();
        QStringList texte;
        for (const ShownBox& b : boxen.shown())
            texte << b.text;
        QCOMPARE(texte, (QStringList{"Fahrstraßenwert 3 in Fahrstraße 12konnte nicht gelesen werden!",
                                     "Fahrstraßenwert 3 in Fahrstraße 12konnte nicht programmiert werden!",
                                     "Fahrstraßenwert 4 in Fahrstraße 12konnte nicht gelesen werden!",
                                     "Fahrstraßenwert 4 in Fahrstraße 12konnte nicht programmiert werden!",
                                     "Fahrstraßenwert 5 in Fahrstraße 12konnte nicht gelesen werden!",
                                     "Fahrstraßenwert 5 in Fahrstraße 12konnte nicht programmiert werden!",
                                     "Zuviele Fehler, die Operation wird beendet!"}));
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Fehler"));
        QCOMPARE(boxen.shown()[0].stil, int(vbCritical));
        QCOMPARE(boxen.shown()[6].titel, QStringLiteral("Achtung!"));
        QVERIFY(!zeile1.contains(QStringLiteral("Programmierung beendet !!!")));
        QCOMPARE(VL1FS[4][3], 0); // nothing accepted, nothing recorded
    }

    // A refused write is reported and not recorded; the run goes on.
    void refusedWriteIsNotRecorded() {
        starte();
        stoerung(&lnsim::Stoerungen::schreibenAblehnen);
        VL1FS[1][0] = 50;
        route(1, FSQuelleVL1, 1, {"M12 rot"});
        ScriptedMsgBox boxen({vbOK});
        Prog_FS();
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text,
                 QStringLiteral("Fahrstraßenwert 0 in Fahrstraße 1konnte nicht programmiert werden!"));
        QCOMPARE(VL1FS[1][0], 50);
        QCOMPARE(zeile1.last(), QStringLiteral("Programmierung beendet !!!"));
    }

    // An answer without the serial number's mark is no answer.
    void serialNumberNotRead() {
        starte();
        stoerung(&lnsim::Stoerungen::seriennrOhne9);
        antwortKommt(false); // the only request gets no answer that counts
        route(1, FSQuelleVL2, 1, {"M12 rot"});
        ScriptedMsgBox boxen({vbOK});
        Prog_FS();
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("Seriennummer der VL konnte nicht gelesen werden!"));
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Fehler:"));
        QCOMPARE(VLSeriennr, 0);
        QCOMPARE(sitzungsStarts(), 0);
        QVERIFY(!zeile1.contains(QStringLiteral("Programmierung beendet !!!")));
    }

    // Session start or an LNCV unanswered: the end message, then the cause.
    void sessionFailureSendsTheEndMessage_data() {
        QTest::addColumn<int>("seriennrVorher");
        QTest::addColumn<int>("antworten");
        QTest::newRow("session start unanswered") << 999 << -1;
        QTest::newRow("LNCV read unanswered") << 0 << 2; // serial number and start
    }
    void sessionFailureSendsTheEndMessage() {
        QFETCH(int, seriennrVorher);
        QFETCH(int, antworten);
        starte(12345);
        VLSeriennr = seriennrVorher; // 999: no route memory at 1999
        if (antworten >= 0) {
            verschwindetNach(antworten);
            wartenBisVerstummt(*port, *sim);
        } else {
            antwortKommt(false); // the session start is the first request
        }
        route(1, FSQuelleVL2, 1, {"M12 rot"});
        ScriptedMsgBox boxen({vbOK});
        Prog_FS();
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("Fehler:\rModul reagiert nicht"));
        QTRY_COMPARE(sitzungsEnden(), 1);
        const auto m = meldungen();
        QCOMPARE(m.back().opcode, 0xE5); // the end message comes last
        QVERIFY(!zeile1.contains(QStringLiteral("Programmierung beendet !!!")));
    }

    // A serial number whose module address exceeds 16 bits: one message,
    // nothing sent to the route memory.
    void moduleAddressBeyond16Bits() {
        starte(4999999);
        route(1, FSQuelleVL2, 1, {"M12 rot"});
        ScriptedMsgBox boxen({vbOK});
        Prog_FS();
        QCOMPARE(VLSeriennr, 999999);
        QCOMPARE(boxen.shown().size(), 1);
        QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("1000999")));
        QCOMPARE(int(meldungen().size()), 1); // the serial number request only
    }
};

QTEST_MAIN(TestProgFS)
#include "test_progfs.moc"
