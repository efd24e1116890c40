#pragma once
// The route manager's logic without widgets: which slot each grid row
// shows, the texts of its cells, and the changes of kind, number and
// trigger. The window only shows and asks.

#include "routes/fs.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// A feedback trigger is address × 10 + code in a signed 16-bit value, so the
// largest address that still fits with code 3 is 3276.
constexpr int FSRmAdresseMax = 3276;
constexpr int FSNrMaxVL1 = VL1FS_MAX;
constexpr int FSNrMaxVL2 = 80;

// The slots in grid order (station 1..20 with a name, track 1..13, slot
// number); row r of the grid shows element r − 1.
std::vector<int> FS_Zeilen(const std::function<bool(int)>& bhfBenannt);

// Column texts of one route.
QString FS_NrText(const FSSatz& fs);        // "FS-Nr."
QString FS_AusloesenText(const FSSatz& fs); // "Auslösen"
QString FS_DatenText(const FSSatz& fs);     // "FS-Daten"

// The largest route number of a kind (0 when the kind has no number).
int FS_NrMax(int16_t quelle);

// What a kind switch did to number and trigger.
enum class FSArtWechsel {
    Keiner,        // not switched: another kind asked for, or a universal-controller route
    Behalten,      // number and trigger stay
    NummerGeleert, // the trigger stays, the number (the panel product's) is cleared
    Geleert,       // number and trigger are cleared
};

// Switches a route to kind 1, 2 or 3. A universal-controller route keeps
// its kind. To VL1 only a number 1..48 with its own fixed trigger stays,
// else both are cleared; to VL2 or VL-Switch a trigger whose code is 2 or
// more stays with the number, any other is cleared with the number; a
// number that came from the panel product never stays.
FSArtWechsel FS_ArtWechseln(FSSatz& fs, int16_t quelle);

// The "Auslösen" cell right after the trigger question: the address, with
// " f" or " b" for a feedback state and no suffix otherwise.
QString FS_AusloesenTextNachFrage(const FSSatz& fs);

// The number dialog's answer: 0..FS_NrMax of the route's kind. A VL1 route
// gets its fixed trigger (20009 for 0). False (nothing changed) for another
// value or kind.
bool FS_NrSetzen(FSSatz& fs, int nr);

// The trigger dialog's answer: a feedback address 0..FSRmAdresseMax and the
// state -1 none (a switch command "rot"), 0 "frei", 1 "belegt". False
// (nothing changed) for another address or a route of another kind than 2, 3.
bool FS_RmSetzen(FSSatz& fs, int adresse, int status);

// What "Fahrstraße auslösen" sends for a trigger.
struct FSAusloeseBefehl {
    bool rueckmeldung = false; // feedback report, else switch command
    int adresse = 0;
    int zustand = 0; // switch: 0 red, 1 green; feedback: 0 free, 1 occupied
};
bool FS_AusloeseBefehl(int16_t ausloesen, FSAusloeseBefehl& befehl);

// Empties every command line of the route ("Fahrstraße löschen").
void FS_BefehleLoeschen(FSSatz& fs);

// What the route manager needs from the layers above it; the shell connects
// them. Unconnected, no station counts as named, nothing is sent and the
// command editor stores nothing.
struct FSVerwaltungAnschluss {
    std::function<bool(int)> bhfBenannt;                 // station b has a name
    std::function<void(int)> setBhf;                     // rewrites station b's LNCVs
    std::function<void(const FSAusloeseBefehl&)> senden; // "Fahrstraße auslösen" on the bus
    // The command editor's OK: stores the lines into route slot s for the
    // station and track the slot belongs to; false when nothing was stored.
    std::function<bool(int s, const QStringList& zeilen)> befehleSpeichern;
    // A route's trigger, kind or lines changed: the words the stations make
    // of their routes follow, without the messages of the manager's OK.
    std::function<void()> worteNachfuehren;
};
extern FSVerwaltungAnschluss FSVerwaltung;
