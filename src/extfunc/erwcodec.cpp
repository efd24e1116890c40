/*
 * Converts the address CVs between the working array cvWork and the open dialog's model, and runs
 * the whole decoding pass. Decoders read cvWork and set the Value, Text, ListIndex and Visible of
 * controls they look up by name and index through erwDialog(). Encoders read the tab strips to
 * find the slot being edited. They take the value from the chosen option's Tag, the typed number
 * or the category list, and hand it to ErwSpeichern, which stores only 0..65535. fill_zido wraps
 * every decoder in abgesichert under its own location text.
 */
#include "extfunc/erwcodec.h"

#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/zahlen.h"
#include "extfunc/erwdialog.h"
#include "extfunc/erwkopie.h"

#include <cmath>

double ErwZahl(const QString& text) {
    return Zahlwert(text);
}

// Clamping to ±1e12 keeps the int64 conversion defined, and NaN or infinity become 1e12, which
// ErwSpeichern then refuses. Under the default rounding mode nearbyint rounds halves to even, so
// 2.5 gives 2 and 3.5 gives 4.
int64_t ErwRunden(double v) {
    // Far outside any field: keep it far outside instead of overflowing.
    if (!std::isfinite(v) || v > 1e12) return int64_t(1e12);
    if (v < -1e12) return int64_t(-1e12);
    return int64_t(std::nearbyint(v));
}

void ErwMeldung(const QString& text) {
    MsgBox(text, vbCritical | vbOKOnly, QStringLiteral("Kalvor"));
}

// cvWork.at checks cv and throws std::out_of_range for an index outside the array. A refused value
// leaves cvWork unchanged, and the callers in this file do not look at the result.
bool ErwSpeichern(int cv, int64_t v) {
    if (v < 0 || v > 65535) return false;
    cvWork.at(size_t(cv)) = int32_t(v);
    return true;
}

// Only controls whose Value is exactly 1 count, each Tag parsed and rounded; for example Check3 f0
// and f3 checked (Tags "1" and "8") give 9. c() fails for a missing index, so all anzahl controls
// must exist.
int64_t ErwTagSumme(const ErwDlgModell& d, const QString& name, int basis, int anzahl) {
    int64_t summe = 0;
    for (int k = 0; k < anzahl; ++k)
        if (d.c(name, basis + k).Value == 1) summe += ErwRunden(ErwZahl(d.c(name, basis + k).Tag));
    return summe;
}

// Bits 0..1 pick the direction: 0 selects Option4(3p), 2 selects 3p+1, and 1 or 3 select 3p+2; bit
// 2 picks the moment. Example w = 6: r = 2 gives Option4(3p+1) "S1 nach S2", and bit 2 set gives
// Option5(2p+1).
void ErwRichtungMomentWaehlen(ErwDlgModell& d, int p, int32_t w) {
    const int r = w % 4;
    d.waehlen(QStringLiteral("Option4"), 3 * p + (r == 0 ? 0 : r == 2 ? 1 : 2));
    d.waehlen(QStringLiteral("Option5"), 2 * p + ((w & 4) ? 1 : 0));
}

