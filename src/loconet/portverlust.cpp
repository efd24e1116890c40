#include "loconet/portverlust.h"

#include "loconet/busbelegung.h"
#include "loconet/lncv.h"
#include "loconet/oeffnen.h"
#include "loconet/port.h"
#include "loconet/programmieren.h"

namespace {
// The port was closed because its device went away, and no opening has
// succeeded since.
bool g_zuNachVerlust = false;
} // namespace

bool Port_verloren() {
    return Comm1().verloren();
}

bool Port_nach_Verlust_oeffnen() {
    Port& port = Comm1();
    if (port.istOffen() && !port.verloren()) {
        g_zuNachVerlust = false;
        return true;
    }
    if (!g_zuNachVerlust && !port.verloren()) return false;
    int32_t err = 0;
    open_com(err);
    if (err != 0) return false;
    g_zuNachVerlust = false;
    return true;
}

bool Portverlust_melden() {
    Port& port = Comm1();
    if (!port.verloren()) return false;
    // The loss is told when the port that lost its device closes: a port
    // closed already (told before, or closed by a command) tells nothing.
    if (port.istOffen()) {
        port.schliessen();
        g_zuNachVerlust = true;
        prog_error_meldung(FehlerNr::NichtGesendet);
    }
    return true;
}

void Portverlust_erkannt() {
    if (BusBelegt()) return;
    Portverlust_melden();
}

void Portverlust_Zuruecksetzen() {
    g_zuNachVerlust = false;
}
