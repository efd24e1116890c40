// The activation of the two dialogs on their model: layout by article and
// version, then the fill from the working copy.
#include "automation/lncvlayout.h"
#include "extfunc/erwcodec.h"
#include "extfunc/erwdialog.h"
#include "extfunc/erwkopie.h"

namespace {
const QString sOption1 = QStringLiteral("Option1");
const QString sCmbKat = QStringLiteral("cmbKat");

// Vier shows options 2 to 4 of every page and hides every category list. Fuenfzehn hides those
// options, relabels option 1 and moves option 5 and Text1. Unveraendert leaves the category
// controls alone.
enum class Kategorien { Unveraendert, Vier, Fuenfzehn };

// What layoutBestimmen picks and layoutAnwenden applies; a field left at its default
// (Unveraendert, false, -1) leaves its controls untouched.
struct Layout {
    Kategorien kategorien = Kategorien::Unveraendert;
    bool listenVerschoben = false;
    bool ohneKmh = false;
    int warteTab = -1; // -1 unchanged, 0 not offered, 1 offered
    int position = -1; // -1 unchanged, 0 hidden, 1 shown
};

// The layout tables of both dialogs; the category choice follows the same
// rule as ErwKatAnz.
Layout layoutBestimmen(bool doppel) {
    Layout l;
    const int32_t a = ErwArtNr, v = ErwVersion;
    const bool fuenfzehn = ErwFuenfzehnKategorien(a, v, cvOrig[LNCV_AllgOptionen]);
    if (istErwGrossModul(a) || a == Artikel45270) {
        l.listenVerschoben = true;
        if (doppel) {
            l.warteTab = 1;
            l.position = 0;
        }
        // Only versions 0 to 2 get a category choice; later versions keep the category controls as
        // they are.
        if (v == 0 || v == 1 || v == 2) {
            l.kategorien = fuenfzehn ? Kategorien::Fuenfzehn : Kategorien::Vier;
            l.ohneKmh = fuenfzehn && v == 0;
        }
    } else if (a == Artikel45260 || (doppel && a == Artikel45280)) {
        l.kategorien = Kategorien::Vier;
        if (doppel) {
            l.warteTab = 0;
            l.position = 0;
        }
    } else if (a == Artikel4499 && (v == 1 || v == 2)) {
        l.kategorien = Kategorien::Vier;
        if (doppel) {
            l.warteTab = v == 2 ? 1 : 0;
            // Nothing stores a position for this article: the lists would
            // offer a choice that is lost.
            l.position = 0;
        }
    }
    return l;
}

void layoutAnwenden(ErwDlgModell& d, const Layout& l, bool doppel) {
    // The double dialog has eight lists beyond the 30 pages, indices 30 to 37, which belong to its
    // wait slots.
    const int listen = doppel ? 38 : 30;
    if (l.listenVerschoben)
        for (int i = 0; i < listen; ++i) {
            ErwSteuer& k = d.c(sCmbKat, i);
            k.Left = 3540;
            k.Top = 210;
            k.Width = 735;
        }
    if (l.kategorien == Kategorien::Vier) {
        // Option1 has six buttons per page p, at 6 * p + k; here k = 2 to 4 are shown, which for
        // page 3 are 20 to 22.
        for (int p = 0; p < 30; ++p)
            for (int k = 2; k <= 4; ++k)
                d.c(sOption1, 6 * p + k).Visible = true;
        for (int i = 0; i < listen; ++i)
            d.c(sCmbKat, i).Visible = false;
    } else if (l.kategorien == Kategorien::Fuenfzehn) {
        for (int p = 0; p < 30; ++p) {
            d.c(sOption1, 6 * p + 1).Caption = QStringLiteral("Zugkaterorie: ");
            for (int k = 2; k <= 4; ++k)
                d.c(sOption1, 6 * p + k).Visible = false;
            d.c(sOption1, 6 * p + 5).Left = 4600;
            d.c(QStringLiteral("Text1"), p).Left = 5400;
        }
        if (doppel)
            for (int t = 0; t < 8; ++t) {
                for (int j = 2; j <= 4; ++j)
                    d.c(QStringLiteral("optWartezeit"), 110 + t + 1000 * j).Visible = false;
                d.c(QStringLiteral("optWartezeit"), 110 + t).Left = 4600;
                d.c(QStringLiteral("txtWarteadr"), 110 + t).Left = 5400;
            }
    }
    if (l.ohneKmh)
        for (int t = 0; t < 10; ++t)
            d.c(QStringLiteral("Option6"), 3 * t + 2).Visible = false;
    // Only the fourth tab of sstMain changes: enabled for 1, disabled for 0.
    if (l.warteTab >= 0) d.c(QStringLiteral("sstMain")).TabEnabled.at(3) = l.warteTab == 1;
    if (l.position >= 0)
        for (int t = 0; t < 10; ++t) {
            d.c(QStringLiteral("cmbPosition"), t).Visible = l.position == 1;
            d.c(QStringLiteral("cmdErklaerung"), t).Visible = l.position == 1;
        }
}
} // namespace

void Erw_aktivieren(ErwDlgModell& d) {
    const bool doppel = d.Tag == ErwDlgTagDoppel;
    // Cleared first so that cmbKat_Click, which returns at once while this is false, writes
    // nothing back while the lists are refilled, laid out and filled by fill_zido.
    d.AktivierungFertig = false;
    ErwDialog = &d;
    d.Caption = QStringLiteral("Modul(%1) SW(%2)").arg(ErwArtNr).arg(ErwVersion);
    const int listen = doppel ? 38 : 30;
    // Every list gets all fifteen category texts before the layout decides whether the list is
    // shown.
    for (int i = 0; i < listen; ++i) {
        ErwSteuer& k = d.c(sCmbKat, i);
        k.List.clear();
        for (int n = 1; n <= 15; ++n)
            k.List << ErwKategorieText(n);
        k.ListIndex = 0;
    }
    layoutAnwenden(d, layoutBestimmen(doppel), doppel);
    fill_zido();
    d.AktivierungFertig = true;
    d.SetFocus(doppel ? QStringLiteral("cmdAbbruch") : QStringLiteral("cmdZurueck"), KeinIndex);
}
