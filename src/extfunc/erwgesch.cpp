// Speed: the speed value GeschwCV 60+t and the option word OptCV 70+t of
// the ten speed slots.
#include "base/fehler.h"
#include "extfunc/erwcodec.h"
#include "extfunc/erwdialog.h"
#include "extfunc/erwkopie.h"

namespace {
const QString sOption4 = QStringLiteral("Option4");
const QString sOption5 = QStringLiteral("Option5");
const QString sOption6 = QStringLiteral("Option6");
const QString sText3 = QStringLiteral("Text3");

// Accepts option words 0 to 23 whose remainder by 4 is not 1: 0, 2, 3, 4 and 8 pass, while 1, 5,
// 13 and 24 fail.
bool gueltigesWort(int32_t v) {
    return v >= 0 && v <= 23 && v % 4 != 1;
}

// Steps 2 to 4 of both encoders: the speed value within the range of the
// selected unit; returns the unit's Tag (0 when none is selected).
int64_t geschwKodieren(ErwDlgModell& d, int t) {
    // Slot t's speed box is Text3 element 3t+2, so slot 4 reads Text3(14); its unit buttons are
    // Option6 3t to 3t+2.
    const int64_t s = ErwRunden(ErwZahl(d.c(sText3, 3 * t + 2).Text));
    int64_t einheit = 0;
    for (int k = 0; k < 3; ++k) {
        if (!d.gewaehlt(sOption6, 3 * t + k)) continue;
        // The first unit button adds nothing to the word, since its Tag is not read; the other two
        // give their Tag. The speed is stored only when it lies within the limit of the chosen
        // unit; otherwise CV 60+t keeps its value.
        if (k > 0) einheit = ErwRunden(ErwZahl(d.c(sOption6, 3 * t + k).Tag));
        if (s >= 0 && s <= ErwGeschwMax[k]) ErwSpeichern(60 + t, s);
    }
    return einheit;
}
} // namespace

void berechneCV60_69() {
    ErwDlgModell& d = erwDialog();
    if (d.Tag != ErwDlgTagDoppel && d.Tag != ErwDlgTagEinzel) return;
    for (int t = 0; t < 10; ++t)
        d.c(sText3, 3 * t + 2).Text = QString::number(cvWork[size_t(60 + t)]);
}

void berechneCV70_79(int t) {
    ErwDlgModell& d = erwDialog();
    const int32_t v = cvWork[size_t(70 + t)];
    const int p = 10 + t;
    if (d.Tag == ErwDlgTagDoppel) {
        const int32_t w = gueltigesWort(v) ? v : 0;
        // An invalid word is put right silently; OK hands the 0 on.
        cvWork[size_t(70 + t)] = w;
        // Words 0..7, 8..15 and 16..23 select the unit buttons 3t, 3t+1 and 3t+2, so a word of 18
        // selects Option6(3t+2).
        d.waehlen(sOption6, 3 * t + w / 8);
        ErwRichtungMomentWaehlen(d, p, w);
    } else if (d.Tag == ErwDlgTagEinzel) {
        // The single-sensor dialog accepts only 0, 8 and 16; anything else is set to 0 in the
        // working copy and selects the first unit.
        if (v == 0 || v == 8 || v == 16) {
            d.waehlen(sOption6, 3 * t + v / 8);
        } else {
            cvWork[size_t(70 + t)] = 0;
            d.waehlen(sOption6, 3 * t);
        }
    }
}

void schreibeBlockstrecke60_79(int /*Index*/) {
    abgesichert(QStringLiteral("mod_erwFkt : schreibeBlockstrecke60_79"), [&] {
        FEHLER_ORT("mod_erwFkt : schreibeBlockstrecke60_79");
        ErwDlgModell& d = erwDialog();
        const int t = d.c(QStringLiteral("sstGesch")).Tab;
        if (t < 0 || t > 9) return;
        const int p = 10 + t;
        // The option buttons are placed by p = 10+t, so slot 0 sums Option4 30..32 and Option5
        // 20..21.
        const int64_t w =
            geschwKodieren(d, t) + ErwTagSumme(d, sOption4, 3 * p, 3) + ErwTagSumme(d, sOption5, 2 * p, 2);
        ErwSpeichern(70 + t, w);
    });
}

void schreibeSensor60_79(int /*Index*/) {
    abgesichert(QStringLiteral("mod_erwFkt : schreibeSensor60_79"), [&] {
        FEHLER_ORT("mod_erwFkt : schreibeSensor60_79");
        ErwDlgModell& d = erwDialog();
        const int s = d.c(QStringLiteral("sstSensor")).Tab;
        if (s < 0 || s > 1) return;
        if (d.c(QStringLiteral("sstSoGeMa"), s).Tab != 1) return;
        const int f = d.c(QStringLiteral("sstFunktion"), 3 * s + 1).Tab;
        if (f < 0 || f > 4) return;
        // Sensor tab s and function tab f give slot 5s+f, so sensor 1 with function 3 writes CVs
        // 68 and 78; here the option word holds only the unit Tag.
        const int t = 5 * s + f;
        ErwSpeichern(70 + t, geschwKodieren(d, t));
    });
}
