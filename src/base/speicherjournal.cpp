#include "base/speicherjournal.h"

#include "base/nebenlaeufig.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <vector>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {
SchrittHandler& schrittHandler() {
    static SchrittHandler h;
    return h;
}

int schritt(Speicherschritt s, const QString& pfad, const QString& nach = {}) {
    return schrittHandler() ? schrittHandler()(s, pfad, nach) : 0;
}

QByteArray sysName(const QString& pfad) {
    return QFile::encodeName(pfad);
}

int schreiben(int fd, const QString& pfad, const QByteArray& inhalt) {
    if (const int f = schritt(Speicherschritt::Schreiben, pfad)) return f;
    if (const SchreibHandler& h = aktuellerSchreibHandler()) {
        // Opened by its name, so that the handler sees which file it writes.
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return EIO;
        errno = 0;
        const int fehler = h(f, inhalt) == inhalt.size() ? 0 : errno != 0 ? errno : ENOSPC;
        f.close();
        return fehler;
    }
    const char* p = inhalt.constData();
    qint64 rest = inhalt.size();
    while (rest > 0) {
        const ssize_t n = ::write(fd, p, size_t(rest));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        p += n;
        rest -= n;
    }
    return 0;
}

QByteArray kodiert(const QString& s) {
    return QFile::encodeName(s).toPercentEncoding();
}

QString dekodiert(const QByteArray& b) {
    return QFile::decodeName(QByteArray::fromPercentEncoding(b));
}

QByteArray pruefsumme(const QByteArray& text) {
    return QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex();
}

// A plain name inside the folder.
bool einfach(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

// A full path the system would take as it is: absolute, without "." or
// ".." steps.
bool vollerPfad(const QString& pfad) {
    if (!pfad.startsWith(QLatin1Char('/')) || pfad.contains(QChar(0))) return false;
    const QStringList teile = pfad.mid(1).split(QLatin1Char('/'));
    for (const QString& t : teile)
        if (t.isEmpty() || t == QLatin1String(".") || t == QLatin1String("..")) return false;
    return true;
}

// One journal is far below this; a larger file is no journal.
constexpr qint64 JournalMax = 64 * 1024 * 1024;
} // namespace

SchrittHandler setSchrittHandler(SchrittHandler h) {
    SchrittHandler alt = std::move(schrittHandler());
    schrittHandler() = std::move(h);
    return alt;
}

Dateistempel DateistempelAus(const struct stat& st) {
    Dateistempel s;
    s.da = true;
    s.groesse = st.st_size;
    s.zeit = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.status = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    s.knoten = st.st_ino;
    s.geraet = st.st_dev;
    s.modus = st.st_mode;
    s.besitzer = st.st_uid;
    s.gruppe = st.st_gid;
    return s;
}

Dateistempel DateistempelVon(const QString& pfad) {
    struct stat st {};
    if (::stat(sysName(pfad).constData(), &st) != 0) return {};
    return DateistempelAus(st);
}

