// lnsim: a simulated LocoNet on a pseudo-terminal for trying the program by
// hand. Prints the device to open (or links it where --link says) and
// answers until interrupted. Options and bus commands: `lnsim --help`
// (the text is in aufruf.cpp).

#include "lnsim/aufruf.h"
#include "lnsim/pty.h"
#include "lnsim/zubehoer.h"

#include <cerrno>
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
    lnsim::Aufruf aufruf;
    std::string fehler;
    if (!lnsim::leseAufruf(std::vector<std::string>(argv + 1, argv + argc), aufruf, fehler)) {
        std::fprintf(stderr, "lnsim: %s\n", fehler.c_str());
        return 2;
    }
    if (aufruf.hilfe) {
        std::fputs(lnsim::gebrauch().c_str(), stdout);
        return 0;
    }
    const std::string& link = aufruf.link;
    const std::string& skript = aufruf.skript;
    const double rate = aufruf.rate;
    // Interrupt and terminate are taken by waiting for them below; blocked
    // before the simulator's thread starts, so that thread never takes them
    // and one that comes early still ends the program in order.
    sigset_t ende;
    sigemptyset(&ende);
    sigaddset(&ende, SIGINT);
    sigaddset(&ende, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &ende, nullptr);

    lnsim::PtySimulator sim(aufruf.opt);
    sim.mitBus([&](lnsim::Bus& b) {
        for (const auto& m : aufruf.module)
            b.hinzufuegen(m);
        if (aufruf.fahrstrassen) b.fahrstrassenZentrale(aufruf.seriennummer);
        b.stoerungen() = aufruf.stoerungen;
        return 0;
    });
    sim.setzeTakt(aufruf.takt);
    if (!sim.starten()) {
        std::fprintf(stderr, "lnsim: Das Pseudo-Terminal kann nicht geöffnet werden: %s\n",
                     lnsim::systemFehlerText(errno).c_str());
        return 1;
    }
    if (!link.empty() && !lnsim::verknuepfe(sim.slavePfad(), link, fehler)) {
        std::fprintf(stderr, "lnsim: %s\n", fehler.c_str());
        return 1;
    }
    // The device alone on the first line of the output, for scripts.
    std::printf("%s\n", sim.slavePfad().c_str());
    std::fflush(stdout);
    std::fprintf(stderr,
                 "lnsim: LocoNet-Simulator bereit an %s%s%s. Befehle zeilenweise eingeben "
                 "(lnsim --help zeigt sie), Ende mit Strg+C.\n",
                 sim.slavePfad().c_str(), link.empty() ? "" : ", Verweis ", link.c_str());
    // Commands by hand and from the script; both threads end with the program.
    std::thread([&sim] {
        std::string zeile;
        while (std::getline(std::cin, zeile)) {
            const auto m = lnsim::befehl(zeile);
            if (!m) {
                std::fprintf(stderr, "lnsim: unbekannter Befehl: %s (lnsim --help zeigt alle Befehle)\n",
                             zeile.c_str());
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
        if (folge.empty()) {
            std::fprintf(stderr,
                         f.is_open() ? "lnsim: --skript: keine Befehle in %s\n"
                                     : "lnsim: --skript: die Datei %s kann nicht gelesen werden\n",
                         skript.c_str());
            if (!link.empty()) ::unlink(link.c_str());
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
