#pragma once
// The real serial line behind the Port seam, on QSerialPort.

#include "loconet/port.h"

class QSerialPort;

class SerialPort : public Port {
    Q_OBJECT
public:
    SerialPort();
    ~SerialPort() override;

    bool oeffnen(const QString& geraet, const PortEinstellungen& e) override;
    void schliessen() override;
    bool istOffen() const override;
    QString geraet() const override { return m_geraet; }
    QByteArray lesen() override;
    qint64 verfuegbar() const override;
    void eingangVerwerfen() override;
    bool schreiben(const QByteArray& daten) override;
    qint64 ausstehend() const override;
    void weitergeben() override;
    bool setzeBaud(int baud) override;
    bool setzeRts(bool an) override;
    bool setzeDtr(bool an) override;
    bool setzeBreak(bool an) override;
    bool cts() override;

    // True when the open device is the slave side of a pseudo-terminal.
    bool istPseudoTerminal() const;
    // True when the line of the open port hung up: its device went away (an
    // interface unplugged, the other side of a pseudo-terminal closed).
    bool aufgelegt() const;

private:
    bool modemLeitung(int leitung, bool an);
    // A failed line call on a pseudo-terminal that has no such line counts
    // as done: there is nothing to switch.
    bool ohneLeitungErlaubt(int fehlernummer) const;

    QSerialPort* m_port;
    QString m_geraet;
};
