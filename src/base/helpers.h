#pragma once
// Small routines shared by many dialogs and procedures.

#include <QString>
#include <QStringList>

// Number of train categories (4 or 15) of the module in cell (x, y); 0 when
// its article has none.
int KatAnz(int x, int y);

// Two-digit upper-case hexadecimal text ("0" put in front when not two digits).
QString hex_(int wert);

// Key filter of numeric fields: the key itself for digits 0..9 and backspace, else 0.
int Nur_Ziffern(int taste);

// Index of the last item equal to `wert`, -1 when there is none.
int Vorhanden(const QStringList& liste, const QString& wert);

// The numeric check of a field: true when the leading number of `text` is above `grenze`.
bool WertZuGross(const QString& text, double grenze);
