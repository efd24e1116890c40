// What a user still breaks through the program's real windows: each case
// follows the user's steps and checks what the project holds afterwards, in
// memory and after it was saved and loaded again.
#include "wieneu.h"
#include "wieneu_anlage.h"

#include "app/forms/mainwin.h"
#include "base/betriebsarten.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"
#include "files/dateidialog.h"
#include "files/forms/dateidialogfenster.h"
#include "plan/editor.h"
#include "plan/forms/flexgrid.h"
#include "plan/moduldefaults.h"
#include "plan/plancells.h"
#include "stations/bhf.h"
#include "stations/forms/zidbahnhof.h"
#include "unictl/unilncv.h"
#include "support/ablauf.h"
#include "support/fakeport.h"
#include "support/einfuegen.h"
#include "support/fensterkinder.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>

namespace {
constexpr int TasteEntf = 46;
} // namespace

class TestBruch : public QObject, MitHauptfenster {
    Q_OBJECT

    void ansicht(int i) {
        if (EditModus != i) w->EditMode[size_t(i)]->trigger();
    }
    void speichernAls(const QString& name) {
        Pfad = m_f.ordner->path();
        File = name;
        w->PultSpeichernMenu->trigger();
        QCOMPARE(Geaendert, int16_t(0));
    }
    void laden(const QString& name) {
        neues_pult_setzen();
        ScriptedFileDialog dialog({m_f.ordner->path() + name});
        w->PultLadenMenu->trigger();
    }
    // A receiver module of article `art` at (x, y) with module address `adr`.
    XYZelle& empfaenger(int x, int y, int32_t art, int adr) {
        XYZelle& z = setze(x, y, ElementEmpfaengerErster, art);
        z.Version = 1;
        z.LNCV[0] = int16_t(adr);
        set_modul_optionen(x, y);
        SetzeText(x, y);
        Geaendert = 0;
        return z;
    }
    // The walk's project (two dialog stations, a general manager, two
    // controllers, a single sensor) in the plan.
    void walkAnlage() {
        DimensionenX = DimensionenY = 30;
        neues_pult_setzen();
        static const Abbild walk = [] {
            wieneuAnlage();
            return abbilden();
        }();
        einsetzen(walk);
        EditModus = 1;
        ChangeEditMode();
        AuswahlElement = 0;
        AuswahlWerkzeug = true;
        Geaendert = 0;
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

    // The bypass window of station Nord, opened from the station dialog;
    // "77" typed as its accessory address and a loco added by hand to its
    // list. With `offenLassen` the window stays open while `aendern` edits
    // the plan and its OK is pressed after; without, it is cancelled
    // before. The station dialog ends with OK. Returns the project then.
    Abbild umfahrgleisLauf(bool offenLassen, const std::function<void()>& aendern) {
        walkAnlage();
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        w->KonfMenu[5]->trigger();
        Zid_Bahnhof* d = Zid_Bahnhof::vorhanden();
        if (!d || !d->isVisible()) return {};
        d->BhfNameCombo->setCurrentIndex(d->BhfNameCombo->findData(1));
        bool fertig = false;
        Ablauf ablauf({wennSichtbar("Zid_Umfahrgleis",
                                    [&] {
                                        feld("Zid_Umfahrgleis", "MagAdrTxt")->setText(QStringLiteral("77"));
                                        if (!offenLassen) knopf("Zid_Umfahrgleis", "Abbruch_But")->click();
                                        spaeter([&] {
                                            ansicht(1);
                                            aendern();
                                            if (QPushButton* ok = knopf("Zid_Umfahrgleis", "OK_But")) ok->click();
                                            fertig = true;
                                        });
                                    }),
                       wenn([&] { return fertig; }, [] {})});
        spaeter([d] { d->Ausw_But[3]->click(); });
        if (!QTest::qWaitFor([&] { return ablauf.fertig(); }, 10000)) return {};
        if (d->isVisible()) d->OK_But->click();
        return abbilden();
    }

    // The file window the command shows: `name` typed under the file name
    // and accepted, as a user does with Enter.
    void dateiWindowAntworten(const QString& name, bool& gesehen) {
        QTimer::singleShot(0, this, [this, name, &gesehen] {
            QFileDialog* d = nullptr;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<QFileDialog*>(t); f && f->isVisible()) d = f;
            if (!d) return;
            gesehen = true;
            d->setDirectory(m_f.ordner->path());
            d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
            QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
            if (d->isVisible()) d->reject();
        });
    }

private slots:
    void init() { QVERIFY(fensterAuf()); }
    void cleanup() { fensterZu(); }

