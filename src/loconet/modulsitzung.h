#pragma once
// What programming and reading a module share: the session's bookkeeping,
// the blink of the cell under work, the failure report with its prompt, the
// pick of a cell on the plan and the passes over the plan.

#include <QString>
#include <cstdint>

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

// Start of programming or reading the module of cell (x, y): false with err
// 0 for a cell that is skipped (no module on the bus, a controller's block
// cell, a single sensor's input 2), false with err set when the module did not answer; true once the
// session is open. `wird` is the status text's verb ("programmiert").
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
int Fehlschlag_behandeln(int32_t err, const ModulSitzung& s, bool endeImmer, const QString& zeile1, int x,
                         int y);

// Runs `vorgang` on every cell, column by column, with the prompt after
// each failure. False when the user stopped.
bool Alle_Module(ModulVorgang vorgang, const QString& fehlerZeile1);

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
