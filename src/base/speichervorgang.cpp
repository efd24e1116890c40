#include "base/speichervorgang.h"

#include "base/logging.h"
#include "base/speicherjournal.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <ranges>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace speicherjournal;

namespace {
// The file `eintrag` stands for may not be written by the user: it has no
// write permission at all (as the tests, run by root, see it too) or the
// system refuses this user; 0 or the system's error number.
int schreibgeschuetzt(const Eintrag& e, uid_t benutzer) {
    if (!e.vorherDa || !S_ISREG(e.stempel.modus)) return 0;
    if ((e.stempel.modus & 0222) == 0) return EACCES;
    // Its owner may write it where the mode says so: the system need not be asked.
    if (e.stempel.besitzer == unsigned(benutzer) && (e.stempel.modus & S_IWUSR) != 0) return 0;
    return zugriff(e.pfad);
}

// Contents of fewer bytes are summed in passing: a thread of its own would
// cost more than it gains.
constexpr qint64 NebenbeiAb = 256 * 1024;

// The check sums of `inhalte` into `summen`. The old contents of a large
// project are megabytes: above a few hundred kilobytes they are summed side
// by side. Nothing but the sums is touched there.
void summenBilden(const std::vector<const QByteArray*>& inhalte, const std::vector<QByteArray*>& summen) {
    qint64 bytes = 0;
    for (const QByteArray* i : inhalte)
        bytes += i->size();
    nebeneinander(qsizetype(inhalte.size()), qsizetype(std::min<qint64>(4, bytes / NebenbeiAb)),
                  [&](qsizetype i) { *summen[size_t(i)] = summe(*inhalte[size_t(i)]); });
}

[[noreturn]] void scheitern(const QString& datei, int fehler, const QString& grund = {}) {
    throw Schreibfehler(datei, fehler, grund);
}

// The disk of folder `ordner` failed to make the files durable.
[[noreturn]] void sicherungGescheitert(const QString& datei, const QString& ordner, int fehler,
                                       bool eingesetzt) {
    Schreibfehler e(datei, fehler);
    e.Sicherung = ordner;
    e.Eingesetzt = eingesetzt;
    throw e;
}
} // namespace

Speichervorgang::Speichervorgang(const QString& ordner, const QString& name)
    : m_ordner(ordner), m_name(name) {}

void Speichervorgang::dazu(const QString& datei, const QByteArray& inhalt) {
    m_dateien.append({datei, inhalt});
}

void Speichervorgang::ausfuehren() {
    try {
        schreiben();
    } catch (const Schreibfehler& e) {
        // A file missing where its folder is there is told as missing.
        if (e.Fehler != ENOENT || e.Grund != SchreibGrund(ENOENT)) throw;
        Schreibfehler genauer(e.Datei, e.Fehler, grundVon(ENOENT, m_ordner + e.Datei));
        genauer.Unvollendet = e.Unvollendet;
        genauer.Neu = e.Neu;
        genauer.Alt = e.Alt;
        genauer.Sicherung = e.Sicherung;
        genauer.Eingesetzt = e.Eingesetzt;
        throw genauer;
    }
}

