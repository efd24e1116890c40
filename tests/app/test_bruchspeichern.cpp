// Ways to break "Anlage speichern" and the folder's lock from outside: the
// lock file deleted, replaced or turned into a folder or a link while a
// save holds it or before one begins; the project's folder reached through
// a link of its own; two programs whose projects link module files into
// each other's folder. After each, the folders hold the old or the new
// project byte for byte, nothing is left beside it, and every box is true.
//
// A second program is a copy of this process (fork) held at a chosen call
// of its save through the save's test seam.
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

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
const QStringList Module = {QStringLiteral("45280_20.lcv"), QStringLiteral("45260_61.lcv"),
                            QStringLiteral("45260_62.lcv"), QStringLiteral("45380_30.lcv"),
                            QStringLiteral("45260_63.lcv")};

QByteArray sys(const QString& pfad) {
    return QFile::encodeName(pfad);
}

// Sets or clears the flag that lets nobody, root included, remove, rename
// or change a file: what a user meets on a name he may not touch.
bool unveraenderlich(const QString& pfad, bool an) {
    const int fd = ::open(sys(pfad).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = an ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// Writes `inhalt` into the file at `pfad` as it is (same inode), as a tool
// that writes in place does.
bool inPlatz(const QString& pfad, const QByteArray& inhalt) {
    const int fd = ::open(sys(pfad).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, inhalt.constData(), size_t(inhalt.size())) == inhalt.size();
    return ::close(fd) == 0 && ok;
}

// The last change of `pfad` set to `zeit` (that of a stat).
bool zeitSetzen(const QString& pfad, const struct timespec& zeit) {
    const struct timespec t[2] = {zeit, zeit};
    return ::utimensat(AT_FDCWD, sys(pfad).constData(), t, 0) == 0;
}

// A module file's text with value 7 set to `wert` (its width kept).
QByteArray mitWert7(QByteArray text, int wert) {
    const qsizetype i = text.indexOf(";   7= "); // the third value of the second line
    if (i < 0) return {};
    text.replace(i + 7, 5, QByteArray::number(wert).rightJustified(5, ' '));
    return text;
}

QByteArray inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Something that may block on a fifo (open, read) is let go after a while,
// and tells that it had to be.
class Fifowache {
public:
    explicit Fifowache(const QString& fifo)
        : m_fifo(sys(fifo)), m_faden([this] {
              std::unique_lock<std::mutex> l(m_m);
              if (m_cv.wait_for(l, std::chrono::seconds(30), [this] { return m_fertig; })) return;
              m_musste = true;
              // A reader blocked in open() is let go by a writer; one in
              // read() by the writer closing.
              const int fd = ::open(m_fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
              if (fd >= 0) ::close(fd);
          }) {}
    ~Fifowache() { stop(); }
    // Whether something blocked on the fifo until it was let go.
    bool stop() {
        {
            std::lock_guard<std::mutex> l(m_m);
            m_fertig = true;
        }
        m_cv.notify_all();
        if (m_faden.joinable()) m_faden.join();
        return m_musste;
    }

private:
    QByteArray m_fifo;
    std::mutex m_m;
    std::condition_variable m_cv;
    bool m_fertig = false;
    std::atomic<bool> m_musste{false};
    std::thread m_faden;
};

} // namespace

class TestBruchSpeichern : public QObject, MitSpeicheranlage {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_wurzel;
    QString wurzel() const { return m_wurzel->path() + QLatin1Char('/'); }
    QString ordner() const { return wurzel() + QStringLiteral("Anlagen/"); }
    QStringList m_unveraenderlich; // their flag is cleared before the folder goes

    // Every file below the test's folder, by path; a link as "-> " and
    // where it leads, a folder as "<Ordner>".
    QMap<QString, QByteArray> stand() const {
        QMap<QString, QByteArray> d;

        std::function<void(const QString&)> lauf = [&](const QString& sub) {
            for (const QFileInfo& i :
                 QDir(wurzel() + sub)
                     .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
                const QString k = sub + i.fileName();
                if (i.isSymLink()) {
                    char ziel[4096];
                    const ssize_t n =
                        ::readlink(QFile::encodeName(i.filePath()).constData(), ziel, sizeof ziel);
                    d[k] = "-> " + QByteArray(ziel, n < 0 ? 0 : qsizetype(n));
                    continue;
                }
                if (i.isDir()) {
                    d[k] = "<Ordner>";
                    lauf(k + QLatin1Char('/'));
                    continue;
                }
                // A fifo is not opened: that would wait for a writer.
                if (!i.isFile()) {
                    d[k] = "<Sonderdatei>";
                    continue;
                }
                QFile f(i.filePath());
                d[k] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nicht lesbar>");
            }
        };
        lauf({});
        return d;
    }
    void istStand(const QMap<QString, QByteArray>& soll, const char* wie) const {
        gleicherStand(stand(), soll, wie);
    }

    // The project "A.zqv" saved in `pfad` (which ends with its separator),
    // no box shown.
    void gespeichert(const QString& pfad, const QString& datei = QStringLiteral("A.zqv")) {
        DimensionenX = DimensionenY = 10;
        neues_pult_setzen();
        anlage();
        Pfad = pfad;
        File = datei;
        ScriptedMsgBox boxen;
        w->PultSpeichernMenu->trigger();
        QCOMPARE(boxen.shown().size(), 0);
        QCOMPARE(Geaendert, int16_t(0));
    }
    QList<ShownBox> speichern(const QList<int>& antworten = {}) {
        ScriptedMsgBox boxen(antworten);
        boxen.answerTheRestWithDefaults();
        w->PultSpeichernMenu->trigger();
        return boxen.shown();
    }
    QList<ShownBox> laden(const QString& pfad, const QList<int>& antworten = {vbNo}) {
        ScriptedMsgBox boxen(antworten);
        boxen.answerTheRestWithDefaults();
        ScriptedFileDialog dialog({pfad});
        w->PultLadenMenu->trigger();
        return boxen.shown();
    }
    static QString texte(const QList<ShownBox>& b) {
        QStringList t;
        for (const ShownBox& x : b)
            t << x.text;
        return t.join(QStringLiteral(" | "));
    }
    // A whole save of the changed project, its calls counted: the number
    // of the call that puts `endung`'s new file in place (a rename, or the
    // trade of places with its old one), or of call `schritt` on `endung`.
    int umbenennenBei(const QString& endung, Speicherschritt schritt = Speicherschritt::Umbenennen) {
        int n = 0, gefunden = -1;
        setSchrittHandler([&](Speicherschritt s, const QString& pfad, const QString&) {
            const bool passt =
                s == schritt || (schritt == Speicherschritt::Umbenennen && s == Speicherschritt::Tauschen);
            if (gefunden < 0 && passt && pfad.endsWith(endung)) gefunden = n;
            ++n;
            return 0;
        });
        speichern();
        setSchrittHandler({});
        return gefunden;
    }

    // The changed project saved once, its calls counted, then the old
    // project put back on disk and the changed one in memory, unsaved, as
    // the program had it before that save: `alt` and `neu` get the folder
    // before and after it. The number of the call at `endung` (as
    // umbenennenBei finds it), negative when there is none.
    int wieVorDemSpeichern(const QString& endung, Speicherschritt schritt, QMap<QString, QByteArray>& alt,
                           QMap<QString, QByteArray>& neu) {
        alt = stand();
        aendern();
        const int halt = umbenennenBei(endung, schritt);
        neu = stand();
        herstellen(alt);
        Moduldateien_uebernehmen(ordner() + QStringLiteral("A.zqv"));
        Geaendert = 1;
        return halt;
    }
    // The save in a copy of this program, killed at its call `halt`.
    void gestopptBei(int halt) {
        ZweitesProgramm kind(w, ZweitesProgramm::Beenden, ZweitesProgramm::aufruf(halt), [this] {
            speichern();
            return 3;
        });
        QCOMPARE(kind.ende(), 0);
    }

    // The folder back to `soll`'s files (links and folders stay as they are).
    void herstellen(const QMap<QString, QByteArray>& soll) {
        for (const QString& k : stand().keys())
            if (!soll.contains(k)) QFile::remove(wurzel() + k);
        for (auto it = soll.cbegin(); it != soll.cend(); ++it) {
            if (it.value() == "<Ordner>" || it.value().startsWith("-> ")) continue;
            QFile f(wurzel() + it.key());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(it.value());
        }
    }

    // What the changed project's save leaves in a folder of its own, named
    // as in the project's folder; the folder holds the old project again.
    QMap<QString, QByteArray> neuerStand() {
        const QString ref = wurzel() + QStringLiteral("Ref/");
        if (!QDir().mkpath(ref)) return {};
        const QString pfad = Pfad;
        Pfad = ref;
        Geaendert = 1;
        speichern();
        Pfad = pfad;
        Geaendert = 1;
        QMap<QString, QByteArray> neu;
        const QMap<QString, QByteArray> r = stand();
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            if (it.key().startsWith(QStringLiteral("Ref/")))
                neu.insert(QStringLiteral("Anlagen/") + it.key().mid(4), it.value());
        QDir(ref).removeRecursively();
        return neu;
    }
    // Names of a save's own files among `d`'s.
    static QStringList resteVon(const QMap<QString, QByteArray>& d) {
        QStringList r;
        for (const QString& k : d.keys())
            if (k.endsWith(QStringLiteral(".neu")) || k.endsWith(QStringLiteral(".alt")) ||
                k.contains(QStringLiteral(".speichervorgang")))
                r << k;
        return r;
    }

    // The save killed at each call (`stoppen`), or each call failing in
    // turn, with a module file linked into another folder; see
    // verknuepftJederAufruf_data.
    void verknuepftJederAufruf(bool stoppen) {
        QFETCH(bool, platte);
        QFETCH(QString, ohneTausch);
        QTemporaryDir platteDir;
        QString dort = wurzel() + QStringLiteral("Ziel/");
        if (platte) {
            QVERIFY(platteDir.isValid());
            struct stat a {
            }, b{};
            QCOMPARE(::stat(sys(wurzel()).constData(), &a), 0);
            QCOMPARE(::stat(sys(platteDir.path()).constData(), &b), 0);
            if (a.st_dev == b.st_dev) QSKIP("The temporary folders lie on one file system.");
            dort = platteDir.path() + QStringLiteral("/Ziel/");
        }
        QVERIFY(QDir().mkpath(dort));
        const QString ohne = ohneTausch.isEmpty()                  ? QString()
                             : ohneTausch == QLatin1String("hier") ? ordner()
                                                                   : dort;
        const SchrittHandler regel = [ohne](Speicherschritt s, const QString& pfad, const QString&) {
            return s == Speicherschritt::Tauschen && !ohne.isEmpty() && pfad.startsWith(ohne) ? EINVAL : 0;
        };
        // Every file of both folders ("Dort/" for the other one).
        const auto alles = [&] {
            QMap<QString, QByteArray> d = stand();
            if (platte)
                for (const QFileInfo& i : QDir(dort).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                                   QDir::System | QDir::NoDotAndDotDot))
                    d.insert(QStringLiteral("Dort/") + i.fileName(), inhalt(i.filePath()));
            return d;
        };
        const auto zurueck = [&](const QMap<QString, QByteArray>& soll) {
            QMap<QString, QByteArray> hier = soll;
            for (auto it = hier.begin(); it != hier.end();)
                it = it.key().startsWith(QStringLiteral("Dort/")) ? hier.erase(it) : std::next(it);
            herstellen(hier);
            if (!platte) return;
            for (const QFileInfo& i : QDir(dort).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                               QDir::System | QDir::NoDotAndDotDot))
                if (!soll.contains(QStringLiteral("Dort/") + i.fileName())) QFile::remove(i.filePath());
            for (auto it = soll.cbegin(); it != soll.cend(); ++it)
                if (it.key().startsWith(QStringLiteral("Dort/"))) {
                    QFile f(dort + it.key().mid(5));
                    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    f.write(it.value());
                }
        };
        const QString link = ordner() + Module[1];
        QVERIFY(QFile::link(dort + QStringLiteral("gemeinsam.lcv"), link));
        gespeichert(ordner());
        const QMap<QString, QByteArray> alt = alles();
        QVERIFY(!inhalt(dort + QStringLiteral("gemeinsam.lcv")).isEmpty());
        aendern();
        int aufrufe = 0;
        bool getauscht = false;
        setSchrittHandler([&](Speicherschritt s, const QString& pfad, const QString& nach) {
            ++aufrufe;
            getauscht = getauscht || (s == Speicherschritt::Tauschen && regel(s, pfad, nach) == 0);
            return regel(s, pfad, nach);
        });
        QCOMPARE(speichern().size(), 0);
        setSchrittHandler({});
        QCOMPARE(Geaendert, int16_t(0));
        QCOMPARE(getauscht, true); // one of the folders trades
        const QMap<QString, QByteArray> neu = alles();
        QVERIFY(neu != alt);
        for (int halt = 0; halt < aufrufe; ++halt) {
            zurueck(alt);
            if (QTest::currentTestFailed()) return;
            DimensionenX = DimensionenY = 10;
            neues_pult_setzen();
            anlage();
            aendern();
            Pfad = ordner();
            File = QStringLiteral("A.zqv");
            Moduldateien_uebernehmen(ordner() + File);
            Geaendert = 1;
            QString box;
            if (stoppen) {
                ZweitesProgramm kind(
                    w, ZweitesProgramm::Beenden, ZweitesProgramm::aufruf(halt),
                    [this] {
                        speichern();
                        return 3;
                    },
                    regel);
                QCOMPARE(kind.ende(), 0);
            } else {
                int n = 0;
                setSchrittHandler([&](Speicherschritt s, const QString& pfad, const QString& nach) {
                    return n++ == halt ? EIO : regel(s, pfad, nach);
                });
                box = texte(speichern());
                setSchrittHandler({});
            }
            // What the save's box says the folders hold now, and after the next load.
            const bool unveraendert = box.contains(QStringLiteral("sind unverändert"));
            const bool gesichert = !stoppen && !unveraendert;
            if (unveraendert && alles() != alt) {
                qInfo().noquote() << "box:" << box;
                QFAIL(qPrintable(
                    QStringLiteral("call %1 failed: the box says the files are unchanged").arg(halt)));
            }
            const QList<ShownBox> boxen = laden(ordner() + QStringLiteral("A.zqv"), {vbNo, vbOK, vbNo, vbNo});
            const bool istNeu = XY[2][6].LNCV[7] == 702;
            const QMap<QString, QByteArray> ist = alles();
            if (ist != (istNeu ? neu : alt) || (gesichert && !istNeu) || (unveraendert && istNeu)) {
                for (auto it = ist.cbegin(); it != ist.cend(); ++it)
                    qInfo().noquote() << "  after:" << it.key() << it.value().left(30).simplified();
                qInfo().noquote() << "box of the save:" << box << "; boxes of the load:" << texte(boxen);
                QFAIL(qPrintable(QStringLiteral("call %1 of %2: the folders are not the %3 project whole, or "
                                                "not what the box said")
                                     .arg(halt)
                                     .arg(aufrufe)
                                     .arg(istNeu ? QStringLiteral("new") : QStringLiteral("old"))));
            }
            QCOMPARE(XY[9][9].ArtNr, int32_t(istNeu ? Artikel45260 : 0));
            QVERIFY(QFileInfo(link).isSymLink());
        }
    }

private slots:
    void init() {
        QVERIFY(fensterAuf());
        const QString speicher = QStringLiteral("/dev/shm");
        m_wurzel =
            QFileInfo(speicher).isDir() && QFileInfo(speicher).isWritable()
                ? std::make_unique<QTemporaryDir>(speicher + QStringLiteral("/test_bruchspeichern-XXXXXX"))
                : std::make_unique<QTemporaryDir>();
        QVERIFY(m_wurzel->isValid());
        QVERIFY(QDir().mkpath(ordner()));
    }
    void cleanup() {
        setSchrittHandler({});
        fensterZu();
        for (const QString& p : std::as_const(m_unveraenderlich))
            unveraenderlich(p, false);
        m_unveraenderlich.clear();
        m_wurzel.reset();
    }

    // While a second program is in the middle of putting its save in place,
    // something removes or replaces the folder's lock file (a user tidying
    // the folder, a sync tool). A load then must neither finish the other
    // program's save under its feet nor read its half-replaced set: once the
    // other program is done, the folder holds its new project whole and
    // nothing beside it.
    void sperrdateiWeg_data() {
        QTest::addColumn<QString>("wie");
        QTest::addColumn<int>("schritt"); // the other program is held at this call
        QTest::addColumn<QString>("endung");
        const int umbenennen = int(Speicherschritt::Umbenennen);
        const QString neu2 = Module[2] + QStringLiteral(".neu");
        QTest::newRow("deleted, other putting in place") << QStringLiteral("geloescht") << umbenennen << neu2;
        QTest::newRow("new empty file, other putting in place")
            << QStringLiteral("neu") << umbenennen << neu2;
        QTest::newRow("link to a new file, other putting in place")
            << QStringLiteral("link") << umbenennen << neu2;
        QTest::newRow("deleted, other writing")
            << QStringLiteral("geloescht") << int(Speicherschritt::Oeffnen)
            << QString(Module[3] + QStringLiteral(".neu"));
        QTest::newRow("deleted, other removing the old files")
            << QStringLiteral("geloescht") << int(Speicherschritt::Entfernen)
            << QString(Module[1] + QStringLiteral(".neu"));
    }
    void sperrdateiWeg() {
        QFETCH(QString, wie);
        QFETCH(int, schritt);
        QFETCH(QString, endung);
        gespeichert(ordner());
        QMap<QString, QByteArray> alt, neu;
        const int halt = wieVorDemSpeichern(endung, Speicherschritt(schritt), alt, neu);
        QVERIFY(halt > 0);
        if (QTest::currentTestFailed()) return;
        ZweitesProgramm anderes(w, ZweitesProgramm::Halten, ZweitesProgramm::aufruf(halt), [this] {
            const QList<ShownBox> b = speichern();
            QFile f(m_wurzel->path() + QStringLiteral("-boxen"));
            if (f.open(QIODevice::WriteOnly)) f.write(texte(b).toUtf8());
            return Geaendert == 0 ? 0 : 4;
        });
        QVERIFY(anderes.gehalten());
        // The lock is the folder's own; a file of the lock's former name
        // (as an earlier version left it) may come and go as it likes.
        const QString sperre = ordner() + QStringLiteral("Speichern.sperre");
        QFile::remove(sperre);
        if (wie == QLatin1String("neu")) {
            QFile f(sperre);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (wie == QLatin1String("link")) {
            QFile f(wurzel() + QStringLiteral("sperre-woanders"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            QVERIFY(QFile::link(wurzel() + QStringLiteral("sperre-woanders"), sperre));
        }
        const QList<ShownBox> boxen = laden(ordner() + QStringLiteral("A.zqv"));
        const int16_t wert = XY[2][6].LNCV[7];
        const bool neuesModul = XY[9][9].ArtNr != 0;
        QVERIFY(anderes.weiter());
        const int status = anderes.ende();
        qInfo().noquote() << "boxes of the load:" << texte(boxen);
        {
            QFile f(m_wurzel->path() + QStringLiteral("-boxen"));
            if (f.open(QIODevice::ReadOnly)) qInfo().noquote() << "second program's boxes:" << f.readAll();
            f.remove();
        }
        qInfo() << "second program's exit:" << status << "; loaded value" << wert << "new module"
                << neuesModul;
        const QMap<QString, QByteArray> danach = stand();
        for (auto it = danach.cbegin(); it != danach.cend(); ++it)
            qInfo().noquote() << "  after:" << it.key() << it.value().left(40).simplified();
        QVERIFY2((wert == 702) == neuesModul, "the load read a half-replaced project");
        QCOMPARE(status, 0); // the other program's save finished
        // Nothing of either save beside the new project (the lock file
        // aside, which is not the save's to judge here).
        QMap<QString, QByteArray> ist = stand();
        ist.remove(QStringLiteral("Anlagen/Speichern.sperre"));
        ist.remove(QStringLiteral("sperre-woanders"));
        QMap<QString, QByteArray> soll = neu;
        soll.remove(QStringLiteral("Anlagen/Speichern.sperre"));
        QCOMPARE(ist.keys(), soll.keys());
        for (auto it = soll.cbegin(); it != soll.cend(); ++it)
            QVERIFY2(ist.value(it.key()) == it.value(), qPrintable(it.key()));
    }

    // A folder named like the lock file an earlier version used lies in the
    // project's folder (left by a copy tool or a user). The lock is the
    // folder's own now: the save goes ahead and leaves that folder alone.
    void sperrdateiIstOrdner() {
        gespeichert(ordner());
        QVERIFY(QDir().mkdir(ordner() + QStringLiteral("Speichern.sperre")));
        aendern();
        const QList<ShownBox> boxen = speichern();
        qInfo().noquote() << "box:" << texte(boxen);
        QCOMPARE(boxen.size(), 0);
        QCOMPARE(Geaendert, int16_t(0));
        QVERIFY(QFileInfo(ordner() + QStringLiteral("Speichern.sperre")).isDir());
        QVERIFY(!QFileInfo::exists(ordner() + QStringLiteral("A.zqv.speichervorgang")));
    }

    // The lock file is a link that leads nowhere (into another folder, to a
    // name not there). Taking the lock must not create a file where the
    // link leads: a name in the folder would steer where the program writes.
    void sperrdateiLinkInsLeere() {
        gespeichert(ordner());
        QVERIFY(QDir().mkpath(wurzel() + QStringLiteral("draussen")));
        const QString ziel = wurzel() + QStringLiteral("draussen/angelegt");
        QVERIFY(QFile::link(ziel, ordner() + QStringLiteral("Speichern.sperre")));
        aendern();
        const QList<ShownBox> boxen = speichern();
        qInfo().noquote() << "boxes:" << texte(boxen);
        QVERIFY2(!QFileInfo::exists(ziel), "the lock created a file where the link leads");
    }

    // A layout kept as a folder of projects and a folder their linked files
    // lie in ("Anlagen/A.zqv" and one module file are relative links into
    // "Ziel/"). A save is killed at a call; then both folders are moved
    // together (to a stick, a new disk, a restored backup), the links still
    // leading into the moved "Ziel/". Loading the project there must find
    // the whole old or the whole new project, and nothing beside it.
    void baumVerschoben_data() {
        QTest::addColumn<QString>("endung");   // the save is killed at the rename of this new file
        QTest::addColumn<bool>("verschieben"); // else the folders stay where they are
        const std::pair<const char*, QString> stellen[] = {
            {"killed after the linked module file was put in place", Module[2] + QStringLiteral(".neu")},
            {"killed putting the linked module file in place", Module[1] + QStringLiteral(".neu")},
            {"killed putting the linked project file in place", QStringLiteral("A.zqv.neu")}};
        for (bool verschieben : {false, true})
            for (const auto& [wie, endung] : stellen)
                QTest::addRow("%s, %s", wie, verschieben ? "moved" : "in place") << endung << verschieben;
    }
    void baumVerschoben() {
        QFETCH(QString, endung);
        QFETCH(bool, verschieben);
        const bool neu = true; // every stop is after the journal said all is written
        const QString ziel = wurzel() + QStringLiteral("Ziel/");
        QVERIFY(QDir().mkpath(ziel));
        for (const QString& n : {QStringLiteral("A.zqv"), Module[1]})
            QVERIFY(QFile::link(QStringLiteral("../Ziel/") + n, ordner() + n));
        gespeichert(ordner());
        QVERIFY(QFileInfo(ordner() + Module[1]).isSymLink());
        QMap<QString, QByteArray> alt, neuStand;
        const int halt = wieVorDemSpeichern(endung, Speicherschritt::Umbenennen, alt, neuStand);
        QVERIFY(halt > 0);
        if (QTest::currentTestFailed()) return;
        gestopptBei(halt);
        if (QTest::currentTestFailed()) return;
        // Both folders move together.
        const QString vorn = verschieben ? QStringLiteral("verschoben/") : QString();
        const QString fort = wurzel() + vorn;
        if (verschieben) {
            QVERIFY(QDir().mkpath(fort));
            QVERIFY(QDir().rename(ordner(), fort + QStringLiteral("Anlagen")));
            QVERIFY(QDir().rename(ziel, fort + QStringLiteral("Ziel")));
        }
        const QList<ShownBox> boxen = laden(fort + QStringLiteral("Anlagen/A.zqv"), {vbNo, vbOK});
        qInfo().noquote() << "boxes:" << texte(boxen);
        for (const ShownBox& b : boxen)
            QVERIFY2(!b.text.contains(QStringLiteral("den Ordner nicht (mehr) gibt")),
                     "a folder that is there was told missing");
        QMap<QString, QByteArray> soll;
        for (auto it = (neu ? neuStand : alt).cbegin(); it != (neu ? neuStand : alt).cend(); ++it)
            soll.insert(vorn + it.key(), it.value());
        if (verschieben) soll.insert(QStringLiteral("verschoben"), "<Ordner>");
        QMap<QString, QByteArray> ist = stand();
        // Links are compared by where they are written to lead.
        for (auto it = ist.begin(); it != ist.end(); ++it)
            if (it.value().startsWith("-> ")) it.value() = "-> link";
        for (auto it = soll.begin(); it != soll.end(); ++it)
            if (it.value().startsWith("-> ")) it.value() = "-> link";
        for (auto it = ist.cbegin(); it != ist.cend(); ++it)
            qInfo().noquote() << "  after:" << it.key() << it.value().left(40).simplified();
        QCOMPARE(ist.keys(), soll.keys());
        for (auto it = soll.cbegin(); it != soll.cend(); ++it)
            QVERIFY2(ist.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(" differs")));
        QCOMPARE(XY[2][6].LNCV[7], int16_t(neu ? 702 : 0));
        QCOMPARE(XY[9][9].ArtNr, int32_t(neu ? Artikel45260 : 0));
    }

    // A name the save uses for its own files lies beside the project as a
    // symbolic link to another file (a shared folder, where another user
    // may leave one; a copy tool). The save writes its own file, and the
    // file the link leads to keeps its content.
    void fremdeVerknuepfungBeimSpeichern_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("a module file's new file") << QString(Module[2] + QStringLiteral(".neu"));
        QTest::newRow("a new module file's mark") << QString(Module[4] + QStringLiteral(".alt"));
        QTest::newRow("an old module file's aside name") << QString(Module[1] + QStringLiteral(".alt"));
        QTest::newRow("the journal's temporary") << QStringLiteral("A.zqv.speichervorgang.neu");
    }
    void fremdeVerknuepfungBeimSpeichern() {
        QFETCH(QString, name);
        gespeichert(ordner());
        const QString fremd = wurzel() + QStringLiteral("fremd.lcv");
        {
            QFile f(fremd);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("eine Datei eines anderen\r\n");
        }
        QVERIFY(QFile::link(fremd, ordner() + name));
        aendern();
        const QList<ShownBox> boxen = speichern();
        qInfo().noquote() << "boxes:" << texte(boxen) << "; saved:" << (Geaendert == 0);
        QFile f(fremd);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("eine Datei eines anderen\r\n"));
        for (const QString& m : Module)
            QVERIFY2(!QFileInfo(ordner() + m).isSymLink(), qPrintable(m + QStringLiteral(" became a link")));
        QVERIFY(!QFileInfo(ordner() + QStringLiteral("A.zqv.speichervorgang")).exists());
    }

    // The project's folder is opened through a link to it ("Zugang"), and a
    // module file is a link to a file in the same real folder. One program
    // alone saves and loads: no box may say another program is saving, and
    // no lock file stays behind.
    void ordnerUeberVerknuepfung() {
        gespeichert(ordner());
        // 45260_61.lcv becomes a link to the same folder's "gemeinsam.lcv".
        QVERIFY(QFile::rename(ordner() + Module[1], ordner() + QStringLiteral("gemeinsam.lcv")));
        QVERIFY(QFile::link(QStringLiteral("gemeinsam.lcv"), ordner() + Module[1]));
        QVERIFY(QFile::link(ordner(), wurzel() + QStringLiteral("Zugang")));
        const QString zugang = wurzel() + QStringLiteral("Zugang/");
        QList<ShownBox> boxen = laden(zugang + QStringLiteral("A.zqv"));
        qInfo().noquote() << "boxes of the load:" << texte(boxen);
        QCOMPARE(boxen.size(), 0);
        if (Pfad != zugang) QSKIP("The load names the folder by its real path.");
        QVERIFY2(!QFileInfo::exists(ordner() + QStringLiteral("Speichern.sperre")),
                 "the load left its lock file behind");
        aendern();
        boxen = speichern();
        qInfo().noquote() << "boxes of the save:" << texte(boxen);
        for (const ShownBox& b : boxen)
            QVERIFY2(!b.text.contains(QStringLiteral("anderes Programm")),
                     "a save alone in the folder was refused as if another program were saving");
        QCOMPARE(boxen.size(), 0);
        QCOMPARE(Geaendert, int16_t(0));
        QVERIFY(QFileInfo(ordner() + Module[1]).isSymLink());
        QVERIFY(!QFileInfo::exists(ordner() + QStringLiteral("Speichern.sperre")));
    }

    // The same layout (a module file linked within its folder), a save of
    // it killed while putting its files in place; the project is then
    // loaded through a link to its folder. The load finishes the save and
    // finds the new project whole; no box says another program is saving.
    void ordnerUeberVerknuepfungAngehalten() {
        gespeichert(ordner());
        QVERIFY(QFile::rename(ordner() + Module[1], ordner() + QStringLiteral("gemeinsam.lcv")));
        QVERIFY(QFile::link(QStringLiteral("gemeinsam.lcv"), ordner() + Module[1]));
        QMap<QString, QByteArray> alt, neu;
        const int halt =
            wieVorDemSpeichern(Module[2] + QStringLiteral(".neu"), Speicherschritt::Umbenennen, alt, neu);
        QVERIFY(halt > 0);
        if (QTest::currentTestFailed()) return;
        gestopptBei(halt);
        if (QTest::currentTestFailed()) return;
        QVERIFY(QFile::link(ordner(), wurzel() + QStringLiteral("Zugang")));
        // "Element löschen?" and any further question: No.
        const QList<ShownBox> boxen =
            laden(wurzel() + QStringLiteral("Zugang/A.zqv"), {vbNo, vbOK, vbNo, vbNo, vbNo, vbNo});
        qInfo().noquote() << "boxes of the load:" << texte(boxen);
        for (const ShownBox& b : boxen) {
            QVERIFY2(!b.text.contains(QStringLiteral("anderes Programm")),
                     "a load alone in the folder was told another program is saving");
            QVERIFY2(!b.text.contains(QStringLiteral("existiert nicht")),
                     "a file only put aside was taken for missing");
        }
        QMap<QString, QByteArray> ist = stand();
        ist.remove(QStringLiteral("Zugang"));
        QCOMPARE(ist.keys(), neu.keys());
        for (auto it = neu.cbegin(); it != neu.cend(); ++it)
            QVERIFY2(ist.value(it.key()) == it.value(), qPrintable(it.key()));
        QCOMPARE(XY[2][6].LNCV[7], int16_t(702));
    }

    // Two programs save at once: project A in folder X links a module file
    // into folder Y, project B in Y links one into X. Each is held after it
    // took its own folder's lock. Neither may hang; each either saves whole
    // or says truly that it did not, its files unchanged.
    void ueberKreuz() {
        const QString x = wurzel() + QStringLiteral("X/"), y = wurzel() + QStringLiteral("Y/");
        QVERIFY(QDir().mkpath(x) && QDir().mkpath(y));
        gespeichert(x, QStringLiteral("A.zqv"));
        // B: the same plan, its receiver 62 moved to 64 so that the files
        // differ; its 45260_61.lcv lies in X (A's 45260_62.lcv in Y).
        gespeichert(y, QStringLiteral("B.zqv"));
        QVERIFY(QFile::rename(x + Module[2], y + QStringLiteral("a62.lcv")));
        QVERIFY(QFile::link(y + QStringLiteral("a62.lcv"), x + Module[2]));
        QVERIFY(QFile::rename(y + Module[1], x + QStringLiteral("b61.lcv")));
        QVERIFY(QFile::link(x + QStringLiteral("b61.lcv"), y + Module[1]));
        const QMap<QString, QByteArray> alt = stand();
        // Each program is held at its first call after taking its own lock.
        const auto nachSperre = [](const QString& eigen) {
            return [eigen, gesperrt = false](int, Speicherschritt s, const QString& pfad) mutable {
                if (s == Speicherschritt::Sperren && pfad.startsWith(eigen)) {
                    gesperrt = true;
                    return false;
                }
                return gesperrt;
            };
        };
        const auto tun = [this](const QString& pfad, const QString& datei) {
            return [this, pfad, datei] {
                DimensionenX = DimensionenY = 10;
                neues_pult_setzen();
                anlage();
                Pfad = pfad;
                File = datei;
                Moduldateien_uebernehmen(pfad + datei);
                aendern();
                const QList<ShownBox> b = speichern();
                if (!b.isEmpty()) qInfo().noquote() << datei << "box:" << texte(b);
                return Geaendert == 0 && b.isEmpty() ? 0 : b.size() == 1 ? 6 : 7;
            };
        };
        ZweitesProgramm a(w, ZweitesProgramm::Halten, nachSperre(x), tun(x, QStringLiteral("A.zqv")));
        ZweitesProgramm b(w, ZweitesProgramm::Halten, nachSperre(y), tun(y, QStringLiteral("B.zqv")));
        QVERIFY(a.gehalten());
        QVERIFY(b.gehalten());
        QVERIFY(a.weiter());
        QVERIFY(b.weiter());
        const int sa = a.ende(), sb = b.ende();
        qInfo() << "A:" << sa << "B:" << sb << "(0 saved, 6 refused with one box)";
        QVERIFY(sa == 0 || sa == 6);
        QVERIFY(sb == 0 || sb == 6);
        // Nothing of a save beside the files.
        for (const QString& k : stand().keys())
            QVERIFY2(!k.endsWith(QStringLiteral(".neu")) && !k.endsWith(QStringLiteral(".alt")) &&
                         !k.contains(QStringLiteral(".speichervorgang")),
                     qPrintable(k));
        if (sa != 0 && sb != 0) {
            QMap<QString, QByteArray> ist = stand();
            QCOMPARE(ist.keys(), alt.keys());
            for (auto it = alt.cbegin(); it != alt.cend(); ++it)
                QVERIFY2(ist.value(it.key()) == it.value(), qPrintable(it.key()));
        }
    }

    // Something stands at a name the save writes for itself when a save
    // begins: left by another user of a shared folder, a copy tool, an
    // earlier crash. The save either saves the new project whole without a
    // box, or says it did not and leaves the old one whole; it writes no
    // file outside the folder nor into what a link there leads to, and
    // neither it nor the next load waits on a fifo.
    void etwasAmNamen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("art");
        const std::pair<const char*, QString> namen[] = {
            {"a module file's new file", Module[2] + QStringLiteral(".neu")},
            {"the project file's new file", QStringLiteral("A.zqv.neu")},
            {"a new module file's mark", Module[4] + QStringLiteral(".alt")},
            {"an old module file's aside name", Module[1] + QStringLiteral(".alt")},
            {"the project file's aside name", QStringLiteral("A.zqv.alt")},
            {"the journal's temporary", QStringLiteral("A.zqv.speichervorgang.neu")},
            {"the journal", QStringLiteral("A.zqv.speichervorgang")}};
        const char* const arten[] = {"plain file",    "link to a project file", "link to a file outside",
                                     "dangling link", "link to a folder",       "folder",
                                     "fifo",          "file nobody may remove"};
        for (const char* art : arten)
            for (const auto& [wo, name] : namen)
                QTest::addRow("%s at %s", art, wo) << name << QString::fromLatin1(art);
    }
    void etwasAmNamen() {
        QFETCH(QString, name);
        QFETCH(QString, art);
        // What the changed project's save leaves in a folder of its own.
        const QString ref = wurzel() + QStringLiteral("Ref/");
        QVERIFY(QDir().mkpath(ref));
        gespeichert(ref);
        aendern();
        QCOMPARE(speichern().size(), 0);
        QMap<QString, QByteArray> neu;
        {
            const QMap<QString, QByteArray> r = stand();
            for (auto it = r.cbegin(); it != r.cend(); ++it)
                if (it.key().startsWith(QStringLiteral("Ref/")))
                    neu.insert(QStringLiteral("Anlagen/") + it.key().mid(4), it.value());
        }
        QVERIFY(QDir(ref).removeRecursively());

        gespeichert(ordner());
        const QString draussen = wurzel() + QStringLiteral("draussen/");
        QVERIFY(QDir().mkpath(draussen));
        {
            QFile f(draussen + QStringLiteral("fremd.lcv"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("eine Datei eines anderen\r\n");
        }
        const QString p = ordner() + name;
        const auto link = [&p](const QString& ziel) {
            return ::symlink(sys(ziel).constData(), sys(p).constData()) == 0;
        };
        if (art == QLatin1String("plain file") || art == QLatin1String("file nobody may remove")) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("von niemandem\r\n");
            f.close();
            if (art == QLatin1String("file nobody may remove")) {
                if (!unveraenderlich(p, true))
                    QSKIP("This file system or user cannot make a file immutable.");
                m_unveraenderlich << p;
            }
        } else if (art == QLatin1String("link to a project file")) {
            QVERIFY(link(Module[0]));
        } else if (art == QLatin1String("link to a file outside")) {
            QVERIFY(link(draussen + QStringLiteral("fremd.lcv")));
        } else if (art == QLatin1String("dangling link")) {
            QVERIFY(link(draussen + QStringLiteral("angelegt")));
        } else if (art == QLatin1String("link to a folder")) {
            QVERIFY(link(draussen));
        } else if (art == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(p));
            QFile f(p + QStringLiteral("/drin"));
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (art == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(sys(p).constData(), 0666), 0);
        }
        const QMap<QString, QByteArray> alt = stand();
        const QString hier = QStringLiteral("Anlagen/") + name;
        // The project's own files, without what was put at the name.
        const auto projekt = [&hier](const QMap<QString, QByteArray>& d) {
            QMap<QString, QByteArray> r;
            for (auto it = d.cbegin(); it != d.cend(); ++it)
                if (it.key().startsWith(QStringLiteral("Anlagen/")) && it.key() != hier &&
                    !it.key().startsWith(hier + QLatin1Char('/')))
                    r.insert(it.key(), it.value());
            return r;
        };
        const auto ausserhalb = [](const QMap<QString, QByteArray>& d) {
            QMap<QString, QByteArray> r;
            for (auto it = d.cbegin(); it != d.cend(); ++it)
                if (!it.key().startsWith(QStringLiteral("Anlagen/"))) r.insert(it.key(), it.value());
            return r;
        };

        aendern();
        std::unique_ptr<Fifowache> wache;
        if (art == QLatin1String("fifo")) wache = std::make_unique<Fifowache>(p);
        const QList<ShownBox> boxen = speichern();
        const bool gesichert = Geaendert == 0;
        if (wache) QVERIFY2(!wache->stop(), "the save waited on the fifo");
        qInfo().noquote() << "saved:" << gesichert << "; boxes:" << texte(boxen);
        for (const ShownBox& b : boxen)
            QVERIFY2(!b.text.contains(QStringLiteral("den Ordner nicht (mehr) gibt")),
                     "a box told the project's folder missing");
        const QMap<QString, QByteArray> ist = stand();
        QCOMPARE(ausserhalb(ist), ausserhalb(alt));
        // What stands at the name is as it was, or gone.
        if (ist.contains(hier)) QCOMPARE(ist.value(hier), alt.value(hier));
        if (gesichert) {
            QCOMPARE(boxen.size(), 0);
            QCOMPARE(projekt(ist), projekt(neu));
        } else {
            // Another box may come first (a journal nobody can read).
            QVERIFY(!boxen.isEmpty());
            QVERIFY2(
                boxen.last().text.startsWith(QStringLiteral("Die Anlage A.zqv wurde nicht gespeichert: ")),
                qPrintable(boxen.last().text));
            QCOMPARE(projekt(ist), projekt(alt));
        }

        // The next load finds the project the save said it left.
        if (art == QLatin1String("fifo")) wache = std::make_unique<Fifowache>(p);
        const QList<ShownBox> geladen = laden(ordner() + QStringLiteral("A.zqv"), {vbNo, vbOK, vbNo, vbNo});
        if (wache) QVERIFY2(!wache->stop(), "the load waited on the fifo");
        qInfo().noquote() << "boxes of the load:" << texte(geladen);
        QCOMPARE(XY[2][6].LNCV[7], int16_t(gesichert ? 702 : 0));
        QCOMPARE(XY[9][9].ArtNr, int32_t(gesichert ? Artikel45260 : 0));
        QCOMPARE(ausserhalb(stand()), ausserhalb(alt));
    }

    // A module file changed by other means after a save: in place at once
    // (its size kept), in place with its date set back, a copy with its
    // date laid over it, replaced by an editor's new file, deleted and made
    // anew, changed where its link leads. Then the project is saved again,
    // the module's values changed in the program or not. The save says it
    // saved, and every file holds exactly what the program writes of its
    // model: a change by hand is never taken for what a save wrote.
    void vonHandNachDemSpeichern_data() {
        QTest::addColumn<QString>("wie");
        QTest::addColumn<bool>("programm");
        const char* const arten[] = {"in place at once",
                                     "in place, dated years back",
                                     "in place, its date put back",
                                     "cp -a of an older copy",
                                     "cp -a of a module file written with it",
                                     "an editor's new file renamed over it",
                                     "deleted and made anew",
                                     "in place where its link leads"};
        for (const char* wie : arten)
            for (bool programm : {false, true})
                QTest::addRow("%s, values %s", wie, programm ? "changed in the program" : "unchanged")
                    << QString::fromLatin1(wie) << programm;
    }
    void vonHandNachDemSpeichern() {
        QFETCH(QString, wie);
        QFETCH(bool, programm);
        const QString datei = ordner() + Module[1]; // the receiver at 3, 3
        QString ziel = datei;
        gespeichert(ordner());
        if (wie == QLatin1String("in place where its link leads")) {
            ziel = ordner() + QStringLiteral("gemeinsam.lcv");
            QVERIFY(QFile::rename(datei, ziel));
            QCOMPARE(::symlink("gemeinsam.lcv", sys(datei).constData()), 0);
            XY[3][3].LNCV[6] = 6;
            Geaendert = 1;
            QCOMPARE(speichern().size(), 0);
            QVERIFY(QFileInfo(datei).isSymLink());
        }
        const QByteArray geschrieben = inhalt(ziel);
        QVERIFY(geschrieben == mitWert7(geschrieben, XY[3][3].LNCV[7]));
        const int handWert = XY[3][3].LNCV[7] == 999 ? 998 : 999;
        QByteArray hand = mitWert7(geschrieben, handWert);
        struct stat vorher {};
        QCOMPARE(::stat(sys(ziel).constData(), &vorher), 0);
        bool stempelGleich = false; // size, date and inode as the save wrote them
        if (wie == QLatin1String("in place at once") ||
            wie == QLatin1String("in place where its link leads")) {
            QVERIFY(inPlatz(ziel, hand));
        } else if (wie == QLatin1String("in place, dated years back")) {
            QVERIFY(inPlatz(ziel, hand));
            QVERIFY(zeitSetzen(ziel, {1577836800, 0}));
        } else if (wie == QLatin1String("in place, its date put back")) {
            // As "touch -r" from a copy made before, so that tools going by
            // the date leave it alone.
            QVERIFY(inPlatz(ziel, hand));
            QVERIFY(zeitSetzen(ziel, vorher.st_mtim));
            stempelGleich = true;
        } else if (wie == QLatin1String("cp -a of an older copy")) {
            // The copy keeps the file as saved and its date; the program
            // then changes the module and saves; the copy goes back over it.
            XY[3][3].LNCV[7] = int16_t(handWert);
            Geaendert = 1;
            QCOMPARE(speichern().size(), 0);
            QCOMPARE(inhalt(ziel), mitWert7(geschrieben, handWert));
            hand = geschrieben;
            QVERIFY(inPlatz(ziel, hand));
            QVERIFY(zeitSetzen(ziel, vorher.st_mtim));
        } else if (wie == QLatin1String("cp -a of a module file written with it")) {
            // The other receiver's file, of the same size and written by the
            // same save, copied over it as "cp -a" does: in place, its date
            // taken along.
            const QString anderer = ordner() + Module[2];
            hand = inhalt(anderer);
            if (hand.size() != geschrieben.size()) QSKIP("The two receivers' files differ in size.");
            struct stat st {};
            QCOMPARE(::stat(sys(anderer).constData(), &st), 0);
            QVERIFY(inPlatz(ziel, hand));
            QVERIFY(zeitSetzen(ziel, st.st_mtim));
            stempelGleich =
                st.st_mtim.tv_sec == vorher.st_mtim.tv_sec && st.st_mtim.tv_nsec == vorher.st_mtim.tv_nsec;
            qInfo() << "same date as the file it replaced:" << stempelGleich;
        } else if (wie == QLatin1String("an editor's new file renamed over it")) {
            const QString tmp = ordner() + QStringLiteral(".45260_61.lcv.swp");
            QFile f(tmp);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(hand);
            f.close();
            QCOMPARE(::rename(sys(tmp).constData(), sys(ziel).constData()), 0);
        } else if (wie == QLatin1String("deleted and made anew")) {
            QVERIFY(QFile::remove(ziel));
            QFile f(ziel);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(hand);
        }
        QCOMPARE(inhalt(ziel).size(), geschrieben.size());
        QCOMPARE(inhalt(ziel), hand);
        if (programm) XY[3][3].LNCV[8] = 8;
        Geaendert = 1;
        const QList<ShownBox> boxen = speichern();
        qInfo().noquote() << "boxes:" << texte(boxen);
        QCOMPARE(Geaendert, int16_t(0));
        // What the program writes of its model into a folder of its own.
        const QString ref = wurzel() + QStringLiteral("Ref/");
        QVERIFY(QDir().mkpath(ref));
        Pfad = ref;
        Geaendert = 1;
        QCOMPARE(speichern().size(), 0);
        // Size, date and inode may all be as the save wrote them: the
        // status change the system keeps of every change tells it still.
        qInfo() << "size, date and inode as written:" << stempelGleich;
        QVERIFY2(inhalt(ziel) == inhalt(ref + Module[1]),
                 "the hand-changed file is not what the program holds");
        for (const QString& m : QDir(ref).entryList(QDir::Files))
            if (m != Module[1])
                QVERIFY2(inhalt(ordner() + m) == inhalt(ref + m),
                         qPrintable(m + QStringLiteral(" is not what the program holds")));
    }

    // Between the save's look at a module file and the step that puts its
    // new file in place, another hand deletes the old file, moves it away,
    // writes another file at its name, or puts a link (to a file outside
    // the folder) or a folder there. On a file system that can let two
    // files trade places and on one that cannot. The save either saves the
    // new project whole without a box, or says why it did not and leaves
    // the old one (what the other hand left at the name aside); nothing of
    // the save stays beside the files, neither after it nor after the next
    // load, and no file outside the folder changes.
    void zwischenPruefungUndTausch_data() {
        QTest::addColumn<QString>("wie");
        QTest::addColumn<bool>("tausch");
        QTest::addColumn<bool>("sichert");  // else refused, the old project kept
        QTest::addColumn<QString>("grund"); // of the refusal
        const QString fehlt = QStringLiteral("es die Datei nicht (mehr) gibt");
        const QString ordner = QStringLiteral("dort ein Ordner dieses Namens steht");
        for (bool tausch : {true, false}) {
            const char* t = tausch ? "trading places" : "put aside";
            QTest::addRow("deleted, %s", t) << QStringLiteral("geloescht") << tausch << false << fehlt;
            QTest::addRow("moved away, %s", t) << QStringLiteral("verschoben") << tausch << false << fehlt;
            QTest::addRow("another file, %s", t) << QStringLiteral("datei") << tausch << true << QString();
            QTest::addRow("link to a file outside, %s", t)
                << QStringLiteral("link") << tausch << true << QString();
            QTest::addRow("folder, %s", t) << QStringLiteral("ordner") << tausch << false << ordner;
        }
    }
    void zwischenPruefungUndTausch() {
        QFETCH(QString, wie);
        QFETCH(bool, tausch);
        QFETCH(bool, sichert);
        QFETCH(QString, grund);
        gespeichert(ordner());
        aendern();
        const QMap<QString, QByteArray> neu = neuerStand();
        const QString draussen = wurzel() + QStringLiteral("draussen/");
        QVERIFY(QDir().mkpath(draussen));
        {
            QFile f(draussen + QStringLiteral("fremd.lcv"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("eine Datei eines anderen\r\n");
        }
        const QMap<QString, QByteArray> alt = stand();
        const QString datei = ordner() + Module[1];
        const QByteArray hand = "// von Hand\r\n";
        bool getan = false;
        setSchrittHandler([&](Speicherschritt s, const QString& pfad, const QString& nach) {
            // The old file is about to trade places with its new one, or to
            // go aside.
            const bool jetzt =
                (s == Speicherschritt::Tauschen && nach == datei) ||
                (s == Speicherschritt::Umbenennen && pfad == datei && nach.endsWith(QStringLiteral(".alt")));
            if (jetzt && !getan) {
                getan = true;
                const QByteArray p = sys(datei);
                if (wie == QLatin1String("verschoben"))
                    ::rename(p.constData(), sys(draussen + Module[1]).constData());
                else
                    ::unlink(p.constData());
                if (wie == QLatin1String("datei")) {
                    QFile f(datei);
                    if (f.open(QIODevice::WriteOnly)) f.write(hand);
                } else if (wie == QLatin1String("link")) {
                    ::symlink(sys(draussen + QStringLiteral("fremd.lcv")).constData(), p.constData());
                } else if (wie == QLatin1String("ordner")) {
                    ::mkdir(p.constData(), 0777);
                    QFile f(datei + QStringLiteral("/drin"));
                    if (f.open(QIODevice::WriteOnly)) f.write(hand);
                }
            }
            return s == Speicherschritt::Tauschen && !tausch ? EINVAL : 0;
        });
        const QList<ShownBox> boxen = speichern();
        setSchrittHandler({});
        QVERIFY(getan);
        qInfo().noquote() << "boxes:" << texte(boxen);
        QMap<QString, QByteArray> ist = stand();
        // Outside the folder, only the file moved away is new.
        for (auto it = alt.cbegin(); it != alt.cend(); ++it)
            if (!it.key().startsWith(QStringLiteral("Anlagen/"))) QCOMPARE(ist.value(it.key()), it.value());
        QCOMPARE(ist.contains(QStringLiteral("draussen/") + Module[1]), wie == QLatin1String("verschoben"));
        // What the other hand left at the name, when the save kept the old project.
        QMap<QString, QByteArray> altSoll = alt;
        if (wie == QLatin1String("geloescht") || wie == QLatin1String("verschoben"))
            altSoll.remove(QStringLiteral("Anlagen/") + Module[1]);
        else if (wie == QLatin1String("ordner")) {
            altSoll[QStringLiteral("Anlagen/") + Module[1]] = "<Ordner>";
            altSoll[QStringLiteral("Anlagen/") + Module[1] + QStringLiteral("/drin")] = hand;
        }
        const auto projekt = [](const QMap<QString, QByteArray>& d) {
            QMap<QString, QByteArray> r;
            for (auto it = d.cbegin(); it != d.cend(); ++it)
                if (it.key().startsWith(QStringLiteral("Anlagen/"))) r.insert(it.key(), it.value());
            return r;
        };
        if (sichert) {
            QCOMPARE(boxen.size(), 0);
            QCOMPARE(Geaendert, int16_t(0));
            gleicherStand(projekt(ist), neu, "new");
        } else {
            QCOMPARE(boxen.size(), 1);
            QCOMPARE(
                boxen[0].text,
                QStringLiteral("Die Anlage A.zqv wurde nicht gespeichert: Die Datei %1 konnte nicht "
                               "geschrieben werden, weil %2.\r\nDie Dateien der Anlage im Ordner %3 sind "
                               "unverändert.")
                    .arg(Module[1], grund, ordner()));
            QCOMPARE(Geaendert, int16_t(1));
            gleicherStand(projekt(ist), projekt(altSoll), "old");
        }
        // The next load has nothing to finish, and a save after it can go ahead.
        const QList<ShownBox> geladen = laden(ordner() + QStringLiteral("A.zqv"), {vbNo, vbOK, vbNo, vbNo});
        qInfo().noquote() << "boxes of the load:" << texte(geladen);
        for (const ShownBox& b : geladen)
            QVERIFY2(!b.text.contains(QStringLiteral("Speichern")), qPrintable(b.text));
        ist = stand();
        QCOMPARE(resteVon(ist), QStringList());
        gleicherStand(projekt(ist), sichert ? neu : projekt(altSoll), sichert ? "new" : "old");
    }

    // A second program's save is held as a file trades places with its old
    // one, or as an old version goes; meanwhile the folder is copied as
    // "cp -a" does, or moved away (renamed). The copy is loaded at once:
    // it is finished as the original would be, unless a module file is a
    // link into a folder beside it that the held program still holds: then
    // the copy waits, and is finished by its next load. The moved folder is
    // the one the held program locked: a load there waits for it. Let go,
    // the held program finishes in the original, or, its folder gone, says
    // what it left; the next load of the moved folder finds the new project
    // whole. No load reads a half-replaced project.
    void verschobenOderKopiertBeimTausch_data() {
        QTest::addColumn<bool>("kopieren");   // else moved
        QTest::addColumn<bool>("verknuepft"); // a module file is a link into a folder beside it
        QTest::addColumn<QString>("endung");
        QTest::addColumn<int>("schritt");
        const int tausch = int(Speicherschritt::Tauschen), entfernen = int(Speicherschritt::Entfernen);
        const QString neu = QStringLiteral(".neu");
        for (bool verknuepft : {false, true})
            for (bool kopieren : {true, false}) {
                const QByteArray art =
                    QByteArray(kopieren ? "copied" : "moved") + (verknuepft ? ", a module file linked," : "");
                const char* wie = art.constData();
                QTest::addRow("%s at the first trade", wie)
                    << kopieren << verknuepft << QString(Module[0] + neu) << tausch;
                QTest::addRow("%s at a trade between", wie)
                    << kopieren << verknuepft << QString(Module[2] + neu) << tausch;
                QTest::addRow("%s at the project file's trade", wie)
                    << kopieren << verknuepft << QStringLiteral("A.zqv.neu") << tausch;
                QTest::addRow("%s at the removal of an old version", wie)
                    << kopieren << verknuepft << QString(Module[3] + neu) << entfernen;
            }
    }
    void verschobenOderKopiertBeimTausch() {
        QFETCH(bool, kopieren);
        QFETCH(QString, endung);
        QFETCH(int, schritt);
        QFETCH(bool, verknuepft);
        if (verknuepft) {
            QVERIFY(QDir().mkpath(wurzel() + QStringLiteral("Ziel")));
            QVERIFY(QFile::link(QStringLiteral("../Ziel/gemeinsam.lcv"), ordner() + Module[1]));
        }
        gespeichert(ordner());
        QMap<QString, QByteArray> alt, neu;
        const int halt = wieVorDemSpeichern(endung, Speicherschritt(schritt), alt, neu);
        QVERIFY(halt > 0);
        if (QTest::currentTestFailed()) return;
        neu.remove(QStringLiteral("Anlagen"));
        neu.remove(QStringLiteral("Ziel"));
        const QString boxenDatei = m_wurzel->path() + QStringLiteral("-boxen");
        ZweitesProgramm anderes(w, ZweitesProgramm::Halten, ZweitesProgramm::aufruf(halt), [&] {
            const QList<ShownBox> b = speichern();
            QFile f(boxenDatei);
            if (f.open(QIODevice::WriteOnly)) f.write(texte(b).toUtf8());
            return Geaendert == 0 ? 0 : 4;
        });
        QVERIFY(anderes.gehalten());
        const QString dort = wurzel() + QStringLiteral("Dort/");
        if (kopieren)
            QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), ordner(), dort}), 0);
        else
            QVERIFY(QDir().rename(ordner(), dort));
        // `d`'s files of the folder "Dort/", named as the project's.
        // (with the folder its link leads into).
        const auto vonDort = [](const QMap<QString, QByteArray>& d) {
            QMap<QString, QByteArray> r;
            for (auto it = d.cbegin(); it != d.cend(); ++it)
                if (it.key().startsWith(QStringLiteral("Dort/")))
                    r.insert(QStringLiteral("Anlagen/") + it.key().mid(5), it.value());
                else if (it.key().startsWith(QStringLiteral("Ziel/")))
                    r.insert(it.key(), it.value());
            return r;
        };
        const QMap<QString, QByteArray> gehalten = vonDort(stand());
        XY[2][6].LNCV[7] = 555; // whether the load read anything
        QList<ShownBox> boxen = laden(dort + QStringLiteral("A.zqv"), {vbNo, vbOK, vbNo, vbNo});
        qInfo().noquote() << "boxes of the load while held:" << texte(boxen);
        const int16_t wert = XY[2][6].LNCV[7];
        QVERIFY2(wert == 555 || (wert == 702) == (XY[9][9].ArtNr != 0),
                 "the load read a half-replaced project");
        if (kopieren && verknuepft) {
            // The copy's linked file is the held program's: the copy waits for it.
            QVERIFY2(texte(boxen).contains(QStringLiteral("kann noch nicht abgeschlossen werden")),
                     qPrintable(texte(boxen)));
            QCOMPARE(wert, int16_t(555));
            gleicherStand(vonDort(stand()), gehalten, "held");
        } else if (kopieren) {
            QCOMPARE(boxen.size(), 2);
            QVERIFY2(
                boxen[1].text.contains(QStringLiteral("Es ist jetzt abgeschlossen: Die Dateien der Anlage "
                                                      "sind alle vom letzten Speichern.")),
                qPrintable(boxen[1].text));
            gleicherStand(vonDort(stand()), neu, "new");
            QCOMPARE(XY[2][6].LNCV[7], int16_t(702));
        } else {
            QCOMPARE(boxen.size(), 2);
            QVERIFY2(boxen[1].text.contains(AnderesProgrammSpeichert()), qPrintable(boxen[1].text));
            gleicherStand(vonDort(stand()), gehalten, "held");
        }
        QVERIFY(anderes.weiter());
        const int status = anderes.ende();
        QString andere;
        {
            QFile f(boxenDatei);
            if (f.open(QIODevice::ReadOnly)) andere = QString::fromUtf8(f.readAll());
            f.remove();
        }
        qInfo().noquote() << "second program:" << status << andere;
        if (kopieren) {
            QCOMPARE(status, 0);
            QMap<QString, QByteArray> ist = stand();
            for (auto it = ist.begin(); it != ist.end();)
                it = it.key().startsWith(QStringLiteral("Anlagen/")) ||
                             it.key().startsWith(QStringLiteral("Ziel/"))
                         ? std::next(it)
                         : ist.erase(it);
            gleicherStand(ist, neu, "new");
            if (!verknuepft) return;
            boxen = laden(dort + QStringLiteral("A.zqv"), {vbNo, vbOK, vbNo, vbNo});
            qInfo().noquote() << "boxes of the copy's load after:" << texte(boxen);
            gleicherStand(vonDort(stand()), neu, "new");
            QCOMPARE(XY[2][6].LNCV[7], int16_t(702));
            return;
        }
        // Moved: whatever the held program's box says of the files is what
        // the next load of the moved folder finds.
        const bool fertig = status == 0;
        if (!fertig) {
            QVERIFY2(!andere.contains(QStringLiteral("unverändert")),
                     "the box says the files are unchanged, and the next load puts the new ones in place");
            QVERIFY2(andere.contains(QStringLiteral("Beim nächsten Laden der Anlage wird das Speichern "
                                                    "abgeschlossen")),
                     qPrintable(andere));
        }
        boxen = laden(dort + QStringLiteral("A.zqv"), {vbNo, vbOK, vbNo, vbNo});
        qInfo().noquote() << "boxes of the load after:" << texte(boxen);
        gleicherStand(vonDort(stand()), neu, "new");
        QCOMPARE(XY[2][6].LNCV[7], int16_t(702));
        QCOMPARE(laden(dort + QStringLiteral("A.zqv")).size(), 0);
    }

    // A module file is a symbolic link into another folder: on this file
    // system or on another one (the disk, where the test's folder lies in
    // memory). One of the two folders lies on a file system that cannot let
    // two files trade places, or neither does. The save is killed at each
    // of its calls, or each call fails in turn; the next load finds the old
    // project or the new one whole in both folders, the link still a link,
    // and nothing of the save beside either; the save's box says which.
    void verknuepftJederAufruf_data() {
        QTest::addColumn<bool>("platte");        // the link leads onto another file system
        QTest::addColumn<QString>("ohneTausch"); // the folder that cannot trade: "", "hier", "dort"
        QTest::newRow("other file system") << true << QString();
        QTest::newRow("other file system, it cannot trade") << true << QStringLiteral("dort");
        QTest::newRow("other folder, it cannot trade") << false << QStringLiteral("dort");
        QTest::newRow("other folder, this one cannot trade") << false << QStringLiteral("hier");
    }
    void verknuepftGestoppt_data() { verknuepftJederAufruf_data(); }
    void verknuepftGestoppt() { verknuepftJederAufruf(true); }
    void verknuepftScheitert_data() { verknuepftJederAufruf_data(); }
    void verknuepftScheitert() { verknuepftJederAufruf(false); }

    // A folder or a fifo stands at a module file's aside name (".alt"),
    // which a file system that can trade places no longer uses, when a save
    // is killed after putting its files in place, or its disk fails to make
    // them durable (the old versions then go to that name: a fifo there is
    // replaced, as a file would be). The next load finishes the save: the
    // new project whole, and a folder at the name left as it was.
    void etwasAmAltNamen_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("stoppen"); // else the folder's flush fails
        for (const char* art : {"folder", "fifo"})
            for (bool stoppen : {true, false})
                QTest::addRow("%s, %s", art, stoppen ? "killed" : "flush failing")
                    << QString::fromLatin1(art) << stoppen;
    }
    void etwasAmAltNamen() {
        QFETCH(QString, art);
        QFETCH(bool, stoppen);
        gespeichert(ordner());
        QMap<QString, QByteArray> alt, neu;
        // Killed as the first old version goes; the flush of the folder
        // before that fails.
        const int halt =
            wieVorDemSpeichern(Module[0] + QStringLiteral(".neu"), Speicherschritt::Entfernen, alt, neu);
        QVERIFY(halt > 0);
        if (QTest::currentTestFailed()) return;
        const QString p = ordner() + Module[1] + QStringLiteral(".alt");
        const QString hier = QStringLiteral("Anlagen/") + Module[1] + QStringLiteral(".alt");
        if (art == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(p));
            neu.insert(hier, "<Ordner>");
        } else {
            QCOMPARE(::mkfifo(sys(p).constData(), 0666), 0);
            if (stoppen) neu.insert(hier, "<Sonderdatei>");
        }
        if (stoppen) {
            ZweitesProgramm kind(w, ZweitesProgramm::Beenden, ZweitesProgramm::aufruf(halt), [this] {
                speichern();
                return 3;
            });
            QCOMPARE(kind.ende(), 0);
        } else {
            bool gesichert = false;
            setSchrittHandler([&gesichert](Speicherschritt s, const QString&, const QString& nach) {
                // The flush after the first trade of places.
                if (s == Speicherschritt::Tauschen && !nach.isEmpty()) gesichert = true;
                return s == Speicherschritt::OrdnerSichern && gesichert ? EIO : 0;
            });
            const QList<ShownBox> boxen = speichern();
            setSchrittHandler({});
            qInfo().noquote() << "box of the save:" << texte(boxen);
            QCOMPARE(boxen.size(), 1);
            QVERIFY(boxen[0].text.startsWith(
                QStringLiteral("Die Anlage A.zqv wurde gespeichert, doch nicht sicher")));
        }
        const QList<ShownBox> boxen = laden(ordner() + QStringLiteral("A.zqv"), {vbNo, vbOK, vbNo, vbNo});
        qInfo().noquote() << "boxes of the load:" << texte(boxen);
        QCOMPARE(boxen.size(), 2);
        QCOMPARE(boxen[1].text,
                 QStringLiteral("Das Speichern der Anlage A.zqv wurde unterbrochen, nachdem alle "
                                "Dateien geschrieben waren. Es ist jetzt abgeschlossen: Die "
                                "Dateien der Anlage sind alle vom letzten Speichern."));
        istStand(neu, "new");
        QCOMPARE(XY[2][6].LNCV[7], int16_t(702));
    }

    // A save killed while putting its files in place, its journal then
    // emptied or cut: the load changes nothing and lists the save's files.
    // What the help tells the user to do with them leads to the old project:
    // of a file and its ".neu", the one changed earlier is the old version,
    // whether or not the two had traded places.
    void unlesbaresJournalRat_data() {
        QTest::addColumn<QString>("endung"); // killed as this file is put in place
        QTest::addColumn<bool>("leeren");    // else cut in half
        for (bool leeren : {true, false}) {
            const char* wie = leeren ? "emptied" : "cut";
            QTest::addRow("%s, at a trade between", wie)
                << QString(Module[2] + QStringLiteral(".neu")) << leeren;
            QTest::addRow("%s, at the project file's trade", wie) << QStringLiteral("A.zqv.neu") << leeren;
        }
    }
    void unlesbaresJournalRat() {
        QFETCH(QString, endung);
        QFETCH(bool, leeren);
        gespeichert(ordner());
        QMap<QString, QByteArray> alt, neu;
        const int halt = wieVorDemSpeichern(endung, Speicherschritt::Umbenennen, alt, neu);
        QVERIFY(halt > 0);
        if (QTest::currentTestFailed()) return;
        gestopptBei(halt);
        if (QTest::currentTestFailed()) return;
        const QString journal = ordner() + QStringLiteral("A.zqv.speichervorgang");
        {
            QFile j(journal);
            QVERIFY(j.open(QIODevice::ReadWrite));
            QVERIFY(j.resize(leeren ? 0 : j.size() / 2));
        }
        const QMap<QString, QByteArray> vorher = stand();
        const QList<ShownBox> boxen = laden(ordner() + QStringLiteral("A.zqv"), {vbNo, vbOK, vbNo, vbNo});
        qInfo().noquote() << "boxes of the load:" << texte(boxen);
        istStand(vorher, "untouched");
        QString liste;
        for (const ShownBox& b : boxen)
            if (b.text.startsWith(QStringLiteral("Im Ordner liegt ein unterbrochenes Speichern")))
                liste = b.text;
        QVERIFY(!liste.isEmpty());
        int getauscht = 0;
        for (const QString& k : vorher.keys()) {
            if (!k.endsWith(QStringLiteral(".neu")) && !k.endsWith(QStringLiteral(".alt"))) continue;
            QVERIFY2(liste.contains(k.mid(8)), qPrintable(k + QStringLiteral(" is not listed")));
            const QString datei = k.chopped(4);
            if (k.endsWith(QStringLiteral(".alt"))) {
                // An empty one: there was no file before.
                QVERIFY(vorher.value(k).isEmpty() && !alt.contains(datei));
                QVERIFY(QFile::remove(wurzel() + k) && QFile::remove(wurzel() + datei));
                continue;
            }
            // A ".neu" alone is the new version.
            if (!vorher.contains(datei)) {
                QCOMPARE(vorher.value(k), neu.value(datei));
                QVERIFY(QFile::remove(wurzel() + k));
                continue;
            }
            struct stat a {
            }, b{};
            QCOMPARE(::stat(sys(wurzel() + datei).constData(), &a), 0);
            QCOMPARE(::stat(sys(wurzel() + k).constData(), &b), 0);
            const bool neuFrueher =
                b.st_mtim.tv_sec < a.st_mtim.tv_sec ||
                (b.st_mtim.tv_sec == a.st_mtim.tv_sec && b.st_mtim.tv_nsec < a.st_mtim.tv_nsec);
            // The help's advice: the one changed earlier is the old version.
            QCOMPARE(vorher.value(neuFrueher ? k : datei), alt.value(datei));
            QCOMPARE(vorher.value(neuFrueher ? datei : k), neu.value(datei));
            getauscht += neuFrueher ? 1 : 0;
            // Put right by hand as the help says: the old version in place.
            if (neuFrueher)
                QCOMPARE(::rename(sys(wurzel() + k).constData(), sys(wurzel() + datei).constData()), 0);
            else
                QVERIFY(QFile::remove(wurzel() + k));
        }
        QVERIFY(getauscht > 0); // some had traded places
        QVERIFY(QFile::remove(journal));
        istStand(alt, "old");
    }

    // A save killed while its files trade places; the next load cannot
    // finish it (the folder takes no change now, or its disk fails to make
    // it durable). Its box tells where the versions not in place lie; it
    // must not call ".neu" the new versions where an old one that traded
    // places lies under that name. A later load finishes the save.
    void unvollendetWoLiegen_data() {
        QTest::addColumn<int>("fehler"); // of every change of a name, or of the folder's flush
        QTest::addColumn<bool>("sichern");
        QTest::newRow("folder takes no change") << int(EACCES) << false;
        QTest::newRow("flush of the folder failing") << int(EIO) << true;
    }
    void unvollendetWoLiegen() {
        QFETCH(int, fehler);
        QFETCH(bool, sichern);
        gespeichert(ordner());
        QMap<QString, QByteArray> alt, neu;
        const int halt =
            wieVorDemSpeichern(Module[2] + QStringLiteral(".neu"), Speicherschritt::Umbenennen, alt, neu);
        QVERIFY(halt > 0);
        if (QTest::currentTestFailed()) return;
        gestopptBei(halt);
        if (QTest::currentTestFailed()) return;
        setSchrittHandler([fehler, sichern](Speicherschritt s, const QString&, const QString&) {
            if (sichern) return s == Speicherschritt::OrdnerSichern ? fehler : 0;
            return s == Speicherschritt::Umbenennen || s == Speicherschritt::Tauschen ||
                           s == Speicherschritt::Entfernen || s == Speicherschritt::Oeffnen
                       ? fehler
                       : 0;
        });
        QList<ShownBox> boxen = laden(ordner() + QStringLiteral("A.zqv"), {vbNo, vbOK, vbNo, vbNo});
        setSchrittHandler({});
        QString text;
        for (const ShownBox& b : boxen)
            if (b.text.contains(QStringLiteral("kann noch nicht abgeschlossen werden"))) text = b.text;
        qInfo().noquote() << "box:" << text;
        QVERIFY(!text.isEmpty());
        // Where the box says the new versions lie, they lie.
        const QMap<QString, QByteArray> ist = stand();
        int alteNeben = 0;
        for (auto it = ist.cbegin(); it != ist.cend(); ++it)
            if (it.key().endsWith(QStringLiteral(".neu")) && it.value() == alt.value(it.key().chopped(4)))
                ++alteNeben;
        QVERIFY(alteNeben > 0); // old versions that traded places lie under ".neu"
        QVERIFY2(!text.contains(QStringLiteral("Die neuen Fassungen liegen mit der Endung \".neu\"")),
                 "the box calls the old versions beside the new ones the new ones");
        boxen = laden(ordner() + QStringLiteral("A.zqv"), {vbNo, vbOK, vbNo, vbNo});
        istStand(neu, "new");
        QCOMPARE(XY[2][6].LNCV[7], int16_t(702));
    }

    // A project file whose name takes 250 or 255 bytes in characters of two,
    // three and four bytes: the names of the save's own files beside it are
    // longer than the system allows and are shortened. The save is stopped
    // at each of its calls in turn; the next load finds the old project or
    // the new one whole, and nothing of the save beside it.
    void langerNameAngehalten_data() {
        QTest::addColumn<QString>("datei");
        const auto name = [](const QString& zeichen, int bytes) {
            const int je = int(sys(zeichen).size());
            QString n;
            int b = 4; // ".zqv"
            while (b + je <= bytes) {
                n += zeichen;
                b += je;
            }
            return n + QString(bytes - b, QLatin1Char('x')) + QStringLiteral(".zqv");
        };
        const QString ae = QStringLiteral("ä"), euro = QStringLiteral("€");
        const QString notenschluessel = QString::fromUcs4(U"\U0001D11E");
        QTest::newRow("ä, € and outside the BMP, 255 bytes") << name(ae + euro + notenschluessel, 255);
        // The names beside it fit, the journal's do not.
        QTest::newRow("outside the BMP, 250 bytes") << name(notenschluessel, 250);
    }
    void langerNameAngehalten() {
        QFETCH(QString, datei);
        QVERIFY(sys(datei).size() >= 250 && sys(datei).size() <= 255);
        gespeichert(ordner(), datei);
        const QMap<QString, QByteArray> alt = stand();
        aendern();
        int aufrufe = 0;
        setSchrittHandler([&aufrufe](Speicherschritt, const QString&, const QString&) {
            ++aufrufe;
            return 0;
        });
        QCOMPARE(speichern().size(), 0);
        setSchrittHandler({});
        QCOMPARE(Geaendert, int16_t(0));
        const QMap<QString, QByteArray> neu = stand();
        QVERIFY(aufrufe > 10);
        for (int halt = 0; halt < aufrufe; ++halt) {
            herstellen(alt);
            DimensionenX = DimensionenY = 10;
            neues_pult_setzen();
            anlage();
            aendern();
            Pfad = ordner();
            File = datei;
            Moduldateien_uebernehmen(ordner() + datei);
            Geaendert = 1;
            {
                ZweitesProgramm kind(w, ZweitesProgramm::Beenden, ZweitesProgramm::aufruf(halt), [this] {
                    speichern();
                    return 3;
                });
                QCOMPARE(kind.ende(), 0);
            }
            const QList<ShownBox> boxen = laden(ordner() + datei, {vbNo, vbOK, vbNo, vbNo});
            const bool istNeu = XY[2][6].LNCV[7] == 702;
            const QMap<QString, QByteArray> ist = stand();
            const QMap<QString, QByteArray>& soll = istNeu ? neu : alt;
            if (ist.keys() != soll.keys() || ist != soll) {
                for (auto it = ist.cbegin(); it != ist.cend(); ++it)
                    qInfo().noquote()
                        << "  after:" << it.key() << sys(it.key()).size() << it.value().left(30).simplified();
                qInfo().noquote() << "boxes:" << texte(boxen);
                QFAIL(qPrintable(
                    QStringLiteral("stopped at call %1 of %2: the folder is not the %3 project whole")
                        .arg(halt)
                        .arg(aufrufe)
                        .arg(istNeu ? QStringLiteral("new") : QStringLiteral("old"))));
            }
            QCOMPARE(XY[9][9].ArtNr, int32_t(istNeu ? Artikel45260 : 0));
            QCOMPARE(File, datei);
        }
    }
};

QTEST_MAIN(TestBruchSpeichern)
#include "test_bruchspeichern.moc"
