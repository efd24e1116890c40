#pragma once
// The editing logic of the LNCV table: one module's LNCVs in memory, ten to a
// grid row, overwritten digit by digit. It writes only to XY (and Geaendert);
// nothing goes to the module. The window LNCV_Tab feeds it the grid's events.

#include <QString>

class GridState;

// The edit buffer: the current cell's text without its cursor mark.
extern QString LNCVEingabe;
// Blink phase of the cursor mark.
extern bool CursorAn;

constexpr int LNCVTabSpalten = 10;                          // LNCVs per grid row
constexpr int LNCVTabBlinkMs = 200;                         // cursor blink interval
inline const QString LNCVTabLeer = QStringLiteral("-----"); // cell beyond the module's LNCVs
inline const QString LNCVTabMarke = QStringLiteral("|");

// Grid row and column of LNCV n, and back.
constexpr int LNCVTabZeile(int n) {
    return n / LNCVTabSpalten + 1;
}
constexpr int LNCVTabSpalte(int n) {
    return n % LNCVTabSpalten + 1;
}

// The cell whose LNCVs the table shows for the clicked cell (AktZelleX,
// AktZelleY): a further block of a universal controller shows its main cell.
void LNCVTabQuelle(int& x, int& y);
// LNCV count of the clicked cell's element.
int LNCVTabAnzahl();

// Fills the grid for the clicked cell and puts the current cell on LNCV 0.
// Returns true while the grid is being filled (TabAufbau), so the caller's
// enter/leave handlers can ignore the moves it makes.
void LNCVTabAufbauen(GridState& g);
bool LNCVTabImAufbau();

// The current cell was entered / left. Returns whether the blink runs.
bool LNCVTabBetreten(GridState& g, int row, int col);
void LNCVTabVerlassen(GridState& g, int row, int col);

// A typed character on the current cell, which shows the new buffer with
// its mark before the value is stored (storing may show a box that takes
// the key's release). The module's address (LNCV 0, an
// input 2's LNCV 1) is not stored while it is another module's, by the test
// of the module's address dialog: the cell shows it in red; OK and leaving
// the cell then show that dialog's "Fehler" box naming the other module.
// Nor is it stored while it is no address that dialog takes (empty, 0, above
// its limit): the cell shows it in red and OK is not offered. Either way the
// module keeps the address it had when the cell was entered.
void LNCVTabTaste(GridState& g, QChar k);
// A released key (code as the grid reports it) on the current cell; `okAn`
// is set to the new state of OK_But where the key decides it and left alone
// otherwise.
void LNCVTabTasteLos(GridState& g, int keyCode, bool& okAn);
// OK with the current cell's buffer holding another module's address: the
// box that names that module is shown and true returned (the window stays
// open, as the address dialog does); false otherwise.
bool LNCVTabAdresseMelden(const GridState& g);
// One blink step of the cursor mark on the current cell.
void LNCVTabBlinken(GridState& g);
