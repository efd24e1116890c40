// Wait times: the address WarteAdrCV 110+t and the time WartezeitCV 120+t of
// the eight wait slots (double-sensor dialog only).
#include "base/dialoge.h"
#include "base/fehler.h"
#include "extfunc/erwcodec.h"
#include "extfunc/erwdialog.h"
#include "extfunc/erwkopie.h"

namespace {
const QString sFrame16 = QStringLiteral("Frame16");
const QString sChk = QStringLiteral("chkWartezeit");
const QString sOpt = QStringLiteral("optWartezeit");
const QString sAdr = QStringLiteral("txtWarteadr");
const QString sZeit = QStringLiteral("txtWartezeit");
const QString sCmbKat = QStringLiteral("cmbKat");

constexpr int WartezeitMin = 1;
constexpr int WartezeitMax = 255;

bool istDoppelDialog(const ErwDlgModell& d) {
    // Reads the Tag as a number; 3 is the double-sensor dialog.
    return ErwZahl(d.Tag) == 3;
}

void inBenutzung(ErwDlgModell& d, int i) {
    d.c(sFrame16, i).Visible = true;
    d.c(sChk, i).Value = 1;
}
} // namespace

void berechneCV110_117() {
    ErwDlgModell& d = erwDialog();
    if (!istDoppelDialog(d)) return;
    for (int t = 0; t < 8; ++t) {
        const int i = 110 + t;
        const int32_t v = cvWork[size_t(i)];
        // A value of 0 marks the slot unused: the frame is hidden, the check box cleared and the
        // address dashed, while the buttons stay as they are.
        if (v == 0) {
            d.c(sFrame16, i).Visible = false;
            d.c(sChk, i).Value = 0;
            d.c(sAdr, i).Text = QStringLiteral("-");
            continue;
        }
        inBenutzung(d, i);
        // Up to 19999 the value is an address and selects button i, and 20000 selects button
        // i+5000. Above that, v-20000 is a train category k.
        if (v <= 19999) {
            d.waehlen(sOpt, i);
            d.c(sAdr, i).Text = QString::number(v);
        } else if (v == 20000) {
            d.waehlen(sOpt, i + 5000);
        } else {
            const int k = v - 20000;
            if (k > ErwKatAnz) {
                // A category the module does not know: the slot shows in use,
                // with no address chosen, and the value stays.
                for (int j = 0; j <= 5; ++j)
                    d.abwaehlen(sOpt, i + 1000 * j);
            } else if (ErwKatAnz == 15) {
                // With fifteen categories, the single button i+1000 stands for all of them and
                // cmbKat i-80 shows k-1, so CV 113 holding 20012 selects cmbKat(33) entry 11. With
                // four, k picks button i+1000k, so 20003 selects i+3000.
                d.waehlen(sOpt, i + 1000);
                d.c(sCmbKat, i - 80).ListIndex = k - 1;
            } else {
                d.waehlen(sOpt, i + 1000 * k);
            }
        }
    }
}

void berechneCV120_127() {
    ErwDlgModell& d = erwDialog();
    if (!istDoppelDialog(d)) return;
    for (int t = 0; t < 8; ++t) {
        const int i = 120 + t;
        const int32_t v = cvWork[size_t(i)];
        // Only a positive time is shown. It also marks wait slot i-10 in use, so a time alone
        // shows its address frame.
        if (v <= 0) continue;
        inBenutzung(d, i - 10);
        d.c(sZeit, i).Text = QString::number(v);
    }
}

void schreibeCV110_117(int Index) {
    abgesichert(QStringLiteral("mod_erwFkt : schreibeCV110_117"), [&] {
        FEHLER_ORT("mod_erwFkt : schreibeCV110_117");
        if (Index < 110 || Index > 117) wirfIndex();
        // The address is stored rounded as typed; no limit is checked here.
        ErwSpeichern(Index, ErwRunden(ErwZahl(erwDialog().c(sAdr, Index).Text)));
    });
}

void schreibeCV120_127(int Index) {
    abgesichert(QStringLiteral("mod_erwFkt : schreibeCV120_127"), [&] {
        FEHLER_ORT("mod_erwFkt : schreibeCV120_127");
        if (Index < 120 || Index > 127) wirfIndex();
        ErwSteuer& box = erwDialog().c(sZeit, Index);
        const double v = ErwZahl(box.Text);
        // Times outside 1..255, such as 300 or 0, set the working copy to 0 directly, leave a
        // selected dash in the box and store nothing through ErwSpeichern.
        if (v > WartezeitMax || v < WartezeitMin) {
            ErwMeldung(
                QStringLiteral("Der von Hand programmierte Wert entspricht nicht dem Wertebereich.\r\n\r\n"
                               "Der Wert der LNCV ") +
                QString::number(Index) + QStringLiteral(" wird von ") + box.Text +
                QStringLiteral(" geändert in 0."));
            cvWork[size_t(Index)] = 0;
            box.Text = QStringLiteral("-");
            box.SelStart = 0;
            box.SelLength = int(box.Text.size());
            return;
        }
        ErwSpeichern(Index, ErwRunden(v));
    });
}
