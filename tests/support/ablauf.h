#pragma once
// Driving windows that the program shows while it waits in its own loops.
// Header only: it needs the widgets.

#include "base/warten.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QStringList>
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

// The names of the windows shown now, for a failure message.
inline QString gezeigteFenster() {
    QStringList namen;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible())
            namen << (t->objectName().isEmpty() ? QString::fromUtf8(t->metaObject()->className())
                                                : t->objectName());
    namen.sort();
    return namen.isEmpty() ? QStringLiteral("none") : namen.join(QStringLiteral(", "));
}

// Fails the running test with `text` and the windows shown now, and ends
// every wait of the program as at the program's end, so that whatever waits
// unwinds. True when this call ended the waits: the caller takes the end
// back once it is done.
inline bool testAufgeben(const QString& text) {
    const QByteArray meldung = (text + QStringLiteral("; windows shown: ") + gezeigteFenster()).toUtf8();
    if (QTest::currentTestFunction()) QTest::qFail(meldung.constData(), __FILE__, __LINE__);
    if (Programmende()) return false;
    Programmende_melden();
    return true;
}

// Guards an action that drives the program's windows (a step of a walk):
// when it has not returned `grenzeMs` after it began, an event it needs
// cannot come (a window nobody answers): the test fails naming `was` and the
// windows shown, and the program's waits end, so that the action returns
// instead of hanging until ctest's limit.
class Waechter : public QObject {
public:
    static constexpr int GrenzeMs = 60000;
    explicit Waechter(QString was, int grenzeMs = GrenzeMs) {
        m_uhr.setSingleShot(true);
        connect(&m_uhr, &QTimer::timeout, this, [this, was = std::move(was), grenzeMs] {
            m_endeGemeldet =
                testAufgeben(QStringLiteral("%1 did not end within %2 ms").arg(was).arg(grenzeMs));
        });
        m_uhr.start(grenzeMs);
    }
    ~Waechter() override {
        if (m_endeGemeldet) Programmende_zuruecknehmen();
    }

private:
    QTimer m_uhr;
    bool m_endeGemeldet = false;
};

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
        m_schritte.clear();
        m_aufgegeben = true;
        m_endeGemeldet = testAufgeben(QStringLiteral("step %1 of the sequence did not come within %2 ms")
                                          .arg(m_getan + 1)
                                          .arg(m_grenzeMs));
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
