#pragma once
// Drawing primitives shared by all element symbols: the cell geometry, the
// track stroke and the small decorations (module boxes, digits, lamps).

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QSize>

// The two picture sizes: plan cells and live-view cells.
enum class Groesse { Plan, Monitor };

// How a picture is drawn.
struct Stil {
    Groesse groesse = Groesse::Plan;
    bool hervorgehoben = false; // the blink picture of a module under work
};

QSize bildGroesse(Groesse g);

// The points where a track leaves a cell: edge middles and corners.
enum class Punkt { L, R, T, B, TL, TR, BL, BR };

// Geometry of one cell of the given size.
struct Zelle {
    explicit Zelle(const Stil& s);
    Stil stil;
    double w, h;
    QPointF mitte() const { return {w / 2, h / 2}; }
    QPointF punkt(Punkt p) const;
    // Track from a to b; bends through the cell middle, so edge middle to
    // opposite edge middle is straight and other pairs curve smoothly.
    QPainterPath weg(Punkt a, Punkt b) const;
    double gleisBreite() const;
    bool plan() const { return stil.groesse == Groesse::Plan; }
    // Scales a length given for the plan cell to the current size.
    double mass(double planMass) const;
};

namespace farbe {
extern const QColor gleis;       // track as drawn in the plan
extern const QColor gleisAktiv;  // the route a turnout is set to
extern const QColor gleisPassiv; // the other legs of a turnout
extern const QColor stoerung;    // a turnout position that cannot be
extern const QColor modulRand;
extern const QColor modulFlaeche;
extern const QColor modulFlaecheAusw;
extern const QColor hintergrund;
extern const QColor hintergrundAusw;
extern const QColor rot;
extern const QColor gruen;
extern const QColor gelb;
extern const QColor weiss;
extern const QColor lampeAus;
} // namespace farbe

void hintergrund(QPainter& p, const Zelle& z);
void gleis(QPainter& p, const Zelle& z, const QPainterPath& weg, const QColor& c, double breite = 0);
void gleis(QPainter& p, const Zelle& z, Punkt a, Punkt b);
// A buffer stop: the track runs from `ende` to `von`, closed by a bar.
void prellbock(QPainter& p, const Zelle& z, QPointF ende, Punkt von);
// A digit 1 or 2 drawn as strokes (independent of installed fonts), centred
// at c with the given height.
void ziffer(QPainter& p, int n, QPointF c, double hoehe, const QColor& farbe);
void lampe(QPainter& p, QPointF c, double r, const QColor& farbe);
