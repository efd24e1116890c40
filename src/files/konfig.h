#pragma once
// The program's own settings file "Vestrum.CFG": interface kind and port,
// help at start, the main window's placement and the last project. It lives
// in SchreibOrdner() and is rewritten completely on every save.

#include <QString>

// Full path of the settings file.
QString KonfigDatei();

// Reads the settings file into the globals. A missing or faulty file is
// reported as "Laden_und_Speichern : Load_conf"; the keys read before the
// fault keep their values. Returns true when the file was read completely.
bool Load_conf();

// Writes the settings file from the globals (MainWinLeft/Top/Width/Height/
// State are kept current by the main window). A failure is reported as
// "Laden_und_Speichern : Save_conf" and leaves the old file; false then.
bool Save_conf();

// The settings file's text as Save_conf writes it.
QByteArray konfigText();

// True when the named file can be opened for reading (a folder cannot).
bool FileExists(const QString& datei);
