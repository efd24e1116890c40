#pragma once
// The one number reader of every file reader.
//
// Number value of a text: leading blanks are skipped and blanks between the
// digits are ignored; an optional sign, digits, an optional "." fraction and
// an optional exponent ("E" or "D", optional sign, digits) are read up to the
// first other character. A text that starts with no number gives 0.

#include <QAnyStringView>
#include <QString>
#include <QStringView>
#include <cstdint>

double Zahlwert(QStringView text);

// Whole-number field: the number value rounded to the nearest integer, halves
// to the even neighbour. A value outside the range of the field is a run-time
// failure (overflow).
int16_t ZahlInt16(QStringView text);
int32_t ZahlInt32(QStringView text);

// The same rule for a field of any range [min, max].
int64_t ZahlGanz(QStringView text, int64_t min, int64_t max);

// Whether `text` holds a number and nothing more: blanks around it and
// between its digits, as the number value reads them, and nothing else
// after it. A text without any character but blanks holds no number and
// nothing more either (its value is 0); "acht", "4527x" and "-" hold more.
bool NurZahl(QStringView text);
// "<was> "<text>" ist keine Zahl; übernommen wird <wert>."
QString KeineZahlText(const QString& was, const QString& text, const QString& wert);

// A number field of a file line: the whole number of `text` when it lies in
// [min, max]; otherwise a read failure (Lesefehler) "<was> <text> außerhalb
// von <min> bis <max>" (a number too large for any field, and one negative
// where the field cannot be, included). A field that holds more than a
// number gives its leading number as every field does, and the reader
// tells it with the line being read (LeseHinweis).
int64_t Feldwert(QStringView text, int64_t min, int64_t max, QAnyStringView was);
// The same without telling a field that holds more than a number, for a
// reader that tells it in its own way.
int64_t FeldwertOhneHinweis(QStringView text, int64_t min, int64_t max, QAnyStringView was);
// A number field read for its number value (a flag: 0 or not), told as above.
double Feldzahl(QStringView text, QAnyStringView was);
