#pragma once
// The project as a fresh build of the same plan would leave it.
//
// A state is taken from the model (every plan cell, the station table, the
// route table), and built again in an empty project: the same cells with the
// values their users typed, the same stations and routes, every station
// confirmed as its dialog's OK confirms it. Then every cell's LNCVs and
// fields and every station and route record are compared. Beside that, the
// records are checked against the cells: a station, route slot or controller
// names only cells that hold the role it gives them.

#include "base/globals.h"
#include "routes/fs.h"
#include "stations/bhf.h"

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

// The model as it is now.
Abbild abbilden();
// Makes the model hold `a` (cells, labels, stations, routes).
void einsetzen(const Abbild& a);

// The LNCVs of cell (x, y) that the user typed into the module itself (in its
// address, function, options and extended-functions windows, its loco lists in
// the manager windows): a fresh build takes them over as they are, so the
// comparison does not judge them. Every other LNCV starts from a fresh
// module's value and is whatever the stations' OKs write.
std::array<bool, LNCV_MAX + 1> eigeneWorte(const Abbild& a, int x, int y);

// `a` built fresh in an empty project. The model is left as it was.
Abbild neuGebaut(const Abbild& a);

// The differences between the program's state and its fresh build, one line
// each; empty when there are none. Left out by name: Bhf_Anz.
QStringList unterschiede(const Abbild& ist, const Abbild& frisch);

// Records that name cells which do not hold the role they are given, and
// cells whose role names a record that does not list them.
QStringList widersprueche(const Abbild& a);
// Pairs of cells that would write one module file: the next save keeps the
// values of one of them only.
QStringList geteilteModuldateien(const Abbild& a);

// The checks on the model as it is now; empty when the rule holds.
QStringList regelVerletzungen();
