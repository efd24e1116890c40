// Attempts to give one cell two station roles, or to leave a station word
// unlike a whole writing, through the plan's paste, cut and undo, the
// windows' picks and hand-made files. After each attempt the station
// records name only cells holding their roles, every word equals what a
// whole writing of every station gives, and the program's own save loads
// again without a word and gives back the same plan and stations.

#include "wieneu.h"
#include "wieneu_anlage.h"
#include "wieneu_bedienung.h"
#include "wieneu_haende.h"
#include "wieneu_laden.h"

#include "app/forms/mainwin.h"
#include "app/zustand.h"
#include "base/betriebsarten.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/pfade.h"
#include "loconet/forms/lncv_tab.h"
#include "loconet/lncvtab.h"
#include "plan/editor.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "stations/bhf.h"
#include "support/ablauf.h"
#include "support/hauptfenster.h"
#include "support/simfenster.h"
#include "support/simport.h"
#include "unictl/unilncv.h"
#include "unictl/unimanager.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {
constexpr int TasteEntf = 46; // the plan's delete key

int elementNr(const XYZelle& z) {
    return ElementKatalog[size_t(z.ElementIDX)].ElementNr;
}

XYZelle& zelle(P p) {
    return XY[size_t(p.x)][size_t(p.y)];
}

// A receiver's station marks taken away behind the windows.
void ohneRolle(P p) {
    zelle(p).BETR = FktKeine;
    zelle(p).BhfIDX = 0;
    zelle(p).GleisIDX = 0;
}

// Every box shown while it lives, titled; a question is answered Yes.
struct Boxen {
    QList<std::pair<QString, QString>> l;
    MsgBoxHandler vorher;
    Boxen() {
        vorher = setMsgBoxHandler([this](const QString& text, int stil, const QString& titel) {
            l.append({titel, text});
            return (stil & vbYesNo) == vbYesNo ? int(vbYes) : int(vbOK);
        });
    }
    ~Boxen() { setMsgBoxHandler(std::move(vorher)); }
    QString text() const {
        QStringList t;
        for (const auto& [titel, text] : l)
            t << titel + QStringLiteral(": ") + text;
        return t.join(QStringLiteral(" | "));
    }
};

// Input 2 of a single sensor is left out: no module file holds its LNCVs.
// Beside the words, the fields that give a cell its kind and role.
QStringList zellenUnterschiede(const Abbild& a, const Abbild& b) {
    QStringList d;
    if (a.dimX != b.dimX || a.dimY != b.dimY) return {QStringLiteral("plan size differs")};
    for (int x = 1; x <= a.dimX; ++x)
        for (int y = 1; y <= a.dimY; ++y) {
            const XYZelle& za = a.zelle(x, y);
            const XYZelle& zb = b.zelle(x, y);
            if (za.ElementIDX != zb.ElementIDX || za.ArtNr != zb.ArtNr || za.SenStat != zb.SenStat ||
                za.SenX != zb.SenX || za.SenY != zb.SenY)
                d << QStringLiteral("cell %1/%2 element/article/link: %3/%4/%5 %6/%7, then %8/%9/%10 %11/%12")
                         .arg(x)
                         .arg(y)
                         .arg(za.ElementIDX)
                         .arg(za.ArtNr)
                         .arg(za.SenStat)
                         .arg(za.SenX)
                         .arg(za.SenY)
                         .arg(zb.ElementIDX)
                         .arg(zb.ArtNr)
                         .arg(zb.SenStat)
                         .arg(zb.SenX)
                         .arg(zb.SenY);
            if (za.BETR != zb.BETR || za.BhfIDX != zb.BhfIDX || za.GleisIDX != zb.GleisIDX)
                d << QStringLiteral("cell %1/%2 function/station/track: %3/%4/%5, then %6/%7/%8")
                         .arg(x)
                         .arg(y)
                         .arg(za.BETR)
                         .arg(za.BhfIDX)
                         .arg(za.GleisIDX)
                         .arg(zb.BETR)
                         .arg(zb.BhfIDX)
                         .arg(zb.GleisIDX);
            // A controller's further block holds no words of its own either:
            // its module's are in the main cell.
            if (!istEingang2Zelle(za) && za.SenStat != 4)
                for (int n = 0; n <= LNCV_MAX; ++n)
                    if (za.LNCV[size_t(n)] != zb.LNCV[size_t(n)])
                        d << QStringLiteral("cell %1/%2 LNCV %3: %4, then %5")
                                 .arg(x)
                                 .arg(y)
                                 .arg(n)
                                 .arg(za.LNCV[size_t(n)])
                                 .arg(zb.LNCV[size_t(n)]);
        }
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        const BhfSatz& ba = a.bhf[size_t(nr)];
        const BhfSatz& bb = b.bhf[size_t(nr)];
        QString sa = ba.Name +
                     QStringLiteral(" E%1/%2 A%3/%4").arg(ba.EinfX).arg(ba.EinfY).arg(ba.AusfX).arg(ba.AusfY);
        QString sb = bb.Name +
                     QStringLiteral(" E%1/%2 A%3/%4").arg(bb.EinfX).arg(bb.EinfY).arg(bb.AusfX).arg(bb.AusfY);
        for (int t = 1; t <= BhfGleisMax; ++t) {
            sa += QStringLiteral(" %1/%2").arg(ba.GleisX[size_t(t)]).arg(ba.GleisY[size_t(t)]);
            sb += QStringLiteral(" %1/%2").arg(bb.GleisX[size_t(t)]).arg(bb.GleisY[size_t(t)]);
        }
        if (sa != sb) d << QStringLiteral("station %1: %2, then %3").arg(nr).arg(sa, sb);
    }
    return d;
}

