/*
 * Holds the live view's address-to-cell maps and clears both to zero.
 */
#include "loconet/liveview.h"

std::array<std::array<int32_t, 3>, 2049> MonMagAdr{};
std::array<std::array<int32_t, 2>, 4097> MonEmpfAdr{};

void MonAdr_Zuruecksetzen() {
    for (auto& r : MonMagAdr)
        r.fill(0);
    for (auto& r : MonEmpfAdr)
        r.fill(0);
}
