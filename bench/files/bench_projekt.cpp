// Saves a full 99 × 99 plan with 50, 500 and 2000 module cells and their
// LNCV files, and compares the times with copies of the same files: a plain
// copy, and a copy made durable with one flush at its end. Timed apart: a
// save in which every module changed, one in which nothing changed, and one
// in which one module changed, in a folder of its own and in a folder with
// 20 other projects of 200 modules each. Each time is the median of the
// rounds (the first argument, 7 when not given), with the lowest and the
// highest round; each factor is the median of the ratios of the rounds, so
// that a round in which the busy disk slowed everything counts once. The
// further arguments are module counts to measure instead.

#include "app/zustand.h"
#include "base/dialoge.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "files/lncvdatei.h"
#include "files/projekt.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
int index(int elementNr) {
    for (int i = 0; i <= ElementMax; ++i)
        if (ElementKatalog[i].ElementNr == elementNr) return i;
    return -1;
}

// The module cells of a plan of `anzahl` modules, every tenth a universal
// controller (460 LNCVs), the others receivers (128).
std::vector<std::pair<int, int>> planAufbauen(int anzahl) {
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
    const int abstand = 99 * 99 / anzahl;
    std::vector<std::pair<int, int>> module;
    for (int x = 1; x <= 99; ++x)
        for (int y = 1; y <= 99; ++y) {
            Pult().setCurrent(x, y);
            const int n = (x - 1) * 99 + (y - 1);
            const int m = int(module.size());
            if (n % abstand == 0 && m < anzahl) {
                const bool u = m % 10 == 0;
                SetzePultElement(u ? uni : empf);
                XYZelle& z = XY[x][y];
                z.ArtNr = u ? 45380 : 45260;
                z.BETR = u ? 20 : 3;
                z.LNCV[0] = int16_t(m + 1);
                for (int i = 1; i <= LNCV_MAX; ++i)
                    z.LNCV[size_t(i)] = int16_t((i * 37 + m) % 65536 - 32768);
                module.emplace_back(x, y);
            } else if (n % 3 == 0) {
                SetzePultElement(weiche);
                XY[x][y].ADR1 = int16_t(n % 2048 + 1);
            } else {
                SetzePultElement(gerade);
            }
        }
    Geaendert = 0;
    return module;
}

// Sets the other projects' files of `ordner` to have been written
// `stunden` hours ago.
void zurueckdatieren(const QString& ordner, int stunden) {
    const timespec zeit = {::time(nullptr) - 3600 * stunden, 0};
    const timespec zeiten[2] = {zeit, zeit};
    for (const QString& n :
         QDir(ordner).entryList({QStringLiteral("andere*.zqv"), QStringLiteral("45270_*.lcv")}, QDir::Files))
        ::utimensat(AT_FDCWD, QFile::encodeName(ordner + n).constData(), zeiten, 0);
}

// 20 other projects of 200 modules each in `ordner`, with their module
// files, saved a while ago.
void andereAnlagen(const QString& ordner) {
    std::array<int16_t, LNCV_MAX + 1> lncv{};
    for (int a = 1; a <= 20; ++a) {
        QByteArray zqv = "// Erzeugt von Hand //\r\nDimensionenX: 99\r\nDimensionenY: 99\r\n";
        for (int m = 0; m < 200; ++m) {
            const int adr = a * 1000 + m, x = m / 99 + 1, y = m % 99 + 1;
            const QByteArray xy = QByteArray::number(x) + ", " + QByteArray::number(y);
            const QByteArray datei = "45270_" + QByteArray::number(adr) + ".lcv";
            zqv += "XY: " + xy + ", 800\r\nXY_ArtNr: " + xy + ", 45270\r\nXY_File: " + xy + ", " + datei +
                   "\r\n";
            lncv[0] = int16_t(adr);
            QFile f(ordner + QString::fromLatin1(datei));
            if (f.open(QIODevice::WriteOnly)) f.write(lncvText(4527, lncv, 128, QStringLiteral(" von Hand")));
        }
        QFile f(ordner + QStringLiteral("andere%1.zqv").arg(a));
        if (f.open(QIODevice::WriteOnly)) f.write(zqv);
    }
    // Saved an hour ago: a file changed in the last moments is read again
    // at every save, whatever its stamp says.
    zurueckdatieren(ordner, 1);
}

