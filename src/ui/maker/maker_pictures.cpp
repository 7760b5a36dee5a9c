/*
 * Produces the maker windows' pixmaps from bundled resources, and draws a fallback program icon
 * when none is set.
 */
#include "ui/maker/maker_pictures.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>

namespace bw {
namespace {

// Picks the @2x file for any ratio above 1, scales it to size times the ratio in device pixels,
// then sets the ratio so its logical size is `size`. Example: 60x60 at ratio 1.5 turns the @2x
// picture into 90x90 device pixels. A missing resource gives a null pixmap.
QPixmap scaledResource(const QString &baseName, const QSize &size, qreal devicePixelRatio)
{
    const QString file = devicePixelRatio > 1.0
                             ? QStringLiteral(":/branchwise/maker/%1@2x.png").arg(baseName)
                             : QStringLiteral(":/branchwise/maker/%1.png").arg(baseName);
    QPixmap picture(file);
    if (picture.isNull())
        return {};
    // Stretched to the control's size, as the window's design asks.
    picture = picture.scaled(size * devicePixelRatio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

} // namespace

QPixmap makerLogoPicture(const QSize &size, qreal devicePixelRatio)
{
    return scaledResource(QStringLiteral("maker_logo"), size, devicePixelRatio);
}

QPixmap catPicture(const QSize &size, qreal devicePixelRatio)
{
    return scaledResource(QStringLiteral("cat"), size, devicePixelRatio);
}

QPixmap programIconPicture(int size, qreal devicePixelRatio)
{
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        return icon.pixmap(QSize(size, size), devicePixelRatio);
    // Fallback: a rounded square inset by one pixel with corner radius size/6; at size 60 that is
    // a 58-by-58 square with 10-pixel corners.
    QPixmap stand(QSize(size, size) * devicePixelRatio);
    stand.setDevicePixelRatio(devicePixelRatio);
    stand.fill(Qt::transparent);
    QPainter painter(&stand);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x3c, 0x9a, 0x4c));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
    return stand;
}

} // namespace bw
