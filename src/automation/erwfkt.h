#pragma once
// The hand-over between the automation dialogs and the extended functions of
// a receiver, which lie in a layer above: which module cell an opening
// edits, the open flag the waiting dialogs poll, and the write-back of a
// commit. The working copy itself belongs to the extended functions and is
// reached through hooks the shell connects (Schichten_verbinden).

#include <cstdint>
#include <functional>

struct XYZelle;

// -1 while an extended-function dialog is open, 0 otherwise.
extern int16_t ErwOffen;

// Loads the working copy (mode, module cell holding the LNCVs).
extern std::function<void(int modus, const XYZelle& zelle)> ErwKopieLadenHook;
// Writes the committed values into the cell; returns how many LNCVs changed.
extern std::function<int(XYZelle& zelle)> ErwKopieZurueckschreibenHook;

// What an opening shows.
struct ErwAnzeige {
    bool einzelsensorDialog = false; // Zic_erwFktSensor, else Zic_erwFkt
    int sensorTab = -1;              // single-sensor dialog: the input shown, the other one locked
    // Zic_erwFkt opened in mode 0: Optionen_But shown exactly for function 10;
    // opened for 45280 in mode 1 the button is left as it is.
    bool optionenSetzen = false;
    bool optionenSichtbar = false;
};

// The module cell an opening edits (the one holding the LNCVs) and what it
// showed: the write-back lands there and a reopening shows the same, whatever
// AktModulX/AktModulY name by then.
extern int ErwModulX, ErwModulY;
extern ErwAnzeige ErwLetzteAnzeige;

// The windows lie in a layer above; the shell connects them. The first
// shows the dialog an opening asks for, the second brings an open one to the
// front, or during the options round trip the options sheet (false when
// neither is open).
extern std::function<void(const ErwAnzeige&)> ErwFensterZeigenHook;
extern std::function<bool()> ErwFensterVorholenHook;

// The module cell whose CV block an opening of cell (x, y) in mode `modus`
// edits: the cell itself, or for input 2 of a single sensor (mode 1) the
// cell of input 1. False for input 2 whose partner is gone (a released pair).
bool ErwFkt_Modulzelle(int modus, int x, int y, int& mx, int& my);

// The options round trip: the dialog has committed and closed for the
// options sheet and comes back for the same cell when the sheet closes.
// Meanwhile the extended functions count as open for that cell. The trip
// ends with ErwFkt_erneut, or is given up (ErwFkt_Zuruecksetzen).
void ErwFkt_Rundgang_beginnen();
bool ErwFkt_Rundgang();
// The trip ends without coming back (its module went meanwhile): the
// extended functions are closed.
void ErwFkt_Rundgang_aufgeben();

// The data side of ErwFkt for module cell (AktModulX, AktModulY): marks the
// extended functions open, moves AktModulX/AktModulY to input 1 when the
// cell is input 2 of a single-sensor pair (mode 1), and loads the working
// copy from that cell. Returns which dialog to show and how.
ErwAnzeige ErwFkt_laden(int modus);
// Opens the same cell again as the last opening showed it (after the
// options sheet): loads the working copy anew and returns what to show;
// the round trip is over.
ErwAnzeige ErwFkt_erneut();

// Writes the committed working copy into the module cell of the opening
// (ErwModulX, ErwModulY) and ends the extended functions (ErwOffen 0, also
// when the write fails; the failure is reported).
void ErfFkt_exit();
// A dialog closed without committing: nothing is written, ErwOffen 0.
void ErwFkt_abbrechen();

// State at program start (part of Projekt_Zuruecksetzen).
void ErwFkt_Zuruecksetzen();
