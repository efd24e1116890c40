// A station turned into the LNCVs of its managers and track modules.

#include "base/betriebsarten.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "routes/fs.h"
#include "stations/bhf.h"

namespace {
const FSSatz* route(int nr) {
    if (nr == 0) return nullptr; // no route
    if (nr < 0 || nr > FS_MAX) wirfIndex();
    return &FS[size_t(nr)];
}

int16_t ausloesen(int nr) {
    const FSSatz* r = route(nr);
    return r ? r->Ausloesen : int16_t(0);
}

int16_t pruefen16(long long v) {
    if (v > 32767 || v < -32768) wirf(Fehlernummer::Ueberlauf, QStringLiteral("Überlauf"));
    return int16_t(v);
}

// A Schaltbefehl: address × 10 + state, within the 16-bit value.
int16_t befehl(long long adresse, int zustand) {
    return pruefen16(adresse * 10 + zustand);
}

// The command word of a route line for a universal controller; 0 for a line
// without state word.
int16_t befehlswort(const QString& zeile) {
    const FSBefehl b = FS_Befehl_lesen(zeile);
    return b.art == FSBefehl::Schalten ? befehl(b.adresse, b.zustand) : int16_t(0);
}

int16_t& lncv(XYZelle& z, int n) {
    if (n < 0 || n > LNCV_MAX) wirfIndex();
    return z.LNCV[size_t(n)];
}

// Exit modes with several block sections per track: LNCV 10k+12 and 10k+13
// hold signal commands there, not loco lists.
bool mehrereBloecke(int16_t lncv2) {
    for (int code : {CodeAusfahrtZyklischMulti, CodeAusfahrtZufallMulti})
        if (lncv2 == Betriebscode(code, 0) || lncv2 == Betriebscode(code, 1)) return true;
    return false;
}

// The managers a station writes into, as Set_bhf chooses them: a manager
// the station lacks gets nothing and gives nothing; the station is a
// controller station when a manager it uses is a universal controller.
struct Manager {
    XYZelle* e = nullptr;
    XYZelle* a = nullptr;
    bool einf = false; // the station uses its entry manager
    bool ausf = false; // the station uses its exit manager
    bool uni = false;
};

Manager managerVon(int nr) {
    const BhfSatz& b = Bhf[size_t(nr)];
    Manager m;
    m.e = Bhf_EinfZelle(nr);
    m.a = Bhf_AusfZelle(nr);
    m.einf = b.EinfBenutzen == 1 && m.e;
    m.ausf = b.AusfBenutzen == 1 && m.a;
    m.uni = (m.einf && m.e->ArtNr >= ArtikelListeUniUnten) || (m.ausf && m.a->ArtNr >= ArtikelListeUniUnten);
    return m;
}

// Station `nr` writes anything at all: it uses one of its managers.
bool schreibt(int nr) {
    if (nr < 1 || nr > BHF_MAX) wirfIndex();
    const BhfSatz& b = Bhf[size_t(nr)];
    return b.EinfBenutzen == 1 || b.AusfBenutzen == 1;
}

// Track k of a receiver station: its words in the managers, and the entry
// manager's signal commands in its module.
void empfaengerGleis(const BhfSatz& b, const Manager& m, int k) {
    XYZelle* e = m.e;
    XYZelle* a = m.a;
    const size_t t = size_t(k);
    if (b.GleisX[t] != 0 && b.GleisY[t] != 0) {
        XYZelle& g = Zelle(b.GleisX[t], b.GleisY[t]);
        if (m.einf) {
            lncv(*e, 10 * k + 10) = g.LNCV[LNCV_Moduladresse];
            lncv(*e, 10 * k + 11) = ausloesen(b.EinfFS[t]);
            g.LNCV[LNCV_ZusSchaltfkt1] = befehl(e->LNCV[LNCV_SigAdr], ZustandRot);
            if (e->LNCV[LNCV_ZusSchaltfkt1] != 0)
                g.LNCV[LNCV_ZusSchaltfkt2] = befehl(e->LNCV[LNCV_ZusSchaltfkt1] / 10, ZustandGruen);
        }
        if (m.ausf) {
            lncv(*a, 10 * k + 10) = g.LNCV[LNCV_Moduladresse];
            lncv(*a, 10 * k + 11) = ausloesen(b.AusfFS[t]);
        }
        // The station waits for an entry manager: its signals are no
        // one's yet, and nothing of an earlier one stays in the module.
        if (b.EinfBenutzen == 1 && !e) g.LNCV[LNCV_ZusSchaltfkt1] = g.LNCV[LNCV_ZusSchaltfkt2] = 0;
    } else {
        // A track without module: no manager keeps the address and the
        // trigger of a module and a route that are gone.
        for (XYZelle* z : {m.einf ? e : nullptr, m.ausf ? a : nullptr})
            if (z) lncv(*z, 10 * k + 10) = lncv(*z, 10 * k + 11) = 0;
    }
    if (!m.ausf) return;
    if (b.VerkEinf == 1) {
        // The linked entry manager's lists; none without one.
        for (int i = 0; i <= 7; ++i)
            lncv(*a, 10 * k + 12 + i) = e ? lncv(*e, 10 * k + 12 + i) : int16_t(0);
        a->LNCV[LNCV_Umfahr] = e ? e->LNCV[LNCV_Moduladresse] : int16_t(0);
    } else {
        a->LNCV[LNCV_Umfahr] = 0;
        if (!mehrereBloecke(a->LNCV[LNCV_Betriebscode]))
            for (int i = 0; i <= 7; ++i)
                lncv(*a, 10 * k + 12 + i) = 0;
    }
}

void empfaengerStation(const BhfSatz& b, const Manager& m) {
    XYZelle* e = m.e;
    XYZelle* a = m.a;
    const bool einf = m.einf, ausf = m.ausf;
    if (a) a->LNCV[LNCV_ZusSchaltfkt1] = ausloesen(b.AusfFS[BhfUmfIdx]);
    for (int k = 1; k <= BhfGleisMax; ++k)
        empfaengerGleis(b, m, k);
    if (b.UmfBenutzen != 1) {
        // In the entry manager, LNCV 122 and 123 are the first entries of the
        // bypass loco list, which a bypass window may have stored before the
        // station dialog stores the bypass's use: they go with the bypass
        // itself (Clear_Bhf_Umfahr), not with every writing of the station.
        for (XYZelle* z : {einf ? e : nullptr, ausf ? a : nullptr})
            if (z)
                for (int n = 120; n <= (z == e ? 121 : 123); ++n)
                    z->LNCV[size_t(n)] = 0;
        // The bypass accessory goes with the bypass.
        if (einf) e->LNCV[LNCV_Umfahr] = 0;
        return;
    }
    if (einf) {
        e->LNCV[LNCV_Umfahr] = b.UmfMagAdr;
        e->LNCV[120] = b.UmfVirtAdr;
    }
    if (!ausf) return;
    a->LNCV[120] = b.UmfVirtAdr;
    a->LNCV[121] = ausloesen(b.EinfFS[BhfUmfIdx]);
    if (!einf) return;
    a->LNCV[122] = befehl(e->LNCV[LNCV_SigAdr], ZustandRot);
    if (e->LNCV[LNCV_ZusSchaltfkt1] == 0) return;
    a->LNCV[123] = befehl(e->LNCV[LNCV_ZusSchaltfkt1] / 10, ZustandGruen);
}

// Route words 0..19 of track slot t in the controller's route area.
void routenWorte(XYZelle& m, int erste, const std::array<QString, 20>& zeilen) {
    for (int i = 0; i < 20; ++i)
        lncv(m, erste + i) = befehlswort(zeilen[size_t(i)]);
}

std::array<QString, 20> ersteZeilen(const FSSatz* r) {
    std::array<QString, 20> z;
    if (r)
        for (size_t i = 0; i < z.size(); ++i)
            z[i] = r->MagBfl[i];
    return z;
}

// Track t of a controller station: the block's report address in the
// entry manager and the slot's route words in the managers.
void uniGleis(const BhfSatz& b, const Manager& m, int t) {
    XYZelle* e = m.e;
    XYZelle* a = m.a;
    const size_t s = size_t(t);
    const XYZelle* blk = b.GleisX[s] != 0 && b.GleisY[s] != 0 ? &Zelle(b.GleisX[s], b.GleisY[s]) : nullptr;
    XYZelle* haupt = blk && istUniversalArtikel(blk->ArtNr) ? Uni_Hauptzelle(*blk) : nullptr;
    if (haupt) {
        if (e) lncv(*e, 10 * t + 50) = lncv(*haupt, 10 * blk->GleisIDX + 4);
    } else {
        // A track without block, or a cell that holds no controller block any
        // more: no controller keeps the report address of a block that is gone.
        for (XYZelle* z : {e, a})
            if (z && istUniversalArtikel(z->ArtNr)) lncv(*z, 10 * t + 50) = 0;
    }
    const int erste = 200 + 20 * (t - 1);
    if (m.einf) routenWorte(*e, erste, ersteZeilen(route(b.EinfFS[s])));
    if (m.ausf) {
        const FSSatz* r = route(b.AusfFS[s]);
        bool fehler = false;
        std::array<QString, 20> z{};
        if (r) z = sortiere_fahrst(r->MagBfl, fehler);
        if (fehler)
            MsgBox(QStringLiteral("Die Fahrstraße enthält kein oder mehrer Signale!"), vbCritical | vbOKOnly,
                   QStringLiteral("Fahrstraße: ") + r->Name);
        routenWorte(*a, erste, z);
    }
}

void uniStation(const BhfSatz& b, const Manager& m) {
    for (int t = 1; t <= BhfUniGleisMax; ++t)
        uniGleis(b, m, t);
    if (b.UmfBenutzen != 1) return;
    if (m.einf) routenWorte(*m.e, 440, ersteZeilen(route(b.EinfFS[BhfUniUmfIdx])));
    if (m.ausf) routenWorte(*m.a, 440, ersteZeilen(route(b.AusfFS[BhfUniUmfIdx])));
}
} // namespace

