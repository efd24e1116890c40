#pragma once
// Driving windows that the program shows while it waits in its own loops.
// Header only: it needs the widgets.

#include <QApplication>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>

// The visible top-level window of that name, or null.
inline QWidget* fenster(const char* name) {
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && t->objectName() == QLatin1String(name)) return t;
    return nullptr;
}
template <typename T> T* kind(const char* fenstername, const QString& name) {
    QWidget* f = fenster(fenstername);
    return f ? f->findChild<T*>(name) : nullptr;
}

// Steps run one after the other while the program waits in its own loops:
// each waits for its condition, then acts (the action may start a wait of
// the program, inside which the next steps run).
class Ablauf : public QObject {
public:
    struct Schritt {
        std::function<bool()> bereit;
        std::function<void()> tun;
    };
    explicit Ablauf(QList<Schritt> s) : m_schritte(std::move(s)) {
        connect(&m_takt, &QTimer::timeout, this, [this] {
            if (m_schritte.isEmpty() || !m_schritte.first().bereit()) return;
            const Schritt schritt = m_schritte.takeFirst();
            schritt.tun();
        });
        m_takt.start(10);
    }
    bool fertig() const { return m_schritte.isEmpty(); }

private:
    QList<Schritt> m_schritte;
    QTimer m_takt;
};

inline Ablauf::Schritt wennSichtbar(const char* name, std::function<void()> tun) {
    return {[name] { return fenster(name) != nullptr; }, std::move(tun)};
}
inline Ablauf::Schritt sofort(std::function<void()> tun) {
    return {[] { return true; }, std::move(tun)};
}
inline Ablauf::Schritt wenn(std::function<bool()> bereit, std::function<void()> tun) {
    return {std::move(bereit), std::move(tun)};
}
// For an action that starts a wait of the program (a pick, a dialog):
// it runs from its own timer, so that the steps go on inside that wait (a
// timer does not fire again while its own action runs).
inline void spaeter(std::function<void()> tun) {
    QTimer::singleShot(0, std::move(tun));
}
