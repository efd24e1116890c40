// Every edit leaves stations, controllers and managers as a fresh build of
// what the user entered would: after each action (a plan edit, a window's
// values edited and its OK or abbrechen, a module reset, a new address) the
// records name only cells that hold their role, and every cell, station
// record, route slot and loco list equals what the walk's model of the
// user's entries gives when it is built anew in an empty project and
// confirmed (wieneu.h).
//
// The actions come from one table. Fixed sequences show the faults that
// were seen; a random walk with fixed seeds strings the actions together,
// with actions that build (modules placed, stations, tracks and general
// managers made) often enough that the plan stays populated.
#include "ordnerinhalt.h"
#include "wieneu.h"
#include "wieneu_anlage.h"
#include "wieneu_bedienung.h"
#include "wieneu_haende.h"
#include "wieneu_intern.h"
#include "wieneu_laden.h"

#include "base/betriebsarten.h"
#include "base/elementarten.h"
#include "files/projekt.h"
#include "files/textformen.h"
#include "plan/adressen.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "stations/forms/zidbahnhof.h"
#include "support/fensterkinder.h"
#include "support/hauptfenster.h"
#include "unictl/unilncv.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <memory>

namespace {
// The steps of one walk; CI runs a few seeds, more run locally with
// VESTRUM_WIENEU_SCHRITTE and VESTRUM_WIENEU_SEEDS.
int schritte() {
    const int n = qEnvironmentVariableIntValue("VESTRUM_WIENEU_SCHRITTE");
    return n > 0 ? n : 400;
}

bool empfaenger(const XYZelle& z) {
    return istEmpfaengerElement(ElementKatalog[size_t(z.ElementIDX)].ElementNr) && z.ArtNr != 0 &&
           z.SenStat == 0;
}
bool uni(const XYZelle& z) {
    return istUniBlockElement(ElementKatalog[size_t(z.ElementIDX)].ElementNr);
}
bool jedes(const XYZelle&) {
    return true;
}

XYZelle& zelle(P p) {
    return XY[size_t(p.x)][size_t(p.y)];
}

// A fault the self-check plants right after the load; none in the walks.
std::function<void()> g_nachDemLaden;

// The project saved through "Anlage speichern" into a folder of its own,
// loaded through "Anlage laden" and saved again: no box comes, the load gives
// back the project that was saved (wieneu_laden.h), and every file is byte
// for byte what the first save wrote. (A header date that turned at midnight
// in between makes it run again.) The differences, one line each.
QStringList speichernLadenUnterschiede() {
    MainWin* w = MainWin::instanz();
    for (int versuch = 1; versuch <= 2; ++versuch) {
        QTemporaryDir ordner;
        if (!ordner.isValid()) return {QStringLiteral("no temporary folder")};
        const QString tag = DateiDatum();
        ScriptedMsgBox keine;
        Pfad = ordner.path() + QLatin1Char('/');
        File = QStringLiteral("Weg.zqv");
        w->PultSpeichernMenu->trigger();
        QStringList d;
        if (Geaendert != 0) d << QStringLiteral("the save left the project changed");
        const QMap<QString, QByteArray> erst = ordnerInhalt(Pfad);
        const Gespeichert vor = gespeichertAbbilden();
        {
            ScriptedFileDialog dialog({Pfad + File});
            w->PultLadenMenu->trigger();
        }
        if (g_nachDemLaden) g_nachDemLaden();
        if (Geaendert != 0) d << QStringLiteral("the load left the project changed");
        d << ladeUnterschiede(vor);
        // The block-state flag is not in the format: the load takes it from
        // LNCV 2, which a module without function need not carry. The walk
        // goes on with the flag its model holds.
        for (int x = 1; x <= vor.abbild.dimX; ++x)
            for (int y = 1; y <= vor.abbild.dimY; ++y)
                XY[size_t(x)][size_t(y)].BlkZustMeld = vor.abbild.zelle(x, y).BlkZustMeld;
        w->PultSpeichernMenu->trigger();
        if (DateiDatum() != tag) continue;
        const QMap<QString, QByteArray> danach = ordnerInhalt(Pfad);
        if (danach.keys() != erst.keys())
            d << QStringLiteral("files %1, saved first %2")
                     .arg(danach.keys().join(QLatin1Char(' ')), erst.keys().join(QLatin1Char(' ')));
        for (auto it = erst.cbegin(); it != erst.cend(); ++it)
            if (danach.value(it.key()) != it.value())
                d << QStringLiteral("file %1 written anew otherwise").arg(it.key());
        AuswahlElement = 0;
        AuswahlWerkzeug = true;
        return d;
    }
    return {QStringLiteral("the date turned during both tries")};
}

void speichernLadenSpeichern(Haende& h) {
    h.weg << QStringLiteral("saved, loaded and saved again");
    const QStringList d = speichernLadenUnterschiede();
    h.geladen = true;
    if (!d.isEmpty())
        std::fprintf(stderr, "The way to the failure:\n  %s\n",
                     qPrintable(h.weg.join(QStringLiteral("\n  "))));
    QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("the load did not give back what was saved:\n") +
                                     d.mid(0, 20).join(QLatin1Char('\n'))));
}

// A single sensor placed on two free cells, its inputs given their
// addresses in the address dialog and linked by a click on input 1 in the
// address view.
void einzelsensorVerbinden(P e1, P e2, int adr) {
    for (const auto& [p, k] : {std::pair{e1, ElementEingang1Waagerecht}, {e2, ElementEingang2Waagerecht}})
        SetzePultElementBei(p.x, p.y, katalogIndex(k));
    Antworten antworten;
    for (const auto& [p, a] : {std::pair{e1, adr}, {e2, adr + 1}}) {
        AktZelleX = p.x;
        AktZelleY = p.y;
        AdrEingabeZeigen();
        feld("AdrEingabe", "Adr_Txt1")->setText(QString::number(a));
        auto* artikel = kind<QComboBox>("AdrEingabe", QStringLiteral("ArtNrCb"));
        artikel->setCurrentIndex(artikel->findText(QString::number(Artikel45280)));
        knopf("AdrEingabe", "OK_But")->click();
    }
    EditModus = 2;
    PultAdr().setCurrent(e1.x, 3 * e1.y - 2);
    PultAdr_MouseDown(1, 0, 3 * e1.y - 2, e1.x);
    EditModus = 1;
    QVERIFY(gleichesModul(e2.x, e2.y, e1.x, e1.y));
}
} // namespace

