// What "Anlage speichern" leaves on disk when it cannot finish. The save is
// stopped, and failed, at each of its calls to the system in turn; its
// journal is emptied, cut or overwritten after a stop; the project's name
// ends in a blank; a project and a module file are symbolic links to
// another folder; a file is write-protected; a file is changed by hand
// after a stop. Afterwards the folders hold, byte for byte, the project as
// it was saved before or as this save wrote it, nothing beside it once the
// next load has looked, and the boxes say, in German, what is true.
//
// A stopped program is a child process that ends itself (_exit) at the
// chosen call, as a program killed there: no destructor, no clean-up runs.
// A failing call, a folder without rights and a write-protected disk are
// given through the save's test seam: the tests run as root, for whom no
// folder refuses a file.
#include "app/forms/mainwin.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/globals.h"
#include "base/speichervorgang.h"
#include "files/projekt.h"
#include "files/textformen.h"
#include "plan/moduldefaults.h"
#include "plan/plancells.h"
#include "speicheranlage.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"
#include "unictl/unilncv.h"
#include "zweitesprogramm.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {
// How the project's files lie.
enum Variante {
    Einfach,     // all in the project's folder
    Leerzeichen, // the project's name ends in a blank; beside it "A.zqv" and "A.zqv.neu" of nobody's
    Verknuepft,  // the project file and one module file are links into another folder
    OhneTausch,  // as einfach, on a file system that cannot let two files trade places
};
const char* const VarianteName[] = {"einfach", "Leerzeichen", "verknuepft", "ohne Tausch"};

// What a file system that cannot let two files trade places answers: the
// save then puts each old file aside before its new one takes its place.
int ohneTausch(Speicherschritt s) {
    return s == Speicherschritt::Tauschen ? EINVAL : 0;
}

// The set's files in the order the save puts them in place: the module
// files in plan order (the last one new), the project file last.
const QStringList Module = {QStringLiteral("45280_20.lcv"), QStringLiteral("45260_61.lcv"),
                            QStringLiteral("45260_62.lcv"), QStringLiteral("45380_30.lcv"),
                            QStringLiteral("45260_63.lcv")};

// One call of the save to the system; paths below the test's folder.
struct Aufruf {
    Speicherschritt schritt;
    QString pfad, nach;
};

const char* schrittName(Speicherschritt s) {
    static const char* const namen[] = {
        "Pruefen",   "Oeffnen",       "Rechte", "Schreiben", "Schliessen", "Sichern",      "Umbenennen",
        "Entfernen", "OrdnerSichern", "Lesen",  "Auflisten", "Sperren",    "DateiSichern", "Tauschen"};
    return namen[int(s)];
}

// The point of the save a row stops at, found in its calls.
int finde(const QList<Aufruf>& a, Speicherschritt s, const QString& endung) {
    for (int i = 0; i < a.size(); ++i)
        if (a[i].schritt == s && a[i].pfad.endsWith(endung)) return i;
    return -1;
}

// Whether a call puts a new file in place: a file that had an old one
// trades places with it, another is renamed into place.
bool einsetzen(Speicherschritt s) {
    return s == Speicherschritt::Umbenennen || s == Speicherschritt::Tauschen;
}

// The call that puts the new file `endung` (".neu") in place.
int findeEinsetzen(const QList<Aufruf>& a, const QString& endung) {
    for (int i = 0; i < a.size(); ++i)
        if (einsetzen(a[i].schritt) && a[i].pfad.endsWith(endung)) return i;
    return -1;
}

// The calls of a whole save, and its points that decide what a stop
// leaves: the journal put in place, put in place again saying all is
// written, and removed at the end.
struct Verlauf {
    QList<Aufruf> aufrufe;
    int erster = -1, bereit = -1, weg = -1;
};

QByteArray zerstoert(const QByteArray& journal, const QString& art) {
    if (art == QLatin1String("geleert")) return {};
    if (art == QLatin1String("abgeschnitten")) return journal.left(journal.size() / 2);
    if (art == QLatin1String("Zeile doppelt") || art == QLatin1String("Zeile fehlt")) {
        QList<QByteArray> zeilen = journal.split('\n');
        if (art == QLatin1String("Zeile doppelt"))
            zeilen.insert(3, zeilen[3]);
        else
            zeilen.removeAt(3);
        return zeilen.join('\n');
    }
    QByteArray b;
    for (int i = 0; i < 300; ++i)
        b += char((i * 37 + 11) & 0xff);
    return b;
}

} // namespace

