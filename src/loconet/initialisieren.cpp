#include "loconet/initialisieren.h"

#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/zahlen.h"
#include "loconet/busbelegung.h"
#include "loconet/lncv.h"
#include "loconet/oeffnen.h"
#include "loconet/portverlust.h"
#include "loconet/programmieren.h"
#include "unictl/uniadr.h"

#include <QStringList>

#include <cmath>
#include <optional>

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
                            const std::function<void(int)>& fortschritt, std::vector<int>& abgelehnt) {
    if (int32_t err = schreiben(art, {{0, adr1}})) return err;
    // A module that refuses its second address or sensor configuration still
    // takes its new address and the cleared values: the refusal is told at
    // the end. Only a message not sent or not answered stops here.
    for (const auto& [n, wert] : {std::pair<int, int32_t>{1, adr2}, {2, senOpt == 0 ? 1 : 0}}) {
        int32_t err = FehlerNr::Ok;
        Prog_Lncv(art, n, wert, err);
        if (err == FehlerNr::NichtGesendet || err == FehlerNr::KeineAntwort) return err;
        if (err != FehlerNr::Ok) abgelehnt.push_back(n);
    }
    if (int32_t err = schreiben(art, {{15, 1}})) return err;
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
    // A controller's address is read as its address in the plan is, and any
    // address the plan can hold is taken.
    const std::optional<int16_t> uniAdr = uni ? Uni_Moduladresse(e.adr1) : std::nullopt;
    const int32_t adr1 = uni ? (uniAdr ? *uniAdr : -1) : adresse(e.adr1);
    int32_t adr2 = 0;
    bool falsch = adr1 < 0;
    if (!uni) {
        adr2 = adresse(e.adr2);
        falsch = falsch || e.senOpt < 0 || (e.senOpt == 0 && adr2 < 0);
        if (e.senOpt != 0) adr2 = 0;
    }
    if (falsch) {
        falscheEingabe();
        return {false, FehlerNr::Ok, {}};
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
    ZidInitErgebnis r;
    Prog_On(art, JedesModul, err);
    if (err == FehlerNr::Ok)
        err = uni ? schreiben(art, {{0, adr1}, {1, 1}})
                  : empfaengerSchreiben(art, adr1, adr2, e.senOpt, fortschritt, r.abgelehnt);
    int32_t ende = 0;
    Prog_Off(art, JedesModul, ende);
    r.fehler = err;
    return r;
}

void Zid_Init_Ende_melden(const ZidInitErgebnis& r) {
    FEHLER_ORT("Zid_Init : OK_But_Click");
    if (r.fehler != FehlerNr::Ok) {
        // A port that lost its device was told once already.
        if (!Portverlust_melden()) prog_error_meldung(r.fehler);
        return;
    }
    if (r.abgelehnt.empty()) return;
    QStringList namen;
    for (int n : r.abgelehnt)
        namen << QStringLiteral("LNCV %1").arg(n);
    MsgBox(QStringLiteral("Das Modul wurde initialisiert, hat aber %1 nicht übernommen.")
               .arg(namen.join(QStringLiteral(" und "))),
           vbExclamation | vbOKOnly, QStringLiteral("Modul initialisieren"));
}
