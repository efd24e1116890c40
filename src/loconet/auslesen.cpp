// Reading modules back into the plan: all modules, or one picked on the plan.

#include "automation/zidokonfig.h"
#include "base/betriebsarten.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "loconet/busbelegung.h"
#include "loconet/lncv.h"
#include "loconet/modulsitzung.h"
#include "loconet/programmieren.h"
#include "plan/planauswahl.h"
#include "plan/plancells.h"
#include "stations/bhf.h"

namespace {

// Takes what was read into cell (x, y): the cell is reset and refilled, its
// function, block-state flag and a manager's station derived from LNCV 2.
void uebernehmen(int x, int y, int16_t version, int letzte,
                 const std::array<int32_t, LNCV_MAX + 1>& gelesen) {
    XYZelle& z = Zelle(x, y);
    z.Version = version;
    Clear_Modul(x, y);
    for (int n = 2; n <= letzte; ++n)
        z.LNCV[size_t(n)] = int16_t(Unsig_to_Int(gelesen[size_t(n)]));
    // A universal controller's LNCV 2 is no receiver function code: its
    // blocks keep the mode the reset gave them.
    if (!istUniversalArtikel(z.ArtNr)) {
        z.BlkZustMeld = int16_t((z.LNCV[2] >> 4) & 1);
        z.BETR = BetriebscodeZuFkt[size_t(z.LNCV[2] & 15)];
    }
    const bool manager =
        !istUniversalArtikel(z.ArtNr) && (z.BETR == FktEinfahrAllg || z.BETR == FktAusfahrAllg);
    if (manager && !Bhf_Rolle_passt(BhfRolle::Manager, x, y)) {
        // A single sensor answers a manager's function code: it cannot be a
        // manager (its station's words would have no module to go to). The
        // values read stay as the module holds them; the cell keeps the
        // function its kind can run.
        const bool einfahrt = z.BETR == FktEinfahrAllg;
        z.BETR = 9;
        SetzeText(x, y);
        MsgBox(QStringLiteral("Das Modul in Spalte %1 Zeile %2 meldet die Funktion %3, die ein Einzelsensor "
                              "nicht haben kann.\rDie gelesenen Werte wurden übernommen, ein Bahnhof wurde "
                              "nicht angelegt.")
                   .arg(x)
                   .arg(y)
                   .arg(einfahrt ? QStringLiteral("Einfahrmanager") : QStringLiteral("Ausfahrmanager")),
               vbExclamation | vbOKOnly, QStringLiteral("Achtung!"));
    } else {
        SetzeText(x, y);
        if (manager) {
            Make_bhf(x, y);
            // The new station may claim words that another station writes
            // into the same module: said now, when it arises.
            if (const QStringList k = Bhf_Wortkonflikte(z.BhfIDX); !k.isEmpty())
                MsgBox(k.join(QLatin1Char('\r')), vbExclamation | vbOKOnly, QStringLiteral("Achtung!"));
        }
    }
    // The values read are the module's own; what a station that names it
    // writes into it is that station's again, also where the reset before
    // the read left the station's value it wrote before.
    QList<int> gelesenWorte;
    for (int n = 2; n <= letzte; ++n)
        gelesenWorte << n;
    Bhf_Zelle_erneuern(x, y, gelesenWorte);
    Bhf_Modul_geaendert(x, y);
    Geaendert = 1;
    emit notifier().projektGeaendert();
}

} // namespace

