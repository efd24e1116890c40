// The station track dialog under the dialog protocol: what it opens with,
// what OK writes (cell, routes of the used managers, loco list), the value
// check, the loco-list editor at OK, and every way of closing it.
#include "automation/erwfkt.h"
#include "automation/forms/zidbahnhofsgleis.h"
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

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

class TestZidBahnhofsgleis : public QObject {
    Q_OBJECT
    TestHauptfenster m_f;
    XYZelle* t = nullptr;

    // Station 2 "Süd" with both managers, track 4 on the module at (6, 6).
    void station(bool ausfBenutzen) {
        XYZelle& e = m_f.setze(3, 3, ElementEmpfaengerErster, Artikel45160);
        XYZelle& a = m_f.setze(9, 3, ElementEmpfaengerErster, Artikel45160);
        t = &m_f.setze(6, 6, ElementEmpfaengerErster, Artikel45160);
        e.BETR = FktBhfEinfahrModul;
        a.BETR = FktBhfAusfahrModul;
        t->BETR = FktBhfGleisModul;
        e.BhfIDX = a.BhfIDX = t->BhfIDX = 2;
        t->GleisIDX = 4;
        t->LNCV[LNCV_Fahrtrichtung] = 2;
        t->LNCV[LNCV_SigAdr] = 77;
        t->BlkZustMeld = 0;
        BhfSatz& b = Bhf[2];
        b.Name = QStringLiteral("Süd");
        b.EinfX = b.EinfY = 3;
        b.AusfX = 9;
        b.AusfY = 3;
        b.GleisX[4] = b.GleisY[4] = 6;
        b.GleisAnz = 1;
        b.EinfBenutzen = 1;
        b.AusfBenutzen = ausfBenutzen;
        AktBhf = 2;
        AktGleis = 4;
        AktModulX = AktModulY = 6;
    }
    // Opens the dialog and runs `tun` in it while the caller waits.
    void oeffnen(std::function<void(Zid_Bahnhofsgleis*)> tun) {
        Ablauf ablauf({wennSichtbar("Zid_Bahnhofsgleis", [&] {
            tun(qobject_cast<Zid_Bahnhofsgleis*>(fenster("Zid_Bahnhofsgleis")));
        })});
        Zid_Bahnhofsgleis_oeffnen();
        QVERIFY(ablauf.fertig());
        QVERIFY(!fenster("Zid_Bahnhofsgleis"));
    }

private slots:
    void init() { QVERIFY(m_f.oeffnen()); }
    void cleanup() { m_f.schliessen(); }

    // Closing without OK keeps the cell's values and the station, but the
    // opening has set the block-state report.
    void closingWithoutOkWritesNothing_data() {
        QTest::addColumn<int>("weg");
        QTest::newRow("abbrechen") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("window frame") << 2;
    }
    void closingWithoutOkWritesNothing() {
        QFETCH(int, weg);
        station(true);
        const auto lncv = t->LNCV;
        ScriptedMsgBox boxen;
        oeffnen([&](Zid_Bahnhofsgleis* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Bahnhofsgleis: 4 - Süd - Position: 6, 6"));
            d->SigAdrTxt->setText(QStringLiteral("12"));
            d->FSListe[0]->addItem(QStringLiteral("W1 rot"));
            if (weg == 0)
                d->Abbruch_But->click();
            else if (weg == 1)
                QTest::keyClick(d->SigAdrTxt, Qt::Key_Escape);
            else
                d->close();
        });
        QVERIFY(t->LNCV == lncv);
        QCOMPARE(t->BlkZustMeld, int16_t(1));
        QCOMPARE(Bhf[2].EinfFS[4], int16_t(0));
        QCOMPARE(DlgStatus, DlgZu);
    }

    // A station without exit manager: its route buttons are off and only the
    // entry route is stored; LNCV3 2 opens with no option and stays 2; an
    // empty signal box writes 0.
    void okWritesCellAndUsedRoutes() {
        station(false);
        ScriptedMsgBox boxen;
        oeffnen([&](Zid_Bahnhofsgleis* d) {
            QVERIFY(!d->RichtOpt[0]->isChecked() && !d->RichtOpt[1]->isChecked());
            QCOMPARE(d->SigAdrTxt->text(), QStringLiteral("77"));
            QVERIFY(d->Ausw_But[1]->isEnabled());
            QVERIFY(!d->Ausw_But[2]->isEnabled());
            QVERIFY(!d->LoeschBut[1]->isEnabled());
            d->SigAdrTxt->clear();
            d->FSListe[0]->addItems({QStringLiteral("W1 rot"), QStringLiteral("S2 grün")});
            d->FSListe[0]->setCurrentRow(0);
            d->LoeschBut[0]->click();
            d->FSListe[1]->addItem(QStringLiteral("W3 rot"));
            d->OK_But->click();
        });
        QCOMPARE(int(t->LNCV[LNCV_Betriebscode]), 23);
        QCOMPARE(int(t->LNCV[LNCV_Fahrtrichtung]), 2);
        QCOMPARE(int(t->LNCV[LNCV_SigAdr]), 0);
        QCOMPARE(FS_laden(Bhf[2].EinfFS[4]), QStringList{QStringLiteral("S2 grün")});
        QCOMPARE(Bhf[2].AusfFS[4], int16_t(0));
        QCOMPARE(int(XY[3][3].LNCV[50]), int(t->LNCV[LNCV_Moduladresse]));
        QCOMPARE(Geaendert, int16_t(1));
    }

