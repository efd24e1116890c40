// Switch requests, state queries, feedback reports and receiver queries:
// the bytes on the wire, the parsers of what comes back, and the operations
// against an in-memory port that answers like a peer.

#include "support/fakeport.h"
#include "support/lnwarten.h"
#include "support/testsupport.h"

#include "loconet/lncv.h"
#include "loconet/lngrenzen.h"
#include "loconet/lnnachricht.h"
#include "loconet/schalten.h"
#include "loconet/schnittstelle.h"

#include <QtTest>

namespace {
// Round trip between LnBytes, hex text and raw bytes, so expected messages can be written as text
// and handed to the parsers, the checksum helper or the fake port.
QString hex(const LnBytes& b) {
    return lnHex(b);
}
QByteArray bytes(const QString& h) {
    return ausHexText(h);
}
std::vector<uint8_t> vec(const QString& h) {
    const QByteArray b = bytes(h);
    return {b.begin(), b.end()};
}
} // namespace

// Runs against a FakePort opened by fakeInterfaceOeffnen; its beiMeldung hook plays the peer that
// acknowledges state queries.
class TestSchalten : public QObject {
    Q_OBJECT

    FakePort* port = nullptr;
    // The acknowledges a state query gets, one per query sent ("" none).
    QStringList antworten;

private slots:
    void init() {
        LnGrenzen = lnTestGrenzen();
        LnGrenzen.magPauseMs = 20;
        LnEmpfangZuruecksetzen();
        port = fakeInterfaceOeffnen();
        antworten.clear();
        // Only OPC_SW_STATE messages get an answer: each takes the next acknowledge from
        // antworten, gets its checksum added and is fed back into the port; an empty list leaves
        // the query unanswered.
        port->beiMeldung = [this](const QByteArray& m) {
            if (uint8_t(m[0]) != OPC_SW_STATE) return;
            const QString a = antworten.isEmpty() ? QString() : antworten.takeFirst();
            antwortKommt(!a.isEmpty()); // a query nobody answers fails quickly
            if (!a.isEmpty()) port->einspeisen(bytes(hex(lnMitPruefsumme(vec(a)))));
        };
    }
    // Clearing Comm1 lets the next init install a fresh fake port.
    void cleanup() { setzeComm1(nullptr); }

