// A station's words follow the values they are made of, whichever way a
// value is written: one table of the writers (a window's OK, the LNCV table,
// the address dialog, the address capture, reading back, paste, undo, the
// module reset, a save and load), each run through the program's windows on
// the station walk's project (wieneu_anlage.h). After each the rule holds:
// every word a station wrote equals the same stations built fresh from the
// values as they stand (wieneu.h, with the walk's model of what the user
// typed), and the words the row names have the values a fresh build gives.
// A window opened for a module that a writer makes another module ends:
// test_modulfenster's table runs every such writer under every window.
//
// A value typed in the LNCV table over a station's word stays through every
// write elsewhere and goes when what the word is made of changes; a word a
// module file brought stays the same way; an overflow in a station's words
// is told when its value is entered or loaded, not at later writes.
#include "wieneu.h"
#include "wieneu_anlage.h"
#include "wieneu_bedienung.h"
#include "wieneu_haende.h"
#include "wieneu_laden.h"

#include "app/forms/mainwin.h"
#include "app/zustand.h"
#include "automation/zidokonfig.h"
#include "base/betriebsarten.h"
#include "base/elementarten.h"
#include "base/pfade.h"
#include "plan/adressen.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "stations/bhf.h"
#include "stations/managerallg.h"
#include "support/ablauf.h"
#include "support/hauptfenster.h"
#include "support/simfenster.h"
#include "support/simport.h"
#include "unictl/unilncv.h"
#include "unictl/unimanager.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QtTest>

#include <functional>
#include <memory>
#include <random>

#include "stationsbedienung.h"

class TestStationsworte : public QObject, StationsBedienung<false> {
    Q_OBJECT

    struct Zeile {
        const char* name;
        std::function<void()> vorher; // the project as the row needs it
        std::function<void(TestStationsworte&, Haende&)> schreiben;
        QList<Wort> worte;
        bool regel = true; // the walk's model follows the writer
    };
    static QList<Zeile> tabelle();

    // A value typed over a station's word, then a writer.
    struct Getippt {
        const char* name;
        P p;
        int n;
        int16_t wert;
        std::function<void(TestStationsworte&, Haende&)> danach;
        int16_t soll; // the value typed, or the one built fresh
    };
    static QList<Getippt> getippteTabelle();

private slots:
    void init() {
        QVERIFY(simFensterAuf(lnTestGrenzen()));
        // The bus holds the general entry manager AllgE as the user set it
        // in the module itself: its extra command emptied.
        simStarten([](lnsim::Bus& b) {
            lnsim::Modul m = lnsim::modul(Artikel45160 / 10, 40);
            m.lncv[LNCV_Betriebscode] = uint16_t(Betriebscode(CodeEinfahrt, 1));
            m.lncv[LNCV_SigAdr] = 30;
            m.lncv[LNCV_ZusSchaltfkt1] = 0;
            m.lncv[20] = 71;
            m.lncv[30] = 72;
            b.hinzufuegen(m);
        });
        w->resize(1400, 900);
        DimensionenX = DimensionenY = 30;
        neues_pult_setzen();
        wieneuAnlage();
        h = std::make_unique<Haende>(w, [this](int x, int y) { klick(x, y); });
        AuswahlElement = 0;
        AuswahlWerkzeug = true;
    }
    void cleanup() {
        Antworten::programmfehler() = false;
        h.reset();
        aufraeumen();
        Schichten_verbinden();
        simFensterZu();
    }

    void schreiber_data() {
        QTest::addColumn<int>("zeile");
        const QList<Zeile> t = tabelle();
        for (int i = 0; i < t.size(); ++i)
            QTest::addRow("%s", t[i].name) << i;
    }
    void schreiber() {
        QFETCH(int, zeile);
        const Zeile z = tabelle()[zeile];
        if (z.vorher) z.vorher();
        h->modell = Modell::aus(abbilden());
        h->nachSchritt(abbilden());
        Antworten antworten;
        z.schreiben(*this, *h);
        if (QTest::currentTestFailed()) return;
        for (const Wort& wort : z.worte)
            QVERIFY2(zelle(wort.p).LNCV[size_t(wort.n)] == wort.soll,
                     qPrintable(QStringLiteral("cell %1/%2 LNCV %3: %4, built fresh %5")
                                    .arg(wort.p.x)
                                    .arg(wort.p.y)
                                    .arg(wort.n)
                                    .arg(zelle(wort.p).LNCV[size_t(wort.n)])
                                    .arg(wort.soll)));
        if (!z.regel) return;
        h->nachSchritt(abbilden());
        const QStringList v = regelVerletzungen(h->modell);
        QVERIFY2(v.isEmpty(), qPrintable(v.join(QLatin1Char('\n'))));
    }

