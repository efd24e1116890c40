#pragma once
// The automation function of a module cell (BETR) and the LNCVs 0..19 of the
// receivers and single sensors that the station procedures share with the
// automation subsystem: defined here, below both, and used from both.

#include <cstdint>

// ---- BETR: automation functions beyond the receiver functions 0..3 -------------
constexpr int16_t FktReset = -1;          // request only: reset the module
constexpr int16_t FktKeine = -1;          // 65535 as a 16-bit pattern: no function
constexpr int16_t FktBhfEinfahrModul = 4; // entry module of a station
constexpr int16_t FktBhfAusfahrModul = 5; // exit module of a station
constexpr int16_t FktBhfGleisModul = 6;   // track module of a station
constexpr int16_t FktEinfahrAllg = 7;     // general entry manager of a receiver
constexpr int16_t FktAusfahrAllg = 8;     // general exit manager of a receiver
constexpr int16_t FktUniBlock = 20;       // universal-controller block: block section
constexpr int16_t FktUniEinfBlock = 21;   // entry manager, started by a train in this block
constexpr int16_t FktUniEinfBhf = 22;     // entry manager, started by a train on any station track
constexpr int16_t FktUniAusf = 23;        // exit manager
constexpr int16_t FktUmfahrgleis = 99;    // request only: bypass track of a station

// ---- The values, by their index ---------------------------------------------
constexpr int LNCV_Moduladresse = 0;     // module address; input 1 of a single sensor
constexpr int LNCV_BlockStatRMAdr = 1;   // block-state feedback address; input 2 of a single sensor
constexpr int LNCV_Betriebscode = 2;     // function code (bits 0..3) and block-state report (bit 4)
constexpr int LNCV_Fahrtrichtung = 3;    // direction that starts the function
constexpr int LNCV_Aufenthaltszeit = 4;  // stop time, seconds
constexpr int LNCV_Wartezeit = 5;        // seconds from "grün" to the start of the locomotive
constexpr int LNCV_SigAdr = 6;           // the signal the module switches or stops at
constexpr int LNCV_ZusSchaltfkt1 = 7;    // first switching command
constexpr int LNCV_ZusSchaltfkt2 = 8;    // second switching command
constexpr int LNCV_Zielbremsen = 9;      // target-braking speed step, 0 = off
constexpr int LNCV_AutoAktiv = 10;       // when the automation becomes active again
constexpr int LNCV_AbschaltMag = 11;     // accessory that switches the automation off
constexpr int LNCV_ZugKatFilter = 12;    // train categories the function acts for
constexpr int LNCV_Umfahr = 13;          // bypass accessory, or the linked entry module
constexpr int LNCV_GeschwMessung = 14;   // gauge and sensor distance
constexpr int LNCV_AllgOptionen = 15;    // general option bits
constexpr int LNCV_Softwareversion = 16; // reported by the module, never written here
constexpr int LNCV_17 = 17;
constexpr int LNCV_AutoZeit = 18;    // seconds until the automation starts again
constexpr int LNCV_StartupZeit = 19; // power-on wait, half seconds

// ---- LNCV2: Betriebscode ------------------------------------------------------
constexpr int BetriebscodeBlockmeldung = 16; // bit 4: the module reports "frei"/"belegt"
// The codes the writers use.
constexpr int CodeDoppelsensorFkt = 2;
constexpr int CodeEinzelsensor = 3;
constexpr int CodePendelZeit = 4;
constexpr int CodePendelSignal = 5;
constexpr int CodeAufenthalt = 6;
constexpr int CodeBlock = 7;
constexpr int CodeEinfahrt = 8;
constexpr int CodeAusfahrtZyklisch = 9;
constexpr int CodeAusfahrtZufall = 10;
constexpr int CodeAusfahrtZyklischMulti = 11;
constexpr int CodeAusfahrtZufallMulti = 12;

// LNCV2 for function code `code` with the cell's block-state flag.
constexpr int16_t Betriebscode(int code, int blkZustMeld) {
    return int16_t((code & 15) + (blkZustMeld ? BetriebscodeBlockmeldung : 0));
}
constexpr int Betriebscode_Code(int16_t lncv2) {
    return lncv2 & 15;
}
constexpr bool Betriebscode_Blockmeldung(int16_t lncv2) {
    return (lncv2 & BetriebscodeBlockmeldung) != 0;
}

// ---- Schaltzustand: the state of a switching command (address × 10 + state) ----
constexpr int ZustandRot = 0;
constexpr int ZustandGruen = 1;
constexpr int ZustandFrei = 2;
constexpr int ZustandBelegt = 3;
