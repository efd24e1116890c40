#pragma once
// Address, article and track input of one universal-controller block cell,
// and its link to the cell that holds the controller's LNCVs.

#include "base/elementarten.h"

#include <QString>

#include <cstdint>
#include <optional>

// Result of Uni_Adr_Speichern.
enum class UniAdrErgebnis {
    Gespeichert, // written and shown
    OhneArtikel, // no article chosen: OK is disabled, nothing written
    OhneEingang, // no track input chosen: OK is disabled, nothing written
    OhneAdresse, // an empty box or 0: no address, nothing written
    Doppelt,     // same address, article and input elsewhere: reported, nothing written
};

// The article numbers behind the two article options.
constexpr int UniArtikel[2] = {Artikel45380, Artikel45390};

// Writes block cell (x, y): module address from `adrText`, article option
// `artikelOpt` (0, 1, -1 none), track input option `gleisOpt` (0..3, -1 none).
// Address 0 (an empty box too) is refused: a controller without an address
// has no module file, and a save would lose every value it holds.
UniAdrErgebnis Uni_Adr_Speichern(int x, int y, const QString& adrText, int artikelOpt, int gleisOpt);

// The largest module address the controller's four-digit address box holds.
constexpr int UniModuladresseMax = 9999;

// The controller's module address as its address box gives it: the leading
// number, rounded ("-" and an empty box are 0); nothing for a number the
// four-digit box cannot hold (outside 0..9999). The plan's address dialog and
// the module initialisation read a controller's address this one way.
std::optional<int16_t> Uni_Moduladresse(QStringView text);
