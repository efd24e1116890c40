#pragma once
// The start of the benchmarks that measure the windows on the largest plan:
// the catalogue from the program folder and a fresh project of 99 × 99
// cells, and the stopwatch reading they print. Shared by the benchmarks of
// the plan grid and of printing.

#include "app/zustand.h"
#include "base/globals.h"
#include "base/katalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QString>

// Milliseconds since `t` was started.
inline double ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// Loads the catalogue from the program folder named by the first argument
// (by default the bin folder beside the benchmark's own) and resets the
// project to an empty plan of the largest size. The application must exist.
inline void grossenPlanVorbereiten(int argc, char** argv) {
    const QString ordner = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    ConfPfad = QDir(ordner).absolutePath() + QStringLiteral("/OV_Conf/");
    KatalogLadenDatei();
    Init_Vars();
    Projekt_Zuruecksetzen();
    DimensionenX = 99;
    DimensionenY = 99;
}
