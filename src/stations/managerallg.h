#pragma once
// The general entry manager (function 7) and the general exit manager
// (function 8) of a receiver, widget-free: what their windows show for a
// module cell, and their OK, which writes the module's LNCVs and keeps the
// module's own station (Typ 1 or 2) in the station table.

#include "stations/bhf.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

struct XYZelle;

// Limits of the address boxes: signals and accessories, and the virtual
// report address of a bypass track.
constexpr int ManagerAdrMax = 2047;
constexpr int ManagerVirtAdrMax = 4095;

// One station track of the window.
struct ManagerGleis {
    int16_t x = 0, y = 0;                                           // the picked module cell; 0, 0 = none
    QStringList fs;                                                 // route lines
    QStringList lok;                                                // loco list (entry manager)
    QString sig1 = QStringLiteral("-"), sig2 = QStringLiteral("-"); // exit and entry signal (exit manager)
};

// What one of the two windows holds. Boxes hold texts: empty or "-" is 0.
struct ManagerAllgEingabe {
    int richtung = -1; // RichtOpt; -1 none selected
    QString sigAdr;    // SigAdrTxt (LNCV6)
    QString sigAdr2;   // entry manager: previous block's exit signal (LNCV7)
    QString sigAdr3;   // entry manager: previous block's entry signal (LNCV8)
    std::array<ManagerGleis, BhfGleisMax> gleis;
    bool umfahr = false;                   // UmfahrChk
    QString zidAdr = QStringLiteral("-");  // ZIDAdrTxt / UmfZIDAdrTxt: virtual address
    QString magAdr = QStringLiteral("-");  // entry manager: bypass accessory (MagAdrTxt)
    QStringList umfLok;                    // entry manager: bypass loco list
    int ausfmod = -1;                      // exit manager: 0 in turn, 1 random, -1 none
    bool multiBlock = false;               // exit manager: several block sections per track
    bool verkEinf = false;                 // exit manager: linked with an entry manager
    int16_t verkX = 0, verkY = 0;          // that entry manager's cell
    QString umfMag1 = QStringLiteral("-"); // exit manager: LNCV122
    QString umfMag2 = QStringLiteral("-"); // exit manager: LNCV123
    QStringList haltFS;                    // exit manager: HALT route
    QStringList umfFS;                     // exit manager: bypass route
    // What the window offers for the module.
    bool umfahrTab = false;
    bool multiBlockSichtbar = false;
};

// The label of a picked cell: "X=3, Y=4", "-" for none.
QString ManagerAllg_Koordinaten(int x, int y);
// A cell (x, y) a track may take: a receiver or a single sensor's input 1
// with an article (input 2 holds no LNCVs for the signal commands).
bool ManagerAllg_GleisModul(int x, int y);
// A cell a bypass address may be taken from: any module with an article.
bool ManagerAllg_Managermodul(const XYZelle& z, int elementNr);
// A cell (x, y) the exit manager in cell (mx, my) may link with as its
// entry manager: a receiver with an article, as every other manager, other
// than the exit manager itself (a module is never its own link).
bool ManagerAllg_Verknuepfbar(int mx, int my, int x, int y);
// A cell (x, y) the manager in cell (mx, my) may take as a station track: a
// track module as above, other than the manager itself (an entry manager
// would write the track's signal commands over its own).
bool ManagerAllg_Gleiszelle(int mx, int my, int x, int y);
// Cell (x, y), picked as a track of the manager in cell (mx, my) (`einfahrt`:
// an entry manager), may serve another station: as its entry or exit
// manager, as a track module that station owns, or as a track whose signal
// commands that station's entry manager writes (entry side) or that its exit
// manager lets out (exit side). A track watched from the other side stays
// with it: the entry and the exit side of one station are two records. A
// module with a manager's function whose station is not built yet is asked
// for too. Then the question of the function assignment comes, "Dieser
// ZIDO/QUENDo Empfänger wird schon benutzt! …": Yes takes the module out of
// those stations at once through the clearing procedures (a manager without
// station becomes a fresh module), No leaves it there. True when the pick
// may take the module.
bool ManagerAllg_GleisNehmen(int mx, int my, int x, int y, bool einfahrt);

// The window's contents for module cell (x, y); nothing of another module
// carries over.
ManagerAllgEingabe EinfAllg_laden(int x, int y);
ManagerAllgEingabe AusfAllg_laden(int x, int y);

// Every box the OK uses holds a valid value.
bool EinfAllg_gueltig(const ManagerAllgEingabe& e);
bool AusfAllg_gueltig(const ManagerAllgEingabe& e);

enum class ManagerOK {
    Geschrieben,   // everything stored
    KeinBahnhof,   // no free station record: only LNCV2..8 (exit: 2, 3, 6, track signals) written
    KeineAusfahrt, // exit manager without exit order: nothing written
    Ungueltig,     // a box holds no valid value: nothing written
};
// OK of the windows for module cell (x, y): writes the cell, its station
// and the station's LNCVs, and marks the project modified. "Max. Anzahl an
// Bahnhöfen erreicht!" is shown here.
ManagerOK EinfAllg_schreiben(int x, int y, const ManagerAllgEingabe& e);
ManagerOK AusfAllg_schreiben(int x, int y, const ManagerAllgEingabe& e);

// Track `gleis` (1..10) of the station of manager cell (x, y) goes at once:
// its routes and loco list, its coordinates. Nothing for a cell without station.
void ManagerAllg_GleisEntfernen(int x, int y, int gleis);
