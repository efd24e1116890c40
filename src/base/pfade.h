#pragma once
// The program folder and where the program writes its own files.

#include <QString>

// Folder of the executable, with a trailing "/". Tests may set another.
QString ProgrammOrdner();
void setProgrammOrdner(const QString& ordner);

// Where "Vestrum.CFG", "Fehler.log" and monitor traces go: the program folder
// when it is writable, else the per-user data folder. Trailing "/".
QString SchreibOrdner();
void setSchreibOrdner(const QString& ordner);

// True when the path names an existing file (not a folder); never fails.
bool Datei_vorhanden(const QString& pfad);
