#include "app/forms/projektwechsel.h"

#include "app/zustand.h"
#include "base/fehler.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "plan/adressen.h"
#include "plan/planauswahl.h"

void Projekt_abloesen(Abloesung art) {
    FEHLER_ORT("Main : Projekt_abloesen");
    // The windows first: their cancel may still give back what they took
    // from the old project (a pick, a sheet, a copy).
    Projektfenster_schliessen();
    PlanAuswahl_aufgeben();
    ModulAuswAktiv = false;
    LN_AdrNeu = false;
    LN_MagAdr = 0;
    LN_EmpfAdr = 0;
    Eing2Wartet = false;
    const GrundeinstSatz einstellungen = Grundeinst;
    const bool gesperrt = PultOptGPLocked;
    const QString ordner = Pfad;
    Projektzustand_Zuruecksetzen();
    if (art == Abloesung::Planimport) {
        Grundeinst = einstellungen;
        PultOptGPLocked = gesperrt;
        Pfad = ordner;
    }
    // The old project's deleted cell is gone with it.
    emit notifier().undoVerfuegbar(false);
    ++ProjektNr;
}
