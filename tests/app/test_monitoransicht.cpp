// The live plan of view 4 as a user sees it: the main window against the
// simulated layout on a pseudo-terminal. Entering the view asks the layout
// for its states; the plan follows switch requests and receiver reports;
// a left click switches and the picture follows the request from the bus;
// a right click opens the display options.

#include "support/lnwarten.h"
#include "support/simfenster.h"

#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/forms/frmhelp.h"
#include "base/notifier.h"
#include "lnsim/pty.h"
#include "lnsim/zubehoer.h"
#include "loconet/busbelegung.h"
#include "loconet/forms/frmmonitor.h"
#include "loconet/forms/tauschform.h"
#include "loconet/livebild.h"
#include "loconet/liveview.h"
#include "loconet/lngrenzen.h"
#include "plan/gridstate.h"
#include "support/ablauf.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {
QString bild(int x, int y) {
    return QFileInfo(Mon().cell(y, x).picture).fileName();
}
QString text(int x, int y) {
    return Mon().cell(y, x).text;
}
std::string hexVon(const lnsim::Bytes& b) {
    return lnsim::hex(b);
}
} // namespace

class TestMonitorAnsicht : public QObject, MitSimHauptfenster {
    Q_OBJECT

    XYZelle& setze(int x, int y, int art, int adr1 = 0, int adr2 = 0, int adr3 = 0) {
        return setzeMitAdressen(x, y, art, adr1, adr2, adr3);
    }
    void empfaenger(int x, int y, int art, int adr) {
        XYZelle& z = setze(x, y, art);
        z.ArtNr = Artikel45260;
        z.LNCV[0] = int16_t(adr);
        SetzeText(x, y);
    }
    // A turnout (5), a double slip (6/7), a signal (8/9), a main signal
    // (10) and two receivers (12, 13).
    void planAufbauen() {
        setze(2, 2, 101, 5);
        setze(4, 2, 201, 6, 7);
        setze(6, 2, 511, 8, 9);
        setze(8, 2, 502, 10);
        setze(3, 2, 1);
        setze(5, 2, 1);
        setze(7, 2, 1);
        empfaenger(2, 4, ElementEmpfaengerErster, 12);
        empfaenger(4, 4, ElementEmpfaengerErster + 2, 13);
        Geaendert = 0;
    }
    // What the layout holds before the program asks: accessory 5 and 6
    // green, receiver 12 last reported train 4711.
    static void anlageVorher(lnsim::Bus& b) {
        b.mitgehoert(lnsim::weicheMeldung(5, 1, true));
        b.mitgehoert(lnsim::weicheMeldung(6, 1, true));
        b.mitgehoert(lnsim::zugMeldung(12, 4711, 0));
    }
    // Puts a message on the bus as another device would.
    void sende(const char* befehl) {
        const auto m = lnsim::befehl(befehl);
        QVERIFY(m);
        for (const auto& b : *m) {
            sim->mitBus([&](lnsim::Bus& bus) {
                bus.mitgehoert(b);
                return 0;
            });
            sim->sende(b);
        }
    }
    QPoint mitte(int x, int y) const { return w->Mon->zellRechteck(y, x).center(); }
    void monKlick(int x, int y, Qt::MouseButton knopf = Qt::LeftButton) {
        QTest::mouseClick(w->Mon->viewport(), knopf, Qt::NoModifier, mitte(x, y));
    }
    void ansicht(int i) { w->EditMode[size_t(i)]->trigger(); }
    std::vector<lnsim::Bytes> busMeldungen() {
        return sim->mitBus([](lnsim::Bus& b) { return b.meldungen(); });
    }

private slots:
    void init() {
        LnGrenzwerte grenzen = lnTestGrenzen();
        grenzen.magVersuche = 3;
        grenzen.magPauseMs = 50;
        QVERIFY(simFensterAuf(grenzen));
    }
    void cleanup() {
        if (w) ansicht(1);
        if (auto* h = frmHelp::instanz()) delete h;
        delete frmMonitor::instanz();
        simFensterZu();
    }

