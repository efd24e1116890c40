#pragma once
// Decoding the switch requests and receiver reports the receive path has
// just put into a reply slot. In the address view an address received from
// the bus is offered for assignment with the mouse; in the monitor view the
// live plan follows the same messages (livebild.h).

#include <cstdint>
#include <optional>
#include <span>

// The reply slots of the switch request and of the receiver message, and
// the receiver message's type bits in byte 3 (status messages against train
// reports).
constexpr int SlotSwReq = 4;
constexpr int SlotEmpfaenger = 5;
constexpr int EmpfaengerTypMaske = 0x60;
constexpr int EmpfaengerStatus = 0x20;

// What a completed reply slot reports: an accessory switched with the "on"
// bit (the "off" half of a pair is no news), or a receiver's train report
// (status messages, such as the query itself or a block state, are none).
struct LnErfasst {
    enum Art { Magnetartikel, Empfaenger } art = Magnetartikel;
    int32_t adresse = 0;
    int32_t state = 0;     // accessory: MagZustand
    int32_t richtung = -1; // receiver: 0 or 1, -1 when the report carries none
    int32_t wert = 0;      // receiver: the reported train address
};
std::optional<LnErfasst> lnErfassung(int slot, std::span<const int16_t> bytes);

// The hook of the receive path (AufrufGetAdrFromLN): decodes InBuf[InBufSlot];
// in the address view it asks whether to assign the received address, in
// the monitor view it shows the new state on the live plan.
void Get_Adr_from_LN();

// Pointer shapes of the address grid that say which kind of capture waits.
constexpr int ZeigerErfasstMag = 14;  // arrow with question mark
constexpr int ZeigerErfasstEmpf = 10; // up arrow
