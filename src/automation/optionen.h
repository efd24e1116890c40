#pragma once
// The module options sheet ("Moduloptionen einstellen") as a plain state,
// widget-free: what a module's cell shows on it, which of its boxes are
// usable, and the apply that turns it into the module's option LNCVs.
// The window (forms/optionen.h) shows such a state and reads it back.

#include <QString>
#include <QStringList>
#include <cstdint>

// The cell the sheet shows, and its number of train categories (4 or 15;
// 0 for an article that has none).
extern int OptModulX, OptModulY;
extern int16_t OptKatAnz;

// Every control of the sheet, by its role. Option indexes are -1 when no
// option of the group is selected.
struct OptBlatt {
    // Which frames are shown.
    bool Autom1Frame = false, Autom2Frame = false, Autom3Frame = false, Autom4Frame = false,
         Autom5Frame = false;
    bool GeschwFrame = false;
    bool AllgOpt2Sichtbar = false; // AllgOptChk(2)
    bool BlockStatRMFrame = false;
    bool BlockStatRMAdr2Sichtbar = false; // BlockStatRMAdrLbl2 with BlockStatRMAdrTxt2
    bool StartupZeitFrame = false;
    bool AutoZeitFrame = false;

    // "Wann wird die Automatik aktiv?"
    int opZugKat = 0;
    QString ZugKat1_Txt = QStringLiteral("-"), ZugKat2_Txt = QStringLiteral("-");
    bool AutoAbschaltChk = false;
    QString AbschaltMag_Txt = QStringLiteral("-");
    // "Wann wird die Automatik wieder aktiv ...?"
    int optAutoAktiv = 0;
    QString BlockOptSek_Txt = QStringLiteral("-");
    bool BlockOptChk = false;
    QString WartezeitTxt = QStringLiteral("255");
    bool ZielbremsChk = false;
    QString Zielbrems_Txt = QStringLiteral("-");
    bool GeschwChk = false;
    int opSpur = -1;
    QString Geschw_Txt = QStringLiteral("8");
    bool BlkStatChk = false;
    bool AllgOptChk[3] = {false, false, false};
    bool BlockStatRMChk = false;
    QString BlockStatRMAdrLbl = QStringLiteral("Rückmeldeadresse:");
    bool BlockStatRMAdrAktiv = true; // both address boxes
    QString BlockStatRMAdrTxt = QStringLiteral("255"), BlockStatRMAdrTxt2 = QStringLiteral("255");
    QString StartupZeitTxt = QStringLiteral("255");
    QString AutoZeitTxt = QStringLiteral("255");
};

// The sheet for module cell (x, y): every control set from the cell (none
// keeps a previous module's state), the frames its article, version and
// function use shown. Sets OptKatAnz.
OptBlatt Optionen_fuellen(int x, int y);

// The text boxes whose value the apply would use and that do not hold a
// usable one (by control name); empty when the sheet can be applied.
QStringList Optionen_Fehler(const OptBlatt& b);

// Applies the sheet to cell (OptModulX, OptModulY): the option values of
// the shown frames, all or nothing. False, with nothing written, when a used
// box holds no usable value. Marks the project modified when a value changed.
bool Optionen_to_LNCV(const OptBlatt& b);

// State at program start (part of ZidoKonfig_Zuruecksetzen).
void Optionen_Zuruecksetzen();
