#pragma once
// The routes read from the panel product's route file, as the route import
// lists them and the take-over turns them into route records. The files
// layer fills them (files/ovfs.h).

#include <QString>
#include <array>
#include <cstdint>

constexpr int OVFS_MAX = 100;         // the panel product's route numbers 0..100
constexpr int OVFS_BEFEHLE_MAX = 100; // switching commands 0..100 of one side

struct OVFSSatz {
    QString Name; // as the file gives it, with its leading blank
    // RM[0], RM[1]: feedback address and state (2 "frei", 3 "belegt") that
    // set the route (side 0); RM[2], RM[3] those that release it (side 1).
    std::array<int16_t, 5> RM{};
    // Switching commands of side 0 and 1: address × 10 + state (0 "rot",
    // 1 "grün"); 0 marks a free entry.
    std::array<std::array<int16_t, OVFS_BEFEHLE_MAX + 1>, 2> Mag{};
};

extern std::array<OVFSSatz, OVFS_MAX + 1> OVFS;
// The panel's name, programming year, day (day × 100 + month) and time
// (hours × 100 + minutes) as the last route file gave them.
extern QString PultName;
extern int16_t PultProgJahr, PultProgTag, PultProgZeit;
