// Text in the grids' low rows: the address grid's label and address rows
// are 13 pixels high, and their text shows whole, descenders included
// ("Mag.Art.:" must not read "Maq.Art.:").
#include "base/globals.h"
#include "plan/adressen.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "support/testsupport.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {
// The rows of ink `text` leaves when drawn into `zelle` of a white picture
// with no clipping: first and last, -1 when none.
QPair<int, int> tintenZeilen(const QSize& bild, const QRect& zelle, const QFont& f, Qt::Alignment a,
                             const QString& text) {
    QImage img(bild, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setPen(Qt::black);
        FlexGridDelegate::zeileZeichnen(&p, zelle, f, a, text);
    }
    int erste = -1, letzte = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 200) {
                if (erste < 0) erste = y;
                letzte = y;
                break;
            }
    return {erste, letzte};
}

int adressZeilenHoehe() {
    loadTestCatalogueAndNewPlan();
    return PultAdr().rowHeight(2); // "Mag.Art.:" of the plan's first row
}
} // namespace

class TestFlexGridSchrift : public QObject {
    Q_OBJECT
private slots:
    void fontFitsTheRow_data() {
        QTest::addColumn<int>("hoehe");
        QTest::addColumn<int>("punkte"); // the grid's font; 0: the application's
        const int adresse = adressZeilenHoehe();
        QTest::newRow("address row, cell font") << adresse << 0;
        // The cell drawn inside the grid line, and the header inside its frame line.
        QTest::newRow("address row less its line, cell font") << adresse - 1 << 0;
        QTest::newRow("address row less its line, header font") << adresse - 1 << 8;
        QTest::newRow("address row, large font") << adresse << 16;
        QTest::newRow("plan row") << int(ZellHoehe) << 0;
        QTest::newRow("header row") << 20 << 8;
    }
    void fontFitsTheRow() {
        QFETCH(int, hoehe);
        QFETCH(int, punkte);
        QFont grund = QApplication::font();
        if (punkte > 0) grund.setPointSize(punkte);
        const QFont f = FlexGridDelegate::zeilenFont(grund, hoehe);
        QVERIFY2(QFontMetrics(f).height() <= hoehe,
                 qPrintable(QStringLiteral("%1 > %2").arg(QFontMetrics(f).height()).arg(hoehe)));
        if (QFontMetrics(grund).height() <= hoehe) {
            QCOMPARE(f, grund); // rows high enough keep the grid's font
        } else {
            // The largest that fits: one pixel more would not.
            QFont groesser = f;
            groesser.setPixelSize(f.pixelSize() + 1);
            QVERIFY(QFontMetrics(groesser).height() > hoehe);
            QCOMPARE(f.family(), grund.family());
        }
    }

    void textLineStaysInsideTheCell_data() {
        QTest::addColumn<int>("ausrichtung");
        QTest::addColumn<int>("hoehe");
        const int adresse = adressZeilenHoehe();
        for (int h : {adresse - 1, adresse, int(ZellHoehe)})
            for (auto [name, a] : {std::pair{"top", Qt::AlignTop}, std::pair{"centre", Qt::AlignVCenter},
                                   std::pair{"bottom", Qt::AlignBottom}})
                QTest::addRow("%s, %d px", name, h) << int(Qt::AlignLeft | a) << h;
    }
    void textLineStaysInsideTheCell() {
        QFETCH(int, ausrichtung);
        QFETCH(int, hoehe);
        const QRect zelle(5, 20, 80, hoehe);
        const QFont f = FlexGridDelegate::zeilenFont(QApplication::font(), hoehe);
        const QFontMetrics fm(f);
        const QRect zeile = FlexGridDelegate::textZeile(zelle, fm, Qt::Alignment(ausrichtung));
        const int grundlinie = zeile.top() + fm.ascent();
        QVERIFY(zeile.top() >= zelle.top());
        QVERIFY2(grundlinie + fm.descent() <= zelle.top() + zelle.height(),
                 qPrintable(QStringLiteral("baseline %1 + descent %2 below the cell's end %3")
                                .arg(grundlinie)
                                .arg(fm.descent())
                                .arg(zelle.top() + zelle.height())));
        // Drawn without any clip, the ink of a descender stays in the cell too.
        const auto [erste, letzte] =
            tintenZeilen(QSize(100, zelle.bottom() + 20), zelle, QApplication::font(),
                         Qt::Alignment(ausrichtung), QStringLiteral("Mag.Art.: gjpqy"));
        QVERIFY(erste >= zelle.top());
        QVERIFY2(
            letzte <= zelle.bottom(),
            qPrintable(QStringLiteral("ink down to %1, cell ends at %2").arg(letzte).arg(zelle.bottom())));
    }

