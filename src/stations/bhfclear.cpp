// Clearing a station, from one track up to the whole station: its module
// cells, the route slots it owns and the loco lists in its entry manager.

#include "base/betriebsarten.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "plan/plancells.h"
#include "routes/fs.h"
#include "stations/bhf.h"
#include "stations/lokliste.h"

namespace {
BhfSatz& station(int nr) {
    if (nr < 1 || nr > BHF_MAX) wirfIndex();
    return Bhf[size_t(nr)];
}

void lncvNull(XYZelle& z, int von, int bis) {
    for (int n = von; n <= bis; ++n)
        z.LNCV[size_t(n)] = 0;
}

// A receiver cell leaves its station: no function, no station, its station
// LNCVs cleared (a manager's LNCV 20..127 too); address and options stay.
void empfaengerLeeren(int x, int y, bool manager) {
    XYZelle& z = Zelle(x, y);
    z.BETR = FktKeine;
    z.BhfIDX = 0;
    z.GleisIDX = 0;
    lncvNull(z, 2, 13);
    if (manager) lncvNull(z, 20, 127);
    SetzeText(x, y);
}

// A controller cell becomes a plain block without station.
void uniBlockLeeren(int x, int y) {
    XYZelle& z = Zelle(x, y);
    z.BhfIDX = 0;
    z.BETR = FktUniBlock;
    SetzeText(x, y);
}

// The manager cell (x, y) of station `nr` when the station owns it: the cell
// says it belongs there, or the station uses it. A cell the station only
// names (the linked entry manager of an exit manager's station) is left
// alone: the station merely drops the link, and null comes back. Null too
// when the station has no such manager.
XYZelle* eigeneManagerzelle(BhfSatz& b, int nr, int16_t& x, int16_t& y, int16_t benutzt) {
    // 0 names no cell; one outside the grid only a damaged record names.
    if (x < 1 || y < 1 || x > XY_MAX || y > XY_MAX) return nullptr;
    XYZelle& z = Zelle(x, y);
    if (z.BhfIDX == nr || benutzt == 1) return &z;
    x = y = 0;
    b.VerkEinf = 0;
    return nullptr;
}

// The station fields that go with a manager: its cell, its use, the link and
// the bypass.
void managerFelderLeeren(BhfSatz& b, int16_t& x, int16_t& y, int16_t& benutzt) {
    x = y = 0;
    benutzt = 0;
    b.VerkEinf = b.UmfBenutzen = 0;
    b.UmfMagAdr = b.UmfVirtAdr = 0;
}

// Every track module of station `nr` loses the signal commands its entry
// manager wrote.
void gleismoduleFreigeben(int nr) {
    const BhfSatz& b = Bhf[size_t(nr)];
    for (size_t t = 1; t < b.GleisX.size(); ++t)
        if (b.GleisX[t] > 0 && b.GleisY[t] > 0) Bhf_Gleismodul_freigeben(nr, b.GleisX[t], b.GleisY[t]);
}

// A controller block that carries the mark of station `nr` as its track
// leaves it with the track: a plain block again.
void markeLoesen(int nr, int x, int y) {
    XYZelle& z = Zelle(x, y);
    if (!istUniversalArtikel(z.ArtNr) || z.BhfIDX != nr || Bhf_von_Manager(x, y) == nr) return;
    if (z.BETR == FktUniEinfBhf) z.BETR = FktUniBlock;
    z.BhfIDX = 0;
    SetzeText(x, y);
}

void routenFreigeben(std::array<int16_t, 14>& fs, int bis) {
    for (int t = 1; t <= bis; ++t) {
        Clear_FS(fs[size_t(t)]);
        fs[size_t(t)] = 0;
    }
}

void routeFreigeben(int16_t& fs) {
    Clear_FS(fs);
    fs = 0;
}
} // namespace