// The words of every cell that differ from what a whole writing of every
// station in the table's order gives; the program is left as it was.
QStringList ganzAbweichungen() {
    const Abbild vorher = abbilden();
    {
        Antworten antworten;
        for (int nr = 1; nr <= BHF_MAX; ++nr)
            if (!Bhf[size_t(nr)].Name.isEmpty()) Set_bhf(nr);
    }
    const Abbild ganz = abbilden();
    einsetzen(vorher);
    QStringList d;
    for (const QString& s : zellenUnterschiede(vorher, ganz))
        if (s.contains(QStringLiteral("LNCV"))) d << s;
    return d;
}
} // namespace

class TestBruchrollen : public QObject, MitSimHauptfenster {
    Q_OBJECT
    std::unique_ptr<Haende> h;

    void klick(int x, int y) const {
        QTest::mouseClick(w->Pult->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w->Pult->zellRechteck(y, x).center());
    }

    // Saved as `name` through the menu, a new plan, loaded again: the
    // boxes of the load.
    QString speichernUndLaden(const QString& name = QStringLiteral("Bruch.zqv")) {
        h->geladen = true;
        Pfad = ordner->path();
        File = name;
        {
            Boxen b;
            w->PultSpeichernMenu->trigger();
            if (!b.l.isEmpty()) return QStringLiteral("save: ") + b.text();
        }
        neues_pult_setzen();
        Boxen b;
        ScriptedFileDialog dialog({ordner->path() + name});
        w->PultLadenMenu->trigger();
        return b.text();
    }

    // The checks after an attempt: records against cells, words against a
    // whole writing, save and load twice (the second load of the program's
    // own save says nothing and changes nothing).
    // The plan as it stands saved as "Hand.zqv" in a folder of its own,
    // through the menu, the plan emptied and that file loaded back the same
    // way; `b` receives the load's boxes.
    void handSpeichernUndLaden(Boxen& b) const {
        const QString hand = ordner->path() + QStringLiteral("hand/");
        QVERIFY(QDir().mkpath(hand));
        Pfad = hand;
        File = QStringLiteral("Hand.zqv");
        {
            Boxen speichern;
            w->PultSpeichernMenu->trigger();
        }
        neues_pult_setzen();
        b.l.clear();
        ScriptedFileDialog dialog({hand + QStringLiteral("Hand.zqv")});
        w->PultLadenMenu->trigger();
    }
    void pruefen(const QString& was, const QStringList& bekannt = {}, bool ganz = true) {
        QStringList d = widersprueche(abbilden());
        for (const QString& b : bekannt)
            d.erase(std::remove_if(d.begin(), d.end(), [&b](const QString& z) { return z.startsWith(b); }),
                    d.end());
        QVERIFY2(d.isEmpty(), qPrintable(was + QStringLiteral(":\n") + d.join(QLatin1Char('\n'))));
        d = ganz ? ganzAbweichungen() : QStringList();
        QVERIFY2(d.isEmpty(), qPrintable(was + QStringLiteral(", words:\n") + d.join(QLatin1Char('\n'))));
        const Abbild vorher = abbilden();
        QString boxen = speichernUndLaden();
        QVERIFY2(boxen.isEmpty(), qPrintable(was + QStringLiteral(", first load: ") + boxen));
        d = zellenUnterschiede(vorher, abbilden());
        QVERIFY2(d.isEmpty(),
                 qPrintable(was + QStringLiteral(", save and load:\n") + d.join(QLatin1Char('\n'))));
        const Abbild einmal = abbilden();
        boxen = speichernUndLaden();
        QVERIFY2(boxen.isEmpty(), qPrintable(was + QStringLiteral(", second load: ") + boxen));
        d = zellenUnterschiede(einmal, abbilden());
        QVERIFY2(d.isEmpty(),
                 qPrintable(was + QStringLiteral(", second save and load:\n") + d.join(QLatin1Char('\n'))));
    }

    // The walk's model follows the step just done. (Out of line: a test's
    // frame holding several whole states overflows the stack.)
    void nachSchritt() { h->nachSchritt(abbilden()); }
    void gleichNachLaden() {
        const auto vorher = std::make_unique<Abbild>(abbilden());
        QCOMPARE(speichernUndLaden(), QString());
        const QStringList d = zellenUnterschiede(*vorher, abbilden());
        QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("save and load:\n") + d.join(QLatin1Char('\n'))));
    }

