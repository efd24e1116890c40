#include "stations/managerallg.h"

#include "base/betriebsarten.h"
#include "base/dialoge.h"
#include "base/dlgprotokoll.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "plan/moduldefaults.h"
#include "plan/plancells.h"
#include "routes/fs.h"
#include "stations/bhfdialog.h"
#include "stations/lokliste.h"

#include <vector>

namespace {
const QString Strich = QStringLiteral("-");

// The modules whose exit manager can run several block sections per
// station track.
bool mehrblockfaehig(const XYZelle& z) {
    switch (z.ArtNr) {
    case Artikel45160:
    case Artikel45170:
    case Artikel45250:
        return true;
    case Artikel45270:
        return z.Version == 2;
    default:
        return false;
    }
}

// A box as its value: empty or "-" is 0; an invalid box reads 0 too (the
// OK checks every box first).
int wert(const QString& text, int grenze) {
    int w = 0;
    Feld_lesen(text, grenze, Lesart::Nachsichtig, w);
    return w;
}
bool gilt(const QString& text, int grenze) {
    return Feld_gueltig(text, grenze, Lesart::Nachsichtig);
}

// A stored signal command shown as its address; "-" for none.
QString adresseText(int16_t lncv) {
    const int a = Int_to_Unsig(lncv) / 10;
    return a == 0 ? Strich : QString::number(a);
}

// A signal command: address × 10 + state; 0 for no address.
int16_t befehl(const QString& text, int zustand) {
    const int a = wert(text, ManagerAdrMax);
    return a > 0 ? int16_t(a * 10 + zustand) : int16_t(0);
}

void gemeinsamLaden(ManagerAllgEingabe& e, const XYZelle& z) {
    const int16_t r = z.LNCV[LNCV_Fahrtrichtung];
    e.richtung = (r == 0 || r == 1) ? r : -1;
    e.sigAdr = QString::number(Int_to_Unsig(z.LNCV[LNCV_SigAdr]));
    e.umfahrTab = Bhf_UmfahrModul(z.ArtNr, z.Version);
}

// The tracks of station `nr` (coordinates of every track, also those shown
// as "-", so OK never stores a module the window does not show).
void gleiseLaden(ManagerAllgEingabe& e, int nr, bool einfahrt) {
    const BhfSatz& b = Bhf[size_t(nr)];
    for (int k = 1; k <= BhfGleisMax; ++k) {
        ManagerGleis& g = e.gleis[size_t(k - 1)];
        g.x = b.GleisX[size_t(k)];
        g.y = b.GleisY[size_t(k)];
        g.fs = FS_laden(einfahrt ? b.EinfFS[size_t(k)] : b.AusfFS[size_t(k)]);
    }
}

// The module's own station; a record is created at the first OK. 0 when
// every record is named (the message is shown).
int stationFuer(XYZelle& z, int x, int y, const QString& art) {
    if (z.BhfIDX >= 1 && z.BhfIDX <= BHF_MAX && !Bhf[size_t(z.BhfIDX)].Name.isEmpty()) return z.BhfIDX;
    for (int i = 1; i <= BHF_MAX; ++i) {
        BhfSatz& b = Bhf[size_t(i)];
        if (!b.Name.isEmpty()) continue;
        // Nothing of a station that used the record before carries over.
        b = BhfSatz{};
        b.Name = art + QStringLiteral(" %1 - %2").arg(x).arg(y);
        ++Bhf_Anz;
        z.BhfIDX = int16_t(i);
        return i;
    }
    MsgBox(QStringLiteral("Max. Anzahl an Bahnhöfen erreicht!"), vbCritical | vbOKOnly,
           QStringLiteral("Achtung!"));
    return 0;
}

// Tracks 1..10: the module addresses into LNCV(10k + 10), the coordinates
// and the routes of side `seite` into the station.
void gleiseSpeichern(XYZelle& z, int nr, const ManagerAllgEingabe& e, bool einfahrt) {
    BhfSatz& b = Bhf[size_t(nr)];
    for (int k = 1; k <= BhfGleisMax; ++k) {
        const ManagerGleis& g = e.gleis[size_t(k - 1)];
        const size_t t = size_t(k);
        AktGleis = int16_t(k);
        const bool modul = g.x != 0 && g.y != 0;
        z.LNCV[size_t(10 * k + 10)] = modul ? Zelle(g.x, g.y).LNCV[LNCV_Moduladresse] : int16_t(0);
        const int altX = b.GleisX[t], altY = b.GleisY[t];
        b.GleisX[t] = modul ? g.x : int16_t(0);
        b.GleisY[t] = modul ? g.y : int16_t(0);
        // A module the track had until now is no longer watched there: the
        // signal commands the station wrote into it go.
        if (altX > 0 && altY > 0 && (altX != b.GleisX[t] || altY != b.GleisY[t]))
            Bhf_Gleismodul_freigeben(nr, altX, altY);
        if (einfahrt)
            FS_speichern(g.fs, b.EinfFS[t], FSSeiteEinfahrt, QString(), BhfUmfIdx);
        else
            FS_speichern(g.fs, b.AusfFS[t], FSSeiteAusfahrt, QString(), BhfUmfIdx);
        // An emptied list is stored too: the module forgets the locomotives.
        if (einfahrt) LokListe_speichern(g.lok);
    }
}

// What both OKs write alike: LNCV2 with `code`, LNCV3, LNCV6; then the
// module's own station (Typ 1 entry, 2 exit) with its tracks. 0 when no
// station record was free.
int gemeinsamSchreiben(XYZelle& z, int x, int y, int code, bool einfahrt, const ManagerAllgEingabe& e) {
    z.LNCV[LNCV_Betriebscode] = Betriebscode(code, z.BlkZustMeld);
    if (e.richtung >= 0) z.LNCV[LNCV_Fahrtrichtung] = int16_t(e.richtung);
    z.LNCV[LNCV_SigAdr] = int16_t(wert(e.sigAdr, ManagerAdrMax));
    Bhf_geaendert();
    const int nr =
        stationFuer(z, x, y, einfahrt ? QStringLiteral("Einfahrmanager") : QStringLiteral("Ausfahrmanager"));
    if (nr == 0) return 0;
    AktBhf = int16_t(nr);
    BhfSatz& b = Bhf[size_t(nr)];
    b.Typ = einfahrt ? 1 : 2;
    (einfahrt ? b.EinfX : b.AusfX) = int16_t(x);
    (einfahrt ? b.EinfY : b.AusfY) = int16_t(y);
    (einfahrt ? b.EinfBenutzen : b.AusfBenutzen) = 1;
    b.GleisAnz = -1;
    gleiseSpeichern(z, nr, e, einfahrt);
    return nr;
}
} // namespace

