#pragma once
// The accessories, feedback sensors and train-identification receivers of
// the simulated layout: the messages they put on the bus, and a text
// command form for sending them by hand or from a script. Accessories answer
// a state query with their last state, receivers a receiver query with
// their last report (Bus::mitgehoert).

#include "lnsim/bus.h"

#include <optional>
#include <string>

namespace lnsim {

// Switch request for accessory 1..2048 (state 1 green), with or without
// the "on" bit; feedback report for sensor 1..4096 (1 occupied); a
// receiver's train report (direction -1 none, 0 S1 to S2, 1 S2 to S1) and
// its block-free status. All with their checksum.
Bytes weicheMeldung(int adresse, int zustand, bool an);
Bytes rueckmeldung(int adresse, int zustand);
Bytes zugMeldung(int empfaenger, int zug, int richtung);
Bytes blockFreiMeldung(int empfaenger);

// One command line: "weiche A S" (the "on" and the "off" message),
// "rm A S", "zug E ZUG [R]", "frei E" or "hex XX XX ..." (checksum added).
// None for a line it does not understand.
std::optional<std::vector<Bytes>> befehl(const std::string& zeile);

} // namespace lnsim
