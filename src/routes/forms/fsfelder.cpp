/*
 * Builds the controls the route windows share: buttons named after their control, digit-only
 * number boxes, and click wiring that runs each handler through abgesichert.
 */
#include "routes/forms/fsfelder.h"

#include "base/fehler.h"
#include "base/forms/checkwert.h"

#include <QLineEdit>
#include <QPushButton>

QPushButton* FS_Knopf(QWidget* eltern, const QString& text, const QString& name) {
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(name);
    // With auto-default off the button never becomes the dialog's default, so Enter typed in a
    // number box presses none of them.
    k->setAutoDefault(false);
    return k;
}

QLineEdit* FS_Zahlfeld(QWidget* eltern, const QString& name, int laenge) {
    auto* f = new QLineEdit(eltern);
    f->setObjectName(name);
    f->setMaxLength(laenge);
    f->setAlignment(Qt::AlignCenter);
    NurZiffernFilter(f);
    return f;
}

void FS_Klick(QPushButton* knopf, const QString& ort, std::function<void()> handler) {
    // The lambda holds its own copies of ort and handler; the button is the connection's context,
    // so the connection ends with it.
    QObject::connect(knopf, &QPushButton::clicked, knopf, [ort, handler] { abgesichert(ort, handler); });
}
