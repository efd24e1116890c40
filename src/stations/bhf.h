#pragma once
// The station table, owned by the stations subsystem.

#include <QString>
#include <array>
#include <cstdint>

constexpr int BHF_MAX = 20;

struct BhfSatz {
    QString Name;
    int16_t Typ = 0;
    int16_t EinfX = 0, EinfY = 0;
    int16_t AusfX = 0, AusfY = 0;
    int16_t GleisAnz = 0;
    std::array<int16_t, 14> GleisX{};
    std::array<int16_t, 14> GleisY{};
    std::array<int16_t, 14> EinfFS{};
    std::array<int16_t, 14> AusfFS{};
    int16_t EinfBenutzen = 0;
    int16_t AusfBenutzen = 0;
    int16_t VerkEinf = 0;
    int16_t UmfBenutzen = 0;
    int16_t UmfMagAdr = 0;
    int16_t UmfVirtAdr = 0;
};

extern std::array<BhfSatz, BHF_MAX + 1> Bhf;
extern int16_t Bhf_Anz;
extern int16_t AktBhf;
extern int16_t AktGleis;

// Deletes station `nr` (1..20; 0 does nothing): frees its module cells and
// route slots and empties its name, track count and usage flags.
void Clr_Bhf(int nr);

// After a manager module was read back: gives it a station of its own.
void Make_bhf(int x, int y);

// Removes plan cell (x, y) from the station it belongs to (as entry or exit
// manager or as a station track); the station itself stays.
void Bhf_Zelle_entfernen(int x, int y);

// Does station `nr` list cell (x, y) as its entry, exit or track module?
bool Bhf_fuehrt_Zelle(int nr, int x, int y);

// Empties the station table: every record, the count and the current station.
void Bhf_Zuruecksetzen();
