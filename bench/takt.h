#pragma once
// Sends messages at a steady rate for a while, as a busy bus would, and keeps
// the event loop running meanwhile. Shared by the benchmarks of the bus
// monitor and of the live plan.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <functional>

struct TaktErgebnis {
    int gesendet = 0;
    qint64 dauerMs = 0;        // from the first tick to the end of the run
    qint64 laengsteLuecke = 0; // longest pause of the event loop, ms
};

// Calls senden(n) for n = 0, 1, ... so that proSek messages a second go out
// for dauerMs. A late tick catches up on what is due, so the rate holds.
inline TaktErgebnis imTakt(int proSek, int dauerMs, const std::function<void(int)>& senden) {
    TaktErgebnis e;
    qint64 letzter = 0;
    QElapsedTimer uhr;
    uhr.start();
    QTimer takt;
    takt.setTimerType(Qt::PreciseTimer);
    takt.setInterval(1);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        const qint64 jetzt = uhr.elapsed();
        e.laengsteLuecke = std::max(e.laengsteLuecke, jetzt - letzter);
        letzter = jetzt;
        const int soll = int(std::min<qint64>(jetzt, dauerMs) * proSek / 1000);
        while (e.gesendet < soll)
            senden(e.gesendet++);
        if (jetzt >= dauerMs) takt.stop();
    });
    takt.start();
    while (takt.isActive())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    e.dauerMs = uhr.elapsed();
    return e;
}
