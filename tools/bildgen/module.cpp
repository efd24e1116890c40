// Modules on the track: receivers with their two sensors, the inputs of
// single sensors and the blocks of universal controllers. In the live view
// the module box stays white in the middle of the cell, where the received
// train address is written.

#include "symbole.h"

namespace {

using P = Punkt;

struct Strecke {
    P von, nach;
};

// Track of each receiver pair, an even kind and its twin with the sensors
// in the other order.
const Strecke empfaengerStrecke[] =
    {
        {P::L, P::R},  {P::T, P::B},  {P::BL, P::TR}, {P::TL, P::BR}, {P::L, P::T},
        {P::T, P::R},  {P::R, P::B},  {P::B, P::L},   {P::L, P::TR},  {P::L, P::BR},
        {P::R, P::TL}, {P::R, P::BL}, {P::L, P::R}, // the last one ends at a buffer stop
};
constexpr int empfaengerPaare = sizeof(empfaengerStrecke) / sizeof(empfaengerStrecke[0]);

void kasten(QPainter& p, const Zelle& z, QPointF mitte, QSizeF groesse, const QColor& rand,
            const QColor& flaeche) {
    const QRectF r(mitte.x() - groesse.width() / 2, mitte.y() - groesse.height() / 2, groesse.width(),
                   groesse.height());
    p.setPen(QPen(rand, z.plan() ? 2 : 1.2));
    p.setBrush(z.stil.hervorgehoben ? farbe::modulFlaecheAusw : flaeche);
    const double rund = z.mass(3);
    p.drawRoundedRect(r, rund, rund);
}

// The monitor box is wide enough for a four-digit train address.
void monitorKasten(QPainter& p, const Zelle& z, const QColor& rand) {
    kasten(p, z, z.mitte(), QSizeF(28, 13), rand, farbe::weiss);
}

void sensor(QPainter& p, const Zelle& z, QPointF ort, int nummer) {
    if (z.plan()) {
        lampe(p, ort, 6.5, farbe::modulRand);
        ziffer(p, nummer, ort, 8, farbe::weiss);
    } else if (nummer == 1) {
        lampe(p, ort, 3, farbe::modulRand);
    } else {
        p.setPen(QPen(farbe::modulRand, 1.2));
        p.setBrush(farbe::weiss);
        p.drawEllipse(ort, 2.5, 2.5);
    }
}

// A small coil standing for the detector inside the receiver box.
void spule(QPainter& p, QPointF mitte) {
    QPainterPath w(mitte + QPointF(-11, 0));
    for (int i = 0; i < 4; ++i)
        w.cubicTo(mitte + QPointF(-11 + 5.5 * i + 1.5, -6), mitte + QPointF(-11 + 5.5 * i + 4, -6),
                  mitte + QPointF(-11 + 5.5 * (i + 1), 0));
    p.setPen(QPen(farbe::modulRand, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(w.translated(0, 3));
}

void empfaenger(QPainter& p, const Zelle& z, int art) {
    const int paar = (art - ElementEmpfaengerErster) / 2;
    const bool gespiegelt = art % 2 == 1;
    const Strecke& s = empfaengerStrecke[paar];
    QPainterPath weg;
    if (paar == empfaengerPaare - 1) {
        const QPointF ende(z.w * 0.82, z.h / 2);
        prellbock(p, z, ende, P::L);
        weg.moveTo(z.punkt(P::L));
        weg.lineTo(ende);
    } else {
        weg = z.weg(s.von, s.nach);
        gleis(p, z, weg, farbe::gleis);
    }
    const double rand = z.plan() ? 0.12 : 0.07;
    if (!z.plan()) {
        monitorKasten(p, z, farbe::modulRand);
        sensor(p, z, weg.pointAtPercent(rand), gespiegelt ? 2 : 1);
        sensor(p, z, weg.pointAtPercent(1 - rand), gespiegelt ? 1 : 2);
        return;
    }
    sensor(p, z, weg.pointAtPercent(rand), gespiegelt ? 2 : 1);
    sensor(p, z, weg.pointAtPercent(1 - rand), gespiegelt ? 1 : 2);
    const bool senkrecht = s.von == P::T && s.nach == P::B;
    // A quarter curve is short: a smaller box keeps the curve visible.
    const bool bogen = paar >= 4 && paar <= 7;
    const QPointF mitte = weg.pointAtPercent(0.5);
    const QSizeF groesse = senkrecht ? QSizeF(18, 24) : bogen ? QSizeF(22, 13) : QSizeF(34, 18);
    kasten(p, z, mitte, groesse, farbe::modulRand, farbe::modulFlaeche);
    if (bogen) {
        p.save();
        p.translate(mitte);
        p.scale(0.6, 0.8);
        spule(p, QPointF(0, 0));
        p.restore();
    } else if (senkrecht) {
        p.save();
        p.translate(mitte);
        p.rotate(90);
        p.scale(0.7, 1);
        spule(p, QPointF(0, 0));
        p.restore();
    } else {
        spule(p, mitte);
    }
}

void einzelsensor(QPainter& p, const Zelle& z, int art) {
    const bool waagerecht = art == ElementEingang1Waagerecht || art == ElementEingang2Waagerecht;
    const int eingang = istEingang1Element(art) ? 1 : 2;
    gleis(p, z, waagerecht ? P::L : P::T, waagerecht ? P::R : P::B);
    const QColor rand(0xb0, 0x5a, 0x00);
    if (!z.plan()) {
        monitorKasten(p, z, rand);
        return;
    }
    kasten(p, z, z.mitte(), QSizeF(20, 20), rand, QColor(0xff, 0xf0, 0xdc));
    ziffer(p, eingang, z.mitte(), 11, rand);
}

void blockModul(QPainter& p, const Zelle& z, int art) {
    const bool waagerecht = art == ElementUniBlockWaagerecht;
    gleis(p, z, waagerecht ? P::L : P::T, waagerecht ? P::R : P::B);
    const QColor rand(0x1f, 0x6e, 0x2a);
    const QPointF m = z.mitte();
    // Block boundaries across the track at both ends.
    const double a = z.mass(7), lang = z.mass(16), dick = z.plan() ? 3 : 1.5;
    for (double seite : {-1.0, 1.0}) {
        const QRectF r = waagerecht
                             ? QRectF(m.x() + seite * (z.w / 2 - a) - dick / 2, m.y() - lang / 2, dick, lang)
                             : QRectF(m.x() - lang / 2, m.y() + seite * (z.h / 2 - a) - dick / 2, lang, dick);
        p.fillRect(r, rand);
    }
    const QSizeF groesse = waagerecht ? QSizeF(z.mass(52), z.mass(16)) : QSizeF(z.mass(16), z.mass(32));
    kasten(p, z, m, groesse, rand, QColor(0xe2, 0xf6, 0xe0));
}

} // namespace

bool zeichneModul(QPainter& p, const Zelle& z, int art) {
    if (art >= ElementEmpfaengerErster && art < ElementEmpfaengerErster + 2 * empfaengerPaare) {
        empfaenger(p, z, art);
        return true;
    }
    if (istEingang1Element(art) || istEingang2Element(art)) {
        einzelsensor(p, z, art);
        return true;
    }
    if (istUniBlockElement(art)) {
        blockModul(p, z, art);
        return true;
    }
    return false;
}