    // Entering the view asks every mapped accessory, ascending, then every
    // mapped receiver; the answers show at once.
    void enteringTheViewShowsTheLayoutsStates() {
        simStarten(anlageVorher);
        planAufbauen();
        ansicht(4);
        QVERIFY(w->Mon->isVisible());
        QCOMPARE(bild(2, 2), QStringLiteral("mon101_g.bmp"));
        QCOMPARE(bild(4, 2), QStringLiteral("mon201_gr.bmp"));
        QCOMPARE(bild(6, 2), QStringLiteral("mon511_r.bmp"));
        QCOMPARE(bild(3, 2), QStringLiteral("mon1.bmp"));
        QTRY_COMPARE(text(2, 4), QStringLiteral("4711"));
        QCOMPARE(Mon().cell(4, 2).foreColor, QColor(255, 0, 0));
        QVERIFY(Mon().cell(4, 2).fontBold);
        QCOMPARE(text(4, 4), QStringLiteral("-"));
        QVERIFY(!BusBelegt());

        QStringList abfragen;
        for (const auto& m : busMeldungen())
            if (m[0] == 0xBC || m[0] == 0xE4) abfragen << QString::fromStdString(hexVon(m));
        auto q = [](std::initializer_list<uint8_t> b) {
            return QString::fromStdString(hexVon(lnsim::mitPruefsumme(lnsim::Bytes(b))));
        };
        QCOMPARE(abfragen, (QStringList{q({0xBC, 0x04, 0x00}), q({0xBC, 0x05, 0x00}), q({0xBC, 0x06, 0x00}),
                                        q({0xBC, 0x07, 0x00}), q({0xBC, 0x08, 0x00}), q({0xBC, 0x09, 0x00}),
                                        q({0xE4, 0x08, 0x01, 0x20, 0x0C, 0x00, 0x00}),
                                        q({0xE4, 0x08, 0x01, 0x20, 0x0D, 0x00, 0x00})}));
    }

    // The start-up queries hold the bus, so nothing else may start on it, but
    // the user may leave the view meanwhile: unanswered, they take seconds an
    // accessory.
    void viewMenuStaysUsableWhileTheQueriesRun() {
        simStarten(anlageVorher);
        planAufbauen();
        bool belegt = false, ansichtFrei = false, auslesenFrei = true;
        QTimer::singleShot(0, w, [&] {
            belegt = BusBelegt();
            ansichtFrei = MainWin::menuAktiv(w->EditModusMenu);
            auslesenFrei = MainWin::menuAktiv(w->AuslHauptMenu);
        });
        ansicht(4);
        QVERIFY(belegt);
        QVERIFY(ansichtFrei);
        QVERIFY(!auslesenFrei);
        QVERIFY(!BusBelegt());
        QVERIFY(MainWin::menuAktiv(w->AuslHauptMenu));
    }

    // Afterwards the plan follows what other devices put on the bus.
    void followsSwitchRequestsAndReceiverReports() {
        simStarten([](lnsim::Bus&) {});
        planAufbauen();
        ansicht(4);
        QCOMPARE(bild(4, 2), QStringLiteral("mon201_rr.bmp"));
        sende("weiche 7 1");
        QTRY_COMPARE(bild(4, 2), QStringLiteral("mon201_rg.bmp"));
        sende("weiche 8 1");
        QTRY_COMPARE(bild(6, 2), QStringLiteral("mon511_gr.bmp"));
        sende("weiche 9 1");
        QTRY_COMPARE(bild(6, 2), QStringLiteral("mon511_gg.bmp"));
        sende("zug 13 815 1");
        QTRY_COMPARE(text(4, 4), QStringLiteral("815"));
        sende("frei 13");
        QTRY_COMPARE(text(4, 4), QStringLiteral("-"));
        sende("zug 14 99"); // a receiver without a cell
        sende("weiche 100 1");
        sende("zug 12 3");
        QTRY_COMPARE(text(2, 4), QStringLiteral("3"));
        QCOMPARE(text(4, 4), QStringLiteral("-"));
        QCOMPARE(MonMagAdr[100][2], 0);
    }

    // A left click sends the switch request; with an interface that echoes,
    // the request comes back and the picture follows.
    void leftClickSwitchesThroughTheBus() {
        simStarten([](lnsim::Bus&) {});
        planAufbauen();
        ansicht(4);
        monKlick(6, 2); // 511 red/red: next aspect 1, address 8 green
        QTRY_COMPARE(bild(6, 2), QStringLiteral("mon511_gr.bmp"));
        QCOMPARE(sim->mitBus([](lnsim::Bus& b) { return b.weiche(8); }), 1);
        monKlick(6, 2); // aspect 2: 8 red, 9 green
        QTRY_COMPARE(bild(6, 2), QStringLiteral("mon511_rr.bmp"));
        QCOMPARE(sim->mitBus([](lnsim::Bus& b) { return b.weiche(9); }), 1);
        monKlick(8, 2); // main signal 502
        QTRY_COMPARE(bild(8, 2), QStringLiteral("mon502_g.bmp"));
    }

