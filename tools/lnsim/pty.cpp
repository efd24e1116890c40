#include "lnsim/pty.h"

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
}

bool PtySimulator::starten() {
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
    for (int* fd : {&m_master, &m_slave, &m_weckRohr[0], &m_weckRohr[1]}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

void PtySimulator::sende(const Bytes& b) {
    schreibe(b);
}

void PtySimulator::schreibe(const Bytes& b) {
    std::lock_guard<std::mutex> l(m_schreibMutex);
    const bool takt = m_takt;
    size_t i = 0;
    while (i < b.size() && !m_stop) {
        const size_t n = takt ? 1 : b.size() - i;
        const ssize_t w = ::write(m_master, b.data() + i, n);
        if (w > 0) {
            i += size_t(w);
            if (takt) // 10 bits of a byte at 16457 baud
                std::this_thread::sleep_for(std::chrono::microseconds(10'000'000 / 16457));
            continue;
        }
        if (w < 0 && errno != EAGAIN && errno != EINTR) return;
        pollfd p{m_master, POLLOUT, 0};
        ::poll(&p, 1, 20);
    }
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
            if (a.pauseVorherMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(a.pauseVorherMs));
            schreibe(a.daten);
        }
    }
}

} // namespace lnsim