    void getippt_data() {
        QTest::addColumn<int>("zeile");
        const QList<Getippt> t = getippteTabelle();
        for (int i = 0; i < t.size(); ++i)
            QTest::addRow("%s", t[i].name) << i;
    }
    void getippt() {
        QFETCH(int, zeile);
        const Getippt z = getippteTabelle()[zeile];
        h->modell = Modell::aus(abbilden());
        h->nachSchritt(abbilden());
        h->tabelle(z.p, z.n, z.wert);
        QCOMPARE(zelle(z.p).LNCV[size_t(z.n)], z.wert);
        h->nachSchritt(abbilden());
        Antworten antworten;
        z.danach(*this, *h);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(zelle(z.p).LNCV[size_t(z.n)], z.soll);
        // The walk's model of typed words says the same.
        h->nachSchritt(abbilden());
        const QStringList v = regelVerletzungen(h->modell);
        QVERIFY2(v.isEmpty(), qPrintable(v.join(QLatin1Char('\n'))));
    }

    // The words the file holds for Nordbahnhof's track 1 stay as read until
    // what they are made of changes: LNCV 20 the track module's address,
    // LNCV 21 its entry route's trigger, both the station dialog's OK.
    void dateiworte_data() {
        QTest::addColumn<int>("was");
        QTest::addColumn<QList<int>>("soll");
        QTest::newRow("LNCV 5 of another receiver typed") << 0 << QList<int>{0, 0};
        QTest::newRow("another receiver's address in the address dialog") << 1 << QList<int>{0, 0};
        QTest::newRow("saved and loaded") << 2 << QList<int>{0, 0};
        QTest::newRow("the track module's address typed") << 3 << QList<int>{15, 0};
        QTest::newRow("the station dialog's OK") << 4 << QList<int>{13, 125};
    }
    void dateiworte() {
        QFETCH(int, was);
        QFETCH(QList<int>, soll);
        goldenLaden();
        QCOMPARE(nordbahnhofWorte(), (QList<int>{0, 0}));
        Antworten antworten;
        switch (was) {
        case 0:
            h->tabelle({5, 4}, 5, 3);
            break;
        case 1:
            h->adresse({5, 4}, 7);
            QCOMPARE(XY[5][4].LNCV[0], int16_t(7));
            break;
        case 2:
            speichernUndLaden();
            break;
        case 3:
            h->tabelle({3, 2}, LNCV_Moduladresse, 15);
            break;
        default:
            h->bahnhof(1, {}, true);
            break;
        }
        QCOMPARE(nordbahnhofWorte(), soll);
    }

    // A watched module read back as a general exit manager keeps its HALT
    // trigger (LNCV 7) when the station that watches it goes: freeing the
    // track takes back only the watching station's words, whatever another
    // station writes into the cell stays that station's. After every step
    // the cell holds what a whole writing gives, also after save and load.
    void freigebenErneuertUeberAlleBahnhoefe_data() {
        QTest::addColumn<int>("wie");
        QTest::newRow("Entf on the entry manager") << 0;
        QTest::newRow("Modul zurücksetzen on the entry manager") << 1;
        QTest::newRow("track 1 removed in the manager's window") << 2;
    }
    void freigebenErneuertUeberAlleBahnhoefe() {
        QFETCH(int, wie);
        const QList<int> n{LNCV_ZusSchaltfkt1, LNCV_ZusSchaltfkt2};
        aufDenBus(Artikel45260 / 10, 71, {{LNCV_Betriebscode, 267}, {LNCV_ZusSchaltfkt1, 300}});
        // The user is told that the new exit manager and the general entry
        // manager's station both claim the module's LNCV 7 and 8.
        auslesen(AllgG[0], 1);
        if (QTest::currentTestFailed()) return;
        QVERIFY2(m_gelesenBoxen.last().text.contains(QStringLiteral("Gleis des Bahnhofs 3")),
                 qPrintable(m_gelesenBoxen.last().text));
        QCOMPARE(zelle(AllgG[0]).BETR, FktAusfahrAllg);
        QCOMPARE(werteVon(AllgG[0], n), ganzGeschrieben(AllgG[0], n));
        QCOMPARE(zelle(AllgG[0]).LNCV[LNCV_ZusSchaltfkt1], int16_t(300));
        Antworten antworten;
        if (wie == 0) h->entf(AllgE);
        if (wie == 1) h->zuruecksetzen(AllgE);
        if (wie == 2) {
            Bearbeitung b;
            b.entfernen << 1;
            h->oeffnen(AllgE, 0, b);
        }
        QCOMPARE(zelle(AllgG[0]).LNCV[LNCV_ZusSchaltfkt1], int16_t(300));
        QCOMPARE(werteVon(AllgG[0], n), ganzGeschrieben(AllgG[0], n));
        const QList<int> vorher = werteVon(AllgG[0], n);
        speichernUndLaden();
        QCOMPARE(werteVon(AllgG[0], n), vorher);
    }

