// The message layer: checksum and bytes on the wire, PXCT1, and the two
// receive assemblies with their hooks.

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
        auto p = std::make_unique<FakePort>();
        port = p.get();
        setzeComm1(std::move(p));
        PortEinstellungen e;
        port->oeffnen(QStringLiteral("/dev/ttyS0"), e);
        LocoNetInterface = true;
        USBInterface = true;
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
        LnGrenzen.sendeGrenzeMs = 200;
        port->ctsWert = false;
        const auto v = werte(QStringLiteral("B0 01 30"));
        int32_t err = -1;
        send(v, 2, err);
        QCOMPARE(err, 0);

        LocoNetInterface = false;
        port->geschrieben.clear();
        QElapsedTimer uhr;
        uhr.start();
        send(v, 2, err);
        QCOMPARE(err, 1);
        QVERIFY(uhr.elapsed() >= 190);
        QVERIFY(port->geschrieben.isEmpty());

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

    void pxct1Packing_data() {
        QTest::addColumn<QString>("vorher");  // entries 6..13
        QTest::addColumn<QString>("nachher"); // entries 6..13
        QTest::newRow("bits 0 and 6") << "55 80 00 00 00 00 00 FF"
                                      << "41 00 00 00 00 00 00 7F";
        QTest::newRow("session start 1000/12") << "00 E8 03 00 00 0C 00 80"
                                               << "41 68 03 00 00 0C 00 00";
        QTest::newRow("LNCV 200") << "00 E8 03 C8 00 00 00 00"
                                  << "05 68 03 48 00 00 00 00";
        QTest::newRow("value 65535") << "00 AF 11 02 00 FF FF 00"
                                     << "31 2F 11 02 00 7F 7F 00";
        QTest::newRow("nothing to pack") << "7F 01 02 03 04 05 06 07"
                                         << "00 01 02 03 04 05 06 07";
    }
    void pxct1Packing() {
        QFETCH(QString, vorher);
        QFETCH(QString, nachher);
        std::array<int16_t, 14> m{};
        const auto v = werte(vorher);
        std::copy(v.begin(), v.end(), m.begin() + 6);
        make_pxct1(m);
        QByteArray b;
        for (int i = 6; i <= 13; ++i)
            b += char(m[size_t(i)]);
        QCOMPARE(hexText(b), nachher);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(m[size_t(i)], int16_t(0));
    }

    void pxct1Unpacking() {
        auto& s = InBuf[3];
        s[6] = 0x05;
        for (int k = 7; k <= 13; ++k)
            s[size_t(k)] = int16_t(k);
        decode_pxct1(3);
        QCOMPARE(slotHex(3, 14).mid(21), QStringLiteral("87 08 89 0A 0B 0C 0D"));
        decode_pxct1(3); // a second call adds the bits again
        QCOMPARE(s[7], int16_t(7 + 256));
        QCOMPARE(s[8], int16_t(8));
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

    void receiveAssembly_data() {
        QTest::addColumn<QString>("strom");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("slotDanach"); // hex of the slot, "" untouched
        QTest::addColumn<QList<int>>("fertig");
        QTest::addColumn<QStringList>("monitorDanach");

        QTest::newRow("bytes before any opcode are ignored")
            << "12 34 7E B0 01 30 7E" << 4 << "B0 01 30 7E" << QList<int>{4} << QStringList{"B0 01 30 7E"};
        QTest::newRow("long acknowledge")
            << "B4 6D 7F 59" << 0 << "B4 6D 7F 59" << QList<int>{0} << QStringList{"B4 6D 7F 59"};
        QTest::newRow("wrong checksum is dropped, monitor marks it")
            << "B4 6D 7F 58" << 0 << "" << QList<int>{} << QStringList{"B4 6D 7F 58!"};
        QTest::newRow("foreign opcode inside a slot message ends it")
            << "E4 08 00 B2 12 35 6A 00 00 00" << 5 << "" << QList<int>{} << QStringList{"B2 12 35 6A"};
        QTest::newRow("slot opcode inside a slot message restarts in its slot")
            << "E5 0F 05 00 B4 6D 7F 59" << 1 << "" << QList<int>{0} << QStringList{"B4 6D 7F 59"};
        QTest::newRow("peer message with another count still fills 15 bytes")
            << "E5 0E 05 00 00 1F 10 2F 11 00 00 0C 00 00 2C" << 1
            << "E5 0E 05 00 00 1F 10 2F 11 00 00 0C 00 00 2C" << QList<int>{1}
            << QStringList{"E5 0E 05 00 00 1F 10 2F 11 00 00 0C 00 00!"};
        QTest::newRow("count byte 2 ends the monitor message at once")
            << "E0 02" << 1 << "" << QList<int>{} << QStringList{"E0 02!"};
        QTest::newRow("slot-table read of 14 bytes")
            << "E7 0E 01 02 03 04 05 06 07 08 09 0A 0B 16" << 3 << "E7 0E 01 02 03 04 05 06 07 08 09 0A 0B 16"
            << QList<int>{3} << QStringList{"E7 0E 01 02 03 04 05 06 07 08 09 0A 0B 16"};
        QTest::newRow("receiver report") << "E4 08 00 05 12 34 00 30" << 5 << "E4 08 00 05 12 34 00 30"
                                         << QList<int>{5} << QStringList{"E4 08 00 05 12 34 00 30"};
        QTest::newRow("echo of an immediate packet")
            << "ED 0F 08 05 00 21 41 68 03 00 00 0C 00 00 17" << 2
            << "ED 0F 08 05 00 21 41 68 03 00 00 0C 00 00 17" << QList<int>{2}
            << QStringList{"ED 0F 08 05 00 21 41 68 03 00 00 0C 00 00 17"};
        QTest::newRow("data bytes between messages are ignored")
            << "B0 01 30 7E 12 34 B4 6D 7F 59" << 0 << "B4 6D 7F 59" << QList<int>{4, 0}
            << QStringList{"B0 01 30 7E", "B4 6D 7F 59"};
        QTest::newRow("opcode inside a monitor message starts anew")
            << "A0 03 B0 01 30 7E" << 4 << "B0 01 30 7E" << QList<int>{4} << QStringList{"B0 01 30 7E"};
    }
    void receiveAssembly() {
        QFETCH(QString, strom);
        QFETCH(int, slot);
        QFETCH(QString, slotDanach);
        QFETCH(QList<int>, fertig);
        QFETCH(QStringList, monitorDanach);
        MonitorLaeuft = true;
        // A slot that already holds a complete message keeps it unless a
        // sound message of its kind replaces it.
        for (int i = 0; i < 15; ++i)
            InBuf[size_t(slot)][size_t(i)] = int16_t(0x11);
        InBuf[size_t(slot)][InBufMarker] = -1;
        const QString vorher = slotHex(slot, 15);

        port->einspeisen(ausHexText(strom));
        QTRY_VERIFY(port->verfuegbar() == 0);
        QCoreApplication::processEvents();

        QCOMPARE(slotFertig, fertig);
        const QString danach = slotHex(slot, 15);
        if (slotDanach.isEmpty())
            QCOMPARE(danach, vorher);
        else
            QCOMPARE(danach.left(slotDanach.size()), slotDanach);
        QCOMPARE(InBuf[size_t(slot)][InBufMarker], int16_t(-1));
        QCOMPARE(monitor, monitorDanach);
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
        ScriptedMsgBox boxen;
        port->einspeisen(ausHexText(QStringLiteral("B0 01 30 7E B4 6D 7F 59")));
        QTRY_COMPARE(boxen.shown().size(), 1);
        QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("LocoNet : empfang")));
        QCOMPARE(slotFertig, QList<int>{4});
        port->einspeisen(ausHexText(QStringLiteral("B4 6D 7F 59")));
        QTRY_COMPARE(slotFertig, (QList<int>{4, 0}));
    }

    void monitorOnlyWhileRunning() {
        MonitorLaeuft = false;
        for (char c : ausHexText(QStringLiteral("B0 01 30 7E")))
            empfangByte(uint8_t(c));
        QVERIFY(monitor.isEmpty());
        QCOMPARE(slotFertig, QList<int>{4});
    }

    // A count byte of 0 never completes; its bytes must not run past the
    // monitor buffer, and the next message is assembled as usual.
    void monitorBufferNeverOverruns() {
        MonitorLaeuft = true;
        empfangByte(0xE0);
        empfangByte(0x00);
        for (int i = 0; i < 2000; ++i)
            empfangByte(uint8_t(i & 0x7F));
        QVERIFY(MonIdx <= MonBufGroesse);
        for (char c : ausHexText(QStringLiteral("B0 01 30 7E")))
            empfangByte(uint8_t(c));
        QCOMPARE(monitor, QStringList{"B0 01 30 7E"});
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
