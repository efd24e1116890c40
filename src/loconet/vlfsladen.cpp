// The route import's load from the command station's two route memories.

#include "base/dialoge.h"
#include "base/fehler.h"
#include "loconet/busbelegung.h"
#include "loconet/lncv.h"
#include "loconet/oeffnen.h"
#include "loconet/portverlust.h"
#include "loconet/programmieren.h"
#include "loconet/vlfahrstr.h"
#include "routes/fs.h"
#include "routes/vlfs.h"

namespace {

// Failed entry reads of the first generation that only mark the entry; one
// more ends the load.
constexpr int VL1LeseFehlerErlaubt = 5;

// After a failed read: true when the port lost its device. The loss is told
// once, and the routes from `n` to `max` that were not read are named.
bool portWeg(int n, int max) {
    if (!Portverlust_melden()) return false;
    MsgBox(n < max ? QStringLiteral("Nicht gelesen wurden die Fahrstraßen %1 bis %2.").arg(n).arg(max)
                   : QStringLiteral("Nicht gelesen wurde die Fahrstraße %1.").arg(n),
           vbExclamation | vbOKOnly, QStringLiteral("Fahrstraßen laden"));
    return true;
}

FSLadeErgebnis vl1Laden(const std::function<void(int)>& routeGelesen) {
    for (auto& r : VL1FS)
        r.fill(0);
    for (auto& r : VL1FSFehler)
        r.fill(false);
    int fehler = 0;
    for (int n = 1; n <= VL1FS_MAX; ++n) {
        for (int k = 0; k < VL1FS_EINTRAEGE; ++k) {
            int32_t adr = 0, stat = 0, err = 0;
            Read_VL1FS(n, k, adr, stat, err);
            // A failed read says nothing about the entry, not even that
            // entry 0 is empty: it is marked and the next entry is read.
            if (err != FehlerNr::Ok) {
                VL1FSFehler[size_t(n)][size_t(k)] = true;
                if (portWeg(n, VL1FS_MAX)) return FSLadeErgebnis::Beendet;
                if (err == FehlerNr::NichtGesendet) {
                    prog_error_meldung(err);
                    return FSLadeErgebnis::Beendet;
                }
                if (++fehler > VL1LeseFehlerErlaubt) {
                    MsgBox(QStringLiteral("Zuviele Lese-Fehler, die Operation wird beendet!"),
                           vbCritical | vbOKOnly, QStringLiteral("Achtung!"));
                    return FSLadeErgebnis::Beendet;
                }
                continue;
            }
            if (k == 0 && adr == 0) break; // an empty route
            VL1FS[size_t(n)][size_t(k)] = adr * 10 + stat;
        }
        routeGelesen(n);
    }
    return FSLadeErgebnis::Fertig;
}

FSLadeErgebnis vl2Laden(const std::function<void(int)>& routeGelesen) {
    for (auto& r : VL2FS)
        r.fill(0);
    for (auto& r : VL2FSFehler)
        r.fill(false);
    int32_t addr = 0;
    switch (VL2_Adresse_ermitteln(addr, QStringLiteral("Die VL2-Fahrstraßen können nicht gelesen werden!"))) {
    case VL2Adresse::KeineSeriennr:
        return FSLadeErgebnis::FensterZu;
    case VL2Adresse::Unerreichbar:
        return FSLadeErgebnis::Beendet;
    case VL2Adresse::PortWeg:
        portWeg(1, VL2FS_MAX);
        return FSLadeErgebnis::Beendet;
    case VL2Adresse::Ok:
        break;
    }
    const auto beenden = [addr] {
        int32_t err = 0;
        Prog_Off(VL2Artikel, addr, err);
        return err;
    };
    int32_t err = 0;
    Prog_On(VL2Artikel, addr, err);
    if (err != FehlerNr::Ok) {
        if (portWeg(1, VL2FS_MAX)) return FSLadeErgebnis::Beendet;
        beenden();
        MsgBox(QStringLiteral("Fehler beim Lesen der Fahrstraße!"), vbCritical | vbOKOnly,
               QStringLiteral("Fehler:"));
        return FSLadeErgebnis::Beendet;
    }
    for (int n = 1; n <= VL2FS_MAX; ++n) {
        for (int p = 0; p <= VL2FS_BEFEHLE; ++p) {
            int32_t v = 0;
            Read_Lncv(VL2Artikel, VL2FSAusloeserLNCV(n) + p, v, err);
            // Without a value the route is unknown from here on: the load
            // ends as the transfer does.
            if (err != FehlerNr::Ok) {
                VL2FSFehler[size_t(n)][size_t(p)] = true;
                if (portWeg(n, VL2FS_MAX)) return FSLadeErgebnis::Beendet;
                beenden();
                prog_error_meldung(err);
                return FSLadeErgebnis::Beendet;
            }
            if (v == 0 || v == VL2Leer) break;
            VL2FS[size_t(n)][size_t(p)] = v;
        }
        routeGelesen(n);
    }
    err = beenden();
    if (err != FehlerNr::Ok) {
        if (Portverlust_melden()) return FSLadeErgebnis::Beendet;
        prog_error_meldung(err);
        return FSLadeErgebnis::Beendet;
    }
    MsgBox(QStringLiteral("       Es wurden nur Magnetartikelbefehle übernommen!\r"
                          "Beim Zurückprogrammieren einer Fahrstraße in die Velunor2\r"
                          "     werden eventuell vorhandene Lokbefehle überschieben."),
           vbCritical | vbOKOnly, QStringLiteral("Achtung:"));
    return FSLadeErgebnis::Fertig;
}

} // namespace

FSLadeErgebnis VL_FS_laden(int16_t quelle, const std::function<void(int)>& routeGelesen) {
    FEHLER_ORT("FSLoadForm : LoadBut_Click");
    // The one guard: no other exchange may be waiting on the reply slots.
    BusSperre bus;
    if (!bus.erhalten()) return FSLadeErgebnis::Belegt;
    if (quelle != FSQuelleVL1 && quelle != FSQuelleVL2) return FSLadeErgebnis::Fertig;
    int32_t err = 0;
    open_com(err);
    if (err != 0) return FSLadeErgebnis::Beendet;
    return quelle == FSQuelleVL1 ? vl1Laden(routeGelesen) : vl2Laden(routeGelesen);
}
