/*
 * Follows a block cell's SenX/SenY link to its main cell and reads block report addresses from
 * there.
 */
#include "unictl/unilncv.h"

#include "base/globals.h"

XYZelle& Uni_Hauptzelle_von(const XYZelle& c) {
    return Zelle(c.SenX, c.SenY);
}

int Uni_Meldeadresse(const XYZelle& c) {
    if (c.GleisIDX < 1 || c.GleisIDX > UniEingaenge) return 0;
    return Int_to_Unsig(Uni_Hauptzelle_von(c).LNCV[size_t(UniBlockBasis(c.GleisIDX) + UniBlk_MeldeAdr)]);
}
