// The LNCV session: the four messages byte by byte, and how start, read and
// write judge the answers of a simulated module (fed through the in-memory
// port), with the tries and result codes.

#include "lncvnachrichten.h"
#include "support/fakeport.h"
#include "support/lnwarten.h"
#include "support/testsupport.h"

#include "base/dialoge.h"
#include "lnsim/bus.h"
#include "loconet/lncv.h"
#include "loconet/lngrenzen.h"
#include "loconet/lnnachricht.h"
#include "loconet/schnittstelle.h"

#include <QtTest>

namespace {
// Copies the simulator's byte vector into a QByteArray of the same length, so that bus answers can
// be fed to the fake port and compared with what it recorded.
QByteArray alsBytes(const lnsim::Bytes& b) {
    return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

// Messages of one opcode and byte 5 among those written.
int gezaehlt(const QList<QByteArray>& meldungen, int opcode, int byte5) {
    // A message counts only when it has more than five bytes, so short answers never match. Bytes
    // are cast to uint8_t because QByteArray holds signed chars, and 0xED would otherwise never
    // equal the opcode.
    int n = 0;
    for (const QByteArray& m : meldungen)
        if (uint8_t(m[0]) == opcode && m.size() > 5 && uint8_t(m[5]) == byte5) ++n;
    return n;
}
} // namespace

// Each test runs against a fresh fake port and simulated bus built in init. The port's callback
// turns every written message into answers fed back in, so start, read, write and end find those
// answers while they wait.
class TestLncv : public QObject {
    Q_OBJECT

    FakePort* port = nullptr;
    // Owned by the test and replaced in every init, which destroys the previous bus along with its
    // module and disturbances.
    std::unique_ptr<lnsim::Bus> bus;
    // When set, answers the written messages instead of the simulated bus.
    std::function<QByteArray(const QByteArray&)> eigeneAntwort;

    // A set eigeneAntwort takes precedence and returns early, so the simulated module then neither
    // sees nor answers the message. Otherwise every answer the bus produces for one message is fed
    // in, in order.
    void verbindeBus() {
        port->beiMeldung = [this](const QByteArray& m) {
            if (eigeneAntwort) {
                port->einspeisen(eigeneAntwort(m));
                return;
            }
            for (const auto& a :
                 bus->empfange(reinterpret_cast<const uint8_t*>(m.constData()), size_t(m.size())))
                port->einspeisen(alsBytes(a.daten));
        };
    }

private slots:
    // Builds one module of article 4527 at address 12, with LNCV 5 at 65535 and index 200 % 128,
    // that is 72, at 7. eigeneAntwort is cleared so that a lambda from an earlier test does not
    // answer, and verbindeBus comes last because it needs both port and bus.
    void init() {
        // Long waits: a test shortens them where no fitting answer comes.
        LnGrenzen = lnTestGrenzen();
        LnEmpfangZuruecksetzen();
        port = fakeInterfaceOeffnen();
        bus = std::make_unique<lnsim::Bus>();
        auto m = lnsim::modul(4527, 12);
        m.lncv[5] = 65535;
        m.lncv[200 % 128] = 7;
        bus->hinzufuegen(m);
        eigeneAntwort = nullptr;
        verbindeBus();
    }
    void cleanup() { setzeComm1(nullptr); }

