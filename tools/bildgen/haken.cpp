// The two pictures of the route manager's kind cells: a box with a tick for
// the route's kind and the empty box for the others.
#include "symbole.h"

#include <QImage>
#include <QPainter>

namespace {
constexpr int Kante = 13;

bool kastenBild(const QString& datei, bool haken) {
    QImage bild(Kante, Kante, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setPen(QPen(QColor(96, 96, 96), 1));
    p.drawRect(0, 0, Kante - 1, Kante - 1);
    if (haken) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3, 6.5), QPointF(5.5, 9), QPointF(10, 3.5)}));
    }
    p.end();
    return bild.save(datei, "BMP");
}
} // namespace

bool kastenBilder(const QString& ordner) {
    return kastenBild(ordner + QStringLiteral("FSHaken.bmp"), true) &&
           kastenBild(ordner + QStringLiteral("FSLeer.bmp"), false);
}
