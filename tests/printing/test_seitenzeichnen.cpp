// The one page drawing for preview and printer: text lines and plan pages at
// their twips positions, and print jobs that begin a page only when something
// is drawn on it.
#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "printing/druckseiten.h"
#include "printing/seitenzeichnen.h"
#include "support/testsupport.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QtTest>
#include <cmath>

namespace {
// A4 in twips.
constexpr double A4Kurz = 595.28 * 20, A4Lang = 841.89 * 20;

int pdfSeiten(const QString& datei) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return int(
        QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

// A picture whose pixels are `twipsProPixel` twips, drawn on through a target.
struct Bild {
    QImage img;
    QPainter maler;
    double tpp;
    Bild(int w, int h, double twipsProPixel, QColor grund = Qt::white)
        : img(w, h, QImage::Format_RGB32), tpp(twipsProPixel) {
        img.fill(grund);
    }
    Zeichenflaeche flaeche(bool vorschau, double massstab) {
        Zeichenflaeche z;
        z.vorschau = vorschau;
        z.massstab = massstab;
        z.maler = [this] {
            if (!maler.isActive()) maler.begin(&img);
            maler.resetTransform();
            maler.scale(1 / tpp, 1 / tpp);
            return &maler;
        };
        return z;
    }
    const QImage& fertig() {
        if (maler.isActive()) maler.end();
        return img;
    }
};

bool dunkel(QRgb p) {
    return qGray(p) < 128;
}
// Any dark pixel in the rectangle?
bool tinte(const QImage& img, QRect r) {
    r = r.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (dunkel(img.pixel(x, y))) return true;
    return false;
}
int farbige(const QImage& img, QRect r, QRgb farbe) {
    int n = 0;
    r = r.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixel(x, y) == farbe) ++n;
    return n;
}

// The rows of ink of a picture as bands (first, last row), top to bottom.
QList<QPair<int, int>> tintenBaender(const QImage& img) {
    QList<QPair<int, int>> b;
    bool drin = false;
    for (int y = 0; y < img.height(); ++y) {
        const bool t = tinte(img, QRect(0, y, img.width(), 1));
        if (t && !drin) b << qMakePair(y, y);
        if (t) b.last().second = y;
        drin = t;
    }
    return b;
}

QPixmap ausDatei(const QString& datei) {
    return QPixmap(datei);
}

void textListe(int zeilen) {
    DruckModus = DruckModusModule;
    AktSeite = 0;
    NeueSeite();
    for (int i = 0; i < zeilen; ++i)
        PrtTxt(QStringLiteral("LNCV %1").arg(i));
    SeitenAnz = AktSeite;
}
} // namespace

class TestSeitenzeichnen : public QObject {
    Q_OBJECT
    TempProgramFolder* m_ordner = nullptr;

private slots:
    void init() {
        m_ordner = new TempProgramFolder;
        loadShippedCatalogueAndNewPlan();
        Drucken_Zuruecksetzen();
    }
    void cleanup() {
        delete m_ordner;
        m_ordner = nullptr;
    }

    // ---------------------------------------------------------------- print jobs

    void aJobPrintsOnlyPagesWithSomethingOnThem_data() {
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<int>("umbrueche"); // extra page breaks at the end
        QTest::addColumn<int>("seiten");
        QTest::newRow("three pages") << 100 << 0 << 3;
        QTest::newRow("breaks without drawing") << 100 << 2 << 3;
        QTest::newRow("one page") << 1 << 1 << 1;
    }
    void aJobPrintsOnlyPagesWithSomethingOnThem() {
        QFETCH(int, zeilen);
        QFETCH(int, umbrueche);
        QFETCH(int, seiten);
        textListe(zeilen);
        const QString datei = m_ordner->path() + QStringLiteral("liste.pdf");
        {
            QPdfWriter pdf(datei);
            Seitenauftrag job(&pdf);
            for (int p = 1; p <= SeitenAnz; ++p) {
                Zeichenflaeche z = job.flaeche();
                TextSeiteZeichnen(z, p);
                job.seitenumbruch();
            }
            for (int i = 0; i < umbrueche; ++i)
                job.seitenumbruch();
            job.ende();
            QCOMPARE(job.seiten(), seiten);
        }
        QCOMPARE(pdfSeiten(datei), seiten);
    }

