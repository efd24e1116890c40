#include "routes/fs.h"

std::array<FSSatz, FS_MAX + 1> FS;
std::array<std::array<int32_t, 11>, 49> VL1FS{};
std::array<std::array<int32_t, 25>, 81> VL2FS{};
int32_t VLSeriennr = 0;
int16_t FSImportQuelle = 0;

void FS_Zuruecksetzen() {
    for (auto& f : FS)
        f = FSSatz{};
    for (auto& r : VL1FS)
        r.fill(0);
    for (auto& r : VL2FS)
        r.fill(0);
}
