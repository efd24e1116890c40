#include "loconet/initialisieren.h"

#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/zahlen.h"
#include "loconet/busbelegung.h"
#include "loconet/lncv.h"
#include "loconet/oeffnen.h"
#include "loconet/programmieren.h"

#include <cmath>

namespace {

constexpr int AdresseMax = 4095;

// The field's number, 0 for text without one; -1 for a number outside 1..4095.
int32_t adresse(const QString& text) {
    const double v = Zahlwert(text);
    if (v < 1 || v > AdresseMax) return -1;
    return int32_t(std::lround(v));
}

void falscheEingabe() {
    MsgBox(QStringLiteral("Moduladresse1, Moduladresse2 oder Konfiguration der Sensoreingänge\r"
                          "nicht oder nicht richtig eingestellt! Bitte ändern!"),
           vbCritical | vbOKOnly, QStringLiteral("Fehler"));
}

// The writes of one session, in order; each must be accepted.
int32_t schreiben(int32_t art, std::initializer_list<std::pair<int, int32_t>> werte) {
    for (const auto& [n, wert] : werte) {
        int32_t err = FehlerNr::Ok;
        Prog_Lncv(art, n, wert, err);
        if (err != FehlerNr::Ok) return err;
    }
    return FehlerNr::Ok;
}

int32_t empfaengerSchreiben(int32_t art, int32_t adr1, int32_t adr2, int senOpt,
                            const std::function<void(int)>& fortschritt) {
    // LNCVs 1 and 2 count like every other write: a module that refused its
    // sensor configuration is not initialised.
    if (int32_t err = schreiben(art, {{0, adr1}, {1, adr2}, {2, senOpt == 0 ? 1 : 0}, {15, 1}})) return err;
    for (int n = 3; n <= 127; ++n) {
        if (fortschritt) fortschritt(n);
        if (n == 15 || n == 16) continue;
        if (int32_t err = schreiben(art, {{n, 0}})) return err;
    }
    return FehlerNr::Ok;
}

} // namespace

ZidInitErgebnis Zid_Init_ausfuehren(const ZidInitEingabe& e, const std::function<void()>& beginnt,
                                    const std::function<void(int n)>& fortschritt) {
    FEHLER_ORT("Zid_Init : OK_But_Click");
    const bool uni = istUniversalArtikel(e.artNr);
    const int32_t adr1 = adresse(e.adr1);
    int32_t adr2 = 0;
    bool falsch = adr1 < 0;
    if (!uni) {
        adr2 = adresse(e.adr2);
        falsch = falsch || e.senOpt < 0 || (e.senOpt == 0 && adr2 < 0);
        if (e.senOpt != 0) adr2 = 0;
    }
    if (falsch) {
        falscheEingabe();
        return {false, FehlerNr::Ok};
    }
    if (MsgBox(QStringLiteral("Haben Sie nur ein Modul an LocoNet angeschlossen"), vbYesNo,
               QStringLiteral("Achtung!")) != vbYes)
        return {};
    BusSperre bus;
    if (!bus.erhalten()) return {};
    if (beginnt) beginnt();
    int32_t err = 0;
    open_com(err);
    if (err != 0) return {};
    const int32_t art = ArtikelCode(e.artNr);
    Prog_On(art, JedesModul, err);
    if (err == FehlerNr::Ok)
        err = uni ? schreiben(art, {{0, adr1}, {1, 1}})
                  : empfaengerSchreiben(art, adr1, adr2, e.senOpt, fortschritt);
    int32_t ende = 0;
    Prog_Off(art, JedesModul, ende);
    return {true, err};
}