namespace speicherjournal {

int pruefen(const QString& pfad, Dateistempel& s) {
    s = {};
    if (const int f = schritt(Speicherschritt::Pruefen, pfad)) return f;
    struct stat st {};
    if (::lstat(sysName(pfad).constData(), &st) != 0) return errno == ENOENT ? 0 : errno;
    s = DateistempelAus(st);
    return 0;
}

int zugriff(const QString& pfad) {
    if (const int f = schritt(Speicherschritt::Pruefen, pfad)) return f;
    return ::access(sysName(pfad).constData(), W_OK) == 0 ? 0 : errno;
}

QString ordnerVon(const QString& pfad) {
    return pfad.left(pfad.lastIndexOf(QLatin1Char('/')) + 1);
}

int aufloesen(const QString& pfad, QString& echt, bool& verknuepft, Dateistempel* stempel) {
    echt = pfad;
    verknuepft = false;
    for (int schritte = 0; schritte < 40; ++schritte) {
        Dateistempel s;
        if (const int f = pruefen(echt, s)) return f;
        if (stempel) *stempel = s;
        if (!s.da || !S_ISLNK(s.modus)) return 0;
        verknuepft = true;
        if (const int f = schritt(Speicherschritt::Pruefen, echt)) return f;
        char puffer[PATH_MAX];
        const ssize_t n = ::readlink(sysName(echt).constData(), puffer, sizeof puffer);
        if (n < 0) return errno;
        if (size_t(n) >= sizeof puffer) return ENAMETOOLONG;
        QString ziel = QFile::decodeName(QByteArray(puffer, qsizetype(n)));
        if (!ziel.startsWith(QLatin1Char('/'))) ziel = ordnerVon(echt) + ziel;
        // Its folder as the system names it, so that a ".." after a link in
        // the path goes where the system goes.
        const qsizetype schnitt = ziel.lastIndexOf(QLatin1Char('/'));
        const QString datei = ziel.mid(schnitt + 1);
        if (!einfach(datei)) return EISDIR;
        const QString ordner = ziel.left(schnitt + 1);
        if (const int f = schritt(Speicherschritt::Pruefen, ordner)) return f;
        char* wirklich = ::realpath(sysName(ordner).constData(), nullptr);
        if (!wirklich) return errno;
        QString o = QFile::decodeName(wirklich);
        std::free(wirklich);
        if (!o.endsWith(QLatin1Char('/'))) o += QLatin1Char('/');
        echt = o + datei;
    }
    return ELOOP;
}

int lesen(const QString& pfad, bool& da, QByteArray& inhalt, Eintrag* e) {
    da = false;
    inhalt.clear();
    if (const int f = schritt(Speicherschritt::Lesen, pfad)) return f;
    // Without waiting: a fifo standing at the name is refused, not waited for.
    const int fd = ::open(sysName(pfad).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? 0 : errno;
    struct stat st {};
    int fehler = ::fstat(fd, &st) == 0 ? 0 : errno;
    if (fehler == 0 && !S_ISREG(st.st_mode)) fehler = EISDIR;
    if (fehler == 0) {
        inhalt.resize(qsizetype(st.st_size));
        qsizetype n = 0;
        for (;;) {
            if (n == inhalt.size()) inhalt.resize(n + 4096); // grown since
            const ssize_t r = ::read(fd, inhalt.data() + n, size_t(inhalt.size() - n));
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) {
                fehler = errno;
                break;
            }
            if (r == 0) break;
            n += r;
        }
        inhalt.resize(n);
    }
    if (fehler == 0 && e) {
        e->stempel = DateistempelAus(st);
        e->gruppe = st.st_gid;
        e->verweise = unsigned(st.st_nlink);
        e->attribute.clear();
        // Every extended attribute (the ACL among them) goes with the content.
        QByteArray namen(1024, Qt::Uninitialized);
        ssize_t l = ::flistxattr(fd, namen.data(), size_t(namen.size()));
        if (l < 0 && errno == ERANGE) {
            const ssize_t noetig = ::flistxattr(fd, nullptr, 0);
            if (noetig > 0) {
                namen.resize(noetig);
                l = ::flistxattr(fd, namen.data(), size_t(namen.size()));
            }
        }
        for (const QByteArray& n : namen.left(l < 0 ? 0 : qsizetype(l)).split('\0')) {
            if (n.isEmpty()) continue;
            const ssize_t g = ::fgetxattr(fd, n.constData(), nullptr, 0);
            if (g < 0) continue;
            QByteArray wert(qsizetype(g), Qt::Uninitialized);
            const ssize_t w = ::fgetxattr(fd, n.constData(), wert.data(), size_t(wert.size()));
            if (w >= 0) e->attribute.append({n, wert.left(qsizetype(w))});
        }
    }
    ::close(fd);
    if (fehler == 0) da = true;
    return fehler;
}

int anlegen(const QString& pfad, const QByteArray& inhalt, const Eintrag* vorbild) {
    if (const int f = schritt(Speicherschritt::Oeffnen, pfad)) return f;
    const QByteArray name = sysName(pfad);
    // Whatever stands at the name goes first, and the file is made anew
    // there: a link left under a name the save writes (by another user of
    // a shared folder, a copy tool) must not steer its content into the
    // file the link leads to.
    // Mostly nothing stands there: the name is only cleared when it is taken.
    constexpr int Neu = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(name.constData(), Neu, 0666);
    if (fd < 0 && errno == EEXIST) {
        if (::unlink(name.constData()) != 0 && errno != ENOENT) return errno;
        fd = ::open(name.constData(), Neu, 0666);
    }
    if (fd < 0) return errno;
    // What others may do with the old file stays: its group where the user
    // may give it, its mode, then its extended attributes (an ACL among
    // them sets the mode's group bits as it had them). A file system that
    // keeps none of these (a FAT stick) is no reason to fail the save.
    // Only what the new file does not have already is set.
    if (vorbild && vorbild->vorherDa &&
        (vorbild->gruppeSetzen || vorbild->modusSetzen || !vorbild->attribute.isEmpty()) &&
        schritt(Speicherschritt::Rechte, pfad) == 0) {
        if (vorbild->gruppeSetzen) ::fchown(fd, uid_t(-1), gid_t(vorbild->gruppe));
        if (vorbild->modusSetzen) ::fchmod(fd, mode_t(vorbild->stempel.modus & 07777));
        for (const Attribut& a : vorbild->attribute)
            ::fsetxattr(fd, a.first.constData(), a.second.constData(), size_t(a.second.size()), 0);
    }
    int fehler = inhalt.isEmpty() ? 0 : schreiben(fd, pfad, inhalt);
    const int zu = schritt(Speicherschritt::Schliessen, pfad);
    if (::close(fd) != 0 && fehler == 0) fehler = errno;
    if (fehler == 0) fehler = zu;
    if (fehler != 0) entfernen(pfad);
    return fehler;
}

namespace {
// The process's file mask, read where the system tells it without
// changing it (setting it and back would let another thread's file get
// the wrong mode in between).
unsigned maske() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& zeile : status.readAll().split('\n'))
            if (zeile.startsWith("Umask:")) {
                bool ok = false;
                const unsigned m = zeile.mid(6).trimmed().toUInt(&ok, 8);
                if (ok) return m;
            }
    return 07777; // unknown: no mode is taken for the new file's own
}
} // namespace

