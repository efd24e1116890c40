// The recovery of a save that a stopped program left: finished or undone by
// what its journal says and what lies on the disk.
#include "base/logging.h"
#include "base/speicherjournal.h"
#include "base/speichervorgang.h"

#include <QSet>

#include <algorithm>
#include <sys/stat.h>

using namespace speicherjournal;

namespace {
// A file of the set as the recovery finds it.
struct Lage {
    Eintrag e;
    Dateistempel ist, neu, alt;
    bool fremd = false;    // a link that leads elsewhere now: not touched
    bool altEigen = false; // its ".alt" is the save's: its old file, or the mark of none
};

// The files of a set whose journal cannot be read, found in the folder:
// the set's own name and names ending in one of `endungen`, with ".neu" or
// ".alt" beside them or beside where their link leads. Files that a
// readable journal named (`vergeben`) are that one's.
QList<Eintrag> vomOrdner(const QString& ordner, const QString& name, const QList<Name>& namen,
                         const QStringList& endungen, const QSet<QString>& vergeben) {
    const auto gehoert = [&](const QString& n) {
        return n == name || std::any_of(endungen.cbegin(), endungen.cend(),
                                        [&n](const QString& e) { return n.endsWith(e); });
    };
    QSet<QString> links, gesehen;
    for (const Name& n : namen)
        if (n.verknuepft) links.insert(n.name);
    QList<Eintrag> e;
    for (const Name& n : namen) {
        if (!n.name.endsWith(NeuEndung) && !n.name.endsWith(AltEndung)) continue;
        const QString basis = n.name.chopped(NeuEndung.size());
        if (!gehoert(basis) || links.contains(basis) || gesehen.contains(basis) ||
            vergeben.contains(ordner + basis))
            continue;
        gesehen.insert(basis);
        e.append({basis, ordner + basis, false, {}});
    }
    for (const QString& l : std::as_const(links)) {
        Eintrag x;
        x.name = l;
        if (!gehoert(l) || aufloesen(ordner + l, x.pfad, x.verknuepft) != 0 || vergeben.contains(x.pfad))
            continue;
        Dateistempel neu, alt;
        if (pruefen(x.pfad + NeuEndung, neu) == 0 && pruefen(x.pfad + AltEndung, alt) == 0 &&
            (neu.da || alt.da))
            e << x;
    }
    return e;
}

void liegtNoch(Vollendung& v, const QString& datei, int fehler) {
    v.liegenGeblieben << datei;
    if (v.entfernFehler == 0) v.entfernFehler = fehler;
}

// Finishes or undoes the set `name` in `ordner`, whose journal `j` says
// how far it came (or cannot be read: then `eintraege` are what the disk
// shows). `melden`: whether the user is to hear of it.
Vollendung vollenden(const QString& ordner, const QString& name, const Journal& j,
                     const QList<Eintrag>& eintraege, bool& melden) {
    Vollendung v;
    v.name = name;
    v.unlesbar = !j.lesbar;
    v.zurueckgenommen = j.zustand == Verwerfen;
    melden = j.zustand != Fertig;
    const QString journal = ordner + name + JournalEndung;
    QStringList ordner_{ordner};
    QList<Lage> lagen;
    for (const Eintrag& e : eintraege) {
        Lage l;
        l.e = e;
        if (e.verknuepft && j.lesbar) {
            // Only where the link still leads: a journal names no other file.
            QString echt;
            bool link = false;
            l.fremd = aufloesen(ordner + e.name, echt, link) != 0 || !link || echt != e.pfad;
        }
        if (!l.fremd) {
            int f = pruefen(e.pfad, l.ist);
            if (f == 0) f = pruefen(e.pfad + NeuEndung, l.neu);
            if (f == 0) f = pruefen(e.pfad + AltEndung, l.alt);
            if (f != 0) {
                // What lies there cannot be seen: nothing is touched.
                v.art = Vollendung::Unvollendet;
                v.datei = e.name;
                v.fehler = f;
                v.bleibt = true;
                melden = true;
                return v;
            }
        }
        // A file aside and its new version beside it at once is never the
        // save's own doing; with a journal, the old file is the one it
        // names, the mark of none an empty file.
        l.altEigen =
            l.alt.da && !(l.ist.da && l.neu.da) &&
            (!j.lesbar || (e.vorher.da ? l.alt == e.vorher : l.alt.groesse == 0 && S_ISREG(l.alt.modus)));
        if (e.verknuepft && !ordner_.contains(ordnerVon(e.pfad))) ordner_ << ordnerVon(e.pfad);
        lagen << l;
    }
    if (!j.lesbar && lagen.isEmpty()) {
        v.art = Vollendung::Unbestimmt;
        if (const int f = entfernen(journal)) liegtNoch(v, name + JournalEndung, f);
        v.bleibt = !v.liegenGeblieben.isEmpty();
        return v;
    }
    // Once a file went aside, every new one was written and durable: the
    // rest goes in place. Before that, the old ones are all in place.
    const bool begonnen = std::any_of(lagen.cbegin(), lagen.cend(), [](const Lage& l) { return l.altEigen; });
    const bool vorwaerts = j.zustand == Bereit || j.zustand == Fertig || (j.zustand != Verwerfen && begonnen);

    QStringList uebrig; // files that go once the set is done
    if (vorwaerts) {
        v.art = Vollendung::Abgeschlossen;
        const auto misslungen = [&v](const QString& datei, int f) {
            v.alt << datei;
            if (v.art == Vollendung::Unvollendet) return;
            v.art = Vollendung::Unvollendet;
            v.datei = datei;
            v.fehler = f;
        };
        for (Lage& l : lagen) {
            const QString& p = l.e.pfad;
            if (j.zustand == Fertig) {
                // All were in place: only the old ones are left to go, and a
                // file beside them now is none of this save's.
            } else if (l.fremd) {
                v.geaendert << l.e.name;
            } else if (l.neu.da && l.ist.da && j.lesbar && !(l.ist == l.e.vorher)) {
                // Changed since the stop: it stays, its new version goes.
                v.geaendert << l.e.name;
                uebrig << p + NeuEndung;
            } else if (l.neu.da) {
                if (const int f = umbenennen(p + NeuEndung, p))
                    misslungen(l.e.name, f);
                else
                    v.neu << l.e.name;
            } else if (j.lesbar && l.e.vorher.da && l.ist == l.e.vorher) {
                v.ohneNeue << l.e.name; // its new version is gone: still the old one
            } else if (!l.ist.da && l.altEigen && (!j.lesbar || l.e.vorher.da)) {
                // Aside, and no new version: the old one goes back.
                if (const int f = umbenennen(p + AltEndung, p)) {
                    misslungen(l.e.name, f);
                } else {
                    l.altEigen = false;
                    v.ohneNeue << l.e.name;
                }
            } else if (!l.ist.da) {
                v.ohneNeue << l.e.name;
            } else {
                v.neu << l.e.name;
            }
            if (l.altEigen) uebrig << p + AltEndung;
        }
        if (v.art == Vollendung::Unvollendet) {
            // Not done: the journal stays as it is, and so does the rest.
            for (const QString& o : std::as_const(ordner_))
                ordnerSichern(o);
            v.bleibt = true;
            melden = true;
            return v;
        }
    } else {
        v.art = Vollendung::Verworfen;
        for (const Lage& l : std::as_const(lagen)) {
            const QString& p = l.e.pfad;
            if (l.fremd) continue;
            if (l.altEigen) {
                // Put aside before the stop: the old one goes back, or the
                // new file that had none goes, and its mark after it.
                const bool keinAlter = j.lesbar && !l.e.vorher.da;
                if (const int f = keinAlter ? (l.ist.da ? entfernen(p) : 0) : umbenennen(p + AltEndung, p)) {
                    v.neu << l.e.name;
                    if (v.art != Vollendung::Unvollendet) {
                        v.art = Vollendung::Unvollendet;
                        v.datei = l.e.name;
                        v.fehler = f;
                    }
                    continue;
                }
                if (keinAlter) uebrig << p + AltEndung;
            }
            v.alt << l.e.name;
            if (l.neu.da) uebrig << p + NeuEndung;
        }
        if (v.art == Vollendung::Unvollendet) {
            v.bleibt = true;
            melden = true;
            return v;
        }
        v.alt.clear();
    }
    for (const QString& p : std::as_const(uebrig))
        if (const int f = entfernen(p)) liegtNoch(v, p.startsWith(ordner) ? p.mid(ordner.size()) : p, f);
    if (!v.liegenGeblieben.isEmpty()) {
        // What could not go is tried again next time; a done set says
        // nothing then.
        if (vorwaerts) journalSetzen(ordner, name, Fertig, eintraege);
        v.liegenGeblieben << name + JournalEndung;
        v.bleibt = true;
    } else if (const int f = entfernen(journal)) {
        liegtNoch(v, name + JournalEndung, f);
        v.bleibt = true;
    }
    for (const QString& o : std::as_const(ordner_))
        ordnerSichern(o);
    return v;
}
} // namespace

