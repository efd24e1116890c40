#include "files/ovfs.h"

#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/lesebericht.h"
#include "base/logging.h"
#include "base/zahlen.h"
#include "files/dateidialog.h"
#include "files/konfig.h"
#include "files/lncvdatei.h"
#include "files/projekt.h"
#include "files/textformen.h"

#include <QDir>
#include <QStringList>

int16_t Fahrstrassenanzahl = -1;

void OVFS_Zuruecksetzen() {
    for (auto& r : OVFS)
        r = OVFSSatz{};
    PultName.clear();
    PultProgJahr = PultProgTag = PultProgZeit = 0;
    Fahrstrassenanzahl = -1;
}

bool decode_val(QString& text, int n, QStringList& felder) {
    while (felder.size() < n)
        felder << QString();
    for (int i = 0; i < n - 1; ++i) {
        const qsizetype k = text.indexOf(QLatin1Char(','));
        if (k < 0) return false;
        felder[i] = text.left(k);
        text = text.mid(k + 1);
    }
    felder[n - 1] = text;
    return true;
}

QString DateiImOrdner(const QString& ordner, const QString& name) {
    if (!EinfacherDateiname(name)) return {};
    if (FileExists(ordner + name)) return name;
    const QStringList treffer = QDir(ordner).entryList({name}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& t : treffer)
        if (t.compare(name, Qt::CaseInsensitive) == 0) return t;
    return {};
}

