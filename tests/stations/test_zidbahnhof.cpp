// The station dialog as the user drives it from "Bahnhofssteuerung
// einrichten": the station list, creating, renaming and deleting stations,
// the track chooser and a track's module picked on the plan, the use boxes
// with the bypass test, OK turning the station into LNCVs, and every way of
// closing the window.
#include "app/forms/mainwin.h"
#include "app/zustand.h"
#include "automation/lncvlayout.h"
#include "base/betriebsarten.h"
#include "base/dialoge.h"
#include "base/dlgprotokoll.h"
#include "base/elementarten.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "files/projekt.h"
#include "routes/fs.h"
#include "stations/bhf.h"
#include "stations/bhfdialog.h"
#include "stations/forms/gleisausw.h"
#include "stations/forms/zidbahnhof.h"
#include "stations/lokliste.h"
#include "support/ablauf.h"
#include "support/einfuegen.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
const QString Titel = QStringLiteral("Bahnhofsteuerung (nur für ZIDO oder QUENDo Module)");
}

class TestZidBahnhof : public QObject {
    Q_OBJECT
    TestHauptfenster m_f;
    Zid_Bahnhof* d = nullptr;
    std::function<void(int16_t&, bool, int, int)> m_hook; // the shell's, back after each test

    template <typename T> T* k(const char* name) { return d->findChild<T*>(QLatin1String(name)); }
    QPushButton* knopf(const char* name) { return k<QPushButton>(name); }
    void oeffnen() {
        m_f.w->KonfMenu[5]->trigger();
        d = qobject_cast<Zid_Bahnhof*>(fenster("Zid_Bahnhof"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), Titel);
    }
    QStringList liste() {
        QStringList l;
        for (int i = 0; i < d->BhfNameCombo->count(); ++i)
            l << QStringLiteral("%1:%2")
                     .arg(d->BhfNameCombo->itemData(i).toInt())
                     .arg(d->BhfNameCombo->itemText(i));
        return l;
    }
    // "neuer Bhf.", the name, "ok".
    void neuerBahnhof(const QString& name) {
        knopf("BhfNeu_But")->click();
        QVERIFY(d->BhfNameFrame[0]->isVisible());
        d->BhfNameTxt->setText(name);
        knopf("BhfNeu")->click();
    }
    // A station with both managers on receivers of article `art`, version `ver`.
    void bahnhofMitManagern(int nr, const char* name, int32_t art, int16_t ver = 1) {
        Bhf[size_t(nr)].Name = QString::fromUtf8(name);
        XYZelle& e = m_f.setze(3, 3, ElementEmpfaengerErster, art);
        XYZelle& a = m_f.setze(9, 3, ElementEmpfaengerErster, art);
        e.Version = a.Version = ver;
        e.LNCV[0] = 10;
        a.LNCV[0] = 11;
        e.BETR = FktBhfEinfahrModul;
        a.BETR = FktBhfAusfahrModul;
        e.BhfIDX = a.BhfIDX = int16_t(nr);
        BhfSatz& b = Bhf[size_t(nr)];
        b.EinfX = b.EinfY = 3;
        b.AusfX = 9;
        b.AusfY = 3;
        b.EinfBenutzen = b.AusfBenutzen = 1;
    }

private slots:
    void init() {
        QVERIFY(m_f.oeffnen());
        d = nullptr;
        m_hook = BhfZidoKonfHook;
    }
    void cleanup() {
        if (auto* z = Zid_Bahnhof::vorhanden()) z->hide();
        m_f.schliessen();
        BhfDlgAktiv = false;
        BhfZidoKonfHook = m_hook;
    }