QString ManagerAllg_Koordinaten(int x, int y) {
    if (x == 0 || y == 0) return Strich;
    return QStringLiteral("X=%1, Y=%2").arg(x).arg(y);
}

bool ManagerAllg_GleisModul(int x, int y) {
    return Zelle(x, y).ArtNr != 0 && Bhf_Rolle_passt(BhfRolle::Beobachtet, x, y);
}

bool ManagerAllg_Managermodul(const XYZelle& z, int elementNr) {
    return istModulElement(elementNr) && z.ArtNr != 0;
}

bool ManagerAllg_Verknuepfbar(int mx, int my, int x, int y) {
    return Zelle(x, y).ArtNr != 0 && Bhf_Rolle_passt(BhfRolle::Manager, x, y) && !(x == mx && y == my);
}

bool ManagerAllg_Gleiszelle(int mx, int my, int x, int y) {
    return ManagerAllg_GleisModul(x, y) && !(x == mx && y == my);
}

namespace {
// The station `nr` names cell (x, y) as its entry or exit manager.
bool alsManager(const BhfSatz& b, int x, int y) {
    return (b.EinfX == x && b.EinfY == y) || (b.AusfX == x && b.AusfY == y);
}

// Station `b` holds cell (x, y) as its track t in a role that a track pick
// of a manager on side `einfahrt` would take: a track it owns, or one it
// watches from the same side.
bool gleisRolle(const BhfSatz& b, int t, int x, int y, bool einfahrt) {
    if (b.GleisX[size_t(t)] != x || b.GleisY[size_t(t)] != y) return false;
    if (b.GleisAnz != -1) return true;
    return einfahrt ? b.EinfBenutzen == 1 : b.AusfBenutzen == 1;
}

bool dient(int nr, int x, int y, bool einfahrt) {
    const BhfSatz& b = Bhf[size_t(nr)];
    if (b.Name.isEmpty()) return false;
    if (alsManager(b, x, y)) return true;
    for (int t = 1; t <= BhfUniUmfIdx; ++t)
        if (gleisRolle(b, t, x, y, einfahrt)) return true;
    return false;
}

// Cell (x, y) leaves those roles of station `nr`. A general manager owns its
// station: the station goes with it, as when the manager is deleted.
void freigeben(int nr, int x, int y, bool einfahrt) {
    const BhfSatz& b = Bhf[size_t(nr)];
    const XYZelle& z = Zelle(x, y);
    if (alsManager(b, x, y) && z.BhfIDX == nr && (z.BETR == FktEinfahrAllg || z.BETR == FktAusfahrAllg)) {
        Clr_Bhf(nr);
        return;
    }
    if (b.EinfX == x && b.EinfY == y) Clear_Bhf_Einfahr(nr);
    if (b.AusfX == x && b.AusfY == y) Clear_Bhf_Ausfahr(nr);
    for (int t = 1; t <= BhfUniUmfIdx; ++t)
        if (gleisRolle(b, t, x, y, einfahrt)) Clr_Bhf_Gleis(nr, t);
}
} // namespace

