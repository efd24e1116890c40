#pragma once
// What the controls of the two extended-function dialogs do when the user
// works them, on the open dialog's model (`ErwDialog`): which controls they
// show, enable, select or clear, which entries they refuse with which
// message, and which codec operation brings cvWork up to date. The windows
// only hand the user's events on and show the model afterwards; a fill never
// runs any of these.
//
// Both dialogs share these handlers; where they differ, the dialog's Tag
// decides.

#include <QString>

struct ErwSteuer;

// The key filter of the number boxes: Backspace and "0123456789-" pass,
// every other character is dropped (code := 0).
void check_KeyPress(int& KeyAscii);
// The key filter of the route group box: Backspace and "0" to "3" pass.
void Gruppe_KeyPress(int& KeyAscii);
// A box whose number is 0 shows "-".
void Textfeld_LostFocus(ErwSteuer& box);

// An action slot's check box switched by the user to `an` (page p).
void Check1_MouseUp(int p, bool an);
// A wait slot's check box switched by the user (110 + t).
void chkWartezeit_Click(int i, bool an);
// "Sonderfunktion zeitgesteuert schalten" of slot t switched by the user.
void Check2_MouseUp(int t, bool an);
// A function check box f0..f12 (13t + k).
void Check3_MouseUp(int i, bool an);
// Switching option of a special-function slot (3t + k).
void Option3_MouseUp(int i);
// Direction option (3p + k) and moment option (2p + k).
void Option4_MouseUp(int i);
void Option5_MouseUp(int i);
// Speed unit (3t + k).
void Option6_MouseUp(int i);
// Address choice of an action page (6p + k).
void Option1_MouseUp(int i);
// A category chosen in list i (a page p < 30, or a wait page 30 + t).
void cmbKat_Click(int i, int listIndex);
// Address choice of a wait slot (110 + t + 1000·j).
void optWartezeit_MouseUp(int i);
// Position chosen for special-function slot t.
void cmbPosition_Click(int t, int listIndex);
// Kind of an accessory slot's command (base b + k).
void opSchalt1_MouseUp(int i);
// State of the command: "rot"/"grün" (opRG1) or "belegt"/"frei" (opBelfr1).
void opRG1_MouseUp(int i);
void opBelfr1_MouseUp(int i);

// The number boxes Text1, Text2, Text3, Text4, txtGruppe, txtStr,
// txtWarteadr and txtWartezeit: focus gained and lost, and the text typed
// (the box already holds it; `keyCode` 13 for Enter, 0 for a plain edit).
void ErwBox_GotFocus(const QString& name, int i);
void ErwBox_LostFocus(const QString& name, int i);
void ErwBox_KeyUp(const QString& name, int i, int keyCode);
// True for the names of the number boxes above.
bool istErwZahlenfeld(const QString& name);

// The two information boxes.
void cmdPrio_Click();
void cmdErklaerung_Click();
