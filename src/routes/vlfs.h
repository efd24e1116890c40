#pragma once
// The command station's two route memories as the transfer sees them: the
// 16-bit entry of the first generation (VL1FSEintrag), the LNCV layout of
// the second (VL2FSLNCV), and what a route's command line becomes in each.
// Pure functions; the message exchanges live in the LocoNet layer.

#include <QString>
#include <cstdint>

// ---- First generation: 48 routes of 10 entries ---------------------------------
constexpr int VL1FS_EINTRAEGE = 10;
constexpr int VL1AdresseMax = 2000;   // an entry above holds no command
constexpr int VL1LeerAdresse = 65535; // written, with state 1, to empty an entry
constexpr int VL1LeerStatus = 1;

// Bit 15 the state (1 "grün"), bits 0..14 the accessory address.
constexpr uint16_t VL1FSEintrag(int32_t adr, int32_t stat) {
    return uint16_t(((stat & 1) << 15) | (adr & 0x7FFF));
}
constexpr int32_t VL1FSEintrag_Adresse(uint16_t e) {
    return e & 0x7FFF;
}
constexpr int32_t VL1FSEintrag_Status(uint16_t e) {
    return e >> 15;
}

// ---- Second generation: 80 routes as LNCVs of article code 4207 ------------------
constexpr int VL2FS_MAX = 80;
constexpr int VL2FS_BEFEHLE = 24;
constexpr int32_t VL2Artikel = 4207;
constexpr int32_t VL2Leer = 8; // "no command"; 0 or 8 end a route for a reader
constexpr int32_t VL2AusloeserVersatz = 6; // the trigger LNCV holds Ausloesen + 6
// The module address of the route memory, from the serial number Mod 1000000.
constexpr int32_t VL2Moduladresse(int32_t seriennr) {
    return seriennr + 1000;
}
// LNCV of route n's trigger and of its command j (0..23).
constexpr int32_t VL2FSAusloeserLNCV(int n) {
    return (n - 1) * 25 + 5;
}
constexpr int32_t VL2FSLNCV(int n, int j) {
    return (n - 1) * 25 + 6 + j;
}

// ---- A command line in the route memory --------------------------------------------
// Leer: the position is emptied. Wert: the line's entry (VL1: adr, stat;
// VL2: wert). Unuebertragbar: the line says nothing the memory can hold (no
// state word, an address that is none or does not fit, a pause in a VL1
// route, a pause that is no number or lies outside 1..126 s); its position
// is emptied like an empty line and the line is reported.
struct VLZeile {
    enum Art { Leer, Wert, Unuebertragbar };
    Art art = Leer;
    bool pause = false; // a VL2 pause line
    int32_t adr = 0, stat = 0;
    int32_t wert = 0;
};
VLZeile VL1FSZeile(const QString& zeile);
VLZeile VL2FSZeile(const QString& zeile);
// The trigger LNCV's value for a route's Ausloesen (+ 6 on its 16-bit
// pattern); -1 when it does not fit 16 bits.
int32_t VL2FSAusloeser(int16_t ausloesen);
