// Saves and loads a full 99 × 99 plan with 50, 500 and 2000 module cells
// and their LNCV files, each measure beside the plainest work that does the
// same with the same bytes:
//
// - a save in which every module changed, beside writing the same files
//   whole-or-nothing (every file written beside its old one, one flush,
//   all renamed into place, the folder flushed), and beside a plain copy
//   and a copy flushed once;
// - a save in which nothing changed (it writes the project file) and one in
//   which one module changed (the project file and that module's file),
//   each beside writing those same files whole-or-nothing;
// - the same one-module save in a folder with 20 other projects, as the
//   program writes them (200 modules each), whose files changed since they
//   were last read, beside that save in a folder of its own;
// - a load of a project whose module files changed since the program last
//   saw them, beside reading the same bytes (open, read, close each file,
//   each changed since it was last read, as the load meets them), and what
//   laying out the same plan costs without any file;
// - the first save after that load, nothing changed, beside a later one.
//
// The rounds (the first argument, 7 when not given) run every measure once
// each, interleaved, so that what the busy disk does in one round falls on
// all of them alike. Each time is printed as the median round with the
// lowest and the highest; each factor is the median of the ratios round by
// round, with their lowest and highest. The further arguments are module
// counts to measure instead.

#include "app/zustand.h"
#include "base/dialoge.h"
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

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
int index(int elementNr) {
    for (int i = 0; i <= ElementMax; ++i)
        if (ElementKatalog[i].ElementNr == elementNr) return i;
    return -1;
}

void katalogLesen() {
    KatalogLesen(
        QStringLiteral("\"a.bmp\",\"Auswahl\",-1,1,0,4,\"\"\n\"l.bmp\",\"Loeschen\",-99,1,0,4,\"\"\n"
                       "\"e.bmp\",\"Leer\",0,0,0,4,\"\"\n\"g.bmp\",\"Gerade\",1,1,0,4,\"\"\n"
                       "\"w.bmp\",\"Weiche\",101,1,0,7,\"\"\n\"r.bmp\",\"Empfaenger\",800,1,0,7,\"\"\n"
                       "\"u.bmp\",\"Universal\",840,1,0,7,\"\"\n###\n"));
}

