// Reading the project file: the plan is judged before the open project is
// given up, and every line that reading leaves out is reported with its number.

#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "base/lesebericht.h"
#include "base/logging.h"
#include "base/notifier.h"
#include "base/zahlen.h"
#include "files/konfig.h"
#include "files/lncvdatei.h"
#include "files/projekt.h"
#include "files/textformen.h"
#include "plan/adressen.h"
#include "plan/plancells.h"
#include "routes/fs.h"
#include "stations/bhf.h"

#include <QHash>
#include <QPoint>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {
// The number of LNCVs the element of a cell carries (0: none).
int lncvAnzahl(const XYZelle& z) {
    if (z.ElementIDX < 0 || z.ElementIDX > KATALOG_MAX) wirfIndex();
    return ElementKatalog[z.ElementIDX].LNCVAnz;
}

// The file being read, for the reports of its lines.
QString g_datei;

Lesestelle stelle() {
    return {QStringLiteral("Laden_und_Speichern : Load_plt"), g_datei};
}

int16_t bereich(QStringView feld, int min, int max, const char* was) {
    return int16_t(Feldwert(feld, min, max, was));
}

// Field i of a value list (empty when the list has fewer).
QStringView feldAn(QStringView w, int i) {
    qsizetype beginn = 0;
    for (; i > 0; --i) {
        const qsizetype komma = w.indexOf(QLatin1Char(','), beginn);
        if (komma < 0) return {};
        beginn = komma + 1;
    }
    const qsizetype ende = w.indexOf(QLatin1Char(','), beginn);
    return w.sliced(beginn, (ende < 0 ? w.size() : ende) - beginn);
}

// Column and row of a cell line as the program writes it (" 3, 12, …":
// blanks, digits, a comma, twice), with the rest after the second comma;
// false for any other form, which the field reader takes with its reports.
bool zellZahlen(QStringView w, int& x, int& y, QStringView& rest) {
    const char16_t* t = w.utf16();
    const qsizetype n = w.size();
    qsizetype i = 0;
    for (int* z : {&x, &y}) {
        while (i < n && t[i] == u' ')
            ++i;
        const qsizetype beginn = i;
        int v = 0;
        while (i < n && t[i] >= u'0' && t[i] <= u'9' && i - beginn < 6)
            v = v * 10 + (t[i++] - u'0');
        if (i == beginn || i - beginn > 5 || i >= n || t[i] != u',') return false;
        *z = v;
        ++i;
    }
    rest = w.sliced(i);
    return true;
}

// A whole number as the program writes it (" -12": blanks, a "-", up to
// nine digits, nothing after them); false for any other form.
bool ganzeZahl(QStringView w, int& wert) {
    const char16_t* t = w.utf16();
    const qsizetype n = w.size();
    qsizetype i = 0;
    while (i < n && t[i] == u' ')
        ++i;
    const bool minus = i < n && t[i] == u'-';
    if (minus) ++i;
    const qsizetype beginn = i;
    // A tenth digit is read only to refuse the number: wide enough for it.
    qint64 v = 0;
    while (i < n && t[i] >= u'0' && t[i] <= u'9' && i - beginn < 10)
        v = v * 10 + (t[i++] - u'0');
    if (i == beginn || i - beginn > 9 || i != n) return false;
    wert = int(minus ? -v : v);
    return true;
}

// The cell and the value of a cell line as the program writes it, when the
// cell lies in the plan and the value in [min, max]: what the field reader
// gives such a line without a word.
bool zellWert(QStringView w, int min, int max, int& x, int& y, int& wert) {
    QStringView rest;
    return zellZahlen(w, x, y, rest) && imPlan(x, y) && ganzeZahl(rest, wert) && wert >= min && wert <= max;
}

// Column and row of a cell line; only cells of the plan are accepted.
XYZelle& planZelle(QStringView spalte, QStringView zeile, int& x, int& y) {
    x = bereich(spalte, 1, DimensionenX, "Spalte");
    y = bereich(zeile, 1, DimensionenY, "Zeile");
    return Zelle(x, y);
}
XYZelle& planZelle(const Felder& f, int& x, int& y) {
    return planZelle(f[0], f[1], x, y);
}

// The cell a cell line names, when it is a cell of the plan; else `warum`
// (when given) says what is wrong with it. `rest`: what follows the cell,
// when the line names it as the program writes it (else left empty).
bool zellOrt(QStringView w, int& x, int& y, QString* warum = nullptr, QStringView* rest = nullptr) {
    QStringView danach;
    if (zellZahlen(w, x, y, danach) && imPlan(x, y)) {
        if (rest) *rest = danach;
        return true;
    }
    try {
        planZelle(feldAn(w, 0), feldAn(w, 1), x, y);
        return true;
    } catch (const Laufzeitfehler& e) {
        if (warum) *warum = e.Text;
        return false;
    }
}

// The catalogue indices of each element number, in the catalogue's order:
// taken once for a file rather than looked up in the catalogue for every
// cell.
class Elementnummern {
public:
    Elementnummern() {
        for (int k = 0; k <= KATALOG_MAX; ++k)
            m_paare.emplace_back(ElementKatalog[size_t(k)].ElementNr, int16_t(k));
        std::sort(m_paare.begin(), m_paare.end());
    }
    // The indices whose element carries `nummer`.
    std::span<const std::pair<int16_t, int16_t>> von(int16_t nummer) const {
        const auto [von, bis] = std::equal_range(m_paare.begin(), m_paare.end(), nummer, Vergleich{});
        return {von, bis};
    }

private:
    struct Vergleich {
        bool operator()(const std::pair<int16_t, int16_t>& p, int16_t n) const { return p.first < n; }
        bool operator()(int16_t n, const std::pair<int16_t, int16_t>& p) const { return n < p.first; }
    };
    std::vector<std::pair<int16_t, int16_t>> m_paare;
};

// Places the element of one "XY" line (load_new_element). True when the
// line names a cell of the plan, (x, y), also when its element number
// cannot be read.
bool elementSetzen(QStringView wert, int zeile, const Elementnummern& nummern, int& x, int& y) {
    bool zelle = false;
    // A failure that no place inside names is reported under this one's
    // place: a place marker of its own here would say no more, and it runs
    // for every cell of the plan.
    leseAbgesichert(QStringLiteral("Laden_und_Speichern : load_new_element"), [&] {
        try {
            int16_t code = 0;
            if (int c = 0; zellWert(wert, INT16_MIN, INT16_MAX, x, y, c)) {
                code = int16_t(c);
            } else {
                const Felder f = Werteliste(wert, 4);
                planZelle(f, x, y);
                zelle = true;
                code = int16_t(Feldwert(f[2], INT16_MIN, INT16_MAX, "Elementnummer"));
            }
            zelle = true;
            emit notifier().infoText(2, XYStatus(x, y));
            for (const auto& [nummer, k] : nummern.von(code))
                SetzePultElementBei(x, y, k);
        } catch (const Lesefehler& e) {
            if (zeile <= 0) throw;
            throw Lesefehler(e.Nummer, ZeilenText(g_datei, zeile, e.Text));
        }
    });
    return zelle;
}

// A 16-bit cell field and the values it can hold: addresses, states and
// indices are never negative (BETR -1 is "no function"), the partner cell
// lies in the grid.
struct ZellFeld {
    QLatin1StringView name;
    int16_t XYZelle::*feld;
    int min, max;
};
const ZellFeld* zellFeld16(QStringView k) {
    static const ZellFeld felder[] = {
        {QLatin1StringView("XY_ADR1"), &XYZelle::ADR1, 0, INT16_MAX},
        {QLatin1StringView("XY_ADR2"), &XYZelle::ADR2, 0, INT16_MAX},
        {QLatin1StringView("XY_ADR3"), &XYZelle::ADR3, 0, INT16_MAX},
        {QLatin1StringView("XY_BETR"), &XYZelle::BETR, -1, INT16_MAX},
        {QLatin1StringView("XY_Version"), &XYZelle::Version, 0, INT16_MAX},
        {QLatin1StringView("XY_BhfIDX"), &XYZelle::BhfIDX, 0, BHF_MAX},
        {QLatin1StringView("XY_GleisIDX"), &XYZelle::GleisIDX, 0, INT16_MAX},
        {QLatin1StringView("XY_STATTAUSCH1"), &XYZelle::STATTAUSCH1, 0, INT16_MAX},
        {QLatin1StringView("XY_STATTAUSCH2"), &XYZelle::STATTAUSCH2, 0, INT16_MAX},
        {QLatin1StringView("XY_ADRTAUSCH"), &XYZelle::ADRTAUSCH, 0, INT16_MAX},
        {QLatin1StringView("XY_SenStat"), &XYZelle::SenStat, 0, INT16_MAX},
        {QLatin1StringView("XY_SenX"), &XYZelle::SenX, 0, XY_MAX},
        {QLatin1StringView("XY_SenY"), &XYZelle::SenY, 0, XY_MAX}};
    // Every line of a plan's cells asks here, most of them not for a field:
    // the length is compared first.
    if (k.size() < 7 || k[0] != u'X' || k[1] != u'Y' || k[2] != u'_') return nullptr;
    for (const ZellFeld& f : felder)
        if (k.size() == f.name.size() && k == f.name) return &f;
    return nullptr;
}