Neuanlage neuanlageIn(const QString& ordner) {
    Neuanlage n;
    n.modus = 0666 & ~maske();
    n.gruppe = unsigned(::getegid());
    struct stat st {};
    const QByteArray name = sysName(ordner);
    if (::stat(name.constData(), &st) == 0 && (st.st_mode & S_ISGID) != 0) n.gruppe = st.st_gid;
    n.zugriffsliste = ::getxattr(name.constData(), "system.posix_acl_default", nullptr, 0) >= 0;
    return n;
}

int umbenennen(const QString& von, const QString& nach) {
    if (const int f = schritt(Speicherschritt::Umbenennen, von, nach)) return f;
    return ::rename(sysName(von).constData(), sysName(nach).constData()) == 0 ? 0 : errno;
}

int tauschen(const QString& von, const QString& nach) {
    if (const int f = schritt(Speicherschritt::Tauschen, von, nach)) return f;
    return ::renameat2(AT_FDCWD, sysName(von).constData(), AT_FDCWD, sysName(nach).constData(),
                       RENAME_EXCHANGE) == 0
               ? 0
               : errno;
}

bool tauschenUnbekannt(int fehler) {
    return fehler == EINVAL || fehler == ENOSYS || fehler == EOPNOTSUPP;
}

int entfernen(const QString& pfad) {
    if (const int f = schritt(Speicherschritt::Entfernen, pfad)) return f;
    return ::unlink(sysName(pfad).constData()) == 0 || errno == ENOENT ? 0 : errno;
}

void nebeneinander(qsizetype anzahl, qsizetype faeden, const std::function<void(qsizetype)>& tun) {
    Parallel(anzahl, tun, faeden - 1);
}

bool alleEntfernen(const QStringList& pfade) {
    // Each removal of a file that was on the disk waits for the disk to
    // free its blocks, and a large save removes hundreds of old files: they
    // go side by side. A test seam sees the calls one by one, in their order.
    std::atomic<bool> alle{true};
    nebeneinander(pfade.size(), schrittHandler() ? 1 : std::min<qsizetype>(4, pfade.size() / 64),
                  [&](qsizetype i) {
                      if (entfernen(pfade[i]) != 0) alle.store(false, std::memory_order_relaxed);
                  });
    return alle.load();
}

