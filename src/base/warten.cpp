#include "base/warten.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

namespace {
// Longest sleep between two looks at the condition: conditions set outside
// an event (a flag changed by a nested call) are still seen promptly.
constexpr int ScheibeMs = 10;
bool g_programmende = false;
} // namespace

void Programmende_melden() {
    g_programmende = true;
}
bool Programmende() {
    return g_programmende;
}
void Programmende_zuruecknehmen() {
    g_programmende = false;
}

bool wartenBis(const std::function<bool()>& fertig, QDeadlineTimer frist) {
    if (fertig()) return true;
    if (g_programmende) return false;
    QEventLoop loop;
    QTimer wecker;
    wecker.setSingleShot(true);
    QObject::connect(&wecker, &QTimer::timeout, &loop, [] {});
    while (!fertig()) {
        if (frist.hasExpired() || g_programmende) return false;
        const qint64 rest = frist.isForever() ? ScheibeMs : frist.remainingTime();
        wecker.start(int(std::clamp<qint64>(rest, 0, ScheibeMs)));
        loop.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    }
    return true;
}

void delay(double sekunden) {
    QDeadlineTimer frist(qint64(sekunden * 1000.0 + 0.999), Qt::PreciseTimer);
    // At the program's end a pause is over at once, as every wait.
    wartenBis([&] { return frist.hasExpired(); }, QDeadlineTimer(QDeadlineTimer::Forever));
}

void DoEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
