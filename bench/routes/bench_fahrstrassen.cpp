// Figures of the route transfer into the command station through a
// pseudo-terminal against the simulated command station pacing at LocoNet
// speed: 10 VL1 and 10 VL2 routes, about half their entries differing from
// the route memory. Prints the time taken against the wire time of the
// bytes exchanged (should be at most 1.1), and what a minimal client
// sending the same messages straight on the device takes: the share of the
// pseudo-terminal and the simulator's pacing by themselves.

#include "../lnreferenz.h"
#include "../simanschluss.h"
#include "app/zustand.h"
#include "base/dialoge.h"
#include "base/globals.h"
#include "base/pfade.h"
#include "lnsim/pty.h"
#include "loconet/port.h"
#include "loconet/schnittstelle.h"
#include "loconet/serialport.h"
#include "loconet/vlfahrstr.h"
#include "routes/fs.h"
#include "routes/vlfs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

constexpr double BytesProSekunde = 16457.0 / 10.0;
constexpr int Routen = 10;

int adresse(int n, int k) {
    return 100 * n + k + 1;
}

// Routes 1..10 of each kind; in the memory every other entry already holds
// what the route says, the rest something else.
void aufbauen(lnsim::Bus& b) {
    b.fahrstrassenZentrale(12345);
    for (int n = 1; n <= Routen; ++n) {
        FSSatz& v1 = FS[size_t(n)];
        v1.BhfNr = 1;
        v1.Quelle = FSQuelleVL1;
        v1.VLFSNr = int16_t(n);
        FSSatz& v2 = FS[size_t(Routen + n)];
        v2.BhfNr = 1;
        v2.Quelle = FSQuelleVL2;
        v2.VLFSNr = int16_t(n);
        v2.Ausloesen = int16_t(3000 + 10 * n + 3);
        for (int k = 0; k < VL2FS_BEFEHLE; ++k) {
            const QString zeile = QStringLiteral("M%1 grün").arg(adresse(n, k));
            const bool gleich = k % 2 == 0;
            if (k < VL1FS_EINTRAEGE) {
                v1.MagBfl[size_t(k)] = zeile;
                b.vl1()[size_t(n - 1)][size_t(k)] = VL1FSEintrag(gleich ? adresse(n, k) : 5, 1);
            }
            v2.MagBfl[size_t(k)] = zeile;
            b.vl2()->lncv[size_t(VL2FSLNCV(n, k))] = uint16_t(gleich ? adresse(n, k) * 10 + 1 : 51);
        }
    }
}

// The same messages replayed by a minimal client: the echo, then the
// answer: 4 bytes to a write, none to a session end, 15 to the rest.
double referenzSekunden(const std::vector<lnsim::Bytes>& meldungen) {
    lnsim::PtySimulator sim;
    sim.mitBus([](lnsim::Bus& b) {
        aufbauen(b);
        return 0;
    });
    return lnReferenzSekunden(sim, meldungen, [](const lnsim::Bytes& m) -> size_t {
        const bool schreiben = m[5] == VLBefehlSchreiben || m[5] == 0x20;
        return 15 + (m[0] == 0xE5 ? 0 : schreiben ? 4 : 15);
    });
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Init_Vars();
    Projekt_Zuruecksetzen();
    setMsgBoxHandler([](const QString&, int, const QString&) { return int(vbOK); });
    setzeComm1(std::make_unique<SerialPort>());

    lnsim::PtySimulator sim;
    sim.mitBus([](lnsim::Bus& b) {
        aufbauen(b);
        return 0;
    });
    sim.setzeTakt(true);
    if (!sim.starten()) {
        std::printf("pseudo-terminal could not be set up\n");
        return 1;
    }
    QTemporaryDir ordner;
    programmAnSimulator(ordner.path(), sim);

    QElapsedTimer uhr;
    uhr.start();
    Prog_FS();
    const double sekunden = double(uhr.nsecsElapsed()) / 1e9;
    Comm1().schliessen();
    const auto gesendet = sim.mitBus([](lnsim::Bus& b) { return b.meldungen(); });
    const size_t anfragen = gesendet.size();
    const double draht = double(sim.gesendeteBytes()) / BytesProSekunde + double(sim.pausenMs()) / 1000.0;
    std::printf(
        "transfer of %d VL1 and %d VL2 routes, about half their entries differing, at LocoNet speed:\n",
        Routen, Routen);
    std::printf("  %zu messages sent, %.2f s taken, %.2f s wire time of %zu bytes exchanged\n", anfragen,
                sekunden, draht, sim.gesendeteBytes());
    std::printf("  ratio taken / wire time: %.3f (limit 1.1)\n", sekunden / draht);
    FS_Zuruecksetzen();
    const double referenz = referenzSekunden(gesendet);
    std::printf(
        "  a minimal client sending the same messages takes %.2f s (ratio %.3f): the program's own share "
        "is %.3f\n",
        referenz, referenz / draht, sekunden / referenz);
    return 0;
}
