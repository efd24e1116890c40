/*
 * Keeps a working copy of a module's CVs for the open dialog. Erw_laden converts the cell's LNCVs
 * into cvOrig and cvWork and fixes the category count, and the codec edits cvWork. Erw_uebernehmen
 * moves the changed values into cvOrig and marks them. Erw_zurueckschreiben then copies only the
 * marked values back into the cell and clears their marks.
 */
#include "extfunc/erwkopie.h"

#include "automation/lncvlayout.h"
#include "base/globals.h"

std::array<int32_t, ErwCVAnz> cvOrig{};
std::array<int32_t, ErwCVAnz> cvWork{};
std::array<bool, ErwCVAnz> cvUebernommen{};
int32_t ErwArtNr = 0;
int32_t ErwVersion = 0;
int32_t ErwKatAnz = 4;
int32_t ErwModus = 0;

bool ErwFuenfzehnKategorien(int32_t art, int32_t version, int32_t lncv15) {
    if (version != 0 && version != 2) return false;
    if (istErwGrossModul(art)) return true;
    return art == Artikel45270 && (lncv15 & AllgOptZugKatVL2) != 0;
}

int32_t ErwKatAnz_Regel(int32_t art, int32_t version, int32_t lncv15) {
    return ErwFuenfzehnKategorien(art, version, lncv15) ? 15 : 4;
}

void Erw_laden(int modus, const XYZelle& zelle) {
    ErwModus = modus;
    ErwArtNr = zelle.ArtNr;
    ErwVersion = zelle.Version;
    for (int n = 0; n < ErwCVAnz; ++n) {
        cvOrig[size_t(n)] = Int_to_Unsig(zelle.LNCV[size_t(n)]);
        cvWork[size_t(n)] = cvOrig[size_t(n)];
    }
    cvUebernommen.fill(false);
    // The category count follows the general-option CV as loaded, so editing that CV in the dialog
    // changes nothing until the next load.
    ErwKatAnz = ErwKatAnz_Regel(ErwArtNr, ErwVersion, cvOrig[LNCV_AllgOptionen]);
}

void Erw_uebernehmen() {
    for (size_t n = 0; n < size_t(ErwCVAnz); ++n)
        if (cvOrig[n] != cvWork[n]) {
            cvOrig[n] = cvWork[n];
            cvUebernommen[n] = true;
        }
}

int Erw_zurueckschreiben(XYZelle& zelle) {
    int geaendert = 0;
    for (size_t n = 0; n < size_t(ErwCVAnz); ++n) {
        if (!cvUebernommen[n]) continue;
        // Each marked value is stored as a signed 16-bit number; it is written even when equal,
        // but only a difference is counted.
        const auto v = int16_t(Unsig_to_Int(cvOrig[n]));
        if (zelle.LNCV[n] != v) ++geaendert;
        zelle.LNCV[n] = v;
        cvUebernommen[n] = false;
    }
    return geaendert;
}

void Erw_Zuruecksetzen() {
    cvOrig.fill(0);
    cvWork.fill(0);
    cvUebernommen.fill(false);
    ErwArtNr = 0;
    ErwVersion = 0;
    ErwKatAnz = 4;
    ErwModus = 0;
}
