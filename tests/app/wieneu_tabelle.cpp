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

#include "wieneu.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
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

namespace {
// The cell whose values the table of clicked cell p shows and writes.
P tabellenQuelle(P p) {
    int x = p.x, y = p.y;
    Modulzelle(x, y);
    return {x, y};
}

// LNCV n of receiver cell m is a station's word that a manager's window
// shows in its boxes (the bypass accessory and address): what it shows is
// the station's, which the other hands type.
bool fensterWort(P m, int n) {
    const int16_t betr = Zelle(m.x, m.y).BETR;
    const bool manager = betr == FktBhfEinfahrModul || betr == FktBhfAusfahrModul || betr == FktEinfahrAllg ||
                         betr == FktAusfahrAllg;
    return manager && (n == LNCV_Umfahr || (n >= 120 && n <= 123));
}

// LNCV n of receiver cell m is an entry of a loco list the model keeps.
bool lokEintrag(const Modell& modell, P m, int n) {
    for (const MBahnhof& b : modell.bhf) {
        if (!b.benannt() || b.einf != m || !b.eigenerEinf()) continue;
        const int k = (n - 12) / 10, i = (n - 12) % 10;
        if (n >= 12 && k >= 1 && k <= BhfUmfIdx &&
            i < (k == BhfUmfIdx ? LokListeUmfahrMax : LokListeEmpfaengerMax))
            return true;
    }
    return false;
}
} // namespace

std::pair<int, int> Haende::beliebigerWert(P p) {
    const XYZelle& geklickt = Zelle(p.x, p.y);
    const P m = tabellenQuelle(p);
    const XYZelle& z = Zelle(m.x, m.y);
    const Abbild a = abbilden();
    const auto eigen = eigeneWorte(a, m.x, m.y);
    const bool empfaenger = !istUniversalArtikel(z.ArtNr);
    // The words no window of the module holds: those its stations write and
    // those a fresh module holds as 0. A window's values and the signals and
    // loco lists are the other table hand's; a manager's bypass words,
    // which its window shows, are left to the windows.
    QList<int> frei;
    for (int n = 0; n < ElementKatalog[size_t(geklickt.ElementIDX)].LNCVAnz && n <= LNCV_MAX; ++n)
        if (!eigen[size_t(n)] && !(empfaenger && n >= SignalErstes && n <= SignalLetztes) &&
            !(empfaenger && (lokEintrag(modell, m, n) || fensterWort(m, n))))
            frei << n;
    if (frei.isEmpty()) return tabellenWert(p);
    const int n = frei[zahl(int(frei.size()))];
    switch (zahl(8)) {
    case 0:
        return {n, 65536 + zahl(34464)}; // five digits above 65535
    case 1:
    case 2:
        return {n, zahl(65536)};
    default:
        return {n, zahl(1000)};
    }
}

void Haende::tabelle(P p, int n, int v) {
    melden(QStringLiteral("LNCV table of %1/%2: LNCV %3 typed %4").arg(p.x).arg(p.y).arg(n).arg(v));
    // The table writes values, it confirms no station.
    streng = true;
    int mx = p.x, my = p.y;
    const XYZelle& geklickt = Zelle(p.x, p.y);
    if (!istModulElement(ElementKatalog[size_t(geklickt.ElementIDX)].ElementNr) || !Modulzelle(mx, my))
        return;
    if (n >= ElementKatalog[size_t(Zelle(p.x, p.y).ElementIDX)].LNCVAnz) return;
    Antworten antworten;
    const qsizetype boxenVorher = Antworten::gezeigt().size();
    ansicht(3);
    zelleKlick(p.x, p.y);
    LNCV_Tab* t = LNCV_Tab::instanz();
    // Its activation builds the table anew and puts the cell on LNCV 0:
    // the user goes to the LNCV after it.
    QVERIFY(QTest::qWaitForWindowActive(t));
    int qx = 0, qy = 0;
    LNCVTabQuelle(qx, qy);
    const P m{qx, qy};
    const XYZelle& z = Zelle(m.x, m.y);
    const Abbild vorherAbbild = abbilden();
    const auto eigen = eigeneWorte(vorherAbbild, m.x, m.y);
    const bool stationsWort =
        Stationsworte(vorherAbbild, modell).contains(std::pair<int, int>{m.x * 100 + m.y, n});
    const int16_t vorher = z.LNCV[size_t(n)];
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
    // The value typed stands in the module, or the table showed that it
    // did not take it.
    const bool genommen = v <= 65535 && z.LNCV[size_t(n)] == int16_t(Unsig_to_Int(v));
    const bool rot = g->cell(g->Row(), g->Col()).foreColor == QColor(Qt::red);
    const bool verweigert = rot || !t->OK_But->isEnabled() || Antworten::gezeigt().size() > boxenVorher;
    QVERIFY2(genommen || verweigert, qPrintable(QStringLiteral("LNCV %1 of %2/%3 holds %4 after %5 was typed")
                                                    .arg(n)
                                                    .arg(m.x)
                                                    .arg(m.y)
                                                    .arg(z.LNCV[size_t(n)])
                                                    .arg(v)));
    const int16_t getippt = z.LNCV[size_t(n)];
    t->OK_But->click();
    // Another module's address: the table stays open on it and keeps the
    // address the module had.
    if (t->isVisible()) t->close();
    ansicht(1);
    // Leaving the cell keeps what was written.
    QVERIFY2(z.LNCV[size_t(n)] == getippt,
             qPrintable(QStringLiteral("LNCV %1 of %2/%3 holds %4 after the table was left, %5 was typed")
                            .arg(n)
                            .arg(m.x)
                            .arg(m.y)
                            .arg(z.LNCV[size_t(n)])
                            .arg(getippt)));
    if (getippt == vorher) return;
    // What the model keeps of the value: the signal words as typed, a loco
    // list entry of an entry manager a station owns, any other word that
    // no window of the module holds as typed over it.
    const bool empfaenger = !istUniversalArtikel(z.ArtNr);
    if (empfaenger && n >= SignalErstes && n <= SignalLetztes) {
        modell.signalSetzen(m, n, getippt);
        if (stationsWort) modell.handWortSetzen(m, n, getippt);
        return;
    }
    if (empfaenger && lokEintrag(modell, m, n)) {
        for (MBahnhof& b : modell.bhf) {
            if (!b.benannt() || b.einf != m || !b.eigenerEinf()) continue;
            const int k = (n - 12) / 10, i = (n - 12) % 10;
            QList<int16_t>& l = b.lok[size_t(k)];
            while (l.size() <= i)
                l << 0;
            l[i] = getippt;
            while (!l.isEmpty() && l.last() == 0)
                l.removeLast();
        }
        return;
    }
    // A controller's manager words are its manager window's only while it
    // manages a station: they are kept as typed either way.
    if (!eigen[size_t(n)] || stationsWort || (!empfaenger && n >= 50)) modell.handWortSetzen(m, n, getippt);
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
