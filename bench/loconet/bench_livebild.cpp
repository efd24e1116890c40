// Figures of the live plan (view 4) on the largest plan, 99 x 99 cells with
// 2048 accessories and 2000 receivers: drawing the whole grid on entering
// the view, and following 500 state changes a second that arrive through
// the receive path (switch requests and train reports), each change painted
// by the grid widget. Printed: the rate the view kept up, the paint time
// per change, how many changes reached the screen and how late. Runs
// offscreen; no figure is judged here.
//
// Usage: bench_livebild [program folder with OV_Conf/]

#include "../grossplan.h"
#include "../takt.h"
#include "base/elementarten.h"
#include "base/pfade.h"
#include "loconet/livebild.h"
#include "loconet/liveview.h"
#include "loconet/lnnachricht.h"
#include "loconet/lnrahmen.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <vector>

namespace {
constexpr int ZugAnteil = 4; // every 4th change is a train report
constexpr int Accessories = 2048;
constexpr int Empfaenger = 2000;

// A grid that times its paints and notes which pending changes they cover.
class MessGrid : public FlexGrid {
public:
    using FlexGrid::FlexGrid;

    struct Offen {
        int row, col;
        qint64 seitNs;
    };
    std::deque<Offen> offen; // changes not yet painted, oldest first
    QElapsedTimer uhr;
    qint64 paintNs = 0;
    int paints = 0;
    int gemalt = 0;
    qint64 laengsteVerzoegerungNs = 0;
    long long gemalteZellen = 0;

protected:
    bool viewportEvent(QEvent* e) override {
        if (e->type() != QEvent::Paint) return FlexGrid::viewportEvent(e);
        const QRegion region = static_cast<QPaintEvent*>(e)->region();
        QElapsedTimer t;
        t.start();
        const bool r = FlexGrid::viewportEvent(e);
        paintNs += t.nsecsElapsed();
        ++paints;
        gemalteZellen +=
            region.boundingRect().width() / 40 * std::max(1, region.boundingRect().height() / 25);
        const qint64 jetzt = uhr.nsecsElapsed();
        for (auto it = offen.begin(); it != offen.end();) {
            if (region.intersects(zellRechteck(it->row, it->col))) {
                laengsteVerzoegerungNs = std::max(laengsteVerzoegerungNs, jetzt - it->seitNs);
                ++gemalt;
                it = offen.erase(it);
            } else {
                ++it;
            }
        }
        return r;
    }
};

void empfange(std::initializer_list<uint8_t> m) {
    const std::vector<uint8_t> ohne(m);
    for (uint8_t b : lnMitPruefsumme(ohne))
        empfangByte(b);
}

// The plan: row by row, first the accessories (one address each), then the
// receivers, the rest plain track.
void planFuellen() {
    const int kinds[] = {101, 102, 103, 104, 501, 502, 541, 551};
    auto index = [](int art) {
        for (int k = 0; k <= ElementMax; ++k)
            if (ElementKatalog[size_t(k)].ElementNr == art) return k;
        return -1;
    };
    int i = 0;
    for (int y = 1; y <= 99; ++y)
        for (int x = 1; x <= 99; ++x, ++i) {
            if (i < Accessories) {
                const int art = kinds[i % 8];
                SetzePultElementBei(x, y, index(art));
                XYZelle& z = Zelle(x, y);
                const int16_t a = int16_t(i + 1);
                if (art == 541)
                    z.ADR3 = a;
                else if (art == 551)
                    z.ADR2 = a;
                else
                    z.ADR1 = a;
            } else if (i < Accessories + Empfaenger) {
                SetzePultElementBei(x, y, index(ElementEmpfaengerErster));
                XYZelle& z = Zelle(x, y);
                z.ArtNr = Artikel45260;
                z.LNCV[0] = int16_t(i - Accessories + 1);
            } else {
                SetzePultElementBei(x, y, index(1));
            }
        }
}

// Change number n: the accessory or receiver it concerns lies in the
// visible part of the grid (the first rows), so that it must be painted.
struct Aenderung {
    int x, y;
    bool zug;
};
Aenderung aenderung(int n, int sichtbareZeilen, int sichtbareSpalten) {
    const int zeilenAcc = std::min(sichtbareZeilen, Accessories / 99);
    const bool zug = n % ZugAnteil == ZugAnteil - 1 && sichtbareZeilen > zeilenAcc + 1;
    const int spalte = 1 + (n * 7) % sichtbareSpalten;
    if (zug) return {spalte, zeilenAcc + 2 + (n / 3) % std::max(1, sichtbareZeilen - zeilenAcc - 2), true};
    return {spalte, 1 + (n * 3) % zeilenAcc, false};
}

void senden(const Aenderung& a, int n) {
    const XYZelle& z = Zelle(a.x, a.y);
    if (a.zug) {
        const int r = z.LNCV[0];
        const int zug = 1 + n % 9999;
        empfange({0xE4, 0x08, 0x00, uint8_t(0x40 | ((r >> 7) & 0x1F)), uint8_t(r & 0x7F),
                  uint8_t((zug >> 7) & 0x7F), uint8_t(zug & 0x7F)});
        return;
    }
    const int adr = z.ADR1 != 0 ? z.ADR1 : z.ADR2 != 0 ? z.ADR2 : z.ADR3;
    const int a0 = adr - 1;
    const int neu = 1 - MonMagAdr[size_t(adr)][2]; // every change switches the accessory over
    empfange({0xB0, uint8_t(a0 & 0x7F), uint8_t(((a0 >> 7) & 0x0F) | 0x10 | (neu ? 0x20 : 0))});
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    setSchreibOrdner(ordner.path() + QStringLiteral("/"));
    grossenPlanVorbereiten(argc, argv);
    neues_pult_setzen();
    planFuellen();
    LnEmpfangZuruecksetzen();
    EditModus = 4;

    MessGrid mon(&Mon(), 1);
    mon.resize(1600, 900);
    mon.show();
    QCoreApplication::processEvents();
    mon.uhr.start();

    QElapsedTimer t;
    t.start();
    Show_Monitor(); // the port is closed: drawing only
    const double zeichnen = ms(t);
    t.restart();
    QCoreApplication::processEvents();
    const double ersteFarbe = ms(t);
    const int sichtbareSpalten = std::min(99, (mon.viewport()->width() - 1) / 40);
    const int sichtbareZeilen = std::min(99, (mon.viewport()->height() - 1) / 25);
    std::printf("Plan 99 x 99: %d accessories, %d receivers; grid 1600 x 900 px (%d x %d cells visible)\n",
                Accessories, Empfaenger, sichtbareSpalten, sichtbareZeilen);
    std::printf("%-52s %8.2f ms\n", "enter view 4: draw 9801 cells (Show_Monitor)", zeichnen);
    std::printf("%-52s %8.2f ms\n", "  first paint of the visible grid", ersteFarbe);

    // The decoding and drawing of one change without painting.
    {
        constexpr int N = 20000;
        t.restart();
        for (int n = 0; n < N; ++n)
            senden(aenderung(n, sichtbareZeilen, sichtbareSpalten), n);
        const double d = ms(t);
        std::printf("%-52s %8.4f ms (%d changes)\n", "receive path + cell update per change, unpainted",
                    d / N, N);
        QCoreApplication::processEvents();
    }

    // 500 changes a second for 4 s, the event loop painting as the window
    // system asks for it.
    constexpr int ProSek = 500;
    constexpr int DauerMs = 4000;
    mon.paintNs = 0;
    mon.paints = 0;
    mon.gemalt = 0;
    mon.gemalteZellen = 0;
    mon.laengsteVerzoegerungNs = 0;
    mon.offen.clear();
    const TaktErgebnis takt = imTakt(ProSek, DauerMs, [&](int n) {
        const Aenderung a = aenderung(n, sichtbareZeilen, sichtbareSpalten);
        senden(a, n);
        mon.offen.push_back({a.y, a.x, mon.uhr.nsecsElapsed()});
    });
    const int gesendet = takt.gesendet;
    const qint64 ende = takt.dauerMs;
    const qint64 laengsteLuecke = takt.laengsteLuecke;
    QElapsedTimer nachlauf;
    nachlauf.start();
    while (!mon.offen.empty() && nachlauf.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    std::printf("live: %d changes in %lld ms = %.0f/s (asked %d/s); longest event-loop pause %lld ms\n",
                gesendet, static_cast<long long>(ende), gesendet * 1000.0 / double(ende), ProSek,
                static_cast<long long>(laengsteLuecke));
    std::printf("live: %d of %d changes painted, latest %.1f ms after its message; %d paints, "
                "%.2f ms each, %.3f ms per change; %.1f cells per paint\n",
                mon.gemalt, gesendet, double(mon.laengsteVerzoegerungNs) / 1e6, mon.paints,
                mon.paints ? double(mon.paintNs) / 1e6 / mon.paints : 0.0,
                gesendet ? double(mon.paintNs) / 1e6 / gesendet : 0.0,
                mon.paints ? double(mon.gemalteZellen) / mon.paints : 0.0);
    std::printf("live: painting took %.1f %% of the run\n", double(mon.paintNs) / 1e6 / double(ende) * 100.0);

    // Each change painted on its own before the next one comes.
    {
        constexpr int N = 300;
        std::vector<double> zeiten;
        for (int n = 0; n < N; ++n) {
            const Aenderung a = aenderung(n + 7, sichtbareZeilen, sichtbareSpalten);
            const qint64 vorher = mon.paintNs;
            mon.offen.clear();
            mon.offen.push_back({a.y, a.x, mon.uhr.nsecsElapsed()});
            senden(a, n + 1);
            QElapsedTimer frist;
            frist.start();
            while (!mon.offen.empty() && frist.elapsed() < 500)
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 2);
            zeiten.push_back(double(mon.paintNs - vorher) / 1e6);
        }
        std::sort(zeiten.begin(), zeiten.end());
        std::printf("%-52s median %6.3f ms   max %6.3f ms\n", "one change painted alone: paint time",
                    zeiten[N / 2], zeiten.back());
    }
    return 0;
}
