#pragma once
// Reading the element catalogue "Elemente.cfg" and building the palette map
// and the rotation lists from it.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Splits catalogue text into its items: an item ends at a comma or a line
// end, leading blanks are skipped, a quoted item may hold commas. `zeilen`,
// when given, receives each item's line number (from 1).
QStringList KatalogItems(const QString& text, QList<int>* zeilen = nullptr);

// Reads the catalogue from text (already decoded) into ElementKatalog,
// LeerIDX, LeerZelle, ElementMax, PalettenMap, PalettenAnz and the rotation
// lists. A catalogue beyond its limits, without an element or without its
// end mark "###" (cut short) is a run-time failure that names the file
// ConfPfad + "Elemente.cfg". So is a number no field can hold; it is named
// with its line once the rest of the list is read.
void KatalogLesen(const QString& text);

// Reads ConfPfad + "Elemente.cfg"; a missing file is a run-time failure.
void KatalogLadenDatei();

// True from a catalogue read that failed until one succeeds. The start-up
// ends at such a failure and the program runs on with what was read; a
// project loaded against it would lose every cell whose element is missing
// at its next save, so the readers of projects refuse while it holds.
extern bool KatalogDefekt;

// The catalogue file's full name, for the reports.
QString KatalogDateiname();

// The catalogue entry that follows catalogue index k when it is turned.
int naechsteDrehung(int k);
