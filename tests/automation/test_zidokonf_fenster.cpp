// The function assignment as the user drives it from the main window: the
// pick prompt and the plan clicks, refusals and questions, the controller
// blocks' modes, the function dialogs under their protocol (loading, value
// checks, OK, abbrechen, Escape, the window frame, the shared position), and
// one assignment at a time.
#include "automation/erwfkt.h"
#include "automation/forms/zidfunktion.h"
#include "automation/lncvlayout.h"
#include "automation/zidokonfig.h"
#include "base/elementarten.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "stations/bhf.h"
#include "support/ablauf.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>

class TestZidoKonfFenster : public QObject, MitHauptfenster {
    Q_OBJECT
    // A controller block at (x, y) whose main cell is (hx, hy), on track input `eingang`.
    XYZelle& uniBlock(int x, int y, int hx, int hy, int eingang, int16_t betr) {
        XYZelle& z = setze(x, y, ElementUniBlockWaagerecht, Artikel45380, x == hx && y == hy ? 3 : 4);
        z.SenX = int16_t(hx);
        z.SenY = int16_t(hy);
        z.GleisIDX = int16_t(eingang);
        z.BETR = betr;
        return z;
    }
    void konf(int i) { w->KonfMenu[size_t(i)]->trigger(); }

private slots:
    void init() { QVERIFY(fensterAuf()); }
    void cleanup() { fensterZu(); }

    // "Aufenthaltsstelle einrichten": the prompt, clicks that do not count,
    // the dialog on the receiver; every way to cancel it stores no value.
    void stopPointPickOpensItsDialog_data() {
        QTest::addColumn<int>("weg");
        QTest::newRow("abbrechen") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("window frame") << 2;
    }
    void stopPointPickOpensItsDialog() {
        QFETCH(int, weg);
        setze(2, 2, ElementDKWSteigend, 0);
        setze(3, 3, ElementEmpfaengerErster, 0); // no article number yet
        XYZelle& z = setze(5, 4, ElementEmpfaengerErster, Artikel45160);
        z.LNCV[LNCV_Aufenthaltszeit] = 40;
        const auto lncvVorher = z.LNCV;
        ScriptedMsgBox boxen;
        QString prompt, titel, dialogTitel, etikett;
        int zeiger = -1;
        bool sichtbarNachFehlklicks = false;
        Ablauf ablauf({wennSichtbar("Zid_Frage",
                                    [&] {
                                        titel = fenster("Zid_Frage")->windowTitle();
                                        prompt =
                                            kind<QLabel>("Zid_Frage", QStringLiteral("FrageTxt"))->text();
                                        zeiger = Pult().mousePointer();
                                        klick(7, 7); // empty
                                        klick(2, 2); // turnout
                                        klick(3, 3); // receiver without article
                                    }),
                       sofort([&] {
                           sichtbarNachFehlklicks = fenster("Zid_Frage") != nullptr;
                           klick(5, 4);
                       }),
                       wennSichtbar("Zid_Aufenthalt", [&] {
                           auto* d = fenster("Zid_Aufenthalt");
                           dialogTitel = d->windowTitle();
                           etikett = ZellText(XY[5][4]);
                           auto* feld = d->findChild<QLineEdit*>(QStringLiteral("AufenthaltsZeitTxt"));
                           QCOMPARE(feld->text(), QStringLiteral("40"));
                           feld->setText(QStringLiteral("99"));
                           if (weg == 0)
                               d->findChild<QPushButton*>(QStringLiteral("Abbruch_But"))->click();
                           else if (weg == 1)
                               QTest::keyClick(feld, Qt::Key_Escape);
                           else
                               d->close();
                       })});
        konf(3);
        QVERIFY(ablauf.fertig());
        QCOMPARE(titel, QStringLiteral("ZIDO Empfänger festlegen"));
        QCOMPARE(prompt, QStringLiteral("Bitte wählen Sie den ZIDO Empfänger für die Automatikfunktion "
                                        "'Aufenthaltsstelle' mit der Maus aus."));
        QCOMPARE(zeiger, 14);
        QVERIFY(sichtbarNachFehlklicks);
        QCOMPARE(boxen.shown().size(), 0);
        QCOMPARE(dialogTitel, QStringLiteral("Aufenthaltsstelle"));
        QVERIFY(etikett.contains(QStringLiteral("Aufenthalt")));
        QCOMPARE(XY[5][4].BETR, int16_t(2));
        QVERIFY(XY[5][4].LNCV == lncvVorher);
        QCOMPARE(XY[3][3].BETR, LeerZelle.BETR);
        QVERIFY(!fenster("Zid_Aufenthalt"));
        QVERIFY(!fenster("Zid_Frage"));
        QVERIFY(!MausAuswAktiv);
        QVERIFY(!MausAuswLaeuft);
        QCOMPARE(Pult().mousePointer(), 0);
        QCOMPARE(DlgStatus, DlgZu);
        QCOMPARE(Geaendert, int16_t(1)); // the function was assigned
    }

