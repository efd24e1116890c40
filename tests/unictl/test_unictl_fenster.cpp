// The universal controller's windows as the user drives them from the main
// window: addresses and the shared main cell, the block modes with their
// captions, the block dialog's values, value checks and picks, the basic
// settings bound to their controller, and the modified project at the end.
#include "app/forms/anbindung.h"
#include "automation/zidokonfig.h"
#include "base/betriebsarten.h"
#include "base/dlgprotokoll.h"
#include "base/elementarten.h"
#include "base/globals.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "stations/bhf.h"
#include "stations/forms/loklisteaendern.h"
#include "support/ablauf.h"
#include "support/einfuegen.h"
#include "support/fensterkinder.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"
#include "unictl/forms/uni_adr.h"
#include "unictl/forms/uni_block.h"
#include "unictl/forms/uni_manager_fst.h"
#include "unictl/unilncv.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

// Drives the real dialogs through the main window. Each Ablauf step answers one window as it
// appears, and ScriptedMsgBox supplies the answers to message boxes and records the ones shown.
class TestUnictlFenster : public QObject, MitHauptfenster {
    Q_OBJECT
    // A block of controller 12 / 45380 at (x, y) on input `eingang`, main cell (3, 3).
    XYZelle& uniBlock(int x, int y, int eingang, int16_t betr = FktUniBlock) {
        // Places the element with article 45380 and makes the cell at (3, 3) the main cell. Each
        // call writes module address 12 into the main cell and refreshes the cell's text with
        // SetzeText after input and mode are set.
        XYZelle& z = m_f.setze(x, y, ElementUniBlockWaagerecht, Artikel45380,
                               x == 3 && y == 3 ? UniHauptzelle : UniWeitererBlock);
        z.SenX = 3;
        z.SenY = 3;
        z.GleisIDX = int16_t(eingang);
        z.BETR = betr;
        XY[3][3].LNCV[UniLNCV_Moduladresse] = 12;
        SetzeText(x, y);
        return z;
    }
    // Reference into the values of the main cell at (3, 3), where the controller's settings live.
    int16_t& lncv(int n) { return XY[3][3].LNCV[size_t(n)]; }
    // Triggers a configuration menu entry. managerModi uses 6 to put a block into entry manager
    // mode and 7 for exit manager mode.
    void konf(int i) { w->KonfMenu[size_t(i)]->trigger(); }
    // The block dialog opens on the current module, so AktModulX/AktModulY are set before
    // Uni_Block_oeffnen.
    void blockOeffnen(int x, int y) {
        AktModulX = x;
        AktModulY = y;
        Uni_Block_oeffnen();
    }

private slots:
    // A fresh main window for each test, closed afterwards so no dialog carries into the next.
    void init() { QVERIFY(fensterAuf()); }
    void cleanup() { fensterZu(); }

    // Two cells given address 12, article 45380 and inputs 1 and 3 share one
    // main cell; the same address, article and input again is refused.
    void adressenTeilenEineHauptzelle() {
        EditModus = 2;
        // Option index 0 gives input 1 and index 2 gives input 3, as the captions Block1 and
        // Block3 show. The third cell repeats address 12, article option 0 and input option 0 of
        // (4, 5), so it must be refused.
        const int zellen[3][2] = {{4, 5}, {7, 5}, {9, 9}};
        const int eingang[3] = {0, 2, 0};
        for (const auto& c : zellen)
            m_f.setze(c[0], c[1], ElementUniBlockWaagerecht, 0);
        // One OK answer for the single refusal box.
        ScriptedMsgBox boxen({vbOK});
        for (int i = 0; i < 3; ++i) {
            AktZelleX = zellen[i][0];
            AktZelleY = zellen[i][1];
            Uni_Adr::zeigen(w);
            feld("Uni_Adr", "Adr_Txt1")->setText(QStringLiteral("12"));
            option("Uni_Adr", "ArtNrOpt(0)")->click();
            option("Uni_Adr", QStringLiteral("GleisNrOpt(%1)").arg(eingang[i]).toLatin1().constData())
                ->click();
            knopf("Uni_Adr", "OK_But")->click();
        }
        // The first cell becomes the main cell. The second, with the same address and article on
        // another input, becomes a further block pointing at (4, 5).
        QCOMPARE(ZellText(XY[4][5]), QStringLiteral("Block1"));
        QCOMPARE(ZellText(XY[7][5]), QStringLiteral("Block3"));
        QCOMPARE(PultAdr().textAt(15, 4), QStringLiteral("12/Gl.1"));
        QCOMPARE(PultAdr().textAt(15, 7), QStringLiteral("12/Gl.3"));
        QCOMPARE(int(XY[7][5].SenStat), int(UniWeitererBlock));
        QCOMPARE((QList<int>{XY[7][5].SenX, XY[7][5].SenY}), (QList<int>{4, 5}));
        // Only the third cell raises a box, and its text names the position of the cell that
        // already holds that address and input.
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Fehler"));
        QCOMPARE(boxen.shown()[0].text,
                 QStringLiteral("Universalsteuerung mit gleicher Moduladresse und "
                                "Gleiseingang schon vorhanden  \ran Position: 4, 5 !!"));
        QVERIFY(fenster("Uni_Adr")); // refused: the dialog stays open, the cell unchanged
        QCOMPARE(XY[9][9].ArtNr, 0);
        // Closing through the frame rather than OK leaves without writing, so (9, 9) still has no
        // article.
        Uni_Adr::instanz()->close(); // the frame hides it without a change
        QVERIFY(!fenster("Uni_Adr"));
        QCOMPARE(XY[9][9].ArtNr, 0);
    }

