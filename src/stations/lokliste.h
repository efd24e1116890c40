#pragma once
// Loco lists: which locomotives and train categories the entry manager may
// send onto a station track or the bypass. They live only in the LNCVs of the
// station's entry manager; a list box shows them as texts.

#include <QString>
#include <QStringList>
#include <cstdint>

// LokListenCode: one entry as an LNCV value.
constexpr int16_t LokCodeKeine = 0;          // no entry
constexpr int16_t LokCodeAdresseMax = 9999;  // 1..9999: locomotive address
constexpr int16_t LokCodeOhneSender = 19999; // trains without transponder (controllers only)
constexpr int16_t LokCodeAlle = 20000;       // all trains; 20000 + k: train category k
constexpr int LokListeZugKatMax = 15;

// Entries a slot holds: 8 per receiver track, 6 for the receiver bypass, 9
// per controller track; 0 when the station has no entry manager.
constexpr int LokListeEmpfaengerMax = 8;
constexpr int LokListeUmfahrMax = 6;
constexpr int LokListeUniMax = 9;
// The loco-list editor takes at most 8 entries for a controller track too, so
// its ninth word always ends the list.
constexpr int LokListeUniEintraegeMax = 8;
int LokListe_Kapazitaet(int Bahnhof, int Gleis);

// The list texts.
QString LokListe_LokText(int adresse); // "Lok 3"
QString LokListe_ZugKatText(int k);    // "alle Züge" for 0, "Zugkat. 2"
QString LokListe_OhneSenderText();     // "Züge ohne ZIDO/QUENDo"

// The code of a list text; 0 for a text that is none of them.
int16_t decoder_lokliste(const QString& Text);
// Stores `Liste` as the loco list of slot AktGleis of station AktBhf: the slot
// then holds exactly these entries, the rest up to its capacity 0; entries
// beyond the capacity are cut. A station without entry manager stores
// nothing and says so.
void LokListe_speichern(const QStringList& Liste);
// The texts of the loco list of slot AktGleis of station AktBhf; empty
// without entry manager. Gaps are skipped.
QStringList LokListe_laden();
// The texts of the loco list of slot `Gleis` (1..11) held in receiver cell
// `e` itself, whatever station it belongs to.
struct XYZelle;
QStringList LokListe_Empfaenger(const XYZelle& e, int Gleis);
// Zeroes the loco list of slot `Gleis` of station `Bahnhof`, in an entry
// manager the station owns.
void LokListe_clear(int Bahnhof, int Gleis);

// The editor "Lokliste bearbeiten", set by the dialog that opens it.
extern int LokListeKatAnz;      // train categories offered: 4 or 15
extern bool LokListeOhneSender; // offer trains without transponder
extern int LokListeMax;         // entries the caller's slot holds
extern bool LokListeOffen;      // the editor is open
// The editor's globals back to their start (part of the project reset).
void LokListe_Zuruecksetzen();

// The editor's adding: `text` goes to the end of `liste` unless it is there
// already; a full list shows "Es können nur <max> Einträge gemacht werden!"
// and takes nothing (false then).
bool LokListe_hinzufuegen(QStringList& liste, const QString& text, int max);
