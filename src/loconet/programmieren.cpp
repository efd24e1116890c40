#include "loconet/programmieren.h"

#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "base/warten.h"
#include "loconet/busbelegung.h"
#include "loconet/lncv.h"
#include "loconet/modulsitzung.h"
#include "loconet/oeffnen.h"
#include "loconet/port.h"
#include "loconet/portverlust.h"
#include "plan/plancells.h"

// ---------------------------------------------------------------- articles

int LetzteLncv(int32_t artNr, int16_t version) {
    switch (artNr) {
    case Artikel4499:
        return version == 1 ? 119 : version == 2 ? 127 : 0;
    case Artikel45160:
    case Artikel45170:
    case Artikel45250:
    case Artikel45270:
        return 127;
    case Artikel45260:
    case Artikel45280:
        return 119;
    case Artikel45380:
    case Artikel45390:
        return 459;
    default:
        return 0;
    }
}

bool istBusArtikel(int32_t artNr) {
    return artNr == Artikel4499 || LetzteLncv(artNr, 0) > 0;
}

int32_t ArtikelCode(int32_t artNr) {
    return artNr == Artikel4499 ? artNr : artNr / 10;
}

bool mitVersionsabfrage(int32_t artNr) {
    return artNr == Artikel4499 || artNr == Artikel45270;
}

int16_t VersionsKlasse(int32_t artNr, int32_t v) {
    const int32_t grenze = artNr == Artikel4499 ? 199 : 204;
    return v <= grenze ? 1 : 2;
}

int16_t VersionsKlasseOhneAbfrage(int32_t artNr) {
    return artNr == Artikel4499 ? 2 : 1;
}

bool UniNebenzelle(int x, int y) {
    const XYZelle& z = Zelle(x, y);
    return istUniversalArtikel(z.ArtNr) && (z.SenX != x || z.SenY != y);
}

// ---------------------------------------------------------------- programming

namespace {

void geaendert() {
    Geaendert = 1;
    emit notifier().projektGeaendert();
}

} // namespace

void Prog_modul(int x, int y, int32_t& err, bool& sessionOpen, int32_t& art, int32_t& addr) {
    FEHLER_ORT("LocoNet : Prog_modul");
    if (!Sitzung_beginnen(x, y, QStringLiteral("programmiert"), err, sessionOpen, art, addr)) return;
    XYZelle& z = Zelle(x, y);
    int32_t v = 0;
    // A 4499 whose version class is not known yet would get nothing
    // written: the module says it first.
    if (LetzteLncv(z.ArtNr, z.Version) == 0) {
        Read_Lncv(art, 16, v, err);
        if (err != FehlerNr::Ok) return;
        z.Version = VersionsKlasse(z.ArtNr, v);
        geaendert();
    }
    const int letzte = LetzteLncv(z.ArtNr, z.Version);
    const bool uni = istUniversalArtikel(z.ArtNr);
    for (int n = 2; n <= letzte; ++n) {
        Read_Lncv(art, n, v, err);
        if (err != FehlerNr::Ok) return;
        // LNCV 16 of a receiver is its software version: read, never written.
        if (v == Int_to_Unsig(z.LNCV[size_t(n)]) || (n == 16 && !uni)) continue;
        infoZeile(2, QStringLiteral("LNCV %1 wird programmiert!").arg(n));
        Prog_Lncv(art, n, z.LNCV[size_t(n)], err);
        if (err != FehlerNr::Ok) return;
    }
    Sitzung_beenden(art, addr, err, sessionOpen, QStringLiteral("Modul Programmierung -  O.K.  "));
}

void Prog_all() {
    FEHLER_ORT("LocoNet : Prog_all");
    BusSperre bus;
    if (!bus.erhalten()) return;
    if (!Port_und_Frage(QStringLiteral("  Die Programmierung aller Module starten?  \r\n"
                                       "Beachten Sie die Hinweise in der Info-Zeile!"),
                        QStringLiteral("Programmierung: alle Module")))
        return;
    PultZeiger zeiger(ZeigerSanduhr);
    Durchlauf_abschliessen(
        Alle_Module(Prog_modul, QStringLiteral("Achtung Fehler: Modul Programmierung fehlerhaft")),
        QStringLiteral("Programmierung beendet !!!"), QStringLiteral("Programmierung: alle Module"),
        QStringLiteral("Nicht programmiert wurden diese Module:"));
}

