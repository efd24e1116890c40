/*
 * Builds and reads the LocoNet messages for switching an accessory, asking its state, reporting a
 * feedback input and asking a receiver, and runs the exchanges that send them through the
 * connection's port. The builders take 1-based addresses, and lnMagFeld and lnRmFeld turn the
 * message bytes back into the same numbers. Each exchange first discards the port's pending input.
 * Ask_MagStatus then polls reply slot 0 of InBuf, which the receiving side fills and marks.
 */
#include "loconet/schalten.h"

#include "base/fehler.h"
#include "base/warten.h"
#include "loconet/lncv.h"
#include "loconet/lngrenzen.h"
#include "loconet/lnnachricht.h"
#include "loconet/port.h"

#include <QDeadlineTimer>

namespace {
constexpr uint8_t MagAntwortKennung = 0x3C; // byte 1 of the acknowledge of OPC_SW_STATE
constexpr uint8_t AntwortGruen = 0x30;
constexpr uint8_t AntwortRot = 0x50;
constexpr uint8_t BitAn = 0x10;
constexpr uint8_t BitRichtung = 0x20;
constexpr uint8_t BitRmImmer = 0x40;
constexpr uint8_t BitRmBelegt = 0x10;
constexpr uint8_t ZidoLaenge = 0x08;
constexpr uint8_t ZidoAbfrageArt = 0x01;
constexpr uint8_t ZidoAdressMarke = 0x20;

// Low seven bits of a 0-based accessory address; sw2 gives bits 7 to 10, which share their byte
// with the direction and on bits. Address 300 is sent as a = 299, so sw1 is 43 and sw2 is 2.
uint8_t sw1(int32_t a) {
    return uint8_t(a & 0x7F);
}
uint8_t sw2(int32_t a) {
    return uint8_t((a / 128) & 0x0F);
}

// Sends the message (without its checksum, which send appends).
void senden(const LnBytes& m, int32_t& err) {
    // The last byte of m, its checksum, is not copied, and at most 14 bytes go into OutBuf.
    std::array<int16_t, 14> out{};
    for (size_t i = 0; i + 1 < m.size() && i < out.size(); ++i)
        out[i] = m[i];
    OutBuf = out;
    send(OutBuf, int(m.size()) - 2, err);
}

// Clears the opcode byte and the marker of reply slots 0 to 2, so a reply left over from an
// earlier try is not taken for a fresh one.
void slotsLeeren() {
    for (int s = 0; s <= 2; ++s) {
        InBuf[size_t(s)][0] = 0;
        InBuf[size_t(s)][InBufMarker] = 0;
    }
}
} // namespace

LnBytes lnMagAbfrage(int32_t addr) {
    const int32_t a = addr - 1;
    const uint8_t m[] = {uint8_t(OPC_SW_STATE), sw1(a), sw2(a)};
    return lnMitPruefsumme(m);
}

LnBytes lnMagSchalten(int32_t addr, int32_t state, bool an) {
    const int32_t a = addr - 1;
    const uint8_t m[] = {uint8_t(OPC_SW_REQ), sw1(a),
                         uint8_t(sw2(a) + (state ? BitRichtung : 0) + (an ? BitAn : 0))};
    return lnMitPruefsumme(m);
}

// The address's lowest bit goes to the direction bit, bits 1 to 7 go to byte 1 and bits 8 to 11 go
// to byte 2's low nibble. For address 300, a = 299, so byte 1 is 21 and byte 2 is 0x40 + 0x20 + 1,
// plus 0x10 when occupied. lnRmFeld gives 21·2 + 1 + 256 + 1 = 300.
LnBytes lnRueckmeldung(int32_t addr, int32_t state) {
    const int32_t a = addr - 1;
    const uint8_t m[] = {
        uint8_t(OPC_INPUT_REP), uint8_t((a / 2) & 0x7F),
        uint8_t(BitRmImmer + ((a & 1) ? BitRichtung : 0) + (state ? BitRmBelegt : 0) + ((a / 256) & 0x0F))};
    return lnMitPruefsumme(m);
}

// Unlike the accessory messages, the address is sent as it is, without subtracting one. Address
// 300 gives the bytes 0x22 and 44, and lnEmpfaengerAdresse turns them back into 2·128 + 44 = 300.
LnBytes lnZidoAbfrage(int32_t addr) {
    const uint8_t m[] = {uint8_t(OPC_RECEIVER_REP),
                         ZidoLaenge,
                         ZidoAbfrageArt,
                         uint8_t(ZidoAdressMarke + ((addr / 128) & 0x1F)),
                         uint8_t(addr & 0x7F),
                         0,
                         0};
    return lnMitPruefsumme(m);
}

