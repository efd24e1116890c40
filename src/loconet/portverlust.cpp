#include "loconet/portverlust.h"

#include "loconet/busbelegung.h"
#include "loconet/lncv.h"
#include "loconet/port.h"
#include "loconet/programmieren.h"

bool Port_verloren() {
    return Comm1().verloren();
}

bool Portverlust_melden() {
    Port& port = Comm1();
    if (!port.verloren()) return false;
    // The loss is told when the port that lost its device closes: a port
    // closed already (told before, or closed by a command) tells nothing.
    if (port.istOffen()) {
        port.schliessen();
        prog_error_meldung(FehlerNr::NichtGesendet);
    }
    return true;
}

void Portverlust_erkannt() {
    if (BusBelegt()) return;
    Portverlust_melden();
}
