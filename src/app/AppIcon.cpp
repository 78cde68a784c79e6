#include "AppIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace fitxes {

namespace {

void drawSheet(QPainter &painter, const QRectF &sheet) {
    const qreal fold = sheet.width() * 0.25;
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.right() - fold, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + fold);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    painter.setPen(QPen(QColor(0x40, 0x00, 0x40), qMax(1.0, sheet.width() / 24)));
    painter.setBrush(Qt::white);
    painter.drawPath(outline);

    painter.setBrush(QColor(0xFF, 0xC0, 0x80));
    QPainterPath corner;
    corner.moveTo(sheet.right() - fold, sheet.top());
    corner.lineTo(sheet.right() - fold, sheet.top() + fold);
    corner.lineTo(sheet.right(), sheet.top() + fold);
    corner.closeSubpath();
    painter.drawPath(corner);

    painter.setPen(QPen(QColor(0x00, 0x00, 0x40), qMax(1.0, sheet.height() / 40)));
    const int lines = 5;
    for (int i = 0; i < lines; ++i) {
        const qreal y = sheet.top() + sheet.height() * (0.35 + 0.12 * i);
        const qreal end = sheet.right() - sheet.width() * (i % 2 ? 0.3 : 0.15);
        painter.drawLine(QPointF(sheet.left() + sheet.width() * 0.15, y), QPointF(end, y));
    }
}

void drawPencil(QPainter &painter, const QRectF &area) {
    painter.save();
    painter.translate(area.center());
    painter.rotate(-40);
    const qreal length = area.height() * 0.9;
    const qreal width = area.width() * 0.16;
    const QRectF body(-width / 2, -length / 2, width, length * 0.75);
    painter.setPen(QPen(Qt::black, qMax(1.0, width / 8)));
    painter.setBrush(QColor(0xFF, 0xD0, 0x00));
    painter.drawRect(body);
    QPolygonF tip;
    tip << QPointF(-width / 2, body.bottom()) << QPointF(width / 2, body.bottom())
        << QPointF(0, length / 2);
    painter.setBrush(QColor(0xE8, 0xC0, 0x90));
    painter.drawPolygon(tip);
    painter.restore();
}

} // namespace

QPixmap iconPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawSheet(painter, QRectF(size * 0.12, size * 0.06, size * 0.62, size * 0.88));
    drawPencil(painter, QRectF(size * 0.45, size * 0.3, size * 0.5, size * 0.65));
    return pixmap;
}

QIcon appIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(iconPixmap(size));
    return icon;
}

QPixmap titlePicture() {
    QPixmap pixmap(98, 128);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawSheet(painter, QRectF(10, 8, 66, 106));
    drawPencil(painter, QRectF(44, 40, 50, 80));
    return pixmap;
}

} // namespace fitxes
