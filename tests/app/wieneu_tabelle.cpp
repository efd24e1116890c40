// The hands of the station walk in the LNCV table and the extended-functions
// window, and the model's part of what they store.
#include "wieneu_haende.h"

#include "wieneu_bedienung.h"

#include "app/forms/mainwin.h"
#include "base/betriebsarten.h"
#include "base/elementarten.h"
#include "loconet/forms/lncv_tab.h"
#include "loconet/lncvtab.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "stations/lokliste.h"
#include "unictl/unilncv.h"

#include <QAction>
#include <QCheckBox>
#include <QtTest>

void Haende::ansicht(int i) {
    if (EditModus != i) w->EditMode[size_t(i)]->trigger();
}

std::pair<int, int> Haende::tabellenWert(P p) {
    const XYZelle& z = Zelle(p.x, p.y);
    if (istUniversalArtikel(z.ArtNr)) {
        // A block's report address (input 1..4), which a station whose
        // track the block is writes into its manager.
        return {10 * (1 + zahl(4)) + UniBlk_MeldeAdr, zahl(3) == 0 ? 0 : 300 + zahl(100)};
    }
    // The words stations are made of: the signal and extra commands, the
    // module address, and an entry manager's loco list entries of track 1
    // or 2.
    bool einfahrmanager = false;
    for (const MBahnhof& b : modell.bhf)
        einfahrmanager = einfahrmanager || (b.benannt() && b.einf == p && b.eigenerEinf());
    const int art = zahl(einfahrmanager ? 8 : 4);
    if (art == 0) return {LNCV_Moduladresse, 100 + zahl(900)};
    if (art <= 3) {
        const int n = SignalErstes + art - 1;
        if (zahl(3) == 0) return {n, 0};
        const int adresse = 1 + zahl(2047);
        return {n, n == LNCV_SigAdr ? adresse : adresse * 10 + (n == LNCV_ZusSchaltfkt1 ? 0 : 1)};
    }
    const int k = 1 + zahl(2), i = zahl(3);
    return {10 * k + 12 + i, zahl(3) == 0 ? 0 : 1 + zahl(50)};
}

void Haende::tabelle(P p, int n, int v) {
    melden(QStringLiteral("LNCV table of %1/%2: LNCV %3 typed %4").arg(p.x).arg(p.y).arg(n).arg(v));
    int mx = p.x, my = p.y;
    const XYZelle& geklickt = Zelle(p.x, p.y);
    if (!istModulElement(ElementKatalog[size_t(geklickt.ElementIDX)].ElementNr) || !Modulzelle(mx, my))
        return;
    // A further block shows its main cell's values.
    if (istUniversalArtikel(geklickt.ArtNr) && geklickt.SenStat == 4) {
        mx = geklickt.SenX;
        my = geklickt.SenY;
    }
    const P m{mx, my};
    const XYZelle& z = Zelle(mx, my);
    if (n >= ElementKatalog[size_t(Zelle(p.x, p.y).ElementIDX)].LNCVAnz) return;
    Antworten antworten;
    ansicht(3);
    zelleKlick(p.x, p.y);
    LNCV_Tab* t = LNCV_Tab::instanz();
    // Its activation builds the table anew and puts the cell on LNCV 0:
    // the user goes to the LNCV after it.
    QVERIFY(QTest::qWaitForWindowActive(t));
    GridState* g = t->state();
    g->setCurrent(LNCVTabSpalte(n), LNCVTabZeile(n));
    QCOMPARE(g->Row(), LNCVTabZeile(n));
    QCOMPARE(g->Col(), LNCVTabSpalte(n));
    for (int i = 0; i < 6; ++i) {
        QTest::keyPress(t->Tabelle, Qt::Key_Backspace);
        QTest::keyRelease(t->Tabelle, Qt::Key_Backspace);
    }
    for (QChar c : QString::number(v)) {
        QTest::keyPress(t, c.toLatin1());
        QTest::keyRelease(t->Tabelle, c.toLatin1());
    }
    t->OK_But->click();
    // Another module's address: the table stays open on it and keeps the
    // address the module had.
    if (t->isVisible()) t->close();
    ansicht(1);
    if (istUniversalArtikel(z.ArtNr)) return;
    // What the model keeps of the value: the signal words as typed, a loco
    // list entry of an entry manager a station owns.
    if (n >= SignalErstes && n <= SignalLetztes) {
        modell.signalSetzen(m, n, int16_t(v));
        return;
    }
    for (MBahnhof& b : modell.bhf) {
        if (!b.benannt() || b.einf != m || !b.eigenerEinf()) continue;
        const int k = (n - 12) / 10, i = (n - 12) % 10;
        if (k < 1 || k > BhfUmfIdx || i < 0 ||
            i >= (k == BhfUmfIdx ? LokListeUmfahrMax : LokListeEmpfaengerMax))
            continue;
        QList<int16_t>& l = b.lok[size_t(k)];
        while (l.size() <= i)
            l << 0;
        l[i] = int16_t(v);
        while (!l.isEmpty() && l.last() == 0)
            l.removeLast();
    }
}

void Haende::erweitert(P p, bool ja, bool ok, Abbruch wie) {
    melden(QStringLiteral("extended functions on %1/%2, %3, %4")
               .arg(p.x)
               .arg(p.y)
               .arg(ja ? "Yes" : "No")
               .arg(ok ? "OK" : abbruchText(wie)));
    const XYZelle& z = Zelle(p.x, p.y);
    const bool hatte = z.BETR < FktUniBlock && z.BETR != FktKeine && z.SenStat == 0;
    if (istEmpfaengerElement(ElementKatalog[size_t(z.ElementIDX)].ElementNr) && z.ArtNr != 0 &&
        z.SenStat == 0)
        modell.funktion(p, 10, hatte, ja);
    Antworten antworten(ja);
    Bediener b;
    b.pick([this, p] { zelleKlick(p.x, p.y); });
    b.bei("Zic_erwFkt", [&] {
        QWidget* f = fenster("Zic_erwFkt");
        // The module as the pick left it, before anything is typed.
        const XYZelle vorher = z;
        if (auto* k = f->findChild<QCheckBox*>(); k && k->isEnabled()) k->click();
        if (ok)
            knopf("Zic_erwFkt", "cmdOK")->click();
        else
            abbrechen("Zic_erwFkt", wie);
        if (!ok) QVERIFY2(z.LNCV == vorher.LNCV && z.BETR == vorher.BETR, "a cancel changed the module");
    });
    w->KonfMenu[8]->trigger();
    // The window stays open after the assignment: the hand ends it.
    QVERIFY(QTest::qWaitFor([] { return !fenster("Zic_erwFkt"); }));
    aufraeumen();
}
