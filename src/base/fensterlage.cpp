#include "base/fensterlage.h"

namespace {
// The start of a stretch [start, start + laenge) pushed into [von, von + platz).
int einpassen(int start, int laenge, int von, int platz) {
    if (start + laenge > von + platz) start = von + platz - laenge;
    if (start < von) start = von;
    return start;
}
} // namespace

QRect Rahmen_einpassen(const QRect& rahmen, const QRect& flaeche) {
    if (!flaeche.isValid()) return rahmen;
    QRect r = rahmen;
    r.moveTo(einpassen(rahmen.x(), rahmen.width(), flaeche.x(), flaeche.width()),
             einpassen(rahmen.y(), rahmen.height(), flaeche.y(), flaeche.height()));
    return r;
}
