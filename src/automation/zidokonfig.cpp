#include "automation/zidokonfig.h"

#include "automation/erwfkt.h"
#include "automation/lncvlayout.h"
#include "automation/optionen.h"
#include "automation/zusschalt.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/modulbindung.h"
#include "base/notifier.h"
#include "base/twips.h"
#include "plan/moduldefaults.h"
#include "plan/plancells.h"
#include "stations/bhf.h"

#include <QGuiApplication>
#include <QScreen>

bool OptOffen = false;
int AktModulX = 0, AktModulY = 0;
bool ZidoKonfAktiv = false;

void ZidoKonfig_Zuruecksetzen() {
    OptOffen = false;
    Optionen_Zuruecksetzen();
    ZusSchalt_Zuruecksetzen();
    DlgStatus = DlgZu;
    AktModulX = AktModulY = 0;
}

void Init_ZidoKonfig() {
    ZidoKonfig_Zuruecksetzen();
    int breite = 0, hoehe = 0;
    if (auto* s = QGuiApplication::primaryScreen()) {
        breite = PixelZuTwips(s->size().width());
        hoehe = PixelZuTwips(s->size().height());
    }
    DlgLeft = (breite - ZidFrageBreite) / 2;
    DlgTop = (hoehe - ZidFrageHoehe) / 2;
}

void Modul_waehlen(int x, int y) {
    if (ZidoKonfAktiv) return;
    const XYZelle& z = Zelle(x, y);
    AktModulX = x;
    AktModulY = y;
    AktBhf = z.BhfIDX;
    AktGleis = z.GleisIDX;
}

ZidAuftrag Zid_Auftrag_aktuell() {
    return {AktModulX, AktModulY, AktBhf, AktGleis};
}

void Zid_Auftrag_setzen(const ZidAuftrag& a) {
    AktModulX = a.x;
    AktModulY = a.y;
    AktBhf = a.bhf;
    AktGleis = a.gleis;
}

void Zid_geaendert() {
    Bhf_alle_schreiben();
    Geaendert = 1;
    emit notifier().projektGeaendert();
}

// ---------------------------------------------------------------- module reset

namespace {
// A block of the reset controller: LNCV 1..460 cleared, out of every
// station but its controller's own (`eigen`, which goes as a whole), a
// plain block.
void uniBlockLeeren(int x, int y, int eigen) {
    Uni_Gleis_austragen(x, y, eigen);
    XYZelle& b = Zelle(x, y);
    for (int k = 1; k <= LNCV_MAX; ++k)
        b.LNCV[size_t(k)] = 0;
    b.BhfIDX = 0;
    b.BETR = FktUniBlock;
    SetzeText(x, y);
    // The block is a plain block now: a window opened for what it was ends.
    Modul_abgeloest(x, y);
}
} // namespace

void Clear_Universal(int x, int y) {
    FEHLER_ORT("ZidoKonfig : Clear_Universal");
    const XYZelle& z = Zelle(x, y);
    const int32_t art = z.ArtNr;
    const int hx = z.SenX, hy = z.SenY;
    // Cell (0, 0) is never a plan cell: a block without main cell is linked
    // to no other and is reset alone.
    if (hx < 1 || hy < 1) {
        const int eigen = Bhf_von_Manager(x, y);
        if (eigen != 0) Clr_Bhf(eigen);
        uniBlockLeeren(x, y, eigen);
        return;
    }
    // Only the station this controller manages goes; a station of another
    // controller that one of its blocks served as a track stays.
    const int eigen = Bhf_von_Manager(hx, hy);
    if (eigen != 0) Clr_Bhf(eigen);
    uniBlockLeeren(hx, hy, eigen);
    Zelle(x, y).BETR = FktUniBlock;
    SetzeText(x, y);
    Modul_abgeloest(x, y);
    for (int i = 1; i <= DimensionenX; ++i)
        for (int j = 1; j <= DimensionenY; ++j) {
            const XYZelle& b = XY[size_t(i)][size_t(j)];
            if (b.ArtNr == art && b.SenX == hx && b.SenY == hy) uniBlockLeeren(i, j, eigen);
        }
}

void Clear_Modul(int x, int y) {
    FEHLER_ORT("ZidoKonfig : Clear_Modul");
    XYZelle& z = Zelle(x, y);
    if (istUniversalArtikel(z.ArtNr)) {
        Clear_Universal(x, y);
        return;
    }
    // A general manager owns its station: it goes as a whole. Then the module
    // leaves every other station that names it (its own as entry, exit or
    // track module, one that links it as entry manager); a station that only
    // watches it as a track keeps it and writes its signals into it again.
    if ((z.BETR == FktEinfahrAllg || z.BETR == FktAusfahrAllg) && z.BhfIDX != 0) Clr_Bhf(z.BhfIDX);
    Bhf_Zelle_entfernen(x, y, true);
    Modul_frisch(x, y);
    // Without its function the module is not the one a window was opened
    // for, nor the one whose words the stations computed: a station that
    // still watches it writes every word into it again.
    Modul_abgeloest(x, y);
    Bhf_Modul_geaendert(x, y);
}

