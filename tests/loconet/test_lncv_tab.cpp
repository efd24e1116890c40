// The LNCV table of view 3: layout, digit-by-digit editing in memory, the
// limits, and that a cell always ends up showing what is stored.

#include "support/testsupport.h"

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
