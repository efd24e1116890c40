// A window opened for a module is bound to that module, not to its cell:
// when a plan edit takes the module out of its cell or puts another there,
// the window ends as its cancel does. Nothing it held is written and no box
// is shown: the whole project (every cell, station and route) is what the
// same edit gives with the window cancelled before it.
//
// One table: the windows a user opens for a module, times the edits that
// remove or replace it. Each row runs twice on the same fixture (the walk's
// project, wieneu_anlage.h): once with the window cancelled before the edit,
// once with the window still open during it, whose OK is then pressed if it
// is still there. Both projects must be equal.
#include "wieneu.h"
#include "wieneu_anlage.h"

#include "app/forms/mainwin.h"
#include "app/zustand.h"
#include "base/betriebsarten.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"
#include "loconet/forms/lncv_tab.h"
#include "plan/adressen.h"
#include "plan/editor.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"
#include "plan/moduldefaults.h"
#include "plan/plancells.h"
#include "stations/forms/zidbahnhof.h"
#include "support/ablauf.h"
#include "support/fakeport.h"
#include "support/fensterkinder.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QtTest>

#include <functional>

namespace {
constexpr int TasteEntf = 46;

// The cells the windows are opened for, beside the walk's project: a stop
// point, and a receiver whose copy is pasted over the others.
constexpr P Halt{11, 2}, Quelle{14, 14};

// The windows, by how a user opens them.
enum class Art {
    Aufenthalt,    // plan click on a stop point
    Optionen,      // its "Optionen"
    ZusSchalt,     // its "zusätzl. Schaltfkten."
    Einfahrmodul,  // plan click on a station's entry module
    Ausfahrmodul,  // plan click on a station's exit module
    Bahnhofsgleis, // plan click on a station's track module
    EinfAllg,      // "Einfahrmanager einrichten", a module picked
    AusfAllg,      // "Ausfahrmanager einrichten", a module picked
    ErwFkt,        // "Doppelsen. nur Schalt-, ...", a module picked
    UniBlock,      // plan click on a controller block
    UniGrundeinst, // its "Grundeinstellungen"
    UniManager,    // a managing block's manager window
    UniNebenblock, // the same of a further block, the basic settings opened before
    UniFrage,      // "Einfahrmanager einrichten", a controller block picked
    Adresse,       // address view, a receiver clicked
    UniAdresse,    // address view, a controller block clicked
    LncvTabelle,   // table view, a module clicked
};
struct Fenster {
    Art art;
    const char* name;  // the window that must end
    const char* text;  // for the row's name
    P zelle;           // the module it is opened for
    bool uni;          // a controller block
    bool auftrag;      // opened by a function assignment, which runs while it is open
    bool pick = false; // a plan pick runs while it is open: a plan click answers the pick
};
const Fenster Fensterliste[] = {
    {Art::Aufenthalt, "Zid_Aufenthalt", "stop-point dialog", Halt, false, true},
    {Art::Optionen, "Optionen", "options sheet", Halt, false, true},
    {Art::ZusSchalt, "ZusSchaltfkt", "extra switching functions", Halt, false, true},
    {Art::Einfahrmodul, "Zid_Blockstrecke", "station entry module", NordE, false, true},
    {Art::Ausfahrmodul, "Zid_Ausfahrm", "station exit module", NordA, false, true},
    {Art::Bahnhofsgleis, "Zid_Bahnhofsgleis", "station track", NordG[0], false, true},
    {Art::EinfAllg, "Zid_Einf_allg", "general entry manager", Frei1, false, true},
    {Art::AusfAllg, "Zid_Ausf_allg", "general exit manager", Frei1, false, true},
    {Art::ErwFkt, "Zic_erwFkt", "extended functions", Frei1, false, false},
    {Art::UniBlock, "Uni_Block", "controller block", UniB, true, true},
    {Art::UniGrundeinst, "Uni_Grundeinst", "controller basic settings", UniB, true, true},
    {Art::UniManager, "Uni_Einf_Fst", "controller entry manager", UniA, true, true},
    {Art::UniNebenblock, "Uni_Einf_Fst", "further block's entry manager", UniB3, true, true},
    {Art::UniFrage, "Uni_Eiinf_Frage", "controller entry question", UniB, true, true, true},
    {Art::Adresse, "AdrEingabe", "address dialog", Frei1, false, false},
    {Art::UniAdresse, "Uni_Adr", "controller address", UniA2, true, false},
    {Art::LncvTabelle, "LNCV_Tab", "LNCV table", Frei1, false, false},
};

// The edits that take the module out of its cell or put another there.
enum class Edit {
    Loeschwerkzeug,
    Entf,
    Ausschneiden,
    Einfuegen,
    Ueberschreiben,
    Rueckgaengig,
    Zuruecksetzen,
    Artikel,
    Erfassung,
    Adresse,
    Tabellenadresse,
};
const char* const EditText[] = {"delete tool",
                                "Entf",
                                "cut",
                                "paste over it",
                                "turnout placed over it",
                                "Entf, undo",
                                "Modul zurücksetzen",
                                "another article",
                                "an address captured from the bus",
                                "another address in the address dialog",
                                "another address typed in the LNCV table"};

// Every window that may be open during a row, the ones opened from another
// first: cancelled in this order, they all close.
const char* const Alle[] = {"Optionen",        "ZusSchaltfkt",      "Uni_Grundeinst", "Uni_Einf_Fst",
                            "Uni_Eiinf_Frage", "Zic_erwFkt",        "Zid_Aufenthalt", "Zid_Blockstrecke",
                            "Zid_Ausfahrm",    "Zid_Bahnhofsgleis", "Zid_Einf_allg",  "Zid_Ausf_allg",
                            "Uni_Block",       "Zid_Frage",         "AdrEingabe",     "Uni_Adr",
                            "LNCV_Tab"};

QStringList offeneFenster() {
    QStringList offen;
    for (const char* n : Alle)
        if (fenster(n)) offen << QLatin1String(n);
    return offen;
}

// Cancels every open window of the list, as a user would.
void allesAbbrechen() {
    for (int runde = 0; runde < 5 && !offeneFenster().isEmpty(); ++runde)
        for (const char* n : Alle) {
            QWidget* f = fenster(n);
            if (!f) continue;
            if (QPushButton* k = knopf(n, "Abbruch_But"))
                k->click();
            else if (QPushButton* k2 = knopf(n, "Abbruch_Cmd"))
                k2->click();
            else if (QPushButton* k3 = knopf(n, "cmdAbbruch"))
                k3->click();
            else
                f->close();
        }
}

// Windows that hold a module cell of another module picked on the plan (or
// the track their station has), by how that cell came into the window.
struct Gehalten {
    const char* text;  // for the row's name
    Art art;           // the window, opened as in the table above
    const char* name;  // its name
    P fuer;            // the module it is opened for
    P ziel;            // the cell it holds, which the edit removes or replaces
    const char* knopf; // the button whose plan pick takes it; none: the station's track
    const char* haken; // a box ticked before the pick
};
const Gehalten Gehaltenliste[] = {
    {"general entry manager's picked track", Art::EinfAllg, "Zid_Einf_allg", Frei1, Halt, "BhfGl_But(0)",
     nullptr},
    {"general exit manager's picked track", Art::AusfAllg, "Zid_Ausf_allg", Frei1, Halt, "BhfGl_But(1)",
     nullptr},
    {"general exit manager's picked link", Art::AusfAllg, "Zid_Ausf_allg", Frei1, AllgE, "VerkEinfBut",
     "VerkEinfChk"},
    // (a plan click opens it, as the station track's window)
    {"general entry manager's track", Art::Bahnhofsgleis, "Zid_Einf_allg", AllgE, AllgG[0], nullptr, nullptr},
    {"controller manager's picked block", Art::UniManager, "Uni_Einf_Fst", UniA, UniB, "BhfGl_But_1",
     nullptr},
    {"controller manager's track", Art::UniManager, "Uni_Einf_Fst", UniA, UniB3, nullptr, nullptr},
};

// Presses OK in every window still open, as a user who did not notice.
void allesBestaetigen() {
    for (const char* n : Alle)
        for (const char* k : {"OK_But", "cmdOK"})
            if (QPushButton* b = knopf(n, k); b && b->isEnabled()) b->click();
}
} // namespace

