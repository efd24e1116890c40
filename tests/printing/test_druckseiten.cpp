// The text pages of the print window, the page geometry and the cutting of
// the plan into landscape pages, and the module and route lists.
#include "base/globals.h"
#include "printing/druckseiten.h"
#include "printing/listen.h"
#include "routes/fs.h"
#include "support/testsupport.h"

#include <QtTest>

namespace {
// A4 in twips.
constexpr double A4Kurz = 595.28 * 20, A4Lang = 841.89 * 20;

// Converts a screen size in pixels to twips at 15 twips per pixel, as on a 96 dpi screen, so the
// default 1600 × 1000 becomes 24000 × 15000 twips.
Bildschirm schirm96(double breitePx = 1600, double hoehePx = 1000) {
    Bildschirm s;
    s.breite = breitePx * 15;
    s.hoehe = hoehePx * 15;
    return s;
}

// Lays out a landscape A4 page on a 96 dpi screen and cuts a plan of nx × ny.
void planAufA4(int nx, int ny) {
    // The plan size must be set before the page is cut, because PlanRaster counts pages from
    // DimensionenX and DimensionenY.
    DimensionenX = int16_t(nx);
    DimensionenY = int16_t(ny);
    // Width is passed first, so the long side going first makes the page landscape. PlanRaster
    // then cuts the output area that this call leaves behind: a page too small for one cell yields
    // no cells at all.
    SeitenLayout(A4Lang, A4Kurz, schirm96());
    PlanRaster(schirm96());
}

// Gathers the list lines of every readable page, leaving out each page's heading and the blank
// line after it. Interior empty lines, such as the separators between modules, stay in.
QStringList listenZeilen() {
    QStringList z;
    for (int s = 1; s <= LesbareSeiten(); ++s)
        for (int i = ErsteListenZeile; i <= DruckZeilen; ++i)
            z << DruckZeile(s, i);
    // The last page is padded with empty lines up to DruckZeilen, so trailing blanks are dropped;
    // expected lists then need not count them.
    while (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

// Builds a module-mode list of "Zeile 1" to "Zeile n". Resetting AktSeite to 0 before NeueSeite
// starts again at page 1, with its heading.
void liste(int zeilen) {
    DruckModus = DruckModusModule;
    AktSeite = 0;
    NeueSeite();
    for (int i = 0; i < zeilen; ++i)
        PrtTxt(QStringLiteral("Zeile %1").arg(i + 1));
    // Nothing here sets the page count, so it is taken from the current page, as a finished list
    // would leave it.
    SeitenAnz = AktSeite;
}
} // namespace

class TestDruckseiten : public QObject {
    Q_OBJECT

private slots:
    // Each test starts from a fresh catalogue and plan, an empty route table and cleared print
    // state, so globals set by one test cannot reach the next.
    void init() {
        loadTestCatalogueAndNewPlan();
        FS_Zuruecksetzen();
        Drucken_Zuruecksetzen();
    }

    // ---------------------------------------------------------------- text pages

    void pagesHoldFortyEightLines_data() {
        // A page holds 48 list lines, and writing the 48th opens the next page at once. So 47
        // lines fit on one page, 48 give a second page holding only its heading, and 96 give three
        // pages.
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<int>("seiten");
        QTest::addColumn<QString>("ersteAufLetzterSeite");
        // Even an empty list has one page: the heading is written and the first list line is
        // empty.
        QTest::newRow("none") << 0 << 1 << QString();
        QTest::newRow("47") << 47 << 1 << QStringLiteral("Zeile 1");
        QTest::newRow("48: page 2 only its heading") << 48 << 2 << QString();
        QTest::newRow("49") << 49 << 2 << QStringLiteral("Zeile 49");
        QTest::newRow("96") << 96 << 3 << QString();
    }
    void pagesHoldFortyEightLines() {
        QFETCH(int, zeilen);
        QFETCH(int, seiten);
        QFETCH(QString, ersteAufLetzterSeite);
        liste(zeilen);
        QCOMPARE(SeitenAnz, seiten);
        QCOMPARE(LesbareSeiten(), seiten);
        for (int s = 1; s <= seiten; ++s) {
            // Every page repeats the mode's heading with its own number, followed by one blank
            // line.
            QCOMPARE(DruckZeile(s, 1), QStringLiteral(" --- Modul Programmierung --- Seite: %1 ---").arg(s));
            QCOMPARE(DruckZeile(s, 2), QString());
        }
        QCOMPARE(DruckZeile(seiten, ErsteListenZeile), ersteAufLetzterSeite);
        // Only a full first page has "Zeile 48" on its last line, DruckZeilen.
        if (zeilen >= 48) {
            QCOMPARE(DruckZeile(1, DruckZeilen), QStringLiteral("Zeile 48"));
        }
    }

    // NeueSeite takes its heading from the DruckModus in force when it is called; plan mode writes
    // no heading line.
    void headingFollowsTheMode() {
        DruckModus = DruckModusFahrstrassen;
        AktSeite = 0;
        NeueSeite();
        SeitenAnz = 1;
        QCOMPARE(DruckZeile(1, 1), QStringLiteral(" --- Fahrstraßen Liste --- Seite: 1 ---"));
        DruckModus = DruckModusPlan;
        AktSeite = 0;
        NeueSeite();
        QCOMPARE(DruckZeile(1, 1), QString());
    }

    // A list that failed half-way leaves fewer pages than the old count; a
    // cancelled window keeps none. No read goes past the stored pages.
    void readsNeverPassTheStoredPages() {
        // 150 lines fill three pages of 48 (144 lines), and the remaining 6 go on page 4.
        liste(150); // 4 pages
        QCOMPARE(SeitenAnz, 4);
        AktSeite = 0;
        // Restarting at page 0 discards the stored pages. LesbareSeiten then reports 1 even though
        // SeitenAnz still says 4: reads follow the stored pages, not the count.
        NeueSeite(); // a new list begun, then broken off
        PrtTxt(QStringLiteral("neu"));
        QCOMPARE(LesbareSeiten(), 1);
        QCOMPARE(DruckZeile(2, 1), QString());
        QCOMPARE(DruckZeile(1, 3), QStringLiteral("neu"));
        // A store holding a single empty entry counts as no readable page, so every read returns
        // an empty string.
        DruckText.assign(1, DruckSeite{});
        QCOMPARE(LesbareSeiten(), 0);
        QCOMPARE(DruckZeile(1, 1), QString());
        // A negative page number and a line number past the page (51) both return empty rather
        // than reading out of range.
        QCOMPARE(DruckZeile(-1, 1), QString());
        QCOMPARE(DruckZeile(1, 51), QString());
    }

    // Zero-padding widens a number to at least the given digit count and never cuts it: 65535 with
    // 3 stays whole. A minus sign goes before the padding, so -1 becomes "-001".
    void numbersArePadded_data() {
        QTest::addColumn<qint64>("wert");
        QTest::addColumn<int>("stellen");
        QTest::addColumn<QString>("text");
        QTest::newRow("7 / 00") << qint64(7) << 2 << "07";
        QTest::newRow("123 / 00") << qint64(123) << 2 << "123";
        QTest::newRow("5 / 000") << qint64(5) << 3 << "005";
        QTest::newRow("0 / 000") << qint64(0) << 3 << "000";
        QTest::newRow("-1 / 000") << qint64(-1) << 3 << "-001";
        QTest::newRow("65535 / 000") << qint64(65535) << 3 << "65535";
    }
    void numbersArePadded() {
        QFETCH(qint64, wert);
        QFETCH(int, stellen);
        QFETCH(QString, text);
        QCOMPARE(FormatStellen(wert, stellen), text);
    }

    // ---------------------------------------------------------------- geometry

    // The preview: a third of the screen height for the page's longer side,
    // but the printed page at no less than 0.6 of its size (its text legible),
    // and never more than the screen holds. Portrait and landscape share one
    // scale and one window, centred on the screen.
    void previewScaleIsLegibleAndFitsTheScreen_data() {
        QTest::addColumn<double>("breitePx");
        QTest::addColumn<double>("hoehePx");
        QTest::addColumn<double>("massstab");
        // The longer output side, 0.9 × A4Lang ≈ 15154 twips, is the one the scale is measured on.
        const double lang = A4Lang * 0.9;
        // 1024 px is 15360 twips; a third of that, 5120, over 15154 gives about 0.34. That is
        // below the legibility floor 0.6 / 0.9 ≈ 0.667, so the floor wins.
        QTest::newRow("1280 x 1024: legible") << 1280.0 << 1024.0 << 0.6 / 0.9;
        QTest::newRow("1600 x 1000: legible") << 1600.0 << 1000.0 << 0.6 / 0.9;
        // 2160 px is 32400 twips; a third of that over 15154 gives about 0.713, which is above the
        // floor.
        QTest::newRow("3840 x 2160: a third of the height") << 3840.0 << 2160.0 << 2160 * 15 / lang / 3;
        // (9000 − 1300) / 15154 ≈ 0.508. The screen height caps the scale even below the
        // legibility floor.
        QTest::newRow("800 x 600: what the height holds") << 800.0 << 600.0 << (600 * 15 - 1300) / lang;
        // The width cap uses the long side as well: (10500 − 1800) / 15154 ≈ 0.574.
        QTest::newRow("700 x 1024: what the width holds") << 700.0 << 1024.0 << (700 * 15 - 1800) / lang;
    }
    void previewScaleIsLegibleAndFitsTheScreen() {
        QFETCH(double, breitePx);
        QFETCH(double, hoehePx);
        QFETCH(double, massstab);
        const Bildschirm schirm = schirm96(breitePx, hoehePx);
        // SeitenLayout leaves the output size (0.9 of the page) and VorschauMassstab in globals
        // and returns the window placement.
        const Fensterlage hoch = SeitenLayout(A4Kurz, A4Lang, schirm);
        QVERIFY2(qAbs(VorschauMassstab - massstab) < 1e-9, qPrintable(QString::number(VorschauMassstab)));
        QCOMPARE(AusgabeBreite, A4Kurz * 0.9);
        QCOMPARE(AusgabeHoehe, A4Lang * 0.9);
        QVERIFY(qAbs(hoch.vorschauHoehe - AusgabeHoehe * massstab) < 1e-6);
        QVERIFY(qAbs(hoch.vorschauBreite - AusgabeBreite * massstab) < 1e-6);
        // The window is the preview height plus 700 twips, at least 5295. Its width is built on
        // the preview's long side, so the same window also holds the landscape preview.
        QVERIFY(qAbs(hoch.hoehe - std::max(hoch.vorschauHoehe + 700, 5295.0)) < 1e-6);
        QVERIFY(qAbs(hoch.breite - std::max(hoch.vorschauHoehe + 1800, 1680.0)) < 1e-6);
        QVERIFY(qAbs(hoch.oben - (schirm.hoehe - hoch.hoehe) / 2) < 1e-6);
        QVERIFY(qAbs(hoch.links - (schirm.breite - hoch.breite) / 2) < 1e-6);
        QVERIFY(hoch.breite <= schirm.breite && hoch.hoehe + VorschauRahmenTwips <= schirm.hoehe);
        // Landscape swaps the preview's sides but keeps the scale, the window size and the window
        // position.
        const Fensterlage quer = SeitenLayout(A4Lang, A4Kurz, schirm);
        QVERIFY(qAbs(VorschauMassstab - massstab) < 1e-9);
        QCOMPARE(quer.vorschauBreite, hoch.vorschauHoehe);
        QCOMPARE(quer.vorschauHoehe, hoch.vorschauBreite);
        QCOMPARE((QList<double>{quer.breite, quer.hoehe, quer.links, quer.oben}),
                 (QList<double>{hoch.breite, hoch.hoehe, hoch.links, hoch.oben}));
    }

    void windowNeverFallsBelowItsMinimum() {
        // A 400 × 300 screen (6000 twips high) gives a window held at its 5295-twip minimum
        // height.
        const Fensterlage f = SeitenLayout(A4Kurz, A4Lang, schirm96(400, 300));
        QCOMPARE(f.hoehe, 5295.0);
        QCOMPARE(f.breite, f.vorschauHoehe + 1800);
        // A zero-sized page gives a zero preview, leaving only the fixed 1800-twip margin for the
        // width.
        const Fensterlage h = SeitenLayout(0, 0, schirm96(400, 300)); // no page: no division by zero
        QCOMPARE(h.hoehe, 5295.0);
        QCOMPARE(h.breite, 1800.0);
    }

    void planIsCutIntoWholeCells_data() {
        QTest::addColumn<int>("nx");
        QTest::addColumn<int>("ny");
        QTest::addColumn<int>("seitenX");
        QTest::addColumn<int>("seitenY");
        // A cell is 1215 × 765 twips. The landscape output of 15154 × 10715 twips holds 12 whole
        // cells across and 14 down. Pages are rounded up: 99 columns need ceil(99/12) = 9 pages
        // across, and 99 rows need ceil(99/14) = 8 pages down.
        QTest::newRow("30 x 30") << 30 << 30 << 3 << 3;
        QTest::newRow("99 x 99") << 99 << 99 << 9 << 8;
        QTest::newRow("12 x 14 fills one page") << 12 << 14 << 1 << 1;
        QTest::newRow("13 x 15") << 13 << 15 << 2 << 2;
        QTest::newRow("5 x 4") << 5 << 4 << 1 << 1;
    }
    void planIsCutIntoWholeCells() {
        QFETCH(int, nx);
        QFETCH(int, ny);
        QFETCH(int, seitenX);
        QFETCH(int, seitenY);
        planAufA4(nx, ny);
        QCOMPARE(FeldBreite, 81.0 * 15);
        QCOMPARE(FeldHoehe, 51.0 * 15);
        QCOMPARE(FelderProSeiteX, 12);
        QCOMPARE(FelderProSeiteY, 14);
        QCOMPARE(SeitenX, seitenX);
        QCOMPARE(SeitenY, seitenY);
        QCOMPARE(PlanSeitenAnz(), seitenX * seitenY);
    }

    void pageCellsAndCentring_data() {
        QTest::addColumn<int>("nx");
        QTest::addColumn<int>("ny");
        QTest::addColumn<int>("seite");
        QTest::addColumn<QList<int>>("bereich"); // x0, x1, y0, y1
        QTest::addColumn<double>("ox");
        QTest::addColumn<double>("oy");
        // Pages are numbered across first, so page 5 of a 3 × 3 cut is the middle one. A short
        // last strip is centred: 6 columns on a 12-wide page are shifted by (12 − 6) / 2 = 3
        // cells, and 2 rows by (14 − 2) / 2 = 6.
        QTest::newRow("30x30 page 1") << 30 << 30 << 1 << QList<int>{1, 12, 1, 14} << 0.0 << 0.0;
        QTest::newRow("30x30 page 3") << 30 << 30 << 3 << QList<int>{25, 30, 1, 14} << 3.0 << 0.0;
        QTest::newRow("30x30 page 5") << 30 << 30 << 5 << QList<int>{13, 24, 15, 28} << 0.0 << 0.0;
        QTest::newRow("30x30 page 7") << 30 << 30 << 7 << QList<int>{1, 12, 29, 30} << 0.0 << 6.0;
        QTest::newRow("30x30 page 9") << 30 << 30 << 9 << QList<int>{25, 30, 29, 30} << 3.0 << 6.0;
        // Seven columns are left over (25 to 31), so the offset is (12 − 7) / 2 = 2.5, a half
        // cell.
        QTest::newRow("31 columns: half cells") << 31 << 14 << 3 << QList<int>{25, 31, 1, 14} << 2.5 << 0.0;
        // (12 − 5) / 2 = 3.5 and (14 − 4) / 2 = 5.
        QTest::newRow("5x4 centred") << 5 << 4 << 1 << QList<int>{1, 5, 1, 4} << 3.5 << 5.0;
    }
    void pageCellsAndCentring() {
        QFETCH(int, nx);
        QFETCH(int, ny);
        QFETCH(int, seite);
        QFETCH(QList<int>, bereich);
        QFETCH(double, ox);
        QFETCH(double, oy);
        planAufA4(nx, ny);
        // Ranges are 1-based and inclusive cell numbers; ox and oy are offsets measured in cells.
        const PlanSeite s = PlanSeiteBereich(seite);
        QVERIFY(s.gueltig);
        QCOMPARE((QList<int>{s.x0, s.x1, s.y0, s.y1}), bereich);
        QCOMPARE(s.ox, ox);
        QCOMPARE(s.oy, oy);
    }

    void noPageOutsideTheCutOrWhenNoCellFits() {
        planAufA4(30, 30);
        // A 30 × 30 plan has pages 1 to 9, so page numbers 0 and 10 are invalid.
        QVERIFY(!PlanSeiteBereich(0).gueltig);
        QVERIFY(!PlanSeiteBereich(10).gueltig);
        // A page smaller than one cell: no page, and no division by zero.
        SeitenLayout(1000, 1000, schirm96());
        PlanRaster(schirm96());
        QCOMPARE(FelderProSeiteX, 0);
        QCOMPARE(PlanSeitenAnz(), 0);
        QVERIFY(!PlanSeiteBereich(1).gueltig);
        // The plan shrank after it was cut: the pages beyond it stay empty.
        planAufA4(30, 30);
        // The cut is not redone here. Page 3 would start at column 25, beyond the 10 columns now
        // left.
        DimensionenX = 10;
        QVERIFY(!PlanSeiteBereich(3).gueltig);
    }

    // ---------------------------------------------------------------- module list

    void moduleListListsLncvsUnsigned() {
        // The first index is the column and the second the row, printed as "Zeile= 07, Spalte=
        // 03". Modules are listed by column first, so column 2 comes before 3, 4 and 8.
        XYZelle& e = XY[3][7];
        e.ArtNr = 45270;
        e.LNCV[0] = 12;
        // LNCVs that are zero are skipped. Numbers are padded to two digits and values to three,
        // so 5 prints as "02 = 005".
        e.LNCV[2] = 5;
        // The LNCV is stored as a signed 16-bit pattern and is printed back unsigned, as 65535.
        e.LNCV[5] = int16_t(Unsig_to_Int(65535));
        e.LNCV[100] = 1234;
        e.LNCV[127] = int16_t(Unsig_to_Int(40000));
        e.LNCV[128] = 9; // beyond a receiver's LNCVs
        XYZelle& u = XY[4][9];
        u.ArtNr = 45380;
        u.SenX = 4;
        u.SenY = 9;
        u.LNCV[0] = 12;
        u.LNCV[459] = 7;
        u.LNCV[460] = 3; // not a controller LNCV
        // Further blocks of the same controller point to the main cell.
        for (int y : {10, 11}) {
            XY[4][y].ArtNr = 45380;
            XY[4][y].SenX = 4;
            XY[4][y].SenY = 9;
            // These cells point their SenX and SenY at the main cell, so they get no entry of
            // their own, and their LNCV 1 appears nowhere.
            XY[4][y].LNCV[1] = 99;
        }
        XY[6][2].ArtNr = 45360; // in neither range
        XY[6][2].LNCV[0] = 1;
        // A receiver with no non-zero LNCV still gets its heading line. Being the last module, its
        // trailing blank line is trimmed.
        XY[8][1].ArtNr = 4499; // a receiver with all LNCVs 0
        // A single sensor is one module, programmed through input 1: its
        // linked input 2 (which after reading back holds the same values)
        // is not listed a second time.
        XYZelle& e1 = XY[2][5];
        e1.ArtNr = 45280;
        e1.SenStat = 1;
        e1.SenX = 2;
        e1.SenY = 6;
        e1.LNCV[0] = 20;
        XYZelle& e2 = XY[2][6];
        // The copy brings every LNCV along. Only the status and the link back to row 5 make it the
        // module's second input, which is not listed.
        e2 = e1;
        e2.SenStat = 2;
        e2.SenY = 5;
        ModulListe();
        QCOMPARE(DruckModus, DruckModusModule);
        QCOMPARE(SeitenAnz, 1);
        QCOMPARE(DruckZeile(1, 1), QStringLiteral(" --- Modul Programmierung --- Seite: 1 ---"));
        const QStringList erwartet = {
            " ZIDO/QUENDo-Modul in Zeile= 05, Spalte= 02",
            " 00 = 020",
            "",
            " ZIDO/QUENDo-Modul in Zeile= 07, Spalte= 03",
            " 00 = 012",
            " 02 = 005",
            " 05 = 65535",
            " 100 = 1234",
            " 127 = 40000",
            "",
            " Universalsteuerung in Zeile= 09, Spalte= 04",
            " 00 = 012",
            " 459 = 007",
            "",
            " ZIDO/QUENDo-Modul in Zeile= 01, Spalte= 08",
        };
        QCOMPARE(listenZeilen(), erwartet);
    }

    void emptyListsHaveOnePageWithTheHeading() {
        ModulListe();
        QCOMPARE(SeitenAnz, 1);
        QCOMPARE(listenZeilen(), QStringList());
        // With no routes, the route list too keeps one page with its heading.
        FahrstrListe({false, true, true, true, true});
        QCOMPARE(SeitenAnz, 1);
        QCOMPARE(DruckZeile(1, 1), QStringLiteral(" --- Fahrstraßen Liste --- Seite: 1 ---"));
        QCOMPARE(listenZeilen(), QStringList());
    }

    void aLongModuleListStartsTheNextPageAtOnce() {
        // 46 LNCVs + heading + empty line = 48 list lines: page 2 only its heading.
        XY[1][1].ArtNr = 45270;
        for (int i = 1; i <= 46; ++i)
            XY[1][1].LNCV[size_t(i)] = int16_t(i);
        ModulListe();
        QCOMPARE(SeitenAnz, 2);
        QCOMPARE(DruckZeile(1, DruckZeilen), QString());
        QCOMPARE(DruckZeile(1, DruckZeilen - 1), QStringLiteral(" 46 = 046"));
        QCOMPARE(DruckZeile(2, 1), QStringLiteral(" --- Modul Programmierung --- Seite: 2 ---"));
        QCOMPARE(DruckZeile(2, ErsteListenZeile), QString());
    }

    // ---------------------------------------------------------------- route list

    void routeListListsTheTickedSources() {
        FSSatz& a = FS[3];
        a.BhfNr = 1;
        a.Quelle = 1;
        a.VLFSNr = 5;
        a.Ausloesen = 20011;
        a.MagBfl[0] = QStringLiteral("W12 rot");
        a.MagBfl[2] = QStringLiteral("S7 grün"); // after an empty line
        FSSatz& b = FS[12];
        b.BhfNr = 5;
        b.Quelle = 5;
        b.Name = QStringLiteral("Einfahrmanager 5 - 8 - Gleis 1");
        b.Ausloesen = 120; // universal routes get no trigger line
        b.MagBfl[0] = QStringLiteral("W3 grün");
        FSSatz& c = FS[7];
        c.BhfNr = 2;
        c.Quelle = 3;
        c.Name = QStringLiteral("Ausfahrt");
        FSSatz& d = FS[9];
        d.BhfNr = 2;
        d.Quelle = 2;
        d.VLFSNr = 11;
        d.Ausloesen = int16_t(Unsig_to_Int(50023)); // held as a 16-bit pattern
        // BhfNr stays 0, so the slot is not listed even though its source and number are set.
        FS[20].Quelle = 1;                          // a free slot
        FS[20].VLFSNr = 99;
        FS[21].BhfNr = 3; // a panel route
        FS[21].Quelle = 4;

        FahrstrListe({false, true, true, true, true});
        QCOMPARE(DruckModus, DruckModusFahrstrassen);
        // Routes come out by source, not by slot: 3, 9, 7, then 12. An empty command entry is
        // skipped. The trigger 20011 reads as 2001, with the last digit 1 giving "grün"; 50023
        // gives 5002, with 3 giving "belegt".
        const QStringList alle = {
            "Fahrstraße Velunor1: FS 5",
            "   Auslösen mit : Mag.Art.2001 grün",
            "   Fahrstraßenbefehle:",
            "   W12 rot",
            "   S7 grün",
            "Fahrstraße Velunor2: FS 11",
            "   Auslösen mit : Rückm.5002 belegt",
            "   Fahrstraßenbefehle:",
            "Fahrstraße 7 VL-Switch: Ausfahrt",
            "   Auslösen mit : -",
            "   Fahrstraßenbefehle:",
            "Fahrstraße  12 Universalsteuerung: Einfahrmanager 5 - 8 - Gleis 1",
            "   Fahrstraßenbefehle:",
            "   W3 grün",
        };
        QCOMPARE(listenZeilen(), alle);

        FahrstrListe({false, false, false, false, true});
        // With only the last flag ticked, just the universal route's three lines remain, after the
        // eleven lines of the other routes.
        QCOMPARE(listenZeilen(), alle.mid(11));
    }

    void triggerTexts_data() {
        QTest::addColumn<int>("ausloesen");
        QTest::addColumn<QString>("text");
        // The last digit picks the trigger's kind: 0 and 1 give a turnout "rot" or "grün", 2 and 3
        // give a feedback "frei" or "belegt", and any other digit prints only the number, here 31
        // from 317.
        QTest::newRow("none") << 0 << "-";
        QTest::newRow("red") << 20010 << "Mag.Art.2001 rot";
        QTest::newRow("green") << 20011 << "Mag.Art.2001 grün";
        QTest::newRow("free") << 312 << "Rückm.31 frei";
        QTest::newRow("occupied") << 313 << "Rückm.31 belegt";
        QTest::newRow("other code") << 317 << "31";
    }
    void triggerTexts() {
        QFETCH(int, ausloesen);
        QFETCH(QString, text);
        FS[1].BhfNr = 1;
        FS[1].Quelle = 3;
        FS[1].Ausloesen = int16_t(ausloesen);
        FahrstrListe({false, false, false, true, false});
        // The trigger line follows the route's title line.
        QCOMPARE(DruckZeile(1, ErsteListenZeile + 1), QStringLiteral("   Auslösen mit : ") + text);
    }
};

QTEST_MAIN(TestDruckseiten)
#include "test_druckseiten.moc"
