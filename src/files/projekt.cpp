#include "files/projekt.h"

#include "base/codepage.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/modulbindung.h"
#include "base/notifier.h"
#include "base/sicherschreiben.h"
#include "base/speichervorgang.h"
#include "files/konfig.h"
#include "files/lncvdatei.h"
#include "files/textformen.h"
#include "plan/plancells.h"
#include "routes/fs.h"
#include "stations/bhf.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <optional>
#include <span>
#include <strings.h>
#include <sys/stat.h>

namespace {
const QString Crlf = QStringLiteral("\r\n");

// A path is known by its clean form. Most paths are clean already (a
// folder and a plain name, as a load gives hundreds of them): those are
// taken as they are, sharing their text.
bool sauber(QStringView pfad) {
    if (pfad.isEmpty()) return false;
    qsizetype beginn = 0;
    for (qsizetype i = 0; i <= pfad.size(); ++i) {
        if (i < pfad.size() && pfad[i] != u'/') {
            if (pfad[i] == u'\\') return false;
            continue;
        }
        const QStringView teil = pfad.sliced(beginn, i - beginn);
        if ((teil.isEmpty() && i > 0) || teil == u"." || teil == u"..") return false;
        beginn = i + 1;
    }
    return true;
}

QString schluessel(const QString& pfad) {
    // A folder given from the working folder (as a settings file may name
    // it) is known by its full name: another project's list names its
    // files so. A path from the root is taken as absolute without asking
    // the file layer, which makes a whole file entry to tell it.
    if (!pfad.isEmpty() && !pfad.startsWith(QLatin1Char('/')) && !QDir::isAbsolutePath(pfad))
        return QFileInfo(pfad).absoluteFilePath();
    return sauber(pfad) ? pfad : QDir::cleanPath(pfad);
}

// The module files of the open project: those it read or wrote, which it
// replaces without asking unless another project names them too, and those
// the user let it replace although another project names them.
struct Eigentum {
    QSet<QString> dateien;
    QSet<QString> zugestimmt;
};
Eigentum& eigentum() {
    static Eigentum e;
    return e;
}

// A file changed within the last moments before it was read (`um`, ms
// since the epoch; 0: now) may change again without its stamp showing it
// (a file system keeps the time only so finely): what it held is not kept
// for later.
bool ruhig(const Dateistempel& s, qint64 um = 0) {
    constexpr qint64 Unschaerfe = 2000; // ms
    return s.zeit / 1000000 < (um != 0 ? um : QDateTime::currentMSecsSinceEpoch()) - Unschaerfe;
}

// The module files (full names) that project file `projektdatei` names.
// A file read once is read again only when it changed: another project's
// list is asked for at every save that changes a module file.
QStringList moduldateienDerAnlage(const QString& projektdatei) {
    struct Gelesen {
        Dateistempel stempel;
        QStringList namen;
    };
    static QHash<QString, Gelesen> gelesen;
    const QString key = schluessel(projektdatei);
    const Dateistempel stempel = DateistempelVon(projektdatei);
    if (const auto it = gelesen.constFind(key); stempel.da && it != gelesen.cend() && it->stempel == stempel)
        return it->namen;
    // The file as it was opened, and its stamp then: it may have changed
    // since the look above.
    const GeleseneDatei datei = DateiLesen(projektdatei);
    const QStringList namen =
        datei.offen && datei.fehler == 0 ? ModuldateienIn(datei.bytes, projektdatei) : QStringList();
    if (datei.offen && datei.stempel.da && ruhig(datei.stempel))
        gelesen.insert(key, {datei.stempel, namen});
    else
        gelesen.remove(key);
    return namen;
}

// The project files of folder `ordner` (files, not hidden), by name. The
// folder holds the module files of all its projects, thousands of names:
// each is only looked at for its ending.
QStringList projektdateien(const QString& ordner) {
    QStringList namen;
    DIR* d = ::opendir(QFile::encodeName(ordner).constData());
    if (!d) return namen;
    while (const dirent* e = ::readdir(d)) {
        const size_t n = std::strlen(e->d_name);
        if (n < 5 || e->d_name[0] == '.' || ::strcasecmp(e->d_name + n - 4, ".zqv") != 0) continue;
        const QString name = QFile::decodeName(e->d_name);
        struct stat st {};
        if (e->d_type != DT_REG &&
            (::stat(QFile::encodeName(ordner + name).constData(), &st) != 0 || !S_ISREG(st.st_mode)))
            continue;
        namen << name;
    }
    ::closedir(d);
    namen.sort();
    return namen;
}

// The module files that the other projects of folder `ordner` name, each
// with the first project file that names it.
QHash<QString, QString> andereAnlagen(const QString& ordner, const QString& eigene) {
    QHash<QString, QString> a;
    for (const QString& n : projektdateien(ordner)) {
        if (schluessel(ordner + n) == schluessel(eigene)) continue;
        for (const QString& d : moduldateienDerAnlage(ordner + n))
            if (!a.contains(d)) a.insert(d, n);
    }
    return a;
}

// A module whose file was missing at the load keeps naming it: its cell,
// the cell's module count then, and the file.
struct Verweis {
    int x = 0, y = 0;
    uint32_t generation = 0;
    QString name;
};
QList<Verweis>& verweise() {
    static QList<Verweis> v;
    return v;
}

// The file that the module of its own cell (x, y) names without holding
// values for it, while it is the module the load left there.
QString verweisVon(int x, int y) {
    // Read only: asked for every cell of a plan, the list must not be
    // detached (and allocated) each time.
    for (const Verweis& v : std::as_const(verweise()))
        if (v.x == x && v.y == y && v.generation == Zellgeneration(x, y)) return v.name;
    return {};
}

// The cell holds the module it stands for (Modulzelle).
bool eigeneModulzelle(int x, int y) {
    int mx = x, my = y;
    return Modulzelle(mx, my) && mx == x && my == y;
}

QString aufgezaehlt(const QStringList& namen, const QString& trenner) {
    constexpr int ZeilenMax = 20;
    QStringList zeilen = namen.mid(0, ZeilenMax);
    if (namen.size() > ZeilenMax)
        zeilen << QStringLiteral("und %1 weitere Dateien").arg(namen.size() - ZeilenMax);
    return zeilen.join(trenner);
}

// Whether the user lets the save replace module files that another project
// in this folder names. `anlage`: that project, when it is known and the
// same for all.
bool fremdeErsetzen(const QStringList& fremd, const QString& anlage) {
    if (fremd.isEmpty()) return true;
    const QString liste = aufgezaehlt(fremd, QStringLiteral("\r\n"));
    const QString frage =
        anlage.isEmpty()
            ? QStringLiteral("In diesem Ordner gibt es schon Moduldateien, die diese Anlage weder geladen "
                             "noch gespeichert hat:\r\n%1\r\n"
                             "Sie gehören wohl zu einer anderen Anlage in diesem Ordner. Sollen sie ersetzt "
                             "werden?\r\n")
                  .arg(liste)
            : QStringLiteral("Diese Moduldateien gehören auch zur Anlage %1 in diesem Ordner, und das "
                             "Speichern würde sie ändern:\r\n%2\r\nSollen sie ersetzt werden?\r\n")
                  .arg(anlage, liste);
    return MsgBox(frage + QStringLiteral("Bei \"Nein\" wird nichts gespeichert; mit \"Anlage speichern "
                                         "unter …\" können Sie einen anderen Ordner wählen."),
                  vbYesNo | vbExclamation | vbDefaultButton2, QStringLiteral("Anlage speichern")) == vbYes;
}

// What a module file holds, as this program last wrote or read it, and its
// stamp then: a file whose stamp is still that one is not read again.
struct Moduldaten {
    Dateistempel stempel;
    bool vollstaendig = false; // it names each of its values
    int32_t code = 0;
    int anzahl = 0;
    QByteArray werte; // its values, 16 bits each
};
QHash<QString, Moduldaten>& moduldaten() {
    static QHash<QString, Moduldaten> m;
    return m;
}

QByteArray werteBytes(std::span<const int16_t> lncv, int anzahl) {
    return QByteArray(reinterpret_cast<const char*>(lncv.data()),
                      qsizetype(anzahl) * qsizetype(sizeof(int16_t)));
}

// What a module file read whole gave: its article code (0 without an
// article line), its values 0 .. n − 1 and the indices it named. It names
// each of its values when it names exactly 0 .. n − 1: a file that names an
// index beyond them instead of one of them is not what a save writes.
bool nenntAlle(const QList<int>& genannt, int anzahl) {
    return genannt.size() == anzahl &&
           std::all_of(genannt.cbegin(), genannt.cend(), [anzahl](int i) { return i >= 0 && i < anzahl; });
}
Moduldaten moduldatenAus(const Dateistempel& stempel, int32_t code, std::span<const int16_t> werte,
                         const QList<int>& genannt) {
    Moduldaten d;
    d.stempel = stempel;
    d.code = code;
    d.anzahl = int(werte.size());
    d.vollstaendig = nenntAlle(genannt, d.anzahl);
    d.werte = werteBytes(werte, d.anzahl);
    return d;
}

// What the module file `pfad` holds against the values to be saved.
enum class Vergleich { Fehlt, Gleich, Anders };
Vergleich vergleichen(const QString& pfad, int32_t code, std::span<const int16_t> lncv, int anzahl) {
    const auto gleich = [&](const Moduldaten& d) {
        return d.vollstaendig && d.code == code && d.anzahl == anzahl && d.werte == werteBytes(lncv, anzahl);
    };
    const QString key = schluessel(pfad);
    const Dateistempel stempel = DateistempelVon(pfad);
    if (const auto it = moduldaten().constFind(key);
        stempel.da && it != moduldaten().cend() && it->stempel == stempel)
        return gleich(*it) ? Vergleich::Gleich : Vergleich::Anders;
    if (!FileExists(pfad)) return Vergleich::Fehlt;
    try {
        std::array<int16_t, LNCV_MAX + 1> werte{};
        int32_t dateiCode = 0;
        int16_t n = int16_t(anzahl);
        QString kommentar;
        QList<int> genannt;
        const QByteArray bytes = DateiInhalt(pfad);
        lncvLesen(bytes, dateiCode, werte, n, kommentar, &genannt);
        const auto gelesen = std::span<const int16_t>(werte).first(size_t(n));
        // A file that changed while it was read is not kept.
        if (DateistempelVon(pfad) == stempel)
            Moduldatei_gelesen(pfad, stempel, bytes, dateiCode, gelesen, genannt);
        return gleich(moduldatenAus(stempel, dateiCode, gelesen, genannt)) ? Vergleich::Gleich
                                                                           : Vergleich::Anders;
    } catch (const Laufzeitfehler&) {
        return Vergleich::Anders;
    }
}

void fehlerMelden(const Schreibfehler& e) {
    const QString was =
        QStringLiteral("Die Datei %1 konnte nicht geschrieben werden, weil %2.").arg(e.Datei, e.Grund);
    const QString platte = QStringLiteral("Der Datenträger des Ordners %1 konnte die Dateien nicht sicher "
                                          "ablegen, weil %2.")
                               .arg(QDir::toNativeSeparators(e.Sicherung), e.Grund);
    // None may be new yet: every old one is back, and only the journal
    // still says all is written.
    const QString neuSind = e.Neu.isEmpty() ? QString()
                                            : QStringLiteral("Vom neuen Speichern sind: %1\r\n")
                                                  .arg(aufgezaehlt(e.Neu, QStringLiteral(", ")));
    const QString text =
        !e.Sicherung.isEmpty()
            ? (e.Eingesetzt
                   ? QStringLiteral("Die Anlage %1 wurde gespeichert, doch nicht sicher: %2\r\n"
                                    "Nach einem Stromausfall könnten Dateien der Anlage noch vom Speichern "
                                    "davor sein. Die Fassungen vom Speichern davor bleiben mit der Endung "
                                    "\".alt\" daneben liegen; beim nächsten Laden der Anlage wird das "
                                    "Speichern abgeschlossen.")
                         .arg(File, platte)
                   : QStringLiteral("Die Anlage %1 wurde nicht gespeichert: %2\r\n"
                                    "Die Dateien der Anlage im Ordner %3 sind unverändert.")
                         .arg(File, platte, QDir::toNativeSeparators(Pfad)))
        : e.Unvollendet ? QStringLiteral("Die Anlage %1 wurde nicht vollständig gespeichert: %2\r\n"
                                         "%3Noch vom Speichern davor sind: %4\r\n"
                                         "Beim nächsten Laden der Anlage wird das Speichern abgeschlossen.")
                              .arg(File, was, neuSind, aufgezaehlt(e.Alt, QStringLiteral(", ")))
                        : QStringLiteral("Die Anlage %1 wurde nicht gespeichert: %2\r\n"
                                         "Die Dateien der Anlage im Ordner %3 sind unverändert.")
                              .arg(File, was, QDir::toNativeSeparators(Pfad));
    MsgBox(text, vbCritical | vbOKOnly, QStringLiteral("Anlage speichern"));
}

const ElementSatz& elementVon(const XYZelle& z) {
    if (z.ElementIDX < 0 || z.ElementIDX > KATALOG_MAX) wirfIndex();
    return ElementKatalog[z.ElementIDX];
}

// ---- writing -------------------------------------------------------------

// The line "<schluessel>: x, y, wert", its numbers as Klar writes them,
// made whole and added in one go: a plan has thousands of them.
void feldZeile(QString& s, const char* schluessel, int x, int y, qint64 wert) {
    // A key of up to 32 bytes and three numbers of up to 20 with what
    // stands between them fit.
    char b[96];
    const size_t k = std::strlen(schluessel);
    if (k > 32) wirfIndex();
    char* const zahlenEnde = b + 88;
    std::memcpy(b, schluessel, k);
    char* p = b + k;
    const auto dazu = [&p](const char(&t)[3]) {
        std::memcpy(p, t, 2);
        p += 2;
    };
    dazu(": ");
    p = std::to_chars(p, zahlenEnde, x).ptr;
    dazu(", ");
    p = std::to_chars(p, zahlenEnde, y).ptr;
    dazu(", ");
    p = std::to_chars(p, zahlenEnde, wert).ptr;
    dazu("\r\n");
    s.append(QLatin1String(b, p - b));
}

// One module file of the save: its name, its cell, and what it holds.
struct Moduldatei {
    QString name;
    int x = 0, y = 0; // its cell
    int32_t code = 0;
    const XYZelle* zelle = nullptr;
    int anzahl = 0;
    bool lassen = false; // it already holds these values
};

// The bytes of module file `m`: its text is made only for a file that is
// written.
// `datum`: the save's date, asked once for all its files.
QByteArray moduldateiInhalt(const Moduldatei& m, const QString& datum) {
    const QString kommentar = QStringLiteral(" Modul aus ") + File + QStringLiteral(" an Pos. (x,y)= ") +
                              Klar(m.x) + QStringLiteral(", ") + Klar(m.y);
    return lncvText(m.code, m.zelle->LNCV, m.anzahl, kommentar, datum);
}

bool speichern() {
    FEHLER_ORT("Laden_und_Speichern : Save_plt");
    emit notifier().infoText(1, QStringLiteral("Speichern"));
    if (File.isEmpty()) wirf(Fehlernummer::DateiZugriff, QStringLiteral("Kein Dateiname für die Anlage"));
    // A save the program left unfinished in this folder is finished first:
    // its files would otherwise take the places of this one's later.
    // Nobody else saves or reads the project until this save is done.
    const Speichersperre sperre(Pfad);
    if (!sperre.gehalten()) {
        fehlerMelden(
            Schreibfehler(File, sperre.fehler() != 0 ? sperre.fehler() : EWOULDBLOCK, sperre.grund()));
        return false;
    }
    UnterbrochenesSpeichernMelden(Pfad, QStringLiteral("Anlage speichern"));

    // Every module file once, from its module's own cell.
    QList<Moduldatei> module;
    QSet<QString> geschrieben;
    for (int x = 1; x <= DimensionenX; ++x)
        for (int y = 1; y <= DimensionenY; ++y) {
            const XYZelle& z = Zelle(x, y);
            const QString name = ModulDateiname(z);
            if (name.isEmpty() || !eigeneModulzelle(x, y) || geschrieben.contains(name)) continue;
            geschrieben.insert(name);
            module.append({name, x, y, z.ArtNr / 10, &z, elementVon(z).LNCVAnz});
        }

    const QString datum = DateiDatum();
    QString s;
    s.reserve(64 * int(DimensionenX) * int(DimensionenY) + 4096);
    s += QStringLiteral("// Erzeugt mit ZIDO/QUENDo-Vestrum Ver. ") + ProgVersion + QStringLiteral(" am ") +
         datum + QStringLiteral(" //") + Crlf;
    s += QStringLiteral("DimensionenX: ") + Klar(DimensionenX) + Crlf;
    s += QStringLiteral("DimensionenY: ") + Klar(DimensionenY) + Crlf;
    s += QStringLiteral("PultOptGPLocked: ") + Gepolstert(PultOptGPLocked ? -1 : 0) + Crlf;
    const GrundeinstSatz& g = Grundeinst;
    const std::pair<const char*, int16_t> einst[] = {
        {"Grundeinst.BlkZustMeld", g.BlkZustMeld},
        {"Grundeinst.BetriebszustSpeichern", g.BetriebszustSpeichern},
        {"Grundeinst.LocoNetStatMessage", g.LocoNetStatMessage},
        {"Grundeinst.ZugKatVL2_45271", g.ZugKatVL2_45271},
        {"Grundeinst.LNCV14", g.LNCV14},
        {"Grundeinst.LNCV17", g.LNCV17},
        {"Grundeinst.LNCV18", g.LNCV18},
        {"Grundeinst.LNCV19", g.LNCV19}};
    for (const auto& [k, v] : einst)
        s += QLatin1String(k) + QStringLiteral(": ") + Klar(v) + Crlf;

    for (int x = 1; x <= DimensionenX; ++x)
        for (int y = 1; y <= DimensionenY; ++y) {
            emit notifier().infoText(2, XYStatus(x, y));
            const XYZelle& z = Zelle(x, y);
            const ElementSatz& e = elementVon(z);
            feldZeile(s, "XY", x, y, e.ElementNr);
            if (z.ADR1 != 0) feldZeile(s, "XY_ADR1", x, y, z.ADR1);
            if (z.ADR2 != 0) feldZeile(s, "XY_ADR2", x, y, z.ADR2);
            if (z.ADR3 != 0) feldZeile(s, "XY_ADR3", x, y, z.ADR3);
            if (z.BETR != -1) feldZeile(s, "XY_BETR", x, y, z.BETR);
            if (z.ArtNr != 0) feldZeile(s, "XY_ArtNr", x, y, z.ArtNr);
            if (z.Version != 0) feldZeile(s, "XY_Version", x, y, z.Version);
            if (z.BhfIDX != 0) feldZeile(s, "XY_BhfIDX", x, y, z.BhfIDX);
            if (z.GleisIDX != 0) feldZeile(s, "XY_GleisIDX", x, y, z.GleisIDX);
            if (z.STATTAUSCH1 != 0) feldZeile(s, "XY_STATTAUSCH1", x, y, z.STATTAUSCH1);
            if (z.STATTAUSCH2 != 0) feldZeile(s, "XY_STATTAUSCH2", x, y, z.STATTAUSCH2);
            if (z.ADRTAUSCH != 0) feldZeile(s, "XY_ADRTAUSCH", x, y, z.ADRTAUSCH);
            if (z.SenStat != 0) feldZeile(s, "XY_SenStat", x, y, z.SenStat);
            if (z.SenX != 0) feldZeile(s, "XY_SenX", x, y, z.SenX);
            if (z.SenY != 0) feldZeile(s, "XY_SenY", x, y, z.SenY);
            // The module's own cell names its file, and so does an input 2
            // that the file format lets name it (link state other than 2).
            if (!eigeneModulzelle(x, y) && !(istEingang2Zelle(z) && z.SenStat != 2)) continue;
            QString name = ModulDateiVon(x, y);
            // A file kept for a module whose file was missing, that another
            // module of the plan now writes, is that one's.
            int mx = x, my = y;
            Modulzelle(mx, my);
            if (ModulDateiname(Zelle(mx, my)).isEmpty() && geschrieben.contains(name)) name.clear();
            if (!name.isEmpty())
                s += QStringLiteral("XY_File: ") + Klar(x) + QStringLiteral(", ") + Klar(y) +
                     QStringLiteral(", ") + name + Crlf;
        }

    s += QStringLiteral("Bhf_Anz: ") + Klar(Bhf_Anz) + Crlf;
    for (int i = 1; i <= BHF_MAX; ++i) {
        const BhfSatz& b = Bhf[i];
        if (b.Name.isEmpty()) continue;
        s += QStringLiteral("Bhf_Daten: ") + Klar(i) + QStringLiteral(", ") + b.Name;
        for (int v : {b.EinfX, b.EinfY, b.AusfX, b.AusfY, b.GleisAnz, b.EinfBenutzen, b.AusfBenutzen,
                      b.UmfBenutzen, b.UmfMagAdr, b.UmfVirtAdr, b.VerkEinf, b.Typ})
            s += QStringLiteral(", ") + Gepolstert(v);
        s += Crlf;
        const std::pair<const char*, const std::array<int16_t, 14>*> gleise[] = {{"Bhf_GleisX: ", &b.GleisX},
                                                                                 {"Bhf_GleisY: ", &b.GleisY},
                                                                                 {"Bhf_EinfFS: ", &b.EinfFS},
                                                                                 {"Bhf_AusfFS: ", &b.AusfFS}};
        for (const auto& [k, feld] : gleise) {
            s += QLatin1String(k) + Klar(i) + QStringLiteral(", ");
            for (int t = 1; t <= 12; ++t)
                s += Gepolstert((*feld)[size_t(t)]) + QStringLiteral(" ,");
            s += Gepolstert((*feld)[13]) + Crlf;
        }
    }
    for (int i = 1; i <= FS_MAX; ++i) {
        const FSSatz& r = FS[i];
        if (r.BhfNr == 0) continue;
        s += QStringLiteral("FS_Daten: ") + Klar(i) + QStringLiteral(", ") + r.Name;
        for (int v : {r.BhfNr, r.GleisNr, r.Quelle, r.VLFSNr, r.Ausloesen, r.Seite})
            s += QStringLiteral(", ") + Gepolstert(v);
        s += Crlf;
        for (int j = 0; j <= FS_BEFEHLE_MAX; ++j)
            if (!r.MagBfl[size_t(j)].isEmpty())
                s += QStringLiteral("FS_MagBfl: ") + Klar(i) + QStringLiteral(", ") + Klar(j) +
                     QStringLiteral(", ") + r.MagBfl[size_t(j)] + Crlf;
    }

    // A module file that already holds the values to be saved is left as
    // it is: a save changes no file it need not change. Another that exists
    // is the project's own when it read or wrote it and no other project of
    // the folder names it; for the others, the user is asked once.
    Eigentum& eigen = eigentum();
    QStringList aendern;
    for (Moduldatei& m : module) {
        const Vergleich v = vergleichen(Pfad + m.name, m.code, m.zelle->LNCV, m.anzahl);
        if (v == Vergleich::Gleich)
            m.lassen = true;
        else if (v == Vergleich::Anders && !eigen.zugestimmt.contains(schluessel(Pfad + m.name)))
            aendern << m.name;
    }
    QStringList fremd;
    QSet<QString> anlagen;
    if (!aendern.isEmpty()) {
        const QHash<QString, QString> andere = andereAnlagen(Pfad, Pfad + File);
        for (const QString& n : aendern) {
            const QString pfad = schluessel(Pfad + n);
            if (!andere.contains(pfad) && eigen.dateien.contains(pfad)) continue;
            fremd << n;
            anlagen.insert(andere.value(pfad));
        }
    }
    if (!fremdeErsetzen(fremd, anlagen.size() == 1 ? *anlagen.cbegin() : QString())) return false;

    // All files are written before any old one is replaced: the project
    // on disk is the old one whole or the new one whole.
    Speichervorgang vorgang(Pfad, File);
    QStringList neu;
    for (const Moduldatei& m : std::as_const(module))
        if (!m.lassen) {
            vorgang.dazu(m.name, moduldateiInhalt(m, datum));
            neu << m.name;
        }
    const QByteArray bytes = toCp1252(s);
    vorgang.dazu(File, bytes);
    try {
        vorgang.ausfuehren();
    } catch (const Schreibfehler& e) {
        fehlerMelden(e);
        return false;
    }
    for (const QString& n : neu)
        eigen.dateien.insert(schluessel(Pfad + n));
    // What the files written hold is known: the next save need not read them.
    for (const Moduldatei& m : std::as_const(module))
        if (!m.lassen)
            moduldaten().insert(schluessel(Pfad + m.name), {DateistempelVon(Pfad + m.name), true, m.code,
                                                            m.anzahl, werteBytes(m.zelle->LNCV, m.anzahl)});
    for (const QString& n : fremd)
        eigen.zugestimmt.insert(schluessel(Pfad + n));
    CodeseiteMelden(Pfad + File, s, bytes);
    return true;
}
} // namespace