class TestSpeichervorgang : public QObject, MitSpeicheranlage {
    Q_OBJECT
    // Per variant: the folders after the save before and after this one,
    // and the calls of this one.
    QMap<QString, QByteArray> m_alt[4], m_neu[4];
    Verlauf m_verlauf[4];
    Variante m_v = Einfach;
    bool m_kopieren = false; // the folder is copied after a stop
    // The project's folder copied as "cp -a" does (new inodes, the same
    // times and rights), in place of the original.
    void kopieren() const {
        const QString orig = wurzel() + QStringLiteral("Anlagen.orig");
        QVERIFY(QDir().rename(ordner(), orig));
        QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                                   {QStringLiteral("-a"), orig, wurzel() + QStringLiteral("Anlagen")}),
                 0);
        QVERIFY(QDir(orig).removeRecursively());
    }
    // Saves that fail at a call (its number in the whole save) and the
    // calls they make after it to undo themselves.
    struct Aufraeumen {
        const char* wie;
        int fehlt = -1;
        QList<Aufruf> nachher;
    };
    QList<Aufraeumen> m_aufraeumen;
    // Saves stopped at a point, the journal left or damaged, and the calls
    // the next load makes to finish or undo each, and the box it shows.
    struct Liegengelassen {
        const char* wie;
        QString journal; // how the journal is damaged after the stop; "" left as it is
        int halt = -1;   // the save's call it stopped at
        bool neu = false;
        QList<Aufruf> aufrufe;
        QString text;
    };
    QList<Liegengelassen> m_liegen;

    // The folders of the project, each test's own: in memory where the
    // system has a folder there (the tests look at what the save leaves,
    // not at how fast the disk takes it), else beside the program folder.
    std::unique_ptr<QTemporaryDir> m_wurzel;
    // A small file system mounted on the project's folder, taken off again
    // after the test.
    bool m_eingehaengt = false;
    void wurzelAnlegen() {
        const QString speicher = QStringLiteral("/dev/shm");
        m_wurzel =
            QFileInfo(speicher).isDir() && QFileInfo(speicher).isWritable()
                ? std::make_unique<QTemporaryDir>(speicher + QStringLiteral("/test_speichervorgang-XXXXXX"))
                : std::make_unique<QTemporaryDir>();
    }
    QString wurzel() const { return m_wurzel->path() + QLatin1Char('/'); }
    QString ordner() const { return wurzel() + QStringLiteral("Anlagen/"); }
    QString name() const { return m_v == Leerzeichen ? QStringLiteral("A.zqv ") : QStringLiteral("A.zqv"); }
    QString journal() const { return name() + QStringLiteral(".speichervorgang"); }
    // The set's files by name, in the order they are put in place.
    QStringList dateien() const { return Module + QStringList{name()}; }
    // Where the file of the set named `n` lies, below the test's folder.
    QString lage(const QString& n) const {
        const bool link = m_v == Verknuepft && (n == name() || n == Module[1]);
        return (link ? QStringLiteral("Ziel/") : QStringLiteral("Anlagen/")) + n;
    }

    // Every file below the test's folder, by path; a link as "-> " and
    // where it leads.
    // Receiver i of `empfaengerAnlegen` with rows of `breite` cells.
    static XYZelle& empfaenger(int i, int breite) {
        return XY[size_t(1 + i % breite)][size_t(1 + 3 * (i / breite))];
    }
    // A plan of `anzahl` receivers in rows of `breite` cells on every third
    // line, receiver i at address 40 + i, as project A.zqv of the folder.
    void empfaengerAnlegen(int anzahl, int breite) {
        DimensionenX = int16_t(breite);
        DimensionenY = int16_t(std::max(10, 3 * ((anzahl + breite - 1) / breite)));
        neues_pult_setzen();
        for (int i = 0; i < anzahl; ++i)
            empfaengerSetzen(1 + i % breite, 1 + 3 * (i / breite), Artikel45260, 40 + i);
        Pfad = ordner();
        File = name();
    }
    // Each receiver's LNCV 7 made `basis` + i, and saved without a box; the
    // folder then.
    QMap<QString, QByteArray> empfaengerGespeichert(int anzahl, int breite, int basis) {
        for (int i = 0; i < anzahl; ++i)
            empfaenger(i, breite).LNCV[7] = int16_t(basis + i);
        Geaendert = 1;
        ScriptedMsgBox keine;
        speichern();
        return stand();
    }
    QMap<QString, QByteArray> stand() const {
        QMap<QString, QByteArray> d;
        for (const QString& sub : {QStringLiteral("Anlagen/"), QStringLiteral("Ziel/")})
            for (const QFileInfo& i :
                 QDir(wurzel() + sub).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
                if (i.isSymLink()) {
                    char ziel[4096];
                    const ssize_t n =
                        ::readlink(QFile::encodeName(i.filePath()).constData(), ziel, sizeof ziel);
                    d[sub + i.fileName()] = "-> " + QByteArray(ziel, n < 0 ? 0 : qsizetype(n));
                    continue;
                }
                QFile f(i.filePath());
                d[sub + i.fileName()] =
                    f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nicht lesbar>");
            }
        return d;
    }
    void herstellen(const QMap<QString, QByteArray>& d) const {
        for (const QString& sub : {QStringLiteral("Anlagen/"), QStringLiteral("Ziel/")}) {
            QDir(wurzel() + sub).removeRecursively();
            QDir().mkpath(wurzel() + sub);
        }
        for (auto it = d.cbegin(); it != d.cend(); ++it) {
            if (it.value().startsWith("-> ")) {
                QFile::link(QFile::decodeName(it.value().mid(3)), wurzel() + it.key());
                continue;
            }
            QFile f(wurzel() + it.key());
            if (f.open(QIODevice::WriteOnly)) f.write(it.value());
        }
    }
    // The folders hold exactly `soll`, nothing beside it.
    void istStand(const QMap<QString, QByteArray>& soll, const char* wie) const {
        gleicherStand(stand(), soll, wie);
    }
    QByteArray inhalt(const QString& n) const { return stand().value(lage(n), "<fehlt>"); }

    void speichern() { w->PultSpeichernMenu->trigger(); }

    // The changed project, not yet saved, over the old files of variant
    // `v`. The first time, both saves are made and the calls of the second
    // are kept.
    bool vorbereiten(Variante v) {
        m_v = v;
        QDir().mkpath(ordner());
        QDir().mkpath(wurzel() + QStringLiteral("Ziel/"));
        // A plan of 10 × 10 cells holds the modules, and loads and saves
        // quicker than one of 30 × 30.
        DimensionenX = DimensionenY = 10;
        neues_pult_setzen();
        anlage();
        Pfad = ordner();
        File = name();
        if (m_alt[v].isEmpty()) {
            if (v == Verknuepft)
                for (const QString& n : {name(), Module[1]})
                    QFile::link(QStringLiteral("../Ziel/") + n, ordner() + n);
            if (v == Leerzeichen) {
                // A project "A.zqv" of its own (naming no module) and a
                // file that is nobody's: a save of "A.zqv " leaves both.
                QFile a(ordner() + QStringLiteral("A.zqv")), n(ordner() + QStringLiteral("A.zqv.neu"));
                if (!a.open(QIODevice::WriteOnly) || !n.open(QIODevice::WriteOnly)) return false;
                a.write("// eine andere Anlage\r\n");
                n.write("von niemandem");
            }
            const QString tag = DateiDatum();
            speichern();
            m_alt[v] = stand();
            aendern();
            Verlauf& l = m_verlauf[v];
            const QString w0 = wurzel();
            const auto relativ = [w0](const QString& p) { return p.startsWith(w0) ? p.mid(w0.size()) : p; };
            setSchrittHandler([&l, relativ, v](Speicherschritt s, const QString& pfad, const QString& nach) {
                l.aufrufe.append({s, relativ(pfad), relativ(nach)});
                return v == OhneTausch ? ohneTausch(s) : 0;
            });
            speichern();
            setSchrittHandler({});
            m_neu[v] = stand();
            if (DateiDatum() != tag) return false; // the date in the headers turned at midnight
            const QString j = QStringLiteral("Anlagen/") + journal();
            for (int i = 0; i < l.aufrufe.size(); ++i) {
                const Aufruf& a = l.aufrufe[i];
                if (a.schritt == Speicherschritt::Umbenennen && a.nach == j)
                    (l.erster < 0 ? l.erster : l.bereit) = i;
                if (a.schritt == Speicherschritt::Entfernen && a.pfad == j) l.weg = i;
            }
            if (l.erster < 0 || l.bereit < l.erster || l.weg < l.bereit) return false;
        } else {
            aendern();
        }
        herstellen(m_alt[v]);
        Moduldateien_uebernehmen(ordner() + name());
        Geaendert = 1;
        return true;
    }
    const Verlauf& verlauf() const { return m_verlauf[m_v]; }

    // The file of the set that call `i` of `a` acts on, as a failure there
    // names it: the journal and a folder of the save stand for the project
    // file; resolving a link's folder, for the file of the call before.
    QString dateiVon(const QList<Aufruf>& a, int i) const {
        const QString& p = a[i].pfad;
        // Locking a folder: the linked folder's for its file, else the
        // project's.
        if (a[i].schritt == Speicherschritt::Sperren) {
            if (p.startsWith(QStringLiteral("Ziel/")))
                for (const QString& d : dateien())
                    if (lage(d).startsWith(QStringLiteral("Ziel/"))) return d;
            return name();
        }
        if (p.endsWith(QLatin1Char('/')) && i > 0) return dateiVon(a, i - 1);
        QString n = p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
        if (n.startsWith(journal())) return name();
        if (n.endsWith(QStringLiteral(".neu")) || n.endsWith(QStringLiteral(".alt"))) n.chop(4);
        return n;
    }

    // "Anlage laden" of the project; the open project's changes are not saved.
    QList<ShownBox> laden(const QList<int>& antworten) {
        ScriptedMsgBox boxen(antworten);
        ScriptedFileDialog dialog({ordner() + name()});
        w->PultLadenMenu->trigger();
        return boxen.shown();
    }
    // Runs the save in a child process that ends itself at its call number
    // `halt` (counted from 0) as a program killed there; a handler `davor`
    // runs first at each call and may fail it.
    void gestoppt(int halt, const SchrittHandler& davor = {}) {
        imKindGestoppt(halt, davor, [this] {
            ScriptedMsgBox boxen;
            boxen.answerTheRestWithDefaults();
            speichern();
        });
    }
    // The same for the next load, whose look at the folder finishes or
    // undoes what a stopped save left; the open project's changes are not
    // saved.
    void ladenGestoppt(int halt) {
        imKindGestoppt(halt, {}, [this] {
            ScriptedMsgBox boxen({vbNo});
            boxen.answerTheRestWithDefaults();
            ScriptedFileDialog dialog({ordner() + name()});
            w->PultLadenMenu->trigger();
        });
    }
    void imKindGestoppt(int halt, const SchrittHandler& davor, const std::function<void()>& tun) {
        ZweitesProgramm kind(
            w, ZweitesProgramm::Beenden, ZweitesProgramm::aufruf(halt),
            [&tun] {
                tun();
                return 3;
            },
            davor);
        QCOMPARE(kind.ende(), 0); // 3: the save ended before the call
    }
    static QString liste(const QStringList& l) { return l.join(QStringLiteral(", ")); }
    // The folders take no change from now on: no file is created, renamed
    // or removed there, for reason `fehler`.
    static void ordnerGesperrt(int fehler) {
        setSchrittHandler([fehler](Speicherschritt s, const QString&, const QString&) {
            return einsetzen(s) || s == Speicherschritt::Entfernen || s == Speicherschritt::Oeffnen ? fehler
                                                                                                    : 0;
        });
    }

    QString verworfenText(const QString& anfang = {}) const {
        return (anfang.isEmpty() ? QStringLiteral("Das Speichern der Anlage %1 wurde abgebrochen, bevor alle "
                                                  "Dateien geschrieben waren.")
                                 : anfang)
                   .arg(name()) +
               QStringLiteral(" Die Dateien der Anlage sind so, wie sie davor gespeichert wurde; was dieses "
                              "Speichern schon geschrieben hatte, ist verworfen.");
    }
    QString abgeschlossenText() const {
        return QStringLiteral(
                   "Das Speichern der Anlage %1 wurde unterbrochen, nachdem alle Dateien geschrieben "
                   "waren. Es ist jetzt abgeschlossen: Die Dateien der Anlage sind alle vom letzten "
                   "Speichern.")
            .arg(name());
    }
    // The box of a journal that cannot be read: it names the journal, why
    // (`warum`, "" when its content is damaged) and `liegen`.
    static QString unlesbarText(const QString& journal, const QString& warum, const QStringList& liegen) {
        return QStringLiteral("Im Ordner liegt ein unterbrochenes Speichern, dessen Aufzeichnung %1 nicht "
                              "lesbar ist%2. Welche Dateien vom letzten Speichern sind und welche vom "
                              "Speichern davor, lässt sich daraus nicht sagen; es wurde keine Datei "
                              "verändert.\r\nDateien des Speicherns im Ordner: %3\r\nBitte prüfen Sie "
                              "diese Dateien und entfernen Sie danach %1: Solange sie da ist, kann die "
                              "Anlage, zu der sie gehört, nicht gespeichert werden.")
            .arg(journal, warum, liste(QStringList{journal} + liegen));
    }
    // The box of a disk that failed to make the files durable.
    QString sicherungText(const QString& ordnerDerPlatte, bool eingesetzt) const {
        const QString platte = QStringLiteral("Der Datenträger des Ordners %1 konnte die Dateien nicht "
                                              "sicher ablegen, weil der Datenträger einen Lese- oder "
                                              "Schreibfehler meldet.")
                                   .arg(ordnerDerPlatte);
        return eingesetzt
                   ? QStringLiteral("Die Anlage %1 wurde gespeichert, doch nicht sicher: %2\r\nNach einem "
                                    "Stromausfall könnten Dateien der Anlage noch vom Speichern davor sein. "
                                    "Die Fassungen vom Speichern davor bleiben mit der Endung \".alt\" "
                                    "daneben liegen; beim nächsten Laden der Anlage wird das Speichern "
                                    "abgeschlossen.")
                         .arg(name(), platte)
                   : QStringLiteral("Die Anlage %1 wurde nicht gespeichert: %2\r\nDie Dateien der Anlage "
                                    "im Ordner %3 sind unverändert.")
                         .arg(name(), platte, ordner());
    }
    // The box of a load where no lock is to be had and a save lies there.
    QString ohneSperreText(const QString& grund) const {
        return QStringLiteral(
                   "Die Anlage %1 wurde nicht geladen: Im Ordner liegt ein Speichern (%2), das ein "
                   "anderes Programm gerade ausführen könnte, und der Ordner lässt sich nicht "
                   "sperren, weil %3. Es wurde keine Datei verändert.")
            .arg(name(), journal(), grund);
    }
    QString gescheitertText(const QString& datei, const QString& grund) const {
        return QStringLiteral("Die Anlage %1 wurde nicht gespeichert: Die Datei %2 konnte nicht geschrieben "
                              "werden, weil %3.\r\nDie Dateien der Anlage im Ordner %4 sind unverändert.")
            .arg(name(), datei, grund, ordner());
    }
    // After a load: the project in memory is the old or the new one.
    void istGeladen(bool neu) const {
        QCOMPARE(Geaendert, int16_t(0));
        QCOMPARE(XY[2][6].LNCV[7], int16_t(neu ? 702 : 0));
        QCOMPARE(XY[9][9].ArtNr, int32_t(neu ? Artikel45260 : 0));
        QVERIFY(gleichesModul(3, 6, 2, 6));
    }

    // The journal a stop left emptied, cut or overwritten (`art`).
    void journalZerstoeren(const QString& art) const {
        QFile j(ordner() + journal());
        QVERIFY(j.open(QIODevice::ReadWrite));
        const QByteArray b = zerstoert(j.readAll(), art);
        QVERIFY(j.resize(0) && j.write(b) == b.size());
    }
    // Rows of a table: one per call of each variant's save.
    void jederAufruf(const QList<Variante>& varianten) {
        QTest::addColumn<int>("variante");
        QTest::addColumn<int>("aufruf");
        for (Variante v : varianten)
            for (int i = 0; i < m_verlauf[v].aufrufe.size(); ++i) {
                const Aufruf& a = m_verlauf[v].aufrufe[i];
                QTest::addRow("%s %02d %s %s", VarianteName[v], i, schrittName(a.schritt), qPrintable(a.pfad))
                    << int(v) << i;
            }
    }

    // Rows of a table: per case `fall`, one per call (`halt`) of its list
    // `aufrufe`; `vorn` names the case by its `wie`.
    template <typename Fall>
    static void jederAufrufVon(const QList<Fall>& faelle, QList<Aufruf> Fall::*aufrufe, const QString& vorn) {
        QTest::addColumn<int>("fall");
        QTest::addColumn<int>("halt");
        for (int f = 0; f < faelle.size(); ++f)
            for (int i = 0; i < (faelle[f].*aufrufe).size(); ++i) {
                const Aufruf& a = (faelle[f].*aufrufe)[i];
                QTest::addRow("%s %02d %s %s", qPrintable(vorn.arg(QLatin1String(faelle[f].wie))), i,
                              schrittName(a.schritt), qPrintable(a.pfad))
                    << f << i;
            }
    }

    // The save stopped at call `aufruf`.
    void anhalten() {
        QFETCH(int, variante);
        QFETCH(int, aufruf);
        QVERIFY(vorbereiten(Variante(variante)));
        const Verlauf& l = verlauf();
        gestoppt(aufruf, m_v == OhneTausch ? SchrittHandler([](Speicherschritt s, const QString&,
                                                               const QString&) { return ohneTausch(s); })
                                           : SchrittHandler());
        if (QTest::currentTestFailed()) return;
        if (m_kopieren) kopieren();
        const bool neu = aufruf > l.bereit;
        const bool box = aufruf > l.erster && aufruf <= l.weg;
        const QList<ShownBox> boxen = laden(box ? QList<int>{vbNo, vbOK} : QList<int>{vbNo});
        QCOMPARE(boxen.size(), box ? 2 : 1);
        if (box) {
            QCOMPARE(boxen[1].titel, QStringLiteral("Anlage laden"));
            QCOMPARE(boxen[1].text, neu ? abgeschlossenText() : verworfenText());
        }
        istStand(neu ? m_neu[m_v] : m_alt[m_v], neu ? "new" : "old");
        istGeladen(neu);
        // Told once: the next load is a plain one.
        QCOMPARE(laden({}).size(), 0);
    }

    // The save with call `aufruf` failing.
    void scheitern() {
        QFETCH(int, variante);
        QFETCH(int, aufruf);
        QVERIFY(vorbereiten(Variante(variante)));
        const Verlauf& l = verlauf();
        const Aufruf& a = l.aufrufe[aufruf];
        const Speicherschritt s = a.schritt;
        // A flush of a disk: before the files are put in place, the save
        // fails and says the disk failed; after, the new files are in
        // place, but the old ones and the journal stay for the next load;
        // after the end, there is nothing left to lose.
        const bool flush = s == Speicherschritt::Sichern || s == Speicherschritt::DateiSichern ||
                           s == Speicherschritt::OrdnerSichern;
        const bool eingesetzt = flush && aufruf > l.bereit && aufruf < l.weg;
        const bool folgenlos = s == Speicherschritt::Auflisten || s == Speicherschritt::Rechte ||
                               (flush && aufruf > l.weg) ||
                               (s == Speicherschritt::Entfernen && aufruf > l.bereit);
        int n = 0;
        const bool tausch = m_v != OhneTausch;
        setSchrittHandler([aufruf, &n, tausch](Speicherschritt schritt, const QString&, const QString&) {
            return n++ == aufruf ? EIO : tausch ? 0 : ohneTausch(schritt);
        });
        {
            ScriptedMsgBox boxen(folgenlos ? QList<int>{} : QList<int>{vbOK});
            speichern();
            setSchrittHandler({});
            QCOMPARE(boxen.shown().size(), folgenlos ? 0 : 1);
            if (!folgenlos) {
                QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Anlage speichern"));
                QCOMPARE(boxen.shown()[0].stil, int(vbCritical | vbOKOnly));
                if (flush)
                    QCOMPARE(
                        boxen.shown()[0].text,
                        sicherungText(wurzel() + (s == Speicherschritt::DateiSichern
                                                      ? a.pfad.left(a.pfad.lastIndexOf(QLatin1Char('/')) + 1)
                                                      : a.pfad),
                                      eingesetzt));
                else
                    QCOMPARE(boxen.shown()[0].text,
                             gescheitertText(
                                 dateiVon(l.aufrufe, aufruf),
                                 QStringLiteral("der Datenträger einen Lese- oder Schreibfehler meldet")));
                if (!eingesetzt) istStand(m_alt[m_v], "old");
            }
        }
        if (eingesetzt)
            for (const QString& d : dateien()) {
                QCOMPARE(inhalt(d), m_neu[m_v][lage(d)]);
                // As the box says, the old ones lie beside them as ".alt".
                if (m_alt[m_v].contains(lage(d)))
                    QCOMPARE(stand().value(lage(d) + QStringLiteral(".alt")), m_alt[m_v][lage(d)]);
            }
        QCOMPARE(File, name());
        QCOMPARE(Geaendert, int16_t(folgenlos ? 0 : 1));
        const QList<ShownBox> boxen = laden(folgenlos    ? QList<int>{}
                                            : eingesetzt ? QList<int>{vbNo, vbOK}
                                                         : QList<int>{vbNo});
        QCOMPARE(boxen.size(), folgenlos ? 0 : eingesetzt ? 2 : 1);
        if (eingesetzt) QCOMPARE(boxen[1].text, abgeschlossenText());
        const bool neu = folgenlos || eingesetzt;
        istStand(neu ? m_neu[m_v] : m_alt[m_v], neu ? "new" : "old");
        istGeladen(neu);
    }