    // In the table view, LNCV 0 (the module address) of one module typed to
    // the address of another: both cells now write one module file, and the
    // next save and load gives one of them the other's values.
    void tabelleGibtKeineFremdeAdresse() {
        XYZelle& a = empfaenger(3, 3, Artikel45260, 61);
        a.LNCV[7] = 310;
        a.LNCV[40] = 99;
        empfaenger(6, 6, Artikel45260, 62);
        ansicht(3);
        klick(6, 6);
        QWidget* tab = fenster("LNCV_Tab");
        QVERIFY(tab);
        auto* tabelle = tab->findChild<FlexGrid*>(QStringLiteral("Tabelle"));
        QVERIFY(tabelle);
        // "62": the last digit taken back, a 1 typed.
        QTest::keyClick(tabelle, Qt::Key_Backspace);
        QTest::keyClick(tabelle, Qt::Key_1);
        knopf("LNCV_Tab", "OK_But")->click();
        ansicht(1);
        const QStringList geteilt = geteilteModuldateien(abbilden());
        speichernAls(QStringLiteral("Tabelle.zqv"));
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        laden(QStringLiteral("Tabelle.zqv"));
        QCOMPARE(XY[3][3].LNCV[7], int16_t(310));
        QCOMPARE(XY[3][3].LNCV[40], int16_t(99));
        QCOMPARE(geteilt, QStringList());
    }

    // Two projects saved in one folder (the file windows start in the
    // program folder) whose plans each have a module of the same article
    // and address: saving the second replaces the first one's module file
    // without a word, and the first project, loaded again, has the second's
    // values.
    void zweiProjekteImOrdner() {
        XYZelle& a = empfaenger(3, 3, Artikel45260, 61);
        a.LNCV[7] = 310;
        a.LNCV[40] = 99;
        speichernAls(QStringLiteral("Erste.zqv"));
        neues_pult_setzen();
        empfaenger(8, 8, Artikel45260, 61);
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        speichernAls(QStringLiteral("Zweite.zqv"));
        laden(QStringLiteral("Erste.zqv"));
        QCOMPARE(XY[3][3].LNCV[7], int16_t(310));
        QCOMPARE(XY[3][3].LNCV[40], int16_t(99));
    }

    // The bypass window of a station stays open while the plan loses the
    // station's entry manager (Entf), or gets another module in its place;
    // its OK then stores what the station no longer has: the project must
    // be what the same edit gives with the window cancelled first.
    void umfahrgleisNachManagerwechsel_data() {
        QTest::addColumn<int>("edit");
        QTest::newRow("entry manager deleted") << 0;
        QTest::newRow("exit manager deleted") << 1;
        QTest::newRow("entry manager replaced by a new receiver") << 2;
    }
    void umfahrgleisNachManagerwechsel() {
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
        const QStringList d = unterschiede(mit, ohne);
        QVERIFY2(d.isEmpty(), qPrintable(d.join(QLatin1Char('\n'))));
    }

