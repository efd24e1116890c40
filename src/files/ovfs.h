#pragma once
// Routes imported from the panel product's route file ".plt" and the LNCV
// files of its route modules beside it, and the field splitter that the
// panel product's files share.

#include "routes/ovfsdaten.h"

#include <QString>
#include <QStringList>
#include <array>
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

// The whole route import: asks for the route file, reads it into the emptied
// OVFS and the panel's data, then, when it names "Fahrstraßenanzahl", the route modules'
// files beside it. A cancelled dialog does nothing. Read errors are reported;
// what was read before them stays.
void Load_OVFS();
// Empties the imported routes and the panel's data, then reads the route
// file `datei` (full name) and its module files; the file dialog of
// Load_OVFS left out. False when the route file was not read to its end.
bool OVFS_Datei_lesen(const QString& datei);
// Reads every "45900*.lcv" of the folder of `datei` into the commands of the
// routes whose triggers they name.
void Load_OVFS_Mag(const QString& datei);

// The name under which `name` exists in `ordner` (with its "/"): the name
// itself, else one differing only in case (files made on a system that
// ignores case); empty when there is none. Plain names only.
QString DateiImOrdner(const QString& ordner, const QString& name);
