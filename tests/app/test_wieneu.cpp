// Every edit leaves stations, controllers and managers as a fresh build of
// the same plan would: after each action (a plan edit, a window's OK or
// abbrechen, a module reset, a new address) the records name only cells
// that hold their role, and every LNCV equals what the same end state gives
// when it is entered anew and confirmed (wieneu.h).
//
// The actions come from one table. Fixed sequences show the faults that
// were seen; a random walk with fixed seeds strings the actions together.
#include "wieneu.h"
#include "wieneu_anlage.h"
#include "wieneu_bedienung.h"

#include "app/forms/mainwin.h"
#include "automation/zidokonfig.h"
#include "base/betriebsarten.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "plan/adressen.h"
#include "plan/editor.h"
#include "plan/forms/flexgrid.h"
#include "plan/plancells.h"
#include "stations/forms/zidbahnhof.h"
#include "support/ablauf.h"
#include "support/fensterkinder.h"
#include "support/hauptfenster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

namespace {
constexpr int TasteEntf = 46;

// The steps of the station dialog.
enum class BhfSchritt {
    GleisLoeschen,
    EinfAus,
    AusfAus,
    UmfAus,
    UmfAn,
    BahnhofLoeschen,
    GleisKonfig,
    GleisNeu,
    EinfKonfig,
    AusfKonfig,
    UmfKonfig,
};
constexpr int BhfSchritte = 11;
const char* const BhfSchrittName[] = {
    "Gleis löschen",           "entry box off",    "exit box off",
    "bypass box off",          "bypass box on",    "Bahnhof löschen",
    "track configured",        "new track",        "entry manager configured",
    "exit manager configured", "bypass configured"};
struct BhfAktion {
    BhfSchritt schritt;
    int gleis = 0;  // the track of a track step
    P neu{};        // the module a pick takes
    bool ok = true; // how the window that the step opens ends
};
} // namespace

class TestWieNeu : public QObject, MitHauptfenster {
    Q_OBJECT
    QStringList m_weg; // what was done, for the failure message
    std::mt19937 m_zufall;

