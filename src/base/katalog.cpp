#include "base/katalog.h"

#include "base/codepage.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/twips.h"
#include "base/zahlen.h"

#include <QFile>

namespace {
// CR LF, LF and a CR alone each end a line.
bool zeilenende(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}
} // namespace

QStringList KatalogItems(const QString& text, QList<int>* zeilen) {
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    int zeile = 1;
    while (i < n) {
        // Skip blanks and empty lines before an item.
        while (i < n &&
               (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t') || zeilenende(text[i]))) {
            // CR LF, CR alone and LF alone each end one line.
            if (text[i] == QLatin1Char('\n') ||
                (text[i] == QLatin1Char('\r') && (i + 1 >= n || text[i + 1] != QLatin1Char('\n'))))
                ++zeile;
            ++i;
        }
        if (i >= n) break;
        if (zeilen) *zeilen << zeile;
        QString item;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n && text[i] != QLatin1Char('"') && !zeilenende(text[i]))
                item += text[i++];
            if (i < n && text[i] == QLatin1Char('"')) ++i;
            while (i < n && text[i] != QLatin1Char(',') && !zeilenende(text[i]))
                ++i;
        } else {
            while (i < n && text[i] != QLatin1Char(',') && !zeilenende(text[i]))
                item += text[i++];
            item = item.trimmed();
        }
        if (i < n && text[i] == QLatin1Char(',')) ++i;
        items << item;
    }
    return items;
}

namespace {
// An unused slot of a rotation list.
constexpr int16_t DrehListeFrei = -99;

void katalogFehler(const QString& text) {
    wirf(Fehlernummer::Index, text);
}
} // namespace

bool KatalogDefekt = false;

QString KatalogDateiname() {
    return ConfPfad + QStringLiteral("Elemente.cfg");
}

