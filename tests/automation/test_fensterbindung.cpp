// The function assignment keeps the module, station and track it started
// with, whatever the user does meanwhile in the windows that stay usable:
// the station dialog's configure buttons, plan clicks and the menu change
// nothing while an assignment is open, and a station dialog reopened or
// set to another station during a pick does not move the link.
#include "app/forms/mainwin.h"
#include "automation/lncvlayout.h"
#include "automation/zidokonfig.h"
#include "base/betriebsarten.h"
#include "base/dlgprotokoll.h"
#include "base/elementarten.h"
#include "base/globals.h"
#include "plan/editor.h"
#include "stations/bhf.h"
#include "stations/forms/zidbahnhof.h"
#include "support/ablauf.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestFensterbindung : public QObject, MitHauptfenster {
    Q_OBJECT

    // Station 1 "Nord" with entry (7, 2), exit (9, 2) and track 2 at (8, 6),
    // all three in use, bypass ticked but not set up; station 2 "Süd" empty.
    void stationNord() {
        BhfSatz& b = Bhf[1];
        b.Name = QStringLiteral("Nord");
        b.EinfBenutzen = b.AusfBenutzen = b.UmfBenutzen = 1;
        XYZelle& e = setze(7, 2, ElementEmpfaengerErster, Artikel45160);
        e.BETR = FktBhfEinfahrModul;
        e.BhfIDX = 1;
        e.LNCV[LNCV_Betriebscode] = 24;
        e.LNCV[LNCV_SigAdr] = 33;
        b.EinfX = 7;
        b.EinfY = 2;
        XYZelle& a = setze(9, 2, ElementEmpfaengerErster, Artikel45160);
        a.BETR = FktBhfAusfahrModul;
        a.BhfIDX = 1;
        b.AusfX = 9;
        b.AusfY = 2;
        XYZelle& t = setze(8, 6, ElementEmpfaengerErster, Artikel45160);
        t.BETR = FktBhfGleisModul;
        t.BhfIDX = 1;
        t.GleisIDX = 2;
        b.GleisX[2] = 8;
        b.GleisY[2] = 6;
        b.GleisAnz = 1;
        Bhf[2].Name = QStringLiteral("Süd");
    }
    Zid_Bahnhof* stationsdialog(const QString& station) {
        w->KonfMenu[5]->trigger();
        auto* d = qobject_cast<Zid_Bahnhof*>(fenster("Zid_Bahnhof"));
        if (d && !station.isEmpty()) d->BhfNameCombo->setCurrentIndex(d->BhfNameCombo->findText(station));
        return d;
    }