bool istZellFeld(QStringView k) {
    return k == QLatin1String("XY_ArtNr") || zellFeld16(k) != nullptr;
}

// A line about one cell: a field or its module file.
bool istZellZeile(QStringView k) {
    return istZellFeld(k) || k == QLatin1String("XY_File");
}

// A line of the station or route table.
bool istTabellenZeile(QStringView k) {
    static const char* const schluessel[] = {"Bhf_Anz",    "Bhf_Daten",  "Bhf_GleisX", "Bhf_GleisY",
                                             "Bhf_EinfFS", "Bhf_AusfFS", "FS_Daten",   "FS_MagBfl"};
    for (const char* s : schluessel)
        if (k == QLatin1String(s)) return true;
    return false;
}

// Set while a project file is read when a file it names holds less than it
// declares (a module file cut short or without values): what was read stays,
// and the project counts as changed.
bool g_unvollstaendig = false;

// The module cells whose file is gone and that the user chose to delete. They
// are deleted once the whole file is read: the stations that name them and a
// controller's further blocks come after them, and deleting must let go of
// them as the plan's delete does.
struct Entfernen {
    int x = 0, y = 0;
    int16_t element = 0; // the element the cell held when it was chosen
};
std::vector<Entfernen> g_entfernen;

// A line that reading leaves out, in part or whole, and goes on after: it is
// reported once, with its number.
void zeileMelden(int nr, const QString& text) {
    ZeileMelden(stelle(), nr, text);
}

// The values of one line that index a table: a station, a route slot, a
// command line, a track or a plan cell. A value outside its table is left out
// (its field keeps what it held) and named in the line's one report, so that
// nothing later indexes outside a table with it.
class Verweise {
public:
    explicit Verweise(int nr) : m_nr(nr) {}
    // The table index of field text `feld` (0 to `max`), when it is one.
    bool index(QStringView feld, int max, const char* was, int& i) {
        try {
            i = int(Feldwert(feld, 0, max, was));
            return true;
        } catch (const Lesefehler& e) {
            m_fehler << e.Text;
            return false;
        }
    }
    int16_t wert(QStringView feld, int max, const char* was, int16_t bisher) {
        return zahl(feld, 0, max, was, bisher);
    }
    // Any value of a field, too large or too small left out the same way.
    int16_t zahl(QStringView feld, int min, int max, const char* was, int16_t bisher) {
        int i = 0;
        try {
            i = int(Feldwert(feld, min, max, was));
        } catch (const Lesefehler& e) {
            m_fehler << e.Text;
            return bisher;
        }
        return int16_t(i);
    }
    // `ganzeZeile`: the line was left out as a whole.
    void melden(bool ganzeZeile = false) const {
        if (m_fehler.isEmpty()) return;
        const QString folge = ganzeZeile             ? QStringLiteral("die Zeile wird nicht übernommen.")
                              : m_fehler.size() == 1 ? QStringLiteral("der Wert wird nicht übernommen.")
                                                     : QStringLiteral("die Werte werden nicht übernommen.");
        zeileMelden(m_nr, m_fehler.join(QStringLiteral(", ")) + QStringLiteral("; ") + folge);
    }

private:
    int m_nr;
    QStringList m_fehler;
};

// An article number or a module file only belongs to a cell whose element
// carries LNCVs: saving writes the element's LNCVs, none for any other, so
// the values would be lost unseen on the next save. Such a line is reported
// on its own and left out; reading goes on. False when it was left out.
bool modulZelle(const XYZelle& z, int x, int y, QStringView k, int nr) {
    if (lncvAnzahl(z) > 0) return true;
    zeileMelden(nr,
                QStringLiteral(
                    "Das Element der Zelle (%1, %2) hat keine LNCVs; die Zeile \"%3\" wird nicht übernommen.")
                    .arg(x)
                    .arg(y)
                    .arg(k));
    return false;
}

// The field a line of key `k` sets at once when its value is a plain number
// in range: any 16-bit field but the station, which is read as a reference.
const ZellFeld* direktesFeld(QStringView k) {
    return k == QLatin1String("XY_BhfIDX") ? nullptr : zellFeld16(k);
}

// The value of a 16-bit field line about cell (x, y), `rest` what follows
// the cell, set when it is a whole number as the program writes it and
// lies in the field's range: what the field reader does with such a line.
// False leaves the line to the field reader.
bool zellFeldSetzen(const ZellFeld& feld, int x, int y, QStringView rest) {
    int v = 0;
    if (!ganzeZahl(rest, v) || v < feld.min || v > feld.max) return false;
    Zelle(x, y).*feld.feld = int16_t(v);
    SetzeText(x, y);
    return true;
}

void zellFeldLesen(QStringView k, QStringView w, int nr) {
    if (const ZellFeld* feld = direktesFeld(k)) {
        int x = 0, y = 0;
        QStringView rest;
        if (zellZahlen(w, x, y, rest) && imPlan(x, y) && zellFeldSetzen(*feld, x, y, rest)) return;
    }
    const Felder f = Werteliste(w);
    int x = 0, y = 0;
    XYZelle& z = planZelle(f, x, y);
    if (k == QLatin1String("XY_ArtNr")) {
        if (!modulZelle(z, x, y, k, nr)) return;
        const QStringView text = f[2];
        z.ArtNr = int32_t(FeldwertOhneHinweis(text, 0, INT32_MAX, k));
        // Saving names the module file and the module's code on the bus by
        // its article: one no module has ("4527x" read as 4527) is told, so
        // that the save under it comes as no surprise.
        if (z.ArtNr != 0 && !istModulArtikel(z.ArtNr)) {
            QStringList artikel;
            for (const int32_t a : ModulArtikel)
                artikel << QString::number(a);
            LeseHinweis(
                QStringLiteral("XY_ArtNr \"%1\" ist keine Artikelnummer eines Moduls (%2); übernommen "
                               "wird %3.")
                    .arg(text.trimmed(), artikel.join(QStringLiteral(", ")))
                    .arg(z.ArtNr));
        } else if (!NurZahl(text)) {
            LeseHinweis(KeineZahlText(k.toString(), text.toString(), QString::number(z.ArtNr)));
        }
    } else if (k == QLatin1String("XY_BhfIDX")) {
        Verweise v(nr);
        z.BhfIDX = v.wert(f[2], BHF_MAX, "Bahnhof", z.BhfIDX);
        v.melden();
    } else {
        const ZellFeld& feld = *zellFeld16(k);
        z.*feld.feld = int16_t(Feldwert(f[2], feld.min, feld.max, k));
    }
    if (k != QLatin1String("XY_BhfIDX")) SetzeText(x, y);
}

