// The automation options as the user drives them from the function dialogs:
// picking signals and accessories on the plan, the extra switching
// functions, the module options sheet and its apply by a dialog's OK, and
// the hand-over to the extended functions and back.
#include "automation/erwfkt.h"
#include "automation/forms/magartstatus.h"
#include "automation/forms/optionen.h"
#include "automation/forms/zusschaltfkt.h"
#include "automation/lncvlayout.h"
#include "automation/zidokonfig.h"
#include "automation/zusschalt.h"
#include "base/elementarten.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "extfunc/erwkopie.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"
#include "plan/moduldefaults.h"
#include "plan/plancells.h"
#include "stations/bhf.h"
#include "support/ablauf.h"
#include "support/fensterkinder.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

class TestOptionenFenster : public QObject, MitHauptfenster {
    Q_OBJECT
    // A receiver at (4, 4) with function `fkt`, the module of the dialogs.
    XYZelle& empfaenger(int16_t fkt, int32_t art = Artikel45160) {
        XYZelle& z = setze(4, 4, ElementEmpfaengerErster, art);
        z.BETR = fkt;
        Modul_waehlen(4, 4);
        return z;
    }
    void dialog(int16_t fkt) {
        int16_t f = fkt;
        ZidoKonfHook(f, false);
    }

private slots:
    void init() { QVERIFY(fensterAuf()); }
    void cleanup() { fensterZu(); }

    // ---------------------------------------------------------------- picking

    // "Auswählen": the prompt, a turnout refused with the question, a
    // shunting signal giving its third address; Yes and Escape give up.
    void signalPickFillsTheBox_data() {
        QTest::addColumn<int>("weg");
        QTest::addColumn<QString>("text");
        QTest::newRow("No, then the signal") << 0 << "9";
        QTest::newRow("Yes gives up") << 1 << "";
        QTest::newRow("Escape gives up") << 2 << "";
    }
    void signalPickFillsTheBox() {
        QFETCH(int, weg);
        QFETCH(QString, text);
        XYZelle& z = empfaenger(2);
        z.LNCV[LNCV_SigAdr] = 33;
        XYZelle& weiche = setze(6, 6, ElementDKWSteigend, 0);
        weiche.ADR1 = 12;
        XYZelle& signal = setze(7, 7, ElementRangiersignal, 0);
        signal.ADR1 = 5;
        signal.ADR3 = 9;
        QStringList status;
        QObject hoerer; // the recording ends with the test
        connect(&notifier(), &Notifier::infoText, &hoerer, [&status](int zeile, const QString& t) {
            if (zeile == 1) status << t;
        });
        ScriptedMsgBox boxen(weg == 0 ? QList<int>{vbNo} : weg == 1 ? QList<int>{vbYes} : QList<int>{});
        int zeiger = -1;
        bool offenNachPick = false;
        Ablauf ablauf({wennSichtbar("Zid_Aufenthalt",
                                    [&] { spaeter([] { knopf("Zid_Aufenthalt", "Ausw_But")->click(); }); }),
                       sofort([&] {
                           zeiger = Pult().mousePointer();
                           if (weg == 2)
                               QTest::keyClick(feld("Zid_Aufenthalt", "SigAdrTxt"), Qt::Key_Escape);
                           else
                               klick(6, 6);
                       }),
                       wenn([&] { return !MausAuswLaeuft || boxen.shown().size() == 1; },
                            [&] {
                                if (weg == 0) klick(7, 7);
                            }),
                       wenn([&] { return !MausAuswLaeuft; },
                            [&] {
                                offenNachPick = fenster("Zid_Aufenthalt") != nullptr;
                                QCOMPARE(feld("Zid_Aufenthalt", "SigAdrTxt")->text(), text);
                                knopf("Zid_Aufenthalt", "OK_But")->click();
                            })});
        dialog(2);
        QVERIFY(ablauf.fertig());
        QCOMPARE(zeiger, 14);
        QVERIFY(offenNachPick);
        QCOMPARE(status.first(), QStringLiteral("Signal auswählen"));
        QCOMPARE(status.last(), QString());
        if (weg < 2) {
            QVERIFY(status.contains(QStringLiteral("Signal auswählen: kein Signal!!")));
            QCOMPARE(boxen.shown()[0].text, QStringLiteral("Soll die Auswahl abgebrochen werden?"));
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Achtung!"));
            QCOMPARE(boxen.shown()[0].stil, int(vbYesNo));
        }
        QCOMPARE(z.LNCV[LNCV_SigAdr], int16_t(text.toInt()));
        QCOMPARE(Pult().mousePointer(), 0);
        QVERIFY(!MausAuswAktiv);
    }

