// Special functions: the function bits FktCV 30+t and the option word
// OptCV 40+t of the ten special-function slots.
#include "base/fehler.h"
#include "base/globals.h"
#include "extfunc/erwcodec.h"
#include "extfunc/erwdialog.h"
#include "extfunc/erwkopie.h"

namespace {
const QString sCheck3 = QStringLiteral("Check3");
const QString sCheck2 = QStringLiteral("Check2");
const QString sOption3 = QStringLiteral("Option3");
const QString sOption4 = QStringLiteral("Option4");
const QString sOption5 = QStringLiteral("Option5");
const QString sText4 = QStringLiteral("Text4");
const QString sCmbPosition = QStringLiteral("cmbPosition");

constexpr int Zeitgesteuert = 32;
constexpr int Sekunde = 256;
constexpr int PositionsFaktor = 8192;
constexpr int ZeitdauerMax = 31; // seconds the double-sensor word holds

// The option code o (bits 0..4): direction 1 and codes above 23 are invalid.
bool gueltigerCode(int o) {
    return o >= 0 && o <= 23 && o % 4 != 1;
}

void ungueltig(int t) {
    ErwMeldung(QStringLiteral("Ungültiger Wert in LNCV 4%1.").arg(t));
}

// The buttons of a valid option code o of slot t.
void optionenWaehlen(ErwDlgModell& d, int t, int o) {
    d.waehlen(sOption3, 3 * t + (o < 8 ? 1 : o < 16 ? 0 : 2));
    ErwRichtungMomentWaehlen(d, t, o);
}

void ohneZeit(ErwDlgModell& d, int t) {
    d.c(sCheck2, t).Value = 0;
    ErwSteuer& text = d.c(sText4, t);
    text.Enabled = true;
    text.Text = QStringLiteral("-");
    text.Enabled = false;
}

void mitZeit(ErwDlgModell& d, int t, int sekunden) {
    d.c(sCheck2, t).Value = 1;
    ErwSteuer& text = d.c(sText4, t);
    text.Enabled = true;
    text.Text = QString::number(sekunden);
}

// The decode of the dialogs without positions. The single-sensor dialog
// knows only the switching option, so only the codes 0, 8 and 16 are valid
// there.
void zeitwortDekodieren(ErwDlgModell& d, int32_t v, int t, bool einzel) {
    auto gueltig = [&](int o) { return einzel ? (o == 0 || o == 8 || o == 16) : gueltigerCode(o); };
    auto waehlen = [&](int o) {
        if (einzel)
            d.waehlen(sOption3, 3 * t + (o == 0 ? 1 : o == 8 ? 0 : 2));
        else
            optionenWaehlen(d, t, o);
    };
    auto vorgabe = [&] {
        if (einzel)
            d.waehlen(sOption3, 3 * t + 1);
        else
            optionenWaehlen(d, t, 0); // the defaults are the buttons of 0
    };
    const int m = v % 256;
    int o = m;
    if (m < Zeitgesteuert) {
        ohneZeit(d, t);
    } else {
        o = m - Zeitgesteuert;
        if (o > 23) {
            ungueltig(t);
            return;
        }
        mitZeit(d, t, v / Sekunde);
    }
    if (gueltig(o)) {
        waehlen(o);
    } else {
        vorgabe();
        ungueltig(t);
    }
}

void funktionsbitsKodieren(ErwDlgModell& d, int t) {
    ErwSpeichern(30 + t, ErwTagSumme(d, sCheck3, 13 * t, 13));
}
} // namespace

void berechneCV30_39() {
    ErwDlgModell& d = erwDialog();
    for (int t = 0; t < 10; ++t) {
        const int32_t v = cvWork[size_t(30 + t)];
        if (v == 0) continue;
        if (v >= 8192) {
            ErwMeldung(QStringLiteral("Ungültiger Wert in CV %1.").arg(30 + t));
            continue;
        }
        for (int k = 0; k <= 12; ++k)
            if (v & (1 << k)) d.c(sCheck3, 13 * t + k).Value = 1;
    }
}

void berechneCV40() {
    ErwDlgModell& d = erwDialog();
    for (int t = 0; t < 10; ++t) {
        const int32_t v = cvWork[size_t(40 + t)];
        if (d.Tag == ErwDlgTagDoppel) {
            if (istPositionsModul(ErwArtNr))
                berechneCV40_49(v, t);
            else
                zeitwortDekodieren(d, v, t, false);
        } else if (d.Tag == ErwDlgTagEinzel) {
            zeitwortDekodieren(d, v, t, true);
        }
    }
}

