#include "base/speicherjournal.h"

#include <QCryptographicHash>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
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

Dateistempel stempel(const struct stat& st) {
    Dateistempel s;
    s.da = true;
    s.groesse = st.st_size;
    s.zeit = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.knoten = st.st_ino;
    s.geraet = st.st_dev;
    s.modus = st.st_mode;
    return s;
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

bool zahl(const QByteArray& b, qint64& wert) {
    bool ok = false;
    wert = b.toLongLong(&ok);
    return ok && !b.startsWith('+') && !b.startsWith(' ');
}

bool zahl(const QByteArray& b, quint64& wert) {
    bool ok = false;
    wert = b.toULongLong(&ok);
    return ok && !b.startsWith('+') && !b.startsWith(' ');
}

// One journal is far below this; a larger file is no journal.
constexpr qint64 JournalMax = 64 * 1024 * 1024;
} // namespace

SchrittHandler setSchrittHandler(SchrittHandler h) {
    SchrittHandler alt = std::move(schrittHandler());
    schrittHandler() = std::move(h);
    return alt;
}

Dateistempel DateistempelVon(const QString& pfad) {
    struct stat st {};
    if (::stat(sysName(pfad).constData(), &st) != 0) return {};
    return stempel(st);
}

namespace speicherjournal {

int pruefen(const QString& pfad, Dateistempel& s) {
    s = {};
    if (const int f = schritt(Speicherschritt::Pruefen, pfad)) return f;
    struct stat st {};
    if (::lstat(sysName(pfad).constData(), &st) != 0) return errno == ENOENT ? 0 : errno;
    s = stempel(st);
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

int anlegen(const QString& pfad, const QByteArray& inhalt, int modus) {
    if (const int f = schritt(Speicherschritt::Oeffnen, pfad)) return f;
    const QByteArray name = sysName(pfad);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    // A file system that keeps no rights (a FAT stick) leaves the file its
    // own: that is no reason to fail the save.
    if (modus >= 0 && schritt(Speicherschritt::Rechte, pfad) == 0) ::fchmod(fd, mode_t(modus));
    int fehler = inhalt.isEmpty() ? 0 : schreiben(fd, pfad, inhalt);
    const int zu = schritt(Speicherschritt::Schliessen, pfad);
    if (::close(fd) != 0 && fehler == 0) fehler = errno;
    if (fehler == 0) fehler = zu;
    if (fehler != 0) entfernen(pfad);
    return fehler;
}

int umbenennen(const QString& von, const QString& nach) {
    if (const int f = schritt(Speicherschritt::Umbenennen, von, nach)) return f;
    return ::rename(sysName(von).constData(), sysName(nach).constData()) == 0 ? 0 : errno;
}

int entfernen(const QString& pfad) {
    if (const int f = schritt(Speicherschritt::Entfernen, pfad)) return f;
    return ::unlink(sysName(pfad).constData()) == 0 || errno == ENOENT ? 0 : errno;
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

int auflisten(const QString& ordner, QList<Name>& namen) {
    namen.clear();
    if (const int f = schritt(Speicherschritt::Auflisten, ordner)) return f;
    DIR* d = ::opendir(sysName(ordner).constData());
    if (!d) return errno;
    while (const dirent* e = ::readdir(d)) {
        const QString n = QFile::decodeName(e->d_name);
        if (n == QLatin1String(".") || n == QLatin1String("..")) continue;
        bool link = e->d_type == DT_LNK;
        if (e->d_type == DT_UNKNOWN) {
            struct stat st {};
            link = ::lstat(sysName(ordner + n).constData(), &st) == 0 && S_ISLNK(st.st_mode);
        }
        namen.append({n, link});
    }
    ::closedir(d);
    return 0;
}

QByteArray journalText(const QByteArray& zustand, const QList<Eintrag>& eintraege) {
    QByteArray t = "Speichervorgang: " + zustand + '\n';
    for (const Eintrag& e : eintraege) {
        t += "Datei: " + kodiert(e.name) + '\n';
        if (e.verknuepft) t += "Ziel: " + kodiert(e.pfad) + '\n';
        if (e.vorher.da)
            t += "Vorher: " + QByteArray::number(e.vorher.groesse) + ' ' + QByteArray::number(e.vorher.zeit) +
                 ' ' + QByteArray::number(e.vorher.knoten) + '\n';
        else
            t += "Vorher: keine\n";
    }
    return t + "Pruefsumme: " + pruefsumme(t) + '\n';
}

Journal journalLesen(const QString& ordner, const QString& pfad) {
    Journal j;
    if (schritt(Speicherschritt::Lesen, pfad) != 0) return j;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly) || f.size() > JournalMax) return j;
    const QByteArray t = f.readAll();
    static const QByteArray SummeSchluessel = "Pruefsumme: ";
    const qsizetype ende = t.lastIndexOf('\n', t.size() - 2) + 1; // the start of the last line
    if (!t.endsWith('\n') || t.mid(ende, SummeSchluessel.size()) != SummeSchluessel) return j;
    const QByteArray text = t.left(ende);
    if (t.mid(ende + SummeSchluessel.size()).chopped(1) != pruefsumme(text)) return j;
    QList<QByteArray> zeilen = text.split('\n');
    zeilen.removeLast(); // after the last line end
    if (zeilen.isEmpty() || !zeilen[0].startsWith("Speichervorgang: ")) return j;
    j.zustand = zeilen[0].mid(17);
    if (j.zustand != Vorbereitet && j.zustand != Bereit && j.zustand != Verwerfen && j.zustand != Fertig)
        return j;
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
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
            const QList<QByteArray> w = vorher.split(' ');
            qint64 groesse = 0, zeit = 0;
            quint64 knoten = 0;
            if (w.size() != 3 || !zahl(w[0], groesse) || !zahl(w[1], zeit) || !zahl(w[2], knoten)) return j;
            e.vorher.da = true;
            e.vorher.groesse = groesse;
            e.vorher.zeit = zeit;
            e.vorher.knoten = knoten;
        }
        j.eintraege << e;
    }
    j.lesbar = true;
    return j;
}

int journalSetzen(const QString& ordner, const QString& name, const QByteArray& zustand,
                  const QList<Eintrag>& eintraege) {
    const QString journal = ordner + name + JournalEndung;
    if (const int f = anlegen(journal + NeuEndung, journalText(zustand, eintraege))) return f;
    const int f = umbenennen(journal + NeuEndung, journal);
    if (f != 0) entfernen(journal + NeuEndung);
    return f;
}

} // namespace speicherjournal
