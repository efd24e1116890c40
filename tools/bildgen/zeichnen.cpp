/*
 * Holds the colours, the two cell sizes and the stroke helpers shared by all element pictures. A
 * Zelle fixes width and height from its Stil once, and punkt, weg and mass read positions and
 * lengths from it, so a symbol drawn through them fits the 84×54 plan cell and the 40×25 live-view
 * cell alike. The stroke helpers set their own pen and brush before drawing, so callers do not
 * have to reset the painter between calls.
 */
#include "zeichnen.h"

#include <QPen>

namespace farbe {
const QColor gleis(0x70, 0x70, 0x70);
const QColor gleisAktiv(0x20, 0x20, 0x20);
const QColor gleisPassiv(0xd0, 0xd0, 0xd0);
const QColor stoerung(0xd0, 0x20, 0x20);
const QColor modulRand(0x1c, 0x3f, 0x8c);
const QColor modulFlaeche(0xe8, 0xf0, 0xff);
const QColor modulFlaecheAusw(0xff, 0xa8, 0x20);
const QColor hintergrund(0xff, 0xff, 0xff);
const QColor hintergrundAusw(0xff, 0xe4, 0x6e);
const QColor rot(0xe0, 0x10, 0x10);
const QColor gruen(0x10, 0xb0, 0x20);
const QColor gelb(0xff, 0xc0, 0x00);
const QColor weiss(0xff, 0xff, 0xff);
const QColor lampeAus(0x55, 0x55, 0x55);
} // namespace farbe

QSize bildGroesse(Groesse g) {
    // Only these two sizes exist; every other picture size derives from them.
    return g == Groesse::Plan ? QSize(84, 54) : QSize(40, 25);
}

Zelle::Zelle(const Stil& s) : stil(s) {
    const QSize sz = bildGroesse(s.groesse);
    w = sz.width();
    h = sz.height();
}

QPointF Zelle::punkt(Punkt p) const {
    switch (p) {
    case Punkt::L:
        return {0, h / 2};
    case Punkt::R:
        return {w, h / 2};
    case Punkt::T:
        return {w / 2, 0};
    case Punkt::B:
        return {w / 2, h};
    case Punkt::TL:
        return {0, 0};
    case Punkt::TR:
        return {w, 0};
    case Punkt::BL:
        return {0, h};
    case Punkt::BR:
        return {w, h};
    }
    // Reached only for a value outside the eight enumerators; the cell middle is returned then.
    return mitte();
}

QPainterPath Zelle::weg(Punkt a, Punkt b) const {
    QPainterPath path(punkt(a));
    // The control point at the middle keeps opposite edge middles straight. For example, L (0,27)
    // to R (84,27) with control (42,27) gives a straight line, while L to T curves towards the
    // middle.
    path.quadTo(mitte(), punkt(b));
    return path;
}

double Zelle::gleisBreite() const {
    // Widths are in pixels, halved for the smaller live-view cell.
    return plan() ? 6 : 3;
}

double Zelle::mass(double planMass) const {
    // The factor is the ratio of the cell widths, so a plan length of 26 becomes about 12.4; the
    // height ratio 25/54 ≈ 0.46 is close but not equal.
    return plan() ? planMass : planMass * 40.0 / 84.0;
}

void hintergrund(QPainter& p, const Zelle& z) {
    p.fillRect(QRectF(0, 0, z.w, z.h), z.stil.hervorgehoben ? farbe::hintergrundAusw : farbe::hintergrund);
}

void gleis(QPainter& p, const Zelle& z, const QPainterPath& weg, const QColor& c, double breite) {
    // A breite of zero or less takes the cell's standard width. FlatCap ends the stroke exactly at
    // its end point, so it does not run past the cell edge.
    QPen pen(c, breite > 0 ? breite : z.gleisBreite(), Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(weg);
}

void gleis(QPainter& p, const Zelle& z, Punkt a, Punkt b) {
    gleis(p, z, z.weg(a, b), farbe::gleis);
}

void prellbock(QPainter& p, const Zelle& z, QPointF ende, Punkt von) {
    QPainterPath path(ende);
    path.lineTo(z.punkt(von));
    gleis(p, z, path, farbe::gleis);
    const QPointF v = z.punkt(von) - ende;
    // The direction to the exit point decides the bar's orientation, so a horizontal track gets a
    // tall, thin bar across it.
    const bool waagerecht = qAbs(v.x()) > qAbs(v.y());
    const double halb = z.mass(12);
    const double dick = z.mass(6);
    QRectF balken = waagerecht ? QRectF(ende.x() - dick / 2, ende.y() - halb, dick, 2 * halb)
                               : QRectF(ende.x() - halb, ende.y() - dick / 2, 2 * halb, dick);
    p.fillRect(balken, QColor(0x8a, 0x2a, 0x10));
}

void ziffer(QPainter& p, int n, QPointF c, double hoehe, const QColor& farbe) {
    // Glyphs on a 6 x 10 grid.
    QPainterPath g;
    // Only 1 has its own glyph; any other n draws a 2.
    if (n == 1) {
        g.moveTo(1.5, 2.5);
        g.lineTo(3.5, 0);
        g.lineTo(3.5, 10);
    } else {
        g.moveTo(0.5, 2.5);
        g.cubicTo(0.5, -0.5, 5.5, -0.5, 5.5, 2.5);
        g.cubicTo(5.5, 4.5, 0.5, 8, 0.5, 10);
        g.lineTo(5.8, 10);
    }
    // s maps the 10-unit grid to the requested height, and the translation puts the grid centre
    // (3,5) on c. The pen width of 1.8 is in grid units, so it scales as well.
    const double s = hoehe / 10.0;
    // save and restore keep the scaling and pen from affecting later drawing.
    p.save();
    p.translate(c.x() - 3 * s, c.y() - 5 * s);
    p.scale(s, s);
    p.setPen(QPen(farbe, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(g);
    p.restore();
}

void lampe(QPainter& p, QPointF c, double r, const QColor& f) {
    p.setPen(Qt::NoPen);
    p.setBrush(f);
    p.drawEllipse(c, r, r);
}
