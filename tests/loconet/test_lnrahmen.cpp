// The LocoNet framing byte by byte, without any port: checksum, slot table,
// PXCT1, the message builders and the two receive assemblers, each from a
// table of hex strings; and the adapter empfangByte, which feeds the
// message layer's globals (MonBuf, InBuf) and hooks from the assemblers.

#include "lncvnachrichten.h"
#include "loconet/lnnachricht.h"
#include "loconet/lnrahmen.h"

#include <QtTest>

namespace {

// QByteArray::fromHex skips the spaces between pairs, so table strings like "B0 01 30 7E" parse as
// they are written; an empty string gives an empty message.
LnBytes bytes(const QString& hex) {
    const QByteArray b = QByteArray::fromHex(hex.toLatin1());
    return LnBytes(b.begin(), b.end());
}

// "hex" of a completed message, "!" appended when its checksum is wrong.
QString mitMarke(const LnFertig& f) {
    return lnHex(f.bytes) + (f.pruefsummeOk ? QString() : QStringLiteral("!"));
}

// Reads the first laenge entries of reply slot slot from InBuf and keeps only the low byte of
// each. With laenge 0 the result is the empty string, which receiveIntoTheGlobals uses as the
// expectation for a slot that no message reaches.
QString slotHex(int slot, int laenge) {
    LnBytes b;
    for (int i = 0; i < laenge; ++i)
        b.push_back(uint8_t(InBuf[size_t(slot)][size_t(i)]));
    return lnHex(b);
}

// Entries every reply slot holds before a receive table row runs: a slot
// that no sound message of its kind reaches keeps them.
constexpr int16_t Vorher = 0x11;

} // namespace

class TestLnRahmen : public QObject {
    Q_OBJECT

private slots:
    // Resets the receive globals before every test, so a partial message left by one test's stream
    // cannot change where the next test's stream starts.
    void init() { LnEmpfangZuruecksetzen(); }
    // The hooks are lambdas that capture the test's local lists by reference. Clearing them here
    // keeps a later empfangByte from calling into a test function that has already returned.
    void cleanup() {
        AufrufDecodeLnMes = nullptr;
        AufrufGetAdrFromLN = nullptr;
        LnEmpfangZuruecksetzen();
    }

    // Hex text is upper case, with one space between bytes and no trailing space; no bytes give an
    // empty string.
    void hexText() {
        QCOMPARE(lnHex(bytes(QStringLiteral("b0 01 30 7e"))), QStringLiteral("B0 01 30 7E"));
        QCOMPARE(lnHex(LnBytes{}), QString());
    }

    // The rows follow the LocoNet rule that the checksum is the complement of the XOR of all other
    // bytes. For example, B0 ^ 01 ^ 30 = 81, which complemented is 7E; with no bytes the XOR is 00
    // and the checksum is FF.
    void checksum_data() {
        QTest::addColumn<QString>("ohneLetztes");
        QTest::addColumn<QString>("pruefsumme");
        QTest::newRow("switch request") << "B0 01 30"
                                        << "7E";
        QTest::newRow("two-byte message") << "81"
                                          << "7E";
        QTest::newRow("long acknowledge") << "B4 6D 7F"
                                          << "59";
        QTest::newRow("session start, packed") << "ED 0F 08 05 00 21 41 68 03 00 00 0C 00 00"
                                               << "17";
        QTest::newRow("session end, packed") << "E5 0F 08 05 00 21 01 68 03 00 00 0C 00 40"
                                             << "1F";
        QTest::newRow("nothing") << ""
                                 << "FF";
    }
    // lnMitPruefsumme must append exactly the byte that lnPruefsumme gives. trimmed() drops the
    // leading space of the expected text in the empty row, where the whole message is just "FF".
    void checksum() {
        QFETCH(QString, ohneLetztes);
        QFETCH(QString, pruefsumme);
        const LnBytes m = bytes(ohneLetztes);
        QCOMPARE(lnHex(LnBytes{lnPruefsumme(m)}), pruefsumme);
        const LnBytes ganz = lnMitPruefsumme(m);
        QCOMPARE(lnHex(ganz), (ohneLetztes + QLatin1Char(' ') + pruefsumme).trimmed());
        QVERIFY(lnPruefsummeOk(ganz));
    }