class TestModulfenster : public QObject, MitHauptfenster {
    Q_OBJECT

    // ---- the user's hands ---------------------------------------------------
    void konf(int i) { w->KonfMenu[size_t(i)]->trigger(); }
    static void auswahlWerkzeug() {
        AuswahlElement = 0;
        AuswahlWerkzeug = true;
    }
    void werkzeugKlick(int elementNr, P p) {
        AuswahlElement = int16_t(katalogIndex(elementNr));
        AuswahlWerkzeug = false;
        klick(p.x, p.y);
        auswahlWerkzeug();
    }
    void adressKlick(P p) {
        QTest::mouseClick(w->PultAdr->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w->PultAdr->zellRechteck(3 * p.y - 2, p.x).center());
    }

    // The project: the walk's, a stop point, and the receiver pasted over.
    void anlage() {
        // A row may have made the plan smaller.
        DimensionenX = DimensionenY = 30;
        neues_pult_setzen();
        // The walk's project is built once (a fresh build takes its time)
        // and set up again for each run.
        static const Abbild walk = [] {
            wieneuAnlage();
            return abbilden();
        }();
        einsetzen(walk);
        XYZelle& h = setze(Halt.x, Halt.y, ElementEmpfaengerErster, Artikel45160);
        h.LNCV[LNCV_Moduladresse] = 90;
        set_modul_optionen(Halt.x, Halt.y);
        h.BETR = 2;
        h.LNCV[LNCV_Betriebscode] = Betriebscode(CodeAufenthalt, h.BlkZustMeld);
        h.LNCV[LNCV_Aufenthaltszeit] = 12;
        SetzeText(Halt.x, Halt.y);
        XYZelle& q = setze(Quelle.x, Quelle.y, ElementEmpfaengerErster, Artikel45160);
        q.LNCV[LNCV_Moduladresse] = 77;
        set_modul_optionen(Quelle.x, Quelle.y);
        SetzeText(Quelle.x, Quelle.y);
        EditModus = 1;
        ChangeEditMode();
        auswahlWerkzeug();
        Geaendert = 0;
    }

