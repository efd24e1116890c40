#pragma once
// An in-memory serial port for logic tests of the LocoNet link: it records
// what is opened, set and written, and lets a test answer like a peer.

#include "loconet/port.h"

#include <QList>
#include <QStringList>
#include <functional>

class FakePort : public Port {
    Q_OBJECT
public:
    bool oeffnen(const QString& geraet, const PortEinstellungen& e) override;
    void schliessen() override;
    bool istOffen() const override { return m_offen; }
    QString geraet() const override { return m_geraet; }
    QByteArray lesen() override;
    qint64 verfuegbar() const override { return m_eingang.size(); }
    void eingangVerwerfen() override;
    bool schreiben(const QByteArray& daten) override;
    qint64 ausstehend() const override { return ausgangHaengt ? 1 : 0; }
    void weitergeben() override {}
    bool setzeBaud(int baud) override;
    bool setzeRts(bool an) override;
    bool setzeDtr(bool an) override;
    bool setzeBreak(bool an) override;
    bool cts() override { return ctsWert; }

    // Delivers bytes as received, with a receive event from the event loop.
    void einspeisen(const QByteArray& daten);

    // Behaviour a test sets.
    bool ctsWert = true;
    bool ausgangHaengt = false;    // written bytes never leave
    bool schreibenVerweigert = false; // every write is refused at once
    bool oeffnenScheitert = false; // the device is there but refuses
    QStringList fehlendeGeraete;   // devices that do not exist
    bool baudScheitert = false;
    bool breakScheitert = false;
    // An operation that throws an unexpected failure: "write", "baud",
    // "break" or "clear" (dropping received bytes).
    QString wirftBei;

    // Called with every complete LocoNet message written (framed by its
    // opcode), and with every text line written (up to CR) while `textModus`.
    std::function<void(const QByteArray&)> beiMeldung;
    std::function<void(const QByteArray&)> beiText;
    bool textModus = false;

    // What happened, in order: "open <dev> <baud> <stop> dtr=<0|1> rts=<0|1>",
    // "close", "baud <n>", "rts <0|1>", "dtr <0|1>", "break <0|1>", "clear".
    QStringList protokoll;
    QByteArray geschrieben;          // every byte written
    QList<QByteArray> meldungen;     // complete LocoNet messages written
    QStringList texte;               // complete text lines written
    PortEinstellungen einstellungen; // of the last opening
    int baud = 0;

private:
    void sammle(char c);

    bool m_offen = false;
    QString m_geraet;
    QByteArray m_eingang;
    QByteArray m_rahmen;
    int m_laenge = 0;
    QByteArray m_zeile;
};

// Hex text "ED 0F ..." of bytes, and back.
QString hexText(const QByteArray& b);
QByteArray ausHexText(const QString& s);

// Installs a fake as the program's port and returns it.
FakePort* fakePortEinsetzen();
// The same, opened on `geraet` as a USB LocoNet interface, as the session
// code finds the port once the user's settings are applied.
FakePort* fakeInterfaceOeffnen(const QString& geraet = QStringLiteral("/dev/ttyUSB0"));
