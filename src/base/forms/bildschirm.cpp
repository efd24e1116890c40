#include "base/forms/bildschirm.h"

#include "base/fensterlage.h"
#include "base/forms/dialogprotokoll.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {
// Windows that place themselves as menus, tips and pop-up lists do.
bool eigenesFenster(const QWidget* w) {
    if (!w->isWindow()) return false;
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return w != Dialog_Elternfenster();
    }
}

class Einpasser : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        // ShowToParent comes after the window's own Show handlers, which
        // may still have placed it (the automation dialogs take DlgLeft/DlgTop).
        if (ev->type() != QEvent::ShowToParent || !obj->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(obj);
        if (!eigenesFenster(w)) return false;
        Fenster_einpassen(w);
        // A window often gets its final size only after show() returned.
        QTimer::singleShot(0, w, [p = QPointer<QWidget>(w)] {
            if (p && p->isVisible()) Fenster_einpassen(p);
        });
        return false;
    }
};
} // namespace

namespace {
// The free area of the main window's screen (of the window's own while there
// is no main window); invalid when there is no screen.
QRect freieFlaeche(const QWidget* w) {
    const QWidget* haupt = Dialog_Elternfenster();
    QScreen* s = haupt && haupt != w ? haupt->screen() : w->screen();
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}
} // namespace

void Fenster_einpassen(QWidget* w) {
    if (!w || !w->isWindow()) return;
    const QRect flaeche = freieFlaeche(w);
    if (!flaeche.isValid()) return;
    // The frame's borders and title bar, as far as they are known yet.
    const QRect rahmen = w->frameGeometry();
    const QRect innen = w->geometry();
    const int randB = rahmen.width() - innen.width(), randH = rahmen.height() - innen.height();
    const QSize platz(flaeche.width() - randB, flaeche.height() - randH);
    if (innen.width() > platz.width() || innen.height() > platz.height())
        w->resize(innen.size().boundedTo(platz).expandedTo(w->minimumSize()));
    const QRect ziel = Rahmen_einpassen(w->frameGeometry(), flaeche);
    if (ziel.topLeft() != w->frameGeometry().topLeft()) w->move(ziel.topLeft());
}

void Fenster_einpassen_einrichten() {
    static QPointer<Einpasser> filter;
    if (filter || !qApp) return;
    filter = new Einpasser(qApp);
    qApp->installEventFilter(filter);
}

void Fenster_setzen(QWidget* w, const QPoint& lage) {
    if (!w) return;
    w->move(lage);
    Fenster_einpassen(w);
}

void Fenster_zentrieren(QWidget* w) {
    if (!w) return;
    const QRect flaeche = freieFlaeche(w);
    if (!flaeche.isValid()) return;
    const QSize g = w->frameGeometry().size();
    Fenster_setzen(w, QPoint(flaeche.x() + (flaeche.width() - g.width()) / 2,
                             flaeche.y() + (flaeche.height() - g.height()) / 2));
}