void Clr_Bhf_Gleis(int Bahnhof, int Gleis) {
    abgesichert(QStringLiteral("ZidoKonfig : Clr_Bhf_Gleis"), [&] {
        FEHLER_ORT("ZidoKonfig : Clr_Bhf_Gleis");
        if (Bahnhof == 0) return;
        BhfSatz& b = station(Bahnhof);
        if (Gleis < 1 || Gleis > BhfUniUmfIdx) wirfIndex();
        const size_t t = size_t(Gleis);
        LokListe_clear(Bahnhof, Gleis);
        const int x = b.GleisX[t], y = b.GleisY[t];
        // A general manager may take one module for several of its tracks:
        // while another track still names it, the module keeps what the
        // station writes into it, and only this slot goes.
        bool nochGleis = false;
        for (size_t u = 1; u < b.GleisX.size(); ++u)
            nochGleis = nochGleis || (u != t && b.GleisX[u] == x && b.GleisY[u] == y);
        if (x > 0 && y > 0 && x <= XY_MAX && y <= XY_MAX && !nochGleis) {
            // A manager-built station does not own its track modules; a module
            // that meanwhile belongs to another station is that station's.
            const int16_t bei = Zelle(x, y).BhfIDX;
            if (b.GleisAnz != -1 && (bei == 0 || bei == Bahnhof)) empfaengerLeeren(x, y, false);
            Bhf_Gleismodul_freigeben(Bahnhof, x, y);
            markeLoesen(Bahnhof, x, y);
        }
        routeFreigeben(b.EinfFS[t]);
        routeFreigeben(b.AusfFS[t]);
        b.GleisX[t] = b.GleisY[t] = 0;
        if (b.GleisAnz >= 1) --b.GleisAnz;
        // The managers hold for the slot what they hold for an empty one.
        Set_bhf_Gleis(Bahnhof, Gleis);
        Bhf_Folgen_nachziehen();
    });
}

void Clear_Bhf_Einfahr(int Bahnhof) {
    abgesichert(QStringLiteral("ZidoKonfig : Clear_Bhf_Einfahr"), [&] {
        FEHLER_ORT("ZidoKonfig : Clear_Bhf_Einfahr");
        if (Bahnhof == 0) return;
        BhfSatz& b = station(Bahnhof);
        const int x = b.EinfX, y = b.EinfY;
        if (x == 0 || y == 0) return;
        // The signal commands this entry manager wrote into the track modules.
        gleismoduleFreigeben(Bahnhof);
        XYZelle* zelle = eigeneManagerzelle(b, Bahnhof, b.EinfX, b.EinfY, b.EinfBenutzen);
        if (zelle) {
            XYZelle& e = *zelle;
            if (istEmpfaengerArtikel(e.ArtNr)) {
                empfaengerLeeren(x, y, true);
                routenFreigeben(b.EinfFS, BhfUmfIdx);
            } else if (istUniversalArtikel(e.ArtNr)) {
                lncvNull(e, 50, 459);
                // The station's track blocks that carry its mark lose it, whichever
                // of the controller's blocks ran the entry manager.
                for (int i = 1; i <= DimensionenX; ++i)
                    for (int j = 1; j <= DimensionenY; ++j) {
                        const XYZelle& z = XY[size_t(i)][size_t(j)];
                        if (z.BhfIDX == Bahnhof && istUniversalArtikel(z.ArtNr)) uniBlockLeeren(i, j);
                    }
                uniBlockLeeren(x, y);
                routenFreigeben(b.EinfFS, BhfUniUmfIdx);
            }
            managerFelderLeeren(b, b.EinfX, b.EinfY, b.EinfBenutzen);
        }
        // What the exit manager took from this one (the link, the bypass) goes.
        Set_bhf(Bahnhof);
        Bhf_Folgen_nachziehen();
    });
}

