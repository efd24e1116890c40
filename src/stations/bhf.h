#pragma once
// The station table and the route slots a station owns, owned by the
// stations subsystem. Route slots of FS are handed out, named, filled and
// freed only through FSNeu, FS_speichern and Clear_FS.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

struct XYZelle;

constexpr int BHF_MAX = 20;

// Track slots: receiver stations have tracks 1..10 and slot 11 for the
// bypass route (entry side), the HALT route (exit side) and the bypass loco
// list; universal-controller stations have tracks 1..12 and slot 13 for the
// bypass. Callers pass the bypass slot as `UmfIdx`.
constexpr int BhfGleisMax = 10;
constexpr int BhfUmfIdx = 11;
constexpr int BhfUniGleisMax = 12;
constexpr int BhfUniUmfIdx = 13;

struct BhfSatz {
    QString Name;                 // empty: the record is free
    int16_t Typ = 0;              // 0 station dialog, 1 entry manager or controller, 2 exit manager
    int16_t EinfX = 0, EinfY = 0; // entry manager cell; 0, 0 = none
    int16_t AusfX = 0, AusfY = 0; // exit manager cell; 0, 0 = none
    int16_t GleisAnz = 0;         // tracks with a module; -1: built by a manager, owns no track module
    std::array<int16_t, 14> GleisX{};
    std::array<int16_t, 14> GleisY{};
    std::array<int16_t, 14> EinfFS{}; // route slot of the entry side of slot t; 0 = none
    std::array<int16_t, 14> AusfFS{}; // route slot of the exit side of slot t; 0 = none
    int16_t EinfBenutzen = 0;
    int16_t AusfBenutzen = 0;
    int16_t VerkEinf = 0; // the exit manager takes over the entry manager's loco lists
    int16_t UmfBenutzen = 0;
    int16_t UmfMagAdr = 0;
    int16_t UmfVirtAdr = 0;
};

extern std::array<BhfSatz, BHF_MAX + 1> Bhf;
// Kept with the project: every new station adds 1, only the station dialog's
// delete button subtracts 1. Not the number of stations in use.
extern int16_t Bhf_Anz;
// Station (1..20, 0 = none) and track slot being edited: the hidden
// arguments of FS_speichern and of the loco-list procedures.
extern int16_t AktBhf;
extern int16_t AktGleis;

// The station dialog Zid_Bahnhof is open (the function assignment hides it
// while it runs and shows it again afterwards).
extern bool BhfDlgAktiv;
// Shows (true) or hides the station dialog; set by the dialog while it exists.
extern std::function<void(bool sichtbar)> ZidBahnhofSichtbarHook;

// The station's entry (exit) manager cell; null when the station has none
// or `nr` is no station number.
XYZelle* Bhf_EinfZelle(int nr);
XYZelle* Bhf_AusfZelle(int nr);
// The bypass slot of station nr: BhfUniUmfIdx when the manager it uses (the
// exit manager before the entry manager) is a universal controller, else
// BhfUmfIdx.
int Bhf_UmfIdx(int nr);
// The cell of a universal controller that holds its LNCVs, reached from any
// of its block cells; null when there is none.
XYZelle* Uni_Hauptzelle(const XYZelle& block);

