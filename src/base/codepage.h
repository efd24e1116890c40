#pragma once
// The program's text files are single-byte Windows-1252.

#include <QByteArray>
#include <QString>

QString fromCp1252(const QByteArray& bytes);
QByteArray toCp1252(const QString& text);
// Whether every character of `text` is one the files can hold: written and
// read back, it comes back unchanged (any other is written as "?").
bool inCp1252(const QString& text);
