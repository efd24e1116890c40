#include "printing/seitenzeichnen.h"

#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "printing/druckseiten.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

namespace {
constexpr double TwipsProZoll = 1440;
constexpr double TwipsProPunkt = 20;

// A font of the given size in points for a painter that counts in twips.
// Missing fonts are replaced by the system's stand-in of the same kind.
QFont schrift(const QString& name, double punkte, QFont::StyleHint art) {
    QFont f(name);
    f.setStyleHint(art);
    f.setPixelSize(std::max(1, int(punkte * TwipsProPunkt + 0.5)));
    return f;
}
QFont textSchrift(double massstab) {
    return schrift(QStringLiteral("Courier new"), DruckerSchriftPunkte * massstab, QFont::TypeWriter);
}

// Text with its top left corner at `ort`.
void textAn(QPainter* p, const QPointF& ort, const QString& text) {
    p->drawText(ort + QPointF(0, QFontMetricsF(p->font()).ascent()), text);
}

// The picture a plan cell is printed with.
QPixmap zellBild(int x, int y, const BildQuelle& bild) {
    const XYZelle& z = Zelle(x, y);
    const int k = std::clamp(int(z.ElementIDX), 0, KATALOG_MAX);
    if (!istPlanElement(ElementKatalog[size_t(k)].ElementNr)) {
        QPixmap weiss = bild(WeissBild());
        if (weiss.isNull()) wirf(Fehlernummer::DateiNichtGefunden, QStringLiteral("Datei nicht gefunden"));
        return weiss;
    }
    const GridState& g = Pult();
    if (!g.inside(y, x)) return {};
    const QString datei = g.cell(y, x).picture;
    return datei.isEmpty() ? QPixmap() : bild(datei);
}
} // namespace

void prt_z(Zeichenflaeche& ziel, int zeile, const QString& text) {
    FEHLER_ORT("Drucken : prt_z");
    // An empty line shows nothing and begins no printer page.
    if (text.isEmpty()) return;
    // The preview is the printer page made smaller: places and font alike,
    // so its lines stand apart as they do on paper.
    const double s = ziel.vorschau ? ziel.massstab * AusgabeFaktor : 1.0;
    const QPointF ort = QPointF(800, 300.0 * zeile) * s;
    QPainter* p = ziel.maler();
    p->setFont(textSchrift(s));
    p->setPen(Qt::black);
    textAn(p, ort + ziel.versatz, text);
}

void TextSeiteZeichnen(Zeichenflaeche& ziel, int seite) {
    if (seite < 1 || seite > LesbareSeiten()) return;
    for (int zeile = 1; zeile <= DruckZeilen; ++zeile)
        prt_z(ziel, zeile, DruckZeile(seite, zeile));
}

QString WeissBild() {
    return ConfPfad + QStringLiteral("weiss.bmp");
}

void PlanSeiteZeichnen(Zeichenflaeche& ziel, int seite, const BildQuelle& bild) {
    FEHLER_ORT("Drucken : GrafikVorschau");
    const PlanSeite b = PlanSeiteBereich(seite);
    if (!b.gueltig) return;
    const double s = ziel.massstab;
    // A position of the output page on the target.
    auto punkt = [&](double x, double y) { return QPointF(x * s, y * s) + ziel.versatz; };

    QPainter* p = ziel.maler();
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    for (int x = b.x0; x <= b.x1; ++x)
        for (int y = b.y0; y <= b.y1; ++y) {
            const double px = FeldBreite * (x - b.x0 + b.ox), py = FeldHoehe * (y - b.y0 + b.oy);
            const QPixmap pm = zellBild(x, y, bild);
            if (!pm.isNull())
                p->drawPixmap(QRectF(punkt(px, py), QSizeF(FeldBreite * s, FeldHoehe * s)), pm,
                              QRectF(pm.rect()));
        }

    // The numbers after all pictures, so that no neighbour's picture covers
    // a part of them; in the preview at the preview's scale, as printed.
    const QFont nummern = schrift(QStringLiteral("MS Sans Serif"), PlanNummerPunkte * s, QFont::SansSerif);
    p->setFont(nummern);
    p->setPen(Qt::black);
    const QFontMetricsF fm(nummern);
    for (int x = b.x0; x <= b.x1; ++x)
        for (int y = b.y0; y <= b.y1; ++y) {
            const double px = FeldBreite * (x - b.x0 + b.ox), py = FeldHoehe * (y - b.y0 + b.oy);
            // Both insets are parts of the cell width, the vertical one too.
            if (x == b.x0)
                textAn(p, punkt(px + 0.05 * FeldBreite, py + 0.05 * FeldBreite), FormatStellen(y, 2));
            if (y == b.y0) {
                // A column number wider than the room the font leaves it ends
                // at the cell's right edge rather than running over it.
                const QString nr = FormatStellen(x, 2);
                const double breite = fm.horizontalAdvance(nr) / s;
                const double links = std::min(px + 0.8 * FeldBreite, px + 0.97 * FeldBreite - breite);
                textAn(p, punkt(links, py + 0.05 * FeldBreite), nr);
            }
        }

    // One screen pixel wide, as the plan grid draws its lines; the preview
    // draws one pixel of its own.
    QPen stift(Qt::black);
    if (ziel.vorschau)
        stift.setCosmetic(true);
    else
        stift.setWidthF(FeldBreite / (PlanZellePixelBreite * Zoom));
    p->setPen(stift);
    const double oben = FeldHoehe * b.oy, unten = FeldHoehe * (b.y1 + 1 - b.y0 + b.oy);
    for (int x = b.x0; x <= b.x1 + 1; ++x) {
        const double lx = FeldBreite * (x - b.x0 + b.ox);
        p->drawLine(punkt(lx, oben), punkt(lx, unten));
    }
    const double links = FeldBreite * b.ox, rechts = FeldBreite * (b.x1 + 1 - b.x0 + b.ox);
    for (int y = b.y0; y <= b.y1 + 1; ++y) {
        const double ly = FeldHoehe * (y - b.y0 + b.oy);
        p->drawLine(punkt(links, ly), punkt(rechts, ly));
    }
}

// ---------------------------------------------------------------- print job

Seitenauftrag::Seitenauftrag(QPagedPaintDevice* geraet) : m_geraet(geraet), m_maler(new QPainter) {}

Seitenauftrag::~Seitenauftrag() {
    ende();
}

Zeichenflaeche Seitenauftrag::flaeche(QPointF versatz) {
    Zeichenflaeche z;
    z.vorschau = false;
    z.massstab = 1.0;
    z.versatz = versatz;
    z.maler = [this] { return maler(); };
    return z;
}

QPainter* Seitenauftrag::maler() {
    if (m_beendet) wirf(Fehlernummer::Intern, QStringLiteral("Der Druckauftrag ist schon beendet"));
    if (!m_maler->isActive()) {
        if (!m_maler->begin(m_geraet))
            wirf(Fehlernummer::DateiZugriff, QStringLiteral("Der Drucker kann nicht angesprochen werden"));
        m_seiten = 1;
    } else if (!m_seiteOffen) {
        if (!m_geraet->newPage())
            wirf(Fehlernummer::DateiZugriff, QStringLiteral("Der Drucker kann keine neue Seite beginnen"));
        ++m_seiten;
    }
    m_seiteOffen = true;
    m_maler->resetTransform();
    m_maler->scale(m_geraet->logicalDpiX() / TwipsProZoll, m_geraet->logicalDpiY() / TwipsProZoll);
    return m_maler.get();
}

void Seitenauftrag::ende() {
    if (m_maler->isActive()) m_maler->end();
    m_beendet = true;
}
