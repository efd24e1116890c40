#pragma once
// Checks of numeric text boxes shared by every dialog.

#include <QString>

class QLineEdit;
class QWidget;

// Checks the box's number against `grenze`: above it, the text turns red, the
// dialog's caption becomes " --- Wert zu groß !! ---" and its OK_But is
// disabled; otherwise black text, the caption kept in the dialog's "Tag"
// property, and OK_But enabled.
void Check_Wert(QWidget* dialog, QLineEdit* textfeld, double grenze);

// Lets only digits into the box, however they arrive (`Nur_Ziffern` as the
// box's rule, see eingabefilter.h).
void NurZiffernFilter(QLineEdit* textfeld);