    // How window `f` is opened: `start` begins it (it may wait in the
    // program's loops, so it runs from a timer of its own), the steps bring
    // the window up from there.
    void oeffnen(const Fenster& f, std::function<void()>& start, QList<Ablauf::Schritt>& schritte) {
        const P p = f.zelle;
        auto planKlick = [this, p] { klick(p.x, p.y); };
        auto pick = [this, p](int menu, QList<Ablauf::Schritt>& s) {
            s << wennSichtbar("Zid_Frage", [this, p] { klick(p.x, p.y); });
            return [this, menu] { konf(menu); };
        };
        switch (f.art) {
        case Art::Aufenthalt:
        case Art::Einfahrmodul:
        case Art::Ausfahrmodul:
        case Art::Bahnhofsgleis:
        case Art::UniBlock:
            start = planKlick;
            return;
        case Art::Optionen:
            start = planKlick;
            schritte << wennSichtbar("Zid_Aufenthalt", [] { knopf("Zid_Aufenthalt", "Opt_But")->click(); });
            return;
        case Art::ZusSchalt:
            start = planKlick;
            schritte << wennSichtbar(
                "Zid_Aufenthalt", [] { spaeter([] { knopf("Zid_Aufenthalt", "SchaltfktBut")->click(); }); });
            return;
        case Art::UniGrundeinst:
            start = planKlick;
            schritte << wennSichtbar("Uni_Block", [] { knopf("Uni_Block", "Opt_But")->click(); });
            return;
        case Art::UniManager:
            start = planKlick;
            schritte << wennSichtbar("Uni_Block", [] { knopf("Uni_Block", "EinAus_But")->click(); });
            return;
        case Art::UniNebenblock:
            start = planKlick;
            schritte << wennSichtbar("Uni_Block", [] {
                knopf("Uni_Block", "Opt_But")->click();
                knopf("Uni_Block", "EinAus_But")->click();
            });
            return;
        case Art::EinfAllg:
        case Art::UniFrage:
            start = pick(6, schritte);
            return;
        case Art::AusfAllg:
            start = pick(7, schritte);
            return;
        case Art::ErwFkt:
            start = pick(8, schritte);
            return;
        case Art::Adresse:
        case Art::UniAdresse:
            start = [this, p] {
                ansicht(2);
                adressKlick(p);
            };
            return;
        case Art::LncvTabelle:
            start = [this, p] {
                ansicht(3);
                klick(p.x, p.y);
            };
            return;
        }
    }

    // What the user types into the window before the edit.
    static void tippen(const Fenster& f) {
        for (const char* feldname : {"SigAdrTxt", "AufenthaltsZeitTxt", "Adr_Txt1", "StellzeitTxt"})
            if (QLineEdit* e = feld(f.name, feldname); e && e->isEnabled()) e->setText(QStringLiteral("77"));
        if (f.art == Art::UniFrage) option("Uni_Eiinf_Frage", "Opt(0)")->click();
        if (f.art == Art::AusfAllg) option("Zid_Ausf_allg", "AusfmodOpt(0)")->click();
    }

    // The steps that answer what edit `e` of the module in cell p shows
    // while it waits in the program's loops.
    QList<Ablauf::Schritt> antworten(Edit e, P p) {
        if (e != Edit::Zuruecksetzen) return {};
        return {wennSichtbar("Zid_Frage", [this, p] { klick(p.x, p.y); })};
    }

