#pragma once
// A simulated command station with both route memories on a
// pseudo-terminal, for the tests of the route exchanges. Header only: it
// needs the simulator.

#include "support/simport.h"

#include "lnsim/pty.h"
#include "loconet/schnittstelle.h"

#include <cstdint>
#include <memory>

// Starts the simulator with the command station of serial number
// `seriennummer` into `sim`. False when the pseudo-terminal did not open.
inline bool zentraleStarten(std::unique_ptr<lnsim::PtySimulator>& sim, uint64_t seriennummer) {
    sim = std::make_unique<lnsim::PtySimulator>();
    sim->mitBus([&](lnsim::Bus& b) {
        b.fahrstrassenZentrale(seriennummer);
        return 0;
    });
    return sim->starten();
}

// Opens the program's port on the simulator, as the program would; the
// port, or null when it did not open.
inline SimPort* comm1AmSimulator(const lnsim::PtySimulator& sim) {
    SimPort* port = simPortEinsetzen();
    PortEinstellungen e;
    return port->oeffnen(QString::fromStdString(sim.slavePfad()), e) ? port : nullptr;
}
