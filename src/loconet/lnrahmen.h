#pragma once
// LocoNet framing as pure functions and plain values: the checksum, the
// slot table, the PXCT1 byte, the builders of the messages the program sends,
// and the two byte-by-byte assemblers of the receive path. Nothing here
// touches a port or a global; lnnachricht.h puts these pieces behind the
// message layer's globals (OutBuf, InBuf, MonBuf) and routines (send,
// empfang, make_pxct1, decode_pxct1).

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Bytes of one message as they go over the wire.
using LnBytes = std::vector<uint8_t>;

// Opcodes of the reply slots.
constexpr int OPC_SW_REQ = 0xB0;
constexpr int OPC_LONG_ACK = 0xB4;
constexpr int OPC_RECEIVER_REP = 0xE4;
constexpr int OPC_PEER_XFER = 0xE5;
constexpr int OPC_SL_RD_DATA = 0xE7;
constexpr int OPC_IMM_PACKET = 0xED;

// Capacity of the monitor assembly (MonBuf has as many entries).
constexpr int MonBufGroesse = 513;
// Longest message of the slot table.
constexpr int LnSlotLaengeMax = 15;

// ---- Checksum -----------------------------------------------------------

// The checksum of a message whose checksum byte is still missing: 0xFF
// exclusive-or all the given bytes. The one checksum of the program.
uint8_t lnPruefsumme(std::span<const uint8_t> ohneLetztes);
// A complete message (checksum as last byte) is sound: its last byte is the
// checksum of the others. An empty message is not.
bool lnPruefsummeOk(std::span<const uint8_t> nachricht);
// The message with its checksum appended.
LnBytes lnMitPruefsumme(std::span<const uint8_t> ohneLetztes);

// Hex text "B0 01 30 7E" of bytes, for traces and tests.
QString lnHex(std::span<const uint8_t> b);

// ---- Slot table ---------------------------------------------------------

// Slot of an opcode, -1 when it has none; the fixed length of a slot's
// message, checksum included (0 for a slot without a kind).
int InBufSlotVon(int opcode);
int InBufLaengeVon(int slot);

// ---- PXCT1 --------------------------------------------------------------

// Bit k of PXCT1 (byte 6) carries bit 7 of data byte 7 + k: 0x80 when set.
constexpr int pxct1Bit7(int pxct1, int k) {
    return (pxct1 >> k) & 1 ? 0x80 : 0;
}
// The message (at least 14 bytes) with bit 7 of bytes 7..13 moved into
// byte 6 and cleared there; whatever byte 6 held is replaced.
LnBytes lnMitPxct1(LnBytes m);
// The message (at least 14 bytes) with bit 7 of bytes 7..13 restored from
// byte 6, which stays as it is.
LnBytes lnOhnePxct1(LnBytes m);

// ---- Builders -----------------------------------------------------------

// The four LNCV session messages, complete with PXCT1 and checksum (15
// bytes). Multi-byte fields go low byte first; the low byte is the value AND
// 0xFF, the high byte (value / 256, truncated) AND 0xFF.
LnBytes lncvNachricht(int opcode, int byte5, int32_t artikel, int32_t wert9, int32_t wert11, int kennung);
LnBytes lncvStartNachricht(int32_t artikel, int32_t adresse);                // Prog_On
LnBytes lncvEndeNachricht(int32_t artikel, int32_t adresse);                 // Prog_Off
LnBytes lncvLeseNachricht(int32_t artikel, int32_t nummer);                  // Read_Lncv
LnBytes lncvSchreibNachricht(int32_t artikel, int32_t nummer, int32_t wert); // Prog_Lncv

// ---- Receive assemblers -------------------------------------------------

// A message an assembler has just completed. `bytes` points into the
// assembler and holds until its next byte.
struct LnFertig {
    std::span<const uint8_t> bytes;
    bool pruefsummeOk = false;
    int slot = -1; // slot assembly only
};

// The monitor assembly: every message on the bus, its length taken from the
// opcode (2, 4, 6) or, for 0xE0 to 0xFF, from the count byte. Any byte with
// bit 7 set starts a new message, dropping one that is not complete; bytes
// before the first opcode are ignored. A count byte of 0 or 1 never
// completes: its bytes are kept until the next opcode or until the capacity
// is full, when the message is dropped.
class LnMonitorRahmen {
public:
    std::optional<LnFertig> nimm(uint8_t b);

    // The assembly state (mirrored into MonLaenge, MonIdx, MonEmpfang):
    // the expected length (255 until the count byte), the bytes stored, and
    // whether a message is being assembled.
    int laenge() const { return m_laenge; }
    int idx() const { return m_idx; }
    bool empfaengt() const { return m_empfang; }

private:
    std::array<uint8_t, MonBufGroesse> m_buf{};
    int m_laenge = 0;
    int m_idx = 0;
    bool m_empfang = false;
};

// The slot assembly: only the opcodes of the slot table start a message,
// which then takes the slot's fixed number of bytes (the count byte is not
// consulted). Any other byte with bit 7 set ends a message being filled.
// A completed message is reported with its slot whether its checksum holds
// or not; the caller decides what a faulty one is worth.
class LnSlotRahmen {
public:
    std::optional<LnFertig> nimm(uint8_t b);

    // The assembly state (InBufAktiv, InBufSlot, InBufIdx, InBufLaenge):
    // slot is the one being filled or completed last.
    bool aktiv() const { return m_aktiv; }
    int slot() const { return m_slot; }
    int idx() const { return m_idx; }
    int laenge() const { return m_laenge; }

private:
    std::array<uint8_t, LnSlotLaengeMax> m_neu{};
    bool m_aktiv = false;
    int m_slot = 0;
    int m_idx = 0;
    int m_laenge = 0;
};