namespace {
const QString sCheck1 = QStringLiteral("Check1");
const QString sFrame16 = QStringLiteral("Frame16");
const QString sOption1 = QStringLiteral("Option1");
const QString sText1 = QStringLiteral("Text1");
const QString sCmbKat = QStringLiteral("cmbKat");
const QString sCmbPosition = QStringLiteral("cmbPosition");
const QString sCmdErklaerung = QStringLiteral("cmdErklaerung");

// Accepts a loco address 1..9999, or 20000..20015: the Tag 20000 of "all locomotives" plus
// categories 1..15.
bool gueltigeLokadresse(int32_t v) {
    return (v >= 1 && v <= 9999) || (v >= 20000 && v <= 20015);
}

// One address decoder: CV cvBasis + t on page pBasis + t; the special
// functions also show or hide the position controls, which only the
// double-sensor dialog has.
void adressenDekodieren(int cvBasis, int pBasis, bool mitPosition) {
    ErwDlgModell& d = erwDialog();
    // Position controls are touched only for the double-sensor dialog with a positions module, so
    // the sensor dialog's missing cmbPosition and cmdErklaerung are never looked up.
    const bool position = mitPosition && d.Tag == ErwDlgTagDoppel && istPositionsModul(ErwArtNr);
    for (int t = 0; t < 10; ++t) {
        const int p = pBasis + t;
        const int32_t v = cvWork[size_t(cvBasis + t)];
        // Any other value, including 0, clears the slot: the box is unchecked, Text1 shows "-" and
        // the frame is hidden.
        if (!gueltigeLokadresse(v)) {
            d.c(sCheck1, p).Value = 0;
            d.c(sText1, p).Text = QStringLiteral("-");
            d.c(sFrame16, p).Visible = false;
            if (position) {
                d.c(sCmbPosition, t).Visible = false;
                d.c(sCmdErklaerung, t).Visible = false;
            }
            continue;
        }
        d.c(sCheck1, p).Value = 1;
        d.c(sFrame16, p).Visible = true;
        if (position) {
            d.c(sCmbPosition, t).Visible = true;
            d.c(sCmdErklaerung, t).Visible = true;
        }
        // Example: v = 20007 with 15 categories selects Option1(6p+1) and list index 6. Without 15
        // categories, v = 20003 selects Option1(6p+3), "Zugkategorie 3".
        if (v <= 9999) {
            d.waehlen(sOption1, 6 * p + 5);
            d.c(sText1, p).Text = QString::number(v);
        } else if (ErwKatAnz == 15) {
            if (v == 20000) {
                d.waehlen(sOption1, 6 * p);
                d.c(sCmbKat, p).ListIndex = -1;
            } else {
                d.waehlen(sOption1, 6 * p + 1);
                d.c(sCmbKat, p).ListIndex = v - 20001;
            }
        } else if (v <= 20004) {
            d.waehlen(sOption1, 6 * p + v - 20000);
            d.c(sText1, p).Text = QStringLiteral("-");
        } else {
            // A category this module does not know: only the box shows it.
            d.c(sCheck1, p).Value = 0;
        }
    }
}

// Stores the address choice `Index` of page p of group g into AdrCV
// 20 + 30g + t; qErster is the first page of the pages the dialog shows for
// this group (and sensor), anzahl their number.
void adresseKodieren(int Index, int g, int t, int qErster, int anzahl) {
    ErwDlgModell& d = erwDialog();
    const int p = 10 * g + t;
    const int ziel = 20 + 30 * g + t;
    // The option index carries its page (6q+k), so each shown page's "Lok:" option is tested; a
    // match stores the rounded number typed in Text1 of page p.
    for (int q = qErster; q < qErster + anzahl; ++q)
        if (Index == 6 * q + 5) {
            ErwSpeichern(ziel, ErwRunden(ErwZahl(d.c(sText1, p).Text)));
            return;
        }
    // In 15-category mode a category option stores 20000 + list index + 1, so index 6 gives 20007
    // and an empty list (-1) gives 20000.
    if (ErwKatAnz == 15)
        for (int q = qErster; q < qErster + anzahl; ++q)
            if (Index == 6 * q + 1) {
                ErwSpeichern(ziel, 20000 + d.c(sCmbKat, p).ListIndex + 1);
                return;
            }
    // Every other option stores its own Tag, for example Option1(6q+3) stores 20003.
    ErwSpeichern(ziel, ErwRunden(ErwZahl(d.c(sOption1, Index).Tag)));
}

// Sets FEHLER_ORT to the same location text before f runs inside abgesichert.
template <typename F> void decoder(const char* ort, F f) {
    abgesichert(QString::fromUtf8(ort), [&] {
        FEHLER_ORT(ort);
        f();
    });
}
} // namespace

void berechneCV20_29() {
    adressenDekodieren(20, 0, true);
}
void berechneCV50_59() {
    adressenDekodieren(50, 10, false);
}
void berechneCV80_89() {
    adressenDekodieren(80, 20, false);
}