    void aJobWithNothingDrawnPrintsNothing() {
        const QString datei = m_ordner->path() + QStringLiteral("leer.pdf");
        {
            QPdfWriter pdf(datei);
            Seitenauftrag job(&pdf);
            Zeichenflaeche z = job.flaeche();
            prt_z(z, 1, QString()); // an empty line draws nothing
            job.seitenumbruch();
            job.ende();
            QCOMPARE(job.seiten(), 0);
        }
        QCOMPARE(pdfSeiten(datei), 0);
    }

    // ---------------------------------------------------------------- text lines

    // On paper: 800 twips from the left, lines 300 twips apart; the preview
    // shows the printer page made smaller (scale × 0.9), places and all.
    void textLinesSitAtTheirPositions_data() {
        QTest::addColumn<bool>("vorschau");
        QTest::addColumn<double>("massstab");
        QTest::addColumn<double>("links");  // twips
        QTest::addColumn<double>("zeile2"); // top of line 2, twips
        QTest::newRow("printer") << false << 1.0 << 800.0 << 600.0;
        QTest::newRow("preview") << true << 0.5 << 360.0 << 270.0;
    }
    void textLinesSitAtTheirPositions() {
        QFETCH(bool, vorschau);
        QFETCH(double, massstab);
        QFETCH(double, links);
        QFETCH(double, zeile2);
        constexpr double tpp = 10;
        Bild b(1200, 1600, tpp);
        Zeichenflaeche z = b.flaeche(vorschau, massstab);
        prt_z(z, 2, QStringLiteral("MMMM"));
        const QImage& img = b.fertig();
        const int x0 = int(links / tpp), y0 = int(zeile2 / tpp);
        QVERIFY(!tinte(img, QRect(0, 0, img.width(), y0 - 1)));
        QVERIFY(!tinte(img, QRect(0, 0, x0 - 1, img.height())));
        QVERIFY(tinte(img, QRect(x0, y0, 60, 30)));
    }

    // A full list page in the preview of a 1280 x 1024 screen: the heading
    // and 48 lines each stand apart, as high as legible text, at the pitch
    // the paper has.
    void previewLinesStandApartAsOnPaper() {
        textListe(48);
        Bildschirm schirm;
        schirm.breite = 1280 * 15;
        schirm.hoehe = 1024 * 15;
        const Fensterlage f = SeitenLayout(A4Kurz, A4Lang, schirm);
        Bild b(int(f.vorschauBreite / 15), int(f.vorschauHoehe / 15), 15);
        Zeichenflaeche z = b.flaeche(true, VorschauMassstab);
        TextSeiteZeichnen(z, 1);
        const QList<QPair<int, int>> baender = tintenBaender(b.fertig());
        QCOMPARE(baender.size(), 49);
        const double abstand = 300 * VorschauMassstab * AusgabeFaktor / 15; // pixels
        for (qsizetype i = 0; i < baender.size(); ++i) {
            const auto [oben, unten] = baender[i];
            QVERIFY2(unten - oben + 1 >= 5,
                     qPrintable(QStringLiteral("line %1: %2 pixels").arg(i).arg(unten - oben + 1)));
            if (i > 0) QVERIFY(oben > baender[i - 1].second + 1);
        }
        // Line 3 starts two line pitches below the heading, and every list
        // line one pitch below the one before.
        QVERIFY(qAbs(baender[1].first - baender[0].first - 2 * abstand) <= 2);
        QVERIFY(qAbs(baender[48].first - baender[1].first - 47 * abstand) <= 2);
    }

