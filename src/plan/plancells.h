#pragma once
// The three grids that show the plan, and the cell operations on which all
// editing, loading and importing rest.

#include "base/globals.h"

#include <QList>
#include <QString>
#include <functional>

class GridState;

// Plan grid (view 1), address grid (view 2, three rows per plan row), live view (view 4).
GridState& Pult();
GridState& PultAdr();
GridState& Mon();

void init_flexgrid();

// Places catalogue entry k in the plan's current cell (the delete tool removes).
void SetzePultElement(int k);
// Places catalogue entry k in plan cell (x, y), which becomes the current cell.
void SetzePultElementBei(int x, int y, int k);
// Holds back the plan grid's repaints while many cells change (true) and
// shows them all at once (false).
void PultSammeln(bool an);
// The mouse pointer over the plan grid (the grid's pointer codes).
void PultMauszeiger(int code);
// The pointer code shown now.
int PultMauszeigerAktuell();
// Shows picture file `bild` in plan cell (x, y) in place of its element's
// picture (a blinking cell); a cell outside the grid is passed over.
void PultZellBild(int x, int y, const QString& bild);
// Shows picture file `bild` as the element picture of plan cell (x, y) in
// the address grid. While the plan grid collects its changes, it is written
// there when the collecting ends.
void PultAdrBild(int x, int y, const QString& bild);
// Makes plan cell (x, y) the current cell.
void PultZelleWaehlen(int x, int y);
// Writes the label of plan cell (x, y) and makes it the current cell.
void SetzeText(int x, int y);
// Removes the element of plan cell (x, y) with what hangs on it; the
// windows opened for it end (Modul_abgeloest).
void LoeschePultElement(int x, int y);
// Main cell (x, y) of a universal controller leaves it: its first further
// block becomes the main cell with the controller's LNCVs (its own block
// values cleared) and the other blocks link to that one; the controller's
// station goes with the role (UniHauptrolleHook). Nothing for a cell that is
// no main cell or has no further block; true when it handed over.
bool Uni_Hauptrolle_abgeben(int x, int y);
// Input 2 of a single sensor in plan cell (x, y) has lost its input 1: it
// goes back to waiting for one, as after its address was entered (article 0,
// module address 0, SenStat 2, no link; its own address kept), and its label
// is rewritten. An input 1 that still names it names no input 2 any more.
void Eingang2_freigeben(int x, int y);
// Cuts the links of the single-sensor input in plan cell (x, y) on both
// sides, as its element leaves the cell or takes another partner: an input
// 1 lets go of its input 2 (which goes back to waiting) and names none; an
// input 2 is named by no input 1 any more (its own fields stay). Nothing for
// any other cell.
void Einzelsensor_trennen(int x, int y);

// Does cell (x, y) lie in the plan (1..DimensionenX × 1..DimensionenY)?
bool imPlan(int x, int y);
// Input 1 of a single sensor that serves as such: an input-1 element with
// link state 1, which holds the module's LNCVs.
bool istEingang1Zelle(const XYZelle& z);
// A single sensor's input 2 holds no module of its own: linked, it stands
// for the module of its input 1; without an input 1 it has none. True for
// an input-2 cell (istEingang2Zelle) whose SenX, SenY name no input 1 of
// the plan.
bool Eingang2_ohnePartner(const XYZelle& z);
// Which module a plan cell stands for, for everything that goes by module
// rather than by cell (the commands that pick a module by its cell, the
// save and the load of module files, paste, undo and the address checks):
// the cell that holds the module of plan cell (x, y). A linked input 2
// names its input 1, a universal controller's block its main cell, any
// other cell itself. False for an input 2 without partner, which stands for
// no module; (x, y) stay.
bool Modulzelle(int& x, int& y);
// Plan cells (x1, y1) and (x2, y2) stand for one module (Modulzelle).
bool gleichesModul(int x1, int y1, int x2, int y2);
// Tells, in a box titled `titel`, that the input 2 in cell (x, y) is linked
// to no input 1 and so has no module.
void Eingang2_ohneModul_melden(int x, int y, const QString& titel);

// The label text of a cell, as SetzeText writes it.
QString ZellText(const XYZelle& z);

// Picture file of catalogue entry k (empty for an index outside the catalogue).
const QString& ElementBild(int k);

// Sets up an empty plan of DimensionenX x DimensionenY: every cell of XY
// emptied, the grids laid out, and the tables kept above the plan layer
// (stations, routes, imports, live view) emptied through the hook below.
void neues_pult_setzen();

// What the plan layer must tell the layers above it. The shell connects them
// (Schichten_verbinden); unset, they do nothing.
// A module cell leaves every station that names it (track, entry or exit
// manager); a station its manager built goes with it.
extern std::function<void(int x, int y)> BhfZelleEntfernenHook;
// The general manager of station `nr` is deleted: the station goes with it.
extern std::function<void(int nr)> ClrBhfHook;
// Cell (x, y) was placed by undo or paste: a station role that no station
// names it for is dropped (the module arrives as a fresh one of its kind).
extern std::function<void(int x, int y)> BhfRollePruefenHook;
// A new plan empties the tables kept above the plan layer.
extern std::function<void()> ProjekttabellenLeerenHook;
// The LNCVs of cell (x, y) that hold what a station wrote there.
extern std::function<QList<int>(int x, int y)> BhfStationsworteHook;

// The record of cell (x, y) as a copy of its module takes it (the
// clipboard, the undo of a deletion): without the words a station wrote
// into it, which belong to that station's role, not to the module.
XYZelle Zelle_als_Kopie(int x, int y);
// The main cell of a controller moved from (altX, altY) to (neuX, neuY):
// the controller's station goes with it.
extern std::function<void(int altX, int altY, int neuX, int neuY)> UniHauptrolleHook;