    // Create, refuse a duplicate, accept another case, rename, delete.
    void stationsAreCreatedRenamedAndDeleted() {
        // Record 1 was last used by a general manager: its Typ must not hide the new station.
        Bhf[1].Typ = 1;
        oeffnen();
        QVERIFY(d->BhfNameFrame[1]->isVisible());
        QVERIFY(!d->BhfNameFrame[0]->isVisible());
        for (const char* n :
             {"ClrBhf_But", "NameBut", "NewGl_But", "ClrGleis_But", "Ausw_But(0)", "Ausw_But(2)"})
            QVERIFY2(!knopf(n)->isEnabled(), n);

        ScriptedMsgBox boxen({vbOK, vbYes});
        // The name entry and then the new station show a count of 0.
        knopf("BhfNeu_But")->click();
        QCOMPARE(d->GlAnzTxt->text(), QStringLiteral("0"));
        neuerBahnhof(QStringLiteral("Nord"));
        QCOMPARE(d->BhfNameFrame[0]->title(), QStringLiteral("neuer Bahnhof - Name:"));
        QCOMPARE(liste(), QStringList{QStringLiteral("1:Nord")});
        QCOMPARE(Bhf[1].Typ, int16_t(0));
        QCOMPARE(Bhf_Anz, int16_t(1));
        QCOMPARE(Geaendert, int16_t(1));
        QCOMPARE(AktBhf, int16_t(1));
        // A new station: entry and exit ticked, bypass not (no manager can serve one).
        QVERIFY(d->EinfahrChk->isChecked());
        QVERIFY(d->AusfahrChk->isChecked());
        QVERIFY(!d->UmfahrChk->isChecked());
        QVERIFY(knopf("Ausw_But(0)")->isEnabled());
        QVERIFY(knopf("Ausw_But(1)")->isEnabled());
        QVERIFY(!knopf("Ausw_But(3)")->isEnabled());
        QVERIFY(!knopf("Ausw_But(2)")->isEnabled());
        QCOMPARE(d->GlAnzTxt->text(), QStringLiteral("0"));

        neuerBahnhof(QStringLiteral("Nord"));
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("Bahnhofsname schon vorhanden!"));
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Achtung!"));
        QVERIFY(d->BhfNameFrame[0]->isVisible()); // open for a correction
        d->BhfNameTxt->setText(QStringLiteral("nord"));
        knopf("BhfNeu")->click();
        QCOMPARE(liste(), (QStringList{QStringLiteral("1:Nord"), QStringLiteral("2:nord")}));
        QCOMPARE(Bhf_Anz, int16_t(2));

        // Rename "nord"; coming back from another window keeps it a rename.
        knopf("NameBut")->click();
        QCOMPARE(d->BhfNameFrame[0]->title(), QStringLiteral("Bahnhofsnamen ändern:"));
        QCOMPARE(d->BhfNameTxt->text(), QStringLiteral("nord"));
        m_f.w->activateWindow();
        d->activateWindow();
        QApplication::processEvents();
        d->BhfNameTxt->setText(QStringLiteral("Süd"));
        knopf("BhfNeu")->click();
        QCOMPARE(liste(), (QStringList{QStringLiteral("1:Nord"), QStringLiteral("2:Süd")}));
        QVERIFY(d->BhfNameFrame[1]->isVisible());