    // ---- the user's hands ---------------------------------------------------
    void zelleKlick(int x, int y) {
        w->Pult->scrollTo(w->Pult->model()->index(y, x));
        QApplication::processEvents();
        klick(x, y);
    }
    std::function<void()> klickAuf(P p) {
        return [this, p] { zelleKlick(p.x, p.y); };
    }
    void konf(int i) { w->KonfMenu[size_t(i)]->trigger(); }
    static void auswahlWerkzeug() {
        AuswahlElement = 0;
        AuswahlWerkzeug = true;
    }
    // `ausser`: a window that stays open (the station dialog between its steps).
    static void aufraeumen(const char* ausser = "") {
        for (const char* n : Fenster)
            if (fenster(n) && qstrcmp(n, ausser) != 0) {
                if (QPushButton* k = knopf(n, "Abbruch_But"))
                    k->click();
                else if (QPushButton* k2 = knopf(n, "Abbruch_Cmd"))
                    k2->click();
                else
                    fenster(n)->close();
            }
    }
    void melden(const QString& was) { m_weg << was; }

public:
    // ---- the actions --------------------------------------------------------
    void entf(P p) {
        melden(QStringLiteral("Entf %1/%2").arg(p.x).arg(p.y));
        PultZelleWaehlen(p.x, p.y);
        Pult_KeyUp(TasteEntf, 0);
    }
    void loeschWerkzeug(P p) {
        melden(QStringLiteral("delete tool %1/%2").arg(p.x).arg(p.y));
        AuswahlElement = int16_t(katalogIndex(ElementLoeschen));
        AuswahlWerkzeug = false;
        zelleKlick(p.x, p.y);
        auswahlWerkzeug();
    }
    void ueberschreiben(P p) {
        melden(QStringLiteral("signal placed over %1/%2").arg(p.x).arg(p.y));
        AuswahlElement = int16_t(katalogIndex(ElementHauptsignal));
        AuswahlWerkzeug = false;
        zelleKlick(p.x, p.y);
        auswahlWerkzeug();
    }
    void bereich(P p, int dx, int dy) {
        auswahlWerkzeug();
        BereichAktiv = true;
        BereichX = p.x;
        BereichY = p.y;
        BereichDX = dx;
        BereichDY = dy;
    }
    void ausschneiden(P p, int dx, int dy) {
        melden(QStringLiteral("cut %1/%2 +%3/%4").arg(p.x).arg(p.y).arg(dx).arg(dy));
        bereich(p, dx, dy);
        Pult_KeyUp('X', 2);
    }
    void kopieren(P p, int dx, int dy) {
        melden(QStringLiteral("copy %1/%2 +%3/%4").arg(p.x).arg(p.y).arg(dx).arg(dy));
        bereich(p, dx, dy);
        Pult_KeyUp('C', 2);
    }
    void einfuegen(P p) {
        melden(QStringLiteral("paste at %1/%2").arg(p.x).arg(p.y));
        Antworten antworten;
        PultZelleWaehlen(p.x, p.y);
        auswahlWerkzeug();
        Pult_KeyUp('V', 2);
    }
    void rueckgaengig() {
        melden(QStringLiteral("undo"));
        Antworten antworten;
        auswahlWerkzeug();
        Pult_KeyUp('Z', 2);
    }
    // "Modul zurücksetzen" from the menu, the module picked on the plan.
    void zuruecksetzen(P p) {
        melden(QStringLiteral("Modul zurücksetzen %1/%2").arg(p.x).arg(p.y));
        Antworten antworten;
        Bediener b;
        b.pick(klickAuf(p));
        konf(0);
        aufraeumen();
    }
    // A new module address typed into the address dialog.
    void adresse(P p, int adr, int32_t art = 0) {
        melden(QStringLiteral("address %1 (article %2) for %3/%4").arg(adr).arg(art).arg(p.x).arg(p.y));
        Antworten antworten;
        AktZelleX = p.x;
        AktZelleY = p.y;
        AdrEingabeZeigen();
        feld("AdrEingabe", "Adr_Txt1")->setText(QString::number(adr));
        if (art != 0) {
            auto* artikel = kind<QComboBox>("AdrEingabe", QStringLiteral("ArtNrCb"));
            artikel->setCurrentIndex(artikel->findText(QString::number(art)));
        }
        knopf("AdrEingabe", "OK_But")->click();
        if (QWidget* f = fenster("AdrEingabe")) f->hide(); // an address in use: given up
    }
    // A controller block given address `adr` and input `eingang` (0..3).
    void uniAdresse(P p, int adr, int eingang) {
        melden(QStringLiteral("controller address %1, input %2 for %3/%4")
                   .arg(adr)
                   .arg(eingang + 1)
                   .arg(p.x)
                   .arg(p.y));
        Antworten antworten;
        AktZelleX = p.x;
        AktZelleY = p.y;
        UniAdrZeigen();
        feld("Uni_Adr", "Adr_Txt1")->setText(QString::number(adr));
        option("Uni_Adr", "ArtNrOpt(0)")->click();
        option("Uni_Adr", QStringLiteral("GleisNrOpt(%1)").arg(eingang).toLatin1().constData())->click();
        knopf("Uni_Adr", "OK_But")->click();
        if (QWidget* f = fenster("Uni_Adr")) f->close(); // the same address and input elsewhere
    }
    // The station dialog: station `nr` chosen, its steps, then OK or abbrechen.
    void bahnhof(int nr, const QList<BhfAktion>& schritte, bool ok) {
        QStringList was;
        for (const BhfAktion& a : schritte)
            was << QStringLiteral("%1 %2 (%3/%4, %5)")
                       .arg(QString::fromUtf8(BhfSchrittName[int(a.schritt)]))
                       .arg(a.gleis)
                       .arg(a.neu.x)
                       .arg(a.neu.y)
                       .arg(a.ok ? "OK" : "abbrechen");
        melden(QStringLiteral("station dialog: station %1, %2, %3")
                   .arg(nr)
                   .arg(was.join(QStringLiteral(", ")))
                   .arg(ok ? "OK" : "abbrechen"));
        Antworten antworten;
        konf(5);
        auto* d = Zid_Bahnhof::vorhanden();
        QVERIFY(d && d->isVisible());
        const int i = d->BhfNameCombo->findData(nr);
        if (i >= 0) d->BhfNameCombo->setCurrentIndex(i);
        for (const BhfAktion& a : schritte) {
            if (!d->isVisible() || d->BhfNameCombo->currentIndex() < 0) break;
            bahnhofSchritt(d, a);
            aufraeumen("Zid_Bahnhof");
        }
        if (d->isVisible()) (ok ? d->OK_But : d->Abbruch_But)->click();
    }
    void bahnhofSchritt(Zid_Bahnhof* d, const BhfAktion& a) {
        const int g = d->GleisCombo->findData(a.gleis);
        Bediener b;
        b.pick(klickAuf(a.neu));
        // The bypass window gets another accessory address.
        b.bei("Zid_Umfahrgleis", [ok = a.ok] {
            feld("Zid_Umfahrgleis", "MagAdrTxt")->setText(QStringLiteral("123"));
            schliessen("Zid_Umfahrgleis", ok);
        });
        for (const char* n : {"Zid_Bahnhofsgleis", "Zid_Blockstrecke", "Zid_Ausfahrm"})
            b.bei(n, [n, ok = a.ok] { schliessen(n, ok); });
        b.bei("GleisAusw", [g = a.gleis] {
            if (auto* o =
                    option("GleisAusw", QStringLiteral("GleisNrOpt(%1)").arg(g - 1).toLatin1().constData());
                o && o->isEnabled())
                o->click();
            knopf("GleisAusw", "OK_But")->click();
        });
        switch (a.schritt) {
        case BhfSchritt::GleisLoeschen:
            if (g < 0) return;
            d->GleisCombo->setCurrentIndex(g);
            d->ClrGleis_But->click();
            return;
        case BhfSchritt::EinfAus:
            d->EinfahrChk->setChecked(false);
            return;
        case BhfSchritt::AusfAus:
            d->AusfahrChk->setChecked(false);
            return;
        case BhfSchritt::UmfAus:
            d->UmfahrChk->setChecked(false);
            return;
        case BhfSchritt::UmfAn:
            d->UmfahrChk->setChecked(true);
            return;
        case BhfSchritt::BahnhofLoeschen:
            d->ClrBhf_But->click();
            return;
        case BhfSchritt::GleisKonfig:
            if (g < 0) return;
            d->GleisCombo->setCurrentIndex(g);
            d->Ausw_But[2]->click();
            return;
        case BhfSchritt::GleisNeu:
            if (d->NewGl_But->isEnabled()) d->NewGl_But->click();
            return;
        case BhfSchritt::EinfKonfig:
            d->EinfahrChk->setChecked(true);
            d->Ausw_But[0]->click();
            return;
        case BhfSchritt::AusfKonfig:
            d->AusfahrChk->setChecked(true);
            d->Ausw_But[1]->click();
            return;
        case BhfSchritt::UmfKonfig:
            if (d->Ausw_But[3]->isEnabled()) d->Ausw_But[3]->click();
            return;
        }
    }
    // "Blockstrecke", "Einfahrmanager" or "Ausfahrmanager einrichten" (menu
    // 4, 6, 7) on a controller block: `frage` answers the entry question;
    // `manager` opens the manager window from the block dialog (1 OK, 2
    // abbrechen); the block dialog ends with OK or abbrechen.
    void modus(P p, int menu, int frage, int manager, bool ok) {
        melden(QStringLiteral("controller mode: menu %1 (%2) on %3/%4, manager window %5, %6")
                   .arg(menu)
                   .arg(frage)
                   .arg(p.x)
                   .arg(p.y)
                   .arg(manager)
                   .arg(ok ? "OK" : "abbrechen"));
        Antworten antworten;
        Bediener b;
        b.pick(klickAuf(p)).bei("Uni_Eiinf_Frage", [frage] {
            option("Uni_Eiinf_Frage", frage == 0 ? "Opt(0)" : "Opt(1)")->click();
            knopf("Uni_Eiinf_Frage", "OK_But")->click();
        });
        for (const char* n : {"Uni_Einf_Fst", "Uni_Ausf_Fst"})
            b.bei(n, [n, manager] { schliessen(n, manager == 1); });
        b.bei("Uni_Block", [ok, manager, n = 0]() mutable {
            if (n++ == 0 && manager != 0 && knopf("Uni_Block", "EinAus_But")->isVisible())
                knopf("Uni_Block", "EinAus_But")->click();
            else
                schliessen("Uni_Block", ok);
        });
        konf(menu);
        aufraeumen();
    }
    // A receiver function (menu 1..4) picked onto module p: `ja` answers the
    // question about a module in use; its dialog ends with OK or abbrechen.
    void funktion(P p, int menu, bool ja, bool ok) {
        melden(QStringLiteral("function menu %1 on %2/%3, %4, %5")
                   .arg(menu)
                   .arg(p.x)
                   .arg(p.y)
                   .arg(ja ? "Yes" : "No")
                   .arg(ok ? "OK" : "abbrechen"));
        Antworten antworten(ja);
        const char* name = Funktionsfenster[menu - 1];
        Bediener b;
        b.pick(klickAuf(p)).bei(name, [name, ok] { schliessen(name, ok); });
        konf(menu);
        aufraeumen();
    }
    // "Einzelsen. nur Schalt-, Sonderfunktionen" (function 9) picked onto p.
    void einzelsensor(P p) {
        melden(QStringLiteral("single-sensor function on %1/%2").arg(p.x).arg(p.y));
        Antworten antworten;
        Bediener b;
        b.pick(klickAuf(p));
        konf(9);
        aufraeumen();
    }
    // A click with the selection tool opens the module's own window; in a
    // manager window (for a controller block through its block dialog)
    // track `gleis` is removed first when it is not 0. Every window ends
    // with OK or abbrechen.
    void oeffnen(P p, int gleis, bool ok) {
        melden(QStringLiteral("window of %1/%2, track %3 removed, %4")
                   .arg(p.x)
                   .arg(p.y)
                   .arg(gleis)
                   .arg(ok ? "OK" : "abbrechen"));
        Antworten antworten;
        auswahlWerkzeug();
        Bediener b;
        b.bei("Uni_Block", [gleis, ok, n = 0]() mutable {
            if (n++ == 0 && gleis != 0 && knopf("Uni_Block", "EinAus_But")->isVisible())
                knopf("Uni_Block", "EinAus_But")->click();
            else
                schliessen("Uni_Block", ok);
        });
        for (const char* n : {"Zid_Einf_allg", "Zid_Ausf_allg", "Uni_Einf_Fst", "Uni_Ausf_Fst"})
            b.bei(n, [n, gleis, ok] {
                // The controller's window numbers its tabs' buttons its own way.
                const QString name = QString::fromLatin1(n).startsWith(QLatin1String("Uni"))
                                         ? QStringLiteral("BhfGlClr_But_%1").arg(gleis - 1)
                                         : QStringLiteral("BhfGlClr_But(%1)").arg(gleis - 1);
                if (gleis != 0) kind<QPushButton>(n, name)->click();
                schliessen(n, ok);
            });
        for (const char* n : Fenster)
            b.bei(n, [n, ok] { schliessen(n, ok); });
        zelleKlick(p.x, p.y);
        aufraeumen();
    }