// Reads the module file into the cell. Saving writes a module file only for
// a cell with an article number that is not a single sensor's input 2, and
// only the LNCVs of its element, when its module address (LNCV 0) is not 0:
// values that the next save would drop are reported and not taken.
void lncvAusDatei(XYZelle& z, int x, int y, QStringView name, const QString& pfad,
                  const GeleseneDatei& datei, int nr, const LncvVorab* vorab = nullptr) {
    const auto weglassen = [&](const QString& grund) {
        zeileMelden(nr, grund + QStringLiteral("; die Zeile \"XY_File\" wird nicht übernommen."));
    };
    if (z.ArtNr == 0)
        return weglassen(QStringLiteral("Die Zelle (%1, %2) hat keine Artikelnummer").arg(x).arg(y));
    if (z.SenStat == 2)
        return weglassen(
            QStringLiteral(
                "Die Zelle (%1, %2) ist Eingang 2 eines Einzelsensors, dessen LNCVs Eingang 1 führt")
                .arg(x)
                .arg(y));
    // The file's own article line is not used for the module; the next
    // save's comparison takes it as the file has it (none: 0).
    int32_t code = 0;
    const int anzahl = lncvAnzahl(z);
    // A copy: a file naming a higher index must not change the catalogue.
    int16_t lncvAnz = int16_t(anzahl);
    QString kommentar;
    std::array<int16_t, LNCV_MAX + 1> neu = z.LNCV;
    QList<int> genannt;
    // A read error is reported by the reader; the values read before it count.
    bool sauber = false;
    const bool ganz = (vorab ? LncvDateiLesen(*vorab, pfad, code, neu, lncvAnz, kommentar, &genannt, &sauber)
                             : LncvDateiLesen(datei, pfad, code, neu, lncvAnz, kommentar, &genannt, &sauber)) == 0;
    // The file is this project's from now on: its next save replaces it. What
    // it holds is known to the save until it changes.
    Moduldatei_merken(pfad);
    if (sauber && lncvAnz == anzahl) {
        // A file naming the module's values 0 .. n − 1 in order gives them
        // all: the bytes the reading thread made of them are the values.
        const bool ganzInFolge =
            vorab && vorab->fortlaufend && vorab->werteBytes.size() == qsizetype(anzahl) * qsizetype(sizeof(int16_t));
        Moduldatei_gelesen(pfad, datei.stempel, datei.bytes, code,
                           std::span<const int16_t>(neu).first(size_t(anzahl)), genannt,
                           vorab ? vorab->gelesenUm : 0, ganzInFolge ? &vorab->werteBytes : nullptr);
    }
    if (!ganz) g_unvollstaendig = true;
    if (ganz && genannt.isEmpty()) {
        // Empty, only its head, or no text at all: the module keeps what
        // placing its element gave it.
        g_unvollstaendig = true;
        return weglassen(QStringLiteral("Die Datei %1 enthält keine LNCVs für das Modul der Zelle (%2, %3)")
                             .arg(name)
                             .arg(x)
                             .arg(y));
    }
    if (ganz && neu[0] == 0)
        return weglassen(QStringLiteral("Die Datei %1 gibt dem Modul der Zelle (%2, %3) die Moduladresse 0")
                             .arg(name)
                             .arg(x)
                             .arg(y));
    QStringList jenseits;
    // Read through a const view: the list shares the one read ahead, and a
    // loop over it as it is would copy it first.
    for (const int i : std::as_const(genannt))
        if (i >= anzahl) {
            jenseits << QString::number(i);
            neu[size_t(i)] = z.LNCV[size_t(i)];
        }
    if (ganz && !jenseits.isEmpty())
        zeileMelden(
            nr, QStringLiteral(
                    "Die Datei %1 nennt %2 %3, das Modul der Zelle (%4, %5) hat nur die LNCVs 0 bis %6; %7")
                    .arg(name, jenseits.size() == 1 ? QStringLiteral("LNCV") : QStringLiteral("die LNCVs"),
                         jenseits.join(QStringLiteral(", ")))
                    .arg(x)
                    .arg(y)
                    .arg(anzahl - 1)
                    .arg(jenseits.size() == 1 ? QStringLiteral("der Wert wird nicht übernommen.")
                                              : QStringLiteral("die Werte werden nicht übernommen.")));
    z.LNCV = neu;
    z.BlkZustMeld = (z.LNCV[2] & 16) ? 1 : 0;
    // The element's LNCV count is what a whole file names; the values it
    // names are kept, the others stay 0.
    if (const QString fehlen = FehlendeLncvs(genannt, anzahl); ganz && !fehlen.isEmpty()) {
        g_unvollstaendig = true;
        const bool eine = !fehlen.contains(QLatin1Char(',')) && !fehlen.contains(QLatin1Char(' '));
        zeileMelden(
            nr, (eine ? QStringLiteral("Die Datei %1 ist unvollständig: dem Modul der Zelle (%2, %3) fehlt "
                                       "LNCV %4; sie bleibt 0.")
                      : QStringLiteral("Die Datei %1 ist unvollständig: dem Modul der Zelle (%2, %3) fehlen "
                                       "die LNCVs %4; sie bleiben 0."))
                    .arg(name)
                    .arg(x)
                    .arg(y)
                    .arg(fehlen));
    }
}

// The module files of the load being read, read ahead while its lines are
// read (none outside a load).
LncvVorlauf* g_vorlauf = nullptr;

// The module files that the "XY_File" lines of `zeilen` name, in their
// order, each name as lncvDateiLesen takes it (the third field).
QList<QStringView> moduldateienDerZeilen(const QList<QStringView>& zeilen) {
    QList<QStringView> namen;
    for (const QStringView zeile : zeilen) {
        // Of the keys that begin alike ("XY_ADR1", "XY_ArtNr" ...) only this
        // one has an "F" fourth: one character judges most lines.
        if (zeile.size() < 7 || zeile[3] != u'F' || !zeile.startsWith(u"XY_File")) continue;
        const ZeilenTeile t = ZeileTeilen(zeile);
        if (t.kommentar || t.schluessel != u"XY_File") continue;
        if (const QStringView name = DateinameFeld(feldAn(t.wert, 2)); EinfacherDateiname(name)) namen << name;
    }
    return namen;
}

// Reads the module files of the load ahead while it lasts.
class Vorlaufen {
public:
    Vorlaufen(const QString& ordner, const QList<QStringView>& namen)
        : m_vorlauf(ordner, namen, LNCV_MAX + 1), m_vorher(g_vorlauf) {
        g_vorlauf = &m_vorlauf;
    }
    ~Vorlaufen() { g_vorlauf = m_vorher; }
    Vorlaufen(const Vorlaufen&) = delete;
    Vorlaufen& operator=(const Vorlaufen&) = delete;

private:
    LncvVorlauf m_vorlauf;
    LncvVorlauf* m_vorher;
};

void lncvDateiLesen(QStringView w, int nr) {
    const Felder f = Werteliste(w);
    int x = 0, y = 0;
    XYZelle& z = planZelle(f, x, y);
    if (!modulZelle(z, x, y, u"XY_File", nr)) return;
    const QStringView feld = DateinameFeld(f[2]);
    // An input 2 that the format lets name its single sensor's file holds no
    // values of its own: the module's cell reads the file (and asks when it
    // is missing), and the link gives the input its addresses.
    if (istEingang2Zelle(z) && z.SenStat != 2) return;
    // The name is used as a path: only a plain name inside the project folder
    // counts, anything else is treated as a missing file, and so is one that
    // cannot be opened (FileExists). It is read once, whole.
    if (EinfacherDateiname(feld)) {
        if (g_vorlauf)
            if (const LncvVorab* v = g_vorlauf->nimm(Pfad, feld); v && v->datei.offen)
                return lncvAusDatei(z, x, y, feld, v->pfad, v->datei, nr, v);
        const QString pfad = Pfad + feld.toString();
        if (const GeleseneDatei datei = DateiLesen(pfad); datei.offen)
            return lncvAusDatei(z, x, y, feld, pfad, datei, nr);
    }
    const QString name = feld.toString();
    const int antwort = MsgBox(QStringLiteral("Das File ") + name + QStringLiteral(" existiert nicht!\r\n") +
                                   QStringLiteral("          Element löschen?            "),
                               vbCritical | vbYesNo, QStringLiteral("Fehler beim Laden"));
    if (antwort == vbYes)
        g_entfernen.push_back({x, y, z.ElementIDX});
    else if (EinfacherDateiname(name))
        // The module stays without its values and keeps naming its file.
        Moduldatei_verweisen(x, y, name);
}

// Deletes the modules chosen for deletion with the plan's delete tool: the
// project is the one that deleting them in the plan gives, and it is no
// longer the file's, so it counts as changed.
void gewaehlteModuleLoeschen() {
    for (const Entfernen& e : std::exchange(g_entfernen, {})) {
        if (!imPlan(e.x, e.y) || Zelle(e.x, e.y).ElementIDX != e.element) continue;
        SetzePultElementBei(e.x, e.y, 1);
        g_unvollstaendig = true;
    }
}

// Every linked input 2 carries its single sensor's article and addresses as
// its input 1 holds them, the one way every writer of input 1 gives them
// (Eingang2_nachfuehren): the file keeps them in input 1's module file only.
void eingaengeVerbinden() {
    for (int x = 1; x <= DimensionenX; ++x)
        for (int y = 1; y <= DimensionenY; ++y)
            Eingang2_nachfuehren(x, y);
}

// A record line "index, name, n numbers": the numbers are the last n fields,
// so a comma in the name stays in the name.
template <size_t N> QString nameUndZahlen(const QList<QStringView>& f, std::array<QStringView, N>& v) {
    const qsizetype n = f.size();
    const auto feld = [&f](qsizetype i) { return i >= 0 && i < f.size() ? f[i] : QStringView(); };
    QString name;
    qsizetype erste = 2;
    if (n >= qsizetype(N) + 2) {
        // The fields of the name with the commas between them, as they stand.
        const QStringView erstes = f[1], letztes = f[n - qsizetype(N) - 1];
        name = TextFeld(QStringView(erstes.data(), letztes.data() + letztes.size()));
        erste = n - qsizetype(N);
    } else {
        name = TextFeld(feld(1));
    }
    for (size_t j = 0; j < N; ++j)
        v[j] = feld(erste + qsizetype(j));
    return name;
}

