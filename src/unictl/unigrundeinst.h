#pragma once
// The basic settings of a universal controller (LNCV 2, 5, 8 and 9 of its
// main cell), widget-free: what the window opens with, when its entries are
// valid and what its OK writes.

#include <QString>

struct UniGrundeinstEingabe {
    QString startupZeit;  // StartupZeitTxt, half seconds shown as "4.5"
    int kurzschluss = -1; // BooKsOpt: 0 nothing, 1 STOP, 2 accessory; -1 none
    QString pwrOffAdr;    // PwrOffAdrTxt
    QString clrZust;      // ClrZustTxt
    QString stellzeit;    // StellzeitTxt
};

// The entries for the controller whose main cell is (hx, hy).
UniGrundeinstEingabe Uni_Grundeinst_laden(int hx, int hy);
// True when every box the entries use holds a valid value.
bool Uni_Grundeinst_gueltig(const UniGrundeinstEingabe& e);
// OK: writes the main cell (hx, hy) whole, or nothing when an entry is not
// valid (false then). Marks the project modified.
bool Uni_Grundeinst_schreiben(const UniGrundeinstEingabe& e, int hx, int hy);