// ---------------------------------------------------------------- the pick

namespace {
int elementArt(const XYZelle& z) {
    if (z.ElementIDX < 0 || z.ElementIDX > KATALOG_MAX) return ElementLeer;
    return ElementKatalog[size_t(z.ElementIDX)].ElementNr;
}
bool doppelsensorFkt(int fkt) {
    return (fkt >= 0 && fkt <= 8) || fkt == 10;
}
} // namespace

ZidUrteil Zid_Zelle_beurteilen(int16_t& fkt, const XYZelle& z) {
    const int art = elementArt(z);
    // An input 2 without its input 1 has no module to give a function or to
    // reset; it stays as it is.
    if (istEmpfaengerOderSensorElement(art) && Eingang2_ohnePartner(z) && (fkt == FktReset || fkt == 9))
        return ZidUrteil::OhnePartner;
    if (istEmpfaengerOderSensorElement(art) && z.ArtNr != 0) {
        if (fkt == FktReset) return ZidUrteil::Angenommen;
        // A station function: the stations' rule decides which module may
        // hold the role.
        if (fkt >= FktBhfEinfahrModul && fkt <= FktAusfahrAllg) {
            const BhfRolle r = fkt == FktBhfGleisModul ? BhfRolle::Gleis : BhfRolle::Manager;
            return Bhf_Rolle_zulaessig(r, Bhf_Zellart_von(z, 0, 0)) == BhfZulassung::Ja
                       ? ZidUrteil::Angenommen
                       : ZidUrteil::NurDoppelsensor;
        }
        if (z.SenStat == 0) {
            if (doppelsensorFkt(fkt)) return ZidUrteil::Angenommen;
            return fkt == 9 ? ZidUrteil::NurEinzelsensor : ZidUrteil::Ignoriert;
        }
        if (z.SenStat == 1 || z.SenStat == 2) {
            if (fkt == 9) return ZidUrteil::Angenommen;
            return doppelsensorFkt(fkt) ? ZidUrteil::NurDoppelsensor : ZidUrteil::Ignoriert;
        }
        return ZidUrteil::Ignoriert;
    }
    if (istUniBlockElement(art)) {
        switch (fkt) {
        case FktReset:
            return ZidUrteil::Angenommen;
        case 3:
            fkt = FktUniBlock;
            return ZidUrteil::Angenommen;
        case 7:
            return ZidUrteil::UniEinfahrFrage;
        case 8:
            fkt = FktUniAusf;
            return ZidUrteil::Angenommen;
        default:
            return ZidUrteil::NurZidoModule;
        }
    }
    return ZidUrteil::Ignoriert;
}

QString Zid_Ablehnung(ZidUrteil u) {
    const QString kopf =
        QStringLiteral("Dieses Modul kann mit der gewünschten Funktion nicht belegt werden!\r       ");
    switch (u) {
    case ZidUrteil::NurEinzelsensor:
        return kopf + QStringLiteral("Die Funktion ist nur bei Einzelsensorbetrieb möglich!");
    case ZidUrteil::NurDoppelsensor:
        return kopf + QStringLiteral("Die Funktion ist nur bei Doppelsensorbetrieb möglich!");
    case ZidUrteil::NurZidoModule:
        return kopf + QStringLiteral("Die Funktion ist nur bei ZIDO/QUENDo Modulen möglich!");
    case ZidUrteil::OhnePartner:
        return kopf + QStringLiteral("Der Eingang 2 ist mit keinem Eingang 1 verbunden und hat kein Modul!");
    default:
        return QString();
    }
}

QString Zid_Fragetext(int fkt) {
    if (fkt == FktReset) return QStringLiteral("Bitte wählen Sie einen ZIDO Empfänger zum Zurücksetzen aus.");
    static const char* const namen[11] = {"'Pendelst. zeitgest.'",
                                          "'Pendelst. signalgest.'",
                                          "'Aufenthaltsstelle'",
                                          "'Blockstelle'",
                                          "'Bahnhofseinfahrt'",
                                          "'Bahnhofsausfahrt'",
                                          "'Bahnhofsgleis'",
                                          "'Einfahrmanager'",
                                          "'Ausfahrmanager'",
                                          "'Einzelsen. nur Schaltfkten.'",
                                          "'Doppelsen. nur Schaltfkten.'"};
    const QString name = (fkt >= 0 && fkt <= 10) ? QString::fromUtf8(namen[fkt]) : QString();
    return QStringLiteral("Bitte wählen Sie den ZIDO Empfänger für die Automatikfunktion ") + name +
           QStringLiteral(" mit der Maus aus.");
}