// ---- Which cell may hold which station role ------------------------------------
// What a plan cell holds, as far as the stations care: the module kinds.
// Input 2 of a single sensor holds no LNCVs of its own (its module's are in
// the cell of input 1), nor does a controller's further block (its
// controller's are in the main cell).
enum class BhfZellart { Keine, Empfaenger, Eingang1, Eingang2, UniHaupt, UniNeben };
// The roles a station gives a cell.
enum class BhfRolle {
    Manager,    // entry or exit manager of a receiver station (station dialog or general manager)
    Gleis,      // a track of the station dialog, with a station function of its own
    Beobachtet, // a track a general manager watches: it takes the entry manager's signal commands
    UniManager, // the manager of a controller's station
    UniGleis,   // a track of a controller's station
};
enum class BhfZulassung {
    Nein,       // the cell cannot hold the role: the words would be lost
    Ja,         // the cell holds the role and its words
    Hauptzelle, // the role goes to the controller's main cell, which holds its words
};
BhfZellart Bhf_Zellart(int x, int y);
// The kind of cell record `z` standing in plan cell (x, y).
BhfZellart Bhf_Zellart_von(const XYZelle& z, int x, int y);
// The one rule: may a cell of kind `art` hold role `r`? Every pick, the
// reading back, paste, the load and the freeing of a member ask it.
BhfZulassung Bhf_Rolle_zulaessig(BhfRolle r, BhfZellart art);
// The rule for cell (x, y) as it is now: true when it holds the role itself.
bool Bhf_Rolle_passt(BhfRolle r, int x, int y);
// The role station nr gives its tracks: a controller's station takes
// controller blocks, a station a general manager built watches modules, the
// station dialog's station takes modules with a station function.
BhfRolle Bhf_Gleisrolle(int nr);
// Station nr names cell (x, y) for a role (manager or track) the cell may hold.
bool Bhf_Rolle_gilt(int nr, int x, int y);
// Where station nr and another station claim the same words of one module
// (the module is a manager of one and a track that the other's entry
// manager gives its signal commands): one line each. Both write them; the
// words end as the station with the higher number writes them, as a whole
// writing of every station in the table's order leaves them.
QStringList Bhf_Wortkonflikte(int nr);
// The role station nr gives its manager cell (x, y).
BhfRolle Bhf_Managerrolle(int x, int y);
// Cell (x, y) runs an entry manager that a general exit manager may link
// with: a receiver with the entry function of the station dialog or of a
// general manager.
bool Bhf_Einfahrmanager_ist(int x, int y);
// A project that gives one receiver cell more than one station role whose
// function it runs (the manager of one station and the manager or station
// track of another, one station's track also its manager, two tracks of one
// station dialog), or a general manager's station that watches its own
// manager: each cell keeps the one role its own record gives it (its
// station, its function, its track number), else the first in the table's
// order; the other roles are given up as at the load of a cell without a
// fitting module, and the stations concerned write their words anew. A
// track a general manager watches may be another station's module. One
// line per role given up ("der Bahnhof 2 als Einfahrmanager die Zelle (1,
// 2)"); `geloescht` gets the manager-built stations left without a manager
// and deleted.
QStringList Bhf_Doppelrollen_aufloesen(QStringList& geloescht);
// A receiver cell of a project that carries a station which does not name
// it (a hand-made or damaged file) arrives without that role, as a pasted
// one does (Bhf_Rolle_pruefen). One line per cell ("die Zelle (1, 4) für
// den Bahnhof 2").
QStringList Bhf_Stationsmarken_pruefen();

// ---- Route slots -------------------------------------------------------------
// With FSNr 0: the slot of station slot (Bahnhof, Gleis, Seite) when one is
// keyed so, else the first free slot, keyed to it; 0 and the message "Kein
// Speicherplatz für eine Fahrstraße vorhanden!" when the table is full. With
// FSNr not 0 nothing changes (Seite 0 then shows "Fehler in der
// Bahnhofsverwaltung").
void FSNeu(int Bahnhof, int Gleis, int16_t& FSNr, int Seite);
// Stores the command lines `Liste` as the route of slot AktGleis of station
// AktBhf. FSNr 0: a slot is found or handed out and named (the station's
// name, " - Gleis " and the track, then a blank and `Text`; for the bypass
// and HALT slots " - " and `Text`); a station track without module gets
// none. The slot then holds exactly these lines; a universal-controller
// station's (UmfIdx 13) route with lines becomes of kind 5. Without a slot
// the lines are dropped.
void FS_speichern(const QStringList& Liste, int16_t& FSNr, int Seite, const QString& Text, int UmfIdx);
// The non-empty command lines of route slot FSNr in their order; none for 0.
QStringList FS_laden(int FSNr);
// The command editor's OK: stores `Liste` into route slot FSNr as the
// route of the station slot it belongs to, through FS_speichern with the
// station's UmfIdx. AktBhf and AktGleis keep their values, so a station
// dialog open meanwhile goes on with its own. False (nothing stored) when
// the slot is free.
bool FS_Befehle_speichern(int FSNr, const QStringList& Liste);
// Frees route slot FSNr: every field empty.
void Clear_FS(int FSNr);

