/*
 * Holds pure functions for the command editor, working on FSBefehlsliste and FSSatz. The line
 * builders check the box text, and the list operations treat any auswahl outside 0..size − 1 as no
 * selection. FS_Schluessel and FS_Slot_unveraendert show whether a route slot still belongs to the
 * station slot it was loaded for.
 */
#include "routes/fsbefehle.h"

#include "base/dlgprotokoll.h"

#include <algorithm>

namespace {
const QString Rot = QStringLiteral("rot");
const QString Gruen = QStringLiteral("grün");

// The value of a box that holds digits only, in 1..max; 0 for anything
// else. Anything but digits would end up in the line as typed.
int ziffernWert(const QString& text, int max) {
    int wert = 0;
    // Text with blanks at either end gives 0 because it differs from its trimmed form, so " 12" is
    // refused; Feld_lesen in strict mode decides the rest.
    if (text != text.trimmed() || !Feld_lesen(text, max, Lesart::Streng, wert)) return 0;
    return wert;
}

bool gewaehlt(const FSBefehlsliste& l) {
    return l.auswahl >= 0 && l.auswahl < l.zeilen.size();
}

// The line up to the blank before its state word, followed by the other one.
QString mitZustand(const QString& zeile, qsizetype wort, const QString& neu) {
    // For "M12 rot" the word starts at 4: left(3) gives "M12", and the result is "M12 grün"; a
    // word at 0 leaves only the blank and the new word.
    return zeile.left(std::max<qsizetype>(0, wort - 1)) + QLatin1Char(' ') + neu;
}
} // namespace

QStringList FS_Befehle(const FSSatz& fs) {
    QStringList l;
    for (const QString& z : fs.MagBfl)
        if (!z.isEmpty()) l << z;
    return l;
}

QString FS_Schaltzeile(const QString& adresse, int zustand) {
    // A value of 0 refuses "0", any value above 2048 and non-digits; any zustand other than 0 or 1
    // is refused too.
    if (ziffernWert(adresse, FSMagAdrMax) == 0 || (zustand != 0 && zustand != 1)) return {};
    return QLatin1Char('M') + adresse + QLatin1Char(' ') + (zustand == 0 ? Rot : Gruen);
}

QString FS_Pausenzeile(const QString& sekunden) {
    if (ziffernWert(sekunden, FSPauseMax) == 0) return {};
    return QLatin1Char('P') + sekunden;
}

bool FS_Zeile_einfuegen(FSBefehlsliste& l, const QString& zeile) {
    if (zeile.isEmpty() || l.zeilen.size() >= FSZeilenMax) return false;
    // The new line takes over the selected index, and auswahl is left as it is, so it now selects
    // the new line.
    if (gewaehlt(l))
        l.zeilen.insert(l.auswahl, zeile);
    else
        l.zeilen.append(zeile);
    return true;
}

bool FS_Status_aendern(FSBefehlsliste& l) {
    if (!gewaehlt(l)) return false;
    QString& z = l.zeilen[l.auswahl];
    // "rot" is searched for first, so a line holding both words has its "rot" swapped.
    if (const qsizetype r = z.indexOf(Rot); r >= 0)
        z = mitZustand(z, r, Gruen);
    else if (const qsizetype g = z.indexOf(Gruen); g >= 0)
        z = mitZustand(z, g, Rot);
    else
        return false;
    return true;
}

bool FS_Zeile_loeschen(FSBefehlsliste& l) {
    if (!gewaehlt(l)) return false;
    l.zeilen.removeAt(l.auswahl);
    // After removing the last line the index is past the end and becomes -1; otherwise the next
    // line has moved into the same index.
    if (l.auswahl >= l.zeilen.size()) l.auswahl = -1;
    return true;
}

bool FS_Zeile_schieben(FSBefehlsliste& l, bool abwaerts) {
    if (!gewaehlt(l)) return false;
    const int ziel = l.auswahl + (abwaerts ? 1 : -1);
    if (ziel < 0 || ziel >= l.zeilen.size()) return false;
    l.zeilen.swapItemsAt(l.auswahl, ziel);
    l.auswahl = ziel;
    return true;
}

FSSchluessel FS_Schluessel(const FSSatz& fs) {
    return {fs.BhfNr, fs.GleisNr, fs.Seite};
}

bool FS_Slot_unveraendert(int nr, const FSSchluessel& geladen) {
    if (nr < 1 || nr > FS_MAX) return false;
    const FSSatz& f = FS[size_t(nr)];
    // A free slot (BhfNr 0) never counts as unchanged, whatever keys it holds.
    return f.BhfNr != 0 && FS_Schluessel(f) == geladen;
}
