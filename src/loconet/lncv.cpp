/*
 * Runs the LNCV session steps over the bus: each step puts its message into OutBuf and sends it.
 * Start, read and write then wait for a matching reply slot in InBuf, retrying up to a limit from
 * LnGrenzen. Start and read replies arrive as peer transfers in slot 1, and their high bits,
 * carried in PXCT1, are restored before the words are compared. A write is answered by a long
 * acknowledge in slot 0. Every step runs inside abgesichert, and a failure there ends as
 * NichtGesendet.
 */
#include "loconet/lncv.h"

#include "base/fehler.h"
#include "base/globals.h"
#include "base/warten.h"
#include "loconet/lngrenzen.h"
#include "loconet/lnnachricht.h"
#include "loconet/port.h"

namespace {

int lo(int32_t v) {
    return v & 0xFF;
}
int hi(int32_t v) {
    // For example, 0x1234 gives hi 0x12 and lo 0x34.
    return (v / 256) & 0xFF;
}

// The message goes into OutBuf without its checksum, which send appends.
void fuelleOutBuf(const LnBytes& nachricht) {
    // Testing i + 1 < size rather than i < size - 1 keeps an empty message from wrapping the
    // unsigned bound.
    for (size_t i = 0; i + 1 < nachricht.size(); ++i)
        OutBuf[i] = int16_t(nachricht[i]);
}

void leereInBuf() {
    for (auto& s : InBuf)
        s.fill(0);
}

void leereMarker() {
    // Only the opcode and marker of slots 0..2 are cleared; the rest of an old reply stays but can
    // no longer match warteAufSlot.
    for (int s = 0; s <= 2; ++s) {
        InBuf[size_t(s)][0] = 0;
        InBuf[size_t(s)][InBufMarker] = 0;
    }
}

// False when no answer came in time, or the device went away meanwhile (the
// next try's send then fails at once).
bool warteAufSlot(int slot, int opcode, int ms, int byte1 = -1) {
    const auto& s = InBuf[size_t(slot)];
    auto da = [&] {
        // A slot counts once its marker is -1, its opcode matches, byte 1 matches when one was
        // asked for, and EigeneNachricht(slot) is false.
        return s[InBufMarker] == -1 && s[0] == opcode && (byte1 < 0 || s[1] == byte1) &&
               !EigeneNachricht(slot);
    };
    return Antwort_abwarten(da, ms);
}

// The article code of an answer in slot 1, with its bit 7 restored from
// PXCT1, equals the one asked for.
bool gleicherArtikel(int32_t art) {
    const auto& s = InBuf[1];
    // PXCT1 bit 0 holds bit 7 of byte 7 and bit 1 holds bit 7 of byte 8; for example, s[7] = 0x10
    // with PXCT1 bit 0 set gives 0x90.
    const int l = s[7] + ((s[6] & 0x01) ? 128 : 0);
    const int h = s[8] + ((s[6] & 0x02) ? 128 : 0);
    return l == lo(art) && h == hi(art);
}

void ergaenzeBits(int von, int bis) {
    auto& s = InBuf[1];
    for (int k = von; k <= bis; ++k)
        if (s[6] & (1 << (k - 7))) s[size_t(k)] = int16_t(s[size_t(k)] + 128);
}

int wort(int nieder) {
    // Low byte first: bytes 0x34 and 0x12 give 0x1234.
    return InBuf[1][size_t(nieder + 1)] * 256 + InBuf[1][size_t(nieder)];
}

void sende(int32_t& err) {
    send(OutBuf, 13, err);
}

} // namespace

