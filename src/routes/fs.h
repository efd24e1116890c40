#pragma once
// The route table and the command-station route images, owned by the routes subsystem.

#include <QString>
#include <array>
#include <cstdint>

constexpr int FS_MAX = 300;
constexpr int FS_BEFEHLE_MAX = 100;

struct FSSatz {
    QString Name;
    int16_t Seite = 0;
    int16_t BhfNr = 0;
    int16_t GleisNr = 0;
    int16_t Quelle = 0;
    int16_t VLFSNr = 0;
    int16_t Ausloesen = 0;
    std::array<QString, FS_BEFEHLE_MAX + 1> MagBfl;
    int16_t OVMarke = 0;
};

extern std::array<FSSatz, FS_MAX + 1> FS;
extern std::array<std::array<int32_t, 11>, 49> VL1FS; // [route 0..48][entry 0..10]
extern std::array<std::array<int32_t, 25>, 81> VL2FS; // [route 0..80][position 0..24]
extern int32_t VLSeriennr;
extern int16_t FSImportQuelle;

// Empties the route table and both command-station images (a new plan).
void FS_Zuruecksetzen();
