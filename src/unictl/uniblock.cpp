/*
 * Moves one universal-controller block's settings between the LNCVs of its controller's main cell
 * and the block dialog's text boxes, and turns a plan pick into an address for those boxes.
 * Uni_Block_laden reads the LNCV group of the block's track input (from UniBlockBasis(GleisIDX))
 * into a UniBlockEingabe. Uni_Block_schreiben first checks every box through Uni_Block_gueltig and
 * builds both switch commands, and only then writes the group back. After writing, it tells the
 * stations through Bhf_Modul_geaendert and marks the project changed. Uni_Empfaenger_Maus_Ausw
 * runs a plan pick until a cell that Uni_Pick_nimmt accepts is clicked or the user cancels.
 */
#include "unictl/uniblock.h"

#include "automation/lncvlayout.h"
#include "automation/mausauswahl.h"
#include "base/dialoge.h"
#include "base/dlgprotokoll.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "plan/planauswahl.h"
#include "stations/bhf.h"
#include "unictl/unilncv.h"

namespace {
constexpr QChar Strich = QLatin1Char('-');
// Limit for the hidden previous-block source box, which may hold any unsigned 16-bit value loaded
// from the cell.
constexpr int Unsig16Max = 65535;
// The block automatic's options.
constexpr int OptOhneSender = 0;
constexpr int OptVorherBlock = 1;
constexpr int OptMitFahrzeit = 2;
// The report kind's options.
constexpr int OptMitZido = 0;
constexpr int OptNurRueckmeldung = 1;

QString zahl(int32_t v) {
    return QString::number(v);
}

// The value of a box known to be valid.
int lesen(const QString& text, int grenze, Lesart art = Lesart::Nachsichtig) {
    int w = 0;
    Feld_lesen(text, grenze, art, w);
    return w;
}
} // namespace

QString Uni_Halbsekunden_Text(int halbe) {
    // Half seconds as text: 5 gives "2.5", 4 gives "2".
    return QString::number(halbe / 2) + (halbe % 2 != 0 ? QStringLiteral(".5") : QString());
}

UniBlockEingabe Uni_Block_laden(int x, int y) {
    FEHLER_ORT("Uni_Block : Form_Activate");
    const XYZelle& z = Zelle(x, y);
    const XYZelle& m = Uni_Hauptzelle_von(z);
    // The values live in the main cell of the controller, at the offset of this block's track
    // input.
    const int b = UniBlockBasis(z.GleisIDX);
    // Each LNCV is read through Int_to_Unsig, the counterpart of the Unsig_to_Int used when
    // writing the source address.
    auto v = [&](int k) { return Int_to_Unsig(m.LNCV.at(size_t(b + k))); };
    UniBlockEingabe e;

    const int32_t a = v(UniBlk_Automatik);
    e.fahrzeit = Strich;
    e.quelle[0] = e.quelle[1] = Strich;
    // A value between the two markers is itself a travel time in half seconds: 7 shows "3.5", and
    // the source goes to the first box. A value above UniAutomatikVorherBlock sets no option here.
    if (a > UniAutomatikOhneSender && a < UniAutomatikVorherBlock) {
        e.automatik = OptMitFahrzeit;
        e.fahrzeit = Uni_Halbsekunden_Text(a);
        e.quelle[0] = zahl(v(UniBlk_Quelle));
    } else if (a == UniAutomatikOhneSender) {
        e.automatik = OptOhneSender;
    } else if (a == UniAutomatikVorherBlock) {
        e.automatik = OptVorherBlock;
        e.quelle[1] = zahl(v(UniBlk_Quelle));
    }

    e.sigAdr = v(UniBlk_SigAdr) >= 1 ? zahl(v(UniBlk_SigAdr)) : QString(Strich);
    // A stored 125 shows 12 in the second box, and a stored 121 shows 12 in the third, which
    // subtracts 1 before dividing.
    e.sigAdr2 = v(UniBlk_SigAdr2) > 0 ? zahl(v(UniBlk_SigAdr2) / 10) : QString(Strich);
    e.sigAdr3 = v(UniBlk_SigAdr3) > 0 ? zahl((v(UniBlk_SigAdr3) - 1) / 10) : QString(Strich);

    e.melden = v(UniBlk_MeldeAdr) != 0;
    e.meldeAdr = e.melden ? zahl(v(UniBlk_MeldeAdr)) : QString(Strich);
    // Any other stored kind sets neither option, and Uni_Block_schreiben then keeps it.
    if (v(UniBlk_Meldeart) == 1)
        e.meldeart = OptMitZido;
    else if (v(UniBlk_Meldeart) == 0)
        e.meldeart = OptNurRueckmeldung;

    e.wartezeit = Uni_Halbsekunden_Text(v(UniBlk_Wartezeit));

    e.abschalten = v(UniBlk_AbschaltMag) != 0;
    e.abschaltMag = e.abschalten ? zahl(v(UniBlk_AbschaltMag)) : QString(Strich);
    return e;
}

