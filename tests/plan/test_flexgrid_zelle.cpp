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

// A grid of 12 x 12 cells shown on the screen, its current cell set to
// (x, y) before it was made.
struct GezeigtesGitter {
    GridState s;
    RegionGrid g;
    GezeigtesGitter(int x, int y) : g((groesse(s), s.setCurrent(x, y), &s), 1) {
        g.resize(400, 300);
        g.show();
    }
};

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
        GezeigtesGitter t(3, 3);
        GridState& s = t.s;
        RegionGrid& g = t.g;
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
        GezeigtesGitter t(2, 2);
        GridState& s = t.s;
        RegionGrid& g = t.g;
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        s.setSelectionEnd(6, 6);
        QTRY_VERIFY(!g.gemalt.isEmpty());
        g.gemalt = QRegion();
        s.setCurrent(8, 8);
        QTRY_VERIFY(!g.gemalt.isEmpty());
        QVERIFY(g.gemalt.contains(g.zellRechteck(4, 4).center()));
    }

    // Moves told once at the end of a batch (a load, the live view) still
    // take a dragged block away as a whole, whether it was dragged before
    // the batch, inside it, or inside it before the move; a batch without a
    // block repaints the old and the new cell only. Steps: 'a' current
    // (2, 2), 'b' block to (6, 6), 'z' current (8, 8).
    void aBatchAndABlock_data() {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("darin"); // inside beginUpdate/endUpdate
        QTest::addColumn<QString>("nachher");
        QTest::addColumn<int>("mitte"); // the block's middle cell, repainted at the end (0: no block)
        QTest::newRow("Block vorher, Zug im Sammeln") << "ab" << "z" << "" << 4;
        QTest::newRow("Block im Sammeln, Zug danach") << "a" << "b" << "z" << 4;
        QTest::newRow("Block und Zug im Sammeln") << "a" << "bz" << "" << 4;
        QTest::newRow("Block vorher, Zug hin und zurück im Sammeln") << "ab" << "za" << "" << 4;
        QTest::newRow("Zug und Block im Sammeln, Zug danach") << "a" << "zb" << "a" << 7;
        QTest::newRow("ohne Block, Zug im Sammeln") << "a" << "z" << "" << 0;
    }
    void aBatchAndABlock() {
        QFETCH(QString, vorher);
        QFETCH(QString, darin);
        QFETCH(QString, nachher);
        QFETCH(int, mitte);
        GezeigtesGitter t(3, 3);
        GridState& s = t.s;
        RegionGrid& g = t.g;
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const auto schritte = [&s](const QString& folge) {
            for (const QChar c : folge) {
                if (c == u'a') s.setCurrent(2, 2);
                if (c == u'b') s.setSelectionEnd(6, 6);
                if (c == u'z') s.setCurrent(8, 8);
            }
        };
        g.gemalt = QRegion();
        schritte(vorher);
        QTRY_VERIFY(!g.gemalt.isEmpty());
        g.gemalt = QRegion();
        s.beginUpdate();
        schritte(darin);
        s.endUpdate();
        QTRY_VERIFY(!g.gemalt.isEmpty());
        if (!nachher.isEmpty()) {
            // What the batch showed is painted; the move after it alone counts.
            QCoreApplication::processEvents();
            g.gemalt = QRegion();
            schritte(nachher);
            QTRY_VERIFY(!g.gemalt.isEmpty());
        }
        if (mitte > 0) {
            QTRY_VERIFY(g.gemalt.contains(g.zellRechteck(mitte, mitte).center()));
        } else {
            QCOMPARE(g.gemalt.subtracted(QRegion(g.zellRechteck(2, 2)).united(g.zellRechteck(8, 8))),
                     QRegion());
        }
    }

    void boldTextIsBolder() {
        const int normal = tinte(false), fett = tinte(true);
        QVERIFY(normal > 0);
        QVERIFY2(fett > normal, qPrintable(QStringLiteral("%1 vs %2").arg(fett).arg(normal)));
    }
};

QTEST_MAIN(TestFlexGridZelle)
#include "test_flexgrid_zelle.moc"