namespace {
int index(const QString& feld, int max, const char* was) {
    return int(Feldwert(feld, 0, max, QString::fromUtf8(was)));
}
int16_t zahl16(const QString& feld, const QString& k) {
    return int16_t(Feldwert(feld, INT16_MIN, INT16_MAX, k));
}

// The route `i` as this file names it: it starts empty the first time, so
// that its name, triggers and commands all come from this file.
OVFSSatz& benannteRoute(int i, OVFSRouten& benannt) {
    if (!benannt.test(size_t(i))) {
        OVFS[size_t(i)] = OVFSSatz{};
        benannt.set(size_t(i));
    }
    return OVFS[size_t(i)];
}

enum class Zeile { Gelesen, ZuWenigeFelder, Unbekannt };

// One line of the route file. A value outside its field is a failure: the
// line is left out before it changes anything. `namen`: the routes with a
// name line.
Zeile zeileAnwenden(const QString& k, QString w, OVFSRouten& benannt, OVFSRouten& namen) {
    QStringList f;
    if (k == QLatin1String("PultName")) {
        PultName = w.size() > 8 ? w.mid(1, 8) : w;
    } else if (k == QLatin1String("PultProgJahr")) {
        PultProgJahr = zahl16(w, k);
    } else if (k == QLatin1String("PultProgTag")) {
        PultProgTag = zahl16(w, k);
    } else if (k == QLatin1String("PultProgZeit")) {
        PultProgZeit = zahl16(w, k);
    } else if (k == QStringLiteral("Fahrstraßenanzahl")) {
        Fahrstrassenanzahl = int16_t(Feldwert(w, 0, INT16_MAX, k));
    } else if (k == QLatin1String("FS_Name")) {
        if (!decode_val(w, 2, f)) return Zeile::ZuWenigeFelder;
        const int i = index(f[0], OVFS_MAX, "Fahrstraße");
        benannteRoute(i, benannt).Name = f[1];
        namen.set(size_t(i));
    } else if (k == QStringLiteral("FS_Rückmeldeadressen")) {
        if (!decode_val(w, 3, f)) return Zeile::ZuWenigeFelder;
        const int i = index(f[0], OVFS_MAX, "Fahrstraße");
        const int j = index(f[1], 4, "Rückmeldeindex");
        const int16_t v = int16_t(Feldwert(f[2], 0, INT16_MAX, QStringLiteral("Rückmeldeadresse")));
        benannteRoute(i, benannt).RM[size_t(j)] = v;
    } else {
        return Zeile::Unbekannt;
    }
    return Zeile::Gelesen;
}

// "Zeilen 3, 7 und 9 …" for the report of skipped lines.
QString zeilenListe(const QList<int>& nr) {
    QStringList t;
    for (int i = 0; i < nr.size() && i < 20; ++i)
        t << QString::number(nr[i]);
    if (nr.size() > 20) t << QStringLiteral("… (%1 weitere)").arg(nr.size() - 20);
    return t.join(QStringLiteral(", "));
}

void routenDateiLesen(const QString& datei, OVFSRouten& benannt, OVFSRouten& namen) {
    FEHLER_ORT("Laden_und_Speichern : Load_OVFS");
    QList<int> unvollstaendig;
    // The file's faults are reported together when it has been read.
    const Lesestelle stelle{QStringLiteral("Laden_und_Speichern : Load_OVFS"), datei};
    Uebergangen uebergangen;
    SchluesselZeilen(TextZeilen(DateiInhalt(datei)), stelle, uebergangen, [&](const ZeilenInhalt& z, int nr) {
        switch (zeileAnwenden(z.schluessel, z.wert, benannt, namen)) {
        case Zeile::ZuWenigeFelder:
            unvollstaendig << nr;
            break;
        case Zeile::Unbekannt:
            // The panel product writes keys the import does not take.
        case Zeile::Gelesen:
            break;
        }
    });
    uebergangen.melden(stelle);
    if (!unvollstaendig.isEmpty())
        // A line whose fields are incomplete is left out rather than filled
        // with the fields of the line before it.
        LeseMelden(QStringLiteral("%1: zu wenige Felder in Zeile %2; diese Zeilen wurden übersprungen.")
                       .arg(datei, zeilenListe(unvollstaendig)));
}

// A route file read to its end that holds fewer routes than its route
// count gives ended before the rest; one that holds no route and gives no
// count of 0 was read as nothing. Either is reported with its name; what it
// holds stays, and the routes it does not name keep what they had.
void routenZaehlen(const QString& datei, const OVFSRouten& benannt, const OVFSRouten& namen) {
    const int n = int(namen.count());
    QString text;
    if (Fahrstrassenanzahl > n)
        text =
            (n == 0 ? QStringLiteral("Die Datei %1 ist unvollständig: sie gibt %2 Fahrstraßen an und enthält "
                                     "keine.")
                    : QStringLiteral("Die Datei %1 ist unvollständig: sie gibt %2 Fahrstraßen an und enthält "
                                     "nur %3. Was sie enthält, wurde gelesen."))
                .arg(datei)
                .arg(Fahrstrassenanzahl)
                .arg(n);
    else if (benannt.none() && Fahrstrassenanzahl != 0)
        text = QStringLiteral("Die Datei %1 enthält keine Fahrstraßen.").arg(datei);
    if (!text.isEmpty()) LeseMelden(text);
}

constexpr int ModulLncvAnz = 2048;

// The route module's entry i came from the file (not from a gap or from
// beyond its end, which read as 0).
using Genannt = std::bitset<ModulLncvAnz>;

void modulDateiLesen(const QString& datei, const OVFSRouten& benannt, OVFSErtrag& ertrag) {
    std::array<int16_t, ModulLncvAnz + 1> lncv{};
    int16_t anzahl = ModulLncvAnz;
    int32_t art = 0;
    QString kommentar;
    QList<int> genanntListe;
    // A read error is reported by the reader; the values read before it
    // count (a file that cannot be read at all leaves them 0: nothing).
    const bool ganz = load_lncv(art, lncv, anzahl, datei, kommentar, &genanntListe) == 0;
    Genannt genannt;
    for (const int i : genanntListe)
        if (i >= 0 && i < ModulLncvAnz) genannt.set(size_t(i));
    QString name, ordner;
    PfadTeilen(datei, ordner, name);
    const QString fehlen = FehlendeLncvs(genanntListe, ModulLncvAnz);
    if (!ganz)
        ertrag.fehlerhaft << QStringLiteral("Die Datei %1 konnte nicht ganz gelesen werden").arg(name);
    else if (genanntListe.isEmpty())
        ertrag.fehlerhaft << QStringLiteral("Die Datei %1 enthält keine LNCVs").arg(name);
    else if (!fehlen.isEmpty())
        ertrag.fehlerhaft << (fehlen.contains(QLatin1Char(',')) || fehlen.contains(QLatin1Char(' '))
                                  ? QStringLiteral("Die Datei %1 ist unvollständig: es fehlen die LNCVs %2")
                                  : QStringLiteral("Die Datei %1 ist unvollständig: es fehlt LNCV %2"))
                                 .arg(name, fehlen);

    // A route side's commands are whole when an entry the file names ends
    // them: a 0 or the next start entry. Where the file has a gap or ends
    // early, they may be cut.
    int r = -1, seite = 0, k = 0;
    for (int i = 0; i < ModulLncvAnz; ++i) {
        const int v = lncv[size_t(i)];
        const int d = v % 10;
        if (d == 8 || d == 9) {
            if (r >= 0) ertrag.erhalten[size_t(r)][size_t(seite)] = true;
            const int a = v / 10, s = d - 6;
            r = -1;
            for (int j = 0; j <= OVFS_MAX && r < 0; ++j) {
                // A route the route file did not name keeps the commands of
                // the import that named it.
                if (!benannt.test(size_t(j))) continue;
                const auto& rm = OVFS[size_t(j)].RM;
                if (rm[0] == a && rm[1] == s) {
                    r = j;
                    seite = 0;
                } else if (rm[2] == a && rm[3] == s) {
                    r = j;
                    seite = 1;
                }
            }
            if (r >= 0) {
                k = 0;
                OVFS[size_t(r)].Mag[size_t(seite)].fill(0);
                ertrag.erhalten[size_t(r)][size_t(seite)] = false;
            }
        } else if (r >= 0) {
            if (v == 0) {
                if (genannt.test(size_t(i))) ertrag.erhalten[size_t(r)][size_t(seite)] = true;
                r = -1;
            } else if (d == 0 || d == 1) {
                if (k > OVFS_BEFEHLE_MAX)
                    wirfLesefehler(Fehlernummer::Index,
                                   QStringLiteral("%1: mehr als %2 Befehle für Fahrstraße %3")
                                       .arg(datei)
                                       .arg(OVFS_BEFEHLE_MAX + 1)
                                       .arg(r));
                OVFS[size_t(r)].Mag[size_t(seite)][size_t(k++)] = int16_t(v);
            }
        }
    }
    // The last side runs to the module's end, whole when the file is.
    if (r >= 0 && genannt.all()) ertrag.erhalten[size_t(r)][size_t(seite)] = true;
}

// After a module file that was not read whole: every side of a route this
// import names that got no whole commands from the module files, and that a
// trigger could start, keeps what it had before; the report names the files
// and those routes.
void unvollstaendigeMelden(const OVFSErtrag& ertrag, const OVFSRouten& benannt,
                           const std::array<OVFSSatz, OVFS_MAX + 1>& vorher) {
    if (ertrag.fehlerhaft.isEmpty()) return;
    QStringList routen;
    for (int r = 0; r <= OVFS_MAX; ++r) {
        if (!benannt.test(size_t(r))) continue;
        OVFSSatz& f = OVFS[size_t(r)];
        bool behalten = false;
        for (int seite = 0; seite <= 1; ++seite) {
            if (ertrag.erhalten[size_t(r)][size_t(seite)] || f.RM[size_t(2 * seite)] == 0) continue;
            f.Mag[size_t(seite)] = vorher[size_t(r)].Mag[size_t(seite)];
            behalten = true;
        }
        if (behalten) routen << QStringLiteral("%1 (%2)").arg(r).arg(f.Name.trimmed());
    }
    QString text = ertrag.fehlerhaft.join(QStringLiteral("; "));
    if (!routen.isEmpty()) {
        constexpr int RoutenMax = 20;
        const qsizetype n = routen.size();
        if (n > RoutenMax) {
            routen = routen.mid(0, RoutenMax);
            routen << QStringLiteral("und %1 weitere").arg(n - RoutenMax);
        }
        text += (n == 1 ? QStringLiteral(". Diese Fahrstraße behält ihre bisherigen Befehle: ")
                        : QStringLiteral(". Diese Fahrstraßen behalten ihre bisherigen Befehle: ")) +
                routen.join(QStringLiteral(", "));
    }
    LeseMelden(text + QLatin1Char('.'));
}
} // namespace