bool ManagerAllg_GleisNehmen(int mx, int my, int x, int y, bool einfahrt) {
    FEHLER_ORT("Zid_Manager_allg : BhfGl_But_Click");
    const int eigen = Zelle(mx, my).BhfIDX;
    std::vector<int> andere;
    for (int nr = 1; nr <= BHF_MAX; ++nr)
        if (nr != eigen && dient(nr, x, y, einfahrt)) andere.push_back(nr);
    // A manager whose window has not built its station yet is one too: the
    // station's signal commands would overwrite its own.
    auto managerFunktion = [x, y] {
        const int16_t betr = Zelle(x, y).BETR;
        return betr >= FktBhfEinfahrModul && betr <= FktAusfahrAllg;
    };
    if (andere.empty() && !managerFunktion()) return true;
    if (MsgBox(QStringLiteral("Dieser ZIDO/QUENDo Empfänger wird schon benutzt!\r"
                              "Soll das Modul eine neue Betriebsart erhalten und dazu gelöscht werden?"),
               vbYesNo, QStringLiteral("Achtung:")) != vbYes)
        return false;
    for (int nr : andere)
        freigeben(nr, x, y, einfahrt);
    if (managerFunktion()) Modul_frisch(x, y);
    Bhf_geaendert();
    return true;
}

ManagerAllgEingabe EinfAllg_laden(int x, int y) {
    FEHLER_ORT("Zid_Einf_allg : Form_Activate");
    const XYZelle& z = Zelle(x, y);
    ManagerAllgEingabe e;
    gemeinsamLaden(e, z);
    e.sigAdr2 = QString::number(Int_to_Unsig(z.LNCV[LNCV_ZusSchaltfkt1]) / 10);
    e.sigAdr3 = QString::number(Int_to_Unsig(z.LNCV[LNCV_ZusSchaltfkt2]) / 10);
    const int nr = z.BhfIDX;
    if (nr >= 1 && nr <= BHF_MAX) gleiseLaden(e, nr, true);
    // The lists are this module's own, with or without station.
    for (int k = 1; k <= BhfGleisMax; ++k)
        e.gleis[size_t(k - 1)].lok = LokListe_Empfaenger(z, k);
    if (z.LNCV[120] != 0) {
        e.umfahr = true;
        e.zidAdr = QString::number(Int_to_Unsig(z.LNCV[120]));
        e.magAdr = QString::number(Int_to_Unsig(z.LNCV[LNCV_Umfahr]));
        e.umfLok = LokListe_Empfaenger(z, BhfUmfIdx);
    }
    return e;
}

