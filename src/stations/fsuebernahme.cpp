#include "stations/fsuebernahme.h"

#include "base/dialoge.h"
#include "base/globals.h"
#include "stations/bhf.h"

namespace {
const QString Titel = QStringLiteral("Fahrstraßenübernahme");

QString gleisText(const char* seite, const BhfSatz& b, int t) {
    return QStringLiteral(" %1 Gleis %2 zu X,Y: %3, %4")
        .arg(QLatin1String(seite))
        .arg(t)
        .arg(b.GleisX[size_t(t)])
        .arg(b.GleisY[size_t(t)]);
}

// The slot a target names: exactly one of e and t within the station's slots.
bool zielGueltig(const FSZiel& z) {
    const bool bhf = z.b >= 1 && z.b <= BHF_MAX && !Bhf[size_t(z.b)].Name.isEmpty();
    const auto slot = [](int s) { return s >= 1 && s <= BhfUniUmfIdx; };
    return bhf && ((z.e == 0 && slot(z.t)) || (z.t == 0 && slot(z.e)));
}
} // namespace

std::vector<FSZielZeile> FS_Ziele() {
    std::vector<FSZielZeile> ziele;
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        const BhfSatz& b = Bhf[size_t(nr)];
        if (b.Name.isEmpty()) continue;
        ziele.push_back({QStringLiteral("Bhf: ") + b.Name, FSZielKopf});
        const bool uni = Bhf_UmfIdx(nr) == BhfUniUmfIdx;
        const int gleise = uni ? BhfUniGleisMax : BhfGleisMax;
        for (int t = 1; t <= gleise; ++t) {
            if (b.GleisX[size_t(t)] == 0 || b.GleisY[size_t(t)] == 0) continue;
            if (b.EinfBenutzen == 1) ziele.push_back({gleisText("Einfahrt", b, t), FSZiel_Einfahrt(nr, t)});
            if (b.AusfBenutzen == 1) ziele.push_back({gleisText("Ausfahrt", b, t), FSZiel_Ausfahrt(nr, t)});
        }
        // A controller's slot 11 is a track: its exit manager has no HALT route.
        if (b.AusfBenutzen == 1 && !uni)
            ziele.push_back({QStringLiteral(" Signal auf Halt"), FSZiel_Ausfahrt(nr, BhfUmfIdx)});
        if (b.UmfBenutzen == 1)
            ziele.push_back(
                {QStringLiteral(" Umfahrgleis"), FSZiel_Einfahrt(nr, uni ? BhfUniUmfIdx : BhfUmfIdx)});
    }
    return ziele;
}

bool FS_Uebernehmen(int16_t quelle, int32_t nr, int32_t ziel) {
    const FSImportRoute zustand = FSImport_pruefen(quelle, nr);
    if (zustand == FSImportRoute::FremdeQuelle) return false;
    if (ziel == FSZielKopf) return true;
    const FSZiel z = FSZiel_lesen(ziel);
    if (!zielGueltig(z)) return true;
    if (zustand != FSImportRoute::Gut) {
        const QString meldung = FSImport_Meldung(zustand);
        if (!meldung.isEmpty()) MsgBox(meldung, vbExclamation | vbOKOnly, Titel);
        return true;
    }
    BhfSatz& b = Bhf[size_t(z.b)];
    const bool ausfahrt = z.e != 0;
    int16_t& slot = ausfahrt ? b.AusfFS[size_t(z.e)] : b.EinfFS[size_t(z.t)];
    FSNeu(z.b, ausfahrt ? z.e : z.t, slot, ausfahrt ? FSSeiteAusfahrt : FSSeiteEinfahrt);
    // No free slot: FSNeu has said so, and slot 0 belongs to no station.
    if (slot == 0) return true;
    FSImport_fuellen(FS[size_t(slot)], quelle, nr);
    // The trigger and lines taken over are what the station writes.
    Bhf_alle_schreiben();
    Geaendert = 1;
    return true;
}