    // Edit `e` of the module in cell p, as a user makes it.
    void aendern(Edit e, P p, bool uni) {
        ansicht(1);
        switch (e) {
        case Edit::Loeschwerkzeug:
            werkzeugKlick(ElementLoeschen, p);
            return;
        case Edit::Entf:
            PultZelleWaehlen(p.x, p.y);
            Pult_KeyUp(TasteEntf, 0);
            return;
        case Edit::Ausschneiden:
            // The block from the empty cell above: a press on the module
            // itself would open its dialog.
            auswahlWerkzeug();
            bereichZiehen(p.x, p.y - 1, p.x, p.y);
            QTest::keyClick(w->Pult, Qt::Key_X, Qt::ControlModifier);
            return;
        case Edit::Einfuegen:
            auswahlWerkzeug();
            // Cut, not copied: a copy beside its original would come
            // without its address, and the paste asks about that.
            bereichZiehen(Quelle.x, Quelle.y - 1, Quelle.x, Quelle.y);
            QTest::keyClick(w->Pult, Qt::Key_X, Qt::ControlModifier);
            klick(p.x, p.y - 1);
            QTest::keyClick(w->Pult, Qt::Key_V, Qt::ControlModifier);
            return;
        case Edit::Ueberschreiben:
            werkzeugKlick(ElementEinAdressErster, p);
            return;
        case Edit::Rueckgaengig:
            PultZelleWaehlen(p.x, p.y);
            Pult_KeyUp(TasteEntf, 0);
            auswahlWerkzeug();
            QTest::keyClick(w->Pult, Qt::Key_Z, Qt::ControlModifier);
            return;
        case Edit::Zuruecksetzen:
            konf(0);
            return;
        case Edit::Erfassung:
            // A report of receiver 95 heard and taken ("Ja"), then a click
            // on the module's cell: the module search finds a 45170 there.
            ansicht(2);
            AdrProg_On = [](int code, int) { return code == Artikel45170 / 10 ? 0 : 2; };
            AdrProg_Off = nullptr;
            AdrGet_Zido_Version = nullptr;
            LN_AdrNeu = true;
            LN_EmpfAdr = 95;
            LN_MagAdr = 0;
            LN_Richtung = -1;
            adressKlick(p);
            Schichten_verbinden();
            ansicht(1);
            return;
        case Edit::Adresse:
            ansicht(2);
            adressKlick(p);
            if (uni) {
                feld("Uni_Adr", "Adr_Txt1")->setText(QStringLiteral("96"));
                knopf("Uni_Adr", "OK_But")->click();
            } else {
                feld("AdrEingabe", "Adr_Txt1")->setText(QStringLiteral("96"));
                knopf("AdrEingabe", "OK_But")->click();
            }
            ansicht(1);
            return;
        case Edit::Tabellenadresse: {
            ansicht(3);
            klick(p.x, p.y);
            LNCV_Tab* t = LNCV_Tab::instanz();
            QVERIFY(QTest::qWaitForWindowActive(t));
            t->state()->setCurrent(1, 1);
            for (int i = 0; i < 6; ++i) {
                QTest::keyPress(t->Tabelle, Qt::Key_Backspace);
                QTest::keyRelease(t->Tabelle, Qt::Key_Backspace);
            }
            for (char c : {'9', '6'}) {
                QTest::keyPress(t, c);
                QTest::keyRelease(t->Tabelle, c);
            }
            t->OK_But->click();
            ansicht(1);
            return;
        }
        case Edit::Artikel:
            ansicht(2);
            adressKlick(p);
            if (uni) {
                const bool erster = Zelle(p.x, p.y).ArtNr == Artikel45380;
                option("Uni_Adr", erster ? "ArtNrOpt(1)" : "ArtNrOpt(0)")->click();
                knopf("Uni_Adr", "OK_But")->click();
            } else {
                auto* artikel = kind<QComboBox>("AdrEingabe", QStringLiteral("ArtNrCb"));
                const int32_t art = Zelle(p.x, p.y).ArtNr == Artikel45170 ? Artikel45160 : Artikel45170;
                artikel->setCurrentIndex(artikel->findText(QString::number(art)));
                knopf("AdrEingabe", "OK_But")->click();
            }
            ansicht(1);
            return;
        }
    }