    void textFontIsCourierTenPointOnPaper() {
        // 10 points = 200 twips: the text is about that high, on a 10-twips grid 20 pixels.
        Bild b(1200, 400, 10);
        Zeichenflaeche z = b.flaeche(false, 1.0);
        prt_z(z, 1, QStringLiteral("|||"));
        const QImage& img = b.fertig();
        int oben = -1, unten = -1;
        for (int y = 0; y < img.height(); ++y)
            if (tinte(img, QRect(0, y, img.width(), 1))) {
                if (oben < 0) oben = y;
                unten = y;
            }
        QVERIFY(oben >= 30);
        QVERIFY2(unten - oben >= 12 && unten - oben <= 24, qPrintable(QString::number(unten - oben)));
    }

    // ---------------------------------------------------------------- plan pages

    // Page 3 of a 30 x 30 plan on landscape A4: columns 25 to 30 moved right
    // by 3 cells, numbers on its first row and column, lines round every
    // cell, the element's picture and white empty cells.
    void planPageShowsCellsNumbersAndGrid() {
        Bildschirm schirm;
        schirm.breite = 1600 * 15;
        schirm.hoehe = 1000 * 15;
        SeitenLayout(A4Lang, A4Kurz, schirm);
        PlanRaster(schirm);
        QCOMPARE(PlanSeitenAnz(), 9);
        const int gerade = katalogIndex(1);
        QVERIFY(gerade > 0);
        SetzePultElementBei(27, 3, gerade);
        Pult().setCurrent(5, 5);

        // One pixel is one screen pixel: a cell is 81 x 51 pixels.
        const QRgb grund = qRgb(255, 0, 255);
        Bild b(13 * 81, 15 * 51, 15, QColor::fromRgb(grund));
        Zeichenflaeche z = b.flaeche(false, 1.0);
        PlanSeiteZeichnen(z, 3, ausDatei);
        const QImage& img = b.fertig();
        QCOMPARE(Pult().Col(), 5); // reading the pictures moved no current cell
        QCOMPARE(Pult().Row(), 5);

        const int links = 3 * 81;
        // Nothing left of the moved cells, nor below the last row.
        QCOMPARE(farbige(img, QRect(0, 0, links - 1, 14 * 51 - 1), grund), (links - 1) * (14 * 51 - 1));
        QVERIFY(farbige(img, QRect(0, 14 * 51 + 2, img.width(), 20), grund) > 0);
        // Grid lines at every cell border, from the top to the bottom of the page.
        for (int k = 0; k <= 6; ++k) {
            QVERIFY2(dunkel(img.pixel(links + 81 * k, 14 * 51 / 2 + 7)), qPrintable(QString::number(k)));
            QVERIFY(dunkel(img.pixel(links + 81 * k, 1)));
        }
        for (int k = 0; k <= 14; ++k)
            QVERIFY2(dunkel(img.pixel(links + 40, 51 * k)), qPrintable(QString::number(k)));
        // Empty cells are white: no background left inside the page.
        QCOMPARE(farbige(img, QRect(links, 0, 6 * 81, 14 * 51), grund), 0);
        const QRect leer(links + 81 * 2 + 5, 51 * 5 + 5, 70, 40); // cell (27, 6)
        QVERIFY(!tinte(img, leer));
        // The element's picture in cell (27, 3).
        QVERIFY(tinte(img, QRect(links + 81 * 2 + 3, 51 * 2 + 3, 75, 45)));
        // Column number near the right edge of the first row, row number at
        // the left edge of the first column, neither elsewhere.
        QVERIFY(tinte(img, QRect(links + 81 * 1 + 64, 3, 16, 15))); // "26"
        QVERIFY(tinte(img, QRect(links + 4, 51 * 4 + 3, 20, 15)));  // "05"
        QVERIFY(!tinte(img, QRect(links + 81 * 1 + 64, 51 * 4 + 3, 16, 15)));
        QVERIFY(!tinte(img, QRect(links + 81 * 1 + 4, 51 * 4 + 3, 20, 15)));
    }

