#pragma once
// Moving the plan's module LNCVs into the modules and back: programming all
// modules or one picked on the plan, reading them back, the software-version
// query, the blink of the module under work and the failure prompt's answer.
// No widget is touched: status lines go through the notifier, the plan cell
// pictures through the plan grid's state, and the windows layer installs the
// prompt (PultFehlMeldungZeigen).

#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>

// ---- Articles on the bus --------------------------------------------------

// The last LNCV of a session with article artNr of version class `version`:
// 119 or 127 for receivers and single sensors, 459 for universal
// controllers; 0 for an article that is not a module on the bus, and for a
// 4499 whose version class (1 or 2) is not known yet.
int LetzteLncv(int32_t artNr, int16_t version);
// Articles that are programmed and read (4499 whatever its version class).
bool istBusArtikel(int32_t artNr);
// The article code of the LNCV messages: artNr / 10, 4499 unchanged.
int32_t ArtikelCode(int32_t artNr);
// Articles whose version class is asked from the module (LNCV 16).
bool mitVersionsabfrage(int32_t artNr);
// Version class from the software version v read from LNCV 16.
int16_t VersionsKlasse(int32_t artNr, int32_t v);
// Version class taken when the module cannot be asked.
int16_t VersionsKlasseOhneAbfrage(int32_t artNr);
// A block cell of a universal controller that is not its main cell (the
// cell whose SenX, SenY point to itself and which holds the LNCVs).
bool UniNebenzelle(int x, int y);

// ---- Blink of the module under work -----------------------------------------

// The two pictures shown in turn: the catalogue picture and its "_ausw" twin.
extern std::array<QString, 2> MarkBild;
extern int16_t MarkPhase;
// The plan cell that blinks (0, 0 none).
extern int MarkX, MarkY;
QTimer& MarkTimer();
void MarkTimer_Timer();
// Stops the blink and shows the cell's own picture again.
void MarkTimer_stoppen();

// ---- Failure prompt ---------------------------------------------------------

// Answer of the prompt: -1 none yet, 0 "nochmal", 1 "nächstes", 2 "Abbruch".
extern int PultFehlMeldungTag;
// Shows the prompt without blocking; unset, every failure stops the command.
extern std::function<void()> PultFehlMeldungZeigen;

// The box for a FehlerNr code.
void prog_error_meldung(int32_t err);

// ---- Programming and reading -------------------------------------------------

// Programs the module of cell (x, y): reads every LNCV 2..last and writes
// those that differ (never LNCV 16 of a receiver). err: FehlerNr. sessionOpen
// is true between the session's start and end; art and addr are the article
// code and module address of the session.
void Prog_modul(int x, int y, int32_t& err, bool& sessionOpen, int32_t& art, int32_t& addr);
// Reads the module of cell (x, y) back into the cell; the cell changes only
// when the whole read succeeded.
void Read_modul(int x, int y, int32_t& err, bool& sessionOpen, int32_t& art, int32_t& addr);

void Prog_all();
void Prog_einzeln();
void Read_all();
void Read_einzeln();

// Sets the version class of module cell (x, y) from the module's LNCV 16
// (4499 and 45270; the other receivers get 0). err: FehlerNr of the query.
void Get_Zido_Version(int x, int y, int32_t& err);

// The hooks of the address view's module search (AdrProg_On, AdrProg_Off,
// AdrGet_Zido_Version): each holds the bus for its exchange; while another
// exchange holds it, no module answers and no version is asked.
int Modulsuche_Prog_On(int artikelCode, int modulAdr);
int Modulsuche_Prog_Off(int artikelCode, int modulAdr);
void Modulsuche_Version(int x, int y);

// Back to the state at program start (blink stopped, no prompt answer).
void Programmieren_Zuruecksetzen();
