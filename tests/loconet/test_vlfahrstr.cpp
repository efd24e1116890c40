// The command station's three private route messages through the real
// serial code against the simulated command station on a pseudo-terminal:
// the frames on the wire, how the answers are read, and the faults.

#include "support/fakeport.h"
#include "support/lnwarten.h"
#include "support/simzentrale.h"
#include "support/testsupport.h"

#include "lnsim/pty.h"
#include "loconet/lncv.h"
#include "loconet/lngrenzen.h"
#include "loconet/lnnachricht.h"
#include "loconet/schnittstelle.h"
#include "loconet/serialport.h"
#include "loconet/vlfahrstr.h"

#include <QElapsedTimer>
#include <QtTest>

class TestVLFahrstr : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> ordner;
    std::unique_ptr<lnsim::PtySimulator> sim;

    void starte(uint64_t seriennummer = 12345) {
        QVERIFY(zentraleStarten(sim, seriennummer));
        QVERIFY(alsComPort(*ordner, QString::fromStdString(sim->slavePfad()), 5));
        QVERIFY(comm1AmSimulator(*sim));
    }
    // Switches a fault of the simulator on, under its lock.
    void stoerung(bool lnsim::Stoerungen::*feld) {
        sim->mitBus([&](lnsim::Bus& b) { return b.stoerungen().*feld = true; });
    }
    uint16_t eintrag(int nr, int idx) {
        return sim->mitBus([&](lnsim::Bus& b) { return b.vl1()[size_t(nr - 1)][size_t(idx)]; });
    }
    void setzeEintrag(int nr, int idx, uint16_t e) {
        sim->mitBus([&](lnsim::Bus& b) { return b.vl1()[size_t(nr - 1)][size_t(idx)] = e; });
    }
    std::vector<lnsim::Bytes> gesendet() {
        return sim->mitBus([](lnsim::Bus& b) { return b.meldungen(); });
    }

