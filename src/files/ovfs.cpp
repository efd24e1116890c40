#include "files/ovfs.h"

std::array<OVFSSatz, 101> OVFS;

void OVFS_Zuruecksetzen() {
    for (auto& r : OVFS)
        r = OVFSSatz{};
}
