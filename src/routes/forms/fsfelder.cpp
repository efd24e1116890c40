#include "routes/forms/fsfelder.h"

#include "base/forms/checkwert.h"

#include <QLineEdit>
#include <QPushButton>

QPushButton* FS_Knopf(QWidget* eltern, const QString& text, const QString& name) {
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(name);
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