    // The route command picker: a double slip's second address and "grün";
    // the pointer keeps its question arrow while the choice is open; closing
    // the choice or an element without address gives the empty line.
    void routeCommandPick_data() {
        QTest::addColumn<int>("weg");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("second address, grün") << 0 << "W13 grün";
        QTest::newRow("choice closed") << 1 << "";
        QTest::newRow("no address") << 2 << "";
    }
    void routeCommandPick() {
        QFETCH(int, weg);
        QFETCH(QString, zeile);
        XYZelle& d = setze(6, 6, ElementDKWSteigend, 0);
        d.ADR1 = weg == 2 ? 0 : 12;
        d.ADR2 = weg == 2 ? 0 : 13;
        ScriptedMsgBox boxen;
        int zeiger = -1;
        bool erstesGewaehlt = false;
        QList<Ablauf::Schritt> schritte{sofort([&] { klick(6, 6); })};
        if (weg < 2)
            schritte << wennSichtbar("MagArtStatus", [&] {
                zeiger = Pult().mousePointer();
                auto opt = [](const char* n) { return kind<QRadioButton>("MagArtStatus", QLatin1String(n)); };
                erstesGewaehlt = opt("AdrOpt(1)")->isChecked() && opt("StatOpt(0)")->isChecked();
                if (weg == 1) {
                    fenster("MagArtStatus")->close();
                    return;
                }
                opt("AdrOpt(2)")->click();
                opt("StatOpt(1)")->click();
                knopf("MagArtStatus", "OK_But")->click();
            });
        Ablauf ablauf(schritte);
        QCOMPARE(Magadr_Maus_Ausw(), zeile);
        QVERIFY(ablauf.fertig());
        if (weg < 2) {
            QCOMPARE(zeiger, 14);
            QVERIFY(erstesGewaehlt);
        }
        QCOMPARE(Pult().mousePointer(), 0);
        QVERIFY(!MausAuswLaeuft);
        QVERIFY(!fenster("MagArtStatus"));
    }

    // ---------------------------------------------------------------- extra switching functions

