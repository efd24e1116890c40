#pragma once
// Where the main window meets the other subsystems: the project files, the
// shutdown question, the LocoNet link and the windows of later subsystems.
// Every call of the main window into them goes through here.

#include "files/ovedit.h"
#include "files/projekt.h"

#include <QString>
#include <cstdint>

class QWidget;

namespace anbindung {

// Program end: saves the program configuration; for a modified project asks
// "Sollen die Daten gespeichert werden?". True when the program may end.
bool ende();

// Before a project is replaced (new, load, import): asks to save a modified
// project as at shutdown. True when the command may go on (saved, or No).
bool aenderungenSichern();

// Saves the project to Pfad + File; a project without a file name (or whose
// file is gone, when `fehlendFragen`) asks for one first. True when saved.
bool projektSpeichern(bool fehlendFragen);
// Asks for a new file name and saves there. True when saved.
bool projektSpeichernUnter();

// "Anlage laden": reads the project file; the open project is given up
// (Projekt_abloesen) only when the file gives a plan, at its first cell line.
Ladeergebnis Projekt_laden(const QString& ordner, const QString& datei);

// The panel import: a new plan from the editor file, line by line (faulty
// lines are reported; what was placed before a fault that ends the reading
// stays).
OVEditErgebnis Load_ov_edit_file(const QString& ordner, const QString& datei);

// LocoNet link.
int open_com(); // 0 when the port is open
void close_com_wenn_offen();
void MarkTimer_stoppen();
// Leaving view 4: the text monitor and the live plan's start-up queries stop.
void Stop_TextMonitor();
void Start_TextMonitor();
// The live plan of view 4: drawn and queried on entering the view; a left
// click switches an element, a right click opens its display options.
void Show_Monitor();
void Mon_MouseUp(int button, int shift, int row, int col);
// Connects the display options dialog of the live plan.
void monitorEinrichten();
void LNCV_Tab_zeigen();
void Prog_all();
void Prog_einzeln();
void Read_all();
void Read_einzeln();
void ComPortNummer_aendern();
void Zid_Init_zeigen();

// Windows of later subsystems.
void ZidoKonf(int16_t& fkt, bool pick);
// The automation windows stay above the main window and reach the universal
// controller's windows through their hooks.
void automatikEinrichten(QWidget* hauptfenster);
void Bahnhof_Start(bool neu);
void FaStrEditForm_zeigen();
void Prog_FS();
void Drucken_zeigen();

} // namespace anbindung
