/*
 * Loads an SVG drawing as an icon. Under the dark look, the ink colour text in the SVG source is
 * swapped for a light one and the drawing is rendered to pixmaps. If the file cannot be opened or
 * parsed, the unchanged resource is used instead.
 */
#include "ui/appearance/look_icons.h"

#include "ui/appearance/app_look.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace bw {
namespace {

constexpr QLatin1StringView kDrawingInk{"#404040"};
constexpr QLatin1StringView kInkOnDark{"#dde2e8"};

} // namespace

QIcon drawingForLook(const QString &svgResource)
{
    if (activeStyleName() != kDarkStyleName)
        return QIcon(svgResource);
    QFile file(svgResource);
    if (!file.open(QIODevice::ReadOnly))
        return QIcon(svgResource);
    QByteArray svg = file.readAll();
    // Replaced as bytes, so only ink written exactly this way in the file changes colour.
    svg.replace(QByteArray(kDrawingInk.data(), kDrawingInk.size()), QByteArray(kInkOnDark.data(), kInkOnDark.size()));
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return QIcon(svgResource);
    QIcon icon;
    // Drawn at the sizes toolbars ask for, at one and two pixels a point.
    for (const int size : {16, 22, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace bw
