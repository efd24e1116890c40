#include "printing/listen.h"

#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "printing/druckseiten.h"
#include "routes/fs.h"

namespace {

void listeBeginnen(int modus) {
    DruckModus = modus;
    AktSeite = 0;
    NeueSeite();
}

void listeBeenden() {
    SeitenAnz = AktSeite;
}

QString zelleOrt(int x, int y) {
    return QStringLiteral("Zeile= ") + FormatStellen(y, 2) + QStringLiteral(", Spalte= ") +
           FormatStellen(x, 2);
}

void lncvZeilen(const XYZelle& z, int letzte) {
    for (int i = 0; i <= letzte; ++i)
        if (z.LNCV[size_t(i)] != 0)
            // LNCVs are unsigned towards the user: 65535, not -1.
            PrtTxt(QStringLiteral(" ") + FormatStellen(i, 2) + QStringLiteral(" = ") +
                   FormatStellen(Int_to_Unsig(z.LNCV[size_t(i)]), 3));
}

// Trigger text of a route: "-" for none, else the accessory or feedback
// address with its state. The field holds a 16-bit pattern: feedback
// addresses above 3276 only fit read unsigned.
QString ausloeserText(int16_t feld) {
    if (feld == 0) return QStringLiteral("-");
    const int32_t ausloesen = Int_to_Unsig(feld);
    const QString n = QString::number(ausloesen / 10);
    switch (ausloesen % 10) {
    case 0:
        return QStringLiteral("Mag.Art.") + n + QStringLiteral(" rot");
    case 1:
        return QStringLiteral("Mag.Art.") + n + QStringLiteral(" grün");
    case 2:
        return QStringLiteral("Rückm.") + n + QStringLiteral(" frei");
    case 3:
        return QStringLiteral("Rückm.") + n + QStringLiteral(" belegt");
    default:
        return n;
    }
}

// Route source (Quelle) of check box k: the universal-controller box lists source 5.
int16_t quelleVonKasten(int k) {
    return k == 4 ? FSQuelleUniversal : int16_t(k);
}

QString fahrstrKopf(int k, int slot, const FSSatz& f) {
    switch (k) {
    case 1:
        return QStringLiteral("Fahrstraße Velunor1: FS ") + QString::number(f.VLFSNr);
    case 2:
        return QStringLiteral("Fahrstraße Velunor2: FS ") + QString::number(f.VLFSNr);
    case 3:
        return QStringLiteral("Fahrstraße ") + QString::number(slot) + QStringLiteral(" VL-Switch: ") +
               f.Name;
    default:
        return QStringLiteral("Fahrstraße  ") + QString::number(slot) +
               QStringLiteral(" Universalsteuerung: ") + f.Name;
    }
}

} // namespace

void ModulListe() {
    FEHLER_ORT("Drucken : ModProgBut_Click");
    listeBeginnen(DruckModusModule);
    for (int x = 1; x <= DimensionenX; ++x)
        for (int y = 1; y <= DimensionenY; ++y) {
            const XYZelle& z = Zelle(x, y);
            const int32_t a = z.ArtNr;
            // A single sensor is one module: its input 2 is programmed with
            // input 1 and is listed there, once.
            if (a > ArtikelListeEmpfaengerUnten && a < ArtikelListeUniUnten && !istEingang2Zelle(z)) {
                PrtTxt(QStringLiteral(" ZIDO/QUENDo-Modul in ") + zelleOrt(x, y));
                lncvZeilen(z, 127);
                PrtTxt(QString());
            } else if (a > ArtikelListeUniUnten && a < ArtikelListeUniOben && z.SenX == x && z.SenY == y) {
                // A controller of several blocks is listed once, at the block holding its LNCVs.
                PrtTxt(QStringLiteral(" Universalsteuerung in ") + zelleOrt(x, y));
                lncvZeilen(z, LNCV_MAX - 1);
                PrtTxt(QString());
            }
        }
    listeBeenden();
}

void FahrstrListe(const FahrstrQuellen& quellen) {
    FEHLER_ORT("Drucken : FahrstBut_Click");
    listeBeginnen(DruckModusFahrstrassen);
    for (int k = 1; k <= 4; ++k) {
        if (!quellen[size_t(k)]) continue;
        const int16_t q = quelleVonKasten(k);
        for (int i = 1; i <= FS_MAX; ++i) {
            const FSSatz& f = FS[size_t(i)];
            if (f.BhfNr == 0 || f.Quelle != q) continue;
            PrtTxt(fahrstrKopf(k, i, f));
            if (q != FSQuelleUniversal)
                PrtTxt(QStringLiteral("   Auslösen mit : ") + ausloeserText(f.Ausloesen));
            PrtTxt(QStringLiteral("   Fahrstraßenbefehle:"));
            for (const QString& befehl : f.MagBfl)
                if (!befehl.isEmpty()) PrtTxt(QStringLiteral("   ") + befehl);
        }
    }
    listeBeenden();
}
