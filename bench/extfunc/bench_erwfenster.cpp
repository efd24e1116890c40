// Figures for the double-sensor extended-function window: opening it (build,
// show, first layout and fill) and re-activating it (a click on a speed slot
// tab, which lays out and fills the whole dialog again). Runs offscreen.
//
// Usage: bench_extfunc_erwfenster

#include "../messung.h"
#include "automation/erwfkt.h"
#include "extfunc/erwkopie.h"
#include "extfunc/forms/erwfenster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// A 45270 of version 2 with fifteen categories and every slot in use.
void kopie() {
    cvWork.fill(0);
    cvWork[15] = 32;
    for (int t = 0; t < 10; ++t) {
        cvWork[size_t(20 + t)] = 20000 + t;
        cvWork[size_t(50 + t)] = 100 + t;
        cvWork[size_t(80 + t)] = 20000;
        cvWork[size_t(90 + t)] = 10 * (t + 1);
        cvWork[size_t(60 + t)] = 50;
    }
    for (int t = 0; t < 8; ++t) {
        cvWork[size_t(110 + t)] = 20000;
        cvWork[size_t(120 + t)] = 10;
    }
    cvOrig = cvWork;
    ErwArtNr = Artikel45270;
    ErwVersion = 2;
    ErwKatAnz = ErwKatAnz_Regel(ErwArtNr, ErwVersion, cvOrig[15]);
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kopie();
    ErwAnzeige a;
    const Messung oeffnen = messen(10, [&](int) {
        ErwFenster f(a);
        f.show();
        QApplication::processEvents();
    });
    ErwFenster f(a);
    f.show();
    QApplication::processEvents();
    auto* gesch = f.findChild<QTabWidget*>(QStringLiteral("sstGesch"));
    const Messung aktivieren = messen(50, [&](int i) {
        gesch->setCurrentIndex((i + 1) % 10);
        QApplication::processEvents();
    });
    std::printf("Zic_erwFkt oeffnen:      median %.1f ms, max %.1f ms\n", oeffnen.median, oeffnen.max);
    std::printf("Zic_erwFkt aktivieren:   median %.1f ms, max %.1f ms\n", aktivieren.median, aktivieren.max);
    return 0;
}
