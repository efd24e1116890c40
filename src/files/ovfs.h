#pragma once
// Routes imported from the panel product's route file ".plt" and the LNCV
// files of its route modules beside it, and the field splitter that the
// panel product's files share.

#include "routes/ovfsdaten.h"

#include <QString>
#include <QStringList>
#include <array>
#include <bitset>
#include <cstdint>

// The route count of the file; -1 when the last route file had none.
extern int16_t Fahrstrassenanzahl;

// A new plan: every imported route and the panel's data emptied.
void OVFS_Zuruecksetzen();

// Splits `text` into exactly `n` fields: fields 0 .. n − 2 end at the next
// ",", field n − 1 is the rest, commas included; nothing is trimmed. Fields
// that the text does not reach keep what `felder` held. On return `text`
// holds the last field reached. False when the text has fewer than n − 1 commas.
bool decode_val(QString& text, int n, QStringList& felder);

// The routes a route file names (by its "FS_Name" or "FS_Rückmeldeadressen"
// lines), by route number.
using OVFSRouten = std::bitset<OVFS_MAX + 1>;

// The whole route import: asks for the route file, reads it into OVFS and
// the panel's data, then, when it names "Fahrstraßenanzahl", the route
// modules' files beside it. A cancelled dialog does nothing. Read errors are
// reported; what was read before them stays.
void Load_OVFS();
// Reads the route file `datei` (full name) and its module files; the file
// dialog of Load_OVFS left out. A route the file names starts empty, so its
// name, triggers and commands all come from this file; a route it does not
// name keeps what an earlier import gave it. A module file that was not read
// whole is reported with its name; the sides of the routes this file names
// that got no whole commands from the module files then keep what they had,
// and the report names those routes; so do those it names before a fault
// that ends its reading. The route file may be Windows-1252 or UTF-8, with
// or without a byte order mark. A line it cannot use (no ":", too few
// fields, a value outside its field) is left out and the rest is read; the
// lines are named with the file and their numbers once the file is read
// (the panel product's keys the import does not take are passed over). A
// route file that holds fewer routes (by their "FS_Name" lines) than its
// "Fahrstraßenanzahl" gives, or none at all without a count of 0, is
// reported with its name; what it holds is read. Everything the file and its
// module files report goes into one box "Orta Velo - Fahrstraßen"
// (base/lesebericht.h). False when the route file
// was not read to its end.
bool OVFS_Datei_lesen(const QString& datei);
// What the route modules' files of one import gave.
struct OVFSErtrag {
    // Per route and side: the commands it holds came whole from a module
    // file (after its start entry, up to a 0 or the next start entry that
    // the file names).
    std::array<std::array<bool, 2>, OVFS_MAX + 1> erhalten{};
    // One text per module file that was not read whole: it could not be
    // read, holds no LNCV (empty, only its head, no text) or fewer than a
    // whole one; and one when a fault ended the reading of the files.
    QStringList fehlerhaft;
};

// Reads every "45900*.lcv" of the folder of `datei` into the commands of the
// routes of `benannt` whose triggers they name.
void Load_OVFS_Mag(const QString& datei, const OVFSRouten& benannt, OVFSErtrag& ertrag);

// The name under which `name` exists in `ordner` (with its "/"): the name
// itself, else one differing only in case (files made on a system that
// ignores case); empty when there is none. Plain names only.
QString DateiImOrdner(const QString& ordner, const QString& name);