class TestWieNeu : public QObject, MitHauptfenster {
    Q_OBJECT
    std::unique_ptr<Haende> h;

    // ---- the table ------------------------------------------------------------
    struct Eintrag {
        QString name;
        // A fixed sequence runs from the fixture, checked after every step;
        // a random entry draws its own cells and choices, `gewicht` times as
        // often as an entry of weight 1.
        QList<std::function<void(Haende&)>> folge;
        std::function<void(Haende&)> zufaellig;
        int gewicht = 1;
    };
    static QList<Eintrag> tabelle();

    // The rule after an action; the failure names the way that led there.
    void pruefen(const QString& wo) {
        const Abbild a = abbilden();
        h->nachSchritt(a);
        const QStringList v = regelVerletzungen(a, h->modell);
        if (v.isEmpty()) return;
        std::fprintf(stderr, "The way to the failure:\n  %s\n",
                     qPrintable(h->weg.join(QStringLiteral("\n  "))));
        QFAIL(qPrintable(wo + QStringLiteral("\n") + v.mid(0, 12).join(QLatin1Char('\n'))));
    }

private slots:
    void init() {
        QVERIFY(fensterAuf());
        w->resize(1400, 900);
        wieneuAnlage();
        h = std::make_unique<Haende>(w, [this](int x, int y) { klick(x, y); });
        h->modell = Modell::aus(abbilden());
        h->nachSchritt(abbilden());
        AuswahlElement = 0;
        AuswahlWerkzeug = true;
    }
    void cleanup() {
        for (const char* n : Fenster)
            if (QWidget* f = fenster(n)) f->hide();
        if (auto* d = Zid_Bahnhof::vorhanden()) d->hide();
        BhfDlgAktiv = false;
        h.reset();
        fensterZu();
    }