bool lnIstMagAntwort(std::span<const uint8_t> m) {
    return m.size() >= 3 && m[0] == OPC_LONG_ACK && m[1] == MagAntwortKennung;
}

std::optional<int32_t> lnMagAntwortZustand(std::span<const uint8_t> m) {
    if (!lnIstMagAntwort(m)) return std::nullopt;
    if (m[2] == AntwortGruen) return MagGruen;
    if (m[2] == AntwortRot) return MagRot;
    return std::nullopt;
}

std::optional<LnMagFeld> lnMagFeld(std::span<const uint8_t> m) {
    if (m.size() < 3 || (m[0] != OPC_SW_REQ && m[0] != OPC_SW_STATE)) return std::nullopt;
    LnMagFeld f;
    f.addr = (m[1] & 0x7F) + (m[2] & 0x0F) * 128 + 1;
    f.state = (m[2] & BitRichtung) ? MagGruen : MagRot;
    f.an = (m[2] & BitAn) != 0;
    return f;
}

std::optional<LnRmFeld> lnRmFeld(std::span<const uint8_t> m) {
    if (m.size() < 3 || m[0] != OPC_INPUT_REP) return std::nullopt;
    LnRmFeld f;
    f.addr = (m[1] & 0x7F) * 2 + ((m[2] & BitRichtung) ? 1 : 0) + (m[2] & 0x0F) * 256 + 1;
    f.state = (m[2] & BitRmBelegt) ? 1 : 0;
    return f;
}

int32_t lnEmpfaengerAdresse(uint8_t r1, uint8_t r2) {
    return (r1 & 0x1F) * 128 + (r2 & 0x7F);
}

void Ask_MagStatus(int32_t& addr, int32_t& state, int32_t& err) {
    FEHLER_ORT("LocoNet : Ask_MagStatus");
    Comm1().eingangVerwerfen();
    if (!magAdresseGueltig(addr)) {
        err = FehlerNr::NichtGesendet;
        return;
    }
    // A failed send ends at once with NichtGesendet. Only a missing or foreign reply leads to
    // another try, and after all tries err is KeineAntwort.
    for (int versuch = 0; versuch < LnGrenzen.magVersuche; ++versuch) {
        slotsLeeren();
        senden(lnMagAbfrage(addr), err);
        if (err != FehlerNr::Ok) {
            err = FehlerNr::NichtGesendet;
            return;
        }
        const bool da = Antwort_abwarten(
            [] { return InBuf[0][InBufMarker] == -1 && InBuf[0][0] == OPC_LONG_ACK; }, LnGrenzen.magWarteMs);
        if (!da) continue;
        const uint8_t a[] = {uint8_t(InBuf[0][0]), uint8_t(InBuf[0][1]), uint8_t(InBuf[0][2])};
        if (!lnIstMagAntwort(a)) continue;
        // An acknowledge whose code is neither green nor red still counts as an answer: err is Ok
        // and state keeps the caller's value.
        if (const auto z = lnMagAntwortZustand(a)) state = *z;
        err = FehlerNr::Ok;
        return;
    }
    err = FehlerNr::KeineAntwort;
}

void Ask_Zido(int32_t& addr, int32_t& err) {
    FEHLER_ORT("LocoNet : Ask_Zido");
    // Every slot is cleared completely, not only its opcode and marker. The send's error is passed
    // on unchanged, and no reply is awaited.
    for (auto& s : InBuf)
        s.fill(0);
    Comm1().eingangVerwerfen();
    senden(lnZidoAbfrage(addr), err);
}

void SendMag(int32_t& addr, int32_t& state, int32_t& err) {
    FEHLER_ORT("LocoNet : SendMag");
    Comm1().eingangVerwerfen();
    // Address 0 or 2049 would switch accessory 128 or 1: refused instead.
    if (!magAdresseGueltig(addr)) {
        err = FehlerNr::NichtGesendet;
        return;
    }
    senden(lnMagSchalten(addr, state, true), err);
    if (err != FehlerNr::Ok) {
        err = FehlerNr::NichtGesendet;
        return;
    }
    // After the pause, the same switch goes out with the on bit cleared, and the caller gets the
    // err of that second send.
    delay(LnGrenzen.magPauseMs / 1000.0);
    senden(lnMagSchalten(addr, state, false), err);
}

void SendRM(int32_t& addr, int32_t& state, int32_t& err) {
    FEHLER_ORT("LocoNet : SendRM");
    Comm1().eingangVerwerfen();
    if (!rmAdresseGueltig(addr)) {
        err = FehlerNr::NichtGesendet;
        return;
    }
    senden(lnRueckmeldung(addr, state), err);
}