    // The three refusals come with their texts, and the pick goes on until
    // the prompt is cancelled (also by Escape): nothing is stored.
    void refusalsLetThePickGoOn_data() {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("elementNr");
        QTest::addColumn<int>("senStat");
        QTest::addColumn<QString>("zeile2");
        QTest::addColumn<bool>("escape");
        QTest::newRow("single-sensor function on a receiver")
            << 9 << int(ElementEmpfaengerErster) << 0
            << "Die Funktion ist nur bei Einzelsensorbetrieb möglich!" << false;
        QTest::newRow("block on a single sensor")
            << 4 << int(ElementEingang1Waagerecht) << 1
            << "Die Funktion ist nur bei Doppelsensorbetrieb möglich!" << true;
        QTest::newRow("shuttle on a controller block")
            << 1 << int(ElementUniBlockWaagerecht) << 3
            << "Die Funktion ist nur bei ZIDO/QUENDo Modulen möglich!" << false;
        // An input 2 waiting for its input 1 keeps its function (none) and
        // the project stays unmodified.
        QTest::newRow("single-sensor function on an input 2 without partner")
            << 9 << int(ElementEingang2Waagerecht) << 2
            << "Der Eingang 2 ist mit keinem Eingang 1 verbunden und hat kein Modul!" << false;
        QTest::newRow("reset of an input 2 without partner")
            << 0 << int(ElementEingang2Waagerecht) << 2
            << "Der Eingang 2 ist mit keinem Eingang 1 verbunden und hat kein Modul!" << true;
    }
    void refusalsLetThePickGoOn() {
        QFETCH(int, menu);
        QFETCH(int, elementNr);
        QFETCH(int, senStat);
        QFETCH(QString, zeile2);
        QFETCH(bool, escape);
        XYZelle& z =
            setze(4, 4, elementNr, elementNr == ElementEingang1Waagerecht ? Artikel45280 : Artikel45160,
                  int16_t(senStat));
        const XYZelle vorher = z;
        ScriptedMsgBox boxen({vbOK, vbOK});
        bool nochDa = false;
        Ablauf ablauf(
            {wennSichtbar("Zid_Frage", [&] { klick(4, 4); }), sofort([&] { klick(4, 4); }), sofort([&] {
                 nochDa = fenster("Zid_Frage") != nullptr;
                 if (escape)
                     QTest::keyClick(fenster("Zid_Frage"), Qt::Key_Escape);
                 else
                     kind<QPushButton>("Zid_Frage", QStringLiteral("Abbruch_Cmd"))->click();
             })});
        if (menu == 9) { // the sensor functions are not offered yet: the pick goes through ZidoKonf
            int16_t f = 9;
            ZidoKonfHook(f, true);
        } else {
            konf(menu);
        }
        QVERIFY(ablauf.fertig());
        QVERIFY(nochDa);
        QCOMPARE(boxen.shown().size(), 2);
        for (const ShownBox& b : boxen.shown()) {
            QCOMPARE(b.text,
                     QStringLiteral("Dieses Modul kann mit der gewünschten Funktion nicht belegt werden!\r"
                                    "       ") +
                         zeile2);
            QCOMPARE(b.titel, QStringLiteral("Achtung"));
            QCOMPARE(b.stil, int(vbCritical | vbOKOnly));
        }
        QCOMPARE(z.BETR, vorher.BETR);
        QVERIFY(z.LNCV == vorher.LNCV);
        QCOMPARE(Geaendert, int16_t(0));
        QVERIFY(!MausAuswAktiv);
        QCOMPARE(Pult().mousePointer(), 0);
        QCOMPARE(AuswahlElement, int16_t(0));
    }

