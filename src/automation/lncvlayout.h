#pragma once
// LNCV 0..19 of the receivers and single sensors (articles 4499, 45160,
// 45170, 45250, 45260, 45270, 45280): one layout for every writer and reader.
// The speed measurement (LNCV14), the article groups and the option values
// a module takes from the basic settings live in the plan layer, which needs
// them for the address entry; they are used from there, not copied.

#include "base/betriebsarten.h"
#include "plan/moduldefaults.h"

#include <cstdint>

// ---- Limits of what the windows accept --------------------------------------
constexpr int AufenthaltszeitMax = 255;
constexpr int WartezeitMax = 255;
constexpr int SignalAdrMax = 2047; // accessory addresses
constexpr int RueckmeldeAdrMax = 4096;
constexpr int AutoZeitMax = 255;
constexpr int StartupSekundenMax = 127;
constexpr int AutoAktivSekundenMax = 255;

// ---- LNCV2: Betriebscode (codes in base/betriebsarten.h) -------------------------
// The automation function (BETR) a module read back carries for its LNCV2.
int16_t Betriebscode_Funktion(int16_t lncv2);
// The function code the single-module dialogs write for automation function
// `fkt` (0 to 3); 0 for any other function.
int Dialog_Funktionscode(int fkt);

// ---- LNCV3: direction ---------------------------------------------------------
constexpr int RichtungSensor1nach2 = 0;
constexpr int RichtungSensor2nach1 = 1;
constexpr int RichtungBeide = 2; // stop point only

// ---- LNCV7, LNCV8: Schaltbefehl (address × 10 + Schaltzustand) -------------
// The command for accessory `adresse` in state `zustand`; address 0 (none)
// gives 0, no command. False when it does not fit the 16-bit value.
bool Schaltbefehl_bilden(long long adresse, int zustand, int16_t& wert);
// The address (0 = none) and state of a stored command.
void Schaltbefehl_lesen(int16_t wert, int& adresse, int& zustand);

// ---- LNCV9: target braking ----------------------------------------------------
// Percent 0..100 as the speed step 0..127 and back, both rounded.
int16_t Zielbremsen_Code(int prozent);
int Zielbremsen_Prozent(int16_t wert);

// ---- LNCV10: AutoAktiv --------------------------------------------------------
// 0: active again when the exit signal is set to "HALT"; n seconds after the
// departure (1..255), + 256 when the exit signal is also set to red then.
constexpr int AutoAktivSignalRot = 256;
int16_t AutoAktiv_Code(int sekunden, bool signalRot);
void AutoAktiv_lesen(int16_t wert, int& sekunden, bool& signalRot);
// The value a newly assigned time-controlled shuttle end gets.
constexpr int16_t AutoAktivPendelZeit = 10;

// ---- LNCV12: train-category filter ----------------------------------------------
enum class KatFilter { Alle, AlleAusser, Nur, Unbekannt };
// The stored value for `art` with category k (1..katAnz), katAnz 4 or 15.
int16_t ZugKatFilter_Code(KatFilter art, int k, int katAnz);
// Splits a stored value; a value that fits neither form is Unbekannt.
KatFilter ZugKatFilter_lesen(int16_t wert, int katAnz, int& k);

// ---- LNCV15: general option bits ------------------------------------------------
constexpr int AllgOptLocoNetStat = 1;           // bit 0: address and direction on LocoNet
constexpr int AllgOptBetriebszustSpeichern = 8; // bit 3: keep states when switched off
constexpr int AllgOptRueckmeldung = 16;         // bit 4: block state also as feedback on LNCV1
constexpr int AllgOptZugKatVL2 = 32;            // bit 5: category from the command station
constexpr int AllgOptSensorRueckmeldung = 96;   // bits 5 and 6, single-sensor use of 45160/45170/45250
constexpr bool AllgOpt_gesetzt(int16_t lncv15, int bits) {
    return (lncv15 & bits) == bits;
}

// ---- LNCV19: power-on wait ------------------------------------------------------
constexpr int16_t StartupZeit_Code(int sekunden) {
    return int16_t(2 * sekunden);
}
constexpr int StartupZeit_Sekunden(int16_t wert) {
    return wert / 2;
}
