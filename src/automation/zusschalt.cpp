#include "automation/zusschalt.h"

#include "automation/lncvlayout.h"
#include "automation/zidokonfig.h"
#include "base/dlgprotokoll.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "stations/bhf.h"

std::array<int32_t, 2> ZusSchaltWert{};
int16_t ZusSchaltStatus = ZusSchaltZu;

void ZusSchalt_anzeigen(int32_t wert, QString& adresse, int& zustand) {
    zustand = -1;
    if (wert <= 0) {
        adresse = QStringLiteral("-");
        return;
    }
    adresse = QString::number(wert / 10);
    const int z = wert % 10;
    if (z >= ZustandRot && z <= ZustandBelegt) zustand = z;
}

bool ZusSchalt_gueltig(const QString& adresse) {
    return Feld_gueltig(adresse, SchaltAdrMax, Lesart::Nachsichtig);
}

int32_t ZusSchalt_wert(const QString& adresse, int zustand) {
    int adr = 0;
    if (!Feld_lesen(adresse, SchaltAdrMax, Lesart::Nachsichtig, adr) || adr == 0) return 0;
    return adr * 10 + (zustand >= ZustandRot && zustand <= ZustandBelegt ? zustand : ZustandRot);
}

void ZusSchalt_schreiben(int x, int y, bool nurZweite) {
    FEHLER_ORT("ZidoKonfig : ZusSchalt_schreiben");
    XYZelle& z = Zelle(x, y);
    bool anders = false;
    for (int i = nurZweite ? 1 : 0; i < 2; ++i) {
        const int32_t w = ZusSchaltWert[size_t(i)];
        if (w < 0 || w > 65535) wirf(Fehlernummer::Ueberlauf, QStringLiteral("Überlauf"));
        const auto v = int16_t(Unsig_to_Int(w));
        int16_t& lncv = z.LNCV[size_t(i == 0 ? LNCV_ZusSchaltfkt1 : LNCV_ZusSchaltfkt2)];
        anders = anders || lncv != v;
        lncv = v;
    }
    // An entry manager's first function is what its stations write their
    // tracks' second signal from: their words follow, or go with it
    // (Zid_geaendert). In a module a station watches, its signals stay the
    // station's.
    if (!anders) return;
    // Only the words the window wrote: a word typed elsewhere in the cell
    // is made of nothing that changed here.
    QList<int> geschrieben{LNCV_ZusSchaltfkt2};
    if (!nurZweite) geschrieben << LNCV_ZusSchaltfkt1;
    Bhf_Zelle_erneuern(x, y, geschrieben);
    Zid_geaendert();
}

void ZusSchalt_Zuruecksetzen() {
    ZusSchaltWert.fill(0);
    ZusSchaltStatus = ZusSchaltZu;
}
