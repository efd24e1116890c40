#pragma once
// Controls the route windows share: buttons named after their control that
// are never pressed by Enter, and number boxes that take digits only.

#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

QPushButton* FS_Knopf(QWidget* eltern, const QString& text, const QString& name);
// A centred box of at most `laenge` digits.
QLineEdit* FS_Zahlfeld(QWidget* eltern, const QString& name, int laenge);
