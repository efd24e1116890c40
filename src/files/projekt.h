#pragma once
// The project file ".zqv": plan size, lock, settings, every cell of the plan,
// the stations and the routes; beside it one LNCV file per module.

#include <QByteArray>
#include <QString>

// Writes the project file Pfad + File and the LNCV files of all modules.
// Every file is replaced completely or not at all; the project file is put in
// place only after every LNCV file was written. A failure is reported and
// false returned: the caller clears Geaendert only on true.
bool Save_plt();

// Reads the project file Pfad + File into the model (the first cell line sets
// up the plan). A read error is reported and ends the reading; what was read
// stays, File is emptied so that the next save asks for a name, Geaendert is
// set and false returned. On true the caller clears Geaendert (placing the
// elements marked the project modified).
bool Load_plt();

// Places the element of one "XY" line ("x, y, ElementNr"). A faulty line is
// reported and places nothing; the caller goes on. `zeile` names the line in
// the report (0: none).
void load_new_element(const QString& wert, int zeile = 0);

// True when `name` is a plain file name that stays inside its folder.
bool EinfacherDateiname(const QString& name);
