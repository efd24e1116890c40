// The transfer of the route table into the command station's two route
// memories: every entry or LNCV is read first and written only where the
// command station holds something else.

#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/logging.h"
#include "loconet/busbelegung.h"
#include "loconet/lncv.h"
#include "loconet/modulsitzung.h"
#include "loconet/oeffnen.h"
#include "loconet/portverlust.h"
#include "loconet/programmieren.h"
#include "loconet/vlfahrstr.h"
#include "routes/fs.h"
#include "routes/vlfs.h"

#include <QStringList>
#include <cmath>

namespace {

// Failed entry accesses of pass 1 that only report; one more ends the run.
constexpr int VL1FehlerErlaubt = 5;

// The session with the second-generation route memory. Its end message
// goes out on every way out, also when a run-time error ends the transfer.
struct VL2Sitzung {
    bool offen = false;
    int32_t addr = 0;
    ~VL2Sitzung() {
        if (offen) beenden();
    }
    int32_t beenden() {
        offen = false;
        int32_t err = 0;
        Prog_Off(VL2Artikel, addr, err);
        return err;
    }
};

QString routenName(int i) {
    return QStringLiteral("Fahrstraße %1 \"%2\"").arg(i).arg(FS[size_t(i)].Name);
}

struct Lauf {
    int fehler = 0;
    VL2Sitzung sitzung;
    QStringList nichtUebertragen;
    bool portWeg = false; // stopped: the port lost its device

    // After a failed request: true when the port lost its device, which is
    // then told; the transfer stops at once.
    bool verloren() {
        if (!Portverlust_melden()) return false;
        portWeg = true;
        sitzung.offen = false; // its end would reach nobody
        return true;
    }
    void nichtErreicht(int i) { nichtUebertragen << routenName(i) + QStringLiteral(": nicht übertragen"); }

    void routeUebergangen(int i, int bereich) {
        nichtUebertragen << routenName(i) + QStringLiteral(": Nummer %1 liegt nicht zwischen 1 und %2")
                                                .arg(FS[size_t(i)].VLFSNr)
                                                .arg(bereich);
        qCDebug(lcBus) << "Fahrstraße" << i << "übergangen, Nummer" << FS[size_t(i)].VLFSNr;
    }
    void ausloeserBleibt(int i) {
        nichtUebertragen << routenName(i) +
                                QStringLiteral(", Auslöser: \"%1\" (nicht übertragen, bleibt in der Zentrale "
                                               "unverändert)")
                                    .arg(FS[size_t(i)].Ausloesen);
    }
    void zeileGeleert(int i, const QString& stelle, const QString& zeile) {
        nichtUebertragen << routenName(i) +
                                QStringLiteral(", %1: \"%2\" (Stelle geleert)").arg(stelle, zeile);
    }

    // Reports a failed entry access of pass 1; false when it was one too many.
    bool vl1Fehler(int k, int i, const QString& was) {
        MsgBox(QStringLiteral("Fahrstraßenwert %1 in Fahrstraße %2konnte nicht %3 werden!")
                   .arg(k)
                   .arg(i)
                   .arg(was),
               vbCritical | vbOKOnly, QStringLiteral("Fehler"));
        if (++fehler <= VL1FehlerErlaubt) return true;
        MsgBox(QStringLiteral("Zuviele Fehler, die Operation wird beendet!"), vbCritical | vbOKOnly,
               QStringLiteral("Achtung!"));
        return false;
    }

    // The failure path of pass 2: end message, then the cause. Always false.
    bool vl2Fehler(int32_t err) {
        if (verloren()) return false;
        sitzung.beenden();
        prog_error_meldung(err);
        return false;
    }

