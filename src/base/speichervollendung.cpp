// The recovery of a save that a stopped program left: finished or undone by
// what its journal says and what the files beside it hold. Each file is
// known by its content, never by where or when it was written, so that a
// folder copied, restored or mounted elsewhere recovers as the original.
#include "base/logging.h"
#include "base/speicherjournal.h"
#include "base/speichervorgang.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace speicherjournal;

namespace {
// A file as the recovery finds it: whether it is there, and whether its
// content is the old one or the new one the journal names.
struct Fund {
    bool da = false;
    bool alt = false, neu = false;
    qsizetype groesse = 0;
};

// A file of the set as the recovery finds it.
struct Lage {
    Eintrag e;
    Fund ist, neu, alt;
    bool fremd = false; // a link that leads elsewhere now: not touched
    // Changed by hand since the stop: neither its old content nor its new
    // one. It stays as it is whichever way the set goes, so it tells
    // nothing of how far the save came.
    bool vonHand() const { return !fremd && ist.da && !ist.alt && !ist.neu; }
    // What it may become: its old file (in place, aside, or beside it where
    // the two traded places) and its new one (in place or beside) are there.
    bool kannZurueck() const {
        return fremd || vonHand() ||
               (e.vorherDa ? ist.alt || alt.alt || neu.alt : !ist.da || ist.neu || alt.alt);
    }
    bool kannVor() const { return fremd || vonHand() || ist.neu || neu.neu; }
};

int finden(const QString& pfad, const Eintrag& e, Fund& f) {
    f = {};
    QByteArray inhalt;
    if (const int fehler = lesen(pfad, f.da, inhalt)) return fehler;
    if (!f.da) return 0;
    const QByteArray s = summe(inhalt);
    f.alt = e.vorherDa && s == e.vorher;
    f.neu = s == e.nachher;
    f.groesse = inhalt.size();
    return 0;
}

// The same for a name beside the file: only a plain file there can be the
// save's. Anything else (a folder, a fifo a user left) is nobody's and is
// taken as nothing there, so that it stays and holds up no recovery.
int danebenFinden(const QString& pfad, const Eintrag& e, Fund& f) {
    const int fehler = finden(pfad, e, f);
    return fehler == EISDIR ? 0 : fehler;
}

// The file of `l` and the names beside it, as the recovery finds them: 0,
// or the system's error and the name that gave it (`woran`).
int lageFinden(Lage& l, QString& woran) {
    const QString& p = l.e.pfad;
    if (const int f = finden(p, l.e, l.ist)) {
        woran = p;
        return f;
    }
    for (auto [pfad, fund] : {std::pair{neuVon(p), &l.neu}, {altVon(p), &l.alt}})
        if (const int f = danebenFinden(pfad, l.e, *fund)) {
            woran = pfad;
            return f;
        }
    return 0;
}

void liegtNoch(Vollendung& v, const QString& datei, int fehler) {
    v.liegenGeblieben << datei;
    if (v.entfernFehler == 0) v.entfernFehler = fehler;
}

// Finishes or undoes the set `name` in `ordner`, whose readable journal
// `j` says how far it came. `melden`: whether the user is to hear of it.
Vollendung vollenden(const QString& ordner, const Journal& j, bool& melden) {
    Vollendung v;
    v.name = j.anlage;
    v.zurueckgenommen = j.zustand == Verwerfen;
    melden = j.zustand != Fertig;
    const QString journal = journalVon(ordner, j.anlage);
    QStringList ordner_{ordner};
    QList<Lage> lagen;
    const auto unsichtbar = [&](const QString& datei, int f, const QString& pfad) {
        // What lies there cannot be seen: nothing is touched.
        v.art = Vollendung::Unvollendet;
        v.datei = datei;
        v.fehler = f;
        v.grund = grundVon(f, pfad);
        v.bleibt = true;
        melden = true;
    };
    // Files linked into another folder are guarded by that folder's lock
    // as well: a program saving there now may be at the same files.
    // A linked file is sought first where its link in this folder leads
    // now (the link moves with the folder: both folders moved together, a
    // stick mounted elsewhere), then where the journal says it lay.
    QHash<QString, QString> jetzt; // by name: where its link leads now
    QStringList weitere;
    for (const Eintrag& e : j.eintraege) {
        if (!e.verknuepft) continue;
        QString echt;
        bool link = false;
        if (aufloesen(ordner + e.name, echt, link) == 0 && link) {
            jetzt.insert(e.name, echt);
            weitere << ordnerVon(echt);
        }
        Dateistempel dort;
        if (!jetzt.contains(e.name) || (pruefen(ordnerVon(e.pfad), dort) == 0 && dort.da))
            weitere << ordnerVon(e.pfad);
    }
    Speichersperre sperre(ordner);
    if (const Speichersperre::Verweigert nein = sperre.weitere(weitere); !nein.ordner.isEmpty()) {
        for (const Eintrag& e : j.eintraege)
            if (e.verknuepft &&
                (ordnerVon(e.pfad) == nein.ordner || ordnerVon(jetzt.value(e.name)) == nein.ordner)) {
                unsichtbar(e.name, nein.fehler != 0 ? nein.fehler : EWOULDBLOCK, e.pfad);
                if (nein.fehler == 0) v.grund = nein.grund;
                return v;
            }
    }
    for (const Eintrag& e : j.eintraege) {
        Lage l;
        l.e = e;
        if (e.verknuepft) {
            // Only where the link still leads: a journal names no other file.
            QString echt;
            bool link = false;
            if (const int f = aufloesen(ordner + e.name, echt, link)) {
                // Where it leads cannot be reached now (a disk taken off):
                // the file is named with the cause, and nothing is touched.
                unsichtbar(e.name, f, e.pfad);
                return v;
            }
            l.fremd = !link || echt != e.pfad;
            // Moved with its folder: found where the link leads now when
            // the save's files lie there, decided by content as any other.
            if (l.fremd && link) {
                Lage dort = l;
                dort.e.pfad = echt;
                QString woran;
                if (lageFinden(dort, woran) == 0 &&
                    (dort.ist.alt || dort.ist.neu || dort.neu.neu || dort.neu.alt || dort.alt.alt ||
                     (!e.vorherDa && dort.alt.da && dort.alt.groesse == 0))) {
                    l.e.pfad = echt;
                    l.fremd = false;
                }
            }
        }
        if (!l.fremd) {
            QString woran;
            if (const int f = lageFinden(l, woran)) {
                unsichtbar(e.name, f, woran);
                return v;
            }
            // The mark of a file that had none is empty.
            if (!e.vorherDa) l.alt.alt = l.alt.da && l.alt.groesse == 0;
        }
        if (e.verknuepft && !ordner_.contains(ordnerVon(l.e.pfad))) ordner_ << ordnerVon(l.e.pfad);
        lagen << l;
    }
    // Once the journal said "bereit", every new file was written and
    // durable: the rest goes in place. Before that, the old ones go back,
    // unless a file system kept a later step and lost an earlier one so
    // that only the new files make a whole project.
    const auto alle = [&lagen](bool (Lage::*kann)() const) {
        return std::all_of(lagen.cbegin(), lagen.cend(), [kann](const Lage& l) { return (l.*kann)(); });
    };
    const bool vorwaerts =
        j.zustand == Bereit || j.zustand == Fertig || (!alle(&Lage::kannZurueck) && alle(&Lage::kannVor));

    QStringList uebrig; // files that go once the set is done
    bool umbenannt = false;
    const auto misslungen = [&v](const QString& datei, int f, const QString& pfad) {
        if (v.art == Vollendung::Unvollendet) return;
        v.art = Vollendung::Unvollendet;
        v.datei = datei;
        v.fehler = f;
        v.grund = grundVon(f, pfad);
    };
    if (vorwaerts) {
        v.art = Vollendung::Abgeschlossen;
        for (Lage& l : lagen) {
            const QString& p = l.e.pfad;
            const QString neu = neuVon(p), alt = altVon(p);
            bool altBleibt = false;
            if (l.fremd) {
                v.geaendert << l.e.name;
                continue;
            }
            if (l.ist.neu) {
                v.neu << l.e.name;
            } else if (l.neu.neu && l.ist.da && !l.ist.alt) {
                // Changed since the stop: it stays, its new version goes.
                v.geaendert << l.e.name;
            } else if (l.neu.neu) {
                if (const int f = umbenennen(neu, p)) {
                    misslungen(l.e.name, f, neu);
                    v.alt << l.e.name;
                    continue;
                }
                umbenannt = true;
                l.neu = {};
                v.neu << l.e.name;
            } else if (l.ist.alt || (!l.ist.da && !l.e.vorherDa)) {
                v.ohneNeue << l.e.name; // its new version is gone: still the old one
            } else if (!l.ist.da && (l.alt.alt || l.neu.alt)) {
                // Aside (or beside it, where the two traded places), and no
                // new version: the old one goes back.
                const QString& von = l.alt.alt ? alt : neu;
                if (const int f = umbenennen(von, p)) {
                    misslungen(l.e.name, f, von);
                    v.alt << l.e.name;
                    continue;
                }
                umbenannt = true;
                if (l.alt.alt)
                    altBleibt = true;
                else
                    l.neu = {};
                v.ohneNeue << l.e.name;
            } else if (!l.ist.da) {
                v.ohneNeue << l.e.name;
            } else {
                v.geaendert << l.e.name; // neither the old content nor the new one
            }
            // What is the save's own by its content goes: beside the file,
            // its new version or its old one that traded places with it.
            if (l.neu.neu || l.neu.alt) uebrig << neu;
            if (l.alt.alt && !altBleibt) uebrig << alt;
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
            const QString neu = neuVon(p), alt = altVon(p);
            if (l.fremd) continue;
            int f = 0;
            QString woran;
            bool neuBewegt = false;
            if (l.e.vorherDa && !l.ist.alt && l.alt.alt && (!l.ist.da || l.ist.neu)) {
                // Put aside before the stop: the old one goes back.
                f = umbenennen(alt, p);
                woran = alt;
                umbenannt = umbenannt || f == 0;
            } else if (l.e.vorherDa && !l.ist.alt && l.neu.alt && (!l.ist.da || l.ist.neu)) {
                // Traded places with its new one before the stop: the old
                // one goes back.
                f = umbenennen(neu, p);
                woran = neu;
                umbenannt = umbenannt || f == 0;
                neuBewegt = f == 0;
            } else if (!l.e.vorherDa && l.alt.alt && l.ist.neu) {
                // A file that had none: the new one goes, and its mark after it.
                f = entfernen(p);
                woran = p;
                umbenannt = umbenannt || f == 0;
                uebrig << alt;
            } else if (l.e.vorherDa && l.ist.alt && l.alt.alt) {
                uebrig << alt; // its old content twice: the one aside goes
            } else if (!l.e.vorherDa && l.alt.alt) {
                uebrig << alt;
            }
            if (f != 0) {
                v.neu << l.e.name;
                misslungen(l.e.name, f, woran);
                continue;
            }
            if (l.ist.da && !l.ist.alt && !l.ist.neu) v.geaendert << l.e.name;
            v.alt << l.e.name;
            // Its temporary, whole or cut off where the stop came.
            if (l.neu.da && !neuBewegt) uebrig << neu;
        }
        if (v.art == Vollendung::Unvollendet) {
            v.bleibt = true;
            melden = true;
            return v;
        }
        v.alt.clear();
    }
    // What was put in place is durable before what it replaces goes.
    if (umbenannt)
        for (const QString& o : std::as_const(ordner_))
            if (const int f = ordnerSichern(o)) {
                v.art = Vollendung::Unvollendet;
                v.sicherung = o;
                v.fehler = f;
                v.grund = SchreibGrund(f);
                v.bleibt = true;
                melden = true;
                return v;
            }
    for (const QString& p : std::as_const(uebrig))
        if (const int f = entfernen(p)) liegtNoch(v, p.startsWith(ordner) ? p.mid(ordner.size()) : p, f);
    const QString journalName = journal.mid(ordner.size());
    if (!v.liegenGeblieben.isEmpty()) {
        // What could not go is tried again next time; a done set says
        // nothing then.
        if (vorwaerts) journalSetzen(ordner, j.anlage, Fertig, j.eintraege);
        v.liegenGeblieben << journalName;
        v.bleibt = true;
    } else if (const int f = entfernen(journal)) {
        liegtNoch(v, journalName, f);
        v.bleibt = true;
    }
    for (const QString& o : std::as_const(ordner_))
        ordnerSichern(o);
    return v;
}

// Whether the bytes of name `name` end in `endung` (plain ASCII, which
// stands for itself in any name).
bool endetAuf(const char* name, const QString& endung) {
    const size_t n = std::strlen(name), k = size_t(endung.size());
    if (n < k) return false;
    for (size_t i = 0; i < k; ++i)
        if (name[n - k + i] != char(endung[qsizetype(i)].unicode())) return false;
    return true;
}

// The names the recovery looks at: journals and their temporaries, the
// new and old versions of a save's files, and links (whose targets may
// have those beside them).
bool vonDerVollendung(const char* name, bool verknuepft) {
    return verknuepft || endetAuf(name, JournalEndung) || endetAuf(name, NeuEndung) ||
           endetAuf(name, AltEndung);
}

// Whether `name` is a file of a save beside another: its new or old version.
bool vonEinemSpeichern(const QString& name) {
    return (name.endsWith(NeuEndung) || name.endsWith(AltEndung)) && name.size() > NeuEndung.size() &&
           !name.endsWith(JournalEndung + NeuEndung);
}

// The other folders that the links among `namen` (the names of `ordner`) lead to.
QStringList ordnerDerLinks(const QString& ordner, const QList<Name>& namen) {
    QStringList weitere;
    for (const Name& n : namen) {
        if (!n.verknuepft) continue;
        QString echt;
        bool link = false;
        if (aufloesen(ordner + n.name, echt, link) != 0 || !link) continue;
        const QString o = ordnerVon(echt);
        if (o != ordner && !weitere.contains(o)) weitere << o;
    }
    weitere.sort();
    return weitere;
}
} // namespace

