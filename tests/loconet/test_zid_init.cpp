// The windows of module programming: the dialog "Modul initialisieren"
// against the simulated LocoNet on a pseudo-terminal, and the failure
// prompt of programming and reading.

#include "support/lnwarten.h"
#include "support/testsupport.h"

#include "base/dialoge.h"
#include "base/globals.h"
#include "lnsim/pty.h"
#include "loconet/busbelegung.h"
#include "loconet/forms/pultfehlmeldung.h"
#include "loconet/forms/zid_init.h"
#include "loconet/lngrenzen.h"
#include "loconet/lnnachricht.h"
#include "loconet/port.h"
#include "loconet/programmieren.h"
#include "loconet/schnittstelle.h"
#include "loconet/serialport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// Tests the module-initialisation dialog against a LocoNet simulator on a pseudo-terminal, and the
// failure prompt used by programming and reading. `init` gives every test a freshly built dialog
// and an unopened serial port. `starte` then builds the simulator with at most one module and
// makes its terminal reachable as a COM port. `eingeben` fills the dialog as a user would. Each
// test clicks Start with scripted answers to the message boxes. It then reads the module's LNCVs
// and the simulator's message log through `mitBus`. `cleanup` checks after every test that no
// exchange still holds the bus.
class TestZidInit : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> ordner;
    // Created only by `starte`, so `lncv()`, `gesendet()` and `sim->mitBus` calls need `starte` to
    // have run earlier in the same test.
    std::unique_ptr<lnsim::PtySimulator> sim;
    // Points at the dialog's single instance, which `init` deletes and recreates. A test that
    // calls `zeigen` again gets this same object back with its fields kept.
    Zid_Init* d = nullptr;

    // A module as it comes new, with old values in every LNCV.
    void starte(uint16_t code, size_t anzahl = 128, bool da = true) {
        // Replaces any earlier simulator, so each call starts from an empty message log.
        sim = std::make_unique<lnsim::PtySimulator>();
        sim->mitBus([&](lnsim::Bus& b) {
            // Without a module nothing on the bus answers, which is the "no module" failure case.
            if (!da) return 0;
            auto m = lnsim::modul(code, 1, anzahl);
            for (auto& v : m.lncv)
                v = 0x33;
            // All LNCVs start at 0x33 so each test can tell a cleared or written value from an
            // untouched one. LNCV 0 starts at 1.
            m.lncv[0] = 1;
            b.hinzufuegen(m);
            // Both branches return 0 because `mitBus` passes the lambda's result on, and the
            // lambda needs one return type.
            return 0;
        });
        QVERIFY(sim->starten());
        // Uses the temporary folder from `init` to register the slave path as a COM port; a failed
        // start ends the test before the dialog is used.
        QVERIFY(alsComPort(*ordner, QString::fromStdString(sim->slavePfad()), 5));
    }
    // Copies the first module's LNCVs. With no module the vector is empty, so only tests that
    // placed a module may index it.
    std::vector<uint16_t> lncv() {
        return sim->mitBus(
            [](lnsim::Bus& b) { return b.module().empty() ? std::vector<uint16_t>{} : b.module()[0].lncv; });
    }
    // Counts every message the simulator recorded; 0 proves nothing reached the line.
    size_t gesendet() {
        return sim->mitBus([](lnsim::Bus& b) { return b.meldungen().size(); });
    }
    void eingeben(const QString& art, const QString& a1, const QString& a2, int senOpt) {
        d->ArtNrCb->setCurrentText(art);
        // Calls the article handler directly after setting the text so the sensor frame and
        // warning follow the choice, as `sensorAndArticleRules` checks.
        d->ArtNrCb_Click();
        // A negative option leaves no sensor configuration chosen, for the rows that must be
        // refused for that reason or for controllers, which have none.
        if (senOpt >= 0) {
            d->SenOpt[size_t(senOpt)]->click();
        } else {
            for (QRadioButton* o : d->SenOpt) {
                // An auto-exclusive button cannot be unchecked by `setChecked(false)` while it is
                // checked, so exclusivity is lifted around the reset.
                o->setAutoExclusive(false);
                o->setChecked(false);
                o->setAutoExclusive(true);
            }
        }
        d->Adr_Txt1->setText(a1);
        // Option 1 (double sensor) disables the second address and sets it to "-", so it is only
        // written while enabled.
        if (d->Adr_Txt2->isEnabled()) d->Adr_Txt2->setText(a2);
    }

