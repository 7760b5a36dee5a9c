/*
 * Names the background styles and works out where copies of the picture go in the editor's
 * viewport. The name table is indexed by the BackgroundStyle value, so its order has to match the
 * enum's. backgroundPictureRects gives one rectangle for the stretched and anchored styles. For
 * the two tiled styles it gives a grid from tiles(), which starts at the origin or, when tiles
 * scroll with the text, at firstTileStart's offset.
 */
#include "core/editor/background_layout.h"

#include <array>

namespace bw {
namespace {

// Indexed by BackgroundStyle's value, both to name a style and to turn a name back into one.
constexpr std::array kStyleNames{"Stretched",  "Tiled",    "Tiled and Scrolled",
                                 "Centered",   "Top Left", "Top Right",
                                 "Bottom Left", "Bottom Right"};

// The first tile's start along one axis: at 0 for still tiles, moved back by the scroll
// offset (modulo the tile) for tiles that travel with the text.
int firstTileStart(int scrolled, int tile)
{
    const int shift = scrolled % tile;
    // C++ keeps the dividend's sign, so the start lies in (-tile, 0]. Scrolled 25 with tile 10
    // gives -5, and scrolled -3 gives -(10 - 3) = -7.
    return shift > 0 ? -shift : (shift < 0 ? -(tile + shift) : 0);
}

QList<QRect> tiles(const QSize &viewport, const QSize &picture, const QPoint &origin)
{
    QList<QRect> result;
    // Rows and columns step by the picture size until they pass the viewport. A 100x50 viewport
    // with 30x20 tiles from 0 gets x 0, 30, 60, 90 and y 0, 20, 40, so 12 rects.
    for (int y = origin.y(); y < viewport.height(); y += picture.height())
        for (int x = origin.x(); x < viewport.width(); x += picture.width())
            result.append(QRect(QPoint(x, y), picture));
    return result;
}

} // namespace

QStringList backgroundStyleNames()
{
    QStringList names;
    for (const char *name : kStyleNames)
        names.append(QString::fromLatin1(name));
    return names;
}

QString backgroundStyleName(BackgroundStyle style)
{
    return QString::fromLatin1(kStyleNames[std::size_t(style)]);
}

std::optional<BackgroundStyle> backgroundStyleFromName(const QString &name)
{
    for (std::size_t i = 0; i < kStyleNames.size(); ++i)
        if (name == QLatin1String(kStyleNames[i]))
            return BackgroundStyle(i);
    return std::nullopt;
}

QList<QRect> backgroundPictureRects(BackgroundStyle style, const QSize &viewport,
                                    const QSize &picture, const QPoint &scrolled)
{
    // Also keeps the tile steps and the modulo divisor above zero.
    if (viewport.isEmpty() || picture.isEmpty())
        return {};
    // Negative when the picture is larger than the viewport. For Centered with viewport 800 and
    // picture 200, right is 600 and the left edge is 300.
    const int right = viewport.width() - picture.width();
    const int bottom = viewport.height() - picture.height();
    switch (style) {
    case BackgroundStyle::Stretched:
        return {QRect(QPoint(0, 0), viewport)};
    case BackgroundStyle::Tiled:
        return tiles(viewport, picture, QPoint(0, 0));
    case BackgroundStyle::TiledAndScrolled:
        return tiles(viewport, picture,
                     QPoint(firstTileStart(scrolled.x(), picture.width()),
                            firstTileStart(scrolled.y(), picture.height())));
    case BackgroundStyle::Centered:
        return {QRect(QPoint(right / 2, bottom / 2), picture)};
    case BackgroundStyle::TopLeft:
        return {QRect(QPoint(0, 0), picture)};
    case BackgroundStyle::TopRight:
        return {QRect(QPoint(right, 0), picture)};
    case BackgroundStyle::BottomLeft:
        return {QRect(QPoint(0, bottom), picture)};
    case BackgroundStyle::BottomRight:
        return {QRect(QPoint(right, bottom), picture)};
    }
    return {};
}

} // namespace bw
