/*
 * Turns a module cell's option LNCVs into a widget-free sheet state, checks that state's text
 * boxes, and writes it back. Optionen_fuellen reads cell (x, y), chooses the shown frames from the
 * article, version and function, and sets OptKatAnz. Optionen_Fehler and Optionen_to_LNCV work on
 * cell (OptModulX, OptModulY) with that OptKatAnz, so those globals must name the cell the sheet
 * was filled from before an apply. The apply writes only the frames that are shown, and only when
 * the check finds nothing.
 */
#include "automation/optionen.h"

#include "automation/lncvlayout.h"
#include "automation/zidokonfig.h"
#include "base/dlgprotokoll.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/helpers.h"

// The check and the apply read these as the sheet's cell and category count; this file only resets
// them.
int OptModulX = 0, OptModulY = 0;
int16_t OptKatAnz = 0;

namespace {
constexpr int FktEinzelsensor = 9;
constexpr int FktDoppelsensor = 10;
constexpr int ZugKatNur = 1;    // opZugKat(1) "nur für die Zugkategorie"
constexpr int ZugKatAusser = 2; // opZugKat(2) "für alle Zugkategorien außer"
constexpr int ZielbremsProzentMax = 100;

bool istGrossModul(int32_t art) {
    return art == Artikel45160 || art == Artikel45170 || art == Artikel45250;
}
// A 45270 whose version was not read counts as version 1.
bool istVersion2(const XYZelle& z) {
    return z.ArtNr == Artikel45270 && z.Version == 2;
}
// A 45270 lands here or in istVersion2, never in both, so Optionen_fuellen's branch order never
// gives it both frame sets.
bool istKleinModul(const XYZelle& z) {
    return z.ArtNr == Artikel4499 || z.ArtNr == Artikel45260 || (z.ArtNr == Artikel45270 && !istVersion2(z));
}
bool sensorFkt(int16_t betr) {
    return betr == FktEinzelsensor || betr == FktDoppelsensor;
}
QString zahl(int32_t v) {
    return QString::number(v);
}
int32_t lncv(const XYZelle& z, int n) {
    return Int_to_Unsig(z.LNCV[size_t(n)]);
}
// Does the sheet's block-state feedback address go into LNCV1?
bool schreibtRueckmeldeAdr(const XYZelle& z, const OptBlatt& b) {
    return b.BlockStatRMFrame && b.BlockStatRMChk && !sensorFkt(z.BETR) &&
           (istGrossModul(z.ArtNr) || istVersion2(z));
}
// The apply calls this only after Optionen_Fehler has accepted the same text with the same or a
// narrower bound.
int wert(const QString& text, int grenze) {
    int w = 0;
    Feld_lesen(text, grenze, Lesart::Streng, w);
    return w;
}
// Feld_lesen enforces the upper bound; the lower one is checked here.
bool imBereich(const QString& text, int unten, int oben) {
    int w = 0;
    return Feld_lesen(text, oben, Lesart::Streng, w) && w >= unten;
}
} // namespace