    // The entry and exit manager modes: label, caption, hand-over button.
    void managerModi() {
        // Main cell on input 1 and a further block at (5, 3) on input 3.
        uniBlock(3, 3, 1);
        uniBlock(5, 3, 3);
        // Two Yes answers; both are used, as the count at the end shows.
        ScriptedMsgBox boxen({vbYes, vbYes});
        QString titel, knopfText, hinweis, managerTitel;
        bool blockVerdeckt = false;
        // Entry manager mode through the menu. The block (5, 3) is picked on the plan and option 1
        // is chosen in the question window. In the block dialog the title and hand-over button are
        // recorded and the button is pressed. While the manager window is shown the block dialog
        // is hidden; cancelling the manager returns to it, and that is cancelled too.
        Ablauf einf(
            {wennSichtbar("Zid_Frage", [&] { klick(5, 3); }),
             wennSichtbar("Uni_Eiinf_Frage",
                          [&] {
                              option("Uni_Eiinf_Frage", "Opt(1)")->click();
                              knopf("Uni_Eiinf_Frage", "OK_But")->click();
                          }),
             wennSichtbar("Uni_Block",
                          [&] {
                              titel = fenster("Uni_Block")->windowTitle();
                              QVERIFY(kind<QWidget>("Uni_Block", QStringLiteral("EinAusFrame"))->isVisible());
                              knopfText = knopf("Uni_Block", "EinAus_But")->text();
                              knopf("Uni_Block", "EinAus_But")->click();
                          }),
             wennSichtbar("Uni_Einf_Fst",
                          [&] {
                              managerTitel = fenster("Uni_Einf_Fst")->windowTitle();
                              blockVerdeckt = !fenster("Uni_Block");
                              knopf("Uni_Einf_Fst", "Abbruch_But")->click();
                          }),
             wennSichtbar("Uni_Block", [&] { knopf("Uni_Block", "Abbruch_But")->click(); })});
        konf(6);
        QVERIFY(einf.fertig());
        // The mode is stored though both dialogs were cancelled, and the caption gains "/Einfm.".
        QCOMPARE(int(XY[5][3].BETR), int(FktUniEinfBhf));
        QCOMPARE(ZellText(XY[5][3]), QStringLiteral("Block3/Einfm."));
        QCOMPARE(titel, QStringLiteral("Universalsteuerung - Block - Einfahrmanager 5,3"));
        QCOMPARE(knopfText, QStringLiteral("Einfahrmanager"));
        QCOMPARE(managerTitel, QStringLiteral("Universalsteuerung - Einfahrmanager"));
        QVERIFY(blockVerdeckt);

        // Exit manager mode for the main cell through entry 7, with no question window in between.
        // The block dialog hides both the previous-block address box and its pick button.
        bool vorherSichtbar = true;
        Ablauf ausf({wennSichtbar("Zid_Frage", [&] { klick(3, 3); }), wennSichtbar("Uni_Block", [&] {
                         titel = fenster("Uni_Block")->windowTitle();
                         knopfText = knopf("Uni_Block", "EinAus_But")->text();
                         hinweis = kind<QLabel>("Uni_Block", QStringLiteral("BlkautoLbl"))->text();
                         vorherSichtbar = feld("Uni_Block", "BlkStAdr_Txt(1)")->isVisible() ||
                                          knopf("Uni_Block", "AuswZido_But(1)")->isVisible();
                         knopf("Uni_Block", "Abbruch_But")->click();
                     })});
        konf(7);
        QVERIFY(ausf.fertig());
        QCOMPARE(ZellText(XY[3][3]), QStringLiteral("Block1/Ausfm."));
        QCOMPARE(titel, QStringLiteral("Universalsteuerung - Block - Ausfahrmanager 3,3"));
        QCOMPARE(knopfText, QStringLiteral("Ausfahrmanager"));
        QCOMPARE(hinweis, QStringLiteral("Der Ausfahrmanager wählt den vorherigen Block automatisch. aus!"));
        QVERIFY(!vorherSichtbar);
        QCOMPARE(boxen.shown().size(), 2);
    }

