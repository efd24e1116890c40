// Figures for the print window with a full 99 × 99 plan, every cell holding
// an element: "Alles drucken" of its 72 landscape A4 pages into a PDF file
// (per page and in total), and paging the preview once. Runs offscreen.
//
// Usage: bench_printing_drucken [program folder with OV_Conf/]

#include "../grossplan.h"
#include "app/zustand.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "printing/druckseiten.h"
#include "printing/forms/drucken.h"
#include "printing/forms/drucker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    grossenPlanVorbereiten(argc, argv);
    neues_pult_setzen();
    std::vector<int> elemente;
    for (int k = 0; k <= ElementMax; ++k)
        if (ElementKatalog[size_t(k)].ElementNr > 0 && !ElementBild(k).isEmpty()) elemente.push_back(k);
    // The 9801 placements are bracketed by PultSammeln(true) and PultSammeln(false), so the timed
    // steps below start from the filled plan.
    PultSammeln(true);
    for (int x = 1; x <= 99; ++x)
        for (int y = 1; y <= 99; ++y)
            SetzePultElementBei(x, y, elemente[size_t((x * 7 + y) % int(elemente.size()))]);
    PultSammeln(false);

    QTemporaryDir tmp;
    const QString pdf = tmp.path() + QStringLiteral("/plan.pdf");
    // `name` reports "PDF", `neu` builds a high-resolution A4 printer writing into the temporary
    // file, and `waehlen` returns true without any dialog, so printing runs unattended.
    DruckerZugang z;
    z.name = [] { return QStringLiteral("PDF"); };
    z.neu = [pdf] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setPageSize(QPageSize(QPageSize::A4));
        p->setOutputFileName(pdf);
        return p;
    };
    z.waehlen = [](QPrinter&, QWidget*) { return true; };
    setDruckerZugang(z);

    Drucken d;
    d.show();
    QCoreApplication::processEvents();
    QElapsedTimer t;
    t.start();
    // The timed click covers the layout of the plan and the first preview page.
    d.GleisPlanBut->click();
    const double aufbau = ms(t);
    const int seiten = PlanSeitenAnz();

    // Paging the preview once, forth and back across the pages.
    std::vector<double> blaettern;
    // One click per page step, seiten - 1 in all. With 72 pages that is 71 timings; after sorting,
    // the median is index 35 and the longest is the last.
    for (int i = 1; i < seiten; ++i) {
        t.restart();
        d.SeiteVorBut->click();
        blaettern.push_back(ms(t));
    }
    std::sort(blaettern.begin(), blaettern.end());

    t.restart();
    d.DruckenAllesBut->click();
    const double alles = ms(t);

    std::printf("Plan 99 x 99 (%zu element kinds), %d landscape A4 pages\n", elemente.size(), seiten);
    std::printf("%-46s %8.2f ms\n", "\"Gleisplan\": layout and page 1", aufbau);
    std::printf("%-46s median %8.2f ms   max %8.2f ms\n", "page the preview once (\"Seite vor\")",
                blaettern[blaettern.size() / 2], blaettern.back());
    std::printf("%-46s %8.2f ms\n", "\"Alles drucken\" into PDF, total", alles);
    // std::max keeps the division defined when no page was laid out.
    std::printf("%-46s %8.2f ms\n", "\"Alles drucken\" into PDF, per page", alles / std::max(1, seiten));
    QFile f(pdf);
    // Reads the PDF as Latin-1 text and counts "/Type /Page" objects. The lookahead (?!s) leaves
    // out "/Pages" nodes, so only page objects are counted. A file that cannot be opened gives
    // empty text and a count of 0.
    const QString inhalt = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    std::printf(
        "%-46s %8lld kB, %lld pages\n", "PDF", static_cast<long long>(f.size() / 1024),
        static_cast<long long>(inhalt.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")))));
    return 0;
}