OptBlatt Optionen_fuellen(int x, int y) {
    FEHLER_ORT("ZidoKonfig : Optionen_einstellen");
    const XYZelle& z = Zelle(x, y);
    OptBlatt b;
    OptKatAnz = int16_t(KatAnz(x, y));
    const int32_t art = z.ArtNr;
    const bool gross = istGrossModul(art);
    const bool v2 = istVersion2(z);

    // The frames.
    b.Autom1Frame = b.Autom2Frame = b.Autom3Frame = b.Autom4Frame = b.Autom5Frame = !sensorFkt(z.BETR);
    // Articles that match none of these branches show only the automation frames, as the sensor
    // function allows.
    if (istKleinModul(z)) {
        b.GeschwFrame = z.BETR != FktEinzelsensor;
    } else if (v2) {
        b.AllgOpt2Sichtbar = true;
        b.BlockStatRMFrame = !sensorFkt(z.BETR);
        b.StartupZeitFrame = true;
        b.GeschwFrame = z.BETR != FktEinzelsensor;
    } else if (gross) {
        b.BlockStatRMFrame = z.BETR != FktDoppelsensor;
        b.BlockStatRMAdr2Sichtbar = z.BETR == FktEinzelsensor;
        b.StartupZeitFrame = b.AutoZeitFrame = true;
    }

    // The values.
    int k = 0;
    // For any category count other than 4 or 15, opZugKat stays -1: no option is selected, and the
    // check and the apply skip the filter.
    const KatFilter filter = ZugKatFilter_lesen(z.LNCV[LNCV_ZugKatFilter], OptKatAnz, k);
    b.opZugKat = -1;
    if (OptKatAnz == 4 || OptKatAnz == 15) {
        if (filter == KatFilter::Alle) b.opZugKat = 0;
        if (filter == KatFilter::Nur) {
            b.opZugKat = ZugKatNur;
            b.ZugKat1_Txt = zahl(k);
        }
        if (filter == KatFilter::AlleAusser) {
            b.opZugKat = ZugKatAusser;
            b.ZugKat2_Txt = zahl(k);
        }
    }
    b.AutoAbschaltChk = z.LNCV[LNCV_AbschaltMag] != 0;
    b.AbschaltMag_Txt = zahl(lncv(z, LNCV_AbschaltMag));
    const int32_t aktiv = lncv(z, LNCV_AutoAktiv);
    // The value is seconds plus AutoAktivSignalRot when the red-signal box applies;
    // AutoAktivSignalRot + 5 shows 5 seconds ticked. 0 and values from twice that constant upward
    // leave optAutoAktiv at 0.
    if (aktiv >= 1 && aktiv < 2 * AutoAktivSignalRot) {
        b.optAutoAktiv = 1;
        b.BlockOptChk = aktiv >= AutoAktivSignalRot;
        b.BlockOptSek_Txt = zahl(aktiv % AutoAktivSignalRot);
    }
    b.WartezeitTxt = zahl(lncv(z, LNCV_Wartezeit));
    b.ZielbremsChk = z.LNCV[LNCV_Zielbremsen] != 0;
    b.Zielbrems_Txt = zahl(Zielbremsen_Prozent(z.LNCV[LNCV_Zielbremsen]));
    // A module that measures shows it ticked, so unticking switches it off.
    b.GeschwChk = z.LNCV[LNCV_GeschwMessung] != 0;
    // When decoding fails, "-" stays and opSpur stays -1, so the check and the apply leave the
    // measurement untouched unless the box is unticked.
    b.Geschw_Txt = QStringLiteral("-");
    int g = -1;
    long long d = 0;
    if (Geschw_Decode(z.LNCV[LNCV_GeschwMessung], g, d)) {
        b.opSpur = g;
        b.Geschw_Txt = QString::number(d);
    }
    b.BlkStatChk = z.BlkZustMeld != 0;
    const int16_t allg = z.LNCV[LNCV_AllgOptionen];
    b.AllgOptChk[0] = AllgOpt_gesetzt(allg, AllgOptBetriebszustSpeichern);
    b.AllgOptChk[1] = AllgOpt_gesetzt(allg, AllgOptLocoNetStat);
    b.AllgOptChk[2] = AllgOpt_gesetzt(allg, AllgOptZugKatVL2);
    // A large module on a single sensor shows both address boxes disabled: the module address
    // first, the block-state feedback address second.
    if (gross && z.BETR == FktEinzelsensor) {
        b.BlockStatRMAdrLbl = QStringLiteral("Rückmeldeadr. Sensor 1:");
        b.BlockStatRMChk = AllgOpt_gesetzt(allg, AllgOptSensorRueckmeldung);
        b.BlockStatRMAdrAktiv = false;
        b.BlockStatRMAdrTxt = zahl(lncv(z, LNCV_Moduladresse));
        b.BlockStatRMAdrTxt2 = zahl(lncv(z, LNCV_BlockStatRMAdr));
    } else {
        // Also where the frame is hidden: the apply keeps the bit as it is.
        b.BlockStatRMChk = AllgOpt_gesetzt(allg, AllgOptRueckmeldung);
        b.BlockStatRMAdrTxt = b.BlockStatRMChk ? zahl(lncv(z, LNCV_BlockStatRMAdr)) : QStringLiteral("-");
    }
    b.StartupZeitTxt = zahl(lncv(z, LNCV_StartupZeit) / 2); // half seconds, the odd one dropped
    b.AutoZeitTxt = zahl(lncv(z, LNCV_AutoZeit));
    return b;
}

