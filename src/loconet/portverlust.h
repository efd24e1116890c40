#pragma once
// A port whose device went away (unplugged, or it refused a write) reaches
// no module and no command station any more; no try and no prompt can help.
// This is the one place that tells such a port from a module or command
// station that only fails to answer: the port says it lost its device
// (Port::verloren), every send then fails at once and every reply wait ends
// at once. Every exchange with the bus asks here when one of its requests
// failed: when the port is lost, it stops at once and names what it did not
// reach; the user hears of the loss once, and the port is closed, so that
// the next command that needs it opens it anew (a plugged-in interface works
// again without a detour through the settings).

// True when the port of the connection lost its device since it was last
// opened.
bool Port_verloren();

// A lost port: the box "Message kann nicht auf ComPort gesendet werden!"
// (prog_error_meldung), once a loss, and the port closed. True when the port
// is lost (told now or before), false when it is there: the caller's own
// report of a module that did not answer follows then.
bool Portverlust_melden();

// For a use of the port within a view that opened it (a click on the live
// plan, the address dialog's version query): a port closed after its device
// went away is opened anew (open_com, which reports a failure itself), so a
// plugged-in interface works again in the open view; until an opening
// succeeds, every such use tries anew. A port that is open stays as it is;
// one that was never opened, or that was closed for another reason, stays
// closed, as the view left it. True when the port is open.
bool Port_nach_Verlust_oeffnen();
// Forgets a loss (the program's start state).
void Portverlust_Zuruecksetzen();

// The port told that its device went away. While an exchange holds the bus
// it reports the loss when it stops (BusSperre at the latest); otherwise,
// with only the bus monitor, the address capture or the live view listening,
// the loss is told and the port closed here.
void Portverlust_erkannt();
