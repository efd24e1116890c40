// The station exit manager and bypass dialogs: what they open with, what
// their OK writes (and, for the bypass, what it leaves to the station's
// next Set_bhf), the extra switching function 2, the joint value check, the
// loco list's categories, and every way of closing them.
#include "automation/forms/zidausfahrm.h"
#include "automation/forms/zidumfahrgleis.h"
#include "automation/forms/zusschaltfkt.h"
#include "automation/lncvlayout.h"
#include "automation/zidokonfig.h"
#include "base/betriebsarten.h"
#include "base/elementarten.h"
#include "base/globals.h"
#include "routes/fs.h"
#include "stations/bhf.h"
#include "stations/forms/loklisteaendern.h"
#include "stations/lokliste.h"
#include "support/ablauf.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

class TestBhfManagerFenster : public QObject {
    Q_OBJECT
    TestHauptfenster m_f;
    XYZelle* e = nullptr;
    XYZelle* a = nullptr;

    // Station 2 "Nord": entry manager (3, 3) address 10, exit manager (9, 3)
    // address 11, track 1 on (6, 6) address 20 with loco list "Lok 7".
    void station(int32_t einfArt = Artikel45160) {
        e = &m_f.setze(3, 3, ElementEmpfaengerErster, einfArt);
        a = &m_f.setze(9, 3, ElementEmpfaengerErster, Artikel45160);
        XYZelle& t = m_f.setze(6, 6, ElementEmpfaengerErster, Artikel45160);
        e->LNCV[0] = 10;
        a->LNCV[0] = 11;
        t.LNCV[0] = 20;
        e->BETR = FktBhfEinfahrModul;
        a->BETR = FktBhfAusfahrModul;
        t.BETR = FktBhfGleisModul;
        e->BhfIDX = a->BhfIDX = t.BhfIDX = 2;
        t.GleisIDX = 1;
        BhfSatz& b = Bhf[2];
        b.Name = QStringLiteral("Nord");
        b.EinfX = b.EinfY = 3;
        b.AusfX = 9;
        b.AusfY = 3;
        b.GleisX[1] = b.GleisY[1] = 6;
        b.GleisAnz = 1;
        b.EinfBenutzen = b.AusfBenutzen = 1;
        AktBhf = 2;
        AktGleis = 1;
        LokListe_speichern({QStringLiteral("Lok 7")});
        // The modules hold what the station writes, as after its OK.
        Set_bhf(2);
    }
    template <typename D> void oeffnen(const char* name, void (*oeffner)(), std::function<void(D*)> tun) {
        Ablauf ablauf({wennSichtbar(name, [&] { tun(qobject_cast<D*>(fenster(name))); })});
        oeffner();
        QVERIFY(ablauf.fertig());
        QVERIFY(!fenster(name));
        QCOMPARE(DlgStatus, DlgZu);
    }

private slots:
    void init() { QVERIFY(m_f.oeffnen()); }
    void cleanup() { m_f.schliessen(); }

    // The exit mode opens from the function bits of LNCV2; OK writes it with
    // the block-state bit, and without a choice leaves LNCV2 alone.
    void exitModeFromLncv2_data() {
        QTest::addColumn<int>("lncv2");
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("nachOk");
        QTest::newRow("25") << 25 << 0 << 25;
        QTest::newRow("9") << 9 << 0 << 25;
        QTest::newRow("26") << 26 << 1 << 26;
        QTest::newRow("0") << 0 << -1 << 0;
    }
    void exitModeFromLncv2() {
        QFETCH(int, lncv2);
        QFETCH(int, option);
        QFETCH(int, nachOk);
        station();
        a->LNCV[LNCV_Betriebscode] = int16_t(lncv2);
        AktModulX = 9;
        AktModulY = 3;
        AktBhf = 0;
        ScriptedMsgBox boxen;
        int gewaehlt = -2;
        QString titel;
        oeffnen<Zid_Ausfahrm>("Zid_Ausfahrm", Zid_Ausfahrm_oeffnen, [&](Zid_Ausfahrm* d) {
            titel = d->windowTitle();
            gewaehlt = d->AusfmodOpt[0]->isChecked() ? 0 : d->AusfmodOpt[1]->isChecked() ? 1 : -1;
            d->OK_But->click();
        });
        QCOMPARE(titel, QStringLiteral("Ausfahrmanager: Nord - Position: 9, 3"));
        QCOMPARE(gewaehlt, option);
        QCOMPARE(int(a->LNCV[LNCV_Betriebscode]), nachOk);
        QCOMPARE(AktBhf, int16_t(2)); // found through the cell
        // The HALT slot is named even with an empty list.
        const int16_t halt = Bhf[2].AusfFS[BhfUmfIdx];
        QVERIFY(halt > 0);
        QCOMPARE(FS[size_t(halt)].Name, QStringLiteral("Nord - Ausfahr-Sig. auf Halt"));
    }

