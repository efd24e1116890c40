// Light signals beside a horizontal track. Odd kinds stand for travel to the
// right and sit below the track, even kinds for travel to the left above it.
// The plan picture lights every lamp to show the signal's type; a live-view
// picture lights the lamps of its aspect.

#include "symbole.h"

#include <QList>

namespace {

enum class Bauart { Hauptsignal, Zwerg, Vorsignal };

struct Signal {
    Bauart bauart = Bauart::Hauptsignal;
    QList<QColor> lampen;
};

bool signalArt(int art, Signal& s) {
    using namespace farbe;
    switch (art - (art % 2 == 0 ? 1 : 0)) {
    case 501:
        s.lampen = {rot, gruen};
        return true;
    case 511:
        s.lampen = {rot, gruen, gelb};
        return true;
    case 521:
        s.lampen = {rot, gruen, weiss};
        return true;
    case 531:
        s.lampen = {rot, gruen, gelb, weiss};
        return true;
    case 541:
        s.bauart = Bauart::Zwerg;
        s.lampen = {rot, weiss};
        return true;
    case 551:
        s.bauart = Bauart::Vorsignal;
        s.lampen = {gelb, gruen};
        return true;
    default:
        return false;
    }
}

// The lamps lit for a picture state, by their colour.
QList<QColor> leuchtend(int art, const QString& zustand) {
    using namespace farbe;
    const int typ = art - (art % 2 == 0 ? 1 : 0);
    const QString z = zustand == QLatin1String("M") ? QString() : zustand;
    switch (typ) {
    case 501:
        return {z == QLatin1String("g") ? gruen : rot};
    case 511:
        if (z == QLatin1String("gr")) return {gruen};
        if (z == QLatin1String("gg")) return {gruen, gelb};
        return {rot};
    case 521:
        if (z == QLatin1String("gr")) return {gruen};
        if (z == QLatin1String("rg")) return {rot, weiss};
        return {rot};
    case 531:
        if (z == QLatin1String("grr")) return {gruen};
        if (z == QLatin1String("ggr")) return {gruen, gelb};
        if (z == QLatin1String("rrg")) return {rot, weiss};
        return {rot};
    case 541:
        return {z == QLatin1String("g") ? weiss : rot};
    case 551:
        return {z == QLatin1String("g") ? gruen : gelb};
    default:
        return {};
    }
}

} // namespace

bool zeichneSignal(QPainter& p, const Zelle& z, int art, const QString& zustand) {
    Signal sig;
    if (!signalArt(art, sig)) return false;
    const QList<QColor> an = zustand.isEmpty() ? sig.lampen : leuchtend(art, zustand);

    p.save();
    if (art % 2 == 0) {
        // Travel to the left: the same signal turned half round.
        p.translate(z.w, z.h);
        p.rotate(180);
    }
    gleis(p, z, Punkt::L, Punkt::R);

    const double s = z.w / 84.0;
    const bool zwerg = sig.bauart == Bauart::Zwerg;
    const double abstand = (zwerg ? 10 : 11) * s;
    const double radius = (zwerg ? 3.5 : 4.2) * s;
    const double kopfH = (zwerg ? 11 : 14) * s;
    const double kopfB = sig.lampen.size() * abstand + 4 * s;
    const double fussZuKopf = (zwerg ? 3 : 9) * s;
    const double gesamt = fussZuKopf + kopfB;
    const double x0 = (z.w - gesamt) / 2;
    const double oben = z.h / 2 + z.gleisBreite() / 2 + 3 * s;
    const double mitteY = oben + kopfH / 2;

    // Foot bar across the mast, then the mast up to the head.
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(x0, oben, 3 * s, kopfH), Qt::black);
    p.fillRect(QRectF(x0, mitteY - 1 * s, fussZuKopf, 2 * s), Qt::black);

    const QRectF kopf(x0 + fussZuKopf, oben, kopfB, kopfH);
    p.setBrush(Qt::black);
    const double rund = sig.bauart == Bauart::Vorsignal ? kopfH / 2 : 2 * s;
    p.drawRoundedRect(kopf, rund, rund);
    for (int i = 0; i < sig.lampen.size(); ++i) {
        const QColor& c = sig.lampen[i];
        const QPointF mitte(kopf.left() + 2 * s + abstand * (i + 0.5), mitteY);
        lampe(p, mitte, radius, an.contains(c) ? c : farbe::lampeAus);
    }
    p.restore();
    return true;
}
