#pragma once
// The program's own settings file "Vestrum.CFG": interface kind and port,
// help at start, the main window's placement and the last project. It lives
// in SchreibOrdner() and is rewritten completely on every save.

#include <QString>

// Full path of the settings file.
QString KonfigDatei();

// Reads the settings file into the globals; it may be Windows-1252 or UTF-8,
// with or without a byte order mark. A key it does not know is passed over.
// What it cannot use (a missing file, a line without ":", a value outside its
// setting or holding more than a number) and a file of the program that may
// have ended early are told in one box "Einstellungen"; every line it can
// use is read, the last one too when it has no line end. Returns true when
// the file was read completely and nothing was told.
bool Load_conf();

// Writes the settings file from the globals (MainWinLeft/Top/Width/Height/
// State are kept current by the main window). A failure is reported as
// "Laden_und_Speichern : Save_conf" and leaves the old file; false then.
bool Save_conf();

// The settings file's text as Save_conf writes it.
QByteArray konfigText();

// True when the named file can be opened for reading (a folder cannot).
bool FileExists(const QString& datei);