    // Controller blocks: block 20, entry manager 21 or 22 by the question,
    // exit manager 23; a block in use is asked about, and leaving a manager
    // mode deletes the controller's station.
    void controllerBlocksGetTheirModes_data() {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("alt");
        QTest::addColumn<int>("antwort"); // Uni_Eiinf_Frage option, -1 none asked
        QTest::addColumn<int>("neu");
        QTest::addColumn<bool>("frage");
        QTest::addColumn<bool>("stationWeg");
        // The block carries the number of station 6, of another controller,
        // which lists it as a track: it leaves that station in every case.
        QTest::addColumn<bool>("fremd");
        // The controller's entry manager runs on the block's input.
        QTest::addColumn<bool>("managerEingang");
        QTest::newRow("block") << 4 << 20 << -1 << 20 << false << false << false << false;
        QTest::newRow("entry, train in this block") << 6 << 20 << 0 << 21 << true << false << false << false;
        QTest::newRow("entry, train on any track") << 6 << 21 << 1 << 22 << true << true << false << false;
        QTest::newRow("same entry mode again") << 6 << 21 << 0 << 21 << false << false << false << false;
        QTest::newRow("exit manager") << 7 << 22 << -1 << 23 << true << true << false << false;
        // Modes 21 and 23 are the controller's own, whatever number the
        // block carries; mode 22 with another station's number is that
        // station's mark only.
        QTest::newRow("entry mode 21 with another station's number, any track")
            << 6 << 21 << 1 << 22 << true << true << true << false;
        QTest::newRow("exit mode with another station's number, entry")
            << 6 << 23 << 0 << 21 << true << true << true << false;
        QTest::newRow("another station's mark, entry")
            << 6 << 22 << 0 << 21 << true << false << true << false;
        QTest::newRow("another station's mark, exit manager")
            << 7 << 22 << -1 << 23 << true << false << true << false;
        // A plain block on the input the controller's manager runs on (the
        // block that ran it was deleted, this one took its input) is the
        // manager's block: its station goes with its mode as well.
        QTest::newRow("plain block on the entry manager's input, any track")
            << 6 << 20 << 1 << 22 << true << true << false << true;
    }
    void controllerBlocksGetTheirModes() {
        QFETCH(int, menu);
        QFETCH(int, alt);
        QFETCH(int, antwort);
        QFETCH(int, neu);
        QFETCH(bool, frage);
        QFETCH(bool, stationWeg);
        QFETCH(bool, fremd);
        QFETCH(bool, managerEingang);
        XYZelle& haupt = uniBlock(3, 3, 3, 3, 1, 20);
        XYZelle& block = uniBlock(4, 3, 3, 3, 2, int16_t(alt));
        Bhf[5].Name = QStringLiteral("Uni-Bahnhof");
        haupt.BhfIDX = 5;
        if (managerEingang) haupt.LNCV[50] = 2;
        if (fremd) {
            XYZelle& anderer = uniBlock(6, 6, 6, 6, 1, FktUniEinfBhf);
            anderer.BhfIDX = 6;
            BhfSatz& b = Bhf[6];
            b.Name = QStringLiteral("Einfahrmanager 6 - 6");
            b.Typ = 1;
            b.GleisAnz = -1;
            b.EinfX = b.EinfY = 6;
            b.EinfBenutzen = 1;
            b.GleisX[1] = 4;
            b.GleisY[1] = 3;
            block.BhfIDX = 6;
        }
        ScriptedMsgBox boxen;
        if (frage) boxen.add(vbYes);
        QString blockTitel, frageTitel;
        QList<Ablauf::Schritt> schritte{wennSichtbar("Zid_Frage", [&] { klick(4, 3); })};
        if (antwort >= 0)
            schritte << wennSichtbar("Uni_Eiinf_Frage", [&] {
                frageTitel = fenster("Uni_Eiinf_Frage")->windowTitle();
                auto* ok = kind<QPushButton>("Uni_Eiinf_Frage", QStringLiteral("OK_But"));
                QVERIFY(!ok->isEnabled());
                kind<QRadioButton>("Uni_Eiinf_Frage", QStringLiteral("Opt(%1)").arg(antwort))->click();
                QVERIFY(ok->isEnabled());
                ok->click();
            });
        schritte << wennSichtbar("Uni_Block", [&] {
            blockTitel = fenster("Uni_Block")->windowTitle();
            kind<QPushButton>("Uni_Block", QStringLiteral("Abbruch_But"))->click();
        });
        Ablauf ablauf(schritte);
        konf(menu);
        QVERIFY(ablauf.fertig());
        QCOMPARE(int(XY[4][3].BETR), neu);
        QCOMPARE(boxen.shown().size(), frage ? 1 : 0);
        if (frage)
            QCOMPARE(boxen.shown()[0].text,
                     QStringLiteral("Dieser Block der Universalsteuerung wird schon benutzt!\r"
                                    "Soll der Block eine neue Betriebsart erhalten?\r"
                                    "Bahnhofsdaten werden gegebenfalls gelöscht!"));
        QCOMPARE(Bhf[5].Name.isEmpty(), stationWeg);
        if (fremd) {
            QCOMPARE(int(Bhf[6].GleisX[1]), 0);
            QVERIFY(!Bhf[6].Name.isEmpty());
            QCOMPARE(int(XY[4][3].BhfIDX), 0);
        }
        if (antwort >= 0) QCOMPARE(frageTitel, QStringLiteral("Universalsteuerung Einfahrmanager "));
        QVERIFY(blockTitel.startsWith(QStringLiteral("Universalsteuerung - Block ")));
        QVERIFY(blockTitel.endsWith(QStringLiteral("4,3")));
    }