bool HatModulDateiname(const XYZelle& z) {
    // A single sensor's input 2 and a controller's further block hold no
    // module of their own: input 1 and the main cell hold its values. A
    // further block that once was a main cell still carries that address;
    // its file would take the name of a controller's real one.
    return z.LNCV[0] != 0 && z.ArtNr != 0 && !istEingang2Zelle(z) &&
           !(z.SenStat == 4 && istUniversalArtikel(z.ArtNr));
}

QString ModulDateiname(const XYZelle& z) {
    if (!HatModulDateiname(z)) return {};
    // Made in one go: a load and a save name every module's file.
    char name[48];
    char* p = ZahlSchreiben(name, z.ArtNr);
    *p++ = '_';
    p = ZahlSchreiben(p, z.LNCV[0]);
    for (const char c : {'.', 'l', 'c', 'v'})
        *p++ = c;
    return QString::fromLatin1(name, p - name);
}

QString ModulDateiVon(int x, int y) {
    if (!Modulzelle(x, y)) return {};
    if (const QString name = ModulDateiname(Zelle(x, y)); !name.isEmpty()) return name;
    return verweisVon(x, y);
}

bool EinfacherDateiname(QStringView name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar(0) || c == QLatin1Char(':'))
            return false;
    return true;
}

QStringList ModuldateienIn(const QByteArray& bytes, const QString& projektdatei) {
    // Only the "XY_File" lines count, and of them only the name: the bytes
    // are looked through for them, and no other line is decoded. Keys,
    // commas and line ends are ASCII in either code a file may have.
    QStringList namen;
    QString ordner = schluessel(QFileInfo(projektdatei).absolutePath());
    if (!ordner.endsWith(QLatin1Char('/'))) ordner += QLatin1Char('/');
    const qsizetype marke = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const QByteArrayView text = QByteArrayView(bytes).sliced(marke);
    std::optional<Kodierung> kodierung;
    constexpr QByteArrayView Schluessel("XY_File:");
    ZeilenGrenzen(text.data(), text.size(), [&](qsizetype von, qsizetype bis) {
        const QByteArrayView zeile = text.sliced(von, bis - von);
        if (!zeile.startsWith(Schluessel)) return;
        // The name: the value after its second comma, with any further commas.
        const QByteArrayView wert = zeile.sliced(Schluessel.size());
        const qsizetype k1 = wert.indexOf(',');
        const qsizetype k2 = k1 < 0 ? -1 : wert.indexOf(',', k1 + 1);
        if (k2 < 0) return;
        const QByteArrayView feld = wert.sliced(k2 + 1);
        QString name;
        if (std::all_of(feld.begin(), feld.end(), [](char c) { return uchar(c) < 0x80; })) {
            name = QString::fromLatin1(feld);
        } else {
            if (!kodierung) kodierung = DateiKodierung(bytes);
            name = Dekodieren(feld.toByteArray(), *kodierung);
        }
        name = DateinameFeld(name).toString();
        // A name is a plain file name: the folder's key and the name are its key.
        if (EinfacherDateiname(name)) namen << ordner + name;
    });
    return namen;
}

