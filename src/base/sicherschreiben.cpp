#include "base/sicherschreiben.h"

#include "base/fehler.h"
#include "base/logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
SchreibHandler& handler() {
    static SchreibHandler h;
    return h;
}

[[noreturn]] void schreibFehler(const QString& pfad, const QString& grund) {
    wirf(Fehlernummer::DateiZugriff,
         QStringLiteral("Die Datei %1 konnte nicht geschrieben werden (%2).").arg(pfad, grund));
}
} // namespace

SchreibHandler setSchreibHandler(SchreibHandler h) {
    SchreibHandler alt = std::move(handler());
    handler() = std::move(h);
    return alt;
}

SicherSchreiben::SicherSchreiben(const QString& pfad) : m_datei(pfad), m_pfad(pfad) {
    if (!m_datei.open(QIODevice::WriteOnly)) schreibFehler(m_pfad, m_datei.errorString());
}

SicherSchreiben::~SicherSchreiben() {
    if (m_datei.isOpen()) m_datei.cancelWriting();
}

void SicherSchreiben::abschliessen(const QByteArray& inhalt) {
    const qint64 n = handler() ? handler()(m_datei, inhalt) : m_datei.write(inhalt);
    if (n != inhalt.size()) {
        const QString grund = m_datei.errorString();
        m_datei.cancelWriting();
        schreibFehler(m_pfad, grund.isEmpty() ? QStringLiteral("unvollständig geschrieben") : grund);
    }
    if (!m_datei.commit()) schreibFehler(m_pfad, m_datei.errorString());
    qCDebug(lcDateien) << "geschrieben:" << m_pfad << inhalt.size() << "Bytes";
}

void SicherSchreiben::verwerfen() {
    if (m_datei.isOpen()) m_datei.cancelWriting();
}

void DateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    SicherSchreiben d(pfad);
    d.abschliessen(inhalt);
}

// ---- a set of files replaced together ---------------------------------------