    // Without the echo the picture stays until the request comes back.
    void pictureChangesOnlyWhenTheRequestComesBack() {
        lnsim::Optionen ohneEcho;
        ohneEcho.echo = false;
        sim = std::make_unique<lnsim::PtySimulator>(ohneEcho);
        QVERIFY(sim->starten());
        QVERIFY(alsComPort(*ordner, QString::fromStdString(sim->slavePfad()), 5));
        LocoNetInterface = USBInterface = true;
        planAufbauen();
        ansicht(4);
        monKlick(2, 2);
        QTRY_COMPARE(sim->mitBus([](lnsim::Bus& b) { return b.weiche(5); }), 1);
        QTest::qWait(150);
        QCOMPARE(bild(2, 2), QStringLiteral("mon101_r.bmp"));
        QCOMPARE(MonMagAdr[5][2], 0);
        sim->sende(lnsim::weicheMeldung(5, 1, true));
        QTRY_COMPARE(bild(2, 2), QStringLiteral("mon101_g.bmp"));
    }

    // The right click opens "Anzeigeoptionen" preset from the cell; a
    // second right click meanwhile does nothing; OK swaps the display and
    // marks the project modified.
    void displayOptionsDialog() {
        simStarten(anlageVorher);
        planAufbauen();
        ansicht(4);
        QCOMPARE(bild(4, 2), QStringLiteral("mon201_gr.bmp"));
        Geaendert = 0;
        bool geprueft = false;
        QTimer::singleShot(0, this, [&] {
            TauschForm* f = TauschForm::instanz();
            QVERIFY(f->isVisible());
            QCOMPARE(f->windowTitle(), QStringLiteral("Anzeigeoptionen"));
            QCOMPARE(f->TauschChk1->text(), QStringLiteral("Rot/Grün tauschen für Adresse 1"));
            QCOMPARE(f->TauschChk2->text(), QStringLiteral("Rot/Grün tauschen für Adresse 2"));
            QCOMPARE(f->TauschChk3->text(), QStringLiteral("Adresse 1 und Adresse 2 tauschen"));
            for (QCheckBox* c : {f->TauschChk1, f->TauschChk2, f->TauschChk3}) {
                QVERIFY(c->isEnabled());
                QVERIFY(!c->isChecked());
            }
            QTest::mouseClick(f->TauschChk3, Qt::LeftButton);
            monKlick(2, 2, Qt::RightButton); // a second right click: nothing
            QVERIFY(f->TauschChk3->isChecked());
            QVERIFY(f->TauschChk2->isEnabled());
            monKlick(2, 2); // left clicks still switch: 5 to red
            geprueft = true;
            QTest::mouseClick(f->OK_But, Qt::LeftButton);
        });
        monKlick(4, 2, Qt::RightButton);
        QVERIFY(geprueft);
        QVERIFY(!TauschForm::instanz()->isVisible());
        QCOMPARE(Zelle(4, 2).ADRTAUSCH, int16_t(1));
        QCOMPARE(Zelle(2, 2).STATTAUSCH1, int16_t(0));
        QCOMPARE(Geaendert, int16_t(1));
        QCOMPARE(bild(4, 2), QStringLiteral("mon201_rg.bmp"));
        QTRY_COMPARE(bild(2, 2), QStringLiteral("mon101_r.bmp"));
    }

    // Escape, the window frame, or the dialog hidden by any other way end
    // the dialog without a change.
    void displayOptionsCancelled_data() {
        QTest::addColumn<QString>("wie");
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("Rahmen") << "Rahmen";
        QTest::newRow("hidden") << "versteckt";
    }
    void displayOptionsCancelled() {
        QFETCH(QString, wie);
        simStarten(anlageVorher);
        planAufbauen();
        ansicht(4);
        Geaendert = 0;
        QTimer::singleShot(0, this, [&] {
            TauschForm* f = TauschForm::instanz();
            // A turnout offers only the first option.
            QVERIFY(f->TauschChk1->isEnabled());
            QVERIFY(!f->TauschChk2->isEnabled());
            QVERIFY(!f->TauschChk3->isEnabled());
            f->TauschChk1->setChecked(true);
            if (wie == QLatin1String("Escape"))
                QTest::keyClick(f, Qt::Key_Escape);
            else if (wie == QLatin1String("Rahmen"))
                f->close();
            else
                f->hide();
        });
        monKlick(2, 2, Qt::RightButton);
        QVERIFY(!TauschForm::instanz()->isVisible());
        QCOMPARE(TauschStatus, TauschAbgebrochen);
        QCOMPARE(Zelle(2, 2).STATTAUSCH1, int16_t(0));
        QCOMPARE(Geaendert, int16_t(0));
        QCOMPARE(bild(2, 2), QStringLiteral("mon101_g.bmp"));
        // The next use shows the cell's values again.
        QTimer::singleShot(0, this, [] {
            TauschForm* f = TauschForm::instanz();
            QVERIFY(!f->TauschChk1->isChecked());
            QTest::mouseClick(f->OK_But, Qt::LeftButton);
        });
        monKlick(2, 2, Qt::RightButton);
        QCOMPARE(TauschStatus, TauschOK);
    }

