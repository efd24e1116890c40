#pragma once
// Text forms shared by the program's own files: plain and padded numbers,
// the header date, the print-zone advance, the key/value split of a line and
// the value-list split.

#include "base/fehler.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// "30", "-1".
QString Klar(qint64 wert);
// " 30 ", "-1 ": a blank before a value that is not negative, one after every value.
QString Gepolstert(qint64 wert);
// The status line of a reader at cell (x, y): "X= 3 Y= 12".
QString XYStatus(int x, int y);
// The header date of the files: day, month and year as a German system writes it.
QString DateiDatum();
// Blanks up to the next print zone (every 14 characters) beyond the line's length.
QString Zonenvorschub(const QString& zeile);

// The lines of a text file's bytes, each without its line end. CR LF, LF and
// a CR alone each end a line, so files from any system read alike; a line end
// at the very end starts no further line. Every reader of the program's text
// files splits its lines here.
QList<QByteArray> ZeilenBytes(const QByteArray& bytes);
// The same lines decoded from Windows-1252, or from UTF-8 when the file
// starts with its byte order mark (left out), as an editor may save it.
QStringList TextZeilen(const QByteArray& bytes);

// The whole content of a file; a file that cannot be opened is a run-time
// failure "Die Datei … kann nicht gelesen werden (…).".
QByteArray DateiInhalt(const QString& datei);

// One line of a key/value file. A comment (";" or "/" first) and a line
// without ":" have no key.
struct ZeilenInhalt {
    bool kommentar = false;
    bool hatDoppelpunkt = false;
    QString schluessel;
    QString wert; // everything after the first ":", with its leading blank
};
ZeilenInhalt ZeileZerlegen(const QString& zeile);

// Runs `f` for every line of a key/value file that carries a key; empty and
// comment lines are skipped. A line without ":" is a read error. A failure
// ends the reading and is passed on as "Zeile n: …" (see MitZeile).
void SchluesselZeilen(const QStringList& zeilen, const std::function<void(const ZeilenInhalt&, int nr)>& f);

// A read failure that already names its line.
struct Zeilenfehler : Laufzeitfehler {
    using Laufzeitfehler::Laufzeitfehler;
};
// Runs `f` on behalf of line `nr`: a failure inside is passed on as the
// Zeilenfehler "Zeile nr: …", unless it already names its line (a line that
// a reader held back and applies later, inside another line).
void MitZeile(int nr, const std::function<void()>& f);

// Splits a value text at every "," into fields 0, 1, … (blanks kept); the
// last field is the text after the last ",". At most `maxFelder` fields are
// kept; a longer list is reported (as a read failure of "decode_liste") and
// its first fields are kept. `anzahl` receives the number of fields kept.
void decode_liste(const QString& text, int& anzahl, QStringList& felder, int maxFelder = 21);

// A text field: the field without its first character (the blank after the ",").
QString TextFeld(const QString& feld);
