#include "files/projekt.h"

#include "base/codepage.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "base/sicherschreiben.h"
#include "files/konfig.h"
#include "files/lncvdatei.h"
#include "files/textformen.h"
#include "routes/fs.h"
#include "stations/bhf.h"

#include <QDir>
#include <QSet>
#include <QStringList>

namespace {
const QString Crlf = QStringLiteral("\r\n");

QSet<QString>& eigeneModuldateien() {
    static QSet<QString> dateien;
    return dateien;
}
QString schluessel(const QString& pfad) {
    return QDir::cleanPath(pfad);
}

// The module files of the plan that exist in Pfad and that this project
// neither read nor wrote, each name once, in plan order.
QStringList fremdeModuldateien() {
    QStringList fremd;
    for (int x = 1; x <= DimensionenX; ++x)
        for (int y = 1; y <= DimensionenY; ++y) {
            const QString name = ModulDateiname(Zelle(x, y));
            if (name.isEmpty() || fremd.contains(name)) continue;
            if (FileExists(Pfad + name) && !eigeneModuldateien().contains(schluessel(Pfad + name)))
                fremd << name;
        }
    return fremd;
}

// Whether the user lets the save replace another project's module files.
bool fremdeErsetzen(const QStringList& fremd) {
    if (fremd.isEmpty()) return true;
    constexpr int ZeilenMax = 20;
    QStringList zeilen = fremd.mid(0, ZeilenMax);
    if (fremd.size() > ZeilenMax)
        zeilen << QStringLiteral("und %1 weitere Dateien").arg(fremd.size() - ZeilenMax);
    return MsgBox(
               QStringLiteral("In diesem Ordner gibt es schon Moduldateien, die diese Anlage weder geladen "
                              "noch gespeichert hat:\r\n%1\r\n"
                              "Sie gehören wohl zu einer anderen Anlage in diesem Ordner. Sollen sie ersetzt "
                              "werden?\r\n"
                              "Bei \"Nein\" wird nichts gespeichert; mit \"Anlage speichern unter …\" können "
                              "Sie einen anderen Ordner wählen.")
                   .arg(zeilen.join(QStringLiteral("\r\n"))),
               vbYesNo | vbExclamation | vbDefaultButton2, QStringLiteral("Anlage speichern")) == vbYes;
}

const ElementSatz& elementVon(const XYZelle& z) {
    if (z.ElementIDX < 0 || z.ElementIDX > KATALOG_MAX) wirfIndex();
    return ElementKatalog[z.ElementIDX];
}

// ---- writing -------------------------------------------------------------

void feldZeile(QString& s, const char* schluessel, int x, int y, qint64 wert) {
    s += QLatin1String(schluessel) + QStringLiteral(": ") + Klar(x) + QStringLiteral(", ") + Klar(y) +
         QStringLiteral(", ") + Klar(wert) + Crlf;
}

bool speichern() {
    FEHLER_ORT("Laden_und_Speichern : Save_plt");
    emit notifier().infoText(1, QStringLiteral("Speichern"));
    if (File.isEmpty()) wirf(Fehlernummer::DateiZugriff, QStringLiteral("Kein Dateiname für die Anlage"));
    if (!fremdeErsetzen(fremdeModuldateien())) return false;
    // Opened first: a folder that takes no file stops the save before any
    // LNCV file is touched.
    SicherSchreiben projekt(Pfad + File);

    QString s;
    s.reserve(64 * int(DimensionenX) * int(DimensionenY) + 4096);
    s += QStringLiteral("// Erzeugt mit ZIDO/QUENDo-Vestrum Ver. ") + ProgVersion + QStringLiteral(" am ") +
         DateiDatum() + QStringLiteral(" //") + Crlf;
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
            s += QStringLiteral("XY: ") + Klar(x) + QStringLiteral(", ") + Klar(y) + QStringLiteral(", ") +
                 Klar(e.ElementNr) + Crlf;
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
            if (const QString name = ModulDateiname(z); !name.isEmpty()) {
                s += QStringLiteral("XY_File: ") + Klar(x) + QStringLiteral(", ") + Klar(y) +
                     QStringLiteral(", ") + name + Crlf;
                const QString kommentar = QStringLiteral(" Modul aus ") + File +
                                          QStringLiteral(" an Pos. (x,y)= ") + Klar(x) +
                                          QStringLiteral(", ") + Klar(y);
                // A module file that cannot be written stops the save: the old
                // project file stays, together with the files it names.
                if (!save_lncv(z.ArtNr / 10, z.LNCV, e.LNCVAnz, Pfad + name, kommentar)) {
                    projekt.verwerfen();
                    return false;
                }
                Moduldatei_merken(Pfad + name);
            }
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
    const QByteArray bytes = toCp1252(s);
    projekt.abschliessen(bytes);
    CodeseiteMelden(Pfad + File, s, bytes);
    return true;
}
} // namespace

QString ModulDateiname(const XYZelle& z) {
    // A single sensor's input 2 and a controller's further block hold no
    // module of their own: input 1 and the main cell hold its values. A
    // further block that once was a main cell still carries that address;
    // its file would take the name of a controller's real one.
    if (z.LNCV[0] == 0 || z.ArtNr == 0 || z.SenStat == 2 || (z.SenStat == 4 && istUniversalArtikel(z.ArtNr)))
        return {};
    return Klar(z.ArtNr) + QStringLiteral("_") + Klar(z.LNCV[0]) + QStringLiteral(".lcv");
}

bool EinfacherDateiname(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar(0) || c == QLatin1Char(':'))
            return false;
    return true;
}

void Moduldateien_vergessen() {
    eigeneModuldateien().clear();
}

void Moduldatei_merken(const QString& pfad) {
    eigeneModuldateien().insert(schluessel(pfad));
}

bool Save_plt() {
    bool ok = false;
    abgesichert(QStringLiteral("Laden_und_Speichern : Save_plt"), [&] { ok = speichern(); });
    return ok;
}