        // Delete "Süd": the first remaining station is selected.
        Geaendert = 0;
        knopf("ClrBhf_But")->click();
        QCOMPARE(boxen.shown()[1].text, QStringLiteral("Soll der komplette Bahnhof gelöscht werden?"));
        QCOMPARE(boxen.shown()[1].titel, QStringLiteral("Alle Bahnhofsdaten löschen!"));
        QCOMPARE(boxen.shown()[1].stil, int(vbYesNo)); // Yes and No, no icon
        QCOMPARE(liste(), QStringList{QStringLiteral("1:Nord")});
        QVERIFY(Bhf[2].Name.isEmpty());
        QCOMPARE(Bhf_Anz, int16_t(1));
        QCOMPARE(AktBhf, int16_t(1));
        QCOMPARE(d->BhfNameCombo->currentIndex(), 0);
        QCOMPARE(Geaendert, int16_t(1));
        QCOMPARE(boxen.unexpected(), 0);
    }

    // Coming to the front enables and shows the track list.
    // Enter in the name box creates or renames the station and does nothing
    // else: no other button of the window takes the key as well (it used to
    // go on to "löschen" and ask to delete the station just made).
    void enterInTheNameBoxOnlyTakesTheName() {
        oeffnen();
        d->activateWindow();
        ScriptedMsgBox boxen;
        knopf("BhfNeu_But")->click();
        d->BhfNameTxt->setFocus();
        QTest::keyClicks(d->BhfNameTxt, QStringLiteral("Nord"));
        QTest::keyClick(d->BhfNameTxt, Qt::Key_Return);
        QCOMPARE(liste(), QStringList{QStringLiteral("1:Nord")});
        knopf("NameBut")->click();
        d->BhfNameTxt->setFocus();
        d->BhfNameTxt->clear();
        QTest::keyClicks(d->BhfNameTxt, QStringLiteral("Sued"));
        QTest::keyClick(d->BhfNameTxt, Qt::Key_Enter);
        QCOMPARE(liste(), QStringList{QStringLiteral("1:Sued")});
        QVERIFY(d->isVisible());
        QCOMPARE(boxen.shown().size(), 0);
    }

    void activationOffersTheTrackList() {
        oeffnen();
        QApplication::processEvents();
        m_f.w->activateWindow();
        QTRY_VERIFY(!d->isActiveWindow());
        d->GleisCombo->setEnabled(false);
        d->GleisCombo->hide();
        d->activateWindow();
        QTRY_VERIFY(d->GleisCombo->isEnabled());
        QVERIFY(d->GleisCombo->isVisible());
    }

    // With no station left selected the station buttons do nothing.
    void lastStationDeletedLeavesNothingToActOn() {
        ScriptedMsgBox boxen({vbYes});
        oeffnen();
        neuerBahnhof(QStringLiteral("Nord"));
        knopf("ClrBhf_But")->click();
        QCOMPARE(d->BhfNameCombo->count(), 0);
        QCOMPARE(AktBhf, int16_t(0));
        for (const char* n : {"ClrBhf_But", "NameBut", "NewGl_But", "ClrGleis_But"})
            QVERIFY2(!knopf(n)->isEnabled(), n);
        // Reached anyway: record 0 stays no station.
        d->NameBut_Click();
        d->BhfNameTxt->setText(QStringLiteral("X"));
        d->NewGl_But_Click();
        d->ClrBhf_But_Click();
        QVERIFY(Bhf[0].Name.isEmpty());
        QCOMPARE(Bhf[0].GleisAnz, int16_t(0));
        QCOMPARE(boxen.shown().size(), 1);
    }

    // Twenty named records, of any Typ, are the limit.
    void twentyStationsAreTheLimit_data() {
        QTest::addColumn<int>("typ");
        QTest::newRow("station dialog") << 0;
        QTest::newRow("general managers") << 1;
    }
    void twentyStationsAreTheLimit() {
        QFETCH(int, typ);
        for (int i = 1; i <= BHF_MAX; ++i) {
            Bhf[size_t(i)].Name = QStringLiteral("B%1").arg(i);
            Bhf[size_t(i)].Typ = int16_t(i == 1 ? 0 : typ);
        }
        ScriptedMsgBox boxen({vbOK});
        oeffnen();
        knopf("BhfNeu_But")->click();
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text,
                 QStringLiteral("Max. Anzahl an Bahnhöfen erreicht!\rMax. Anzahl: 20"));
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Achtung!"));
        QCOMPARE(boxen.shown()[0].stil & vbCritical, int(vbCritical));
        QVERIFY(d->BhfNameFrame[1]->isVisible());
        QCOMPARE(Bhf_Anz, int16_t(0));
    }

    // The list shows every named record of Typ 0, whatever the saved count says.
    void listShowsStationsOfTyp0WhateverTheCount() {
        Bhf[2].Name = QStringLiteral("Nord");
        Bhf[5].Name = QStringLiteral("Hafen");
        Bhf[7].Name = QStringLiteral("Allgemein");
        Bhf[7].Typ = 1;
        Bhf_Anz = 0;
        oeffnen();
        QCOMPARE(liste(), (QStringList{QStringLiteral("2:Nord"), QStringLiteral("5:Hafen")}));
        QCOMPARE(d->BhfNameCombo->currentIndex(), -1);
        QCOMPARE(AktBhf, int16_t(0));
    }

    // The bypass box stays ticked only with capable modules at both managers.
    void bypassNeedsCapableManagers_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("moeglich");
        QTest::newRow("45160") << int(Artikel45160) << 1 << true;
        QTest::newRow("45270") << int(Artikel45270) << 3 << true;
        QTest::newRow("4499 v2") << int(Artikel4499) << 2 << true;
        QTest::newRow("4499 v1") << int(Artikel4499) << 1 << false;
        QTest::newRow("45260") << int(Artikel45260) << 1 << false;
    }
    void bypassNeedsCapableManagers() {
        QFETCH(int, art);
        QFETCH(int, version);
        QFETCH(bool, moeglich);
        bahnhofMitManagern(1, "Nord", art, int16_t(version));
        Bhf[1].UmfVirtAdr = 3000;
        Bhf[1].UmfMagAdr = 12;
        oeffnen();
        d->BhfNameCombo->setCurrentIndex(0);
        QVERIFY(!d->UmfahrChk->isChecked());
        d->UmfahrChk->click();
        QCOMPARE(d->UmfahrChk->isChecked(), moeglich);
        QCOMPARE(knopf("Ausw_But(3)")->isEnabled(), moeglich);
        // A refused bypass is cleared.
        QCOMPARE(Bhf[1].UmfVirtAdr, int16_t(moeglich ? 3000 : 0));
        QCOMPARE(Bhf_UmfahrMoeglich(1), moeglich);
    }

    // The bypass "Konfigurieren" of station 3 gives it its virtual address first.
    void bypassConfigureSetsVirtualAddress() {
        bahnhofMitManagern(3, "Nord", Artikel45160);
        Bhf[3].UmfBenutzen = 1;
        oeffnen();
        d->BhfNameCombo->setCurrentIndex(0);
        int16_t adrBeimOeffnen = 0;
        BhfZidoKonfHook = [&](int16_t& fkt, bool pick, int, int) {
            QCOMPARE(fkt, FktUmfahrgleis);
            QVERIFY(!pick);
            adrBeimOeffnen = Bhf[3].UmfVirtAdr;
        };
        knopf("Ausw_But(3)")->click();
        QCOMPARE(adrBeimOeffnen, int16_t(4092));
        Bhf[3].UmfVirtAdr = 2500;
        knopf("Ausw_But(3)")->click();
        QCOMPARE(adrBeimOeffnen, int16_t(2500));
    }

    // Unticking "Einfahrstman. benutzen" removes the entry manager at once;
    // ticked again, its "Konfigurieren" asks for a pick.
    void untickingEntryManagerRemovesIt() {
        bahnhofMitManagern(1, "Nord", Artikel45160);
        oeffnen();
        d->BhfNameCombo->setCurrentIndex(0);
        QVERIFY(d->EinfahrChk->isChecked());
        QCOMPARE(Bhf[1].EinfX, int16_t(3)); // showing a station clears nothing
        Geaendert = 0;
        d->EinfahrChk->click();
        QCOMPARE(Bhf[1].EinfX, int16_t(0));
        QCOMPARE(XY[3][3].BETR, LeerZelle.BETR);
        QVERIFY(!knopf("Ausw_But(0)")->isEnabled());
        QCOMPARE(Geaendert, int16_t(1));
        d->EinfahrChk->click();
        bool gepickt = false;
        BhfZidoKonfHook = [&](int16_t& fkt, bool pick, int, int) {
            QCOMPARE(fkt, FktBhfEinfahrModul);
            gepickt = pick;
        };
        knopf("Ausw_But(0)")->click();
        QVERIFY(gepickt);
        QCOMPARE(Bhf[1].EinfBenutzen, int16_t(1));
    }

    // "neu": the chooser offers the free numbers, the module is picked on the
    // plan, and OK writes the track into the managers' LNCVs.
    void newTrackIsPickedAndReachesTheManagers() {
        bahnhofMitManagern(1, "Nord", Artikel45160);
        XYZelle& t1 = m_f.setze(5, 7, ElementEmpfaengerErster, Artikel45160);
        t1.LNCV[0] = 20;
        t1.BETR = FktBhfGleisModul;
        t1.BhfIDX = 1;
        t1.GleisIDX = 1;
        Bhf[1].GleisX[1] = 5;
        Bhf[1].GleisY[1] = 7;
        Bhf[1].GleisAnz = 1;
        XYZelle& t3 = m_f.setze(7, 5, ElementEmpfaengerErster, Artikel45160);
        t3.LNCV[0] = 30;
        oeffnen();
        d->BhfNameCombo->setCurrentIndex(0);
        QCOMPARE(d->GleisCombo->count(), 1);
        QCOMPARE(d->GleisCombo->itemText(0), QStringLiteral("Gleis1"));

        ScriptedMsgBox boxen;
        QList<bool> frei;
        QString gleisTitel;
        bool bhfVersteckt = false;
        Ablauf ablauf(
            {wennSichtbar("GleisAusw",
                          [&] {
                              bhfVersteckt = !d->isVisible();
                              auto* g = qobject_cast<GleisAusw*>(fenster("GleisAusw"));
                              QCOMPARE(g->windowTitle(), QStringLiteral("Gleisauswahl"));
                              for (QRadioButton* r : g->GleisNrOpt)
                                  frei << r->isEnabled();
                              g->GleisNrOpt[2]->setChecked(true);
                              spaeter([g] { g->OK_But->click(); });
                          }),
             wennSichtbar("Zid_Frage", [&] { m_f.klick(7, 5); }), wennSichtbar("Zid_Bahnhofsgleis", [&] {
                 auto* g = fenster("Zid_Bahnhofsgleis");
                 gleisTitel = g->windowTitle();
                 g->findChild<QRadioButton*>(QStringLiteral("RichtOpt(1)"))->setChecked(true);
                 g->findChild<QLineEdit*>(QStringLiteral("SigAdrTxt"))->setText(QStringLiteral("55"));
                 g->findChild<QListWidget*>(QStringLiteral("FSListe(0)"))->addItem(QStringLiteral("W12 rot"));
                 g->findChild<QListWidget*>(QStringLiteral("FSListe(1)"))
                     ->addItem(QStringLiteral("W13 grün"));
                 g->findChild<QListWidget*>(QStringLiteral("LokListe"))->addItem(QStringLiteral("Lok 3"));
                 g->findChild<QPushButton*>(QStringLiteral("OK_But"))->click();
             })});
        knopf("NewGl_But")->click();
        QTRY_VERIFY(ablauf.fertig());
        QVERIFY(bhfVersteckt);
        QCOMPARE(frei, (QList<bool>{false, true, true, true, true, true, true, true, true, true}));
        QTRY_VERIFY(d->isVisible());
        QCOMPARE(Bhf[1].GleisX[3], int16_t(7));
        QCOMPARE(Bhf[1].GleisY[3], int16_t(5));
        QCOMPARE(Bhf[1].GleisAnz, int16_t(2));
        QCOMPARE(XY[7][5].BETR, FktBhfGleisModul);
        QCOMPARE(d->GlAnzTxt->text(), QStringLiteral("2"));
        QCOMPARE(d->GleisCombo->count(), 2);
        // The added track is listed, none is selected.
        QCOMPARE(d->GleisCombo->currentIndex(), -1);
        QVERIFY(!knopf("Ausw_But(2)")->isEnabled());
        QVERIFY(!knopf("ClrGleis_But")->isEnabled());
        // The track dialog wrote the module, the routes and the loco list.
        QCOMPARE(gleisTitel, QStringLiteral("Bahnhofsgleis: 3 - Nord - Position: 7, 5"));
        QCOMPARE(int(t3.LNCV[LNCV_Betriebscode]), 23);
        QCOMPARE(int(t3.LNCV[LNCV_Fahrtrichtung]), 1);
        QCOMPARE(int(t3.LNCV[LNCV_SigAdr]), 55);
        QCOMPARE(t3.BlkZustMeld, int16_t(1));
        const int16_t ein = Bhf[1].EinfFS[3], aus = Bhf[1].AusfFS[3];
        QVERIFY(ein > 0 && aus > 0);
        QCOMPARE(FS[size_t(ein)].Name, QStringLiteral("Nord - Gleis 3 Einfahrt"));
        QCOMPARE(FS[size_t(aus)].Name, QStringLiteral("Nord - Gleis 3 Ausfahrt"));
        QCOMPARE(FS_laden(ein), QStringList{QStringLiteral("W12 rot")});
        AktBhf = 1;
        AktGleis = 3;
        QCOMPARE(LokListe_laden(), QStringList{QStringLiteral("Lok 3")});
        QCOMPARE(int(XY[3][3].LNCV[40]), 30);
        QCOMPARE(XY[3][3].LNCV[41], FS[size_t(ein)].Ausloesen);
        QCOMPARE(XY[9][3].LNCV[41], FS[size_t(aus)].Ausloesen);
        QCOMPARE(int(XY[9][3].LNCV[40]), 30);

        knopf("OK_But")->click();
        QVERIFY(!d->isVisible());
        QCOMPARE(int(XY[3][3].LNCV[40]), 30);
        QCOMPARE(int(XY[9][3].LNCV[40]), 30);
        QCOMPARE(AktBhf, int16_t(0));
        QVERIFY(!BhfDlgAktiv);
    }

    // Deleting the selected track selects the first remaining one.
    void deletingTrackShowsLoweredCount() {
        bahnhofMitManagern(1, "Nord", Artikel45160);
        for (int t : {2, 4}) {
            XYZelle& z = m_f.setze(4 + t, 7, ElementEmpfaengerErster, Artikel45160);
            z.BETR = FktBhfGleisModul;
            z.BhfIDX = 1;
            z.GleisIDX = int16_t(t);
            Bhf[1].GleisX[size_t(t)] = int16_t(4 + t);
            Bhf[1].GleisY[size_t(t)] = 7;
        }
        Bhf[1].GleisAnz = 2;
        oeffnen();
        d->BhfNameCombo->setCurrentIndex(0);
        d->GleisCombo->setCurrentIndex(1);
        ScriptedMsgBox boxen({vbNo, vbYes});
        knopf("ClrGleis_But")->click();
        QCOMPARE(Bhf[1].GleisX[4], int16_t(8));
        knopf("ClrGleis_But")->click();
        QCOMPARE(boxen.shown()[1].text, QStringLiteral("Soll das Bahnhofsgleis gelöscht werden?"));
        QCOMPARE(boxen.shown()[1].titel, QStringLiteral("Bahnhofsgleis löschen!"));
        QCOMPARE(boxen.shown()[1].stil, int(vbYesNo)); // Yes and No, no icon
        QCOMPARE(Bhf[1].GleisX[4], int16_t(0));
        QCOMPARE(d->GlAnzTxt->text(), QStringLiteral("1"));
        QCOMPARE(d->GleisCombo->count(), 1);
        QCOMPARE(d->GleisCombo->currentText(), QStringLiteral("Gleis2"));
    }

    // "neuer Bhf." while a configured station is selected touches none of it;
    // every way of leaving the dialog then changes no station.
    void leavingTheDialog_data() {
        QTest::addColumn<int>("weg");
        QTest::newRow("OK") << 0;
        QTest::newRow("abbrechen") << 1;
        QTest::newRow("Escape") << 2;
        QTest::newRow("window frame") << 3;
    }
    void leavingTheDialog() {
        QFETCH(int, weg);
        bahnhofMitManagern(1, "Nord", Artikel45160);
        Bhf[1].UmfBenutzen = 1;
        Bhf[1].UmfVirtAdr = 4094;
        const BhfSatz vorher = Bhf[1];
        oeffnen();
        d->BhfNameCombo->setCurrentIndex(0);
        knopf("BhfNeu_But")->click();
        QCOMPARE(AktBhf, int16_t(0));
        QVERIFY(!d->GleisCombo->isEnabled());
        QVERIFY(BhfDlgAktiv);
        if (weg == 0)
            knopf("OK_But")->click();
        else if (weg == 1)
            knopf("Abbruch_But")->click();
        else if (weg == 2)
            QTest::keyClick(d->BhfNameTxt, Qt::Key_Escape);
        else
            d->close();
        QVERIFY(!d->isVisible());
        QVERIFY(!BhfDlgAktiv);
        QCOMPARE(AktBhf, int16_t(0));
        QCOMPARE(DlgStatus, DlgZu);
        QCOMPARE(Bhf[1].EinfX, vorher.EinfX);
        QCOMPARE(Bhf[1].AusfX, vorher.AusfX);
        QCOMPARE(Bhf[1].UmfBenutzen, vorher.UmfBenutzen);
        QCOMPARE(Bhf[1].UmfVirtAdr, vorher.UmfVirtAdr);
        QCOMPARE(XY[3][3].BETR, FktBhfEinfahrModul);
    }

    // The chooser closed by its frame adds nothing; the track selected before is configured.
    void chooserFrameAddsNothing() {
        bahnhofMitManagern(1, "Nord", Artikel45160);
        XYZelle& z = m_f.setze(6, 7, ElementEmpfaengerErster, Artikel45160);
        z.BETR = FktBhfGleisModul;
        z.BhfIDX = 1;
        z.GleisIDX = 2;
        Bhf[1].GleisX[2] = 6;
        Bhf[1].GleisY[2] = 7;
        Bhf[1].GleisAnz = 1;
        oeffnen();
        d->BhfNameCombo->setCurrentIndex(0);
        int gleis = 0;
        bool pickGefragt = true;
        BhfZidoKonfHook = [&](int16_t&, bool pick, int x, int y) {
            gleis = AktGleis;
            pickGefragt = pick;
            QCOMPARE(x, 6);
            QCOMPARE(y, 7);
        };
        Ablauf ablauf({wennSichtbar("GleisAusw", [&] { fenster("GleisAusw")->close(); })});
        knopf("NewGl_But")->click();
        QVERIFY(ablauf.fertig());
        QCOMPARE(gleis, 2);
        QVERIFY(!pickGefragt);
        QCOMPARE(d->GleisCombo->count(), 1);
    }

    // The name box takes no line break, tab or character the project file
    // cannot hold, whatever way it arrives, for a new station and for a
    // rename; the stations, the routes named after them and the plan come
    // back from the file as they were.
    void nameBoxTakesWhatTheFileHolds() {
        ScriptedMsgBox boxen;
        oeffnen();
        QLineEdit* e = d->BhfNameTxt;
        const auto nichtsDavon = [&](const QString& vorher) {
            for (Weg weg : {StrgV, Kontextmenue, Ziehen, Eingabemethode})
                for (const char* text : {"\nSüd", "\r\nSüd", "\tSüd", " Łódź"}) {
                    e->end(false);
                    QVERIFY(ankommen(e, weg, QString::fromUtf8(text)));
                    QVERIFY2(e->text() == vorher, qPrintable(QStringLiteral("%1, %2: \"%3\"")
                                                                 .arg(QLatin1String(wegName(weg)),
                                                                      QString::fromUtf8(text), e->text())));
                }
        };
        knopf("BhfNeu_But")->click();
        e->setFocus();
        tippen(e, QStringLiteral("Nord"));
        nichtsDavon(QStringLiteral("Nord"));
        // Typed, "Ł" and "ź" are dropped; Enter is the dialog's "ok".
        tippen(e, QStringLiteral(" Łódź €\n"));
        QCOMPARE(liste(), QStringList{QStringLiteral("1:Nord ód €")});
        knopf("NameBut")->click();
        nichtsDavon(QStringLiteral("Nord ód €"));
        tippen(e, QStringLiteral(" „2“\n"));
        QCOMPARE(liste(), QStringList{QStringLiteral("1:Nord ód € „2“")});
        knopf("OK_But")->click();

        // A track module whose routes are named after the station.
        m_f.setze(5, 7, ElementEmpfaengerErster, Artikel45160).LNCV[0] = 61;
        Bhf[1].GleisX[1] = 5;
        Bhf[1].GleisY[1] = 7;
        AktBhf = 1;
        AktGleis = 1;
        int16_t ein = 0, aus = 0;
        FS_speichern({QStringLiteral("W12 rot")}, ein, 1, QStringLiteral("Einfahrt"), BhfUmfIdx);
        FS_speichern({QStringLiteral("W13 grün")}, aus, 2, QStringLiteral("Ausfahrt"), BhfUmfIdx);
        QCOMPARE(FS[size_t(ein)].Name, QStringLiteral("Nord ód € „2“ - Gleis 1 Einfahrt"));

        Pfad = m_f.ordner->path();
        File = QStringLiteral("namen.zqv");
        QVERIFY(Save_plt());
        QFile datei(Pfad + File);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray vorher = datei.readAll();
        datei.close();
        Projekt_Zuruecksetzen();
        Pfad = m_f.ordner->path();
        File = QStringLiteral("namen.zqv");
        QVERIFY(Load_plt());
        QCOMPARE(Bhf[1].Name, QStringLiteral("Nord ód € „2“"));
        QCOMPARE(FS[size_t(ein)].Name, QStringLiteral("Nord ód € „2“ - Gleis 1 Einfahrt"));
        QCOMPARE(FS[size_t(aus)].Name, QStringLiteral("Nord ód € „2“ - Gleis 1 Ausfahrt"));
        QVERIFY(Save_plt());
        QVERIFY(datei.open(QIODevice::ReadOnly));
        // The same file again, up to the header with its date.
        QCOMPARE(datei.readAll().split('\n').mid(1), vorher.split('\n').mid(1));
        QCOMPARE(boxen.shown().size(), 0);
    }

    // F1 opens the dialog's and the chooser's help chapters.
    void helpChapters() {
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        oeffnen();
        QTest::keyRelease(d, Qt::Key_F1);
        QCOMPARE(HilfeKapitel, QStringLiteral("#Kapitel_3_5"));
        QTest::keyRelease(d->Auswahl, Qt::Key_F1);
        QCOMPARE(HilfeKapitel, QStringLiteral("#Kapitel_3_5_1"));
        if (auto* h = frmHelp::instanz()) h->hide();
    }
};

QTEST_MAIN(TestZidBahnhof)
#include "test_zidbahnhof.moc"