    // A message is sound when the XOR of all its bytes, checksum included, is FF, for example B4 ^
    // 6D ^ 7F ^ 59 = FF. Changing any one byte breaks this, and an empty message is never sound.
    void checksumOk_data() {
        QTest::addColumn<QString>("nachricht");
        QTest::addColumn<bool>("ok");
        QTest::newRow("sound") << "B4 6D 7F 59" << true;
        QTest::newRow("last byte off by one") << "B4 6D 7F 58" << false;
        QTest::newRow("a data byte changed") << "B4 6D 7E 59" << false;
        QTest::newRow("15 bytes") << "ED 0F 08 05 00 21 41 68 03 00 00 0C 00 00 17" << true;
        QTest::newRow("count byte 2") << "E0 02" << false;
        QTest::newRow("empty") << "" << false;
    }
    void checksumOk() {
        QFETCH(QString, nachricht);
        QFETCH(bool, ok);
        QCOMPARE(lnPruefsummeOk(bytes(nachricht)), ok);
    }

    // Six opcodes each own one reply slot, numbered 0 to 5, with a fixed length. Any other byte,
    // including a data byte with its top bit clear, maps to slot -1, whose length is 0.
    void slotTable_data() {
        QTest::addColumn<int>("opcode");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("laenge");
        QTest::newRow("OPC_LONG_ACK") << 0xB4 << 0 << 4;
        QTest::newRow("OPC_PEER_XFER") << 0xE5 << 1 << 15;
        QTest::newRow("OPC_IMM_PACKET") << 0xED << 2 << 15;
        QTest::newRow("OPC_SL_RD_DATA") << 0xE7 << 3 << 14;
        QTest::newRow("OPC_SW_REQ") << 0xB0 << 4 << 4;
        QTest::newRow("OPC_RECEIVER_REP") << 0xE4 << 5 << 8;
        QTest::newRow("OPC_INPUT_REP has none") << 0xB2 << -1 << 0;
        QTest::newRow("a data byte has none") << 0x34 << -1 << 0;
    }
    // The length is looked up from the slot the opcode gave, so the rows with slot -1 also check
    // that slot -1 has length 0.
    void slotTable() {
        QFETCH(int, opcode);
        QFETCH(int, slot);
        QFETCH(int, laenge);
        QCOMPARE(InBufSlotVon(opcode), slot);
        QCOMPARE(InBufLaengeVon(slot), laenge);
    }