void syncfsVon(const QString& ordner) {
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::syncfs(fd);
    ::close(fd);
}

// Copies every file of `von` into `nach`, replacing what is there; with
// `sichern`, the copies are then made durable with one flush.
qint64 kopieren(const QString& von, const QString& nach, bool sichern) {
    QElapsedTimer t;
    t.start();
    std::vector<char> puffer(1 << 16);
    for (const QString& n : QDir(von).entryList(QDir::Files)) {
        const int ein = ::open(QFile::encodeName(von + n).constData(), O_RDONLY | O_CLOEXEC);
        const int aus =
            ::open(QFile::encodeName(nach + n).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (ein < 0 || aus < 0) return -1;
        for (ssize_t k; (k = ::read(ein, puffer.data(), puffer.size())) > 0;)
            if (::write(aus, puffer.data(), size_t(k)) != k) return -1;
        ::close(ein);
        ::close(aus);
    }
    if (sichern) syncfsVon(nach);
    return t.nsecsElapsed();
}

struct Reihe {
    std::vector<qint64> ns;
    void dazu(qint64 n) { ns.push_back(n); }
    double median() const {
        std::vector<qint64> s = ns;
        std::sort(s.begin(), s.end());
        return s.empty() ? 0 : 1e-6 * double(s[s.size() / 2]);
    }
    double min() const { return ns.empty() ? 0 : 1e-6 * double(*std::min_element(ns.begin(), ns.end())); }
    double max() const { return ns.empty() ? 0 : 1e-6 * double(*std::max_element(ns.begin(), ns.end())); }
    // The median of the ratios, round by round, to `r`, timed beside it:
    // what the disk did to both in that round cancels out.
    double zu(const Reihe& r) const {
        std::vector<double> q;
        for (size_t i = 0; i < ns.size() && i < r.ns.size(); ++i)
            q.push_back(double(ns[i]) / double(std::max<qint64>(1, r.ns[i])));
        std::sort(q.begin(), q.end());
        return q.empty() ? 0 : q[q.size() / 2];
    }
};

void zeile(const char* was, const Reihe& r, const Reihe* kopie, const Reihe* gesichert) {
    std::printf("  %-30s %9.2f ms  (%8.2f .. %8.2f)", was, r.median(), r.min(), r.max());
    if (kopie) std::printf("  Faktor %5.2f zur Kopie", r.zu(*kopie));
    if (gesichert) std::printf(", %5.2f zur gesicherten Kopie", r.zu(*gesichert));
    std::printf("\n");
}

bool speichern(const QString& ordner, qint64& ns) {
    Pfad = ordner;
    File = QStringLiteral("gross.zqv");
    QElapsedTimer t;
    t.start();
    const bool ok = Save_plt();
    ns = t.nsecsElapsed();
    if (!ok) std::fprintf(stderr, "Speichern in %s gescheitert\n", qPrintable(ordner));
    return ok;
}

struct Ergebnis {
    double vollFaktor = 0, einModulFaktor = 0, jeModul = 0;
};

bool messen(int anzahl, int runden, Ergebnis& e) {
    const std::vector<std::pair<int, int>> module = planAufbauen(anzahl);
    QTemporaryDir a, b, c, d;
    const QString pa = a.path() + QLatin1Char('/'), pb = b.path() + QLatin1Char('/'),
                  pc = c.path() + QLatin1Char('/'), pd = d.path() + QLatin1Char('/');
    andereAnlagen(pb);
    qint64 ns = 0;
    if (!speichern(pa, ns) || !speichern(pb, ns)) return false;
    Reihe voll, nichts, eigen, andere, kopie, gesichert, laden;
    qint64 erstesMal = 0;
    for (int r = 0; r < runden; ++r) {
        for (const auto& [x, y] : module)
            XY[x][y].LNCV[5] = int16_t(r + 1);
        if (!speichern(pa, ns)) return false;
        voll.dazu(ns);
        if (!speichern(pb, ns)) return false;
        kopie.dazu(kopieren(pa, pc, false));
        gesichert.dazu(kopieren(pa, pd, true));
        if (!speichern(pa, ns)) return false;
        nichts.dazu(ns);
        const auto [x, y] = module[size_t(r) % module.size()];
        XY[x][y].LNCV[6] = int16_t(XY[x][y].LNCV[6] + 1);
        if (!speichern(pa, ns)) return false;
        if (r > 0) eigen.dazu(ns);
        // The first time, the other projects changed since they were last
        // read: every one is read again.
        if (r == 0) zurueckdatieren(pb, 2);
        if (!speichern(pb, ns)) return false;
        if (r == 0)
            erstesMal = ns;
        else
            andere.dazu(ns);
    }
    // Loading makes the loaded project the open one: the saves are done.
    for (int r = 0; r < runden; ++r) {
        Pfad = pa;
        QElapsedTimer t;
        t.start();
        if (!Load_plt()) return false;
        laden.dazu(t.nsecsElapsed());
    }
    qint64 bytes = 0;
    const QStringList dateien = QDir(pa).entryList(QDir::Files);
    for (const QString& n : dateien)
        bytes += QFile(pa + n).size();
    std::printf("%d Module, %lld Dateien, %lld Bytes, %d Runden\n", anzahl,
                static_cast<long long>(dateien.size()), static_cast<long long>(bytes), runden);
    zeile("Kopie", kopie, nullptr, nullptr);
    zeile("Kopie, einmal gesichert", gesichert, nullptr, nullptr);
    zeile("alle Module geaendert", voll, &kopie, &gesichert);
    zeile("nichts geaendert", nichts, &kopie, &gesichert);
    zeile("ein Modul, eigener Ordner", eigen, &kopie, &gesichert);
    zeile("ein Modul, 20 andere Anlagen", andere, &kopie, &gesichert);
    std::printf("  %-30s %9.2f ms  (die anderen Anlagen geaendert, neu gelesen)\n", "",
                1e-6 * double(erstesMal));
    zeile("laden", laden, &kopie, &gesichert);
    e.vollFaktor = voll.zu(gesichert);
    e.einModulFaktor = andere.zu(eigen);
    e.jeModul = voll.median() / anzahl;
    std::printf("  je Modul (alle geaendert) %.3f ms\n\n", e.jeModul);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A box here is a fault of the benchmark: it is shown and ends it.
    setMsgBoxHandler([](const QString& text, int, const QString& titel) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(titel), qPrintable(text));
        return vbCancel;
    });
    const int runden = argc > 1 ? std::max(2, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    // Further arguments: the module counts to measure instead of 50, 500 and 2000.
    QList<int> anzahlen;
    for (int i = 2; i < argc; ++i)
        anzahlen << QString::fromLocal8Bit(argv[i]).toInt();
    if (anzahlen.isEmpty()) anzahlen = {50, 500, 2000};
    std::printf("Plan 99 x 99; Zeiten: Median (kleinste .. groesste Runde)\n\n");
    QList<Ergebnis> e(anzahlen.size());
    for (qsizetype i = 0; i < anzahlen.size(); ++i)
        if (!messen(anzahlen[i], runden, e[i])) return 1;
    for (qsizetype i = 0; i < anzahlen.size(); ++i) {
        if (anzahlen[i] != 500) continue;
        std::printf(
            "Ziel: alle Module geaendert, 500 Module, hoechstens 1.5 x gesicherte Kopie: Faktor %.2f\n",
            e[i].vollFaktor);
        std::printf(
            "Ziel: ein Modul geaendert, 500 Module, 20 andere Anlagen hoechstens 1.5 x eigener Ordner: "
            "Faktor %.2f\n",
            e[i].einModulFaktor);
    }
    std::printf("je Modul (alle geaendert):");
    for (qsizetype i = 0; i < anzahlen.size(); ++i)
        std::printf(" %d Module %.3f ms%s", anzahlen[i], e[i].jeModul, i + 1 < anzahlen.size() ? "," : "\n");
    return 0;
}