void bhfDatenLesen(QStringView w, int nr) {
    const QList<QStringView> f = w.split(QLatin1Char(','));
    Verweise p(nr);
    int i = 0;
    if (!p.index(f.value(0), BHF_MAX, "Bahnhof", i)) return p.melden(true);
    std::array<QStringView, 12> v{};
    const QString name = nameUndZahlen(f, v);
    BhfSatz& b = Bhf[size_t(i)];
    b.Name = name;
    b.EinfX = p.wert(v[0], XY_MAX, "Planspalte", b.EinfX);
    b.EinfY = p.wert(v[1], XY_MAX, "Planzeile", b.EinfY);
    b.AusfX = p.wert(v[2], XY_MAX, "Planspalte", b.AusfX);
    b.AusfY = p.wert(v[3], XY_MAX, "Planzeile", b.AusfY);
    b.GleisAnz = p.zahl(v[4], INT16_MIN, INT16_MAX, "GleisAnz", b.GleisAnz);
    b.EinfBenutzen = p.zahl(v[5], INT16_MIN, INT16_MAX, "EinfBenutzen", b.EinfBenutzen);
    b.AusfBenutzen = p.zahl(v[6], INT16_MIN, INT16_MAX, "AusfBenutzen", b.AusfBenutzen);
    b.UmfBenutzen = p.zahl(v[7], INT16_MIN, INT16_MAX, "UmfBenutzen", b.UmfBenutzen);
    b.UmfMagAdr = p.zahl(v[8], 0, INT16_MAX, "UmfMagAdr", b.UmfMagAdr);
    b.UmfVirtAdr = p.zahl(v[9], 0, INT16_MAX, "UmfVirtAdr", b.UmfVirtAdr);
    b.VerkEinf = p.zahl(v[10], INT16_MIN, INT16_MAX, "VerkEinf", b.VerkEinf);
    b.Typ = p.zahl(v[11], INT16_MIN, INT16_MAX, "Typ", b.Typ);
    p.melden();
}

// A station's track array: cells (GleisX, GleisY) or route slots (EinfFS, AusfFS).
void bhfGleiseLesen(std::array<int16_t, 14> BhfSatz::*feld, int max, const char* was, QStringView w, int nr) {
    const Felder f = Werteliste(w);
    Verweise p(nr);
    int i = 0;
    if (!p.index(f[0], BHF_MAX, "Bahnhof", i)) return p.melden(true);
    std::array<int16_t, 14> werte = Bhf[size_t(i)].*feld;
    for (int t = 1; t <= 13; ++t)
        werte[size_t(t)] = p.wert(f[t], max, was, werte[size_t(t)]);
    Bhf[size_t(i)].*feld = werte;
    p.melden();
}

void fsDatenLesen(QStringView w, int nr) {
    const QList<QStringView> f = w.split(QLatin1Char(','));
    Verweise p(nr);
    int i = 0;
    if (!p.index(f.value(0), FS_MAX, "Fahrstraße", i)) return p.melden(true);
    std::array<QStringView, 6> v{};
    const QString name = nameUndZahlen(f, v);
    FSSatz& r = FS[size_t(i)];
    r.Name = name;
    r.BhfNr = p.wert(v[0], BHF_MAX, "Bahnhof", r.BhfNr);
    r.GleisNr = p.wert(v[1], BhfUniUmfIdx, "Gleis", r.GleisNr);
    r.Quelle = p.zahl(v[2], INT16_MIN, INT16_MAX, "Quelle", r.Quelle);
    r.VLFSNr = p.zahl(v[3], INT16_MIN, INT16_MAX, "VLFSNr", r.VLFSNr);
    r.Ausloesen = p.zahl(v[4], INT16_MIN, INT16_MAX, "Ausloesen", r.Ausloesen);
    r.Seite = p.zahl(v[5], INT16_MIN, INT16_MAX, "Seite", r.Seite);
    p.melden();
}

void fsBefehlLesen(QStringView w, int nr) {
    // Slot and line number, then the command text with every comma it holds.
    const qsizetype k1 = w.indexOf(QLatin1Char(','));
    const qsizetype k2 = k1 < 0 ? -1 : w.indexOf(QLatin1Char(','), k1 + 1);
    const QStringView slot = k1 < 0 ? w : w.first(k1);
    const QStringView zeile =
        k1 < 0 ? QStringView() : (k2 < 0 ? w.sliced(k1 + 1) : w.sliced(k1 + 1, k2 - k1 - 1));
    Verweise p(nr);
    int i = 0, j = 0;
    const bool slotGilt = p.index(slot, FS_MAX, "Fahrstraße", i);
    if (!p.index(zeile, FS_BEFEHLE_MAX, "Befehlszeile", j) || !slotGilt) return p.melden(true);
    FS[size_t(i)].MagBfl[size_t(j)] = k2 < 0 ? QString() : TextFeld(w.sliced(k2 + 1));
}

// A line about a cell or of the station and route tables, once the plan is laid out.
void zeileAnwenden(QStringView k, QStringView w, int nr) {
    if (istZellFeld(k)) {
        zellFeldLesen(k, w, nr);
    } else if (k == QLatin1String("XY_File")) {
        lncvDateiLesen(w, nr);
    } else if (k == QLatin1String("Bhf_Anz")) {
        Bhf_Anz = int16_t(Feldwert(w, 0, INT16_MAX, k));
    } else if (k == QLatin1String("Bhf_Daten")) {
        bhfDatenLesen(w, nr);
    } else if (k == QLatin1String("Bhf_GleisX")) {
        bhfGleiseLesen(&BhfSatz::GleisX, XY_MAX, "Planspalte", w, nr);
    } else if (k == QLatin1String("Bhf_GleisY")) {
        bhfGleiseLesen(&BhfSatz::GleisY, XY_MAX, "Planzeile", w, nr);
    } else if (k == QLatin1String("Bhf_EinfFS")) {
        bhfGleiseLesen(&BhfSatz::EinfFS, FS_MAX, "Fahrstraße", w, nr);
    } else if (k == QLatin1String("Bhf_AusfFS")) {
        bhfGleiseLesen(&BhfSatz::AusfFS, FS_MAX, "Fahrstraße", w, nr);
    } else if (k == QLatin1String("FS_Daten")) {
        fsDatenLesen(w, nr);
    } else if (k == QLatin1String("FS_MagBfl")) {
        fsBefehlLesen(w, nr);
    }
}

bool istPlanmass(QStringView k) {
    return k == QLatin1String("DimensionenX") || k == QLatin1String("DimensionenY");
}

// The setting of a header line (plan size, lock, basic settings), its value
// read at once, so that a faulty one is reported at its own line; empty for
// any other key. The plan size comes before the plan: without it the file
// gives no plan, so a faulty one ends the reading.
std::function<void()> kopfWert(QStringView k, QStringView w) {
    static const std::pair<const char*, int16_t GrundeinstSatz::*> einst[] = {
        {"Grundeinst.BlkZustMeld", &GrundeinstSatz::BlkZustMeld},
        {"Grundeinst.BetriebszustSpeichern", &GrundeinstSatz::BetriebszustSpeichern},
        {"Grundeinst.LocoNetStatMessage", &GrundeinstSatz::LocoNetStatMessage},
        {"Grundeinst.ZugKatVL2_45271", &GrundeinstSatz::ZugKatVL2_45271},
        {"Grundeinst.LNCV14", &GrundeinstSatz::LNCV14},
        {"Grundeinst.LNCV17", &GrundeinstSatz::LNCV17},
        {"Grundeinst.LNCV18", &GrundeinstSatz::LNCV18},
        {"Grundeinst.LNCV19", &GrundeinstSatz::LNCV19}};
    if (istPlanmass(k)) {
        int16_t v = 0;
        try {
            v = bereich(w, 1, XY_MAX, "Planmaß");
        } catch (const Lesefehler& e) {
            throw Leseabbruch(e.Nummer, e.Text);
        }
        int16_t* ziel = k == QLatin1String("DimensionenX") ? &DimensionenX : &DimensionenY;
        return [ziel, v] { *ziel = v; };
    }
    if (k == QLatin1String("PultOptGPLocked")) {
        const bool v = Feldzahl(w, k) != 0;
        return [v] { PultOptGPLocked = v; };
    }
    for (const auto& eintrag : einst)
        if (k == QLatin1String(eintrag.first)) {
            const int16_t v = int16_t(Feldwert(w, INT16_MIN, INT16_MAX, k));
            const auto feld = eintrag.second;
            return [feld, v] { Grundeinst.*feld = v; };
        }
    return {};
}

// One reading of a project file. Nothing of the open project changes before
// the first cell line: only there the project is given up (`vorErsetzen`),
// the file becomes the project's file, the header's values are set and the
// plan is laid out. A file that ends before it gives no plan and leaves the
// open project as it was.
//
// A cell's lines that come before its cell line (placing an element empties
// the cell) are held and applied right after it; those of a cell without a
// cell line at the end of the file. A module file line is applied after the
// other lines of its cell that follow it. Station and route lines before the first
// cell line are reported and left out, since laying out the plan empties
// those tables.
class Leser {
public:
    Leser(const QString& ordner, const QString& datei, const std::function<void()>& vorErsetzen)
        : m_ordner(ordner), m_datei(datei), m_vorErsetzen(vorErsetzen) {}