void Prog_On(int32_t art, int32_t addr, int32_t& err) {
    const bool ok = abgesichert(QStringLiteral("LocoNet : Prog_On"), [&] {
        FEHLER_ORT("LocoNet : Prog_On");
        // Stale input is dropped once before the attempts; each attempt also clears all of InBuf,
        // so an old reply cannot match.
        Comm1().eingangVerwerfen();
        for (int versuch = 0; versuch < LnGrenzen.progOnVersuche; ++versuch) {
            fuelleOutBuf(lncvStartNachricht(art, addr));
            leereInBuf();
            sende(err);
            if (err != 0) {
                err = FehlerNr::NichtGesendet;
                return;
            }
            // No matching reply within the wait, or a reply for another article code, just leads
            // to the next attempt.
            if (!warteAufSlot(1, OPC_PEER_XFER, LnGrenzen.progOnWarteMs)) continue;
            if (!gleicherArtikel(art)) continue;
            ergaenzeBits(9, 10);
            // A start reply must carry LNCV number 0 in bytes 9-10; any other reply costs a new
            // attempt.
            if (int16_t(wort(9)) != 0) continue;
            ergaenzeBits(11, 12);
            // With JedesModul, any module address in bytes 11-12 is accepted; otherwise it must
            // equal addr.
            if (addr == JedesModul || wort(11) == addr) {
                err = FehlerNr::Ok;
                return;
            }
        }
        err = FehlerNr::KeineAntwort;
    });
    // When abgesichert reports failure, err becomes NichtGesendet, whatever it held before.
    if (!ok) err = FehlerNr::NichtGesendet;
}

void Prog_Off(int32_t art, int32_t addr, int32_t& err) {
    const bool ok = abgesichert(QStringLiteral("LocoNet : Prog_Off"), [&] {
        FEHLER_ORT("LocoNet : Prog_Off");
        Comm1().eingangVerwerfen();
        // Sent once with no wait for a reply, so err is only the send result.
        fuelleOutBuf(lncvEndeNachricht(art, addr));
        sende(err);
    });
    if (!ok) err = FehlerNr::NichtGesendet;
}

void Read_Lncv(int32_t art, int32_t n, int32_t& value, int32_t& err) {
    const bool ok = abgesichert(QStringLiteral("LocoNet : Read_Lncv"), [&] {
        FEHLER_ORT("LocoNet : Read_Lncv");
        for (int versuch = 0; versuch < LnGrenzen.lncvVersuche; ++versuch) {
            fuelleOutBuf(lncvLeseNachricht(art, n));
            leereInBuf();
            // Unlike Prog_On, input is dropped on every attempt, after InBuf is cleared.
            Comm1().eingangVerwerfen();
            sende(err);
            if (err != 0) {
                err = FehlerNr::NichtGesendet;
                return;
            }
            if (!warteAufSlot(1, OPC_PEER_XFER, LnGrenzen.lncvWarteMs)) continue;
            if (!gleicherArtikel(art)) continue;
            ergaenzeBits(9, 10);
            // The reply must name LNCV n; otherwise another attempt is made.
            if (int16_t(wort(9)) != n) continue;
            ergaenzeBits(11, 12);
            // value is written only here, so on failure it keeps what it held.
            value = wort(11);
            err = FehlerNr::Ok;
            return;
        }
        err = FehlerNr::KeineAntwort;
    });
    if (!ok) err = FehlerNr::NichtGesendet;
}

void Prog_Lncv(int32_t art, int32_t n, int32_t value, int32_t& err) {
    const bool ok = abgesichert(QStringLiteral("LocoNet : Prog_Lncv"), [&] {
        FEHLER_ORT("LocoNet : Prog_Lncv");
        if (value < -32768 || value > 32767) wirf(Fehlernummer::Ueberlauf, QStringLiteral("Überlauf"));
        // The model's signed value goes out as its unsigned 16-bit pattern.
        const int32_t wert = Int_to_Unsig(int16_t(value));
        Comm1().eingangVerwerfen();
        for (int versuch = 0; versuch < LnGrenzen.lncvVersuche; ++versuch) {
            fuelleOutBuf(lncvSchreibNachricht(art, n, wert));
            // Only the opcode and marker of the slots are cleared here, and input is dropped once
            // before the first attempt.
            leereMarker();
            sende(err);
            if (err != 0) {
                err = FehlerNr::NichtGesendet;
                return;
            }
            // Only the acknowledge of an immediate packet answers our write.
            if (warteAufSlot(0, OPC_LONG_ACK, LnGrenzen.lncvWarteMs, OPC_IMM_PACKET & 0x7F)) {
                // Byte 2 of the acknowledge equal to 0x7F means accepted; any other value gives
                // Abgelehnt.
                err = InBuf[0][2] == 0x7F ? FehlerNr::Ok : FehlerNr::Abgelehnt;
                return;
            }
        }
        err = FehlerNr::KeineAntwort;
    });
    if (!ok) err = FehlerNr::NichtGesendet;
}
