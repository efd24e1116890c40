#pragma once
// The number boxes and labels the controller's windows share.

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// A centred number box of `laenge` characters named `name`: digits only, a
// time box (`zeit`) also a half second ("2.5" or "2,5"); "-" is what an unused
// box shows.
QLineEdit* Uni_Zahlfeld(QWidget* eltern, const char* name, int laenge, bool zeit);
// A label that wraps its text.
QLabel* Uni_Umbrechend(const QString& text);