void Moduldateien_vergessen() {
    // The project that comes next is mostly of about this one's size (this
    // one loaded again): its set has room for as many files from the start.
    const qsizetype dateien = eigentum().dateien.size();
    eigentum() = Eigentum{};
    eigentum().dateien.reserve(dateien);
    verweise().clear();
}

void Moduldatei_merken(const QString& pfad) {
    eigentum().dateien.insert(schluessel(pfad));
}

void Moduldateien_uebernehmen(const QString& projektdatei) {
    Moduldateien_vergessen();
    for (const QString& d : moduldateienDerAnlage(projektdatei))
        eigentum().dateien.insert(d);
}

void Moduldatei_gelesen(const QString& pfad, const Dateistempel& stempel, const QByteArray& bytes,
                        int32_t code, std::span<const int16_t> werte, const QList<int>& genannt,
                        qint64 gelesenUm, const QByteArray* fortlaufend) {
    // The bytes stand for what the file held; the values and the stamp
    // are all the comparison needs of them so far.
    Q_UNUSED(bytes);
    if (!stempel.da || !ruhig(stempel, gelesenUm)) return;
    Q_ASSERT(!fortlaufend ||
             (*fortlaufend == werteBytes(werte, int(werte.size())) && genannt.size() == qsizetype(werte.size())));
    Moduldaten& d = moduldaten()[schluessel(pfad)];
    d.stempel = stempel;
    d.code = code;
    d.anzahl = int(werte.size());
    d.vollstaendig = fortlaufend || nenntAlle(genannt, d.anzahl);
    // A new entry takes the bytes the reading thread made, when it made
    // them. The entry of a file read before (the project loaded again) is
    // written over where it stands: letting its values go and taking new
    // ones costs more than writing them, above all when another thread
    // made them.
    const qsizetype groesse = qsizetype(werte.size()) * qsizetype(sizeof(int16_t));
    if (fortlaufend && d.werte.isNull())
        d.werte = *fortlaufend;
    else if (d.werte.size() == groesse)
        std::memcpy(d.werte.data(), werte.data(), size_t(groesse));
    else
        d.werte = werteBytes(werte, d.anzahl);
}

