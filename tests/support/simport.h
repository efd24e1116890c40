#pragma once
// The real serial port for runs against the simulator on a pseudo-terminal,
// with a hook that sees each request before it goes out, so that a test can
// set the reply waits by whether the simulator will answer it. Header only:
// it needs the simulator.

#include "support/lnwarten.h"

#include "lnsim/pty.h"
#include "loconet/serialport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class SimPort : public SerialPort {
public:
    // Called with each LocoNet message and each text line (up to its CR)
    // the program writes, before any byte of it goes out: the simulator has
    // not seen the request yet, so what it will do with it follows from the
    // request and the simulator's state at this moment.
    std::function<void(const QByteArray&)> vorMeldung;
    // The device is gone (unplugged): every write is refused from now on.
    bool abgezogen = false;

    bool oeffnen(const QString& geraet, const PortEinstellungen& e) override {
        m_halt.clear();
        m_loconet = false;
        return SerialPort::oeffnen(geraet, e);
    }
    void schliessen() override {
        m_halt.clear();
        SerialPort::schliessen();
    }
    bool schreiben(const QByteArray& daten) override {
        for (char c : daten)
            if (!nimm(c)) return false;
        return true;
    }
    qint64 ausstehend() const override { return m_halt.size() + SerialPort::ausstehend(); }
    // What is let out is let out whole: a message cut short goes as it is.
    void weitergeben() override {
        loslassen();
        SerialPort::weitergeben();
    }

private:
    // The bytes of a message are held until it is complete. Text lines come
    // only before the first LocoNet message.
    bool nimm(char c) {
        const uint8_t b = uint8_t(c);
        if (b & 0x80) {
            if (!loslassen()) return false;
            m_loconet = true;
            m_laenge = b < 0xA0 ? 2 : b < 0xC0 ? 4 : b < 0xE0 ? 6 : 0;
        } else if (m_loconet && m_halt.isEmpty()) {
            return !abgezogen && SerialPort::schreiben(QByteArray(1, c)); // outside any message
        }
        m_halt += c;
        if (!m_loconet) return c == '\r' ? melden() : true;
        if (m_halt.size() < 2) return true; // the length may come with the next byte
        if (m_laenge == 0 && m_halt.size() == 2) m_laenge = b;
        if (m_laenge < 2) return loslassen(); // no length a message can have
        return m_halt.size() >= m_laenge ? melden() : true;
    }
    bool melden() {
        if (vorMeldung) vorMeldung(m_halt);
        return loslassen();
    }
    bool loslassen() {
        const QByteArray b = std::exchange(m_halt, {});
        return b.isEmpty() || (!abgezogen && SerialPort::schreiben(b));
    }

    QByteArray m_halt;
    bool m_loconet = false;
    int m_laenge = 0;
};

// Installs a SimPort as the program's port and returns it.
inline SimPort* simPortEinsetzen() {
    auto p = std::make_unique<SimPort>();
    SimPort* port = p.get();
    setzeComm1(std::move(p));
    return port;
}

// Sets the reply waits before each request by `antwortet(bus, request)`,
// asked under the simulator's lock: long when the simulator will answer it,
// short when it will not.
inline void wartenNachSimulator(SimPort& port, lnsim::PtySimulator& sim,
                                std::function<bool(lnsim::Bus&, const QByteArray&)> antwortet) {
    port.vorMeldung = [&sim, antwortet = std::move(antwortet)](const QByteArray& m) {
        antwortKommt(sim.mitBus([&](lnsim::Bus& b) { return antwortet(b, m); }));
    };
}

// The same for a bus that answers until it goes silent (lnsim::Bus::verstummt).
inline void wartenBisVerstummt(SimPort& port, lnsim::PtySimulator& sim) {
    wartenNachSimulator(port, sim, [](lnsim::Bus& b, const QByteArray&) { return !b.verstummt(); });
}

// The article code of an LNCV session message (start, read, write, end), 0
// for any other message.
inline int lncvArtikel(const QByteArray& m) {
    if (m.size() != 15 || m[1] != 0x0F || (m[5] != 0x20 && m[5] != 0x21)) return 0;
    const uint8_t op = uint8_t(m[0]);
    if (op != 0xED && op != 0xE5) return 0;
    const int lo = uint8_t(m[7]) | (m[6] & 0x01) << 7;
    const int hi = uint8_t(m[8]) | (m[6] & 0x02) << 6;
    return lo | hi << 8;
}

// Whether a module of the article of an LNCV session message is on the bus
// and not silent; any other message counts as answered.
inline bool artikelAntwortet(lnsim::Bus& b, const QByteArray& m) {
    const int art = lncvArtikel(m);
    if (art == 0) return true;
    if (b.verstummt()) return false;
    for (const lnsim::Modul& modul : b.module())
        if (modul.artikel == art) return true;
    return false;
}