void Zid_Funktion_speichern(int16_t fkt) {
    Zid_Funktion_speichern(fkt, Zid_Auftrag_aktuell());
}

void Zid_Funktion_speichern(int16_t fkt, const ZidAuftrag& a) {
    FEHLER_ORT("ZidoKonfig : ZidoKonf");
    // A station's entry, exit or track module, or a general manager, is no
    // longer a track that another station watches.
    if (fkt >= FktBhfEinfahrModul && fkt <= FktAusfahrAllg) Bhf_Zelle_entfernen(a.x, a.y);
    XYZelle& z = Zelle(a.x, a.y);
    z.BETR = fkt;
    const bool mitBhf = a.bhf >= 1 && a.bhf <= BHF_MAX;
    switch (fkt) {
    case 0:
        z.LNCV[LNCV_AutoAktiv] = AutoAktivPendelZeit;
        break;
    case 4:
        if (!mitBhf) break;
        Bhf[size_t(a.bhf)].EinfX = int16_t(a.x);
        Bhf[size_t(a.bhf)].EinfY = int16_t(a.y);
        z.BhfIDX = a.bhf;
        break;
    case 5:
        if (!mitBhf) break;
        Bhf[size_t(a.bhf)].AusfX = int16_t(a.x);
        Bhf[size_t(a.bhf)].AusfY = int16_t(a.y);
        z.BhfIDX = a.bhf;
        break;
    case 6: {
        if (!mitBhf || a.gleis < 1 || a.gleis > 13) break;
        BhfSatz& b = Bhf[size_t(a.bhf)];
        // Only a slot that had no module yet makes the station one track longer.
        const bool neu = b.GleisX[size_t(a.gleis)] == 0 && b.GleisY[size_t(a.gleis)] == 0;
        b.GleisX[size_t(a.gleis)] = int16_t(a.x);
        b.GleisY[size_t(a.gleis)] = int16_t(a.y);
        z.BhfIDX = a.bhf;
        z.GleisIDX = a.gleis;
        if (neu) ++b.GleisAnz;
        break;
    }
    default:
        break;
    }
    // The station's modules take the new member at once: its dialog may end
    // with abbrechen, and the station stays as stored.
    if (mitBhf && fkt >= FktBhfEinfahrModul && fkt <= FktBhfGleisModul) Set_bhf(a.bhf);
    Zid_geaendert();
}

// ---------------------------------------------------------------- function dialogs

namespace {
constexpr int FktBlock = 3;
constexpr int FktBhfEinfahrt = 4;

bool istBlockDialog(int fkt) {
    return fkt == FktBlock || fkt == FktBhfEinfahrt;
}
QString zahl(int16_t v) {
    return QString::number(Int_to_Unsig(v));
}
} // namespace

int ZidFkt_Richtungen(int fkt) {
    return fkt == 2 ? 3 : 2;
}

ZidFktEingabe ZidFkt_laden(int fkt, int x, int y) {
    const XYZelle& z = Zelle(x, y);
    ZidFktEingabe e;
    const int r = z.LNCV[LNCV_Fahrtrichtung];
    e.richtung = (r >= 0 && r < ZidFkt_Richtungen(fkt)) ? r : -1;
    e.aufenthalt = zahl(z.LNCV[LNCV_Aufenthaltszeit]);
    e.sigAdr = zahl(z.LNCV[LNCV_SigAdr]);
    e.sigAdr2 = QString::number(Int_to_Unsig(z.LNCV[LNCV_ZusSchaltfkt1]) / 10);
    e.sigAdr3 = QString::number(Int_to_Unsig(z.LNCV[LNCV_ZusSchaltfkt2]) / 10);
    return e;
}

bool ZidFkt_gueltig(int fkt, const ZidFktEingabe& e) {
    const Lesart n = Lesart::Nachsichtig;
    if (!Feld_gueltig(e.sigAdr, SignalAdrMax, n)) return false;
    if (istBlockDialog(fkt))
        return Feld_gueltig(e.sigAdr2, SignalAdrMax, n) && Feld_gueltig(e.sigAdr3, SignalAdrMax, n);
    return Feld_gueltig(e.aufenthalt, AufenthaltszeitMax, n);
}

