#include "lnsim/pty.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace lnsim {

PtySimulator::PtySimulator(Optionen o) : m_bus(std::move(o)) {}

PtySimulator::~PtySimulator() {
    stoppen();
    if (m_slave >= 0) ::close(m_slave);
}

bool PtySimulator::starten() {
    stoppen();
    if (m_slave >= 0) ::close(m_slave);
    m_slave = -1;
    char name[128] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) return false;
    // A new pseudo-terminal is cooked: it would echo, translate CR and hold
    // lines. Raw at once, before the program opens it; the slave stays open
    // here so the master never sees a hang-up when the program closes it.
    termios t{};
    ::tcgetattr(m_slave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(m_slave, TCSANOW, &t);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    if (::pipe(m_weckRohr) != 0) return false;
    m_slavePfad = name;
    m_stop = false;
    m_thread = std::thread([this] { lauf(); });
    return true;
}

void PtySimulator::stoppen() {
    if (m_thread.joinable()) {
        m_stop = true;
        const char c = 0;
        [[maybe_unused]] auto r = ::write(m_weckRohr[1], &c, 1);
        m_thread.join();
    }
    // Closing the master hangs the line up, as an unplugged interface: the
    // device disappears and the program's reads and writes fail. The slave
    // side stays open until the simulator goes, which keeps the
    // pseudo-terminal's number taken: no other process (a test running
    // beside this one) gets a new pseudo-terminal under the same name, so
    // the program finds the stopped device gone rather than another
    // simulator in its place.
    for (int* fd : {&m_master, &m_weckRohr[0], &m_weckRohr[1]}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

void PtySimulator::sende(const Bytes& b) {
    schreibe(b);
}

void PtySimulator::schreibe(const Bytes& b) {
    using Uhr = std::chrono::steady_clock;
    // 10 bits of a byte at 16457 baud.
    constexpr auto ByteDauer = std::chrono::nanoseconds(10'000'000'000LL / 16457);
    std::lock_guard<std::mutex> l(m_schreibMutex);
    const bool takt = m_takt;
    // With the pacing on, byte k of the message has passed the line at
    // beginn + (k + 1) byte times and goes out then, not earlier. The times
    // are kept on one clock: a sleep that overshoots lets the bytes due
    // meanwhile out together, so the message takes its wire time, no more.
    const Uhr::time_point beginn = std::max(Uhr::now(), m_leitungFrei);
    auto faellig = [&](size_t k) { return beginn + ByteDauer * long(k + 1); };
    size_t i = 0;
    while (i < b.size() && !m_stop) {
        size_t n = b.size() - i;
        if (takt) {
            const Uhr::time_point jetzt = Uhr::now();
            if (faellig(i) > jetzt) {
                std::this_thread::sleep_until(faellig(i));
                continue;
            }
            n = 1;
            while (i + n < b.size() && faellig(i + n) <= jetzt)
                ++n;
        }
        const ssize_t w = ::write(m_master, b.data() + i, n);
        if (w > 0) {
            i += size_t(w);
            m_gesendet += size_t(w);
            continue;
        }
        if (w < 0 && errno != EAGAIN && errno != EINTR) return;
        pollfd p{m_master, POLLOUT, 0};
        ::poll(&p, 1, 20);
    }
    if (takt && !b.empty()) m_leitungFrei = faellig(b.size() - 1);
}

void PtySimulator::lauf() {
    uint8_t buf[512];
    while (!m_stop) {
        pollfd p[2] = {{m_master, POLLIN, 0}, {m_weckRohr[0], POLLIN, 0}};
        if (::poll(p, 2, 200) <= 0) continue;
        if (p[1].revents) break;
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0) {
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        std::vector<Ausgabe> aus;
        {
            std::lock_guard<std::mutex> l(m_mutex);
            aus = m_bus.empfange(buf, size_t(n));
        }
        for (const Ausgabe& a : aus) {
            if (a.pauseVorherMs > 0) {
                m_pausenMs += a.pauseVorherMs;
                std::this_thread::sleep_for(std::chrono::milliseconds(a.pauseVorherMs));
            }
            schreibe(a.daten);
        }
    }
}

} // namespace lnsim