    // The dialog shows LNCV7 and LNCV8; OK stores what it shows (a state the
    // dialog lacks as "rot"), abbrechen keeps the cell; an address above 2048
    // is red and disables OK.
    void extraSwitchingFunctions_data() {
        QTest::addColumn<int>("lncv7");
        QTest::addColumn<bool>("abbrechen");
        QTest::addColumn<int>("neu7");
        QTest::newRow("123 grün") << 1231 << false << 1231;
        QTest::newRow("state 9 back as rot") << 1239 << false << 1230;
        QTest::newRow("abbrechen") << 1231 << true << 1231;
    }
    void extraSwitchingFunctions() {
        QFETCH(int, lncv7);
        QFETCH(bool, abbrechen);
        QFETCH(int, neu7);
        XYZelle& z = empfaenger(2);
        z.LNCV[7] = int16_t(lncv7);
        z.LNCV[8] = 0;
        ScriptedMsgBox boxen;
        QString adr0, adr1, warnTitel;
        bool gruen = false, keineOption1 = false, okAus = false, rotMarkiert = false;
        const char* Z = "ZusSchaltfkt";
        Ablauf ablauf(
            {wennSichtbar("Zid_Aufenthalt",
                          [&] { spaeter([] { knopf("Zid_Aufenthalt", "SchaltfktBut")->click(); }); }),
             wennSichtbar(
                 Z,
                 [&] {
                     adr0 = feld(Z, "SigAdrTxt(0)")->text();
                     adr1 = feld(Z, "SigAdrTxt(1)")->text();
                     gruen = kind<QRadioButton>(Z, QStringLiteral("Statusg(0)"))->isChecked();
                     keineOption1 = true;
                     for (const char* n : {"Statusr(1)", "Statusg(1)", "Statusf(1)", "Statusb(1)"})
                         keineOption1 = keineOption1 && !kind<QRadioButton>(Z, QLatin1String(n))->isChecked();
                     feld(Z, "SigAdrTxt(1)")->setText(QStringLiteral("2049"));
                     okAus = !knopf(Z, "OK_But")->isEnabled();
                     rotMarkiert = rot(feld(Z, "SigAdrTxt(1)"));
                     warnTitel = fenster(Z)->windowTitle();
                     feld(Z, "SigAdrTxt(1)")->setText(QStringLiteral("-"));
                     kind<QRadioButton>(Z, QStringLiteral("Statusb(1)"))->click(); // a state without address
                     knopf(Z, abbrechen ? "Abbruch_But" : "OK_But")->click();
                 }),
             wenn([&] { return !fenster(Z); }, [&] { knopf("Zid_Aufenthalt", "Abbruch_But")->click(); })});
        dialog(2);
        QVERIFY(ablauf.fertig());
        QCOMPARE(adr0, QStringLiteral("123"));
        QCOMPARE(adr1, QStringLiteral("-"));
        QCOMPARE(gruen, lncv7 % 10 == 1);
        QVERIFY(keineOption1);
        QVERIFY(okAus);
        QVERIFY(rotMarkiert);
        QCOMPARE(warnTitel, QStringLiteral(" --- Wert zu groß !! ---"));
        QCOMPARE(int(z.LNCV[7]), neu7);
        QCOMPARE(int(z.LNCV[8]), 0);
        QCOMPARE(Geaendert, int16_t(neu7 != lncv7));
    }

    // The function dialog's OK with the extra functions open: an unusable
    // address writes nothing and brings them forward; usable, both are stored.
    // A pick of the extra functions is refused while another one runs.
    void dialogOkTakesTheOpenExtraFunctions() {
        XYZelle& z = empfaenger(2);
        z.LNCV[7] = 0;
        z.LNCV[LNCV_Aufenthaltszeit] = 5;
        XYZelle& vor = setze(7, 7, ElementVorsignal, 0);
        vor.ADR2 = 44;
        ScriptedMsgBox boxen;
        const char* Z = "ZusSchaltfkt";
        const char* A = "Zid_Aufenthalt";
        bool beideOffen = false, zweiteAbgelehnt = false;
        Ablauf ablauf(
            {wennSichtbar(A, [&] { spaeter([] { knopf("Zid_Aufenthalt", "SchaltfktBut")->click(); }); }),
             wennSichtbar(Z,
                          [&] {
                              feld(Z, "SigAdrTxt(0)")->setText(QStringLiteral("3000"));
                              feld(A, "AufenthaltsZeitTxt")->setText(QStringLiteral("99"));
                              knopf(A, "OK_But")->click();
                              beideOffen = fenster(A) && fenster(Z);
                              feld(Z, "SigAdrTxt(0)")->setText(QStringLiteral("12"));
                              spaeter([] { knopf("Zid_Aufenthalt", "Ausw_But")->click(); });
                          }),
             wenn([] { return MausAuswLaeuft; },
                  [&] {
                      // A second pick does not start: the box keeps its text.
                      knopf(Z, "Ausw_But(1)")->click();
                      zweiteAbgelehnt = feld(Z, "SigAdrTxt(1)")->text() == QStringLiteral("-");
                      QTest::keyClick(feld(A, "SigAdrTxt"), Qt::Key_Escape);
                  }),
             wenn([] { return !MausAuswLaeuft; },
                  [&] { spaeter([] { knopf("ZusSchaltfkt", "Ausw_But(1)")->click(); }); }),
             wenn([] { return MausAuswLaeuft; }, [&] { klick(7, 7); }),
             wenn([&] { return feld(Z, "SigAdrTxt(1)")->text() == QStringLiteral("44"); },
                  [&] {
                      kind<QRadioButton>(Z, QStringLiteral("Statusb(1)"))->click();
                      knopf(A, "OK_But")->click();
                  })});
        dialog(2);
        QVERIFY(ablauf.fertig());
        QVERIFY(beideOffen);
        QVERIFY(zweiteAbgelehnt);
        QCOMPARE(z.LNCV[LNCV_Aufenthaltszeit], int16_t(99));
        QCOMPARE(z.LNCV[7], int16_t(120));
        QCOMPARE(z.LNCV[8], int16_t(443));
        QVERIFY(!fenster(Z));
    }