    // The fixture itself is what a fresh build gives, with the values the
    // faults were seen with.
    void anlageWieNeu() {
        QCOMPARE(regelVerletzungen(h->modell), QStringList());
        const XYZelle& e = zelle(NordE);
        const XYZelle& a = zelle(NordA);
        QCOMPARE((QList<int>{e.LNCV[40], e.LNCV[41], a.LNCV[40], a.LNCV[41]}),
                 (QList<int>{63, 1003, 63, 2003}));
        const XYZelle& g = zelle(AllgG[0]);
        QCOMPARE((QList<int>{g.LNCV[7], g.LNCV[8]}), (QList<int>{300, 411}));
        const XYZelle& m = zelle(UniA);
        QCOMPARE((QList<int>{m.LNCV[60], m.LNCV[200]}), (QList<int>{301, 120}));
        QCOMPARE(ZellText(zelle(UniB3)), QStringLiteral("Block3/Einfm."));
        // The words the emptied and the taken-over values come from.
        QCOMPARE((QList<int>{e.LNCV[7], zelle(NordG[0]).LNCV[8], a.LNCV[123], zelle(AllgE).LNCV[7]}),
                 (QList<int>{410, 411, 411, 410}));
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
            schritt(*h);
            if (QTest::currentTestFailed()) return;
            pruefen(e.name);
            if (QTest::currentTestFailed()) return;
        }
    }

    // An emptied extra command takes back only what the station wrote from
    // it: a track module's LNCV8 that holds a value of its own stays.
    void eigenerWertBleibt() {
        zelle(NordG[1]).LNCV[LNCV_ZusSchaltfkt2] = 1231;
        Bearbeitung b;
        b.sig[1] = 0;
        h->bahnhof(1, {{BhfSchritt::EinfKonfig, 0, {}, true, b}}, true);
        QCOMPARE(zelle(NordE).LNCV[LNCV_ZusSchaltfkt1], int16_t(0));
        QCOMPARE((QList<int>{zelle(NordG[0]).LNCV[8], zelle(NordG[1]).LNCV[8], zelle(NordG[2]).LNCV[8],
                             zelle(NordA).LNCV[123]}),
                 (QList<int>{0, 1231, 0, 0}));
    }

    // Leftovers planted after a track was removed as the program removes it:
    // the comparison with the model's fresh build sees each of them. A fault
    // planted into the load is seen by the save-and-load step's comparison.
    void gepflanzteReste_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("gesehen");
        QTest::newRow("nothing planted") << 0 << QString();
        QTest::newRow("loco list of the removed track") << 1 << QStringLiteral("cell 1/2 LNCV 42: 7");
        QTest::newRow("route in the removed track's slot") << 2 << QStringLiteral("station 1:");
        QTest::newRow("route keyed to no station") << 3 << QStringLiteral("route table: Fremd");
        QTest::newRow("manager word of the removed track") << 4 << QStringLiteral("cell 1/2 LNCV 40: 63");
        QTest::newRow("signal word in the freed module") << 5 << QStringLiteral("cell 5/2 LNCV 8: 411");
        QTest::newRow("typed extra command lost with its words")
            << 6 << QStringLiteral("cell 1/2 LNCV 7: 0, built fresh 410");
        QTest::newRow("typed entry signal changed and written to the tracks")
            << 7 << QStringLiteral("cell 1/2 LNCV 6: 99, built fresh 31");
        QTest::newRow("station words left in a watched module with a function of its own")
            << 8 << QStringLiteral("cell 3/6 LNCV 7: 300, built fresh 0");
        // Saved and loaded: the load no longer gives the single sensor's
        // input 2 the addresses its input 1 holds.
        QTest::newRow("load that skips linking input 2")
            << 9 << QStringLiteral("cell 9/3 LNCV 0: 0, saved 50");
        QTest::newRow("typed station words renewed by a table write elsewhere")
            << 10 << QStringLiteral("LNCV 20: 61, built fresh 96");
        // A module freed from one station: a word another station still
        // writes there set to 0 behind that station's back.
        QTest::newRow("freeing a track writes 0 behind a station")
            << 11 << QStringLiteral("cell 3/6 LNCV 7: 0, built fresh 300");
        // A typed signal command, then the module's own address changed:
        // the command is not made of the address.
        QTest::newRow("typed word, then the module's own address") << 12 << QString();
        QTest::newRow("an address change renews the whole cell")
            << 13 << QStringLiteral("cell 3/2 LNCV 7: 310");
    }
    void gepflanzteReste() {
        QFETCH(int, art);
        QFETCH(QString, gesehen);
        Clr_Bhf_Gleis(1, 3);
        h->modell.gleisEntfernen(1, 3);
        auto freierSlot = [] {
            for (int i = 1; i <= FS_MAX; ++i)
                if (FS[size_t(i)].BhfNr == 0) return i;
            return 0;
        };
        switch (art) {
        case 1:
            zelle(NordE).LNCV[10 * 3 + 12] = 7;
            break;
        case 2: {
            const int i = freierSlot();
            FS[size_t(i)].Name = QStringLiteral("Nord - Gleis 3 Einfahrt");
            FS[size_t(i)].Seite = FSSeiteEinfahrt;
            FS[size_t(i)].BhfNr = 1;
            FS[size_t(i)].GleisNr = 3;
            Bhf[1].EinfFS[3] = int16_t(i);
            break;
        }
        case 3: {
            const int i = freierSlot();
            FS[size_t(i)].Name = QStringLiteral("Fremd");
            FS[size_t(i)].Seite = FSSeiteAusfahrt;
            FS[size_t(i)].BhfNr = 9;
            FS[size_t(i)].GleisNr = 1;
            break;
        }
        case 4:
            zelle(NordE).LNCV[10 * 3 + 10] = 63;
            break;
        case 5:
            zelle(NordG[2]).LNCV[LNCV_ZusSchaltfkt2] = 411;
            break;
        case 6:
            // Nord's extra command gone, and every word made of it with it.
            zelle(NordE).LNCV[LNCV_ZusSchaltfkt1] = 0;
            for (P g : NordG)
                zelle(g).LNCV[LNCV_ZusSchaltfkt2] = 0;
            zelle(NordA).LNCV[123] = 0;
            break;
        case 7:
            // Nord's entry signal changed, and written to its tracks and exit.
            zelle(NordE).LNCV[LNCV_SigAdr] = 99;
            for (int t = 0; t < 2; ++t)
                zelle(NordG[t]).LNCV[LNCV_ZusSchaltfkt1] = 990;
            zelle(NordA).LNCV[122] = 990;
            break;
        case 8:
            // A module the general entry manager watches, a stop point of
            // its own, leaves the station with the station's words in it.
            zelle(AllgG[0]).BETR = 2;
            Clr_Bhf_Gleis(3, 1);
            h->modell.gleisEntfernen(3, 1);
            zelle(AllgG[0]).LNCV[LNCV_ZusSchaltfkt1] = 300;
            zelle(AllgG[0]).LNCV[LNCV_ZusSchaltfkt2] = 411;
            break;
        case 9:
            g_nachDemLaden = [] {
                for (auto& spalte : XY)
                    for (XYZelle& z : spalte)
                        if (istEingang2Zelle(z)) z.LNCV[0] = z.LNCV[1] = 0;
            };
            break;
        case 10:
            // Values typed over station words, then a value typed elsewhere
            // writes every station as its OK would: what was typed is gone.
            h->tabelle(NordE, 20, 96);
            h->tabelle(UniA, 60, 1234);
            h->nachSchritt(abbilden());
            h->tabelle(Frei1, 50, 7);
            {
                Antworten antworten;
                for (int nr = 1; nr <= BHF_MAX; ++nr)
                    if (!Bhf[size_t(nr)].Name.isEmpty()) Set_bhf(nr);
            }
            h->nachSchritt(abbilden());
            break;
        case 11:
            Clr_Bhf_Gleis(3, 2);
            h->modell.gleisEntfernen(3, 2);
            zelle(AllgG[0]).LNCV[LNCV_ZusSchaltfkt1] = 0;
            zelle(AllgG[0]).LNCV[LNCV_ZusSchaltfkt2] = 0;
            break;
        case 12:
        case 13:
            h->tabelle(NordG[0], LNCV_ZusSchaltfkt1, 999);
            h->nachSchritt(abbilden());
            h->adresse(NordG[0], 150);
            if (art == 13) {
                QList<int> alle;
                for (int n = 0; n <= LNCV_MAX; ++n)
                    alle << n;
                Bhf_Zelle_erneuern(NordG[0].x, NordG[0].y, alle);
                Bhf_alle_schreiben();
            }
            h->nachSchritt(abbilden());
            break;
        default:
            break;
        }
        // The rule after the edits; with nothing planted in the model, the
        // project saved and loaded again is the one saved.
        QStringList v = art == 9 ? QStringList() : regelVerletzungen(h->modell);
        if (art == 0 || art == 9 || art == 12) v << speichernLadenUnterschiede();
        g_nachDemLaden = nullptr;
        if (gesehen.isEmpty()) {
            QCOMPARE(v, QStringList());
            return;
        }
        QVERIFY2(!v.filter(gesehen).isEmpty(), qPrintable(v.join(QLatin1Char('\n'))));
    }

    // Random actions from the table, the rule checked after each. The
    // average plan is printed: named stations and module cells per step.
    void zufallsweg_data() {
        QTest::addColumn<unsigned>("seed");
        QList<unsigned> seeds{1u, 2u, 3u, 4u, 5u};
        if (const QByteArray s = qgetenv("VESTRUM_WIENEU_SEEDS"); !s.isEmpty()) {
            seeds.clear();
            for (const QByteArray& t : s.split(','))
                seeds << t.toUInt();
        }
        for (unsigned s : seeds)
            QTest::addRow("seed %u", s) << s;
    }
    void zufallsweg() {
        QFETCH(unsigned, seed);
        h->zufall.seed(seed);
        QList<Eintrag> zufaellige;
        int summe = 0;
        for (const Eintrag& e : tabelle())
            if (e.zufaellig) {
                zufaellige << e;
                summe += e.gewicht;
            }
        double stationen = 0, module = 0;
        const int n = schritte();
        for (int schritt = 1; schritt <= n; ++schritt) {
            int r = h->zahl(summe), i = 0;
            while (r >= zufaellige[i].gewicht)
                r -= zufaellige[i++].gewicht;
            {
                // A window nobody answers fails the walk here, not at ctest's limit.
                Waechter waechter(
                    QStringLiteral("seed %1, step %2 (%3)").arg(seed).arg(schritt).arg(zufaellige[i].name));
                zufaellige[i].zufaellig(*h);
            }
            if (QTest::currentTestFailed()) return;
            pruefen(QStringLiteral("seed %1, step %2 (%3)").arg(seed).arg(schritt).arg(zufaellige[i].name));
            if (QTest::currentTestFailed()) return;
            for (int nr = 1; nr <= BHF_MAX; ++nr)
                stationen += Bhf[size_t(nr)].Name.isEmpty() ? 0 : 1;
            module += double(Haende::module(jedes).size());
        }
        if (qEnvironmentVariableIsSet("VESTRUM_WIENEU_WEG"))
            std::fprintf(stderr, "WEG\n  %s\n", qPrintable(h->weg.join(QStringLiteral("\n  "))));
        std::printf("seed %u, %d steps: on average %.1f named stations and %.1f module cells\n", seed, n,
                    stationen / n, module / n);
    }
};

