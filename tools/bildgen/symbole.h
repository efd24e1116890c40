#pragma once
// The element symbols, chosen by element kind.

#include "base/elementarten.h"
#include "zeichnen.h"

#include <QString>
#include <QStringList>

// Picture state passed to the painters:
//  - empty: the plan picture (no state);
//  - "M": the live-view picture before any state is known (all addresses red);
//  - letters of "r"/"g": a live-view state picture of that name.
bool zeichneElement(QPainter& p, const Stil& stil, int art, const QString& zustand);

// The letter groups of the live-view state pictures an element kind needs
// beside its own live-view picture; empty for kinds without states.
QStringList zustandsBilder(int art);

// Painters of the element families; each returns false for a kind it does
// not know.
bool zeichneGleis(QPainter& p, const Zelle& z, int art);
bool zeichneWeiche(QPainter& p, const Zelle& z, int art, const QString& zustand);
bool zeichneSignal(QPainter& p, const Zelle& z, int art, const QString& zustand);
bool zeichneModul(QPainter& p, const Zelle& z, int art);
bool zeichneWerkzeug(QPainter& p, const Zelle& z, int art);

// The station dialog's picture, saved as `datei`.
bool bahnhofBild(const QString& datei);
// The route manager's ticked and empty box, saved into `ordner` as
// FSHaken.bmp and FSLeer.bmp.
bool kastenBilder(const QString& ordner);
