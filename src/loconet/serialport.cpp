#include "loconet/serialport.h"

#include "base/fehler.h"
#include "base/pfade.h"
#include "loconet/lnnachricht.h"
#include "loconet/portverlust.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPort>
#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>

namespace {

struct Geraetereihe {
    int erste; // first port number of the range
    const char* praefix;
};
// 32 port numbers each.
constexpr Geraetereihe Reihen[] = {{1, "/dev/ttyS"}, {33, "/dev/ttyUSB"}, {65, "/dev/ttyACM"}};
constexpr int ReihenLaenge = 32;

QString ComPortsOrdner() {
    return ProgrammOrdner() + QStringLiteral("ComPorts/");
}

std::unique_ptr<Port>& aktuellerPort() {
    static std::unique_ptr<Port> p;
    return p;
}

void verbinden(Port* p) {
    if (!p) return;
    QObject::connect(p, &Port::datenBereit, p, [] { Comm1_OnComm(); });
    // Told after the event that noticed it: the port is not closed under
    // its own signal, and a sender that noticed it goes on to its report.
    QObject::connect(
        p, &Port::geraetWeg, p,
        [p] {
            if (p == &Comm1()) abgesichert(QStringLiteral("MainWin : Comm1_OnComm"), Portverlust_erkannt);
        },
        Qt::QueuedConnection);
}

} // namespace

QString ComPortGeraet(int nummer) {
    if (nummer < 1 || nummer > 255) return {};
    // The name is made from the number alone, so no outside text reaches the path.
    const QString eintrag = ComPortsOrdner() + QStringLiteral("COM") + QString::number(nummer);
    const QFileInfo fi(eintrag);
    if (fi.exists() || fi.isSymLink()) return eintrag;
    for (const auto& r : Reihen)
        if (nummer >= r.erste && nummer < r.erste + ReihenLaenge)
            return QString::fromLatin1(r.praefix) + QString::number(nummer - r.erste);
    return {};
}

int ComPortNummer(const QString& geraet) {
    const QString ziel = QFileInfo(geraet).canonicalFilePath();
    const QDir ordner(ComPortsOrdner());
    if (ordner.exists()) {
        for (int n = 1; n <= 255; ++n) {
            const QFileInfo fi(ordner.filePath(QStringLiteral("COM") + QString::number(n)));
            if ((fi.exists() || fi.isSymLink()) &&
                (fi.absoluteFilePath() == geraet || (!ziel.isEmpty() && fi.canonicalFilePath() == ziel)))
                return n;
        }
    }
    for (const auto& r : Reihen) {
        const QString praefix = QString::fromLatin1(r.praefix);
        if (!geraet.startsWith(praefix)) continue;
        const QString rest = geraet.mid(praefix.size());
        bool ok = false;
        const int k = rest.toInt(&ok);
        if (ok && k >= 0 && k < ReihenLaenge && rest == QString::number(k)) return r.erste + k;
    }
    return 0;
}

Port& Comm1() {
    auto& p = aktuellerPort();
    if (!p) {
        p = std::make_unique<SerialPort>();
        verbinden(p.get());
    }
    return *p;
}

std::unique_ptr<Port> setzeComm1(std::unique_ptr<Port> port) {
    auto alt = std::move(aktuellerPort());
    if (alt) {
        QObject::disconnect(alt.get(), &Port::datenBereit, nullptr, nullptr);
        QObject::disconnect(alt.get(), &Port::geraetWeg, nullptr, nullptr);
    }
    aktuellerPort() = std::move(port);
    verbinden(aktuellerPort().get());
    return alt;
}

SerialPort::SerialPort() : m_port(new QSerialPort(this)) {
    connect(m_port, &QSerialPort::readyRead, this, &Port::datenBereit);
    connect(m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        if (!m_port->isOpen() || verloren()) return;
        switch (e) {
        // A write the line refused, or a read or write that failed for want
        // of the device: the port is gone (a resource error also stops the
        // port's reading for good).
        case QSerialPort::WriteError:
        case QSerialPort::ResourceError:
            verlorenMelden();
            break;
        // A line whose device went away hangs up: it reads as readable, and
        // the read finds nothing. The port names the cause from whatever
        // failed last in the program, which may be anything (a modem-line
        // call the pseudo-terminal refused, a wake-up that found nothing),
        // so the line itself is asked whether it hung up.
        case QSerialPort::ReadError:
            if (aufgelegt()) verlorenMelden();
            break;
        default:
            break;
        }
    });
}

SerialPort::~SerialPort() = default;

