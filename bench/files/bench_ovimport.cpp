// Imports a panel product's editor file of a full 99 × 99 plan with 500
// accessory modules and compares the time with loading the same plan from a
// project file.

#include "app/zustand.h"
#include "base/codepage.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "files/ovedit.h"
#include "files/projekt.h"
#include "plan/plancells.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {
void schreiben(const QString& datei, const QString& text) {
    QFile f(datei);
    if (f.open(QIODevice::WriteOnly)) f.write(toCp1252(text));
}

// The editor file and one module file per turnout or signal.
void dateienAnlegen(const QString& ordner) {
    QString plt = QStringLiteral("; Testpult\r\nPultdimensionenX: 99\r\nPultdimensionenY: 99\r\n");
    int module = 0;
    for (int y = 1; y <= 99; ++y)
        for (int x = 1; x <= 99; ++x) {
            // n numbers the cells row by row from 0, and every 19th one becomes a module until 500
            // are placed; 9801 cells give 516 candidates, so the cap ends it. At x=1, y=1, n is 0:
            // module 0 is even, so it is a turnout with code 101 and file 45880_101.lcv.
            const int n = (y - 1) * 99 + (x - 1);
            int code = 1;
            if (n % 19 == 0 && module < 500) {
                const bool signal = module % 2 == 1;
                code = signal ? 503 : 101;
                QString lcv = QStringLiteral("// Modul\r\n!: Bank\r\n%1:\r\n").arg(signal ? 4589 : 4588);
                // One line for each of 128 LNCVs: index 11 and indices from 31 on hold module + i,
                // the others 0, so the files of different modules differ.
                for (int i = 0; i < 128; ++i)
                    lcv += QStringLiteral("%1= %2 ;").arg(i, 3).arg(i == 11 || i >= 31 ? module + i : 0, 5);
                // x + 100 * y keeps each cell's file name apart because x never exceeds 99.
                schreiben(ordner + QStringLiteral("%1_%2.lcv").arg(signal ? 45890 : 45880).arg(x + 100 * y),
                          lcv + QStringLiteral("\r\n"));
                ++module;
            }
            plt += QStringLiteral("XY: %1, %2, %3, 0, 0\r\n").arg(x).arg(y).arg(code);
        }
    schreiben(ordner + QStringLiteral("gross.plt"), plt);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runden = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;
    // The catalogue is read from this text instead of from a file.
    KatalogLesen(
        QStringLiteral("\"a.bmp\",\"Auswahl\",-1,1,0,4,\"\"\n\"l.bmp\",\"Loeschen\",-99,1,0,4,\"\"\n"
                       "\"e.bmp\",\"Leer\",0,0,0,4,\"\"\n\"g.bmp\",\"Gerade\",1,1,0,4,\"\"\n"
                       "\"w.bmp\",\"Weiche\",101,1,0,7,\"\"\n\"s.bmp\",\"Signal\",501,1,0,7,\"\"\n###\n"));
    Init_Vars();
    Projekt_Zuruecksetzen();
    QTemporaryDir a, b;
    const QString pa = a.path() + QLatin1Char('/'), pb = b.path() + QLatin1Char('/');
    dateienAnlegen(pa);

    qint64 import = 0, laden = 0;
    // Each round times the import, saves the result as a project file in the second folder
    // untimed, then times loading that file.
    for (int r = 0; r < runden; ++r) {
        QElapsedTimer t;
        t.start();
        if (!Load_ov_edit_file(pa, QStringLiteral("gross.plt"))) {
            std::fprintf(stderr, "Import gescheitert\n");
            return 1;
        }
        import += t.nsecsElapsed();
        Pfad = pb;
        File = QStringLiteral("gross.zqv");
        if (!Save_plt()) {
            std::fprintf(stderr, "Speichern gescheitert\n");
            return 1;
        }
        // Restarting here leaves the save out of the load time.
        t.restart();
        if (!Load_plt()) {
            std::fprintf(stderr, "Laden gescheitert\n");
            return 1;
        }
        laden += t.nsecsElapsed();
    }
    // Turns summed nanoseconds into milliseconds per round: 5 rounds summing 50,000,000 ns give 10
    // ms.
    const double ms = 1e-6 / runden;
    std::printf("Plan 99 x 99 mit 500 Modulen, %d Runden\n", runden);
    // The ratio of the sums equals the ratio of the per-round means.
    std::printf("OV-Edit importieren %9.2f ms  (Faktor %.2f zum Laden des Projekts)\n", import * ms,
                double(import) / double(laden));
    std::printf("Projekt laden       %9.2f ms\n", laden * ms);
    return 0;
}