std::array<QString, 20> sortiere_fahrst(const std::array<QString, 101>& Zeilen, bool& Fehler) {
    std::array<QString, 20> sortiert;
    Fehler = false;
    bool irgendeine = false;
    for (size_t i = 0; i < 20; ++i)
        irgendeine = irgendeine || !Zeilen[i].isEmpty();
    if (!irgendeine) return sortiert;
    size_t j = 0;
    bool signal = false;
    for (size_t i = 0; i < 20; ++i) {
        if (FS_Befehl_istSignal(Zeilen[i])) {
            if (signal)
                Fehler = true;
            else
                sortiert[19] = Zeilen[i];
            signal = true;
        } else {
            sortiert[j++] = Zeilen[i];
        }
    }
    if (!signal) Fehler = true;
    return sortiert;
}

void Set_bhf(int Bahnhof) {
    abgesichert(QStringLiteral("ZidoKonfig : Set_bhf"), [&] {
        FEHLER_ORT("ZidoKonfig : Set_bhf");
        if (Bahnhof == 0 || !schreibt(Bahnhof)) return;
        const BhfSatz& b = Bhf[size_t(Bahnhof)];
        const Manager m = managerVon(Bahnhof);
        if (m.uni)
            uniStation(b, m);
        else
            empfaengerStation(b, m);
    });
}