bool ZidFkt_schreiben(int fkt, const ZidFktEingabe& e, int x, int y) {
    FEHLER_ORT("ZidoKonfig : ZidFkt_schreiben");
    if (fkt < 0 || fkt > FktBhfEinfahrt || !ZidFkt_gueltig(fkt, e)) return false;
    const Lesart n = Lesart::Nachsichtig;
    int sig = 0, aufenthalt = 0, sig2 = 0, sig3 = 0;
    Feld_lesen(e.sigAdr, SignalAdrMax, n, sig);
    Feld_lesen(e.aufenthalt, AufenthaltszeitMax, n, aufenthalt);
    Feld_lesen(e.sigAdr2, SignalAdrMax, n, sig2);
    Feld_lesen(e.sigAdr3, SignalAdrMax, n, sig3);
    // Every value is known to fit before the first one is written.
    int16_t zus1 = 0, zus2 = 0;
    if (istBlockDialog(fkt) &&
        (!Schaltbefehl_bilden(sig2, ZustandRot, zus1) || !Schaltbefehl_bilden(sig3, ZustandGruen, zus2)))
        return false;

    XYZelle& z = Zelle(x, y);
    z.LNCV[LNCV_Betriebscode] =
        Betriebscode(Dialog_Funktionscode(istBlockDialog(fkt) ? FktBlock : fkt), z.BlkZustMeld);
    if (e.richtung >= 0 && e.richtung < ZidFkt_Richtungen(fkt))
        z.LNCV[LNCV_Fahrtrichtung] = int16_t(e.richtung);
    if (!istBlockDialog(fkt)) z.LNCV[LNCV_Aufenthaltszeit] = int16_t(aufenthalt);
    z.LNCV[LNCV_SigAdr] = int16_t(sig);
    if (istBlockDialog(fkt)) {
        z.LNCV[LNCV_ZusSchaltfkt1] = zus1;
        // An emptied entry signal is removed, not kept from before.
        z.LNCV[LNCV_ZusSchaltfkt2] = zus2;
        const int nr = z.BhfIDX;
        if (nr >= 1 && nr <= BHF_MAX && Bhf[size_t(nr)].EinfX == x && Bhf[size_t(nr)].EinfY == y) {
            z.LNCV[LNCV_Betriebscode] = Betriebscode(CodeEinfahrt, 1);
            z.BlkZustMeld = 1;
        }
    }
    // The module's own station and a station that watches it as a track
    // write their words again (Zid_geaendert): the signals a station gives
    // its track modules are the station's, not the block's, and an emptied
    // extra command takes back what the stations wrote from it. Only the
    // words the dialog wrote: one typed elsewhere in the cell stays.
    QList<int> geschrieben{LNCV_Betriebscode, LNCV_Fahrtrichtung, LNCV_SigAdr};
    if (istBlockDialog(fkt))
        geschrieben << LNCV_ZusSchaltfkt1 << LNCV_ZusSchaltfkt2;
    else
        geschrieben << LNCV_Aufenthaltszeit;
    Bhf_Zelle_erneuern(x, y, geschrieben);
    Zid_geaendert();
    return true;
}

bool ErwFkt_frei(int modus, int x, int y) {
    FEHLER_ORT("ZidoKonfig : ErwFkt");
    // One window at a time, bound to its module also while its options
    // sheet is open: a second opening would load its copy anew, and the
    // sheet's return would reopen whatever module was named last.
    const bool offen =
        ErwFkt_Rundgang() || (ErwOffen != 0 && ErwFensterVorholenHook && ErwFensterVorholenHook());
    int mx = 0, my = 0;
    if (!offen) return x == 0 || ErwFkt_Modulzelle(modus, x, y, mx, my);
    const bool selbes =
        x != 0 && ErwFkt_Modulzelle(modus, x, y, mx, my) && mx == ErwModulX && my == ErwModulY;
    if (!selbes) {
        const XYZelle& z = Zelle(ErwModulX, ErwModulY);
        MsgBox(QStringLiteral("Die erweiterten Funktionen sind noch für das Modul %1 an Position %2, %3 "
                              "geöffnet.\rBitte schließen Sie zuerst dieses Fenster.")
                   .arg(z.ArtNr)
                   .arg(ErwModulX)
                   .arg(ErwModulY),
               vbExclamation | vbOKOnly, QStringLiteral("Erweiterte Funktionen"));
    }
    if (ErwFensterVorholenHook) ErwFensterVorholenHook();
    return false;
}

bool ErwFkt(int modus, int x, int y) {
    FEHLER_ORT("ZidoKonfig : ErwFkt");
    if (!ErwFkt_frei(modus, x, y)) return false;
    AktModulX = x;
    AktModulY = y;
    const ErwAnzeige a = ErwFkt_laden(modus);
    if (ErwFensterZeigenHook) ErwFensterZeigenHook(a);
    return true;
}