void Read_modul(int x, int y, int32_t& err, bool& sessionOpen, int32_t& art, int32_t& addr) {
    FEHLER_ORT("LocoNet : Read_modul");
    if (!Sitzung_beginnen(x, y, QStringLiteral("ausgelesen"), err, sessionOpen, art, addr)) return;
    const XYZelle& z = Zelle(x, y);
    // The values go into a buffer first: the cell keeps its configuration
    // and station links until the whole module has been read.
    std::array<int32_t, LNCV_MAX + 1> gelesen{};
    int16_t version = istUniversalArtikel(z.ArtNr) ? z.Version : int16_t(0);
    // The version class decides how many LNCVs there are: asked first.
    if (mitVersionsabfrage(z.ArtNr)) {
        Read_Lncv(art, 16, gelesen[16], err);
        if (err != FehlerNr::Ok) return;
        version = VersionsKlasse(z.ArtNr, gelesen[16]);
    }
    const int letzte = LetzteLncv(z.ArtNr, version);
    for (int n = 2; n <= letzte; ++n) {
        if (n == 16 && mitVersionsabfrage(z.ArtNr)) continue;
        Read_Lncv(art, n, gelesen[size_t(n)], err);
        if (err != FehlerNr::Ok) return;
    }
    Prog_Off(art, addr, err);
    sessionOpen = false;
    if (err != FehlerNr::Ok) return;
    uebernehmen(x, y, version, letzte, gelesen);
    infoZeile(1, QStringLiteral("Modul Auslesen -  O.K.  "));
    infoZeile(2, QString());
    MarkTimer_stoppen();
}

void Read_all() {
    FEHLER_ORT("LocoNet : Read_all");
    BusSperre bus;
    if (!bus.erhalten()) return;
    if (!Port_und_Frage(QStringLiteral("                      Das Auslesen aller Module starten?  \r\n"
                                       "  Es werden alle Einstellungen im Programm mit den Werten aus den "
                                       "Modulen überschrieben\r\n"
                                       "                      Beachten Sie die Hinweise in der Info-Zeile!"),
                        QStringLiteral("Auslesen: alle Module")))
        return;
    Durchlauf_abschliessen(
        Alle_Module(Read_modul, QStringLiteral("Achtung Fehler: Modul Auslesen fehlerhaft")),
        QStringLiteral("Auslesen beendet !!!"), QStringLiteral("Auslesen: alle Module"),
        QStringLiteral("Nicht ausgelesen wurden diese Module:"));
}

void Read_einzeln() {
    FEHLER_ORT("LocoNet : Read_einzeln");
    // The plan's pick service is held for the whole command: while a module
    // is read, no picker of a configuration dialog starts.
    if (PlanAuswahl_laeuft() || BusBelegt()) return;
    // Without a module the pick could never end.
    if (!Modul_im_Plan()) {
        MsgBox(QStringLiteral("Im Gleisplan ist kein Modul, das ausgelesen werden kann!"),
               vbExclamation | vbOKOnly, QStringLiteral("Modul-Auslesen"));
        return;
    }
    BusSperre bus;
    PlanAuswahl pick;
    // After "nächstes" the port is open already: only the question comes again.
    for (;;) {
        if (!Port_und_Frage(QStringLiteral("                         Ein Modul auslesen!!         \r\n"
                                           "                Bitte das Modul mit der Maus auswählen  \r\n"
                                           "  Es werden alle Einstellungen im Programm mit den Werten aus "
                                           "dem Modul überschrieben\r\n"
                                           "              Beachten Sie die Hinweise in der Info-Zeile!"),
                            QStringLiteral("Modul-Auslesen")))
            return;
        infoZeile(1, QStringLiteral("Modul bitte mit der Maus auswählen"));
        infoZeile(2, QString());
        // A click made before the question is no pick.
        pick.weiter();
        int x = 0, y = 0;
        for (;;) {
            if (!pick.warten()) {
                infoZeile(1, QString());
                return;
            }
            x = MausAuswX;
            y = MausAuswY;
            // A linked input 2 is read as its single sensor, through input 1.
            if (!Modulzelle(x, y)) {
                Eingang2_ohneModul_melden(x, y, QStringLiteral("Modul-Auslesen"));
                pick.weiter();
                continue;
            }
            if (Zelle(x, y).ArtNr != 0) break;
            if (pick.abbrechenFragen()) {
                infoZeile(1, QString());
                return;
            }
        }
        if (Modul_mit_Wiederholung(Read_modul, x, y, QStringLiteral("Auslesen beendet !!!"),
                                   QStringLiteral("Achtung Fehler: Auslesen fehlerhaft")) !=
            Weiter::Naechstes)
            return;
    }
}