// ---- Stations as a whole ----------------------------------------------------------
// Deletes every station with Clr_Bhf and sets Bhf_Anz to 0 (a new plan).
void Bhf_alle_loeschen();
// Empties the station table completely: every record, the count, the
// current station and track (part of the one project reset).
void Bhf_Zuruecksetzen();
// Does station `nr` list cell (x, y) as its entry, exit or track module?
bool Bhf_fuehrt_Zelle(int nr, int x, int y);
// The module in cell (x, y) got another address, or values of its own that
// a station reads (its signals and extra command, its loco lists, its exit
// mode, a controller block's report address): every station follows
// (Bhf_alle_schreiben), so exactly the words made of the changed values are
// written anew, and the words made of an emptied value go back. A station
// that reads the cell without naming it (an exit manager's copy of a linked
// entry manager's lists, a controller station whose track is a block of this
// controller) follows too. A value typed into a station's word stays.
// A single sensor's linked input 2 first takes input 1's addresses.
void Bhf_Modul_geaendert(int x, int y);
// Cell (x, y) came back by undo or was pasted, with the station role its
// record had. The role stays only where a station names the cell for it;
// otherwise the cell arrives without it and is added to no station: a
// receiver with a station function (4..8) as a fresh module of its kind, a
// controller block as a plain block (a main cell that manages no station
// without the manager's words), any cell without a station number.
void Bhf_Rolle_pruefen(int x, int y);
// Cell (x, y) is deleted, or (`zuruecksetzen`) its module is reset: it leaves
// every station that names it, through the clearing procedures. A station
// that a manager built goes with that manager (a general manager, a
// controller's main cell); any other station loses the cell as entry
// manager, exit manager or track and stays. A reset receiver stays a track
// of a manager's station, which only watches it (Bhf_Modul_geaendert then
// writes that station's words into it again).
void Bhf_Zelle_entfernen(int x, int y, bool zuruecksetzen = false);

// ---- Clearing (the station's module cells, route slots and loco lists) -----------
// Bahnhof 0 does nothing. Only manager cells the station owns (the cell's
// station is this one, or the station uses the manager) are reset; a cell
// the station only names as its linked entry manager merely loses the link.
// What the remaining members hold for the cleared part (the managers' words
// for a track, the exit manager's link and bypass words, the signal
// commands in the track modules) becomes what Set_bhf writes when that part
// is gone, so the modules equal a fresh build of what remains.
void Clr_Bhf_Gleis(int Bahnhof, int Gleis);
void Clear_Bhf_Einfahr(int Bahnhof);
void Clear_Bhf_Ausfahr(int Bahnhof);
void Clear_Bhf_Umfahr(int Bahnhof);
// Deletes the station: managers, bypass and tracks 1..10 cleared, every
// route slot still keyed to it freed, the record free (Typ and Bhf_Anz stay).
void Clr_Bhf(int Bahnhof);

