/*
 * Converts between the values shown in the dialogs and the 16-bit LNCV words. Stored words are
 * read as unsigned through Int_to_Unsig and written back through Unsig_to_Int.
 */
#include "automation/lncvlayout.h"

#include "base/globals.h"

#include <cmath>

int16_t Betriebscode_Funktion(int16_t lncv2) {
    return BetriebscodeZuFkt[size_t(Betriebscode_Code(lncv2))];
}

int Dialog_Funktionscode(int fkt) {
    switch (fkt) {
    case 0:
        return CodePendelZeit;
    case 1:
        return CodePendelSignal;
    case 2:
        return CodeAufenthalt;
    case 3:
        return CodeBlock;
    default:
        return 0;
    }
}

// The address is shifted one decimal place to make room for the state: address 123 in state 1
// gives 1231, while 6553 in state 6 gives 65536 and fails.
bool Schaltbefehl_bilden(long long adresse, int zustand, int16_t& wert) {
    if (adresse <= 0) {
        wert = 0;
        return true;
    }
    const long long v = adresse * 10 + zustand;
    if (v > 65535) return false;
    wert = int16_t(Unsig_to_Int(int32_t(v)));
    return true;
}

void Schaltbefehl_lesen(int16_t wert, int& adresse, int& zustand) {
    const int32_t v = Int_to_Unsig(wert);
    adresse = v / 10;
    zustand = v % 10;
}

// The value is rounded to the nearest step; for example 50 % gives 63.5, which rounds to 64, and
// 64 reads back as 50 %.
int16_t Zielbremsen_Code(int prozent) {
    return int16_t(std::nearbyint(double(prozent) * 127.0 / 100.0));
}

int Zielbremsen_Prozent(int16_t wert) {
    return int(std::nearbyint(double(Int_to_Unsig(wert)) * 100.0 / 127.0));
}

int16_t AutoAktiv_Code(int sekunden, bool signalRot) {
    if (sekunden <= 0) return 0;
    return int16_t(sekunden + (signalRot ? AutoAktivSignalRot : 0));
}

void AutoAktiv_lesen(int16_t wert, int& sekunden, bool& signalRot) {
    const int32_t v = Int_to_Unsig(wert);
    // Only values above 256 count as red: 266 reads as 10 seconds with red, while exactly 256
    // reads as 256 seconds.
    signalRot = v > AutoAktivSignalRot;
    sekunden = signalRot ? v - AutoAktivSignalRot : v;
}

int16_t ZugKatFilter_Code(KatFilter art, int k, int katAnz) {
    switch (art) {
    case KatFilter::AlleAusser:
        return int16_t(k);
    case KatFilter::Nur:
        // With 15 categories the base is 100, otherwise 10; for example, Nur with category 3 of 4
        // gives 13.
        return int16_t((katAnz == 15 ? 100 : 10) + k);
    default:
        return 0;
    }
}

KatFilter ZugKatFilter_lesen(int16_t wert, int katAnz, int& k) {
    k = 0;
    const int basis = katAnz == 15 ? 100 : 10;
    if (wert == 0) return KatFilter::Alle;
    if (wert >= 1 && wert <= katAnz) {
        k = wert;
        return KatFilter::AlleAusser;
    }
    // For example, with katAnz 15 the value 103 reads as Nur with k = 3.
    if (wert > basis && wert <= basis + katAnz) {
        k = wert - basis;
        return KatFilter::Nur;
    }
    return KatFilter::Unbekannt;
}