    // One run of row (f, e): the window opened, then either cancelled
    // before the edit, or left open during it and its OK pressed after.
    // `projekt` is the project afterwards; `offenDanach` lists the windows
    // still open right after the edit.
    void lauf(const Fenster& f, Edit e, bool offenLassen, Abbild& projekt, QStringList& offenDanach) {
        anlage();
        ScriptedMsgBox boxen(e == Edit::Zuruecksetzen ? QList<int>{vbOK} : QList<int>{});
        std::function<void()> start;
        QList<Ablauf::Schritt> schritte;
        oeffnen(f, start, schritte);
        bool gesehen = false, geaendert = false;
        schritte << wennSichtbar(f.name, [&] {
            gesehen = true;
            tippen(f);
            if (!offenLassen) allesAbbrechen();
            // The edit runs from a timer of its own: the waits it starts,
            // and those of the window that it ends, go on meanwhile.
            spaeter([&, f, e] {
                aendern(e, f.zelle, f.uni);
                geaendert = true;
            });
        });
        schritte << antworten(e, f.zelle);
        schritte << wenn([&] { return geaendert; },
                         [&] {
                             offenDanach = offeneFenster();
                             allesBestaetigen();
                             allesAbbrechen();
                         });
        Ablauf ablauf(schritte);
        // A run that went astray must not keep the program's waits for ever:
        // every window is cancelled in the end, so that the failure is seen.
        QTimer notbremse;
        notbremse.setSingleShot(true);
        connect(&notbremse, &QTimer::timeout, this, [] {
            allesAbbrechen();
            QTest::qFail("the run did not end", __FILE__, __LINE__);
        });
        notbremse.start(15000);
        spaeter(start);
        QVERIFY(QTest::qWaitFor([&] { return ablauf.fertig(); }, 20000));
        QVERIFY2(gesehen, f.name);
        allesAbbrechen();
        QTRY_COMPARE(offeneFenster(), QStringList());
        ansicht(1);
        projekt = abbilden();
    }

    void tabelle(std::initializer_list<Edit> edits) {
        QTest::addColumn<int>("fenster");
        QTest::addColumn<int>("edit");
        for (int i = 0; i < int(std::size(Fensterliste)); ++i) {
            const Fenster& f = Fensterliste[i];
            for (Edit e : edits) {
                // A reset from the menu waits while an assignment runs; the
                // address dialog is no window of its own re-addressing.
                if (e == Edit::Zuruecksetzen && f.auftrag) continue;
                if ((e == Edit::Artikel || e == Edit::Adresse) &&
                    (f.art == Art::Adresse || f.art == Art::UniAdresse))
                    continue;
                // A table's own typing is its own edit; a capture finds receivers only.
                if (e == Edit::Tabellenadresse && f.art == Art::LncvTabelle) continue;
                if (e == Edit::Erfassung && f.uni) continue;
                // While a pick runs, a click or a drag on the plan answers
                // it: only the keys edit the plan.
                if (f.pick && e != Edit::Entf && e != Edit::Rueckgaengig && e != Edit::Artikel) continue;
                QTest::addRow("%s, %s", f.text, EditText[int(e)]) << i << int(e);
            }
        }
    }

    void pruefen() {
        QFETCH(int, fenster);
        QFETCH(int, edit);
        const Fenster& f = Fensterliste[fenster];
        const Edit e = Edit(edit);
        QStringList offen;
        Abbild ohne, mit;
        lauf(f, e, false, ohne, offen);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(offen, QStringList());
        lauf(f, e, true, mit, offen);
        if (QTest::currentTestFailed()) return;
        // Gone with its module, whatever it held.
        QCOMPARE(offen, QStringList());
        QCOMPARE(unterschiede(mit, ohne), QStringList());
        QVERIFY(!Projektfenster_offen());
    }

    // One run of row (g, e) of the held cells: with `vorher`, the edit is
    // made before the window opens, which then takes nothing from the plan;
    // otherwise the window takes its cell first, the edit is made while it
    // is open, and its OK is pressed after.
    void laufGehalten(const Gehalten& g, Edit e, bool vorher, Abbild& projekt) {
        anlage();
        ScriptedMsgBox boxen;
        const Fenster f{g.art, g.name, g.text, g.fuer, g.art == Art::UniManager, true};
        if (vorher) aendern(e, g.ziel, f.uni);
        ansicht(1);
        auswahlWerkzeug();
        std::function<void()> start;
        QList<Ablauf::Schritt> schritte;
        oeffnen(f, start, schritte);
        bool fertig = false;
        schritte << wennSichtbar(g.name, [&, g, e, f] {
            tippen(f);
            if (vorher) {
                allesBestaetigen();
                allesAbbrechen();
                fertig = true;
                return;
            }
            if (g.haken) kind<QCheckBox>(g.name, QLatin1String(g.haken))->setChecked(true);
            if (g.knopf) {
                spaeter([this, g] { klick(g.ziel.x, g.ziel.y); });
                knopf(g.name, g.knopf)->click();
            }
            spaeter([&, g, e, f] {
                aendern(e, g.ziel, f.uni);
                allesBestaetigen();
                allesAbbrechen();
                fertig = true;
            });
        });
        Ablauf ablauf(schritte);
        QTimer notbremse;
        notbremse.setSingleShot(true);
        connect(&notbremse, &QTimer::timeout, this, [] {
            allesAbbrechen();
            QTest::qFail("the run did not end", __FILE__, __LINE__);
        });
        notbremse.start(15000);
        spaeter(start);
        QVERIFY(QTest::qWaitFor([&] { return ablauf.fertig() && fertig; }, 20000));
        allesAbbrechen();
        QTRY_COMPARE(offeneFenster(), QStringList());
        ansicht(1);
        projekt = abbilden();
    }

