#pragma once
// The one number reader of every file reader.
//
// Number value of a text: leading blanks are skipped and blanks between the
// digits are ignored; an optional sign, digits, an optional "." fraction and
// an optional exponent ("E" or "D", optional sign, digits) are read up to the
// first other character. A text that starts with no number gives 0.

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

// A number field of a file line: the whole number of `text` when it lies in
// [min, max]; otherwise a read failure "<was> <text> außerhalb von <min> bis
// <max>" (a number too large for any field, and one negative where the
// field cannot be, included).
int64_t Feldwert(const QString& text, int64_t min, int64_t max, const QString& was);
