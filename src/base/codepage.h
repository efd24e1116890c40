#pragma once
// The program's text files are single-byte Windows-1252. What it reads may
// also come from an editor that saved it as UTF-8, with or without a byte
// order mark.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

QString fromCp1252(QByteArrayView bytes);
// Every character the code page lacks becomes "?", one for each character
// (a character Qt's encoder would write as SUB or as nothing too).
//
// Every file the program writes begins with a comment line "//", which every
// reader passes over. When the bytes of such a text would read back as UTF-8
// (DateiKodierung: its letters beyond ASCII happen to form UTF-8, as "Ã¼"
// and "Ø—" do), that line ends in Cp1252Kennung, whose dash is a byte UTF-8 cannot
// have there: the file reads back as written. Any other text is written as
// it stands.
QByteArray toCp1252(const QString& text);
// " – Windows-1252".
extern const QString Cp1252Kennung;
// Whether every character of `text` is one the files can hold: written and
// read back, it comes back unchanged (any other is written as "?").
bool inCp1252(const QString& text);
// `text` as a Windows-1252 file gives it back: "?" for each character the
// code page lacks.
QString Cp1252Form(const QString& text);

// How the bytes of a text file are read.
enum class Kodierung {
    Cp1252,           // the program's own form
    Utf8,             // valid UTF-8 holding characters beyond ASCII, without a mark
    Utf8MitMarke,     // the UTF-8 byte order mark, then valid UTF-8
    MarkeUeberCp1252, // the mark, then bytes that are not UTF-8: Windows-1252 after it
};
// A file is read as UTF-8 only when its bytes are valid UTF-8: a
// Windows-1252 text with letters beyond ASCII ("ü", "ß") almost never is,
// and a file of the program's own whose bytes are carries the mark of
// toCp1252, which makes it invalid. A character of a UTF-8 file that the
// code page lacks is read as it is, and the reader reports it.
// A file cut off in the middle of a character counts by what comes before
// the cut; the cut character reads as U+FFFD. Plain ASCII reads alike either
// way and counts as Windows-1252.
Kodierung DateiKodierung(const QByteArray& bytes);
// The bytes of the file after its byte order mark, if it has one.
QByteArray OhneMarke(const QByteArray& bytes, Kodierung k);
// A part of a file (a line) decoded as its file was judged.
QString Dekodieren(const QByteArray& bytes, Kodierung k);
// The text of a file's bytes, judged and decoded as above, without its mark.
QString DateiText(const QByteArray& bytes);