    void lesen() {
        FEHLER_ORT("Laden_und_Speichern : Load_plt");
        if (m_datei.isEmpty())
            wirfLesefehler(
                Fehlernummer::DateiNichtGefunden,
                QStringLiteral("Die Datei %1 kann nicht gelesen werden (kein Dateiname).").arg(m_ordner));
        Textansicht datei = TextansichtLesen(DateiInhalt(m_ordner + m_datei));
        emit notifier().infoText(1, QStringLiteral("Laden"));
        // Every line of a whole file ends with its line end, the last one
        // too; a file that stops inside its last line was cut there.
        if (datei.letzteOffen) m_offeneZeile = int(datei.zeilen.size());
        zeichenErsetzen(datei);
        // Once the plan is laid out, the module files its lines name are
        // read on other threads meanwhile; they end with the lines.
        m_zeilen = &datei.zeilen;
        const struct Ende {
            Leser& leser;
            ~Ende() {
                leser.m_vorlaufen.reset();
                leser.m_zeilen = nullptr;
            }
        } ende{*this};
        Uebergangen uebergangen;
        SchluesselZeilen(datei.zeilen, stelle(), uebergangen, [this](const ZeilenTeile& z, int nr) {
            // A key the format does not have is passed over.
            zeile(z.schluessel, z.wert, nr);
            while (!m_faellig.isEmpty()) {
                const Gehalten g = m_faellig.takeFirst();
                ZeileAnwenden(stelle(), g.nr, [&] { zeile(g.k, g.w, g.nr); });
            }
        });
        uebergangen.melden(stelle());
        if (!m_planGelegt) return;
        if (m_modulZeile) modulZeileAnwenden();
        for (const Gehalten& g : std::exchange(m_vorZelle, {}))
            ZeileAnwenden(stelle(), g.nr, [&] { zeileAnwenden(g.k, g.w, g.nr); });
        ersetzteZeichenMelden();
        gewaehlteModuleLoeschen();
        vollstaendigkeitPruefen();
        geteilteRoutenAufloesen();
    }

    bool planGelegt() const { return m_planGelegt; }
    void doppelteAufloesen() { doppelteModuldateien(); }

    // A cell without a module element that still carries the mark of a
    // single sensor's input 2 (a hand-made or damaged file): linking it
    // would give it input 1's article and addresses, which the next save
    // writes and every later load leaves out again. The mark is dropped, and
    // said once.
    void eingang2MarkenPruefen() {
        QStringList zellen;
        for (int x = 1; x <= DimensionenX; ++x)
            for (int y = 1; y <= DimensionenY; ++y) {
                XYZelle& z = Zelle(x, y);
                if (z.SenStat != 2 || lncvAnzahl(z) > 0) continue;
                zellen << QStringLiteral("(%1, %2)").arg(x).arg(y);
                z.SenStat = z.SenX = z.SenY = 0;
                SetzeText(x, y);
            }
        if (zellen.isEmpty()) return;
        g_unvollstaendig = true;
        LeseMelden((zellen.size() == 1
                        ? QStringLiteral("Die Datei %1 nennt die Zelle %2 ohne Modul als Eingang 2 eines "
                                         "Einzelsensors; sie ist nun mit keinem Eingang 1 verbunden.")
                        : QStringLiteral("Die Datei %1 nennt die Zellen %2 ohne Modul als Eingang 2 eines "
                                         "Einzelsensors; sie sind nun mit keinem Eingang 1 verbunden."))
                       .arg(m_ordner + m_datei, gekuerzt(zellen)));
    }

    // A route slot serves one station slot. Where the stations of a
    // (hand-made or damaged) file name one slot for several of their
    // slots, the one the route's record names keeps it (else the first in
    // the table's order) and the others name it no longer: freeing one of
    // them would free the route of the other, and the save would then name
    // a route it does not hold. One report names them.
    void geteilteRoutenAufloesen() {
        struct Nennung {
            int bhf, gleis, seite;
            int16_t* feld;
        };
        std::array<QList<Nennung>, FS_MAX + 1> nennungen;
        for (int i = 1; i <= BHF_MAX; ++i) {
            BhfSatz& b = Bhf[size_t(i)];
            if (b.Name.isEmpty()) continue;
            for (size_t t = 1; t < b.EinfFS.size(); ++t) {
                for (const auto& [feld, seite] :
                     {std::pair{&b.EinfFS[t], FSSeiteEinfahrt}, std::pair{&b.AusfFS[t], FSSeiteAusfahrt}}) {
                    const int r = *feld;
                    if (r >= 1 && r <= FS_MAX) nennungen[size_t(r)] << Nennung{i, int(t), seite, feld};
                }
            }
        }
        QStringList faelle;
        for (int r = 1; r <= FS_MAX; ++r) {
            const QList<Nennung>& n = nennungen[size_t(r)];
            if (n.size() < 2) continue;
            const FSSatz& f = FS[size_t(r)];
            qsizetype bleibt = 0;
            for (qsizetype j = n.size() - 1; j >= 0; --j)
                if (n[j].bhf == f.BhfNr && n[j].gleis == f.GleisNr && n[j].seite == f.Seite) bleibt = j;
            QStringList andere;
            for (qsizetype j = 0; j < n.size(); ++j) {
                if (j == bleibt) continue;
                *n[j].feld = 0;
                andere << QStringLiteral("Bahnhof %1 Gleis %2").arg(n[j].bhf).arg(n[j].gleis);
            }
            faelle << QStringLiteral(
                          "die Fahrstraße %1 gehört zu Bahnhof %2 Gleis %3, %4 nennt sie nicht mehr")
                          .arg(r)
                          .arg(n[bleibt].bhf)
                          .arg(n[bleibt].gleis)
                          .arg(andere.join(QStringLiteral(", ")));
        }
        if (faelle.isEmpty()) return;
        g_unvollstaendig = true;
        LeseMelden(QStringLiteral("Die Datei %1 nennt Fahrstraßen für mehrere Bahnhofsgleise: %2.")
                       .arg(m_ordner + m_datei, gekuerzt(faelle)));
    }

    // A station that names a cell for a role no module there can take (the
    // stations' one rule, Bhf_Rolle_passt): a manager that is no receiver
    // or no controller's main cell, a track whose module cannot take the
    // station's words. It would write its words into whatever module is
    // placed there later, or into a cell whose words no module file holds.
    // Each such role is given up as when its module is deleted from the
    // plan; a station that a manager built goes once no manager is left. One
    // report names them all.
    void stationszellenPruefen() {
        const auto nennt = [](int x, int y) { return x >= 1 && y >= 1; };
        const auto managerPasst = [](int x, int y) {
            return imPlan(x, y) && Bhf_Rolle_passt(Bhf_Managerrolle(x, y), x, y);
        };
        // The station lets go of a manager cell that cannot hold the role,
        // as when the manager is gone: the link and the bypass go with it.
        const auto managerAbgeben = [](BhfSatz& b, int16_t& x, int16_t& y, int16_t& benutzt) {
            x = y = 0;
            benutzt = 0;
            b.VerkEinf = b.UmfBenutzen = 0;
            b.UmfMagAdr = b.UmfVirtAdr = 0;
        };
        QStringList rollen, geloescht;
        for (int nr = 1; nr <= BHF_MAX; ++nr) {
            BhfSatz& b = Bhf[size_t(nr)];
            if (b.Name.isEmpty()) continue;
            // "als …" with the cell's coordinates still to fill in.
            const auto rolle = [&](const QString& als, int x, int y) {
                rollen << QStringLiteral("der Bahnhof %1 ").arg(nr) + als.arg(x).arg(y);
            };
            bool manager = false;
            const BhfRolle gleisrolle = Bhf_Gleisrolle(nr);
            for (int t = 1; t <= BhfUniUmfIdx; ++t) {
                const int x = b.GleisX[size_t(t)], y = b.GleisY[size_t(t)];
                if (!nennt(x, y) || (imPlan(x, y) && Bhf_Rolle_passt(gleisrolle, x, y))) continue;
                rolle(QStringLiteral("als Gleis %1 die Zelle (%2, %3)").arg(t), x, y);
                Clr_Bhf_Gleis(nr, t);
            }
            if (nennt(b.EinfX, b.EinfY) && !managerPasst(b.EinfX, b.EinfY)) {
                rolle(QStringLiteral("als Einfahrmanager die Zelle (%1, %2)"), b.EinfX, b.EinfY);
                // The cell never held the role: its module keeps its values.
                managerAbgeben(b, b.EinfX, b.EinfY, b.EinfBenutzen);
                manager = true;
            }
            if (nennt(b.AusfX, b.AusfY) && !managerPasst(b.AusfX, b.AusfY)) {
                rolle(QStringLiteral("als Ausfahrmanager die Zelle (%1, %2)"), b.AusfX, b.AusfY);
                managerAbgeben(b, b.AusfX, b.AusfY, b.AusfBenutzen);
                manager = true;
            }
            if (manager && b.GleisAnz == -1 && !nennt(b.EinfX, b.EinfY) && !nennt(b.AusfX, b.AusfY)) {
                Clr_Bhf(nr);
                geloescht << QString::number(nr);
            } else if (manager) {
                Set_bhf(nr);
            }
        }
        rollenMelden(QStringLiteral("Die Datei %1 nennt Zellen ohne passendes Modul: %2; die Bahnhöfe nennen "
                                    "sie nicht mehr"),
                     rollen, geloescht);
    }

