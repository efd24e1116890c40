#pragma once
// The simulated LocoNet on a pseudo-terminal: the program opens the slave
// side like a serial port; a thread of the simulator answers on the master.

#include "lnsim/bus.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

namespace lnsim {

class PtySimulator {
public:
    explicit PtySimulator(Optionen o = {});
    ~PtySimulator();
    PtySimulator(const PtySimulator&) = delete;
    PtySimulator& operator=(const PtySimulator&) = delete;

    // Opens the pseudo-terminal (raw at once) and starts answering.
    bool starten();
    // Stops answering and hangs the line up: the device is gone for the
    // program. Its name is not given to another pseudo-terminal while this
    // simulator exists.
    void stoppen();
    // Device path of the slave side, e.g. /dev/pts/7.
    const std::string& slavePfad() const { return m_slavePfad; }

    // Sends bytes at LocoNet speed (16457 baud, 10 bits a byte) instead of
    // as fast as the pseudo-terminal takes them.
    void setzeTakt(bool an) { m_takt = an; }
    // Sends bytes unasked (a message from some other device).
    void sende(const Bytes& b);

    // Bytes sent back so far (echoes and answers), and the pauses the
    // simulator made before answers on purpose: with the pacing on, these
    // give the time the exchange must take on a real bus.
    size_t gesendeteBytes() const { return m_gesendet; }
    long long pausenMs() const { return m_pausenMs; }

    // Runs f on the bus under the simulator's lock.
    template <typename F> auto mitBus(F&& f) {
        std::lock_guard<std::mutex> l(m_mutex);
        return f(m_bus);
    }

private:
    void lauf();
    void schreibe(const Bytes& b);

    Bus m_bus;
    std::mutex m_mutex;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_takt{false};
    std::atomic<size_t> m_gesendet{0};
    std::atomic<long long> m_pausenMs{0};
    // With the pacing on: when the line is free for the next byte.
    std::chrono::steady_clock::time_point m_leitungFrei{};
    int m_master = -1;
    int m_slave = -1;
    int m_weckRohr[2] = {-1, -1};
    std::string m_slavePfad;
    std::mutex m_schreibMutex;
};

} // namespace lnsim