private slots:
    void init() { QVERIFY(fensterAuf()); }
    void cleanup() {
        if (auto* d = Zid_Bahnhof::vorhanden()) d->hide();
        BhfDlgAktiv = false;
        fensterZu();
    }

    // "Aufenthaltsstelle einrichten" open on module A: every other request
    // leaves A the current module and every other cell and station as it
    // was; OK then writes A's stop point into A.
    void secondRequestsChangeNothing_data() {
        QTest::addColumn<int>("weg");
        QTest::newRow("station dialog: entry module") << 0;
        QTest::newRow("station dialog: track module") << 2;
        QTest::newRow("station dialog: bypass") << 3;
        QTest::newRow("plan click on the entry module") << 10;
        QTest::newRow("menu") << 11;
    }
    void secondRequestsChangeNothing() {
        QFETCH(int, weg);
        stationNord();
        XYZelle& a = setze(4, 4, ElementEmpfaengerErster, Artikel45160);
        a.BETR = 2;
        a.BlkZustMeld = 0;
        const XYZelle einfVorher = XY[7][2], gleisVorher = XY[8][6];
        const BhfSatz nordVorher = Bhf[1];
        ScriptedMsgBox boxen;
        bool keinZweites = false, aNochAktuell = false;
        Modul_waehlen(4, 4);
        Ablauf ablauf({wennSichtbar("Zid_Aufenthalt", [&] {
            kind<QLineEdit>("Zid_Aufenthalt", QStringLiteral("SigAdrTxt"))->setText(QStringLiteral("7"));
            if (weg < 10) {
                Zid_Bahnhof* d = stationsdialog(QStringLiteral("Nord"));
                QVERIFY(d);
                QVERIFY(d->Ausw_But[weg]->isEnabled());
                d->Ausw_But[weg]->click();
            } else if (weg == 10) {
                klick(7, 2);
            } else {
                w->KonfMenu[1]->trigger();
            }
            keinZweites = !fenster("Zid_Frage") && !fenster("Zid_Blockstrecke") &&
                          !fenster("Zid_Bahnhofsgleis") && !fenster("Zid_Umfahrgleis") &&
                          fenster("Zid_Aufenthalt");
            aNochAktuell = AktModulX == 4 && AktModulY == 4;
            kind<QPushButton>("Zid_Aufenthalt", QStringLiteral("OK_But"))->click();
        })});
        int16_t f = 2;
        ZidoKonfHook(f, false);
        QVERIFY(ablauf.fertig());
        QVERIFY(keinZweites);
        QVERIFY(aNochAktuell);
        QCOMPARE(boxen.shown().size(), 0);
        QCOMPARE(int(a.LNCV[LNCV_Betriebscode]), 6);
        QCOMPARE(int(a.LNCV[LNCV_SigAdr]), 7);
        QVERIFY(XY[7][2].LNCV == einfVorher.LNCV);
        QCOMPARE(XY[7][2].BETR, einfVorher.BETR);
        QVERIFY(XY[8][6].LNCV == gleisVorher.LNCV);
        QCOMPARE(Bhf[1].UmfVirtAdr, nordVorher.UmfVirtAdr);
        QCOMPARE(Bhf[1].GleisAnz, nordVorher.GleisAnz);
        QCOMPARE(AuswahlElement, int16_t(0));
    }

    // A manager picked from station "Nord" stays Nord's, though the station
    // dialog is opened again (no station chosen) or set to "Süd" during the
    // pick; its dialog shows Nord and its OK writes Nord's manager.
    void pickKeepsItsStation_data() {
        QTest::addColumn<int>("knopf");
        QTest::addColumn<QString>("dazwischen");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("fkt");
        QTest::newRow("entry, dialog reopened") << 0 << QString() << "Zid_Blockstrecke" << 4;
        QTest::newRow("entry, other station chosen") << 0 << "Süd"
                                                     << "Zid_Blockstrecke" << 4;
        QTest::newRow("exit, other station chosen") << 1 << "Süd"
                                                    << "Zid_Ausfahrm" << 5;
    }
    void pickKeepsItsStation() {
        QFETCH(int, knopf);
        QFETCH(QString, dazwischen);
        QFETCH(QString, dialog);
        QFETCH(int, fkt);
        Bhf[1].Name = QStringLiteral("Nord");
        Bhf[1].EinfBenutzen = Bhf[1].AusfBenutzen = 1;
        Bhf[2].Name = QStringLiteral("Süd");
        Bhf[2].EinfBenutzen = Bhf[2].AusfBenutzen = 1;
        XYZelle& m = setze(5, 5, ElementEmpfaengerErster, Artikel45160);
        ScriptedMsgBox boxen;
        const QByteArray name = dialog.toLatin1();
        QString titel;
        Zid_Bahnhof* d = stationsdialog(QStringLiteral("Nord"));
        QVERIFY(d);
        Ablauf ablauf({wennSichtbar("Zid_Frage",
                                    [&] {
                                        stationsdialog(dazwischen);
                                        klick(5, 5);
                                    }),
                       wennSichtbar(name.constData(), [&] {
                           titel = fenster(name.constData())->windowTitle();
                           kind<QPushButton>(name.constData(), QStringLiteral("OK_But"))->click();
                       })});
        spaeter([d, knopf] { d->Ausw_But[knopf]->click(); });
        QTRY_VERIFY(ablauf.fertig());
        QTRY_VERIFY(!fenster(name.constData()));
        QCOMPARE(int(m.BETR), fkt);
        QCOMPARE(m.BhfIDX, int16_t(1));
        QVERIFY2(titel.contains(QStringLiteral("Nord")), qPrintable(titel));
        const BhfSatz& nord = Bhf[1];
        QCOMPARE(knopf == 0 ? nord.EinfX : nord.AusfX, int16_t(5));
        QCOMPARE(knopf == 0 ? nord.EinfY : nord.AusfY, int16_t(5));
        QCOMPARE(Bhf[2].EinfX, int16_t(0));
        QCOMPARE(Bhf[2].AusfX, int16_t(0));
        if (fkt == 4) QCOMPARE(int(m.LNCV[LNCV_Betriebscode]), 24);
    }
};

QTEST_MAIN(TestFensterbindung)
#include "test_fensterbindung.moc"