    // Adds one row to the shared table, checking that the value -1 goes onto the wire in the same
    // bytes as 65535.
    void messagesOnTheWire_data() {
        lncvNachrichtenTabelle();
        QTest::newRow("write -1 as 65535")
            << "write" << 4527 << 2 << -1 << "ED 0F 08 05 00 20 31 2F 11 02 00 7F 7F 00 3D";
    }
    void messagesOnTheWire() {
        QFETCH(QString, op);
        QFETCH(int, art);
        QFETCH(int, a);
        QFETCH(int, wert);
        QFETCH(QString, erwartet);
        // e starts at -1 so that a call which never sets it fails the comparison below.
        port->beiMeldung = nullptr; // nobody answers: only the first message counts
        // Shortens the waits, as init allows, because no answer will come.
        antwortKommt(false);
        int32_t err = -1, v = 0;
        if (op == QLatin1String("on"))
            Prog_On(art, a, err);
        else if (op == QLatin1String("off"))
            Prog_Off(art, a, err);
        else if (op == QLatin1String("read"))
            Read_Lncv(art, a, v, err);
        else
            Prog_Lncv(art, a, wert, err);
        QVERIFY(!port->meldungen.isEmpty());
        QCOMPARE(hexText(port->meldungen.first()), erwartet);
        // Without an answer, start, read and write end with 2. Only the end gives 0, so it needs
        // no answer.
        QCOMPARE(err, op == QLatin1String("off") ? 0 : 2);
    }

    // starts is the number of start messages sent: 1 when the module answers, and 5 tries when no
    // module fits. Address 65535 is answered by the module at 12.
    void startJudgesTheAnswer_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("addr");
        QTest::addColumn<int>("err");
        QTest::addColumn<int>("starts");
        QTest::newRow("its own address") << 4527 << 12 << 0 << 1;
        QTest::newRow("any module") << 4527 << 65535 << 0 << 1;
        QTest::newRow("no module at that address") << 4527 << 13 << 2 << 5;
        QTest::newRow("no module of that article") << 4528 << 12 << 2 << 5;
    }
    void startJudgesTheAnswer() {
        QFETCH(int, art);
        QFETCH(int, addr);
        QFETCH(int, err);
        QFETCH(int, starts);
        // Waits long only when a fitting answer is expected; otherwise the five tries use the
        // shortened waits.
        antwortKommt(err == 0);
        int32_t e = -1;
        Prog_On(art, addr, e);
        QCOMPARE(e, err);
        // Start messages are counted as opcode 0xED with byte 5 equal to 0x21.
        QCOMPARE(gezaehlt(port->meldungen, 0xED, 0x21), starts);
    }

    // A module that answers the start with another address makes the start
    // go out again, five times in all.
    void startWithAnotherAddressInTheAnswer() {
        // Every written message gets this same fixed answer and the bus is never asked, so each of
        // the five tries sees the same wrong address.
        eigeneAntwort = [](const QByteArray&) {
            return alsBytes(lnsim::mitPruefsumme(
                {0xE5, 0x0F, 0x05, 0x00, 0x00, 0x1F, 0x00, 0x2F, 0x11, 0x00, 0x00, 0x0D, 0x00, 0x00}));
        };
        antwortKommt(false);
        int32_t e = -1;
        Prog_On(4527, 12, e);
        QCOMPARE(e, 2);
        // All five recorded messages are starts, because nothing else is sent before the start
        // gives up.
        QCOMPARE(port->meldungen.size(), 5);
    }

    // The article code 4527 has bit 7 in its low byte; a module of 4399,
    // whose low byte differs only there, is not taken for it.
    void articleCodeComparedWithBit7() {
        // One fixed answer serves both calls. With 4527 it is rejected after the tries; with 4399
        // it is accepted, and e is reused across both calls.
        eigeneAntwort = [](const QByteArray&) {
            return alsBytes(lnsim::mitPruefsumme(
                {0xE5, 0x0F, 0x05, 0x00, 0x00, 0x1F, 0x00, 0x2F, 0x11, 0x00, 0x00, 0x0C, 0x00, 0x00}));
        };
        int32_t e = -1;
        antwortKommt(false);
        Prog_On(4527, 12, e);
        QCOMPARE(e, 2);
        antwortKommt(true);
        Prog_On(4399, 12, e);
        QCOMPARE(e, 0);
    }