    // Linking copies the entry manager's loco lists into the exit manager.
    void linkCopiesEntryLists() {
        station();
        AktModulX = 9;
        AktModulY = 3;
        ScriptedMsgBox boxen;
        oeffnen<Zid_Ausfahrm>("Zid_Ausfahrm", Zid_Ausfahrm_oeffnen, [&](Zid_Ausfahrm* d) {
            QVERIFY(!d->AusfmodChk->isChecked());
            // The HALT route's frame names what the route is for.
            auto* halt = qobject_cast<QGroupBox*>(d->FSListe->parentWidget());
            QVERIFY(halt);
            QCOMPARE(halt->title(), QStringLiteral("Signale Bahnhofsgleise \"HALT\":"));
            d->AusfmodChk->setChecked(true);
            d->RichtOpt[1]->setChecked(true);
            d->SigAdrTxt->setText(QStringLiteral("300"));
            d->OK_But->click();
        });
        QCOMPARE(Bhf[2].VerkEinf, int16_t(1));
        QVERIFY(e->LNCV[22] != 0);
        for (int n = 22; n <= 29; ++n)
            QCOMPARE(a->LNCV[size_t(n)], e->LNCV[size_t(n)]);
        QCOMPARE(int(a->LNCV[LNCV_Fahrtrichtung]), 1);
        QCOMPARE(int(a->LNCV[LNCV_SigAdr]), 300);
        QCOMPARE(a->BlkZustMeld, int16_t(1));
        QCOMPARE(Geaendert, int16_t(1));
    }

    // "zusätzl. Schaltfkten." offers only function 2 and writes only LNCV8.
    void extraFunctionTwoWritesOnlyLncv8() {
        station();
        // LNCV7 is the station's: the trigger of its HALT route.
        AktGleis = BhfUmfIdx;
        FS_speichern({QStringLiteral("S9 rot")}, Bhf[2].AusfFS[BhfUmfIdx], FSSeiteAusfahrt,
                     QStringLiteral("Ausfahr-Sig. auf Halt"), BhfUmfIdx);
        FS[size_t(Bhf[2].AusfFS[BhfUmfIdx])].Ausloesen = 1234;
        Set_bhf(2);
        AktGleis = 1;
        a->LNCV[LNCV_ZusSchaltfkt2] = 0;
        AktModulX = 9;
        AktModulY = 3;
        ScriptedMsgBox boxen;
        bool ersterRahmen = true;
        Ablauf ablauf(
            {wennSichtbar("Zid_Ausfahrm",
                          [&] {
                              auto* d = qobject_cast<Zid_Ausfahrm*>(fenster("Zid_Ausfahrm"));
                              spaeter([d] { d->SchaltfktBut->click(); });
                          }),
             wennSichtbar("ZusSchaltfkt",
                          [&] {
                              ZusSchaltfkt* z = ZusSchaltfkt::vorhanden();
                              ersterRahmen = z->SchaltFrame[0]->isVisible();
                              z->SigAdrTxt[1]->setText(QStringLiteral("17"));
                              z->Statusg[1]->setChecked(true);
                              z->OK_But->click();
                          }),
             wenn([] { return !fenster("ZusSchaltfkt"); },
                  [] { qobject_cast<Zid_Ausfahrm*>(fenster("Zid_Ausfahrm"))->Abbruch_But->click(); })});
        Zid_Ausfahrm_oeffnen();
        QVERIFY(ablauf.fertig());
        QVERIFY(!ersterRahmen);
        QVERIFY(a->LNCV[LNCV_ZusSchaltfkt2] != 0);
        QCOMPARE(int(a->LNCV[LNCV_ZusSchaltfkt1]), 1234);
        // The next user finds both frames again.
        QVERIFY(!ZusSchaltfkt::vorhanden()->SchaltFrame[0]->isHidden());
    }

    void exitManagerClosedByFrameAndHelp() {
        station();
        AktModulX = 9;
        AktModulY = 3;
        const auto lncv = a->LNCV;
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        oeffnen<Zid_Ausfahrm>("Zid_Ausfahrm", Zid_Ausfahrm_oeffnen, [&](Zid_Ausfahrm* d) {
            QTest::keyRelease(d, Qt::Key_F1);
            QCOMPARE(HilfeKapitel, QStringLiteral("#Kapitel_3_5_3"));
            d->AusfmodChk->setChecked(true);
            d->close();
        });
        QVERIFY(a->LNCV == lncv);
        QCOMPARE(Bhf[2].VerkEinf, int16_t(0));
    }

