/*
 * Small lookups and checks on cells, hexadecimal text, key codes and field values.
 */
#include "base/helpers.h"

#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/zahlen.h"

int KatAnz(int x, int y) {
    FEHLER_ORT("Funktionen : KatAnz");
    const XYZelle& z = Zelle(x, y);
    switch (z.ArtNr) {
    case Artikel45260:
    case Artikel45280:
    case Artikel4499:
        return 4;
    case Artikel45270:
        // Only version 2 of this article has a choice: bit value 32 of LNCV[15] set gives 15
        // categories, clear gives 4.
        if (z.Version == 2) return (z.LNCV[15] & 32) ? 15 : 4;
        return 4;
    case Artikel45160:
    case Artikel45170:
    case Artikel45250:
    case Artikel45380:
    case Artikel45390:
        return 15;
    default:
        return 0;
    }
}

QString hex_(int wert) {
    const QString s = QString::number(uint32_t(wert), 16).toUpper();
    // Any length but two gets the zero: 10 gives "0A", 255 gives "FF", 256 gives "0100".
    return s.size() != 2 ? QStringLiteral("0") + s : s;
}

int Nur_Ziffern(int taste) {
    return ((taste >= '0' && taste <= '9') || taste == 8) ? taste : 0;
}

int Vorhanden(const QStringList& liste, const QString& wert) {
    int ergebnis = -1;
    // There is no early exit, so a later match overwrites an earlier index.
    for (int i = 0; i < liste.size(); ++i)
        if (liste[i] == wert) ergebnis = i;
    return ergebnis;
}

bool WertZuGross(const QString& text, double grenze) {
    return Zahlwert(text) > grenze;
}
