#include "unictl/forms/unifelder.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {
constexpr int FeldBreite = 60;
}

QLineEdit* Uni_Zahlfeld(QWidget* eltern, const char* name, int laenge, bool zeit) {
    auto* f = new QLineEdit(eltern);
    f->setObjectName(QLatin1String(name));
    f->setMaxLength(laenge);
    f->setAlignment(Qt::AlignCenter);
    f->setFixedWidth(FeldBreite);
    const QString muster = zeit ? QStringLiteral("-|[0-9]*(\\.[05]?)?") : QStringLiteral("-|[0-9]*");
    f->setValidator(new QRegularExpressionValidator(QRegularExpression(muster), f));
    return f;
}

QLabel* Uni_Umbrechend(const QString& text) {
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    return l;
}
