#pragma once
// `mod_erwFkt`: the codec between the working copy cvWork (CV 20..127) and
// the open extended-function dialog `ErwDialog`. The decoders fill the
// dialog from cvWork, the encoders write one slot's CVs after an edit. The
// codec keeps no state; it writes only cvWork and never a value outside
// 0..65535. Messages go through MsgBox with the title "Kalvor".

#include <QString>
#include <cstdint>

struct ErwDlgModell;

// The typed number of a text (leading number, "." as decimal point, 0 when
// there is none).
double ErwZahl(const QString& text);
// Rounded to the nearest whole number, halves to the even one.
int64_t ErwRunden(double v);

// ---- Frame (decoding pass and address CVs) ----------------------------------
void fill_zido();
void berechneCV20_29();
void berechneCV50_59();
void berechneCV80_89();
void schreibeBlockstreckeADR(int Index);
void schreibeSensorADR(int Index);

// ---- Special functions: CV 30..49 -------------------------------------------
void berechneCV30_39();
void berechneCV40();
void berechneCV40_49(int32_t v, int t);
void schreibeBlockstreckeCV30_39(int Index);
void schreibeSensorCV30_39(int Index);
void schreibeBlockstreckeCV40_49(int Index);
void schreibeSensorCV40_49(int Index);

// ---- Speed: CV 60..79 --------------------------------------------------------
// The largest speed value of each unit: steps, percent, km/h.
constexpr int ErwGeschwMax[3] = {127, 255, 511};
void berechneCV60_69();
// The option decoder of slot t (berechneCV70 .. berechneCV79).
void berechneCV70_79(int t);
void schreibeBlockstrecke60_79(int Index);
void schreibeSensor60_79(int Index);

// ---- Accessories, feedbacks and command-station routes: CV 90..109 ---------
// `MaRueArt`, the kind of a slot's command.
constexpr int MaRueMagnetartikel = 0;
constexpr int MaRueRueckmeldung = 1;
constexpr int MaRueFahrstrasse = 2;
// `ZentralenFSCode` of route s (1..16) of group g (1..3).
constexpr int32_t ZentralenFSCode(int g, int s) {
    return 10 * (2001 + 8 * (g - 1) + (s - 1) / 2) + (s - 1) % 2;
}
void berechneBlo2_90_99();
// The option decoder of slot t (berechneCV100 .. berechneCV109).
void berechneCV100_109(int t);
void schreibeCV90_99(int Index, int Mode);
void schreibeBlockstreckeMaRue90_99(int Index, int Mode);
void schreibeBlockstrecke100_109(int Index);
// What box `name` (Text2, txtGruppe or txtStr) of the slot with base index n
// shows for the command its CV stores: the address of a state command of
// kind `mode` (MaRueMagnetartikel, MaRueRueckmeldung), the group or number
// of a route command; "-" for anything else.
QString ErwMaRueGespeichert(const QString& name, int n, int mode);
// Key-up checks of the route group and route number boxes.
void EinAusCV90txtGruppe_KeyUp(int Index, int KeyCode, int Shift);
void EinAusCV90txtStr_KeyUp(int Index, int KeyCode, int Shift);

// ---- Wait times: CV 110..127 -------------------------------------------------
void berechneCV110_117();
void berechneCV120_127();
void schreibeCV110_117(int Index);
void schreibeCV120_127(int Index);

// ---- Shared by the group codecs ----------------------------------------------
// Shows one "Kalvor" message (stop icon, OK).
void ErwMeldung(const QString& text);
// The sum of the Tags of the selected controls name(basis) ..
// name(basis + anzahl - 1): what an option group or check boxes add to a CV.
int64_t ErwTagSumme(const ErwDlgModell& d, const QString& name, int basis, int anzahl);
// Selects the direction option Option4(3p + k) and the moment option
// Option5(2p + k) of page p that a valid option word w (bits 0..2) holds.
void ErwRichtungMomentWaehlen(ErwDlgModell& d, int p, int32_t w);
// Stores v into cvWork(cv) when it is a 16-bit value; false when not.
bool ErwSpeichern(int cv, int64_t v);

// ---- Activation of a dialog --------------------------------------------------
// What a dialog does whenever it is activated: it becomes `ErwDialog`, takes
// its caption, refills its category lists, lays out its category choice,
// wait tab, km/h option and position controls by article and version, and
// is filled from cvWork; the focus goes to its cancel button.
void Erw_aktivieren(ErwDlgModell& d);
