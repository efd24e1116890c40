#include "files/ovedit.h"

#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/lesebericht.h"
#include "base/logging.h"
#include "base/notifier.h"
#include "base/zahlen.h"
#include "files/lncvdatei.h"
#include "files/ovfs.h"
#include "files/ovtabellen.h"
#include "files/projekt.h"
#include "files/textformen.h"
#include "plan/plancells.h"

#include <QStringList>
#include <array>

namespace {
// Element kinds whose addresses the panel product's modules hold.
constexpr int OVSignaleErster = 500;
constexpr int OVSignaleLetzter = 580;
constexpr int OVElementMax = 1000;
constexpr int ModulLncvAnz = 128;

int zahl(const QString& feld, int min, int max, const char* was) {
    return int(Feldwert(feld, min, max, QString::fromUtf8(was)));
}

// The name of the file being imported, for the reports of its lines.
QString g_datei;

// Column, row and panel element number of an "XY" line.
struct OVEditElement {
    int x = 0, y = 0;
    int code = 0;
};

OVEditElement elementLesen(const QString& wert) {
    QString w = wert;
    QStringList f;
    if (!decode_val(w, 4, f))
        wirfLesefehler(Fehlernummer::Typ, QStringLiteral("zu wenige Felder (Spalte, Zeile, Element, …)"));
    OVEditElement e;
    e.x = zahl(f[0], 0, XY_MAX, "Spalte");
    e.y = zahl(f[1], 0, XY_MAX, "Zeile");
    e.code = zahl(f[2], 0, OVElementMax, "Elementnummer");
    // Row and column 0 are the plan's headers, not cells.
    if (e.x < 1 || e.y < 1 || e.x > DimensionenX || e.y > DimensionenY)
        wirfLesefehler(Fehlernummer::Index,
                       QStringLiteral("Zelle (%1, %2) außerhalb des Plans von %3 x %4 Zellen")
                           .arg(e.x)
                           .arg(e.y)
                           .arg(DimensionenX)
                           .arg(DimensionenY));
    return e;
}

int loeschIndex() {
    for (int k = 0; k <= KATALOG_MAX; ++k)
        if (ElementKatalog[size_t(k)].ElementNr == ElementLoeschen) return k;
    return -1;
}

// The LNCVs of the panel product's module that hold the addresses of
// element kind t, in the order of ADR1, ADR2, ADR3.
QList<int> adressLncvs(int t) {
    if (t >= ElementEinAdressErster && t <= ElementEinAdressLetzter) return {11};
    if (istZweiAdressElement(t)) return {11, 12};
    if (t >= OVSignaleErster && t <= OVSignaleLetzter) return {31, 32, 33};
    return {};
}

void adressenUebernehmen(XYZelle& z, int t, const std::array<int16_t, ModulLncvAnz + 1>& lncv) {
    int16_t* adr[] = {&z.ADR1, &z.ADR2, &z.ADR3};
    const QList<int> quelle = adressLncvs(t);
    for (qsizetype i = 0; i < quelle.size(); ++i)
        *adr[i] = lncv[size_t(quelle[i])];
}

// The module file of the element; false when the user had the element deleted.
bool modulDatei(const OVEditElement& e, int t, const QString& ordner) {
    const int32_t art = OV_ArtNr[size_t(e.code)];
    if (e.code <= 0 || !istOVAdressArtikel(art)) return true;
    const QString name = QString::number(art) + QLatin1Char('_') +
                         QString::number(int(e.x) + 100 * int(e.y)) + QStringLiteral(".lcv");
    const QString gefunden = DateiImOrdner(ordner, name);
    if (gefunden.isEmpty()) {
        const int antwort =
            MsgBox(QStringLiteral("Das File ") + ordner + name + QStringLiteral(" existiert nicht!\r\n") +
                       QStringLiteral("          Element löschen?            "),
                   vbCritical | vbYesNo, QStringLiteral("Fehler beim Laden"));
        if (antwort != vbYes) return true;
        if (const int k = loeschIndex(); k >= 0) SetzePultElementBei(e.x, e.y, k);
        return false;
    }
    std::array<int16_t, ModulLncvAnz + 1> lncv{};
    int16_t anzahl = ModulLncvAnz;
    int32_t code = 0;
    QString kommentar;
    QList<int> genannt;
    // A read error is reported by the reader; the values read before it count.
    const bool ganz = load_lncv(code, lncv, anzahl, ordner + gefunden, kommentar, &genannt) == 0;
    adressenUebernehmen(Zelle(e.x, e.y), t, lncv);
    // A file cut short, empty or no text at all names no address: the cell
    // would be taken without one, unseen.
    QStringList fehlen;
    for (const int i : adressLncvs(t))
        if (!genannt.contains(i)) fehlen << QString::number(i);
    if (ganz && !fehlen.isEmpty()) {
        const QString text =
            fehlen.size() == 1
                ? QStringLiteral(
                      "Die Datei %1 ist unvollständig: es fehlt LNCV %2, aus der die Zelle (%3, %4) "
                      "eine Adresse nimmt; sie bleibt 0.")
                : QStringLiteral(
                      "Die Datei %1 ist unvollständig: es fehlen die LNCVs %2, aus denen die Zelle "
                      "(%3, %4) ihre Adressen nimmt; sie bleiben 0.");
        LeseMelden(text.arg(ordner + gefunden, fehlen.join(QStringLiteral(", "))).arg(e.x).arg(e.y));
    }
    return true;
}
} // namespace

