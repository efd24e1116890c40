#include "base/speichervorgang.h"

#include "base/logging.h"
#include "base/speicherjournal.h"

#include <QSet>

#include <cerrno>
#include <sys/stat.h>

using namespace speicherjournal;

namespace {
// The file `eintrag` stands for may not be written by the user: it has no
// write permission at all (as the tests, run by root, see it too) or the
// system refuses this user; 0 or the system's error number.
int schreibgeschuetzt(const Eintrag& e) {
    if (!e.vorher.da || !S_ISREG(e.vorher.modus)) return 0;
    if ((e.vorher.modus & 0222) == 0) return EACCES;
    return zugriff(e.pfad);
}

[[noreturn]] void scheitern(const QString& datei, int fehler, const QString& grund = {}) {
    throw Schreibfehler(datei, fehler, grund);
}
} // namespace

Speichervorgang::Speichervorgang(const QString& ordner, const QString& name)
    : m_ordner(ordner), m_name(name) {}

void Speichervorgang::dazu(const QString& datei, const QByteArray& inhalt) {
    m_dateien.append({datei, inhalt});
}

void Speichervorgang::ausfuehren() {
    const QString journal = m_ordner + m_name + JournalEndung;
    // A set of this name that could not be finished keeps its journal: its
    // files would be lost among this one's.
    {
        Dateistempel s;
        if (const int f = pruefen(journal, s)) scheitern(m_name, f);
        if (s.da)
            scheitern(m_name, EEXIST,
                      QStringLiteral("das Speichern davor noch nicht abgeschlossen werden kann"));
    }
    // Where each file lies (a symbolic link is followed to its file) and
    // what its old one is; a file that may not be written stops the save
    // before anything is written.
    QList<Eintrag> e;
    QStringList ordner{m_ordner};
    for (const auto& [name, inhalt] : m_dateien) {
        Eintrag x;
        x.name = name;
        if (const int f = aufloesen(m_ordner + name, x.pfad, x.verknuepft, &x.vorher)) scheitern(name, f);
        if (x.vorher.da && S_ISDIR(x.vorher.modus)) scheitern(name, EISDIR);
        if (const int f = schreibgeschuetzt(x))
            scheitern(name, f, f == EACCES ? QStringLiteral("sie schreibgeschützt ist") : QString());
        if (x.verknuepft && !ordner.contains(ordnerVon(x.pfad))) ordner << ordnerVon(x.pfad);
        e << x;
    }
    const qsizetype n = e.size();

    // Writing: the old files stay as they are; a failure drops what was
    // written. The journal is made durable with the files: one the system
    // lost or left cut is judged by the files beside it, and until the
    // first file is put aside they are the old project.
    if (const int f = journalSetzen(m_ordner, m_name, Vorbereitet, e)) scheitern(m_name, f);
    const auto verwerfen = [&](qsizetype bis) {
        bool alle = true;
        for (qsizetype i = 0; i < bis; ++i)
            alle = entfernen(e[i].pfad + NeuEndung) == 0 && alle;
        if (alle) entfernen(journal);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const Eintrag& x = e[i];
        const int modus = x.vorher.da ? int(x.vorher.modus & 07777) : -1;
        if (const int f = anlegen(x.pfad + NeuEndung, m_dateien[i].second, modus)) {
            verwerfen(i);
            scheitern(x.name, f);
        }
    }
    // The journal that says all is written waits beside the one that says
    // they are being written; all of it is made durable at once, one flush
    // per file system, and only then does it take the journal's place.
    const auto fallen = [&](int f) {
        entfernen(journal + NeuEndung);
        verwerfen(n);
        scheitern(m_name, f);
    };
    if (const int f = anlegen(journal + NeuEndung, journalText(Bereit, e))) fallen(f);
    QSet<quint64> geraete;
    for (const QString& o : std::as_const(ordner)) {
        Dateistempel s;
        if (const int f = pruefen(o, s)) fallen(f);
        if (geraete.contains(s.geraet)) continue;
        geraete.insert(s.geraet);
        if (const int f = dateisystemSichern(o)) fallen(f);
    }
    if (const int f = umbenennen(journal + NeuEndung, journal)) fallen(f);

    // Putting them in place: the old one of each goes aside first (a file
    // that had none gets an empty mark instead), so that a failure can
    // bring every old one back.
    QList<bool> beiseite(n, false);
    const auto altZurueck = [&](const Eintrag& x) {
        return x.vorher.da ? umbenennen(x.pfad + AltEndung, x.pfad) : entfernen(x.pfad + AltEndung);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const Eintrag& x = e[i];
        int f = x.vorher.da ? umbenennen(x.pfad, x.pfad + AltEndung) : anlegen(x.pfad + AltEndung, {});
        beiseite[i] = f == 0;
        if (f == 0) f = umbenennen(x.pfad + NeuEndung, x.pfad);
        if (f == 0) continue;
        // Back, from the one that failed: its old one into its place, and
        // for each before it, its new content back beside it and its old
        // one into its place.
        Schreibfehler fehler(x.name, f);
        bool zurueck = !beiseite[i] || altZurueck(x) == 0;
        qsizetype neuBis = i; // the files before it hold their new content
        while (zurueck && neuBis > 0) {
            const Eintrag& y = e[neuBis - 1];
            if (umbenennen(y.pfad, y.pfad + NeuEndung) != 0) break;
            --neuBis;
            zurueck = altZurueck(y) == 0;
        }
        zurueck = zurueck && neuBis == 0;
        if (zurueck) {
            // Every old one is back. The journal says so before the new
            // ones go, so that a stop in between does not put the rest in
            // place; where it cannot say so, it goes first.
            if (journalSetzen(m_ordner, m_name, Verwerfen, e) == 0 || entfernen(journal) == 0) verwerfen(n);
            throw fehler;
        }
        // Some stay new: the journal stays, and the next look at the folder
        // puts the others in place.
        fehler.Unvollendet = true;
        for (qsizetype k = 0; k < n; ++k)
            (k < neuBis ? fehler.Neu : fehler.Alt) << e[k].name;
        throw fehler;
    }
    // Done: the old ones go, then the journal. Old ones that stay are
    // removed by the next look at the folder, without a word.
    bool sauber = true;
    for (const Eintrag& x : std::as_const(e))
        sauber = entfernen(x.pfad + AltEndung) == 0 && sauber;
    if (!sauber || entfernen(journal) != 0) journalSetzen(m_ordner, m_name, Fertig, e);
    for (const QString& o : std::as_const(ordner))
        ordnerSichern(o);
    qCDebug(lcDateien) << "gespeichert:" << m_ordner + m_name << n << "Dateien";
}