    // A cell that the file gives two station roles keeps one (the
    // stations' rule, Bhf_Doppelrollen_aufloesen); one report names the
    // roles given up.
    void doppelrollenPruefen() {
        QStringList geloescht;
        const QStringList rollen = Bhf_Doppelrollen_aufloesen(geloescht);
        rollenMelden(
            QStringLiteral("Die Datei %1 gibt Zellen mehr als eine Bahnhofsaufgabe: %2; die Bahnhöfe "
                           "nennen sie nicht mehr"),
            rollen, geloescht);
        const QStringList marken = Bhf_Stationsmarken_pruefen();
        if (marken.isEmpty()) return;
        g_unvollstaendig = true;
        LeseMelden(
            QStringLiteral("Die Datei %1 gibt Zellen die Aufgabe eines Bahnhofs, der sie nicht nennt: %2; "
                           "sie gehören zu keinem Bahnhof mehr.")
                .arg(m_ordner + m_datei, gekuerzt(marken)));
    }

private:
    // `text` with the file and the roles a station gave up, and the stations
    // deleted for it.
    void rollenMelden(const QString& text, const QStringList& rollen, const QStringList& geloescht) {
        if (rollen.isEmpty()) return;
        g_unvollstaendig = true;
        QString t = text.arg(m_ordner + m_datei, gekuerzt(rollen));
        if (!geloescht.isEmpty())
            t += (geloescht.size() == 1
                      ? QStringLiteral(", der Bahnhof %1 hat keinen Manager mehr und wurde gelöscht")
                      : QStringLiteral(", die Bahnhöfe %1 haben keinen Manager mehr und wurden gelöscht"))
                     .arg(geloescht.join(QStringLiteral(", ")));
        LeseMelden(t + QLatin1Char('.'));
    }

    struct Gehalten {
        QString k, w;
        int nr = 0;
        int x = 0, y = 0; // the cell, once the plan is laid out
    };

    // False for a key the file format does not have.
    bool zeile(QStringView k, QStringView w, int nr) {
        int x = 0, y = 0;
        QString ausserhalb;
        const bool xy = k == QLatin1String("XY");
        // Most lines after a cell line set a 16-bit field of its cell: the
        // field and the cell found here serve to set it.
        const ZellFeld* feld = xy ? nullptr : direktesFeld(k);
        const bool ueberZelle = !xy && (feld != nullptr || istZellZeile(k));
        QStringView rest;
        const bool zelle = ueberZelle && m_planGelegt && zellOrt(w, x, y, &ausserhalb, &rest);
        const bool modulDatei = k == QLatin1String("XY_File");
        // A module file line waits for the rest of its cell's lines: whether
        // its values can be kept depends on the cell's article number and
        // sensor input, which may follow it.
        if (m_modulZeile && !(zelle && !modulDatei && x == m_modulZeile->x && y == m_modulZeile->y))
            modulZeileAnwenden();
        if (xy) {
            zellZeile(w, nr);
            return true;
        }
        // The plan is laid out at the first cell line; a size after it would
        // leave cells outside the plan.
        if (m_planGelegt && istPlanmass(k))
            wirfLesefehler(Fehlernummer::Typ, QStringLiteral("Planmaß nach den Zellen"));
        // No key of the header names a cell.
        if (!ueberZelle)
            if (auto setzen = kopfWert(k, w)) {
                if (m_planGelegt)
                    setzen();
                else
                    m_kopf.push_back(std::move(setzen));
                return true;
            }
        if (!ueberZelle && !istTabellenZeile(k)) return false;
        // A line about a cell outside the plan is left out on its own, like
        // the cell line of that cell.
        if (m_planGelegt && ueberZelle && !zelle) {
            zeileMelden(nr, ausserhalb + QStringLiteral("; die Zeile wird nicht übernommen."));
            return true;
        }
        if (k == QLatin1String("Bhf_Anz")) m_bhfAnz = m_bhfAnz || m_planGelegt;
        if (m_planGelegt && !ueberZelle) bhfZeileZaehlen(k, w);
        if (!m_planGelegt || (zelle && !m_gesetzt[size_t(x)][size_t(y)])) {
            m_vorZelle << Gehalten{k.toString(), w.toString(), nr, x, y};
            return true;
        }
        if (zelle && modulDatei) {
            m_modulZeile = Gehalten{k.toString(), w.toString(), nr, x, y};
            return true;
        }
        if (feld && zelle && zellFeldSetzen(*feld, x, y, rest)) return true;
        zeileAnwenden(k, w, nr);
        return true;
    }

    // The lines of one station: "Bhf_Daten" and its four track lines.
    void bhfZeileZaehlen(QStringView k, QStringView w) {
        static const char* const schluessel[] = {"Bhf_Daten", "Bhf_GleisX", "Bhf_GleisY", "Bhf_EinfFS",
                                                 "Bhf_AusfFS"};
        for (size_t n = 0; n < std::size(schluessel); ++n) {
            if (k != QLatin1String(schluessel[n])) continue;
            int i = -1;
            try {
                i = ZahlInt16(feldAn(w, 0));
            } catch (const Laufzeitfehler&) {
                // reported where the line is read
            }
            if (i >= 0 && i <= BHF_MAX) m_bhfZeilen[size_t(i)] |= 1u << n;
            return;
        }
    }

    // A file saved as UTF-8 may hold characters that the project file, in
    // Windows-1252, cannot: the model takes what the next save writes ("?"
    // for each), so that the save reads back as it was loaded.
    void zeichenErsetzen(Textansicht& datei) {
        if (datei.kodierung != Kodierung::Utf8 && datei.kodierung != Kodierung::Utf8MitMarke) return;
        for (qsizetype i = 0; i < datei.zeilen.size(); ++i) {
            const QString zeile = datei.zeilen[i].toString();
            if (inCp1252(zeile)) continue;
            m_ersatz << Cp1252Form(zeile);
            datei.zeilen[i] = m_ersatz.last();
            m_ersetzt << int(i + 1);
        }
    }

    void ersetzteZeichenMelden() const {
        if (m_ersetzt.isEmpty()) return;
        constexpr int ZeilenMax = 20;
        QStringList zeilen;
        for (qsizetype i = 0; i < m_ersetzt.size() && i < ZeilenMax; ++i)
            zeilen << QString::number(m_ersetzt[i]);
        if (m_ersetzt.size() > ZeilenMax)
            zeilen << QStringLiteral("und %1 weitere").arg(m_ersetzt.size() - ZeilenMax);
        LeseMelden(QStringLiteral("Die Datei %1 ist in UTF-8 gespeichert und enthält Zeichen, die eine "
                                  "Anlagendatei (Windows-1252) nicht aufnehmen kann; sie wurden durch \"?\" "
                                  "ersetzt: %2 %3.")
                       .arg(m_ordner + m_datei,
                            m_ersetzt.size() == 1 ? QStringLiteral("Zeile") : QStringLiteral("Zeilen"),
                            zeilen.join(QStringLiteral(", "))));
    }

    // A station that the cells or the routes name and that the file does
    // not hold (no "Bhf_Daten" line, or one without a name, which no save
    // writes). Each naming is resolved as the program resolves a cell or a
    // route left without its station: the cell loses its station role
    // (Bhf_Rolle_pruefen), the route is freed. Its save then names nothing
    // the file lacks.
    QString fehlendeBahnhoefe() {
        const auto fehlt = [](int i) { return i >= 1 && i <= BHF_MAX && Bhf[size_t(i)].Name.isEmpty(); };
        // What track lines gave a station without its data line stays in no
        // save: the record is as the save's next load gives it.
        for (int i = 1; i <= BHF_MAX; ++i)
            if (fehlt(i)) Bhf[size_t(i)] = BhfSatz{};
        std::array<bool, BHF_MAX + 1> genannt{};
        QStringList zellen, module, routen;
        for (int x = 1; x <= DimensionenX; ++x)
            for (int y = 1; y <= DimensionenY; ++y) {
                if (!fehlt(Zelle(x, y).BhfIDX)) continue;
                const XYZelle vorher = Zelle(x, y);
                genannt[size_t(vorher.BhfIDX)] = true;
                Bhf_Rolle_pruefen(x, y);
                // A module with a station function comes as a new module of
                // its kind: its station words went with the station.
                const XYZelle& z = Zelle(x, y);
                const bool neu = z.BETR != vorher.BETR || z.LNCV != vorher.LNCV;
                (neu ? module : zellen) << QStringLiteral("(%1, %2)").arg(x).arg(y);
            }
        for (int r = 1; r <= FS_MAX; ++r) {
            const int i = FS[size_t(r)].BhfNr;
            if (!fehlt(i)) continue;
            genannt[size_t(i)] = true;
            routen << QString::number(r);
            Clear_FS(r);
        }
        QStringList bhf;
        for (int i = 1; i <= BHF_MAX; ++i)
            if (genannt[size_t(i)]) bhf << QString::number(i);
        if (bhf.isEmpty()) return {};
        QString text =
            bhf.size() == 1
                ? QStringLiteral("die Zeilen des Bahnhofs %1 fehlen").arg(bhf[0])
                : QStringLiteral("die Zeilen der Bahnhöfe %1 fehlen").arg(bhf.join(QStringLiteral(", ")));
        if (!zellen.isEmpty())
            text += (zellen.size() == 1 ? QStringLiteral(", die Zelle %1 gehört nun zu keinem Bahnhof")
                                        : QStringLiteral(", die Zellen %1 gehören nun zu keinem Bahnhof"))
                        .arg(gekuerzt(zellen));
        if (!module.isEmpty())
            text += (module.size() == 1
                         ? QStringLiteral(", das Modul der Zelle %1 ist nun ein neues Modul seiner "
                                          "Art ohne Bahnhof")
                         : QStringLiteral(", die Module der Zellen %1 sind nun neue Module ihrer "
                                          "Art ohne Bahnhof"))
                        .arg(gekuerzt(module));
        if (!routen.isEmpty())
            text += (routen.size() == 1 ? QStringLiteral(", die Fahrstraße %1 wurde gelöscht")
                                        : QStringLiteral(", die Fahrstraßen %1 wurden gelöscht"))
                        .arg(gekuerzt(routen));
        return text;
    }

