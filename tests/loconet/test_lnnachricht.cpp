// The message layer at the port: bytes on the wire with their checksum and
// the send's waits and failures, and the receive path from the port's events
// and the poll into the assemblies. The framing byte by byte (checksum,
// PXCT1, builders, both assemblies and their hooks) is tested without a port
// in test_lnrahmen.cpp.

#include "support/fakeport.h"
#include "support/testsupport.h"

#include "base/dialoge.h"
#include "base/fehler.h"
#include "loconet/lngrenzen.h"
#include "loconet/lnnachricht.h"
#include "loconet/schnittstelle.h"

#include <QElapsedTimer>
#include <QtTest>
#include <utility>

namespace {

std::vector<int16_t> werte(const QString& hex) {
    std::vector<int16_t> v;
    for (char c : ausHexText(hex))
        v.push_back(int16_t(uint8_t(c)));
    return v;
}

QString slotHex(int slot, int laenge) {
    QByteArray b;
    for (int i = 0; i < laenge; ++i)
        b += char(InBuf[size_t(slot)][size_t(i)]);
    return hexText(b);
}

} // namespace

class TestLnNachricht : public QObject {
    Q_OBJECT

    FakePort* port = nullptr;
    QStringList monitor;   // messages handed to the monitor, "!" marks a wrong checksum
    QList<int> slotFertig; // InBufSlot at every completed reply slot

private slots:
    void init() {
        LnGrenzen = LnStandardGrenzwerte;
        LnEmpfangZuruecksetzen();
        port = fakeInterfaceOeffnen(QStringLiteral("/dev/ttyS0"));
        monitor.clear();
        slotFertig.clear();
        AufrufDecodeLnMes = [this] {
            QByteArray b;
            for (int i = 0; i < MonLaenge; ++i)
                b += char(MonBuf[size_t(i)]);
            monitor << hexText(b) + (MonPruefsummeOk ? QString() : QStringLiteral("!"));
        };
        AufrufGetAdrFromLN = [this] { slotFertig << InBufSlot; };
    }
    void cleanup() {
        AufrufDecodeLnMes = nullptr;
        AufrufGetAdrFromLN = nullptr;
        setzeComm1(nullptr);
    }

    void sendAppendsChecksum_data() {
        QTest::addColumn<QString>("nachricht");
        QTest::addColumn<QString>("aufDemDraht");
        QTest::newRow("switch request") << "B0 01 30"
                                        << "B0 01 30 7E";
        QTest::newRow("session start, packed") << "ED 0F 08 05 00 21 41 68 03 00 00 0C 00 00"
                                               << "ED 0F 08 05 00 21 41 68 03 00 00 0C 00 00 17";
        QTest::newRow("session end, packed") << "E5 0F 08 05 00 21 01 68 03 00 00 0C 00 40"
                                             << "E5 0F 08 05 00 21 01 68 03 00 00 0C 00 40 1F";
        QTest::newRow("two-byte message") << "81"
                                          << "81 7E";
    }
    void sendAppendsChecksum() {
        QFETCH(QString, nachricht);
        QFETCH(QString, aufDemDraht);
        const auto v = werte(nachricht);
        int32_t err = -1;
        send(v, int(v.size()) - 1, err);
        QCOMPARE(err, 0);
        QCOMPARE(hexText(port->geschrieben), aufDemDraht);
    }

    // Only the given part of a longer buffer goes out.
    void sendStopsAtLastIndex() {
        const auto v = werte(QStringLiteral("B0 01 30 55 66"));
        int32_t err = -1;
        send(v, 2, err);
        QCOMPARE(err, 0);
        QCOMPARE(hexText(port->geschrieben), QStringLiteral("B0 01 30 7E"));
    }

    void sendFailures_data() {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("nachricht");
        QTest::addColumn<int>("lastIndex");
        QTest::newRow("port closed") << "closed"
                                     << "B0 01 30" << 2;
        QTest::newRow("index beyond the message") << ""
                                                  << "B0 01 30" << 3;
        QTest::newRow("negative index") << ""
                                        << "B0 01 30" << -1;
        QTest::newRow("entry not a byte") << ""
                                          << "B0 100 30" << 2;
        QTest::newRow("output never drains") << "stuck"
                                             << "B0 01 30" << 2;
        QTest::newRow("port throws on write") << "throws"
                                              << "B0 01 30" << 2;
        QTest::newRow("command station without CTS") << "nocts"
                                                     << "B0 01 30" << 2;
    }
    void sendFailures() {
        QFETCH(QString, fall);
        QFETCH(QString, nachricht);
        QFETCH(int, lastIndex);
        LnGrenzen.sendeGrenzeMs = 150;
        if (fall == QLatin1String("closed")) port->schliessen();
        port->ausgangHaengt = fall == QLatin1String("stuck");
        if (fall == QLatin1String("throws")) port->wirftBei = QStringLiteral("write");
        if (fall == QLatin1String("nocts")) {
            LocoNetInterface = false;
            port->ctsWert = false;
        }
        ScriptedMsgBox boxen;
        std::vector<int16_t> v;
        for (const QString& t : nachricht.split(QLatin1Char(' ')))
            v.push_back(int16_t(t.toInt(nullptr, 16)));
        int32_t err = 0;
        send(v, lastIndex, err);
        QCOMPARE(err, 1);
        QVERIFY(boxen.shown().isEmpty());
    }

