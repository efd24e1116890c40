// Saves and loads a full 99 × 99 plan with 500 module cells and their LNCV
// files, and compares the times with a plain copy of the same files.

#include "app/zustand.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "files/projekt.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace {
int index(int elementNr) {
    for (int i = 0; i <= ElementMax; ++i)
        if (ElementKatalog[i].ElementNr == elementNr) return i;
    return -1;
}

void planAufbauen() {
    KatalogLesen(
        QStringLiteral("\"a.bmp\",\"Auswahl\",-1,1,0,4,\"\"\n\"l.bmp\",\"Loeschen\",-99,1,0,4,\"\"\n"
                       "\"e.bmp\",\"Leer\",0,0,0,4,\"\"\n\"g.bmp\",\"Gerade\",1,1,0,4,\"\"\n"
                       "\"w.bmp\",\"Weiche\",101,1,0,7,\"\"\n\"r.bmp\",\"Empfaenger\",800,1,0,7,\"\"\n"
                       "\"u.bmp\",\"Universal\",840,1,0,7,\"\"\n###\n"));
    Init_Vars();
    Projekt_Zuruecksetzen();
    DimensionenX = DimensionenY = 99;
    neues_pult_setzen();
    const int gerade = index(1), weiche = index(101), empf = index(800), uni = index(840);
    int module = 0;
    for (int x = 1; x <= 99; ++x)
        for (int y = 1; y <= 99; ++y) {
            Pult().setCurrent(x, y);
            const int n = (x - 1) * 99 + (y - 1);
            if (n % 19 == 0 && module < 500) {
                const bool u = module % 10 == 0;
                SetzePultElement(u ? uni : empf);
                XYZelle& z = XY[x][y];
                z.ArtNr = u ? 45380 : 45260;
                z.BETR = u ? 20 : 3;
                z.LNCV[0] = int16_t(module + 1);
                for (int i = 1; i <= LNCV_MAX; ++i)
                    z.LNCV[size_t(i)] = int16_t((i * 37 + module) % 65536 - 32768);
                ++module;
            } else if (n % 3 == 0) {
                SetzePultElement(weiche);
                XY[x][y].ADR1 = int16_t(n % 2048 + 1);
            } else {
                SetzePultElement(gerade);
            }
        }
}

qint64 kopieren(const QString& von, const QString& nach) {
    QElapsedTimer t;
    t.start();
    const QDir d(von);
    for (const QString& n : d.entryList(QDir::Files)) {
        QFile::remove(nach + n);
        QFile::copy(d.filePath(n), nach + n);
    }
    return t.nsecsElapsed();
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runden = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;
    QTemporaryDir a, b;
    planAufbauen();
    const QString pa = a.path() + QLatin1Char('/'), pb = b.path() + QLatin1Char('/');

    qint64 speichern = 0, laden = 0, kopie = 0;
    for (int r = 0; r < runden; ++r) {
        Pfad = pa;
        File = QStringLiteral("gross.zqv");
        QElapsedTimer t;
        t.start();
        if (!Save_plt()) {
            std::fprintf(stderr, "Speichern gescheitert\n");
            return 1;
        }
        speichern += t.nsecsElapsed();
        t.restart();
        if (!Load_plt()) {
            std::fprintf(stderr, "Laden gescheitert\n");
            return 1;
        }
        laden += t.nsecsElapsed();
        kopie += kopieren(pa, pb);
    }
    const int dateien = int(QDir(pa).entryList(QDir::Files).size());
    qint64 bytes = 0;
    for (const QString& n : QDir(pa).entryList(QDir::Files))
        bytes += QFile(pa + n).size();
    const double ms = 1e-6 / runden;
    std::printf("Plan 99 x 99, %d Dateien, %lld Bytes, %d Runden\n", dateien, static_cast<long long>(bytes),
                runden);
    std::printf("speichern      %9.2f ms  (Faktor %.1f zur Kopie)\n", speichern * ms,
                double(speichern) / kopie);
    std::printf("laden          %9.2f ms  (Faktor %.1f zur Kopie)\n", laden * ms, double(laden) / kopie);
    std::printf("Dateien kopieren %7.2f ms\n", kopie * ms);
    return 0;
}