QList<TestWieNeu::Eintrag> TestWieNeu::tabelle() {
    using H = Haende;
    auto fest = [](const char* name, QList<std::function<void(H&)>> f) {
        return Eintrag{QString::fromUtf8(name), std::move(f), {}, 0};
    };
    auto zuf = [](const char* name, int gewicht, std::function<void(H&)> f) {
        return Eintrag{QString::fromUtf8(name), {}, std::move(f), gewicht};
    };
    auto mit = [](auto aendern) {
        Bearbeitung b;
        aendern(b);
        return b;
    };
    const P g3 = NordG[2];
    const Bearbeitung nurOK;
    return {
        // A track of station Nord freed without the station's OK.
        fest("track freed by Entf", {[g3](H& h) { h.entf(g3); }}),
        fest("track freed by the delete tool", {[g3](H& h) { h.loeschWerkzeug(g3); }}),
        fest("track freed by a cut", {[g3](H& h) { h.ausschneiden(g3, 0, 0); }}),
        fest("track freed by Modul zurücksetzen", {[g3](H& h) { h.zuruecksetzen(g3); }}),
        fest("Gleis löschen, abbrechen", {[](H& h) {
                 h.bahnhof(1, {{BhfSchritt::GleisLoeschen, 3}}, false);
             }}),
        fest("bypass unticked, abbrechen", {[](H& h) { h.bahnhof(1, {{BhfSchritt::UmfAus}}, false); }}),
        fest("controller track block deleted", {[](H& h) { h.entf(UniB3); }}),
        fest("general entry manager deleted", {[](H& h) { h.entf(AllgE); }}),
        fest("lone controller main cell deleted", {[](H& h) { h.entf(UniA2); }, [](H& h) { h.entf(UniA); }}),
        fest("marked further block re-addressed", {[](H& h) { h.uniAdresse(UniB3, 30, 0); }}),
        fest("station track undone", {[g3](H& h) { h.entf(g3); }, [](H& h) { h.rueckgaengig(); }}),
        fest("station track pasted", {[g3](H& h) { h.kopieren(g3, 0, 0); },
                                      [](H& h) {
                                          h.einfuegen({6, 10});
                                      }}),
        fest("general entry manager pasted", {[](H& h) { h.kopieren(AllgE, 0, 0); },
                                              [](H& h) {
                                                  h.einfuegen({6, 10});
                                              }}),
        fest("controller main cell undone",
             {[](H& h) { h.entf(UniA2); }, [](H& h) { h.entf(UniA); }, [](H& h) { h.rueckgaengig(); }}),
        // Function 9 on an input 2 whose input 1 was deleted is refused with
        // its reason before anything changes.
        fest("function 9 on an input 2 without partner",
             {[](H& h) { h.entf(Sensor1); },
              [](H& h) {
                  QVERIFY(Eingang2_ohnePartner(zelle(Sensor2)));
                  const int16_t betr = zelle(Sensor2).BETR;
                  Geaendert = 0;
                  Antworten::gezeigt().clear();
                  h.einzelsensor(Sensor2);
                  QCOMPARE(zelle(Sensor2).BETR, betr);
                  QCOMPARE(Geaendert, int16_t(0));
                  QCOMPARE(Antworten::gezeigt().size(), 1);
                  QVERIFY(Antworten::gezeigt()[0].contains(QStringLiteral("mit keinem Eingang 1 verbunden")));
              }}),
        fest("controller manager switched from entry to exit", {[](H& h) { h.modus(UniA2, 7, 0, 1, true); }}),
        fest("element placed over a track module", {[g3](H& h) { h.ueberschreiben(g3); }}),
        fest("track module given a new address", {[](H& h) { h.adresse(NordG[0], 150); }}),
        fest("track module given the single sensor's article",
             {[](H& h) { h.adresse(NordG[0], 150, Artikel45280); }}),
        fest("marked block given its own address again", {[](H& h) { h.uniAdresse(UniB3, 25, 2); }}),
        fest("bypass ticked, track configured, abbrechen", {[](H& h) {
                 h.bahnhof(2, {{BhfSchritt::UmfAn}, {BhfSchritt::GleisKonfig, 1}}, false);
             }}),
        fest("bypass address typed, abbrechen", {[mit](H& h) {
                 h.bahnhof(
                     1, {{BhfSchritt::UmfKonfig, 0, {}, true, mit([](Bearbeitung& b) { b.magAdr = 123; })}},
                     false);
             }}),
        fest("watched module picked as exit manager, abbrechen", {[](H& h) {
                 h.bahnhof(1, {{BhfSchritt::AusfAus}, {BhfSchritt::AusfKonfig, 0, AllgG[0]}}, false);
             }}),
        fest("watched module reset", {[](H& h) { h.zuruecksetzen(AllgG[0]); },
                                      [](H&) { QVERIFY(Bhf_fuehrt_Zelle(3, AllgG[0].x, AllgG[0].y)); }}),
        fest("general manager's track removed, abbrechen", {[mit](H& h) {
                 h.oeffnen(AllgE, 0, mit([](Bearbeitung& b) {
                               b.entfernen << 1;
                               b.ok = false;
                           }));
             }}),
        fest("controller manager's track removed, abbrechen",
             {[mit](H& h) { h.oeffnen(UniA, 1, mit([](Bearbeitung& b) { b.ok = false; })); }}),
        fest("new track picked, abbrechen", {[mit](H& h) {
                 h.bahnhof(
                     2, {{BhfSchritt::GleisNeu, 3, Frei2, true, mit([](Bearbeitung& b) { b.ok = false; })}},
                     false);
             }}),

        // Case 1: an emptied signal value takes back the words the station
        // wrote from it, through the station dialog and through the general
        // entry manager's own window.
        fest("entry manager's extra command emptied in the station dialog",
             {[mit](H& h) {
                  h.bahnhof(
                      1, {{BhfSchritt::EinfKonfig, 0, {}, true, mit([](Bearbeitung& b) { b.sig[1] = 0; })}},
                      true);
              },
              [](H&) {
                  for (P g : NordG)
                      QCOMPARE(zelle(g).LNCV[LNCV_ZusSchaltfkt2], int16_t(0));
                  QCOMPARE(zelle(NordA).LNCV[123], int16_t(0));
              }}),
        fest("general entry manager's extra command emptied",
             {[mit](H& h) { h.oeffnen(AllgE, 0, mit([](Bearbeitung& b) { b.sig[1] = 0; })); },
              [](H&) {
                  for (P g : AllgG)
                      QCOMPARE(zelle(g).LNCV[LNCV_ZusSchaltfkt2], int16_t(0));
              }}),
        fest("entry manager's extra command set anew", {[mit](H& h) {
                 h.bahnhof(
                     1, {{BhfSchritt::EinfKonfig, 0, {}, true, mit([](Bearbeitung& b) { b.sig[1] = 77; })}},
                     true);
             }}),
        // Case 2: a general manager's track pick of another station's module
        // asks; Yes takes it out there, No leaves the pick without it.
        fest("general manager picks a station's entry manager, Yes",
             {[mit](H& h) {
                  Antworten::gezeigt().clear();
                  h.oeffnen(AllgE, 0, mit([](Bearbeitung& b) { b.picks.append({3, {NordE, true}}); }));
              },
              [](H&) {
                  QVERIFY(!Antworten::gezeigt().filter(QStringLiteral("wird schon benutzt")).isEmpty());
                  QCOMPARE(Bhf[1].EinfX, int16_t(0));
                  QVERIFY(Bhf_fuehrt_Zelle(3, NordE.x, NordE.y));
              },
              [](H& h) { h.entf(AllgE); }}),
        fest("general manager picks a station's entry manager, No",
             {[mit](H& h) {
                  h.oeffnen(AllgE, 0, mit([](Bearbeitung& b) { b.picks.append({3, {NordE, false}}); }));
              },
              [](H& h) { h.entf(AllgE); },
              [](H&) { QCOMPARE(zelle(NordE).LNCV[LNCV_ZusSchaltfkt1], int16_t(410)); }}),
        fest("general exit manager's picks",
             {[mit, nurOK](H& h) {
                  Antworten::gezeigt().clear();
                  // A track the entry manager's station watches is taken
                  // without a question; Süd's own track is asked for.
                  h.funktion(Frei1, 7, true, mit([](Bearbeitung& b) {
                                 b.picks.append({1, {AllgG[0], false}});
                                 b.picks.append({2, {SuedG[0], false}});
                                 b.picks.append({3, {SuedG[1], true}});
                             }));
              },
              [](H&) {
                  QCOMPARE(Antworten::gezeigt().filter(QStringLiteral("wird schon benutzt")).size(), 2);
                  QCOMPARE(Bhf[2].GleisAnz, int16_t(1));
                  QCOMPARE(Bhf[3].GleisX[1], int16_t(AllgG[0].x));
              }}),
        fest("general manager picks a manager without station, Yes",
             {[mit](H& h) { h.funktion(Frei1, 6, true, mit([](Bearbeitung& b) { b.ok = false; })); },
              [mit](H& h) {
                  Antworten::gezeigt().clear();
                  h.oeffnen(AllgE, 0, mit([](Bearbeitung& b) { b.picks.append({3, {Frei1, true}}); }));
              },
              [](H&) {
                  QCOMPARE(Antworten::gezeigt().filter(QStringLiteral("wird schon benutzt")).size(), 1);
                  QCOMPARE(zelle(Frei1).BETR, int16_t(FktKeine));
                  QVERIFY(Bhf_fuehrt_Zelle(3, Frei1.x, Frei1.y));
              }}),
        // A track given another module: the module it had loses the signal
        // commands the station wrote into it.
        fest(
            "general manager's track given another module",
            {[mit](H& h) {
                 h.oeffnen(AllgE, 0, mit([](Bearbeitung& b) { b.picks.append({1, {Frei2, true}}); }));
             },
             [](H&) {
                 QCOMPARE((QList<int>{zelle(AllgG[0]).LNCV[7], zelle(AllgG[0]).LNCV[8]}), (QList<int>{0, 0}));
                 QCOMPARE((QList<int>{zelle(Frei2).LNCV[7], zelle(Frei2).LNCV[8]}), (QList<int>{300, 411}));
             }}),
        // One module as two tracks of a general manager: removing one of
        // them leaves the module the station's signal commands of the other.
        fest("general manager's module on two tracks, one removed",
             {[mit](H& h) {
                  h.oeffnen(AllgE, 0, mit([](Bearbeitung& b) { b.picks.append({3, {AllgG[0], true}}); }));
              },
              [mit](H& h) {
                  h.oeffnen(AllgE, 0, mit([](Bearbeitung& b) {
                                b.entfernen << 3;
                                b.ok = false;
                            }));
              },
              [](H&) {
                  QCOMPARE((QList<int>{zelle(AllgG[0]).LNCV[7], zelle(AllgG[0]).LNCV[8]}),
                           (QList<int>{300, 411}));
              }}),
        fest("general manager picks itself", {[mit](H& h) {
                 h.oeffnen(AllgE, 0, mit([](Bearbeitung& b) { b.picks.append({3, {AllgE, true}}); }));
             }}),
        // Case 3: a plan edit under the open station dialog changes its
        // station; OK stores the count as it stands.
        fest("station dialog's OK after Entf and undo of a track",
             {[](H& h) {
                  h.bahnhof(1, {{BhfSchritt::PlanEntf, 0, NordG[2]}, {BhfSchritt::PlanRueckgaengig}}, true);
              },
              [](H&) { QCOMPARE(Bhf[1].GleisAnz, int16_t(2)); }}),
        fest("station dialog's OK after a track module pasted onto a track",
             {[](H& h) { h.kopieren(NordG[0], 0, 0); },
              [](H& h) {
                  h.bahnhof(2, {{BhfSchritt::PlanEinfuegen, 0, SuedG[1]}}, true);
              },
              [](H&) { QCOMPARE(Bhf[2].GleisAnz, int16_t(1)); }}),
        fest("track list follows an Entf under the open dialog, abbrechen",
             {[](H& h) {
                  h.bahnhof(1, {{BhfSchritt::PlanEntf, 0, NordG[2]}, {BhfSchritt::GleisLoeschen, 3}}, false);
              },
              [](H&) { QCOMPARE(Bhf[1].GleisAnz, int16_t(2)); }}),
        fest("track deleted in the dialog after Entf on another", {[](H& h) {
                 h.bahnhof(1, {{BhfSchritt::PlanEntf, 0, NordG[1]}, {BhfSchritt::GleisLoeschen, 3}}, true);
             }}),
        // The entry manager taken as a new track, then a track module taken
        // as the entry manager (its window cancelled): the module leaves the
        // dialog's track list at once, its slot is not offered for
        // configuring.
        fest("track module taken as entry manager, then its slot configured", {[mit](H& h) {
                 h.bahnhof(
                     1,
                     {{BhfSchritt::GleisNeu, 4, NordE},
                      {BhfSchritt::EinfKonfig, 0, NordG[2], true, mit([](Bearbeitung& b) { b.ok = false; })},
                      {BhfSchritt::GleisKonfig, 3, Frei1}},
                     true);
             }}),
        // A bypass loco list typed before the station dialog stores the
        // bypass's use keeps its entries through the station's writing in
        // between; it goes with the exit manager.
        fest("bypass loco list typed before the bypass is stored", {[mit](H& h) {
                 h.bahnhof(2,
                           {{BhfSchritt::UmfAn},
                            {BhfSchritt::UmfKonfig, 0, {}, true, mit([](Bearbeitung& b) { b.lok = 11; })},
                            {BhfSchritt::EinfKonfig}},
                           true);
             }}),
        fest("bypass loco list goes with the exit manager",
             {[mit](H& h) {
                  QList<BhfAktion> s;
                  for (int lok : {11, 12, 13, 14})
                      s << BhfAktion{
                          BhfSchritt::UmfKonfig, 0, {}, true, mit([lok](Bearbeitung& b) { b.lok = lok; })};
                  s << BhfAktion{BhfSchritt::AusfAus};
                  h.bahnhof(1, s, true);
              },
              [](H&) {
                  for (int n = 122; n <= 127; ++n)
                      QCOMPARE(zelle(NordE).LNCV[size_t(n)], int16_t(0));
              }}),
        // A controller block pasted without its main cell runs no manager:
        // no station is built for it.
        fest("pasted block without its main cell given a manager's mode",
             {[](H& h) { h.kopieren(UniB3, 0, 0); },
              [](H& h) {
                  h.einfuegen({6, 10});
              },
              [](H& h) {
                  h.modus({6, 10}, 6, 0, 1, true);
              },
              [](H&) {
                  for (const BhfSatz& b : Bhf)
                      QVERIFY(!b.Name.startsWith(QStringLiteral("Einfahrmanager 0")));
              }}),
        // A main cell given a new address keeps its further blocks: the
        // input of one of them is refused as the same block twice, so one
        // input never runs a manager in two modes.
        fest("main cell re-addressed onto its further block's input",
             {[](H& h) {
                  Antworten::gezeigt().clear();
                  h.uniAdresse(UniB, 26, 2);
              },
              [](H&) {
                  QCOMPARE(zelle(UniB).LNCV[0], int16_t(25));
                  QCOMPARE(zelle(UniB).GleisIDX, int16_t(1));
                  QVERIFY(!Antworten::gezeigt().filter(QStringLiteral("Position: 7, 8 !!")).isEmpty());
              },
              [](H& h) { h.modus(UniB, 6, 1, 0, true); }, [](H& h) { h.modus(UniB3, 6, 0, 1, false); }}),
        // A block pasted without its main cell holds no controller: an old
        // address in its cell names no module file beside the controller
        // that later takes that address.
        fest("block without its main cell beside a new main cell of its old address",
             {[](H& h) { h.uniAdresse(UniB, 21, 2); }, [](H& h) { h.entf(UniB3); },
              [](H& h) { h.kopieren(UniB, 0, 0); },
              [](H& h) {
                  h.einfuegen({6, 10});
              },
              [](H& h) { h.uniAdresse(UniA2, 25, 0); }}),
        // The block that ran a controller's entry manager deleted, the main
        // cell given its input: a mode for the main cell from the menu is a
        // mode of the manager's block, and the station of the old mode goes.
        fest("main cell on the input of its deleted manager block given a mode",
             {[](H& h) { h.modus(UniB3, 6, 0, 1, true); }, [](H& h) { h.entf(UniB3); },
              [](H& h) { h.uniAdresse(UniB, 25, 2); }, [](H& h) { h.modus(UniB, 6, 1, 0, true); }}),
        // The values stations are made of, written in the LNCV table: the
        // words made of them follow at once, and an emptied extra command
        // takes back what the stations wrote from it.
        fest("extra command emptied in the LNCV table, then the station dialog's OK",
             {[](H& h) { h.tabelle(NordE, LNCV_ZusSchaltfkt1, 0); },
              [](H&) {
                  for (P g : NordG)
                      QCOMPARE(zelle(g).LNCV[LNCV_ZusSchaltfkt2], int16_t(0));
                  QCOMPARE(zelle(NordA).LNCV[123], int16_t(0));
              },
              [](H& h) { h.bahnhof(1, {}, true); }}),
        fest("general manager's extra command set in the table, emptied in its window",
             {[](H& h) { h.tabelle(AllgE, LNCV_ZusSchaltfkt1, 770); },
              [](H&) { QCOMPARE(zelle(AllgG[0]).LNCV[LNCV_ZusSchaltfkt2], int16_t(771)); },
              [mit](H& h) { h.oeffnen(AllgE, 0, mit([](Bearbeitung& b) { b.sig[1] = 0; })); },
              [](H&) { QCOMPARE(zelle(AllgG[0]).LNCV[LNCV_ZusSchaltfkt2], int16_t(0)); }}),
        fest("track module's address typed in the table",
             {[](H& h) { h.tabelle(NordG[0], LNCV_Moduladresse, 96); },
              [](H&) {
                  QCOMPARE(zelle(NordE).LNCV[20], int16_t(96));
                  QCOMPARE(zelle(NordA).LNCV[20], int16_t(96));
              }}),
        fest("controller block's report address typed in the table",
             {[](H& h) { h.tabelle(UniB3, 10 * 3 + UniBlk_MeldeAdr, 303); },
              [](H&) { QCOMPARE(zelle(UniA).LNCV[60], int16_t(303)); }}),
        // The extended functions picked onto a free receiver, a box changed,
        // the window cancelled: the cell keeps what the pick gave it.
        fest("extended functions cancelled with Esc",
             {[](H& h) { h.erweitert(Frei1, true, false, Abbruch::Escape); },
              [](H&) { QCOMPARE(zelle(Frei1).BETR, int16_t(10)); }}),
        fest("extended functions closed by the title bar",
             {[](H& h) { h.erweitert(Frei2, true, false, Abbruch::Titelleiste); }}),
        // Building: a new station with its members, a general manager.
        fest("new station built", {[mit](H& h) {
                 h.bahnhof(0,
                           {{BhfSchritt::EinfKonfig, 0, Frei1},
                            {BhfSchritt::AusfKonfig, 0, Frei2},
                            {BhfSchritt::GleisNeu, 1, AllgG[1], true, mit([](Bearbeitung& b) { b.lok = 5; })},
                            {BhfSchritt::UmfAn},
                            {BhfSchritt::UmfKonfig, 0, {}, true, mit([](Bearbeitung& b) { b.fs[0] = 4; })}},
                           true, QStringLiteral("West"));
             }}),

        // Saved, loaded and saved again, single sensors and controllers
        // with the rest.
        fest("saved, loaded and saved again", {speichernLadenSpeichern}),
        fest("single sensor linked through the address view, saved and loaded",
             {[](H&) {
                  einzelsensorVerbinden({11, 2}, {11, 3}, 55);
              },
              speichernLadenSpeichern,
              [](H&) {
                  QVERIFY(gleichesModul(11, 3, 11, 2));
                  QCOMPARE(zelle({11, 2}).LNCV[0], int16_t(55));
              }}),
        // The single sensor's addresses written through each path that
        // reaches its input 1 or 2, with a save and load between the
        // steps: input 2 carries input 1's addresses on every path.
        fest("single sensor: input 1's address typed in the table, saved and loaded",
             {[](H& h) { h.tabelle(Sensor1, 0, 77); }, speichernLadenSpeichern,
              [](H&) { QCOMPARE(zelle(Sensor2).LNCV[0], int16_t(77)); }}),
        fest("single sensor: input 2's address typed in input 1's table at its limits",
             {[](H& h) { h.tabelle(Sensor1, 1, 4096); }, speichernLadenSpeichern,
              [](H& h) { h.tabelle(Sensor1, 1, 1); }, speichernLadenSpeichern,
              [](H&) { QCOMPARE(zelle(Sensor2).LNCV[1], zelle(Sensor1).LNCV[1]); }}),
        fest("single sensor: input 1 deleted, saved and loaded, then input 2 deleted and undone",
             {[](H& h) { h.entf(Sensor1); }, speichernLadenSpeichern, [](H& h) { h.entf(Sensor2); },
              [](H& h) { h.rueckgaengig(); }, speichernLadenSpeichern}),
        fest("single sensor: input 2 deleted and undone, saved and loaded",
             {[](H& h) { h.entf(Sensor2); }, [](H& h) { h.rueckgaengig(); }, speichernLadenSpeichern,
              [](H&) { QVERIFY(gleichesModul(Sensor2.x, Sensor2.y, Sensor1.x, Sensor1.y)); }}),
        fest("single sensor: the pair cut and pasted, then input 1 re-addressed",
             {[](H& h) { h.ausschneiden(Sensor1, 0, 1); },
              [](H& h) {
                  h.einfuegen({11, 8});
              },
              speichernLadenSpeichern,
              [](H& h) {
                  h.adresse({11, 8}, 150);
              },
              speichernLadenSpeichern,
              [](H&) {
                  QVERIFY(gleichesModul(11, 9, 11, 8));
                  QCOMPARE(zelle({11, 9}).LNCV[0], int16_t(150));
              }}),
        fest("single sensor: input 1 reset, saved and loaded",
             {[](H& h) { h.zuruecksetzen(Sensor1); }, speichernLadenSpeichern}),
        zuf("saved, loaded and saved again", 1, speichernLadenSpeichern),
        zuf("Entf", 2,
            [](H& h) {
                if (P p; h.waehle(H::module(jedes), p)) h.entf(p);
            }),
        zuf("delete tool", 1,
            [](H& h) {
                if (P p; h.waehle(H::module(jedes), p)) h.loeschWerkzeug(p);
            }),
        zuf("element placed over", 1,
            [](H& h) {
                if (P p; h.waehle(H::module(jedes), p)) h.ueberschreiben(p);
            }),
        zuf("cut", 1,
            [](H& h) {
                if (P p; h.waehle(H::module(jedes), p)) h.ausschneiden(p, h.zahl(3), h.zahl(2));
            }),
        zuf("copy", 2,
            [](H& h) {
                if (P p; h.waehle(H::module(jedes), p)) h.kopieren(p, h.zahl(3), h.zahl(2));
            }),
        zuf("paste", 2,
            [](H& h) {
                h.einfuegen({1 + h.zahl(10), 1 + h.zahl(10)});
            }),
        zuf("undo", 2, [](H& h) { h.rueckgaengig(); }),
        zuf("Modul zurücksetzen", 2,
            [](H& h) {
                if (P p; h.waehle(H::module(jedes), p)) h.zuruecksetzen(p);
            }),
        zuf("address", 2,
            [](H& h) {
                if (P p; h.waehle(H::module(empfaenger), p)) h.adresse(p, 100 + h.zahl(100));
            }),
        zuf("controller address", 2,
            [](H& h) {
                const int adressen[] = {21, 25, 30, 31};
                if (P p; h.waehle(H::module(uni), p)) h.uniAdresse(p, adressen[h.zahl(4)], h.zahl(4));
            }),
        zuf("receiver placed", 8,
            [](H& h) {
                QList<P> frei;
                for (int x = 1; x <= 12; ++x)
                    for (int y = 1; y <= 12; ++y)
                        if (XY[size_t(x)][size_t(y)].ElementIDX == LeerZelle.ElementIDX) frei << P{x, y};
                const int32_t artikel[] = {Artikel45160, Artikel45160, Artikel45260, Artikel45270};
                int adr = 0;
                do
                    adr = 200 + h.zahl(800);
                while (H::adresseBelegt(0, 0, adr));
                if (P p; h.waehle(frei, p)) h.modulSetzen(p, adr, artikel[h.zahl(4)]);
            }),
        zuf("station dialog", 10,
            [](H& h) {
                // New stations while there is room; their names differ.
                int benannt = 0;
                for (const BhfSatz& b : Bhf)
                    benannt += b.Name.isEmpty() ? 0 : 1;
                const bool neu = h.zahl(3) == 0 && benannt < 12;
                const QList<int> liste = h.modell.dialogListe();
                const int nr = neu || liste.isEmpty() ? 0 : liste[h.zahl(int(liste.size()))];
                h.bahnhof(nr, h.bhfSchritte(nr, neu ? 3 + h.zahl(4) : 1 + h.zahl(3)), h.zahl(4) != 0,
                          neu ? QStringLiteral("Bhf %1").arg(++h.neueNamen) : QString());
            }),
        zuf("controller mode", 2,
            [](H& h) {
                const int menues[] = {4, 6, 7};
                if (P p; h.waehle(H::module(uni), p))
                    h.modus(p, menues[h.zahl(3)], h.zahl(2), h.zahl(3), h.muenze());
            }),
        zuf("function", 2,
            [](H& h) {
                if (P p; h.waehle(H::module(empfaenger), p))
                    h.funktion(p, 1 + h.zahl(4), h.muenze(), h.bearbeitung(false));
            }),
        zuf("general manager", 4,
            [](H& h) {
                int benannt = 0;
                for (const BhfSatz& b : Bhf)
                    benannt += b.Name.isEmpty() ? 0 : 1;
                if (P p; benannt < 12 && h.waehle(H::module(empfaenger), p))
                    h.funktion(p, h.muenze() ? 6 : 7, h.zahl(4) != 0, h.bearbeitung(true));
            }),
        zuf("LNCV table", 4,
            [](H& h) {
                if (P p; h.waehle(H::module(jedes), p)) {
                    const auto [n, v] = h.tabellenWert(p);
                    h.tabelle(p, n, v);
                }
            }),
        zuf("LNCV table, any word", 4,
            [](H& h) {
                if (P p; h.waehle(H::module(jedes), p)) {
                    const auto [n, v] = h.beliebigerWert(p);
                    h.tabelle(p, n, v);
                }
            }),
        zuf("extended functions", 2,
            [](H& h) {
                if (P p; h.waehle(H::module(empfaenger), p))
                    h.erweitert(p, h.muenze(), h.zahl(3) == 0, Abbruch(h.zahl(3)));
            }),
        zuf("module window", 10,
            [](H& h) {
                if (P p; h.waehleFenster(p))
                    h.oeffnen(
                        p, h.muenze() ? 0 : 1 + h.zahl(2),
                        h.bearbeitung(zelle(p).BETR == FktEinfahrAllg || zelle(p).BETR == FktAusfahrAllg));
            }),
    };
}

QTEST_MAIN(TestWieNeu)
#include "test_wieneu.moc"
