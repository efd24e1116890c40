/*
 * Reads, checks and writes a universal controller's basic settings in the LNCV array of its main
 * cell. Uni_Grundeinst_laden turns the stored words into box texts, and Uni_Grundeinst_gueltig
 * judges those texts. Uni_Grundeinst_schreiben runs the same check before it touches the cell, so
 * an invalid entry leaves every word as it was. The short-circuit word holds three cases in one
 * value: the "nothing" value, the STOP value, or an accessory address.
 */
#include "unictl/unigrundeinst.h"

#include "base/dlgprotokoll.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "stations/bhf.h"
#include "unictl/uniblock.h"
#include "unictl/unilncv.h"

namespace {
constexpr int OptKeins = 0;
constexpr int OptStop = 1;
constexpr int OptMagArt = 2;

// Callers pass only texts that Uni_Grundeinst_gueltig has already accepted, with the same limit
// and reading, so the returned value is within range.
int lesen(const QString& text, int grenze, Lesart art = Lesart::Nachsichtig) {
    int w = 0;
    Feld_lesen(text, grenze, art, w);
    return w;
}
} // namespace

UniGrundeinstEingabe Uni_Grundeinst_laden(int hx, int hy) {
    FEHLER_ORT("Uni_Grundeinst : Form_Activate");
    const XYZelle& m = Zelle(hx, hy);
    auto v = [&](int n) { return Int_to_Unsig(m.LNCV[size_t(n)]); };
    UniGrundeinstEingabe e;
    e.startupZeit = Uni_Halbsekunden_Text(v(UniLNCV_StartupZeit));
    e.clrZust = QString::number(v(UniLNCV_ClrZustand));
    e.stellzeit = QString::number(v(UniLNCV_Stellzeit));
    e.pwrOffAdr = QStringLiteral("-");
    // Any value other than the two marker values is taken as the accessory address. For example, a
    // stored 300 gives option 2 and the box "300", while the other two cases leave the box at "-".
    const int32_t ks = v(UniLNCV_Kurzschluss);
    if (ks == UniKurzschlussKeins) {
        e.kurzschluss = OptKeins;
    } else if (ks == UniKurzschlussStop) {
        e.kurzschluss = OptStop;
    } else {
        e.kurzschluss = OptMagArt;
        e.pwrOffAdr = QString::number(ks);
    }
    return e;
}

bool Uni_Grundeinst_gueltig(const UniGrundeinstEingabe& e) {
    const Lesart n = Lesart::Nachsichtig;
    if (!Feld_gueltig(e.startupZeit, UniStartupZeitMax, Lesart::Halbe) ||
        !Feld_gueltig(e.clrZust, UniMagAdrMax, n) || !Feld_gueltig(e.stellzeit, UniStellzeitMax, n))
        return false;
    // The accessory box is judged only with option 2, so its "-" under options 0 and 1 never makes
    // the entries invalid.
    return e.kurzschluss != OptMagArt || Feld_gueltig(e.pwrOffAdr, UniMagAdrMax, n);
}

bool Uni_Grundeinst_schreiben(const UniGrundeinstEingabe& e, int hx, int hy) {
    FEHLER_ORT("Uni_Grundeinst : OK_But_Click");
    if (!Uni_Grundeinst_gueltig(e)) return false;
    XYZelle& m = Zelle(hx, hy);
    m.LNCV[UniLNCV_StartupZeit] = int16_t(lesen(e.startupZeit, UniStartupZeitMax, Lesart::Halbe));
    m.LNCV[UniLNCV_ClrZustand] = int16_t(lesen(e.clrZust, UniMagAdrMax));
    m.LNCV[UniLNCV_Stellzeit] = int16_t(lesen(e.stellzeit, UniStellzeitMax));
    // With kurzschluss at -1 no branch matches, and word 5 keeps its stored value.
    if (e.kurzschluss == OptKeins)
        m.LNCV[UniLNCV_Kurzschluss] = UniKurzschlussKeins;
    else if (e.kurzschluss == OptStop)
        m.LNCV[UniLNCV_Kurzschluss] = UniKurzschlussStop;
    else if (e.kurzschluss == OptMagArt)
        m.LNCV[UniLNCV_Kurzschluss] = int16_t(lesen(e.pwrOffAdr, UniMagAdrMax));
    Bhf_Modul_geaendert(hx, hy);
    Geaendert = 1;
    emit notifier().projektGeaendert();
    return true;
}