    // Runs a whole session in order: start, read, write, read back, end. Writing -2 must store
    // 65534, which is 65536 - 2 in sixteen bits, and after the end the module is no longer in its
    // session.
    void readAndWrite() {
        int32_t e = -1;
        Prog_On(4527, 12, e);
        QCOMPARE(e, 0);
        int32_t v = -5;
        Read_Lncv(4527, 5, v, e);
        QCOMPARE(e, 0);
        QCOMPARE(v, 65535);
        Prog_Lncv(4527, 3, -2, e);
        QCOMPARE(e, 0);
        QCOMPARE(bus->module()[0].lncv[3], uint16_t(65534));
        Read_Lncv(4527, 3, v, e);
        QCOMPARE(v, 65534);
        Prog_Off(4527, 12, e);
        QCOMPARE(e, 0);
        QVERIFY(!bus->module()[0].inSitzung);
    }

    // LNCV 130 is never answered, so all ten reads go out and the result is 2. With foreign
    // messages on the bus the read of LNCV 5 still finds its own answer.
    void readFailures_data() {
        QTest::addColumn<int>("nummer");
        QTest::addColumn<bool>("fremde");
        QTest::addColumn<int>("err");
        QTest::newRow("unknown LNCV: ten reads, no answer") << 130 << false << 2;
        QTest::newRow("messages of others in between") << 5 << true << 0;
    }
    void readFailures() {
        QFETCH(int, nummer);
        QFETCH(bool, fremde);
        QFETCH(int, err);
        int32_t e = -1;
        Prog_On(4527, 12, e);
        QCOMPARE(e, 0);
        // Clears the start message so that only read messages are counted below.
        port->meldungen.clear();
        bus->stoerungen().fremdeMeldungen = fremde;
        antwortKommt(err == 0);
        // 4711 shows that a failed read leaves the value untouched.
        int32_t v = 4711;
        Read_Lncv(4527, nummer, v, e);
        QCOMPARE(e, err);
        QCOMPARE(v, err == 0 ? 65535 : 4711);
        if (err == 2) QCOMPARE(gezaehlt(port->meldungen, 0xED, 0x21), 10);
    }

    // A copy with one changed data byte and the true answer's checksum comes
    // first: it is dropped, and the true answer is taken.
    void corruptedAnswersAreDropped() {
        int32_t e = -1, v = 0;
        Prog_On(4527, 12, e);
        // Two answers come with a corrupted copy first. A single write message in the count below
        // shows that the false refusal was dropped without a resend and without ending the write.
        bus->stoerungen().verfaelschteAntworten = 2;
        Read_Lncv(4527, 5, v, e);
        QCOMPARE(e, 0);
        QCOMPARE(v, 65535);
        Prog_Lncv(4527, 4, 9, e); // its acknowledge comes first as a refusal
        QCOMPARE(e, 0);
        QCOMPARE(bus->module()[0].lncv[4], uint16_t(9));
        QCOMPARE(gezaehlt(port->meldungen, 0xED, 0x20), 1);
    }

    // Result codes: 0 accepted, 3 refused, 2 for no fitting acknowledge after ten writes, and 1
    // when the port refuses to send, in which case no write is recorded.
    void writeOutcomes_data() {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<int>("err");
        QTest::addColumn<int>("writes");
        QTest::newRow("accepted") << "" << 0 << 1;
        QTest::newRow("refused at the first acknowledge") << "refuse" << 3 << 1;
        QTest::newRow("never acknowledged") << "silent" << 2 << 10;
        QTest::newRow("only an acknowledge of something else") << "foreign" << 2 << 10;
        QTest::newRow("message not sent") << "unsendable" << 1 << 0;
    }
    void writeOutcomes() {
        QFETCH(QString, fall);
        QFETCH(int, err);
        QFETCH(int, writes);
        int32_t e = -1;
        Prog_On(4527, 12, e);
        QCOMPARE(e, 0);
        port->meldungen.clear();
        bus->stoerungen().schreibenAblehnen = fall == QLatin1String("refuse");
        bus->stoerungen().schweigen = fall == QLatin1String("silent");
        port->schreibenVerweigert = fall == QLatin1String("unsendable");
        // Waits long unless the outcome is 2, the only case where all ten tries must run out.
        antwortKommt(err != 2);
        // Replaces every answer with a short acknowledge that does not fit the write, so the
        // module never receives the write and all ten tries go unanswered.
        if (fall == QLatin1String("foreign"))
            eigeneAntwort = [](const QByteArray&) {
                return alsBytes(lnsim::mitPruefsumme({0xB4, 0x3F, 0x7F}));
            };
        Prog_Lncv(4527, 7, 100, e);
        QCOMPARE(e, err);
        QCOMPARE(gezaehlt(port->meldungen, 0xED, 0x20), writes);
        // LNCV 7 changes only on acceptance; in every other case it keeps the 0 it held after
        // init.
        QCOMPARE(bus->module()[0].lncv[7], uint16_t(err == 0 ? 100 : 0));
    }