private slots:
    void initTestCase() {
        for (Variante v : {Einfach, Leerzeichen, Verknuepft, OhneTausch}) {
            QVERIFY(fensterAuf());
            wurzelAnlegen();
            const bool ok = vorbereiten(v);
            fensterZu();
            if (!ok) QSKIP("The date in the files' headers turned at midnight, or the save went otherwise.");
            QStringList alle;
            for (const QString& n : Module + QStringList{name()})
                alle << lage(n);
            for (const QString& n : alle)
                QVERIFY2(m_alt[v].value(n) != m_neu[v].value(n), qPrintable(n));
            QVERIFY(!m_alt[v].contains(lage(Module[4])));
        }
        // The calls of the clean-up of a save that fails while writing and
        // of one that fails while putting its files in place.
        QVERIFY(fensterAuf());
        wurzelAnlegen();
        QVERIFY(vorbereiten(Einfach));
        const QList<Aufruf>& a = m_verlauf[Einfach].aufrufe;
        m_aufraeumen = {
            {"writing", finde(a, Speicherschritt::Schreiben, Module[2] + QStringLiteral(".neu")), {}},
            {"putting in place", findeEinsetzen(a, Module[3] + QStringLiteral(".neu")), {}}};
        for (Aufraeumen& r : m_aufraeumen) {
            herstellen(m_alt[Einfach]);
            int n = 0;
            const QString w0 = wurzel();
            setSchrittHandler([&r, &n, w0](Speicherschritt s, const QString& pfad, const QString& nach) {
                if (n > r.fehlt) r.nachher.append({s, pfad.mid(w0.size()), nach.mid(w0.size())});
                return n++ == r.fehlt ? int(EIO) : 0;
            });
            ScriptedMsgBox boxen({vbOK});
            speichern();
            setSchrittHandler({});
            QCOMPARE(boxen.shown().size(), 1);
            istStand(m_alt[Einfach], "old");
        }
        // What the next load does after a save stopped while writing, while
        // putting the files in place and while removing the old ones.
        const QString neu2 = Module[2] + QStringLiteral(".neu");
        const int schreiben = finde(a, Speicherschritt::Oeffnen, neu2), einsetzen = findeEinsetzen(a, neu2),
                  altWeg = finde(a, Speicherschritt::Entfernen, Module[1] + QStringLiteral(".neu"));
        m_liegen = {{"while writing", {}, schreiben, false, {}, {}},
                    {"while putting in place", {}, einsetzen, true, {}, {}},
                    {"while removing the old files", {}, altWeg, true, {}, {}}};
        for (Liegengelassen& r : m_liegen) {
            QVERIFY(vorbereiten(Einfach));
            gestoppt(r.halt);
            if (!r.journal.isEmpty()) journalZerstoeren(r.journal);
            const QString w0 = wurzel();
            setSchrittHandler([&r, w0](Speicherschritt s, const QString& pfad, const QString& nach) {
                r.aufrufe.append({s, pfad.mid(w0.size()), nach.mid(w0.size())});
                return 0;
            });
            const QList<ShownBox> boxen = laden({vbNo, vbOK});
            setSchrittHandler({});
            QCOMPARE(boxen.size(), 2);
            r.text = boxen[1].text;
            istStand(r.neu ? m_neu[Einfach] : m_alt[Einfach], r.neu ? "new" : "old");
        }
        fensterZu();
        // The links stay links, and the files they lead to are written.
        QCOMPARE(m_neu[Verknuepft].value(QStringLiteral("Anlagen/A.zqv")), QByteArray("-> ../Ziel/A.zqv"));
        QVERIFY(m_neu[Verknuepft].value(QStringLiteral("Ziel/A.zqv")).startsWith("// Erzeugt mit"));
        // Nobody's files beside a name with a blank stay as they were.
        QCOMPARE(m_neu[Leerzeichen].value(QStringLiteral("Anlagen/A.zqv.neu")), QByteArray("von niemandem"));
    }
    void init() {
        QVERIFY(fensterAuf());
        wurzelAnlegen();
        QVERIFY(m_wurzel->isValid());
        m_kopieren = false;
    }
    void cleanup() {
        setSchreibHandler({});
        setSchrittHandler({});
        fensterZu();
        if (m_eingehaengt) ::umount2(QFile::encodeName(ordner()).constData(), MNT_DETACH);
        m_eingehaengt = false;
        m_wurzel.reset();
    }

    // The program stopped at each call of the save. Until the journal says
    // all is written, the next load finds the old project whole and says
    // the save was cut off; after that, it finishes the save and finds the
    // new project whole; before the journal and after its end, there is
    // nothing to say. One table per variant, so that they run side by side.
    void angehalten_data() { jederAufruf({Einfach}); }
    void angehalten() { anhalten(); }
    void angehaltenLeerzeichen_data() { jederAufruf({Leerzeichen}); }
    void angehaltenLeerzeichen() { anhalten(); }
    void angehaltenVerknuepft_data() { jederAufruf({Verknuepft}); }
    void angehaltenVerknuepft() { anhalten(); }
    void angehaltenOhneTausch_data() { jederAufruf({OhneTausch}); }
    void angehaltenOhneTausch() { anhalten(); }

    // Each call of the save failing in turn. Until the journal says all is
    // written, and while the files are put in place, the save fails: the
    // old project stays whole and the box names the file. A rights change
    // the file system does not keep, a folder the system cannot list or
    // flush, and old files left after the end do not fail it: the next
    // look at the folder removes what was left, without a word.
    void scheitert_data() { jederAufruf({Einfach}); }
    void scheitert() { scheitern(); }
    void scheitertVerknuepft_data() { jederAufruf({Verknuepft}); }
    void scheitertVerknuepft() { scheitern(); }
    void scheitertOhneTausch_data() { jederAufruf({OhneTausch}); }
    void scheitertOhneTausch() { scheitern(); }

    // What the box says for a failure of the machine, and the next save,
    // with the disk fine again, writes the new project.
    void scheitertGrund_data() {
        QTest::addColumn<QString>("datei"); // the file whose write stops short, or the call's file
        QTest::addColumn<int>("fehler");    // 0: the write stops short, as on a full disk
        QTest::addColumn<QString>("grund");
        QTest::newRow("disk full") << Module[2] + QStringLiteral(".neu") << 0
                                   << QStringLiteral("auf dem Datenträger nicht genug Platz ist");
        QTest::newRow("folder without rights")
            << QStringLiteral("A.zqv.speichervorgang.neu") << int(EACCES)
            << QStringLiteral("die Rechte zum Schreiben in diesem Ordner fehlen");
        QTest::newRow("write-protected disk") << QStringLiteral("A.zqv.speichervorgang.neu") << int(EROFS)
                                              << QStringLiteral("der Datenträger schreibgeschützt ist");
        QTest::newRow("file missing in its folder") << Module[2] + QStringLiteral(".neu") << int(ENOENT)
                                                    << QStringLiteral("es die Datei nicht (mehr) gibt");
    }
    void scheitertGrund() {
        QFETCH(QString, datei);
        QFETCH(int, fehler);
        QFETCH(QString, grund);
        QVERIFY(vorbereiten(Einfach));
        const QString ziel = ordner() + datei;
        if (fehler == 0)
            setSchreibHandler([ziel](QIODevice& d, const QByteArray& b) -> qint64 {
                const auto* f = qobject_cast<QFileDevice*>(&d);
                return d.write(f && f->fileName() == ziel ? b.left(b.size() / 3) : b);
            });
        else
            setSchrittHandler([ziel, fehler](Speicherschritt s, const QString& pfad, const QString&) {
                return s == Speicherschritt::Oeffnen && pfad == ziel ? fehler : 0;
            });
        {
            ScriptedMsgBox boxen({vbOK});
            speichern();
            QCOMPARE(boxen.shown().size(), 1);
            QCOMPARE(boxen.shown()[0].text,
                     gescheitertText(dateiVon({{Speicherschritt::Oeffnen, ziel, {}}}, 0), grund));
        }
        istStand(m_alt[Einfach], "old");
        setSchreibHandler({});
        setSchrittHandler({});
        ScriptedMsgBox keine;
        speichern();
        istStand(m_neu[Einfach], "new");
        QCOMPARE(Geaendert, int16_t(0));
    }

    // A save that fails, stopped at each call of what it does to undo
    // itself: while it puts the old files back, the journal still says all
    // is written and the next load finishes the save; once it says the save
    // is undone, the next load drops the rest.
    void aufraeumenAngehalten_data() {
        jederAufrufVon(m_aufraeumen, &Aufraeumen::nachher, QStringLiteral("failed %1, stopped at"));
    }
    void aufraeumenAngehalten() {
        QFETCH(int, fall);
        QFETCH(int, halt);
        QVERIFY(vorbereiten(Einfach));
        const Aufraeumen& r = m_aufraeumen[fall];
        int n = 0;
        gestoppt(r.fehlt + 1 + halt, [&n, &r](Speicherschritt, const QString&, const QString&) {
            return n++ == r.fehlt ? int(EIO) : 0;
        });
        if (QTest::currentTestFailed()) return;
        const QString j = QStringLiteral("Anlagen/") + journal();
        int markiert = -1, weg = -1;
        for (int i = 0; i < r.nachher.size(); ++i) {
            if (r.nachher[i].schritt == Speicherschritt::Umbenennen && r.nachher[i].nach == j) markiert = i;
            if (r.nachher[i].schritt == Speicherschritt::Entfernen && r.nachher[i].pfad == j) weg = i;
        }
        const bool zurueck = r.fehlt > verlauf().bereit;
        QVERIFY(weg >= 0 && (!zurueck || markiert >= 0));
        const bool neu = zurueck && halt <= markiert; // still "bereit": finished
        const bool box = halt <= weg;
        const QList<ShownBox> boxen = laden(box ? QList<int>{vbNo, vbOK} : QList<int>{vbNo});
        QCOMPARE(boxen.size(), box ? 2 : 1);
        if (box)
            QCOMPARE(boxen[1].text, neu       ? abgeschlossenText()
                                    : zurueck ? verworfenText(QStringLiteral(
                                                    "Das Speichern der Anlage %1 war gescheitert, und das "
                                                    "Zurücknehmen wurde unterbrochen."))
                                              : verworfenText());
        istStand(neu ? m_neu[Einfach] : m_alt[Einfach], neu ? "new" : "old");
        istGeladen(neu);
    }

    // A journal that cannot be read after a stop: emptied, cut, a line
    // doubled or dropped, overwritten, or one the system refuses to open.
    // Beside it lie files of saves no readable journal names: the new
    // version (empty) of a module file of this project the save did not
    // write, and another project's module file with a new version and an
    // old one; the project file is changed by hand. The load touches no
    // file: its box names the journal and every file of a save lying in
    // the folder, once in a run; once the user has removed the journal,
    // the stray files still stay as they are.
    void unlesbaresJournal_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("punkt");
        const char* const punkte[] = {"while writing", "while putting in place",
                                      "before removing the journal"};
        for (const char* art :
             {"geleert", "abgeschnitten", "Zeile doppelt", "Zeile fehlt", "binaer", "verweigert"})
            for (int p = 0; p < 3; ++p)
                QTest::addRow("%s, %s", art, punkte[p]) << QString::fromLatin1(art) << p;
    }
    void unlesbaresJournal() {
        QFETCH(QString, art);
        QFETCH(int, punkt);
        QVERIFY(vorbereiten(Einfach));
        const Verlauf& l = verlauf();
        const int halt[] = {finde(l.aufrufe, Speicherschritt::Oeffnen, Module[2] + QStringLiteral(".neu")),
                            findeEinsetzen(l.aufrufe, Module[2] + QStringLiteral(".neu")), l.weg};
        gestoppt(halt[punkt]);
        if (QTest::currentTestFailed()) return;
        const bool verweigert = art == QLatin1String("verweigert");
        if (!verweigert) journalZerstoeren(art);
        if (QTest::currentTestFailed()) return;
        const QMap<QString, QByteArray> fremd = {
            {QStringLiteral("45260_14.lcv"), "// die Zelle der Anlage\r\n1\r\n"},
            {QStringLiteral("45260_14.lcv.neu"), ""},
            {QStringLiteral("45260_2.lcv"), "// Anlage B\r\n"},
            {QStringLiteral("45260_2.lcv.neu"), "// Anlage B, neu\r\n"},
            {QStringLiteral("45260_2.lcv.alt"), "// Anlage B, alt\r\n"}};
        for (auto it = fremd.cbegin(); it != fremd.cend(); ++it) {
            QFile f(ordner() + it.key());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(it.value());
        }
        {
            QFile f(ordner() + name());
            QVERIFY(f.open(QIODevice::Append));
            f.write("// von Hand\r\n");
        }
        QMap<QString, QByteArray> vorher = stand();
        QStringList liegen;
        for (auto it = vorher.cbegin(); it != vorher.cend(); ++it)
            if (it.key().endsWith(QStringLiteral(".neu")) || it.key().endsWith(QStringLiteral(".alt")))
                liegen << it.key().mid(8);
        liegen.sort();
        const QString j = ordner() + journal();
        if (verweigert)
            setSchrittHandler([j](Speicherschritt s, const QString& pfad, const QString&) {
                return s == Speicherschritt::Lesen && pfad == j ? EACCES : 0;
            });
        const QString text = unlesbarText(
            journal(), verweigert ? QStringLiteral(", weil die Rechte zum Lesen fehlen") : QString(), liegen);
        for (int mal = 0; mal < 2; ++mal) {
            ScriptedMsgBox boxen({vbNo});
            boxen.answerTheRestWithDefaults();
            ScriptedFileDialog dialog({ordner() + name()});
            w->PultLadenMenu->trigger();
            QStringList gesagt;
            for (const ShownBox& b : boxen.shown())
                if (b.text.startsWith(QStringLiteral("Im Ordner liegt"))) gesagt << b.text;
            QCOMPARE(gesagt, mal == 0 ? QStringList{text} : QStringList{});
            istStand(vorher, "untouched");
        }
        setSchrittHandler({});
        QVERIFY(QFile::remove(j));
        vorher.remove(QStringLiteral("Anlagen/") + journal());
        ScriptedMsgBox boxen({vbNo});
        boxen.answerTheRestWithDefaults();
        ScriptedFileDialog dialog({ordner() + name()});
        w->PultLadenMenu->trigger();
        istStand(vorher, "untouched");
    }

    // The folder copied (as "cp -a" does: new inodes, the same times) after
    // the save stopped at each call, and the copy loaded: it recovers
    // exactly as the original does.
    void angehaltenKopiert_data() { jederAufruf({Einfach}); }
    void angehaltenKopiert() {
        m_kopieren = true;
        anhalten();
    }
    void angehaltenKopiertVerknuepft_data() { jederAufruf({Verknuepft}); }
    void angehaltenKopiertVerknuepft() {
        m_kopieren = true;
        anhalten();
    }

    // A second program saving the project, held at each call of its save.
    // While it holds the project's lock, a load here says so and reads
    // nothing, a save here says so and writes nothing, and the folder stays
    // as that program has it; let go, it finishes its save whole.
    void zweitesProgramm_data() { jederAufruf({Einfach}); }
    void zweitesProgramm() {
        QFETCH(int, variante);
        QFETCH(int, aufruf);
        QVERIFY(vorbereiten(Variante(variante)));
        const Verlauf& l = verlauf();
        const int gesperrt = finde(l.aufrufe, Speicherschritt::Sperren, QStringLiteral("Anlagen/"));
        QVERIFY(gesperrt >= 0);
        ZweitesProgramm anderes(w, ZweitesProgramm::Halten, ZweitesProgramm::aufruf(aufruf), [this] {
            ScriptedMsgBox boxen;
            boxen.answerTheRestWithDefaults();
            speichern();
            return Geaendert == 0 ? 0 : 4;
        });
        QVERIFY(anderes.gehalten());
        if (aufruf > gesperrt) {
            const QMap<QString, QByteArray> dort = stand();
            {
                ScriptedMsgBox boxen({vbNo, vbOK});
                ScriptedFileDialog dialog({ordner() + name()});
                w->PultLadenMenu->trigger();
                QCOMPARE(boxen.shown().size(), 2);
                QCOMPARE(boxen.shown()[1].titel, QStringLiteral("Anlage laden"));
                QCOMPARE(boxen.shown()[1].text,
                         QStringLiteral("Die Anlage %1 wurde nicht geladen, weil ein anderes Programm "
                                        "gerade eine Anlage in diesem Ordner speichert.")
                             .arg(name()));
            }
            QCOMPARE(XY[2][6].LNCV[7], int16_t(702)); // the project here is as it was
            istStand(dort, "other program's");
            {
                ScriptedMsgBox boxen({vbOK});
                speichern();
                QCOMPARE(boxen.shown().size(), 1);
                QCOMPARE(
                    boxen.shown()[0].text,
                    gescheitertText(name(),
                                    QStringLiteral("ein anderes Programm gerade eine Anlage in diesem Ordner "
                                                   "speichert")));
            }
            QCOMPARE(Geaendert, int16_t(1));
            istStand(dort, "other program's");
        }
        QVERIFY(anderes.weiter());
        QCOMPARE(anderes.ende(), 0);
        istStand(m_neu[m_v], "new");
        QCOMPARE(laden({vbNo}).size(), 1);
        istStand(m_neu[m_v], "new");
        istGeladen(true);
    }

    // The load after a stopped save, itself stopped at each of its calls to
    // the system, and the load after that: it finds the project whole, the
    // old one or the new one as the first would have, nothing of the save
    // beside it, and its box says what the first one would have said, or,
    // when a damaged journal is all that is left, that nothing else is.
    void wiederherstellungAngehalten_data() {
        jederAufrufVon(m_liegen, &Liegengelassen::aufrufe,
                       QStringLiteral("save stopped %1, load stopped at"));
    }
    void wiederherstellungAngehalten() {
        QFETCH(int, fall);
        QFETCH(int, halt);
        const Liegengelassen& r = m_liegen[fall];
        QVERIFY(vorbereiten(Einfach));
        gestoppt(r.halt);
        if (QTest::currentTestFailed()) return;
        if (!r.journal.isEmpty()) journalZerstoeren(r.journal);
        ladenGestoppt(halt);
        if (QTest::currentTestFailed()) return;
        QList<ShownBox> boxen;
        {
            ScriptedMsgBox b({vbNo});
            b.answerTheRestWithDefaults();
            ScriptedFileDialog dialog({ordner() + name()});
            w->PultLadenMenu->trigger();
            boxen = b.shown();
        }
        QVERIFY(boxen.size() <= 2);
        if (boxen.size() == 2) {
            QCOMPARE(boxen[1].titel, QStringLiteral("Anlage laden"));
            QCOMPARE(boxen[1].text, r.text);
        }
        istStand(r.neu ? m_neu[Einfach] : m_alt[Einfach], r.neu ? "new" : "old");
        istGeladen(r.neu);
        QCOMPARE(laden({}).size(), 0);
    }

    // Stopped while the files are put in place; then, by hand, a file that
    // waits for its new version is changed, or its new version is removed.
    // The rest is put in place; that file stays as it is, and the box names
    // it.
    void vonHandGeaendert_data() {
        QTest::addColumn<bool>("geaendert"); // else: its new version removed
        QTest::newRow("file changed") << true;
        QTest::newRow("new version removed") << false;
    }
    void vonHandGeaendert() {
        QFETCH(bool, geaendert);
        QVERIFY(vorbereiten(Einfach));
        gestoppt(findeEinsetzen(verlauf().aufrufe, Module[2] + QStringLiteral(".neu")));
        if (QTest::currentTestFailed()) return;
        const QString datei = Module[3];
        QMap<QString, QByteArray> soll = m_neu[Einfach];
        if (geaendert) {
            // Its first line (the header, which no reader takes) is another.
            QByteArray b = m_alt[Einfach][lage(datei)];
            b = "// von Hand geaendert" + b.mid(b.indexOf("\r\n"));
            QFile f(ordner() + datei);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(b);
            f.close();
            soll[lage(datei)] = b;
        } else {
            QVERIFY(QFile::remove(ordner() + datei + QStringLiteral(".neu")));
            soll[lage(datei)] = m_alt[Einfach][lage(datei)];
        }
        const QList<ShownBox> boxen = laden({vbNo, vbOK});
        QCOMPARE(boxen.size(), 2);
        QStringList neu = dateien();
        neu.removeOne(datei);
        QCOMPARE(boxen[1].stil, int(vbExclamation | vbOKOnly));
        QCOMPARE(
            boxen[1].text,
            QStringLiteral("Das Speichern der Anlage A.zqv wurde unterbrochen, nachdem alle Dateien "
                           "geschrieben waren. Es ist jetzt abgeschlossen, doch nicht für alle Dateien.\r\n"
                           "Vom letzten Speichern sind: %1\r\n")
                    .arg(liste(neu)) +
                (geaendert
                     ? QStringLiteral("Seit dem Abbruch geändert und deshalb nicht ersetzt (ihre Fassung "
                                      "vom letzten Speichern ist verworfen): %1")
                     : QStringLiteral("Ihre Fassung vom letzten Speichern fehlt; noch vom Speichern davor "
                                      "sind: %1"))
                    .arg(datei));
        istStand(soll, "expected");
    }

    // A file the user may not write (no write permission at all, as a
    // file marked read-only) stops the save before anything is written;
    // one the save leaves as it is does not.
    void schreibgeschuetzt_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<bool>("unveraendert"); // the module keeps its values: its file is not written
        QTest::newRow("project file") << int(Einfach) << QStringLiteral("A.zqv") << false;
        QTest::newRow("module file") << int(Einfach) << Module[3] << false;
        QTest::newRow("where the project file's link leads")
            << int(Verknuepft) << QStringLiteral("A.zqv") << false;
        QTest::newRow("module file left as it is") << int(Einfach) << Module[0] << true;
    }
    void schreibgeschuetzt() {
        QFETCH(int, variante);
        QFETCH(QString, datei);
        QFETCH(bool, unveraendert);
        QVERIFY(vorbereiten(Variante(variante)));
        const QString pfad = wurzel() + lage(datei);
        QVERIFY(QFile::setPermissions(pfad, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        if (unveraendert) XY[2][6].LNCV[7] = 0;
        ScriptedMsgBox boxen(unveraendert ? QList<int>{} : QList<int>{vbOK});
        speichern();
        QCOMPARE(boxen.shown().size(), unveraendert ? 0 : 1);
        QMap<QString, QByteArray> soll = unveraendert ? m_neu[m_v] : m_alt[m_v];
        if (unveraendert) {
            soll[lage(datei)] = m_alt[m_v][lage(datei)];
            QCOMPARE(Geaendert, int16_t(0));
        } else {
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Anlage speichern"));
            QCOMPARE(boxen.shown()[0].text,
                     gescheitertText(datei, QStringLiteral("sie schreibgeschützt ist")));
            QCOMPARE(Geaendert, int16_t(1));
        }
        istStand(soll, unveraendert ? "new" : "old");
        QCOMPARE(QFileInfo(pfad).permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
    }

    // A file that cannot be put in place, and the old ones that cannot be
    // put back either: the box names the files of each save, and the next
    // load finishes the save.
    void halbErsetzt() {
        QVERIFY(vorbereiten(Einfach));
        const QString neu3 = ordner() + Module[3] + QStringLiteral(".neu");
        setSchrittHandler([neu3](Speicherschritt s, const QString& pfad, const QString& nach) {
            if (!einsetzen(s)) return 0;
            if (pfad == neu3) return int(EIO);
            return nach.endsWith(QStringLiteral(".neu")) ? int(EIO) : 0; // nothing goes back beside
        });
        {
            ScriptedMsgBox boxen({vbOK});
            speichern();
            QCOMPARE(boxen.shown().size(), 1);
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Anlage speichern"));
            QCOMPARE(
                boxen.shown()[0].text,
                QStringLiteral("Die Anlage A.zqv wurde nicht vollständig gespeichert: Die Datei %1 konnte "
                               "nicht geschrieben werden, weil der Datenträger einen Lese- oder "
                               "Schreibfehler meldet.\r\nVom neuen Speichern sind: %2\r\n"
                               "Noch vom Speichern davor sind: %3\r\n"
                               "Beim nächsten Laden der Anlage wird das Speichern abgeschlossen.")
                    .arg(Module[3], liste(dateien().mid(0, 3)), liste(dateien().mid(3))));
        }
        for (const QString& d : dateien().mid(0, 3))
            QCOMPARE(inhalt(d), m_neu[Einfach][lage(d)]);
        for (const QString& d : Module.mid(3, 1) + QStringList{name()})
            QCOMPARE(inhalt(d), m_alt[Einfach][lage(d)]);
        QCOMPARE(Geaendert, int16_t(1));
        setSchrittHandler({});
        const QList<ShownBox> boxen = laden({vbNo, vbOK});
        QCOMPARE(boxen.size(), 2);
        QCOMPARE(boxen[1].text, abgeschlossenText());
        istStand(m_neu[Einfach], "new");
        istGeladen(true);
    }

    // Stopped while the files are put in place, and the folder takes no
    // change at the next load: the box names the files of each save, what
    // was put in place stays, a save waits for the unfinished one, a second
    // load does not say it again, and a later load finishes the save.
    void angehaltenUndOrdnerGesperrt() {
        QVERIFY(vorbereiten(Einfach));
        gestoppt(findeEinsetzen(verlauf().aufrufe, Module[2] + QStringLiteral(".neu")));
        if (QTest::currentTestFailed()) return;
        ordnerGesperrt(EACCES);
        QList<ShownBox> boxen = laden({vbNo, vbOK});
        QCOMPARE(boxen.size(), 2);
        QCOMPARE(boxen[1].stil, int(vbCritical | vbOKOnly));
        QCOMPARE(
            boxen[1].text,
            QStringLiteral("Das Speichern der Anlage A.zqv wurde unterbrochen und kann noch nicht "
                           "abgeschlossen werden: Die Datei %1 kann nicht ersetzt werden, weil die Rechte "
                           "zum Schreiben in diesem Ordner fehlen.\r\nVom letzten Speichern sind: %2\r\n"
                           "Noch vom Speichern davor sind: %3\r\nDie Fassungen, die nicht an ihrem "
                           "Platz sind, liegen mit der Endung \".neu\" oder \".alt\" daneben; beim "
                           "nächsten Laden wird das Speichern wieder versucht.")
                .arg(Module[2], liste(Module.mid(0, 2)), liste(dateien().mid(2))));
        for (const QString& d : Module.mid(0, 2))
            QCOMPARE(inhalt(d), m_neu[Einfach][lage(d)]);
        for (const QString& d : Module.mid(3, 1) + QStringList{name()})
            QCOMPARE(inhalt(d), m_alt[Einfach][lage(d)]);
        QCOMPARE(laden({}).size(), 0);
        {
            ScriptedMsgBox keine({vbOK});
            speichern();
            QCOMPARE(keine.shown().size(), 1);
            QCOMPARE(
                keine.shown()[0].text,
                gescheitertText(name(), QStringLiteral("das Speichern davor noch nicht abgeschlossen werden "
                                                       "kann")));
        }
        setSchrittHandler({});
        boxen = laden({vbOK});
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].text, abgeschlossenText());
        istStand(m_neu[Einfach], "new");
    }

    // Stopped while the files are written, and the folder takes no change
    // at the next load: the box says the old project is whole and which
    // files of the save could not be removed, once; when the folder takes
    // changes again, they go.
    void verworfenImGesperrtenOrdner() {
        QVERIFY(vorbereiten(Einfach));
        gestoppt(finde(verlauf().aufrufe, Speicherschritt::Oeffnen, Module[2] + QStringLiteral(".neu")));
        if (QTest::currentTestFailed()) return;
        ordnerGesperrt(EROFS);
        QList<ShownBox> boxen = laden({vbNo, vbOK});
        QCOMPARE(boxen.size(), 2);
        QCOMPARE(boxen[1].text,
                 QStringLiteral(
                     "Das Speichern der Anlage A.zqv wurde abgebrochen, bevor alle Dateien geschrieben "
                     "waren. Die Dateien der Anlage sind so, wie sie davor gespeichert wurde. Was dieses "
                     "Speichern schon geschrieben hatte, kann nicht entfernt werden, weil der "
                     "Datenträger schreibgeschützt ist: %1.neu, %2.neu, %3")
                     .arg(Module[0], Module[1], journal()));
        istGeladen(false);
        QCOMPARE(laden({}).size(), 0);
        setSchrittHandler({});
        boxen = laden({vbOK});
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].text, verworfenText());
        istStand(m_alt[Einfach], "old");
    }

    // Two names of the set that lead to one file, and a file with a
    // further name outside the project (a hard link): the save stops
    // before anything is written, and the box names both names, or says
    // why the further name stops it.
    void zweiNamen_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("grund");
        const QString dieselbe = QStringLiteral("sie dieselbe Datei ist wie %1").arg(Module[1]);
        QTest::newRow("symbolic link to another module file") << "link" << Module[2] << dieselbe;
        QTest::newRow("hard link to another module file") << "fest" << Module[2] << dieselbe;
        QTest::newRow("hard link outside the project")
            << "aussen" << Module[1]
            << QStringLiteral("sie noch unter einem weiteren Namen steht (feste Verknüpfung), der beim "
                              "Ersetzen die alte Fassung behielte");
    }
    void zweiNamen() {
        QFETCH(QString, art);
        QFETCH(QString, datei);
        QFETCH(QString, grund);
        QVERIFY(vorbereiten(Einfach));
        const QByteArray eins = QFile::encodeName(ordner() + Module[1]);
        const QByteArray zwei = QFile::encodeName(ordner() + Module[2]);
        if (art == QLatin1String("link")) {
            QVERIFY(QFile::remove(ordner() + Module[2]));
            QVERIFY(QFile::link(Module[1], ordner() + Module[2]));
        } else if (art == QLatin1String("fest")) {
            QVERIFY(QFile::remove(ordner() + Module[2]));
            QCOMPARE(::link(eins.constData(), zwei.constData()), 0);
        } else {
            QCOMPARE(::link(eins.constData(),
                            QFile::encodeName(wurzel() + QStringLiteral("Ziel/Kopie")).constData()),
                     0);
        }
        const QMap<QString, QByteArray> vorher = stand();
        ScriptedMsgBox boxen({vbOK});
        speichern();
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, gescheitertText(datei, grund));
        istStand(vorher, "old");
        QCOMPARE(Geaendert, int16_t(1));
    }

    // What others may do with a file stays when the save replaces it: its
    // group, its extended attributes and its ACL entries.
    void rechteBleiben() {
        QVERIFY(vorbereiten(Einfach));
        const QByteArray pfad = QFile::encodeName(ordner() + Module[1]);
        struct stat st {};
        QCOMPARE(::stat(pfad.constData(), &st), 0);
        const gid_t gruppe = st.st_gid == 4242 ? 4243 : 4242;
        if (::chown(pfad.constData(), uid_t(-1), gruppe) != 0)
            QSKIP("The group of a file cannot be set here: that needs root rights.");
        const QByteArray wert = "Wert \x01\x02";
        if (::setxattr(pfad.constData(), "user.vestrum", wert.constData(), size_t(wert.size()), 0) != 0)
            QSKIP("This file system keeps no extended attributes of users.");
        // An ACL: the owner rw, user 4711 rw, the group r, mask rw, others r.
        QByteArray acl;
        const auto feld = [&acl](quint16 tag, quint16 recht, quint32 id) {
            acl.append(reinterpret_cast<const char*>(&tag), 2);
            acl.append(reinterpret_cast<const char*>(&recht), 2);
            acl.append(reinterpret_cast<const char*>(&id), 4);
        };
        const quint32 version = 2, keiner = 0xffffffffu;
        acl.append(reinterpret_cast<const char*>(&version), 4);
        feld(0x01, 6, keiner);
        feld(0x02, 6, 4711);
        feld(0x04, 4, keiner);
        feld(0x10, 6, keiner);
        feld(0x20, 4, keiner);
        const bool mitAcl = ::setxattr(pfad.constData(), "system.posix_acl_access", acl.constData(),
                                       size_t(acl.size()), 0) == 0;
        const auto lesen = [&pfad](const char* name) {
            QByteArray b(256, 0);
            const ssize_t n = ::getxattr(pfad.constData(), name, b.data(), size_t(b.size()));
            return n < 0 ? QByteArray("<keins>") : b.left(qsizetype(n));
        };
        const QByteArray aclVorher = lesen("system.posix_acl_access");
        {
            ScriptedMsgBox keine;
            speichern();
        }
        QCOMPARE(inhalt(Module[1]), m_neu[Einfach][lage(Module[1])]);
        QCOMPARE(::stat(pfad.constData(), &st), 0);
        QCOMPARE(st.st_gid, gruppe);
        QCOMPARE(lesen("user.vestrum"), wert);
        if (!mitAcl) QSKIP("This file system keeps no ACL; the group and the extended attribute were kept.");
        QCOMPARE(lesen("system.posix_acl_access"), aclVorher);
    }

    // A project file whose name takes the system's 255 bytes saves, and a
    // save of it stopped while its files are put in place is finished by
    // the next load: the names of the save's own files are shortened.
    void langerName() {
        m_v = Einfach;
        QDir().mkpath(ordner());
        DimensionenX = DimensionenY = 10;
        neues_pult_setzen();
        anlage();
        const QString lang = QString(251, QLatin1Char('L')) + QStringLiteral(".zqv");
        Pfad = ordner();
        File = lang;
        Geaendert = 1;
        {
            ScriptedMsgBox keine;
            speichern();
        }
        QCOMPARE(Geaendert, int16_t(0));
        aendern();
        const QString neu2 = Module[2] + QStringLiteral(".neu");
        gestoppt(-1, [neu2](Speicherschritt s, const QString& pfad, const QString&) {
            if (einsetzen(s) && pfad.endsWith(neu2)) ::_exit(0);
            return 0;
        });
        if (QTest::currentTestFailed()) return;
        QStringList gekuerzt;
        for (const QString& n : QDir(ordner()).entryList(QDir::Files))
            if (n != lang && n.startsWith(QLatin1Char('L'))) gekuerzt << n;
        QVERIFY2(!gekuerzt.isEmpty(), "the stop left nothing of the save beside the files");
        for (const QString& n : std::as_const(gekuerzt))
            QVERIFY2(QFile::encodeName(n).size() <= 255, qPrintable(n));
        ScriptedMsgBox boxen({vbNo, vbOK});
        boxen.answerTheRestWithDefaults();
        ScriptedFileDialog dialog({ordner() + lang});
        w->PultLadenMenu->trigger();
        QVERIFY(boxen.shown().size() >= 1);
        QCOMPARE(QDir(ordner()).entryList(QDir::Files).filter(QStringLiteral("L")), QStringList{lang});
        QCOMPARE(File, lang);
        aendern();
        {
            ScriptedMsgBox keine;
            speichern();
        }
        QCOMPARE(Geaendert, int16_t(0));
        QCOMPARE(QDir(ordner()).entryList(QDir::Files).filter(QStringLiteral("L")), QStringList{lang});
    }

    // A failed flush while a load finishes a save: the files put in place
    // stay, the old ones and the journal stay beside them, the box says
    // the disk failed, and the next load finishes the save.
    void wiederherstellungSicherungScheitert() {
        QVERIFY(vorbereiten(Einfach));
        gestoppt(findeEinsetzen(verlauf().aufrufe, Module[2] + QStringLiteral(".neu")));
        if (QTest::currentTestFailed()) return;
        setSchrittHandler([](Speicherschritt s, const QString&, const QString&) {
            return s == Speicherschritt::OrdnerSichern ? EIO : 0;
        });
        QList<ShownBox> boxen = laden({vbNo, vbOK});
        setSchrittHandler({});
        QCOMPARE(boxen.size(), 2);
        QCOMPARE(boxen[1].stil, int(vbCritical | vbOKOnly));
        QCOMPARE(
            boxen[1].text,
            QStringLiteral("Das Speichern der Anlage A.zqv wurde unterbrochen und kann noch nicht "
                           "abgeschlossen werden: Der Datenträger des Ordners %1 konnte die Dateien nicht "
                           "sicher ablegen, weil der Datenträger einen Lese- oder Schreibfehler meldet.\r\n"
                           "Vom letzten Speichern sind: %2\r\nDie Fassungen, die nicht an ihrem Platz "
                           "sind, liegen mit der Endung \".neu\" oder \".alt\" daneben; beim nächsten "
                           "Laden wird das Speichern wieder versucht.")
                .arg(ordner(), liste(dateien())));
        QVERIFY(QFileInfo::exists(ordner() + journal()));
        boxen = laden({vbOK});
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].text, abgeschlossenText());
        istStand(m_neu[Einfach], "new");
        istGeladen(true);
    }

    // Every folder that holds a file of the set (one the project file's
    // link leads to as well) is made durable after its files are put in
    // place and before any old file or the journal is removed: a power cut
    // then leaves the journal for the next load, never the old file gone
    // with the new one's name not yet on the disk.
    void ordnerGesichertVorDemEntfernen_data() {
        QTest::addColumn<int>("variante");
        QTest::newRow("einfach") << int(Einfach);
        QTest::newRow("verknuepft") << int(Verknuepft);
    }
    void ordnerGesichertVorDemEntfernen() {
        QFETCH(int, variante);
        const QList<Aufruf>& a = m_verlauf[variante].aufrufe;
        int erstesEntfernen = -1;
        QMap<QString, int> letzteUmbenennung;
        for (int i = m_verlauf[variante].bereit + 1; i < a.size(); ++i) {
            if (einsetzen(a[i].schritt))
                letzteUmbenennung[a[i].nach.left(a[i].nach.lastIndexOf(QLatin1Char('/')) + 1)] = i;
            if (a[i].schritt == Speicherschritt::Entfernen && erstesEntfernen < 0) erstesEntfernen = i;
        }
        const QStringList ordnerDerDateien =
            variante == Verknuepft ? QStringList{QStringLiteral("Anlagen/"), QStringLiteral("Ziel/")}
                                   : QStringList{QStringLiteral("Anlagen/")};
        QCOMPARE(letzteUmbenennung.keys(), ordnerDerDateien);
        for (auto it = letzteUmbenennung.cbegin(); it != letzteUmbenennung.cend(); ++it) {
            bool gesichert = false;
            for (int i = it.value() + 1; i < erstesEntfernen; ++i)
                gesichert = gesichert || (a[i].schritt == Speicherschritt::OrdnerSichern &&
                                          QDir::cleanPath(a[i].pfad) == QDir::cleanPath(it.key()));
            QVERIFY2(gesichert, qPrintable(it.key()));
        }
    }

    // A readable journal beside files of saves it does not name: the new
    // version (empty) of a module file of this project the save did not
    // write, and another project's module file with a new and an old
    // version. The save is finished; those files stay as they are.
    void fremdeDateienBleiben() {
        QVERIFY(vorbereiten(Einfach));
        gestoppt(findeEinsetzen(verlauf().aufrufe, Module[2] + QStringLiteral(".neu")));
        if (QTest::currentTestFailed()) return;
        QMap<QString, QByteArray> soll = m_neu[Einfach];
        const QMap<QString, QByteArray> fremd = {{QStringLiteral("45260_14.lcv"), "// Zelle\r\n1\r\n"},
                                                 {QStringLiteral("45260_14.lcv.neu"), ""},
                                                 {QStringLiteral("45260_2.lcv"), "// Anlage B\r\n"},
                                                 {QStringLiteral("45260_2.lcv.neu"), "// Anlage B, neu\r\n"},
                                                 {QStringLiteral("45260_2.lcv.alt"), "// Anlage B, alt\r\n"}};
        for (auto it = fremd.cbegin(); it != fremd.cend(); ++it) {
            QFile f(ordner() + it.key());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(it.value());
            soll[QStringLiteral("Anlagen/") + it.key()] = it.value();
        }
        const QList<ShownBox> boxen = laden({vbNo, vbOK});
        QCOMPARE(boxen.size(), 2);
        QCOMPARE(boxen[1].text, abgeschlossenText());
        istStand(soll, "expected");
        istGeladen(true);
    }

    // A real disk that is full before "Anlage speichern", fills up
    // part-way through it, or lacks one page at its end: a small file
    // system holds the folder of a project of 30 modules (or of 150, whose
    // sums and removals go side by side), and a file of nobody's takes its
    // space. The box says, in German, that the disk is full and that the files are
    // unchanged; they are the old project byte for byte, nothing of the
    // save lies beside them, also after the next load, which gives back
    // the old project. With space freed, the save succeeds, and a load
    // gives back the changed project. Mounting needs root.
    void datentraegerVoll_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("rest");      // the pages left free, -1: half of what the new files take
        QTest::addColumn<QString>("datei"); // the file named; "": a module file after the first
        QTest::newRow("full before the save") << 30 << 0 << QStringLiteral("A.zqv");
        QTest::newRow("full part-way") << 30 << -1 << QString();
        QTest::newRow("one page short") << 30 << -2 << QStringLiteral("45260_69.lcv");
        // Enough files and bytes that their sums and the removal of the
        // old ones go side by side.
        QTest::newRow("large, full before the save") << 150 << 0 << QStringLiteral("A.zqv");
        QTest::newRow("large, full part-way") << 150 << -1 << QString();
        // Its project file, the last one written, takes more than a page.
        QTest::newRow("large, one page short") << 150 << -2 << QStringLiteral("A.zqv");
    }
    void datentraegerVoll() {
        QFETCH(int, module);
        QFETCH(int, rest);
        QFETCH(QString, datei);
        QDir().mkpath(ordner());
        const QByteArray pfad = QFile::encodeName(ordner());
        if (::mount("tmpfs", pfad.constData(), "tmpfs", 0, module > 30 ? "size=4m" : "size=1m") != 0)
            QSKIP("A small file system could not be mounted here: that needs root rights and a system that "
                  "allows it.");
        m_eingehaengt = true;
        empfaengerAnlegen(module, 10);
        const auto zelle = [](int i) -> XYZelle& { return empfaenger(i, 10); };
        const QMap<QString, QByteArray> alt = empfaengerGespeichert(module, 10, 100);
        QCOMPARE(Geaendert, int16_t(0));
        QCOMPARE(alt.size(), module + 1);
        // The new files are as large as the old ones; each takes whole pages.
        qint64 bedarf = 0;
        for (const QByteArray& b : alt)
            bedarf += (b.size() + 4095) / 4096 * 4096;
        struct statvfs fs {};
        QCOMPARE(::statvfs(pfad.constData(), &fs), 0);
        const qint64 frei = qint64(fs.f_bavail) * qint64(fs.f_frsize);
        QVERIFY2(frei > bedarf, "the small file system cannot hold a second copy of the project");
        const qint64 fuellen = frei - (rest == -1 ? bedarf / 2 : rest == -2 ? bedarf - 4096 : 4096 * rest);
        const QString fueller = ordner() + QStringLiteral("Fueller");
        {
            QFile f(fueller);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(QByteArray(fuellen, 'x')), fuellen);
        }
        QMap<QString, QByteArray> altMitFueller = alt;
        altMitFueller[QStringLiteral("Anlagen/Fueller")] = QByteArray(fuellen, 'x');

        for (int i = 0; i < module; ++i)
            zelle(i).LNCV[7] = int16_t(500 + i);
        Geaendert = 1;
        {
            ScriptedMsgBox boxen({vbOK});
            speichern();
            QCOMPARE(boxen.shown().size(), 1);
            const QString text = boxen.shown()[0].text;
            // The file that ran out of space; part-way, a module file after the first.
            const QString genannt =
                text.section(QStringLiteral("Die Datei "), 1).section(QLatin1Char(' '), 0, 0);
            if (!datei.isEmpty())
                QCOMPARE(genannt, datei);
            else
                QVERIFY2(genannt.startsWith(QStringLiteral("45260_")) &&
                             genannt != QStringLiteral("45260_40.lcv"),
                         qPrintable(genannt));
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Anlage speichern"));
            QVERIFY2(text.startsWith(QStringLiteral("Die Anlage A.zqv wurde nicht gespeichert: Die Datei ")),
                     qPrintable(text));
            QVERIFY2(
                text.endsWith(QStringLiteral(" konnte nicht geschrieben werden, weil auf dem Datenträger "
                                             "nicht genug Platz ist.\r\nDie Dateien der Anlage im Ordner ") +
                              ordner() + QStringLiteral(" sind unverändert.")),
                qPrintable(text));
        }
        istStand(altMitFueller, "old");
        QCOMPARE(Geaendert, int16_t(1));
        QCOMPARE(laden({vbNo}).size(), 1);
        istStand(altMitFueller, "old");
        QCOMPARE(Geaendert, int16_t(0));
        for (int i = 0; i < module; ++i)
            QCOMPARE(zelle(i).LNCV[7], int16_t(100 + i));

        QVERIFY(QFile::remove(fueller));
        for (int i = 0; i < module; ++i)
            zelle(i).LNCV[7] = int16_t(500 + i);
        Geaendert = 1;
        {
            ScriptedMsgBox keine;
            speichern();
        }
        QCOMPARE(Geaendert, int16_t(0));
        const QMap<QString, QByteArray> neu = stand();
        QCOMPARE(neu.keys(), alt.keys());
        for (int i = 0; i < module; ++i)
            zelle(i).LNCV[7] = 0;
        QCOMPARE(laden({}).size(), 0);
        istStand(neu, "new");
        for (int i = 0; i < module; ++i) {
            QCOMPARE(zelle(i).LNCV[0], int16_t(40 + i));
            QCOMPARE(zelle(i).LNCV[7], int16_t(500 + i));
        }
    }

    // A project of 400 modules saved three times, every module changed
    // each time: its check sums and the removal of its old files are shared
    // out among threads. The journal that says all is written names each
    // file with the sums of its old content and its new one; after each
    // save the folder holds the project and its module files, nothing
    // beside them, and a load gives the last values back.
    void vieleModule() {
        m_v = Einfach;
        QDir().mkpath(ordner());
        constexpr int Anzahl = 400;
        empfaengerAnlegen(Anzahl, 40);
        const auto zelle = [](int i) -> XYZelle& { return empfaenger(i, 40); };
        const auto gespeichert = [&](int basis) { return empfaengerGespeichert(Anzahl, 40, basis); };
        const QMap<QString, QByteArray> erst = gespeichert(100);
        QCOMPARE(erst.size(), Anzahl + 1);

        QByteArray bereit;
        setSchrittHandler([&](Speicherschritt s, const QString& pfad, const QString& nach) {
            if (s == Speicherschritt::Umbenennen && nach == ordner() + journal()) {
                QFile f(pfad);
                if (f.open(QIODevice::ReadOnly)) bereit = f.readAll();
            }
            return 0;
        });
        const QMap<QString, QByteArray> zweit = gespeichert(300);
        setSchrittHandler({});
        QCOMPARE(zweit.keys(), erst.keys());
        const auto summe = [](const QByteArray& b) {
            return QCryptographicHash::hash(b, QCryptographicHash::Sha1).toHex().left(32);
        };
        QVERIFY2(bereit.startsWith("Speichervorgang: bereit\n"), bereit.left(40).constData());
        QStringList genannt;
        const QList<QByteArray> zeilen = bereit.split('\n');
        for (qsizetype i = 0; i + 2 < zeilen.size(); ++i) {
            if (!zeilen[i].startsWith("Datei: ")) continue;
            const QString n = QStringLiteral("Anlagen/") +
                              QFile::decodeName(QByteArray::fromPercentEncoding(zeilen[i].mid(7)));
            genannt << n;
            QCOMPARE(zeilen[i + 1], "Vorher: " + summe(erst.value(n)));
            QCOMPARE(zeilen[i + 2], "Nachher: " + summe(zweit.value(n)));
        }
        genannt.sort();
        QCOMPARE(genannt, erst.keys());

        const QMap<QString, QByteArray> dritt = gespeichert(500);
        QCOMPARE(Geaendert, int16_t(0));
        QCOMPARE(dritt.keys(), erst.keys());
        for (auto it = dritt.cbegin(); it != dritt.cend(); ++it)
            if (it.key().endsWith(QStringLiteral(".lcv")))
                QVERIFY2(it.value() != zweit.value(it.key()), qPrintable(it.key()));
        for (int i = 0; i < Anzahl; ++i)
            zelle(i).LNCV[7] = 0;
        QCOMPARE(laden({}).size(), 0);
        istStand(dritt, "new");
        for (int i = 0; i < Anzahl; ++i)
            QCOMPARE(zelle(i).LNCV[7], int16_t(500 + i));
    }

    // A file the user may not write among the 400 modules' files: the save
    // stops while the new contents' sums may still be made beside it. It
    // neither hangs nor writes anything; the box names that file, and the
    // folder holds the old project byte for byte, which the next load
    // gives back.
    void vieleModuleSchreibgeschuetzt_data() {
        QTest::addColumn<int>("modul"); // the module whose file may not be written; -1: the project file
        QTest::newRow("the first module's file") << 0;
        QTest::newRow("a module's file half-way") << 217;
        QTest::newRow("the last module's file") << 399;
        QTest::newRow("the project file") << -1;
    }
    void vieleModuleSchreibgeschuetzt() {
        QFETCH(int, modul);
        m_v = Einfach;
        QDir().mkpath(ordner());
        constexpr int Anzahl = 400;
        empfaengerAnlegen(Anzahl, 40);
        const auto zelle = [](int i) -> XYZelle& { return empfaenger(i, 40); };
        const QMap<QString, QByteArray> alt = empfaengerGespeichert(Anzahl, 40, 100);
        QCOMPARE(Geaendert, int16_t(0));
        QCOMPARE(alt.size(), Anzahl + 1);
        const QString datei = modul < 0 ? name() : QStringLiteral("45260_%1.lcv").arg(40 + modul);
        QVERIFY(alt.contains(QStringLiteral("Anlagen/") + datei));
        QVERIFY(
            QFile::setPermissions(ordner() + datei, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

        for (int i = 0; i < Anzahl; ++i)
            zelle(i).LNCV[7] = int16_t(500 + i);
        Geaendert = 1;
        {
            ScriptedMsgBox boxen({vbOK});
            speichern();
            QCOMPARE(boxen.shown().size(), 1);
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Anlage speichern"));
            QCOMPARE(boxen.shown()[0].text,
                     gescheitertText(datei, QStringLiteral("sie schreibgeschützt ist")));
        }
        QCOMPARE(Geaendert, int16_t(1));
        istStand(alt, "old");
        QVERIFY(QFile::setPermissions(ordner() + datei, QFile::ReadOwner | QFile::WriteOwner));
        for (int i = 0; i < Anzahl; ++i)
            zelle(i).LNCV[7] = 0;
        QCOMPARE(laden({vbNo}).size(), 1);
        istStand(alt, "old");
        QCOMPARE(Geaendert, int16_t(0));
        for (int i = 0; i < Anzahl; ++i)
            QCOMPARE(zelle(i).LNCV[7], int16_t(100 + i));
    }

    // Stopped after every new file was written whole, before the journal
    // says so; then one file of the set is changed by hand. The save never
    // came so far as to put anything in place, so the next load keeps the
    // old project with the hand edit, and no new file of the save takes
    // the place of an old one beside it.
    void vonHandGeaendertVorBereit_data() {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<bool>("alleGeschrieben"); // else: stopped while writing the third
        QTest::newRow("all written, project file") << QStringLiteral("A.zqv") << true;
        QTest::newRow("all written, module file") << Module[3] << true;
        QTest::newRow("while writing, module file") << Module[3] << false;
    }
    void vonHandGeaendertVorBereit() {
        QFETCH(QString, datei);
        QFETCH(bool, alleGeschrieben);
        QVERIFY(vorbereiten(Einfach));
        gestoppt(alleGeschrieben ? verlauf().bereit
                                 : finde(verlauf().aufrufe, Speicherschritt::Oeffnen,
                                         Module[2] + QStringLiteral(".neu")));
        if (QTest::currentTestFailed()) return;
        QMap<QString, QByteArray> soll = m_alt[Einfach];
        QByteArray b = soll[lage(datei)];
        b = "// von Hand geaendert" + b.mid(b.indexOf("\r\n"));
        {
            QFile f(ordner() + datei);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(b);
        }
        soll[lage(datei)] = b;
        const QList<ShownBox> boxen = laden({vbNo, vbOK});
        for (const ShownBox& x : boxen)
            qInfo().noquote() << "box:" << x.text;
        const QMap<QString, QByteArray> ist = stand();
        for (const QString& n : dateien())
            qInfo().noquote() << n
                              << (ist.value(lage(n)) == m_alt[Einfach].value(lage(n))   ? "old"
                                  : ist.value(lage(n)) == m_neu[Einfach].value(lage(n)) ? "new"
                                  : ist.contains(lage(n))                               ? "other"
                                                                                        : "missing");
        istStand(soll, "old (with the hand edit)");
        QCOMPARE(XY[2][6].LNCV[7], int16_t(0));
        // The box does not say every file is as saved before: it names the edited one.
        QCOMPARE(boxen.size(), 2);
        QVERIFY2(boxen[1].text.contains(datei), qPrintable(boxen[1].text));
    }

    // Two projects of one folder name the same module files (the save asks
    // before it changes another project's file). A second program saves
    // project B while this one saves project A (it would be killed once its
    // new files were written, its ".neu" files lying where A's lay): it is
    // refused and says so. A's save says it saved; its module files then
    // hold A's values, not B's.
    void zweiAnlagenEineModuldatei() {
        QVERIFY(vorbereiten(Einfach));
        QVERIFY(QFile::copy(ordner() + name(), ordner() + QStringLiteral("B.zqv")));
        // Killed as its first new file goes in place: all its new ones are written.
        const auto erstesBeiseite = [](int, Speicherschritt s, const QString& pfad) {
            return einsetzen(s) && pfad.endsWith(QStringLiteral(".lcv.neu"));
        };
        ZweitesProgramm anderes(
            w, ZweitesProgramm::Beenden, erstesBeiseite,
            [this] {
                File = QStringLiteral("B.zqv");
                XY[3][3].LNCV[7] = 999;
                Geaendert = 1;
                ScriptedMsgBox boxen({vbYes});
                boxen.answerTheRestWithDefaults();
                speichern();
                // Refused while A's save holds the folder: it says so and stays unsaved.
                const bool gesagt =
                    std::any_of(boxen.shown().cbegin(), boxen.shown().cend(), [](const ShownBox& x) {
                        return x.text.contains(QStringLiteral(
                            "ein anderes Programm gerade eine Anlage in diesem Ordner speichert"));
                    });
                return Geaendert != 0 && gesagt ? 6 : 3;
            },
            {}, true);
        bool gelaufen = false;
        int status = -1;
        setSchrittHandler([&](Speicherschritt s, const QString& pfad, const QString&) {
            if (!gelaufen && erstesBeiseite(0, s, pfad)) {
                gelaufen = true;
                if (anderes.weiter()) status = anderes.ende();
            }
            return 0;
        });
        QList<ShownBox> boxen;
        {
            ScriptedMsgBox b({vbYes});
            b.answerTheRestWithDefaults();
            speichern();
            boxen = b.shown();
        }
        setSchrittHandler({});
        if (!gelaufen) status = anderes.ende();
        QVERIFY(gelaufen);
        QCOMPARE(status, 6); // 0: B's save went on beside A's; 3: it said nothing
        for (const ShownBox& x : boxen)
            qInfo().noquote() << "box:" << x.text;
        const bool gespeichert = Geaendert == 0;
        qInfo() << "A saved:" << gespeichert;
        QVERIFY(gespeichert);
        // It said so: each of its files holds what it wrote.
        QStringList fremd;
        for (const QString& n : dateien())
            if (inhalt(n) != m_neu[Einfach].value(lage(n))) fremd << n;
        for (const ShownBox& x : laden({vbNo, vbOK, vbOK}))
            qInfo().noquote() << "load box:" << x.text;
        qInfo() << "A's 45260_61 value 7 after its load:" << XY[3][3].LNCV[7];
        QCOMPARE(fremd, QStringList());
        QCOMPARE(XY[3][3].LNCV[7], int16_t(703));
    }

    // A project whose name takes the system's 255 bytes is being saved by
    // another program, which is writing its journal. Loading another
    // project of the folder here leaves that program's journal alone, and
    // its save goes on to the end.
    void langerNameZweitesProgramm() {
        m_v = Einfach;
        QDir().mkpath(ordner());
        DimensionenX = DimensionenY = 10;
        neues_pult_setzen();
        anlage();
        const QString lang = QString(251, QLatin1Char('L')) + QStringLiteral(".zqv");
        Pfad = ordner();
        File = lang;
        Geaendert = 1;
        {
            ScriptedMsgBox keine;
            speichern();
        }
        QCOMPARE(Geaendert, int16_t(0));
        QVERIFY(QFile::copy(ordner() + lang, ordner() + QStringLiteral("B.zqv")));
        aendern();
        ZweitesProgramm anderes(
            w, ZweitesProgramm::Halten,
            [](int, Speicherschritt s, const QString& pfad) {
                return s == Speicherschritt::Schreiben &&
                       pfad.endsWith(QStringLiteral(".speichervorgang.neu"));
            },
            [this] {
                ScriptedMsgBox boxen({vbYes});
                boxen.answerTheRestWithDefaults();
                speichern();
                for (const ShownBox& x : boxen.shown())
                    qInfo().noquote() << "other program's box:" << x.text;
                return Geaendert == 0 ? 0 : 4;
            });
        QVERIFY(anderes.gehalten());
        const QStringList vorher =
            QDir(ordner()).entryList({QStringLiteral("*.speichervorgang.neu")}, QDir::Files);
        QCOMPARE(vorher.size(), 1);
        {
            ScriptedMsgBox b({vbNo});
            b.answerTheRestWithDefaults();
            ScriptedFileDialog dialog({ordner() + QStringLiteral("B.zqv")});
            w->PultLadenMenu->trigger();
        }
        const QStringList nachher =
            QDir(ordner()).entryList({QStringLiteral("*.speichervorgang.neu")}, QDir::Files);
        QVERIFY(anderes.weiter());
        const int ende = anderes.ende();
        QCOMPARE(nachher, vorher); // the other program's journal is its own
        QCOMPARE(ende, 0);         // 4: its save failed
    }

    // Another program is putting the project's new files in place; this
    // program cannot open the lock file (another user's, mode 0600, or a
    // folder shared read-only). The load here does not read a set that is
    // half old, half new without a word.
    void ladenWaehrendAnderesSpeichert_data() {
        QTest::addColumn<bool>("andereAnlage"); // else: this project, its lock file not to be opened
        QTest::newRow("lock file cannot be opened") << false;
        QTest::newRow("another project naming the same module files") << true;
    }
    void ladenWaehrendAnderesSpeichert() {
        QFETCH(bool, andereAnlage);
        QVERIFY(vorbereiten(Einfach));
        if (andereAnlage) QVERIFY(QFile::copy(ordner() + name(), ordner() + QStringLiteral("B.zqv")));
        const int halt = findeEinsetzen(verlauf().aufrufe, Module[2] + QStringLiteral(".neu"));
        QVERIFY(halt >= 0);
        ZweitesProgramm anderes(w, ZweitesProgramm::Halten, ZweitesProgramm::aufruf(halt),
                                [this, andereAnlage] {
                                    ScriptedMsgBox boxen(andereAnlage ? QList<int>{vbYes} : QList<int>{});
                                    boxen.answerTheRestWithDefaults();
                                    speichern();
                                    return Geaendert == 0 ? 0 : 4;
                                });
        QVERIFY(anderes.gehalten());
        if (!andereAnlage)
            setSchrittHandler([](Speicherschritt s, const QString&, const QString&) {
                return s == Speicherschritt::Sperren ? EACCES : 0;
            });
        QList<ShownBox> boxen;
        {
            ScriptedMsgBox b({vbNo});
            b.answerTheRestWithDefaults();
            ScriptedFileDialog dialog({ordner() + (andereAnlage ? QStringLiteral("B.zqv") : name())});
            w->PultLadenMenu->trigger();
            boxen = b.shown();
        }
        setSchrittHandler({});
        const int16_t wert = XY[2][6].LNCV[7];
        const int32_t neuesModul = XY[9][9].ArtNr;
        const int32_t modul62 = XY[4][4].ArtNr;
        QVERIFY(anderes.weiter());
        anderes.ende();
        for (const ShownBox& x : boxen)
            qInfo().noquote() << "box:" << x.text;
        qInfo() << "loaded: 45280_20 value 7 =" << wert << ", new module there:" << (neuesModul != 0);
        qInfo() << "receiver of 45260_62.lcv still in the plan:" << (modul62 != 0);
        for (const ShownBox& x : boxen)
            QVERIFY2(!x.text.contains(QStringLiteral("existiert nicht")),
                     "a file the other program had only put aside was taken for missing");
        QVERIFY2(boxen.size() >= 2 || (wert == 702) == (neuesModul != 0),
                 "the load read a half-replaced project without a word");
        QVERIFY(modul62 != 0);
        if (andereAnlage) return;
        // No lock to be had: the load reads nothing, says why, and the
        // other program's save finishes whole.
        QCOMPARE(boxen.size(), 2);
        QCOMPARE(boxen[1].text,
                 ohneSperreText(QStringLiteral("die Rechte zum Schreiben in diesem Ordner fehlen")));
        QCOMPARE(wert, int16_t(702)); // the project here is as it was
        istStand(m_neu[m_v], "new");
    }

    // No lock can be had at all in the project's folder (the lock file
    // cannot be opened: no rights, or a disk mounted read-only), and a save
    // stopped while putting its files in place lies there, or none does.
    // Where another program could be writing, the load does not touch or
    // read a save that may be in progress: it says why and changes nothing,
    // and once the lock is to be had, the load finishes the save. On a disk
    // that takes no change, nobody can be saving: the load goes on as ever.
    void ohneSperre_data() {
        QTest::addColumn<int>("fehler");
        QTest::addColumn<bool>("liegt"); // a stopped save lies in the folder
        QTest::newRow("no rights, a stopped save") << int(EACCES) << true;
        QTest::newRow("no rights, no save") << int(EACCES) << false;
        QTest::newRow("read-only disk, a stopped save") << int(EROFS) << true;
        QTest::newRow("read-only disk, no save") << int(EROFS) << false;
    }
    void ohneSperre() {
        QFETCH(int, fehler);
        QFETCH(bool, liegt);
        QVERIFY(vorbereiten(Einfach));
        if (liegt) {
            gestoppt(findeEinsetzen(verlauf().aufrufe, Module[2] + QStringLiteral(".neu")));
            if (QTest::currentTestFailed()) return;
        }
        QMap<QString, QByteArray> vorher = stand();
        herstellen(vorher);
        setSchrittHandler([fehler](Speicherschritt s, const QString&, const QString&) {
            return s == Speicherschritt::Sperren ? fehler : 0;
        });
        const bool verweigert = fehler != EROFS && liegt;
        QList<ShownBox> boxen = laden(liegt ? QList<int>{vbNo, vbOK} : QList<int>{vbNo});
        setSchrittHandler({});
        QCOMPARE(boxen.size(), liegt ? 2 : 1);
        if (verweigert) {
            QCOMPARE(boxen[1].titel, QStringLiteral("Anlage laden"));
            QCOMPARE(boxen[1].text,
                     ohneSperreText(QStringLiteral("die Rechte zum Schreiben in diesem Ordner fehlen")));
            istStand(vorher, "untouched");
            QCOMPARE(XY[2][6].LNCV[7], int16_t(702)); // the project here is as it was
            boxen = laden({vbNo, vbOK});
            QCOMPARE(boxen.size(), 2);
        }
        if (liegt) QCOMPARE(boxen.last().text, abgeschlossenText());
        istStand(liegt ? m_neu[Einfach] : m_alt[Einfach], liegt ? "new" : "old");
        istGeladen(liegt);
    }

    // A module file and the project file are links into another folder.
    // While a second program saves a project of that folder, a save here
    // writes nothing and a load here reads nothing, and the other way
    // round: while a second program saves this project, a save of a
    // project of the other folder writes nothing. Each says why.
    void verknuepfterOrdnerGesperrt_data() {
        QTest::addColumn<bool>("dortSpeichert"); // the second program saves the other folder's project
        QTest::addColumn<bool>("journal");       // an unreadable save's journal lies in this folder
        QTest::newRow("other program saves a project of the linked folder") << true << false;
        QTest::newRow("other program saves this project") << false << false;
        // The look for a save left here finds one: the links are looked
        // for again after it, and the linked folder is still held.
        QTest::newRow("other program saves a project of the linked folder, a journal here")
            << true << true;
    }
    void verknuepfterOrdnerGesperrt() {
        QFETCH(bool, dortSpeichert);
        QFETCH(bool, journal);
        QVERIFY(vorbereiten(Verknuepft));
        const QString ziel = wurzel() + QStringLiteral("Ziel/");
        const auto nachB = [ziel] {
            neues_pult_setzen();
            Pfad = ziel;
            File = QStringLiteral("B.zqv");
            Geaendert = 1;
        };
        ZweitesProgramm anderes(
            w, ZweitesProgramm::Halten,
            [](int, Speicherschritt s, const QString&) { return s == Speicherschritt::Umbenennen; },
            [this, dortSpeichert, nachB] {
                if (dortSpeichert) nachB();
                ScriptedMsgBox boxen;
                boxen.answerTheRestWithDefaults();
                speichern();
                return Geaendert == 0 ? 0 : 4;
            });
        QVERIFY(anderes.gehalten());
        const QMap<QString, QByteArray> dort = stand();
        const QString grund =
            QStringLiteral("ein anderes Programm gerade eine Anlage in diesem Ordner speichert");
        if (dortSpeichert) {
            // The held folder is not the project's: the reason names it.
            const QString dortGrund =
                QStringLiteral("ein anderes Programm gerade eine Anlage im Ordner %1 speichert").arg(ziel);
            {
                ScriptedMsgBox boxen({vbOK});
                speichern();
                QCOMPARE(boxen.shown().size(), 1);
                QCOMPARE(boxen.shown()[0].text, gescheitertText(Module[1], dortGrund));
            }
            QCOMPARE(Geaendert, int16_t(1));
            istStand(dort, "other program's");
            if (journal) {
                QFile j(ordner() + QStringLiteral("X.zqv.speichervorgang"));
                QVERIFY(j.open(QIODevice::WriteOnly) && j.write("kaputt") == 6);
            }
            const QList<ShownBox> boxen = laden(journal ? QList<int>{vbNo, vbOK, vbOK} : QList<int>{vbNo, vbOK});
            QCOMPARE(boxen.size(), journal ? 3 : 2);
            if (journal) QVERIFY2(boxen[1].text.contains(QStringLiteral("X.zqv.speichervorgang")),
                                  qPrintable(boxen[1].text));
            QCOMPARE(boxen.last().text,
                     QStringLiteral("Die Anlage %1 wurde nicht geladen, weil Dateien der Anlage im Ordner %2 "
                                    "liegen und %3.")
                         .arg(name(), ziel, dortGrund));
            QCOMPARE(XY[2][6].LNCV[7], int16_t(702)); // the project here is as it was
            // Nobody's: it stays where it lay, and goes with the test.
            if (journal) QVERIFY(QFile::remove(ordner() + QStringLiteral("X.zqv.speichervorgang")));
        } else {
            nachB();
            ScriptedMsgBox boxen({vbOK});
            speichern();
            QCOMPARE(boxen.shown().size(), 1);
            QCOMPARE(
                boxen.shown()[0].text,
                QStringLiteral("Die Anlage B.zqv wurde nicht gespeichert: Die Datei B.zqv konnte nicht "
                               "geschrieben werden, weil %1.\r\nDie Dateien der Anlage im Ordner %2 sind "
                               "unverändert.")
                    .arg(grund, ziel));
            QCOMPARE(Geaendert, int16_t(1));
        }
        istStand(dort, "other program's");
        QVERIFY(anderes.weiter());
        QCOMPARE(anderes.ende(), 0);
        if (!dortSpeichert) istStand(m_neu[Verknuepft], "new");
    }

    // A module file is a link onto a removable disk. The save stops after
    // all is written; the disk is then not there at the next load (taken
    // off). That file cannot be put in place now: the box does not call it
    // changed, and the journal stays, so that once the disk is back the
    // next load puts its new version in place.
    void zielNichtDa() {
        QVERIFY(vorbereiten(Einfach));
        const QString stick = wurzel() + QStringLiteral("Stick/");
        QVERIFY(QDir().mkpath(stick));
        const QString datei = Module[1];
        QVERIFY(QFile::rename(ordner() + datei, stick + datei));
        QVERIFY(QFile::link(stick + datei, ordner() + datei));
        const QByteArray alt = m_alt[Einfach][lage(datei)];
        gestoppt(-1, [](Speicherschritt s, const QString& pfad, const QString&) {
            if (einsetzen(s) && pfad.endsWith(Module[0] + QStringLiteral(".neu"))) ::_exit(0);
            return 0;
        });
        if (QTest::currentTestFailed()) return;
        QVERIFY(QFileInfo::exists(stick + datei + QStringLiteral(".neu")));
        const QString weg = wurzel() + QStringLiteral("Stick.weg");
        QVERIFY(QDir().rename(stick, weg));
        QList<ShownBox> boxen = laden({vbNo, vbOK, vbOK});
        QString alleBoxen;
        for (const ShownBox& x : boxen) {
            qInfo().noquote() << "box without the disk:" << x.text;
            if (x.text.startsWith(QStringLiteral("Das Speichern"))) alleBoxen += x.text;
        }
        const bool journalDa = QFileInfo::exists(ordner() + journal());
        QVERIFY(QDir().rename(weg, stick));
        boxen = laden({vbNo, vbOK, vbOK});
        for (const ShownBox& x : boxen)
            qInfo().noquote() << "box with the disk back:" << x.text;
        QFile f(stick + datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray ist = f.readAll();
        qInfo() << "journal kept:" << journalDa << "file on the disk is the old one:" << (ist == alt)
                << ".neu left:" << QFileInfo::exists(stick + datei + QStringLiteral(".neu"));
        QVERIFY2(journalDa, "the journal went while a file it names could not be reached");
        // The box of the load without the disk names the file that could not be reached.
        QVERIFY2(alleBoxen.contains(datei), qPrintable(alleBoxen));
        QVERIFY2(ist != alt, "the module file on the disk stayed old while the rest is new");
        QVERIFY(!QFileInfo::exists(stick + datei + QStringLiteral(".neu")));
    }

    // The journal of a save stopped while its files are put in place, cut
    // at each of its bytes, or given line ends of another system or a
    // byte-order mark by an editor: no file is touched, and each such
    // journal is reported as unreadable.
    void journalJedesByte() {
        QVERIFY(vorbereiten(Einfach));
        gestoppt(findeEinsetzen(verlauf().aufrufe, Module[2] + QStringLiteral(".neu")));
        if (QTest::currentTestFailed()) return;
        const QMap<QString, QByteArray> dort = stand();
        const QByteArray j = dort.value(QStringLiteral("Anlagen/") + journal());
        QVERIFY(!j.isEmpty());
        QList<QByteArray> faelle;
        for (qsizetype k = 0; k < j.size(); ++k)
            faelle << j.left(k);
        QByteArray crlf = j;
        crlf.replace("\n", "\r\n");
        faelle << crlf << ("\xEF\xBB\xBF" + j);
        for (const QByteArray& f : std::as_const(faelle)) {
            QMap<QString, QByteArray> soll = dort;
            soll[QStringLiteral("Anlagen/") + journal()] = f;
            herstellen(soll);
            const QList<Vollendung> v = Speichervorgaenge_vollenden(ordner());
            const QString wie = QStringLiteral("journal of %1 bytes").arg(f.size());
            QCOMPARE(v.size(), 1);
            QVERIFY2(v[0].art == Vollendung::Unlesbar, qPrintable(wie));
            istStand(soll, qPrintable(wie));
        }
    }

    // Files ending ".neu" or ".alt" beside the project's files that no
    // journal names (a copy the user made) are left alone by the recovery,
    // but a save uses those names for its own files, as the help says: it
    // saves whole, and takes over the names it needs. A module file that
    // had an old version trades places with its new one, so the name ".alt"
    // beside it is not needed and what lies there stays.
    void fremdeNeuAltBeimSpeichern() {
        QVERIFY(vorbereiten(Einfach));
        const QString alt = ordner() + Module[1] + QStringLiteral(".alt");
        const QString neu = ordner() + Module[2] + QStringLiteral(".neu");
        for (const QString& p : {alt, neu}) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("von Hand beiseitegelegt");
        }
        {
            ScriptedMsgBox b;
            b.answerTheRestWithDefaults();
            speichern();
            for (const ShownBox& x : b.shown())
                qInfo().noquote() << "box:" << x.text;
        }
        QCOMPARE(Geaendert, int16_t(0));
        QMap<QString, QByteArray> soll = m_neu[Einfach];
        soll.insert(lage(Module[1]) + QStringLiteral(".alt"), "von Hand beiseitegelegt");
        istStand(soll, "new");
    }

    // A module file is a link to a file on another file system (the
    // project's folder in memory, the file on the disk). The save stopped
    // at each of its calls, then a load: both folders hold the whole old or
    // the whole new project, and nothing of the save is left beside the
    // linked file.
    void anderesDateisystem() {
        QVERIFY(vorbereiten(Einfach));
        QTemporaryDir platte(QDir::tempPath() + QStringLiteral("/test_speichervorgang-platte-XXXXXX"));
        QVERIFY(platte.isValid());
        const QString ziel = platte.path() + QLatin1Char('/') + Module[1];
        QVERIFY(QFile::rename(ordner() + Module[1], ziel));
        QVERIFY(QFile::link(ziel, ordner() + Module[1]));
        if (DateistempelVon(ziel).geraet == DateistempelVon(ordner()).geraet)
            QSKIP("The temporary folder is on the file system of the project's folder.");
        const QMap<QString, QByteArray> alt = stand();
        const auto zielInhalt = [&ziel] {
            QFile f(ziel);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
        };
        const QByteArray zielAlt = zielInhalt();
        const auto herstellenMitZiel = [&](const QMap<QString, QByteArray>& d, const QByteArray& z) {
            herstellen(d);
            for (const QString& n : QDir(platte.path()).entryList(QDir::Files | QDir::Hidden))
                QFile::remove(platte.path() + QLatin1Char('/') + n);
            QFile f(ziel);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(z);
        };
        // Runs `tun` in a child that ends itself at call `halt`; its exit code.
        const auto kind = [this](int halt, const std::function<void()>& tun) {
            return ZweitesProgramm(w, ZweitesProgramm::Beenden, ZweitesProgramm::aufruf(halt),
                                   [&tun] {
                                       tun();
                                       return 3;
                                   })
                .ende();
        };
        const auto sichern = [this] {
            ScriptedMsgBox boxen;
            boxen.answerTheRestWithDefaults();
            speichern();
        };
        const auto ladenImKind = [this] {
            ScriptedMsgBox boxen({vbNo});
            boxen.answerTheRestWithDefaults();
            ScriptedFileDialog dialog({ordner() + name()});
            w->PultLadenMenu->trigger();
        };
        QCOMPARE(kind(-1, sichern), 3);
        const QMap<QString, QByteArray> neu = stand();
        const QByteArray zielNeu = zielInhalt();
        QVERIFY(zielNeu != zielAlt);
        int gezaehlt = 0;
        for (int halt = 0;; ++halt) {
            herstellenMitZiel(alt, zielAlt);
            if (QTest::currentTestFailed()) return;
            if (kind(halt, sichern) == 3) break;
            ++gezaehlt;
            QCOMPARE(kind(-1, ladenImKind), 3);
            const QMap<QString, QByteArray> ist = stand();
            const QByteArray z = zielInhalt();
            const bool ganzAlt = ist == alt && z == zielAlt, ganzNeu = ist == neu && z == zielNeu;
            QVERIFY2(ganzAlt || ganzNeu, qPrintable(QStringLiteral("stopped at call %1: torn").arg(halt)));
            QVERIFY2(QDir(platte.path()).entryList(QDir::Files | QDir::Hidden).size() == 1,
                     qPrintable(QStringLiteral("stopped at call %1: left beside the linked file: %2")
                                    .arg(halt)
                                    .arg(QDir(platte.path())
                                             .entryList(QDir::Files | QDir::Hidden)
                                             .join(QStringLiteral(", ")))));
        }
        QVERIFY(gezaehlt > 20);
        qInfo() << "stops tried:" << gezaehlt;
    }

    // A module file deleted, replaced by another file, or overwritten in
    // place with its time set back (as a copy that keeps times does) after
    // the load: the next save writes what the project holds.
    void moduldateiZwischenLadenUndSpeichern_data() {
        QTest::addColumn<QString>("wie");
        for (const char* art : {"deleted", "replaced", "overwritten, time kept"})
            QTest::newRow(art) << QString::fromLatin1(art);
    }
    void moduldateiZwischenLadenUndSpeichern() {
        QFETCH(QString, wie);
        QVERIFY(vorbereiten(Einfach));
        herstellen(m_neu[Einfach]);
        QCOMPARE(laden({vbNo}).size(), 1);
        istGeladen(true);
        QTest::qWait(2100); // the stamps of the load are settled
        const QString pfad = ordner() + Module[1];
        QByteArray anders = m_neu[Einfach][lage(Module[1])];
        const qsizetype stelle =
            anders.lastIndexOf("702") >= 0 ? anders.lastIndexOf("702") : anders.size() - 4;
        anders[stelle] = anders[stelle] == '9' ? '8' : '9';
        if (wie == QLatin1String("deleted")) {
            QVERIFY(QFile::remove(pfad));
        } else if (wie == QLatin1String("replaced")) {
            QFile f(pfad + QStringLiteral(".tmp"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(anders);
            f.close();
            QCOMPARE(::rename(QFile::encodeName(pfad + QStringLiteral(".tmp")).constData(),
                              QFile::encodeName(pfad).constData()),
                     0);
        } else {
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(pfad).constData(), &st), 0);
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QCOMPARE(f.write(anders), anders.size());
            f.close();
            const struct timespec zeiten[2] = {st.st_atim, st.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), zeiten, 0), 0);
        }
        Geaendert = 1;
        {
            ScriptedMsgBox b;
            b.answerTheRestWithDefaults();
            speichern();
        }
        QCOMPARE(Geaendert, int16_t(0));
        QVERIFY2(inhalt(Module[1]) == m_neu[Einfach][lage(Module[1])],
                 "the module file is not what the project holds");
    }
};

QTEST_MAIN(TestSpeichervorgang)
#include "test_speichervorgang.moc"