    void nachrichten_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("addr");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("hex");
        // The rows cover the address ends 1 and 2048 for switches and 1 and 4096 for feedback
        // reports; adresseAusserhalbWirdNichtGesendet checks one past each.
        QTest::newRow("SendMag 1 gruen an") << "mag an" << 1 << 1 << "B0 00 30 7F";
        QTest::newRow("SendMag 1 gruen aus") << "mag aus" << 1 << 1 << "B0 00 20 6F";
        QTest::newRow("SendMag 2048 rot an") << "mag an" << 2048 << 0 << "B0 7F 1F 2F";
        QTest::newRow("SendMag 2048 rot aus") << "mag aus" << 2048 << 0 << "B0 7F 0F 3F";
        QTest::newRow("SendRM 1 belegt") << "rm" << 1 << 1 << "B2 00 50 1D";
        QTest::newRow("SendRM 2 frei") << "rm" << 2 << 0 << "B2 00 60 2D";
        QTest::newRow("SendRM 4096 belegt") << "rm" << 4096 << 1 << "B2 7F 7F 4D";
        QTest::newRow("Ask_Zido 200") << "zido" << 200 << 0 << "E4 08 01 21 48 00 00 7B";
        QTest::newRow("Ask_MagStatus 129") << "abfrage" << 129 << 0 << "BC 00 01 42";
    }
    void nachrichten() {
        QFETCH(QString, art);
        QFETCH(int, addr);
        QFETCH(int, state);
        QFETCH(QString, hex);
        LnBytes m;
        if (art == QLatin1String("mag an")) m = lnMagSchalten(addr, state, true);
        if (art == QLatin1String("mag aus")) m = lnMagSchalten(addr, state, false);
        if (art == QLatin1String("rm")) m = lnRueckmeldung(addr, state);
        if (art == QLatin1String("zido")) m = lnZidoAbfrage(addr);
        if (art == QLatin1String("abfrage")) m = lnMagAbfrage(addr);
        // The fetched QString hex hides the helper of the same name, hence the global scope.
        QCOMPARE(::hex(m), hex);
        // What the bus carries reads back as what was sent.
        if (const auto f = lnMagFeld(m); f && art != QLatin1String("abfrage")) {
            QCOMPARE(f->addr, addr);
            QCOMPARE(f->state, state);
            QCOMPARE(f->an, art == QLatin1String("mag an"));
        }
        if (const auto f = lnRmFeld(m)) {
            QCOMPARE(f->addr, addr);
            QCOMPARE(f->state, state);
        }
        if (art == QLatin1String("zido")) QCOMPARE(lnEmpfaengerAdresse(m[3], m[4]), addr);
    }

    void antwort_data() {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<bool>("istAntwort");
        QTest::addColumn<int>("zustand"); // -1 none
        // zustand -1 means lnMagAntwortZustand yields no value; an acknowledge with a different
        // second byte is not taken as an answer at all.
        QTest::newRow("gruen") << "B4 3C 30 47" << true << 1;
        QTest::newRow("rot") << "B4 3C 50 27" << true << 0;
        QTest::newRow("anderes Byte 2") << "B4 3C 7F 08" << true << -1;
        QTest::newRow("andere Anfrage") << "B4 3D 7F 09" << false << -1;
        QTest::newRow("kein Acknowledge") << "B0 3C 30 43" << false << -1;
    }
    void antwort() {
        QFETCH(QString, hex);
        QFETCH(bool, istAntwort);
        QFETCH(int, zustand);
        const auto m = vec(hex);
        QCOMPARE(lnIstMagAntwort(m), istAntwort);
        QCOMPARE(lnMagAntwortZustand(m).value_or(-1), zustand);
    }

    void schaltenSendetAnUndAus() {
        int32_t a = 1, s = 1, err = -1;
        // One call sends two messages, switch on and then off, in that order.
        SendMag(a, s, err);
        QCOMPARE(err, FehlerNr::Ok);
        QCOMPARE(port->meldungen.size(), 2);
        QCOMPARE(hexText(port->meldungen[0]), QStringLiteral("B0 00 30 7F"));
        QCOMPARE(hexText(port->meldungen[1]), QStringLiteral("B0 00 20 6F"));
    }

    void adresseAusserhalbWirdNichtGesendet_data() {
        QTest::addColumn<int>("addr");
        QTest::addColumn<bool>("rm");
        QTest::newRow("Weiche 0") << 0 << false;
        QTest::newRow("Weiche 2049") << 2049 << false;
        QTest::newRow("Rueckmelder 0") << 0 << true;
        QTest::newRow("Rueckmelder 4097") << 4097 << true;
    }
    void adresseAusserhalbWirdNichtGesendet() {
        QFETCH(int, addr);
        QFETCH(bool, rm);
        // err starts at 0 and s is reset to 7, so the test sees NichtGesendet actually written and
        // Ask_MagStatus leaving the state alone; no message may reach the port.
        int32_t a = addr, s = 1, err = 0;
        if (rm)
            SendRM(a, s, err);
        else
            SendMag(a, s, err);
        QCOMPARE(err, FehlerNr::NichtGesendet);
        s = 7;
        if (!rm) Ask_MagStatus(a, s, err);
        QCOMPARE(err, FehlerNr::NichtGesendet);
        QCOMPARE(s, 7);
        QVERIFY(port->meldungen.isEmpty());
    }

    void zustandsabfrage_data() {
        QTest::addColumn<QStringList>("acks");
        QTest::addColumn<int>("err");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("gesendet");
        // gesendet counts the queries sent; the fake answers at most one acknowledge per query, so
        // a foreign answer forces a second query.
        QTest::newRow("gruen") << QStringList{"B4 3C 30"} << 0 << 1 << 1;
        QTest::newRow("rot") << QStringList{"B4 3C 50"} << 0 << 0 << 1;
        QTest::newRow("Byte 2 unbekannt") << QStringList{"B4 3C 7F"} << 0 << 5 << 1;
        QTest::newRow("fremde Antwort, dann gruen") << QStringList{"B4 3D 7F", "B4 3C 30"} << 0 << 1 << 2;
        // Without any answer the query is sent ten times, the error is 2 and the state keeps its
        // starting value 5.
        QTest::newRow("keine Antwort") << QStringList{} << 2 << 5 << 10;
    }
    void zustandsabfrage() {
        QFETCH(QStringList, acks);
        QFETCH(int, err);
        QFETCH(int, state);
        QFETCH(int, gesendet);
        antworten = acks;
        int32_t a = 129, s = 5, e = -1;
        Ask_MagStatus(a, s, e);
        QCOMPARE(e, err);
        QCOMPARE(s, state);
        QCOMPARE(port->meldungen.size(), gesendet);
        // Whatever followed, the first message is the query for address 129.
        QCOMPARE(hexText(port->meldungen[0]), QStringLiteral("BC 00 01 42"));
    }
};

QTEST_MAIN(TestSchalten)
#include "test_schalten.moc"