    // A signal above 2047 keeps OK off; the caption warns.
    void signalAddressIsChecked() {
        station(true);
        ScriptedMsgBox boxen;
        bool okAn = true;
        QString titel;
        oeffnen([&](Zid_Bahnhofsgleis* d) {
            d->SigAdrTxt->setText(QStringLiteral("2048"));
            okAn = d->OK_But->isEnabled();
            titel = d->windowTitle();
            d->OK_But_Click();
            QVERIFY(d->isVisible());
            d->SigAdrTxt->setText(QStringLiteral("2047"));
            d->OK_But->click();
        });
        QVERIFY(!okAn);
        QCOMPARE(titel, QStringLiteral(" --- Wert zu groß !! ---"));
        QCOMPARE(int(t->LNCV[LNCV_SigAdr]), 2047);
    }

    // OK with the loco-list editor open closes it; the entries are stored.
    void okClosesTheLocoListEditor() {
        station(true);
        ScriptedMsgBox boxen;
        bool editorOffen = false;
        oeffnen([&](Zid_Bahnhofsgleis* d) {
            d->LokListeAendernBut->click();
            editorOffen = LokListeOffen && LokListeAendern::instanz()->isVisible();
            d->LokListe->addItem(QStringLiteral("Zugkat. 2"));
            d->OK_But->click();
        });
        QVERIFY(editorOffen);
        QVERIFY(!LokListeOffen);
        QVERIFY(!LokListeAendern::instanz()->isVisible());
        AktBhf = 2;
        AktGleis = 4;
        QCOMPARE(LokListe_laden(), QStringList{QStringLiteral("Zugkat. 2")});
    }

    // "erweiterte Funktionen" writes as OK does, opens the extended functions,
    // and brings the track dialog back once they close, to be closed again.
    void extendedFunctionsRoundTrip() {
        station(true);
        ScriptedMsgBox boxen;
        const auto zeigenVorher = ErwFensterZeigenHook;
        const auto vorholenVorher = ErwFensterVorholenHook;
        int erwGezeigt = 0;
        bool erwOffenBeimZeigen = false;
        ErwFensterZeigenHook = [&](const ErwAnzeige&) {
            ++erwGezeigt;
            erwOffenBeimZeigen = ErwOffen != 0;
            QTimer::singleShot(20, [] { ErwFkt_abbrechen(); }); // closed by its cancel
        };
        ErwFensterVorholenHook = [] { return false; };
        int16_t statusZurueck = 0;
        Ablauf ablauf(
            {wennSichtbar("Zid_Bahnhofsgleis",
                          [&] {
                              auto* d = qobject_cast<Zid_Bahnhofsgleis*>(fenster("Zid_Bahnhofsgleis"));
                              d->SigAdrTxt->setText(QStringLiteral("99"));
                              spaeter([d] { d->ErwFkt_But->click(); });
                          }),
             wenn([&] { return erwGezeigt == 1 && ErwOffen == 0 && fenster("Zid_Bahnhofsgleis"); },
                  [&] {
                      statusZurueck = DlgStatus;
                      qobject_cast<Zid_Bahnhofsgleis*>(fenster("Zid_Bahnhofsgleis"))->Abbruch_But->click();
                  })});
        Zid_Bahnhofsgleis_oeffnen();
        ErwFensterZeigenHook = zeigenVorher;
        ErwFensterVorholenHook = vorholenVorher;
        QVERIFY(ablauf.fertig());
        QCOMPARE(erwGezeigt, 1);
        QVERIFY(erwOffenBeimZeigen);
        QCOMPARE(statusZurueck, DlgOffen);
        QCOMPARE(int(t->LNCV[LNCV_SigAdr]), 99);
        QCOMPARE(int(t->LNCV[LNCV_Betriebscode]), 23);
        QVERIFY(!fenster("Zid_Bahnhofsgleis"));
    }

    void helpChapter() {
        station(true);
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        oeffnen([&](Zid_Bahnhofsgleis* d) {
            QTest::keyRelease(d, Qt::Key_F1);
            QCOMPARE(HilfeKapitel, QStringLiteral("#Kapitel_3_5_1"));
            d->Abbruch_But->click();
        });
    }
};

QTEST_MAIN(TestZidBahnhofsgleis)
#include "test_zidbahnhofsgleis.moc"
