// Turnouts, slips, the three-way turnout and the uncoupling track. In the
// live view the route a turnout is set to is drawn dark, its other legs
// light; red ("r") of a drive means the diverging leg, green ("g") straight.

#include "symbole.h"

#include <QList>
#include <utility>

namespace {

using P = Punkt;
using Schenkel = std::pair<P, P>;

struct Weiche {
    QList<Schenkel> schenkel; // every leg, for the plan picture
    int aktiv = -1;           // index of the set leg, -1 none
    bool stoerung = false;    // both drives thrown: no valid route
};

void zeichne(QPainter& p, const Zelle& z, const Weiche& w) {
    if (z.plan()) {
        for (const auto& s : w.schenkel)
            gleis(p, z, s.first, s.second);
        return;
    }
    for (const auto& s : w.schenkel)
        gleis(p, z, z.weg(s.first, s.second), w.stoerung ? farbe::stoerung : farbe::gleisPassiv);
    if (w.aktiv >= 0) {
        const auto& s = w.schenkel[w.aktiv];
        gleis(p, z, z.weg(s.first, s.second), farbe::gleisAktiv);
    }
}

// Letter k of a state; the live-view picture before any state is all red.
bool gruen(const QString& zustand, int k) {
    return k < zustand.size() && zustand[k] == QLatin1Char('g');
}

Weiche einfacheWeiche(int art, const QString& zustand) {
    static const Schenkel gerade[] = {{P::L, P::R}, {P::L, P::R}, {P::R, P::L}, {P::R, P::L},
                                      {P::T, P::B}, {P::T, P::B}, {P::B, P::T}, {P::B, P::T}};
    static const Schenkel abzweig[] = {{P::L, P::TR}, {P::L, P::BR}, {P::R, P::BL}, {P::R, P::TL},
                                       {P::T, P::BR}, {P::T, P::BL}, {P::B, P::TL}, {P::B, P::TR}};
    const int i = art - 101;
    Weiche w;
    w.schenkel = {gerade[i], abzweig[i]};
    w.aktiv = gruen(zustand, 0) ? 0 : 1;
    return w;
}

// Slips: drive 1 chooses the left end (green the horizontal track, red the
// diagonal), drive 2 the right end in the same way.
Weiche kreuzungsweiche(int art, const QString& zustand) {
    const bool steigend = art != 202;
    const P links = steigend ? P::BL : P::TL;
    const P rechts = steigend ? P::TR : P::BR;
    Weiche w;
    w.schenkel = {{P::L, P::R}, {links, rechts}, {P::L, rechts}};
    if (art != 203) // the single slip lacks the second connecting curve
        w.schenkel << Schenkel{links, P::R};
    const P von = gruen(zustand, 0) ? P::L : links;
    const P nach = gruen(zustand, 1) ? P::R : rechts;
    for (int i = 0; i < w.schenkel.size(); ++i)
        if (w.schenkel[i] == Schenkel{von, nach}) w.aktiv = i;
    return w;
}

// Three-way turnout: drive 1 red takes the left leg, drive 2 red the right
// leg, both green the straight track; both red is a fault.
Weiche dreiwegweiche(int art, const QString& zustand) {
    const bool spitzeLinks = art == 301;
    const P spitze = spitzeLinks ? P::L : P::R;
    const P gerade = spitzeLinks ? P::R : P::L;
    const P links = spitzeLinks ? P::TR : P::BL;
    const P rechts = spitzeLinks ? P::BR : P::TL;
    Weiche w;
    w.schenkel = {{spitze, gerade}, {spitze, links}, {spitze, rechts}};
    const bool g1 = gruen(zustand, 0), g2 = gruen(zustand, 1);
    if (g1 && g2)
        w.aktiv = 0;
    else if (!g1 && g2)
        w.aktiv = 1;
    else if (g1 && !g2)
        w.aktiv = 2;
    else
        w.stoerung = !zustand.isEmpty();
    return w;
}

// Uncoupling track: the magnets light up while the address is green.
void entkuppler(QPainter& p, const Zelle& z, int art, const QString& zustand) {
    const bool waagerecht = art == 109;
    gleis(p, z, waagerecht ? P::L : P::T, waagerecht ? P::R : P::B);
    QColor magnet(0x3a, 0x4a, 0x6a);
    if (!z.plan()) magnet = gruen(zustand, 0) ? farbe::gelb : farbe::gleisPassiv;
    const QPointF m = z.mitte();
    const double lang = z.mass(22), dick = z.mass(7), abst = z.mass(5);
    if (waagerecht) {
        p.fillRect(QRectF(m.x() - lang / 2, m.y() - abst - dick, lang, dick), magnet);
        p.fillRect(QRectF(m.x() - lang / 2, m.y() + abst, lang, dick), magnet);
    } else {
        p.fillRect(QRectF(m.x() - abst - dick, m.y() - lang / 2, dick, lang), magnet);
        p.fillRect(QRectF(m.x() + abst, m.y() - lang / 2, dick, lang), magnet);
    }
}

} // namespace

bool zeichneWeiche(QPainter& p, const Zelle& z, int art, const QString& zustand) {
    // The live-view picture of a one-address element is its red state; for
    // two drives it stands for a state not yet known and sets no route.
    const bool unbekannt = zustand == QLatin1String("M");
    const QString s = unbekannt ? QString() : zustand;
    if (art >= 101 && art <= 108) {
        zeichne(p, z, einfacheWeiche(art, s));
        return true;
    }
    if (art == 109 || art == 110) {
        entkuppler(p, z, art, s);
        return true;
    }
    Weiche w;
    if (art >= 201 && art <= 203)
        w = kreuzungsweiche(art, s);
    else if (art == 301 || art == 302)
        w = dreiwegweiche(art, s);
    else
        return false;
    if (unbekannt) {
        w.aktiv = -1;
        w.stoerung = false;
    }
    zeichne(p, z, w);
    return true;
}
