#include "base/forms/checkwert.h"

#include "base/helpers.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVariant>

void Check_Wert(QWidget* dialog, QLineEdit* textfeld, double grenze) {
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

namespace {
class ZiffernFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(ev);
            const QString t = k->text();
            if (k->key() == Qt::Key_Backspace) return false;
            if (t.size() == 1 && Nur_Ziffern(t[0].unicode()) == 0 && t[0].isPrint()) return true; // discarded
        }
        return QObject::eventFilter(obj, ev);
    }
};
} // namespace

void NurZiffernFilter(QLineEdit* textfeld) {
    textfeld->installEventFilter(new ZiffernFilter(textfeld));
    // Pasted text passes no key filter: the validator keeps it to digits too.
    textfeld->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), textfeld));
}
