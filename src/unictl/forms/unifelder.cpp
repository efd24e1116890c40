#include "unictl/forms/unifelder.h"

#include "base/forms/eingabefilter.h"

#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int FeldBreite = 60;
}

QLineEdit* Uni_Zahlfeld(QWidget* eltern, const char* name, int laenge, bool zeit) {
    auto* f = new QLineEdit(eltern);
    f->setObjectName(QLatin1String(name));
    f->setMaxLength(laenge);
    f->setAlignment(Qt::AlignCenter);
    f->setFixedWidth(FeldBreite);
    // A time takes the half with a comma as well as with a point.
    const QString muster = zeit ? QStringLiteral("-|[0-9]*([.,][05]?)?") : QStringLiteral("-|[0-9]*");
    // The text as a whole must read as a value of the box; no single key is
    // refused on its own.
    Eingabefilter(
        f, [](int c) { return c; }, muster);
    return f;
}

QLabel* Uni_Umbrechend(const QString& text) {
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    return l;
}