void Prog_einzeln() {
    FEHLER_ORT("LocoNet : Prog_einzeln");
    if (BusBelegt()) return;
    // Without a module the pick could never end.
    if (!Modul_im_Plan()) {
        MsgBox(QStringLiteral("Im Gleisplan ist kein Modul, das programmiert werden kann!"),
               vbExclamation | vbOKOnly, QStringLiteral("Modul-Programmierung"));
        return;
    }
    BusSperre bus;
    if (!bus.erhalten()) return;
    // After "nächstes" the port is open already: only the question comes again.
    for (;;) {
        if (!Port_und_Frage(QStringLiteral("       Ein Module programmieren!!         \r\n"
                                           "  Bitte das Modul mit der Maus auswählen  \r\n"
                                           "Beachten Sie die Hinweise in der Info-Zeile!"),
                            QStringLiteral("Modul-Programmierung")))
            return;
        infoZeile(1, QStringLiteral("Modul bitte mit der Maus auswählen"));
        infoZeile(2, QString());
        int x = 0, y = 0;
        if (!Modul_auf_Plan_waehlen(x, y, QStringLiteral("Modul-Programmierung"))) {
            infoZeile(1, QString());
            return;
        }
        // The pick gives a linked input 2 as its input 1 and a controller's
        // block as its main cell already.
        PultZeiger zeiger(ZeigerSanduhr);
        if (Modul_mit_Wiederholung(Prog_modul, x, y, QStringLiteral("Programmierung beendet !!!"),
                                   QStringLiteral("Achtung Fehler: Programmierung fehlerhaft")) !=
            Weiter::Naechstes)
            return;
    }
}

// ---------------------------------------------------------------- version query

namespace {

void versionFehler(const QString& zeile1, const QString& zeile2, const QString& zeile3) {
    MsgBox(zeile1 + QStringLiteral("\r") + zeile2 + QStringLiteral("\r") + zeile3, vbCritical | vbOKOnly,
           QStringLiteral("Fehler"));
}

void antwortetNicht() {
    versionFehler(QStringLiteral("                   Modul antwortet nicht!"),
                  QStringLiteral("     Die Software-Version kann nicht ermittelt werden!"),
                  QStringLiteral("Bitte überprüfen Sie das Modul und wiederholen Sie den Vorgang!"));
}

} // namespace

void Get_Zido_Version(int x, int y, int32_t& err) {
    FEHLER_ORT("LocoNet : Get_Zido_Version");
    XYZelle& z = Zelle(x, y);
    if (!mitVersionsabfrage(z.ArtNr)) {
        if (istBusArtikel(z.ArtNr) && !istUniversalArtikel(z.ArtNr)) z.Version = 0;
        return;
    }
    // A port closed after its device went away is opened anew for the query.
    if (!Port_nach_Verlust_oeffnen()) {
        versionFehler(
            QStringLiteral("               Der PC ist nicht mit der Velunor verbunden!"),
            QStringLiteral("              Die Software-Version kann nicht ermittelt werden!"),
            QStringLiteral("Bitte stellen Sie die Verbindung mit der Velunor her und wiederholen Sie "
                           "den Vorgang!"));
        z.Version = VersionsKlasseOhneAbfrage(z.ArtNr);
        return;
    }
    const int32_t art = ArtikelCode(z.ArtNr);
    const int32_t addr = z.LNCV[0];
    Prog_On(art, addr, err);
    // A port that lost its device is told as such: the module may well be there.
    if (err != FehlerNr::Ok) {
        if (!Portverlust_melden()) antwortetNicht();
        z.Version = VersionsKlasseOhneAbfrage(z.ArtNr);
        return;
    }
    int32_t v = 0, lesen = FehlerNr::Ok;
    Read_Lncv(art, 16, v, lesen);
    Prog_Off(art, addr, err);
    // A version that could not be read is no version: reported as the failure it is.
    if (lesen != FehlerNr::Ok) {
        err = lesen;
        if (!Portverlust_melden()) antwortetNicht();
        z.Version = VersionsKlasseOhneAbfrage(z.ArtNr);
        return;
    }
    z.Version = VersionsKlasse(z.ArtNr, v);
}

// ---------------------------------------------------------------- module search of the address view

int Modulsuche_Prog_On(int artikelCode, int modulAdr) {
    BusSperre bus;
    if (!bus.erhalten()) return FehlerNr::KeineAntwort;
    int32_t err = 0;
    // As every command, the search opens a port that was lost while the
    // view listened or a question waited; one that cannot be opened has
    // said why, and the search ends.
    open_com(err);
    if (err != 0) return FehlerNr::NichtGesendet;
    Prog_On(artikelCode, modulAdr, err);
    return err;
}

int Modulsuche_Prog_Off(int artikelCode, int modulAdr) {
    BusSperre bus;
    if (!bus.erhalten()) return FehlerNr::NichtGesendet;
    int32_t err = 0;
    Prog_Off(artikelCode, modulAdr, err);
    return err;
}

void Modulsuche_Version(int x, int y) {
    BusSperre bus;
    XYZelle& z = Zelle(x, y);
    // While another exchange holds the bus the module cannot be asked.
    if (!bus.erhalten()) {
        if (mitVersionsabfrage(z.ArtNr)) z.Version = VersionsKlasseOhneAbfrage(z.ArtNr);
        return;
    }
    int32_t err = 0;
    Get_Zido_Version(x, y, err);
}
