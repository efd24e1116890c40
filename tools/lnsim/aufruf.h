#pragma once
// The command line of the simulator program: what it reads, the usage it
// prints, and the link it lays for the program's port folder. Every text is
// German, as the program's own are.

#include "lnsim/bus.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lnsim {

struct Aufruf {
    Optionen opt;
    std::vector<Modul> module;
    bool takt = false;
    bool fahrstrassen = false;
    uint64_t seriennummer = 0;
    Stoerungen stoerungen;
    std::string skript;
    double rate = 10;
    std::string link;
    bool hilfe = false; // --help: print the usage and end
};

// The article code a module uses in its LNCV messages for an article number
// as the program's address dialog offers it (45270 -> 4527; 4499 keeps its
// four digits); 0 for a number the simulator does not know.
uint16_t busArtikel(unsigned artikelnummer);

// Reads the arguments after the program name. False with a message in
// `fehler` for anything it does not understand.
bool leseAufruf(const std::vector<std::string>& argumente, Aufruf& a, std::string& fehler);

// The usage: every option and the bus commands of standard input.
std::string gebrauch();

// Lays `link` as a symbolic link to `ziel`, first creating the folders of
// its path that are missing and replacing an earlier link. False with a
// message in `fehler`.
bool verknuepfe(const std::string& ziel, const std::string& link, std::string& fehler);

// The reason for a system error number, in German.
std::string systemFehlerText(int nummer);

} // namespace lnsim