void Speichervorgang::schreiben() {
    // Nobody else saves or reads this set while this save runs.
    Speichersperre sperre(m_ordner);
    if (!sperre.gehalten())
        scheitern(m_name, sperre.fehler() != 0 ? sperre.fehler() : EWOULDBLOCK, sperre.grund());
    const QString journal = journalVon(m_ordner, m_name);
    // A set of this name that could not be finished keeps its journal: its
    // files would be lost among this one's.
    {
        Dateistempel s;
        if (const int f = pruefen(journal, s)) scheitern(m_name, f);
        if (s.da)
            scheitern(m_name, EEXIST,
                      QStringLiteral("das Speichern davor noch nicht abgeschlossen werden kann"));
    }
    // The new contents' check sums are made while the old files are looked
    // at and read, which waits on the system (a small set's, in passing).
    std::vector<QByteArray> neueSummen(size_t(m_dateien.size()));
    const auto neuSummieren = [this, &neueSummen](const std::stop_token& halt) {
        for (size_t i = 0; i < neueSummen.size() && !halt.stop_requested(); ++i)
            neueSummen[i] = summe(m_dateien.at(qsizetype(i)).second);
    };
    qint64 neueBytes = 0;
    for (const auto& d : std::as_const(m_dateien))
        neueBytes += d.second.size();
    std::jthread nebenbei;
    try {
        if (neueBytes >= NebenbeiAb) nebenbei = std::jthread(neuSummieren);
    } catch (const std::system_error&) {
        // No thread to be had: they are made here.
    }
    if (!nebenbei.joinable()) neuSummieren({});
    // Where each file lies (a symbolic link is followed to its file) and
    // what its old one is. A file that may not be written, one with further
    // names that would keep the old content, and two names that lead to one
    // file stop the save before anything is written.
    QList<Eintrag> e;
    QList<Dateistempel> stempel;
    QStringList ordner{m_ordner};
    for (const QString& name : std::as_const(m_dateien) | std::views::keys) {
        Eintrag x;
        x.name = name;
        Dateistempel s;
        if (const int f = aufloesen(m_ordner + name, x.pfad, x.verknuepft, &s)) scheitern(name, f);
        if (s.da && S_ISDIR(s.modus)) scheitern(name, EISDIR);
        if (x.verknuepft && !ordner.contains(ordnerVon(x.pfad))) ordner << ordnerVon(x.pfad);
        e << x;
        stempel << s;
    }
    // A file linked into another folder is guarded by that folder's lock as
    // well: a program saving a project there may be at the same file.
    if (const Speichersperre::Verweigert nein = sperre.weitere(ordner); !nein.ordner.isEmpty()) {
        for (const Eintrag& x : std::as_const(e))
            if (ordnerVon(x.pfad) == nein.ordner)
                scheitern(x.name, nein.fehler != 0 ? nein.fehler : EWOULDBLOCK, nein.grund);
    }
    QHash<QString, Neuanlage> neuanlagen;
    const uid_t benutzer = ::geteuid();
    // The old contents, summed once all are read.
    QList<QByteArray> alte(e.size());
    for (qsizetype i = 0; i < e.size(); ++i) {
        Eintrag& x = e[i];
        const QString& name = x.name;
        const Dateistempel& s = stempel[i];
        if (s.da) {
            bool da = false;
            if (const int f = lesen(x.pfad, da, alte[i], &x)) scheitern(name, f);
            x.vorherDa = da;
        }
        // What the new file gets of itself in its folder is not set again
        // (looked up once per folder).
        if (x.vorherDa) {
            const QString o = ordnerVon(x.pfad);
            auto it = neuanlagen.find(o);
            if (it == neuanlagen.end()) it = neuanlagen.insert(o, neuanlageIn(o));
            x.gruppeSetzen = x.gruppe != it->gruppe;
            x.modusSetzen = it->zugriffsliste || (x.stempel.modus & 07777) != it->modus;
        }
        if (const int f = schreibgeschuetzt(x, benutzer))
            scheitern(name, f, f == EACCES ? QStringLiteral("sie schreibgeschützt ist") : QString());
    }
    // One file under two names of the set would be replaced twice, the
    // second time with its first new content as the "old" one.
    QHash<QString, QString> wege;
    QHash<std::pair<quint64, quint64>, QString> dateien;
    for (const Eintrag& x : std::as_const(e)) {
        QString erster = wege.value(x.pfad);
        if (erster.isEmpty() && x.vorherDa) erster = dateien.value({x.stempel.geraet, x.stempel.knoten});
        if (!erster.isEmpty())
            scheitern(x.name, EEXIST, QStringLiteral("sie dieselbe Datei ist wie %1").arg(erster));
        wege.insert(x.pfad, x.name);
        if (x.vorherDa) dateien.insert({x.stempel.geraet, x.stempel.knoten}, x.name);
    }
    // A further name of a file (a hard link) would keep the old content
    // when the new file takes this name's place.
    for (const Eintrag& x : std::as_const(e))
        if (x.vorherDa && x.verweise > 1)
            scheitern(
                x.name, EMLINK,
                QStringLiteral("sie noch unter einem weiteren Namen steht (feste Verknüpfung), der beim "
                               "Ersetzen die alte Fassung behielte"));
    const qsizetype n = e.size();
    {
        std::vector<const QByteArray*> inhalte;
        std::vector<QByteArray*> summen;
        for (qsizetype i = 0; i < n; ++i)
            if (e[i].vorherDa) {
                inhalte.push_back(&alte[i]);
                summen.push_back(&e[i].vorher);
            }
        summenBilden(inhalte, summen);
        alte.clear();
        if (nebenbei.joinable()) nebenbei.join();
        for (qsizetype i = 0; i < n; ++i)
            e[i].nachher = std::move(neueSummen[size_t(i)]);
    }
    // The names beside each file, made once.
    QStringList neuPfad, altPfad;
    for (const Eintrag& x : std::as_const(e)) {
        neuPfad << neuVon(x.pfad);
        altPfad << altVon(x.pfad);
    }

    // The journal is durable before the first new file exists: whatever
    // lies beside the files later, it says whose it is and what it holds.
    const QString journalNeu = journalNeuVon(m_ordner, m_name);
    const QByteArray eintraege = journalEintraege(e);
    if (const int f = anlegen(journalNeu, journalText(Vorbereitet, m_name, eintraege))) scheitern(m_name, f);
    if (const int f = dateiSichern(journalNeu)) {
        entfernen(journalNeu);
        sicherungGescheitert(m_name, m_ordner, f, false);
    }
    if (const int f = umbenennen(journalNeu, journal)) {
        entfernen(journalNeu);
        scheitern(m_name, f);
    }
    if (const int f = ordnerSichern(m_ordner)) {
        entfernen(journal);
        sicherungGescheitert(m_name, m_ordner, f, false);
    }
    // Writing: the old files stay as they are; a failure drops what was
    // written.
    const auto verwerfen = [&](qsizetype bis) {
        bool alle = true;
        for (qsizetype i = 0; i < bis; ++i)
            alle = entfernen(neuPfad[i]) == 0 && alle;
        if (alle) entfernen(journal);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const Eintrag& x = e[i];
        if (const int f = anlegen(neuPfad[i], m_dateien[i].second, &x)) {
            verwerfen(i);
            scheitern(x.name, f);
        }
    }
    // The journal that says all is written waits beside the one that says
    // they are being written; all of it is made durable at once, one flush
    // per file system, and only then does it take the journal's place.
    const auto fallen = [&](int f, const QString& gesichert = {}) {
        entfernen(journalNeu);
        verwerfen(n);
        if (!gesichert.isEmpty()) sicherungGescheitert(m_name, gesichert, f, false);
        scheitern(m_name, f);
    };
    if (const int f = anlegen(journalNeu, journalText(Bereit, m_name, eintraege))) fallen(f);
    QSet<quint64> geraete;
    for (const QString& o : std::as_const(ordner)) {
        Dateistempel s;
        if (const int f = pruefen(o, s)) fallen(f);
        if (geraete.contains(s.geraet)) continue;
        geraete.insert(s.geraet);
        if (const int f = dateisystemSichern(o)) fallen(f, o);
    }
    if (const int f = umbenennen(journalNeu, journal)) fallen(f);

    // Putting them in place. A file that had an old one trades places with
    // its new one in one step: the old one then lies beside it under the
    // new one's name until it goes. Where the file system cannot trade,
    // the old one goes aside first; a file that had none gets an empty mark
    // instead. Either way a failure can bring every old one back.
    QList<bool> getauscht(n, false), beiseite(n, false);
    QSet<QString> ohneTausch; // folders whose file system cannot trade
    const auto altZurueck = [&](qsizetype i) {
        const Eintrag& x = e[i];
        return x.vorherDa ? umbenennen(altPfad[i], x.pfad) : entfernen(altPfad[i]);
    };
    // A folder another hand put at a file's name since the look above goes
    // where the old file goes, and would stay there with the journal, in
    // the way of every later save: it is put back, and the save stops as it
    // would have for a folder found at the name; so it does when what went
    // there cannot be looked at. 0, or why the save stops once it is back.
    const auto ordnerZurueck = [](const QString& dort, const std::function<int()>& zurueck) {
        Dateistempel s;
        int f = pruefen(dort, s);
        if (f == 0 && s.da && S_ISDIR(s.modus)) f = EISDIR;
        return f != 0 && zurueck() == 0 ? f : 0;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const Eintrag& x = e[i];
        int f = 0;
        bool tausch = x.vorherDa && !ohneTausch.contains(ordnerVon(x.pfad));
        if (tausch) {
            f = tauschen(neuPfad[i], x.pfad);
            if (tauschenUnbekannt(f)) {
                ohneTausch.insert(ordnerVon(x.pfad));
                tausch = false;
            }
            if (f == 0 && tausch) f = ordnerZurueck(neuPfad[i], [&] { return tauschen(x.pfad, neuPfad[i]); });
            getauscht[i] = f == 0 && tausch;
        }
        if (!tausch) {
            f = x.vorherDa ? umbenennen(x.pfad, altPfad[i]) : anlegen(altPfad[i], {});
            if (f == 0 && x.vorherDa)
                f = ordnerZurueck(altPfad[i], [&] { return umbenennen(altPfad[i], x.pfad); });
            beiseite[i] = f == 0;
            if (f == 0) f = umbenennen(neuPfad[i], x.pfad);
        }
        if (f == 0) continue;
        // Back, from the one that failed: its old one into its place, and
        // for each before it, its new content back beside it and its old
        // one into its place.
        Schreibfehler fehler(x.name, f);
        bool zurueck = !beiseite[i] || altZurueck(i) == 0;
        qsizetype neuBis = i; // the files before it hold their new content
        while (zurueck && neuBis > 0) {
            const qsizetype k = neuBis - 1;
            if (getauscht[k]) {
                // Its new content goes back beside it as its old one comes back.
                if (tauschen(e[k].pfad, neuPfad[k]) != 0) break;
                --neuBis;
                continue;
            }
            if (umbenennen(e[k].pfad, neuPfad[k]) != 0) break;
            --neuBis;
            zurueck = altZurueck(neuBis) == 0;
        }
        zurueck = zurueck && neuBis == 0;
        // The journal is gone: removed, and its folder still there (a
        // folder moved away under the save took it along).
        const auto journalWeg = [&] {
            Dateistempel s;
            return entfernen(journal) == 0 && pruefen(m_ordner, s) == 0 && s.da;
        };
        // Every old one is back. The journal says so before the new ones
        // go, so that a stop in between does not put the rest in place;
        // where it cannot say so, it goes first.
        if (zurueck && (journalSetzen(m_ordner, m_name, Verwerfen, e) == 0 || journalWeg())) {
            verwerfen(n);
            throw fehler;
        }
        // Some stay new, or the journal still says all is written: it
        // stays, and the next look at the folder puts the others in place.
        fehler.Unvollendet = true;
        for (qsizetype k = 0; k < n; ++k)
            (k < neuBis ? fehler.Neu : fehler.Alt) << e[k].name;
        throw fehler;
    }
    // Where each old one now lies.
    QStringList altLage;
    for (qsizetype i = 0; i < n; ++i)
        altLage << (getauscht[i] ? neuPfad[i] : altPfad[i]);
    // All in place: the names are made durable in every folder (on each
    // file system) before the old files and the journal go, which would
    // otherwise be all a power cut could leave of either project.
    for (const QString& o : std::as_const(ordner))
        if (const int f = ordnerSichern(o)) {
            // The old ones stay, under the name that says they are old.
            for (qsizetype i = 0; i < n; ++i)
                if (getauscht[i]) umbenennen(neuPfad[i], altPfad[i]);
            sicherungGescheitert(m_name, o, f, true);
        }
    // Done: the old ones go, then the journal. Old ones that stay are
    // removed by the next look at the folder, without a word.
    if (!alleEntfernen(altLage) || entfernen(journal) != 0) journalSetzen(m_ordner, m_name, Fertig, e);
    ordnerSichern(m_ordner);
    qCDebug(lcDateien) << "gespeichert:" << m_ordner + m_name << n << "Dateien";
}
