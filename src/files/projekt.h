#pragma once
// The project file ".zqv": plan size, lock, settings, every cell of the plan,
// the stations and the routes; beside it one LNCV file per module.

#include "base/globals.h"
#include "base/speichervorgang.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

// Writes the project file Pfad + File and the LNCV files of all modules:
// each module file once, from the cell that holds its module (Modulzelle),
// and named in the project file by that cell and by a linked input 2 whose
// link state is not 2, as the file format has it.
// Every file is written beside its old one first; only when all are written
// do they replace the old ones together (Speichervorgang), so the files on
// disk are the old project whole or the new one whole. A write that fails
// for a reason of the machine is told in German in a box "Anlage speichern"
// that says the old files are unchanged; false is returned, and the caller
// clears Geaendert only on true. A save that a stopped program left
// unfinished in the folder is finished first (UnterbrochenesSpeichernMelden).
// A module file that already holds the values to be saved is not written
// again. Module files are named by article and address only, so two projects
// in one folder can name the same file. A project changes only its own
// module files unasked: those it read or wrote and that no other project
// file of the folder names. For the others (a file it neither loaded nor
// saved, or one the original names after "Speichern unter" in its folder)
// the user is asked once, with their names, whether to replace them (box
// "Anlage speichern"; the question names the other project when one alone
// names them all); No ends the save with nothing written and false, Yes lets
// the project replace them from then on.
bool Save_plt();

// The module files (full names) the open project read or wrote. A project
// change forgets them, and so does a load; "Neue Anlage" on the name of a
// project that exists takes over the files that project names
// (Moduldateien_uebernehmen): the new project replaces it.
void Moduldateien_vergessen();
void Moduldateien_uebernehmen(const QString& projektdatei);
void Moduldatei_merken(const QString& pfad);
// The module file `pfad` was read whole, as it is on the disk: `stempel` is
// its stamp as it was opened (DateiLesen), `bytes` what it held, `code` the
// article code of its article line (0 without one), `werte` its values
// 0 .. n − 1 for the module's count n, and `genannt` the indices it named.
// While the file keeps that stamp, a save compares the values to be saved
// with these instead of reading the file again. A file changed within the
// last moments before it was read (its stamp may not show a change that
// follows) is not kept. `gelesenUm`: when it was read (ms since the epoch),
// 0 for just now. `fortlaufend`, when given, are the bytes of `werte`,
// made already, of a file that names its values 0 .. n − 1 in order.
void Moduldatei_gelesen(const QString& pfad, const Dateistempel& stempel, const QByteArray& bytes,
                        int32_t code, std::span<const int16_t> werte, const QList<int>& genannt,
                        qint64 gelesenUm = 0, const QByteArray* fortlaufend = nullptr);
// The module of plan cell (x, y), whose file `name` was missing at the load
// and that the user kept, names that file until the module leaves its cell:
// every save names it for the module and none writes it (a file that comes
// back later is read at the next load). The module given an address of its
// own names its own file instead.
void Moduldatei_verweisen(int x, int y, const QString& name);

// Finishes a save that a stopped program left unfinished in folder
// `ordner` (Speichervorgaenge_vollenden) and tells the user, in a box
// titled `titel`, what became of it: dropped (the old project is whole),
// finished (the new one is whole), or which files are from which save.
// `verknuepfte`: as Speichervorgaenge_vollenden gives it.
void UnterbrochenesSpeichernMelden(const QString& ordner, const QString& titel,
                                   std::optional<QStringList>* verknuepfte = nullptr);
// Before project `datei` in `ordner` is read: takes the folder's lock,
// finishes what a stopped program left (UnterbrochenesSpeichernMelden), and
// holds the lock shared in `sperre` while the files are read, so that no
// program puts a save in place meanwhile (projects of a folder may share
// module files). Another program saving in the folder: a box says so, and
// false (nothing is to be read or changed).
bool AnlageZumLadenSperren(const QString& ordner, const QString& datei,
                           std::unique_ptr<Speichersperre>& sperre);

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
// what the next save writes, and reported. A line it cannot use (no ":", a
// value outside its field: too large, negative where the field cannot be,
// or indexing a table outside it) is reported once with the file and its
// number and left out, and reading goes on; lines without ":" are named
// together at the end, a key the format does not have is passed over. A
// number field holding more than a number, and an article no module has,
// are taken as read and reported. Every report goes into one box "Anlage
// laden" (base/lesebericht.h) once the files are read. Only a faulty plan
// size before the first cell ends the reading (the file then gives no plan). A fault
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
// result is Unvollstaendig; "Nein" keeps it with its file named
// (Moduldatei_verweisen). An input 2 that names its single sensor's file
// reads none: its module's cell does. Two modules with one module file are
// resolved on every path, also after a fault ended the reading: one keeps
// the file, the other arrives without address, and the report names both.
// A save of the folder that a stopped program left is finished or undone
// first (UnterbrochenesSpeichernMelden). Placing the elements marks the
// project modified; the caller clears Geaendert on Gelesen.
Ladeergebnis Projekt_laden(const QString& ordner, const QString& datei,
                           const std::function<void()>& vorErsetzen = {});

// Projekt_laden of Pfad + File without a project change; File is emptied
// also when the file gave no plan. True when the file was read to its end.
bool Load_plt();

// The name of the module file of a cell that holds its module's values
// ("45260_12.lcv": article and module address), empty when it holds none: a
// cell without article or address, an input 2, a further block.
QString ModulDateiname(const XYZelle& z);
// True when ModulDateiname(z) gives a name ("<article>_<address>.lcv": two
// cells' names are alike when their articles and addresses are).
bool HatModulDateiname(const XYZelle& z);
// The module file of the module that plan cell (x, y) stands for
// (Modulzelle), the one a module whose file was missing keeps naming
// included; empty for none.
QString ModulDateiVon(int x, int y);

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

// The module files (full names, as QDir::cleanPath gives them) that the
// project file `projektdatei`, whose bytes are `bytes`, names in its
// "XY_File" lines: each plain file name (EinfacherDateiname) in the folder
// of the project file, in the order of the lines.
QStringList ModuldateienIn(const QByteArray& bytes, const QString& projektdatei);

// True when `name` is a plain file name that stays inside its folder.
bool EinfacherDateiname(QStringView name);
