#pragma once
// The two extra switching commands of a receiver (LNCV7 and LNCV8) as the
// dialog ZusSchaltfkt edits them, widget-free: the values being edited, the
// dialog's status, and the reading and writing of a command.

#include <QString>
#include <array>
#include <cstdint>

// The commands being edited (Schaltbefehl: address × 10 + state); index 0
// is LNCV7, index 1 LNCV8.
extern std::array<int32_t, 2> ZusSchaltWert;
// The dialog's status, which its caller waits on.
extern int16_t ZusSchaltStatus;
constexpr int16_t ZusSchaltLaden = -2; // the next showing loads from ZusSchaltWert
constexpr int16_t ZusSchaltOffen = -1; // open: every change is taken at once
constexpr int16_t ZusSchaltOK = 1;     // accepted: the caller writes back
constexpr int16_t ZusSchaltZu = 0;     // cancelled

// Highest accessory or feedback address the dialog takes.
constexpr int SchaltAdrMax = 2048;

// What the dialog shows for a stored command: the address ("-" for none)
// and the state's option (-1 none: no command, or a state the dialog lacks).
void ZusSchalt_anzeigen(int32_t wert, QString& adresse, int& zustand);
// True when the address box holds a usable value: empty, "-" or 0..2048.
bool ZusSchalt_gueltig(const QString& adresse);
// The command for an address box and a state option (-1 none: state 0);
// no address (empty, "-", 0) gives 0, no command.
int32_t ZusSchalt_wert(const QString& adresse, int zustand);
// Writes the accepted commands into LNCV7 and LNCV8 of module cell (x, y),
// or into LNCV8 only; marks the project modified when a value changed.
void ZusSchalt_schreiben(int x, int y, bool nurZweite);

// State at program start (part of Projekt_Zuruecksetzen).
void ZusSchalt_Zuruecksetzen();
