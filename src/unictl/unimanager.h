#pragma once
// The entry and the exit manager of a universal controller, widget-free:
// what their windows show for a block, when their boxes are valid, and
// their OK, which keeps the controller's station and its route slots and
// writes LNCV 50..459 of the controller's main cell. One base serves both
// sides; the side decides which words and which route slots are used.

#include "stations/bhf.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

enum class UniManagerSeite { Einfahrt, Ausfahrt };

// The words of the manager region of the main cell.
constexpr int UniLNCV_EinfmBlock = 50;  // entry manager's input, UniEinfmJederBlock, 0 = none
constexpr int UniLNCV_EinfSig = 51;     // station's entry signal
constexpr int UniLNCV_UmfMag = 52;      // accessory that controls the bypass
constexpr int UniLNCV_UmfVoll = 53;     // station full: 1 over the bypass, 0 stop
constexpr int UniLNCV_AusfmBlock = 55;  // exit manager's input, 0 = none
constexpr int UniLNCV_AusfMod = 56;     // 0 in turn, 1 random
constexpr int UniLNCV_AusfUmfSig1 = 57; // exit signal of the entry-manager block
constexpr int UniLNCV_AusfUmfSig2 = 58; // entry signal of the entry-manager block
constexpr int UniLNCV_AusfAktiv = 59;   // accessory that activates the exit manager
constexpr int UniLNCV_UmfVirtAdr = 180; // the bypass's report address, 0 = no bypass
constexpr int16_t UniEinfmJederBlock = 255;
constexpr int UniFstBefehleMax = 20; // command lines of one controller route

// One station track of the window.
struct UniManagerGleis {
    int16_t x = 0, y = 0; // the picked block cell; 0, 0 = none
    QStringList fs;       // route lines
    QStringList lok;      // loco list (entry side)
};

// What one of the two windows holds. Boxes hold texts: empty or "-" is 0.
struct UniManagerEingabe {
    std::array<UniManagerGleis, BhfUniGleisMax> gleis;
    bool umfahr = false;                   // UmfahrChk
    QString virtAdr = QStringLiteral("-"); // ZIDAdrTxt / UmfZIDAdrTxt
    QStringList umfFS;                     // bypass route
    // entry side
    QString einfSig = QStringLiteral("-"); // EinfSigTxt
    bool einfSigBenutzt = true;            // EinfSigFrame enabled: the box is judged and written
    QString magAdr = QStringLiteral("-");  // MagAdrTxt
    int umfOpt = -1;                       // 0 run over the bypass, 1 stop; -1 none
    QStringList umfLok;                    // bypass loco list
    // exit side
    int ausfmod = -1;                      // 0 in turn, 1 random, -1 none
    QString aktAusf = QStringLiteral("-"); // AktAusfManTxt
    QString umfMag1 = QStringLiteral("-"); // UmfMagAdr1Txt
    QString umfMag2 = QStringLiteral("-"); // UmfMagAdr2Txt
};

// The window's contents for the block cell (x, y) that opened it.
UniManagerEingabe UniManager_laden(UniManagerSeite seite, int x, int y);
// What the current block (x, y) lets the entry window offer: the entry
// signal and the bypass option follow its own BETR 22.
bool UniManager_JederBlock(int x, int y);
// Every box the OK uses holds a valid value; with the bypass used its
// report address is 1..4095. A box the OK does not use (the entry signal
// while its frame is disabled) does not count. The one check for both the
// state of OK and what OK does.
bool UniManager_gueltig(UniManagerSeite seite, const UniManagerEingabe& e);

enum class UniManagerOK {
    Geschrieben, // everything stored
    KeinBahnhof, // no free station record: nothing changed
    Ungueltig,   // a box holds no valid value: nothing changed
    // The block lost its controller's main cell (pasted without it): no
    // cell holds the manager's words, nothing changed.
    OhneSteuerung,
};
// OK for the current block (x, y). "Max. Anzahl an Bahnhöfen erreicht!" is
// shown here. Marks the project modified.
UniManagerOK UniManager_schreiben(UniManagerSeite seite, int x, int y, const UniManagerEingabe& e);

// A cell a station track may take: a controller block with an article.
bool UniManager_Gleisblock(int x, int y);
// Track `gleis` (1..12), with block (bx, by) picked in the window, leaves the
// station of the current block (x, y) at once. Marks the project modified.
void UniManager_GleisEntfernen(UniManagerSeite seite, int x, int y, int gleis, int bx, int by);
// Whether the window of the current block (x, y) may take block (bx, by) as
// a station track: the entry side whose picks carry the station's mark
// refuses the main cell of a controller that manages a station of its own,
// with a message.
bool UniManager_Gleis_waehlbar(UniManagerSeite seite, int x, int y, int bx, int by);
// Block (bx, by), picked in the window of the current block (x, y) as a
// station track, may serve another station as a track already: a station of
// another controller whose manager on the same side lists it (a track
// watched from the other side stays with it, as the entry and the exit side
// are two records). Then the question of the mode change comes, "Dieser
// Block der Universalsteuerung wird schon benutzt! …": Yes takes the block
// out of those stations at once through the clearing procedures (with their
// mark), No leaves it there. True when the pick may take the block.
bool UniManager_GleisNehmen(UniManagerSeite seite, int x, int y, int bx, int by);
// Adds a picked command line: an empty or known line is ignored; a 21st
// shows "Es können nur 20 Befehle verwendet werden!". False when refused.
bool UniManager_Befehl_hinzufuegen(QStringList& liste, const QString& zeile);