    // The variant for the exit managers offers only the second function and
    // keeps LNCV7.
    void secondFunctionOnly() {
        XYZelle& z = empfaenger(5);
        z.LNCV[7] = 501;
        z.LNCV[8] = 0;
        bool ersteVersteckt = false;
        Ablauf ablauf({wennSichtbar("ZusSchaltfkt", [&] {
            ersteVersteckt = !kind<QWidget>("ZusSchaltfkt", QStringLiteral("SchaltFrame(0)"))->isVisible();
            feld("ZusSchaltfkt", "SigAdrTxt(1)")->setText(QStringLiteral("7"));
            knopf("ZusSchaltfkt", "OK_But")->click();
        })});
        ZusSchaltfkt_oeffnen(4, 4, true);
        QVERIFY(ablauf.fertig());
        QVERIFY(ersteVersteckt);
        QCOMPARE(z.LNCV[7], int16_t(501));
        QCOMPARE(z.LNCV[8], int16_t(70));
        QVERIFY(ZusSchaltfkt::vorhanden()->SchaltFrame[0]->isVisibleTo(ZusSchaltfkt::vorhanden()));
    }

    // ---------------------------------------------------------------- the options sheet

    // What a module's sheet shows: the frames of its article and function,
    // its values, and the speed check by the gauge.
    void sheetShowsTheModule() {
        const char* O = "Optionen";
        XYZelle& e = setze(4, 4, ElementEingang1Waagerecht, Artikel45160, 1);
        e.BETR = 9;
        e.LNCV[0] = 31;
        e.LNCV[1] = 32;
        Optionen_einstellen(4, 4);
        QVERIFY(OptOffen);
        auto sichtbar = [O](const char* n) { return kind<QWidget>(O, QLatin1String(n))->isVisible(); };
        QCOMPARE(fenster(O)->windowTitle(), QStringLiteral("Moduloptionen einstellen"));
        QVERIFY(!sichtbar("Autom1Frame") && !sichtbar("Autom5Frame") && !sichtbar("GeschwFrame"));
        QVERIFY(sichtbar("Frame7") && sichtbar("BlockStatRMFrame") && sichtbar("StartupZeitFrame"));
        QCOMPARE(kind<QLabel>(O, QStringLiteral("BlockStatRMAdrLbl"))->text(),
                 QStringLiteral("Rückmeldeadr. Sensor 1:"));
        QCOMPARE(kind<QLabel>(O, QStringLiteral("BlockStatRMAdrLbl2"))->text(),
                 QStringLiteral("Rückmeldeadr. Sensor 2:"));
        QCOMPARE(feld(O, "BlockStatRMAdrTxt")->text(), QStringLiteral("31"));
        QCOMPARE(feld(O, "BlockStatRMAdrTxt2")->text(), QStringLiteral("32"));
        QVERIFY(!feld(O, "BlockStatRMAdrTxt")->isEnabled() && !feld(O, "BlockStatRMAdrTxt2")->isEnabled());

        // Filled for a single sensor of its own: only the general options.
        knopf(O, "Abbruch_But")->click();
        XYZelle& s = setze(6, 6, ElementEingang1Waagerecht, Artikel45280, 1);
        s.BETR = 9;
        Optionen_einstellen(6, 6);
        QVERIFY(sichtbar("Frame7") && !sichtbar("BlockStatRMFrame") && !sichtbar("StartupZeitFrame"));
        QVERIFY(!sichtbar("AutoZeitFrame") && !sichtbar("Autom2Frame"));
        QVERIFY(sichtbar("AllgOptChk(0)") && sichtbar("AllgOptChk(1)") && !sichtbar("AllgOptChk(2)"));

        // Values, and the distance checked against the gauge.
        XYZelle& z = empfaenger(2, Artikel45270);
        z.Version = 1;
        z.LNCV[LNCV_AutoAktiv] = 266;
        z.LNCV[LNCV_Zielbremsen] = 64;
        z.LNCV[LNCV_GeschwMessung] = Geschw_Code(0, 20);
        knopf(O, "Abbruch_But")->click();
        Optionen_einstellen(4, 4);
        QVERIFY(kind<QRadioButton>(O, QStringLiteral("optAutoAktiv(1)"))->isChecked());
        QCOMPARE(feld(O, "BlockOptSek_Txt")->text(), QStringLiteral("10"));
        QVERIFY(kind<QCheckBox>(O, QStringLiteral("BlockOptChk"))->isChecked());
        QCOMPARE(feld(O, "Zielbrems_Txt")->text(), QStringLiteral("50"));
        QVERIFY(kind<QCheckBox>(O, QStringLiteral("GeschwChk"))->isChecked());
        feld(O, "Geschw_Txt")->setText(QStringLiteral("23"));
        QVERIFY(rot(feld(O, "Geschw_Txt")));
        QVERIFY(!knopf(O, "OK_But")->isEnabled());
        // The distance marks its box only; the caption stays.
        QCOMPARE(fenster(O)->windowTitle(), QStringLiteral("Moduloptionen einstellen"));
        feld(O, "Zielbrems_Txt")->setText(QStringLiteral("101"));
        QCOMPARE(fenster(O)->windowTitle(), QStringLiteral(" --- Wert zu groß !! ---"));
        feld(O, "Zielbrems_Txt")->setText(QStringLiteral("50"));
        QCOMPARE(fenster(O)->windowTitle(), QStringLiteral("Moduloptionen einstellen"));
        kind<QRadioButton>(O, QStringLiteral("opSpur(1)"))->click();
        QVERIFY(!rot(feld(O, "Geschw_Txt")));
        QVERIFY(knopf(O, "OK_But")->isEnabled());
        knopf(O, "OK_But")->click();
        QVERIFY(!OptOffen);
        QVERIFY(!fenster(O));
        QCOMPARE(z.LNCV[LNCV_GeschwMessung], Geschw_Code(1, 23));
        QCOMPARE(Geaendert, int16_t(1));
    }