    // The routes the stations name that the file does not hold (no
    // "FS_Daten" line, or one without a station, which no save writes): the
    // station names that slot no longer.
    QString fehlendeRouten() {
        QStringList routen;
        std::array<bool, BHF_MAX + 1> bahnhoefe{};
        std::array<bool, FS_MAX + 1> fehlt{};
        for (int i = 0; i <= BHF_MAX; ++i) {
            BhfSatz& b = Bhf[size_t(i)];
            for (auto* feld : {&b.EinfFS, &b.AusfFS})
                for (size_t t = 1; t < feld->size(); ++t) {
                    const int r = (*feld)[t];
                    if (r < 1 || r > FS_MAX || FS[size_t(r)].BhfNr != 0) continue;
                    fehlt[size_t(r)] = true;
                    bahnhoefe[size_t(i)] = true;
                    (*feld)[t] = 0;
                }
        }
        for (int r = 1; r <= FS_MAX; ++r)
            if (fehlt[size_t(r)]) routen << QString::number(r);
        if (routen.isEmpty()) return {};
        QStringList bhf;
        for (int i = 0; i <= BHF_MAX; ++i)
            if (bahnhoefe[size_t(i)]) bhf << QString::number(i);
        const qsizetype n = routen.size();
        const QString wessen = bhf.size() == 1
                                   ? QStringLiteral("des Bahnhofs %1").arg(bhf[0])
                                   : QStringLiteral("der Bahnhöfe %1").arg(bhf.join(QStringLiteral(", ")));
        return (n == 1 ? QStringLiteral("die Fahrstraße %1 %2 fehlt, %3 nennt sie nicht mehr")
                       : QStringLiteral("die Fahrstraßen %1 %2 fehlen, %3 nennen sie nicht mehr"))
            .arg(gekuerzt(routen), wessen,
                 bhf.size() == 1 ? QStringLiteral("der Bahnhof") : QStringLiteral("die Bahnhöfe"));
    }

    // A list of at most 20 entries, the rest counted.
    static QString gekuerzt(QStringList liste) {
        constexpr int Max = 20;
        const qsizetype n = liste.size();
        if (n > Max) {
            liste = liste.mid(0, Max);
            liste << QStringLiteral("und %1 weitere").arg(n - Max);
        }
        return liste.join(QStringLiteral(", "));
    }

    // A file written whole holds a cell line for every cell of its plan,
    // then the station count line, five lines for every station it begins
    // and for every station a cell or a route names, and a route's lines
    // for every route a station names; its last line ends with a line end.
    // Whatever part of that is missing is reported with what is missing
    // (a reference to it is resolved); what was read stays.
    void vollstaendigkeitPruefen() {
        QStringList fehlt;
        int zellen = 0, ersteX = 0, ersteY = 0;
        for (int x = 1; x <= DimensionenX; ++x)
            for (int y = 1; y <= DimensionenY; ++y)
                if (!m_gesetzt[size_t(x)][size_t(y)] && zellen++ == 0) {
                    ersteX = x;
                    ersteY = y;
                }
        if (zellen > 0)
            fehlt << QStringLiteral("von den %1 Zellen des Plans (%2 x %3) fehlen %4, die erste ist (%5, %6)")
                         .arg(int(DimensionenX) * int(DimensionenY))
                         .arg(DimensionenX)
                         .arg(DimensionenY)
                         .arg(zellen)
                         .arg(ersteX)
                         .arg(ersteY);
        if (!m_bhfAnz) fehlt << QStringLiteral("die Zeile \"Bhf_Anz\" fehlt");
        static const char* const bhfSchluessel[] = {"Bhf_GleisX", "Bhf_GleisY", "Bhf_EinfFS", "Bhf_AusfFS"};
        for (int i = 0; i <= BHF_MAX; ++i) {
            const unsigned z = m_bhfZeilen[size_t(i)];
            if (!(z & 1u) || z == 0x1Fu) continue;
            QStringList zeilen;
            for (size_t n = 0; n < std::size(bhfSchluessel); ++n)
                if (!(z & (2u << n))) zeilen << QStringLiteral("\"%1\"").arg(QLatin1String(bhfSchluessel[n]));
            fehlt << (zeilen.size() == 1 ? QStringLiteral("dem Bahnhof %1 fehlt die Zeile %2")
                                         : QStringLiteral("dem Bahnhof %1 fehlen die Zeilen %2"))
                         .arg(i)
                         .arg(zeilen.join(QStringLiteral(", ")));
        }
        if (const QString bhf = fehlendeBahnhoefe(); !bhf.isEmpty()) fehlt << bhf;
        if (const QString routen = fehlendeRouten(); !routen.isEmpty()) fehlt << routen;
        if (m_offeneZeile > 0)
            fehlt << QStringLiteral(
                         "die letzte Zeile (Zeile %1) endet ohne Zeilenende, sie kann abgeschnitten sein")
                         .arg(m_offeneZeile);
        if (fehlt.isEmpty()) return;
        g_unvollstaendig = true;
        LeseMelden(QStringLiteral("Die Datei %1 ist unvollständig: %2. Was sie enthält, wurde geladen.")
                       .arg(m_ordner + m_datei, fehlt.join(QStringLiteral("; "))));
    }

    // A cell whose element carries no LNCVs and that has no article names no
    // file: none was read for it, and none would be written (most cells of
    // a plan are such). Else the cell names its module's file when it holds
    // that module.
    static bool kannDateiNennen(int x, int y) {
        const XYZelle& z = Zelle(x, y);
        if (z.ArtNr == 0 && z.ElementIDX >= 0 && z.ElementIDX <= KATALOG_MAX &&
            ElementKatalog[size_t(z.ElementIDX)].LNCVAnz == 0)
            return false;
        int mx = x, my = y;
        return Modulzelle(mx, my) && mx == x && my == y;
    }

    // Most plans have no two cells naming one file. Where every cell that
    // names one names its own ("<article>_<address>.lcv"), that is told by
    // the articles and addresses alone, without making a name of each.
    static bool keineDoppeltenNamen() {
        std::vector<quint64> schluessel;
        for (int x = 1; x <= DimensionenX; ++x)
            for (int y = 1; y <= DimensionenY; ++y) {
                if (!kannDateiNennen(x, y)) continue;
                const XYZelle& z = Zelle(x, y);
                if (HatModulDateiname(z))
                    schluessel.push_back(quint64(quint32(z.ArtNr)) << 16 | quint16(z.LNCV[0]));
                else if (!ModulDateiVon(x, y).isEmpty())
                    return false; // a name kept from a file that was missing: looked at in full
            }
        std::sort(schluessel.begin(), schluessel.end());
        return std::adjacent_find(schluessel.cbegin(), schluessel.cend()) == schluessel.cend();
    }

