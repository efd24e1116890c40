/*
 * Reads a number box's text by its Lesart into a whole value or a count of half steps, next to the
 * shared dialog status and window position.
 */
#include "base/dlgprotokoll.h"

int16_t DlgStatus = 0;
int DlgLeft = 0, DlgTop = 0;

bool Feld_lesen(const QString& text, int grenze, Lesart art, int& wert) {
    wert = 0;
    QString t = text.trimmed();
    if (art != Lesart::Streng && (t.isEmpty() || t == QStringLiteral("-"))) return true;
    bool halb = false;
    if (art == Lesart::Halbe) {
        // A German user writes the half with a comma: it counts as the point.
        qsizetype punkt = t.indexOf(QLatin1Char('.'));
        if (punkt < 0) punkt = t.indexOf(QLatin1Char(','));
        if (punkt >= 0) {
            const QString rest = t.mid(punkt + 1);
            if (rest == QStringLiteral("5"))
                halb = true;
            else if (rest != QStringLiteral("0"))
                return false;
            t.truncate(punkt);
        }
    }
    // Nine digits fit in an int, so toInt cannot overflow, and the digit loop refuses the signs
    // toInt would accept.
    if (t.isEmpty() || t.size() > 9) return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    const int v = t.toInt();
    // With Halbe and grenze 2, "2,5" is refused, "2.0" gives 4 and "1,5" gives 3.
    if (v > grenze || (halb && v == grenze)) return false;
    wert = art == Lesart::Halbe ? 2 * v + (halb ? 1 : 0) : v;
    return true;
}