    // ---- choosing at random -----------------------------------------------
    int zufall(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_zufall); }
    bool muenze() { return zufall(2) == 0; }
    // The module cells of the plan that `passt` takes.
    static QList<P> module(const std::function<bool(const XYZelle&)>& passt) {
        QList<P> l;
        for (int x = 1; x <= DimensionenX; ++x)
            for (int y = 1; y <= DimensionenY; ++y) {
                const XYZelle& z = XY[size_t(x)][size_t(y)];
                if (istModulElement(ElementKatalog[size_t(z.ElementIDX)].ElementNr) && passt(z)) l << P{x, y};
            }
        return l;
    }
    static bool jedes(const XYZelle&) { return true; }
    static bool uni(const XYZelle& z) {
        return istUniBlockElement(ElementKatalog[size_t(z.ElementIDX)].ElementNr);
    }
    static bool empfaenger(const XYZelle& z) {
        return istEmpfaengerElement(ElementKatalog[size_t(z.ElementIDX)].ElementNr) && z.ArtNr != 0 &&
               z.SenStat == 0;
    }
    // The cells near the fixture, where pastes land.
    P irgendwo() { return {1 + zufall(10), 1 + zufall(10)}; }
    // A random one of `l`; false when there is none.
    bool waehle(const QList<P>& l, P& p) {
        if (l.isEmpty()) return false;
        p = l[zufall(int(l.size()))];
        return true;
    }

    // ---- the table ------------------------------------------------------------
    struct Eintrag {
        QString name;
        // A fixed sequence runs from the fixture, checked after every step;
        // a random entry draws its own cells and choices.
        QList<std::function<void(TestWieNeu&)>> folge;
        std::function<void(TestWieNeu&)> zufaellig;
    };
    static QList<Eintrag> tabelle() {
        using T = TestWieNeu;
        auto fest = [](const char* name, QList<std::function<void(T&)>> f) {
            return Eintrag{QString::fromUtf8(name), std::move(f), {}};
        };
        auto zuf = [](const char* name, std::function<void(T&)> f) {
            return Eintrag{QString::fromUtf8(name), {}, std::move(f)};
        };
        const P g3 = NordG[2];
        return {
            // 1: track 3 of station Nord freed without the station's OK.
            fest("track freed by Entf", {[g3](T& t) { t.entf(g3); }}),
            fest("track freed by the delete tool", {[g3](T& t) { t.loeschWerkzeug(g3); }}),
            fest("track freed by a cut", {[g3](T& t) { t.ausschneiden(g3, 0, 0); }}),
            fest("track freed by Modul zurücksetzen", {[g3](T& t) { t.zuruecksetzen(g3); }}),
            fest("Gleis löschen, abbrechen", {[](T& t) {
                     t.bahnhof(1, {{BhfSchritt::GleisLoeschen, 3}}, false);
                 }}),
            fest("bypass unticked, abbrechen", {[](T& t) { t.bahnhof(1, {{BhfSchritt::UmfAus}}, false); }}),
            // 2: a controller block that serves as a station track, deleted.
            fest("controller track block deleted", {[](T& t) { t.entf(UniB3); }}),
            // 3: a general entry manager deleted: its tracks' signals go.
            fest("general entry manager deleted", {[](T& t) { t.entf(AllgE); }}),
            // 4: a lone controller main cell holding a station, deleted.
            fest("lone controller main cell deleted",
                 {[](T& t) { t.entf(UniA2); }, [](T& t) { t.entf(UniA); }}),
            // 5: a further block with another station's mark becomes controller 30's main cell.
            fest("marked further block re-addressed", {[](T& t) { t.uniAdresse(UniB3, 30, 0); }}),
            // 6: cells placed by undo or paste without the station that listed them.
            fest("station track undone", {[g3](T& t) { t.entf(g3); }, [](T& t) { t.rueckgaengig(); }}),
            fest("station track pasted", {[g3](T& t) { t.kopieren(g3, 0, 0); },
                                          [](T& t) {
                                              t.einfuegen({6, 10});
                                          }}),
            fest("general entry manager pasted", {[](T& t) { t.kopieren(AllgE, 0, 0); },
                                                  [](T& t) {
                                                      t.einfuegen({6, 10});
                                                  }}),
            fest("controller main cell undone",
                 {[](T& t) { t.entf(UniA2); }, [](T& t) { t.entf(UniA); }, [](T& t) { t.rueckgaengig(); }}),
            // 8: function 9 on an input 2 without partner is refused before
            // anything changes: the cell keeps no function, the project stays
            // unmodified.
            // 8: function 9 on an input 2 whose input 1 was deleted is
            // refused with its reason before anything changes.
            fest("function 9 on an input 2 without partner",
                 {[](T& t) { t.entf(Sensor1); },
                  [](T& t) {
                      QVERIFY(Eingang2_ohnePartner(Zelle(Sensor2.x, Sensor2.y)));
                      const int16_t betr = Zelle(Sensor2.x, Sensor2.y).BETR;
                      Geaendert = 0;
                      Antworten::gezeigt().clear();
                      t.einzelsensor(Sensor2);
                      QCOMPARE(Zelle(Sensor2.x, Sensor2.y).BETR, betr);
                      QCOMPARE(Geaendert, int16_t(0));
                      QCOMPARE(Antworten::gezeigt().size(), 1);
                      QVERIFY(
                          Antworten::gezeigt()[0].contains(QStringLiteral("mit keinem Eingang 1 verbunden")));
                  }}),
            // What held before and must go on holding.
            fest("controller manager switched from entry to exit",
                 {[](T& t) { t.modus(UniA2, 7, 0, 1, true); }}),
            fest("element placed over a track module", {[g3](T& t) { t.ueberschreiben(g3); }}),
            // A new address reaches the managers; a single sensor's article
            // takes the module out of its station first.
            fest("track module given a new address", {[](T& t) { t.adresse(NordG[0], 150); }}),
            fest("track module given the single sensor's article",
                 {[](T& t) { t.adresse(NordG[0], 150, Artikel45280); }}),
            // The same block keeps the mark of the station it serves.
            fest("marked block given its own address again", {[](T& t) { t.uniAdresse(UniB3, 25, 2); }}),
            // What the station dialog stores while it is open stays in the
            // modules when it ends with abbrechen.
            fest("bypass ticked, track configured, abbrechen", {[](T& t) {
                     t.bahnhof(2, {{BhfSchritt::UmfAn}, {BhfSchritt::GleisKonfig, 1, {}, true}}, false);
                 }}),
            fest("bypass address typed, abbrechen", {[](T& t) {
                     t.bahnhof(1, {{BhfSchritt::UmfKonfig, 0, {}, true}}, false);
                 }}),
            fest(
                "watched module picked as exit manager, abbrechen", {[](T& t) {
                    t.bahnhof(1, {{BhfSchritt::AusfAus}, {BhfSchritt::AusfKonfig, 0, AllgG[0], true}}, false);
                }}),
            // A reset module stays a track of the manager's station that
            // watches it; the station writes its signals into it again.
            fest("watched module reset", {[](T& t) { t.zuruecksetzen(AllgG[0]); },
                                          [](T&) { QVERIFY(Bhf_fuehrt_Zelle(3, AllgG[0].x, AllgG[0].y)); }}),
            fest("general manager's track removed, abbrechen", {[](T& t) { t.oeffnen(AllgE, 1, false); }}),
            fest("controller manager's track removed, abbrechen", {[](T& t) { t.oeffnen(UniA, 1, false); }}),
            fest("new track picked, abbrechen", {[](T& t) {
                     t.bahnhof(2, {{BhfSchritt::GleisNeu, 3, Frei2, false}}, false);
                 }}),

            zuf("Entf",
                [](T& t) {
                    if (P p; t.waehle(module(jedes), p)) t.entf(p);
                }),
            zuf("delete tool",
                [](T& t) {
                    if (P p; t.waehle(module(jedes), p)) t.loeschWerkzeug(p);
                }),
            zuf("element placed over",
                [](T& t) {
                    if (P p; t.waehle(module(jedes), p)) t.ueberschreiben(p);
                }),
            zuf("cut",
                [](T& t) {
                    if (P p; t.waehle(module(jedes), p)) t.ausschneiden(p, t.zufall(3), t.zufall(2));
                }),
            zuf("copy",
                [](T& t) {
                    if (P p; t.waehle(module(jedes), p)) t.kopieren(p, t.zufall(3), t.zufall(2));
                }),
            zuf("paste", [](T& t) { t.einfuegen(t.irgendwo()); }),
            zuf("undo", [](T& t) { t.rueckgaengig(); }),
            zuf("Modul zurücksetzen",
                [](T& t) {
                    if (P p; t.waehle(module(jedes), p)) t.zuruecksetzen(p);
                }),
            zuf("address",
                [](T& t) {
                    if (P p; t.waehle(module(empfaenger), p)) t.adresse(p, 100 + t.zufall(100));
                }),
            zuf("controller address",
                [](T& t) {
                    const int adressen[] = {21, 25, 30, 31};
                    if (P p; t.waehle(module(uni), p)) t.uniAdresse(p, adressen[t.zufall(4)], t.zufall(4));
                }),
            zuf("station dialog",
                [](T& t) {
                    QList<BhfAktion> schritte;
                    for (int i = 0, n = 1 + t.zufall(3); i < n; ++i) {
                        BhfAktion a{BhfSchritt(t.zufall(BhfSchritte)), 1 + t.zufall(4), {}, t.muenze()};
                        t.waehle(module(empfaenger), a.neu);
                        schritte << a;
                    }
                    t.bahnhof(1 + t.zufall(2), schritte, t.muenze());
                }),
            zuf("controller mode",
                [](T& t) {
                    const int menues[] = {4, 6, 7};
                    if (P p; t.waehle(module(uni), p))
                        t.modus(p, menues[t.zufall(3)], t.zufall(2), t.zufall(3), t.muenze());
                }),
            zuf("function",
                [](T& t) {
                    if (P p; t.waehle(module(empfaenger), p))
                        t.funktion(p, 1 + t.zufall(4), t.muenze(), t.muenze());
                }),
            zuf("module window",
                [](T& t) {
                    auto mitFenster = [](const XYZelle& z) {
                        return (z.BETR >= 0 && z.BETR <= FktAusfahrAllg) ||
                               (z.BETR >= FktUniBlock && z.BETR <= FktUniAusf && z.ArtNr != 0);
                    };
                    if (P p; t.waehle(module(mitFenster), p))
                        t.oeffnen(p, t.muenze() ? 0 : 1 + t.zufall(2), t.muenze());
                }),
        };
    }

    // The rule after an action; the failure names the way that led there.
    void pruefen(const QString& wo) {
        const QStringList v = regelVerletzungen();
        if (v.isEmpty()) return;
        std::fprintf(stderr, "The way to the failure:\n  %s\n",
                     qPrintable(m_weg.join(QStringLiteral("\n  "))));
        QFAIL(qPrintable(wo + QStringLiteral("\n") + v.mid(0, 12).join(QLatin1Char('\n'))));
    }