ManagerAllgEingabe AusfAllg_laden(int x, int y) {
    FEHLER_ORT("Zid_Ausf_allg : Form_Activate");
    const XYZelle& z = Zelle(x, y);
    ManagerAllgEingabe e;
    gemeinsamLaden(e, z);
    e.multiBlockSichtbar = mehrblockfaehig(z);
    switch (Betriebscode_Code(z.LNCV[LNCV_Betriebscode])) {
    case CodeAusfahrtZyklischMulti:
        e.multiBlock = true;
        [[fallthrough]];
    case CodeAusfahrtZyklisch:
        e.ausfmod = 0;
        break;
    case CodeAusfahrtZufallMulti:
        e.multiBlock = true;
        [[fallthrough]];
    case CodeAusfahrtZufall:
        e.ausfmod = 1;
        break;
    default: // not set up yet
        break;
    }
    if (e.multiBlock)
        for (int k = 1; k <= BhfGleisMax; ++k) {
            ManagerGleis& g = e.gleis[size_t(k - 1)];
            g.sig1 = adresseText(z.LNCV[size_t(10 * k + 12)]);
            g.sig2 = adresseText(z.LNCV[size_t(10 * k + 13)]);
        }
    const int nr = z.BhfIDX;
    if (nr >= 1 && nr <= BHF_MAX) {
        const BhfSatz& b = Bhf[size_t(nr)];
        gleiseLaden(e, nr, false);
        e.haltFS = FS_laden(b.AusfFS[BhfUmfIdx]);
        e.umfFS = FS_laden(b.EinfFS[BhfUmfIdx]);
        if (b.VerkEinf == 1 && b.EinfX != 0 && b.EinfY != 0) {
            e.verkEinf = true;
            e.verkX = b.EinfX;
            e.verkY = b.EinfY;
        }
    }
    if (z.LNCV[120] != 0) {
        e.umfahr = true;
        e.zidAdr = QString::number(Int_to_Unsig(z.LNCV[120]));
        e.umfMag1 = QString::number(Int_to_Unsig(z.LNCV[122]) / 10);
        e.umfMag2 = QString::number(Int_to_Unsig(z.LNCV[123]) / 10);
    }
    return e;
}

bool EinfAllg_gueltig(const ManagerAllgEingabe& e) {
    for (const QString& t : {e.sigAdr, e.sigAdr2, e.sigAdr3})
        if (!gilt(t, ManagerAdrMax)) return false;
    return !e.umfahr || (gilt(e.magAdr, ManagerAdrMax) && gilt(e.zidAdr, ManagerVirtAdrMax));
}

bool AusfAllg_gueltig(const ManagerAllgEingabe& e) {
    if (!gilt(e.sigAdr, ManagerAdrMax)) return false;
    if (e.multiBlock)
        for (const ManagerGleis& g : e.gleis)
            if (!gilt(g.sig1, ManagerAdrMax) || !gilt(g.sig2, ManagerAdrMax)) return false;
    return !e.umfahr || (gilt(e.zidAdr, ManagerVirtAdrMax) && gilt(e.umfMag1, ManagerAdrMax) &&
                         gilt(e.umfMag2, ManagerAdrMax));
}