namespace {
// fsync or syncfs of folder `ordner`.
int ordnerAufruf(Speicherschritt s, const QString& ordner, int (*aufruf)(int)) {
    if (const int f = schritt(s, ordner)) return f;
    const int fd = ::open(sysName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int f = aufruf(fd) == 0 ? 0 : errno;
    ::close(fd);
    return f;
}
} // namespace

int dateisystemSichern(const QString& ordner) {
    return ordnerAufruf(Speicherschritt::Sichern, ordner, ::syncfs);
}

int ordnerSichern(const QString& ordner) {
    return ordnerAufruf(Speicherschritt::OrdnerSichern, ordner, ::fsync);
}

int dateiSichern(const QString& pfad) {
    if (const int f = schritt(Speicherschritt::DateiSichern, pfad)) return f;
    const int fd = ::open(sysName(pfad).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno;
    const int f = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return f;
}

int auflisten(const QString& ordner, QList<Name>& namen) {
    return auflisten(ordner, namen, nullptr);
}

int auflisten(const QString& ordner, QList<Name>& namen, bool (*nimmt)(const char* name, bool verknuepft)) {
    namen.clear();
    if (const int f = schritt(Speicherschritt::Auflisten, ordner)) return f;
    DIR* d = ::opendir(sysName(ordner).constData());
    if (!d) return errno;
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        QString n;
        bool link = e->d_type == DT_LNK;
        if (e->d_type == DT_UNKNOWN) {
            n = QFile::decodeName(e->d_name);
            struct stat st {};
            link = ::lstat(sysName(ordner + n).constData(), &st) == 0 && S_ISLNK(st.st_mode);
        }
        if (nimmt && !nimmt(e->d_name, link)) continue;
        namen.append({n.isNull() ? QFile::decodeName(e->d_name) : n, link});
    }
    ::closedir(d);
    return 0;
}

QByteArray summe(const QByteArray& inhalt) {
    // 128 bits tell any two contents apart that a folder will ever hold,
    // and keep the journal of a large project small.
    return QCryptographicHash::hash(inhalt, QCryptographicHash::Sha1).toHex().left(32);
}

QByteArray journalEintraege(const QList<Eintrag>& eintraege) {
    QByteArray t;
    for (const Eintrag& e : eintraege) {
        t += "Datei: " + kodiert(e.name) + '\n';
        if (e.verknuepft) t += "Ziel: " + kodiert(e.pfad) + '\n';
        t += "Vorher: " + (e.vorherDa ? e.vorher : QByteArray("keine")) + '\n';
        t += "Nachher: " + e.nachher + '\n';
    }
    return t;
}

QByteArray journalText(const QByteArray& zustand, const QString& anlage, const QByteArray& eintraege) {
    const QByteArray t =
        "Speichervorgang: " + zustand + '\n' + "Anlage: " + kodiert(anlage) + '\n' + eintraege;
    return t + "Pruefsumme: " + pruefsumme(t) + '\n';
}

QByteArray journalText(const QByteArray& zustand, const QString& anlage, const QList<Eintrag>& eintraege) {
    return journalText(zustand, anlage, journalEintraege(eintraege));
}

Journal journalLesen(const QString& ordner, const QString& pfad) {
    Journal j;
    if ((j.fehler = schritt(Speicherschritt::Lesen, pfad)) != 0) return j;
    // Only a plain file can be a journal: whatever else stands at the name
    // (a fifo, a device a link leads to) is not opened to wait on or read
    // without end.
    const int fd = ::open(sysName(pfad).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        j.fehler = errno;
        return j;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > JournalMax) {
        j.fehler = S_ISDIR(st.st_mode) ? EISDIR : 0;
        ::close(fd);
        return j;
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        j.fehler = EIO;
        return j;
    }
    const QByteArray t = f.readAll();
    static const QByteArray SummeSchluessel = "Pruefsumme: ";
    const qsizetype ende = t.lastIndexOf('\n', t.size() - 2) + 1; // the start of the last line
    if (!t.endsWith('\n') || t.mid(ende, SummeSchluessel.size()) != SummeSchluessel) return j;
    const QByteArray text = t.left(ende);
    if (t.mid(ende + SummeSchluessel.size()).chopped(1) != pruefsumme(text)) return j;
    QList<QByteArray> zeilen = text.split('\n');
    zeilen.removeLast(); // after the last line end
    if (zeilen.size() < 2 || !zeilen[0].startsWith("Speichervorgang: ") || !zeilen[1].startsWith("Anlage: "))
        return j;
    j.zustand = zeilen[0].mid(17);
    if (j.zustand != Vorbereitet && j.zustand != Bereit && j.zustand != Verwerfen && j.zustand != Fertig)
        return j;
    j.anlage = dekodiert(zeilen[1].mid(8));
    if (!einfach(j.anlage)) return j;
    const auto istSumme = [](const QByteArray& b) {
        return b.size() == 32 && std::all_of(b.cbegin(), b.cend(), [](char c) {
                   return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
               });
    };
    for (qsizetype i = 2; i < zeilen.size(); ++i) {
        if (!zeilen[i].startsWith("Datei: ")) return j;
        Eintrag e;
        e.name = dekodiert(zeilen[i].mid(7));
        if (!einfach(e.name)) return j;
        e.pfad = ordner + e.name;
        if (i + 1 < zeilen.size() && zeilen[i + 1].startsWith("Ziel: ")) {
            e.pfad = dekodiert(zeilen[++i].mid(6));
            e.verknuepft = true;
            if (!vollerPfad(e.pfad)) return j;
        }
        if (++i >= zeilen.size() || !zeilen[i].startsWith("Vorher: ")) return j;
        const QByteArray vorher = zeilen[i].mid(8);
        if (vorher != "keine") {
            if (!istSumme(vorher)) return j;
            e.vorherDa = true;
            e.vorher = vorher;
        }
        if (++i >= zeilen.size() || !zeilen[i].startsWith("Nachher: ")) return j;
        e.nachher = zeilen[i].mid(9);
        if (!istSumme(e.nachher)) return j;
        j.eintraege << e;
    }
    j.lesbar = true;
    return j;
}

int journalSetzen(const QString& ordner, const QString& name, const QByteArray& zustand,
                  const QList<Eintrag>& eintraege) {
    const QString journal = journalVon(ordner, name), neu = journalNeuVon(ordner, name);
    if (const int f = anlegen(neu, journalText(zustand, name, eintraege))) return f;
    const int f = umbenennen(neu, journal);
    if (f != 0) entfernen(neu);
    return f;
}

QString grundVon(int fehler, const QString& pfad) {
    if (fehler == ENOENT) {
        Dateistempel s;
        if (pruefen(ordnerVon(pfad), s) == 0 && s.da && S_ISDIR(s.modus))
            return QStringLiteral("es die Datei nicht (mehr) gibt");
    }
    return SchreibGrund(fehler);
}

QString beiName(const QString& name, const QString& endung) {
    constexpr qsizetype Grenze = 255;
    const QString ganz = name + endung;
    // No UTF-16 unit takes more than three bytes in the system's names.
    if (3 * ganz.size() <= Grenze || sysName(ganz).size() <= Grenze) return ganz;
    const QByteArray hash =
        QCryptographicHash::hash(sysName(name), QCryptographicHash::Sha256).toHex().left(16);
    const qsizetype platz = Grenze - sysName(endung).size() - 1 - hash.size();
    QString vorn = name;
    while (!vorn.isEmpty() && sysName(vorn).size() > platz)
        vorn.chop(vorn.size() >= 2 && vorn.back().isLowSurrogate() ? 2 : 1);
    return vorn + QLatin1Char('~') + QLatin1String(hash) + endung;
}

namespace {
QString daneben(const QString& pfad, const QString& endung) {
    const QString o = ordnerVon(pfad);
    return o + beiName(pfad.mid(o.size()), endung);
}
} // namespace

QString neuVon(const QString& pfad) {
    return daneben(pfad, NeuEndung);
}

QString altVon(const QString& pfad) {
    return daneben(pfad, AltEndung);
}

QString journalVon(const QString& ordner, const QString& name) {
    return ordner + beiName(name, JournalEndung);
}

QString journalNeuVon(const QString& ordner, const QString& name) {
    return ordner + beiName(name, JournalEndung + NeuEndung);
}

} // namespace speicherjournal