bool Uni_Block_gueltig(const UniBlockEingabe& e, bool mitVorherBlock) {
    const Lesart n = Lesart::Nachsichtig;
    if (!Feld_gueltig(e.sigAdr, UniMagAdrMax, n) || !Feld_gueltig(e.sigAdr2, UniMagAdrMax, n) ||
        !Feld_gueltig(e.sigAdr3, UniMagAdrMax, n) ||
        !Feld_gueltig(e.wartezeit, UniWartezeitMax, Lesart::Halbe))
        return false;
    // The report and switch-off addresses count only when their check box is ticked.
    if (e.melden && !Feld_gueltig(e.meldeAdr, UniMeldeAdrMax, n)) return false;
    if (e.abschalten && !Feld_gueltig(e.abschaltMag, UniMagAdrMax, n)) return false;
    if (e.automatik == OptMitFahrzeit)
        return Feld_gueltig(e.fahrzeit, UniFahrzeitMax, Lesart::Halbe) &&
               Feld_gueltig(e.quelle[0], UniMeldeAdrMax, n);
    // Hidden, the box holds what the opening loaded: any 16-bit value.
    if (e.automatik == OptVorherBlock)
        return Feld_gueltig(e.quelle[1], mitVorherBlock ? UniMeldeAdrMax : Unsig16Max, n);
    return true;
}

bool Uni_Block_schreiben(const UniBlockEingabe& e, int x, int y, bool mitVorherBlock) {
    FEHLER_ORT("Uni_Block : OK_But_Click");
    const XYZelle& z = Zelle(x, y);
    // A cell without a valid track input has no LNCV group: nothing is written.
    if (z.GleisIDX < 1 || z.GleisIDX > UniEingaenge) return false;
    // Every value is computed and known to fit before the first is written.
    if (!Uni_Block_gueltig(e, mitVorherBlock)) return false;
    int32_t automatik = UniAutomatikOhneSender, quelle = 0;
    if (e.automatik == OptVorherBlock) {
        automatik = UniAutomatikVorherBlock;
        quelle = lesen(e.quelle[1], mitVorherBlock ? UniMeldeAdrMax : Unsig16Max);
    } else if (e.automatik == OptMitFahrzeit) {
        automatik = lesen(e.fahrzeit, UniFahrzeitMax, Lesart::Halbe);
        quelle = lesen(e.quelle[0], UniMeldeAdrMax);
    }
    int16_t sig2 = 0, sig3 = 0;
    // A switch command that cannot be formed returns before any LNCV is changed.
    if (!Schaltbefehl_bilden(lesen(e.sigAdr2, UniMagAdrMax), ZustandRot, sig2) ||
        !Schaltbefehl_bilden(lesen(e.sigAdr3, UniMagAdrMax), ZustandGruen, sig3))
        return false;

    XYZelle& m = Uni_Hauptzelle_von(z);
    const int b = UniBlockBasis(z.GleisIDX);
    auto lncv = [&](int k) -> int16_t& { return m.LNCV.at(size_t(b + k)); };
    lncv(UniBlk_Automatik) = int16_t(automatik);
    // A source up to 65535 fits the signed 16-bit LNCV through Unsig_to_Int.
    lncv(UniBlk_Quelle) = int16_t(Unsig_to_Int(quelle));
    lncv(UniBlk_SigAdr) = int16_t(lesen(e.sigAdr, UniMagAdrMax));
    lncv(UniBlk_SigAdr2) = sig2;
    lncv(UniBlk_SigAdr3) = sig3;
    // An unticked box writes 0, which Uni_Block_laden reads back as unticked.
    lncv(UniBlk_MeldeAdr) = e.melden ? int16_t(lesen(e.meldeAdr, UniMeldeAdrMax)) : int16_t(0);
    // Neither option chosen (a stored kind the dialog does not know): kept.
    if (e.meldeart == OptMitZido)
        lncv(UniBlk_Meldeart) = 1;
    else if (e.meldeart == OptNurRueckmeldung)
        lncv(UniBlk_Meldeart) = 0;
    lncv(UniBlk_Wartezeit) = int16_t(lesen(e.wartezeit, UniWartezeitMax, Lesart::Halbe));
    lncv(UniBlk_AbschaltMag) = e.abschalten ? int16_t(lesen(e.abschaltMag, UniMagAdrMax)) : int16_t(0);
    // The block's report address is what a station that has the block as a
    // track writes into its manager.
    Bhf_Modul_geaendert(x, y);
    Geaendert = 1;
    emit notifier().projektGeaendert();
    return true;
}

std::optional<int> Uni_Pickwert(int x, int y) {
    const XYZelle& z = Zelle(x, y);
    const int art = Zellen_Elementart(x, y);
    if (istEmpfaengerOderSensorElement(art)) {
        // Status 0 or 1 gives the cell's own module address, and status 2 the report address held
        // by its linked cell. Any other status gives nothing.
        if (z.SenStat == 0 || z.SenStat == 1) return Int_to_Unsig(z.LNCV[LNCV_Moduladresse]);
        if (z.SenStat == 2) return Int_to_Unsig(Zelle(z.SenX, z.SenY).LNCV[LNCV_BlockStatRMAdr]);
        return std::nullopt;
    }
    // A block cell gives its report address.
    if (istUniBlockElement(art)) return Uni_Meldeadresse(z);
    return std::nullopt;
}

bool Uni_Pick_nimmt(int x, int y) {
    // Only module elements that have an article number are taken.
    return istModulElement(Zellen_Elementart(x, y)) && Zelle(x, y).ArtNr != 0;
}

std::optional<int> Uni_Empfaenger_Maus_Ausw() {
    FEHLER_ORT("Uni_Block : AuswZido_But_Click");
    PlanAuswahl pick;
    // If the plan does not accept the pick, there is no value.
    if (!pick.angenommen()) return std::nullopt;
    // A click on a cell that is not taken asks whether to cancel; otherwise the pick waits for the
    // next click.
    while (pick.warten()) {
        const int x = MausAuswX, y = MausAuswY;
        if (Uni_Pick_nimmt(x, y)) return Uni_Pickwert(x, y);
        if (pick.abbrechenFragen()) return std::nullopt;
    }
    return std::nullopt;
}
