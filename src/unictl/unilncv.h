#pragma once
// The universal controller's cells and LNCVs. Every block cell of a
// controller links to the one cell that holds the controller's 460 values
// (its main cell, SenStat 3); a further block (SenStat 4) never reads its own
// LNCV array. Where each value lives is named here, for every reader and
// writer.

#include <cstdint>

struct XYZelle;

// ---- Link states of a block cell (SenStat) -----------------------------------
constexpr int16_t UniHauptzelle = 3;    // holds the controller's LNCVs
constexpr int16_t UniWeitererBlock = 4; // a further block; SenX/SenY name the main cell
constexpr int UniEingaenge = 4;         // track inputs 1..4 (GleisIDX)

// ---- Basic settings (UniGrundeinstLNCV) ------------------------------------------
constexpr int UniLNCV_Moduladresse = 0;
constexpr int UniLNCV_StartupZeit = 2; // power-on wait, half seconds
constexpr int UniLNCV_Kurzschluss = 5; // 0 nothing, UniKurzschlussStop, else the accessory switched red
constexpr int UniLNCV_ClrZustand = 8;  // accessory (red) that clears the managers' track states
constexpr int UniLNCV_Stellzeit = 9;   // switching time of a route's accessory, 10 ms steps
constexpr int16_t UniKurzschlussKeins = 0;
constexpr int16_t UniKurzschlussStop = 5000;

// ---- One block per track input g at base 10 × g (UniBlockLNCV) ------------------
constexpr int UniBlockBasis(int gleis) {
    return 10 * gleis;
}
constexpr int UniBlk_Automatik =
    0;                            // 0 no data, 1..254 travel time (half seconds), 255 from the previous block
constexpr int UniBlk_SigAdr = 1;  // exit signal of the block
constexpr int UniBlk_SigAdr2 = 2; // previous block's exit signal, address × 10 + rot
constexpr int UniBlk_SigAdr3 = 3; // previous block's entry signal, address × 10 + grün
constexpr int UniBlk_MeldeAdr = 4;    // report address, 0 = no reports
constexpr int UniBlk_Quelle = 5;      // receiver (1..254) or previous block's report address (255)
constexpr int UniBlk_Meldeart = 6;    // 1 feedback and receiver report, 0 feedback only
constexpr int UniBlk_Wartezeit = 7;   // wait after green, half seconds
constexpr int UniBlk_AbschaltMag = 8; // accessory that switches the automatic off, 0 = none
constexpr int16_t UniAutomatikOhneSender = 0;
constexpr int16_t UniAutomatikVorherBlock = 255;

// ---- Station managers (written by the manager dialogs) ----------------------------
constexpr int UniLNCV_Manager = 50;         // 50..59
constexpr int UniBhfGleisBasis(int gleis) { // 60..189, the bypass (13) at 180
    return 50 + 10 * gleis;
}
constexpr int UniFstBasis(int gleis) { // 200..459, 20 words per track 1..13
    return 200 + 20 * (gleis - 1);
}
constexpr int UniLNCV_Letzter = 459;

// ---- Limits the dialogs accept ------------------------------------------------------
constexpr int UniMagAdrMax = 2047;     // accessory and signal addresses
constexpr int UniMeldeAdrMax = 4095;   // report and receiver addresses
constexpr int UniFahrzeitMax = 127;    // seconds, so +0 stays within 1..254
constexpr int UniWartezeitMax = 128;   // seconds
constexpr int UniStartupZeitMax = 127; // seconds
constexpr int UniStellzeitMax = 255;   // 10 ms steps

// The main cell of block cell c (cell (0, 0) for a block never addressed).
XYZelle& Uni_Hauptzelle_von(const XYZelle& c);
// The report address of controller block c: +4 of its block in the main cell.
int Uni_Meldeadresse(const XYZelle& c);