// ---- the lock --------------------------------------------------------------

namespace {
// A folder as the system knows it: reached by any path (a link to it, a
// stick mounted elsewhere), it is the same folder.
using Ordnerkennung = std::pair<quint64, quint64>; // device, inode

bool kennungVon(const QString& ordner, Ordnerkennung& k) {
    struct stat st {};
    if (::stat(sysName(ordner).constData(), &st) != 0) return false;
    k = {quint64(st.st_dev), quint64(st.st_ino)};
    return true;
}

// The locks this program holds, by their folder: taken again, they are the
// same lock (a second open and flock would wait for this program itself).
struct GehalteneSperre {
    int fd = -1;
    bool exklusiv = false;
    int anzahl = 0;
};
QHash<Ordnerkennung, GehalteneSperre>& gehaltene() {
    static QHash<Ordnerkennung, GehalteneSperre> h;
    return h;
}
} // namespace

Speichersperre::Speichersperre(const QString& ordner, bool lesen) : m_ordner(ordner) {
    nehmen(lesen);
    // A disk mounted read-only: nobody can be writing there.
    if (m_fehler != 0) {
        struct statvfs fs {};
        m_nurLesbar = m_fehler == EROFS ||
                      (::statvfs(sysName(ordner).constData(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0);
    }
}

Speichersperre::Verweigert Speichersperre::weitere(QStringList weitere, bool lesen) {
    // Taken in the order of the folders as the system knows them, so that
    // two programs reaching them by different paths take them in one order;
    // a folder reached twice (or this one again) is locked once.
    std::vector<std::pair<Ordnerkennung, QString>> folge;
    for (const QString& o : std::as_const(weitere)) {
        Ordnerkennung k{0, 0};
        // One not to be found sorts first and is refused by the lock below.
        if (kennungVon(o, k) && m_hatKennung && k == Ordnerkennung{m_geraet, m_knoten}) continue;
        folge.emplace_back(k, o);
    }
    std::sort(folge.begin(), folge.end());
    for (std::size_t i = 0; i < folge.size(); ++i) {
        const auto& [k, o] = folge[i];
        if (i > 0 && k == folge[i - 1].first && k != Ordnerkennung{0, 0}) continue;
        auto s = std::make_unique<Speichersperre>(o, lesen);
        if (s->gehalten()) {
            m_weitere.push_back(std::move(s));
        } else if (!s->nurLesbar()) {
            m_weitere.clear();
            // Held by another program: the box names that folder, which is
            // not the one the user chose.
            QString grund = s->grund();
            if (s->fehler() == 0)
                grund.replace(QStringLiteral("in diesem Ordner"),
                              QStringLiteral("im Ordner ") + QDir::toNativeSeparators(o));
            return {o, grund, s->fehler(), false};
        }
    }
    return {};
}

void Speichersperre::nehmen(bool lesen) {
    // The folder itself is locked: its lock cannot be removed, replaced or
    // steered elsewhere while the folder is there, and it is the same lock
    // by whatever path the folder is reached. A file "Speichern.sperre" an
    // earlier version left there is no longer looked at.
    const int fd = ::open(sysName(m_ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int fehler = fd < 0 ? errno : 0;
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) != 0) fehler = errno;
    if (fehler == 0) {
        m_geraet = quint64(st.st_dev);
        m_knoten = quint64(st.st_ino);
        m_hatKennung = true;
        if (auto it = gehaltene().find(Ordnerkennung{m_geraet, m_knoten}); it != gehaltene().end()) {
            ::close(fd);
            m_gehalten = lesen || it->exklusiv;
            if (m_gehalten) ++it->anzahl;
            return;
        }
    }
    if ((m_fehler = schritt(Speicherschritt::Sperren, m_ordner)) == 0) m_fehler = fehler;
    if (m_fehler != 0) {
        if (fd >= 0) ::close(fd);
        return;
    }
    const Ordnerkennung k{m_geraet, m_knoten};
    if (::flock(fd, (lesen ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        m_fehler = errno == EWOULDBLOCK ? 0 : errno;
        // Held: by a program that saves, unless a shared lock is still
        // to be had (the others only read).
        m_andereSpeichert = lesen || ::flock(fd, LOCK_SH | LOCK_NB) != 0;
        ::close(fd);
        return;
    }
    m_fd = fd;
    m_gehalten = m_eigen = true;
    gehaltene().insert(k, {fd, !lesen, 1});
}

Speichersperre::~Speichersperre() {
    m_weitere.clear();
    if (!m_gehalten) return;
    auto it = gehaltene().find(Ordnerkennung{m_geraet, m_knoten});
    if (it == gehaltene().end() || --it->anzahl > 0) return;
    const int fd = it->fd;
    gehaltene().erase(it);
    ::close(fd);
}

void Speichersperre::nurNochLesen() {
    for (const auto& w : m_weitere)
        w->nurNochLesen();
    if (!m_eigen) return;
    auto it = gehaltene().find(Ordnerkennung{m_geraet, m_knoten});
    if (it == gehaltene().end() || !it->exklusiv) return;
    ::flock(it->fd, LOCK_SH | LOCK_NB);
    it->exklusiv = false;
}

QString Speichersperre::grund() const {
    if (m_gehalten) return {};
    if (m_fehler != 0) return SchreibGrund(m_fehler);
    return m_andereSpeichert
               ? AnderesProgrammSpeichert()
               : QStringLiteral("ein anderes Programm gerade eine Anlage in diesem Ordner liest");
}

QString AnderesProgrammSpeichert() {
    return QStringLiteral("ein anderes Programm gerade eine Anlage in diesem Ordner speichert");
}

bool Speichersperre_exklusiv(const QString& ordner) {
    Ordnerkennung k;
    if (!kennungVon(ordner, k)) return false;
    const auto it = gehaltene().constFind(k);
    return it != gehaltene().cend() && it->exklusiv;
}
