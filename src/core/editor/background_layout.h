#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

// How the editor's background picture is placed, in the order the Background window
// lists them.
enum class BackgroundStyle
{
    Stretched,
    Tiled,
    TiledAndScrolled,
    Centered,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// The stored and shown names: "Stretched", "Tiled", "Tiled and Scrolled", ...
QStringList backgroundStyleNames();
QString backgroundStyleName(BackgroundStyle style);
// The style named exactly `name` (letter case included), or nullopt.
std::optional<BackgroundStyle> backgroundStyleFromName(const QString &name);

// Where copies of a picture of `picture` size go on a viewport of `viewport` size, in
// viewport coordinates. `scrolled` is how far the text has scrolled (right and down);
// only "Tiled and Scrolled" follows it. A stretched picture fills the viewport; the
// tiles of the two tiled styles cover it, clipped only by the painter. Nothing when
// either size is empty.
QList<QRect> backgroundPictureRects(BackgroundStyle style, const QSize &viewport,
                                    const QSize &picture, const QPoint &scrolled);

} // namespace bw