    // Reading back with module answers drawn at random (station functions
    // of every kind, track addresses and a link that make the module a
    // manager of other modules, HALT triggers, a bypass), and members freed
    // after it (Entf, "Modul zurücksetzen"): after every step each word of
    // every module equals what a whole writing of every station gives, and
    // save and load give back the same cells and stations.
    void zufallLesenUndFreigeben_data() {
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed : {1u, 2u, 3u, 4u})
            QTest::addRow("seed %u", seed) << seed;
    }
    void zufallLesenUndFreigeben() {
        QFETCH(unsigned, seed);
        std::mt19937 zufall(seed);
        const auto zahl = [&zufall](int n) { return std::uniform_int_distribution<int>(0, n - 1)(zufall); };
        const QList<P> kandidaten{NordE,    NordA, SuedE,    SuedA,    NordG[0], NordG[1], NordG[2], SuedG[0],
                                  SuedG[1], AllgE, AllgG[0], AllgG[1], Sensor1,  Frei1,    Frei2};
        const auto modul = [](P p) {
            const XYZelle& z = zelle(p);
            return z.ArtNr != 0 && z.ElementIDX >= 0 &&
                   istEmpfaengerOderSensorElement(ElementKatalog[size_t(z.ElementIDX)].ElementNr);
        };
        // Every box is taken with its first button; a program error fails.
        QStringList texte;
        struct Handler {
            MsgBoxHandler vorher;
            ~Handler() { setMsgBoxHandler(std::move(vorher)); }
        } handler{setMsgBoxHandler([&texte](const QString& text, int stil, const QString& titel) {
            texte << text;
            if (titel == QStringLiteral("--- Programmfehler ---"))
                QTest::qFail(qPrintable(text), __FILE__, __LINE__);
            return (stil & vbYesNo) == vbYesNo ? int(vbYes) : int(vbOK);
        })};
        QStringList weg;
        const auto scheitern = [&weg](const QString& was) {
            QFAIL(qPrintable(was + QStringLiteral("\nThe way:\n  ") + weg.join(QStringLiteral("\n  "))));
        };
        for (int schritt = 1; schritt <= 24; ++schritt) {
            const P p = kandidaten[zahl(int(kandidaten.size()))];
            if (!modul(p)) continue;
            const int was = zahl(5);
            if (was <= 2) {
                const XYZelle& c = zelle(p);
                lnsim::Modul m = lnsim::modul(uint16_t(c.ArtNr / 10), uint16_t(c.LNCV[0]));
                const int codes[] = {0,
                                     CodeBlock,
                                     CodeEinzelsensor,
                                     CodeEinfahrt,
                                     CodeAusfahrtZyklisch,
                                     CodeAusfahrtZufall,
                                     CodeAusfahrtZyklischMulti,
                                     CodeEinfahrt};
                m.lncv[LNCV_Betriebscode] =
                    uint16_t(codes[zahl(8)] + (zahl(2) ? BetriebscodeBlockmeldung : 0));
                m.lncv[LNCV_ZusSchaltfkt1] = uint16_t(QList<int>{0, 300, 410, 1233}[zahl(4)]);
                m.lncv[LNCV_ZusSchaltfkt2] = uint16_t(zahl(2) ? 411 : 0);
                const auto adresse = [&] {
                    const P q = kandidaten[zahl(int(kandidaten.size()))];
                    return zahl(3) == 0 ? 0 : int(zelle(q).LNCV[0]);
                };
                for (int k = 1; k <= 3; ++k) {
                    m.lncv[size_t(10 * k + 10)] = uint16_t(adresse());
                    m.lncv[size_t(10 * k + 11)] = uint16_t(zahl(2) ? 1233 : 0);
                }
                m.lncv[LNCV_Umfahr] = uint16_t(zahl(3) == 0 ? adresse() : 0);
                m.lncv[120] = uint16_t(zahl(4) == 0 ? 500 : 0);
                m.lncv[121] = uint16_t(zahl(2) ? 1233 : 0);
                sim->mitBus([&m](lnsim::Bus& b) {
                    auto& mod = b.module();
                    std::erase_if(mod, [&m](const lnsim::Modul& o) {
                        return o.artikel == m.artikel && o.adresse() == m.adresse();
                    });
                    b.hinzufuegen(m);
                    return 0;
                });
                weg << QStringLiteral("read back %1/%2: LNCV2 %3, 7 %4, 20 %5, 30 %6, 40 %7, 13 %8")
                           .arg(p.x)
                           .arg(p.y)
                           .arg(m.lncv[2])
                           .arg(m.lncv[7])
                           .arg(m.lncv[20])
                           .arg(m.lncv[30])
                           .arg(m.lncv[40])
                           .arg(m.lncv[13]);
                ansicht(1);
                Ablauf ablauf(
                    {wenn([] { return Pult().mousePointer() == 14; }, [this, p] { klick(p.x, p.y); })});
                w->findChild<QAction*>(QStringLiteral("AuslMenu(2)"))->trigger();
                QVERIFY(ablauf.fertig());
            } else if (was == 3) {
                weg << QStringLiteral("Entf %1/%2").arg(p.x).arg(p.y);
                h->entf(p);
            } else {
                weg << QStringLiteral("Modul zurücksetzen %1/%2").arg(p.x).arg(p.y);
                h->zuruecksetzen(p);
            }
            if (QTest::currentTestFailed()) return scheitern(QStringLiteral("the step failed"));
            if (const QStringList d = ganzAbweichungen(); !d.isEmpty())
                return scheitern(QStringLiteral("words other than a whole writing gives:\n") +
                                 d.mid(0, 12).join(QLatin1Char('\n')));
            if (schritt % 6 == 0) {
                weg << QStringLiteral("saved and loaded");
                const Gespeichert vorher = gespeichertAbbilden();
                speichernUndLaden();
                if (QTest::currentTestFailed()) return scheitern(QStringLiteral("save and load failed"));
                const QStringList d = ladeUnterschiede(vorher);
                if (!d.isEmpty())
                    return scheitern(QStringLiteral("the load did not give back what was saved:\n") +
                                     d.mid(0, 12).join(QLatin1Char('\n')));
            }
        }
    }

    // A single sensor that answers a manager's function code becomes no
    // manager: the values read stay, the user is told, and save and load
    // give back what was read.
    void einzelsensorAlsManagerGelesen_data() {
        QTest::addColumn<int>("lncv2");
        QTest::newRow("entry manager (24)") << 24;
        QTest::newRow("exit manager (59)") << 59;
        QTest::newRow("exit manager (267)") << 267;
    }
    void einzelsensorAlsManagerGelesen() {
        QFETCH(int, lncv2);
        aufDenBus(Artikel45280 / 10, 50, {{LNCV_Betriebscode, lncv2}, {LNCV_ZusSchaltfkt1, 300}, {20, 61}});
        int vorher = 0;
        for (int nr = 1; nr <= BHF_MAX; ++nr)
            vorher += Bhf[size_t(nr)].Name.isEmpty() ? 0 : 1;
        auslesen(Sensor1, 1);
        if (QTest::currentTestFailed()) return;
        QVERIFY2(m_gelesenBoxen.last().text.contains(QStringLiteral("Einzelsensor")),
                 qPrintable(m_gelesenBoxen.last().text));
        int nachher = 0;
        for (int nr = 1; nr <= BHF_MAX; ++nr)
            nachher += Bhf[size_t(nr)].Name.isEmpty() ? 0 : 1;
        QCOMPARE(nachher, vorher);
        QCOMPARE(zelle(Sensor1).BhfIDX, int16_t(0));
        QCOMPARE(zelle(Sensor1).BETR, int16_t(9));
        const QList<int> n{LNCV_Betriebscode, LNCV_ZusSchaltfkt1, 20};
        QCOMPARE(werteVon(Sensor1, n), (QList<int>{lncv2, 300, 61}));
        speichernUndLaden();
        QCOMPARE(zelle(Sensor1).BETR, int16_t(9));
        QCOMPARE(werteVon(Sensor1, n), (QList<int>{lncv2, 300, 61}));
    }

    // A word typed into an exit manager stays when the extra switching
    // functions' window of that manager writes its own words and the
    // manager's window is then cancelled: neither is made of the typed word.
    void zusatzfensterErneuertNurSeineWorte() {
        h->modell = Modell::aus(abbilden());
        h->nachSchritt(abbilden());
        h->tabelle(NordA, 20, 99);
        QCOMPARE(zelle(NordA).LNCV[20], int16_t(99));
        h->nachSchritt(abbilden());
        Antworten antworten;
        fenster(NordA, "Zid_Ausfahrm", [] {
            Ablauf innen({wennSichtbar("ZusSchaltfkt", [] {
                feld("ZusSchaltfkt", "SigAdrTxt(0)")->setText(QStringLiteral("77"));
                knopf("ZusSchaltfkt", "OK_But")->click();
            })});
            knopf("Zid_Ausfahrm", "SchaltfktBut")->click();
            QVERIFY(innen.fertig());
            knopf("Zid_Ausfahrm", "Abbruch_But")->click();
        });
        QCOMPARE(zelle(NordA).LNCV[20], int16_t(99));
    }

    // One rule for which cell may hold which station role: each way of
    // giving a role (the picks, reading back, paste, the load) answers for
    // each kind of module as the table says. A controller's further block
    // takes a manager's role only through its main cell, which the station
    // then names.
    void rolleUeberall_data() {
        QTest::addColumn<int>("rolle");
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("zulassung");
        const char* const rollen[] = {"manager", "station track", "watched track", "controller manager",
                                      "controller track"};
        const char* const arten[] = {"receiver", "input 1", "input 2", "controller main", "further block"};
        using Z = BhfZulassung;
        // Rows: roles; columns: receiver, input 1, input 2, main cell, further block.
        const Z tabelle[5][5] = {
            {Z::Ja, Z::Nein, Z::Nein, Z::Nein, Z::Nein}, {Z::Ja, Z::Nein, Z::Nein, Z::Nein, Z::Nein},
            {Z::Ja, Z::Ja, Z::Nein, Z::Nein, Z::Nein},   {Z::Nein, Z::Nein, Z::Nein, Z::Ja, Z::Hauptzelle},
            {Z::Nein, Z::Nein, Z::Nein, Z::Ja, Z::Ja},
        };
        for (int r = 0; r < 5; ++r)
            for (int a = 0; a < 5; ++a)
                QTest::addRow("%s on a %s", rollen[r], arten[a]) << r << a << int(tabelle[r][a]);
    }
    void rolleUeberall() {
        QFETCH(int, rolle);
        QFETCH(int, art);
        QFETCH(int, zulassung);
        const P zellen[] = {Frei1, Sensor1, Sensor2, UniB, UniB3};
        const P p = zellen[art];
        const BhfRolle r = BhfRolle(rolle);
        const bool ja = zulassung == int(BhfZulassung::Ja);
        const bool genommen = zulassung != int(BhfZulassung::Nein);
        QCOMPARE(int(Bhf_Rolle_zulaessig(r, Bhf_Zellart(p.x, p.y))), zulassung);
        // The picks.
        const auto urteil = [p](int16_t fkt) { return Zid_Zelle_beurteilen(fkt, zelle(p)); };
        switch (r) {
        case BhfRolle::Manager:
            QCOMPARE(urteil(FktBhfEinfahrModul) == ZidUrteil::Angenommen, ja);
            QCOMPARE(urteil(FktEinfahrAllg) == ZidUrteil::Angenommen, ja);
            QCOMPARE(urteil(FktAusfahrAllg) == ZidUrteil::Angenommen && !istUniversalArtikel(zelle(p).ArtNr),
                     ja);
            QCOMPARE(ManagerAllg_Verknuepfbar(Frei2.x, Frei2.y, p.x, p.y), ja);
            break;
        case BhfRolle::Gleis:
            QCOMPARE(urteil(FktBhfGleisModul) == ZidUrteil::Angenommen, ja);
            break;
        case BhfRolle::Beobachtet:
            QCOMPARE(ManagerAllg_Gleiszelle(AllgE.x, AllgE.y, p.x, p.y), ja);
            break;
        case BhfRolle::UniManager:
            QCOMPARE(urteil(FktAusfahrAllg) == ZidUrteil::Angenommen && istUniversalArtikel(zelle(p).ArtNr),
                     genommen);
            break;
        case BhfRolle::UniGleis:
            QCOMPARE(UniManager_Gleisblock(p.x, p.y), ja);
            break;
        }
        // Reading back a module that answers a general manager's function.
        if (r == BhfRolle::Manager && art <= 1) {
            XYZelle& z = zelle(p);
            z.BhfIDX = 0;
            z.BETR = FktEinfahrAllg;
            Antworten antworten;
            Make_bhf(p.x, p.y);
            QCOMPARE(z.BhfIDX != 0, ja);
            if (z.BhfIDX != 0) Clr_Bhf(z.BhfIDX);
            z.BETR = 9;
            z.BhfIDX = 0;
        }
        // A station record says which cell is its manager, not of which
        // kind: the kind comes from the cell. Paste and the load are asked
        // for the manager role of the cell's own kind.
        const bool uniArt = art >= 3;
        if ((r == BhfRolle::Manager && uniArt) || (r == BhfRolle::UniManager && !uniArt)) return;
        // A station of the file names the cell for the role (station 10,
        // free in the fixture); the load keeps what the rule takes.
        BhfSatz& b = Bhf[10];
        b = BhfSatz{};
        b.Name = QStringLiteral("Rolle");
        const auto nennt = [p](const BhfSatz& s) {
            return (s.EinfX == p.x && s.EinfY == p.y) || (s.GleisX[1] == p.x && s.GleisY[1] == p.y);
        };
        switch (r) {
        case BhfRolle::Manager:
        case BhfRolle::UniManager:
            b.Typ = 1;
            b.EinfX = int16_t(p.x);
            b.EinfY = int16_t(p.y);
            b.EinfBenutzen = 1;
            break;
        case BhfRolle::Gleis:
            b.GleisAnz = 1;
            break;
        case BhfRolle::Beobachtet:
            b.GleisAnz = -1;
            b.Typ = 1;
            b.EinfX = int16_t(Frei2.x);
            b.EinfY = int16_t(Frei2.y);
            b.EinfBenutzen = 1;
            zelle(Frei2).BETR = FktEinfahrAllg;
            zelle(Frei2).BhfIDX = 10;
            break;
        case BhfRolle::UniGleis:
            b.EinfX = int16_t(UniB.x);
            b.EinfY = int16_t(UniB.y);
            b.EinfBenutzen = 1;
            zelle(UniB).BhfIDX = 10;
            break;
        }
        if (r != BhfRolle::Manager && r != BhfRolle::UniManager) {
            b.GleisX[1] = int16_t(p.x);
            b.GleisY[1] = int16_t(p.y);
        }
        ++Bhf_Anz;
        // Paste: a copy of a module that carries the station's number keeps
        // it only where the rule takes the role.
        if (r == BhfRolle::Manager || r == BhfRolle::Gleis) {
            const XYZelle vorher = zelle(p);
            zelle(p).BhfIDX = 10;
            Bhf_Rolle_pruefen(p.x, p.y);
            QCOMPARE(zelle(p).BhfIDX == 10, ja);
            zelle(p) = vorher;
        }
        if (r == BhfRolle::Manager) zelle(p).BhfIDX = 10;
        h->geladen = true;
        Pfad = ordner->path();
        File = QStringLiteral("Rolle.zqv");
        {
            Antworten antworten;
            w->PultSpeichernMenu->trigger();
        }
        neues_pult_setzen();
        {
            ScriptedMsgBox boxen({vbOK});
            ScriptedFileDialog dialog({ordner->path() + QStringLiteral("Rolle.zqv")});
            w->PultLadenMenu->trigger();
            QCOMPARE(boxen.shown().size(), ja ? 0 : 1);
            if (!ja) QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Anlage laden"));
        }
        QVERIFY(!QFile::exists(SchreibOrdner() + QStringLiteral("Fehler.log")));
        QCOMPARE(!Bhf[10].Name.isEmpty() && nennt(Bhf[10]), ja);
    }

    // The signal at the edge of what its commands hold: ten times it plus
    // the state must stay within 32767. The box comes for the first value
    // beyond and for none below.
    void ueberlaufGrenze_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("boxen");
        QTest::newRow("3276") << 3276 << 0;
        QTest::newRow("3277") << 3277 << 1;
    }
    void ueberlaufGrenze() {
        QFETCH(int, signal);
        QFETCH(int, boxen);
        goldenLaden();
        Antworten antworten;
        Antworten::programmfehler() = true;
        Antworten::gezeigt().clear();
        h->tabelle({3, 1}, LNCV_SigAdr, signal);
        QCOMPARE(int(Antworten::gezeigt().filter(QStringLiteral("Überlauf")).size()), boxen);
        if (boxen == 0) QCOMPARE(XY[3][2].LNCV[LNCV_ZusSchaltfkt1], int16_t(signal * 10 + ZustandRot));
    }

    // LNCV 6 of Nordbahnhof's entry manager typed as 4000: its track
    // module's signal command (ten times it) does not fit. The program-error
    // box comes once when the value is typed, and once when the project is
    // loaded again; no later write elsewhere shows it again.
    void ueberlauf_data() {
        QTest::addColumn<int>("was");
        QTest::addColumn<int>("boxen"); // after the entry
        QTest::newRow("nothing more") << 0 << 0;
        QTest::newRow("a free module deleted and undone") << 6 << 0;
        QTest::newRow("the project saved and loaded twice") << 7 << 1;
        QTest::newRow("LNCV 5 of another receiver typed") << 1 << 0;
        QTest::newRow("another receiver's address in the address dialog") << 2 << 0;
        QTest::newRow("saved and loaded") << 3 << 1;
        QTest::newRow("saved and loaded, then LNCV 5 of another receiver typed") << 4 << 1;
        QTest::newRow("taken back to 40, then 4000 typed again") << 5 << 1;
    }
    void ueberlauf() {
        QFETCH(int, was);
        QFETCH(int, boxen);
        goldenLaden();
        Antworten antworten;
        Antworten::programmfehler() = true;
        const auto ueberlaeufe = [] {
            return int(Antworten::gezeigt().filter(QStringLiteral("Überlauf")).size());
        };
        Antworten::gezeigt().clear();
        h->tabelle({3, 1}, LNCV_SigAdr, 4000);
        QCOMPARE(ueberlaeufe(), 1);
        Antworten::gezeigt().clear();
        switch (was) {
        case 1:
            h->tabelle({5, 4}, 5, 3);
            break;
        case 2:
            h->adresse({5, 4}, 7);
            break;
        case 3:
            speichernUndLaden();
            break;
        case 4:
            speichernUndLaden();
            h->tabelle({5, 4}, 5, 3);
            break;
        case 5:
            h->tabelle({3, 1}, LNCV_SigAdr, 40);
            h->tabelle({3, 1}, LNCV_SigAdr, 4000);
            break;
        case 6:
            h->entf({5, 4});
            h->rueckgaengig();
            break;
        case 7:
            speichernUndLaden();
            Antworten::gezeigt().clear();
            speichernUndLaden();
            break;
        default:
            break;
        }
        QCOMPARE(ueberlaeufe(), boxen);
    }
};