    bool vl1Eintrag(int i, int n, int k);
    bool vl2Route(int i);
    bool vl2Abgleich(int32_t lncv, int32_t wert);
    bool vl2Adresse();
};

QString vl1Status(int n) {
    return QStringLiteral("VL1-Fahrstraße %1 wird programmiert!").arg(n);
}

bool Lauf::vl1Eintrag(int i, int n, int k) {
    const QString& zeile = FS[size_t(i)].MagBfl[size_t(k)];
    const VLZeile z = VL1FSZeile(zeile);
    if (z.art == VLZeile::Unuebertragbar) zeileGeleert(i, QStringLiteral("Befehl %1").arg(k), zeile);
    const bool leeren = z.art != VLZeile::Wert;
    if (!leeren) infoZeile(2, vl1Status(n));
    int32_t adr = 0, stat = 0, err = 0;
    Read_VL1FS(n, k, adr, stat, err);
    // Without a fresh content of the entry it is written unasked.
    bool schreiben = true;
    if (err != FehlerNr::Ok) {
        if (verloren() || !vl1Fehler(k, i, QStringLiteral("gelesen"))) return false;
    } else {
        schreiben = leeren ? adr >= 1 && adr <= VL1AdresseMax : adr != z.adr || stat != z.stat;
    }
    if (!schreiben) return true;
    if (leeren) infoZeile(2, vl1Status(n));
    const int32_t wAdr = leeren ? VL1LeerAdresse : z.adr;
    const int32_t wStat = leeren ? VL1LeerStatus : z.stat;
    Prog_VL1FS(n, k, wAdr, wStat, err);
    // Only what the command station accepted is its content.
    if (err != FehlerNr::Ok) return !verloren() && vl1Fehler(k, i, QStringLiteral("programmiert"));
    VL1FS[size_t(n)][size_t(k)] = leeren ? 0 : wAdr * 10 + wStat;
    return true;
}

bool Lauf::vl2Abgleich(int32_t lncv, int32_t wert) {
    int32_t gelesen = 0, err = 0;
    Read_Lncv(VL2Artikel, lncv, gelesen, err);
    if (err != FehlerNr::Ok) return vl2Fehler(err);
    if (gelesen == wert) return true;
    Prog_Lncv(VL2Artikel, lncv, Unsig_to_Int(wert), err);
    return err == FehlerNr::Ok || vl2Fehler(err);
}

// The serial number when not known yet, and a session with the route
// memory at the module address it gives. False when the transfer ends.
bool Lauf::vl2Adresse() {
    int32_t addr = 0;
    switch (VL2_Adresse_ermitteln(addr, QStringLiteral("Die VL2-Fahrstraßen werden nicht übertragen!"))) {
    case VL2Adresse::Ok:
        break;
    case VL2Adresse::PortWeg:
        portWeg = true;
        return false;
    default:
        return false;
    }
    if (sitzung.offen) return true;
    sitzung.addr = addr;
    int32_t err = 0;
    Prog_On(VL2Artikel, addr, err);
    if (err != FehlerNr::Ok) return vl2Fehler(err);
    sitzung.offen = true;
    return true;
}

bool Lauf::vl2Route(int i) {
    const FSSatz& f = FS[size_t(i)];
    const int n = f.VLFSNr;
    if (!vl2Adresse()) return false;
    for (int j = 0; j < VL2FS_BEFEHLE; ++j) {
        const QString& zeile = f.MagBfl[size_t(j)];
        const VLZeile z = VL2FSZeile(zeile);
        if (z.art == VLZeile::Unuebertragbar) zeileGeleert(i, QStringLiteral("Befehl %1").arg(j), zeile);
        if (z.art == VLZeile::Wert && !z.pause)
            infoZeile(2, QStringLiteral("VL2-Fahrstraße %1 wird programmiert!").arg(n));
        if (!vl2Abgleich(VL2FSLNCV(n, j), z.art == VLZeile::Wert ? z.wert : VL2Leer)) return false;
    }
    if (f.Ausloesen == 0) return true; // the trigger in the memory stays as it is
    const int32_t v = VL2FSAusloeser(f.Ausloesen);
    if (v < 0) {
        // Trigger + 6 does not fit the LNCV: the command station keeps its own.
        ausloeserBleibt(i);
        return true;
    }
    return vl2Abgleich(VL2FSAusloeserLNCV(n), v);
}

bool gueltigeNummer(int16_t nr, int max) {
    return nr >= 1 && nr <= max;
}

} // namespace