void KatalogLesen(const QString& text) {
    KatalogDefekt = true; // until the whole catalogue is in
    QList<int> itemZeilen;
    const QStringList items = KatalogItems(text, &itemZeilen);
    ZellBreite = 84;
    ZellHoehe = 54;
    for (auto& e : ElementKatalog)
        e = ElementSatz{};
    for (auto& spalte : PalettenMap)
        spalte.fill(0);

    int i = 0;
    int n = 0;
    qsizetype pos = 0;
    const QString datei = ConfPfad + QStringLiteral("Elemente.cfg");
    // The catalogue ends with its end mark; a file without it was cut short.
    if (items.isEmpty())
        wirf(Fehlernummer::DateiEnde, QStringLiteral("Die Datei %1 enthält keine Elemente.").arg(datei));
    auto naechstes = [&]() -> QString {
        if (pos >= items.size())
            wirf(Fehlernummer::DateiEnde,
                 QStringLiteral("Einlesen hinter Dateiende: die Datei %1 ist unvollständig, ihre Endmarke "
                                "\"###\" fehlt.")
                     .arg(datei));
        return items[pos++];
    };
    // A number no field can hold, or a number field that holds more than a
    // number (read as its leading number), is named with its line; the rest
    // of the list is read, and the catalogue counts as not whole.
    QStringList fehler;
    auto zahl = [&](const char* was) -> int16_t {
        const QString t = naechstes();
        try {
            const auto v = int16_t(FeldwertOhneHinweis(t, INT16_MIN, INT16_MAX, QString::fromUtf8(was)));
            if (!NurZahl(t))
                fehler << ZeilenText(datei, itemZeilen[pos - 1],
                                     KeineZahlText(QString::fromUtf8(was), t, QString::number(v)));
            return v;
        } catch (const Laufzeitfehler& e) {
            fehler << ZeilenText(datei, itemZeilen[pos - 1], e.Text);
            return 0;
        }
    };
    QString s = naechstes();
    // Only the end mark: a catalogue read as nothing would leave the
    // program without a single element, not even the empty cell.
    if (s == QLatin1String("###"))
        wirf(Fehlernummer::DateiEnde, QStringLiteral("Die Datei %1 enthält keine Elemente.").arg(datei));
    bool leerGefunden = false;
    while (s != QLatin1String("###")) {
        if (i > KATALOG_MAX) katalogFehler(QStringLiteral("Zu viele Elemente im Katalog"));
        ElementSatz& e = ElementKatalog[i];
        e.Bild = s;
        e.Bezeichnung = naechstes();
        e.ElementNr = zahl("Elementnummer");
        e.InPalette = zahl("InPalette");
        e.DrehGruppe = zahl("DrehGruppe");
        e.TextPos = zahl("TextPos");
        e.MonBild = naechstes();
        if (e.Bezeichnung == QLatin1String("Leer")) {
            LeerIDX = i;
            leerGefunden = true;
        }
        if (e.InPalette != 0) ++n;
        if (istEmpfaengerOderSensorElement(e.ElementNr))
            e.LNCVAnz = 128;
        else if (istUniBlockElement(e.ElementNr))
            e.LNCVAnz = 460;
        ++i;
        s = naechstes();
    }
    ElementMax = i - 1;
    (void)leerGefunden;
    if (!fehler.isEmpty()) wirf(Fehlernummer::Index, fehler.join(QStringLiteral("\r\n")));
    LeerZelle = XYZelle{};
    LeerZelle.ElementIDX = int16_t(LeerIDX);
    LeerZelle.BETR = -1;

    // Palette: 8 entries a row, at most 6 rows.
    PalettenAnz = n;
    PalettenBreite = PixelZuTwips(8 * (ZellBreite + 3));
    int spalte = 0, zeile = 0;
    for (int k = 0; k <= ElementMax; ++k) {
        ElementSatz& e = ElementKatalog[k];
        if (e.InPalette != 1) continue;
        if (zeile > 5) katalogFehler(QStringLiteral("Zu viele Elemente in der Palette"));
        PalettenMap[spalte][zeile] = int16_t(k);
        if (spalte == 7) {
            spalte = 0;
            ++zeile;
        } else {
            ++spalte;
        }
        e.DrehListe.fill(DrehListeFrei);
        e.DrehListe[0] = int16_t(k);
        int p = 1;
        for (int j = 0; j <= ElementMax; ++j) {
            if (ElementKatalog[j].DrehGruppe != e.ElementNr) continue;
            if (p > DREHLISTE_MAX) katalogFehler(QStringLiteral("Zu viele Varianten einer Drehgruppe"));
            e.DrehListe[p++] = int16_t(j);
        }
    }
    KatalogDefekt = false;
}

void KatalogLadenDatei() {
    QFile f(KatalogDateiname());
    KatalogDefekt = true;
    if (!f.open(QIODevice::ReadOnly))
        wirf(Fehlernummer::DateiNichtGefunden, QStringLiteral("Datei nicht gefunden"));
    KatalogLesen(DateiText(f.readAll()));
}

int naechsteDrehung(int k) {
    if (k < 0 || k > ElementMax) wirfIndex();
    const ElementSatz& e = ElementKatalog[k];
    int kopf = k;
    if (e.DrehGruppe != 0) {
        kopf = -1;
        for (int j = 0; j <= ElementMax && kopf < 0; ++j)
            if (ElementKatalog[j].ElementNr == e.DrehGruppe && ElementKatalog[j].InPalette == 1) kopf = j;
        // A group without a head cannot be turned: the caller reports it and
        // leaves the cell as it is.
        if (kopf < 0) wirfIndex();
    }
    const auto& liste = ElementKatalog[kopf].DrehListe;
    for (int p = 0; p <= DREHLISTE_MAX; ++p) {
        if (liste[p] != k) continue;
        if (p == DREHLISTE_MAX || liste[p + 1] == DrehListeFrei) return liste[0];
        return liste[p + 1];
    }
    // Not in its head's list (a head outside the palette has no list).
    wirfIndex();
}
