// Figures for the grid widget with a full 99 × 99 plan: filling the plan,
// a full repaint of the visible plan, scrolling across it, and the same for
// the address grid (three grid rows per plan row). Runs offscreen.
//
// Usage: bench_plan_plangrid [program folder with OV_Conf/]

#include "../grossplan.h"
#include "../messung.h"
#include "app/zustand.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
void zeile(const char* was, const Messung& m) {
    std::printf("%-46s median %8.2f ms   max %8.2f ms\n", was, m.median, m.max);
}

// A full repaint of the widget as the screen would get it.
void neuZeichnen(FlexGrid& g, QPixmap& ziel) {
    g.render(&ziel);
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    grossenPlanVorbereiten(argc, argv);

    FlexGrid pult(&Pult(), 1);
    FlexGrid adr(&PultAdr(), 1);
    pult.resize(1600, 900);
    adr.resize(1600, 900);
    pult.show();
    adr.show();

    QElapsedTimer t;
    t.start();
    neues_pult_setzen();
    const double aufbau = ms(t);

    // Every cell gets an element with a picture and a label.
    std::vector<int> elemente;
    for (int k = 0; k <= ElementMax; ++k)
        if (ElementKatalog[size_t(k)].ElementNr > 0 && !ElementBild(k).isEmpty()) elemente.push_back(k);
    t.restart();
    Pult().beginUpdate();
    PultAdr().beginUpdate();
    for (int x = 1; x <= 99; ++x)
        for (int y = 1; y <= 99; ++y) {
            Pult().setCurrent(x, y);
            SetzePultElement(elemente[size_t((x * 7 + y) % int(elemente.size()))]);
        }
    PultAdr().endUpdate();
    Pult().endUpdate();
    const double fuellen = ms(t);
    QCoreApplication::processEvents();

    // The same once more cell by cell, each write signalled to the widgets.
    t.restart();
    for (int x = 1; x <= 99; ++x)
        for (int y = 1; y <= 99; ++y) {
            Pult().setCurrent(x, y);
            SetzePultElement(elemente[size_t((x * 3 + y) % int(elemente.size()))]);
        }
    QCoreApplication::processEvents();
    const double einzeln = ms(t);

    std::printf("Plan 99 x 99 (%zu element kinds), widget 1600 x 900 px\n", elemente.size());
    std::printf("%-46s %8.2f ms\n", "new plan (neues_pult_setzen)", aufbau);
    std::printf("%-46s %8.2f ms\n", "place 9801 elements (batched)", fuellen);
    std::printf("%-46s %8.2f ms\n", "place 9801 elements (one signal per cell)", einzeln);

    QPixmap ziel(pult.size());
    neuZeichnen(pult, ziel); // pictures into the cache
    zeile("plan: full repaint", messen(30, [&](int) { neuZeichnen(pult, ziel); }));

    QScrollBar* h = pult.horizontalScrollBar();
    QScrollBar* v = pult.verticalScrollBar();
    zeile("plan: scroll one page right + repaint", messen(30, [&](int) {
              h->setValue((h->value() + h->pageStep()) % (h->maximum() + 1));
              neuZeichnen(pult, ziel);
          }));
    zeile("plan: scroll end to end (both) + repaint", messen(10, [&](int) {
              h->setValue(h->value() == 0 ? h->maximum() : 0);
              v->setValue(v->value() == 0 ? v->maximum() : 0);
              neuZeichnen(pult, ziel);
          }));
    zeile("plan: relabel one cell (SetzeText) + repaint", messen(30, [&](int) {
              SetzeText(50, 50);
              neuZeichnen(pult, ziel);
          }));

    QPixmap zielAdr(adr.size());
    neuZeichnen(adr, zielAdr);
    zeile("address grid (298 rows): full repaint", messen(30, [&](int) { neuZeichnen(adr, zielAdr); }));
    QScrollBar* va = adr.verticalScrollBar();
    zeile("address grid: scroll one page down + repaint", messen(30, [&](int) {
              va->setValue((va->value() + va->pageStep()) % (va->maximum() + 1));
              neuZeichnen(adr, zielAdr);
          }));
    return 0;
}
