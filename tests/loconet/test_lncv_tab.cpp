// The LNCV table of view 3: layout, digit-by-digit editing in memory, the
// limits, and that a cell always ends up showing what is stored.

#include "support/testsupport.h"

#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/globals.h"
#include "loconet/forms/lncv_tab.h"
#include "loconet/lncvtab.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TestLncvTab : public QObject {
    Q_OBJECT

    LNCV_Tab* w = nullptr;
    GridState* g = nullptr;

    static void setzeModul(int x, int y, int elementNr) {
        XYZelle& z = Zelle(x, y);
        z.ElementIDX = int16_t(katalogIndex(elementNr));
        z.ArtNr = 1;
    }
    void oeffne(int x, int y) {
        AktZelleX = x;
        AktZelleY = y;
        LNCV_Tab::zeigen();
        w = LNCV_Tab::instanz();
        g = w->state();
        // Its activation rebuilds the table once more; let it pass first.
        [[maybe_unused]] const bool aktiv = QTest::qWaitForWindowActive(w);
    }
    void gehe(int n) { g->setCurrent(LNCVTabSpalte(n), LNCVTabZeile(n)); }
    void tippe(const QString& ziffern) {
        for (QChar k : ziffern) {
            QTest::keyPress(w, k.toLatin1());
            QTest::keyRelease(w->Tabelle, k.toLatin1());
        }
    }
    void loesche() {
        QTest::keyPress(w->Tabelle, Qt::Key_Backspace);
        QTest::keyRelease(w->Tabelle, Qt::Key_Backspace);
    }
    QString text(int n) const { return g->textAt(LNCVTabZeile(n), LNCVTabSpalte(n)); }