QStringList Optionen_Fehler(const OptBlatt& b) {
    const XYZelle& z = Zelle(OptModulX, OptModulY);
    QStringList f;
    // Adds the control's name when the box is in use and its text is not a strict number in
    // [unten, oben].
    auto pruefe = [&f](bool benutzt, const QString& text, int unten, int oben, const char* name) {
        if (benutzt && !imBereich(text, unten, oben)) f << QLatin1String(name);
    };
    const bool kats = OptKatAnz == 4 || OptKatAnz == 15;
    // Without 4 or 15 categories an empty text is checked instead of the box.
    pruefe(b.Autom1Frame && b.opZugKat == ZugKatNur, kats ? b.ZugKat1_Txt : QString(), 1, OptKatAnz,
           "ZugKat1_Txt");
    pruefe(b.Autom1Frame && b.opZugKat == ZugKatAusser, kats ? b.ZugKat2_Txt : QString(), 1, OptKatAnz,
           "ZugKat2_Txt");
    // Address 0 is the module's "not switchable": ticked with 0, the sheet
    // writes 0 and shows the box clear at the next opening.
    pruefe(b.Autom1Frame && b.AutoAbschaltChk, b.AbschaltMag_Txt, 0, SignalAdrMax, "AbschaltMag_Txt");
    pruefe(b.Autom2Frame && b.optAutoAktiv == 1, b.BlockOptSek_Txt, 1, AutoAktivSekundenMax,
           "BlockOptSek_Txt");
    pruefe(b.Autom3Frame, b.WartezeitTxt, 0, WartezeitMax, "WartezeitTxt");
    pruefe(b.Autom4Frame && b.ZielbremsChk, b.Zielbrems_Txt, 0, ZielbremsProzentMax, "Zielbrems_Txt");
    // Without a gauge the distance is not used: the measurement stays as it is.
    if (b.GeschwFrame && b.GeschwChk && b.opSpur >= 0)
        pruefe(true, b.Geschw_Txt, 0, int(GeschwMax / Spurfaktor(b.opSpur)), "Geschw_Txt");
    pruefe(schreibtRueckmeldeAdr(z, b), b.BlockStatRMAdrTxt, 1, RueckmeldeAdrMax, "BlockStatRMAdrTxt");
    pruefe(b.StartupZeitFrame, b.StartupZeitTxt, 0, StartupSekundenMax, "StartupZeitTxt");
    pruefe(b.AutoZeitFrame, b.AutoZeitTxt, 0, AutoZeitMax, "AutoZeitTxt");
    return f;
}

