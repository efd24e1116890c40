// Figures of the bus monitor: how fast messages are decoded into the
// monitor text compared with the most the bus can carry, and whether the
// window keeps up with a burst of 2000 messages a second: the longest stall
// of its event loop during the burst and the time it needs to show the last
// line after the burst ends.

#include "../takt.h"
#include "base/pfade.h"
#include "loconet/forms/frmmonitor.h"
#include "loconet/lnnachricht.h"
#include "loconet/monitor.h"
#include "loconet/monitortext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <vector>

namespace {
// 16457 baud, ten bits a byte, the shortest message two bytes.
constexpr double BusMaxNachrichtenProSek = 16457.0 / 10.0 / 2.0;

// A mix of what a layout sends: switch requests, feedback, receiver reports.
const std::vector<std::vector<uint8_t>> Mischung = {
    {0xB0, 0x04, 0x30, 0x7B}, {0xB2, 0x05, 0x50, 0x18}, {0xE4, 0x08, 0x02, 0x41, 0x48, 0x01, 0x05, 0x00},
    {0xBC, 0x04, 0x00, 0x47}, {0xB4, 0x3C, 0x30, 0x47},
};

void sende(int i) {
    for (uint8_t b : Mischung[size_t(i) % Mischung.size()])
        empfangByte(b);
}

void decodierRate() {
    constexpr int Anzahl = 200000;
    QElapsedTimer uhr;
    uhr.start();
    for (int i = 0; i < Anzahl; ++i)
        sende(i);
    const double sek = uhr.nsecsElapsed() / 1e9;
    const double rate = Anzahl / sek;
    std::printf(
        "Monitor: %d Nachrichten in %.3f s decodiert = %.0f/s, das %.1f-fache der Busgrenze (%.0f/s)\n",
        Anzahl, sek, rate, rate / BusMaxNachrichtenProSek, BusMaxNachrichtenProSek);
    std::fflush(stdout);
}

void fensterImBurst() {
    frmMonitor* w = frmMonitor::instanz();
    constexpr int ProSek = 2000;
    constexpr int DauerMs = 3000;
    const TaktErgebnis t = imTakt(ProSek, DauerMs, sende);
    QElapsedTimer nachlauf;
    nachlauf.start();
    while (w->gezeigterStand() != MonTextStand)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    std::printf("Fenster: %d Nachrichten in %lld ms (%.0f/s), laengste Pause der Ereignisschleife %lld ms, "
                "letzte Zeile %lld ms nach dem Burst sichtbar\n",
                t.gesendet, t.dauerMs, t.gesendet * 1000.0 / DauerMs, t.laengsteLuecke, nachlauf.elapsed());
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    setSchreibOrdner(ordner.path() + QStringLiteral("/"));
    LnEmpfangZuruecksetzen();
    Monitor_Zuruecksetzen();
    Start_TextMonitor();
    decodierRate();
    fensterImBurst();
    Stop_TextMonitor();
    delete frmMonitor::instanz();
    return 0;
}
