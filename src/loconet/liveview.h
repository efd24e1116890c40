#pragma once
// The live view's maps from bus addresses to plan cells, owned by the LocoNet subsystem.

#include <array>
#include <cstdint>

// [address 0..2048][0 column, 1 row, 2 last known state]
extern std::array<std::array<int32_t, 3>, 2049> MonMagAdr;
// [module address 0..4096][0 column, 1 row]
extern std::array<std::array<int32_t, 2>, 4097> MonEmpfAdr;

void MonAdr_Zuruecksetzen();
