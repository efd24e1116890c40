#pragma once
// The short LocoNet operations besides the LNCV sessions: the state query of
// a switch address, the query of the train-identification receivers,
// switching an accessory and a feedback report. The builders and the answer
// parser are pure; the operations send through the message layer. Every
// result is a FehlerNr.

#include "loconet/lnrahmen.h"

#include <cstdint>
#include <optional>

constexpr int OPC_INPUT_REP = 0xB2;
constexpr int OPC_SW_STATE = 0xBC;

constexpr int32_t MagAdresseMin = 1;
constexpr int32_t MagAdresseMax = 2048;
constexpr int32_t RmAdresseMin = 1;
constexpr int32_t RmAdresseMax = 4096;

// MagZustand: the two states of an accessory.
constexpr int32_t MagRot = 0;
constexpr int32_t MagGruen = 1;

constexpr bool magAdresseGueltig(int32_t a) {
    return a >= MagAdresseMin && a <= MagAdresseMax;
}
constexpr bool rmAdresseGueltig(int32_t a) {
    return a >= RmAdresseMin && a <= RmAdresseMax;
}

// The messages with their checksum. `an`: the "on" bit of a switch request.
LnBytes lnMagAbfrage(int32_t addr);
LnBytes lnMagSchalten(int32_t addr, int32_t state, bool an);
LnBytes lnRueckmeldung(int32_t addr, int32_t state);
LnBytes lnZidoAbfrage(int32_t addr);

// The switch state an acknowledge (B4 3C xx ...) reports: MagGruen for 0x30,
// MagRot for 0x50, none for another third byte. `istAntwort` tells whether
// the message answers a state query at all.
bool lnIstMagAntwort(std::span<const uint8_t> m);
std::optional<int32_t> lnMagAntwortZustand(std::span<const uint8_t> m);

// The address and state fields of a switch request (B0), a feedback report
// (B2) and a receiver report (E4 08 ...), as the bus carries them.
struct LnMagFeld {
    int32_t addr = 0;
    int32_t state = 0;
    bool an = false;
};
struct LnRmFeld {
    int32_t addr = 0;
    int32_t state = 0;
};
std::optional<LnMagFeld> lnMagFeld(std::span<const uint8_t> m);
std::optional<LnRmFeld> lnRmFeld(std::span<const uint8_t> m);
int32_t lnEmpfaengerAdresse(uint8_t r1, uint8_t r2);

// The operations. An address outside its range is refused (err
// NichtGesendet) rather than sent with its bits cut off.
void Ask_MagStatus(int32_t& addr, int32_t& state, int32_t& err);
void Ask_Zido(int32_t& addr, int32_t& err);
void SendMag(int32_t& addr, int32_t& state, int32_t& err);
void SendRM(int32_t& addr, int32_t& state, int32_t& err);
