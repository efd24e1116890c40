#pragma once
// The program's text files are single-byte Windows-1252.

#include <QByteArray>
#include <QString>

QString fromCp1252(const QByteArray& bytes);
QByteArray toCp1252(const QString& text);
// Whether every character of `text` is one the files can hold: written and
// read back, it comes back unchanged (any other is written as "?").
bool inCp1252(const QString& text);

// A text file that starts with the UTF-8 byte order mark was saved as UTF-8
// (by an editor, never by the program): its text is UTF-8 after the mark.
bool mitUtf8Marke(const QByteArray& bytes);
// The text of a file's bytes: Windows-1252, or UTF-8 after a byte order
// mark, which is left out.
QString DateiText(const QByteArray& bytes);
