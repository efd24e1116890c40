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

#include "app/forms/mainwin.h"
#include "app/zustand.h"
#include "base/betriebsarten.h"
#include "base/elementarten.h"
#include "plan/adressen.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "stations/managerallg.h"
#include "support/ablauf.h"
#include "support/hauptfenster.h"
#include "support/simfenster.h"
#include "support/simport.h"
#include "unictl/unilncv.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
XYZelle& zelle(P p) {
    return XY[size_t(p.x)][size_t(p.y)];
}

// The words a row looks at: cell, LNCV, the value a fresh build gives.
struct Wort {
    P p;
    int n;
    int16_t soll;
};

// A general exit manager in cell Frei1, linked to the general entry manager
// AllgE, whose track 1 takes loco 5: its words copy the entry manager's
// address and loco lists.
void verknuepfterAusfahrmanager() {
    Zelle(AllgE.x, AllgE.y).LNCV[22] = 5;
    XYZelle& a = Zelle(Frei1.x, Frei1.y);
    a.BETR = FktAusfahrAllg;
    ManagerAllgEingabe e = AusfAllg_laden(Frei1.x, Frei1.y);
    e.ausfmod = 0;
    e.verkEinf = true;
    e.verkX = int16_t(AllgE.x);
    e.verkY = int16_t(AllgE.y);
    AusfAllg_schreiben(Frei1.x, Frei1.y, e);
}

// The watched module AllgG[0] a stop point of its own: the station that
// watches it writes its signal commands into it all the same.
void beobachteterHaltepunkt() {
    Zelle(AllgG[0].x, AllgG[0].y).BETR = 2;
    Bhf_alle_schreiben();
}
} // namespace

class TestStationsworte : public QObject, MitSimHauptfenster {
    Q_OBJECT
    std::unique_ptr<Haende> h;

    void klick(int x, int y) const {
        QTest::mouseClick(w->Pult->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w->Pult->zellRechteck(y, x).center());
    }
    void adressKlick(P p) const {
        QTest::mouseClick(w->PultAdr->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w->PultAdr->zellRechteck(3 * p.y - 2, p.x).center());
    }
    void ansicht(int i) const {
        if (EditModus != i) w->EditMode[size_t(i)]->trigger();
    }
    // Window `name`, opened by a plan click on p, edited by `tun`, which
    // ends it.
    void fenster(P p, const char* name, const std::function<void()>& tun) {
        ansicht(1);
        Ablauf ablauf({wennSichtbar(name, tun)});
        spaeter([this, p] { klick(p.x, p.y); });
        QVERIFY(QTest::qWaitFor([&] { return ablauf.fertig(); }));
        QVERIFY(QTest::qWaitFor([name] { return !::fenster(name); }));
    }
    // A report of receiver `adr` heard and taken ("Ja"), then a click on
    // cell p in the address view; the module search finds a 45170.
    void erfassen(P p, int adr) {
        ansicht(2);
        adresseErfassen(adr, Artikel45170, [this, p] { adressKlick(p); });
        ansicht(1);
    }
    // "Auslesen" → "Modul einzeln" of cell p from the simulated bus.
    void auslesen(P p) {
        ansicht(1);
        ScriptedMsgBox boxen({vbOK});
        Ablauf ablauf({wenn([] { return Pult().mousePointer() == 14; }, [this, p] { klick(p.x, p.y); })});
        w->findChild<QAction*>(QStringLiteral("AuslMenu(2)"))->trigger();
        QVERIFY(ablauf.fertig());
        QCOMPARE(w->InfoTxt1->text(), QStringLiteral("Auslesen beendet !!!"));
    }
    void speichernUndLaden() {
        h->geladen = true;
        Pfad = ordner->path();
        File = QStringLiteral("Worte.zqv");
        w->PultSpeichernMenu->trigger();
        QCOMPARE(Geaendert, int16_t(0));
        neues_pult_setzen();
        ScriptedFileDialog dialog({ordner->path() + QStringLiteral("Worte.zqv")});
        w->PultLadenMenu->trigger();
        QCOMPARE(Geaendert, int16_t(0));
    }

    // The project of the file samples (tests/files/data/golden), loaded
    // through "Anlage laden" from a copy. Its station Nordbahnhof has the
    // entry manager 3/1, whose words for track 1 (LNCV 20 and 21) its file
    // holds as 0 where the station computes 13 and 125.
    void goldenLaden() {
        const QString ziel = ordner->path() + QStringLiteral("gold/");
        QVERIFY(QDir().mkpath(ziel));
        const QString gold = QStringLiteral(VESTRUM_DATEIPROBEN "golden/");
        for (const QString& n : QDir(gold).entryList(QDir::Files))
            QVERIFY(QFile::copy(gold + n, ziel + n));
        Geaendert = 0;
        ScriptedFileDialog dialog({ziel + QStringLiteral("anlage.zqv")});
        w->PultLadenMenu->trigger();
        QCOMPARE(File, QStringLiteral("anlage.zqv"));
        h->modell = Modell::aus(abbilden());
        h->nachSchritt(abbilden());
    }
    static QList<int> nordbahnhofWorte() { return {XY[3][1].LNCV[20], XY[3][1].LNCV[21]}; }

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
        {"track module's signal command, then the module's address", NordG[0], LNCV_ZusSchaltfkt1, 99,
         [](T&, Haende& h) { h.adresse(NordG[0], 150); }, 310},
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
         310},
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