    // A message that cannot be sent ends each operation at once with 1.
    void unsendableEndsAtOnce_data() {
        QTest::addColumn<QString>("op");
        QTest::newRow("start") << "on";
        QTest::newRow("read") << "read";
        QTest::newRow("end") << "off";
    }
    void unsendableEndsAtOnce() {
        QFETCH(QString, op);
        // Closing the port makes the first send fail, and v must stay 3 because nothing was read.
        port->schliessen();
        int32_t e = 0, v = 3;
        if (op == QLatin1String("on"))
            Prog_On(4527, 12, e);
        else if (op == QLatin1String("read"))
            Read_Lncv(4527, 1, v, e);
        else
            Prog_Off(4527, 12, e);
        QCOMPARE(e, 1);
        QCOMPARE(v, 3);
    }

    // A value the model cannot hold is a caller's fault: reported, and the
    // result says it failed.
    void writeOutOfRangeIsReportedAndFails() {
        // The scripted box answers OK. The value is rejected before anything is sent, which is why
        // the port records no message.
        ScriptedMsgBox boxen({vbOK});
        int32_t e = 0;
        Prog_Lncv(4527, 1, 40000, e);
        QCOMPARE(e, 1);
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("--- Programmfehler ---"));
        QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("LocoNet : Prog_Lncv")));
        QVERIFY(port->meldungen.isEmpty());
    }

    // An unexpected failure of the port inside any of the four operations is
    // reported under the operation's name and never leaves "success".
    void unexpectedFailureIsReportedAndFails_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("ort");
        QTest::newRow("start") << "on"
                               << "LocoNet : Prog_On";
        QTest::newRow("read") << "read"
                              << "LocoNet : Read_Lncv";
        QTest::newRow("write") << "write"
                               << "LocoNet : Prog_Lncv";
        QTest::newRow("end") << "off"
                             << "LocoNet : Prog_Off";
    }
    void unexpectedFailureIsReportedAndFails() {
        QFETCH(QString, op);
        QFETCH(QString, ort);
        // Makes the fake port fail at its step named clear; each operation must show exactly one
        // box naming itself and return 1, with v untouched.
        port->wirftBei = QStringLiteral("clear");
        ScriptedMsgBox boxen({vbOK});
        int32_t e = 0, v = 3;
        if (op == QLatin1String("on"))
            Prog_On(4527, 12, e);
        else if (op == QLatin1String("read"))
            Read_Lncv(4527, 5, v, e);
        else if (op == QLatin1String("write"))
            Prog_Lncv(4527, 5, 1, e);
        else
            Prog_Off(4527, 12, e);
        QCOMPARE(e, 1);
        QCOMPARE(v, 3);
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("--- Programmfehler ---"));
        QVERIFY(boxen.shown()[0].text.contains(ort));
    }

    // Answers given byte by byte (checksum appended): the article code, the
    // LNCV number and the value carry their bit 7 in byte 6.
    void answersJudgedByTheirBytes_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("a"); // address or LNCV number asked for
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<int>("err");
        QTest::addColumn<int>("wert"); // value read, -1 unchanged
        QTest::newRow("read: bits 4 and 5 with 7F 7F give 65535")
            << "read" << 4527 << 5 << "E5 0F 05 00 00 1F 31 2F 11 05 00 7F 7F 00" << 0 << 65535;
        QTest::newRow("read: LNCV 200 answered with bit 2")
            << "read" << 4527 << 200 << "E5 0F 05 00 00 1F 05 2F 11 48 00 07 00 00" << 0 << 7;
        QTest::newRow("read: LNCV 200 answered without bit 2")
            << "read" << 4527 << 200 << "E5 0F 05 00 00 1F 01 2F 11 48 00 07 00 00" << 2 << -1;
        QTest::newRow("read: another LNCV")
            << "read" << 4527 << 6 << "E5 0F 05 00 00 1F 01 2F 11 05 00 07 00 00" << 2 << -1;
        QTest::newRow("read: article code without its bit 7")
            << "read" << 4527 << 5 << "E5 0F 05 00 00 1F 00 2F 11 05 00 07 00 00" << 2 << -1;
        QTest::newRow("start: own address")
            << "on" << 4527 << 12 << "E5 0F 05 00 00 1F 01 2F 11 00 00 0C 00 00" << 0 << -1;
        QTest::newRow("start: address 200 with bit 4")
            << "on" << 4527 << 200 << "E5 0F 05 00 00 1F 11 2F 11 00 00 48 00 00" << 0 << -1;
        QTest::newRow("start: any module, whatever address")
            << "on" << 4527 << 65535 << "E5 0F 05 00 00 1F 01 2F 11 00 00 2A 01 00" << 0 << -1;
        QTest::newRow("start: LNCV number not 0")
            << "on" << 4527 << 65535 << "E5 0F 05 00 00 1F 01 2F 11 01 00 0C 00 00" << 2 << -1;
        QTest::newRow("start: no peer message") << "on" << 4527 << 12 << "B4 6D 7F" << 2 << -1;
    }
    void answersJudgedByTheirBytes() {
        QFETCH(QString, op);
        QFETCH(int, art);
        QFETCH(int, a);
        QFETCH(QString, antwort);
        QFETCH(int, err);
        QFETCH(int, wert);
        lnsim::Bytes b;
        for (char c : ausHexText(antwort))
            b.push_back(uint8_t(c));
        // The checksum is appended here, and every written message is answered with these same
        // bytes.
        const QByteArray bytes = alsBytes(lnsim::mitPruefsumme(b));
        eigeneAntwort = [bytes](const QByteArray&) { return bytes; };
        antwortKommt(err == 0);
        int32_t e = -1, v = -1;
        if (op == QLatin1String("on"))
            Prog_On(art, a, e);
        else
            Read_Lncv(art, a, v, e);
        QCOMPARE(e, err);
        QCOMPARE(v, wert);
        // Every try that found no fitting answer sent the message again.
        const int versuche = op == QLatin1String("on") ? 5 : 10;
        // A success takes one message. A failure repeats the message for every try: five for a
        // start, ten for a read.
        QCOMPARE(port->meldungen.size(), err == 0 ? 1 : versuche);
    }

    void moduleGoneMidSession() {
        int32_t e = -1, v = 0;
        Prog_On(4527, 12, e);
        // The module answers once more and then vanishes, so the first read succeeds while the
        // later read and write both end with 2.
        bus->stoerungen().verschwindetNachAntworten = 1;
        Read_Lncv(4527, 5, v, e);
        QCOMPARE(e, 0);
        antwortKommt(false); // gone after that answer
        Read_Lncv(4527, 5, v, e);
        QCOMPARE(e, 2);
        Prog_Lncv(4527, 5, 1, e);
        QCOMPARE(e, 2);
    }
};

// Runs the tests without a GUI, since the only message boxes are the scripted ones.
QTEST_GUILESS_MAIN(TestLncv)
#include "test_lncv.moc"
