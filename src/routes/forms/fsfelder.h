#pragma once
// Controls the route windows share: buttons named after their control that
// are never pressed by Enter, and number boxes that take digits only.

#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;
class QWidget;

QPushButton* FS_Knopf(QWidget* eltern, const QString& text, const QString& name);
// A centred box of at most `laenge` digits.
QLineEdit* FS_Zahlfeld(QWidget* eltern, const QString& name, int laenge);
// Connects a button to its handler; a failure in the handler goes to the
// central error routine under `ort` ("Form : Handler").
void FS_Klick(QPushButton* knopf, const QString& ort, std::function<void()> handler);
