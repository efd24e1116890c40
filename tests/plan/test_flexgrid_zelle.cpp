// The grid widget's cell repaints and bold cell text: moving the current
// cell repaints the old and the new cell only (the live plan moves it for
// every update), a dragged block goes away as a whole, and a cell's bold
// flag reaches its text.
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"
#include "support/testsupport.h"

#include <QImage>
#include <QPaintEvent>
#include <QtTest>

namespace {
// A grid that collects the regions its viewport paints.
class RegionGrid : public FlexGrid {
public:
    using FlexGrid::FlexGrid;
    QRegion gemalt;

protected:
    bool viewportEvent(QEvent* e) override {
        if (e->type() == QEvent::Paint) gemalt += static_cast<QPaintEvent*>(e)->region();
        return FlexGrid::viewportEvent(e);
    }
};

void groesse(GridState& s) {
    s.setDefaultSizes(40, 25);
    s.setCols(12);
    s.setRows(12);
    for (int i = 0; i < 12; ++i) {
        s.setColWidth(i, 40);
        s.setRowHeight(i, 25);
    }
}

// Dark pixels of a cell's text as the grid paints it.
int tinte(bool fett) {
    GridState s;
    groesse(s);
    s.setCurrent(0, 0);
    s.setCurrent(2, 2);
    s.setText(QStringLiteral("4711"));
    s.setCellFont(QStringLiteral("Arial"), 8);
    s.setCellFontBold(fett);
    s.setCurrent(0, 0);
    FlexGrid g(&s, 1);
    g.resize(400, 300);
    const QImage img = g.grab().toImage();
    const QRect r = g.zellRechteck(2, 2).translated(g.viewport()->pos());
    int n = 0;
    for (int y = r.top() + 2; y < r.bottom() - 2; ++y)
        for (int x = r.left() + 2; x < r.right() - 2; ++x)
            if (qGray(img.pixel(x, y)) < 128) ++n;
    return n;
}
} // namespace

class TestFlexGridZelle : public QObject {
    Q_OBJECT
private slots:
    void movingTheCurrentCellRepaintsTwoCells() {
        GridState s;
        groesse(s);
        s.setCurrent(3, 3);
        RegionGrid g(&s, 1);
        g.resize(400, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QRect alt = g.zellRechteck(3, 3), neu = g.zellRechteck(5, 6);
        g.gemalt = QRegion();
        s.setCurrent(6, 5);
        QTRY_VERIFY(!g.gemalt.isEmpty());
        QVERIFY(QRegion(alt).united(neu).contains(g.gemalt.boundingRect().topLeft()));
        QCOMPARE(g.gemalt.subtracted(QRegion(alt).united(neu)), QRegion());
        QVERIFY(g.gemalt.intersects(alt));
        QVERIFY(g.gemalt.intersects(neu));

        // To the header corner: only the old cell loses its frame.
        g.gemalt = QRegion();
        s.setCurrent(0, 0);
        QTRY_VERIFY(!g.gemalt.isEmpty());
        QCOMPARE(g.gemalt.subtracted(QRegion(neu)), QRegion());
    }

    void aDraggedBlockGoesAwayAsAWhole() {
        GridState s;
        groesse(s);
        s.setCurrent(2, 2);
        RegionGrid g(&s, 1);
        g.resize(400, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        s.setSelectionEnd(6, 6);
        QTRY_VERIFY(!g.gemalt.isEmpty());
        g.gemalt = QRegion();
        s.setCurrent(8, 8);
        QTRY_VERIFY(!g.gemalt.isEmpty());
        QVERIFY(g.gemalt.contains(g.zellRechteck(4, 4).center()));
    }

    void boldTextIsBolder() {
        const int normal = tinte(false), fett = tinte(true);
        QVERIFY(normal > 0);
        QVERIFY2(fett > normal, qPrintable(QStringLiteral("%1 vs %2").arg(fett).arg(normal)));
    }
};

QTEST_MAIN(TestFlexGridZelle)
#include "test_flexgrid_zelle.moc"
