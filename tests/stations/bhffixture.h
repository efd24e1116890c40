#pragma once
// Plan cells and stations for the station tests: receiver and controller
// modules placed from the shared test catalogue.

#include "base/betriebsarten.h"
#include "base/elementarten.h"
#include "base/globals.h"
#include "plan/plancells.h"
#include "stations/bhf.h"
#include "support/testsupport.h"

// A receiver module of `art` with module address `adr` and function `betr`.
inline XYZelle& empfaenger(int x, int y, int adr, int16_t betr = -1, int32_t art = Artikel45260) {
    SetzePultElementBei(x, y, katalogIndex(ElementEmpfaengerErster));
    XYZelle& z = XY[size_t(x)][size_t(y)];
    z.ArtNr = art;
    z.Version = 1;
    z.LNCV[0] = int16_t(adr);
    z.BETR = betr;
    return z;
}

// A controller block holding its own LNCVs (main cell), input `eingang`.
inline XYZelle& uniHaupt(int x, int y, int adr, int16_t betr, int eingang = 1) {
    SetzePultElementBei(x, y, katalogIndex(ElementUniBlockWaagerecht));
    XYZelle& z = XY[size_t(x)][size_t(y)];
    z.ArtNr = Artikel45380;
    z.LNCV[0] = int16_t(adr);
    z.SenStat = 3;
    z.SenX = int16_t(x);
    z.SenY = int16_t(y);
    z.GleisIDX = int16_t(eingang);
    z.BETR = betr;
    return z;
}

// Station `nr` of the station dialog named `name`.
inline BhfSatz& bahnhof(int nr, const char* name) {
    BhfSatz& b = Bhf[size_t(nr)];
    b.Name = QString::fromUtf8(name);
    return b;
}

inline void einfahrmanager(int nr, int x, int y) {
    Bhf[size_t(nr)].EinfX = int16_t(x);
    Bhf[size_t(nr)].EinfY = int16_t(y);
    Bhf[size_t(nr)].EinfBenutzen = 1;
    XY[size_t(x)][size_t(y)].BhfIDX = int16_t(nr);
}

inline void ausfahrmanager(int nr, int x, int y) {
    Bhf[size_t(nr)].AusfX = int16_t(x);
    Bhf[size_t(nr)].AusfY = int16_t(y);
    Bhf[size_t(nr)].AusfBenutzen = 1;
    XY[size_t(x)][size_t(y)].BhfIDX = int16_t(nr);
}

// Track t of station nr watched by the module in (x, y).
inline void gleis(int nr, int t, int x, int y) {
    BhfSatz& b = Bhf[size_t(nr)];
    b.GleisX[size_t(t)] = int16_t(x);
    b.GleisY[size_t(t)] = int16_t(y);
    if (b.GleisAnz >= 0) ++b.GleisAnz;
    XY[size_t(x)][size_t(y)].BhfIDX = int16_t(nr);
    XY[size_t(x)][size_t(y)].GleisIDX = int16_t(t);
}

// Stores `zeilen` as route `seite` of slot `t` of station `nr` the way the
// station dialogs do: into the station's own route field.
inline int16_t route(int nr, int t, int seite, const QStringList& zeilen, const QString& text = {},
                     int umfIdx = BhfUmfIdx) {
    AktBhf = int16_t(nr);
    AktGleis = int16_t(t);
    BhfSatz& b = Bhf[size_t(nr)];
    int16_t& fs = seite == 1 ? b.EinfFS[size_t(t)] : b.AusfFS[size_t(t)];
    FS_speichern(zeilen, fs, seite, text, umfIdx);
    return fs;
}