void Moduldatei_verweisen(int x, int y, const QString& name) {
    verweise().append({x, y, Zellgeneration(x, y), name});
}

namespace {
// What the box says of a set that a stopped program left.
QString vollendungText(const Vollendung& v) {
    const auto liste = [](const QStringList& l) { return aufgezaehlt(l, QStringLiteral(", ")); };
    const QString liegen =
        v.liegenGeblieben.isEmpty()
            ? QString()
            : QStringLiteral("\r\nDiese Dateien des Speicherns können nicht entfernt werden, "
                             "weil %1: %2")
                  .arg(SchreibGrund(v.entfernFehler), liste(v.liegenGeblieben));
    switch (v.art) {
    case Vollendung::Verworfen:
        return (v.zurueckgenommen
                    ? QStringLiteral("Das Speichern der Anlage %1 war gescheitert, und das "
                                     "Zurücknehmen wurde unterbrochen.")
                    : QStringLiteral("Das Speichern der Anlage %1 wurde abgebrochen, bevor alle "
                                     "Dateien geschrieben waren."))
                   .arg(v.name) +
               QStringLiteral(" Die Dateien der Anlage sind so, wie sie davor gespeichert wurde") +
               (v.geaendert.isEmpty() ? QString() : QStringLiteral(", bis auf die von Hand geänderten")) +
               (v.liegenGeblieben.isEmpty()
                    ? QStringLiteral("; was dieses Speichern schon geschrieben hatte, ist verworfen.")
                    : QStringLiteral(". Was dieses Speichern schon geschrieben hatte, kann nicht entfernt "
                                     "werden, weil %1: %2")
                          .arg(SchreibGrund(v.entfernFehler), liste(v.liegenGeblieben))) +
               (v.geaendert.isEmpty()
                    ? QString()
                    : QStringLiteral("\r\nSeit dem Abbruch geändert und deshalb nicht ersetzt: %1")
                          .arg(liste(v.geaendert)));
    case Vollendung::Abgeschlossen: {
        QString t = QStringLiteral("Das Speichern der Anlage %1 wurde unterbrochen, nachdem alle Dateien "
                                   "geschrieben waren. Es ist jetzt abgeschlossen")
                        .arg(v.name);
        if (v.geaendert.isEmpty() && v.ohneNeue.isEmpty())
            return t + QStringLiteral(": Die Dateien der Anlage sind alle vom letzten Speichern.") + liegen;
        t += QStringLiteral(", doch nicht für alle Dateien.");
        if (!v.neu.isEmpty()) t += QStringLiteral("\r\nVom letzten Speichern sind: %1").arg(liste(v.neu));
        if (!v.geaendert.isEmpty())
            t += QStringLiteral("\r\nSeit dem Abbruch geändert und deshalb nicht ersetzt (ihre Fassung vom "
                                "letzten Speichern ist verworfen): %1")
                     .arg(liste(v.geaendert));
        if (!v.ohneNeue.isEmpty())
            t += QStringLiteral(
                     "\r\nIhre Fassung vom letzten Speichern fehlt; noch vom Speichern davor sind: %1")
                     .arg(liste(v.ohneNeue));
        return t + liegen;
    }
    case Vollendung::Unvollendet: {
        QString t =
            v.sicherung.isEmpty()
                ? QStringLiteral("Das Speichern der Anlage %1 wurde unterbrochen und kann noch nicht "
                                 "abgeschlossen werden: Die Datei %2 kann nicht ersetzt werden, weil %3.")
                      .arg(v.name, v.datei, v.grund)
                : QStringLiteral("Das Speichern der Anlage %1 wurde unterbrochen und kann noch nicht "
                                 "abgeschlossen werden: Der Datenträger des Ordners %2 konnte die Dateien "
                                 "nicht sicher ablegen, weil %3.")
                      .arg(v.name, QDir::toNativeSeparators(v.sicherung), v.grund);
        if (!v.neu.isEmpty()) t += QStringLiteral("\r\nVom letzten Speichern sind: %1").arg(liste(v.neu));
        if (!v.alt.isEmpty()) t += QStringLiteral("\r\nNoch vom Speichern davor sind: %1").arg(liste(v.alt));
        // A file's new version or its old one lies beside it, as far as it
        // came: an old one that traded places with its new one has the
        // new one's name.
        return t + QStringLiteral("\r\nDie Fassungen, die nicht an ihrem Platz sind, liegen mit der Endung "
                                  "\".neu\" oder \".alt\" daneben; beim nächsten Laden wird das Speichern "
                                  "wieder versucht.");
    }
    case Vollendung::Unlesbar:
        return QStringLiteral("Im Ordner liegt ein unterbrochenes Speichern, dessen Aufzeichnung %1 nicht "
                              "lesbar ist%2. Welche Dateien vom letzten Speichern sind und welche vom "
                              "Speichern davor, lässt sich daraus nicht sagen; es wurde keine Datei "
                              "verändert.\r\nDateien des Speicherns im Ordner: %3\r\nBitte prüfen Sie "
                              "diese Dateien und entfernen Sie danach %1: Solange sie da ist, kann die "
                              "Anlage, zu der sie gehört, nicht gespeichert werden.")
            .arg(v.name,
                 v.fehler == 0 ? QString()
                 : v.fehler == EACCES || v.fehler == EPERM
                     ? QStringLiteral(", weil die Rechte zum Lesen fehlen")
                 // Its folder was just listed: what is missing is the file
                 // (gone since, or a link that leads nowhere).
                 : v.fehler == ENOENT ? QStringLiteral(", weil es die Datei nicht (mehr) gibt")
                                      : QStringLiteral(", weil %1").arg(SchreibGrund(v.fehler)),
                 liste(v.liegen));
    }
    return {};
}
} // namespace