// ---- Station settings to module LNCVs ----------------------------------------------
// Writes station `Bahnhof` into the LNCVs of its managers and track modules:
// every word it computes, whatever the cell held (the OK of a window that
// changed the station, a part of it cleared). The station keeps the value it
// computed for each word. A word it computed then and does not compute now
// (the track modules' LNCV8 and the exit manager's LNCV123 once the entry
// manager's LNCV7 is 0, a module that is no longer its track, a manager it
// no longer uses) goes back to a fresh module's 0 where the cell still holds
// that module and that value, or to the value another station computes
// there. A word written since by anything else (a module's own window, the
// LNCV table) is not the station's and stays. A computation that breaks off
// (a 16-bit overflow) is reported.
void Set_bhf(int Bahnhof);
// A writing that follows a value written elsewhere, not the OK of a window:
// the station computes every word but writes only those whose value differs
// from the one it computed last (or that it never computed for the module
// the cell holds), and those whose cell holds what another station computed
// there, so that shared words end in the stations' order. A word whose
// computation did not change keeps what its cell holds: a value typed into
// it, or read from a module file. No message about a controller's route;
// a computation that breaks off as the station's last one did is not
// reported again.
void Set_bhf_still(int Bahnhof);
// Writes what Set_bhf writes for track slot `Gleis` alone: the slot's words
// in the managers the station uses and the signal commands of its track
// module. A slot without module gets the words of an empty slot. It takes
// nothing back: the next whole writing does.
void Set_bhf_Gleis(int Bahnhof, int Gleis);
// Every named station follows a value written elsewhere (Set_bhf_still), in
// the order of the table, so that what stations write into one cell ends as
// their OKs in that order leave it.
void Bhf_alle_schreiben();
// Every named station computes its words and keeps those values as its own
// without writing any: after a project was loaded, or set up by other means
// than the stations' writing. A word the file holds otherwise stays until
// what it is made of changes. A computation that breaks off is reported.
void Bhf_Worte_aufnehmen();
// A controller's values moved with its main role from cell (altX, altY) to
// (neuX, neuY): the values the stations computed there move with them, so a
// word typed over one stays as it did in the old cell.
void Bhf_Worte_umziehen(int altX, int altY, int neuX, int neuY);
// The module in cell (x, y) took values from its own window (a block
// dialog's signals, its extra switching functions) into LNCVs `lncvs`:
// where they are words a station writes there too, the station's words win,
// and each station writes those words at its next writing. The cell's other
// words stay as they are (a value typed into one is made of nothing the
// window wrote).
void Bhf_Zelle_erneuern(int x, int y, const QList<int>& lncvs);
// The stations know no word as their own (a new project).
void Bhf_Worte_vergessen();
// The LNCVs of cell (x, y) that hold the value a station computed there: a copy of the module (pasted, or
// brought back by undo) comes without them, as the station's role does not come with it.
QList<int> Bhf_Stationsworte(int x, int y);
// Station nr is gone: what is left of its words in the cells goes back to 0
// as when it stops writing them, and it knows none any more.
void Bhf_Worte_loslassen(int nr);
// Module cell (x, y) is no longer watched by station `Bahnhof` as a track:
// the signal commands the station's entry manager wrote into it go back to a
// fresh module's value (0); another station that still watches it writes
// its own again.
void Bhf_Gleismodul_freigeben(int Bahnhof, int x, int y);
// Words were taken back from a freed module (Bhf_Gleismodul_freigeben, a
// station let go): they may be what another station's words are made of
// (a manager's values that the freed station wrote as its track), so every
// station follows once the freeing is done. Nothing when nothing changed.
void Bhf_Folgen_nachziehen();
// While a project is loaded, a module freed by the load (its file missing,
// a role that does not fit) keeps the values its file gives: the stations
// take them as their words once the load is done.
void Bhf_Projekt_laedt(bool laedt);
// Orders a route's first 20 lines for a universal controller: the lines
// other than signal lines keep their order from index 0, the first signal
// line goes to index 19, further signal lines are dropped. `Fehler` is set
// when a non-empty route holds no or more than one signal line.
std::array<QString, 20> sortiere_fahrst(const std::array<QString, 101>& Zeilen, bool& Fehler);

// ---- Universal controllers ---------------------------------------------------------
// The station whose entry or exit manager is cell (x, y) (for a controller:
// its main cell); 0 when no station names the cell so. A station number a
// block carries as a station track is not its own.
int Bhf_von_Manager(int x, int y);
// Controller block (x, y) leaves every station but `ausser` that lists it as
// a track, as its removal in the manager window does: the slot's routes and
// loco list freed, the slot's words in the controller managers 0, and a
// station number the block carries for such a station dropped with its
// mode-22 mark.
void Uni_Gleis_austragen(int x, int y, int ausser = 0);
// The main cell of a controller moved from (altX, altY) to (neuX, neuY): the
// controller's station names the new main cell as its manager and the new
// main cell carries its number; a foreign station the new main cell served
// as a track loses it.
void Uni_Hauptrolle_Bhf(int altX, int altY, int neuX, int neuY);

// ---- Rebuild ----------------------------------------------------------------------
// After manager cell (x, y) (function 7 or 8, no station) was read back:
// builds its station from its LNCVs: its tracks and their routes' triggers,
// the HALT route's trigger (LNCV 7 of an exit manager), and a bypass with
// its addresses and route trigger (LNCV 120; the entry manager's accessory
// in LNCV 13, the exit manager's trigger in LNCV 121), so that the station,
// written into its manager, gives back the words read. The routes' command
// lines stay empty: no module holds them. A track is the first module with
// the track's address that a general manager may watch, other than the
// manager itself; an exit manager's link (LNCV 13) the first other module
// with that address that runs an entry manager (Bhf_Einfahrmanager_ist).
void Make_bhf(int x, int y);
