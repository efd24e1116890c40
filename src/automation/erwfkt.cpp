#include "automation/erwfkt.h"

#include "automation/zidokonfig.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/modulbindung.h"
#include "base/notifier.h"
#include "plan/plancells.h"
#include "stations/bhf.h"

int16_t ErwOffen = 0;
int ErwModulX = 0, ErwModulY = 0;
ErwAnzeige ErwLetzteAnzeige;
std::function<void(int, const XYZelle&)> ErwKopieLadenHook;
std::function<int(XYZelle&)> ErwKopieZurueckschreibenHook;
std::function<void(const ErwAnzeige&)> ErwFensterZeigenHook;
std::function<bool()> ErwFensterVorholenHook;

namespace {
constexpr int16_t FktDoppelsensorFunktionen = 10; // BETR: double-sensor functions only
int g_modus = 0;                                  // the mode of the last opening
bool g_rundgang = false;                          // the options round trip runs
} // namespace

bool ErwFkt_Modulzelle(int modus, int x, int y, int& mx, int& my) {
    const XYZelle& z = Zelle(x, y);
    mx = x;
    my = y;
    if (modus != 1 || !istEingang2Zelle(z)) return true;
    // Both inputs edit the one CV block, which input 1 holds; a released
    // input 2 names no partner: there is no CV block to edit.
    return Modulzelle(mx, my);
}

void ErwFkt_Rundgang_beginnen() {
    g_rundgang = true;
}

bool ErwFkt_Rundgang() {
    return g_rundgang;
}

void ErwFkt_Rundgang_aufgeben() {
    g_rundgang = false;
    ErwOffen = 0;
}

ErwAnzeige ErwFkt_laden(int modus) {
    FEHLER_ORT("ZidoKonfig : ErwFkt");
    ErwAnzeige a;
    const XYZelle& z = Zelle(AktModulX, AktModulY);
    int x = AktModulX, y = AktModulY;
    if (modus == 0) {
        a.optionenSetzen = true;
        a.optionenSichtbar = z.BETR == FktDoppelsensorFunktionen;
    } else if (z.ArtNr != Artikel45280) {
        a.einzelsensorDialog = true;
        if (z.SenStat == 1) {
            a.sensorTab = 0;
        } else if (z.SenStat == 2) {
            // Both inputs edit the one CV block, which input 1 holds.
            a.sensorTab = 1;
            x = z.SenX;
            y = z.SenY;
        }
    } else if (modus == 1 && istEingang2Zelle(z)) {
        // So does the single-sensor article's input 2: a copy in its own
        // cell is no module's, and no save keeps it.
        Modulzelle(x, y);
    }
    // A partner outside the grid fails here, before anything counts as open.
    const XYZelle& modul = Zelle(x, y);
    AktModulX = x;
    AktModulY = y;
    ErwModulX = x;
    ErwModulY = y;
    ErwLetzteAnzeige = a;
    g_modus = modus;
    ErwOffen = -1;
    if (ErwKopieLadenHook) ErwKopieLadenHook(modus, modul);
    return a;
}

ErwAnzeige ErwFkt_erneut() {
    FEHLER_ORT("ZidoKonfig : ErwFkt");
    const XYZelle& modul = Zelle(ErwModulX, ErwModulY);
    g_rundgang = false;
    ErwOffen = -1;
    if (ErwKopieLadenHook) ErwKopieLadenHook(g_modus, modul);
    return ErwLetzteAnzeige;
}

void ErfFkt_exit() {
    int geaendert = 0;
    const bool ok = abgesichert(QStringLiteral("ZidoKonfig : ErfFkt_exit"), [&] {
        FEHLER_ORT("ZidoKonfig : ErfFkt_exit");
        Modulwechsel wechsel(ErwModulX, ErwModulY);
        if (ErwKopieZurueckschreibenHook)
            geaendert = ErwKopieZurueckschreibenHook(Zelle(ErwModulX, ErwModulY));
    });
    ErwOffen = 0;
    if (ok && geaendert > 0) {
        // What a station makes of the module's values follows them.
        Bhf_Modul_geaendert(ErwModulX, ErwModulY);
        Geaendert = 1;
        emit notifier().projektGeaendert();
    }
}

void ErwFkt_abbrechen() {
    ErwOffen = 0;
}

void ErwFkt_Zuruecksetzen() {
    ErwOffen = 0;
    ErwModulX = ErwModulY = 0;
    ErwLetzteAnzeige = ErwAnzeige();
    g_modus = 0;
    g_rundgang = false;
}