bool SerialPort::oeffnen(const QString& geraet, const PortEinstellungen& e) {
    setzeFehler(OeffnenFehler::Keiner, {});
    verlorenZuruecksetzen();
    if (m_port->isOpen()) m_port->close();
    m_geraet = geraet;
    if (geraet.isEmpty() || !QFileInfo::exists(geraet)) {
        setzeFehler(OeffnenFehler::NichtVorhanden, QStringLiteral("Ungültige Portnummer"));
        return false;
    }
    m_port->setPortName(QFileInfo(geraet).canonicalFilePath());
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(e.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    m_port->setBaudRate(e.baud);
    if (!m_port->open(QIODevice::ReadWrite)) {
        const bool fehlt = m_port->error() == QSerialPort::DeviceNotFoundError;
        setzeFehler(fehlt ? OeffnenFehler::NichtVorhanden : OeffnenFehler::Sonstiger,
                    fehlt ? QStringLiteral("Ungültige Portnummer") : m_port->errorString());
        return false;
    }
    if (!setzeBaud(e.baud) || !setzeDtr(e.dtr) || !setzeRts(e.rts)) {
        setzeFehler(OeffnenFehler::Sonstiger, m_port->errorString());
        m_port->close();
        return false;
    }
    return true;
}

void SerialPort::schliessen() {
    if (m_port->isOpen()) m_port->close();
}

bool SerialPort::istOffen() const {
    return m_port->isOpen();
}

QByteArray SerialPort::lesen() {
    return m_port->isOpen() ? m_port->readAll() : QByteArray();
}

qint64 SerialPort::verfuegbar() const {
    return m_port->isOpen() ? m_port->bytesAvailable() : 0;
}

void SerialPort::eingangVerwerfen() {
    if (!m_port->isOpen()) return;
    m_port->clear(QSerialPort::Input);
    m_port->readAll();
}

bool SerialPort::schreiben(const QByteArray& daten) {
    return m_port->isOpen() && m_port->write(daten) == daten.size();
}

qint64 SerialPort::ausstehend() const {
    return m_port->isOpen() ? m_port->bytesToWrite() : 0;
}

void SerialPort::weitergeben() {
    if (m_port->isOpen()) m_port->flush();
}

bool SerialPort::setzeBaud(int baud) {
    if (!m_port->isOpen()) return false;
    if (m_port->setBaudRate(baud)) return true;
    // A rate the line cannot take is a failure on a real port; a
    // pseudo-terminal has no line speed to refuse it for.
    return istPseudoTerminal() && m_port->error() == QSerialPort::UnsupportedOperationError;
}

bool SerialPort::ohneLeitungErlaubt(int fehlernummer) const {
    return istPseudoTerminal() && (fehlernummer == ENOTTY || fehlernummer == EINVAL);
}

bool SerialPort::modemLeitung(int leitung, bool an) {
    if (!m_port->isOpen()) return false;
    int bits = leitung;
    if (::ioctl(int(m_port->handle()), an ? TIOCMBIS : TIOCMBIC, &bits) == 0) return true;
    return ohneLeitungErlaubt(errno);
}

bool SerialPort::setzeRts(bool an) {
    return modemLeitung(TIOCM_RTS, an);
}
bool SerialPort::setzeDtr(bool an) {
    return modemLeitung(TIOCM_DTR, an);
}

bool SerialPort::setzeBreak(bool an) {
    if (!m_port->isOpen()) return false;
    if (::ioctl(int(m_port->handle()), an ? TIOCSBRK : TIOCCBRK) == 0) return true;
    return ohneLeitungErlaubt(errno);
}

bool SerialPort::cts() {
    if (!m_port->isOpen()) return false;
    int bits = 0;
    if (::ioctl(int(m_port->handle()), TIOCMGET, &bits) == 0) return (bits & TIOCM_CTS) != 0;
    // No modem lines on a pseudo-terminal: it is always ready to take bytes.
    return ohneLeitungErlaubt(errno);
}

bool SerialPort::aufgelegt() const {
    if (!m_port->isOpen()) return false;
    pollfd p{int(m_port->handle()), POLLIN, 0};
    int n = 0;
    do {
        n = ::poll(&p, 1, 0);
    } while (n < 0 && errno == EINTR);
    return n > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

bool SerialPort::istPseudoTerminal() const {
    if (!m_port->isOpen()) return false;
    struct stat st {};
    if (::fstat(int(m_port->handle()), &st) != 0 || !S_ISCHR(st.st_mode)) return false;
    // Unix98 pseudo-terminal slaves have the major numbers 136 to 143.
    const unsigned m = major(st.st_rdev);
    return m >= 136 && m <= 143;
}
