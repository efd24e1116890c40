// Figures of the LocoNet link: how fast the receive routine assembles
// bytes, and how long reading and writing a module's LNCVs takes through a
// pseudo-terminal against the simulated bus at LocoNet speed.

#include "../simanschluss.h"
#include "base/pfade.h"
#include "lnsim/pty.h"
#include "loconet/lncv.h"
#include "loconet/lnnachricht.h"
#include "loconet/oeffnen.h"
#include "loconet/schnittstelle.h"
#include "loconet/serialport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Feeds one fixed 15-byte message through empfangByte 200000 times. The rate is 200000 × 15 bytes
// divided by the elapsed seconds, so a run of 1 s would print 3.0 MB/s.
void empfangsDurchsatz() {
    const uint8_t m[] = {0xE5, 0x0F, 0x05, 0x00, 0x00, 0x1F, 0x10, 0x2F,
                         0x11, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x2D};
    constexpr int Runden = 200000;
    QElapsedTimer uhr;
    uhr.start();
    for (int r = 0; r < Runden; ++r)
        for (uint8_t b : m)
            empfangByte(b);
    const double s = double(uhr.nsecsElapsed()) / 1e9;
    std::printf("receive assembly: %.1f MB/s (%d messages of 15 bytes in %.3f s)\n",
                double(Runden) * 15 / s / 1e6, Runden, s);
}

// Builds a simulated bus with one module 4527 at address 12 holding `anzahl` LNCVs. Returns false
// only when the simulator or the port cannot be opened; failed reads and writes are counted in
// `fehler`, not fatal.
bool sitzung(int anzahl, bool takt) {
    lnsim::PtySimulator sim;
    sim.mitBus([&](lnsim::Bus& b) {
        b.hinzufuegen(lnsim::modul(4527, 12, size_t(anzahl)));
        return 0;
    });
    sim.setzeTakt(takt);
    if (!sim.starten()) return false;
    QTemporaryDir ordner;
    programmAnSimulator(ordner.path(), sim);
    int32_t err = -1;
    // open_com reports through err; anything but 0 ends the session before the timer starts.
    open_com(err);
    if (err != 0) return false;

    QElapsedTimer uhr;
    uhr.start();
    Prog_On(4527, 12, err);
    int fehler = err != 0;
    // Starts at LNCV 1, so 128 gives 127 reads and 127 writes, and the time per LNCV divides by
    // anzahl - 1: 12.7 s gives 100 ms per LNCV.
    for (int n = 1; n < anzahl; ++n) {
        int32_t v = 0;
        Read_Lncv(4527, n, v, err);
        fehler += err != 0;
        Prog_Lncv(4527, n, int32_t(n), err);
        fehler += err != 0;
    }
    Prog_Off(4527, 12, err);
    const double s = double(uhr.nsecsElapsed()) / 1e9;
    std::printf("session of %d LNCVs read and written%s: %.2f s, %.1f ms per LNCV, %d failures\n", anzahl,
                takt ? " at LocoNet speed" : "", s, s * 1000.0 / (anzahl - 1), fehler);
    // Closing the port here lets the next session open its own simulator device.
    Comm1().schliessen();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    empfangsDurchsatz();
    // Installed once and shared by both sessions, which reach it through Comm1.
    setzeComm1(std::make_unique<SerialPort>());
    // Runs without pacing first, then at LocoNet speed; the second runs only if the first
    // succeeded.
    if (!sitzung(128, false) || !sitzung(128, true)) {
        std::printf("pseudo-terminal session could not be set up\n");
        return 1;
    }
    return 0;
}