    void rechtsklick(int x, int y) {
        QTest::mouseClick(w->Pult->viewport(), Qt::RightButton, Qt::NoModifier,
                          w->Pult->zellRechteck(y, x).center());
    }
    // The station track window of track `p`, opened by a plan click, with
    // `sig` typed as its signal address, confirmed with OK.
    void gleisfensterOK(P p, const QString& sig) {
        bool gesehen = false;
        Ablauf ablauf({wennSichtbar("Zid_Bahnhofsgleis", [&] {
            gesehen = true;
            feld("Zid_Bahnhofsgleis", "SigAdrTxt")->setText(sig);
            knopf("Zid_Bahnhofsgleis", "OK_But")->click();
        })});
        spaeter([this, p] { klick(p.x, p.y); });
        QVERIFY(QTest::qWaitFor([&] { return ablauf.fertig(); }, 10000));
        QVERIFY(QTest::qWaitFor([] { return !fenster("Zid_Bahnhofsgleis"); }, 5000));
        QVERIFY(gesehen);
    }
    // "Modul zurücksetzen" from the menu on Nord's entry manager.
    void nordEinfahrtZuruecksetzen() {
        Ablauf a({wennSichtbar("Zid_Frage", [this] { klick(NordE.x, NordE.y); })});
        konf(0);
        QVERIFY(a.fertig());
    }
    // The station dialog on station Nord; nullptr when it did not come.
    Zid_Bahnhof* nordImDialog() {
        konf(5);
        Zid_Bahnhof* d = Zid_Bahnhof::vorhanden();
        if (!d || !d->isVisible()) return nullptr;
        d->BhfNameCombo->setCurrentIndex(d->BhfNameCombo->findData(1));
        return d;
    }
    // The bypass window of station Nord, opened from the station dialog;
    // "77" typed as its accessory address. With `offenLassen` the window
    // stays open while `aendern` edits the plan and its OK is pressed
    // after; without, it is cancelled before. The station dialog ends with
    // OK. Returns the project then.
    Abbild umfahrgleisLauf(bool offenLassen, const std::function<void()>& aendern) {
        anlage();
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        Zid_Bahnhof* d = nordImDialog();
        if (!d) return {};
        bool fertig = false;
        Ablauf ablauf({wennSichtbar("Zid_Umfahrgleis",
                                    [&] {
                                        feld("Zid_Umfahrgleis", "MagAdrTxt")->setText(QStringLiteral("77"));
                                        if (!offenLassen) knopf("Zid_Umfahrgleis", "Abbruch_But")->click();
                                        spaeter([&] {
                                            ansicht(1);
                                            aendern();
                                            if (QPushButton* ok = knopf("Zid_Umfahrgleis", "OK_But"))
                                                ok->click();
                                            fertig = true;
                                        });
                                    }),
                       wenn([&] { return fertig; }, [] {})});
        spaeter([d] { d->Ausw_But[3]->click(); });
        if (!QTest::qWaitFor([&] { return ablauf.fertig(); }, 10000)) return {};
        if (d->isVisible()) d->OK_But->click();
        return abbilden();
    }

    // Fails with each difference when `ist` is not the project `soll`.
    static void gleich(const Abbild& ist, const Abbild& soll) {
        const QStringList d = unterschiede(ist, soll);
        QVERIFY2(d.isEmpty(), qPrintable(d.join(QLatin1Char('\n'))));
    }

private slots:
    void init() {
        QVERIFY(fensterAuf());
        // An open port: the address view opens none and shows no box.
        fakeInterfaceOeffnen();
    }
    void cleanup() {
        allesAbbrechen();
        fensterZu();
        setzeComm1(nullptr);
    }

    // Delete tool, Entf and cut take the module out of its cell.
    void entfernt_data() { tabelle({Edit::Loeschwerkzeug, Edit::Entf, Edit::Ausschneiden}); }
    void entfernt() { pruefen(); }

    // Paste, placing an element over it and undo of its deletion put
    // another module (or element) in its place.
    void ersetzt_data() { tabelle({Edit::Einfuegen, Edit::Ueberschreiben, Edit::Rueckgaengig}); }
    void ersetzt() { pruefen(); }

