// lnsim: a simulated LocoNet on a pseudo-terminal for trying the program by
// hand. Prints the device to open (or links it where --link says) and
// answers until interrupted.
//
//   lnsim [--modul ART:ADRESSE]... [--zentrale] [--modusbefehl TEXT]
//         [--takt] [--ohne-echo] [--link PFAD]

#include "lnsim/pty.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    lnsim::Optionen opt;
    std::vector<lnsim::Modul> module;
    bool takt = false;
    std::string link;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool mitWert = i + 1 < argc;
        if (a == "--modul" && mitWert) {
            unsigned art = 0, adr = 0;
            if (std::sscanf(argv[++i], "%u:%u", &art, &adr) != 2) {
                std::fprintf(stderr, "--modul erwartet ART:ADRESSE\n");
                return 2;
            }
            module.push_back(lnsim::modul(uint16_t(art), uint16_t(adr)));
        } else if (a == "--zentrale") {
            opt.zentrale = true;
        } else if (a == "--modusbefehl" && mitWert) {
            opt.modusBefehl = argv[++i];
        } else if (a == "--takt") {
            takt = true;
        } else if (a == "--ohne-echo") {
            opt.echo = false;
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
    int sig = 0;
    sigwait(&ende, &sig);
    sim.stoppen();
    if (!link.empty()) ::unlink(link.c_str());
    return 0;
}