    // The entry manager from the block dialog: a track block picked on the
    // plan, OK stores the station and the words and hands back to the
    // block dialog; a used bypass without address keeps OK disabled.
    void einfahrmanagerFenster() {
        // The main cell on input 1 is already in entry manager mode. A second controller's main
        // cell at (7, 7) carries 301 in LNCV 34, and its input 3 is the block at (9, 3).
        uniBlock(3, 3, 1, FktUniEinfBhf);
        XYZelle& b = m_f.setze(9, 3, ElementUniBlockWaagerecht, Artikel45380, UniWeitererBlock);
        b.SenX = 7;
        b.SenY = 7;
        b.GleisIDX = 3;
        XYZelle& m7 = m_f.setze(7, 7, ElementUniBlockWaagerecht, Artikel45380, UniHauptzelle);
        m7.SenX = m7.SenY = 7;
        m7.GleisIDX = 1;
        m7.LNCV[34] = 301;
        // Reset so the final 1 comes from this flow alone.
        Geaendert = 0;
        ScriptedMsgBox boxen;
        bool okOhneAdresse = true, blockZurueck = false;
        // The manager window is visited twice: first to pick track block (9, 3), then, after the
        // pick, to fill it in and confirm.
        Ablauf ablauf({wennSichtbar("Uni_Block", [&] { knopf("Uni_Block", "EinAus_But")->click(); }),
                       wennSichtbar("Uni_Einf_Fst",
                                    [&] {
                                        // The plan click is deferred through spaeter so it arrives
                                        // after BhfGl_But_0 has started the pick.
                                        spaeter([&] { klick(9, 3); });
                                        knopf("Uni_Einf_Fst", "BhfGl_But_0")->click();
                                    }),
                       wennSichtbar("Uni_Einf_Fst",
                                    [&] {
                                        auto* fs =
                                            kind<QListWidget>("Uni_Einf_Fst", QStringLiteral("FSListe_0"));
                                        fs->addItems({"W12 rot", "S7 grün"});
                                        feld("Uni_Einf_Fst", "EinfSigTxt")->setText("15");
                                        // Ticking the bypass box with no address disables OK; it
                                        // is unticked again before OK.
                                        kind<QCheckBox>("Uni_Einf_Fst", QStringLiteral("UmfahrChk"))->click();
                                        okOhneAdresse = knopf("Uni_Einf_Fst", "OK_But")->isEnabled();
                                        kind<QCheckBox>("Uni_Einf_Fst", QStringLiteral("UmfahrChk"))->click();
                                        knopf("Uni_Einf_Fst", "OK_But")->click();
                                    }),
                       wennSichtbar("Uni_Block", [&] {
                           // The manager's OK closes it, and the block dialog is shown again.
                           blockZurueck = !fenster("Uni_Einf_Fst");
                           knopf("Uni_Block", "Abbruch_But")->click();
                       })});
        blockOeffnen(3, 3);
        QVERIFY(ablauf.fertig());
        QVERIFY(!okOhneAdresse);
        QVERIFY(blockZurueck);
        // OK created a station for the controller, referenced by the main cell's BhfIDX and named
        // after the main cell's position.
        const int s = XY[3][3].BhfIDX;
        QVERIFY(s > 0);
        QCOMPARE(Bhf[size_t(s)].Name, QStringLiteral("Einfahrmanager 3 - 3"));
        // LNCV 51 holds the typed entry signal 15, and LNCV 60 holds the 301 of the picked block's
        // controller.
        QCOMPARE((QList<int>{lncv(50), lncv(51), lncv(55), lncv(60), lncv(200), lncv(201)}),
                 (QList<int>{255, 15, 0, 301, 120, 71}));
        // The picked block of the other controller now has the entry manager caption.
        QCOMPARE(ZellText(XY[9][3]), QStringLiteral("Block3/Einfm."));
        QCOMPARE(int(Geaendert), 1);
    }

