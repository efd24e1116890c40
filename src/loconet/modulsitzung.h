#pragma once
// What programming and reading a module share: the session's bookkeeping,
// the blink of the cell under work, the failure report with its prompt, the
// pick of a cell on the plan and the passes over the plan.

#include <QString>
#include <cstdint>
#include <vector>

// The session of the module last started, so that a caller can end it
// after a failure.
struct ModulSitzung {
    bool offen = false;
    int32_t art = 0;
    int32_t addr = 0;
};

// Programs or reads the module of one cell (Prog_modul, Read_modul).
using ModulVorgang = void (*)(int x, int y, int32_t& err, bool& sessionOpen, int32_t& art, int32_t& addr);

// Pointer codes of the plan grid.
constexpr int ZeigerNormal = 0;
constexpr int ZeigerSanduhr = 11;
constexpr int ZeigerFrage = 14;

// Shows `code` over the plan grid for its lifetime, then the pointer before.
class PultZeiger {
public:
    explicit PultZeiger(int code);
    ~PultZeiger();
    PultZeiger(const PultZeiger&) = delete;
    PultZeiger& operator=(const PultZeiger&) = delete;

private:
    int m_vorher;
};

// Status line 1 or 2.
void infoZeile(int zeile, const QString& text);

// Starts the blink of module cell (x, y), which becomes the current cell.
void Blinken_starten(int x, int y);

// True when cell (x, y) holds a module on the bus that a session is opened
// with: not for a controller's further block or a single sensor's input 2,
// whose module is handled through the cell that holds it.
bool Sitzungszelle(int x, int y);

// Start of programming or reading the module of cell (x, y): false with err
// 0 for a cell that is skipped (no Sitzungszelle), false with err set when
// the module did not answer; true once the session is open. `wird` is the
// status text's verb ("programmiert").
bool Sitzung_beginnen(int x, int y, const QString& wird, int32_t& err, bool& sessionOpen, int32_t& art,
                      int32_t& addr);
// End of the session: the end message, then on success the status text
// `okZeile1` and the blink stopped. False when the end failed.
bool Sitzung_beenden(int32_t art, int32_t addr, int32_t& err, bool& sessionOpen, const QString& okZeile1);

// Opens the port and asks the command's question (OK, Cancel). False when
// either ends the command.
bool Port_und_Frage(const QString& frage, const QString& titel);

// After a failed module: ends the session (when open, or always when
// `endeImmer`), stops the blink, names the cell in the status lines, shows
// the cause and waits for the prompt's answer: 0 again, 1 next, else stop.
// When the port itself is gone (closed, or its device went away) no try
// can help: the box says the message cannot be sent (once, and a port that
// lost its device is closed: loconet/portverlust.h), and the command stops
// without the prompt (2).
int Fehlschlag_behandeln(int32_t err, const ModulSitzung& s, bool endeImmer, const QString& zeile1, int x,
                         int y);

// A module that a pass over all modules left out: its cell and address.
struct AusgelassenesModul {
    int x = 0, y = 0;
    int adresse = 0;
};
// How a pass over all modules ended.
struct Durchlauf {
    bool beendet = false;                        // it reached the last cell (not stopped)
    std::vector<AusgelassenesModul> ausgelassen; // in the order of the pass
};

// Runs `vorgang` on every cell, column by column, with the prompt after
// each failure. A module given up with "nächstes" is left out; when the
// pass stops (the user, or a port that went away), so are that module and
// every module after it.
Durchlauf Alle_Module(ModulVorgang vorgang, const QString& fehlerZeile1);
// The end of a pass: status line 1 `schluss` when it reached its end. When
// modules were left out, a box titled `titel` names them below the closing
// text, each with its position and address, under the heading `nichtWurden`.
void Durchlauf_abschliessen(const Durchlauf& d, const QString& schluss, const QString& titel,
                            const QString& nichtWurden);

// Runs `vorgang` on cell (x, y) until it succeeds or the user gives up.
enum class Weiter { Fertig, Naechstes, Abbruch };
Weiter Modul_mit_Wiederholung(ModulVorgang vorgang, int x, int y, const QString& okZeile1,
                              const QString& fehlerZeile1);

// One pick of a module on the locked plan (ModulAusw...): waits until a
// cell with a module is clicked (a click beside them picks again), the
// pointer meanwhile the arrow with question mark. A linked input 2 gives
// its input-1 cell; an input 2 without partner says it has no module (box
// titled `titel`) and the pick goes on. Escape on the main window asks
// "Soll die Auswahl abgebrochen werden?". False when the pick was given up
// (Yes, a project change, the program's end). The request ends on every way
// out.
bool Modul_auf_Plan_waehlen(int& x, int& y, const QString& titel);
// True when some cell of the plan holds a module (an article number): only
// then can a module be picked.
bool Modul_im_Plan();
