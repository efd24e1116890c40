// What the main window keeps for the configuration file, and how it shows a
// project being loaded.
#include "app/forms/mainwin.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "plan/forms/flexgrid.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QtTest>

class TestMainWinLage : public QObject {
    Q_OBJECT
private slots:
    void windowStateForConfiguration();
    void loadingHidesPlanAndShowsHourglass();
};

void TestMainWinLage::windowStateForConfiguration() {
    loadShippedCatalogueAndNewPlan();
    MainWin w;
    w.geometrieMerken = true;
    w.resize(900, 600);
    w.show();
    QTRY_COMPARE(MainWinState, 0);
    w.showMaximized();
    QTRY_COMPARE(MainWinState, 2);
    w.showMinimized();
    QTRY_COMPARE(MainWinState, 1);
}

void TestMainWinLage::loadingHidesPlanAndShowsHourglass() {
    loadShippedCatalogueAndNewPlan();
    MainWin w;
    w.show();
    EditModus = 1;
    w.Pult->setVisible(true);
    emit notifier().projektLaden(true);
    QVERIFY(!w.Pult->isVisible());
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    emit notifier().projektLaden(false);
    QVERIFY(w.Pult->isVisible());
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(TestMainWinLage)
#include "test_mainwin_lage.moc"
