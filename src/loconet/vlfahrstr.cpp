/*
 * Runs private request and answer exchanges with the command station's route memory. Each
 * operation fills OutBuf with a fixed request, packs it, sends it and waits until a reply slot of
 * InBuf holds a matching message; austausch repeats this up to LnGrenzen.vlVersuche times. Read
 * operations unpack the reply with decode_pxct1 before taking fields from it. Each body runs
 * inside abgesichert, and when that reports failure, Fehler becomes NichtGesendet.
 */
#include "loconet/vlfahrstr.h"

#include "base/fehler.h"
#include "base/warten.h"
#include "loconet/lncv.h"
#include "loconet/lngrenzen.h"
#include "loconet/lnnachricht.h"
#include "loconet/port.h"
#include "routes/vlfs.h"

namespace {

// Alles zeroes every reply slot and drops pending input before each try; Marker clears only byte 0
// and the marker of slots 0..2.
enum class Leeren { Alles, Marker };

// Bytes 0..13 of a request as tabled; bytes 7..13 before packing.
void fuelleOutBuf(int befehl, int b7, int b8, int b9, int b10) {
    OutBuf.fill(0);
    OutBuf[0] = OPC_IMM_PACKET;
    OutBuf[1] = 0x0F;
    OutBuf[2] = 0x01;
    OutBuf[3] = VLKennung1;
    OutBuf[4] = VLKennung2;
    OutBuf[5] = int16_t(befehl);
    OutBuf[7] = int16_t(b7);
    OutBuf[8] = int16_t(b8);
    OutBuf[9] = int16_t(b9);
    OutBuf[10] = int16_t(b10);
    // Packs bytes 7..13, so it must run after they are set.
    make_pxct1(OutBuf);
}

void leereSlots(Leeren wie) {
    if (wie == Leeren::Alles)
        for (auto& s : InBuf)
            s.fill(0);
    for (int s = 0; s <= 2; ++s) {
        if (wie == Leeren::Marker) InBuf[size_t(s)][0] = 0;
        InBuf[size_t(s)][InBufMarker] = 0;
    }
}

// One exchange: up to vlVersuche tries of request and wait until `antwort`
// holds. Fehler 0 answered, 2 none, 1 (or send's code) not sent.
template <typename Fuellen, typename Antwort>
void austausch(Leeren wie, Fuellen fuellen, int slot, int opcode, Antwort antwort, int32_t& Fehler) {
    // In Marker mode pending input is dropped once, before the first try; later tries only reset
    // the slot markers.
    if (wie == Leeren::Marker) Comm1().eingangVerwerfen();
    const auto& s = InBuf[size_t(slot)];
    for (int versuch = 0; versuch < LnGrenzen.vlVersuche; ++versuch) {
        fuellen();
        leereSlots(wie);
        if (wie == Leeren::Alles) Comm1().eingangVerwerfen();
        send(OutBuf, 13, Fehler);
        if (Fehler != 0) return;
        // A slot counts as answered when its marker is -1, its byte 0 is the expected opcode,
        // EigeneNachricht(slot) is false and the caller's check holds.
        if (Antwort_abwarten(
                [&] { return s[InBufMarker] == -1 && s[0] == opcode && !EigeneNachricht(slot) && antwort(); },
                LnGrenzen.vlWarteMs))
            return;
    }
    // Reached only when every try timed out.
    Fehler = FehlerNr::KeineAntwort;
}

} // namespace

void Read_VL1FS(int32_t Nr, int32_t Idx, int32_t& Adr, int32_t& Stat, int32_t& Fehler) {
    const bool ok = abgesichert(QStringLiteral("Fahrstr : Read_VL1FS"), [&] {
        FEHLER_ORT("Fahrstr : Read_VL1FS");
        austausch(
            Leeren::Alles, [&] { fuelleOutBuf(VLBefehlLesen, Nr, Idx, 0, 0); }, 1, OPC_PEER_XFER,
            [] { return true; }, Fehler);
        if (Fehler != FehlerNr::Ok) return;
        decode_pxct1(1);
        const auto& s = InBuf[1];
        // Bit 7 of byte 9 is the state, its low seven bits the high address byte: bytes 0x83 and
        // 0x2A give address 3*256+42 = 810, state 1.
        int32_t adr = (s[9] & 0x7F) * 256 + s[10];
        int32_t stat = s[9] / 128;
        // An address above VL1AdresseMax is read as an empty entry.
        if (adr > VL1AdresseMax) adr = stat = 0;
        Adr = adr;
        Stat = stat;
    });
    if (!ok) Fehler = FehlerNr::NichtGesendet;
}

void Prog_VL1FS(int32_t Nr, int32_t Idx, int32_t Adr, int32_t Stat, int32_t& Fehler) {
    const bool ok = abgesichert(QStringLiteral("Fahrstr : Prog_VL1FS"), [&] {
        FEHLER_ORT("Fahrstr : Prog_VL1FS");
        austausch(
            Leeren::Marker,
            [&] { fuelleOutBuf(VLBefehlSchreiben, Nr, Idx, Stat * 128 + ((Adr / 256) & 0x7F), Adr & 0xFF); },
            0, OPC_LONG_ACK, [] { return true; }, Fehler);
        // Only 0x7F in byte 2 of the acknowledge counts as accepted.
        if (Fehler == FehlerNr::Ok && InBuf[0][2] != 0x7F) Fehler = FehlerNr::Abgelehnt;
    });
    if (!ok) Fehler = FehlerNr::NichtGesendet;
}

void Read_VL_SN(double& SN, int32_t& Fehler) {
    const bool ok = abgesichert(QStringLiteral("Fahrstr : Read_VL_SN"), [&] {
        FEHLER_ORT("Fahrstr : Read_VL_SN");
        // A message of another kind in the slot is not the answer: the
        // exchange waits on for one that carries the serial number.
        austausch(
            Leeren::Alles, [] { fuelleOutBuf(VLBefehlSeriennr, 0, 0, 0, 0); }, 1, OPC_PEER_XFER,
            [] { return InBuf[1][5] == VLSeriennrAntwort; }, Fehler);
        if (Fehler != FehlerNr::Ok) return;
        decode_pxct1(1);
        double sn = 0;
        // Five bytes of two decimal digits each: 0x12 0x34 0x56 0x78 0x90 give 1234567890.
        for (int i = 0; i <= 4; ++i) {
            const int b = InBuf[1][size_t(7 + i)];
            sn = sn * 100 + (b >> 4) * 10 + (b & 0x0F);
        }
        SN = sn;
    });
    if (!ok) Fehler = FehlerNr::NichtGesendet;
}