    // A function dialog's OK with the sheet open: an unusable used box keeps
    // both windows open and writes nothing; then the sheet is applied first,
    // so LNCV2 carries its block-state setting at once.
    void dialogOkAppliesTheSheetFirst() {
        const char* O = "Optionen";
        const char* A = "Zid_Aufenthalt";
        XYZelle& z = empfaenger(2);
        z.BlkZustMeld = 0;
        z.LNCV[LNCV_Betriebscode] = 6;
        bool okAus = false, beideOffen = false, vorn = false;
        int16_t lncv2Dazwischen = -1;
        Ablauf ablauf({wennSichtbar(A, [&] {
            knopf(A, "Opt_But")->click();
            kind<QCheckBox>(O, QStringLiteral("BlkStatChk"))->click();
            kind<QRadioButton>(O, QStringLiteral("opZugKat(1)"))->click(); // "-" is used now
            okAus = !knopf(O, "OK_But")->isEnabled();
            knopf(A, "OK_But")->click();
            beideOffen = fenster(A) && fenster(O);
            vorn = QApplication::activeWindow() == fenster(O) ||
                   QGuiApplication::platformName() == QStringLiteral("offscreen");
            lncv2Dazwischen = z.LNCV[LNCV_Betriebscode];
            feld(O, "ZugKat1_Txt")->setText(QStringLiteral("3"));
            knopf(A, "OK_But")->click();
        })});
        dialog(2);
        QVERIFY(ablauf.fertig());
        QVERIFY(okAus);
        QVERIFY(beideOffen);
        QVERIFY(vorn);
        QCOMPARE(lncv2Dazwischen, int16_t(6));
        QCOMPARE(z.BlkZustMeld, int16_t(1));
        QCOMPARE(z.LNCV[LNCV_Betriebscode], int16_t(22));
        QCOMPARE(z.LNCV[LNCV_ZugKatFilter], int16_t(103));
        QVERIFY(!OptOffen);
        QVERIFY(!fenster(O));
    }