ManagerOK EinfAllg_schreiben(int x, int y, const ManagerAllgEingabe& e) {
    FEHLER_ORT("Zid_Einf_allg : OK_But_Click");
    if (!EinfAllg_gueltig(e)) return ManagerOK::Ungueltig;
    XYZelle& z = Zelle(x, y);
    z.LNCV[LNCV_ZusSchaltfkt1] = befehl(e.sigAdr2, ZustandRot);
    // An emptied box takes the signal away.
    z.LNCV[LNCV_ZusSchaltfkt2] = befehl(e.sigAdr3, ZustandGruen);
    const int nr = gemeinsamSchreiben(z, x, y, CodeEinfahrt, true, e);
    if (nr == 0) return ManagerOK::KeinBahnhof;
    BhfSatz& b = Bhf[size_t(nr)];
    if (e.umfahr) {
        b.UmfBenutzen = 1;
        b.UmfMagAdr = int16_t(wert(e.magAdr, ManagerAdrMax));
        b.UmfVirtAdr = int16_t(wert(e.zidAdr, ManagerVirtAdrMax));
        AktGleis = BhfUmfIdx;
        LokListe_speichern(e.umfLok);
    } else {
        Clear_Bhf_Umfahr(nr);
    }
    Set_bhf(nr);
    // Exit managers linked with this one keep their copies of its lists
    // current; an emptied box takes back the words made of it.
    Bhf_Modul_geaendert(x, y);
    AktBhf = int16_t(nr);
    return ManagerOK::Geschrieben;
}

ManagerOK AusfAllg_schreiben(int x, int y, const ManagerAllgEingabe& e) {
    FEHLER_ORT("Zid_Ausf_allg : OK_But_Click");
    if (e.ausfmod != 0 && e.ausfmod != 1) return ManagerOK::KeineAusfahrt;
    if (!AusfAllg_gueltig(e)) return ManagerOK::Ungueltig;
    XYZelle& z = Zelle(x, y);
    int code = e.ausfmod == 0 ? CodeAusfahrtZyklisch : CodeAusfahrtZufall;
    if (e.multiBlock) {
        code = e.ausfmod == 0 ? CodeAusfahrtZyklischMulti : CodeAusfahrtZufallMulti;
        for (int k = 1; k <= BhfGleisMax; ++k) {
            const ManagerGleis& g = e.gleis[size_t(k - 1)];
            z.LNCV[size_t(10 * k + 12)] = befehl(g.sig1, ZustandRot);
            z.LNCV[size_t(10 * k + 13)] = befehl(g.sig2, ZustandGruen);
        }
    }
    const int nr = gemeinsamSchreiben(z, x, y, code, false, e);
    if (nr == 0) return ManagerOK::KeinBahnhof;
    BhfSatz& b = Bhf[size_t(nr)];
    AktGleis = BhfUmfIdx;
    FS_speichern(e.haltFS, b.AusfFS[BhfUmfIdx], FSSeiteAusfahrt, QStringLiteral("Ausfahr-Sig. auf Halt"),
                 BhfUmfIdx);
    if (e.umfahr) {
        b.UmfBenutzen = 1;
        b.UmfVirtAdr = int16_t(wert(e.zidAdr, ManagerVirtAdrMax));
        z.LNCV[122] = befehl(e.umfMag1, ZustandRot);
        z.LNCV[123] = befehl(e.umfMag2, ZustandGruen);
        FS_speichern(e.umfFS, b.EinfFS[BhfUmfIdx], FSSeiteEinfahrt, QStringLiteral("Umfahrgleis"), BhfUmfIdx);
    } else {
        Clear_Bhf_Umfahr(nr);
    }
    // A link without a picked entry manager is none.
    if (e.multiBlock) {
        b.EinfX = b.EinfY = 0;
        b.VerkEinf = 0;
    } else if (e.verkEinf && e.verkX != 0 && e.verkY != 0) {
        b.EinfX = e.verkX;
        b.EinfY = e.verkY;
        b.VerkEinf = 1;
    } else {
        b.VerkEinf = 0;
    }
    Set_bhf(nr);
    // Other stations that write into this module follow what it now holds,
    // as after the entry manager's write.
    Bhf_Modul_geaendert(x, y);
    AktBhf = int16_t(nr);
    return ManagerOK::Geschrieben;
}

void ManagerAllg_GleisEntfernen(int x, int y, int gleis) {
    FEHLER_ORT("Zid_Manager_allg : BhfGlClr_But_Click");
    const int nr = Zelle(x, y).BhfIDX;
    if (nr == 0) return;
    Clr_Bhf_Gleis(nr, gleis);
    Bhf_geaendert();
}
