#pragma once
// The one number reader of every file reader: the numeric value of the
// leading number of a text (leading blanks skipped, optional sign, digits,
// optional decimal fraction), 0 when the text starts with no number.

#include <QStringView>
#include <cstdint>

double Zahlwert(QStringView text);

// Whole-number field: rounds halves to even, like the file readers always did.
// Values outside the range of the field are a run-time failure (overflow).
int16_t ZahlInt16(QStringView text);
int32_t ZahlInt32(QStringView text);