void UnterbrochenesSpeichernMelden(const QString& ordner, const QString& titel,
                                   std::optional<QStringList>* verknuepfte) {
    // A set that stays as it was (a folder that takes no change) is told
    // once in a run, not at every load.
    static QHash<QString, QString> gesagt;
    for (const Vollendung& v : Speichervorgaenge_vollenden(ordner, verknuepfte)) {
        const QString text = vollendungText(v);
        const QString journal = schluessel(ordner + v.name);
        if (!v.bleibt) {
            gesagt.remove(journal);
        } else {
            if (gesagt.value(journal) == text) continue;
            gesagt.insert(journal, text);
        }
        const int stil = v.art == Vollendung::Unvollendet || !v.liegenGeblieben.isEmpty() ? vbCritical
                         : v.art == Vollendung::Abgeschlossen && v.geaendert.isEmpty() && v.ohneNeue.isEmpty()
                             ? vbInformation
                             : vbExclamation;
        MsgBox(text, stil | vbOKOnly, titel);
    }
}

bool AnlageZumLadenSperren(const QString& ordner, const QString& datei,
                           std::unique_ptr<Speichersperre>& sperre) {
    sperre = std::make_unique<Speichersperre>(ordner);
    if (!sperre->gehalten() && sperre->fehler() == 0 && !sperre->andereSpeichert())
        sperre = std::make_unique<Speichersperre>(ordner, true); // others only read it
    if (!sperre->gehalten() && sperre->fehler() == 0) {
        sperre.reset();
        MsgBox(QStringLiteral("Die Anlage %1 wurde nicht geladen, weil %2.")
                   .arg(datei, AnderesProgrammSpeichert()),
               vbExclamation | vbOKOnly, QStringLiteral("Anlage laden"));
        return false;
    }
    if (!sperre->gehalten() && !sperre->nurLesbar()) {
        // No lock to be had where another program could be writing: a save
        // lying in the folder may be one in progress, which neither a
        // recovery nor a read may meet. Without one, no set is being put in
        // place (a save's journal comes before its first new file).
        const QString grund = sperre->grund();
        sperre.reset();
        const QStringList liegt = SpeichervorgaengeIm(ordner);
        if (liegt.isEmpty()) return true;
        MsgBox(QStringLiteral("Die Anlage %1 wurde nicht geladen: Im Ordner liegt ein Speichern (%2), das "
                              "ein anderes Programm gerade ausführen könnte, und der Ordner lässt sich "
                              "nicht sperren, weil %3. Es wurde keine Datei verändert.")
                   .arg(datei, aufgezaehlt(liegt, QStringLiteral(", ")), grund),
               vbExclamation | vbOKOnly, QStringLiteral("Anlage laden"));
        return false;
    }
    // A folder on a disk that takes no change is read as it is.
    if (!sperre->gehalten()) sperre.reset();
    // The look at the folder for a save left there also finds its links.
    std::optional<QStringList> verknuepfte;
    UnterbrochenesSpeichernMelden(ordner, QStringLiteral("Anlage laden"), &verknuepfte);
    if (!sperre) return true;
    sperre->nurNochLesen();
    // Files linked into another folder are read under that folder's lock.
    const Speichersperre::Verweigert nein =
        sperre->weitere(verknuepfte ? *verknuepfte : VerknuepfteOrdner(ordner), true);
    if (nein.ordner.isEmpty()) return true;
    sperre.reset();
    MsgBox(QStringLiteral("Die Anlage %1 wurde nicht geladen, weil Dateien der Anlage im Ordner %2 liegen "
                          "und %3.")
               .arg(datei, QDir::toNativeSeparators(nein.ordner), nein.grund),
           vbExclamation | vbOKOnly, QStringLiteral("Anlage laden"));
    return false;
}

bool Save_plt() {
    bool ok = false;
    abgesichert(QStringLiteral("Laden_und_Speichern : Save_plt"), [&] { ok = speichern(); });
    return ok;
}