VL2Adresse VL2_Adresse_ermitteln(int32_t& addr, const QString& folge) {
    if (VLSeriennr == 0) {
        double sn = 0;
        int32_t err = 0;
        Read_VL_SN(sn, err);
        if (err != FehlerNr::Ok) {
            if (Portverlust_melden()) return VL2Adresse::PortWeg;
            MsgBox(QStringLiteral("Seriennummer der VL konnte nicht gelesen werden!"), vbCritical | vbOKOnly,
                   QStringLiteral("Fehler:"));
            return VL2Adresse::KeineSeriennr;
        }
        VLSeriennr = int32_t(std::fmod(sn, 1000000.0));
    }
    addr = VL2Moduladresse(VLSeriennr);
    if (addr > ModuladresseMax) {
        MsgBox(QStringLiteral("Die Seriennummer der VL ergibt die Moduladresse %1, die über LocoNet nicht "
                              "erreichbar ist.\r")
                       .arg(addr) +
                   folge,
               vbCritical | vbOKOnly, QStringLiteral("Fehler:"));
        return VL2Adresse::Unerreichbar;
    }
    return VL2Adresse::Ok;
}

void Prog_FS() {
    FEHLER_ORT("Fahrstr : Prog_FS");
    BusSperre bus;
    if (!bus.erhalten()) return;
    int32_t err = 0;
    open_com(err);
    if (err != 0) return;
    infoZeile(1, QStringLiteral("Fahrstraßenprogrammierung"));
    Lauf lauf;
    const auto melden = [&lauf] {
        if (!lauf.nichtUebertragen.isEmpty())
            MsgBox(QStringLiteral("Nicht übertragen:\r") + lauf.nichtUebertragen.join(QLatin1Char('\r')),
                   vbExclamation | vbOKOnly, QStringLiteral("Fahrstraßenprogrammierung"));
    };
    // A port that lost its device ends the transfer at route i of `quelle`:
    // that route and every later one are named with what was left out.
    const auto abgebrochen = [&](int quelle, int i) {
        if (!lauf.portWeg) return;
        for (int q : {FSQuelleVL1, FSQuelleVL2}) {
            if (quelle == FSQuelleVL2 && q == FSQuelleVL1) continue;
            const int max = q == FSQuelleVL1 ? VL1FS_MAX : VL2FS_MAX;
            for (int j = q == quelle ? i : 1; j <= FS_MAX; ++j)
                if (FS[size_t(j)].Quelle == q && gueltigeNummer(FS[size_t(j)].VLFSNr, max))
                    lauf.nichtErreicht(j);
        }
        melden();
    };
    // Slot 0 is never a route. A number outside the memory would address
    // another route's entries, or the memory's own address: such a route
    // is left out and named at the end.
    for (int i = 1; i <= FS_MAX; ++i) {
        if (FS[size_t(i)].Quelle != FSQuelleVL1) continue;
        const int16_t n = FS[size_t(i)].VLFSNr;
        if (!gueltigeNummer(n, VL1FS_MAX)) {
            lauf.routeUebergangen(i, VL1FS_MAX);
            continue;
        }
        for (int k = 0; k < VL1FS_EINTRAEGE; ++k)
            if (!lauf.vl1Eintrag(i, n, k)) return abgebrochen(FSQuelleVL1, i);
    }
    for (int i = 1; i <= FS_MAX; ++i) {
        if (FS[size_t(i)].Quelle != FSQuelleVL2) continue;
        if (!gueltigeNummer(FS[size_t(i)].VLFSNr, VL2FS_MAX)) {
            lauf.routeUebergangen(i, VL2FS_MAX);
            continue;
        }
        if (!lauf.vl2Route(i)) return abgebrochen(FSQuelleVL2, i);
    }
    if (lauf.sitzung.offen) {
        err = lauf.sitzung.beenden();
        if (err != FehlerNr::Ok) {
            lauf.vl2Fehler(err);
            return;
        }
    }
    infoZeile(1, QStringLiteral("Programmierung beendet !!!"));
    infoZeile(2, QString());
    melden();
}