    // "Modul zurücksetzen" takes its function away; a new article makes it
    // another module.
    void umgewidmet_data() { tabelle({Edit::Zuruecksetzen, Edit::Artikel}); }
    void umgewidmet() { pruefen(); }

    // The cell made another module by the module address it is given: an
    // address captured from the bus (and the module search's article), the
    // address dialog, the LNCV table.
    void andereAdresse_data() { tabelle({Edit::Erfassung, Edit::Adresse, Edit::Tabellenadresse}); }
    void andereAdresse() { pruefen(); }

    // A window that holds a cell of another module (a track or a link
    // picked on the plan, or its station's track) while that module is
    // removed or replaced: its OK writes nothing into the cell, and the
    // project is what the edit made before the window opened gives.
    void gehalten_data() {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("edit");
        for (int i = 0; i < int(std::size(Gehaltenliste)); ++i)
            for (Edit e : {Edit::Loeschwerkzeug, Edit::Entf, Edit::Ausschneiden, Edit::Einfuegen,
                           Edit::Ueberschreiben, Edit::Rueckgaengig, Edit::Artikel})
                QTest::addRow("%s, %s", Gehaltenliste[i].text, EditText[int(e)]) << i << int(e);
    }
    void gehalten() {
        QFETCH(int, zeile);
        QFETCH(int, edit);
        const Gehalten& g = Gehaltenliste[zeile];
        Abbild vorher, offen;
        laufGehalten(g, Edit(edit), true, vorher);
        if (QTest::currentTestFailed()) return;
        laufGehalten(g, Edit(edit), false, offen);
        if (QTest::currentTestFailed()) return;
        gleich(offen, vorher);
    }

    // The bypass window of a station stays open while the plan loses the
    // station's entry or exit manager (Entf), or gets another module in its
    // place; its OK writes nothing the station no longer has: the project
    // is what the same edit gives with the window cancelled first.
    void bahnhofsfenster_data() {
        QTest::addColumn<int>("edit");
        QTest::newRow("bypass window, entry manager deleted") << 0;
        QTest::newRow("bypass window, exit manager deleted") << 1;
        QTest::newRow("bypass window, entry manager replaced by a new receiver") << 2;
    }
    void bahnhofsfenster() {
        QFETCH(int, edit);
        const auto aendern = [this, edit] {
            const P p = edit == 1 ? NordA : NordE;
            PultZelleWaehlen(p.x, p.y);
            Pult_KeyUp(TasteEntf, 0);
            if (edit == 2) {
                XYZelle& z = setze(p.x, p.y, ElementEmpfaengerErster, Artikel45160);
                z.LNCV[0] = 88;
                set_modul_optionen(p.x, p.y);
                SetzeText(p.x, p.y);
            }
        };
        const Abbild ohne = umfahrgleisLauf(false, aendern);
        QVERIFY(!ohne.zellen.empty());
        const Abbild mit = umfahrgleisLauf(true, aendern);
        QVERIFY(!mit.zellen.empty());
        gleich(mit, ohne);
    }

    // The station dialog open on Nord, untouched, while the plan loses one
    // of Nord's modules or the plan is made smaller than its exit manager's
    // column; then its OK. The project is what the same edit gives after
    // the dialog was closed with OK first.
    void bahnhofsdialog_data() {
        QTest::addColumn<int>("edit");
        QTest::newRow("exit manager deleted") << 0;
        QTest::newRow("entry manager deleted") << 1;
        QTest::newRow("track 1 deleted") << 2;
        QTest::newRow("plan made smaller: exit manager off it") << 3;
        QTest::newRow("entry manager reset") << 4;
    }
    void bahnhofsdialog() {
        QFETCH(int, edit);
        const auto aendern = [this, edit] {
            if (edit == 4) {
                nordEinfahrtZuruecksetzen();
                return;
            }
            if (edit == 3) {
                Ablauf a({wennSichtbar("Grundeinstellungen", [] {
                    feld("Grundeinstellungen", "FeldAnzX")->setText(QStringLiteral("6"));
                    knopf("Grundeinstellungen", "OK_But")->click();
                })});
                w->OptionMenu[1]->trigger();
                return;
            }
            const P p = edit == 0 ? NordA : edit == 1 ? NordE : NordG[0];
            PultZelleWaehlen(p.x, p.y);
            Pult_KeyUp(TasteEntf, 0);
        };
        const auto lauf = [&](bool offen) {
            anlage();
            ScriptedMsgBox boxen;
            boxen.answerTheRestWithDefaults();
            Zid_Bahnhof* d = nordImDialog();
            if (!d) return Abbild{};
            if (!offen) d->OK_But->click();
            aendern();
            if (d->isVisible()) d->OK_But->click();
            return abbilden();
        };
        const Abbild vorher = lauf(false);
        QVERIFY(!vorher.zellen.empty());
        const Abbild nachher = lauf(true);
        QVERIFY(!nachher.zellen.empty());
        gleich(nachher, vorher);
    }