    // The station entry: the sheet is applied first, then the entry module
    // gets 24 and its block-state report.
    void stationEntryAfterTheSheet() {
        XYZelle& z = empfaenger(4);
        z.BhfIDX = 3;
        z.BlkZustMeld = 1;
        Bhf[3].Name = QStringLiteral("Nord");
        Bhf[3].EinfX = Bhf[3].EinfY = 4;
        const char* B = "Zid_Blockstrecke";
        Ablauf ablauf({wennSichtbar(B, [&] {
            knopf(B, "Opt_But")->click();
            kind<QCheckBox>("Optionen", QStringLiteral("BlkStatChk"))->click(); // off
            knopf(B, "OK_But")->click();
        })});
        dialog(4);
        QVERIFY(ablauf.fertig());
        QCOMPARE(z.LNCV[LNCV_Betriebscode], int16_t(24));
        QCOMPARE(z.BlkZustMeld, int16_t(1));
    }

    // The sheet belongs to the module it was opened for, A or B, until it
    // closes. A request for the other module changes nothing and names the
    // module whose sheet is open; A's OK applies only A's sheet; a second
    // request for the same module brings the sheet forward as it was.
    void sheetStaysWithItsModule_data() {
        QTest::addColumn<bool>("blattFuerA");
        QTest::newRow("A's sheet open, B's extended functions ask") << true;
        QTest::newRow("B's sheet open, A's dialog asks") << false;
    }
    void sheetStaysWithItsModule() {
        QFETCH(bool, blattFuerA);
        const char* O = "Optionen";
        const char* A = "Zid_Aufenthalt";
        const char* E = "Zic_erwFkt";
        XYZelle& a = empfaenger(2);
        a.BlkZustMeld = 0;
        XYZelle& b = setze(6, 6, ElementEmpfaengerErster, Artikel45160);
        b.BETR = 10;
        ScriptedMsgBox boxen({vbOK});
        auto haken = [O] { kind<QCheckBox>(O, QStringLiteral("AllgOptChk(0)"))->click(); };
        auto blattVon = [] { return OptOffen ? QPair(OptModulX, OptModulY) : QPair(0, 0); };
        Modul_waehlen(6, 6);
        dialog(10); // B's extended functions stay open without waiting
        QVERIFY(fenster(E));
        if (!blattFuerA) {
            knopf(E, "Optionen_But")->click();
            QCOMPARE(blattVon(), QPair(6, 6));
            haken();
        }
        QPair<int, int> blattDazwischen, blattNachOk;
        bool eOffen = false, hakenBleibt = false;
        int16_t bNachOk = -1;
        QList<Ablauf::Schritt> schritte{wennSichtbar(A, [&] {
            knopf(A, "Opt_But")->click();
            if (blattFuerA) {
                haken();
                knopf(E, "Optionen_But")->click();
                eOffen = fenster(E) != nullptr;
                knopf(A, "Opt_But")->click();
                hakenBleibt = kind<QCheckBox>(O, QStringLiteral("AllgOptChk(0)"))->isChecked();
            }
            blattDazwischen = blattVon();
            knopf(A, "OK_But")->click();
            blattNachOk = blattVon();
            bNachOk = b.LNCV[LNCV_AllgOptionen];
            // B's round trip ends with its sheet, and B's window comes back.
            if (!blattFuerA && fenster(O)) knopf(O, "OK_But")->click();
        })};
        if (!blattFuerA) schritte << wennSichtbar(E, [&] { eOffen = true; });
        Ablauf ablauf(schritte);
        Modul_waehlen(4, 4);
        dialog(2);
        QTRY_VERIFY(ablauf.fertig());

        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text,
                 QStringLiteral("Die Moduloptionen sind noch für das Modul 45160 an Position %1 geöffnet.\r"
                                "Bitte schließen Sie zuerst dieses Fenster.")
                     .arg(blattFuerA ? QStringLiteral("4, 4") : QStringLiteral("6, 6")));
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Moduloptionen"));
        QVERIFY(eOffen);
        QCOMPARE(blattDazwischen, blattFuerA ? QPair(4, 4) : QPair(6, 6));
        if (blattFuerA) {
            QVERIFY(hakenBleibt);
            // A's OK applied A's sheet: bit 3 "Betriebszustände ... abspeichern".
            QCOMPARE(blattNachOk, QPair(0, 0));
            QCOMPARE(a.LNCV[LNCV_AllgOptionen], int16_t(8));
            QCOMPARE(b.LNCV[LNCV_AllgOptionen], int16_t(0));
            fenster(E)->close();
        } else {
            // A's OK left B's sheet open and unapplied; its own OK wrote B.
            QCOMPARE(blattNachOk, QPair(6, 6));
            QCOMPARE(bNachOk, int16_t(0));
            QCOMPARE(a.LNCV[LNCV_AllgOptionen], int16_t(0));
            QCOMPARE(b.LNCV[LNCV_AllgOptionen], int16_t(8));
            QTRY_VERIFY(fenster(E));
            fenster(E)->close();
        }
        QTRY_VERIFY(!fenster(E));
        QCOMPARE(int(a.LNCV[LNCV_Betriebscode]), 6); // A's stop point written by its OK
    }

    // ---------------------------------------------------------------- extended functions

    // Function 9 on input 2 edits input 1's values on "Sensor 2"; "Optionen"
    // brings the sheet for that module and then the window back on the same
    // tab; OK writes into input 1's cell only, whatever module is current.
    void singleSensorInput2() {
        XYZelle& e1 = setze(4, 4, ElementEingang1Waagerecht, Artikel45160, 1);
        XYZelle& e2 = setze(5, 4, ElementEingang2Waagerecht, Artikel45160, 2);
        e1.BETR = e2.BETR = 9;
        e2.SenX = 4;
        e2.SenY = 4;
        e1.LNCV[20] = 3;
        e2.LNCV[20] = 8;
        const char* S = "Zic_erwFktSensor";
        int tab = -1, tabNachher = -1;
        bool tab0Aus = false, tab0AusNachher = false, blattFuerEingang1 = false;
        Ablauf ablauf({wennSichtbar(S,
                                    [&] {
                                        auto* t = kind<QTabWidget>(S, QStringLiteral("sstSensor"));
                                        tab = t->currentIndex();
                                        tab0Aus = !t->isTabEnabled(0);
                                        QCOMPARE(t->tabText(0), QStringLiteral("Sensor 1"));
                                        QCOMPARE(t->tabText(1), QStringLiteral("Sensor 2"));
                                        QCOMPARE(knopf(S, "cmdZurueck")->text(),
                                                 QStringLiteral("&Abbrechen"));
                                        cvWork[20] = 77;
                                        spaeter([] { knopf("Zic_erwFktSensor", "Optionen_But")->click(); });
                                    }),
                       wennSichtbar("Optionen",
                                    [&] {
                                        blattFuerEingang1 = OptModulX == 4 && OptModulY == 4;
                                        AktModulX = 5; // another module is current meanwhile
                                        knopf("Optionen", "OK_But")->click();
                                    }),
                       wennSichtbar(S, [&] {
                           auto* t = kind<QTabWidget>(S, QStringLiteral("sstSensor"));
                           tabNachher = t->currentIndex();
                           tab0AusNachher = !t->isTabEnabled(0);
                           cvWork[21] = 5;
                           knopf(S, "cmdWeiter")->click();
                       })});
        Modul_waehlen(5, 4);
        dialog(9);
        QTRY_VERIFY(ablauf.fertig());
        QCOMPARE(tab, 1);
        QVERIFY(tab0Aus);
        QVERIFY(blattFuerEingang1);
        QCOMPARE(tabNachher, 1);
        QVERIFY(tab0AusNachher);
        QCOMPARE(e1.LNCV[20], int16_t(77));
        QCOMPARE(e1.LNCV[21], int16_t(5));
        QCOMPARE(e2.LNCV[20], int16_t(8));
        QCOMPARE(ErwOffen, int16_t(0));
        QVERIFY(!fenster(S));
    }

    // The double-sensor window shows "Optionen" only for function 10; closed
    // without OK it writes nothing and counts as closed.
    void doubleSensorOptionsButton_data() {
        QTest::addColumn<int>("fkt");
        QTest::addColumn<bool>("optionen");
        QTest::newRow("functions only") << 10 << true;
        QTest::newRow("stop point") << 2 << false;
    }
    void doubleSensorOptionsButton() {
        QFETCH(int, fkt);
        QFETCH(bool, optionen);
        XYZelle& z = empfaenger(int16_t(fkt));
        z.LNCV[20] = 4;
        bool sichtbar = !optionen;
        QList<Ablauf::Schritt> schritte;
        if (fkt == 2)
            schritte << wennSichtbar("Zid_Aufenthalt",
                                     [] { knopf("Zid_Aufenthalt", "ErwFkt_But")->click(); });
        schritte << wennSichtbar("Zic_erwFkt", [&] {
            sichtbar = knopf("Zic_erwFkt", "Optionen_But")->isVisible();
            cvWork[20] = 99;
            fenster("Zic_erwFkt")->close();
        });
        Ablauf ablauf(schritte);
        dialog(int16_t(fkt));
        QTRY_VERIFY(ablauf.fertig());
        QCOMPARE(sichtbar, optionen);
        QTRY_VERIFY(!fenster("Zic_erwFkt"));
        QCOMPARE(ErwOffen, int16_t(0));
        QCOMPARE(z.LNCV[20], int16_t(4));
    }

    // The menu's sensor functions pick their module and open the extended functions.
    void menuSensorFunctions() {
        XYZelle& z = setze(4, 4, ElementEmpfaengerErster, Artikel45160);
        ScriptedMsgBox boxen;
        bool offen = false;
        Ablauf ablauf({wennSichtbar("Zid_Frage", [&] { klick(4, 4); }), wennSichtbar("Zic_erwFkt", [&] {
                           offen = true;
                           knopf("Zic_erwFkt", "cmdOK")->click();
                       })});
        w->KonfMenu[8]->trigger();
        QTRY_VERIFY(ablauf.fertig());
        QVERIFY(offen);
        QCOMPARE(z.BETR, int16_t(10));
        QCOMPARE(z.LNCV[LNCV_Betriebscode], int16_t(2));
        QCOMPARE(ErwOffen, int16_t(0));
    }
};

QTEST_MAIN(TestOptionenFenster)
#include "test_optionen_fenster.moc"