void Clear_Bhf_Ausfahr(int Bahnhof) {
    abgesichert(QStringLiteral("ZidoKonfig : Clear_Bhf_Ausfahr"), [&] {
        FEHLER_ORT("ZidoKonfig : Clear_Bhf_Ausfahr");
        if (Bahnhof == 0) return;
        BhfSatz& b = station(Bahnhof);
        const int x = b.AusfX, y = b.AusfY;
        const int umf = Bhf_UmfIdx(Bahnhof);
        XYZelle* zelle = eigeneManagerzelle(b, Bahnhof, b.AusfX, b.AusfY, b.AusfBenutzen);
        if (!zelle) return;
        XYZelle& a = *zelle;
        // The bypass goes with the exit manager, its loco list too.
        LokListe_clear(Bahnhof, umf);
        if (istEmpfaengerArtikel(a.ArtNr)) {
            empfaengerLeeren(x, y, true);
            routenFreigeben(b.AusfFS, BhfUmfIdx);
            // The bypass route is set by the exit manager alone.
            routeFreigeben(b.EinfFS[BhfUmfIdx]);
        } else if (istUniversalArtikel(a.ArtNr)) {
            lncvNull(a, 50, 459);
            uniBlockLeeren(x, y);
            routenFreigeben(b.AusfFS, BhfUniUmfIdx);
        }
        managerFelderLeeren(b, b.AusfX, b.AusfY, b.AusfBenutzen);
        // The bypass went with the exit manager: the entry manager forgets it.
        Set_bhf(Bahnhof);
    });
}

void Clear_Bhf_Umfahr(int Bahnhof) {
    abgesichert(QStringLiteral("ZidoKonfig : Clear_Bhf_Umfahr"), [&] {
        FEHLER_ORT("ZidoKonfig : Clear_Bhf_Umfahr");
        if (Bahnhof == 0) return;
        BhfSatz& b = station(Bahnhof);
        const int u = Bhf_UmfIdx(Bahnhof);
        b.UmfMagAdr = b.UmfVirtAdr = 0;
        routeFreigeben(b.EinfFS[size_t(u)]);
        // A receiver station's HALT route in the same slot stays.
        if (b.AusfBenutzen == 1 && u == BhfUniUmfIdx) routeFreigeben(b.AusfFS[size_t(u)]);
        LokListe_clear(Bahnhof, u);
        b.UmfBenutzen = 0;
        if (u == BhfUmfIdx) {
            Set_bhf(Bahnhof);
            return;
        }
        // A controller keeps no report address and no route of a bypass that is gone.
        for (XYZelle* m : {Bhf_EinfZelle(Bahnhof), Bhf_AusfZelle(Bahnhof)})
            if (m && istUniversalArtikel(m->ArtNr)) {
                m->LNCV[180] = 0;
                lncvNull(*m, 440, 459);
            }
    });
}

void Clr_Bhf(int Bahnhof) {
    abgesichert(QStringLiteral("ZidoKonfig : Clr_Bhf"), [&] {
        FEHLER_ORT("ZidoKonfig : Clr_Bhf");
        if (Bahnhof == 0) return;
        BhfSatz& b = station(Bahnhof);
        Clear_Bhf_Einfahr(Bahnhof);
        Clear_Bhf_Ausfahr(Bahnhof);
        Clear_Bhf_Umfahr(Bahnhof);
        for (int t = 1; t <= BhfGleisMax; ++t)
            Clr_Bhf_Gleis(Bahnhof, t);
        b.Name.clear();
        b.GleisAnz = 0;
        b.EinfBenutzen = b.AusfBenutzen = b.UmfBenutzen = 0;
        // Whatever route a missing or foreign manager left keyed to the
        // station is freed too, so the next station in this record starts
        // without routes.
        for (int i = 1; i <= FS_MAX; ++i)
            if (FS[size_t(i)].BhfNr == Bahnhof) Clear_FS(i);
        b.EinfFS.fill(0);
        b.AusfFS.fill(0);
        Bhf_Worte_loslassen(Bahnhof);
    });
}