private slots:
    void init() {
        ordner = std::make_unique<TempProgramFolder>();
        LnGrenzen = lnTestGrenzen();
        LnEmpfangZuruecksetzen();
        setzeComm1(std::make_unique<SerialPort>());
        LocoNetInterface = USBInterface = true;
        // Deleting the old instance before `zeigen` keeps one test's field values and progress
        // from leaking into the next.
        delete Zid_Init::instanz();
        Zid_Init::zeigen();
        d = Zid_Init::instanz();
        // Visibility checks later in the tests are only meaningful once the window is actually
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(d));
    }
    void cleanup() {
        delete d;
        Comm1().schliessen();
        setzeComm1(nullptr);
        sim.reset();
        // Every path through the dialog, including failures and No, must release the bus it took.
        QVERIFY(!BusBelegt());
    }

    void startsAsLoaded() {
        QCOMPARE(d->windowTitle(), QStringLiteral("Modul initialisieren"));
        QCOMPARE(d->ArtNrCb->count(), 7);
        QCOMPARE(d->ArtNrCb->itemText(0), QStringLiteral("4499"));
        QCOMPARE(d->ArtNrCb->itemText(6), QStringLiteral("45390"));
        QCOMPARE(d->ArtNrCb->currentText(), QStringLiteral("45270"));
        QCOMPARE(d->Adr_Txt1->text(), QStringLiteral("-"));
        QCOMPARE(d->Adr_Txt2->text(), QStringLiteral("-"));
        QCOMPARE(d->ProzTxt->text(), QStringLiteral("0%"));
        // At 0% the progress bar keeps a small fixed width; the full bar matches `ProzHinterg`
        // instead.
        QCOMPARE(d->ProzBalken->width(), 10);
        QVERIFY(d->SensorFrame->isVisible());
        QCOMPARE(d->OK_But->text(), QStringLiteral("Start"));
        QCOMPARE(d->Abbruch_Cmd->text(), QStringLiteral("abbrechen"));
    }

    // The double sensor greys the second address; a universal controller
    // has no sensor inputs and its own warning.
    void sensorAndArticleRules() {
        d->Adr_Txt2->setText(QStringLiteral("12"));
        // Choosing the double sensor discards the "12" typed before and greys both the field and
        // its label.
        d->SenOpt[1]->click();
        QCOMPARE(d->Adr_Txt2->text(), QStringLiteral("-"));
        QVERIFY(!d->Adr_Txt2->isEnabled());
        QVERIFY(!d->Label3->isEnabled());
        d->SenOpt[0]->click();
        QVERIFY(d->Adr_Txt2->isEnabled());
        QVERIFY(d->Label3->isEnabled());
        // 45390 is a universal controller: the sensor frame hides and the warning names the
        // controller instead of ZIDO/QUENDO.
        d->ArtNrCb->setCurrentText(QStringLiteral("45390"));
        d->ArtNrCb_Click();
        QVERIFY(!d->SensorFrame->isVisible());
        QCOMPARE(
            d->Label4->text(),
            QStringLiteral("Achtung: Es darf nur eine Universalsteuerung mit dem LocoNet verbunden sein!"));
        d->ArtNrCb->setCurrentText(QStringLiteral("4499"));
        d->ArtNrCb_Click();
        QVERIFY(d->SensorFrame->isVisible());
        QCOMPARE(d->Label4->text(),
                 QStringLiteral(
                     "Achtung: Es darf nur ein ZIDO oder QUENDO Modul mit dem LocoNet verbunden sein!"));
    }

    // Wrong input gets its message and the dialog stays; right input gets
    // the question, and No closes the dialog without a message on the bus.
    void inputIsChecked_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("a1");
        QTest::addColumn<QString>("a2");
        QTest::addColumn<int>("senOpt");
        // `richtig` true means the input passes the check and the one-module question follows;
        // false means the error box.
        QTest::addColumn<bool>("richtig");
        // Module addresses run from 1 to 4095: 0, 4096 and "-" are refused, while 1 and 4095 pass.
        QTest::newRow("address 0") << "45270"
                                   << "0"
                                   << "" << 1 << false;
        QTest::newRow("address 4096") << "45270"
                                      << "4096"
                                      << "" << 1 << false;
        QTest::newRow("address -") << "45270"
                                   << "-"
                                   << "" << 1 << false;
        QTest::newRow("address 1") << "45270"
                                   << "1"
                                   << "" << 1 << true;
        QTest::newRow("address 4095") << "4499"
                                      << "4095"
                                      << "" << 1 << true;
        QTest::newRow("no sensor option") << "45270"
                                          << "5"
                                          << "" << -1 << false;
        // Two single sensors need a second address in the same range, so "-" and 4096 fail and 5
        // passes.
        QTest::newRow("two sensors without address 2") << "45270"
                                                       << "5"
                                                       << "-" << 0 << false;
        QTest::newRow("two sensors, address 2 4096") << "45280"
                                                     << "5"
                                                     << "4096" << 0 << false;
        QTest::newRow("two sensors, address 2 5") << "45280"
                                                  << "5"
                                                  << "5" << 0 << true;
        // A controller's address is what the plan's address dialog takes:
        // four digits, "-" for 0, no range of the receivers.
        QTest::newRow("controller without address") << "45380"
                                                    << "-"
                                                    << "" << -1 << true;
        QTest::newRow("controller 4096") << "45390"
                                         << "4096"
                                         << "" << -1 << true;
        QTest::newRow("controller 5000") << "45380"
                                         << "5000"
                                         << "" << -1 << true;
        QTest::newRow("controller 9999") << "45390"
                                         << "9999"
                                         << "" << -1 << true;
        QTest::newRow("controller 10000") << "45380"
                                          << "10000"
                                          << "" << -1 << false;
        // Forty digits lie far beyond 9999 and beyond any integer parse, and must still be
        // refused.
        QTest::newRow("controller 40 digits")
            << "45380" << QString(40, QLatin1Char('7')) << "" << -1 << false;
        QTest::newRow("controller 9") << "45380"
                                      << "9"
                                      << "" << -1 << true;
    }
    void inputIsChecked() {
        QFETCH(QString, art);
        QFETCH(QString, a1);
        QFETCH(QString, a2);
        QFETCH(int, senOpt);
        QFETCH(bool, richtig);
        // A module is present so that a message sent by mistake would show in `gesendet()`.
        starte(4527);
        eingeben(art, a1, a2, senOpt);
        // The single scripted answer is No to the question for valid input and OK to the error box
        // otherwise.
        ScriptedMsgBox boxen({richtig ? vbNo : vbOK});
        d->OK_But->click();
        QCOMPARE(boxen.shown().size(), 1);
        if (richtig) {
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Achtung!"));
            QCOMPARE(boxen.shown()[0].text,
                     QStringLiteral("Haben Sie nur ein Modul an LocoNet angeschlossen"));
        } else {
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Fehler"));
            QCOMPARE(boxen.shown()[0].text,
                     QStringLiteral("Moduladresse1, Moduladresse2 oder Konfiguration der Sensoreingänge\r"
                                    "nicht oder nicht richtig eingestellt! Bitte ändern!"));
            // A refused entry stays in the field for the user to correct.
            QCOMPARE(d->Adr_Txt1->text(), a1);
        }
        // Only valid input answered No closes the dialog; refused input leaves it open.
        QCOMPARE(d->isVisible(), !richtig);
        // In both cases the port is never opened and no message reaches the bus.
        QVERIFY(!Comm1().istOffen());
        QCOMPARE(gesendet(), size_t(0));
    }

    // The new address, second address and sensor configuration written, the
    // rest cleared; the software version left alone.
    void initialisesTheModule_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("a2");
        QTest::addColumn<int>("senOpt");
        QTest::addColumn<int>("lncv1");
        QTest::addColumn<int>("lncv2");
        QTest::newRow("double sensor") << "45270" << 4527 << "" << 1 << 0 << 0;
        // Two single sensors write the second address into LNCV 1 (5) and 1 into LNCV 2; the
        // double sensor writes 0 into both.
        QTest::newRow("two single sensors") << "45270" << 4527 << "5" << 0 << 5 << 1;
        QTest::newRow("4499 keeps its code") << "4499" << 4499 << "" << 1 << 0 << 0;
    }
    void initialisesTheModule() {
        QFETCH(QString, art);
        QFETCH(int, code);
        QFETCH(QString, a2);
        QFETCH(int, senOpt);
        QFETCH(int, lncv1);
        QFETCH(int, lncv2);
        // The module code is the article number without its last digit, for example 45270 gives
        // 4527, while 4499 is used as it stands.
        starte(uint16_t(code));
        eingeben(art, QStringLiteral("77"), a2, senOpt);
        ScriptedMsgBox boxen({vbYes});
        d->OK_But->click();
        const auto l = lncv();
        QCOMPARE(l[0], uint16_t(77));
        QCOMPARE(l[1], uint16_t(lncv1));
        QCOMPARE(l[2], uint16_t(lncv2));
        // LNCV 15 ends at 1, and LNCV 16 keeps the starting 0x33, unlike LNCVs 3 to 127, which are
        // cleared.
        QCOMPARE(l[15], uint16_t(1));
        QCOMPARE(l[16], uint16_t(0x33));
        for (int n = 3; n <= 127; ++n)
            if (n != 15 && n != 16) QVERIFY2(l[size_t(n)] == 0, qPrintable(QString::number(n)));
        QVERIFY(!d->isVisible());
        // Buttons disabled during programming must be enabled again before the dialog closes.
        QVERIFY(d->OK_But->isEnabled());
        QVERIFY(d->Abbruch_Cmd->isEnabled());
        QCOMPARE(d->ProzTxt->text(), QStringLiteral("100%"));
        QCOMPARE(d->ProzBalken->width(), d->ProzHinterg->width());
        // Kept between uses: the next opening starts the progress afresh.
        Zid_Init::zeigen();
        QCOMPARE(d->ProzTxt->text(), QStringLiteral("0%"));
        QCOMPARE(d->Adr_Txt1->text(), QStringLiteral("77"));
    }

    void initialisesAController_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("adr");
        QTest::addColumn<int>("lncv0");
        QTest::newRow("9") << "45380"
                           << "9" << 9;
        QTest::newRow("5000, beyond the receivers' range") << "45380"
                                                           << "5000" << 5000;
        QTest::newRow("9999") << "45390"
                              << "9999" << 9999;
    }
    void initialisesAController() {
        QFETCH(QString, art);
        QFETCH(QString, adr);
        QFETCH(int, lncv0);
        // For example 45380 gives module code 4538. Controllers get 460 LNCVs, so LNCV 0 can hold
        // addresses up to 9999.
        starte(uint16_t(art.toInt() / 10), 460);
        eingeben(art, adr, QString(), -1);
        ScriptedMsgBox boxen({vbYes});
        d->OK_But->click();
        // Only the one-module question appears; success shows no end message for a controller.
        QCOMPARE(boxen.shown().size(), 1);
        const auto l = lncv();
        QCOMPARE(l[0], uint16_t(lncv0));
        // LNCV 1 becomes 1 and LNCV 2 keeps 0x33, so only LNCVs 0 and 1 are written here.
        QCOMPARE(l[1], uint16_t(1));
        QCOMPARE(l[2], uint16_t(0x33));
        QVERIFY(!d->isVisible());
    }

    // A failed session ends with the end message, closes the dialog with its
    // buttons enabled and names the cause; a refused LNCV 15 counts as well
    // (the module below takes LNCVs 0 and 1 only).
    void failuresAreReported_data() {
        QTest::addColumn<bool>("modulDa");
        QTest::addColumn<int>("anzahl"); // LNCVs the module takes
        QTest::addColumn<QString>("ursache");
        QTest::newRow("no module") << false << 128 << "Modul reagiert nicht";
        // With two LNCVs the module refuses LNCV 2, the first write beyond them; LNCV 15 would be
        // refused as well.
        QTest::newRow("LNCV 2 and 15 refused") << true << 2 << "Programmierung des Wertes gescheitert";
    }

    // A module that refuses its second address or sensor configuration gets
    // everything else; the end message names what it refused.
    void refusedSecondAddressIsNamed_data() {
        QTest::addColumn<QList<int>>("abgelehnt");
        QTest::addColumn<QString>("text");
        QTest::newRow("LNCV 1") << QList<int>{1}
                                << "Das Modul wurde initialisiert, hat aber LNCV 1 nicht übernommen.";
        QTest::newRow("LNCV 2") << QList<int>{2}
                                << "Das Modul wurde initialisiert, hat aber LNCV 2 nicht übernommen.";
        QTest::newRow("both")
            << QList<int>{1, 2}
            << "Das Modul wurde initialisiert, hat aber LNCV 1 und LNCV 2 nicht übernommen.";
    }
    void refusedSecondAddressIsNamed() {
        QFETCH(QList<int>, abgelehnt);
        QFETCH(QString, text);
        starte(4527);
        sim->mitBus([&](lnsim::Bus& b) {
            // Each LNCV listed is refused by the simulated module while every other write
            // succeeds.
            for (int n : abgelehnt)
                b.stoerungen().ablehnendeLncvs.push_back(uint16_t(n));
            return 0;
        });
        eingeben(QStringLiteral("45270"), QStringLiteral("77"), QStringLiteral("5"), 0);
        // Yes starts programming; OK acknowledges the end message naming what the module refused.
        ScriptedMsgBox boxen({vbYes, vbOK});
        d->OK_But->click();
        QCOMPARE(boxen.shown().size(), 2);
        QCOMPARE(boxen.shown()[1].text, text);
        QCOMPARE(boxen.shown()[1].titel, QStringLiteral("Modul initialisieren"));
        QVERIFY(!d->isVisible());
        const auto l = lncv();
        QCOMPARE(l[0], uint16_t(77));
        // A refused LNCV keeps its starting 0x33. Accepted ones hold the second address 5 and the
        // value 1.
        QCOMPARE(l[1], uint16_t(abgelehnt.contains(1) ? 0x33 : 5));
        QCOMPARE(l[2], uint16_t(abgelehnt.contains(2) ? 0x33 : 1));
        QCOMPARE(l[15], uint16_t(1));
        for (int n = 3; n <= 127; ++n)
            if (n != 15 && n != 16) QVERIFY2(l[size_t(n)] == 0, qPrintable(QString::number(n)));
        QCOMPARE(d->ProzTxt->text(), QStringLiteral("100%"));
    }
    void failuresAreReported() {
        QFETCH(bool, modulDa);
        QFETCH(int, anzahl);
        QFETCH(QString, ursache);
        starte(4527, size_t(anzahl), modulDa);
        // Set before the click, since the session's waits depend on it.
        antwortKommt(modulDa); // a refused write is an answer
        eingeben(QStringLiteral("45270"), QStringLiteral("77"), QString(), 1);
        ScriptedMsgBox boxen({vbYes, vbOK});
        d->OK_But->click();
        QCOMPARE(boxen.shown().size(), 2);
        // The end message is "Fehler:" and a carriage return followed by the cause from the data
        // row.
        QCOMPARE(boxen.shown()[1].text, QStringLiteral("Fehler:\r") + ursache);
        QVERIFY(!d->isVisible());
        QVERIFY(d->OK_But->isEnabled());
        QVERIFY(d->Abbruch_Cmd->isEnabled());
        // Counts opcode 0xE5 messages, which end the session. Exactly one must follow the failure
        // whether or not a module answered.
        const auto enden = [this] {
            return sim->mitBus([](lnsim::Bus& b) {
                int n = 0;
                for (const auto& m : b.meldungen())
                    n += m[0] == 0xE5;
                return n;
            });
        };
        // The simulator takes the last message from the line a moment later.
        QTRY_COMPARE(enden(), 1);
        // LNCV 1 received its 0 before LNCV 2 was refused, so the module's state after the failure
        // can be checked.
        if (modulDa) QCOMPARE(lncv()[1], uint16_t(0)); // written before the refusal
    }

    // While another exchange holds the bus the dialog cannot start.
    void startDisabledWhileTheBusIsBusy() {
        {
            // The Start button follows the bus state directly: disabled while the lock lives and
            // enabled again once it leaves scope.
            BusSperre laufend;
            QVERIFY(!d->OK_But->isEnabled());
        }
        QVERIFY(d->OK_But->isEnabled());
    }

    // The prompt: its caption by the command, each button's answer, and the
    // frame's close as "Abbruch" so no caller is left waiting.
    void failurePrompt_data() {
        QTest::addColumn<int>("idx");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<int>("knopf"); // -1 close by the frame
        // `tag` is the value the prompt stores in `PultFehlMeldungTag`: the index of the button
        // pressed, or 2 when closed by the frame.
        QTest::addColumn<int>("tag");
        // Indices 1 and 2 have their own captions; 3 and 4 show "-".
        QTest::newRow("all, again") << 1 << "alle Module programmieren" << 0 << 0;
        QTest::newRow("one, next") << 2 << "ein Module programmieren" << 1 << 1;
        QTest::newRow("routes, stop") << 3 << "-" << 2 << 2;
        QTest::newRow("closed by its frame") << 4 << "-" << -1 << 2;
    }
    void failurePrompt() {
        QFETCH(int, idx);
        QFETCH(QString, titel);
        QFETCH(int, knopf);
        QFETCH(int, tag);
        // Starting at -1 means a prompt that never sets the tag fails the comparison.
        PultFehlMeldungTag = -1;
        PultFehlMeldung_Form::zeigen(idx);
        PultFehlMeldung_Form* f = PultFehlMeldung_Form::instanz();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QCOMPARE(f->windowTitle(), titel);
        QCOMPARE(f->EXIT_But[0]->text(), QStringLiteral("nochmal"));
        QCOMPARE(f->EXIT_But[1]->text(), QStringLiteral("nächstes"));
        QCOMPARE(f->EXIT_But[2]->text(), QStringLiteral("Abbruch"));
        if (knopf >= 0)
            f->EXIT_But[size_t(knopf)]->click();
        else
            f->close();
        QCOMPARE(PultFehlMeldungTag, tag);
        QVERIFY(!f->isVisible());
    }
};

QTEST_MAIN(TestZidInit)
#include "test_zid_init.moc"