    // F1 in the dialog opens the help at the monitor view's chapter.
    void helpFromTheDialog() {
        simStarten([](lnsim::Bus&) {});
        planAufbauen();
        ansicht(4);
        QTimer::singleShot(0, this, [] {
            TauschForm* f = TauschForm::instanz();
            QTest::keyClick(f, Qt::Key_F1);
            QTest::mouseClick(f->OK_But, Qt::LeftButton);
        });
        monKlick(2, 2, Qt::RightButton);
        QVERIFY(frmHelp::instanz()->isVisible());
        QVERIFY(frmHelp::seitenAdresse().endsWith(QStringLiteral("#Kapitel_5_4")));
    }

    // Leaving and entering the view again draws the plan as it is now.
    void reenteringTakesTheChangedPlan() {
        simStarten(anlageVorher);
        planAufbauen();
        ansicht(4);
        QCOMPARE(bild(2, 2), QStringLiteral("mon101_g.bmp"));
        ansicht(1);
        Zelle(2, 2).ADR1 = 20;
        ansicht(4);
        QCOMPARE(bild(2, 2), QStringLiteral("mon101_r.bmp"));
        QCOMPARE(MonMagAdr[5][0], 0);
        sende("weiche 5 1");
        sende("weiche 20 1");
        QTRY_COMPARE(bild(2, 2), QStringLiteral("mon101_g.bmp"));
        QCOMPARE(MonMagAdr[5][2], 0);
    }

    // Leaving the view while its start-up queries wait on a layout that
    // never answers: the view chosen is the one shown, with its own status
    // lines and no text monitor; the queries stop at the next element, and
    // their progress never overwrites the other view's status line.
    void leavingTheViewStopsItsQueries_data() {
        QTest::addColumn<int>("ziel");
        QTest::addColumn<QString>("zeile1");
        QTest::newRow("plan") << 1 << "Gleisplan editieren";
        QTest::newRow("table") << 3 << "Tabellenmodus";
    }
    void leavingTheViewStopsItsQueries() {
        QFETCH(int, ziel);
        QFETCH(QString, zeile1);
        simStarten([](lnsim::Bus& b) { b.stoerungen().schweigen = true; });
        planAufbauen();
        bool verlassen = false;
        QStringList spaeteZeile2;
        // The listener ends with this test: the views switched back in
        // cleanup must not reach the locals it captures.
        QObject hoerer;
        connect(&notifier(), &Notifier::infoText, &hoerer, [&](int zeile, const QString& t) {
            if (verlassen && zeile == 2) spaeteZeile2 << t;
        });
        Ablauf ablauf(
            {wenn([this] { return w->InfoTxt2->text().contains(QStringLiteral("Magnetartikel 5")); },
                  [&] {
                      ansicht(ziel);
                      verlassen = true;
                  })});
        ansicht(4);
        QVERIFY(ablauf.fertig());
        QCOMPARE(EditModus, ziel);
        QVERIFY(w->EditMode[size_t(ziel)]->isChecked());
        QVERIFY(!w->EditMode[4]->isChecked());
        QVERIFY(w->Pult->isVisible());
        QVERIFY(!w->Mon->isVisible());
        QCOMPARE(w->InfoTxt1->text(), zeile1);
        QVERIFY(!frmMonitor::instanz() || !frmMonitor::instanz()->isVisible());
        QCOMPARE(spaeteZeile2, QStringList());
        QVERIFY(!BusBelegt());
        // Accessory 5 was being asked; none after it, and no receiver.
        QStringList abgefragt;
        for (const auto& m : busMeldungen())
            if (m[0] == 0xBC || m[0] == 0xE4) abgefragt << QString::number(m[0] == 0xBC ? m[1] + 1 : -1);
        abgefragt.removeDuplicates();
        QCOMPARE(abgefragt, QStringList{QStringLiteral("5")});
    }
};

QTEST_MAIN(TestMonitorAnsicht)
#include "test_monitoransicht.moc"
