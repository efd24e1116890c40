#pragma once
// Routes imported from the panel product's route file.

#include <QString>
#include <array>
#include <cstdint>

struct OVFSSatz {
    QString Name;
    std::array<int16_t, 5> RM{};
    std::array<std::array<int16_t, 101>, 2> Mag{};
};

extern std::array<OVFSSatz, 101> OVFS;

void OVFS_Zuruecksetzen();
