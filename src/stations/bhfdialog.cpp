/*
 * Holds the station dialog's decisions that need no window, working on the global station records
 * Bhf numbered 1..BHF_MAX (record 0 is never read here). Listing, counting and name checks only
 * read the records. Creating, renaming and storing use or bypass settings change a record and end
 * in Bhf_geaendert, which writes every station and marks the project modified. The settings for
 * use and bypass address go through Set_bhf for that station first. The two hooks stay empty until
 * the shell assigns them.
 */
#include "stations/bhfdialog.h"

#include "base/elementarten.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "stations/bhf.h"

std::function<void(int16_t& fkt, bool pick, int x, int y)> BhfZidoKonfHook;
std::function<bool()> BhfZidoKonfLaeuftHook;

QString Bhf_MaxText() {
    return QStringLiteral("Max. Anzahl an Bahnhöfen erreicht!\rMax. Anzahl: %1").arg(BHF_MAX);
}

// Keeps only named records of Typ 0, walked in ascending number, so Bhf_Anz plays no part.
std::vector<std::pair<int, QString>> Bhf_DialogListe() {
    std::vector<std::pair<int, QString>> l;
    for (int i = 1; i <= BHF_MAX; ++i)
        if (!Bhf[size_t(i)].Name.isEmpty() && Bhf[size_t(i)].Typ == 0) l.emplace_back(i, Bhf[size_t(i)].Name);
    return l;
}

int Bhf_BenannteAnz() {
    int n = 0;
    for (int i = 1; i <= BHF_MAX; ++i)
        if (!Bhf[size_t(i)].Name.isEmpty()) ++n;
    return n;
}

bool Bhf_NameVorhanden(const QString& name) {
    for (int i = 1; i <= BHF_MAX; ++i)
        if (Bhf[size_t(i)].Name == name) return true;
    return false;
}

// Takes the first record with an empty name: with 1 and 3 named and 2 empty, it returns 2.
int Bhf_Anlegen(const QString& name) {
    for (int i = 1; i <= BHF_MAX; ++i) {
        BhfSatz& b = Bhf[size_t(i)];
        if (!b.Name.isEmpty()) continue;
        b.Name = name;
        // A record last used by a general manager keeps its Typ otherwise,
        // and the station would vanish from this dialog's list.
        b.Typ = 0;
        ++Bhf_Anz;
        Bhf_geaendert();
        return i;
    }
    return 0;
}

int Bhf_Gleiszahl(int nr) {
    if (nr < 1 || nr > BHF_MAX) return 0;
    const BhfSatz& b = Bhf[size_t(nr)];
    int anz = 0;
    for (int t = 1; t <= BhfGleisMax; ++t)
        if (b.GleisX[size_t(t)] != 0 && b.GleisY[size_t(t)] != 0) ++anz;
    return anz;
}

void Bhf_Umbenennen(int nr, const QString& name) {
    if (nr < 1 || nr > BHF_MAX) return;
    Bhf[size_t(nr)].Name = name;
    Bhf_geaendert();
}

bool Bhf_UmfahrModul(int32_t artNr, int16_t version) {
    switch (artNr) {
    case Artikel45160:
    case Artikel45170:
    case Artikel45250:
    case Artikel45270:
        return true;
    case Artikel4499:
        // The version matters only for this article, which serves only at version 2.
        return version == 2;
    default:
        return false;
    }
}

bool Bhf_UmfahrMoeglich(int nr) {
    if (nr < 1 || nr > BHF_MAX || Bhf[size_t(nr)].Name.isEmpty()) return false;
    const BhfSatz& b = Bhf[size_t(nr)];
    auto faehig = [](int x, int y) {
        // A coordinate of 0 means the station has no such manager, so no bypass.
        if (x == 0 || y == 0) return false;
        const XYZelle& z = Zelle(x, y);
        return Bhf_UmfahrModul(z.ArtNr, z.Version);
    };
    return faehig(b.EinfX, b.EinfY) && faehig(b.AusfX, b.AusfY);
}

int16_t Bhf_UmfVirtAdrVorgabe(int nr) {
    // Station 3 gets 4092.
    return int16_t(4095 - nr);
}

void Bhf_UmfVirtAdr_vorgeben(int nr) {
    // An address already set is never replaced; only 0 gets the default.
    if (nr < 1 || nr > BHF_MAX || Bhf[size_t(nr)].UmfVirtAdr != 0) return;
    Bhf[size_t(nr)].UmfVirtAdr = Bhf_UmfVirtAdrVorgabe(nr);
    Set_bhf(nr);
    Bhf_geaendert();
}

void Bhf_Benutzen_speichern(int nr, bool einf, bool ausf, bool umf) {
    if (nr < 1 || nr > BHF_MAX) return;
    BhfSatz& s = Bhf[size_t(nr)];
    // Nothing is written and the project stays unmodified when all three flags are unchanged.
    if (s.EinfBenutzen == einf && s.AusfBenutzen == ausf && s.UmfBenutzen == umf) return;
    s.EinfBenutzen = einf;
    s.AusfBenutzen = ausf;
    s.UmfBenutzen = umf;
    Set_bhf(nr);
    Bhf_geaendert();
}

void Bhf_geaendert() {
    Bhf_alle_schreiben();
    Geaendert = 1;
    emit notifier().projektGeaendert();
}