private slots:
    void init() {
        QVERIFY(simFensterAuf(lnTestGrenzen()));
        simStarten([](lnsim::Bus&) {});
        w->resize(1400, 900);
        DimensionenX = DimensionenY = 30;
        neues_pult_setzen();
        wieneuAnlage();
        h = std::make_unique<Haende>(w, [this](int x, int y) { klick(x, y); });
        AuswahlElement = 0;
        AuswahlWerkzeug = true;
        Geaendert = 0;
    }
    void cleanup() {
        Antworten::programmfehler() = false;
        h.reset();
        aufraeumen();
        Schichten_verbinden();
        simFensterZu();
    }

    // The plan's copy, cut, paste and undo over cells that hold station
    // roles, onto other stations' cells, free cells and controller blocks.
    void planBearbeitung_data() {
        QTest::addColumn<int>("fall");
        const char* const faelle[] = {
            "Nord's entry manager copied onto Sued's track 1",
            "Nord's entry manager copied onto a free module",
            "Nord's track 1 cut and pasted onto a free module",
            "Nord's entry manager cut and pasted onto Sued's entry manager",
            "controller 21 (main cell and input 2) copied onto free cells",
            "controller 25's block 3 copied onto Sued's track 2",
            "a watched track cut and pasted onto the other watched track",
            "the single sensor (both inputs) copied onto free cells",
            "the single sensor's input 2 alone copied onto Nord's track 3",
            "Entf on Nord's entry manager, undone",
            "Entf on controller 21's main cell, undone",
            "Nord's exit manager cut, undone",
            "Sued's row copied over Nord's row",
            "Entf on the single sensor's input 1",
            "Nord's entry manager copied onto a watched track",
            "the general entry manager copied onto Nord's track 2",
            "Nord's track 1 with LNCV 7 typed, Entf, undone",
            "Nord's row cut and pasted one row lower (over nothing)",
            "controller 25's main cell cut, undone",
        };
        for (int i = 0; i < int(std::size(faelle)); ++i)
            QTest::addRow("%s", faelle[i]) << i;
    }
    void planBearbeitung() {
        QFETCH(int, fall);
        h->modell = Modell::aus(abbilden());
        h->nachSchritt(abbilden());
        {
            Antworten antworten;
            switch (fall) {
            case 0:
                h->kopieren(NordE, 0, 0);
                h->einfuegen(SuedG[0]);
                break;
            case 1:
                h->kopieren(NordE, 0, 0);
                h->einfuegen(Frei1);
                break;
            case 2:
                h->ausschneiden(NordG[0], 0, 0);
                h->einfuegen(Frei1);
                break;
            case 3:
                h->ausschneiden(NordE, 0, 0);
                h->einfuegen(SuedE);
                break;
            case 4:
                h->kopieren(UniA, 1, 0);
                h->einfuegen({12, 12});
                break;
            case 5:
                h->kopieren(UniB3, 0, 0);
                h->einfuegen(SuedG[1]);
                break;
            case 6:
                h->ausschneiden(AllgG[0], 0, 0);
                h->einfuegen(AllgG[1]);
                break;
            case 7:
                h->kopieren(Sensor1, 0, 1);
                h->einfuegen({12, 14});
                break;
            case 8:
                h->kopieren(Sensor2, 0, 0);
                h->einfuegen(NordG[2]);
                break;
            case 9:
                h->entf(NordE);
                h->rueckgaengig();
                break;
            case 10:
                h->entf(UniA);
                h->rueckgaengig();
                break;
            case 11:
                h->ausschneiden(NordA, 0, 0);
                h->rueckgaengig();
                break;
            case 12:
                h->kopieren(SuedE, 6, 0);
                h->einfuegen(NordE);
                break;
            case 13:
                h->entf(Sensor1);
                break;
            case 14:
                h->kopieren(NordE, 0, 0);
                h->einfuegen(AllgG[0]);
                break;
            case 15:
                h->kopieren(AllgE, 0, 0);
                h->einfuegen(NordG[1]);
                break;
            case 16:
                h->tabelle(NordG[0], LNCV_ZusSchaltfkt1, 999);
                h->entf(NordG[0]);
                h->rueckgaengig();
                break;
            case 17:
                h->ausschneiden(NordE, 6, 0);
                h->einfuegen({NordE.x, 12});
                break;
            default:
                h->ausschneiden(UniB, 0, 0);
                h->rueckgaengig();
                break;
            }
        }
        if (QTest::currentTestFailed()) return;
        QVERIFY(!Antworten::programmfehler());
        pruefen(QStringLiteral("after the edit (%1)").arg(h->weg.join(QStringLiteral(", "))));
    }

    // The station dialog's picks and the general manager's watched-track
    // pick taking a cell that already holds a role, or a cell whose LNCVs no
    // module file holds; the question "wird schon benutzt" answered Yes.
    void auswahl_data() {
        QTest::addColumn<int>("fall");
        const char* const faelle[] = {
            "Sued's new track 3: Nord's entry manager",
            "Sued's new track 3: the single sensor's input 2",
            "Sued's new track 3: controller 25's block 3",
            "Sued's new track 3: controller 21's main cell",
            "Sued's new track 3: the general entry manager",
            "Sued's new track 3: a watched track",
            "Nord's entry manager: Sued's track 1",
            "Nord's exit manager: the general entry manager",
            "Nord's entry manager: the single sensor's input 1",
            "watched track 3: Sued's entry manager",
            "watched track 3: Nord's track 1",
            "watched track 3: the general entry manager itself",
            "Nord's new track 3: Nord's own exit manager",
            "watched track 3: the single sensor's input 2",
            "watched track 3: controller 25's further block",
        };
        for (int i = 0; i < int(std::size(faelle)); ++i)
            QTest::addRow("%s", faelle[i]) << i;
    }
    void auswahl() {
        QFETCH(int, fall);
        h->modell = Modell::aus(abbilden());
        h->nachSchritt(abbilden());
        const P gleisNeu[] = {NordE, Sensor2, UniB3, UniA, AllgE, AllgG[0]};
        // Input 2 of the single sensor and controller blocks as watched
        // tracks are refused: the general manager keeps its track 3.
        const P beobachtet[] = {SuedE, NordG[0], AllgE};
        const P abgelehnt[] = {Sensor2, UniB3};
        {
            Antworten antworten;
            if (fall < 6) {
                h->bahnhof(2, {BhfAktion{BhfSchritt::GleisNeu, 3, gleisNeu[fall], true}}, true);
            } else if (fall == 6) {
                h->bahnhof(1, {BhfAktion{BhfSchritt::EinfKonfig, 0, SuedG[0], true}}, true);
            } else if (fall == 7) {
                h->bahnhof(1, {BhfAktion{BhfSchritt::AusfKonfig, 0, AllgE, true}}, true);
            } else if (fall == 8) {
                h->bahnhof(1, {BhfAktion{BhfSchritt::EinfKonfig, 0, Sensor1, true}}, true);
            } else if (fall < 12) {
                Bearbeitung b;
                b.picks.append({3, {beobachtet[fall - 9], true}});
                h->oeffnen(AllgE, 0, b);
            } else if (fall > 12) {
                const P vorher{Bhf[3].GleisX[3], Bhf[3].GleisY[3]};
                Bearbeitung b;
                b.picks.append({3, {abgelehnt[fall - 13], true}});
                h->oeffnen(AllgE, 0, b);
                const P nachher{Bhf[3].GleisX[3], Bhf[3].GleisY[3]};
                QVERIFY(nachher == vorher);
            } else {
                h->bahnhof(1, {BhfAktion{BhfSchritt::GleisNeu, 3, NordA, true}}, true);
            }
        }
        if (QTest::currentTestFailed()) return;
        QVERIFY(!Antworten::programmfehler());
        pruefen(QStringLiteral("after the pick (%1)").arg(h->weg.join(QStringLiteral(", "))));
    }

    // The hand-written test project (a station managed by a universal
    // controller's main cell, with three further blocks as tracks, and a
    // station naming cells of the grid's last column): loaded through the
    // menu, then a step; the same checks.
    void handgeschrieben_data() {
        QTest::addColumn<int>("fall");
        QTest::newRow("loaded") << 0;
        QTest::newRow("loaded, every station written") << 1;
        QTest::newRow("loaded, Entf on a further block that is a track") << 2;
        QTest::newRow("loaded, Entf on the controller's main cell") << 3;
        QTest::newRow("loaded, the main cell cut and undone") << 4;
    }
    void handgeschrieben() {
        QFETCH(int, fall);
        const QString ziel = ordner->path() + QStringLiteral("hand/");
        QVERIFY(QDir().mkpath(ziel));
        const QString quelle = QStringLiteral(VESTRUM_DATEIPROBEN "handgeschrieben/");
        for (const QString& n : QDir(quelle).entryList(QDir::Files))
            QVERIFY(QFile::copy(quelle + n, ziel + n));
        {
            Boxen b;
            ScriptedFileDialog dialog({ziel + QStringLiteral("bahnhof.zqv")});
            w->PultLadenMenu->trigger();
            QCOMPARE(File, QStringLiteral("bahnhof.zqv"));
            QVERIFY2(b.l.isEmpty(), qPrintable(b.text()));
        }
        h->modell = Modell::aus(abbilden());
        h->nachSchritt(abbilden());
        {
            Antworten antworten;
            switch (fall) {
            case 1:
                for (int nr = 1; nr <= BHF_MAX; ++nr)
                    if (!Bhf[size_t(nr)].Name.isEmpty()) Set_bhf(nr);
                break;
            case 2:
                h->entf({2, 3});
                break;
            case 3:
                h->entf({1, 1});
                break;
            case 4:
                h->ausschneiden({1, 1}, 0, 0);
                h->rueckgaengig();
                break;
            default:
                break;
            }
        }
        if (QTest::currentTestFailed()) return;
        QVERIFY(!Antworten::programmfehler());
        // The file's format test keeps what the file holds beside the
        // controller's station: a station naming the grid's last column and
        // route slots keyed to other slots. Only the controller's station
        // is judged here; its words are the file's until a station writes
        // them (a file made elsewhere keeps its words), so they are
        // compared with a whole writing only once every station wrote.
        pruefen(QStringLiteral("hand-written project (%1)").arg(h->weg.join(QStringLiteral(", "))),
                {QStringLiteral("station 20 "), QStringLiteral("station 2 slot "), QStringLiteral("route ")},
                fall == 1);
    }
    // The LNCV table stays open beside the plan: the module it shows is
    // deleted, cut, cut and pasted elsewhere, or pasted over while it is
    // open, then LNCV 7 is typed and OK clicked. The value goes into no
    // cell that no longer holds that module, the records name only cells
    // holding their roles, and save and load give back the same plan.
    void tabelleOffen_data() {
        QTest::addColumn<int>("fall");
        QTest::newRow("Nord's track 1 deleted") << 0;
        QTest::newRow("Nord's track 1 cut") << 1;
        QTest::newRow("Nord's track 1 cut and pasted onto a free module") << 2;
        QTest::newRow("Sued's track 1 copied over Nord's track 1") << 3;
        QTest::newRow("Nord's entry manager deleted") << 4;
        QTest::newRow("controller 21's main cell deleted") << 5;
    }
    void tabelleOffen() {
        QFETCH(int, fall);
        const P p = fall == 4 ? NordE : fall == 5 ? UniA : NordG[0];
        const int16_t adresse = zelle(p).LNCV[LNCV_Moduladresse];
        h->modell = Modell::aus(abbilden());
        h->nachSchritt(abbilden());
        if (EditModus != 3) w->EditMode[3]->trigger();
        w->Pult->scrollTo(w->Pult->model()->index(p.y, p.x));
        klick(p.x, p.y);
        LNCV_Tab* t = LNCV_Tab::instanz();
        QVERIFY(QTest::qWaitForWindowActive(t));
        {
            Antworten antworten;
            if (fall == 3) {
                h->kopieren(SuedG[0], 0, 0);
            }
            PultZelleWaehlen(p.x, p.y);
            switch (fall) {
            case 0:
            case 4:
            case 5:
                Pult_KeyUp(TasteEntf, 0);
                break;
            case 1:
                Pult_KeyUp('X', 2);
                break;
            case 2:
                Pult_KeyUp('X', 2);
                PultZelleWaehlen(Frei1.x, Frei1.y);
                Pult_KeyUp('V', 2);
                break;
            default:
                Pult_KeyUp('V', 2);
                break;
            }
        }
        if (!t->isVisible()) return; // the table went with its module
        const int n = LNCV_ZusSchaltfkt1;
        GridState* g = t->state();
        g->setCurrent(LNCVTabSpalte(n), LNCVTabZeile(n));
        {
            Boxen b;
            for (int i = 0; i < 6; ++i) {
                QTest::keyPress(t->Tabelle, Qt::Key_Backspace);
                QTest::keyRelease(t->Tabelle, Qt::Key_Backspace);
            }
            for (QChar c : QStringLiteral("999")) {
                QTest::keyPress(t, c.toLatin1());
                QTest::keyRelease(t->Tabelle, c.toLatin1());
            }
            if (t->OK_But->isEnabled()) t->OK_But->click();
            if (t->isVisible()) t->close();
            for (const auto& [titel, text] : b.l)
                QVERIFY2(titel != QStringLiteral("--- Programmfehler ---"), qPrintable(text));
        }
        if (EditModus != 1) w->EditMode[1]->trigger();
        // Where did 999 go? Only into a module of the table's address.
        for (int x = 1; x <= DimensionenX; ++x)
            for (int y = 1; y <= DimensionenY; ++y) {
                const XYZelle& z = XY[size_t(x)][size_t(y)];
                if (z.LNCV[size_t(n)] != 999) continue;
                QVERIFY2(istModulElement(elementNr(z)) && z.LNCV[LNCV_Moduladresse] == adresse,
                         qPrintable(QStringLiteral("999 typed into the table of %1/%2 (address %3) stands "
                                                   "in cell %4/%5, element %6, address %7")
                                        .arg(p.x)
                                        .arg(p.y)
                                        .arg(adresse)
                                        .arg(x)
                                        .arg(y)
                                        .arg(elementNr(z))
                                        .arg(z.LNCV[LNCV_Moduladresse])));
            }
        QStringList d = widersprueche(abbilden());
        QVERIFY2(d.isEmpty(), qPrintable(d.join(QLatin1Char('\n'))));
        const Abbild vorher = abbilden();
        const QString boxen = speichernUndLaden();
        QVERIFY2(boxen.isEmpty(), qPrintable(boxen));
        d = zellenUnterschiede(vorher, abbilden());
        QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("save and load:\n") + d.join(QLatin1Char('\n'))));
    }
    // A word typed into the LNCV table, then what it is made of changed and
    // changed back, or a window left unchanged or cancelled, or the project
    // saved and loaded between: the typed word stands until what it is made
    // of changes, and then follows its station again.
    void getipptUndZurueck_data() {
        QTest::addColumn<int>("fall");
        QTest::addColumn<bool>("bleibt");
        QTest::newRow("watched track's LNCV 7, the signal changed and changed back") << 0 << false;
        // The manager window's OK confirms its station, as the station
        // dialog's OK does: it writes the station's words again.
        QTest::newRow("watched track's LNCV 7, the manager's window OK unchanged") << 1 << false;
        QTest::newRow("watched track's LNCV 7, the signal changed, then abbrechen") << 2 << true;
        QTest::newRow("watched track's LNCV 7, saved and loaded, the signal changed") << 3 << false;
        QTest::newRow("watched track's LNCV 7, the manager's address changed and back") << 4 << true;
        QTest::newRow("entry manager's LNCV 20, track 1's address changed and back") << 5 << false;
        QTest::newRow("watched track's LNCV 7, saved and loaded twice") << 6 << true;
    }
    void getipptUndZurueck() {
        QFETCH(int, fall);
        QFETCH(bool, bleibt);
        const P p = fall == 5 ? NordE : AllgG[0];
        const int n = fall == 5 ? 20 : LNCV_ZusSchaltfkt1;
        const int16_t wert = fall == 5 ? 96 : 999;
        h->modell = Modell::aus(abbilden());
        nachSchritt();
        h->tabelle(p, n, wert);
        QCOMPARE(zelle(p).LNCV[size_t(n)], wert);
        nachSchritt();
        const auto signal = [this](int v, bool ok) {
            Bearbeitung b;
            b.sig[0] = v;
            b.ok = ok;
            h->oeffnen(AllgE, 0, b);
            nachSchritt();
        };
        const int16_t eigene = zelle(fall == 5 ? NordG[0] : AllgE).LNCV[LNCV_Moduladresse];
        {
            Antworten antworten;
            switch (fall) {
            case 0:
                signal(33, true);
                signal(30, true);
                break;
            case 1:
                h->oeffnen(AllgE, 0, Bearbeitung{});
                nachSchritt();
                break;
            case 2:
                signal(33, false);
                break;
            case 3:
                QCOMPARE(speichernUndLaden(), QString());
                nachSchritt();
                signal(33, true);
                break;
            case 4:
            case 5: {
                const P q = fall == 5 ? NordG[0] : AllgE;
                h->adresse(q, 150);
                nachSchritt();
                h->adresse(q, eigene);
                nachSchritt();
                break;
            }
            default:
                QCOMPARE(speichernUndLaden(), QString());
                nachSchritt();
                QCOMPARE(speichernUndLaden(), QString());
                nachSchritt();
                break;
            }
        }
        if (QTest::currentTestFailed()) return;
        const QString weg = h->weg.join(QStringLiteral(", "));
        if (bleibt)
            QVERIFY2(
                zelle(p).LNCV[size_t(n)] == wert,
                qPrintable(QStringLiteral("%1 holds %2 (%3)").arg(n).arg(zelle(p).LNCV[size_t(n)]).arg(weg)));
        else
            QVERIFY2(ganzAbweichungen().isEmpty(),
                     qPrintable(weg + QStringLiteral(":\n") + ganzAbweichungen().join(QLatin1Char('\n'))));
        const QStringList v = regelVerletzungen(h->modell);
        QVERIFY2(v.isEmpty(), qPrintable(weg + QStringLiteral(":\n") + v.join(QLatin1Char('\n'))));
        gleichNachLaden();
    }
    // Entf on a controller's main cell that manages a station: input 2
    // becomes the main cell and keeps the station. The cell then holding
    // the station as its entry manager has the entry manager's function (as
    // the main cell before), and once undone the old main cell, now a
    // further block no station names, comes back as a plain block.
    void uniHauptzelleGeloescht_data() {
        QTest::addColumn<bool>("zurueck");
        QTest::addColumn<bool>("umzug");
        QTest::newRow("deleted") << false << false;
        QTest::newRow("deleted and undone") << true << false;
        QTest::newRow("joins controller 25 as its input 2") << false << true;
    }
    void uniHauptzelleGeloescht() {
        QFETCH(bool, zurueck);
        QFETCH(bool, umzug);
        h->modell = Modell::aus(abbilden());
        nachSchritt();
        const int16_t fkt = zelle(UniA).BETR;
        QCOMPARE(fkt, FktUniEinfBhf);
        {
            Antworten antworten;
            if (umzug)
                h->uniAdresse(UniA, 25, 1);
            else
                h->entf(UniA);
        }
        if (umzug) {
            // The old main cell is now a plain block of the other controller.
            QCOMPARE(zelle(UniA).SenStat, int16_t(4));
            QCOMPARE(zelle(UniA).BETR, FktUniBlock);
            QCOMPARE(zelle(UniA).BhfIDX, int16_t(0));
        }
        const BhfSatz& b = Bhf[4];
        if (!zurueck) {
            // What the module does: its entry manager's mode word, before
            // and after the new main cell's window is confirmed.
            const int16_t modus = zelle(UniA2).LNCV[UniLNCV_EinfmBlock];
            {
                Antworten antworten;
                h->oeffnen(UniA2, 0, Bearbeitung{});
            }
            QVERIFY2(zelle(UniA2).LNCV[UniLNCV_EinfmBlock] == modus,
                     qPrintable(QStringLiteral("the controller's entry manager mode word %1 became %2 at its "
                                               "window's OK")
                                    .arg(modus)
                                    .arg(zelle(UniA2).LNCV[UniLNCV_EinfmBlock])));
        }
        if (!zurueck && !b.Name.isEmpty()) {
            const P e{b.EinfX, b.EinfY};
            QCOMPARE(e, UniA2);
            QVERIFY2(
                zelle(e).BETR == fkt,
                qPrintable(QStringLiteral("station 4's entry manager %1/%2 has function %3, the main cell "
                                          "that managed it had %4")
                               .arg(e.x)
                               .arg(e.y)
                               .arg(zelle(e).BETR)
                               .arg(fkt)));
        }
        if (!zurueck) return;
        {
            Antworten antworten;
            h->rueckgaengig();
        }
        QCOMPARE(zelle(UniA).BhfIDX, int16_t(0));
        QVERIFY2(zelle(UniA).BETR == FktUniBlock,
                 qPrintable(QStringLiteral("the undone main cell, a block of no station, has function %1")
                                .arg(zelle(UniA).BETR)));
    }
    // "Auslesen" → "Modul einzeln" of a cell whose module on the bus
    // answers a function that makes it a manager, while the cell holds
    // another role (a station's track, another station's manager, a
    // general manager); or an exit manager whose link names a station
    // track's address. Whatever the read back keeps or refuses, it says so
    // in boxes (no program error), and then the usual checks hold.
    void gelesenAndereRolle_data() {
        QTest::addColumn<int>("fall");
        QTest::newRow("Nord's track 1 answers a general exit manager (267)") << 0;
        QTest::newRow("Nord's track 1 answers a general entry manager") << 1;
        QTest::newRow("Sued's entry manager answers a general exit manager (267)") << 2;
        QTest::newRow("Nord's exit manager answers a general entry manager") << 3;
        QTest::newRow("the general entry manager answers a general exit manager (267)") << 4;
        QTest::newRow("a free module answers an exit manager linked to Nord's track 1") << 5;
        QTest::newRow("a free module answers an exit manager linked to Nord's entry manager") << 6;
    }
    void gelesenAndereRolle() {
        QFETCH(int, fall);
        const P orte[] = {NordG[0], NordG[0], SuedE, NordA, AllgE, Frei2, Frei2};
        const P p = orte[fall];
        const int adr = zelle(p).LNCV[LNCV_Moduladresse];
        const int art = zelle(p).ArtNr / 10;
        QList<std::pair<int, int>> werte;
        const bool einf = fall == 1 || fall == 3;
        if (einf)
            werte = {{LNCV_Betriebscode, Betriebscode(CodeEinfahrt, 1)}, {LNCV_SigAdr, 44}, {20, 81}};
        else
            werte = {{LNCV_Betriebscode, 267}, {LNCV_ZusSchaltfkt1, 555}};
        if (fall == 5) werte.append({LNCV_Umfahr, zelle(NordG[0]).LNCV[LNCV_Moduladresse]});
        if (fall == 6) werte.append({LNCV_Umfahr, zelle(NordE).LNCV[LNCV_Moduladresse]});
        aufDenBus(art, adr, werte);
        {
            Boxen boxen;
            if (EditModus != 1) w->EditMode[1]->trigger();
            Ablauf ablauf({wenn([] { return Pult().mousePointer() == 14; }, [this, p] { klick(p.x, p.y); })});
            w->findChild<QAction*>(QStringLiteral("AuslMenu(2)"))->trigger();
            QVERIFY(ablauf.fertig());
            for (const auto& [titel, text] : boxen.l)
                QVERIFY2(titel != QStringLiteral("--- Programmfehler ---"), qPrintable(text));
            QCOMPARE(w->InfoTxt1->text(), QStringLiteral("Auslesen beendet !!!"));
        }
        pruefen(QStringLiteral("read back %1/%2").arg(p.x).arg(p.y));
    }
    // The single sensor's input 1 picked as a track the general entry
    // manager watches (it holds the module's LNCVs), then its inputs
    // deleted, cut and pasted, or its address changed: the station's words
    // follow the module wherever it holds them.
    void beobachteterEinzelsensor_data() {
        QTest::addColumn<int>("fall");
        QTest::newRow("picked") << 0;
        QTest::newRow("picked, input 1 deleted") << 1;
        QTest::newRow("picked, input 2 deleted") << 2;
        QTest::newRow("picked, both inputs cut and pasted onto free cells") << 3;
        QTest::newRow("picked, the address changed") << 4;
        QTest::newRow("picked, input 1 deleted and undone") << 5;
        QTest::newRow("picked, the manager's signal changed") << 6;
    }
    void beobachteterEinzelsensor() {
        QFETCH(int, fall);
        h->modell = Modell::aus(abbilden());
        nachSchritt();
        {
            Antworten antworten;
            Bearbeitung b;
            b.picks.append({3, {Sensor1, true}});
            h->oeffnen(AllgE, 0, b);
        }
        if (QTest::currentTestFailed()) return;
        QCOMPARE(Bhf[3].GleisX[3], int16_t(Sensor1.x));
        nachSchritt();
        {
            Antworten antworten;
            switch (fall) {
            case 1:
                h->entf(Sensor1);
                break;
            case 2:
                h->entf(Sensor2);
                break;
            case 3:
                h->ausschneiden(Sensor1, 0, 1);
                h->einfuegen({12, 14});
                break;
            case 4:
                h->adresse(Sensor1, 150);
                break;
            case 5:
                h->entf(Sensor1);
                h->rueckgaengig();
                break;
            case 6: {
                Bearbeitung b;
                b.sig[0] = 33;
                h->oeffnen(AllgE, 0, b);
                break;
            }
            default:
                break;
            }
        }
        if (QTest::currentTestFailed()) return;
        pruefen(QStringLiteral("single sensor watched (%1)").arg(h->weg.join(QStringLiteral(", "))));
    }
    // A hand-made file (written here by the program's save from a state
    // changed behind the windows): the load tells what it resolves in one
    // "Anlage laden" box at most, never as a program error; the model it
    // leaves names only cells holding their roles; its own save loads
    // again without a word and gives the same model.
    void handgemacht_data() {
        QTest::addColumn<int>("fall");
        QTest::newRow("Sued's entry side of track 1 names Nord's route slot") << 0;
        QTest::newRow("an empty cell marked as input 2 of the single sensor") << 1;
        QTest::newRow("Sued names an empty cell as its track 2") << 2;
        QTest::newRow("Nord's track 3 is the single sensor's input 2") << 3;
        QTest::newRow("the controller station's track 2 is Nord's track 1") << 4;
        QTest::newRow("the general manager watches controller 25's main cell") << 5;
        QTest::newRow("the controller station's entry manager is a further block") << 6;
        QTest::newRow("Nord's exit manager is the single sensor's input 1") << 7;
        QTest::newRow("a free module carries Nord's number as its track 3") << 8;
    }
    void handgemacht() {
        QFETCH(int, fall);
        switch (fall) {
        case 0:
            FS[size_t(Bhf[2].EinfFS[1])] = FSSatz{};
            Bhf[2].EinfFS[1] = Bhf[1].EinfFS[1];
            break;
        case 1: {
            XYZelle& z = zelle({12, 12});
            z.SenStat = 2;
            z.SenX = int16_t(Sensor1.x);
            z.SenY = int16_t(Sensor1.y);
            break;
        }
        case 2:
            XY[size_t(SuedG[1].x)][size_t(SuedG[1].y)] = LeerZelle;
            break;
        case 3:
            ohneRolle(NordG[2]);
            Bhf[1].GleisX[3] = int16_t(Sensor2.x);
            Bhf[1].GleisY[3] = int16_t(Sensor2.y);
            break;
        case 4:
            Bhf[4].GleisX[2] = int16_t(NordG[0].x);
            Bhf[4].GleisY[2] = int16_t(NordG[0].y);
            break;
        case 5:
            Bhf[3].GleisX[3] = int16_t(UniB.x);
            Bhf[3].GleisY[3] = int16_t(UniB.y);
            break;
        case 6:
            zelle(UniA).BhfIDX = 0;
            Bhf[4].EinfX = int16_t(UniA2.x);
            Bhf[4].EinfY = int16_t(UniA2.y);
            break;
        case 7:
            ohneRolle(NordA);
            Bhf[1].AusfX = int16_t(Sensor1.x);
            Bhf[1].AusfY = int16_t(Sensor1.y);
            break;
        default:
            // A module carrying Nord's number as its track 3 beside the
            // one Nord names.
            zelle(Frei2).BETR = FktBhfGleisModul;
            zelle(Frei2).BhfIDX = 1;
            zelle(Frei2).GleisIDX = 3;
            break;
        case 99:
            Bhf[1].AusfX = int16_t(Sensor1.x);
            Bhf[1].AusfY = int16_t(Sensor1.y);
            break;
        }
        h->geladen = true;
        {
            Boxen b;
            handSpeichernUndLaden(b);
            QCOMPARE(File, QStringLiteral("Hand.zqv"));
            for (const auto& [titel, text] : b.l)
                QVERIFY2(titel != QStringLiteral("--- Programmfehler ---"), qPrintable(text));
            QVERIFY2(b.l.size() <= 1, qPrintable(b.text()));
            QVERIFY2(!QFile::exists(SchreibOrdner() + QStringLiteral("Fehler.log")),
                     "the load wrote to the error log");
            if (fall == 8) {
                // Nord's own record decides: the stray cell gives the mark
                // back, and the load says so once.
                QVERIFY2(
                    b.l.size() == 1 && b.l[0].first == QStringLiteral("Anlage laden") &&
                        b.l[0].second.contains(
                            QStringLiteral("die Zelle (%1, %2) für den Bahnhof 1").arg(Frei2.x).arg(Frei2.y)),
                    qPrintable(b.text()));
                QCOMPARE(zelle(Frei2).BhfIDX, int16_t(0));
                QCOMPARE(zelle(NordG[2]).BhfIDX, int16_t(1));
                QVERIFY(Bhf[1].GleisX[3] == NordG[2].x && Bhf[1].GleisY[3] == NordG[2].y);
            }
        }
        pruefen(QStringLiteral("hand-made file"), {}, false);
    }
    // The same stray mark (a free module carrying Nord's number as its
    // track 3, Nord naming another module as track 3), loaded; then the
    // stray module is deleted or reset: Nord keeps the track it names.
    void fremdeMarke_data() {
        QTest::addColumn<bool>("zuruecksetzen");
        QTest::newRow("Entf") << false;
        QTest::newRow("Modul zuruecksetzen") << true;
    }
    void fremdeMarke() {
        QFETCH(bool, zuruecksetzen);
        zelle(Frei2).BETR = FktBhfGleisModul;
        zelle(Frei2).BhfIDX = 1;
        zelle(Frei2).GleisIDX = 3;
        {
            Boxen b;
            handSpeichernUndLaden(b);
        }
        QCOMPARE(Bhf[1].GleisX[3], int16_t(NordG[2].x));
        h->modell = Modell::aus(abbilden());
        nachSchritt();
        {
            Antworten antworten;
            if (zuruecksetzen)
                h->zuruecksetzen(Frei2);
            else
                h->entf(Frei2);
        }
        QVERIFY2(Bhf[1].GleisX[3] == NordG[2].x && Bhf[1].GleisY[3] == NordG[2].y,
                 qPrintable(QStringLiteral("Nord's track 3 is %1/%2 after the stray module went")
                                .arg(Bhf[1].GleisX[3])
                                .arg(Bhf[1].GleisY[3])));
        QCOMPARE(zelle(NordG[2]).BhfIDX, int16_t(1));
    }
    // Nord's bypass addresses through its window: emptied, at their limit,
    // beyond it, changed and changed back; then the usual checks.
    void umfahrAdressen_data() {
        QTest::addColumn<int>("mag");
        QTest::addColumn<int>("virt");
        QTest::newRow("accessory emptied") << 0 << -1;
        QTest::newRow("virtual address emptied") << -1 << 0;
        QTest::newRow("accessory 2048") << 2048 << -1;
        QTest::newRow("accessory 2049") << 2049 << -1;
        QTest::newRow("virtual address 4095") << -1 << 4095;
        QTest::newRow("virtual address 4096") << -1 << 4096;
        QTest::newRow("both 1") << 1 << 1;
    }
    void umfahrAdressen() {
        QFETCH(int, mag);
        QFETCH(int, virt);
        h->modell = Modell::aus(abbilden());
        nachSchritt();
        {
            Antworten antworten;
            BhfAktion a{BhfSchritt::UmfKonfig};
            a.b.magAdr = mag;
            a.b.virtAdr = virt;
            h->bahnhof(1, {a}, true);
        }
        if (QTest::currentTestFailed()) return;
        nachSchritt();
        const QStringList v = regelVerletzungen(h->modell);
        QVERIFY2(v.isEmpty(), qPrintable(h->weg.join(QStringLiteral(", ")) + QStringLiteral(":\n") +
                                         v.join(QLatin1Char('\n'))));
        pruefen(QStringLiteral("bypass (%1)").arg(h->weg.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TestBruchrollen)
#include "test_bruchrollen.moc"