private slots:
    void init() {
        QVERIFY(fensterAuf());
        w->resize(1400, 900);
        wieneuAnlage();
        m_weg.clear();
        auswahlWerkzeug();
    }
    void cleanup() {
        aufraeumen();
        if (auto* d = Zid_Bahnhof::vorhanden()) d->hide();
        BhfDlgAktiv = false;
        fensterZu();
    }

    // The fixture itself is what a fresh build gives, with the values the
    // faults were seen with.
    void anlageWieNeu() {
        QCOMPARE(regelVerletzungen(), QStringList());
        const XYZelle& e = XY[size_t(NordE.x)][size_t(NordE.y)];
        const XYZelle& a = XY[size_t(NordA.x)][size_t(NordA.y)];
        QCOMPARE((QList<int>{e.LNCV[40], e.LNCV[41], a.LNCV[40], a.LNCV[41]}),
                 (QList<int>{63, 1003, 63, 2003}));
        const XYZelle& g = XY[size_t(AllgG[0].x)][size_t(AllgG[0].y)];
        QCOMPARE((QList<int>{g.LNCV[7], g.LNCV[8]}), (QList<int>{300, 411}));
        const XYZelle& m = XY[size_t(UniA.x)][size_t(UniA.y)];
        QCOMPARE((QList<int>{m.LNCV[60], m.LNCV[200]}), (QList<int>{301, 120}));
        QCOMPARE(ZellText(XY[size_t(UniB3.x)][size_t(UniB3.y)]), QStringLiteral("Block3/Einfm."));
    }

    void festeFolgen_data() {
        QTest::addColumn<int>("nr");
        const QList<Eintrag> t = tabelle();
        for (int i = 0; i < t.size(); ++i)
            if (!t[i].folge.isEmpty()) QTest::newRow(qPrintable(t[i].name)) << i;
    }
    void festeFolgen() {
        QFETCH(int, nr);
        const Eintrag e = tabelle()[nr];
        for (const auto& schritt : e.folge) {
            schritt(*this);
            pruefen(e.name);
            if (QTest::currentTestFailed()) return;
        }
    }

    // Random actions from the table, the rule checked after each.
    void zufallsweg_data() {
        QTest::addColumn<unsigned>("seed");
        for (unsigned s : {1u, 2u, 3u, 4u})
            QTest::addRow("seed %u", s) << s;
    }
    void zufallsweg() {
        QFETCH(unsigned, seed);
        m_zufall.seed(seed);
        QList<Eintrag> zufaellige;
        for (const Eintrag& e : tabelle())
            if (e.zufaellig) zufaellige << e;
        for (int schritt = 1; schritt <= 150; ++schritt) {
            const Eintrag& e = zufaellige[zufall(int(zufaellige.size()))];
            e.zufaellig(*this);
            pruefen(QStringLiteral("seed %1, step %2 (%3)").arg(seed).arg(schritt).arg(e.name));
            if (QTest::currentTestFailed()) return;
        }
    }
};

QTEST_MAIN(TestWieNeu)
#include "test_wieneu.moc"
