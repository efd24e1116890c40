#pragma once
// Picking a signal or an accessory on the plan to fill an address box of the
// automation dialogs, on the plan layer's one pick service (PlanAuswahl):
// one pick at a time, given up by the dialog's Escape or by closing it.

#include <QString>
#include <array>
#include <optional>

class PlanAuswahl;
struct XYZelle;

// The element kind of plan cell (x, y); ElementLeer for an entry outside the catalogue.
int Zellen_Elementart(int x, int y);

// The common pick loop on a running pick: asks for a click on the plan
// (`prompt` in status line 1 unless empty) until a cell whose element kind
// `annehmen` takes is clicked. A refused kind shows `ablehnung` (unless
// empty) and asks whether to give up. True with the cell in MausAuswX,
// MausAuswY and the request withdrawn; false when the pick was given up.
bool Element_waehlen(PlanAuswahl& pick, const QString& prompt, const QString& ablehnung,
                     bool (*annehmen)(int art));

// A signal's address: ADR3 of the shunting signals, else ADR1. Empty when
// the user gave up or another pick is running.
std::optional<int> Signaladr_Maus_Ausw();
// One address of an accessory or signal for an extra switching function:
// ADR2 of the distant signals, ADR3 of the shunting signals, else ADR1.
std::optional<int> Magadr2_Maus_Ausw();

// What the window MagArtStatus offers for a picked element: the captions of
// AdrOpt(1..3) (index 0 unused), which can be chosen, and the one chosen at
// the opening (0 when none can be chosen: the element has no usable address).
struct MagArtWahl {
    std::array<QString, 4> text;
    std::array<bool, 4> aktiv{};
    int gewaehlt = 0;
};
MagArtWahl MagArtStatus_Belegung(const XYZelle& z, int art);
// The route command line for address `adresse` of an element of kind `art`:
// "W" for turnouts, "S" for signals, no letter for other kinds, then the
// address and " rot" or " grün".
QString Magadr_Befehl(int art, int adresse, bool gruen);
