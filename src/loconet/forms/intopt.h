#pragma once
// The three interface kinds as option buttons, shared by the settings
// dialog and the first-start dialog's connection block.

#include <QString>
#include <array>

class QRadioButton;
class QWidget;

// Captions of IntOpt(0..2).
extern const std::array<QString, 3> IntOptTexte;

// Creates IntOpt(0..2) inside `rahmen`; each carries objectName "IntOpt"
// and its index in the property "Index".
std::array<QRadioButton*, 3> IntOptAnlegen(QWidget* rahmen);
// Selects the option of the current interface settings.
void IntOptSetzen(const std::array<QRadioButton*, 3>& opt);
// Takes the selected option over into LocoNetInterface and USBInterface.
void IntOptUebernehmen(const std::array<QRadioButton*, 3>& opt);
// The number of the port field as a 16-bit integer; a failure when the
// text is no number.
int16_t PortNummerAusText(const QString& text);