    // The bypass: addresses shown, stored at OK; for a station that does not
    // use its bypass yet, the managers follow at the station's next Set_bhf.
    void bypassStoresInMemoryOnly() {
        station();
        Bhf[2].UmfVirtAdr = 4093;
        AktModulX = 6;
        AktModulY = 6;
        ScriptedMsgBox boxen;
        QString titel, virt, mag;
        oeffnen<Zid_Umfahrgleis>("Zid_Umfahrgleis", Zid_Umfahrgleis_oeffnen, [&](Zid_Umfahrgleis* d) {
            titel = d->windowTitle();
            virt = d->ZIDAdrTxt->text();
            mag = d->MagAdrTxt->text();
            d->MagAdrTxt->clear();
            d->ZIDAdrTxt->setText(QStringLiteral("4000"));
            d->FSListe->addItem(QStringLiteral("W5 grün"));
            d->LokListe->addItem(QStringLiteral("Lok 9"));
            d->OK_But->click();
        });
        QCOMPARE(titel, QStringLiteral("Umfahrgleis - Nord - Position: 6, 6"));
        QCOMPARE(virt, QStringLiteral("4093"));
        QCOMPARE(mag, QStringLiteral("0"));
        QCOMPARE(Bhf[2].UmfVirtAdr, int16_t(4000));
        QCOMPARE(Bhf[2].UmfMagAdr, int16_t(0));
        QCOMPARE(FS_laden(Bhf[2].EinfFS[BhfUmfIdx]), QStringList{QStringLiteral("W5 grün")});
        QCOMPARE(AktGleis, int16_t(BhfUmfIdx));
        QCOMPARE(LokListe_laden(), QStringList{QStringLiteral("Lok 9")});
        QVERIFY(e->LNCV[120] != 4000);
        Bhf[2].UmfBenutzen = 1;
        Set_bhf(2);
        QCOMPARE(int(e->LNCV[120]), 4000);
    }

    // Both boxes are judged together: a valid edit of one keeps OK off while
    // the other is red, and cancel changes nothing.
    void bypassChecksBothBoxes_data() {
        QTest::addColumn<int>("weg");
        QTest::newRow("abbrechen") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("window frame") << 2;
    }
    void bypassChecksBothBoxes() {
        QFETCH(int, weg);
        station();
        Bhf[2].UmfVirtAdr = 4093;
        Bhf[2].UmfMagAdr = 5;
        const BhfSatz vorher = Bhf[2];
        ScriptedMsgBox boxen;
        bool okAn = true;
        oeffnen<Zid_Umfahrgleis>("Zid_Umfahrgleis", Zid_Umfahrgleis_oeffnen, [&](Zid_Umfahrgleis* d) {
            QTest::keyRelease(d, Qt::Key_F1);
            QCOMPARE(HilfeKapitel, QStringLiteral("#Kapitel_3_5_4"));
            d->ZIDAdrTxt->setText(QStringLiteral("5000"));
            d->MagAdrTxt->setText(QStringLiteral("12"));
            okAn = d->OK_But->isEnabled();
            d->OK_But_Click();
            QVERIFY(d->isVisible());
            d->FSListe->addItem(QStringLiteral("W5 grün"));
            if (weg == 0)
                d->Abbruch_But->click();
            else if (weg == 1)
                QTest::keyClick(d->MagAdrTxt, Qt::Key_Escape);
            else
                d->close();
        });
        QVERIFY(!okAn);
        QCOMPARE(Bhf[2].UmfVirtAdr, vorher.UmfVirtAdr);
        QCOMPARE(Bhf[2].UmfMagAdr, vorher.UmfMagAdr);
        QCOMPARE(Bhf[2].EinfFS[BhfUmfIdx], vorher.EinfFS[BhfUmfIdx]);
        if (auto* h = fenster("frmHelp")) h->hide();
    }

    // The bypass loco list suits both managers: the smaller category count, 6 entries.
    void bypassLocoListCategories() {
        station(Artikel4499);
        ScriptedMsgBox boxen;
        int kat = 0, max = 0;
        oeffnen<Zid_Umfahrgleis>("Zid_Umfahrgleis", Zid_Umfahrgleis_oeffnen, [&](Zid_Umfahrgleis* d) {
            d->LokListeAendernBut->click();
            kat = LokListeKatAnz;
            max = LokListeMax;
            d->Abbruch_But->click();
        });
        QCOMPARE(kat, 4);
        QCOMPARE(max, LokListeUmfahrMax);
        QVERIFY(!LokListeOffen);
    }
};

QTEST_MAIN(TestBhfManagerFenster)
#include "test_bhfmanagerfenster.moc"
