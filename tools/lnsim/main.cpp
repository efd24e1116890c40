// lnsim: a simulated LocoNet on a pseudo-terminal for trying the program by
// hand. Prints the device to open (or links it where --link says) and
// answers until interrupted.
//
//   lnsim [--modul ART:ADRESSE[:VERSION]]... [--zentrale] [--modusbefehl TEXT]
//         [--fahrstrassen SERIENNUMMER] [--stoerung NAME]...
//         [--takt] [--ohne-echo] [--link PFAD] [--skript DATEI [--rate N]]
//
// --fahrstrassen adds a command station with both route memories (empty);
// --stoerung switches on a fault: schweigen (nobody answers), ablehnen
// (writes refused), fremd-peer (a stray peer message before each route
// read answer), sn-ohne-9 (the serial answer's byte 5 is not 9).
//
// While it runs, lines on standard input put messages on the bus as some
// other device would: "weiche A S" (accessory A to S, 1 green), "rm A S"
// (feedback sensor A, 1 occupied), "zug E ZUG [R]" (receiver E reports
// train ZUG, direction R 0 or 1), "frei E" (receiver E: block free) and
// "hex XX ..." (any message, checksum added). --skript sends the lines of
// a file of such commands over and over, N messages a second (default 10).

#include "lnsim/pty.h"
#include "lnsim/zubehoer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv) {
    lnsim::Optionen opt;
    std::vector<lnsim::Modul> module;
    bool takt = false;
    bool fahrstrassen = false;
    unsigned long long seriennummer = 0;
    lnsim::Stoerungen stoerungen;
    std::string skript;
    double rate = 10;
    std::string link;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool mitWert = i + 1 < argc;
        if (a == "--modul" && mitWert) {
            unsigned art = 0, adr = 0, version = 0;
            const int n = std::sscanf(argv[++i], "%u:%u:%u", &art, &adr, &version);
            if (n < 2) {
                std::fprintf(stderr, "--modul erwartet ART:ADRESSE[:VERSION]\n");
                return 2;
            }
            // Universal controllers hold LNCVs 0 to 459; receivers keep
            // their software version in LNCV 16.
            const bool uni = art == 4538 || art == 4539;
            auto m = lnsim::modul(uint16_t(art), uint16_t(adr), uni ? 460 : 128);
            if (n == 3 && !uni) m.lncv[16] = uint16_t(version);
            module.push_back(m);
        } else if (a == "--zentrale") {
            opt.zentrale = true;
        } else if (a == "--modusbefehl" && mitWert) {
            opt.modusBefehl = argv[++i];
        } else if (a == "--fahrstrassen" && mitWert) {
            fahrstrassen = true;
            seriennummer = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--stoerung" && mitWert) {
            const std::string s = argv[++i];
            if (s == "schweigen") {
                stoerungen.schweigen = true;
            } else if (s == "ablehnen") {
                stoerungen.schreibenAblehnen = true;
            } else if (s == "fremd-peer") {
                stoerungen.fremdePeerBeimLesen = true;
            } else if (s == "sn-ohne-9") {
                stoerungen.seriennrOhne9 = true;
            } else {
                std::fprintf(stderr, "unbekannte Störung: %s\n", s.c_str());
                return 2;
            }
        } else if (a == "--takt") {
            takt = true;
        } else if (a == "--ohne-echo") {
            opt.echo = false;
        } else if (a == "--skript" && mitWert) {
            skript = argv[++i];
        } else if (a == "--rate" && mitWert) {
            rate = std::atof(argv[++i]);
        } else if (a == "--link" && mitWert) {
            link = argv[++i];
        } else {
            std::fprintf(stderr, "unbekannte Angabe: %s\n", a.c_str());
            return 2;
        }
    }
    // Interrupt and terminate are taken by waiting for them below; blocked
    // before the simulator's thread starts, so that thread never takes them
    // and one that comes early still ends the program in order.
    sigset_t ende;
    sigemptyset(&ende);
    sigaddset(&ende, SIGINT);
    sigaddset(&ende, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &ende, nullptr);

    lnsim::PtySimulator sim(opt);
    sim.mitBus([&](lnsim::Bus& b) {
        for (const auto& m : module)
            b.hinzufuegen(m);
        if (fahrstrassen) b.fahrstrassenZentrale(seriennummer);
        b.stoerungen() = stoerungen;
        return 0;
    });
    sim.setzeTakt(takt);
    if (!sim.starten()) {
        std::perror("openpty");
        return 1;
    }
    if (!link.empty()) {
        ::unlink(link.c_str());
        if (::symlink(sim.slavePfad().c_str(), link.c_str()) != 0) {
            std::perror("symlink");
            return 1;
        }
    }
    std::printf("%s\n", sim.slavePfad().c_str());
    std::fflush(stdout);
    // Commands by hand and from the script; both threads end with the program.
    std::thread([&sim] {
        std::string zeile;
        while (std::getline(std::cin, zeile)) {
            const auto m = lnsim::befehl(zeile);
            if (!m) {
                std::fprintf(stderr, "unbekannter Befehl: %s\n", zeile.c_str());
                continue;
            }
            for (const auto& b : *m) {
                sim.mitBus([&b](lnsim::Bus& bus) {
                    bus.mitgehoert(b);
                    return 0;
                });
                sim.sende(b);
            }
        }
    }).detach();
    if (!skript.empty()) {
        std::vector<lnsim::Bytes> folge;
        std::ifstream f(skript);
        for (std::string zeile; std::getline(f, zeile);)
            if (const auto m = lnsim::befehl(zeile)) folge.insert(folge.end(), m->begin(), m->end());
        if (folge.empty() || rate <= 0) {
            std::fprintf(stderr, "--skript: keine Befehle in %s\n", skript.c_str());
            return 2;
        }
        std::thread([&sim, folge, rate] {
            const auto abstand = std::chrono::duration<double>(1.0 / rate);
            auto naechste = std::chrono::steady_clock::now();
            for (size_t i = 0;; i = (i + 1) % folge.size()) {
                sim.mitBus([&](lnsim::Bus& bus) {
                    bus.mitgehoert(folge[i]);
                    return 0;
                });
                sim.sende(folge[i]);
                naechste += std::chrono::duration_cast<std::chrono::steady_clock::duration>(abstand);
                std::this_thread::sleep_until(naechste);
            }
        }).detach();
    }
    int sig = 0;
    sigwait(&ende, &sig);
    sim.stoppen();
    if (!link.empty()) ::unlink(link.c_str());
    // The command threads may still wait on input or on their next turn;
    // ending here keeps them from touching the simulator after it is gone.
    std::fflush(stdout);
    std::_Exit(0);
}
