// Where a window goes so that all of it lies on the screen: moved in by as
// little as needed, at the edge it stuck out of.
#include "base/fensterlage.h"

#include <QtTest>

class TestFensterlage : public QObject {
    Q_OBJECT
private slots:
    void rahmenEinpassen_data() {
        QTest::addColumn<QRect>("rahmen");
        QTest::addColumn<QRect>("flaeche");
        QTest::addColumn<QPoint>("ziel");
        const QRect schirm(0, 0, 1280, 1024);
        // The entry manager (986 x 567) where the last dialog was closed.
        QTest::newRow("on the screen: stays") << QRect(100, 200, 986, 567) << schirm << QPoint(100, 200);
        QTest::newRow("touching the right edge: stays")
            << QRect(294, 0, 986, 567) << schirm << QPoint(294, 0);
        QTest::newRow("out on the right") << QRect(1276, 300, 986, 567) << schirm << QPoint(294, 300);
        QTest::newRow("out at the bottom") << QRect(40, 900, 986, 567) << schirm << QPoint(40, 457);
        QTest::newRow("out right and bottom") << QRect(1000, 1000, 300, 200) << schirm << QPoint(980, 824);
        QTest::newRow("out on the left and top") << QRect(-50, -20, 300, 200) << schirm << QPoint(0, 0);
        QTest::newRow("wider than the screen: at its left edge")
            << QRect(500, 10, 1400, 200) << schirm << QPoint(0, 10);
        QTest::newRow("taller than the screen: at its top edge")
            << QRect(10, 500, 200, 1100) << schirm << QPoint(10, 0);
        // A second screen right of the first, with a task bar on its top.
        const QRect zweiter(1280, 30, 1024, 738);
        QTest::newRow("on the first screen, fitted onto the second")
            << QRect(100, 100, 300, 200) << zweiter << QPoint(1280, 100);
        QTest::newRow("under the task bar") << QRect(1500, 0, 300, 200) << zweiter << QPoint(1500, 30);
        QTest::newRow("no area: unchanged") << QRect(5000, 5000, 10, 10) << QRect() << QPoint(5000, 5000);
    }
    void rahmenEinpassen() {
        QFETCH(QRect, rahmen);
        QFETCH(QRect, flaeche);
        QFETCH(QPoint, ziel);
        const QRect r = Rahmen_einpassen(rahmen, flaeche);
        QCOMPARE(r.topLeft(), ziel);
        QCOMPARE(r.size(), rahmen.size());
    }
};

QTEST_APPLESS_MAIN(TestFensterlage)
#include "test_fensterlage.moc"