bool Optionen_to_LNCV(const OptBlatt& b) {
    FEHLER_ORT("ZidoKonfig : Optionen_to_LNCV");
    XYZelle& z = Zelle(OptModulX, OptModulY);
    // Checking before any write makes the apply all or nothing.
    if (!Optionen_Fehler(b).isEmpty()) return false;
    // A copy of the cell, compared at the end to decide whether anything changed.
    const XYZelle vorher = z;
    // LNCVs are stored as int16_t, so values go through Unsig_to_Int first.
    auto setze = [&z](int n, int32_t v) { z.LNCV[size_t(n)] = int16_t(Unsig_to_Int(v)); };

    if (b.Autom1Frame) {
        if (b.opZugKat == 0) setze(LNCV_ZugKatFilter, 0);
        if (b.opZugKat == ZugKatNur)
            setze(LNCV_ZugKatFilter,
                  ZugKatFilter_Code(KatFilter::Nur, wert(b.ZugKat1_Txt, OptKatAnz), OptKatAnz));
        if (b.opZugKat == ZugKatAusser) setze(LNCV_ZugKatFilter, wert(b.ZugKat2_Txt, OptKatAnz));
        setze(LNCV_AbschaltMag, b.AutoAbschaltChk ? wert(b.AbschaltMag_Txt, SignalAdrMax) : 0);
    }
    if (b.Autom2Frame)
        setze(LNCV_AutoAktiv, b.optAutoAktiv == 1 ? wert(b.BlockOptSek_Txt, AutoAktivSekundenMax) +
                                                        (b.BlockOptChk ? AutoAktivSignalRot : 0)
                                                  : 0);
    if (b.Autom3Frame) setze(LNCV_Wartezeit, wert(b.WartezeitTxt, WartezeitMax));
    if (b.Autom4Frame)
        setze(LNCV_Zielbremsen,
              b.ZielbremsChk ? Zielbremsen_Code(wert(b.Zielbrems_Txt, ZielbremsProzentMax)) : 0);
    // Unticking clears the measurement; ticked without a gauge (opSpur -1), it keeps its value.
    if (b.GeschwFrame && !b.GeschwChk) setze(LNCV_GeschwMessung, 0);
    if (b.GeschwFrame && b.GeschwChk && b.opSpur >= 0)
        z.LNCV[LNCV_GeschwMessung] = Geschw_Code(b.opSpur, wert(b.Geschw_Txt, int(GeschwMax)));
    if (b.Autom5Frame) z.BlkZustMeld = b.BlkStatChk ? 1 : 0;

    // The ticks are used as 0 or 1 factors, so each adds its option bit or nothing. For example, a
    // version 2 module with boxes 0 and bb ticked gets AllgOptBetriebszustSpeichern +
    // AllgOptRueckmeldung.
    const int a0 = b.AllgOptChk[0], a1 = b.AllgOptChk[1], a2 = b.AllgOptChk[2], bb = b.BlockStatRMChk;
    const int basis = AllgOptBetriebszustSpeichern * a0 + AllgOptLocoNetStat * a1;
    // A large module on a double sensor gets no feedback bit. Articles outside every branch keep
    // their general-options LNCV as it was.
    if (istGrossModul(z.ArtNr) && z.BETR == FktEinzelsensor)
        setze(LNCV_AllgOptionen, basis + AllgOptSensorRueckmeldung * bb);
    else if (istGrossModul(z.ArtNr) && z.BETR == FktDoppelsensor)
        setze(LNCV_AllgOptionen, basis);
    else if (istGrossModul(z.ArtNr))
        setze(LNCV_AllgOptionen, basis + AllgOptRueckmeldung * bb);
    else if (istVersion2(z))
        setze(LNCV_AllgOptionen, basis + AllgOptRueckmeldung * bb + AllgOptZugKatVL2 * a2);
    else if (istKleinModul(z) || z.ArtNr == Artikel45280)
        setze(LNCV_AllgOptionen, basis);

    // Uses the cell after the writes above; schreibtRueckmeldeAdr depends only on the article,
    // version and function, which the apply never changes.
    if (schreibtRueckmeldeAdr(z, b)) setze(LNCV_BlockStatRMAdr, wert(b.BlockStatRMAdrTxt, RueckmeldeAdrMax));
    if (b.StartupZeitFrame)
        z.LNCV[LNCV_StartupZeit] = StartupZeit_Code(wert(b.StartupZeitTxt, StartupSekundenMax));
    if (b.AutoZeitFrame) setze(LNCV_AutoZeit, wert(b.AutoZeitTxt, AutoZeitMax));

    // An apply that changes nothing does not mark the project modified.
    if (z.LNCV != vorher.LNCV || z.BlkZustMeld != vorher.BlkZustMeld) Zid_geaendert();
    return true;
}

// No cell is touched; only the sheet's globals go back to their start values.
void Optionen_Zuruecksetzen() {
    OptModulX = OptModulY = 0;
    OptKatAnz = 0;
}
