#pragma once
// The pages of the print window, kept apart from any widget: the text pages of
// the module and route lists, the page geometry of the preview and the
// printer (all in twips), and the cutting of the plan into landscape pages.
// The state lives for the whole run; hiding the window keeps it.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// Lines 1..50 of a text page: 1 the heading, 2 empty, 3..50 the list lines.
constexpr int DruckZeilen = 50;
constexpr int ErsteListenZeile = 3;
using DruckSeite = std::array<QString, DruckZeilen + 1>;

// What the window shows (DruckModus); 0 until a document was chosen.
constexpr int DruckModusKeiner = 0;
constexpr int DruckModusPlan = 1;
constexpr int DruckModusFahrstrassen = 4;
constexpr int DruckModusModule = 5;

// A printed plan cell is this many screen pixels, times Zoom.
constexpr int PlanZellePixelBreite = 81;
constexpr int PlanZellePixelHoehe = 51;

extern int DruckModus;
extern int AktSeite;                      // current page, 1-based
extern int SeitenAnz;                     // text pages of the current list
extern std::vector<DruckSeite> DruckText; // pages 0..; page 0 is never filled
extern int AktZeile;                      // next free line of the page being filled

extern double AusgabeFaktor;    // the output page is this part of the printer page
extern int VorschauTeiler;      // the preview is this part of the screen height
extern double VorschauMassstab; // preview twips per output twips
extern int Zoom;
extern double AusgabeBreite, AusgabeHoehe; // the output page, twips

// The plan pages.
extern double FeldBreite, FeldHoehe; // a printed cell, twips
extern int FelderProSeiteX, FelderProSeiteY;
extern int SeitenX, SeitenY;

// The state of a first opening of the window.
void Drucken_Zuruecksetzen();

// Starts the next text page with its heading.
void NeueSeite();
// Appends one line to the text pages; a full page starts the next one at once.
void PrtTxt(const QString& text);
// The text pages that exist and can be shown or printed: at most SeitenAnz,
// never more than are stored (a list that failed half-way leaves fewer).
int LesbareSeiten();
// Line `zeile` of text page `seite`; empty for a page or line that is not there.
QString DruckZeile(int seite, int zeile);

// A whole number with at least `stellen` digits, leading zeros; a negative one
// gets its minus in front of the padded digits.
QString FormatStellen(int64_t wert, int stellen);

// The screen, in twips.
struct Bildschirm {
    double breite = 0;
    double hoehe = 0;
    double twipsProPixelX = 15;
    double twipsProPixelY = 15;
};

// The window around a laid-out page, in twips.
struct Fensterlage {
    double vorschauBreite = 0, vorschauHoehe = 0;
    double breite = 0, hoehe = 0;
    double links = 0, oben = 0;
};

// The preview shows the printed page at least at this part of its size: its
// 10-point text then at 6 points, with the lines apart; a screen too small
// for that gets what it holds.
constexpr double VorschauSeiteLesbar = 0.6;
// Room kept on the screen's height for the window's title bar and frame.
constexpr double VorschauRahmenTwips = 600;

// Lays out the output page for a printer page of the given size (twips, in
// its present orientation): the output page, the preview scale and size, and
// the window centred on the screen. The window's size is the same for both
// orientations of a page: it holds the preview of either.
Fensterlage SeitenLayout(double seitenBreite, double seitenHoehe, const Bildschirm& schirm);

// Cuts the plan (DimensionenX × DimensionenY) into pages of whole cells of the
// laid-out output page. An output page smaller than one cell gives no page.
void PlanRaster(const Bildschirm& schirm);
// The number of plan pages of the last PlanRaster.
int PlanSeitenAnz();

// The cells of plan page `seite`, and how far they are moved right and down
// (in cells, possibly a half) where the page reaches past the plan.
struct PlanSeite {
    int x0 = 1, x1 = 0, y0 = 1, y1 = 0;
    double ox = 0, oy = 0;
    bool gueltig = false;
};
PlanSeite PlanSeiteBereich(int seite);