QList<TestStationsworte::Getippt> TestStationsworte::getippteTabelle() {
    using T = TestStationsworte;
    // Built fresh: Nord's entry manager gives track 1 the address 61 and the
    // signal command 310, its exit manager the extra command 411; the
    // general entry manager's track 1 has the address 71; the controller
    // manager holds its block's report address 301.
    return {
        {"entry manager's track address, then a signal typed in another station's entry manager", NordE, 20,
         96, [](T&, Haende& h) { h.tabelle(SuedE, LNCV_SigAdr, 33); }, 96},
        {"exit manager's extra command, then another module's address in the address dialog", NordA, 123, 5,
         [](T&, Haende& h) { h.adresse(Frei1, 150); }, 5},
        {"track module's signal command, then another station's dialog OK", NordG[0], LNCV_ZusSchaltfkt1, 99,
         [](T&, Haende& h) { h.bahnhof(2, {}, true); }, 99},
        {"controller's report address, then the general entry manager's window OK", UniA, 60, 1234,
         [](T&, Haende& h) { h.oeffnen(AllgE, 0, Bearbeitung{}); }, 1234},
        {"general manager's track address, then saved and loaded", AllgE, 20, 97,
         [](T& t, Haende&) { t.speichernUndLaden(); }, 97},
        {"entry manager's track address, then its station dialog's OK", NordE, 20, 96,
         [](T&, Haende& h) { h.bahnhof(1, {}, true); }, 61},
        {"general manager's track address, then its window's OK", AllgE, 20, 97,
         [](T&, Haende& h) { h.oeffnen(AllgE, 0, Bearbeitung{}); }, 71},
        {"entry manager's track address, then the track module's address", NordE, 20, 96,
         [](T&, Haende& h) { h.adresse(NordG[0], 150); }, 150},
        // The signal command is made of the entry manager's signal, not of
        // the track module's own address.
        {"track module's signal command, then the module's address", NordG[0], LNCV_ZusSchaltfkt1, 99,
         [](T&, Haende& h) { h.adresse(NordG[0], 150); }, 99},
        {"track module's signal command, then the module's address typed in the LNCV table", NordG[0],
         LNCV_ZusSchaltfkt1, 99, [](T&, Haende& h) { h.tabelle(NordG[0], LNCV_Moduladresse, 150); }, 99},
        {"exit manager's track address, then its own address", NordA, 20, 96,
         [](T&, Haende& h) { h.adresse(NordA, 150); }, 96},
        {"controller's report address, then its own address", UniA, 60, 1234,
         [](T&, Haende& h) { h.uniAdresse(UniA, 121, 1); }, 1234},
        {"exit manager's extra command, then the entry manager's extra command typed", NordA, 123, 5,
         [](T&, Haende& h) { h.tabelle(NordE, LNCV_ZusSchaltfkt1, 770); }, 771},
        {"entry manager's track address at 32767, then a free module deleted and undone", NordE, 20, 32767,
         [](T&, Haende& h) {
             h.entf(Frei1);
             h.rueckgaengig();
         },
         32767},
        {"exit manager's extra command, then a free module copied and pasted beside", NordA, 123, 5,
         [](T&, Haende& h) {
             h.kopieren(Frei2, 0, 0);
             h.einfuegen({12, 12});
         },
         5},
        {"track module's signal command, then the module's address changed and changed back", NordG[0],
         LNCV_ZusSchaltfkt1, 99,
         [](T&, Haende& h) {
             h.adresse(NordG[0], 150);
             h.adresse(NordG[0], 61);
         },
         99},
        {"general manager's track address, then saved, loaded and a free module's address changed", AllgE, 20,
         97,
         [](T& t, Haende& h) {
             t.speichernUndLaden();
             h.adresse(Frei1, 150);
         },
         97},
        {"controller's report address, then its block's report address typed", UniA, 60, 1234,
         [](T&, Haende& h) { h.tabelle(UniB3, 10 * 3 + UniBlk_MeldeAdr, 303); }, 303},
    };
}

