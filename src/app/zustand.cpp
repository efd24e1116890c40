/*
 * Connects the program's layers and resets them. Schichten_verbinden fills the hooks and callback
 * slots of the lower layers with functions from the stations, routes, files, extended-function and
 * bus code. Init_Vars does this once at start-up along with the global tables, and every project
 * reset does it again. Projektzustand_Zuruecksetzen returns all per-project state to its start.
 * Projekt_Zuruecksetzen also resets the session and the port-loss state.
 */
#include "app/zustand.h"

#include "automation/erwfkt.h"
#include "automation/zidokonfig.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/modulbindung.h"
#include "extfunc/erwkopie.h"
#include "files/konfig.h"
#include "files/ovfs.h"
#include "files/ovtabellen.h"
#include "files/projekt.h"
#include "loconet/adrerfassung.h"
#include "loconet/busbelegung.h"
#include "loconet/livebild.h"
#include "loconet/liveview.h"
#include "loconet/lnnachricht.h"
#include "loconet/oeffnen.h"
#include "loconet/portverlust.h"
#include "loconet/programmieren.h"
#include "loconet/schalten.h"
#include "loconet/schnittstelle.h"
#include "loconet/vlfahrstr.h"
#include "plan/adressen.h"
#include "plan/editor.h"
#include "plan/plancells.h"
#include "routes/fs.h"
#include "routes/fsimport.h"
#include "routes/fsverwalten.h"
#include "stations/bhf.h"
#include "stations/fsuebernahme.h"
#include "stations/lokliste.h"

// This only assigns. Calling it again, as each reset does, sets the same targets and leaves
// everything else alone.
void Schichten_verbinden() {
    BhfZelleEntfernenHook = [](int x, int y) { Bhf_Zelle_entfernen(x, y); };
    ClrBhfHook = Clr_Bhf;
    BhfRollePruefenHook = Bhf_Rolle_pruefen;
    ModulwerteGeaendertHook = Bhf_Modul_geaendert;
    BhfStationsworteHook = Bhf_Stationsworte;
    UniHauptrolleHook = Uni_Hauptrolle_Bhf;
    ProjekttabellenLeerenHook = Projekttabellen_leeren;
    ModulGewaehltHook = Modul_waehlen;
    EinstellungenSichernHook = Save_conf;
    AdrProg_On = Modulsuche_Prog_On;
    AdrProg_Off = Modulsuche_Prog_Off;
    AdrGet_Zido_Version = Modulsuche_Version;
    ErwKopieLadenHook = Erw_laden;
    ErwKopieZurueckschreibenHook = Erw_zurueckschreiben;
    AufrufGetAdrFromLN = [] { abgesichert(QStringLiteral("Funktionen : Get_Adr_from_LN"), Get_Adr_from_LN); };
    // A station counts as named only inside 1..BHF_MAX and with a non-empty name. For b = 0 or
    // BHF_MAX + 1, the result is false without Bhf being read.
    FSVerwaltung.bhfBenannt = [](int b) { return b >= 1 && b <= BHF_MAX && !Bhf[b].Name.isEmpty(); };
    FSVerwaltung.setBhf = [](int b) { Set_bhf(b); };
    FSVerwaltung.befehleSpeichern = FS_Befehle_speichern;
    FSVerwaltung.worteNachfuehren = Bhf_alle_schreiben;
    FSImport.vlLaden = VL_FS_laden;
    FSImport.ovLaden = Load_OVFS;
    FSImport.busFrei = BusFreiSonstMelden;
    FSImport.ziele = FS_Ziele;
    FSImport.uebernehmen = FS_Uebernehmen;
    FSVerwaltung.senden = [](const FSAusloeseBefehl& befehl) {
        // The one guard: no other exchange may be waiting on the reply slots.
        if (!BusFreiSonstMelden()) return;
        // The lock holds the bus for the rest of this call. If it cannot be obtained, nothing is
        // sent.
        BusSperre bus;
        if (!bus.erhalten()) return;
        int32_t err = 0;
        open_com(err);
        // A port that fails to open sends nothing and reports nothing more here.
        if (err != 0) return;
        int32_t adresse = befehl.adresse;
        int32_t zustand = befehl.zustand;
        // Feedback commands go out through SendRM; all others go out as solenoid commands through
        // SendMag.
        if (befehl.rueckmeldung)
            SendRM(adresse, zustand, err);
        else
            SendMag(adresse, zustand, err);
        // A port that lost its device is told once, as such.
        if (err != 0 && !Portverlust_melden()) prog_error_meldung(err);
    };
}

void Init_Vars() {
    FEHLER_ORT("Funktionen : Init_Vars");
    Schichten_verbinden();
    Init_ZidoKonfig();
    Codetabellen_setzen();
    Init_OV_Tabellen();
}

// Also reachable from the lower layers through ProjekttabellenLeerenHook, which
// Schichten_verbinden sets.
void Projekttabellen_leeren() {
    Bhf_alle_loeschen();
    FS_Zuruecksetzen();
    OVFS_Zuruecksetzen();
    MonAdr_Zuruecksetzen();
}

void Projektzustand_Zuruecksetzen() {
    // The hooks are connected again before any of the resets below run.
    Schichten_verbinden();
    Modell_Zuruecksetzen();
    EditorZuruecksetzen();
    Projekttabellen_leeren();
    Bhf_Zuruecksetzen();
    LokListe_Zuruecksetzen();
    ZidoKonfig_Zuruecksetzen();
    ErwFkt_Zuruecksetzen();
    Erw_Zuruecksetzen();
    Programmieren_Zuruecksetzen();
    BusBelegung_Zuruecksetzen();
    LiveBild_Zuruecksetzen();
    Moduldateien_vergessen();
    Eing2Wartet = false;
}

// Projekt_abloesen calls only Projektzustand_Zuruecksetzen, so session and port-loss state survive
// a project change. They are cleared only here.
void Projekt_Zuruecksetzen() {
    Projektzustand_Zuruecksetzen();
    Sitzung_Zuruecksetzen();
    Portverlust_Zuruecksetzen();
}