    // Without CTS the command station's port holds the message until the
    // limit; through a LocoNet interface CTS is not looked at.
    void sendWaitsForCtsOnlyOnCommandStation() {
        port->ctsWert = false;
        const auto v = werte(QStringLiteral("B0 01 30"));
        int32_t err = -1;
        send(v, 2, err);
        QCOMPARE(err, 0);

        LocoNetInterface = false;
        port->geschrieben.clear();
        LnGrenzen.sendeGrenzeMs = 200; // CTS never comes: only the limit ends the send
        QElapsedTimer uhr;
        uhr.start();
        send(v, 2, err);
        QCOMPARE(err, 1);
        QVERIFY(uhr.elapsed() >= 190);
        QVERIFY(port->geschrieben.isEmpty());

        LnGrenzen.sendeGrenzeMs = LnStandardGrenzwerte.sendeGrenzeMs;
        QTimer::singleShot(50, port, [this] { port->ctsWert = true; });
        send(v, 2, err);
        QCOMPARE(err, 0);
        QCOMPARE(hexText(port->geschrieben), QStringLiteral("B0 01 30 7E"));
    }

    // Output of an earlier message is let out, not thrown away, before the
    // next message starts.
    void sendWaitsForEarlierOutput() {
        port->ausgangHaengt = true;
        QTimer::singleShot(60, port, [this] { port->ausgangHaengt = false; });
        QElapsedTimer uhr;
        uhr.start();
        const auto v = werte(QStringLiteral("B0 01 30"));
        int32_t err = -1;
        send(v, 2, err);
        QCOMPARE(err, 0);
        QVERIFY(uhr.elapsed() >= 50);
        QCOMPARE(hexText(port->geschrieben), QStringLiteral("B0 01 30 7E"));
    }

    // A message arriving one byte per read completes its slot with the last byte.
    void receiveByteByByte() {
        const QByteArray m = ausHexText(QStringLiteral("E5 0F 05 00 00 1F 10 2F 11 00 00 0C 00 00 2D"));
        MonitorLaeuft = true;
        for (int i = 0; i < m.size(); ++i) {
            port->einspeisen(m.mid(i, 1));
            QCoreApplication::processEvents();
            QCOMPARE(InBuf[1][InBufMarker], int16_t(i == m.size() - 1 ? -1 : 0));
        }
        QCOMPARE(slotFertig, QList<int>{1});
        QCOMPARE(slotHex(1, 15), hexText(m));
        QCOMPARE(monitor, QStringList{hexText(m)});
    }

    // The routine called on a completed message may pump events (a message
    // box offering the address); bytes received meanwhile are handled after
    // the ones of the earlier read, so a message split across the two reads
    // is still assembled whole.
    void receiveInsideACompletionKeepsTheOrder() {
        bool einmal = true;
        AufrufGetAdrFromLN = [this, &einmal] {
            slotFertig << InBufSlot;
            if (!einmal) return;
            einmal = false;
            port->einspeisen(ausHexText(QStringLiteral("7F 59")));
            QCoreApplication::processEvents();
        };
        port->einspeisen(ausHexText(QStringLiteral("B0 01 30 7E B4 6D")));
        QTRY_COMPARE(slotFertig, (QList<int>{4, 0}));
        QCOMPARE(slotHex(0, 4), QStringLiteral("B4 6D 7F 59"));
    }

    // A failure inside the receive path is reported; the rest of that read
    // is lost, and the next read is assembled as usual.
    void failureWhileReceivingLosesTheRestOfTheRead() {
        bool einmal = true;
        AufrufGetAdrFromLN = [this, &einmal] {
            slotFertig << InBufSlot;
            if (!std::exchange(einmal, false)) return;
            wirf(Fehlernummer::Intern, QStringLiteral("Testfehler"));
        };
        ScriptedMsgBox boxen({vbOK});
        port->einspeisen(ausHexText(QStringLiteral("B0 01 30 7E B4 6D 7F 59")));
        QTRY_COMPARE(boxen.shown().size(), 1);
        QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("LocoNet : empfang")));
        QCOMPARE(slotFertig, QList<int>{4});
        port->einspeisen(ausHexText(QStringLiteral("B4 6D 7F 59")));
        QTRY_COMPARE(slotFertig, (QList<int>{4, 0}));
    }

    // The poll takes every waiting byte in one tick.
    void pollEmptiesTheReceiveBuffer() {
        EmpfangsEreignis = false; // no receive events: only the poll reads
        port->einspeisen(ausHexText(QStringLiteral("B0 01 30 7E B4 6D 7F 59")));
        QCoreApplication::processEvents();
        QCOMPARE(port->verfuegbar(), 8);
        Timer1_Timer();
        QCOMPARE(port->verfuegbar(), 0);
        QCOMPARE(slotFertig, (QList<int>{4, 0}));
    }
};

QTEST_GUILESS_MAIN(TestLnNachricht)
#include "test_lnnachricht.moc"