void load_new_element_ov_edit(const QString& wert, const QString& ordner, int nr) {
    leseAbgesichert(QStringLiteral("Laden_und_Speichern : load_new_element_ov_edit"), [&] {
        FEHLER_ORT("Laden_und_Speichern : load_new_element_ov_edit");
        OVEditElement e;
        try {
            e = elementLesen(wert);
        } catch (const Lesefehler& f) {
            throw Lesefehler(f.Nummer, ZeilenText(ordner + g_datei, nr, f.Text));
        }
        const int t = e.code > 0 ? OV_ElementNr[size_t(e.code)] : e.code;
        emit notifier().infoText(2, XYStatus(e.x, e.y));
        // Elements the program has no counterpart for are dropped.
        if (t != ElementLoeschen) {
            bool platziert = false;
            for (int k = 0; k <= KATALOG_MAX; ++k) {
                if (ElementKatalog[size_t(k)].ElementNr != t) continue;
                SetzePultElementBei(e.x, e.y, k);
                platziert = true;
            }
            // One look for the module file, however many catalogue entries share the kind.
            if (platziert && !modulDatei(e, t, ordner)) return;
        }
        SetzeText(e.x, e.y);
    });
}

OVEditErgebnis OV_Edit_importieren(const QString& ordner, const QString& datei,
                                   const std::function<void()>& vorErsetzen) {
    OVEditErgebnis ergebnis;
    if (KatalogDefektMelden(ordner + datei, true)) return ergebnis;
    int16_t dimX = DimensionenX, dimY = DimensionenY;
    // The new plan of the size read so far; the old one goes only here.
    auto planBauen = [&] {
        if (ergebnis.planErsetzt) return;
        ergebnis.planErsetzt = true;
        if (vorErsetzen) vorErsetzen();
        DimensionenX = dimX;
        DimensionenY = dimY;
        neues_pult_setzen();
    };
    // What the files hold that the import cannot use is told in one box.
    Lesebericht bericht(QStringLiteral("Daten importieren"));
    emit notifier().projektLaden(true);
    PultSammeln(true);
    ergebnis.gelesen = leseAbgesichert(QStringLiteral("Laden_und_Speichern : Load_ov_edit_file"), [&] {
        FEHLER_ORT("Laden_und_Speichern : Load_ov_edit_file");
        const QStringList zeilen = TextZeilen(DateiInhalt(ordner + datei));
        emit notifier().infoText(1, QStringLiteral("OV-Edit File importieren"));
        const Lesestelle stelle{QStringLiteral("Laden_und_Speichern : Load_ov_edit_file"), ordner + datei};
        Uebergangen uebergangen;
        g_datei = datei;
        SchluesselZeilen(zeilen, stelle, uebergangen, [&](const ZeilenInhalt& z, int nr) {
            const bool x = z.schluessel == QLatin1String("PultdimensionenX");
            if (x || z.schluessel == QLatin1String("PultdimensionenY")) {
                // The plan is laid out at the first element line; a size after
                // it would not fit the plan already built, and before it no
                // element could be placed without it.
                if (ergebnis.planErsetzt)
                    wirfLesefehler(Fehlernummer::Typ, QStringLiteral("Planmaß nach den Elementen"));
                try {
                    (x ? dimX : dimY) = int16_t(zahl(z.wert, 1, XY_MAX, "Planmaß"));
                } catch (const Lesefehler& e) {
                    throw Leseabbruch(e.Nummer, e.Text);
                }
            } else if (z.schluessel == QLatin1String("XY")) {
                planBauen();
                load_new_element_ov_edit(z.wert, ordner, nr);
            }
            // The panel product writes many keys the import does not take;
            // they are passed over without a word, as in every sound file.
        });
        uebergangen.melden(stelle);
    });
    PultSammeln(false);
    PultMauszeiger(0);
    emit notifier().projektLaden(false);
    qCDebug(lcDateien) << "OV-Edit importiert:" << ordner + datei
                       << (ergebnis.gelesen ? "vollständig" : "mit Fehler") << DimensionenX << "x"
                       << DimensionenY;
    bericht.zeigen();
    if (ergebnis.planErsetzt) {
        Geaendert = 1;
        emit notifier().projektGeaendert();
    } else {
        // Nothing was placed: the open plan stays as it was.
        KeineAnlageMelden(ordner + datei, true);
    }
    return ergebnis;
}

bool Load_ov_edit_file(const QString& ordner, const QString& datei) {
    return OV_Edit_importieren(ordner, datei).gelesen;
}
