// The route import list and the take-over dialog through the route
// manager's source buttons, against the simulated command station and a
// panel product's route file: the lines while loading and after a return
// to the window, the window at rest during a load, the take-over into a
// station slot, and help, Escape and refusals.

#include "support/ablauf.h"
#include "support/lnwarten.h"
#include "support/simfenster.h"

#include "base/codepage.h"
#include "base/globals.h"
#include "lnsim/pty.h"
#include "loconet/busbelegung.h"
#include "routes/forms/fastredit.h"
#include "routes/forms/fsload.h"
#include "routes/forms/fsuebernehmen.h"
#include "routes/fs.h"
#include "routes/ovfsdaten.h"
#include "stations/bhf.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

class TestFSImportFenster : public QObject, MitSimHauptfenster {
    Q_OBJECT

    FSLoadForm* liste = nullptr;

    QStringList zeilen(QListWidget* l) const {
        QStringList z;
        for (int i = 0; i < l->count(); ++i)
            z << l->item(i)->text();
        return z;
    }
    // Opens the import list of source button `knopf` from the route manager.
    void importOeffnen(int knopf) {
        w->findChild<QAction*>(QStringLiteral("KonfMenu(10)"))->trigger();
        FaStrEditForm::instanz()->FS_But[knopf]->click();
        liste = FSLoadForm::instanz();
        QVERIFY(liste->isVisible());
    }
    void starte() {
        simStarten([](lnsim::Bus& b) {
            b.fahrstrassenZentrale(12345);
            b.vl1()[4][0] = 0x8000 | 12; // route 5: 12 grün, 13 rot
            b.vl1()[4][1] = 13;
            b.vl2()->lncv[155] = 3508; // route 7: trigger, 12 grün, 5 s
            b.vl2()->lncv[156] = 121;
            b.vl2()->lncv[157] = 105;
        });
    }
    void waehle(QListWidget* l, const QString& text) {
        const auto treffer = l->findItems(text, Qt::MatchExactly);
        QCOMPARE(treffer.size(), 1);
        l->setCurrentItem(treffer.first());
    }
    // Loads with "Laden" and notes, during the load, whether the window rests.
    void laden(bool& ruhig) {
        ruhig = false;
        QTimer::singleShot(0, liste, [this, &ruhig] {
            ruhig = !liste->LoadBut->isEnabled() && !liste->UebernBut->isEnabled() &&
                    !liste->OK_But->isEnabled() && BusBelegt();
        });
        liste->LoadBut->click();
    }

private slots:
    void init() {
        QVERIFY(simFensterAuf(lnTestGrenzen()));
        VLSeriennr = 0;
        Bhf[1].Name = QStringLiteral("Nord");
        Bhf[1].EinfBenutzen = 1;
        Bhf[1].GleisX[2] = 12;
        Bhf[1].GleisY[2] = 7;
        Geaendert = 0;
    }
    void cleanup() {
        if (FSUebernehmenForm* u = FSUebernehmenForm::instanz()) u->hide();
        if (liste) liste->hide();
        liste = nullptr;
        simFensterZu();
        VLSeriennr = 0;
    }

    void firstGenerationFromTheCommandStation() {
        starte();
        ScriptedMsgBox keine;
        importOeffnen(0);
        QCOMPARE(liste->windowTitle(), QStringLiteral("Velunor 1 - Fahrstraßen"));
        QCOMPARE(liste->KomLbl->text(), QStringLiteral("Velunor 1"));
        QCOMPARE(liste->FSListe->count(), 48);
        bool ruhig = false;
        laden(ruhig);
        QVERIFY(ruhig);
        QVERIFY(liste->LoadBut->isEnabled());
        QVERIFY(!BusBelegt());
        QCOMPARE(liste->FSListe->count(), 48);
        QCOMPARE(liste->FSListe->item(4)->text(), QStringLiteral("05 - , 12g, 13r"));
        QCOMPARE(liste->FSListe->item(5)->text(), QStringLiteral("06 - "));
        // Back to the window: rebuilt from the image, with blanks.
        liste->hide();
        FaStrEditForm::instanz()->FS_But[0]->click();
        QCOMPARE(liste->FSListe->item(4)->text(), QStringLiteral("05 - , 12 g, 13 r"));
        QVERIFY(!liste->UebernBut->isEnabled());
    }

