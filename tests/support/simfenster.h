#pragma once
// A main window whose program talks to a simulated bus through a
// pseudo-terminal, for the menu tests that run end to end. Header only: it
// needs the window library and the simulator.

#include "support/hauptfenster.h"

#include "lnsim/pty.h"
#include "loconet/lngrenzen.h"
#include "loconet/lnnachricht.h"
#include "loconet/port.h"
#include "loconet/schnittstelle.h"
#include "loconet/serialport.h"

#include <QList>

#include <functional>
#include <memory>
#include <utility>

// Base of such a test class: init() calls simFensterAuf(), cleanup()
// simFensterZu(); a test starts the bus it needs with simStarten().
struct MitSimHauptfenster {
    std::unique_ptr<TempProgramFolder> ordner;
    std::unique_ptr<lnsim::PtySimulator> sim;
    MainWin* w = nullptr;

    // A fresh program folder and window, the bus limits `grenzen` (long
    // reply waits, see lnwarten.h), the receive state reset, a real serial port.
    // False when the window did not come up.
    bool simFensterAuf(const LnGrenzwerte& grenzen) {
        ordner = std::make_unique<TempProgramFolder>();
        w = neuesHauptfensterMitPlan();
        if (!w) return false;
        LnGrenzen = grenzen;
        LnEmpfangZuruecksetzen();
        setzeComm1(std::make_unique<SerialPort>());
        return true;
    }
    void simFensterZu() {
        delete w;
        w = nullptr;
        Comm1().schliessen();
        setzeComm1(nullptr);
        sim.reset();
        ordner.reset();
    }
    // Starts the simulator with the bus `aufbauen` sets up; the program
    // reaches it as COM5 through a USB interface.
    void simStarten(const std::function<void(lnsim::Bus&)>& aufbauen) {
        sim = std::make_unique<lnsim::PtySimulator>();
        sim->mitBus([&](lnsim::Bus& b) {
            aufbauen(b);
            return 0;
        });
        QVERIFY(sim->starten());
        QVERIFY(alsComPort(*ordner, QString::fromStdString(sim->slavePfad()), 5));
        LocoNetInterface = USBInterface = true;
    }
    // A module of article `art` (as on the bus) and address `adr` joins the
    // running simulated bus with the LNCVs `werte` (LNCV, value).
    void aufDenBus(int art, int adr, const QList<std::pair<int, int>>& werte) {
        lnsim::Modul m = lnsim::modul(uint16_t(art), uint16_t(adr));
        for (const auto& [n, v] : werte)
            m.lncv[size_t(n)] = uint16_t(v);
        sim->mitBus([&m](lnsim::Bus& b) {
            b.hinzufuegen(m);
            return 0;
        });
    }
};
