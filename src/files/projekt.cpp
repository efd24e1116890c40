#include "files/projekt.h"

#include "base/codepage.h"
#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/logging.h"
#include "base/notifier.h"
#include "base/sicherschreiben.h"
#include "base/zahlen.h"
#include "files/konfig.h"
#include "files/lncvdatei.h"
#include "files/textformen.h"
#include "plan/plancells.h"
#include "routes/fs.h"
#include "stations/bhf.h"

namespace {
const QString Crlf = QStringLiteral("\r\n");

const ElementSatz& elementVon(const XYZelle& z) {
    if (z.ElementIDX < 0 || z.ElementIDX > KATALOG_MAX) wirfIndex();
    return ElementKatalog[z.ElementIDX];
}

[[noreturn]] void lesefehler(int nummer, const QString& text) {
    wirf(nummer, text);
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
            if (z.LNCV[0] != 0 && z.ArtNr != 0 && z.SenStat != 2) {
                const QString name =
                    Klar(z.ArtNr) + QStringLiteral("_") + Klar(z.LNCV[0]) + QStringLiteral(".lcv");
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
    projekt.abschliessen(toCp1252(s));
    return true;
}

// ---- reading -------------------------------------------------------------

int16_t bereich(const QString& feld, int min, int max, const char* was) {
    const int16_t v = ZahlInt16(feld);
    if (v < min || v > max)
        lesefehler(Fehlernummer::Index, QStringLiteral("%1 %2 außerhalb von %3 bis %4")
                                            .arg(QString::fromUtf8(was))
                                            .arg(v)
                                            .arg(min)
                                            .arg(max));
    return v;
}

QString feldOderLeer(const QStringList& f, qsizetype i) {
    return i >= 0 && i < f.size() ? f[i] : QString();
}

// Column and row of a cell line; only cells of the plan are accepted.
XYZelle& planZelle(const QStringList& f, int& x, int& y) {
    x = bereich(feldOderLeer(f, 0), 1, DimensionenX, "Spalte");
    y = bereich(feldOderLeer(f, 1), 1, DimensionenY, "Zeile");
    return Zelle(x, y);
}

int16_t* zellFeld16(XYZelle& z, const QString& k) {
    static const std::pair<const char*, int16_t XYZelle::*> felder[] = {
        {"XY_ADR1", &XYZelle::ADR1},
        {"XY_ADR2", &XYZelle::ADR2},
        {"XY_ADR3", &XYZelle::ADR3},
        {"XY_BETR", &XYZelle::BETR},
        {"XY_Version", &XYZelle::Version},
        {"XY_BhfIDX", &XYZelle::BhfIDX},
        {"XY_GleisIDX", &XYZelle::GleisIDX},
        {"XY_STATTAUSCH1", &XYZelle::STATTAUSCH1},
        {"XY_STATTAUSCH2", &XYZelle::STATTAUSCH2},
        {"XY_ADRTAUSCH", &XYZelle::ADRTAUSCH},
        {"XY_SenStat", &XYZelle::SenStat},
        {"XY_SenX", &XYZelle::SenX},
        {"XY_SenY", &XYZelle::SenY}};
    for (const auto& [name, feld] : felder)
        if (k == QLatin1String(name)) return &(z.*feld);
    return nullptr;
}

bool istZellFeld(const QString& k) {
    static XYZelle probe;
    return k == QLatin1String("XY_ArtNr") || zellFeld16(probe, k) != nullptr;
}

// An article number or a module file only belongs to a cell whose element
// carries LNCVs: saving writes the element's LNCVs, none for any other, so
// the values would be lost unseen on the next save. Such a line is reported
// on its own and left out; reading goes on. False when it was left out.
bool modulZelle(const XYZelle& z, int x, int y, const QString& k, int nr) {
    if (elementVon(z).LNCVAnz > 0) return true;
    abgesichert(QStringLiteral("Laden_und_Speichern : Load_plt"), [&] {
        FEHLER_ORT("Laden_und_Speichern : Load_plt");
        lesefehler(Fehlernummer::Typ,
                   QStringLiteral("Zeile %1: Das Element der Zelle (%2, %3) hat keine LNCVs; "
                                  "die Zeile \"%4\" wird nicht übernommen.")
                       .arg(nr)
                       .arg(x)
                       .arg(y)
                       .arg(k));
    });
    return false;
}

void zellFeldLesen(const QString& k, const QString& w, int nr) {
    int anzahl = 0;
    QStringList f;
    decode_liste(w, anzahl, f);
    int x = 0, y = 0;
    XYZelle& z = planZelle(f, x, y);
    if (k == QLatin1String("XY_ArtNr")) {
        if (!modulZelle(z, x, y, k, nr)) return;
        z.ArtNr = ZahlInt32(feldOderLeer(f, 2));
    } else {
        *zellFeld16(z, k) = ZahlInt16(feldOderLeer(f, 2));
    }
    if (k != QLatin1String("XY_BhfIDX")) SetzeText(x, y);
}

void lncvDateiLesen(const QString& w, int nr) {
    int anzahl = 0;
    QStringList f;
    decode_liste(w, anzahl, f);
    int x = 0, y = 0;
    XYZelle& z = planZelle(f, x, y);
    if (!modulZelle(z, x, y, QStringLiteral("XY_File"), nr)) return;
    const QString name = TextFeld(feldOderLeer(f, 2));
    // The name is used as a path: only a plain name inside the project folder
    // counts, anything else is treated as a missing file.
    if (EinfacherDateiname(name) && FileExists(Pfad + name)) {
        int32_t code = z.ArtNr / 10; // the file's own article line is not used
        // A copy: a file naming a higher index must not change the catalogue.
        int16_t lncvAnz = elementVon(z).LNCVAnz;
        QString kommentar;
        load_lncv(code, z.LNCV, lncvAnz, Pfad + name, kommentar);
        z.BlkZustMeld = (z.LNCV[2] & 16) ? 1 : 0;
        return;
    }
    const int antwort = MsgBox(QStringLiteral("Das File ") + name + QStringLiteral(" existiert nicht!") +
                                   Crlf + QStringLiteral("          Element löschen?            "),
                               vbCritical | vbYesNo, QStringLiteral("Fehler beim Laden"));
    if (antwort == vbYes) {
        // The cell of this line, whatever cell happens to be current.
        SetzePultElementBei(x, y, 1);
    }
}

// A record line "index, name, n numbers": the numbers are the last n fields,
// so a comma in the name stays in the name.
template <size_t N> QString nameUndZahlen(const QStringList& f, std::array<int16_t, N>& v) {
    const qsizetype n = f.size();
    QString name;
    qsizetype erste = 2;
    if (n >= qsizetype(N) + 2) {
        name = TextFeld(QStringList(f.mid(1, n - qsizetype(N) - 1)).join(QLatin1Char(',')));
        erste = n - qsizetype(N);
    } else {
        name = TextFeld(feldOderLeer(f, 1));
    }
    for (size_t j = 0; j < N; ++j)
        v[j] = ZahlInt16(feldOderLeer(f, erste + qsizetype(j)));
    return name;
}

void bhfDatenLesen(const QString& w) {
    const QStringList f = w.split(QLatin1Char(','));
    const int i = bereich(feldOderLeer(f, 0), 0, BHF_MAX, "Bahnhof");
    std::array<int16_t, 12> v{};
    const QString name = nameUndZahlen(f, v);
    BhfSatz& b = Bhf[size_t(i)];
    b.Name = name;
    b.EinfX = v[0];
    b.EinfY = v[1];
    b.AusfX = v[2];
    b.AusfY = v[3];
    b.GleisAnz = v[4];
    b.EinfBenutzen = v[5];
    b.AusfBenutzen = v[6];
    b.UmfBenutzen = v[7];
    b.UmfMagAdr = v[8];
    b.UmfVirtAdr = v[9];
    b.VerkEinf = v[10];
    b.Typ = v[11];
}

void bhfGleiseLesen(std::array<int16_t, 14> BhfSatz::*feld, const QString& w) {
    int anzahl = 0;
    QStringList f;
    decode_liste(w, anzahl, f);
    const int i = bereich(feldOderLeer(f, 0), 0, BHF_MAX, "Bahnhof");
    std::array<int16_t, 14> werte = Bhf[size_t(i)].*feld;
    for (int t = 1; t <= 13; ++t)
        werte[size_t(t)] = ZahlInt16(feldOderLeer(f, t));
    Bhf[size_t(i)].*feld = werte;
}

void fsDatenLesen(const QString& w) {
    const QStringList f = w.split(QLatin1Char(','));
    const int i = bereich(feldOderLeer(f, 0), 0, FS_MAX, "Fahrstraße");
    std::array<int16_t, 6> v{};
    const QString name = nameUndZahlen(f, v);
    FSSatz& r = FS[size_t(i)];
    r.Name = name;
    r.BhfNr = v[0];
    r.GleisNr = v[1];
    r.Quelle = v[2];
    r.VLFSNr = v[3];
    r.Ausloesen = v[4];
    r.Seite = v[5];
}

void fsBefehlLesen(const QString& w) {
    // Slot and line number, then the command text with every comma it holds.
    const qsizetype k1 = w.indexOf(QLatin1Char(','));
    const qsizetype k2 = k1 < 0 ? -1 : w.indexOf(QLatin1Char(','), k1 + 1);
    const QString slot = k1 < 0 ? w : w.left(k1);
    const QString zeile = k1 < 0 ? QString() : (k2 < 0 ? w.mid(k1 + 1) : w.mid(k1 + 1, k2 - k1 - 1));
    const int i = bereich(slot, 0, FS_MAX, "Fahrstraße");
    const int j = bereich(zeile, 0, FS_BEFEHLE_MAX, "Befehlszeile");
    FS[size_t(i)].MagBfl[size_t(j)] = k2 < 0 ? QString() : TextFeld(w.mid(k2 + 1));
}

void zeileAnwenden(const QString& k, const QString& w, int nr) {
    static const std::pair<const char*, int16_t GrundeinstSatz::*> einst[] = {
        {"Grundeinst.BlkZustMeld", &GrundeinstSatz::BlkZustMeld},
        {"Grundeinst.BetriebszustSpeichern", &GrundeinstSatz::BetriebszustSpeichern},
        {"Grundeinst.LocoNetStatMessage", &GrundeinstSatz::LocoNetStatMessage},
        {"Grundeinst.ZugKatVL2_45271", &GrundeinstSatz::ZugKatVL2_45271},
        {"Grundeinst.LNCV14", &GrundeinstSatz::LNCV14},
        {"Grundeinst.LNCV17", &GrundeinstSatz::LNCV17},
        {"Grundeinst.LNCV18", &GrundeinstSatz::LNCV18},
        {"Grundeinst.LNCV19", &GrundeinstSatz::LNCV19}};

    if (k == QLatin1String("XY")) {
        if (!PultVorhanden) neues_pult_setzen();
        load_new_element(w, nr);
    } else if (istZellFeld(k)) {
        zellFeldLesen(k, w, nr);
    } else if (k == QLatin1String("XY_File")) {
        lncvDateiLesen(w, nr);
    } else if (k == QLatin1String("DimensionenX") || k == QLatin1String("DimensionenY")) {
        // The plan is laid out at the first cell line; a size after it would
        // leave cells outside the plan.
        if (PultVorhanden) lesefehler(Fehlernummer::Typ, QStringLiteral("Planmaß nach den Zellen"));
        const int16_t v = bereich(w, 1, XY_MAX, "Planmaß");
        (k == QLatin1String("DimensionenX") ? DimensionenX : DimensionenY) = v;
    } else if (k == QLatin1String("PultOptGPLocked")) {
        PultOptGPLocked = Zahlwert(w) != 0;
    } else if (k == QLatin1String("Bhf_Anz")) {
        Bhf_Anz = ZahlInt16(w);
    } else if (k == QLatin1String("Bhf_Daten")) {
        bhfDatenLesen(w);
    } else if (k == QLatin1String("Bhf_GleisX")) {
        bhfGleiseLesen(&BhfSatz::GleisX, w);
    } else if (k == QLatin1String("Bhf_GleisY")) {
        bhfGleiseLesen(&BhfSatz::GleisY, w);
    } else if (k == QLatin1String("Bhf_EinfFS")) {
        bhfGleiseLesen(&BhfSatz::EinfFS, w);
    } else if (k == QLatin1String("Bhf_AusfFS")) {
        bhfGleiseLesen(&BhfSatz::AusfFS, w);
    } else if (k == QLatin1String("FS_Daten")) {
        fsDatenLesen(w);
    } else if (k == QLatin1String("FS_MagBfl")) {
        fsBefehlLesen(w);
    } else {
        for (const auto& [name, feld] : einst)
            if (k == QLatin1String(name)) Grundeinst.*feld = ZahlInt16(w);
    }
}

void laden() {
    FEHLER_ORT("Laden_und_Speichern : Load_plt");
    if (File.isEmpty())
        wirf(Fehlernummer::DateiNichtGefunden,
             QStringLiteral("Die Datei %1 kann nicht gelesen werden (kein Dateiname).").arg(Pfad));
    const QByteArray inhalt = DateiInhalt(Pfad + File);
    emit notifier().infoText(1, QStringLiteral("Laden"));
    SchluesselZeilen(TextZeilen(inhalt),
                     [](const ZeilenInhalt& z, int nr) { zeileAnwenden(z.schluessel, z.wert, nr); });
}
} // namespace

bool EinfacherDateiname(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar(0) || c == QLatin1Char(':'))
            return false;
    return true;
}

