/*
 * Implements LocoNet framing without touching a port: the XOR checksum, a table mapping reply
 * opcodes to slot and length, PXCT1 packing of bytes 7..13, builders for the LNCV session
 * messages, and two byte-driven assemblers. Builders lay out the fields, move bit 7 into PXCT1 and
 * append the checksum last, so the checksum covers the packed bytes. Each assembler keeps its
 * partial message between calls to nimm. Once the expected length is reached, it hands back a span
 * into its own buffer.
 */
#include "loconet/lnrahmen.h"

#include <QByteArray>

namespace {

// One reply kind: its opcode, its InBuf slot and its fixed length including the checksum.
struct SlotArt {
    int opcode;
    int slot;
    int laenge;
};
constexpr SlotArt SlotTabelle[] = {
    {OPC_LONG_ACK, 0, 4},    {OPC_PEER_XFER, 1, 15}, {OPC_IMM_PACKET, 2, 15},
    {OPC_SL_RD_DATA, 3, 14}, {OPC_SW_REQ, 4, 4},     {OPC_RECEIVER_REP, 5, 8},
};

// Length of a monitor message from its opcode; 255: the count byte tells.
int monitorLaenge(uint8_t opcode) {
    // Example: 0x83 gives 2, 0xB4 gives 4, 0xC1 gives 6, and 0xE5 gives 255 until the count byte
    // arrives.
    return opcode < 0xA0 ? 2 : opcode < 0xC0 ? 4 : opcode < 0xE0 ? 6 : 255;
}

uint8_t lo(int32_t v) {
    return uint8_t(v & 0xFF);
}
uint8_t hi(int32_t v) {
    return uint8_t((v / 256) & 0xFF);
}

} // namespace

uint8_t lnPruefsumme(std::span<const uint8_t> ohneLetztes) {
    // Example: B0 01 30 gives 0xFF ^ 0xB0 = 0x4F, then ^ 0x01 = 0x4E, then ^ 0x30 = 0x7E.
    uint8_t x = 0xFF;
    for (uint8_t b : ohneLetztes)
        x ^= b;
    return x;
}

bool lnPruefsummeOk(std::span<const uint8_t> nachricht) {
    return !nachricht.empty() && lnPruefsumme(nachricht.first(nachricht.size() - 1)) == nachricht.back();
}

LnBytes lnMitPruefsumme(std::span<const uint8_t> ohneLetztes) {
    LnBytes m(ohneLetztes.begin(), ohneLetztes.end());
    m.push_back(lnPruefsumme(ohneLetztes));
    return m;
}

QString lnHex(std::span<const uint8_t> b) {
    const QByteArray roh(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
    return QString::fromLatin1(roh.toHex(' ').toUpper());
}

int InBufSlotVon(int opcode) {
    for (const auto& s : SlotTabelle)
        if (s.opcode == opcode) return s.slot;
    return -1;
}

int InBufLaengeVon(int slot) {
    for (const auto& s : SlotTabelle)
        if (s.slot == slot) return s.laenge;
    return 0;
}

LnBytes lnMitPxct1(LnBytes m) {
    // Shorter messages come back unchanged, so byte 6 and bytes 7..13 are only touched when they
    // exist.
    if (m.size() < 14) return m;
    m[6] = 0;
    for (int k = 0; k <= 6; ++k) {
        uint8_t& d = m[size_t(7 + k)];
        // Example: byte 9 = 0x85 sets bit 2 of byte 6 and becomes 0x05.
        if (d & 0x80) m[6] = uint8_t(m[6] | (1 << k));
        d &= 0x7F;
    }
    return m;
}

LnBytes lnOhnePxct1(LnBytes m) {
    if (m.size() < 14) return m;
    for (int k = 0; k <= 6; ++k)
        m[size_t(7 + k)] = uint8_t(m[size_t(7 + k)] | pxct1Bit7(m[6], k));
    return m;
}

LnBytes lncvNachricht(int opcode, int byte5, int32_t artikel, int32_t wert9, int32_t wert11, int kennung) {
    // Bytes 0 to 6 (PXCT1 still empty), then D1 to D7: three fields low
    // byte first and the flag byte.
    LnBytes m = {uint8_t(opcode), 0x0F, 0x08, 0x05, 0x00, uint8_t(byte5), 0x00};
    // Example: artikel 200 (0xC8) gives bytes C8 00; PXCT1 packing then turns byte 7 into 0x48 and
    // sets bit 0 of byte 6.
    for (const int32_t feld : {artikel, wert9, wert11}) {
        m.push_back(lo(feld));
        m.push_back(hi(feld));
    }
    m.push_back(uint8_t(kennung));
    return lnMitPruefsumme(lnMitPxct1(m));
}

LnBytes lncvStartNachricht(int32_t artikel, int32_t adresse) {
    return lncvNachricht(OPC_IMM_PACKET, 0x21, artikel, 0, adresse, 0x80);
}

LnBytes lncvEndeNachricht(int32_t artikel, int32_t adresse) {
    return lncvNachricht(OPC_PEER_XFER, 0x21, artikel, 0, adresse, 0x40);
}

LnBytes lncvLeseNachricht(int32_t artikel, int32_t nummer) {
    return lncvNachricht(OPC_IMM_PACKET, 0x21, artikel, nummer, 0, 0x00);
}

LnBytes lncvSchreibNachricht(int32_t artikel, int32_t nummer, int32_t wert) {
    return lncvNachricht(OPC_IMM_PACKET, 0x20, artikel, nummer, wert, 0x00);
}

std::optional<LnFertig> LnMonitorRahmen::nimm(uint8_t b) {
    if (b & 0x80) {
        m_laenge = monitorLaenge(b);
        m_empfang = true;
        m_idx = 0;
    }
    if (!m_empfang) return std::nullopt;
    if (m_idx >= MonBufGroesse) {
        // A count byte of 0 or 1 never completes; rather than run past the
        // buffer the message is dropped and the next opcode starts afresh.
        m_empfang = false;
        return std::nullopt;
    }
    m_buf[size_t(m_idx)] = b;
    ++m_idx;
    // The count byte is the second byte and replaces the 255 placeholder, so a count of 2
    // completes right here.
    if (m_laenge == 255 && m_idx == 2) m_laenge = b;
    if (m_idx != m_laenge) return std::nullopt;
    m_empfang = false;
    const std::span<const uint8_t> m(m_buf.data(), size_t(m_laenge));
    return LnFertig{m, lnPruefsummeOk(m)};
}

std::optional<LnFertig> LnSlotRahmen::nimm(uint8_t b) {
    if (b & 0x80) {
        // Every opcode ends the message being filled; only the slot kinds start one.
        m_aktiv = false;
        const int slot = InBufSlotVon(b);
        if (slot >= 0) {
            m_slot = slot;
            m_laenge = InBufLaengeVon(slot);
            m_idx = 0;
            m_aktiv = true;
        }
    }
    if (!m_aktiv) return std::nullopt;
    // m_neu holds 15 bytes, the longest table length, and m_idx stops at m_laenge, so the write
    // stays in range.
    m_neu[size_t(m_idx)] = b;
    ++m_idx;
    if (m_idx < m_laenge) return std::nullopt;
    // m_slot is kept after completion, so slot() still names the slot just filled.
    m_aktiv = false;
    const std::span<const uint8_t> m(m_neu.data(), size_t(m_laenge));
    return LnFertig{m, lnPruefsummeOk(m), m_slot};
}