    // "Laden" while another exchange holds the bus: one box says so, nothing
    // is read, and the list keeps the lines of the last load as they were.
    void busyBusLeavesTheList() {
        starte();
        importOeffnen(0);
        bool ruhig = false;
        {
            ScriptedMsgBox keine;
            laden(ruhig);
        }
        const QStringList vorher = zeilen(liste->FSListe);
        QCOMPARE(vorher.value(4), QStringLiteral("05 - , 12g, 13r"));
        VL1FS[5][0] = 0;
        ScriptedMsgBox boxen({vbOK});
        {
            BusSperre andere;
            QVERIFY(andere.erhalten());
            liste->LoadBut->click();
        }
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("LocoNet belegt"));
        QCOMPARE(zeilen(liste->FSListe), vorher);
        QCOMPARE(VL1FS[5][0], 0);
        QVERIFY(liste->LoadBut->isEnabled());
    }

    void secondGenerationFromTheCommandStation() {
        starte();
        importOeffnen(1);
        ScriptedMsgBox boxen({vbOK});
        bool ruhig = false;
        laden(ruhig);
        QVERIFY(ruhig);
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Achtung:"));
        QCOMPARE(liste->FSListe->count(), 80);
        QCOMPARE(liste->FSListe->item(6)->text(), QStringLiteral("07-, 12g, P5"));
        QCOMPARE(liste->FSListe->item(7)->text(), QStringLiteral("08-"));
        liste->hide();
        FaStrEditForm::instanz()->FS_But[1]->click();
        QCOMPARE(liste->FSListe->item(6)->text(), QStringLiteral("07 - , 12g, P5"));
    }

    void routeFileFromThePanelProduct() {
        const QString datei = ordner->path() + QStringLiteral("anlage.plt");
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(toCp1252(QStringLiteral("PultName:Anlage\r\nPultProgJahr:2016\r\nPultProgTag:2107\r\n"
                                        "PultProgZeit:905\r\nFS_Name:3, Einfahrt\r\n"
                                        "FS_Rückmeldeadressen:3,0,12\r\nFS_Rückmeldeadressen:3,1,2\r\n")));
        f.close();
        importOeffnen(2);
        QCOMPARE(liste->windowTitle(), QStringLiteral("Orta Velo - Fahrstraßen"));
        QCOMPARE(liste->KomLbl->text(), QStringLiteral("Orta Velo"));
        ScriptedMsgBox keine;
        ScriptedFileDialog dialog({datei});
        liste->LoadBut->click();
        QCOMPARE(liste->KomLbl->text(), QStringLiteral("Orta Velo: Anlage - 21.7.2016 - 9:05"));
        QCOMPARE(zeilen(liste->FSListe),
                 (QStringList{" Einfahrt 'Festlegen' - ", " Einfahrt 'Auflösen' - "}));
        QCOMPARE(liste->FSListe->item(1)->data(Qt::UserRole).toInt(), 31);
    }

    // "Übernehmen" hides the list and shows the take-over for the line;
    // OK writes the route into the chosen slot and marks the project changed.
    void takeOverIntoAStation() {
        starte();
        ScriptedMsgBox keine;
        importOeffnen(0);
        bool ruhig = false;
        laden(ruhig);
        waehle(liste->FSListe, QStringLiteral("05 - , 12g, 13r"));
        QVERIFY(liste->UebernBut->isEnabled());
        liste->UebernBut->click();
        QVERIFY(!liste->isVisible());
        FSUebernehmenForm* u = FSUebernehmenForm::instanz();
        QVERIFY(u->isVisible());
        QCOMPARE(u->windowTitle(), QStringLiteral("Fahrstraßenübernahme"));
        QCOMPARE(FSImportNr, 5);
        QCOMPARE(u->FSLbl->text(), QStringLiteral("Velunor 1 -  Fahrstraße 5"));
        QCOMPARE(zeilen(u->BhfListe), (QStringList{"Bhf: Nord", " Einfahrt Gleis 2 zu X,Y: 12, 7"}));
        // The header changes nothing.
        waehle(u->BhfListe, QStringLiteral("Bhf: Nord"));
        u->OK_But->click();
        QVERIFY(!u->isVisible());
        QCOMPARE(int(Bhf[1].EinfFS[2]), 0);
        QCOMPARE(Geaendert, int16_t(0));
        FSUebernehmenForm::zeigen(FSQuelleVL1, 5);
        waehle(u->BhfListe, QStringLiteral(" Einfahrt Gleis 2 zu X,Y: 12, 7"));
        u->OK_But->click();
        QVERIFY(!u->isVisible());
        const int s = Bhf[1].EinfFS[2];
        QVERIFY(s > 0);
        QCOMPARE(int(FS[s].Ausloesen), 20030);
        QCOMPARE(FS[s].MagBfl[0], QStringLiteral("M12 grün"));
        QCOMPARE(FS[s].MagBfl[1], QStringLiteral("M13 rot"));
        QCOMPARE(Geaendert, int16_t(1));
        // The route manager shows it at once.
        QCOMPARE(FaStrEditForm::instanz()->tab().textAt(1, 8), QStringLiteral("2003 r"));
    }

    // A source chosen in the route manager meanwhile does not change the
    // route the open take-over dialog takes over.
    void takeOverKeepsItsRoute() {
        VL1FS[5][0] = 121;
        VL2FS[5] = {3508, 140};
        FSImportQuelle = FSQuelleVL1;
        FSUebernehmenForm::zeigen(FSQuelleVL1, 5);
        FSUebernehmenForm* u = FSUebernehmenForm::instanz();
        importOeffnen(1);
        liste->hide();
        u->show();
        waehle(u->BhfListe, QStringLiteral(" Einfahrt Gleis 2 zu X,Y: 12, 7"));
        u->OK_But->click();
        QCOMPARE(FS[Bhf[1].EinfFS[2]].MagBfl[0], QStringLiteral("M12 grün"));
        QCOMPARE(int(FS[Bhf[1].EinfFS[2]].Quelle), int(FSQuelleVL1));
    }

    void escapeAndFrameCancel() {
        VL1FS[5][0] = 121;
        FSUebernehmenForm* u = FSUebernehmenForm::instanz();
        for (int weg = 0; weg < 2; ++weg) {
            FSUebernehmenForm::zeigen(FSQuelleVL1, 5);
            waehle(u->BhfListe, QStringLiteral(" Einfahrt Gleis 2 zu X,Y: 12, 7"));
            if (weg == 0)
                QTest::keyClick(u->BhfListe, Qt::Key_Escape);
            else
                u->close();
            QVERIFY(!u->isVisible());
        }
        QCOMPARE(int(Bhf[1].EinfFS[2]), 0);
        QCOMPARE(Geaendert, int16_t(0));
    }

    void helpChapterBySource_data() {
        QTest::addColumn<int>("quelle");
        QTest::addColumn<QString>("kapitel");
        QTest::newRow("VL1") << int(FSQuelleVL1) << "#Kapitel_3_8_3_1";
        QTest::newRow("VL2") << int(FSQuelleVL2) << "#Kapitel_3_8_3_1";
        QTest::newRow("OV") << int(FSQuelleOV) << "#Kapitel_3_8_3_2";
    }
    void helpChapterBySource() {
        QFETCH(int, quelle);
        QFETCH(QString, kapitel);
        FSLoadForm::zeigen(int16_t(quelle));
        HilfeKapitel.clear();
        QTest::keyRelease(FSLoadForm::instanz()->FSListe, Qt::Key_F1);
        QCOMPARE(HilfeKapitel, kapitel);
        FSLoadForm::instanz()->hide();
        FSUebernehmenForm::zeigen(int16_t(quelle), 1);
        HilfeKapitel.clear();
        QTest::keyRelease(FSUebernehmenForm::instanz()->BhfListe, Qt::Key_F1);
        QCOMPARE(HilfeKapitel, kapitel);
        // The import list shows another source meanwhile: the take-over
        // keeps the chapter of its own route.
        FSImportQuelle = quelle == FSQuelleOV ? FSQuelleVL1 : FSQuelleOV;
        HilfeKapitel.clear();
        QTest::keyRelease(FSUebernehmenForm::instanz()->BhfListe, Qt::Key_F1);
        QCOMPARE(HilfeKapitel, kapitel);
    }
};

QTEST_MAIN(TestFSImportFenster)
#include "test_fsimport_fenster.moc"
