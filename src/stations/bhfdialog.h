#pragma once
// What the station dialog Zid_Bahnhof decides without its window: which
// stations it lists, whether a name may be taken, how a station is created
// and renamed, and whether the managers' modules can serve a bypass track.

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// The message shown when every station record is named.
QString Bhf_MaxText();

// The stations the dialog lists: (record number, name) of every named record
// of Typ 0, in ascending number, whatever Bhf_Anz says.
std::vector<std::pair<int, QString>> Bhf_DialogListe();
// Named records 1..20 of any Typ.
int Bhf_BenannteAnz();
// Some record 1..20 carries exactly this name (case counts).
bool Bhf_NameVorhanden(const QString& name);
// Creates a station named `name` in the first free record, of Typ 0, and
// counts it in Bhf_Anz. Returns its number, 0 when every record is named.
// The caller has checked the name.
int Bhf_Anlegen(const QString& name);
// Renames station `nr` (1..20); nothing for any other number.
void Bhf_Umbenennen(int nr, const QString& name);
// The tracks 1..10 of station `nr` that have a module.
int Bhf_Gleiszahl(int nr);

// Can a module with this article number and version serve a bypass track?
bool Bhf_UmfahrModul(int32_t artNr, int16_t version);
// Station `nr` has a name and both its manager cells hold such a module.
bool Bhf_UmfahrMoeglich(int nr);
// The virtual address a bypass gets when it has none: 4095 - station.
int16_t Bhf_UmfVirtAdrVorgabe(int nr);
// Station `nr`'s bypass without virtual address gets that one; a change
// marks the project modified and is written into the station's modules at
// once (Set_bhf).
void Bhf_UmfVirtAdr_vorgeben(int nr);

// Stores whether station `nr` uses its entry manager, its exit manager and
// its bypass. A change marks the project modified and is written into the
// station's modules at once (Set_bhf): what the dialog stored stays, also
// when it ends with abbrechen.
void Bhf_Benutzen_speichern(int nr, bool einf, bool ausf, bool umf);

// Marks the project modified and says so. A station changed: every station
// follows the values as they stand (Bhf_alle_schreiben), so one that reads
// what this one changed (an exit manager's copy of a linked entry manager's
// lists) follows too.
void Bhf_geaendert();

// The function assignment lies above the stations; the shell connects it.
// The station dialog configures its managers, tracks and bypass through it:
// without a pick on module cell (x, y), which becomes the current module.
extern std::function<void(int16_t& fkt, bool pick, int x, int y)> BhfZidoKonfHook;
// True while an assignment runs (its window is then brought forward): the
// station dialog's configure buttons change nothing then.
extern std::function<bool()> BhfZidoKonfLaeuftHook;
