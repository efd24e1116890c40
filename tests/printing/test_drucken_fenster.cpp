// The print window as a user drives it, printing into PDF files: caption,
// activation, the lists and the plan in the preview, paging, "Seite drucken",
// "Alles drucken", no printer, "Abbruch" and F1.
#include "app/forms/anbindung.h"
#include "base/dialoge.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "printing/druckseiten.h"
#include "printing/forms/drucken.h"
#include "printing/forms/drucker.h"
#include "routes/fs.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace {
QString pdfText(const QString& datei) {
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}
int pdfSeiten(const QString& datei) {
    return int(pdfText(datei).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}
// Width and height of the first page of a PDF file, in points.
QSizeF pdfSeite(const QString& datei) {
    const auto m = QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)"))
                       .match(pdfText(datei));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

bool leer(const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}

// The bands of rows with dark ink, top to bottom.
QList<QPair<int, int>> tintenBaender(const QImage& img) {
    QList<QPair<int, int>> b;
    bool drin = false;
    for (int y = 0; y < img.height(); ++y) {
        bool t = false;
        for (int x = 0; x < img.width() && !t; ++x)
            t = qGray(img.pixel(x, y)) < 128;
        if (t && !drin) b << qMakePair(y, y);
        if (t) b.last().second = y;
        drin = t;
    }
    return b;
}

// A receiver with `n` LNCVs that are not 0: n + 2 list lines.
void empfaenger(int x, int y, int n) {
    XY[x][y].ArtNr = 45270;
    for (int i = 0; i < n; ++i)
        XY[x][y].LNCV[size_t(i)] = int16_t(i + 1);
}
} // namespace

class TestDruckenFenster : public QObject {
    Q_OBJECT
    TempProgramFolder* m_ordner = nullptr;
    MainWin* w = nullptr;
    Drucken* d = nullptr;
    QStringList m_dateien; // one PDF file per job begun
    QString m_name;
    QList<bool> m_wahl; // answers of the printer choice, in order
    int m_gewaehlt = 0;
    DruckerZugang m_vorher;

    void pdfDrucker() {
        DruckerZugang z;
        z.name = [this] { return m_name; };
        z.neu = [this] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setPageSize(QPageSize(QPageSize::A4));
            m_dateien << m_ordner->path() + QStringLiteral("auftrag%1.pdf").arg(m_dateien.size());
            p->setOutputFileName(m_dateien.last());
            return p;
        };
        z.waehlen = [this](QPrinter&, QWidget*) {
            ++m_gewaehlt;
            if (m_wahl.isEmpty()) {
                failUnscripted(QStringLiteral("printer choice"));
                return false;
            }
            return m_wahl.takeFirst();
        };
        m_vorher = setDruckerZugang(z);
    }
    // The PDF files written by the jobs, with their page counts.
    QList<int> gedruckt() const {
        QList<int> seiten;
        for (const QString& f : m_dateien)
            if (QFile::exists(f)) seiten << pdfSeiten(f);
        return seiten;
    }
    QString letzteDatei() const {
        for (qsizetype i = m_dateien.size() - 1; i >= 0; --i)
            if (QFile::exists(m_dateien[i])) return m_dateien[i];
        return {};
    }
    void oeffnen() {
        anbindung::Drucken_zeigen();
        d = Drucken::instanz();
        QVERIFY(d->isVisible());
    }
    void knoepfe(bool blaettern, bool seite, bool alles) {
        QCOMPARE(d->SeiteVorBut->isEnabled(), blaettern);
        QCOMPARE(d->SeiteZurueckBut->isEnabled(), blaettern);
        QCOMPARE(d->DruckenSeite->isEnabled(), seite);
        QCOMPARE(d->DruckenAllesBut->isEnabled(), alles);
    }

