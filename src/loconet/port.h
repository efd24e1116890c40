#pragma once
// The one seam between the LocoNet link and the serial line. The program
// uses a QSerialPort behind it; logic tests put an in-memory port in its
// place. Comm1() is the port of the main window's connection.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

struct PortEinstellungen {
    int baud = 9600;
    int stopBits = 1; // 1 or 2; always 8 data bits, no parity, no flow control
    bool dtr = false;
    bool rts = false;
};

class Port : public QObject {
    Q_OBJECT
public:
    enum class OeffnenFehler { Keiner, NichtVorhanden, Sonstiger };

    // Opens the device with the settings. On failure fehler() says why and
    // fehlerText() holds a text for the user.
    virtual bool oeffnen(const QString& geraet, const PortEinstellungen& e) = 0;
    virtual void schliessen() = 0;
    virtual bool istOffen() const = 0;
    virtual QString geraet() const = 0;

    // Takes every byte that waits to be read.
    virtual QByteArray lesen() = 0;
    virtual qint64 verfuegbar() const = 0;
    // Drops the received bytes that wait to be read.
    virtual void eingangVerwerfen() = 0;

    // Queues bytes for sending; false when the port refused them.
    virtual bool schreiben(const QByteArray& daten) = 0;
    // Bytes queued but not yet handed to the line.
    virtual qint64 ausstehend() const = 0;
    // Hands queued bytes to the line as far as it takes them now.
    virtual void weitergeben() = 0;

    // Line settings and modem lines of the open port; false when the setting
    // could not be made. A pseudo-terminal has neither modem lines nor
    // break; there these report success without effect.
    virtual bool setzeBaud(int baud) = 0;
    virtual bool setzeRts(bool an) = 0;
    virtual bool setzeDtr(bool an) = 0;
    virtual bool setzeBreak(bool an) = 0;
    virtual bool cts() = 0;

    OeffnenFehler fehler() const { return m_fehler; }
    QString fehlerText() const { return m_fehlerText; }

    // The device went away while the port was open (the line reported it
    // removed, or it refused a write): nothing goes out any more until the
    // port is opened again. A sender stops at once instead of waiting out
    // its send limit.
    bool verloren() const { return m_verloren; }
    void verlorenMelden() {
        if (m_verloren) return;
        m_verloren = true;
        emit geraetWeg();
    }

signals:
    // Bytes have arrived.
    void datenBereit();
    // The device went away (verloren() became true); told once a loss.
    void geraetWeg();

protected:
    void setzeFehler(OeffnenFehler f, const QString& text) {
        m_fehler = f;
        m_fehlerText = text;
    }
    // Every opening starts with a device that is there.
    void verlorenZuruecksetzen() { m_verloren = false; }

private:
    OeffnenFehler m_fehler = OeffnenFehler::Keiner;
    QString m_fehlerText;
    bool m_verloren = false;
};

// The port of the connection; a QSerialPort until another one is installed.
Port& Comm1();
// Installs a port (tests install an in-memory one) and returns the previous
// one. Received bytes of the installed port reach the receive routine.
std::unique_ptr<Port> setzeComm1(std::unique_ptr<Port> port);

// Device of a port number 1..255: the entry "COMn" of the folder "ComPorts"
// in the program folder when there is one, else /dev/ttyS0..31 for 1..32,
// /dev/ttyUSB0..31 for 33..64, /dev/ttyACM0..31 for 65..96; empty for any
// other number.
QString ComPortGeraet(int nummer);
// The port number of a device by the same mapping, 0 when none maps to it.
int ComPortNummer(const QString& geraet);
