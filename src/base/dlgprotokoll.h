#pragma once
// The protocol every automation dialog shares with its caller, widget-free:
// the status the caller waits on, the shared window position, and the rule
// by which a number box counts as valid.
//
// A use runs: the caller sets DlgStatus -1 and shows the dialog; its opening
// loads the controls from the cell and sets -2; OK sets 1 and, once it has
// written, 0; abbrechen (also Escape and the window frame) sets 0. The
// caller waits while DlgStatus is -1 or less.

#include <QString>
#include <cstdint>

extern int16_t DlgStatus;
constexpr int16_t DlgOeffnen = -1; // being opened: the next activation loads from the cell
constexpr int16_t DlgOffen = -2;   // open
constexpr int16_t DlgOK = 1;       // OK is being carried out
constexpr int16_t DlgZu = 0;       // closed

extern int DlgLeft, DlgTop; // twips: where the automation dialogs open

// The caption every number box shows while its value is not accepted.
inline const QString WarnTitel = QStringLiteral(" --- Wert zu groß !! ---");

// How a number box is read.
enum class Lesart {
    Streng,      // a whole number must stand there
    Nachsichtig, // empty text or "-" also count, as 0
    Halbe,       // as Nachsichtig, in half steps: "2.5" (or "2,5") is 5, the limit in whole units
};

// The value of a number box: a whole number 0..grenze (blanks around it
// allowed). False for anything else: letters, signs, fractions, too large.
// Lesart::Halbe also takes a half ("2.5", "3.0", with a comma as well as a
// point) and gives the value in half steps (0..2 × grenze).
bool Feld_lesen(const QString& text, int grenze, Lesart art, int& wert);
inline bool Feld_gueltig(const QString& text, int grenze, Lesart art) {
    int w;
    return Feld_lesen(text, grenze, art, w);
}
