#include "stations/bhf.h"

#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "plan/plancells.h"
#include "routes/fs.h"

std::array<BhfSatz, BHF_MAX + 1> Bhf;
int16_t Bhf_Anz = 0;
int16_t AktBhf = 0;
int16_t AktGleis = 0;

namespace {
// Frees a module cell of station `nr` from it, if it still belongs there.
void zelleFreigeben(int nr, int x, int y) {
    if (x < 1 || y < 1 || x > XY_MAX || y > XY_MAX) return;
    XYZelle& z = Zelle(x, y);
    if (z.BhfIDX != nr) return;
    z.BhfIDX = 0;
    // A universal-controller block stays a plain block on its own track
    // input: its GleisIDX is not a station track.
    const bool block = z.ElementIDX >= 0 && z.ElementIDX <= KATALOG_MAX &&
                       istUniBlockElement(ElementKatalog[size_t(z.ElementIDX)].ElementNr);
    if (block) {
        z.BETR = 20;
    } else {
        z.BETR = -1;
        z.GleisIDX = 0;
    }
    SetzeText(x, y);
}

void slotFreigeben(int slot) {
    if (slot > 0 && slot <= FS_MAX) FS[slot] = FSSatz{};
}
} // namespace

void Clr_Bhf(int nr) {
    FEHLER_ORT("ZidoKonfig : Clr_Bhf");
    if (nr == 0) return;
    if (nr < 0 || nr > BHF_MAX) wirfIndex();
    BhfSatz& b = Bhf[nr];
    zelleFreigeben(nr, b.EinfX, b.EinfY);
    zelleFreigeben(nr, b.AusfX, b.AusfY);
    for (int t = 1; t <= 13; ++t) {
        zelleFreigeben(nr, b.GleisX[t], b.GleisY[t]);
        slotFreigeben(b.EinfFS[t]);
        slotFreigeben(b.AusfFS[t]);
        b.GleisX[t] = b.GleisY[t] = 0;
        b.EinfFS[t] = b.AusfFS[t] = 0;
    }
    b.EinfX = b.EinfY = b.AusfX = b.AusfY = 0;
    b.Name.clear();
    b.GleisAnz = 0;
    b.EinfBenutzen = 0;
    b.AusfBenutzen = 0;
    b.UmfBenutzen = 0;
}

void Make_bhf(int x, int y) {
    FEHLER_ORT("ZidoKonfig : Make_bhf");
    XYZelle& z = Zelle(x, y);
    if (z.BhfIDX != 0 || (z.BETR != 7 && z.BETR != 8)) return;
    int frei = 0;
    for (int i = 1; i <= BHF_MAX && !frei; ++i)
        if (Bhf[i].Name.isEmpty()) frei = i;
    if (!frei) {
        MsgBox(QStringLiteral("                  Max. Anzahl an Bahnhöfen erreicht!\r"
                              "Modul kann nicht mehr in die Bahnhofsverwaltung übernommen werden!"),
               vbCritical | vbOKOnly, QStringLiteral("Achtung!"));
        return;
    }
    BhfSatz& b = Bhf[frei];
    b = BhfSatz{};
    b.GleisAnz = -1;
    if (z.BETR == 7) {
        b.Name = QStringLiteral("Einfahrmanager %1 - %2").arg(x).arg(y);
        b.Typ = 1;
        b.EinfX = int16_t(x);
        b.EinfY = int16_t(y);
        b.EinfBenutzen = 1;
    } else {
        b.Name = QStringLiteral("Ausfahrmanager %1 - %2").arg(x).arg(y);
        b.Typ = 2;
        b.AusfX = int16_t(x);
        b.AusfY = int16_t(y);
        b.AusfBenutzen = 1;
    }
    z.BhfIDX = int16_t(frei);
    ++Bhf_Anz;
}

void Bhf_Zelle_entfernen(int x, int y) {
    FEHLER_ORT("ZidoKonfig : Bhf_Zelle_entfernen");
    XYZelle& z = Zelle(x, y);
    const int nr = z.BhfIDX;
    if (nr < 1 || nr > BHF_MAX) return;
    BhfSatz& b = Bhf[nr];
    if (b.EinfX == x && b.EinfY == y) {
        b.EinfX = b.EinfY = 0;
        b.EinfBenutzen = 0;
    }
    if (b.AusfX == x && b.AusfY == y) {
        b.AusfX = b.AusfY = 0;
        b.AusfBenutzen = 0;
    }
    for (int t = 1; t <= 13; ++t)
        if (b.GleisX[t] == x && b.GleisY[t] == y) {
            b.GleisX[t] = b.GleisY[t] = 0;
            if (b.GleisAnz > 0) --b.GleisAnz;
        }
    z.BhfIDX = 0;
    z.GleisIDX = 0;
}

bool Bhf_fuehrt_Zelle(int nr, int x, int y) {
    if (nr < 1 || nr > BHF_MAX) return false;
    const BhfSatz& b = Bhf[nr];
    if (b.Name.isEmpty()) return false;
    if ((b.EinfX == x && b.EinfY == y) || (b.AusfX == x && b.AusfY == y)) return true;
    for (size_t t = 0; t < b.GleisX.size(); ++t)
        if (b.GleisX[t] == x && b.GleisY[t] == y) return true;
    return false;
}

void Bhf_Zuruecksetzen() {
    for (auto& b : Bhf)
        b = BhfSatz{};
    Bhf_Anz = 0;
    AktBhf = AktGleis = 0;
}
