#pragma once
// Translation of the panel product's element numbers, used by the panel import.

#include <array>
#include <cstdint>

// Panel element number 0..1000 → element kind of our catalogue (0 = not listed).
extern std::array<int16_t, 1001> OV_ElementNr;
// Panel element number 0..1000 → article of the panel module holding its addresses.
extern std::array<int32_t, 1001> OV_ArtNr;

void Init_OV_Tabellen();
