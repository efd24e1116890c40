#include "base/dlgprotokoll.h"

int16_t DlgStatus = 0;
int DlgLeft = 0, DlgTop = 0;

bool Feld_lesen(const QString& text, int grenze, Lesart art, int& wert) {
    wert = 0;
    const QString t = text.trimmed();
    if (art == Lesart::Nachsichtig && (t.isEmpty() || t == QStringLiteral("-"))) return true;
    if (t.isEmpty() || t.size() > 9) return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    const int v = t.toInt();
    if (v > grenze) return false;
    wert = v;
    return true;
}
