// What the main window keeps for the configuration file, how it comes back
// from it on a screen of 1024 x 768 pixels, and how it shows a project being
// loaded.
#include "app/forms/anbindung.h"
#include "app/forms/mainwin.h"
#include "app/forms/programmstart.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "base/twips.h"
#include "files/konfig.h"
#include "plan/forms/flexgrid.h"
#include "support/bildschirm.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QScreen>
#include <QtTest>

namespace {
// Before the application starts: one offscreen screen of 1024 x 768.
const bool g_schirm = bildschirmEinrichten(1024, 768);

void lageLeeren() {
    MainWinLeft = MainWinTop = MainWinWidth = MainWinHeight = 0;
    MainWinState = 0;
}
} // namespace

class TestMainWinLage : public QObject {
    Q_OBJECT
private slots:
    void windowStateForConfiguration();
    void extentWrittenWithoutMoveOrResize_data();
    void extentWrittenWithoutMoveOrResize();
    void unusableExtentOpensAtTheDefault_data();
    void unusableExtentOpensAtTheDefault();
    void storedExtentLiesWhollyOnTheScreen_data();
    void storedExtentLiesWhollyOnTheScreen();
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

void TestMainWinLage::extentWrittenWithoutMoveOrResize_data() {
    QTest::addColumn<bool>("durchStart"); // placed by the start-up, else shown by itself
    QTest::addColumn<bool>("maximiert");
    // Saved at the program end, the window having had no event since.
    QTest::newRow("program end") << false << false;
    QTest::newRow("program end, maximised") << false << true;
    // Saved right after the start-up (as the settings dialog's OK does).
    QTest::newRow("after the start-up") << true << false;
}

void TestMainWinLage::extentWrittenWithoutMoveOrResize() {
    // Without a window manager, or quit at once: no move or resize event
    // follows the start-up, yet the file gets the window's real extent.
    QFETCH(bool, durchStart);
    QFETCH(bool, maximiert);
    TempProgramFolder ordner;
    loadShippedCatalogueAndNewPlan();
    lageLeeren();
    MainWinState = maximiert ? 2 : 0;
    MainWin w;
    if (durchStart) {
        hauptfensterWiederherstellen(w);
    } else {
        if (maximiert)
            w.showMaximized();
        else
            w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        lageLeeren();
        w.geometrieMerken = true;
    }
    const QRect lage = w.frameGeometry();
    QVERIFY(lage.width() > 0 && lage.height() > 0);
    if (durchStart) {
        QVERIFY(Save_conf());
    } else {
        QCOMPARE(MainWinWidth, 0); // no event has reported the extent
        QVERIFY(anbindung::ende());
    }

    lageLeeren();
    QVERIFY(Load_conf());
    QCOMPARE(MainWinState, maximiert ? 2 : 0);
    if (maximiert) {
        // The maximised extent less 200 each way, at 100/100.
        QCOMPARE(MainWinWidth, PixelZuTwips(lage.width()) - 200);
        QCOMPARE(MainWinHeight, PixelZuTwips(lage.height()) - 200);
        QCOMPARE(MainWinLeft, 100);
        QCOMPARE(MainWinTop, 100);
    } else {
        QCOMPARE(MainWinWidth, PixelZuTwips(lage.width()));
        QCOMPARE(MainWinHeight, PixelZuTwips(lage.height()));
        QCOMPARE(MainWinLeft, PixelZuTwips(lage.x()));
        QCOMPARE(MainWinTop, PixelZuTwips(lage.y()));
    }
}

void TestMainWinLage::unusableExtentOpensAtTheDefault_data() {
    // Placement as the configuration keeps it, in pixels here.
    QTest::addColumn<QRect>("gespeichert");
    QTest::addColumn<bool>("angewandt");
    const QRect schirm = QGuiApplication::primaryScreen()->availableGeometry();
    // What an earlier run wrote when no event had told it the extent.
    QTest::newRow("saved as 0") << QRect() << false;
    QTest::newRow("right of every screen") << QRect(schirm.right() + 400, 50, 600, 400) << false;
    QTest::newRow("below every screen") << QRect(50, schirm.bottom() + 400, 600, 400) << false;
    QTest::newRow("only a corner on the screen")
        << QRect(schirm.right() - 10, schirm.bottom() - 10, 600, 400) << false;
    QTest::newRow("on the screen") << QRect(40, 30, 500, 350) << true;
}

void TestMainWinLage::unusableExtentOpensAtTheDefault() {
    QFETCH(QRect, gespeichert);
    QFETCH(bool, angewandt);
    loadShippedCatalogueAndNewPlan();
    lageLeeren();
    if (gespeichert.isValid()) {
        MainWinLeft = PixelZuTwips(gespeichert.x());
        MainWinTop = PixelZuTwips(gespeichert.y());
        MainWinWidth = PixelZuTwips(gespeichert.width());
        MainWinHeight = PixelZuTwips(gespeichert.height());
    }
    MainWin w;
    const QPoint standardLage = w.pos();
    const QSize standardGroesse = w.size();
    hauptfensterWiederherstellen(w);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (angewandt) {
        QCOMPARE(w.frameGeometry(), gespeichert);
    } else {
        // Where and as large as without a configuration, yet on the screen:
        // the default width is more than this screen has.
        const QRect flaeche = w.screen()->availableGeometry();
        const QSize rand = w.frameGeometry().size() - w.size();
        QCOMPARE(w.size(), standardGroesse.boundedTo(flaeche.size() - rand));
        QCOMPARE(w.pos(), standardLage);
        QVERIFY(flaeche.contains(w.frameGeometry()));
    }
    // Kept for the configuration as it is now, never 0.
    QCOMPARE(MainWinWidth, PixelZuTwips(w.frameGeometry().width()));
    QCOMPARE(MainWinHeight, PixelZuTwips(w.frameGeometry().height()));
}

void TestMainWinLage::storedExtentLiesWhollyOnTheScreen_data() {
    // Placement as the configuration keeps it, in pixels, and where the
    // window's frame lies after the start-up.
    QTest::addColumn<QRect>("gespeichert");
    QTest::addColumn<QRect>("lage");
    QTest::newRow("1200 x 980 from a larger screen") << QRect(10, 10, 1200, 980) << QRect(0, 0, 1024, 768);
    QTest::newRow("larger, from the middle") << QRect(300, 200, 1100, 800) << QRect(0, 0, 1024, 768);
    QTest::newRow("at the right and bottom edge") << QRect(900, 650, 500, 350) << QRect(524, 418, 500, 350);
    QTest::newRow("wider only") << QRect(100, 100, 1300, 400) << QRect(0, 100, 1024, 400);
}

void TestMainWinLage::storedExtentLiesWhollyOnTheScreen() {
    QFETCH(QRect, gespeichert);
    QFETCH(QRect, lage);
    loadShippedCatalogueAndNewPlan();
    lageLeeren();
    MainWinLeft = PixelZuTwips(gespeichert.x());
    MainWinTop = PixelZuTwips(gespeichert.y());
    MainWinWidth = PixelZuTwips(gespeichert.width());
    MainWinHeight = PixelZuTwips(gespeichert.height());
    MainWin w;
    hauptfensterWiederherstellen(w);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.screen()->availableGeometry(), QRect(0, 0, 1024, 768));
    QCOMPARE(w.frameGeometry(), lage);
    // Kept for the configuration as it lies now.
    QCOMPARE(MainWinLeft, PixelZuTwips(lage.x()));
    QCOMPARE(MainWinWidth, PixelZuTwips(lage.width()));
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
