#include "automation/zidokonfig.h"

#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/twips.h"
#include "plan/moduldefaults.h"
#include "plan/plancells.h"
#include "stations/bhf.h"

#include <QGuiApplication>
#include <QScreen>

bool OptOffen = false;
int DlgLeft = 0, DlgTop = 0;
int AktModulX = 0, AktModulY = 0;

void Init_ZidoKonfig() {
    OptOffen = false;
    int breite = 0, hoehe = 0;
    if (auto* s = QGuiApplication::primaryScreen()) {
        breite = PixelZuTwips(s->size().width());
        hoehe = PixelZuTwips(s->size().height());
    }
    DlgLeft = (breite - ZidFrageBreite) / 2;
    DlgTop = (hoehe - ZidFrageHoehe) / 2;
}

void Modul_waehlen(int x, int y) {
    const XYZelle& z = Zelle(x, y);
    AktModulX = x;
    AktModulY = y;
    AktBhf = z.BhfIDX;
    AktGleis = z.GleisIDX;
}

void Clear_Modul(int x, int y) {
    FEHLER_ORT("ZidoKonfig : Clear_Modul");
    XYZelle& z = Zelle(x, y);
    if (istUniversalArtikel(z.ArtNr)) {
        const int hx = z.SenX, hy = z.SenY;
        for (int i = 1; i <= DimensionenX; ++i)
            for (int j = 1; j <= DimensionenY; ++j) {
                XYZelle& b = XY[i][j];
                const bool halter = i == hx && j == hy;
                if (!halter && !(b.ArtNr == z.ArtNr && b.SenX == hx && b.SenY == hy)) continue;
                for (int k = 1; k <= LNCV_MAX; ++k)
                    b.LNCV[k] = 0;
                // The station a manager block built goes with it; leaving it
                // would keep a named station that no cell belongs to.
                if (b.BhfIDX != 0) Clr_Bhf(b.BhfIDX);
                b.BhfIDX = 0;
                b.BETR = 20;
                SetzeText(i, j);
            }
        return;
    }
    // A general entry or exit manager owns its station: it goes as a whole,
    // so reading the module back (which builds it anew) does not pile up
    // stations. Entry, exit and track modules only leave theirs.
    if ((z.BETR == 7 || z.BETR == 8) && z.BhfIDX != 0)
        Clr_Bhf(z.BhfIDX);
    else if (z.BETR >= 4 && z.BETR <= 6 && z.BhfIDX != 0)
        Bhf_Zelle_entfernen(x, y);
    z.BETR = -1;
    z.BhfIDX = 0;
    z.GleisIDX = 0;
    z.BlkZustMeld = 0;
    for (int k = 2; k <= 127; ++k)
        z.LNCV[k] = 0;
    set_modul_optionen(x, y);
    SetzeText(x, y);
}
