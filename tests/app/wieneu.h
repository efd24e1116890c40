#pragma once
// The project as a fresh build of what the user entered would leave it.
//
// A state is taken from the model (every plan cell, the station table, the
// route table). Its reference is built in an empty project: the same plan
// cells with the values their users typed into the modules' own windows,
// and the stations, routes and loco lists the walk's model of the user's
// entries holds (wieneu_modell.h), every station confirmed as its dialog's
// or manager window's OK confirms it. Then every cell's fields and LNCVs,
// every station record with the routes of its slots, and the route table
// are compared. Beside that, the records are checked against the cells: a
// station, route slot or controller names only cells that hold the role it
// gives them.

#include "base/globals.h"
#include "routes/fs.h"
#include "stations/bhf.h"
#include "wieneu_modell.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

struct Abbild {
    int16_t dimX = 0, dimY = 0;
    std::vector<XYZelle> zellen; // column by column, 1..dimX × 1..dimY
    std::array<BhfSatz, BHF_MAX + 1> bhf;
    int16_t bhfAnz = 0;
    std::array<FSSatz, FS_MAX + 1> fs;

    XYZelle& zelle(int x, int y) { return zellen[size_t((x - 1) * dimY + (y - 1))]; }
    const XYZelle& zelle(int x, int y) const { return zellen[size_t((x - 1) * dimY + (y - 1))]; }
};

// The program's state as it is now.
Abbild abbilden();
// Makes the program hold `a` (cells, labels, stations, routes).
void einsetzen(const Abbild& a);

// The LNCVs of cell (x, y) that the user typed into the module itself (in its
// address, function, options and extended-functions windows, a controller's
// manager windows): a fresh build takes them over as they are, so the
// comparison does not judge them. Every other LNCV starts from a fresh
// module's value and is whatever the stations' OKs write; a receiver entry
// manager's loco lists are the model's.
std::array<bool, LNCV_MAX + 1> eigeneWorte(const Abbild& a, int x, int y);

// The plan of `a`, the program's state as it is now, with the stations of
// model `m` built fresh in an empty project. A controller's station is
// taken from `a`, without the routes and loco lists of slots that have no
// track. The words the stations write are worked out here, from the
// model's signals, routes and loco lists and the cells' own addresses and
// modes, as every station's OK in the order of the table writes them; the
// program is not asked.
Abbild neuGebaut(const Abbild& a, const Modell& m);
// Where the stations of that fresh build write their words (x * 100 + y,
// LNCV).
QList<std::pair<int, int>> Stationsworte(const Abbild& a, const Modell& m);
// What each station of that fresh build computes for each word it writes,
// by Wortschluessel.
Stationswerte stationswerte(const Abbild& a, const Modell& m);

// The differences between the program's state and its fresh build, one line
// each; empty when there are none. Route slots are compared by what they
// hold, not by their numbers. Left out by name: Bhf_Anz.
QStringList unterschiede(const Abbild& ist, const Abbild& frisch);

// Records that name cells which do not hold the role they are given, and
// cells whose role names a record that does not list them.
QStringList widersprueche(const Abbild& a);
// Pairs of cells that would write one module file: the next save keeps the
// values of one of them only.
QStringList geteilteModuldateien(const Abbild& a);

// Both checks on the program's state `a` as it is now, against model `m`;
// empty when the rule holds.
QStringList regelVerletzungen(const Abbild& a, const Modell& m);
QStringList regelVerletzungen(const Modell& m);