namespace {
SchrittHandler& schrittHandler() {
    static SchrittHandler h;
    return h;
}

const QString NeuEndung = QStringLiteral(".neu");
const QString AltEndung = QStringLiteral(".alt");
const QString JournalEndung = QStringLiteral(".speichervorgang");
const QString ZustandSchluessel = QStringLiteral("Speichervorgang: ");
const QString DateiSchluessel = QStringLiteral("Datei: ");
const QString Vorbereitet = QStringLiteral("vorbereitet");
const QString Bereit = QStringLiteral("bereit");

int schritt(Speicherschritt s, const QString& pfad) {
    return schrittHandler() ? schrittHandler()(s, pfad) : 0;
}

QByteArray sysName(const QString& pfad) {
    return QFile::encodeName(pfad);
}

bool gibt(const QString& pfad) {
    struct stat st {};
    return ::lstat(sysName(pfad).constData(), &st) == 0;
}

void entfernen(const QString& pfad) {
    ::unlink(sysName(pfad).constData());
}

// Puts `von` in place of `nach`; 0 or the system's error number.
int umbenennen(const QString& von, const QString& nach) {
    return ::rename(sysName(von).constData(), sysName(nach).constData()) == 0 ? 0 : errno;
}

void ordnerSichern(const QString& ordner) {
    const int fd = ::open(sysName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes `inhalt` into the new file `pfad` and onto the disk, with the
// rights of `vorbild` when that file exists; 0 or the system's error
// number. A file that could not be written whole is removed.
int dateiAnlegen(const QString& pfad, const QByteArray& inhalt, const QString& vorbild) {
    if (const int f = schritt(Speicherschritt::Anlegen, pfad)) return f;
    const QByteArray name = sysName(pfad);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int fehler = 0;
    if (struct stat st{}; ::stat(sysName(vorbild).constData(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    if (handler()) {
        // Opened by its name, so that the handler sees which file it writes.
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            fehler = EIO;
        } else {
            errno = 0;
            if (handler()(f, inhalt) != inhalt.size()) fehler = errno != 0 ? errno : ENOSPC;
            f.close();
        }
    } else {
        const char* p = inhalt.constData();
        qint64 rest = inhalt.size();
        while (rest > 0 && fehler == 0) {
            const ssize_t n = ::write(fd, p, size_t(rest));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0)
                fehler = errno;
            else if (n == 0)
                fehler = ENOSPC;
            else {
                p += n;
                rest -= n;
            }
        }
    }
    if (fehler == 0 && ::fsync(fd) != 0) fehler = errno;
    if (::close(fd) != 0 && fehler == 0) fehler = errno;
    if (fehler != 0) ::unlink(name.constData());
    return fehler;
}

// The journal of set `name` in `ordner`: its state and its files, written
// whole beside the old one and put in its place.
int journalSchreiben(const QString& ordner, const QString& name, const QString& zustand,
                     const QStringList& dateien) {
    QString text = ZustandSchluessel + zustand + QLatin1Char('\n');
    for (const QString& d : dateien)
        text += DateiSchluessel + d + QLatin1Char('\n');
    const QString journal = ordner + name + JournalEndung;
    if (const int f = dateiAnlegen(journal + NeuEndung, text.toUtf8(), QString())) return f;
    if (const int f = umbenennen(journal + NeuEndung, journal)) {
        entfernen(journal + NeuEndung);
        return f;
    }
    ordnerSichern(ordner);
    return 0;
}

struct Journal {
    QString zustand;
    QStringList dateien;
};

// Only plain names inside the folder are taken from a journal.
bool einfach(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

Journal journalLesen(const QString& pfad) {
    Journal j;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return j;
    for (const QByteArray& zeile : f.readAll().split('\n')) {
        const QString z = QString::fromUtf8(zeile).trimmed();
        if (z.startsWith(ZustandSchluessel))
            j.zustand = z.mid(ZustandSchluessel.size());
        else if (z.startsWith(DateiSchluessel) && einfach(z.mid(DateiSchluessel.size())))
            j.dateien << z.mid(DateiSchluessel.size());
    }
    return j;
}

[[noreturn]] void scheitern(const QString& datei, int fehler) {
    throw Schreibfehler(datei, fehler);
}
} // namespace

Schreibfehler::Schreibfehler(const QString& datei, int fehler)
    : Laufzeitfehler(Fehlernummer::DateiZugriff,
                     QStringLiteral("Die Datei %1 konnte nicht geschrieben werden, weil %2.")
                         .arg(datei, SchreibGrund(fehler))),
      Datei(datei), Fehler(fehler) {}

QString SchreibGrund(int fehler) {
    switch (fehler) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("auf dem Datenträger nicht genug Platz ist");
    case EACCES:
    case EPERM:
        return QStringLiteral("die Rechte zum Schreiben in diesem Ordner fehlen");
    case EROFS:
        return QStringLiteral("der Datenträger schreibgeschützt ist");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("es den Ordner nicht (mehr) gibt");
    case EISDIR:
        return QStringLiteral("dort ein Ordner dieses Namens steht");
    case EIO:
        return QStringLiteral("der Datenträger einen Lese- oder Schreibfehler meldet");
    case ENAMETOOLONG:
        return QStringLiteral("der Name zu lang ist");
    case EMFILE:
    case ENFILE:
    case ENOMEM:
        return QStringLiteral("dem System gerade die Mittel dazu fehlen");
    default:
        return QStringLiteral("das System den Fehler Nr. %1 meldet").arg(fehler);
    }
}

Speichervorgang::Speichervorgang(const QString& ordner, const QString& name)
    : m_ordner(ordner), m_name(name) {}

void Speichervorgang::dazu(const QString& datei, const QByteArray& inhalt) {
    m_dateien.append({datei, inhalt});
}

void Speichervorgang::ausfuehren() {
    QStringList namen;
    for (const auto& d : m_dateien) {
        // A folder where the file should be: nothing is written.
        if (QFileInfo(m_ordner + d.first).isDir()) scheitern(d.first, EISDIR);
        namen << d.first;
    }
    const QString journal = m_ordner + m_name + JournalEndung;
    // Writing: the old files stay as they are; a failure drops what was written.
    if (const int f = journalSchreiben(m_ordner, m_name, Vorbereitet, namen)) scheitern(m_name, f);
    const auto verwerfen = [&](qsizetype bis) {
        for (qsizetype i = 0; i < bis; ++i)
            entfernen(m_ordner + m_dateien[i].first + NeuEndung);
        entfernen(journal);
        ordnerSichern(m_ordner);
    };
    for (qsizetype i = 0; i < m_dateien.size(); ++i) {
        const QString ziel = m_ordner + m_dateien[i].first;
        if (const int f = dateiAnlegen(ziel + NeuEndung, m_dateien[i].second, ziel)) {
            verwerfen(i);
            scheitern(m_dateien[i].first, f);
        }
    }
    if (const int f = journalSchreiben(m_ordner, m_name, Bereit, namen)) {
        verwerfen(m_dateien.size());
        scheitern(m_name, f);
    }
    // Putting them in place: the old one of each goes aside first, so that
    // a failure can bring every old one back.
    QList<bool> alt(m_dateien.size(), false);
    for (qsizetype i = 0; i < m_dateien.size(); ++i) {
        const QString ziel = m_ordner + m_dateien[i].first;
        int f = schritt(Speicherschritt::Ersetzen, ziel);
        if (f == 0 && gibt(ziel)) {
            f = umbenennen(ziel, ziel + AltEndung);
            alt[i] = f == 0;
        }
        if (f == 0) f = umbenennen(ziel + NeuEndung, ziel);
        if (f == 0) continue;
        if (alt[i] && umbenennen(ziel + AltEndung, ziel) == 0) alt[i] = false;
        // Back, from the last one put in place: its new content goes back
        // beside it, its old one into its place.
        Schreibfehler e(m_dateien[i].first, f);
        qsizetype neuBis = i; // the files before it hold their new content
        bool zurueck = !alt[i];
        while (zurueck && neuBis > 0) {
            const QString z = m_ordner + m_dateien[neuBis - 1].first;
            int f2 = schritt(Speicherschritt::Zuruecklegen, z);
            if (f2 == 0) f2 = umbenennen(z, z + NeuEndung);
            zurueck = f2 == 0;
            if (!zurueck) break;
            --neuBis;
            if (alt[neuBis]) zurueck = umbenennen(z + AltEndung, z) == 0;
        }
        if (zurueck) {
            verwerfen(m_dateien.size());
            throw e;
        }
        // Some stay new: the journal stays, and the next look at the folder
        // puts the others in place.
        e.Unvollendet = true;
        for (qsizetype k = 0; k < m_dateien.size(); ++k)
            (k < neuBis ? e.Neu : e.Alt) << m_dateien[k].first;
        throw e;
    }
    ordnerSichern(m_ordner);
    for (qsizetype i = 0; i < m_dateien.size(); ++i)
        if (alt[i]) entfernen(m_ordner + m_dateien[i].first + AltEndung);
    entfernen(journal);
    ordnerSichern(m_ordner);
    qCDebug(lcDateien) << "gespeichert:" << m_ordner + m_name << m_dateien.size() << "Dateien";
}

QList<Vollendung> Speichervorgaenge_vollenden(const QString& ordner) {
    QList<Vollendung> ergebnis;
    const QStringList journale =
        QDir(ordner).entryList({QStringLiteral("*") + JournalEndung}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& jname : journale) {
        const QString journal = ordner + jname;
        const Journal j = journalLesen(journal);
        Vollendung v;
        v.name = jname.left(jname.size() - JournalEndung.size());
        entfernen(journal + NeuEndung);
        if (j.zustand != Bereit) {
            // Stopped while writing: no old file was touched.
            for (const QString& d : j.dateien)
                entfernen(ordner + d + NeuEndung);
            entfernen(journal);
            v.art = Vollendung::Verworfen;
            ergebnis << v;
            continue;
        }
        // Every file either is in place already or waits beside its old one.
        v.art = Vollendung::Abgeschlossen;
        for (const QString& d : j.dateien) {
            const QString ziel = ordner + d;
            if (gibt(ziel + NeuEndung)) {
                int f = schritt(Speicherschritt::Ersetzen, ziel);
                if (f == 0) f = umbenennen(ziel + NeuEndung, ziel);
                if (f != 0) {
                    v.alt << d;
                    if (v.art != Vollendung::Unvollendet) {
                        v.art = Vollendung::Unvollendet;
                        v.datei = d;
                        v.fehler = f;
                    }
                    continue;
                }
            }
            v.neu << d;
        }
        ordnerSichern(ordner);
        if (v.art == Vollendung::Abgeschlossen) {
            for (const QString& d : j.dateien)
                entfernen(ordner + d + AltEndung);
            entfernen(journal);
            ordnerSichern(ordner);
        }
        qCDebug(lcDateien) << "Speichervorgang vollendet:" << journal << int(v.art);
        ergebnis << v;
    }
    return ergebnis;
}

SchrittHandler setSchrittHandler(SchrittHandler h) {
    SchrittHandler alt = std::move(schrittHandler());
    schrittHandler() = std::move(h);
    return alt;
}
