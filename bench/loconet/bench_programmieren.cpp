// Figures of programming and reading a plan of 10 receivers and 2 universal
// controllers through a pseudo-terminal against the simulated bus:
//  - with the simulator pacing at LocoNet speed, the time taken against the
//    wire time of the bytes exchanged plus the simulator's own pauses
//    (should be at most 1.05);
//  - with the simulator answering at once, the LNCV round trips per second
//    against those the bus allows (should be at least 50);
//  - the interface pulled in the middle of programming, every failure
//    prompt answered "nächstes": how long the run goes on after it, against
//    one send limit (should be well below it, with no prompt).

#include "../lnreferenz.h"
#include "../simanschluss.h"
#include "app/zustand.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "base/pfade.h"
#include "lnsim/pty.h"
#include "loconet/lngrenzen.h"
#include "loconet/lnnachricht.h"
#include "loconet/programmieren.h"
#include "loconet/schnittstelle.h"
#include "loconet/serialport.h"
#include "plan/plancells.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <vector>

namespace {

constexpr double BytesProSekunde = 16457.0 / 10.0;
// One round trip: a 15-byte request and a 15-byte answer.
constexpr double RundenProSekundeBus = BytesProSekunde / 30.0;
constexpr int Empfaenger = 10;
constexpr int Unis = 2;

// The plan: receivers in column 2, controllers in column 4; every module
// differs from the plan in a few LNCVs.
void planAufbauen() {
    neues_pult_setzen();
    for (int i = 0; i < Empfaenger; ++i) {
        SetzePultElementBei(2, 2 + i, 0);
        XYZelle& z = Zelle(2, 2 + i);
        z.ArtNr = Artikel45270;
        z.Version = 2;
        z.LNCV[0] = int16_t(1 + i);
        for (int n = 2; n <= 127; n += 13)
            z.LNCV[size_t(n)] = int16_t(n + i);
    }
    for (int i = 0; i < Unis; ++i) {
        XYZelle& z = Zelle(4, 2 + i);
        z.ArtNr = Artikel45380;
        z.SenX = 4;
        z.SenY = int16_t(2 + i);
        z.LNCV[0] = int16_t(50 + i);
        for (int n = 2; n <= 459; n += 29)
            z.LNCV[size_t(n)] = int16_t(n);
    }
}

struct Ergebnis {
    double sekunden = 0;
    size_t simBytes = 0;
    long long pausenMs = 0;
    size_t anfragen = 0;
    std::vector<lnsim::Bytes> meldungen; // what the program sent, in order
};

void bestueckeBus(lnsim::PtySimulator& sim) {
    sim.mitBus([](lnsim::Bus& b) {
        for (int i = 0; i < Empfaenger; ++i) {
            auto m = lnsim::modul(4527, uint16_t(1 + i));
            m.lncv[16] = 230;
            b.hinzufuegen(m);
        }
        for (int i = 0; i < Unis; ++i)
            b.hinzufuegen(lnsim::modul(4538, uint16_t(50 + i), 460));
        return 0;
    });
}

// The same messages sent by a minimal client straight on the device, each
// after the answer to the one before: what the pseudo-terminal and the
// simulator cost by themselves, without the program.
double referenzSekunden(const std::vector<lnsim::Bytes>& meldungen) {
    lnsim::PtySimulator sim;
    bestueckeBus(sim);
    // The echo, then the module's answer: 15 bytes to a read or start, 4 to
    // a write, none to an end.
    return lnReferenzSekunden(sim, meldungen, [](const lnsim::Bytes& m) -> size_t {
        return 15 + (m[0] == 0xE5 ? 0 : m[5] == 0x20 ? 4 : 15);
    });
}

bool lauf(bool takt, Ergebnis& e) {
    lnsim::PtySimulator sim;
    bestueckeBus(sim);
    sim.setzeTakt(takt);
    if (!sim.starten()) return false;
    QTemporaryDir ordner;
    programmAnSimulator(ordner.path(), sim);
    planAufbauen();

    QElapsedTimer uhr;
    uhr.start();
    Prog_all();
    planAufbauen(); // read back into a plan that differs again
    Read_all();
    e.sekunden = double(uhr.nsecsElapsed()) / 1e9;
    Comm1().schliessen();
    e.simBytes = sim.gesendeteBytes();
    e.pausenMs = sim.pausenMs();
    e.meldungen = sim.mitBus([](lnsim::Bus& b) { return b.meldungen(); });
    e.anfragen = e.meldungen.size();
    return true;
}

struct Abgezogen {
    double msDanach = -1; // from the pull to the end of the run; -1: the run ended before
    int prompts = 0;
    int genannt = 0; // lines of the report of the modules left out
};

bool abziehen(Abgezogen& e) {
    lnsim::PtySimulator sim;
    bestueckeBus(sim);
    if (!sim.starten()) return false;
    QTemporaryDir ordner;
    programmAnSimulator(ordner.path(), sim);
    planAufbauen();
    PultFehlMeldungZeigen = [&e] {
        ++e.prompts;
        QTimer::singleShot(0, [] { PultFehlMeldungTag = 1; });
    };
    setMsgBoxHandler([&e](const QString& text, int, const QString&) {
        if (text.startsWith(QStringLiteral("Nicht programmiert")))
            e.genannt = int(text.count(QLatin1Char('\r')));
        return int(vbOK);
    });
    QElapsedTimer seit;
    QTimer::singleShot(200, [&] {
        sim.stoppen();
        seit.start();
    });
    Prog_all();
    if (seit.isValid()) e.msDanach = double(seit.nsecsElapsed()) / 1e6;
    Comm1().schliessen();
    PultFehlMeldungZeigen = nullptr;
    setMsgBoxHandler([](const QString&, int, const QString&) { return int(vbOK); });
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Init_Vars();
    Projekt_Zuruecksetzen();
    DimensionenX = 10;
    DimensionenY = 15;
    setMsgBoxHandler([](const QString&, int, const QString&) { return int(vbOK); });
    setzeComm1(std::make_unique<SerialPort>());

    Ergebnis bus, sofort;
    if (!lauf(true, bus) || !lauf(false, sofort)) {
        std::printf("pseudo-terminal could not be set up\n");
        return 1;
    }
    const double draht = double(bus.simBytes) / BytesProSekunde + double(bus.pausenMs) / 1000.0;
    std::printf("program and read back %d receivers and %d controllers at LocoNet speed:\n", Empfaenger,
                Unis);
    std::printf("  %.2f s taken, %.2f s wire time of %zu bytes plus %lld ms simulator pauses\n", bus.sekunden,
                draht, bus.simBytes, bus.pausenMs);
    std::printf("  ratio taken / (wire time + pauses): %.3f (limit 1.05)\n", bus.sekunden / draht);
    const double referenz = referenzSekunden(bus.meldungen);
    std::printf(
        "  a minimal client sending the same messages takes %.2f s (ratio %.3f): the program's own share "
        "is %.3f\n",
        referenz, referenz / draht, bus.sekunden / referenz);
    const double runden = double(sofort.anfragen) / sofort.sekunden;
    std::printf("the same with the simulator answering at once: %zu messages in %.3f s\n", sofort.anfragen,
                sofort.sekunden);
    std::printf("  %.0f round trips per second, %.1f times the %.1f the bus allows (at least 50)\n", runden,
                runden / RundenProSekundeBus, RundenProSekundeBus);
    Abgezogen weg;
    if (!abziehen(weg)) {
        std::printf("pseudo-terminal could not be set up\n");
        return 1;
    }
    if (weg.msDanach < 0) {
        std::printf("interface pulled after 0.2 s: the run had ended before\n");
    } else {
        std::printf("interface pulled 0.2 s into programming, \"nächstes\" to every prompt:\n");
        std::printf("  the run ended %.1f ms later (one send limit: %d ms), %d prompts, %d modules named\n",
                    weg.msDanach, LnGrenzen.sendeGrenzeMs, weg.prompts, weg.genannt);
    }
    return 0;
}