    // A station track module turned by a right click, then given a signal
    // in its station track window: "Rückgängig" (Strg+Z) is meant to take
    // back the turn. It takes the module out of its station as well, and
    // with it what the window stored: the project is not the one before the
    // turn with the window's OK.
    void rueckgaengigNachDrehenUndFenster() {
        walkAnlage();
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        gleisfensterOK(NordG[0], QStringLiteral("77"));
        const Abbild ohneDrehen = abbilden();

        walkAnlage();
        const int16_t vorher = XY[size_t(NordG[0].x)][size_t(NordG[0].y)].ElementIDX;
        rechtsklick(NordG[0].x, NordG[0].y);
        QVERIFY(XY[size_t(NordG[0].x)][size_t(NordG[0].y)].ElementIDX != vorher);
        gleisfensterOK(NordG[0], QStringLiteral("77"));
        QVERIFY(w->UndoMenu->isEnabled());
        QTest::keyClick(w->Pult, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(XY[size_t(NordG[0].x)][size_t(NordG[0].y)].ElementIDX, vorher);
        const QStringList d = unterschiede(abbilden(), ohneDrehen);
        QVERIFY2(d.isEmpty(), qPrintable(d.join(QLatin1Char('\n'))));
    }

    // The controller block's wait takes half seconds. A German user types
    // the half with a comma, "2,5": the box drops the comma without a sign
    // and keeps "25", and OK stores 25 s where 2.5 s were meant. (The help
    // says "auf halbe Sekunden" and nothing of the point.)
    void halbeSekundeMitKomma() {
        walkAnlage();
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        bool gesehen = false;
        QString gezeigt;
        Ablauf ablauf({wennSichtbar("Uni_Block", [&] {
            gesehen = true;
            QLineEdit* f = feld("Uni_Block", "WartezeitTxt");
            f->selectAll();
            tippen(f, QStringLiteral("2,5"));
            gezeigt = f->text();
            knopf("Uni_Block", "OK_But")->click();
        })});
        spaeter([this] { klick(UniB.x, UniB.y); });
        QVERIFY(QTest::qWaitFor([&] { return ablauf.fertig(); }, 10000));
        QVERIFY(gesehen);
        QTRY_VERIFY(!fenster("Uni_Block"));
        const XYZelle& h = XY[size_t(UniB.x)][size_t(UniB.y)];
        const int16_t gespeichert = h.LNCV[size_t(UniBlockBasis(h.GleisIDX) + UniBlk_Wartezeit)];
        QVERIFY2(gespeichert != 50, qPrintable(QStringLiteral("typed \"2,5\", the box showed \"%1\", stored %2 half seconds")
                                                  .arg(gezeigt)
                                                  .arg(gespeichert)));
    }

    // "Anlage speichern unter ..." with a name typed without its ending, as
    // users type names: the project is written as "Meine Anlage" without
    // ".zqv", and the window of "Anlage laden", which lists only "*.zqv",
    // does not show it. (For "Neue Anlage" the help says that the name must
    // end in .zqv; for this command it says nothing, and nothing is told.)
    void speichernUnterOhneEndung() {
        empfaenger(3, 3, Artikel45260, 61);
        Geaendert = 1;
        const DateiDialogHandler alt = setDateiDialogHandler({});
        installiereDateiDialog();
        bool gesehen = false;
        dateiWindowAntworten(QStringLiteral("Meine Anlage"), gesehen);
        w->PultSpeichernUnterMenu->trigger();
        setDateiDialogHandler(alt);
        QVERIFY(gesehen);
        QCOMPARE(File, QStringLiteral("Meine Anlage.zqv"));
        QVERIFY(QFile::exists(m_f.ordner->path() + QStringLiteral("Meine Anlage.zqv")));
    }

    // The station dialog open on Nord, untouched, while the plan loses one
    // of Nord's modules; then its OK. The project must be what the same
    // edit gives after the dialog was closed with OK first.
    void bahnhofsdialogNachPlanaenderung_data() {
        QTest::addColumn<int>("edit");
        QTest::newRow("exit manager deleted") << 0;
        QTest::newRow("entry manager deleted") << 1;
        QTest::newRow("track 1 deleted") << 2;
        QTest::newRow("grown smaller: exit manager off the plan") << 3;
    }
    void bahnhofsdialogNachPlanaenderung() {
        QFETCH(int, edit);
        const auto aendern = [this, edit] {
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
            walkAnlage();
            ScriptedMsgBox boxen;
            boxen.answerTheRestWithDefaults();
            w->KonfMenu[5]->trigger();
            Zid_Bahnhof* d = Zid_Bahnhof::vorhanden();
            if (!d || !d->isVisible()) return Abbild{};
            d->BhfNameCombo->setCurrentIndex(d->BhfNameCombo->findData(1));
            if (!offen) d->OK_But->click();
            aendern();
            if (d->isVisible()) d->OK_But->click();
            return abbilden();
        };
        const Abbild vorher = lauf(false);
        QVERIFY(!vorher.zellen.empty());
        const Abbild nachher = lauf(true);
        QVERIFY(!nachher.zellen.empty());
        const QStringList d = unterschiede(nachher, vorher);
        QVERIFY2(d.isEmpty(), qPrintable(d.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestBruch)
#include "test_bruch.moc"
