// The picture of the station dialog: an entry and an exit track fanning out
// into three station tracks, with a platform and a station building.
#include "symbole.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

bool bahnhofBild(const QString& datei) {
    QImage bild(132, 84, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // Building and platform.
    p.setPen(QPen(QColor(90, 60, 40), 1));
    p.setBrush(QColor(200, 120, 80));
    p.drawRect(46, 8, 40, 16);
    p.setBrush(QColor(150, 40, 30));
    p.drawPolygon(QPolygonF({QPointF(42, 9), QPointF(66, 1), QPointF(90, 9)}));
    p.setBrush(QColor(190, 190, 190));
    p.setPen(Qt::NoPen);
    p.drawRect(30, 44, 72, 6);
    // Tracks: one line in, three through the station, one line out.
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const int ys[3] = {36, 58, 74};
    p.drawLine(QPointF(2, 58), QPointF(18, 58));
    p.drawLine(QPointF(114, 58), QPointF(130, 58));
    for (int y : ys) {
        QPainterPath weg(QPointF(18, 58));
        weg.cubicTo(QPointF(26, 58), QPointF(24, y), QPointF(32, y));
        weg.lineTo(QPointF(100, y));
        weg.cubicTo(QPointF(108, y), QPointF(106, 58), QPointF(114, 58));
        p.drawPath(weg);
    }
    // The exit signals in front of which the trains stop.
    for (int y : ys) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(220, 30, 30));
        p.drawEllipse(QPointF(104, y - 5), 2.5, 2.5);
    }
    p.end();
    return bild.save(datei);
}