private slots:
    void init() {
        loadTestCatalogueAndNewPlan();
        setzeModul(2, 3, ElementEmpfaengerErster);
        setzeModul(5, 5, ElementUniBlockWaagerecht);
        XYZelle& weiterer = Zelle(6, 5);
        weiterer = Zelle(5, 5);
        weiterer.SenStat = 4;
        weiterer.SenX = 5;
        weiterer.SenY = 5;
        Geaendert = 0;
    }
    void cleanup() { delete LNCV_Tab::instanz(); }

    void zeigtAlleWerteZehnJeZeile() {
        Zelle(2, 3).LNCV[0] = 12;
        Zelle(2, 3).LNCV[127] = -1;
        oeffne(2, 3);
        QCOMPARE(w->windowTitle(), QStringLiteral("LNCV Tabelle"));
        QCOMPARE(g->Rows(), 14);
        QCOMPARE(g->Cols(), 11);
        QCOMPARE(g->textAt(0, 1), QStringLiteral("_ 0"));
        QCOMPARE(g->textAt(0, 10), QStringLiteral("_ 9"));
        QCOMPARE(g->textAt(13, 0), QStringLiteral(" 12_"));
        // LNCV 0 is the current cell, with its cursor mark.
        QCOMPARE(text(0), QStringLiteral("12|"));
        QCOMPARE(text(127), QStringLiteral("65535"));
        QCOMPARE(text(128), LNCVTabLeer);
        QCOMPARE(text(129), LNCVTabLeer);
        QCOMPARE(g->Row(), 1);
        QCOMPARE(g->Col(), 1);
    }

    void weitererBlockZeigtHauptzelle() {
        Zelle(5, 5).LNCV[459] = 4711;
        oeffne(6, 5);
        QCOMPARE(g->Rows(), 47);
        QCOMPARE(text(459), QStringLiteral("4711"));
        gehe(459);
        loesche();
        loesche();
        loesche();
        loesche();
        tippe(QStringLiteral("8"));
        QCOMPARE(Zelle(5, 5).LNCV[459], int16_t(8));
        QCOMPARE(Zelle(6, 5).LNCV[459], int16_t(0));
    }

    void eingabe_data() {
        QTest::addColumn<int>("vorher");
        QTest::addColumn<int>("loeschen");
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<int>("gespeichert");
        QTest::addColumn<bool>("ok");
        QTest::newRow("0 wird ersetzt") << 0 << 0 << "7" << 7 << true;
        QTest::newRow("fuenf Stellen voll") << 65535 << 0 << "1" << -1 << true;
        QTest::newRow("ueber 65535 bleibt 9999") << 0 << 0 << "99999" << 9999 << false;
        QTest::newRow("obere Haelfte") << 5 << 1 << "40000" << 40000 - 65536 << true;
        QTest::newRow("leer behaelt letzten Wert") << 34 << 2 << "" << 3 << false;
    }
    void eingabe() {
        QFETCH(int, vorher);
        QFETCH(int, loeschen);
        QFETCH(QString, tasten);
        QFETCH(int, gespeichert);
        QFETCH(bool, ok);
        Zelle(2, 3).LNCV[15] = int16_t(Unsig_to_Int(vorher));
        oeffne(2, 3);
        gehe(15);
        for (int i = 0; i < loeschen; ++i)
            loesche();
        tippe(tasten);
        QCOMPARE(Zelle(2, 3).LNCV[15], int16_t(gespeichert));
        QCOMPARE(w->OK_But->isEnabled(), ok);
        QCOMPARE(Geaendert, int16_t(Int_to_Unsig(int16_t(gespeichert)) != vorher ? 1 : 0));
        // Leaving the cell shows what is stored, never the rejected buffer.
        gehe(16);
        QCOMPARE(text(15), QString::number(Int_to_Unsig(int16_t(gespeichert))));
        QCOMPARE(g->cell(LNCVTabZeile(15), LNCVTabSpalte(15)).foreColor, QColor(Qt::black));
    }

    void ueberlaufIstRot() {
        oeffne(2, 3);
        gehe(3);
        tippe(QStringLiteral("70000"));
        QCOMPARE(g->cell(LNCVTabZeile(3), LNCVTabSpalte(3)).foreColor, QColor(Qt::red));
        QCOMPARE(text(3), QStringLiteral("70000|"));
        QCOMPARE(Zelle(2, 3).LNCV[3], int16_t(7000));
    }

    void leerzelleNimmtNichts() {
        Zelle(2, 3).LNCV[127] = 5;
        oeffne(2, 3);
        gehe(128);
        tippe(QStringLiteral("12"));
        loesche();
        QCOMPARE(text(128), LNCVTabLeer + LNCVTabMarke);
        gehe(127);
        QCOMPARE(text(128), LNCVTabLeer);
        QCOMPARE(Geaendert, int16_t(0));
        QCOMPARE(Zelle(2, 3).LNCV[127], int16_t(5));
    }

    // LNCV 0, the module address, typed to an address that would make the
    // module another one's twin (both would write one module file) is
    // refused by the test of the module's address dialog: it stays red and
    // unstored, the module keeps the address it had when the cell was
    // entered (not the shorter one typed on the way), and OK says whose it
    // is and leaves the window open; leaving the cell says so too and shows
    // what is stored.
    void fremdeAdresse_data() {
        QTest::addColumn<int>("quelle");  // 0 receiver (2, 3), 1 controller through its further block (6, 5)
        QTest::addColumn<int>("anderer"); // the module at (8, 8): 0 receiver, 1 controller, 2 input 2
        QTest::addColumn<QString>("tasten"); // after one Backspace on "62"
        QTest::addColumn<int>("gespeichert");
        QTest::addColumn<QString>("meldung"); // empty: none, OK closes
        const QString zido = QStringLiteral("ZIDO/QUENDo Adresse schon vorhanden \ran Position: 8, 8 !!");
        const QString uni = QStringLiteral(
            "Universalsteuerung mit gleicher Moduladresse schon vorhanden  \ran Position: 8, 8 !!");
        QTest::newRow("another receiver's address") << 0 << 0 << "1" << 62 << zido;
        QTest::newRow("an input 2's address") << 0 << 2 << "1" << 62 << zido;
        QTest::newRow("a free address") << 0 << 0 << "3" << 63 << "";
        QTest::newRow("its own address again") << 0 << 0 << "2" << 62 << "";
        QTest::newRow("another controller of the article") << 1 << 1 << "1" << 62 << uni;
        QTest::newRow("controller beside a receiver at that address") << 1 << 0 << "1" << 61 << "";
    }
    void fremdeAdresse() {
        QFETCH(int, quelle);
        QFETCH(int, anderer);
        QFETCH(QString, tasten);
        QFETCH(int, gespeichert);
        QFETCH(QString, meldung);
        const int x = quelle == 0 ? 2 : 5, y = quelle == 0 ? 3 : 5;
        Zelle(x, y).LNCV[0] = 62;
        if (anderer == 1) {
            setzeModul(8, 8, ElementUniBlockWaagerecht);
            Zelle(8, 8).SenStat = 3;
            Zelle(8, 8).SenX = Zelle(8, 8).SenY = 8;
        } else {
            setzeModul(8, 8, anderer == 2 ? ElementEingang2Waagerecht : ElementEmpfaengerErster);
        }
        Zelle(8, 8).LNCV[anderer == 2 ? 1 : 0] = 61;
        oeffne(quelle == 0 ? 2 : 6, quelle == 0 ? 3 : 5);
        loesche();
        tippe(tasten);
        QCOMPARE(Zelle(x, y).LNCV[0], int16_t(gespeichert));
        const QColor farbe = g->cell(LNCVTabZeile(0), LNCVTabSpalte(0)).foreColor;
        QCOMPARE(farbe, meldung.isEmpty() ? QColor(Qt::black) : QColor(Qt::red));
        {
            ScriptedMsgBox boxen(meldung.isEmpty() ? QList<int>{} : QList<int>{vbOK});
            w->OK_But->click();
            QCOMPARE(boxen.shown().size(), meldung.isEmpty() ? 0 : 1);
            QCOMPARE(w->isVisible(), !meldung.isEmpty());
            if (meldung.isEmpty()) return;
            QCOMPARE(boxen.shown()[0].text, meldung);
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Fehler"));
        }
        ScriptedMsgBox nochmal({vbOK});
        gehe(1);
        QCOMPARE(nochmal.shown().size(), 1);
        QCOMPARE(nochmal.shown()[0].text, meldung);
        QCOMPARE(text(0), QStringLiteral("62"));
        QCOMPARE(Zelle(x, y).LNCV[0], int16_t(62));
    }

    // LNCV 0 emptied, typed to 0 or above the limit of the module's address
    // dialog (4096 for a receiver, 9999 for a controller's four-digit box) is
    // no address: a module without one writes no module file, so the next
    // save would lose its values. It stays red and unstored, OK is not
    // offered, and the module keeps the address it had when the cell was
    // entered, not a shorter one typed on the way.
    void keineAdresse_data() {
        QTest::addColumn<int>("quelle");   // 0 receiver (2, 3), 1 controller through its further block (6, 5)
        QTest::addColumn<int>("loeschen"); // Backspaces on "62"
        QTest::addColumn<QString>("tasten"); // then typed
        QTest::addColumn<int>("gespeichert");
        const int refused = -1; // the address 62 it had
        QTest::newRow("receiver emptied") << 0 << 2 << "" << refused;
        QTest::newRow("receiver 0") << 0 << 2 << "0" << refused;
        QTest::newRow("receiver 4096, its limit") << 0 << 2 << "4096" << 4096;
        QTest::newRow("receiver 4097") << 0 << 2 << "4097" << refused;
        QTest::newRow("receiver 9999") << 0 << 2 << "9999" << refused;
        QTest::newRow("receiver 70000, above 65535") << 0 << 2 << "70000" << refused;
        QTest::newRow("receiver emptied, then a new address") << 0 << 2 << "5" << 5;
        QTest::newRow("controller emptied") << 1 << 2 << "" << refused;
        QTest::newRow("controller 0") << 1 << 2 << "0" << refused;
        QTest::newRow("controller 9999, its limit") << 1 << 2 << "9999" << 9999;
        QTest::newRow("controller 10000") << 1 << 2 << "10000" << refused;
        QTest::newRow("controller 70000, above 65535") << 1 << 2 << "70000" << refused;
    }
    void keineAdresse() {
        QFETCH(int, quelle);
        QFETCH(int, loeschen);
        QFETCH(QString, tasten);
        QFETCH(int, gespeichert);
        const int x = quelle == 0 ? 2 : 5, y = quelle == 0 ? 3 : 5;
        Zelle(x, y).LNCV[0] = 62;
        Zelle(x, y).LNCV[7] = 310;
        oeffne(quelle == 0 ? 2 : 6, quelle == 0 ? 3 : 5);
        for (int i = 0; i < loeschen; ++i)
            loesche();
        tippe(tasten);
        const bool genommen = gespeichert != -1;
        QCOMPARE(Zelle(x, y).LNCV[0], int16_t(genommen ? gespeichert : 62));
        QCOMPARE(Zelle(x, y).LNCV[7], int16_t(310));
        QCOMPARE(g->cell(LNCVTabZeile(0), LNCVTabSpalte(0)).foreColor,
                 genommen ? QColor(Qt::black) : QColor(Qt::red));
        QCOMPARE(w->OK_But->isEnabled(), genommen);
        // Leaving the cell says nothing and shows what is stored.
        ScriptedMsgBox keine;
        gehe(1);
        QCOMPARE(text(0), QString::number(Zelle(x, y).LNCV[0]));
        QCOMPARE(g->cell(LNCVTabZeile(0), LNCVTabSpalte(0)).foreColor, QColor(Qt::black));
        QVERIFY(keine.shown().isEmpty());
    }

    void cursorBlinktUndOkVerbirgt() {
        oeffne(2, 3);
        gehe(1);
        QVERIFY(w->Timer_LNCV_TAB->isActive());
        QCOMPARE(w->Timer_LNCV_TAB->interval(), 200);
        const QString vorher = text(1);
        QTRY_VERIFY(text(1) != vorher);
        QVERIFY2(text(1) == QStringLiteral("0 ") || text(1) == QStringLiteral("0|"), qPrintable(text(1)));
        w->OK_But->click();
        QVERIFY(!w->isVisible());
        QVERIFY(!w->Timer_LNCV_TAB->isActive());
        QCOMPARE(w->objectName(), QStringLiteral("LNCV_Tab"));
        QVERIFY(w->findChild<FlexGrid*>(QStringLiteral("Tabelle")));
    }
};

QTEST_MAIN(TestLncvTab)
#include "test_lncv_tab.moc"