    void previewDrawsThePageScaled() {
        Bildschirm schirm;
        schirm.breite = 1600 * 15;
        schirm.hoehe = 1000 * 15;
        DimensionenX = 5;
        DimensionenY = 4;
        neues_pult_setzen();
        SeitenLayout(A4Lang, A4Kurz, schirm);
        PlanRaster(schirm);
        QCOMPARE(PlanSeitenAnz(), 1);
        // At half size: the 5 x 4 cells centred, 3.5 cells from the left and 5 from the top.
        const QRgb grund = qRgb(255, 0, 255);
        Bild b(12 * 81 / 2, 14 * 51 / 2, 15, QColor::fromRgb(grund));
        Zeichenflaeche z = b.flaeche(true, 0.5);
        PlanSeiteZeichnen(z, 1, ausDatei);
        const QImage& img = b.fertig();
        const QRect zellen(int(3.5 * 81 / 2) + 2, 5 * 51 / 2 + 2, 5 * 81 / 2 - 4, 4 * 51 / 2 - 4);
        QCOMPARE(farbige(img, zellen, grund), 0);
        QCOMPARE(farbige(img, QRect(0, 0, int(3.5 * 81 / 2) - 2, img.height()), grund),
                 (int(3.5 * 81 / 2) - 2) * img.height());
    }

    // The preview of a plan page: every column number lies whole in the
    // right part of its own cell, nothing of it beyond the cell's line.
    void previewColumnNumbersStayInTheirCells() {
        Bildschirm schirm;
        schirm.breite = 1280 * 15;
        schirm.hoehe = 1024 * 15;
        SeitenLayout(A4Lang, A4Kurz, schirm);
        Bildschirm raster;
        PlanRaster(raster);
        QVERIFY(FelderProSeiteX >= 10);
        const double s = VorschauMassstab;
        const int breite = int(AusgabeBreite * s / 15), hoehe = int(AusgabeHoehe * s / 15);
        Bild b(breite, hoehe, 15);
        Zeichenflaeche z = b.flaeche(true, s);
        PlanSeiteZeichnen(z, 1, ausDatei);
        const QImage& img = b.fertig();
        const double w = FeldBreite * s / 15, h = FeldHoehe * s / 15;
        const int zeilen = int(h / 2) - 2; // the numbers sit in the top half of the first row
        for (int k = 1; k < FelderProSeiteX; ++k) {
            const int links = int(std::lround(k * w));
            // The left half of cell k (past its line) holds no ink of the number of cell k - 1.
            QVERIFY2(!tinte(img, QRect(links + 2, 2, int(w / 2) - 2, zeilen)),
                     qPrintable(QStringLiteral("column %1").arg(k)));
            // The number of cell k is there, in the cell's right part.
            QVERIFY2(tinte(img, QRect(links + int(w / 2), 2, int(w / 2) - 2, zeilen)),
                     qPrintable(QStringLiteral("column %1").arg(k + 1)));
        }
    }

    void aMissingWhitePictureStopsThePage() {
        Bildschirm schirm;
        SeitenLayout(A4Lang, A4Kurz, schirm);
        PlanRaster(schirm);
        const int gerade = katalogIndex(1);
        SetzePultElementBei(1, 1, gerade); // drawn before the first empty cell
        Bild b(12 * 81, 14 * 51, 15, Qt::gray);
        Zeichenflaeche z = b.flaeche(false, 1.0);
        ScriptedMsgBox boxen({vbOK});
        const bool ok = abgesichert(QStringLiteral("Drucken : GrafikVorschau"), [&] {
            PlanSeiteZeichnen(
                z, 1, [](const QString& datei) { return datei == WeissBild() ? QPixmap() : QPixmap(datei); });
        });
        QVERIFY(!ok);
        QCOMPARE(boxen.shown().size(), 1);
        QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("Drucken : GrafikVorschau")));
        const QImage& img = b.fertig();
        QVERIFY(tinte(img, QRect(3, 3, 75, 45)));                 // the first cell stays
        QCOMPARE(img.pixel(81 + 40, 25), QColor(Qt::gray).rgb()); // no cell after it
        QCOMPARE(img.pixel(81, 25), QColor(Qt::gray).rgb());      // and no grid lines
    }
};

QTEST_MAIN(TestSeitenzeichnen)
#include "test_seitenzeichnen.moc"
