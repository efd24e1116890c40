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

class TestStationsrollen : public QObject, StationsBedienung<true> {
    Q_OBJECT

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

    // A watched module read back as a general exit manager whose HALT
    // trigger (LNCV 7) differs from the signal command the watching station
    // writes there: the two stations claim one word. After every later step
    // the module holds what a whole writing of every station gives, and save
    // and load give back the same plan and stations.
    void fremderHaltAusloeser_data() {
        QTest::addColumn<int>("wie");
        QTest::addColumn<bool>("niedriger");
        const char* const schritte[] = {"nothing more",
                                        "the general entry manager's window OK",
                                        "the general entry manager's signal changed in its window",
                                        "the new exit manager's window OK",
                                        "Entf on the general entry manager",
                                        "Modul zuruecksetzen on the general entry manager",
                                        "extended functions on the general entry manager",
                                        "saved and loaded, then the entry manager's window OK",
                                        "the general entry manager's signal typed in the LNCV table",
                                        "the exit manager's extra switching functions 77, then abbrechen",
                                        "the exit manager's extra switching functions 77, then OK"};
        // The new station takes the first free record: after the watching
        // station (5) or, once station 2 is deleted, before it (2).
        for (bool niedriger : {false, true})
            for (int i = 0; i < 11; ++i)
                QTest::addRow("%s, new station %s", schritte[i], niedriger ? "2" : "5") << i << niedriger;
    }
    void fremderHaltAusloeser() {
        QFETCH(int, wie);
        QFETCH(bool, niedriger);
        if (niedriger) {
            Antworten antworten;
            h->bahnhof(2, {BhfAktion{BhfSchritt::BahnhofLoeschen}}, true);
            QVERIFY(Bhf[2].Name.isEmpty());
        }
        aufDenBus(Artikel45260 / 10, 71, {{LNCV_Betriebscode, 267}, {LNCV_ZusSchaltfkt1, 555}});
        auslesen(AllgG[0], 1);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(zelle(AllgG[0]).BETR, FktAusfahrAllg);
        QStringList d = ganzAbweichungen();
        QVERIFY2(d.isEmpty(),
                 qPrintable(QStringLiteral("after reading back:\n") + d.join(QLatin1Char('\n'))));
        const int16_t gelesen = zelle(AllgG[0]).LNCV[LNCV_ZusSchaltfkt1];
        {
            Antworten antworten;
            switch (wie) {
            case 1:
                h->oeffnen(AllgE, 0, Bearbeitung{});
                break;
            case 2: {
                Bearbeitung b;
                b.sig[0] = 33;
                h->oeffnen(AllgE, 0, b);
                break;
            }
            case 3:
                h->oeffnen(AllgG[0], 0, Bearbeitung{});
                break;
            case 4:
                h->entf(AllgE);
                break;
            case 5:
                h->zuruecksetzen(AllgE);
                break;
            case 6:
                h->erweitert(AllgE, true, true, Abbruch::Knopf);
                break;
            case 7:
                speichernUndLaden();
                h->oeffnen(AllgE, 0, Bearbeitung{});
                break;
            case 8:
                h->tabelle(AllgE, LNCV_SigAdr, 33);
                break;
            case 9:
            case 10:
                fenster(AllgG[0], "Zid_Ausf_allg", [wie] {
                    Ablauf innen({wennSichtbar("ZusSchaltfkt", [] {
                        feld("ZusSchaltfkt", "SigAdrTxt(0)")->setText(QStringLiteral("77"));
                        knopf("ZusSchaltfkt", "OK_But")->click();
                    })});
                    knopf("Zid_Ausf_allg", "SchaltfktBut")->click();
                    QVERIFY(innen.fertig());
                    knopf("Zid_Ausf_allg", wie == 9 ? "Abbruch_But" : "OK_But")->click();
                });
                break;
            default:
                break;
            }
        }
        if (QTest::currentTestFailed()) return;
        d = ganzAbweichungen();
        QVERIFY2(d.isEmpty(),
                 qPrintable(QStringLiteral("read %1, then:\n").arg(gelesen) + d.join(QLatin1Char('\n'))));
        const Abbild vorher = abbilden();
        speichernUndLaden();
        d = zellenUnterschiede(vorher, abbilden());
        QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("save and load:\n") + d.join(QLatin1Char('\n'))));
        d = ganzAbweichungen();
        QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("after load:\n") + d.join(QLatin1Char('\n'))));
    }
    // A watched module read back as a general entry manager with a track of
    // its own: its extra command (LNCV 7) is a word the watching station
    // writes there, and the new station's signal commands for its track are
    // made of it. Whatever the station numbers, each step leaves every word
    // as a whole writing of every station gives it, and save and load give
    // back the same plan.
    void gelesenerEinfahrmanagerMitGleis_data() {
        QTest::addColumn<int>("wie");
        QTest::addColumn<bool>("niedriger");
        const char* const schritte[] = {"nothing more", "saved and loaded",
                                        "the general entry manager's window OK",
                                        "Entf on the general entry manager",
                                        "the general entry manager's extra command emptied in its window"};
        for (bool niedriger : {false, true})
            for (int i = 0; i < 5; ++i)
                QTest::addRow("%s, new station %s", schritte[i], niedriger ? "2" : "5") << i << niedriger;
    }
    void gelesenerEinfahrmanagerMitGleis() {
        QFETCH(int, wie);
        QFETCH(bool, niedriger);
        if (niedriger) {
            Antworten antworten;
            h->bahnhof(2, {BhfAktion{BhfSchritt::BahnhofLoeschen}}, true);
            QVERIFY(Bhf[2].Name.isEmpty());
        }
        aufDenBus(Artikel45260 / 10, 71,
                  {{LNCV_Betriebscode, Betriebscode(CodeEinfahrt, 1)},
                   {LNCV_SigAdr, 40},
                   {LNCV_ZusSchaltfkt1, 0},
                   {20, 81}});
        auslesen(AllgG[0], 1);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(zelle(AllgG[0]).BETR, FktEinfahrAllg);
        const int neu = zelle(AllgG[0]).BhfIDX;
        QCOMPARE(neu, niedriger ? 2 : 5);
        QCOMPARE(Bhf[size_t(neu)].GleisX[1], int16_t(Frei1.x));
        QStringList d = ganzAbweichungen();
        QVERIFY2(d.isEmpty(),
                 qPrintable(QStringLiteral("after reading back:\n") + d.join(QLatin1Char('\n'))));
        {
            Antworten antworten;
            switch (wie) {
            case 1:
                speichernUndLaden();
                break;
            case 2:
                h->oeffnen(AllgE, 0, Bearbeitung{});
                break;
            case 3:
                h->entf(AllgE);
                break;
            case 4: {
                Bearbeitung b;
                b.sig[1] = 0;
                h->oeffnen(AllgE, 0, b);
                break;
            }
            default:
                break;
            }
        }
        if (QTest::currentTestFailed()) return;
        d = ganzAbweichungen();
        QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("then:\n") + d.join(QLatin1Char('\n'))));
        const Abbild vorher = abbilden();
        speichernUndLaden();
        d = zellenUnterschiede(vorher, abbilden());
        QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("save and load:\n") + d.join(QLatin1Char('\n'))));
    }
    // A hand-made project in which one cell holds two roles that only one
    // station can give it: the load resolves it (or keeps both consistently)
    // and says so in its box; the model it leaves is one whose records name
    // only cells holding their roles, whose words equal a whole writing, and
    // whose own save loads again without a word.
    void zweiRollenGeladen_data() {
        QTest::addColumn<int>("fall");
        QTest::addColumn<QString>("gemeldet"); // the role given up; empty: the load says nothing
        QTest::newRow("Sued's entry manager is Nord's entry manager")
            << 0
            << QStringLiteral("der Bahnhof 2 als Einfahrmanager die Zelle (%1, %2)")
                   .arg(NordE.x)
                   .arg(NordE.y);
        QTest::newRow("Nord's track 1 is Sued's entry manager")
            << 1
            << QStringLiteral("der Bahnhof 2 als Einfahrmanager die Zelle (%1, %2)")
                   .arg(NordG[0].x)
                   .arg(NordG[0].y);
        QTest::newRow("Nord's entry manager is its own track 3")
            << 2 << QStringLiteral("der Bahnhof 1 als Gleis 3 die Zelle (%1, %2)").arg(NordE.x).arg(NordE.y);
        QTest::newRow("the general manager's station watches its own manager")
            << 3 << QStringLiteral("der Bahnhof 3 als Gleis 2 die Zelle (%1, %2)").arg(AllgE.x).arg(AllgE.y);
        // A watched track may be another station's module: both roles stay.
        QTest::newRow("the general manager's station watches Nord's exit manager") << 4 << QString();
    }
    void zweiRollenGeladen() {
        QFETCH(int, fall);
        QFETCH(QString, gemeldet);
        BhfSatz& sued = Bhf[2];
        switch (fall) {
        case 0:
            sued.EinfX = int16_t(NordE.x);
            sued.EinfY = int16_t(NordE.y);
            break;
        case 1:
            sued.EinfX = int16_t(NordG[0].x);
            sued.EinfY = int16_t(NordG[0].y);
            break;
        case 2:
            Bhf[1].GleisX[3] = int16_t(NordE.x);
            Bhf[1].GleisY[3] = int16_t(NordE.y);
            break;
        case 3:
            Bhf[3].GleisX[2] = int16_t(AllgE.x);
            Bhf[3].GleisY[2] = int16_t(AllgE.y);
            break;
        default:
            Bhf[3].GleisX[2] = int16_t(NordA.x);
            Bhf[3].GleisY[2] = int16_t(NordA.y);
            break;
        }
        // The file's words are what its stations write: only the roles are
        // hand-made.
        {
            Antworten antworten;
            for (int nr = 1; nr <= BHF_MAX; ++nr)
                if (!Bhf[size_t(nr)].Name.isEmpty()) Set_bhf(nr);
        }
        QList<std::pair<QString, QString>> boxen;
        struct Handler {
            MsgBoxHandler vorher;
            ~Handler() { setMsgBoxHandler(std::move(vorher)); }
        } handler{setMsgBoxHandler([&boxen](const QString& text, int stil, const QString& titel) {
            boxen.append({titel, text});
            return (stil & vbYesNo) == vbYesNo ? int(vbYes) : int(vbOK);
        })};
        h->geladen = true;
        Pfad = ordner->path();
        File = QStringLiteral("Zwei.zqv");
        w->PultSpeichernMenu->trigger();
        const auto laden = [&] {
            neues_pult_setzen();
            ScriptedFileDialog dialog({ordner->path() + QStringLiteral("Zwei.zqv")});
            w->PultLadenMenu->trigger();
        };
        boxen.clear();
        laden();
        QStringList texte;
        for (const auto& [titel, text] : boxen)
            texte << titel + QStringLiteral(": ") + text;
        for (const auto& [titel, text] : boxen)
            QVERIFY2(titel != QStringLiteral("--- Programmfehler ---"), qPrintable(text));
        // What the load resolves it says once, in its own box.
        if (gemeldet.isEmpty()) {
            QVERIFY2(boxen.isEmpty(), qPrintable(texte.join(QStringLiteral(" | "))));
        } else {
            QCOMPARE(boxen.size(), 1);
            QCOMPARE(boxen[0].first, QStringLiteral("Anlage laden"));
            QVERIFY2(boxen[0].second.contains(QStringLiteral("gibt Zellen mehr als eine Bahnhofsaufgabe: ") +
                                              gemeldet +
                                              QStringLiteral("; die Bahnhöfe nennen sie nicht mehr")),
                     qPrintable(boxen[0].second));
        }
        QStringList d = widersprueche(abbilden());
        QVERIFY2(d.isEmpty(),
                 qPrintable(
                     QStringLiteral("after the load (boxes: %1):\n").arg(texte.join(QStringLiteral(" | "))) +
                     d.join(QLatin1Char('\n'))));
        d = ganzAbweichungen();
        QVERIFY2(d.isEmpty(),
                 qPrintable(
                     QStringLiteral("after the load (boxes: %1):\n").arg(texte.join(QStringLiteral(" | "))) +
                     d.join(QLatin1Char('\n'))));
        // What the load resolved it says; its own save then loads silently.
        w->PultSpeichernMenu->trigger();
        const Abbild vorher = abbilden();
        boxen.clear();
        laden();
        QVERIFY2(boxen.isEmpty(), qPrintable(boxen.isEmpty() ? QString() : boxen[0].second));
        d = zellenUnterschiede(vorher, abbilden());
        QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("save and load:\n") + d.join(QLatin1Char('\n'))));
    }
    // A value typed over a station's word stays when only the member's own
    // address changes: the word is not made of it.
    void getipptDannEigeneAdresse_data() {
        QTest::addColumn<int>("zeile");
        QTest::newRow("watched track's signal command, address dialog") << 0;
        QTest::newRow("watched track's signal command, LNCV 0 typed") << 1;
        QTest::newRow("exit manager's track address, LNCV 0 typed") << 2;
        QTest::newRow("general entry manager's track address, address dialog") << 3;
        QTest::newRow("controller's report address, LNCV 0 typed") << 4;
        QTest::newRow("station track's extra command, address dialog") << 5;
        QTest::newRow("entry manager's track address, LNCV 0 typed") << 6;
    }
    void getipptDannEigeneAdresse() {
        QFETCH(int, zeile);
        struct Z {
            P p;
            int n;
            int16_t wert;
            bool tabelle;
            int adr;
        };
        const Z zeilen[] = {{AllgG[0], LNCV_ZusSchaltfkt1, 999, false, 150},
                            {AllgG[0], LNCV_ZusSchaltfkt1, 999, true, 150},
                            {NordA, 20, 96, true, 150},
                            {AllgE, 20, 97, false, 150},
                            {UniA, 60, 1234, true, 121},
                            {NordG[0], LNCV_ZusSchaltfkt2, 5, false, 150},
                            {NordE, 20, 96, true, 150}};
        const Z z = zeilen[zeile];
        h->modell = Modell::aus(abbilden());
        h->nachSchritt(abbilden());
        h->tabelle(z.p, z.n, z.wert);
        QCOMPARE(zelle(z.p).LNCV[size_t(z.n)], z.wert);
        h->nachSchritt(abbilden());
        {
            Antworten antworten;
            if (z.tabelle)
                h->tabelle(z.p, LNCV_Moduladresse, z.adr);
            else
                h->adresse(z.p, z.adr);
        }
        if (QTest::currentTestFailed()) return;
        QCOMPARE(zelle(z.p).LNCV[LNCV_Moduladresse], int16_t(z.adr));
        QCOMPARE(zelle(z.p).LNCV[size_t(z.n)], z.wert);
        h->nachSchritt(abbilden());
        const QStringList v = regelVerletzungen(h->modell);
        QVERIFY2(v.isEmpty(), qPrintable(v.join(QLatin1Char('\n'))));
    }
    // Nord's exit manager picked as a track the general entry manager
    // watches (answered Yes): it leaves Nord. Every later window's OK leaves
    // the words as a whole writing of every station gives them, except a
    // word typed since (Nord no longer writes the typed LNCV 7).
    void managerAlsBeobachtetesGleis_data() {
        QTest::addColumn<int>("wie");
        QTest::newRow("nothing more") << 0;
        QTest::newRow("Nord's station dialog OK") << 1;
        QTest::newRow("Nord's exit manager window OK") << 2;
        QTest::newRow("the general entry manager's window OK") << 3;
        QTest::newRow("Nord's exit manager's LNCV 7 typed, then Nord's dialog OK") << 4;
        // The same without the pick: the dialog's OK writes Nord's HALT
        // trigger over the typed value.
        QTest::newRow("without the pick, LNCV 7 typed, then Nord's dialog OK") << 5;
    }
    void managerAlsBeobachtetesGleis() {
        QFETCH(int, wie);
        if (wie != 5) {
            Antworten antworten;
            Bearbeitung b;
            b.picks.append({3, {NordA, true}});
            Antworten::gezeigt().clear();
            h->oeffnen(AllgE, 0, b);
            if (QTest::currentTestFailed()) return;
            QCOMPARE(Bhf[3].GleisX[3], int16_t(NordA.x));
            // The question's Yes takes the module out of Nord: it is the
            // general manager's track alone, no word is claimed twice.
            QCOMPARE(Bhf[1].AusfX, int16_t(0));
        }
        QStringList d = ganzAbweichungen();
        QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("after the pick:\n") + d.join(QLatin1Char('\n'))));
        {
            Antworten antworten;
            switch (wie) {
            case 1:
                h->bahnhof(1, {}, true);
                break;
            case 2:
                h->oeffnen(NordA, 0, Bearbeitung{});
                break;
            case 3:
                h->oeffnen(AllgE, 0, Bearbeitung{});
                break;
            case 4:
            case 5:
                h->tabelle(NordA, LNCV_ZusSchaltfkt1, 5);
                QCOMPARE(zelle(NordA).LNCV[LNCV_ZusSchaltfkt1], int16_t(5));
                h->bahnhof(1, {}, true);
                // The OK wrote Nord's word again, as the whole writing does.
                if (wie == 5) QVERIFY(zelle(NordA).LNCV[LNCV_ZusSchaltfkt1] != 5);
                break;
            default:
                break;
            }
        }
        if (QTest::currentTestFailed()) return;
        if (wie == 4) QCOMPARE(zelle(NordA).LNCV[LNCV_ZusSchaltfkt1], int16_t(5));
        d = ganzAbweichungen();
        if (wie == 4) d.removeAll(QStringLiteral("cell 7/2 LNCV 7: 5, then 300"));
        QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("then:\n") + d.join(QLatin1Char('\n'))));
        const Abbild vorher = abbilden();
        speichernUndLaden();
        d = zellenUnterschiede(vorher, abbilden());
        QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("save and load:\n") + d.join(QLatin1Char('\n'))));
    }
    // A module read back as a general exit manager whose link (LNCV 13)
    // names a module by address: its own, a single sensor's, a watched
    // track's. The station built links only a cell that may be an entry
    // manager and is not the exit manager itself; after it and after save
    // and load the records name only cells holding their roles and every
    // word equals a whole writing.
    void gelesenVerknuepft_data() {
        QTest::addColumn<int>("adresse");
        QTest::addColumn<bool>("verknuepft");
        QTest::addColumn<bool>("gemeldet"); // another module has the address but runs no entry manager
        QTest::newRow("its own address") << 82 << false << false;
        QTest::newRow("the single sensor's") << 50 << false << true;
        QTest::newRow("the general entry manager's") << 40 << true << false;
        QTest::newRow("a watched track's") << 71 << false << true;
        QTest::newRow("Nord's entry manager's") << 0 << true << false;
    }
    void gelesenVerknuepft() {
        QFETCH(int, adresse);
        QFETCH(bool, verknuepft);
        QFETCH(bool, gemeldet);
        if (adresse == 0) adresse = Zelle(NordE.x, NordE.y).LNCV[0];
        aufDenBus(Artikel45260 / 10, 82,
                  {{LNCV_Betriebscode, 267}, {LNCV_ZusSchaltfkt1, 555}, {LNCV_Umfahr, adresse}});
        QList<std::pair<QString, QString>> boxen;
        struct Handler {
            MsgBoxHandler vorher;
            ~Handler() { setMsgBoxHandler(std::move(vorher)); }
        } handler{setMsgBoxHandler([&boxen](const QString& text, int stil, const QString& titel) {
            boxen.append({titel, text});
            if (titel == QStringLiteral("--- Programmfehler ---"))
                QTest::qFail(qPrintable(text), __FILE__, __LINE__);
            return (stil & vbYesNo) == vbYesNo ? int(vbYes) : int(vbOK);
        })};
        {
            ansicht(1);
            Ablauf ablauf(
                {wenn([] { return Pult().mousePointer() == 14; }, [this] { klick(Frei2.x, Frei2.y); })});
            w->findChild<QAction*>(QStringLiteral("AuslMenu(2)"))->trigger();
            QVERIFY(ablauf.fertig());
        }
        if (QTest::currentTestFailed()) return;
        QCOMPARE(zelle(Frei2).BETR, FktAusfahrAllg);
        const int nr = zelle(Frei2).BhfIDX;
        QVERIFY(nr != 0);
        const BhfSatz& b = Bhf[size_t(nr)];
        QVERIFY2(!(b.EinfX == Frei2.x && b.EinfY == Frei2.y), "the exit manager is linked to itself");
        QCOMPARE(b.VerkEinf == 1, verknuepft);
        bool meldung = false;
        for (const auto& [titel, text] : boxen)
            meldung = meldung || text.contains(QStringLiteral("Die Verknüpfung wurde nicht übernommen."));
        QCOMPARE(meldung, gemeldet);
        QStringList d = widersprueche(abbilden());
        QVERIFY2(d.isEmpty(),
                 qPrintable(QStringLiteral("after reading back:\n") + d.join(QLatin1Char('\n'))));
        d = ganzAbweichungen();
        QVERIFY2(d.isEmpty(),
                 qPrintable(QStringLiteral("after reading back:\n") + d.join(QLatin1Char('\n'))));
        const Abbild vorher = abbilden();
        speichernUndLaden();
        d = zellenUnterschiede(vorher, abbilden());
        QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("save and load:\n") + d.join(QLatin1Char('\n'))));
        d = widersprueche(abbilden());
        QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("after the load:\n") + d.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestStationsrollen)
#include "test_stationsrollen.moc"
