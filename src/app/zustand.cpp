#include "app/zustand.h"

#include "automation/zidokonfig.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "files/konfig.h"
#include "files/ovfs.h"
#include "files/ovtabellen.h"
#include "loconet/liveview.h"
#include "loconet/schnittstelle.h"
#include "plan/editor.h"
#include "plan/plancells.h"
#include "routes/fs.h"
#include "stations/bhf.h"

void Schichten_verbinden() {
    BhfZelleEntfernenHook = Bhf_Zelle_entfernen;
    ClrBhfHook = Clr_Bhf;
    BhfFuehrtZelleHook = Bhf_fuehrt_Zelle;
    ProjekttabellenLeerenHook = Projekttabellen_leeren;
    ModulGewaehltHook = Modul_waehlen;
    EinstellungenSichernHook = Save_conf;
}

void Init_Vars() {
    FEHLER_ORT("Funktionen : Init_Vars");
    Schichten_verbinden();
    Init_ZidoKonfig();
    Codetabellen_setzen();
    Init_OV_Tabellen();
}

void Projekttabellen_leeren() {
    Bhf_Zuruecksetzen();
    FS_Zuruecksetzen();
    OVFS_Zuruecksetzen();
    MonAdr_Zuruecksetzen();
}

void Projekt_Zuruecksetzen() {
    Schichten_verbinden();
    Modell_Zuruecksetzen();
    EditorZuruecksetzen();
    Projekttabellen_leeren();
}
