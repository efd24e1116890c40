/*
 * Draws the picture of one element kind into a cell and lists the live-view state pictures each
 * kind needs. zeichneElement builds the Zelle from the Stil, fills the background and then hands
 * the kind number to the tool, track, turnout, signal or module painter; each painter returns
 * false for a kind it cannot draw. State names returned by zustandsBilder carry one letter, "r" or
 * "g", per address and are passed back in as `zustand`.
 */
#include "symbole.h"

QStringList zustandsBilder(int art) {
    // One-address kinds list only "g", because their live-view picture already shows red.
    if ((art >= 101 && art <= 199) || art == 501 || art == 502 || (art >= 541 && art <= 552))
        return {QStringLiteral("g")};
    // Two drives give all four combinations; for example "rg" means drive 1 red and drive 2 green.
    if (art >= 201 && art <= 399)
        return {QStringLiteral("rr"), QStringLiteral("rg"), QStringLiteral("gr"), QStringLiteral("gg")};
    if (art == 511 || art == 512) return {QStringLiteral("gr"), QStringLiteral("rr"), QStringLiteral("gg")};
    if (art == 521 || art == 522) return {QStringLiteral("gr"), QStringLiteral("rg")};
    if (art == 531 || art == 532)
        return {QStringLiteral("rrg"), QStringLiteral("grr"), QStringLiteral("ggr")};
    // An unknown kind gets the same empty list as a kind without states.
    return {};
}

bool zeichneElement(QPainter& p, const Stil& stil, int art, const QString& zustand) {
    // The cell is 84×54 for the plan style and 40×25 for the live view, and every painter scales
    // from it.
    const Zelle z(stil);
    p.setRenderHint(QPainter::Antialiasing, true);
    hintergrund(p, z);
    // The range tests below are cut-offs in ascending order, so each one relies on the earlier
    // ones: a kind below 500 that lies past ElementGleisLetzter goes to the turnout painter.
    if (!istPlanElement(art)) return zeichneWerkzeug(p, z, art);
    if (art <= ElementGleisLetzter) return zeichneGleis(p, z, art);
    if (art < 500) return zeichneWeiche(p, z, art, zustand);
    if (art <= ElementMagnetLetzter) return zeichneSignal(p, z, art, zustand);
    return zeichneModul(p, z, art);
}

bool zeichneWerkzeug(QPainter& p, const Zelle& z, int art) {
    const QPointF m = z.mitte();
    if (art == ElementLeer) return true;
    if (art == ElementAuswahl) {
        // Selection tool: a mouse arrow.
        const double s = z.h / 54.0;
        QPolygonF pfeil;
        for (QPointF q : {QPointF(0, 0), QPointF(0, 30), QPointF(7, 23), QPointF(12, 34), QPointF(17, 32),
                          QPointF(12, 21), QPointF(21, 21)})
            pfeil << m + QPointF(-9 * s, -17 * s) + q * s;
        p.setPen(QPen(Qt::black, 1.5 * s));
        p.setBrush(Qt::white);
        p.drawPolygon(pfeil);
        return true;
    }
    if (art == ElementLoeschen) {
        // Delete tool: a red cross over a piece of track.
        gleis(p, z, Punkt::L, Punkt::R);
        // The half-length of each cross arm is 14 pixels at plan height 54 and about 6.5 at height
        // 25.
        const double a = 14 * z.h / 54.0;
        p.setPen(QPen(farbe::rot, 6 * z.h / 54.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(m + QPointF(-a, -a), m + QPointF(a, a));
        p.drawLine(m + QPointF(-a, a), m + QPointF(a, -a));
        return true;
    }
    return false;
}

bool zeichneGleis(QPainter& p, const Zelle& z, int art) {
    using P = Punkt;
    const QPointF m = z.mitte();
    // Each case names the two exit points the track joins; Zelle::weg bends the stroke through the
    // middle.
    switch (art) {
    case 1:
        gleis(p, z, P::L, P::R);
        return true;
    case 2:
        gleis(p, z, P::T, P::B);
        return true;
    case 3:
        gleis(p, z, P::BL, P::TR);
        return true;
    case 4:
        gleis(p, z, P::TL, P::BR);
        return true;
    case 5:
        gleis(p, z, P::L, P::T);
        return true;
    case 6:
        gleis(p, z, P::T, P::R);
        return true;
    case 7:
        gleis(p, z, P::R, P::B);
        return true;
    case 8:
        gleis(p, z, P::B, P::L);
        return true;
    case 9:
    case 21: {
        // Track with a feedback contact: a contact rail beside the track.
        const bool waagerecht = art == 9;
        gleis(p, z, waagerecht ? P::L : P::T, waagerecht ? P::R : P::B);
        // In plan units the bars are 26 long and 4 thick and start 7 from the centre line; mass
        // shrinks these for the live view.
        const double lang = z.mass(26), dick = z.mass(4), abst = z.mass(7);
        const QColor kontakt(0x1c, 0x3f, 0x8c);
        if (waagerecht) {
            p.fillRect(QRectF(m.x() - lang / 2, m.y() - abst - dick, lang, dick), kontakt);
            p.fillRect(QRectF(m.x() - lang / 2, m.y() + abst, lang, dick), kontakt);
        } else {
            p.fillRect(QRectF(m.x() - abst - dick, m.y() - lang / 2, dick, lang), kontakt);
            p.fillRect(QRectF(m.x() + abst, m.y() - lang / 2, dick, lang), kontakt);
        }
        lampe(p, m, z.mass(4), kontakt);
        return true;
    }
    case 10:
        // The bar sits at 30% of the width and the stub runs to the right edge; kinds 11, 19 and
        // 20 mirror this.
        prellbock(p, z, {z.w * 0.3, z.h / 2}, P::R);
        return true;
    case 11:
        prellbock(p, z, {z.w * 0.7, z.h / 2}, P::L);
        return true;
    case 19:
        prellbock(p, z, {z.w / 2, z.h * 0.3}, P::B);
        return true;
    case 20:
        prellbock(p, z, {z.w / 2, z.h * 0.7}, P::T);
        return true;
    case 12:
        gleis(p, z, P::L, P::R);
        gleis(p, z, P::T, P::B);
        return true;
    case 14:
        gleis(p, z, P::BL, P::TR);
        gleis(p, z, P::TL, P::BR);
        return true;
    case 15:
        gleis(p, z, P::L, P::TR);
        return true;
    case 16:
        gleis(p, z, P::L, P::BR);
        return true;
    case 17:
        gleis(p, z, P::R, P::TL);
        return true;
    case 18:
        gleis(p, z, P::R, P::BL);
        return true;
    // Returning false lets zeichneElement's caller see that no picture was drawn.
    default:
        return false;
    }
}