void Load_OVFS_Mag(const QString& datei, const OVFSRouten& benannt, OVFSErtrag& ertrag) {
    QString aktuell;
    const bool ganz = leseAbgesichert(QStringLiteral("Laden_und_Speichern : Load_OVFS_Mag"), [&] {
        FEHLER_ORT("Laden_und_Speichern : Load_OVFS_Mag");
        QString ordner, name;
        PfadTeilen(datei, ordner, name);
        // Only names listed in the folder, never a path taken from a file.
        const QStringList muster{QString::number(OVArtikelFahrstrassen) + QStringLiteral("*.lcv")};
        for (const QString& n : QDir(ordner).entryList(muster, QDir::Files, QDir::Name)) {
            qCDebug(lcDateien) << "Fahrstraßenmodul:" << ordner + n;
            aktuell = n;
            modulDateiLesen(ordner + n, benannt, ertrag);
        }
    });
    if (!ganz)
        ertrag.fehlerhaft << (aktuell.isEmpty() ? QStringLiteral("Die Fahrstraßenmodule wurden nicht gelesen")
                                                : QStringLiteral("Mit der Datei %1 endete das Lesen der "
                                                                 "Fahrstraßenmodule")
                                                      .arg(aktuell));
}

bool OVFS_Datei_lesen(const QString& datei) {
    // Routes this file does not name keep what an earlier import gave them;
    // only a new plan empties them all.
    Fahrstrassenanzahl = -1;
    // What the files hold that the import cannot use is told in one box.
    Lesebericht bericht(QStringLiteral("Orta Velo - Fahrstraßen"));
    OVFSRouten benannt, namen;
    const auto vorher = OVFS;
    const bool ok = leseAbgesichert(QStringLiteral("Laden_und_Speichern : Load_OVFS"),
                                    [&] { routenDateiLesen(datei, benannt, namen); });
    OVFSErtrag ertrag;
    if (!ok) {
        // The module files are not read: the routes named so far have no
        // commands of this import.
        QString ordner, name;
        PfadTeilen(datei, ordner, name);
        ertrag.fehlerhaft << QStringLiteral(
                                 "Die Datei %1 wurde nicht ganz gelesen, die Fahrstraßenmodule daher "
                                 "nicht")
                                 .arg(name);
        unvollstaendigeMelden(ertrag, benannt, vorher);
        return false;
    }
    routenZaehlen(datei, benannt, namen);
    if (Fahrstrassenanzahl == -1) return true;
    Load_OVFS_Mag(datei, benannt, ertrag);
    unvollstaendigeMelden(ertrag, benannt, vorher);
    return true;
}

void Load_OVFS() {
    int abbruch = 0;
    const QString datei = GetFileName(QString(), QString(), abbruch, 0,
                                      QStringLiteral("PLT Dateien (*.plt)|*.plt|"), QString());
    if (datei.isEmpty()) return;
    OVFS_Datei_lesen(datei);
}
