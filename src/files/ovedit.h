#pragma once
// The panel import: a track plan of the panel product's editor file ".plt"
// with the accessory addresses from the module LNCV files beside it.
//
// The file is read completely before anything changes: a read error (a line
// without ":", a size or a cell outside the plan, an unknown element number,
// an element line with too few fields) is reported with its line number and
// leaves the open plan as it was.

#include <QString>
#include <cstdint>
#include <vector>

struct OVEditElement {
    int16_t x = 0, y = 0; // cell of the plan
    int16_t code = 0;     // the panel product's element number 0..1000
    int zeile = 0;        // line of the file
};

struct OVEditDatei {
    int16_t dimX = 0, dimY = 0; // plan size in force at the first element line
    std::vector<OVEditElement> elemente;
};

// Reads the editor file `ordner` + `datei` into `plan`; the current plan
// size is the default. A read error is reported and false returned.
bool OV_Edit_lesen(const QString& ordner, const QString& datei, OVEditDatei& plan);

// Builds the plan that OV_Edit_lesen read: a new, empty plan of its size,
// then each element with its addresses from the module files in `ordner`.
// A missing module file asks "Element löschen?". Marks the project modified.
void OV_Edit_anwenden(const OVEditDatei& plan, const QString& ordner);

// Both in one: true when the plan was replaced.
bool Load_ov_edit_file(const QString& ordner, const QString& datei);

// Places one element of the editor file, with its addresses.
void load_new_element_ov_edit(const OVEditElement& e, const QString& ordner);
