#pragma once
// The panel import: a track plan of the panel product's editor file ".plt"
// with the accessory addresses from the module LNCV files beside it.
//
// The file is read line by line, as Windows-1252 or as UTF-8 (with or
// without a byte order mark). The first element line lays out a new, empty
// plan of the size read before it; each element line then places its
// element. A faulty element line (too few fields, a cell outside the plan,
// an unknown element number) and a size line after the first element line
// are told with the file and their line number and change nothing; reading
// goes on. Lines without ":" are named together once the file is read; the
// panel product's keys the import does not take are passed over. A faulty
// size line before the first element line ends the reading. What the import
// tells goes into one box "Daten importieren" (base/lesebericht.h).

#include <QString>
#include <functional>

struct OVEditErgebnis {
    bool gelesen = false;     // the file was read to its end
    bool planErsetzt = false; // the open plan was replaced (some of it may be placed)
};

// Imports the editor file `ordner` + `datei` (`ordner` ends in "/") into a
// new plan. Marks the project modified when the plan was replaced. `vorErsetzen`
// runs once, just before the open plan is replaced (the shell's project
// change). A file that places nothing (unreadable, or without an element line
// before its reading ends) replaces nothing and is reported as "Die Datei …
// enthält keine lesbare Anlage und wurde nicht importiert.".
OVEditErgebnis OV_Edit_importieren(const QString& ordner, const QString& datei,
                                   const std::function<void()>& vorErsetzen = {});

// The same; true when the file was read to its end.
bool Load_ov_edit_file(const QString& ordner, const QString& datei);

// Places the element of one "XY" line (value text "x, y, code, …", line `nr`
// of the file being imported) with its addresses from its module file in
// `ordner`. A failure is reported and ends only this line.
void load_new_element_ov_edit(const QString& wert, const QString& ordner, int nr);