// 4499 of version 2 is tested before the general 4499 case. Any article outside these cases
// returns before the dialog is touched.
void fill_zido() {
    bool warten = false;
    // 4499 of version 2 offers the wait tab and stores its edits: it shows
    // them too.
    if (ErwArtNr == Artikel4499 && ErwVersion == 2)
        warten = true;
    else if (ErwArtNr == Artikel45260 || ErwArtNr == Artikel4499)
        warten = false;
    else if (hatErwWartegruppe(ErwArtNr))
        warten = true;
    else
        return;
    // With no dialog or an unknown Tag nothing is filled, and no error is raised as erwDialog()
    // would.
    if (!ErwDialog || (ErwDialog->Tag != ErwDlgTagDoppel && ErwDialog->Tag != ErwDlgTagEinzel)) return;
    decoder("mod_erwFkt : berechneCV20_29", berechneCV20_29);
    decoder("mod_erwFkt : berechneCV30_39", berechneCV30_39);
    decoder("mod_erwFkt : berechneCV40", berechneCV40);
    decoder("mod_erwFkt : berechneCV50_59", berechneCV50_59);
    decoder("mod_erwFkt : berechneCV60_69", berechneCV60_69);
    static const char* const orte70[] = {"mod_erwFkt : berechneCV70", "mod_erwFkt : berechneCV71",
                                         "mod_erwFkt : berechneCV72", "mod_erwFkt : berechneCV73",
                                         "mod_erwFkt : berechneCV74", "mod_erwFkt : berechneCV75",
                                         "mod_erwFkt : berechneCV76", "mod_erwFkt : berechneCV77",
                                         "mod_erwFkt : berechneCV78", "mod_erwFkt : berechneCV79"};
    // Each slot decoder gets its own location text, so CV 73 is reported as berechneCV73.
    for (int t = 0; t < 10; ++t)
        decoder(orte70[t], [t] { berechneCV70_79(t); });
    decoder("mod_erwFkt : berechneCV80_89", berechneCV80_89);
    decoder("mod_erwFkt : berechneBlo2_90_99", berechneBlo2_90_99);
    static const char* const orte100[] = {"mod_erwFkt : berechneCV100", "mod_erwFkt : berechneCV101",
                                          "mod_erwFkt : berechneCV102", "mod_erwFkt : berechneCV103",
                                          "mod_erwFkt : berechneCV104", "mod_erwFkt : berechneCV105",
                                          "mod_erwFkt : berechneCV106", "mod_erwFkt : berechneCV107",
                                          "mod_erwFkt : berechneCV108", "mod_erwFkt : berechneCV109"};
    for (int t = 0; t < 10; ++t)
        decoder(orte100[t], [t] { berechneCV100_109(t); });
    // CV 110..127 are decoded only when the article has the wait tab.
    if (warten) {
        decoder("mod_erwFkt : berechneCV110_117", berechneCV110_117);
        decoder("mod_erwFkt : berechneCV120_127", berechneCV120_127);
    }
}

// sstMain gives the group g (0 special functions, 1 speed, 2 accessories), and that group's strip
// gives slot t: page 10g+t, CV 20+30g+t. Example g = 1, t = 4 gives page 14, CV 54. Tab 3 (waits)
// stores only in 15-category mode, and out-of-range tabs store nothing.
void schreibeBlockstreckeADR(int Index) {
    abgesichert(QStringLiteral("mod_erwFkt : schreibeBlockstreckeADR"), [&] {
        FEHLER_ORT("mod_erwFkt : schreibeBlockstreckeADR");
        ErwDlgModell& d = erwDialog();
        const int g = d.c(QStringLiteral("sstMain")).Tab;
        static const QString streifen[] = {QStringLiteral("sstSonder"), QStringLiteral("sstGesch"),
                                           QStringLiteral("sstMagnet")};
        if (g >= 0 && g <= 2) {
            const int t = d.c(streifen[g]).Tab;
            if (t < 0 || t > 9) return;
            adresseKodieren(Index, g, t, 10 * g, 10);
        } else if (g == 3 && ErwKatAnz == 15) {
            const int w = d.c(QStringLiteral("sstWarte")).Tab;
            if (w < 0 || w > 7) return;
            ErwSpeichern(110 + w, 20000 + d.c(sCmbKat, 30 + w).ListIndex + 1);
        }
    });
}

// Three nested tabs pick sensor s, group g and function f; the slot is 5s+f among five pages from
// 10g+5s. Example s = 1, g = 2, f = 3 gives slot 8, page 28, CV 88.
void schreibeSensorADR(int Index) {
    abgesichert(QStringLiteral("mod_erwFkt : schreibeSensorADR"), [&] {
        FEHLER_ORT("mod_erwFkt : schreibeSensorADR");
        ErwDlgModell& d = erwDialog();
        const int s = d.c(QStringLiteral("sstSensor")).Tab;
        if (s < 0 || s > 1) return;
        const int g = d.c(QStringLiteral("sstSoGeMa"), s).Tab;
        if (g < 0 || g > 2) return;
        const int f = d.c(QStringLiteral("sstFunktion"), 3 * s + g).Tab;
        if (f < 0 || f > 4) return;
        adresseKodieren(Index, g, 5 * s + f, 10 * g + 5 * s, 5);
    });
}
