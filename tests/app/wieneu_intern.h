#pragma once
// What the reference build and the comparison of the station walks share
// (wieneu.h): small questions about a state's cells and records.

#include "wieneu.h"

#include "base/betriebsarten.h"
#include "base/elementarten.h"
#include "unictl/unilncv.h"

#include <tuple>

inline bool benannt(const Abbild& a, int nr) {
    return nr >= 1 && nr <= BHF_MAX && !a.bhf[size_t(nr)].Name.isEmpty();
}
inline bool imPlan(const Abbild& a, int x, int y) {
    return x >= 1 && y >= 1 && x <= a.dimX && y <= a.dimY;
}
inline bool istUni(const XYZelle& z) {
    return istUniversalArtikel(z.ArtNr);
}
inline bool hauptzelle(const XYZelle& z, int x, int y) {
    return istUni(z) && z.SenStat == UniHauptzelle && z.SenX == x && z.SenY == y;
}

// The station that cell (x, y) manages: a station naming it as entry or
// exit manager whose number the cell carries.
inline int managtStation(const Abbild& a, int x, int y) {
    const int nr = a.zelle(x, y).BhfIDX;
    if (!benannt(a, nr)) return 0;
    const BhfSatz& b = a.bhf[size_t(nr)];
    return (b.EinfX == x && b.EinfY == y) || (b.AusfX == x && b.AusfY == y) ? nr : 0;
}

// Is cell (x, y) a track of some station?
inline bool istGleis(const Abbild& a, int x, int y) {
    for (int nr = 1; nr <= BHF_MAX; ++nr)
        if (benannt(a, nr))
            for (int t = 1; t <= BhfUniUmfIdx; ++t)
                if (a.bhf[size_t(nr)].GleisX[size_t(t)] == x && a.bhf[size_t(nr)].GleisY[size_t(t)] == y)
                    return true;
    return false;
}

// Two cells hold the same.
inline bool gleich(const XYZelle& a, const XYZelle& b) {
    return a.LNCV == b.LNCV &&
           std::tie(a.ArtNr, a.Version, a.ElementIDX, a.ADR1, a.ADR2, a.ADR3, a.BETR, a.BlkZustMeld, a.BhfIDX,
                    a.GleisIDX, a.STATTAUSCH1, a.STATTAUSCH2, a.ADRTAUSCH, a.SenStat, a.SenX,
                    a.SenY) == std::tie(b.ArtNr, b.Version, b.ElementIDX, b.ADR1, b.ADR2, b.ADR3, b.BETR,
                                        b.BlkZustMeld, b.BhfIDX, b.GleisIDX, b.STATTAUSCH1, b.STATTAUSCH2,
                                        b.ADRTAUSCH, b.SenStat, b.SenX, b.SenY);
}
