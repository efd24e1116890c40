/*
 * Shared number-box checks: Check_Wert colours the box and switches the caption and OK_But by
 * WertZuGross, and NurZiffernFilter installs the digits-only input rule.
 */
#include "base/forms/checkwert.h"

#include "base/forms/eingabefilter.h"
#include "base/helpers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVariant>

void Check_Wert(QWidget* dialog, QLineEdit* textfeld, double grenze) {
    // A dialog without OK_But still gets the colour and caption.
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("OK_But"));
    QPalette pal = textfeld->palette();
    if (WertZuGross(textfeld->text(), grenze)) {
        pal.setColor(QPalette::Text, QColor(255, 0, 0));
        dialog->setWindowTitle(QStringLiteral(" --- Wert zu groß !! ---"));
        if (ok) ok->setEnabled(false);
    } else {
        pal.setColor(QPalette::Text, QColor(0, 0, 0));
        dialog->setWindowTitle(dialog->property("Tag").toString());
        if (ok) ok->setEnabled(true);
    }
    textfeld->setPalette(pal);
}

void NurZiffernFilter(QLineEdit* textfeld) {
    Eingabefilter(textfeld, Nur_Ziffern);
}