    // Two modules that would write one module file (the same article and
    // module address) cannot both keep their values: the next save writes the
    // file for one only, and the other module's values are gone at the next
    // load. On the bus the two could not be told apart either. The cells that
    // stand for one module (a linked input 2, a controller's further blocks)
    // share its file and are no conflict. One module keeps the file, the one a
    // station names first; every other arrives as a new module without
    // address, as placing its element gives it, and the report names both cells.
    void doppelteModuldateien() {
        if (keineDoppeltenNamen()) return;
        for (bool weiter = true; weiter;) {
            weiter = false;
            const auto eigenerName = [](int x, int y) {
                return kannDateiNennen(x, y) ? ModulDateiVon(x, y) : QString();
            };
            // The names as they are before anything is resolved, of the
            // cells that have one, in the plan's order.
            struct Benannt {
                int x, y;
                QString name;
            };
            std::vector<Benannt> benannt;
            for (int x = 1; x <= DimensionenX; ++x)
                for (int y = 1; y <= DimensionenY; ++y)
                    if (QString name = eigenerName(x, y); !name.isEmpty())
                        benannt.push_back({x, y, std::move(name)});
            QHash<QString, QPoint> behalten;
            behalten.reserve(qsizetype(benannt.size()));
            for (const auto& [x, y, name] : benannt) {
                const auto it = behalten.constFind(name);
                if (it == behalten.constEnd() ||
                    (Zelle(it->x(), it->y()).BhfIDX == 0 && Zelle(x, y).BhfIDX != 0))
                    behalten.insert(name, QPoint(x, y));
            }
            for (const auto& [x, y, name] : benannt) {
                if (behalten.value(name) == QPoint(x, y)) continue;
                const QPoint b = behalten.value(name);
                const XYZelle z = Zelle(x, y);
                // Placing the element anew lets go of what hangs on the
                // module, as the editor does.
                SetzePultElementBei(x, y, z.ElementIDX);
                g_unvollstaendig = true;
                weiter = true;
                LeseMelden(QStringLiteral("Die Zellen (%1, %2) und (%3, %4) haben beide das Modul %5 mit "
                                          "der Moduladresse %6 (Datei %7); das Modul der Zelle (%3, %4) "
                                          "wird als neues Modul ohne Adresse übernommen.")
                               .arg(b.x())
                               .arg(b.y())
                               .arg(x)
                               .arg(y)
                               .arg(z.ArtNr)
                               .arg(z.LNCV[0])
                               .arg(name));
                break;
            }
        }
    }

    void modulZeileAnwenden() {
        const Gehalten g = *std::exchange(m_modulZeile, std::nullopt);
        ZeileAnwenden(stelle(), g.nr, [&] { zeileAnwenden(g.k, g.w, g.nr); });
    }

    void zellZeile(QStringView w, int nr) {
        if (!m_planGelegt) planLegen();
        int x = 0, y = 0;
        if (!elementSetzen(w, nr, m_nummern, x, y)) return;
        m_gesetzt[size_t(x)][size_t(y)] = true;
        // Most files hold no line before its cell's line: an empty list is
        // not detached (and allocated) for every cell.
        if (m_vorZelle.isEmpty()) return;
        for (auto it = m_vorZelle.begin(); it != m_vorZelle.end();) {
            if (it->x == x && it->y == y) {
                m_faellig << *it;
                it = m_vorZelle.erase(it);
            } else {
                ++it;
            }
        }
    }

    void planLegen() {
        if (m_vorErsetzen) m_vorErsetzen();
        Pfad = m_ordner;
        File = m_datei;
        // The module files it reads are the project's own from now on.
        Moduldateien_vergessen();
        for (const auto& setzen : m_kopf)
            setzen();
        neues_pult_setzen();
        m_planGelegt = true;
        // Laying out the plan takes every thread it can get: the reading
        // ahead begins after it.
        if (m_zeilen) m_vorlaufen.emplace(m_ordner, moduldateienDerZeilen(*m_zeilen));
        // The cell lines held so far find their cells in the plan now.
        for (const Gehalten& g : std::exchange(m_vorZelle, {})) {
            if (istZellZeile(g.k))
                m_faellig << g;
            else
                zeileMelden(g.nr,
                            QStringLiteral("Die Zeile \"%1\" steht vor der ersten Zelle des Plans und wird "
                                           "nicht übernommen.")
                                .arg(g.k));
        }
    }

    QString m_ordner, m_datei;
    const QList<QStringView>* m_zeilen = nullptr; // the file's lines while they are read
    std::optional<Vorlaufen> m_vorlaufen;
    std::function<void()> m_vorErsetzen;
    const Elementnummern m_nummern;
    bool m_planGelegt = false;
    std::vector<std::function<void()>> m_kopf;
    QList<Gehalten> m_vorZelle, m_faellig;
    std::optional<Gehalten> m_modulZeile;
    std::array<std::array<bool, XY_MAX + 1>, XY_MAX + 1> m_gesetzt{};
    bool m_bhfAnz = false;                           // the station count line came after the cells
    std::array<unsigned, BHF_MAX + 1> m_bhfZeilen{}; // per station: which of its five lines came
    int m_offeneZeile = 0;                           // the last line, when it has no line end
    QList<int> m_ersetzt;                            // lines with characters Windows-1252 lacks
    QStringList m_ersatz;                            // those lines as the model takes them
};
} // namespace

Ladeergebnis Projekt_laden(const QString& ordner, const QString& datei,
                           const std::function<void()>& vorErsetzen) {
    const QString name = ordner + datei; // the arguments may be Pfad and File themselves
    if (KatalogDefektMelden(name, false)) return Ladeergebnis::KeineAnlage;
    // A save of this folder that a stopped program left unfinished is
    // finished or undone before anything is read, and none begins while
    // the files are read.
    std::unique_ptr<Speichersperre> sperre;
    if (!AnlageZumLadenSperren(ordner, datei, sperre)) return Ladeergebnis::KeineAnlage;
    // What the files hold that the load cannot use is told in one box.
    Lesebericht bericht(QStringLiteral("Anlage laden"));
    emit notifier().projektLaden(true);
    PultSammeln(true);
    g_unvollstaendig = false;
    g_entfernen.clear();
    g_datei = name;
    Leser leser(ordner, datei, vorErsetzen);
    Bhf_Projekt_laedt(true);
    const bool ok = leseAbgesichert(QStringLiteral("Laden_und_Speichern : Load_plt"), [&] { leser.lesen(); });
    // A read that broke off still deletes what the user chose to delete, and
    // leaves no two modules with one file.
    if (leser.planGelegt())
        abgesichert(QStringLiteral("Laden_und_Speichern : Load_plt"), [&leser] {
            gewaehlteModuleLoeschen();
            leser.doppelteAufloesen();
            leser.eingang2MarkenPruefen();
            eingaengeVerbinden();
            leser.stationszellenPruefen();
            leser.doppelrollenPruefen();
        });
    Bhf_Projekt_laedt(false);
    g_entfernen.clear();
    // The stations' words as the file holds them are the stations' own: an
    // emptied value takes them back as in the session that wrote them.
    Bhf_Worte_aufnehmen();
    PultSammeln(false);
    emit notifier().projektLaden(false);
    qCDebug(lcDateien) << "Projekt geladen:" << name
                       << (!leser.planGelegt() ? "ohne Plan"
                           : ok                ? "vollständig"
                                               : "mit Fehler");
    bericht.zeigen();
    if (!leser.planGelegt()) {
        KeineAnlageMelden(name, false);
        return Ladeergebnis::KeineAnlage;
    }
    if (!ok) {
        // Only part of the file is in the model: saving it under the old name
        // would overwrite the complete file with the part.
        File.clear();
        Geaendert = 1;
        emit notifier().projektGeaendert();
        return Ladeergebnis::Abgebrochen;
    }
    if (g_unvollstaendig) {
        // Nothing must suggest that what is loaded is the whole project.
        Geaendert = 1;
        emit notifier().projektGeaendert();
        return Ladeergebnis::Unvollstaendig;
    }
    return Ladeergebnis::Gelesen;
}

bool Load_plt() {
    const Ladeergebnis e = Projekt_laden(Pfad, File);
    if (e == Ladeergebnis::KeineAnlage) {
        // What is open did not come from this file: a save must not write it there.
        File.clear();
        emit notifier().projektGeaendert();
    }
    return e == Ladeergebnis::Gelesen;
}

void KeineAnlageMelden(const QString& datei, bool import) {
    // Nothing was loaded or imported: the status line says so no longer.
    emit notifier().infoText(1, QString());
    MsgBox(QStringLiteral("Die Datei %1 enthält keine lesbare Anlage und wurde nicht %2.")
               .arg(datei, import ? QStringLiteral("importiert") : QStringLiteral("geladen")),
           vbCritical | vbOKOnly, QStringLiteral("Fehler beim Laden"));
}

bool KatalogDefektMelden(const QString& datei, bool import) {
    if (!KatalogDefekt) return false;
    MsgBox(QStringLiteral("Die Datei %1 wurde nicht %2: Die Elementliste %3 wurde beim Programmstart nicht "
                          "vollständig gelesen, und ohne ihre Elemente gingen die Module der Anlage beim "
                          "nächsten Speichern verloren. Bitte ersetzen Sie die Elementliste und starten Sie "
                          "das Programm neu.")
               .arg(datei, import ? QStringLiteral("importiert") : QStringLiteral("geladen"),
                    KatalogDateiname()),
           vbCritical | vbOKOnly, QStringLiteral("Fehler beim Laden"));
    return true;
}

void load_new_element(const QString& wert, int zeile) {
    int x = 0, y = 0;
    elementSetzen(wert, zeile, Elementnummern(), x, y);
}
