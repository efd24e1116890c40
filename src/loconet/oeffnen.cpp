#include "loconet/oeffnen.h"

#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/notifier.h"
#include "base/warten.h"
#include "loconet/lngrenzen.h"
#include "loconet/lnnachricht.h"
#include "loconet/port.h"
#include "loconet/portverlust.h"
#include "loconet/schnittstelle.h"

namespace {

const QString TitelOeffnen = QStringLiteral("ComPort öffnen");

// Opens the port; reports a refusal and returns its code (0 when open).
int32_t portOeffnen(const PortEinstellungen& e) {
    Port& port = Comm1();
    if (port.oeffnen(ComPortGeraet(ComPort), e)) return 0;
    MsgBox(port.fehlerText(), vbCritical, TitelOeffnen);
    return port.fehler() == Port::OeffnenFehler::NichtVorhanden ? 8002 : 1;
}

// Collects the command station's text answer until it holds "]".
bool zentraleAntwortet() {
    QByteArray antwort;
    return wartenBis(
        [&] {
            antwort += Comm1().lesen();
            return antwort.contains(']');
        },
        QDeadlineTimer(LnGrenzen.zentraleAntwortMs, Qt::PreciseTimer));
}

int32_t oeffnenUsb() {
    PortEinstellungen e;
    e.baud = 115200;
    e.stopBits = 1;
    const int32_t err = portOeffnen(e);
    Timer1().stop();
    return err;
}

int32_t oeffnenSeriellesInterface() {
    if (ComPort != 1 && ComPort != 2) {
        MsgBox(QStringLiteral("Sie können das LocoNet-Interface nur mit Comport 1 oder Comport 2 benutzen!"),
               vbCritical, QStringLiteral("Fehler"));
        return 1;
    }
    Timer1().stop();
    PortEinstellungen e;
    e.baud = 19200;
    e.stopBits = 2;
    e.rts = true;
    if (const int32_t err = portOeffnen(e)) return err;
    Timer1().start();
    Comm1().eingangVerwerfen();
    emit notifier().infoText(2, QStringLiteral("LocoNet Interface wird geöffnet"));
    // The interface runs at LocoNet's own speed, which no standard rate gives.
    if (!Comm1().setzeBaud(LocoNetInterfaceBaud)) {
        MsgBox(QStringLiteral("Die Übertragungsrate des LocoNet-Interface kann an diesem ComPort nicht "
                              "eingestellt werden!"),
               vbCritical, TitelOeffnen);
        return 1;
    }
    return 0;
}

int32_t keineKommunikation() {
    MsgBox(QStringLiteral("ComPort: Keine Kommunikation!"), vbCritical, TitelOeffnen);
    return 1;
}

int32_t oeffnenZentrale() {
    emit notifier().infoText(2, QStringLiteral("ComPort wird geöffnet"));
    Timer1().stop();
    // The command station answers in text now; that text is not LocoNet.
    EmpfangsEreignis = false;
    PortEinstellungen e;
    e.baud = 2400;
    e.stopBits = 2;
    e.rts = true;
    if (const int32_t err = portOeffnen(e)) return err;

    Port& port = Comm1();
    if (!port.setzeBreak(true)) return keineKommunikation();
    delay(LnGrenzen.breakMs / 1000.0);
    if (!port.setzeBreak(false)) return keineKommunikation();
    delay(LnGrenzen.nachBreakMs / 1000.0);

    int32_t err = 0;
    send_str(QStringLiteral("xB19200\r"), err);
    if (err != 0 || !zentraleAntwortet()) return keineKommunikation();
    delay(LnGrenzen.nachAntwortMs / 1000.0);

    port.schliessen();
    e.baud = 19200;
    if (const int32_t e2 = portOeffnen(e)) return e2;
    send_str(LocoNetModusBefehl + QStringLiteral("\r"), err);
    if (err != 0 || !zentraleAntwortet()) return keineKommunikation();

    Timer1().stop();
    EmpfangsEreignis = true;
    emit notifier().infoText(2, QString());
    return 0;
}

} // namespace

int InterfaceArt() {
    return !LocoNetInterface ? 0 : USBInterface ? 2 : 1;
}

void open_com(int32_t& err) {
    err = 0;
    // A port whose device went away is opened anew: a plugged-in interface
    // works again.
    if (Comm1().istOffen() && !Comm1().verloren()) return;
    // A loss the user has not heard of yet is told before the port is
    // opened anew, also when the new device answers at once.
    Portverlust_melden();
    const bool ok = abgesichert(QStringLiteral("LocoNet : open_com"), [&] {
        FEHLER_ORT("LocoNet : open_com");
        switch (InterfaceArt()) {
        case 2:
            err = oeffnenUsb();
            break;
        case 1:
            err = oeffnenSeriellesInterface();
            break;
        default:
            err = oeffnenZentrale();
            break;
        }
    });
    if (!ok) err = 1;
    if (err != 0) {
        // A half-opened port would let the next call report success.
        Comm1().schliessen();
        EmpfangsEreignis = true;
    }
}

void send_str(const QString& s, int32_t& err) {
    err = 1;
    abgesichert(QStringLiteral("LocoNet : send_str"), [&] {
        FEHLER_ORT("LocoNet : send_str");
        Port& port = Comm1();
        if (!port.istOffen()) return;
        const QDeadlineTimer frist(LnGrenzen.sendeGrenzeMs, Qt::PreciseTimer);
        auto ausgangLeer = [&] {
            port.weitergeben();
            return port.ausstehend() == 0;
        };
        if (!wartenBis(ausgangLeer, frist)) return;
        const QByteArray bytes = s.toLatin1();
        for (char c : bytes) {
            if (frist.hasExpired()) return;
            DoEvents();
            if (!wartenBis([&] { return port.cts(); }, frist)) return;
            if (!port.schreiben(QByteArray(1, c))) return;
        }
        if (!wartenBis(ausgangLeer, frist)) return;
        err = 0;
    });
}
