#pragma once
// The program's serial port pointed at the simulator: a fresh program folder
// whose COM5 is the simulator's device, reached through a USB LocoNet
// interface. Shared by the benchmarks that run the program against the
// simulated bus.

#include "base/pfade.h"
#include "lnsim/pty.h"
#include "loconet/schnittstelle.h"

#include <QDir>
#include <QFile>
#include <QString>

// `ordner` becomes the program folder and must outlive the run; `sim` is
// started already, so that its device exists.
inline void programmAnSimulator(const QString& ordner, const lnsim::PtySimulator& sim) {
    setProgrammOrdner(ordner);
    QDir(ordner).mkpath(QStringLiteral("ComPorts"));
    QFile::link(QString::fromStdString(sim.slavePfad()), ordner + QStringLiteral("/ComPorts/COM5"));
    ComPort = 5;
    LocoNetInterface = USBInterface = true;
}