QList<TestStationsworte::Zeile> TestStationsworte::tabelle() {
    using T = TestStationsworte;
    auto mit = [](auto aendern) {
        Bearbeitung b;
        aendern(b);
        return b;
    };
    // Nord's entry manager 1/2 (signal 31, extra command 410) gives its
    // tracks 310 and 411 and its exit manager 122/123; the general entry
    // manager (signal 30, extra command 410) gives its tracks 300 and 411.
    const QList<Wort> nordOhneZusatz = {
        {NordG[0], 8, 0}, {NordG[1], 8, 0}, {NordG[2], 8, 0}, {NordA, 123, 0}, {NordG[0], 7, 310}};
    const QList<Wort> allgOhneZusatz = {{AllgG[0], 8, 0}, {AllgG[1], 8, 0}, {AllgG[0], 7, 300}};
    return {
        {"station entry module window, extra command emptied",
         {},
         [mit](T&, Haende& h) { h.oeffnen(NordE, 0, mit([](Bearbeitung& b) { b.sig[1] = 0; })); },
         nordOhneZusatz},
        {"general entry manager window, extra command emptied",
         {},
         [mit](T&, Haende& h) { h.oeffnen(AllgE, 0, mit([](Bearbeitung& b) { b.sig[1] = 0; })); },
         allgOhneZusatz},
        {"general entry manager window, track 1 removed, abbrechen",
         verknuepfterAusfahrmanager,
         [mit](T&, Haende& h) {
             h.oeffnen(AllgE, 0, mit([](Bearbeitung& b) {
                           b.entfernen << 1;
                           b.ok = false;
                       }));
         },
         {{AllgE, 22, 0}, {Frei1, 22, 0}}},
        {"controller block window, report address 302",
         {},
         [](T& t, Haende&) {
             t.fenster(UniB3, "Uni_Block", [] {
                 kind<QCheckBox>("Uni_Block", QStringLiteral("BlkZidADr_Chk"))->setChecked(true);
                 feld("Uni_Block", "BlkZidADr_Txt")->setText(QStringLiteral("302"));
                 knopf("Uni_Block", "OK_But")->click();
             });
         },
         {{UniA, 60, 302}}},
        {"LNCV table, extra command emptied",
         {},
         [](T&, Haende& h) { h.tabelle(NordE, LNCV_ZusSchaltfkt1, 0); },
         nordOhneZusatz},
        {"LNCV table, extra command set, then emptied in the general manager's window",
         {},
         [mit](T&, Haende& h) {
             h.tabelle(AllgE, LNCV_ZusSchaltfkt1, 770);
             QCOMPARE(Zelle(AllgG[0].x, AllgG[0].y).LNCV[8], int16_t(771));
             h.oeffnen(AllgE, 0, mit([](Bearbeitung& b) { b.sig[1] = 0; }));
         },
         allgOhneZusatz},
        {"LNCV table, a track module's address",
         {},
         [](T&, Haende& h) { h.tabelle(NordG[0], LNCV_Moduladresse, 96); },
         {{NordE, 20, 96}, {NordA, 20, 96}}},
        {"LNCV table, a controller block's report address",
         {},
         [](T&, Haende& h) { h.tabelle(UniB3, 10 * 3 + UniBlk_MeldeAdr, 303); },
         {{UniA, 60, 303}}},
        {"address dialog, a track module's address",
         {},
         [](T&, Haende& h) { h.adresse(NordG[0], 150); },
         {{NordE, 20, 150}, {NordA, 20, 150}}},
        {"address capture onto a station track",
         {},
         [](T& t, Haende&) { t.erfassen(NordG[0], 95); },
         {{NordE, 20, 95}, {NordA, 20, 95}}},
        {"address capture onto a watched track",
         {},
         [](T& t, Haende&) { t.erfassen(AllgG[0], 95); },
         {{AllgE, 20, 95}}},
        {"address capture onto a linked entry manager",
         verknuepfterAusfahrmanager,
         [](T& t, Haende&) { t.erfassen(AllgE, 95); },
         {{Frei1, LNCV_Umfahr, 95}}},
        // Read back, the general manager builds its station anew from its
        // module: the routes come without their lines, so only the words
        // are looked at.
        {"reading back a general entry manager whose module has no extra command",
         {},
         [](T& t, Haende&) { t.auslesen(AllgE); },
         allgOhneZusatz,
         false},
        // Cut and pasted, the module keeps its address (a copy beside the
        // original arrives as a new module).
        {"cut and paste of a watched module that has a function of its own",
         beobachteterHaltepunkt,
         [](T&, Haende& h) {
             h.ausschneiden(AllgG[0], 0, 0);
             h.einfuegen({12, 12});
             QCOMPARE(Zelle(12, 12).LNCV[LNCV_Moduladresse], int16_t(71));
         },
         {{{12, 12}, 7, 0}, {{12, 12}, 8, 0}}},
        {"undo of a watched module that has a function of its own",
         beobachteterHaltepunkt,
         [](T&, Haende& h) {
             h.entf(AllgG[0]);
             h.rueckgaengig();
         },
         {{AllgG[0], 7, 0}, {AllgG[0], 8, 0}}},
        {"Modul zurücksetzen on an entry manager",
         {},
         [](T&, Haende& h) { h.zuruecksetzen(NordE); },
         {{NordG[0], 7, 0}, {NordG[0], 8, 0}, {NordA, 122, 0}, {NordA, 123, 0}}},
        {"saved and loaded, then the extra command emptied in the LNCV table",
         {},
         [](T& t, Haende& h) {
             t.speichernUndLaden();
             h.tabelle(NordE, LNCV_ZusSchaltfkt1, 0);
         },
         nordOhneZusatz},
    };
}

QTEST_MAIN(TestStationsworte)
#include "test_stationsworte.moc"
