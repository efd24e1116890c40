#pragma once
// The ten values of one universal-controller block, widget-free: what the
// block dialog opens with, when its entries are valid, what its OK writes,
// and what a pick of a receiver or a previous block yields.

#include <QString>
#include <optional>

// The entries of the block dialog. Option indexes are -1 when none is
// selected. Time boxes show half seconds as "2.5".
struct UniBlockEingabe {
    int automatik = -1;      // BlkSt_Opt: 0 no data, 1 from the previous block, 2 with travel time
    QString fahrzeit;        // BlkStZeit_Txt
    QString quelle[2];       // BlkStAdr_Txt(0) receiver, (1) previous block
    QString sigAdr;          // SigAdrTxt
    QString sigAdr2;         // SigAdr2Txt
    QString sigAdr3;         // SigAdr3Txt
    bool melden = false;     // BlkZidADr_Chk
    QString meldeAdr;        // BlkZidADr_Txt
    int meldeart = -1;       // ZIDOOpt: 0 feedback and receiver report, 1 feedback only
    QString wartezeit;       // WartezeitTxt
    bool abschalten = false; // AutoAbschaltChk
    QString abschaltMag;     // AbschaltMag_Txt
};

// Half steps as the time boxes show them: 5 is "2.5", 4 is "2".
QString Uni_Halbsekunden_Text(int halbe);

// The entries for block cell (x, y), from its block in the main cell.
UniBlockEingabe Uni_Block_laden(int x, int y);
// True when every box the entries use holds a valid value. `mitVorherBlock`
// false: BlkStAdr_Txt(1) is hidden (exit manager) and not judged.
bool Uni_Block_gueltig(const UniBlockEingabe& e, bool mitVorherBlock = true);
// OK: writes the block of cell (x, y) whole, or nothing when an entry is not
// valid (false then). Marks the project modified.
bool Uni_Block_schreiben(const UniBlockEingabe& e, int x, int y, bool mitVorherBlock = true);

// What a pick of plan cell (x, y) puts into a receiver/previous-block box:
// a receiver's or single sensor's address (input 2: its module's LNCV1), a
// controller block's report address. Empty for a cell that gives nothing
// (a module of another kind, a single-sensor cell not linked).
std::optional<int> Uni_Pickwert(int x, int y);
// True when a click on (x, y) is taken by that pick (a module with an
// article); any other cell asks whether to give up.
bool Uni_Pick_nimmt(int x, int y);
// The pick: waits for a click on the plan and returns what it gives; empty
// when the user gave up, another pick runs, or the cell gives nothing.
std::optional<int> Uni_Empfaenger_Maus_Ausw();
