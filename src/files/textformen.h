#pragma once
// Text forms shared by the program's own files: plain and padded numbers,
// the header date, the print-zone advance, the key/value split of a line and
// the value-list split.

#include "base/codepage.h"
#include "base/fehler.h"
#include "base/lesebericht.h"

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
// The lines of a text file, decoded as the file was judged (DateiKodierung:
// Windows-1252, or UTF-8 as an editor may save it, the byte order mark left
// out).
struct Textdatei {
    QStringList zeilen;
    Kodierung kodierung = Kodierung::Cp1252;
    bool letzteOffen = false; // the last line has no line end
};
Textdatei TextdateiLesen(const QByteArray& bytes);
QStringList TextZeilen(const QByteArray& bytes);

// After the program wrote `text` into the file `datei` in Windows-1252: when
// a character of it had no place there (it stands as "?"), the user is told
// which lines of the file hold such a "?" (box "Speichern").
void CodeseiteMelden(const QString& datei, const QString& text, const QByteArray& geschrieben);

// The whole content of a file; a file that cannot be opened is a read
// failure (Lesefehler) "Die Datei … kann nicht gelesen werden (…).".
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

// A fault after which the rest of a file has no meaning (a plan size
// before the plan): it ends the reading.
struct Leseabbruch : Lesefehler {
    using Lesefehler::Lesefehler;
};

// Where a reader reports: its place text for the central error routine (a
// fault of the program while it reads) and the full name of the file it reads.
struct Lesestelle {
    QString ort;
    QString datei;
};

// Tells ZeilenText (base/fehler.h) in the reading report (base/lesebericht.h).
void ZeileMelden(const Lesestelle& s, int nr, const QString& text);

// Runs `f` on behalf of line `nr`, the line being read meanwhile
// (LeseZeile): a read failure inside is told once ("Datei …, Zeile nr: …;
// die Zeile wird nicht übernommen.") and reading goes on; false then. A
// fault of the program is reported through the central error routine under
// the reader's place, and reading goes on too. A Leseabbruch is passed on as
// "Datei …, Zeile nr: …".
bool ZeileAnwenden(const Lesestelle& s, int nr, const std::function<void()>& f);

// The lines a reader left out because they have no ":", so no key: collected
// while it reads, told once at the end with the file and the lines. A line
// with a key the reader does not know is passed over without a word.
class Uebergangen {
public:
    void ohneDoppelpunkt(int nr);
    bool leer() const { return m_zeilen.isEmpty(); }
    // "In der Datei … wurden Zeilen ohne ":" übergangen: Zeile 2, Zeile 7.";
    // empty when none.
    QString text(const QString& datei) const;
    void melden(const Lesestelle& s) const;

private:
    QStringList m_zeilen;
    int m_weitere = 0;
};

// Runs `f` for every line of a key/value file that carries a key; empty and
// comment lines are skipped, a line without ":" goes to `uebergangen`.
// Each line runs through ZeileAnwenden: a failure is told and the next
// line is read; a Leseabbruch ends the reading.
void SchluesselZeilen(const QStringList& zeilen, const Lesestelle& s, Uebergangen& uebergangen,
                      const std::function<void(const ZeilenInhalt&, int nr)>& f);

// Splits a value text at every "," into fields 0, 1, … (blanks kept); the
// last field is the text after the last ",". At most `maxFelder` fields are
// kept; a longer list is told with the line being read, and its first
// fields are kept. `anzahl` receives the number of fields kept.
void decode_liste(const QString& text, int& anzahl, QStringList& felder, int maxFelder = 21);

// A text field: the field without its first character (the blank after the ",").
QString TextFeld(const QString& feld);
// A module file's name field. No name the program writes begins or ends with
// a blank; a blank or tab that an editor left at the end of the line is no
// part of the name, and the file must still be found.
QString DateinameFeld(const QString& feld);
