#pragma once
// Driving windows that the program shows while it waits in its own loops.
// Header only: it needs the widgets.

#include "base/warten.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QtTest>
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
//
// A step's condition is an event that comes at once or not at all: when it
// has not come `grenzeMs` (SchrittGrenzeMs unless given) after the step
// before (or the start), the test fails naming the step, the steps left are dropped and every wait of
// the program ends as at the program's end, so that the test goes on to its
// checks instead of hanging until ctest's limit.
class Ablauf : public QObject {
public:
    static constexpr int SchrittGrenzeMs = 30000;
    struct Schritt {
        std::function<bool()> bereit;
        std::function<void()> tun;
    };
    explicit Ablauf(QList<Schritt> s, int grenzeMs = SchrittGrenzeMs)
        : m_schritte(std::move(s)), m_grenzeMs(grenzeMs) {
        m_seit.start();
        connect(&m_takt, &QTimer::timeout, this, [this] {
            if (m_schritte.isEmpty()) return;
            if (!m_schritte.first().bereit()) {
                if (m_seit.hasExpired(m_grenzeMs)) aufgeben();
                return;
            }
            const Schritt schritt = m_schritte.takeFirst();
            ++m_getan;
            m_seit.restart();
            schritt.tun();
        });
        m_takt.start(10);
    }
    ~Ablauf() override {
        if (m_endeGemeldet) Programmende_zuruecknehmen();
    }
    bool fertig() const { return m_schritte.isEmpty() && !m_aufgegeben; }

private:
    void aufgeben() {
        const QByteArray text = QStringLiteral("step %1 of the sequence did not come within %2 ms")
                                    .arg(m_getan + 1)
                                    .arg(m_grenzeMs)
                                    .toUtf8();
        m_schritte.clear();
        m_aufgegeben = true;
        if (QTest::currentTestFunction()) QTest::qFail(text.constData(), __FILE__, __LINE__);
        if (!Programmende()) {
            Programmende_melden();
            m_endeGemeldet = true;
        }
    }

    QList<Schritt> m_schritte;
    int m_grenzeMs;
    QTimer m_takt;
    QElapsedTimer m_seit;
    int m_getan = 0;
    bool m_aufgegeben = false;
    bool m_endeGemeldet = false;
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