    // The entry-start question closed by its frame gives up the assignment:
    // the block keeps its mode, nothing waits any more.
    void entryQuestionClosedByTheFrameKeepsTheBlock() {
        uniBlock(3, 3, 3, 3, 1, 20);
        ScriptedMsgBox boxen;
        Ablauf ablauf({wennSichtbar("Zid_Frage", [&] { klick(3, 3); }),
                       wennSichtbar("Uni_Eiinf_Frage", [&] { fenster("Uni_Eiinf_Frage")->close(); })});
        konf(6);
        QVERIFY(ablauf.fertig());
        QCOMPARE(XY[3][3].BETR, int16_t(20));
        QVERIFY(!fenster("Uni_Block"));
        QVERIFY(!MausAuswLaeuft);
        QCOMPARE(Geaendert, int16_t(0));
    }

    // A receiver with a function is asked about, even for the same function:
    // No keeps everything, Yes clears it before the new function is stored.
    void receiverInUseIsAskedAbout_data() {
        QTest::addColumn<int>("antwort");
        QTest::newRow("No") << int(vbNo);
        QTest::newRow("Yes") << int(vbYes);
    }
    void receiverInUseIsAskedAbout() {
        QFETCH(int, antwort);
        XYZelle& z = setze(4, 4, ElementEmpfaengerErster, Artikel45160);
        z.BETR = 2;
        z.LNCV[0] = 12;
        z.LNCV[LNCV_Aufenthaltszeit] = 44;
        ScriptedMsgBox boxen({antwort});
        QList<Ablauf::Schritt> schritte{wennSichtbar("Zid_Frage", [&] { klick(4, 4); })};
        if (antwort == vbYes)
            schritte << wennSichtbar("Zid_Aufenthalt", [&] {
                QCOMPARE(kind<QLineEdit>("Zid_Aufenthalt", QStringLiteral("AufenthaltsZeitTxt"))->text(),
                         QStringLiteral("0"));
                kind<QPushButton>("Zid_Aufenthalt", QStringLiteral("Abbruch_But"))->click();
            });
        Ablauf ablauf(schritte);
        konf(3);
        QVERIFY(ablauf.fertig());
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text,
                 QStringLiteral("Dieser ZIDO/QUENDo Empfänger wird schon benutzt!\r"
                                "Soll das Modul eine neue Betriebsart erhalten und dazu "
                                "gelöscht werden?"));
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Achtung:"));
        QCOMPARE(z.BETR, int16_t(2));
        QCOMPARE(z.LNCV[0], int16_t(12));
        QCOMPARE(int(z.LNCV[LNCV_Aufenthaltszeit]), antwort == vbYes ? 0 : 44);
        QCOMPARE(Geaendert, int16_t(antwort == vbYes ? 1 : 0));
    }

    // OK writes the function code with the block-state bit and the values.
    void okWritesTheCell_data() {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("blk");
        QTest::addColumn<int>("lncv2");
        for (int m = 1; m <= 4; ++m) {
            QTest::addRow("menu %d, block state on", m) << m << 1 << 19 + m;
            QTest::addRow("menu %d, block state off", m) << m << 0 << 3 + m;
        }
    }
    void okWritesTheCell() {
        QFETCH(int, menu);
        QFETCH(int, blk);
        QFETCH(int, lncv2);
        static const char* const namen[] = {"", "Zid_Pendel_Zeit", "Zid_Pendel_Signal", "Zid_Aufenthalt",
                                            "Zid_Blockstrecke"};
        const char* name = namen[menu];
        XYZelle& z = setze(4, 4, ElementEmpfaengerErster, Artikel45160);
        z.BlkZustMeld = int16_t(blk);
        ScriptedMsgBox boxen;
        QString titel;
        Ablauf ablauf(
            {wennSichtbar("Zid_Frage", [&] { klick(4, 4); }), wennSichtbar(name, [&] {
                 QWidget* d = fenster(name);
                 titel = d->windowTitle();
                 d->findChild<QRadioButton*>(QStringLiteral("RichtOpt(1)"))->click();
                 d->findChild<QLineEdit*>(QStringLiteral("SigAdrTxt"))->setText(QStringLiteral("12"));
                 if (auto* f = d->findChild<QLineEdit*>(QStringLiteral("AufenthaltsZeitTxt")))
                     f->setText(QStringLiteral("30"));
                 if (auto* f = d->findChild<QLineEdit*>(QStringLiteral("SigAdr2Txt")))
                     f->setText(QStringLiteral("12"));
                 if (auto* f = d->findChild<QLineEdit*>(QStringLiteral("SigAdr3Txt")))
                     f->setText(QStringLiteral("12"));
                 d->findChild<QPushButton*>(QStringLiteral("OK_But"))->click();
             })});
        konf(menu);
        QVERIFY(ablauf.fertig());
        QCOMPARE(int(z.LNCV[LNCV_Betriebscode]), lncv2);
        QCOMPARE(z.LNCV[LNCV_Fahrtrichtung], int16_t(1));
        QCOMPARE(z.LNCV[LNCV_SigAdr], int16_t(12));
        if (menu == 4) {
            QCOMPARE(titel, QStringLiteral("Blockstrecke"));
            QCOMPARE(z.LNCV[LNCV_ZusSchaltfkt1], int16_t(120));
            QCOMPARE(z.LNCV[LNCV_ZusSchaltfkt2], int16_t(121));
        } else {
            QCOMPARE(z.LNCV[LNCV_Aufenthaltszeit], int16_t(30));
        }
        QCOMPARE(DlgStatus, DlgZu);
        QCOMPARE(Geaendert, int16_t(1));
    }

    // A stored value beyond its box's limit opens red with the warning
    // caption and OK disabled, also after a valid entry in another box; only
    // mending it enables OK again and brings the caption back.
    void tooLargeValueKeepsOKDisabled() {
        XYZelle& z = setze(4, 4, ElementEmpfaengerErster, Artikel45160);
        z.BETR = 2;
        z.LNCV[LNCV_Aufenthaltszeit] = 300;
        ScriptedMsgBox boxen;
        Modul_waehlen(4, 4);
        Ablauf ablauf({wennSichtbar("Zid_Aufenthalt", [&] {
            QWidget* d = fenster("Zid_Aufenthalt");
            auto* ok = d->findChild<QPushButton*>(QStringLiteral("OK_But"));
            auto* zeit = d->findChild<QLineEdit*>(QStringLiteral("AufenthaltsZeitTxt"));
            QCOMPARE(zeit->text(), QStringLiteral("300"));
            QCOMPARE(zeit->palette().color(QPalette::Text), QColor(255, 0, 0));
            QCOMPARE(d->windowTitle(), QStringLiteral(" --- Wert zu groß !! ---"));
            QVERIFY(!ok->isEnabled());
            d->findChild<QLineEdit*>(QStringLiteral("SigAdrTxt"))->setText(QStringLiteral("5"));
            QVERIFY(!ok->isEnabled());
            ok->click(); // disabled: nothing happens
            QVERIFY(d->isVisible());
            zeit->setText(QStringLiteral("-5"));
            QVERIFY(!ok->isEnabled());
            zeit->setText(QStringLiteral("255"));
            QVERIFY(ok->isEnabled());
            QCOMPARE(d->windowTitle(), QStringLiteral("Aufenthaltsstelle"));
            ok->click();
        })});
        int16_t f = 2;
        ZidoKonfHook(f, false);
        QVERIFY(ablauf.fertig());
        QCOMPARE(z.LNCV[LNCV_Aufenthaltszeit], int16_t(255));
        QCOMPARE(z.LNCV[LNCV_SigAdr], int16_t(5));
    }

    // Each dialog opens where the last one was closed; a dialog opened again
    // shows the cell's values, not the entries given up.
    void dialogsOpenWhereTheLastClosed() {
        setze(4, 4, ElementEmpfaengerErster, Artikel45160).BETR = 0;
        XYZelle& b = setze(6, 4, ElementEmpfaengerErster, Artikel45160);
        b.BETR = 3;
        b.LNCV[LNCV_SigAdr] = 33;
        ScriptedMsgBox boxen;
        QPoint wo, dort;
        Modul_waehlen(4, 4);
        Ablauf erst({wennSichtbar("Zid_Pendel_Zeit", [&] {
            QWidget* d = fenster("Zid_Pendel_Zeit");
            d->move(d->pos() + QPoint(37, 23));
            wo = d->pos();
            kind<QPushButton>("Zid_Pendel_Zeit", QStringLiteral("Abbruch_But"))->click();
        })});
        int16_t f = 0;
        ZidoKonfHook(f, false);
        QVERIFY(erst.fertig());
        Modul_waehlen(6, 4);
        QString sig;
        Ablauf dann({wennSichtbar("Zid_Blockstrecke", [&] {
            dort = fenster("Zid_Blockstrecke")->pos();
            auto* feld = kind<QLineEdit>("Zid_Blockstrecke", QStringLiteral("SigAdrTxt"));
            sig = feld->text();
            feld->setText(QStringLiteral("999"));
            kind<QPushButton>("Zid_Blockstrecke", QStringLiteral("Abbruch_But"))->click();
        })});
        f = 3;
        ZidoKonfHook(f, false);
        QVERIFY(dann.fertig());
        QCOMPARE(dort, wo);
        QCOMPARE(sig, QStringLiteral("33"));
        QCOMPARE(b.LNCV[LNCV_SigAdr], int16_t(33));
    }

    // While an assignment waits on its dialog, the menu and module clicks
    // start nothing else and the module being edited stays the current one.
    void oneAssignmentAtATime() {
        XYZelle& a = setze(4, 4, ElementEmpfaengerErster, Artikel45160);
        a.BETR = 2;
        XYZelle& b = setze(6, 6, ElementEmpfaengerErster, Artikel45160);
        b.BETR = 0;
        ScriptedMsgBox boxen;
        bool keinePrompt = false;
        Modul_waehlen(4, 4);
        Ablauf ablauf({wennSichtbar("Zid_Aufenthalt", [&] {
            konf(1);     // a second assignment
            klick(6, 6); // another module
            keinePrompt = !fenster("Zid_Frage") && !fenster("Zid_Pendel_Zeit");
            auto* d = fenster("Zid_Aufenthalt");
            d->findChild<QLineEdit*>(QStringLiteral("SigAdrTxt"))->setText(QStringLiteral("7"));
            d->findChild<QPushButton*>(QStringLiteral("OK_But"))->click();
        })});
        int16_t f = 2;
        ZidoKonfHook(f, false);
        QVERIFY(ablauf.fertig());
        QVERIFY(keinePrompt);
        QCOMPARE(QPair(AktModulX, AktModulY), QPair(4, 4));
        QCOMPARE(a.LNCV[LNCV_SigAdr], int16_t(7));
        QCOMPARE(b.LNCV[LNCV_SigAdr], int16_t(0));
        QCOMPARE(b.BETR, int16_t(0));
    }

    // F1 in any box of a function dialog opens the dialog's chapter.
    void f1OpensTheDialogsChapter() {
        setze(4, 4, ElementEmpfaengerErster, Artikel45160).BETR = 1;
        ScriptedMsgBox boxen;
        bool hilfeOffen = false;
        QString kapitel;
        Modul_waehlen(4, 4);
        Ablauf ablauf({wennSichtbar("Zid_Pendel_Signal", [&] {
            QTest::keyClick(kind<QLineEdit>("Zid_Pendel_Signal", QStringLiteral("SigAdrTxt")), Qt::Key_F1);
            kapitel = HilfeKapitel;
            hilfeOffen = frmHelp::instanz()->isVisible();
            kind<QPushButton>("Zid_Pendel_Signal", QStringLiteral("Abbruch_But"))->click();
        })});
        int16_t f = 1;
        ZidoKonfHook(f, false);
        QVERIFY(ablauf.fertig());
        QCOMPARE(kapitel, QStringLiteral("#Kapitel_3_2"));
        QVERIFY(hilfeOffen);
        delete frmHelp::instanz();
    }

    // The block dialog for a station entry: the long caption, no extended
    // functions, and OK makes the module the station's entry module.
    void stationEntryModeOfTheBlockDialog() {
        XYZelle& z = setze(4, 4, ElementEmpfaengerErster, Artikel45160);
        z.BETR = 4;
        z.BhfIDX = 3;
        z.BlkZustMeld = 0;
        Bhf[3].Name = QStringLiteral("Nord");
        Bhf[3].EinfX = Bhf[3].EinfY = 4;
        ScriptedMsgBox boxen;
        QString titel;
        bool erwSichtbar = true;
        Modul_waehlen(4, 4);
        Ablauf ablauf({wennSichtbar("Zid_Blockstrecke", [&] {
            QWidget* d = fenster("Zid_Blockstrecke");
            titel = d->windowTitle();
            erwSichtbar = d->findChild<QPushButton*>(QStringLiteral("ErwFkt_But"))->isVisible();
            d->findChild<QPushButton*>(QStringLiteral("OK_But"))->click();
        })});
        int16_t f = 4;
        ZidoKonfHook(f, false);
        QVERIFY(ablauf.fertig());
        QCOMPARE(titel, QStringLiteral("Einfahrmanager: Nord - Position: 4, 4"));
        QVERIFY(!erwSichtbar);
        QCOMPARE(z.LNCV[LNCV_Betriebscode], int16_t(24));
        QCOMPARE(z.BlkZustMeld, int16_t(1));
    }

    // "erweiterte Funktionen" writes the cell as OK does before it hands over
    // to the extended functions, which open for the same module.
    void extendedFunctionsButtonWritesFirst() {
        XYZelle& z = setze(4, 4, ElementEmpfaengerErster, Artikel45160);
        z.BETR = 3;
        z.BlkZustMeld = 1;
        Modul_waehlen(4, 4);
        Ablauf ablauf({wennSichtbar("Zid_Blockstrecke", [&] {
            QWidget* d = fenster("Zid_Blockstrecke");
            d->findChild<QLineEdit*>(QStringLiteral("SigAdr3Txt"))->setText(QStringLiteral("9"));
            d->findChild<QPushButton*>(QStringLiteral("ErwFkt_But"))->click();
        })});
        int16_t f = 3;
        ZidoKonfHook(f, false);
        QVERIFY(ablauf.fertig());
        QCOMPARE(z.LNCV[LNCV_Betriebscode], int16_t(23));
        QCOMPARE(z.LNCV[LNCV_ZusSchaltfkt2], int16_t(91));
        QVERIFY(!fenster("Zid_Blockstrecke"));
        QWidget* erw = fenster("Zic_erwFkt");
        QVERIFY(erw);
        QCOMPARE(ErwOffen, int16_t(-1));
        erw->findChild<QPushButton*>(QStringLiteral("cmdAbbruch"))->click();
        QCOMPARE(ErwOffen, int16_t(0));
    }

    // "Modul zurücksetzen" on a single sensor ends with the single-sensor function.
    // The reset of a single sensor, picked on input 1 or on its linked
    // input 2: the module's values in input 1 go back to a fresh module's.
    void resetThroughTheMenu_data() {
        QTest::addColumn<int>("zeile"); // row of the clicked cell
        QTest::newRow("input 1") << 4;
        QTest::newRow("linked input 2") << 6;
    }
    void resetThroughTheMenu() {
        QFETCH(int, zeile);
        XYZelle& s = setze(4, 4, ElementEingang1Waagerecht, Artikel45280, 1);
        s.BETR = 9;
        s.LNCV[0] = 21;
        s.LNCV[20] = 5;
        XYZelle& e2 = setze(4, 6, ElementEingang2Waagerecht, Artikel45280, 2);
        e2.BETR = 9;
        e2.LNCV[20] = 8;
        s.SenX = e2.SenX = 4;
        s.SenY = 6;
        e2.SenY = 4;
        ScriptedMsgBox boxen({vbOK});
        Ablauf ablauf({wennSichtbar("Zid_Frage", [&] { klick(4, zeile); })});
        konf(0);
        QVERIFY(ablauf.fertig());
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Modul zurücksetzen:"));
        QCOMPARE(s.BETR, int16_t(9));
        QCOMPARE(s.LNCV[0], int16_t(21));
        QCOMPARE(s.LNCV[20], int16_t(0));
        QCOMPARE(s.LNCV[LNCV_Betriebscode], int16_t(CodeEinzelsensor));
        QCOMPARE(e2.LNCV[20], int16_t(8));
        QCOMPARE(QPoint(e2.SenX, e2.SenY), QPoint(4, 4));
        QCOMPARE(Geaendert, int16_t(1));
    }
};

QTEST_MAIN(TestZidoKonfFenster)
#include "test_zidokonf_fenster.moc"
