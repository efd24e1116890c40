#pragma once
// Initialising a new module, or one whose address is unknown: one session
// with the address that any module of the article answers, writing the new
// module address (and for receivers the second address and the sensor
// configuration) and clearing the other LNCVs. Nothing in the plan changes.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// The articles offered, in the order of the dialog's list.
inline constexpr int32_t ZidInitArtikel[] = {4499, 45160, 45260, 45270, 45280, 45380, 45390};

// What the dialog hands over.
struct ZidInitEingabe {
    int32_t artNr = 0;
    QString adr1, adr2;
    int senOpt = -1; // 1 "ein Doppel-Sensor ...", 0 "zwei einzelne Sensoren", -1 none selected
};

// How the initialisation ended.
struct ZidInitErgebnis {
    bool schliessen = true; // false: wrong input, the dialog stays open unchanged
    int32_t fehler = 0;     // FehlerNr of a failed session (the caller reports it after closing)
    std::vector<int> abgelehnt; // LNCVs 1, 2 the module refused while the rest was written
};

// What the dialog tells once it has closed: the failure's cause, or the
// LNCVs 1 and 2 the module refused; nothing after a plain success.
void Zid_Init_Ende_melden(const ZidInitErgebnis& r);

// Runs the initialisation. `beginnt` is called once the user agreed and the
// session is about to start (the dialog disables its buttons);
// `fortschritt(n)` for each of LNCVs 3..127 of a receiver.
ZidInitErgebnis Zid_Init_ausfuehren(const ZidInitEingabe& e, const std::function<void()>& beginnt,
                                    const std::function<void(int n)>& fortschritt);