bool Save_plt() {
    bool ok = false;
    abgesichert(QStringLiteral("Laden_und_Speichern : Save_plt"), [&] { ok = speichern(); });
    return ok;
}

bool Load_plt() {
    // The first cell line lays out the plan for the size read before it.
    PultVorhanden = false;
    emit notifier().projektLaden(true);
    PultSammeln(true);
    const bool ok = abgesichert(QStringLiteral("Laden_und_Speichern : Load_plt"), [] { laden(); });
    PultSammeln(false);
    emit notifier().projektLaden(false);
    qCDebug(lcDateien) << "Projekt geladen:" << Pfad + File << (ok ? "vollständig" : "mit Fehler");
    if (!ok) {
        // Only part of the file is in the model: saving it under the old name
        // would overwrite the complete file with the part.
        File.clear();
        Geaendert = 1;
        emit notifier().projektGeaendert();
    }
    return ok;
}

void load_new_element(const QString& wert, int zeile) {
    abgesichert(QStringLiteral("Laden_und_Speichern : load_new_element"), [&] {
        FEHLER_ORT("Laden_und_Speichern : load_new_element");
        try {
            int anzahl = 0;
            QStringList f;
            decode_liste(wert, anzahl, f, 4);
            int x = 0, y = 0;
            planZelle(f, x, y);
            const int16_t code = ZahlInt16(feldOderLeer(f, 2));
            emit notifier().infoText(2, XYStatus(x, y));
            for (int k = 0; k <= KATALOG_MAX; ++k)
                if (ElementKatalog[size_t(k)].ElementNr == code) {
                    SetzePultElementBei(x, y, k);
                }
        } catch (const Laufzeitfehler& e) {
            if (zeile <= 0) throw;
            throw Laufzeitfehler(e.Nummer, QStringLiteral("Zeile %1: %2").arg(zeile).arg(e.Text));
        }
    });
}