void Set_bhf_Gleis(int Bahnhof, int Gleis) {
    abgesichert(QStringLiteral("ZidoKonfig : Set_bhf_Gleis"), [&] {
        FEHLER_ORT("ZidoKonfig : Set_bhf_Gleis");
        if (Bahnhof == 0 || !schreibt(Bahnhof)) return;
        const BhfSatz& b = Bhf[size_t(Bahnhof)];
        const Manager m = managerVon(Bahnhof);
        if (m.uni) {
            if (Gleis >= 1 && Gleis <= BhfUniGleisMax) uniGleis(b, m, Gleis);
        } else if (Gleis >= 1 && Gleis <= BhfGleisMax) {
            empfaengerGleis(b, m, Gleis);
        }
    });
}

void Bhf_Gleismodul_freigeben(int Bahnhof, int x, int y) {
    abgesichert(QStringLiteral("ZidoKonfig : Bhf_Gleismodul_freigeben"), [&] {
        FEHLER_ORT("ZidoKonfig : Bhf_Gleismodul_freigeben");
        if (Bahnhof == 0 || x < 1 || y < 1) return;
        XYZelle& g = Zelle(x, y);
        // A controller block takes no signal commands from a station.
        if (istUniversalArtikel(g.ArtNr)) return;
        const BhfSatz& b = Bhf[size_t(Bahnhof)];
        const Manager m = managerVon(Bahnhof);
        // Only what the station wrote goes: the entry manager's signals, the
        // second one only when there was one to write.
        if (!m.uni && b.EinfBenutzen == 1) {
            g.LNCV[LNCV_ZusSchaltfkt1] = 0;
            if (!m.e || m.e->LNCV[LNCV_ZusSchaltfkt1] != 0) g.LNCV[LNCV_ZusSchaltfkt2] = 0;
        }
        // Another station that watches the module writes its own again.
        for (int nr = 1; nr <= BHF_MAX; ++nr) {
            const BhfSatz& s = Bhf[size_t(nr)];
            if (nr == Bahnhof || s.Name.isEmpty()) continue;
            for (int t = 1; t <= BhfGleisMax; ++t)
                if (s.GleisX[size_t(t)] == x && s.GleisY[size_t(t)] == y) Set_bhf_Gleis(nr, t);
        }
    });
}

void Bhf_Zusatzbefehl_geaendert(int x, int y, int16_t alt) {
    abgesichert(QStringLiteral("ZidoKonfig : Bhf_Zusatzbefehl_geaendert"), [&] {
        FEHLER_ORT("ZidoKonfig : Bhf_Zusatzbefehl_geaendert");
        if (alt == 0 || x < 1 || y < 1) return;
        const XYZelle& e = Zelle(x, y);
        // A value that is still set overwrites the words at the station's next writing.
        if (e.LNCV[LNCV_ZusSchaltfkt1] != 0 || istUniversalArtikel(e.ArtNr)) return;
        const int16_t wort = befehl(alt / 10, ZustandGruen);
        for (int nr = 1; nr <= BHF_MAX; ++nr) {
            const BhfSatz& b = Bhf[size_t(nr)];
            if (b.Name.isEmpty() || b.EinfX != x || b.EinfY != y || b.EinfBenutzen != 1) continue;
            const Manager m = managerVon(nr);
            if (m.uni) continue;
            for (int k = 1; k <= BhfGleisMax; ++k) {
                const size_t t = size_t(k);
                if (b.GleisX[t] == 0 || b.GleisY[t] == 0) continue;
                int16_t& w = Zelle(b.GleisX[t], b.GleisY[t]).LNCV[LNCV_ZusSchaltfkt2];
                if (w == wort) w = 0;
            }
            if (m.ausf && b.UmfBenutzen == 1 && m.a->LNCV[123] == wort) m.a->LNCV[123] = 0;
        }
    });
}
