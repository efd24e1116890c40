#pragma once
// The project's basic settings: the checks and storing behind the dialog
// Grundeinstellungen, the waits of its callers, the fitting of the plan to a
// changed size, and the option LNCVs a module takes from the settings.

#include <QString>
#include <cstdint>
#include <functional>

// State of the basic-settings dialog for its caller: 0 or -1 while it is
// open, 1 once it was closed (OK, abbrechen or its window frame).
extern int GrundeinstStatus;

// Hook of the windows layer: shows Grundeinstellungen without blocking.
extern std::function<void()> GrundeinstellungenZeigen;

// Sets the option LNCVs of module cell (x, y) by its article and version.
void set_modul_optionen(int x, int y);
// Module cell (x, y) becomes a fresh module of its kind: no function, no
// station, LNCV 2..127 cleared, the options from the basic settings (a single
// sensor takes its function 9 from them); address and article stay. The
// label is rewritten. The stations that named the cell are the caller's.
void Modul_frisch(int x, int y);

// The set of option LNCVs a module takes (1..4), 0 for none.
int Modulgruppe(int32_t artNr, int16_t version);

// Speed measurement: gauge index 0..4 ("N", "TT", "H0", "0", "Spur 1").
int Spurfaktor(int g); // 0 for an index outside 0..4
// The stored 16-bit pattern for gauge g and sensor distance d (mm); 0 when g is none.
int16_t Geschw_Code(int g, long long d);
// Splits a stored value into gauge and distance; false when no gauge fits (g = -1 then).
bool Geschw_Decode(int16_t wert, int& g, long long& d);
// Largest product of factor and distance the modules take.
constexpr long long GeschwMax = 65530;

// What the basic-settings dialog hands over on OK.
struct GrundeinstEingabe {
    QString FeldAnzX, FeldAnzY;
    bool BlkStat = false;
    bool AllgOpt[3] = {false, false, false};
    int Spur = -1; // selected gauge, -1 none
    QString Geschw, AutomZeit, StartupZeit;
};
// Plan size field: a whole number 1..99.
bool PlanmassGueltig(const QString& text);
// Speed-measurement check: factor of gauge `spur` × the distance at most GeschwMax.
bool GeschwGueltig(int spur, const QString& geschw);
// True when every field holds a value that may be stored.
bool GrundeinstGueltig(const GrundeinstEingabe& e);
// Stores all fields, or nothing when one is invalid (returns false then).
// A change of any value marks the project modified.
bool GrundeinstSpeichern(const GrundeinstEingabe& e);

// Shows the basic settings with status `startStatus` (0 new project, -1
// options menu) and waits until the dialog is closed.
void Grundeinstellungen_abwarten(int startStatus);
// New project: plan 30 × 30, default settings, then the dialog and its wait.
void Grundeinstellungen_neues_Projekt();
// Options menu "Grundeinstellungen ändern": the dialog, its wait, and the
// plan fitted to a changed size.
void Grundeinstellungen_aendern();
// Empties the cells outside the current size that were inside (altX, altY),
// then lays the grids out anew. Does nothing when the size is unchanged.
void Pultgroesse_anpassen(int altX, int altY);