private slots:
    void init() {
        m_ordner = new TempProgramFolder;
        m_dateien.clear();
        m_name = QStringLiteral("PDF-Drucker");
        m_wahl.clear();
        m_gewaehlt = 0;
        pdfDrucker();
        w = neuesHauptfensterMitPlan();
        QVERIFY(w);
        FS_Zuruecksetzen();
        Drucken_Zuruecksetzen();
    }
    void cleanup() {
        delete w; // the print window goes with its main window
        w = nullptr;
        d = nullptr;
        if (auto* h = frmHelp::instanz()) delete h;
        setDruckerZugang(m_vorher);
        delete m_ordner;
    }

    void opensWithPrinterNameAndItsControls() {
        oeffnen();
        QCOMPARE(d->windowTitle(), QStringLiteral("Drucker: PDF-Drucker"));
        const QList<std::pair<const char*, const char*>> beschriftungen = {
            {"GleisPlanBut", "Gleisplan"},        {"ModProgBut", "Modul-Prog."},
            {"FahrstBut", "Fahrstraßen"},         {"SeiteVorBut", "Seite vor"},
            {"SeiteZurueckBut", "Seite zurück"},  {"DruckenSeite", "Seite drucken"},
            {"DruckenAllesBut", "Alles drucken"}, {"AbbruchBut", "Abbruch"}};
        for (const auto& [name, text] : beschriftungen)
            QCOMPARE(d->findChild<QPushButton*>(QString::fromLatin1(name))->text(), QString::fromUtf8(text));
        const char* quellen[] = {"Velunor 1", "Velunor 2", "VL-Switch", "Universalst."};
        for (int k = 1; k <= 4; ++k) {
            auto* c = d->findChild<QCheckBox*>(QStringLiteral("FS_Sp_Chk(%1)").arg(k));
            QVERIFY(c);
            QCOMPARE(c->text(), QString::fromUtf8(quellen[k - 1]));
        }
        QCOMPARE(d->SeitenNrTxt->text(), QStringLiteral("---"));
        knoepfe(false, false, false);
        QVERIFY(d->width() * 15 >= 1680 && d->height() * 15 >= 5295 - 15);
        QVERIFY(d->Vorschau->height() > 0);
        QVERIFY(leer(d->vorschauBild()));
    }

    void f1OpensHelpAtThePrintChapter() {
        oeffnen();
        HilfeKapitel.clear();
        QTest::keyClick(d->ModProgBut, Qt::Key_A);
        QCOMPARE(HilfeKapitel, QStringLiteral("#Kapitel_6"));
        QVERIFY(!frmHelp::instanz() || !frmHelp::instanz()->isVisible());
        QTest::keyClick(d->ModProgBut, Qt::Key_F1);
        QVERIFY(frmHelp::instanz()->isVisible());
        QVERIFY(frmHelp::seitenAdresse().endsWith(QStringLiteral("#Kapitel_6")));
    }

    // Three pages: the preview pages through them; "Alles drucken" prints
    // three sheets and stays on the page shown; "Seite drucken" that one.
    void listPagesPreviewAndPrint() {
        empfaenger(2, 3, 60);
        empfaenger(2, 4, 60); // 124 lines: 48 + 48 + 28
        oeffnen();
        d->ModProgBut->click();
        QCOMPARE(SeitenAnz, 3);
        QCOMPARE(d->SeitenNrTxt->text(), QStringLiteral("1"));
        knoepfe(true, true, true);
        QVERIFY(!leer(d->vorschauBild()));
        const QImage seite1 = d->vorschauBild();
        d->SeiteVorBut->click();
        QCOMPARE(d->SeitenNrTxt->text(), QStringLiteral("2"));
        QVERIFY(d->vorschauBild() != seite1);
        d->SeiteVorBut->click();
        d->SeiteVorBut->click(); // past the last page: nothing
        QCOMPARE(AktSeite, 3);
        d->SeiteZurueckBut->click();
        QCOMPARE(AktSeite, 2);
        const QImage seite2 = d->vorschauBild();

        d->DruckenAllesBut->click();
        QCOMPARE(gedruckt(), QList<int>{3});
        QVERIFY(pdfSeite(letzteDatei()).height() > pdfSeite(letzteDatei()).width()); // portrait
        QCOMPARE(AktSeite, 2);
        QCOMPARE(d->SeitenNrTxt->text(), QStringLiteral("2"));
        QCOMPARE(d->vorschauBild(), seite2);
        d->DruckenSeite->click();
        QCOMPARE(gedruckt(), (QList<int>{3, 1}));
        d->SeiteVorBut->click();
        QCOMPARE(AktSeite, 3);
    }

    // The preview of a full list page shows its lines apart; the window
    // keeps its size and place going between the lists and the plan, and
    // lies on the screen.
    void previewIsLegibleInAWindowThatKeepsItsSize() {
        empfaenger(2, 3, 60);
        oeffnen();
        const QSize groesse = d->size();
        const QPoint ort = d->pos();
        QVERIFY(d->screen()->availableGeometry().contains(d->frameGeometry()));
        d->ModProgBut->click();
        const QList<QPair<int, int>> baender = tintenBaender(d->vorschauBild());
        QCOMPARE(baender.size(), 49); // the heading and 48 lines
        for (qsizetype i = 1; i < baender.size(); ++i)
            QVERIFY(baender[i].first > baender[i - 1].second + 1);
        QCOMPARE(d->size(), groesse);
        d->GleisPlanBut->click();
        QVERIFY(d->Vorschau->width() > d->Vorschau->height());
        QCOMPARE(d->size(), groesse);
        QCOMPARE(d->pos(), ort);
        d->FahrstBut->click();
        QCOMPARE(d->size(), groesse);
        QCOMPARE(d->pos(), ort);
        // Moved by the user, it stays there while it is shown.
        d->move(ort + QPoint(-20, -10));
        const QPoint verschoben = d->pos();
        d->GleisPlanBut->click();
        QCOMPARE(d->pos(), verschoben);
    }

    void aOnePageListOffersOnlySeiteDrucken() {
        oeffnen();
        d->ModProgBut->click();
        QCOMPARE(SeitenAnz, 1);
        knoepfe(false, true, false);
        d->SeiteVorBut->click();
        QCOMPARE(AktSeite, 1);
        d->DruckenSeite->click();
        QCOMPARE(gedruckt(), QList<int>{1});
    }

    // Fewer stored pages than counted (a list broken off half-way, or
    // "Abbruch"): paging and printing stop at the stored ones.
    void pagingAndPrintingStayWithinTheStoredPages() {
        empfaenger(2, 3, 60);
        oeffnen();
        d->ModProgBut->click();
        QCOMPARE(SeitenAnz, 2);
        DruckText.resize(2); // page 2 lost
        d->SeiteVorBut->click();
        QCOMPARE(AktSeite, 1);
        d->DruckenAllesBut->click();
        QCOMPARE(gedruckt(), QList<int>{1});
        AktSeite = 2;
        d->DruckenSeite->click();
        QCOMPARE(gedruckt(), QList<int>{1});
    }

    void routeListOfTheTickedSources() {
        FS[5].BhfNr = 1;
        FS[5].Quelle = 5;
        FS[5].Name = QStringLiteral("Einfahrmanager 5 - 8 - Gleis 1");
        FS[6].BhfNr = 1;
        FS[6].Quelle = 1;
        FS[6].VLFSNr = 5;
        oeffnen();
        d->FS_Sp_Chk[4]->setChecked(true);
        d->FahrstBut->click();
        QCOMPARE(DruckModus, DruckModusFahrstrassen);
        QCOMPARE(DruckZeile(1, 1), QStringLiteral(" --- Fahrstraßen Liste --- Seite: 1 ---"));
        QCOMPARE(DruckZeile(1, 3),
                 QStringLiteral("Fahrstraße  5 Universalsteuerung: Einfahrmanager 5 - 8 - Gleis 1"));
        QCOMPARE(DruckZeile(1, 4), QStringLiteral("   Fahrstraßenbefehle:"));
        QCOMPARE(DruckZeile(1, 5), QString());
    }

    // A 30 x 30 plan on landscape A4: 9 pages; the preview shows them, and
    // they print as landscape sheets.
    void planPagesPreviewAndPrint() {
        oeffnen();
        d->GleisPlanBut->click();
        QCOMPARE(DruckModus, DruckModusPlan);
        QCOMPARE(PlanSeitenAnz(), 9);
        QCOMPARE(d->SeitenNrTxt->text(), QStringLiteral("1"));
        knoepfe(true, true, true);
        QVERIFY(!leer(d->vorschauBild()));
        QVERIFY(d->Vorschau->width() > d->Vorschau->height()); // landscape
        d->SeiteVorBut->click();
        d->SeiteVorBut->click();
        QCOMPARE(d->SeitenNrTxt->text(), QStringLiteral("3"));
        d->DruckenAllesBut->click();
        QCOMPARE(gedruckt(), QList<int>{9});
        const QSizeF blatt = pdfSeite(letzteDatei());
        QVERIFY(blatt.width() > blatt.height());
        QCOMPARE(AktSeite, 3);
        d->DruckenSeite->click();
        QCOMPARE(gedruckt(), (QList<int>{9, 1}));
    }

    void aSmallPlanIsOnePageWithoutPaging() {
        DimensionenX = 5;
        DimensionenY = 4;
        neues_pult_setzen();
        oeffnen();
        d->GleisPlanBut->click();
        QCOMPARE(PlanSeitenAnz(), 1);
        knoepfe(false, true, true);
        d->DruckenAllesBut->click();
        QCOMPARE(gedruckt(), QList<int>{1});
    }

    // A printer page too small for one plan cell: no page, nothing to print.
    void aPageSmallerThanACellLaysOutNoPage() {
        DruckerZugang z = druckerZugang();
        auto neu = z.neu;
        z.neu = [neu] {
            auto p = neu();
            p->setPageSize(QPageSize(QSizeF(20, 20), QPageSize::Millimeter));
            p->setPageMargins(QMarginsF());
            return p;
        };
        setDruckerZugang(z);
        oeffnen();
        d->GleisPlanBut->click();
        QCOMPARE(PlanSeitenAnz(), 0);
        knoepfe(false, false, false);
        QVERIFY(leer(d->vorschauBild()));
        d->SeiteZurueckBut->click();
        d->DruckenSeite->click();
        QCOMPARE(gedruckt(), QList<int>{});
    }

    void withoutPrinterTheUserChooses() {
        m_name.clear();
        oeffnen();
        QCOMPARE(d->windowTitle(), QStringLiteral("Drucker: kein Drucker vorhanden!"));
        d->ModProgBut->click();
        m_wahl = {false, true};
        d->DruckenSeite->click(); // cancelled: nothing printed
        QCOMPARE(m_gewaehlt, 1);
        QCOMPARE(gedruckt(), QList<int>{});
        d->DruckenAllesBut->setEnabled(true);
        d->DruckenAllesBut->click();
        QCOMPARE(m_gewaehlt, 2);
        QCOMPARE(gedruckt(), QList<int>{1});
    }

    // Coming back from the main window lays the window out anew: preview
    // cleared, "---", page and print buttons disabled.
    void returningFromTheMainWindowClearsThePreview() {
        empfaenger(2, 3, 60);
        oeffnen();
        // Without a window system the activation is made as the platform
        // makes it when the user clicks the windows.
        QApplication::setActiveWindow(d);
        d->ModProgBut->click();
        knoepfe(true, true, true);
        QApplication::setActiveWindow(w);
        QCOMPARE(d->SeitenNrTxt->text(), QStringLiteral("1")); // leaving changes nothing
        QApplication::setActiveWindow(d);
        QCOMPARE(d->SeitenNrTxt->text(), QStringLiteral("---"));
        knoepfe(false, false, false);
        QVERIFY(leer(d->vorschauBild()));
        QCOMPARE(SeitenAnz, 2); // the list itself stays

        // Back from a box or dialog the window opened: nothing is laid out anew.
        d->ModProgBut->click();
        QDialog box(d);
        box.setModal(true);
        QApplication::setActiveWindow(&box);
        QApplication::setActiveWindow(d);
        QCOMPARE(d->SeitenNrTxt->text(), QStringLiteral("1"));
    }

    void abbruchHidesAndKeepsTheTicks_data() {
        QTest::addColumn<int>("wie");
        QTest::newRow("Abbruch") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("frame") << 2;
    }
    void abbruchHidesAndKeepsTheTicks() {
        QFETCH(int, wie);
        oeffnen();
        d->FS_Sp_Chk[2]->setChecked(true);
        d->ModProgBut->click();
        if (wie == 0)
            d->AbbruchBut->click();
        else if (wie == 1)
            QTest::keyClick(d, Qt::Key_Escape);
        else
            d->close();
        QVERIFY(!d->isVisible());
        QCOMPARE(DruckText.size(), size_t(1));
        oeffnen();
        QCOMPARE(Drucken::instanz(), d); // the same window again
        QVERIFY(d->FS_Sp_Chk[2]->isChecked());
        QCOMPARE(DruckModus, DruckModusModule);
    }
};

QTEST_MAIN(TestDruckenFenster)
#include "test_drucken_fenster.moc"