private slots:
    void init() {
        ordner = std::make_unique<TempProgramFolder>();
        LnGrenzen = lnTestGrenzen();
        LnEmpfangZuruecksetzen();
        LocoNetInterface = USBInterface = true;
    }
    void cleanup() {
        if (Comm1().istOffen()) Comm1().schliessen();
        setzeComm1(nullptr);
        sim.reset();
    }

    void framesOnTheWire_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Read_VL1FS(5, 3)") << "read"
                                          << "ED 0F 01 56 4C 26 00 05 03 00 00 00 00 00 26";
        QTest::newRow("Prog_VL1FS(48, 9, 65535, 1)") << "write"
                                                     << "ED 0F 01 56 4C 25 0C 30 09 7F 7F 00 00 00 16";
        QTest::newRow("Read_VL_SN") << "sn"
                                    << "ED 0F 01 56 4C 07 00 00 00 00 00 00 00 00 01";
    }
    void framesOnTheWire() {
        QFETCH(QString, op);
        QFETCH(QString, erwartet);
        starte();
        int32_t adr = 0, stat = 0, err = -1;
        double sn = 0;
        if (op == QLatin1String("read"))
            Read_VL1FS(5, 3, adr, stat, err);
        else if (op == QLatin1String("write"))
            Prog_VL1FS(48, 9, 65535, 1, err);
        else
            Read_VL_SN(sn, err);
        QCOMPARE(err, 0);
        const auto m = gesendet();
        QCOMPARE(m.size(), size_t(1));
        QCOMPARE(QString::fromStdString(lnsim::hex(m[0])), erwartet);
    }

    // What the memory holds, as Read_VL1FS returns it.
    void entryReadBack_data() {
        QTest::addColumn<int>("gespeichert");
        QTest::addColumn<int>("adr");
        QTest::addColumn<int>("stat");
        QTest::newRow("2000 grün") << 0x8000 + 2000 << 2000 << 1;
        QTest::newRow("2001 is empty") << 0x8000 + 2001 << 0 << 0;
        QTest::newRow("emptied") << 0xFFFF << 0 << 0;
        QTest::newRow("12 rot") << 12 << 12 << 0;
        QTest::newRow("300 grün, high byte in PXCT1") << 0x8000 + 300 << 300 << 1;
    }
    void entryReadBack() {
        QFETCH(int, gespeichert);
        QFETCH(int, adr);
        QFETCH(int, stat);
        starte();
        setzeEintrag(7, 4, uint16_t(gespeichert));
        int32_t a = -1, s = -1, err = -1;
        Read_VL1FS(7, 4, a, s, err);
        QCOMPARE(err, 0);
        QCOMPARE(a, adr);
        QCOMPARE(s, stat);
    }

    void writeAcceptedOrRefused() {
        starte();
        int32_t err = -1;
        Prog_VL1FS(3, 0, 13, 1, err);
        QCOMPARE(err, 0);
        QCOMPARE(eintrag(3, 0), uint16_t(0x8000 + 13));
        stoerung(&lnsim::Stoerungen::schreibenAblehnen);
        Prog_VL1FS(3, 0, 14, 0, err);
        QCOMPARE(err, int(FehlerNr::Abgelehnt));
        QCOMPARE(eintrag(3, 0), uint16_t(0x8000 + 13));
        QCOMPARE(gesendet().size(), size_t(2)); // a refusal is an answer: no further try
    }

    void serialNumber_data() {
        QTest::addColumn<qulonglong>("seriennummer");
        QTest::newRow("12345") << Q_UINT64_C(12345);
        QTest::newRow("ten digits") << Q_UINT64_C(9876543210);
    }
    void serialNumber() {
        QFETCH(qulonglong, seriennummer);
        starte(seriennummer);
        double sn = -1;
        int32_t err = -1;
        Read_VL_SN(sn, err);
        QCOMPARE(err, 0);
        QCOMPARE(sn, double(seriennummer));
    }

    // An answer whose byte 5 is not 9 carries no serial number: the exchange
    // waits on through its tries, and the caller's value stays.
    void serialAnswerWithoutItsMarkIsNoAnswer() {
        starte();
        stoerung(&lnsim::Stoerungen::seriennrOhne9);
        antwortKommt(false);
        double sn = 77;
        int32_t err = -1;
        Read_VL_SN(sn, err);
        QCOMPARE(err, int(FehlerNr::KeineAntwort));
        QCOMPARE(sn, 77.0);
        // The last try left without an answer: the simulator may read it
        // after the program gave up on it.
        QTRY_COMPARE(gesendet().size(), size_t(LnGrenzen.vlVersuche));
    }

    // Silence: FehlerNr 2 after the tenth try, the out-values untouched.
    void silenceAfterAllTries_data() {
        QTest::addColumn<QString>("op");
        QTest::newRow("read") << "read";
        QTest::newRow("write") << "write";
        QTest::newRow("serial number") << "sn";
    }
    void silenceAfterAllTries() {
        QFETCH(QString, op);
        QCOMPARE(LnStandardGrenzwerte.vlVersuche * LnStandardGrenzwerte.vlWarteMs, 5000);
        starte();
        stoerung(&lnsim::Stoerungen::schweigen);
        antwortKommt(false);
        int32_t adr = 5, stat = 1, err = -1;
        double sn = 3;
        QElapsedTimer uhr;
        uhr.start();
        if (op == QLatin1String("read"))
            Read_VL1FS(1, 0, adr, stat, err);
        else if (op == QLatin1String("write"))
            Prog_VL1FS(1, 0, 12, 0, err);
        else
            Read_VL_SN(sn, err);
        QCOMPARE(err, int(FehlerNr::KeineAntwort));
        QVERIFY(uhr.elapsed() >= LnGrenzen.vlVersuche * LnGrenzen.vlWarteMs);
        QTRY_COMPARE(gesendet().size(), size_t(LnGrenzen.vlVersuche));
        QCOMPARE(adr, 5);
        QCOMPARE(stat, 1);
        QCOMPARE(sn, 3.0);
    }

    // The answer is not matched to the request: a peer message of another
    // device that comes first is taken as the entry read.
    void strayPeerMessageIsTakenAsTheAnswer() {
        starte();
        setzeEintrag(2, 1, 0x8000 + 44);
        stoerung(&lnsim::Stoerungen::fremdePeerBeimLesen);
        int32_t adr = 0, stat = 0, err = -1;
        Read_VL1FS(2, 1, adr, stat, err);
        QCOMPARE(err, 0);
        // The stray message's bytes 9 and 10 are 0: an empty entry, not 44 grün.
        QCOMPARE(adr, 0);
        QCOMPARE(stat, 0);
    }

    // Nibbles that are not decimal digits are summed all the same (0xA in
    // the high half of byte 11 adds 10 × 10); bit 7 of the digit bytes
    // comes back from PXCT1.
    void serialDigitsNibbleByNibble() {
        auto p = std::make_unique<FakePort>();
        FakePort* port = p.get();
        setzeComm1(std::move(p));
        port->oeffnen(QStringLiteral("/dev/ttyUSB0"), PortEinstellungen{});
        port->beiMeldung = [port](const QByteArray&) {
            // Bytes 7..11 = 00 00 01 23 A5: the high bit of 0xA5 in PXCT1.
            lnsim::Bytes m = {0xE5, 0x0F, 0, 0, 0, 9, 0x10, 0x00, 0x00, 0x01, 0x23, 0x25, 0, 0};
            m = lnsim::mitPruefsumme(m);
            port->einspeisen(QByteArray(reinterpret_cast<const char*>(m.data()), qsizetype(m.size())));
        };
        double sn = 0;
        int32_t err = -1;
        Read_VL_SN(sn, err);
        QCOMPARE(err, 0);
        QCOMPARE(sn, 12405.0);
    }
};

QTEST_MAIN(TestVLFahrstr)
#include "test_vlfahrstr.moc"
