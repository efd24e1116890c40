#pragma once
// The route table and the command-station route images, owned by the routes
// subsystem, with the codes of a route's kind, side, trigger and command
// lines, and the one reader of command lines that every user of a route
// shares.

#include <QString>
#include <array>
#include <cstdint>

constexpr int FS_MAX = 300;
constexpr int FS_BEFEHLE_MAX = 100;

struct FSSatz {
    QString Name;
    int16_t Seite = 0;
    int16_t BhfNr = 0; // station 1..20; 0 = the slot is free
    int16_t GleisNr = 0;
    int16_t Quelle = 0;
    int16_t VLFSNr = 0;
    int16_t Ausloesen = 0;
    std::array<QString, FS_BEFEHLE_MAX + 1> MagBfl;
    int16_t OVMarke = 0; // -1: taken over from the panel product; memory only
};

// Slots 1..300 hold routes; slot 0 is never handed out and stands for "no
// route" in a station's route fields.
extern std::array<FSSatz, FS_MAX + 1> FS;
extern std::array<std::array<int32_t, 11>, 49> VL1FS; // [route 0..48][entry 0..10]
extern std::array<std::array<int32_t, 25>, 81> VL2FS; // [route 0..80][position 0..24]
extern int32_t VLSeriennr;
// The entries of the images whose last read failed: the route import marks
// them so that its list says "Error" and the take-over refuses the route.
extern std::array<std::array<bool, 11>, 49> VL1FSFehler;
extern std::array<std::array<bool, 25>, 81> VL2FSFehler;
// The route import's source (an FSQuelle: 1, 2 or 4) and the route chosen
// for the take-over: route n for 1 and 2, route r × 10 + side for 4.
extern int16_t FSImportQuelle;
extern int32_t FSImportNr;

// ---- FSQuelle: who executes a route -----------------------------------------
constexpr int16_t FSQuelleKeine = 0;     // free slot, or a kind never chosen
constexpr int16_t FSQuelleVL1 = 1;       // first-generation command station
constexpr int16_t FSQuelleVL2 = 2;       // second-generation command station
constexpr int16_t FSQuelleVLSwitch = 3;  // the VL-Switch device; never transferred
constexpr int16_t FSQuelleOV = 4;        // taken over from the panel product
constexpr int16_t FSQuelleUniversal = 5; // the station's universal controller

// ---- FSSeite: the side of a station track a route serves ----------------------
constexpr int16_t FSSeiteKeine = 0;
constexpr int16_t FSSeiteEinfahrt = 1; // entry manager to the track (or bypass)
constexpr int16_t FSSeiteAusfahrt = 2; // track (HALT route, bypass) to the exit manager

// ---- FSAusloesen: the trigger, address × 10 + code -----------------------------
constexpr int AusloesenRot = 0;    // switch command "rot"
constexpr int AusloesenGruen = 1;  // switch command "grün"
constexpr int AusloesenFrei = 2;   // feedback "frei"
constexpr int AusloesenBelegt = 3; // feedback "belegt"
constexpr int Ausloesen_Adresse(int16_t ausloesen) {
    return ausloesen / 10;
}
constexpr int Ausloesen_Code(int16_t ausloesen) {
    return ausloesen % 10;
}
// First-generation command station: route n (1..48) is started by a fixed
// switch command to accessory 2001 + (n − 1) \ 2, "rot" for odd n.
constexpr int VL1FS_MAX = 48;
constexpr int16_t VL1AusloesenErster = 20010;
constexpr int16_t VL1_Ausloesen(int n) {
    return int16_t((2001 + (n - 1) / 2) * 10 + (n - 1) % 2);
}
// A value of 20010 or more is a first-generation trigger.
constexpr bool istVL1Ausloesen(int16_t ausloesen) {
    return ausloesen >= VL1AusloesenErster;
}
// The route number a first-generation trigger stands for.
constexpr int VL1_FSNr(int16_t ausloesen) {
    return (ausloesen / 10 - 2001) * 2 + 1 + ausloesen % 10;
}

// ---- FSBefehl: one command line ------------------------------------------------
// A switch line is an optional letter ("M" editor or take-over, "W" turnout,
// "S" signal), the accessory address, a blank and "rot" or "grün"; a pause
// line is "P" and its seconds; the empty line is an empty entry.
constexpr int FSPauseMax = 126;
struct FSBefehl {
    enum Art { Leer, Schalten, Pause, Unbekannt };
    Art art = Leer;
    long long adresse = 0;  // switch lines
    int zustand = -1;       // switch lines: 0 "rot", 1 "grün" (both words: 1)
    long long sekunden = 0; // pause lines
};
FSBefehl FS_Befehl_lesen(const QString& zeile);
// The line is a signal command (its letter is "S").
bool FS_Befehl_istSignal(const QString& zeile);

// Empties the route table and both command-station images (a new plan).
void FS_Zuruecksetzen();

// ---- Which route a slot holds ---------------------------------------------------
// Every slot carries a count that goes up when the slot is freed or handed
// to a route, and every count when the table is emptied. A window or a
// question opened for a route keeps the count its slot had; while it is the
// same, the slot holds the route it was opened for, and not one that took
// the slot after the route was freed. Each raise of one slot is told through
// Notifier::routeAbgeloest.
uint32_t FS_Slotgeneration(int nr);
void FS_Slot_abgeloest(int nr);
struct FSBindung {
    int nr = 0;
    uint32_t generation = 0;
    // The slot still holds the route it was bound to.
    bool gilt() const { return nr >= 1 && nr <= FS_MAX && FS_Slotgeneration(nr) == generation; }
};
FSBindung FS_binden(int nr);

// The help chapter of the route import windows, from the source `quelle`:
// 1 or 2 the command station, 4 the panel product's route file; any other
// source leaves HilfeKapitel as it is. Without an argument: the source the
// import list shows (FSImportQuelle).
void HelpFSLoadForm(int16_t quelle);
void HelpFSLoadForm();
