#pragma once
// The project file ".zqv": plan size, lock, settings, every cell of the plan,
// the stations and the routes; beside it one LNCV file per module.

#include "base/globals.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Writes the project file Pfad + File and the LNCV files of all modules.
// Every file is replaced completely or not at all; the project file is put in
// place only after every LNCV file was written. A failure is reported and
// false returned: the caller clears Geaendert only on true.
// Module files are named by article and address only, so two projects in one
// folder can name the same file. A module file that exists and that this
// project neither read nor wrote belongs to another project: before any file
// is written the user is asked once, with their names, whether to replace
// them (box "Anlage speichern"); No ends the save with nothing written and
// false.
bool Save_plt();

// The module files (full names) the open project read or wrote: a save
// replaces them without asking. A project change forgets them.
void Moduldateien_vergessen();
void Moduldatei_merken(const QString& pfad);

// How a project file was read.
enum class Ladeergebnis {
    KeineAnlage,    // the file gave no plan (unreadable, or no cell line reached): nothing changed
    Abgebrochen,    // a fault ended the reading after the plan was laid out
    Unvollstaendig, // read to its end, but it (or a module file) holds less than it declares
    Gelesen,        // read to its end, whole
};

// Reads the project file `ordner` + `datei`. The file is judged before the
// open project is given up: only at its first cell line does `vorErsetzen`
// run (the shell's project change), do Pfad and File take the file's folder
// and name, and is the plan laid out with the size and settings read before
// it. A file that gives no plan is reported ("Die Datei … enthält keine
// lesbare Anlage und wurde nicht geladen.") and changes nothing: the open
// project keeps its plan, its name and its modified flag.
// The file may be Windows-1252 or UTF-8 (with or without a byte order
// mark); a character the project file cannot hold is taken as "?", which is
// what the next save writes, and reported. A line it cannot use (no ":", an
// unknown key, a value outside its field: too large, negative where the
// field cannot be, or indexing a table outside it) is reported once with the
// file and its number and left out, and reading goes on; lines without a
// known key are named together at the end. Only a faulty plan size before
// the first cell ends the reading (the file then gives no plan). A fault
// that ends the reading after the plan was laid out keeps what was read,
// empties File so that the next save asks for a name, and sets Geaendert. A
// file that holds less than it declares (cells, the station count line or a
// station's lines missing, stations its cells or routes name, routes its
// stations name, a last line without its line end, a module file cut short,
// with a faulty entry or without values) is reported with what is missing;
// a reference to what it lacks is resolved there (the cell loses its
// station role, the route is freed, the station names the slot no longer),
// so that the program's next save of it loads without a word. What was read
// stays, the name is kept and Geaendert is set. A module whose file is gone is
// deleted when the user answers "Ja" to "Das File … existiert nicht! Element
// löschen?": once the whole file is read, as the plan's delete tool deletes
// it (its stations and a controller's further blocks let go of it), and the
// result is Unvollstaendig. Placing the elements marks the project
// modified; the caller clears Geaendert on Gelesen.
Ladeergebnis Projekt_laden(const QString& ordner, const QString& datei,
                           const std::function<void()>& vorErsetzen = {});

// Projekt_laden of Pfad + File without a project change; File is emptied
// also when the file gave no plan. True when the file was read to its end.
bool Load_plt();

// The name of the module file that saving writes for cell `z` ("45260_12.lcv":
// article and module address), empty when the cell writes none.
QString ModulDateiname(const XYZelle& z);

// Reports that the file `datei` (full name) gave no plan: "Die Datei … enthält
// keine lesbare Anlage und wurde nicht geladen." (`import`: "… importiert.").
void KeineAnlageMelden(const QString& datei, bool import);

// While the element catalogue is not whole (KatalogDefekt), a project or
// panel file is not read: it is reported, and true is returned; the open
// project stays.
bool KatalogDefektMelden(const QString& datei, bool import);

// Places the element of one "XY" line ("x, y, ElementNr"). A faulty line is
// reported and places nothing; the caller goes on. `zeile` names the line in
// the report (0: none).
void load_new_element(const QString& wert, int zeile = 0);

// True when `name` is a plain file name that stays inside its folder.
bool EinfacherDateiname(const QString& name);
