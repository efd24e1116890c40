// The route manager through the main window's menu: its rows, the kind
// switch, the number and trigger questions one at a time, clearing the
// lines, the trigger's command and OK's station update.

#include "support/ablauf.h"
#include "support/fensterkinder.h"
#include "support/hauptfenster.h"
#include "support/routenfenster.h"

#include "base/forms/dialogprotokoll.h"
#include "base/globals.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"
#include "routes/forms/fastrchg.h"
#include "routes/forms/fastredit.h"
#include "routes/forms/fsload.h"
#include "routes/fsverwalten.h"
#include "stations/bhf.h"

#include <QAction>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

class TestFaStrEdit : public QObject, MitHauptfenster {
    Q_OBJECT

    FaStrEditForm* m = nullptr;

    static void route(int s, int b, int g, int16_t quelle, int16_t nr, int16_t ausl, const QString& name) {
        fsRoute(s, b, g, quelle, nr, ausl, name);
    }
    QString zelle(int r, int c) const { return m->tab().textAt(r, c); }
    // The picture a kind cell shows: "FSHaken.bmp" or "FSLeer.bmp".
    QString bild(int r, int c) const { return QFileInfo(m->tab().cell(r, c).picture).fileName(); }
    // A grid click whose question the steps answer.
    void klickMitFrage(int r, int c, QList<Ablauf::Schritt> schritte) {
        Ablauf ablauf(std::move(schritte));
        bool fertig = false;
        spaeter([this, r, c, &fertig] {
            m->FSTab_MouseDown(r, c);
            fertig = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(fertig, 5000);
        QVERIFY(ablauf.fertig());
    }

private slots:
    void init() {
        QVERIFY(fensterAuf());
        Bhf[1].Name = QStringLiteral("Nord");
        Bhf[2].Name = QStringLiteral("Süd");
        route(6, 2, 1, FSQuelleOV, 121, 3503, QStringLiteral("OV"));
        route(4, 1, 2, FSQuelleVL1, 48, 20241, QStringLiteral("VL1"));
        route(9, 1, 1, FSQuelleVL2, 0, 3502, QStringLiteral("VL2"));
        route(2, 3, 1, FSQuelleVL2, 0, 0, QStringLiteral("ohne Bahnhof"));
        FS[9].MagBfl[0] = QStringLiteral("M12 grün");
        FS[9].MagBfl[2] = QStringLiteral("P5");
        Geaendert = 0;
        m = routenVerwaltungOeffnen(w);
        QVERIFY(m);
    }
    void cleanup() {
        if (m) m->hide();
        fensterZu();
    }

    void rowsByStationTrackSlot() {
        QCOMPARE(zelle(1, 0), QStringLiteral("9"));
        QCOMPARE(zelle(2, 0), QStringLiteral("4"));
        QCOMPARE(zelle(3, 0), QStringLiteral("6"));
        QCOMPARE(zelle(4, 0), QString());
        QCOMPARE(zelle(0, 8), QStringLiteral("Auslösen"));
        QCOMPARE(zelle(2, 7), QStringLiteral("48"));
        QCOMPARE(zelle(2, 8), QStringLiteral("2024 g"));
        QCOMPARE(zelle(1, 8), QStringLiteral("350 f"));
        QCOMPARE(zelle(1, 9), QStringLiteral("M12 grün, P5, "));
        QCOMPARE(bild(3, 5), QStringLiteral("FSHaken.bmp"));
        QCOMPARE(bild(3, 2), QStringLiteral("FSLeer.bmp"));
        QCOMPARE(zelle(3, 5), QString());
        QVERIFY(!QPixmap(m->tab().cell(3, 5).picture)
                     .isNull()); // the build lays the pictures beside the catalogue
        QVERIFY(!QPixmap(m->tab().cell(3, 2).picture).isNull());
    }

    // Columns 2 to 4 always show a box, "OV" and "Uni" only their tick;
    // columns 0 to 7 are centred, the trigger and the lines are not.
    void kindCellsAndAlignment() {
        route(7, 2, 2, FSQuelleUniversal, 0, 0, QStringLiteral("Uni"));
        m->Form_Activate();
        for (int r = 1; r <= 4; ++r)
            for (int c = 2; c <= 4; ++c)
                QVERIFY(!bild(r, c).isEmpty());
        QCOMPARE(bild(1, 3), QStringLiteral("FSHaken.bmp"));
        QCOMPARE(bild(1, 5), QString());
        QCOMPARE(bild(1, 6), QString());
        QCOMPARE(bild(3, 5), QStringLiteral("FSHaken.bmp"));
        QCOMPARE(bild(3, 6), QString());
        QCOMPARE(bild(4, 5), QString());
        QCOMPARE(bild(4, 6), QStringLiteral("FSHaken.bmp"));
        QCOMPARE(bild(4, 2), QStringLiteral("FSLeer.bmp"));
        for (int r = 0; r <= 1; ++r) {
            for (int c = 0; c <= 7; ++c)
                QCOMPARE(m->tab().cell(r, c).alignment, 4);
            QVERIFY(m->tab().cell(r, 8).alignment != 4);
            QVERIFY(m->tab().cell(r, 9).alignment != 4);
        }
    }

    // A kind switch: the tick moves among columns 2 to 5 ("OV" gets its box),
    // "Uni" stays as it was; what the switch clears shows "-", what stays
    // stays, and a VL-Sw. route shows "-" for its number.
    void kindSwitchCells_data() {
        QTest::addColumn<int>("quelle");
        QTest::addColumn<int>("nr");
        QTest::addColumn<int>("ausl");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<int>("nrDanach");
        QTest::addColumn<int>("auslDanach");
        QTest::addColumn<QString>("nrText");
        QTest::addColumn<QString>("auslText");
        QTest::newRow("VL1 48 to VL1 stays") << 1 << 48 << 20241 << 2 << 48 << 20241 << "48"
                                             << "2024 g";
        QTest::newRow("VL2 feedback to VL1 cleared") << 2 << 5 << 3502 << 2 << 0 << 0 << "-"
                                                     << "-";
        QTest::newRow("VL2 feedback to VL2 stays") << 2 << 5 << 3502 << 3 << 5 << 3502 << "5"
                                                   << "350 f";
        QTest::newRow("VL2 to VL-Sw. keeps both") << 2 << 5 << 3503 << 4 << 5 << 3503 << "-"
                                                  << "350 b";
        QTest::newRow("code 7 to VL-Sw. keeps both") << 2 << 5 << 3507 << 4 << 5 << 3507 << "-"
                                                     << "350";
        QTest::newRow("switch trigger to VL-Sw. cleared") << 2 << 5 << 3501 << 4 << 0 << 0 << "-"
                                                          << "-";
        QTest::newRow("negative trigger to VL2 cleared") << 3 << 5 << -3 << 3 << 0 << 0 << "-"
                                                         << "-";
        QTest::newRow("VL1 to VL2 cleared") << 1 << 48 << 20241 << 3 << 0 << 0 << "-"
                                            << "-";
        QTest::newRow("OV to VL2: its index is no number") << 4 << 121 << 3503 << 3 << 0 << 3503 << "-"
                                                           << "350 b";
    }
    void kindSwitchCells() {
        QFETCH(int, quelle);
        QFETCH(int, nr);
        QFETCH(int, ausl);
        QFETCH(int, spalte);
        QFETCH(int, nrDanach);
        QFETCH(int, auslDanach);
        QFETCH(QString, nrText);
        QFETCH(QString, auslText);
        route(9, 1, 1, int16_t(quelle), int16_t(nr), int16_t(ausl), QStringLiteral("VL2"));
        m->Form_Activate();
        m->FSTab_MouseDown(1, spalte);
        QCOMPARE(int(FS[9].Quelle), spalte - 1);
        QCOMPARE(int(FS[9].VLFSNr), nrDanach);
        QCOMPARE(int(FS[9].Ausloesen), auslDanach);
        QCOMPARE(zelle(1, 7), nrText);
        QCOMPARE(zelle(1, 8), auslText);
        for (int c = 2; c <= 5; ++c)
            QCOMPARE(bild(1, c), c == spalte ? QStringLiteral("FSHaken.bmp") : QStringLiteral("FSLeer.bmp"));
        QCOMPARE(bild(1, 6), QString());
        QCOMPARE(Geaendert, int16_t(1));
    }

    void uniRouteKeepsItsKind() {
        route(9, 1, 1, FSQuelleUniversal, 0, 3502, QStringLiteral("Uni"));
        m->Form_Activate();
        m->FSTab_MouseDown(1, 3);
        QCOMPARE(int(FS[9].Quelle), int(FSQuelleUniversal));
        QCOMPARE(bild(1, 6), QStringLiteral("FSHaken.bmp"));
        QCOMPARE(bild(1, 5), QString());
        QCOMPARE(zelle(1, 8), QStringLiteral("350 f"));
        QCOMPARE(Geaendert, int16_t(0));
    }

    void vl2OnAnOvRouteMovesTheTick() {
        m->FSTab_MouseDown(3, 3);
        QCOMPARE(bild(3, 5), QStringLiteral("FSLeer.bmp"));
        QCOMPARE(bild(3, 3), QStringLiteral("FSHaken.bmp"));
        QCOMPARE(int(FS[6].Quelle), int(FSQuelleVL2));
        QCOMPARE(int(FS[6].VLFSNr), 0); // the panel product's index is no number
        QCOMPARE(zelle(3, 8), QStringLiteral("350 b"));
        QCOMPARE(Geaendert, int16_t(1));
    }

    void numberQuestion() {
        m->FSTab_MouseDown(1, 2); // VL2 route to VL1: its feedback trigger goes
        QCOMPARE(int(FS[9].Ausloesen), 0);
        QCOMPARE(zelle(1, 7), QStringLiteral("-"));
        QCOMPARE(zelle(1, 8), QStringLiteral("-"));
        bool ruhig = false, okBei0 = true, okBei49 = true;
        klickMitFrage(1, 7, {wennSichtbar("FaStrNrForm", [&] {
                          ruhig = !m->FSTab->isEnabled() && !m->OK_But->isEnabled();
                          m->nrForm()->FSTNrTxt->setText(QStringLiteral("0"));
                          okBei0 = m->nrForm()->OK_But->isEnabled();
                          m->nrForm()->FSTNrTxt->setText(QStringLiteral("49"));
                          okBei49 = m->nrForm()->OK_But->isEnabled();
                          m->nrForm()->FSTNrTxt->setText(QStringLiteral("47"));
                          m->nrForm()->OK_But->click();
                      })});
        QVERIFY(ruhig); // one question at a time
        QVERIFY(okBei0);
        QVERIFY(!okBei49);
        QCOMPARE(zelle(1, 7), QStringLiteral("47"));
        QCOMPARE(zelle(1, 8), QStringLiteral("2024 r"));
        QCOMPARE(int(FS[9].Ausloesen), 20240);
        QVERIFY(m->FSTab->isEnabled());
    }

    // A number has no lower bound: 0 and an empty box are 0; a VL1 route
    // numbered 0 gets trigger 20009 (shown 2000 without a state), a VL2
    // route keeps its trigger.
    void numberZeroOrEmpty_data() {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ausl");
        QTest::addColumn<QString>("auslText");
        QTest::newRow("VL1 0") << 2 << "0" << 20009 << "2000";
        QTest::newRow("VL1 leer") << 2 << "" << 20009 << "2000";
        QTest::newRow("VL2 0") << 1 << "0" << 3502 << "350 f";
        QTest::newRow("VL2 leer") << 1 << "" << 3502 << "350 f";
    }
    void numberZeroOrEmpty() {
        QFETCH(int, zeile);
        QFETCH(QString, text);
        QFETCH(int, ausl);
        QFETCH(QString, auslText);
        const int s = zeile == 1 ? 9 : 4;
        bool ok = false;
        klickMitFrage(zeile, 7, {wennSichtbar("FaStrNrForm", [&] {
                          m->nrForm()->FSTNrTxt->setText(text);
                          ok = m->nrForm()->OK_But->isEnabled();
                          m->nrForm()->OK_But->click();
                      })});
        QVERIFY(ok);
        QCOMPARE(int(FS[s].VLFSNr), 0);
        QCOMPARE(int(FS[s].Ausloesen), ausl);
        QCOMPARE(zelle(zeile, 7), QString());
        QCOMPARE(zelle(zeile, 8), auslText);
        QCOMPARE(Geaendert, int16_t(1));
    }

    void triggerQuestion() {
        QString adresse;
        bool frei = false, okBei3277 = true;
        klickMitFrage(1, 8, {wennSichtbar("FaStrRmForm", [&] {
                          adresse = m->rmForm()->FSTRMAdrTxt->text();
                          frei = m->rmForm()->RMStatOpt[0]->isChecked();
                          m->rmForm()->FSTRMAdrTxt->setText(QStringLiteral("3277"));
                          okBei3277 = m->rmForm()->OK_But->isEnabled();
                          m->rmForm()->FSTRMAdrTxt->setText(QStringLiteral("350"));
                          m->rmForm()->RMStatOpt[1]->setChecked(true);
                          m->rmForm()->OK_But->click();
                      })});
        QCOMPARE(adresse, QStringLiteral("350"));
        QVERIFY(frei);
        QVERIFY(!okBei3277);
        QCOMPARE(int(FS[9].Ausloesen), 3503);
        QCOMPARE(zelle(1, 8), QStringLiteral("350 b"));
    }

    // The trigger question's answer shows the address with " f" or " b" for
    // a feedback state and no suffix otherwise; address 0 shows "0".
    void triggerAnswerCell_data() {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("ausl");
        QTest::addColumn<QString>("text");
        QTest::newRow("belegt") << "350" << 1 << 3503 << "350 b";
        QTest::newRow("frei") << "17" << 0 << 172 << "17 f";
        QTest::newRow("ohne Zustand") << "350" << -1 << 3500 << "350";
        QTest::newRow("Adresse 0") << "0" << -1 << 0 << "0";
    }
    void triggerAnswerCell() {
        QFETCH(QString, adresse);
        QFETCH(int, option);
        QFETCH(int, ausl);
        QFETCH(QString, text);
        klickMitFrage(1, 8, {wennSichtbar("FaStrRmForm", [&] {
                          m->rmForm()->FSTRMAdrTxt->setText(adresse);
                          if (option < 0)
                              Optionen_abwaehlen(m->rmForm()->RMStat);
                          else
                              m->rmForm()->RMStatOpt[option]->setChecked(true);
                          m->rmForm()->OK_But->click();
                      })});
        QCOMPARE(int(FS[9].Ausloesen), ausl);
        QCOMPARE(zelle(1, 8), text);
        // Built anew, the grid names the state of code 0 as usual.
        m->Form_Activate();
        QCOMPARE(zelle(1, 8), ausl == 0 ? QString() : FS_AusloesenText(FS[9]));
    }

    // A question is the route's it was asked for: the route's slot freed
    // while it waits (and handed to another route) ends it as its cancel
    // does, and the slot's new route receives nothing.
    void questionEndsWithItsRoute_data() {
        QTest::addColumn<int>("spalte"); // 7 the number, 8 the trigger
        QTest::addColumn<bool>("weitergegeben");
        QTest::newRow("number, route freed") << 7 << false;
        QTest::newRow("number, slot handed to another route") << 7 << true;
        QTest::newRow("trigger, route freed") << 8 << false;
        QTest::newRow("trigger, slot handed to another route") << 8 << true;
    }
    void questionEndsWithItsRoute() {
        QFETCH(int, spalte);
        QFETCH(bool, weitergegeben);
        // Row 1 shows slot 9, the VL2 route with a number and a trigger to
        // ask; the slots below it are taken, so a new route gets slot 9.
        for (int s = 1; s <= 8; ++s)
            if (FS[size_t(s)].BhfNr == 0) route(s, 2, 2, FSQuelleVL2, 0, 0, QStringLiteral("belegt"));
        m->Form_Activate();
        QCOMPARE(zelle(1, 0), QStringLiteral("9"));
        const char* name = spalte == 7 ? "FaStrNrForm" : "FaStrRmForm";
        bool offenDanach = true;
        klickMitFrage(1, spalte, {wennSichtbar(name, [&] {
                          QLineEdit* feld = spalte == 7 ? m->nrForm()->FSTNrTxt : m->rmForm()->FSTRMAdrTxt;
                          feld->setText(QStringLiteral("17"));
                          Clear_FS(9);
                          if (weitergegeben) {
                              int16_t nr = 0;
                              FSNeu(2, 3, nr, FSSeiteEinfahrt);
                              QCOMPARE(nr, int16_t(9));
                          }
                          offenDanach = fenster(name) != nullptr;
                          if (QPushButton* ok = knopf(name, "OK_But")) ok->click();
                      })});
        QVERIFY(!offenDanach);
        QCOMPARE(int(FS[9].VLFSNr), 0);
        QCOMPARE(int(FS[9].Ausloesen), 0);
        QCOMPARE(FS[9].BhfNr, int16_t(weitergegeben ? 2 : 0));
    }

    void closingAQuestionChangesNothing() {
        klickMitFrage(1, 8, {wennSichtbar("FaStrRmForm", [this] {
                          m->rmForm()->FSTRMAdrTxt->setText(QStringLiteral("17"));
                          m->rmForm()->close();
                      })});
        QCOMPARE(int(FS[9].Ausloesen), 3502);
        QCOMPARE(Geaendert, int16_t(0));
        QVERIFY(m->FSTab->isEnabled());
    }

    void clearEmptiesOnlyTheLines() {
        m->FSTab_MouseDown(1, 1);
        m->FSClearBut->click();
        QCOMPARE(zelle(1, 9), QString());
        QCOMPARE(zelle(1, 8), QStringLiteral("350 f"));
        QCOMPARE(FS[9].Name, QStringLiteral("VL2"));
        QCOMPARE(FS_DatenText(FS[9]), QString());
        QCOMPARE(Geaendert, int16_t(1));
    }

    // "Fahrstraße ändern" opens the command editor on the selected row's
    // route without a message and without blocking the manager.
    void changeOpensTheEditor() {
        m->FSChgBut->click(); // no row chosen yet
        QVERIFY(!m->chgForm());
        m->FSTab_MouseDown(2, 1);
        ScriptedMsgBox keine;
        m->FSChgBut->click();
        QVERIFY(m->chgForm() && m->chgForm()->isVisible());
        QCOMPARE(m->chgForm()->aktFS(), 4);
        QVERIFY(m->FSTab->isEnabled());
        m->chgForm()->hide();
        QCOMPARE(Geaendert, int16_t(0));
    }

    // A click on a row that brings the window to the front can reach the
    // grid before the window system reports the activation: the row stays
    // the one the grid frames, and "Fahrstraße ändern" opens its route.
    void aClickBeforeTheActivationKeepsItsRow_data() {
        QTest::addColumn<int>("spalte"); // 0: the row's number in the header column
        QTest::newRow("name cell") << 1;
        QTest::newRow("command lines cell") << 9;
        QTest::newRow("row header") << 0;
    }
    void aClickBeforeTheActivationKeepsItsRow() {
        QFETCH(int, spalte);
        QWidget* ziel = m->FSTab->viewport();
        QPoint punkt;
        if (spalte == 0) {
            QHeaderView* kopf = m->FSTab->verticalHeader();
            ziel = kopf->viewport();
            punkt = QPoint(kopf->width() / 2, kopf->sectionViewportPosition(1) + kopf->sectionSize(1) / 2);
        } else {
            punkt = m->FSTab->zellRechteck(2, spalte).center();
        }
        QTest::mouseClick(ziel, Qt::LeftButton, {}, punkt);
        QEvent aktiv(QEvent::WindowActivate);
        QCoreApplication::sendEvent(m, &aktiv);
        QCOMPARE(m->tab().Row(), 2);
        ScriptedMsgBox keine;
        m->FSChgBut->click();
        QVERIFY(m->chgForm() && m->chgForm()->isVisible());
        QCOMPARE(m->chgForm()->aktFS(), 4);
        m->chgForm()->hide();
        // Back from the editor the same row is still chosen.
        QCoreApplication::sendEvent(m, &aktiv);
        QCOMPARE(m->tab().Row(), 2);
    }

    // A window opened anew, and a route no longer listed, leave no row
    // chosen: the buttons then act on nothing.
    void noRowAfterOpeningOrWhenTheRouteIsGone() {
        m->FSTab_MouseDown(2, 1);
        m->hide();
        m = routenVerwaltungOeffnen(w);
        QVERIFY(m);
        QCOMPARE(m->tab().Row(), 0);
        ScriptedMsgBox keine;
        m->FSChgBut->click();
        QVERIFY(!m->chgForm());
        m->FSTab_MouseDown(2, 1);
        FS[4].BhfNr = 0;
        QEvent aktiv(QEvent::WindowActivate);
        QCoreApplication::sendEvent(m, &aktiv);
        QCOMPARE(m->tab().Row(), 0);
        m->FSChgBut->click();
        QVERIFY(!m->chgForm());
    }

    // The three source buttons open the import list for their source, and
    // the list's caption says which one; nothing in the table changes.
    void importButtonsOpenTheImportList_data() {
        QTest::addColumn<int>("knopf");
        QTest::addColumn<int>("quelle");
        QTest::addColumn<QString>("titel");
        QTest::newRow("VL1") << 0 << int(FSQuelleVL1) << "Velunor 1 - Fahrstraßen";
        QTest::newRow("VL2") << 1 << int(FSQuelleVL2) << "Velunor 2 - Fahrstraßen";
        QTest::newRow("OV") << 2 << int(FSQuelleOV) << "Orta Velo - Fahrstraßen";
    }
    void importButtonsOpenTheImportList() {
        QFETCH(int, knopf);
        QFETCH(int, quelle);
        QFETCH(QString, titel);
        const QString vorher = FS_DatenText(FS[9]);
        ScriptedMsgBox keine;
        m->FS_But[knopf]->click();
        FSLoadForm* l = FSLoadForm::instanz();
        QVERIFY(l->isVisible());
        QCOMPARE(int(FSImportQuelle), quelle);
        QCOMPARE(l->windowTitle(), titel);
        l->hide();
        QCOMPARE(FS_DatenText(FS[9]), vorher);
        QCOMPARE(Geaendert, int16_t(0));
    }

    void triggerSendsItsCommand() {
        std::vector<FSAusloeseBefehl> gesendet;
        const auto vorher = FSVerwaltung.senden;
        FSVerwaltung.senden = [&gesendet](const FSAusloeseBefehl& b) { gesendet.push_back(b); };
        m->FSSetBut->click(); // no row chosen yet
        m->FSTab_MouseDown(1, 1);
        m->FSSetBut->click();
        m->FSTab_MouseDown(2, 1);
        m->FSSetBut->click();
        FSVerwaltung.senden = vorher;
        QCOMPARE(gesendet.size(), size_t(2));
        QVERIFY(gesendet[0].rueckmeldung);
        QCOMPARE(gesendet[0].adresse, 350);
        QCOMPARE(gesendet[0].zustand, 0);
        QVERIFY(!gesendet[1].rueckmeldung);
        QCOMPARE(gesendet[1].adresse, 2024);
        QCOMPARE(gesendet[1].zustand, 1);
    }

    void okRewritesEveryNamedStation() {
        std::vector<int> gesetzt;
        const auto vorher = FSVerwaltung.setBhf;
        FSVerwaltung.setBhf = [&gesetzt](int b) { gesetzt.push_back(b); };
        m->OK_But->click();
        FSVerwaltung.setBhf = vorher;
        QCOMPARE(gesetzt, (std::vector<int>{1, 2}));
        QVERIFY(!m->isVisible());
    }
};

QTEST_MAIN(TestFaStrEdit)
#include "test_fastredit.moc"
