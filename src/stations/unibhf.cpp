// The stations of universal controllers seen from their cells: which
// station a controller manages, a block leaving the stations it serves as a
// track, and the station going with the role of the main cell.

#include "base/betriebsarten.h"
#include "base/elementarten.h"
#include "base/globals.h"
#include "plan/plancells.h"
#include "stations/bhf.h"

namespace {
bool nenntManager(int nr, int x, int y) {
    const BhfSatz& b = Bhf[size_t(nr)];
    return !b.Name.isEmpty() && ((b.EinfX == x && b.EinfY == y) || (b.AusfX == x && b.AusfY == y));
}
} // namespace

int Bhf_von_Manager(int x, int y) {
    if (x < 1 || y < 1) return 0;
    const XYZelle& z = Zelle(x, y);
    const int16_t eigen = z.BhfIDX;
    if (eigen >= 1 && eigen <= BHF_MAX && !Bhf[size_t(eigen)].Name.isEmpty()) {
        if (nenntManager(eigen, x, y)) return eigen;
        // A main cell's number is its controller's station unless the cell is
        // that station's track (the mark of its entry manager).
        if (z.SenStat == 3 && !Bhf_fuehrt_Zelle(eigen, x, y)) return eigen;
    }
    for (int nr = 1; nr <= BHF_MAX; ++nr)
        if (nenntManager(nr, x, y)) return nr;
    return 0;
}

void Uni_Gleis_austragen(int x, int y, int ausser) {
    // Judged while the stations still list the block: a number the block
    // carries as a track is not its own.
    const int16_t nummer = Zelle(x, y).BhfIDX;
    const bool fremd = nummer != 0 && nummer != ausser && Bhf_von_Manager(x, y) != nummer;
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        const BhfSatz& b = Bhf[size_t(nr)];
        if (nr == ausser || b.Name.isEmpty()) continue;
        for (int t = 1; t <= BhfUniGleisMax; ++t)
            if (b.GleisX[size_t(t)] == x && b.GleisY[size_t(t)] == y) Clr_Bhf_Gleis(nr, t);
    }
    if (!fremd) return;
    XYZelle& z = Zelle(x, y);
    // The mark of an entry manager that started on any of its tracks.
    if (z.BETR == FktUniEinfBhf) z.BETR = FktUniBlock;
    z.BhfIDX = 0;
    SetzeText(x, y);
}

void Uni_Hauptrolle_Bhf(int altX, int altY, int neuX, int neuY) {
    Bhf_Worte_umziehen(altX, altY, neuX, neuY);
    const int eigen = Bhf_von_Manager(altX, altY);
    XYZelle& neu = Zelle(neuX, neuY);
    // The new main cell holds the controller's station, if any, and no
    // other: a station it served as a track loses it as at the track's removal.
    if (neu.BhfIDX != 0 && neu.BhfIDX != eigen) Uni_Gleis_austragen(neuX, neuY, eigen);
    if (eigen == 0) return;
    BhfSatz& b = Bhf[size_t(eigen)];
    if (b.EinfX == altX && b.EinfY == altY) {
        b.EinfX = int16_t(neuX);
        b.EinfY = int16_t(neuY);
    }
    if (b.AusfX == altX && b.AusfY == altY) {
        b.AusfX = int16_t(neuX);
        b.AusfY = int16_t(neuY);
    }
    neu.BhfIDX = int16_t(eigen);
    XYZelle& alt = Zelle(altX, altY);
    // The manager's mode that ran on the old main cell runs on the new one,
    // so the station's manager window still opens from the controller (not
    // the mark another station's entry manager put on the old cell).
    const bool marke = alt.BETR == FktUniEinfBhf && alt.BhfIDX != 0 && alt.BhfIDX != eigen;
    if (alt.BETR >= FktUniEinfBlock && alt.BETR <= FktUniAusf && !marke) {
        neu.BETR = alt.BETR;
        alt.BETR = FktUniBlock;
        SetzeText(neuX, neuY);
    }
    if (alt.BhfIDX == eigen) alt.BhfIDX = 0;
}