void berechneCV40_49(int32_t v, int t) {
    ErwDlgModell& d = erwDialog();
    const int r = v % PositionsFaktor;
    const int m = v % 256;
    int o;
    // The timing shows in the size: one second plus the timing bit is 288.
    if (r >= Sekunde + Zeitgesteuert) {
        d.c(sCheck2, t).Value = 1;
        ErwSteuer& text = d.c(sText4, t);
        text.Enabled = true;
        text.Text = QString::number(r / Sekunde);
        o = m >= Zeitgesteuert ? m - Zeitgesteuert : m;
    } else {
        d.c(sCheck2, t).Value = 0;
        d.c(sText4, t).Enabled = false;
        o = r;
    }
    if (gueltigerCode(o)) {
        optionenWaehlen(d, t, o);
    } else {
        optionenWaehlen(d, t, 0); // the defaults are the buttons of 0
        d.c(sText4, t).Text = QStringLiteral("-");
        d.c(sCheck2, t).Value = 0;
        ungueltig(t);
        cvWork[size_t(40 + t)] = 0;
    }
    // A stored position 5 to 7 has no entry: none is selected, and the bits stay
    // until the slot is edited.
    const int pos = v / PositionsFaktor;
    ErwSteuer& liste = d.c(sCmbPosition, t);
    liste.ListIndex = pos < liste.List.size() ? pos : -1;
    liste.Text = liste.ListIndex >= 0 ? liste.List[liste.ListIndex] : QString();
}

void schreibeBlockstreckeCV30_39(int Index) {
    abgesichert(QStringLiteral("mod_erwFkt : schreibeBlockstreckeCV30_39"), [&] {
        FEHLER_ORT("mod_erwFkt : schreibeBlockstreckeCV30_39");
        if (Index < 0 || Index > 129) return;
        funktionsbitsKodieren(erwDialog(), Index / 13);
    });
}

void schreibeSensorCV30_39(int Index) {
    abgesichert(QStringLiteral("mod_erwFkt : schreibeSensorCV30_39"), [&] {
        FEHLER_ORT("mod_erwFkt : schreibeSensorCV30_39");
        ErwDlgModell& d = erwDialog();
        const int s = d.c(QStringLiteral("sstSensor")).Tab;
        if ((s == 0 && Index >= 0 && Index <= 64) || (s == 1 && Index >= 65 && Index <= 129))
            funktionsbitsKodieren(d, Index / 13);
    });
}

void schreibeBlockstreckeCV40_49(int /*Index*/) {
    abgesichert(QStringLiteral("mod_erwFkt : schreibeBlockstreckeCV40_49"), [&] {
        FEHLER_ORT("mod_erwFkt : schreibeBlockstreckeCV40_49");
        ErwDlgModell& d = erwDialog();
        const int t = d.c(QStringLiteral("sstSonder")).Tab;
        if (t < 0 || t > 9) return;
        const int64_t s = ErwRunden(ErwZahl(d.c(sText4, t).Text));
        const bool position = istPositionsModul(ErwArtNr);
        int64_t pos = 0;
        if (position) pos = Max(d.c(sCmbPosition, t).ListIndex, 0);
        int64_t w = ErwTagSumme(d, sOption3, 3 * t, 3) + ErwTagSumme(d, sOption4, 3 * t, 3) +
                    ErwTagSumme(d, sOption5, 2 * t, 2);
        // With positions a word of 0 seconds or more than 31 would be read
        // back as invalid and cleared: the timed part needs a real duration.
        if (d.c(sCheck2, t).Value == 1 && (!position || (s >= 1 && s <= ZeitdauerMax)))
            w += Zeitgesteuert + Sekunde * s;
        if (position) w += PositionsFaktor * pos;
        ErwSpeichern(40 + t, w);
    });
}

void schreibeSensorCV40_49(int /*Index*/) {
    abgesichert(QStringLiteral("mod_erwFkt : schreibeSensorCV40_49"), [&] {
        FEHLER_ORT("mod_erwFkt : schreibeSensorCV40_49");
        ErwDlgModell& d = erwDialog();
        const int s = d.c(QStringLiteral("sstSensor")).Tab;
        if (s < 0 || s > 1) return;
        const int f = d.c(QStringLiteral("sstFunktion"), 3 * s).Tab;
        if (f < 0 || f > 4) return;
        const int t = 5 * s + f;
        double w = ErwTagSumme(d, sOption3, 3 * t, 3);
        if (d.c(sCheck2, t).Value == 1) w = Sekunde * ErwZahl(d.c(sText4, t).Text) + w + Zeitgesteuert;
        ErwSpeichern(40 + t, ErwRunden(w));
    });
}