// A fresh 99 × 99 plan with `anzahl` module cells spread over it, the
// others track and turnouts. With `artikel` 0 every tenth module is a
// universal controller (460 LNCVs) and the others receivers 45260 (128);
// else all are receivers of that article. The modules' addresses start at
// `erste`.
std::vector<std::pair<int, int>> planAufbauen(int anzahl, int32_t artikel = 0, int erste = 1) {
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
                const bool u = artikel == 0 && m % 10 == 0;
                SetzePultElement(u ? uni : empf);
                XYZelle& z = XY[x][y];
                z.ArtNr = u ? 45380 : (artikel == 0 ? 45260 : artikel);
                z.BETR = u ? 20 : 3;
                z.LNCV[0] = int16_t(erste + m);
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

bool speichern(const QString& ordner, const QString& datei, qint64* ns = nullptr) {
    Pfad = ordner;
    File = datei;
    QElapsedTimer t;
    t.start();
    const bool ok = Save_plt();
    if (ns) *ns = t.nsecsElapsed();
    if (!ok) std::fprintf(stderr, "Speichern in %s gescheitert\n", qPrintable(ordner));
    return ok;
}

bool speichern(const QString& ordner, qint64* ns = nullptr) {
    return speichern(ordner, QStringLiteral("gross.zqv"), ns);
}

// A save that brings `ordner` up to date. The program replaces module files
// unasked only when the open project read or wrote them: those of the
// plan's modules in `ordner` are made its own, as if it had.
bool ungemessenSpeichern(const QString& ordner, const QString& datei = QStringLiteral("gross.zqv")) {
    for (int x = 1; x <= DimensionenX; ++x)
        for (int y = 1; y <= DimensionenY; ++y)
            if (const QString n = ModulDateiname(XY[x][y]); !n.isEmpty()) Moduldatei_merken(ordner + n);
    return speichern(ordner, datei);
}

// Gives the files of `ordner` that match `muster` a last change `sekunden`
// ago: for the program they changed since it last read them, and not just
// now (a file changed in the last moments is read again whatever its stamp).
void umdatieren(const QString& ordner, const QStringList& muster, qint64 sekunden) {
    const timespec zeit = {time_t(::time(nullptr) - sekunden), 0};
    const timespec zeiten[2] = {zeit, zeit};
    for (const QString& n : QDir(ordner).entryList(muster, QDir::Files))
        ::utimensat(AT_FDCWD, QFile::encodeName(ordner + n).constData(), zeiten, 0);
}

// 20 other projects in `ordner`, each a 99 × 99 plan with 200 receivers of
// addresses of their own, saved by the program an hour ago.
bool andereAnlagenAnlegen(const QString& ordner) {
    for (int a = 1; a <= 20; ++a) {
        planAufbauen(200, 45270, a * 1000);
        if (!ungemessenSpeichern(ordner, QStringLiteral("andere%1.zqv").arg(a))) return false;
    }
    umdatieren(ordner, {QStringLiteral("andere*.zqv"), QStringLiteral("45270_*.lcv")}, 3600);
    return true;
}

int ordnerOeffnen(const QString& ordner) {
    return ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

QByteArray inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using Dateien = std::vector<std::pair<QString, QByteArray>>;

// The project and module files of `ordner` with what they hold.
Dateien dateienVon(const QString& ordner) {
    Dateien d;
    for (const QString& n :
         QDir(ordner).entryList({QStringLiteral("*.zqv"), QStringLiteral("*.lcv")}, QDir::Files, QDir::Name))
        d.emplace_back(n, inhalt(ordner + n));
    return d;
}

// The anchor of a save: `dateien` written into `ordner` whole-or-nothing,
// the least a save must do for that promise. Every file is written beside
// its old one, all are made durable with one flush, then each is renamed
// into place and the folder is flushed.
qint64 ganzOderGar(const QString& ordner, const Dateien& dateien) {
    QElapsedTimer t;
    t.start();
    for (const auto& [n, inhalt] : dateien) {
        const int fd = ::open(QFile::encodeName(ordner + n + QStringLiteral(".neu")).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, inhalt.constData(), size_t(inhalt.size())) != inhalt.size()) return -1;
        ::close(fd);
    }
    const int od = ordnerOeffnen(ordner);
    if (od < 0) return -1;
    ::syncfs(od);
    for (const auto& d : dateien) {
        const QByteArray n = QFile::encodeName(ordner + d.first);
        if (::rename((n + ".neu").constData(), n.constData()) != 0) return -1;
    }
    ::fsync(od);
    ::close(od);
    return t.nsecsElapsed();
}

// The anchor of a load: every file of `namen` in `ordner` opened, read to
// its end and closed.
qint64 bytesLesen(const QString& ordner, const QStringList& namen, qint64& bytes) {
    QElapsedTimer t;
    t.start();
    bytes = 0;
    QByteArray puffer;
    for (const QString& n : namen) {
        const int fd = ::open(QFile::encodeName(ordner + n).constData(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0) return -1;
        puffer.resize(qsizetype(st.st_size) + 1);
        qsizetype gelesen = 0;
        for (ssize_t k; (k = ::read(fd, puffer.data() + gelesen, size_t(puffer.size() - gelesen))) > 0;)
            gelesen += k;
        ::close(fd);
        bytes += gelesen;
    }
    return t.nsecsElapsed();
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
    if (sichern) {
        const int od = ordnerOeffnen(nach);
        ::syncfs(od);
        ::close(od);
    }
    return t.nsecsElapsed();
}

struct Reihe {
    std::vector<qint64> ns;
    void dazu(qint64 n) { ns.push_back(n); }
    static double median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    std::vector<double> ms() const {
        std::vector<double> v;
        for (const qint64 n : ns)
            v.push_back(1e-6 * double(n));
        return v;
    }
    double median() const { return median(ms()); }
    double min() const { return ns.empty() ? 0 : 1e-6 * double(*std::min_element(ns.begin(), ns.end())); }
    double max() const { return ns.empty() ? 0 : 1e-6 * double(*std::max_element(ns.begin(), ns.end())); }
    // The ratios, round by round, to `r`, timed beside it: what the disk
    // did to both in that round cancels out.
    std::vector<double> zu(const Reihe& r) const {
        std::vector<double> q;
        for (size_t i = 0; i < ns.size() && i < r.ns.size(); ++i)
            q.push_back(double(ns[i]) / double(std::max<qint64>(1, r.ns[i])));
        std::sort(q.begin(), q.end());
        return q;
    }
};

struct Faktor {
    double median = 0, min = 0, max = 0;
};

Faktor faktor(const Reihe& r, const Reihe& anker) {
    const std::vector<double> q = r.zu(anker);
    if (q.empty()) return {};
    return {q[q.size() / 2], q.front(), q.back()};
}

void zeile(const char* was, const Reihe& r) {
    std::printf("  %-36s %9.2f ms  (%8.2f .. %8.2f)\n", was, r.median(), r.min(), r.max());
}

// A measure with its anchor beneath it and the factor between them.
Faktor vergleich(const char* was, const Reihe& r, const char* anker, const Reihe& a) {
    zeile(was, r);
    std::printf("    %-34s %9.2f ms  (%8.2f .. %8.2f)", anker, a.median(), a.min(), a.max());
    const Faktor f = faktor(r, a);
    std::printf("  Faktor %5.2f (%.2f .. %.2f)\n", f.median, f.min, f.max);
    return f;
}

struct Ergebnis {
    Faktor voll, nichts, eins, andere, laden, ersteNachLaden;
    double jeModul = 0;
};

bool messen(int anzahl, int runden, const QString& andere, Ergebnis& e) {
    const std::vector<std::pair<int, int>> module = planAufbauen(anzahl);
    QTemporaryDir a, c, d, w;
    const QString pa = a.path() + QLatin1Char('/'), pc = c.path() + QLatin1Char('/'),
                  pd = d.path() + QLatin1Char('/'), pw = w.path() + QLatin1Char('/');
    const QString& pb = andere;
    const QString projekt = QStringLiteral("gross.zqv");
    if (!ungemessenSpeichern(pa) || !ungemessenSpeichern(pb)) return false;
    // The anchors' files replace old ones, as a save's do.
    kopieren(pa, pw, true);
    Reihe voll, ganzAlle, kopie, gesichert, nichts, ganzProjekt, eins, ganzEins, nebenAnderen, laden, lesen,
        planAnlegen, ersteNachLaden, spaetere;
    qint64 bytes = 0;
    qsizetype dateien = 0;
    qint64 ns = 0;
    for (int r = 0; r < runden; ++r) {
        // The load of a project whose module files changed since the
        // program last saw them, and the saves after it. Reading the same
        // bytes meets the files as the load does: changed since they were
        // last read, so that each read also renews the file's access time.
        const QStringList dateimuster = {QStringLiteral("*.zqv"), QStringLiteral("*.lcv")};
        const QStringList namen = QDir(pa).entryList(dateimuster, QDir::Files, QDir::Name);
        dateien = namen.size();
        umdatieren(pa, dateimuster, 7260 + 60 * r);
        lesen.dazu(bytesLesen(pa, namen, bytes));
        umdatieren(pa, dateimuster, 7200 + 60 * r);
        Pfad = pa;
        File = projekt;
        QElapsedTimer t;
        t.start();
        if (!Load_plt()) return false;
        laden.dazu(t.nsecsElapsed());
        if (!speichern(pa, &ns)) return false;
        ersteNachLaden.dazu(ns);
        if (!speichern(pa, &ns)) return false;
        spaetere.dazu(ns);

        // Every module changed.
        for (const auto& [x, y] : module)
            XY[x][y].LNCV[5] = int16_t(r + 1);
        if (!speichern(pa, &ns)) return false;
        voll.dazu(ns);
        const Dateien alle = dateienVon(pa);
        ganzAlle.dazu(ganzOderGar(pw, alle));
        kopie.dazu(kopieren(pa, pc, false));
        gesichert.dazu(kopieren(pa, pd, true));
        if (!ungemessenSpeichern(pb)) return false;

        // Nothing changed: the project file alone is written.
        if (!speichern(pa, &ns)) return false;
        nichts.dazu(ns);
        ganzProjekt.dazu(ganzOderGar(pw, {{projekt, inhalt(pa + projekt)}}));

        // One module changed, in a folder of its own and beside 20 other
        // projects that changed since they were last read.
        const auto [x, y] = module[size_t(r) % module.size()];
        XY[x][y].LNCV[6] = int16_t(XY[x][y].LNCV[6] + 1);
        if (!speichern(pa, &ns)) return false;
        eins.dazu(ns);
        const QString modul = QStringLiteral("%1_%2.lcv").arg(XY[x][y].ArtNr).arg(XY[x][y].LNCV[0]);
        ganzEins.dazu(ganzOderGar(pw, {{projekt, inhalt(pa + projekt)}, {modul, inhalt(pa + modul)}}));
        umdatieren(pb, {QStringLiteral("andere*.zqv")}, 7200 + 60 * r);
        if (!speichern(pb, &ns)) return false;
        nebenAnderen.dazu(ns);

        // What of a load is the plan's own: laying out the empty plan and
        // placing every cell's element, as the load does, without a file.
        // The next round's load gives the modules back their values.
        std::vector<int16_t> elemente;
        for (int px = 1; px <= DimensionenX; ++px)
            for (int py = 1; py <= DimensionenY; ++py)
                elemente.push_back(XY[px][py].ElementIDX);
        t.restart();
        PultSammeln(true);
        neues_pult_setzen();
        size_t i = 0;
        for (int px = 1; px <= DimensionenX; ++px)
            for (int py = 1; py <= DimensionenY; ++py)
                SetzePultElementBei(px, py, elemente[i++]);
        PultSammeln(false);
        planAnlegen.dazu(t.nsecsElapsed());
    }
    std::printf("%d Module, %lld Dateien der Anlage, %lld Bytes, %d Runden\n", anzahl,
                static_cast<long long>(dateien), static_cast<long long>(bytes), runden);
    e.voll = vergleich("alle Module geaendert", voll, "ganz oder gar nicht geschrieben", ganzAlle);
    std::printf("    %-34s %9.2f ms  (%8.2f .. %8.2f)\n", "Kopie", kopie.median(), kopie.min(), kopie.max());
    std::printf("    %-34s %9.2f ms  (%8.2f .. %8.2f)\n", "Kopie, einmal gesichert", gesichert.median(),
                gesichert.min(), gesichert.max());
    e.nichts = vergleich("nichts geaendert", nichts, "Anlagendatei ganz oder gar nicht", ganzProjekt);
    e.eins = vergleich("ein Modul geaendert", eins, "Anlage + Moduldatei ganz oder gar n.", ganzEins);
    e.andere = vergleich("ein Modul, 20 geaenderte Anlagen", nebenAnderen, "ein Modul, eigener Ordner", eins);
    e.laden = vergleich("laden", laden, "dieselben Bytes lesen", lesen);
    const Faktor plan = faktor(planAnlegen, lesen);
    std::printf("    %-34s %9.2f ms  (%8.2f .. %8.2f)  Faktor %5.2f (%.2f .. %.2f)\n",
                "davon den Plan anlegen, ohne Datei", planAnlegen.median(), planAnlegen.min(),
                planAnlegen.max(), plan.median, plan.min, plan.max);
    e.ersteNachLaden =
        vergleich("erstes Speichern nach dem Laden", ersteNachLaden, "ein spaeteres Speichern", spaetere);
    e.jeModul = voll.median() / anzahl;
    std::printf("  je Modul (alle geaendert) %.3f ms\n\n", e.jeModul);
    return true;
}

void ziel(const char* was, const Faktor& f, double grenze) {
    std::printf("Ziel: %-62s hoechstens %.1f x: Faktor %.2f (%.2f .. %.2f) %s\n", was, grenze, f.median,
                f.min, f.max, f.median <= grenze ? "erreicht" : "verfehlt");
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
    QList<int> anzahlen;
    for (int i = 2; i < argc; ++i)
        anzahlen << QString::fromLocal8Bit(argv[i]).toInt();
    if (anzahlen.isEmpty()) anzahlen = {50, 500, 2000};
    katalogLesen();
    QTemporaryDir andere;
    const QString pb = andere.path() + QLatin1Char('/');
    if (!andereAnlagenAnlegen(pb)) return 1;
    std::printf("Plan 99 x 99; 20 andere Anlagen von je 200 Modulen, %lld Bytes je Anlagendatei\n",
                static_cast<long long>(QFile(pb + QStringLiteral("andere1.zqv")).size()));
    std::printf("Zeiten: Median (kleinste .. groesste Runde); Faktor: Median der Runden (kleinster .. "
                "groesster)\n\n");
    QList<Ergebnis> e(anzahlen.size());
    for (qsizetype i = 0; i < anzahlen.size(); ++i)
        if (!messen(anzahlen[i], runden, pb, e[i])) return 1;
    for (qsizetype i = 0; i < anzahlen.size(); ++i) {
        if (anzahlen[i] != 500) continue;
        ziel("500 Module laden, zu denselben Bytes lesen", e[i].laden, 3);
        ziel("ein Modul geaendert neben 20 geaenderten Anlagen, zu allein", e[i].andere, 3);
        ziel("erstes Speichern nach dem Laden, zu einem spaeteren", e[i].ersteNachLaden, 1.5);
        ziel("alle Module geaendert, zu ganz oder gar nicht geschrieben", e[i].voll, 1.3);
    }
    for (qsizetype i = 0; i < anzahlen.size(); ++i)
        if (anzahlen[i] == 2000)
            ziel("2000 Module, alle geaendert, zu ganz oder gar nicht geschrieben", e[i].voll, 1.3);
    std::printf("je Modul (alle geaendert):");
    for (qsizetype i = 0; i < anzahlen.size(); ++i)
        std::printf(" %d Module %.3f ms%s", anzahlen[i], e[i].jeModul, i + 1 < anzahlen.size() ? "," : "\n");
    return 0;
}
