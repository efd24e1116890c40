// The function assignment keeps the module, station and track it started
// with, whatever the user does meanwhile in the windows that stay usable:
// the station dialog's configure buttons, plan clicks and the menu change
// nothing while an assignment is open, and a station dialog reopened or
// set to another station during a pick does not move the link. The station
// dialog itself keeps the station chosen in its list through an assignment
// that a plan click opens for another station.
#include "app/forms/mainwin.h"
#include "automation/lncvlayout.h"
#include "automation/zidokonfig.h"
#include "base/betriebsarten.h"
#include "base/dlgprotokoll.h"
#include "base/elementarten.h"
#include "base/globals.h"
#include "plan/editor.h"
#include "stations/bhf.h"
#include "stations/forms/gleisausw.h"
#include "stations/forms/zidbahnhof.h"
#include "support/ablauf.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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
        // The modules hold what the station writes, as after its OK.
        Set_bhf(1);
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

    // "Nord" is chosen in the station dialog; a plan click opens the track
    // dialog of "Süd", which is cancelled. The dialog still shows Nord with
    // Nord's track count, and each of its buttons and boxes acts on Nord;
    // Süd stays as it was.
    void stationDialogKeepsItsStation_data() {
        QTest::addColumn<QString>("knopf");  // the button or box the user clicks then
        QTest::addColumn<QString>("dialog"); // the window it opens, for Nord
        QTest::newRow("OK") << "OK_But" << QString();
        QTest::newRow("Bahnhof löschen") << "ClrBhf_But" << QString();
        QTest::newRow("Gleis löschen") << "ClrGleis_But" << QString();
        QTest::newRow("Einfahrstman. unticked") << "EinfahrChk" << QString();
        QTest::newRow("Umfahrgleis unticked") << "UmfahrChk" << QString();
        QTest::newRow("Gleis konfigurieren") << "Ausw_But(2)"
                                             << "Zid_Bahnhofsgleis";
        QTest::newRow("Einfahrmanager konfigurieren") << "Ausw_But(0)"
                                                      << "Zid_Blockstrecke";
        QTest::newRow("Umfahrgleis konfigurieren") << "Ausw_But(3)"
                                                   << "Zid_Umfahrgleis";
        QTest::newRow("neues Gleis") << "NewGl_But"
                                     << "Zid_Bahnhofsgleis";
    }
    void stationDialogKeepsItsStation() {
        QFETCH(QString, knopf);
        QFETCH(QString, dialog);
        const bool neuesGleis = knopf == QLatin1String("NewGl_But");
        stationNord();
        XY[8][6].LNCV[0] = 20;
        setze(4, 4, ElementEmpfaengerErster, Artikel45160).LNCV[0] = 30; // free for a new track
        for (int t : {1, 2}) {
            XYZelle& z = setze(11 + t, 8, ElementEmpfaengerErster, Artikel45160);
            z.LNCV[0] = int16_t(40 + t);
            z.BETR = FktBhfGleisModul;
            z.BhfIDX = 2;
            z.GleisIDX = int16_t(t);
            Bhf[2].GleisX[size_t(t)] = int16_t(11 + t);
            Bhf[2].GleisY[size_t(t)] = 8;
        }
        Bhf[2].GleisAnz = 2;
        Bhf_Anz = 2;
        Zid_Bahnhof* d = stationsdialog(QStringLiteral("Nord"));
        QVERIFY(d);

        QString suedTitel;
        Ablauf plan({wennSichtbar("Zid_Bahnhofsgleis", [&] {
            suedTitel = fenster("Zid_Bahnhofsgleis")->windowTitle();
            kind<QPushButton>("Zid_Bahnhofsgleis", QStringLiteral("Abbruch_But"))->click();
        })});
        klick(12, 8);
        QVERIFY(plan.fertig());
        QCOMPARE(suedTitel, QStringLiteral("Bahnhofsgleis: 1 - Süd - Position: 12, 8"));
        QTRY_VERIFY(d->isVisible());
        QCOMPARE(d->BhfNameCombo->currentText(), QStringLiteral("Nord"));
        QCOMPARE(d->GlAnzTxt->text(), QStringLiteral("1"));
        const BhfSatz sued = Bhf[2];
        const auto suedLncv = XY[12][8].LNCV;

        ScriptedMsgBox boxen(knopf.startsWith(QLatin1String("Clr")) ? QList<int>{vbYes} : QList<int>{});
        // Whatever window comes up (a pick prompt too, unless a new track
        // asks for one) is noted and cancelled.
        QString geoeffnet, titel;
        QList<const char*> dialoge{"Zid_Bahnhofsgleis", "Zid_Blockstrecke", "Zid_Umfahrgleis"};
        if (!neuesGleis) dialoge << "Zid_Frage";
        auto offen = [&dialoge]() -> QWidget* {
            for (const char* n : dialoge)
                if (QWidget* f = fenster(n)) return f;
            return nullptr;
        };
        Ablauf abbrechen({wenn([&] { return offen() != nullptr; },
                               [&] {
                                   QWidget* f = offen();
                                   geoeffnet = f->objectName();
                                   titel = f->windowTitle();
                                   if (auto* b = f->findChild<QPushButton*>(QStringLiteral("Abbruch_But")))
                                       b->click();
                                   else
                                       f->close();
                               })});
        // A new track: its number chosen, then its module picked.
        QList<Ablauf::Schritt> schritte;
        if (neuesGleis)
            schritte << wennSichtbar("GleisAusw", [&] {
                auto* g = qobject_cast<GleisAusw*>(fenster("GleisAusw"));
                g->GleisNrOpt[2]->setChecked(true);
                spaeter([g] { g->OK_But->click(); });
            }) << wennSichtbar("Zid_Frage", [&] { klick(4, 4); });
        Ablauf neu(schritte);
        if (knopf == QLatin1String("UmfahrChk")) Bhf[1].UmfVirtAdr = 4000; // the bypass is set up
        d->findChild<QAbstractButton*>(knopf)->click();
        QTRY_VERIFY(neu.fertig());
        if (!dialog.isEmpty()) {
            QTRY_VERIFY(abbrechen.fertig());
            QVERIFY2(titel.contains(QStringLiteral(" Nord ")), qPrintable(titel));
        }
        QCOMPARE(geoeffnet, dialog);

        // Süd keeps everything; its entry and exit flags stay 0.
        QCOMPARE(Bhf[2].Name, sued.Name);
        QCOMPARE(Bhf[2].EinfBenutzen, int16_t(0));
        QCOMPARE(Bhf[2].AusfBenutzen, int16_t(0));
        QCOMPARE(Bhf[2].UmfVirtAdr, sued.UmfVirtAdr);
        QCOMPARE(Bhf[2].GleisAnz, int16_t(2));
        QVERIFY(Bhf[2].GleisX == sued.GleisX && Bhf[2].GleisY == sued.GleisY);
        QVERIFY(XY[12][8].LNCV == suedLncv);
        QCOMPARE(XY[12][8].BhfIDX, int16_t(2));
        // What the button did, it did to Nord.
        if (knopf == QLatin1String("OK_But")) {
            QVERIFY(!d->isVisible());
            QCOMPARE(Bhf[1].GleisAnz, int16_t(1));
            QCOMPARE(int(XY[7][2].LNCV[30]), 20); // Set_bhf ran for Nord: track 2 in both managers
            QCOMPARE(int(XY[9][2].LNCV[30]), 20);
        } else if (knopf == QLatin1String("ClrBhf_But")) {
            QVERIFY(Bhf[1].Name.isEmpty());
            QCOMPARE(d->BhfNameCombo->count(), 1);
            QCOMPARE(d->BhfNameCombo->itemText(0), QStringLiteral("Süd"));
        } else if (knopf == QLatin1String("ClrGleis_But")) {
            QCOMPARE(Bhf[1].GleisX[2], int16_t(0));
            QCOMPARE(d->GlAnzTxt->text(), QStringLiteral("0"));
        } else if (knopf == QLatin1String("EinfahrChk")) {
            QCOMPARE(Bhf[1].EinfX, int16_t(0));
        } else if (knopf == QLatin1String("UmfahrChk")) {
            QCOMPARE(Bhf[1].UmfVirtAdr, int16_t(0));
        } else if (knopf == QLatin1String("Ausw_But(3)")) {
            QCOMPARE(Bhf[1].UmfVirtAdr, int16_t(4094));
        } else if (neuesGleis) {
            QCOMPARE(Bhf[1].GleisX[3], int16_t(4));
            QCOMPARE(XY[4][4].BhfIDX, int16_t(1));
            QCOMPARE(d->GlAnzTxt->text(), QStringLiteral("2"));
        }
        QCOMPARE(boxen.unexpected(), 0);
    }
};

QTEST_MAIN(TestFensterbindung)
#include "test_fensterbindung.moc"