    // The station dialog's boxes follow every edit of the station: its entry
    // manager reset from the menu unticks "Einfahrstman. benutzen" and the
    // bypass; unticking the entry box takes the bypass with it. Either way
    // OK stores no bypass without an entry manager, and the exit manager
    // holds no bypass words.
    void bahnhofsdialogOhneEinfahrmanager_data() {
        QTest::addColumn<bool>("zuruecksetzen");
        QTest::newRow("entry manager reset under the open dialog") << true;
        QTest::newRow("entry box unticked") << false;
    }
    void bahnhofsdialogOhneEinfahrmanager() {
        QFETCH(bool, zuruecksetzen);
        anlage();
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        Zid_Bahnhof* d = nordImDialog();
        QVERIFY(d);
        QVERIFY(d->EinfahrChk->isChecked() && d->UmfahrChk->isChecked());
        if (zuruecksetzen) {
            nordEinfahrtZuruecksetzen();
            QTRY_VERIFY(d->isVisible());
        } else {
            d->EinfahrChk->setChecked(false);
        }
        QVERIFY(!d->EinfahrChk->isChecked());
        QVERIFY(!d->UmfahrChk->isChecked());
        d->OK_But->click();
        QCOMPARE((QList<int>{Bhf[1].EinfBenutzen, Bhf[1].AusfBenutzen, Bhf[1].UmfBenutzen}),
                 (QList<int>{0, 1, 0}));
        for (int n = 120; n <= 123; ++n)
            QCOMPARE(Zelle(NordA.x, NordA.y).LNCV[size_t(n)], int16_t(0));
    }

    // An undo that brings another element back ends a window opened for
    // the element it replaces, also where the records differ in nothing
    // but the element: the window's OK writes nothing into what came back.
    void rueckgaengigAnderesElement_data() {
        QTest::addColumn<bool>("bahnhofsgleis");
        QTest::newRow("fresh receiver deleted, a turnout placed, its address dialog open") << false;
        QTest::newRow("station track deleted, a receiver placed, its address dialog open") << true;
    }
    void rueckgaengigAnderesElement() {
        QFETCH(bool, bahnhofsgleis);
        anlage();
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        const P p = bahnhofsgleis ? NordG[0] : P{12, 12};
        if (!bahnhofsgleis) setze(p.x, p.y, ElementEmpfaengerErster, 0);
        const XYZelle vorher = Zelle(p.x, p.y);
        ansicht(1);
        PultZelleWaehlen(p.x, p.y);
        Pult_KeyUp(TasteEntf, 0);
        werkzeugKlick(bahnhofsgleis ? ElementEmpfaengerErster : ElementEinAdressErster, p);
        ansicht(2);
        adressKlick(p);
        QVERIFY(fenster("AdrEingabe"));
        feld("AdrEingabe", "Adr_Txt1")->setText(QStringLiteral("55"));
        ansicht(1);
        QTest::keyClick(w->Pult, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!fenster("AdrEingabe"));
        const XYZelle& z = Zelle(p.x, p.y);
        QCOMPARE(z.ElementIDX, vorher.ElementIDX);
        QCOMPARE(z.ADR1, int16_t(0));
        QVERIFY(z.LNCV[0] != 55);
    }

    // A station track module turned by a right click, then given a signal
    // in its station track window (OK), then Strg+Z: the undo takes back
    // the turn only. The module stays in its station with what the window
    // stored, as if it had never been turned.
    void rueckgaengigNachDrehen() {
        anlage();
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        gleisfensterOK(NordG[0], QStringLiteral("77"));
        const Abbild ohneDrehen = abbilden();

        anlage();
        const int16_t vorher = XY[size_t(NordG[0].x)][size_t(NordG[0].y)].ElementIDX;
        rechtsklick(NordG[0].x, NordG[0].y);
        QVERIFY(XY[size_t(NordG[0].x)][size_t(NordG[0].y)].ElementIDX != vorher);
        gleisfensterOK(NordG[0], QStringLiteral("77"));
        QVERIFY(w->UndoMenu->isEnabled());
        QTest::keyClick(w->Pult, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(XY[size_t(NordG[0].x)][size_t(NordG[0].y)].ElementIDX, vorher);
        gleich(abbilden(), ohneDrehen);
    }
};

QTEST_MAIN(TestModulfenster)
#include "test_modulfenster.moc"