    // Byte 6 becomes PXCT1, which holds in bit k the top bit of byte 7 + k; bytes 7 to 13 lose
    // their top bits, and whatever byte 6 held before is dropped. In "LNCV 200", E8 at byte 7 sets
    // bit 0 and C8 at byte 9 sets bit 2, giving 05, while E8 and C8 become 68 and 48.
    void pxct1_data() {
        QTest::addColumn<QString>("vorher");  // bytes 6..13
        QTest::addColumn<QString>("nachher"); // bytes 6..13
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
    // Packing, pure and through make_pxct1 on the 16-bit entries; and
    // unpacking the packed bytes gives the data bytes back.
    void pxct1() {
        QFETCH(QString, vorher);
        QFETCH(QString, nachher);
        // The six header bytes of an immediate packet make the message 14 bytes long, so the
        // table's bytes land at positions 6 to 13; packing must leave the header as it was.
        const LnBytes kopf = bytes(QStringLiteral("ED 0F 08 05 00 21"));
        LnBytes m = kopf;
        const LnBytes v = bytes(vorher);
        m.insert(m.end(), v.begin(), v.end());

        const LnBytes gepackt = lnMitPxct1(m);
        QCOMPARE(lnHex(std::span(gepackt).subspan(6)), nachher);
        QCOMPARE(lnHex(std::span(gepackt).first(6)), lnHex(kopf));

        // The same data as 16-bit entries, with entries 0 to 5 left at zero. make_pxct1 packs in
        // place and must not write to the header entries.
        std::array<int16_t, 14> e{};
        std::copy(v.begin(), v.end(), e.begin() + 6);
        make_pxct1(e);
        LnBytes ausEintraegen;
        for (int i = 6; i <= 13; ++i)
            ausEintraegen.push_back(uint8_t(e[size_t(i)]));
        QCOMPARE(lnHex(ausEintraegen), nachher);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(e[size_t(i)], int16_t(0));

        // Packing overwrites byte 6's original value, so it cannot come back. Only bytes 7 to 13
        // are compared with the input, while byte 6 stays the packed PXCT1.
        const LnBytes entpackt = lnOhnePxct1(gepackt);
        QCOMPARE(lnHex(std::span(entpackt).subspan(7)), lnHex(std::span(v).subspan(1)));
        QCOMPARE(entpackt[6], gepackt[6]);
    }

    // decode_pxct1 on a reply slot adds 128 for each bit, again on a second call.
    void decodePxct1OnASlot() {
        // Slot 3 gets PXCT1 05, and entries 7 to 13 are set to their own index. Bits 0 and 2 then
        // add 128 to entries 7 and 9, giving 87 and 89. mid(21) skips the first seven bytes, which
        // take three characters each.
        auto& s = InBuf[3];
        s[6] = 0x05;
        for (int k = 7; k <= 13; ++k)
            s[size_t(k)] = int16_t(k);
        decode_pxct1(3);
        QCOMPARE(slotHex(3, 14).mid(21), QStringLiteral("87 08 89 0A 0B 0C 0D"));
        // decode_pxct1 neither clears PXCT1 nor checks the entries, so a second call adds 128
        // again. Entry 7 reaches 7 + 256, which the 16-bit entries can hold, while entry 8, whose
        // bit is clear, stays 8.
        decode_pxct1(3);
        QCOMPARE(s[7], int16_t(7 + 256));
        QCOMPARE(s[8], int16_t(8));
    }

    // The columns op, art, a, wert and erwartet come from lncvNachrichtenTabelle. In the write
    // row, article 4527 (11AF) and value 65535 give top bits in bytes 7, 11 and 12, so PXCT1 is
    // 31. In the read row, a = -1 puts FF in byte 9, packed to 7F under bit 2, while byte 10 is
    // 00.
    void builders_data() {
        lncvNachrichtenTabelle();
        QTest::newRow("write 65535") << "write" << 4527 << 2 << 65535
                                     << "ED 0F 08 05 00 20 31 2F 11 02 00 7F 7F 00 3D";
        QTest::newRow("high byte of a negative value truncates towards 0")
            << "read" << 4527 << -1 << 0 << "ED 0F 08 05 00 21 05 2F 11 7F 00 00 00 00 75";
    }
    // Each message is sound, and the slot assembly takes it whole into the
    // slot of its opcode (the interface echoes what it sends).
    void builders() {
        // Only "on", "off" and "read" pick their own builder; any other op text builds a write
        // message.
        QFETCH(QString, op);
        QFETCH(int, art);
        QFETCH(int, a);
        QFETCH(int, wert);
        QFETCH(QString, erwartet);
        LnBytes m;
        if (op == QLatin1String("on"))
            m = lncvStartNachricht(art, a);
        else if (op == QLatin1String("off"))
            m = lncvEndeNachricht(art, a);
        else if (op == QLatin1String("read"))
            m = lncvLeseNachricht(art, a);
        else
            m = lncvSchreibNachricht(art, a, wert);
        QCOMPARE(lnHex(m), erwartet);
        QVERIFY(lnPruefsummeOk(m));

        // The message is fed in byte by byte. The slot assembler must report nothing until the
        // last byte, then return the whole message in the slot of its opcode.
        LnSlotRahmen r;
        std::optional<LnFertig> f;
        for (size_t i = 0; i < m.size(); ++i) {
            f = r.nimm(m[i]);
            QCOMPARE(f.has_value(), i + 1 == m.size());
        }
        QCOMPARE(f->slot, InBufSlotVon(m[0]));
        QVERIFY(f->pruefsummeOk);
        QCOMPARE(lnHex(f->bytes), erwartet);
    }

    // A stream of bytes, "|" between two reads; what the monitor assembly
    // completes ("!": wrong checksum) and what the slot assembly completes
    // ("slot: bytes").
    void receive_data() {
        // Each row gives the byte stream, then in order the messages the monitor assembler
        // completes and those the slot assembler completes. An empty list means that assembler
        // completes nothing.
        QTest::addColumn<QString>("strom");
        QTest::addColumn<QStringList>("monitor");
        QTest::addColumn<QStringList>("faecher");

        QTest::newRow("bytes before any opcode are ignored")
            << "12 34 7E B0 01 30 7E" << QStringList{"B0 01 30 7E"} << QStringList{"4: B0 01 30 7E"};
        QTest::newRow("long acknowledge")
            << "B4 6D 7F 59" << QStringList{"B4 6D 7F 59"} << QStringList{"0: B4 6D 7F 59"};
        QTest::newRow("wrong checksum")
            << "B4 6D 7F 58" << QStringList{"B4 6D 7F 58!"} << QStringList{"0: B4 6D 7F 58!"};
        QTest::newRow("sound message after a faulty one")
            << "B4 6D 7F 58 B4 6D 7F 59" << QStringList{"B4 6D 7F 58!", "B4 6D 7F 59"}
            << QStringList{"0: B4 6D 7F 58!", "0: B4 6D 7F 59"};
        QTest::newRow("a later message of a kind replaces the earlier")
            << "B4 6D 7F 59 B4 3F 7F 0B" << QStringList{"B4 6D 7F 59", "B4 3F 7F 0B"}
            << QStringList{"0: B4 6D 7F 59", "0: B4 3F 7F 0B"};
        // E4 opens slot 5 for 8 bytes, and B2 ends it without completing it. Since B2 owns no
        // slot, only the monitor takes it, as a four-byte message; the trailing zeros follow no
        // opcode and are dropped.
        QTest::newRow("foreign opcode inside a slot message ends it")
            << "E4 08 00 B2 12 35 6A 00 00 00" << QStringList{"B2 12 35 6A"} << QStringList{};
        QTest::newRow("slot opcode inside a slot message restarts in its slot")
            << "E5 0F 05 00 B4 6D 7F 59" << QStringList{"B4 6D 7F 59"} << QStringList{"0: B4 6D 7F 59"};
        // The monitor trusts the count byte 0E and closes after 14 bytes, whose checksum fails.
        // The slot assembler instead takes the table length 15 for E5, and with its fifteenth
        // byte, 2C, the message is sound.
        QTest::newRow("peer message with another count still fills 15 bytes")
            << "E5 0E 05 00 00 1F 10 2F 11 00 00 0C 00 00 2C"
            << QStringList{"E5 0E 05 00 00 1F 10 2F 11 00 00 0C 00 00!"}
            << QStringList{"1: E5 0E 05 00 00 1F 10 2F 11 00 00 0C 00 00 2C"};
        QTest::newRow("peer message with a wrong checksum")
            << "E5 0F 05 00 00 1F 10 2F 11 00 00 0C 00 00 2E"
            << QStringList{"E5 0F 05 00 00 1F 10 2F 11 00 00 0C 00 00 2E!"}
            << QStringList{"1: E5 0F 05 00 00 1F 10 2F 11 00 00 0C 00 00 2E!"};
        // The monitor closes once it holds as many bytes as the count says, so a count of 2 ends
        // the message right after the count byte.
        QTest::newRow("count byte 2 ends the monitor message at once")
            << "E0 02" << QStringList{"E0 02!"} << QStringList{};
        QTest::newRow("count byte 3") << "E0 03 1C" << QStringList{"E0 03 1C"} << QStringList{};
        QTest::newRow("count byte 0 never completes, the next opcode starts afresh")
            << "E0 00 01 02 03 B0 01 30 7E" << QStringList{"B0 01 30 7E"} << QStringList{"4: B0 01 30 7E"};
        QTest::newRow("count byte 1 never completes")
            << "E0 01 05 06 B4 6D 7F 59" << QStringList{"B4 6D 7F 59"} << QStringList{"0: B4 6D 7F 59"};
        QTest::newRow("two-byte message") << "81 7E" << QStringList{"81 7E"} << QStringList{};
        // Below E0, the length follows from bits 6 and 5 of the opcode: 81 takes two bytes, A0
        // four and C0 six.
        QTest::newRow("four-byte message of no slot")
            << "A0 03 20 7C" << QStringList{"A0 03 20 7C"} << QStringList{};
        QTest::newRow("six-byte message")
            << "C0 01 02 03 04 3B" << QStringList{"C0 01 02 03 04 3B"} << QStringList{};
        QTest::newRow("slot-table read of 14 bytes")
            << "E7 0E 01 02 03 04 05 06 07 08 09 0A 0B 16"
            << QStringList{"E7 0E 01 02 03 04 05 06 07 08 09 0A 0B 16"}
            << QStringList{"3: E7 0E 01 02 03 04 05 06 07 08 09 0A 0B 16"};
        QTest::newRow("receiver report")
            << "E4 08 00 05 12 34 00 30" << QStringList{"E4 08 00 05 12 34 00 30"}
            << QStringList{"5: E4 08 00 05 12 34 00 30"};
        QTest::newRow("echo of an immediate packet")
            << "ED 0F 08 05 00 21 41 68 03 00 00 0C 00 00 17"
            << QStringList{"ED 0F 08 05 00 21 41 68 03 00 00 0C 00 00 17"}
            << QStringList{"2: ED 0F 08 05 00 21 41 68 03 00 00 0C 00 00 17"};
        QTest::newRow("data bytes between messages are ignored")
            << "B0 01 30 7E 12 34 B4 6D 7F 59" << QStringList{"B0 01 30 7E", "B4 6D 7F 59"}
            << QStringList{"4: B0 01 30 7E", "0: B4 6D 7F 59"};
        QTest::newRow("opcode inside a monitor message starts anew")
            << "A0 03 B0 01 30 7E" << QStringList{"B0 01 30 7E"} << QStringList{"4: B0 01 30 7E"};
        // "|" splits the stream into reads, and the assemblers must carry a half-finished message
        // from one read to the next.
        QTest::newRow("message split over two reads")
            << "B0 01 30 7E B4 6D | 7F 59" << QStringList{"B0 01 30 7E", "B4 6D 7F 59"}
            << QStringList{"4: B0 01 30 7E", "0: B4 6D 7F 59"};
        QTest::newRow("peer message split over three reads")
            << "E5 0F 05 00 00 | 1F 10 2F 11 00 00 | 0C 00 00 2D"
            << QStringList{"E5 0F 05 00 00 1F 10 2F 11 00 00 0C 00 00 2D"}
            << QStringList{"1: E5 0F 05 00 00 1F 10 2F 11 00 00 0C 00 00 2D"};
    }
    // The two assemblers as plain values: the state of a message spread over
    // several reads travels with the value.
    void receive() {
        QFETCH(QString, strom);
        QFETCH(QStringList, monitor);
        QFETCH(QStringList, faecher);
        LnMonitorRahmen mon;
        LnSlotRahmen fach;
        QStringList m, f;
        for (const QString& lesen : strom.split(QLatin1Char('|'))) {
            // Each read works on copies, which replace the originals only after the read. The
            // split rows therefore pass only if a copied value carries the partial message with
            // it.
            LnMonitorRahmen monWeiter = mon;
            LnSlotRahmen fachWeiter = fach;
            for (uint8_t b : bytes(lesen)) {
                if (const auto fertig = monWeiter.nimm(b)) m << mitMarke(*fertig);
                if (const auto fertig = fachWeiter.nimm(b))
                    f << QString::number(fertig->slot) + QStringLiteral(": ") + mitMarke(*fertig);
            }
            mon = monWeiter;
            fach = fachWeiter;
        }
        QCOMPARE(m, monitor);
        QCOMPARE(f, faecher);
    }

    // The adapter on the same rows: every monitor message reaches the
    // monitor's decoder in MonBuf; only sound slot messages reach their slot
    // (marker -1, then the hook, with InBufSlot naming it); a slot that none
    // reaches keeps what it held.
    void receiveIntoTheGlobals_data() { receive_data(); }
    void receiveIntoTheGlobals() {
        QFETCH(QString, strom);
        QFETCH(QStringList, monitor);
        QFETCH(QStringList, faecher);
        // Slots 0 to 5 are filled with Vorher and marked -1. This lets a slot that no sound
        // message reaches be told apart from one that got a message, and shows that bytes past a
        // message's length stay untouched.
        for (int s = 0; s <= 5; ++s) {
            for (int i = 0; i < LnSlotLaengeMax; ++i)
                InBuf[size_t(s)][size_t(i)] = Vorher;
            InBuf[size_t(s)][InBufMarker] = -1;
        }
        // With MonitorLaeuft set, the adapter hands every completed monitor message to
        // AufrufDecodeLnMes.
        MonitorLaeuft = true;
        QStringList m, f;
        // The hook reads MonLaenge bytes from MonBuf and uses MonPruefsummeOk for the "!" mark,
        // just as mitMarke does for the assembler.
        AufrufDecodeLnMes = [&m] {
            LnBytes b(MonBuf.begin(), MonBuf.begin() + MonLaenge);
            m << lnHex(b) + (MonPruefsummeOk ? QString() : QStringLiteral("!"));
        };
        // When the slot hook runs, the slot's marker must already be -1, and InBufSlot and
        // InBufLaenge must describe the message just stored.
        AufrufGetAdrFromLN = [&f] {
            QCOMPARE(InBuf[size_t(InBufSlot)][InBufMarker], int16_t(-1));
            f << QString::number(InBufSlot) + QStringLiteral(": ") + slotHex(InBufSlot, InBufLaenge);
        };
        // The adapter keeps a single global state, so splitting into reads makes no difference
        // here and "|" is simply removed.
        for (uint8_t b : bytes(QString(strom).remove(QLatin1Char('|'))))
            empfangByte(b);

        QCOMPARE(m, monitor);
        // Slot messages with a wrong checksum reach neither the hook nor the slot, so only the
        // entries without "!" are expected.
        QStringList gesund;
        for (const QString& z : faecher)
            if (!z.endsWith(QLatin1Char('!'))) gesund << z;
        QCOMPARE(f, gesund);
        // A slot's expectation is the last sound message with its number, or empty if there is
        // none. mid(3) drops the "N: " prefix, which is three characters because slot numbers have
        // one digit. Entries from the message's length up to LnSlotLaengeMax must still hold
        // Vorher.
        for (int s = 0; s <= 5; ++s) {
            QString erwartet = slotHex(s, 0);
            for (const QString& z : gesund)
                if (z.startsWith(QString::number(s) + QLatin1Char(':'))) erwartet = z.mid(3);
            const int n = int(bytes(erwartet).size());
            QCOMPARE(slotHex(s, n), erwartet);
            for (int i = n; i < LnSlotLaengeMax; ++i)
                QCOMPARE(InBuf[size_t(s)][size_t(i)], Vorher);
            QCOMPARE(InBuf[size_t(s)][InBufMarker], int16_t(-1));
        }
    }

    // The assembly state after a stream, in the assemblers and mirrored into
    // the globals: slot "aktiv slot idx laenge", monitor "empfang laenge idx".
    void assemblyState_data() {
        // After E0 alone, the monitor reports length 255 until the count byte arrives. A slot
        // message ended by a foreign opcode keeps its slot, position and length with aktiv 0, and
        // so does a completed one.
        QTest::addColumn<QString>("strom");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("monitor");
        QTest::newRow("program start") << ""
                                       << "0 0 0 0"
                                       << "0 0 0";
        QTest::newRow("before any opcode") << "12 34"
                                           << "0 0 0 0"
                                           << "0 0 0";
        QTest::newRow("inside a peer message") << "E5 0F 05"
                                               << "1 1 3 15"
                                               << "1 15 3";
        QTest::newRow("count byte still to come") << "E0"
                                                  << "0 0 0 0"
                                                  << "1 255 1";
        QTest::newRow("opcode of no slot after a complete one") << "B4 6D 7F 59 B2"
                                                                << "0 0 4 4"
                                                                << "1 4 1";
        QTest::newRow("count byte 0") << "E0 00 01 02"
                                      << "0 0 0 0"
                                      << "1 0 4";
        QTest::newRow("foreign opcode ends a slot message") << "E4 08 00 B2"
                                                            << "0 5 3 8"
                                                            << "1 4 1";
        QTest::newRow("complete") << "B0 01 30 7E"
                                  << "0 4 4 4"
                                  << "0 4 4";
    }
    // The same bytes go to fresh assemblers and to empfangByte. Because init has reset the
    // globals, both start from the program-start state, and the globals must mirror the assemblers
    // field for field.
    void assemblyState() {
        QFETCH(QString, strom);
        QFETCH(QString, slot);
        QFETCH(QString, monitor);
        LnMonitorRahmen mon;
        LnSlotRahmen fach;
        for (uint8_t b : bytes(strom)) {
            mon.nimm(b);
            fach.nimm(b);
            empfangByte(b);
        }
        // Joins the numbers with spaces to match the table's strings.
        const auto text = [](std::initializer_list<int> w) {
            QStringList t;
            for (int x : w)
                t << QString::number(x);
            return t.join(QLatin1Char(' '));
        };
        QCOMPARE(text({fach.aktiv(), fach.slot(), fach.idx(), fach.laenge()}), slot);
        QCOMPARE(text({mon.empfaengt(), mon.laenge(), mon.idx()}), monitor);
        QCOMPARE(text({InBufAktiv, InBufSlot, InBufIdx, InBufLaenge}), slot);
        QCOMPARE(text({MonEmpfang, MonLaenge, MonIdx}), monitor);
    }

    // A count byte of 0 never completes; its bytes must not run past the
    // monitor buffer, and the next message is assembled as usual.
    void monitorBufferNeverOverruns() {
        // After E0 00 the monitor waits for a count it never reaches. The 2000 bytes, masked to 7F
        // or less, contain no opcode to restart it, so after every byte the indices of both the
        // assembler and the adapter are checked against MonBufGroesse.
        MonitorLaeuft = true;
        QStringList m;
        AufrufDecodeLnMes = [&m] {
            LnBytes b(MonBuf.begin(), MonBuf.begin() + MonLaenge);
            m << lnHex(b);
        };
        LnMonitorRahmen mon;
        QStringList pur;
        // Each byte goes first to the plain assembler and then to the adapter, so both bounds are
        // checked after the same byte.
        auto nimm = [&](uint8_t b) {
            if (const auto f = mon.nimm(b)) pur << lnHex(f->bytes);
            QVERIFY(mon.idx() <= MonBufGroesse);
            empfangByte(b);
            QVERIFY(MonIdx <= MonBufGroesse);
        };
        nimm(0xE0);
        nimm(0x00);
        for (int i = 0; i < 2000; ++i)
            nimm(uint8_t(i & 0x7F));
        // By the end of these bytes the assembler must no longer be receiving, and B0 then
        // completes as a fresh message in both the assembler and the adapter.
        QVERIFY(!mon.empfaengt());
        for (uint8_t b : bytes(QStringLiteral("B0 01 30 7E")))
            nimm(b);
        QCOMPARE(pur, QStringList{"B0 01 30 7E"});
        QCOMPARE(m, QStringList{"B0 01 30 7E"});
    }

    // The monitor's decoder is called only while the monitor runs; the slots
    // are filled either way.
    void monitorOnlyWhileRunning() {
        // With MonitorLaeuft off, the decoder hook is never called. Slot 4 still receives B0 01 30
        // 7E, its hook runs, and MonPruefsummeOk is still set for the sound message.
        MonitorLaeuft = false;
        QStringList m;
        QList<int> f;
        AufrufDecodeLnMes = [&m] { m << QStringLiteral("decoded"); };
        AufrufGetAdrFromLN = [&f] { f << InBufSlot; };
        for (uint8_t b : bytes(QStringLiteral("B0 01 30 7E")))
            empfangByte(b);
        QVERIFY(m.isEmpty());
        QCOMPARE(f, QList<int>{4});
        QVERIFY(MonPruefsummeOk);
    }
};

// Runs the test slots under a QCoreApplication, with no GUI needed.
QTEST_GUILESS_MAIN(TestLnRahmen)
#include "test_lnrahmen.moc"
