// lnsim: a simulated LocoNet on a pseudo-terminal for trying the program by
// hand. Prints the device to open (or links it where --link says) and
// answers until interrupted.
//
//   lnsim [--modul ART:ADRESSE[:VERSION]]... [--zentrale] [--modusbefehl TEXT]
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