QList<Vollendung> Speichervorgaenge_vollenden(const QString& ordner,
                                              std::optional<QStringList>* verknuepfte) {
    QList<Vollendung> ergebnis;
    // The recovery acts when the folder's lock is this program's, or when the
    // folder's disk takes no change (no program can be saving there; the
    // recovery's own steps say what they cannot do). A lock another program
    // holds, or one that cannot be had where another program could write,
    // leaves every set of the folder alone: whatever lies there may be a
    // save in progress.
    const Speichersperre sperre(ordner);
    if (!sperre.gehalten() && !sperre.nurLesbar()) return ergebnis;
    QList<Name> namen;
    if (auflisten(ordner, namen, vonDerVollendung) != 0) return ergebnis;
    QStringList journale;
    bool temporaere = false;
    for (const Name& n : std::as_const(namen)) {
        if (n.name.endsWith(JournalEndung) && n.name.size() > JournalEndung.size()) journale << n.name;
        if (!n.name.endsWith(JournalEndung + NeuEndung)) continue;
        // A journal's temporary: the journal it was to replace (or, before
        // the first, none) says how far the save came. No other program is
        // writing it now (the folder's lock): it goes.
        entfernen(ordner + n.name);
        temporaere = true;
    }
    // Without a journal or its temporary nothing below touches the folder.
    if (verknuepfte && journale.isEmpty() && !temporaere) *verknuepfte = ordnerDerLinks(ordner, namen);
    journale.sort();
    // What the readable journals name is theirs; what lies beside the
    // folder's files that none names is nobody's and is never touched.
    QList<std::pair<QString, Journal>> gelesen;
    QSet<QString> vergeben;
    for (const QString& name : std::as_const(journale)) {
        const Journal j = journalLesen(ordner, ordner + name);
        if (j.lesbar && journalVon(ordner, j.anlage) != ordner + name) {
            // A journal under another set's name (copied by hand) is no
            // journal of this folder's.
            gelesen.append({name, Journal{}});
            continue;
        }
        gelesen.append({name, j});
        for (const Eintrag& e : j.eintraege) {
            vergeben.insert(e.pfad);
            vergeben.insert(neuVon(e.pfad));
            vergeben.insert(altVon(e.pfad));
        }
    }
    for (const auto& [name, j] : std::as_const(gelesen)) {
        if (!j.lesbar) continue;
        bool melden = true;
        const Vollendung v = vollenden(ordner, j, melden);
        qCDebug(lcDateien) << "Speichervorgang vollendet:" << ordner + j.anlage << int(v.art)
                           << "gemeldet:" << melden;
        if (melden) ergebnis << v;
    }
    // A journal that cannot be read decides nothing: it is named with what
    // lies beside the files, and the user decides.
    if (std::all_of(gelesen.cbegin(), gelesen.cend(), [](const auto& g) { return g.second.lesbar; }))
        return ergebnis;
    QStringList beiseite;
    for (const Name& n : std::as_const(namen))
        if (vonEinemSpeichern(n.name) && !vergeben.contains(ordner + n.name)) beiseite << n.name;
    for (const Name& n : std::as_const(namen)) {
        if (!n.verknuepft) continue;
        QString echt;
        bool link = false;
        if (aufloesen(ordner + n.name, echt, link) != 0 || !link || ordnerVon(echt) == ordner) continue;
        for (const QString& p : {neuVon(echt), altVon(echt)}) {
            Dateistempel s;
            if (!vergeben.contains(p) && pruefen(p, s) == 0 && s.da) beiseite << p;
        }
    }
    beiseite.sort();
    for (const auto& [name, j] : std::as_const(gelesen)) {
        if (j.lesbar) continue;
        Vollendung v;
        v.name = name;
        v.art = Vollendung::Unlesbar;
        v.fehler = j.fehler;
        v.liegen = QStringList{name} + beiseite;
        v.bleibt = true;
        qCDebug(lcDateien) << "Speichervorgang unlesbar:" << ordner + name << v.liegen;
        ergebnis << v;
    }
    return ergebnis;
}

QStringList SpeichervorgaengeIm(const QString& ordner) {
    QList<Name> namen;
    QStringList journale;
    auflisten(ordner, namen);
    for (const Name& n : std::as_const(namen))
        if ((n.name.endsWith(JournalEndung) && n.name.size() > JournalEndung.size()) ||
            n.name.endsWith(JournalEndung + NeuEndung))
            journale << n.name;
    journale.sort();
    return journale;
}

QStringList VerknuepfteOrdner(const QString& ordner) {
    QList<Name> namen;
    auflisten(ordner, namen, [](const char*, bool verknuepft) { return verknuepft; });
    return ordnerDerLinks(ordner, namen);
}
