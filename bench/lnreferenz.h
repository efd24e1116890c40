#pragma once
// What the pseudo-terminal and the simulator's pacing cost by themselves:
// the program's messages replayed by a minimal client straight on the
// simulator's device, each after the answer to the one before. Shared by
// the benchmarks that run the program against the simulator.

#include "lnsim/pty.h"

#include <QElapsedTimer>
#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <unistd.h>
#include <vector>

// Seconds the replay takes with the simulator pacing at LocoNet speed.
// `sim` is set up as for the program's run and not started yet;
// `antwortBytes` tells how many bytes come back for a message, its echo
// included. 0 when the device cannot be opened.
inline double lnReferenzSekunden(lnsim::PtySimulator& sim, const std::vector<lnsim::Bytes>& meldungen,
                                 const std::function<size_t(const lnsim::Bytes&)>& antwortBytes) {
    sim.setzeTakt(true);
    if (!sim.starten()) return 0;
    const int fd = ::open(sim.slavePfad().c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) return 0;
    QElapsedTimer uhr;
    uhr.start();
    for (const lnsim::Bytes& m : meldungen) {
        if (::write(fd, m.data(), m.size()) != ssize_t(m.size())) break;
        const size_t erwartet = antwortBytes(m);
        size_t da = 0;
        while (da < erwartet) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0) break;
            uint8_t buf[64];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) break;
            da += size_t(n);
        }
    }
    const double s = double(uhr.nsecsElapsed()) / 1e9;
    ::close(fd);
    return s;
}