QList<Vollendung> Speichervorgaenge_vollenden(const QString& ordner, const QStringList& endungen) {
    QList<Vollendung> ergebnis;
    QList<Name> namen;
    if (auflisten(ordner, namen) != 0) return ergebnis;
    // A journal's temporary: the journal it was to replace says how far
    // the save came.
    QStringList journale;
    for (const Name& n : std::as_const(namen)) {
        if (n.name.endsWith(JournalEndung + NeuEndung))
            entfernen(ordner + n.name);
        else if (n.name.endsWith(JournalEndung) && n.name.size() > JournalEndung.size())
            journale << n.name.chopped(JournalEndung.size());
    }
    journale.sort();
    // Readable journals first: what they name is theirs, and what is left
    // belongs to those that cannot be read.
    QList<std::pair<QString, Journal>> gelesen;
    for (const QString& name : std::as_const(journale))
        gelesen.append({name, journalLesen(ordner, ordner + name + JournalEndung)});
    std::stable_sort(gelesen.begin(), gelesen.end(),
                     [](const auto& a, const auto& b) { return a.second.lesbar && !b.second.lesbar; });
    QSet<QString> vergeben;
    for (const auto& [name, j] : std::as_const(gelesen))
        for (const Eintrag& e : j.eintraege)
            vergeben.insert(e.pfad);
    for (const auto& [name, j] : std::as_const(gelesen)) {
        bool melden = true;
        const Vollendung v =
            vollenden(ordner, name, j,
                      j.lesbar ? j.eintraege : vomOrdner(ordner, name, namen, endungen, vergeben), melden);
        qCDebug(lcDateien) << "Speichervorgang vollendet:" << ordner + name << int(v.art) << v.unlesbar
                           << "gemeldet:" << melden;
        if (melden) ergebnis << v;
    }
    return ergebnis;
}