    // A block that another controller's station has as its track, picked
    // as a track in a manager window of the same side, is asked for: Yes
    // takes it out of that station at once, No leaves the pick without it.
    // A track watched from the other side stays there without a question.
    void blockEinesAnderenBahnhofs_data() {
        QTest::addColumn<int>("betr");    // the mode of block (3, 3), whose window picks
        QTest::addColumn<int>("antwort"); // the answer to the question, 0 for none
        QTest::addColumn<bool>("genommen");
        QTest::newRow("entry side, Yes") << int(FktUniEinfBhf) << int(vbYes) << true;
        QTest::newRow("entry side, No") << int(FktUniEinfBhf) << int(vbNo) << false;
        QTest::newRow("entry side in mode 21, Yes") << int(FktUniEinfBlock) << int(vbYes) << true;
        QTest::newRow("exit side: no question") << int(FktUniAusf) << 0 << true;
    }
    // Block (3, 3) opens its manager window and picks (9, 3), a track of another station. That
    // block is input 3 of controller 7 at (7, 7), marked for station 1 and listed as its track 1,
    // which controller 20 at (5, 5) runs.
    void blockEinesAnderenBahnhofs() {
        QFETCH(int, betr);
        QFETCH(int, antwort);
        QFETCH(bool, genommen);
        uniBlock(3, 3, 1, int16_t(betr));
        // Controller 20 at (5, 5) runs the entry manager of station 1 in the
        // mode that marks its tracks; its track 1 is input 3 of controller 7.
        XYZelle& m5 = m_f.setze(5, 5, ElementUniBlockWaagerecht, Artikel45380, UniHauptzelle);
        m5.SenX = m5.SenY = 5;
        m5.GleisIDX = 1;
        m5.BETR = FktUniEinfBhf;
        m5.BhfIDX = 1;
        m5.LNCV[UniLNCV_Moduladresse] = 20;
        m5.LNCV[UniLNCV_EinfmBlock] = UniEinfmJederBlock;
        // 301 is the same number m7 keeps in LNCV 34; the checks expect it cleared here when the
        // block is taken.
        m5.LNCV[60] = 301;
        XYZelle& m7 = m_f.setze(7, 7, ElementUniBlockWaagerecht, Artikel45380, UniHauptzelle);
        m7.SenX = m7.SenY = 7;
        m7.GleisIDX = 1;
        m7.LNCV[UniLNCV_Moduladresse] = 7;
        m7.LNCV[34] = 301;
        XYZelle& g = m_f.setze(9, 3, ElementUniBlockWaagerecht, Artikel45380, UniWeitererBlock);
        g.SenX = g.SenY = 7;
        g.GleisIDX = 3;
        g.BETR = FktUniEinfBhf;
        g.BhfIDX = 1;
        BhfSatz& s = Bhf[1];
        s.Name = QStringLiteral("Einfahrmanager 5 - 5");
        s.Typ = 1;
        s.GleisAnz = -1;
        s.EinfX = s.EinfY = 5;
        s.EinfBenutzen = 1;
        s.GleisX[1] = 9;
        s.GleisY[1] = 3;
        // Station 1 is the only station so far.
        Bhf_Anz = 1;
        // The exit side opens its own window.
        const char* const name = betr == FktUniAusf ? "Uni_Ausf_Fst" : "Uni_Einf_Fst";
        // A question is scripted only for the rows that expect one; the count check below catches
        // any other box.
        ScriptedMsgBox boxen(antwort != 0 ? QList<int>{antwort} : QList<int>{});
        int gewaehlt = -1;
        Ablauf ablauf({wennSichtbar("Uni_Block", [&] { knopf("Uni_Block", "EinAus_But")->click(); }),
                       wennSichtbar(name,
                                    [&] {
                                        spaeter([&] { klick(9, 3); });
                                        knopf(name, "BhfGl_But_0")->click();
                                    }),
                       wennSichtbar(name,
                                    [&] {
                                        // The picked track's X in the window's first slot: 9 when
                                        // the block was taken, 0 after No.
                                        gewaehlt = Uni_Manager_Fst::instanz(betr == FktUniAusf
                                                                                ? UniManagerSeite::Ausfahrt
                                                                                : UniManagerSeite::Einfahrt)
                                                       ->BhfGlX[0];
                                        // The exit side chooses its mode option before OK.
                                        if (betr == FktUniAusf) option(name, "AusfmodOpt_0")->click();
                                        knopf(name, "OK_But")->click();
                                    }),
                       wennSichtbar("Uni_Block", [&] { knopf("Uni_Block", "Abbruch_But")->click(); })});
        blockOeffnen(3, 3);
        QVERIFY(ablauf.fertig());
        QCOMPARE(boxen.shown().size(), antwort != 0 ? 1 : 0);
        if (antwort != 0) {
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Achtung:"));
            QCOMPARE(boxen.shown()[0].text, QStringLiteral("Dieser Block der Universalsteuerung wird schon "
                                                           "benutzt!\rSoll der Block eine neue Betriebsart "
                                                           "erhalten?\rBahnhofsdaten werden gegebenfalls "
                                                           "gelöscht!"));
        }
        QCOMPARE(gewaehlt, genommen ? 9 : 0);
        const int eigen = XY[3][3].BhfIDX;
        // OK created the block's own station at an index above station 1.
        QVERIFY(eigen > 1);
        // The station the block stays with, by the answer or by the side.
        const bool bleibt = betr == FktUniAusf || !genommen;
        QCOMPARE(int(Bhf[1].GleisX[1]), bleibt ? 9 : 0);
        QCOMPARE(int(m5.LNCV[60]), bleibt ? 301 : 0);
        QCOMPARE(int(Bhf[size_t(eigen)].GleisX[1]), genommen ? 9 : 0);
        // The mark is the station's that the block stays with (the exit side
        // marks none), or the new one's when the window marks its tracks.
        const int marke = betr == FktUniEinfBhf && genommen ? eigen : bleibt ? 1 : 0;
        QCOMPARE(int(g.BhfIDX), marke);
        QCOMPARE(int(g.BETR), marke != 0 ? int(FktUniEinfBhf) : int(FktUniBlock));
    }

    // The exit manager from a block of mode 23: exit order and activation
    // accessory reach the main cell, the controller runs the exit manager.
    void ausfahrmanagerFenster() {
        // The block at (6, 2) on input 4 is already in exit manager mode. LNCV 50 is preset to 255
        // and must end as 0.
        uniBlock(3, 3, 1);
        uniBlock(6, 2, 4, FktUniAusf);
        lncv(50) = 255;
        Geaendert = 0;
        Ablauf ablauf({wennSichtbar("Uni_Block", [&] { knopf("Uni_Block", "EinAus_But")->click(); }),
                       wennSichtbar("Uni_Ausf_Fst",
                                    [&] {
                                        // With option 1, an activation accessory of 3000 keeps OK
                                        // disabled; 33 enables it.
                                        option("Uni_Ausf_Fst", "AusfmodOpt_1")->click();
                                        feld("Uni_Ausf_Fst", "AktAusfManTxt")->setText("3000");
                                        QVERIFY(!knopf("Uni_Ausf_Fst", "OK_But")->isEnabled());
                                        feld("Uni_Ausf_Fst", "AktAusfManTxt")->setText("33");
                                        knopf("Uni_Ausf_Fst", "OK_But")->click();
                                    }),
                       wennSichtbar("Uni_Block", [&] { knopf("Uni_Block", "Abbruch_But")->click(); })});
        blockOeffnen(6, 2);
        QVERIFY(ablauf.fertig());
        // The station is named after the main cell, not after the block the dialog was opened
        // from.
        QCOMPARE(Bhf[size_t(XY[3][3].BhfIDX)].Name, QStringLiteral("Ausfahrmanager 3 - 3"));
        // LNCV 59 holds the typed 33.
        QCOMPARE((QList<int>{lncv(50), lncv(55), lncv(56), lncv(59)}), (QList<int>{0, 4, 1, 33}));
        QCOMPARE(int(Geaendert), 1);
    }

