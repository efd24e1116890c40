#pragma once
// The working copy of a receiver's extended functions (CV 20 to 127 and the
// CVs 0 to 19 that travel with them), the hand-over state of an opening, and
// what the codec knows per module article.

#include "base/elementarten.h"

#include <array>
#include <cstdint>

struct XYZelle;

constexpr int ErwCVAnz = 128; // CV 0..127 travel through the working copy

// The values as they were at the opening; the commit puts the edited ones
// here, and they are what goes back into the cell.
extern std::array<int32_t, ErwCVAnz> cvOrig;
// The working copy the decoders read and the encoders write (0..65535).
extern std::array<int32_t, ErwCVAnz> cvWork;
// Which CVs the last commit took over from the working copy: only these
// are written back, so values changed elsewhere meanwhile survive.
extern std::array<bool, ErwCVAnz> cvUebernommen;

extern int32_t ErwArtNr;   // article of the module being edited
extern int32_t ErwVersion; // its version class
extern int32_t ErwKatAnz;  // train categories the address fields offer: 4 or 15
extern int32_t ErwModus;   // 0 double-sensor dialog, 1 single-sensor dialog

// Articles whose CV block the dialogs show decoded.
constexpr bool istErwDekodiert(int32_t art) {
    return art == Artikel45260 || art == Artikel4499 || art == Artikel45280 || art == Artikel45270 ||
           art == Artikel45160 || art == Artikel45170 || art == Artikel45250;
}
// Articles with the wait group (CV 110..127).
constexpr bool hatErwWartegruppe(int32_t art) {
    return art == Artikel45280 || art == Artikel45270 || art == Artikel45160 || art == Artikel45170 ||
           art == Artikel45250;
}
// `PositionsModul`: the special-function option word carries the position.
constexpr bool istPositionsModul(int32_t art) {
    return art == Artikel45270 || art == Artikel45160 || art == Artikel45170 || art == Artikel45250;
}

// 45160, 45170 and 45250: fifteen train categories in versions 0 and 2
// without any option.
constexpr bool istErwGrossModul(int32_t art) {
    return art == Artikel45160 || art == Artikel45170 || art == Artikel45250;
}

// The number of train categories of a module: 15 for 45160, 45170 and 45250
// of version 0 or 2, and for 45270 of version 0 or 2 whose LNCV15 takes the
// category from the command station (bit 5);
// 4 for everything else. The dialogs lay out their category choice by the
// same rule (ErwFuenfzehnKategorien).
int32_t ErwKatAnz_Regel(int32_t art, int32_t version, int32_t lncv15);
bool ErwFuenfzehnKategorien(int32_t art, int32_t version, int32_t lncv15);

// Loads the working copy from the module cell that holds the LNCVs.
void Erw_laden(int modus, const XYZelle& zelle);
// OK of a dialog: the edited values go into cvOrig and are marked for the
// write-back.
void Erw_uebernehmen();
// Writes the committed values into the cell, and nothing else; returns how
// many LNCVs changed.
int Erw_zurueckschreiben(XYZelle& zelle);
// State at program start.
void Erw_Zuruecksetzen();
