#pragma once
// The route command editor's working copy without widgets: the command
// lines of one route and the selected line, the lines the editor makes
// from its boxes, and its insert, state swap, delete and move. The window
// only shows the list and passes the clicks on.

#include "routes/fs.h"

#include <QString>
#include <QStringList>

// A route holds entries 0..100, so the editor holds at most 101 lines.
constexpr int FSZeilenMax = FS_BEFEHLE_MAX + 1;
// Accessory addresses a switch line may name; the address box's value
// check stops at 2047, while "einfügen" still takes 2048.
constexpr int FSMagAdrMax = 2048;
constexpr int FSMagAdrPruefMax = 2047;

struct FSBefehlsliste {
    QStringList zeilen;
    int auswahl = -1; // the selected line, -1 none
};

// The non-empty command lines of a route in index order (an empty entry
// between lines is skipped, not taken as the end).
QStringList FS_Befehle(const FSSatz& fs);

// A switch line "M", the address as typed, " rot" (zustand 0) or " grün"
// (1): empty unless the address is digits only with a value 1..2048 and a
// state is chosen.
QString FS_Schaltzeile(const QString& adresse, int zustand);
// A pause line "P" and the seconds as typed: empty unless they are digits
// only with a value 1..126.
QString FS_Pausenzeile(const QString& sekunden);

// Inserts `zeile` before the selected line, which then is the new one, or
// at the end when none is selected (the selection stays none). False (no
// change) for an empty line or a full list.
bool FS_Zeile_einfuegen(FSBefehlsliste& l, const QString& zeile);
// The selected switch line with the other state word; a pause line stays.
// False when nothing changed.
bool FS_Status_aendern(FSBefehlsliste& l);
// Removes the selected line; the line that moves up into its place is
// selected, none when it was the last.
bool FS_Zeile_loeschen(FSBefehlsliste& l);
// Moves the selected line one place down (abwaerts) or up; the selection
// goes with it. False at the end it would leave.
bool FS_Zeile_schieben(FSBefehlsliste& l, bool abwaerts);

// The keys that tie a route slot to its station slot. The editor keeps
// those of the slot it loaded: a slot freed since (and perhaps handed to
// another station's route) no longer carries them and takes no lines.
struct FSSchluessel {
    int16_t BhfNr = 0;
    int16_t GleisNr = 0;
    int16_t Seite = 0;
    bool operator==(const FSSchluessel&) const = default;
};
FSSchluessel FS_Schluessel(const FSSatz& fs);
// Slot `nr` is in use and still carries the keys `geladen`.
bool FS_Slot_unveraendert(int nr, const FSSchluessel& geladen);