    // A plan cell's label wider than the cell is made smaller or ends in
    // "…": its ink stays between the cell's edges, whatever the alignment.
    void labelFitsTheCellWidth_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ausrichtung");
        for (const char* t :
             {"Fkten./Geschw.", "Einzelsensor", "Fkten./Geschw. Fkten./Geschw. Fkten./Geschw."})
            for (auto [name, a] : {std::pair{"left", Qt::AlignLeft}, std::pair{"centre", Qt::AlignHCenter},
                                   std::pair{"right", Qt::AlignRight}})
                QTest::addRow("%s, %s", t, name) << QString::fromUtf8(t) << int(a | Qt::AlignBottom);
    }
    void labelFitsTheCellWidth() {
        QFETCH(QString, text);
        QFETCH(int, ausrichtung);
        loadTestCatalogueAndNewPlan();
        // A plan cell less the room kept free at its sides, in a bold 8-point font.
        const QRect zelle(30, 10, ZellBreite - 4, ZellHoehe);
        QFont f = QApplication::font();
        f.setPointSize(8);
        f.setBold(true);
        QImage img(zelle.right() + 60, zelle.bottom() + 10, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            p.setPen(Qt::black);
            FlexGridDelegate::zeileZeichnen(&p, zelle, f, Qt::Alignment(ausrichtung), text);
        }
        int links = -1, rechts = -1;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (qGray(img.pixel(x, y)) < 200) {
                    if (links < 0) links = x;
                    rechts = x;
                    break;
                }
        QVERIFY(links >= 0);
        QVERIFY2(links >= zelle.left() && rechts <= zelle.right(),
                 qPrintable(QStringLiteral("ink %1..%2, cell %3..%4")
                                .arg(links)
                                .arg(rechts)
                                .arg(zelle.left())
                                .arg(zelle.right())));
    }

    // The address grid's label column is its frozen header: it draws its
    // captions the same way.
    void addressGridHeadersFitTheirRows() {
        const int hoehe = adressZeilenHoehe();
        EditModus = 2;
        Beschrifte_Spalte_0();
        FlexGrid grid(&PultAdr(), 1);
        grid.resize(400, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QHeaderView* kopf = grid.verticalHeader();
        QVERIFY(qobject_cast<FlexGridKopf*>(kopf));
        QVERIFY(qobject_cast<FlexGridKopf*>(grid.horizontalHeader()));
        QCOMPARE(grid.gridModel()->headerData(1, Qt::Vertical).toString(), QStringLiteral("Mag.Art.:"));
        QCOMPARE(kopf->sectionSize(1), hoehe);
        // The section shows the caption as a drawing of it alone does:
        // nothing of it is painted over by the next section.
        const QImage bild = kopf->grab().toImage();
        const int oben = kopf->sectionViewportPosition(1);
        const int rand = kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
        const QRect feld(rand, 0, kopf->width() - 2 * rand, hoehe - 1);
        QImage allein(kopf->width(), hoehe, QImage::Format_RGB32);
        allein.fill(Qt::white);
        {
            QPainter p(&allein);
            p.setPen(Qt::black);
            FlexGridDelegate::zeileZeichnen(&p, feld, kopf->font(), Qt::AlignLeft | Qt::AlignVCenter,
                                            QStringLiteral("Mag.Art.:"));
        }
        auto tinte = [](const QImage& b, int von, int bis) {
            QList<int> zeilen;
            for (int y = von; y < bis; ++y)
                for (int x = 0; x < b.width(); ++x)
                    if (qGray(b.pixel(x, y)) < 100) {
                        zeilen << y - von;
                        break;
                    }
            return zeilen;
        };
        const QList<int> erwartet = tinte(allein, 0, hoehe);
        QVERIFY(!erwartet.isEmpty());
        QCOMPARE(tinte(bild, oben, oben + hoehe), erwartet);
        EditModus = 1;
    }
};

QTEST_MAIN(TestFlexGridSchrift)
#include "test_flexgrid_schrift.moc"
