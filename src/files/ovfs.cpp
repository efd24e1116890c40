#include "files/ovfs.h"

#include "base/elementarten.h"
#include "base/fehler.h"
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
[[noreturn]] void bereichsfehler(const char* was, int v, int max) {
    wirf(Fehlernummer::Index,
         QStringLiteral("%1 %2 außerhalb von 0 bis %3").arg(QString::fromUtf8(was)).arg(v).arg(max));
}

int index(const QString& feld, int max, const char* was) {
    const int64_t v = ZahlGanz(feld, INT32_MIN, INT32_MAX);
    if (v < 0 || v > max) bereichsfehler(was, int(v), max);
    return int(v);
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

// One line of the route file; false when its fields are incomplete.
bool zeileAnwenden(const QString& k, QString w, OVFSRouten& benannt) {
    QStringList f;
    if (k == QLatin1String("PultName")) {
        PultName = w.size() > 8 ? w.mid(1, 8) : w;
    } else if (k == QLatin1String("PultProgJahr")) {
        PultProgJahr = ZahlInt16(w);
    } else if (k == QLatin1String("PultProgTag")) {
        PultProgTag = ZahlInt16(w);
    } else if (k == QLatin1String("PultProgZeit")) {
        PultProgZeit = ZahlInt16(w);
    } else if (k == QStringLiteral("Fahrstraßenanzahl")) {
        Fahrstrassenanzahl = ZahlInt16(w);
    } else if (k == QLatin1String("FS_Name")) {
        if (!decode_val(w, 2, f)) return false;
        benannteRoute(index(f[0], OVFS_MAX, "Fahrstraße"), benannt).Name = f[1];
    } else if (k == QStringLiteral("FS_Rückmeldeadressen")) {
        if (!decode_val(w, 3, f)) return false;
        const int i = index(f[0], OVFS_MAX, "Fahrstraße");
        const int j = index(f[1], 4, "Rückmeldeindex");
        benannteRoute(i, benannt).RM[size_t(j)] = ZahlInt16(f[2]);
    }
    return true;
}

// "Zeilen 3, 7 und 9 …" for the report of skipped lines.
QString zeilenListe(const QList<int>& nr) {
    QStringList t;
    for (int i = 0; i < nr.size() && i < 20; ++i)
        t << QString::number(nr[i]);
    if (nr.size() > 20) t << QStringLiteral("… (%1 weitere)").arg(nr.size() - 20);
    return t.join(QStringLiteral(", "));
}

void routenDateiLesen(const QString& datei, OVFSRouten& benannt) {
    FEHLER_ORT("Laden_und_Speichern : Load_OVFS");
    QList<int> unvollstaendig;
    SchluesselZeilen(TextZeilen(DateiInhalt(datei)), [&](const ZeilenInhalt& z, int nr) {
        if (!zeileAnwenden(z.schluessel, z.wert, benannt)) unvollstaendig << nr;
    });
    if (!unvollstaendig.isEmpty())
        // A line whose fields are incomplete is left out rather than filled
        // with the fields of the line before it.
        abgesichert(QStringLiteral("Laden_und_Speichern : decode_val"), [&] {
            FEHLER_ORT("Laden_und_Speichern : decode_val");
            wirf(Fehlernummer::Typ,
                 QStringLiteral("%1: zu wenige Felder in Zeile %2; diese Zeilen wurden übersprungen.")
                     .arg(datei, zeilenListe(unvollstaendig)));
        });
}

constexpr int ModulLncvAnz = 2048;

void modulDateiLesen(const QString& datei, const OVFSRouten& benannt) {
    std::array<int16_t, ModulLncvAnz + 1> lncv{};
    int16_t anzahl = ModulLncvAnz;
    int32_t art = 0;
    QString kommentar;
    // A read error is reported by the reader; the values read before it
    // count (a file that cannot be read at all leaves them 0: nothing).
    load_lncv(art, lncv, anzahl, datei, kommentar);

    int r = -1, seite = 0, k = 0;
    for (int i = 0; i < ModulLncvAnz; ++i) {
        const int v = lncv[size_t(i)];
        const int d = v % 10;
        if (d == 8 || d == 9) {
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
            }
        } else if (r >= 0) {
            if (v == 0) {
                r = -1;
            } else if (d == 0 || d == 1) {
                if (k > OVFS_BEFEHLE_MAX)
                    wirf(Fehlernummer::Index, QStringLiteral("%1: mehr als %2 Befehle für Fahrstraße %3")
                                                  .arg(datei)
                                                  .arg(OVFS_BEFEHLE_MAX + 1)
                                                  .arg(r));
                OVFS[size_t(r)].Mag[size_t(seite)][size_t(k++)] = int16_t(v);
            }
        }
    }
}
} // namespace

void Load_OVFS_Mag(const QString& datei, const OVFSRouten& benannt) {
    abgesichert(QStringLiteral("Laden_und_Speichern : Load_OVFS_Mag"), [&] {
        FEHLER_ORT("Laden_und_Speichern : Load_OVFS_Mag");
        QString ordner, name;
        PfadTeilen(datei, ordner, name);
        // Only names listed in the folder, never a path taken from a file.
        const QStringList muster{QString::number(OVArtikelFahrstrassen) + QStringLiteral("*.lcv")};
        for (const QString& n : QDir(ordner).entryList(muster, QDir::Files, QDir::Name)) {
            qCDebug(lcDateien) << "Fahrstraßenmodul:" << ordner + n;
            modulDateiLesen(ordner + n, benannt);
        }
    });
}

bool OVFS_Datei_lesen(const QString& datei) {
    // Routes this file does not name keep what an earlier import gave them;
    // only a new plan empties them all.
    Fahrstrassenanzahl = -1;
    OVFSRouten benannt;
    const bool ok = abgesichert(QStringLiteral("Laden_und_Speichern : Load_OVFS"),
                                [&] { routenDateiLesen(datei, benannt); });
    if (!ok || Fahrstrassenanzahl == -1) return ok;
    Load_OVFS_Mag(datei, benannt);
    return true;
}

void Load_OVFS() {
    int abbruch = 0;
    const QString datei = GetFileName(QString(), QString(), abbruch, 0,
                                      QStringLiteral("PLT Dateien (*.plt)|*.plt|"), QString());
    if (datei.isEmpty()) return;
    OVFS_Datei_lesen(datei);
}