    // The exit tab's own words, and a controller track's loco list that
    // takes 8 entries like every other.
    void managerTexteUndLokliste() {
        // Labels on the exit side's first track tab; the joined list is printed if one is missing.
        Uni_Manager_Fst* a = Uni_Manager_Fst::instanz(UniManagerSeite::Ausfahrt);
        QStringList texte;
        for (const QLabel* l : a->BhfGlTab->widget(0)->findChildren<QLabel*>())
            texte << l->text();
        QVERIFY2(texte.contains(QStringLiteral("Blockstrecke für dieses Einfahrgleis:")),
                 qPrintable(texte.join('|')));
        QVERIFY2(texte.contains(QStringLiteral("Fahrstraße vom Bahnhofsgleis zum Ausfahrmanager :")),
                 qPrintable(texte.join('|')));

        // The entry side's first loco list starts with seven entries. The eighth is accepted, and
        // a ninth is refused with one box, so the count stays 8.
        Uni_Manager_Fst* e = Uni_Manager_Fst::instanz(UniManagerSeite::Einfahrt);
        e->LokListe[0]->clear();
        for (int i = 1; i <= 7; ++i)
            e->LokListe[0]->addItem(QStringLiteral("Lok %1").arg(i));
        e->LokListeAendern_But[0]->click();
        LokListeAendern* f = LokListeAendern::instanz();
        ScriptedMsgBox boxen({vbOK});
        f->LokAdrTxt->setText(QStringLiteral("8"));
        f->Uebernehmen->click();
        QCOMPARE(e->LokListe[0]->count(), 8);
        f->LokAdrTxt->setText(QStringLiteral("9"));
        f->Uebernehmen->click();
        QCOMPARE(e->LokListe[0]->count(), 8);
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("Es können nur 8 Einträge gemacht werden!"));
        f->LokAdrTxt->clear();
        f->OK_But->click();
    }

    // One check decides OK: a value in the disabled entry-signal box (a
    // block started only by its own trains) neither disables OK nor stops
    // it, and is not written.
    void managerOkEinePruefung() {
        // Block on input 2 of the main cell itself, in the mode where only its own trains start
        // it, with station 1 set up as its entry manager.
        uniBlock(3, 3, 2, FktUniEinfBlock);
        BhfSatz& b = Bhf[1];
        b.Name = QStringLiteral("Einfahrmanager 3 - 3");
        b.Typ = 1;
        b.GleisAnz = -1;
        b.EinfX = b.EinfY = 3;
        b.EinfBenutzen = 1;
        XY[3][3].BhfIDX = 1;
        // 3000 sits in the value the disabled entry-signal box shows; it must neither block OK nor
        // be overwritten.
        lncv(51) = 3000; // read back from a module
        bool okFrei = false, sigFrei = true, geschlossen = false;
        QString titel;
        Ablauf ablauf({wennSichtbar("Uni_Block", [&] { knopf("Uni_Block", "EinAus_But")->click(); }),
                       wennSichtbar("Uni_Einf_Fst",
                                    [&] {
                                        okFrei = knopf("Uni_Einf_Fst", "OK_But")->isEnabled();
                                        sigFrei = feld("Uni_Einf_Fst", "EinfSigTxt")->isEnabled();
                                        titel = fenster("Uni_Einf_Fst")->windowTitle();
                                        knopf("Uni_Einf_Fst", "OK_But")->click();
                                        geschlossen = !fenster("Uni_Einf_Fst");
                                        // Cancels only if OK left the window open, so the flow can
                                        // still reach the block dialog.
                                        if (!geschlossen) knopf("Uni_Einf_Fst", "Abbruch_But")->click();
                                    }),
                       wennSichtbar("Uni_Block", [&] { knopf("Uni_Block", "Abbruch_But")->click(); })});
        blockOeffnen(3, 3);
        QVERIFY(ablauf.fertig());
        QVERIFY(!sigFrei);
        QVERIFY(okFrei);
        QCOMPARE(titel, QStringLiteral("Universalsteuerung - Einfahrmanager"));
        QVERIFY(geschlossen);
        // LNCV 50 takes 2 from the manager's OK, while LNCV 51 keeps 3000.
        QCOMPARE(int(lncv(50)), 2); // OK stored the manager
        QCOMPARE(int(lncv(51)), 3000);
    }

    // The basic settings stay open with what was typed while the block
    // dialog hands over to a manager window and comes back; they close with
    // the block dialog's end.
    void grundeinstellungenUeberUebergabe() {
        // Exit manager mode, so the hand-over opens the exit manager window.
        uniBlock(3, 3, 1, FktUniAusf);
        bool offenBeiManager = false, offenZurueck = false, zuMitBlock = false;
        QString getippt;
        Ablauf a({wennSichtbar("Uni_Block", [] { knopf("Uni_Block", "Opt_But")->click(); }),
                  wennSichtbar("Uni_Grundeinst",
                               [&] {
                                   feld("Uni_Grundeinst", "ClrZustTxt")->setText(QStringLiteral("99"));
                                   // The hand-over is pressed while the basic settings are open
                                   // with unconfirmed text.
                                   knopf("Uni_Block", "EinAus_But")->click();
                               }),
                  wennSichtbar("Uni_Ausf_Fst",
                               [&] {
                                   offenBeiManager = fenster("Uni_Grundeinst") != nullptr;
                                   knopf("Uni_Ausf_Fst", "Abbruch_But")->click();
                               }),
                  wennSichtbar("Uni_Block", [&] {
                      offenZurueck = fenster("Uni_Grundeinst") != nullptr;
                      // Only when the basic settings came back does this step read the text kept
                      // from before the hand-over and confirm it. It then reopens them and cancels
                      // the block dialog, which must close them.
                      if (offenZurueck) {
                          getippt = feld("Uni_Grundeinst", "ClrZustTxt")->text();
                          knopf("Uni_Grundeinst", "OK_But")->click();
                          knopf("Uni_Block", "Opt_But")->click();
                      }
                      knopf("Uni_Block", "Abbruch_But")->click();
                      zuMitBlock = !fenster("Uni_Grundeinst");
                  })});
        blockOeffnen(3, 3);
        QVERIFY(a.fertig());
        QVERIFY(offenBeiManager);
        QVERIFY(offenZurueck);
        QCOMPARE(getippt, QStringLiteral("99"));
        // The 99 typed before the hand-over reached the main cell through the later OK.
        QCOMPARE(int(lncv(UniLNCV_ClrZustand)), 99);
        QVERIFY(zuMitBlock);
    }

    // Values as they open and as OK stores them; the form-wide check.
    void blockWerte() {
        uniBlock(3, 3, 1);
        uniBlock(5, 3, 2);
        const int b = UniBlockBasis(2);
        // A travel time of 5 half seconds is stored for input 2.
        lncv(b + UniBlk_Automatik) = 5;
        QString zeit, warnTitel;
        bool okBeiFehler = true, okNachKorrektur = false, rotBeiFehler = false;
        Ablauf a({wennSichtbar("Uni_Block", [&] {
            // 5 opens option 2 with the previous-block box disabled and travel time "2.5".
            QVERIFY(option("Uni_Block", "BlkSt_Opt(2)")->isChecked());
            QVERIFY(!feld("Uni_Block", "BlkStAdr_Txt(1)")->isEnabled());
            zeit = feld("Uni_Block", "BlkStZeit_Txt")->text();
            feld("Uni_Block", "SigAdr2Txt")->setText(QStringLiteral("12"));
            feld("Uni_Block", "SigAdr3Txt")->setText(QStringLiteral("12"));
            // 2048 turns the window title into WarnTitel and the box red. A valid wait elsewhere
            // does not enable OK; correcting the box to 2047 does.
            feld("Uni_Block", "SigAdrTxt")->setText(QStringLiteral("2048"));
            warnTitel = fenster("Uni_Block")->windowTitle();
            rotBeiFehler = rot(feld("Uni_Block", "SigAdrTxt"));
            feld("Uni_Block", "WartezeitTxt")->setText(QStringLiteral("2.5")); // valid, elsewhere
            okBeiFehler = knopf("Uni_Block", "OK_But")->isEnabled();
            feld("Uni_Block", "SigAdrTxt")->setText(QStringLiteral("2047"));
            okNachKorrektur = knopf("Uni_Block", "OK_But")->isEnabled();
            knopf("Uni_Block", "OK_But")->click();
        })});
        blockOeffnen(5, 3);
        QVERIFY(a.fertig());
        QCOMPARE(zeit, QStringLiteral("2.5"));
        QCOMPARE(warnTitel, WarnTitel);
        QVERIFY(rotBeiFehler);
        QVERIFY(!okBeiFehler);
        QVERIFY(okNachKorrektur);
        // Automatik keeps 5, and the two "12" signal boxes store 120 and 121. The wait of 2.5
        // seconds stores 5 half seconds.
        QCOMPARE(lncv(b + UniBlk_Automatik), int16_t(5));
        QCOMPARE(lncv(b + UniBlk_SigAdr), int16_t(2047));
        QCOMPARE(lncv(b + UniBlk_SigAdr2), int16_t(120));
        QCOMPARE(lncv(b + UniBlk_SigAdr3), int16_t(121));
        QCOMPARE(lncv(b + UniBlk_Wartezeit), int16_t(5));
        QCOMPARE(Geaendert, int16_t(1));

        // From the previous block; the wait of 5 half seconds comes back as 2.5.
        lncv(b + UniBlk_Automatik) = 255;
        // 255 opens option 1, and the receiver value 1234 goes to the previous-block box. The
        // values stored by the first OK come back as texts.
        lncv(b + UniBlk_Quelle) = 1234;
        QStringList texte;
        Ablauf c({wennSichtbar("Uni_Block", [&] {
            QVERIFY(option("Uni_Block", "BlkSt_Opt(1)")->isChecked());
            QVERIFY(feld("Uni_Block", "BlkStAdr_Txt(1)")->isEnabled());
            QVERIFY(!feld("Uni_Block", "BlkStZeit_Txt")->isEnabled());
            for (const char* n : {"BlkStAdr_Txt(1)", "WartezeitTxt", "SigAdr2Txt", "SigAdr3Txt"})
                texte << feld("Uni_Block", n)->text();
            knopf("Uni_Block", "OK_But")->click();
        })});
        blockOeffnen(5, 3);
        QVERIFY(c.fertig());
        QCOMPARE(texte, (QStringList{"1234", "2.5", "12", "12"}));
        QCOMPARE(lncv(b + UniBlk_Quelle), int16_t(1234));
        // Both values survive the second OK unchanged.
        QCOMPARE(lncv(b + UniBlk_Automatik), int16_t(255));
    }

    // A German user types the half second with a comma, "2,5": each of the
    // controller's time boxes keeps it as typed, and OK stores 5 half
    // seconds, as "2.5" does.
    void halbeSekundeMitKomma_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("nr"); // the LNCV of the main cell that takes it
        QTest::newRow("wait of the block") << "WartezeitTxt" << UniBlockBasis(2) + UniBlk_Wartezeit;
        QTest::newRow("travel time of the block") << "BlkStZeit_Txt" << UniBlockBasis(2) + UniBlk_Automatik;
        QTest::newRow("start-up wait of the basic settings") << "StartupZeitTxt" << int(UniLNCV_StartupZeit);
    }
    void halbeSekundeMitKomma() {
        QFETCH(QString, box);
        QFETCH(int, nr);
        uniBlock(3, 3, 1);
        uniBlock(5, 3, 2);
        // A travel time: the option whose box takes it is chosen.
        lncv(UniBlockBasis(2) + UniBlk_Automatik) = 4;
        // The start-up box lives in the basic settings, reached through Opt_But. Their OK is
        // followed by the block dialog's own.
        const bool grundeinst = box == QLatin1String("StartupZeitTxt");
        const char* fensterName = grundeinst ? "Uni_Grundeinst" : "Uni_Block";
        const QByteArray boxName = box.toLatin1();
        QString gezeigt;
        bool okAn = false;
        // Types key by key into the selected box, records the text shown and whether OK is
        // enabled, then confirms.
        const auto eingeben = [&] {
            QLineEdit* f = feld(fensterName, boxName.constData());
            f->selectAll();
            tippen(f, QStringLiteral("2,5"));
            gezeigt = f->text();
            okAn = knopf(fensterName, "OK_But")->isEnabled();
            knopf(fensterName, "OK_But")->click();
            if (grundeinst) knopf("Uni_Block", "OK_But")->click();
        };
        QList<Ablauf::Schritt> schritte;
        if (grundeinst) schritte << wennSichtbar("Uni_Block", [] { knopf("Uni_Block", "Opt_But")->click(); });
        schritte << wennSichtbar(fensterName, eingeben);
        Ablauf a(schritte);
        blockOeffnen(5, 3);
        QVERIFY(a.fertig());
        // The box keeps the comma as typed, OK stays enabled, and 5 half seconds are stored, as
        // for "2.5".
        QCOMPARE(gezeigt, QStringLiteral("2,5"));
        QVERIFY(okAn);
        QCOMPARE(lncv(nr), int16_t(5));
    }

    // The receiver/block pick: what a cell gives, a refused cell's question,
    // one pick at a time, and a pick still waiting when OK closes the dialog.
    void empfaengerPick() {
        uniBlock(3, 3, 1);
        uniBlock(5, 3, 2);
        const int b = UniBlockBasis(2);
        // Input 1's report address is 3333. A single sensor at (8, 8) has module 501 and input-2
        // address 602, its input 2 cell at (9, 8) points back at it, and (10, 10) holds a turnout.
        lncv(UniBlockBasis(1) + UniBlk_MeldeAdr) = 3333;
        lncv(b + UniBlk_Automatik) = 4;
        XYZelle& e1 = m_f.setze(8, 8, ElementEingang1Waagerecht, Artikel45280, 1);
        e1.LNCV[LNCV_Moduladresse] = 501;
        e1.LNCV[LNCV_BlockStatRMAdr] = 602;
        XYZelle& e2 = m_f.setze(9, 8, ElementEingang2Waagerecht, Artikel45280, 2);
        e2.SenX = 8;
        e2.SenY = 8;
        m_f.setze(10, 10, ElementEinAdressErster, 0);
        // No keeps the pick running after the refused turnout.
        ScriptedMsgBox boxen({vbNo});
        QLineEdit* box = nullptr;
        // Starts the pick for the first receiver box through spaeter; the later steps wait for
        // MausAuswAktiv before clicking.
        auto pickStarten = [] { spaeter([] { knopf("Uni_Block", "AuswZido_But(0)")->click(); }); };
        bool zweiterPickAbgewiesen = false;
        // Sensor input 2 yields 602. The turnout is refused and the question answered No, and the
        // main cell then yields input 1's report 3333. A third pick is left waiting while OK
        // closes the dialog.
        Ablauf a({wennSichtbar("Uni_Block",
                               [&] {
                                   box = feld("Uni_Block", "BlkStAdr_Txt(0)");
                                   pickStarten();
                               }),
                  wenn([] { return MausAuswAktiv; }, [&] { klick(9, 8); }),
                  wenn([&] { return box->text() == QStringLiteral("602"); }, pickStarten),
                  wenn([] { return MausAuswAktiv; }, [&] { klick(10, 10); }),
                  wenn([&] { return boxen.shown().size() == 1 && MausAuswAktiv; }, [&] { klick(3, 3); }),
                  wenn([&] { return box->text() == QStringLiteral("3333"); }, pickStarten),
                  wenn([] { return MausAuswAktiv; },
                       [&] {
                           // A second click on the button while the pick waits starts nothing.
                           knopf("Uni_Block", "AuswZido_But(0)")->click();
                           // MausAuswLaeuft still set after the second press shows the first pick
                           // is still the one running.
                           zweiterPickAbgewiesen = MausAuswLaeuft;
                           knopf("Uni_Block", "OK_But")->click();
                       })});
        blockOeffnen(5, 3);
        QVERIFY(a.fertig());
        QVERIFY(zweiterPickAbgewiesen);
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("Soll die Auswahl abgebrochen werden?"));
        // OK ended the waiting pick: both flags are clear, and the 3333 from the last finished
        // pick is stored.
        QVERIFY(!MausAuswLaeuft);
        QVERIFY(!MausAuswAktiv);
        QCOMPARE(lncv(b + UniBlk_Quelle), int16_t(3333));
        // The withdrawn pick takes no later click.
        klick(8, 8);
        // Lets the event loop deliver the click before the values are checked.
        QTest::qWait(20);
        QCOMPARE(lncv(b + UniBlk_Quelle), int16_t(3333));
        QCOMPARE(box->text(), QStringLiteral("3333"));
    }

    // The basic settings are bound to their controller's main cell when they
    // open and close with the block dialog; their OK marks the project
    // modified, so that quitting asks.
    void grundeinstellungen() {
        uniBlock(3, 3, 1);
        uniBlock(5, 3, 2);
        // Short-circuit set to UniKurzschlussStop and start-up to 9 half seconds. A main cell of
        // another controller (article 45390) at (7, 7) is made current during OK.
        lncv(UniLNCV_Kurzschluss) = UniKurzschlussStop;
        lncv(UniLNCV_StartupZeit) = 9;
        // Another controller's main cell at (7, 7).
        XYZelle& anderer = m_f.setze(7, 7, ElementUniBlockWaagerecht, Artikel45390, UniHauptzelle);
        anderer.SenX = anderer.SenY = 7;
        anderer.GleisIDX = 1;
        QString startup, pwrOff;
        bool stopGewaehlt = false, pwrOffAus = false, okBeiFehler = true, zuMitBlock = false;
        Ablauf a({wennSichtbar("Uni_Block", [] { knopf("Uni_Block", "Opt_But")->click(); }),
                  wennSichtbar("Uni_Grundeinst",
                               [&] {
                                   stopGewaehlt = option("Uni_Grundeinst", "BooKsOpt(1)")->isChecked();
                                   pwrOff = feld("Uni_Grundeinst", "PwrOffAdrTxt")->text();
                                   pwrOffAus = !feld("Uni_Grundeinst", "PwrOffAdrTxt")->isEnabled();
                                   startup = feld("Uni_Grundeinst", "StartupZeitTxt")->text();
                                   // Option 2 with accessory 17. Switching time 256 disables OK,
                                   // and 255 enables it again.
                                   option("Uni_Grundeinst", "BooKsOpt(2)")->click();
                                   feld("Uni_Grundeinst", "PwrOffAdrTxt")->setText(QStringLiteral("17"));
                                   feld("Uni_Grundeinst", "StellzeitTxt")->setText(QStringLiteral("256"));
                                   okBeiFehler = knopf("Uni_Grundeinst", "OK_But")->isEnabled();
                                   feld("Uni_Grundeinst", "StellzeitTxt")->setText(QStringLiteral("255"));
                                   // Another block becoming current meanwhile changes nothing.
                                   AktModulX = 7;
                                   AktModulY = 7;
                                   knopf("Uni_Grundeinst", "OK_But")->click();
                                   // Restores the block dialog's current module before reopening
                                   // the basic settings.
                                   AktModulX = 5;
                                   AktModulY = 3;
                                   knopf("Uni_Block", "Opt_But")->click();
                               }),
                  wennSichtbar("Uni_Grundeinst", [&] {
                      // Text typed in the second opening is dropped when the block dialog is
                      // cancelled, which also closes the basic settings.
                      feld("Uni_Grundeinst", "ClrZustTxt")->setText(QStringLiteral("99"));
                      knopf("Uni_Block", "Abbruch_But")->click();
                      zuMitBlock = !fenster("Uni_Grundeinst");
                  })});
        blockOeffnen(5, 3);
        QVERIFY(a.fertig());
        QVERIFY(stopGewaehlt);
        QCOMPARE(pwrOff, QStringLiteral("-"));
        QVERIFY(pwrOffAus);
        QCOMPARE(startup, QStringLiteral("4.5"));
        QVERIFY(!okBeiFehler);
        QVERIFY(zuMitBlock);
        // Option 2 stores the accessory 17 itself as the short-circuit value, and start-up stays
        // 9. The controller at (7, 7) is untouched though it was current during OK.
        QCOMPARE(lncv(UniLNCV_Kurzschluss), int16_t(17));
        QCOMPARE(lncv(UniLNCV_StartupZeit), int16_t(9));
        QCOMPARE(lncv(UniLNCV_Stellzeit), int16_t(255));
        QCOMPARE(lncv(UniLNCV_ClrZustand), int16_t(0)); // the second opening was not confirmed
        QCOMPARE(XY[7][7].LNCV[UniLNCV_Kurzschluss], int16_t(0));

        ScriptedMsgBox boxen({vbNo});
        // The basic settings' OK marked the project modified, so ending asks once whether to save.
        // No lets it end.
        QVERIFY(anbindung::ende());
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("Sollen die Daten gespeichert werden?"));
    }
};

// Runs every private slot, each between init and cleanup.
QTEST_MAIN(TestUnictlFenster)
#include "test_unictl_fenster.moc"
