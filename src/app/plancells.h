#pragma once
// The three grids that show the plan, and the cell operations on which all
// editing, loading and importing rest.

#include "app/globals.h"

#include <QString>

class GridState;

// Plan grid (view 1), address grid (view 2, three rows per plan row), live view (view 4).
GridState& Pult();
GridState& PultAdr();
GridState& Mon();

void init_flexgrid();

// Places catalogue entry k in the plan's current cell (the delete tool removes).
void SetzePultElement(int k);
// Writes the label of plan cell (x, y) and makes it the current cell.
void SetzeText(int x, int y);
// Removes the element of plan cell (x, y) with what hangs on it.
void LoeschePultElement(int x, int y);

// The label text of a cell, as SetzeText writes it.
QString ZellText(const XYZelle& z);

// Picture file of catalogue entry k (empty for an index outside the catalogue).
QString ElementBild(int k);
