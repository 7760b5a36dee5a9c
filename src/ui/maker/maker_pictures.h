#pragma once

#include <QPixmap>

namespace bw {

// The pictures of the maker's windows, drawn for this program and shipped as a resource
// at two pixel densities; `devicePixelRatio` picks the sharper one for a high-density
// screen.
QPixmap makerLogoPicture(const QSize &size, qreal devicePixelRatio);
QPixmap catPicture(const QSize &size, qreal devicePixelRatio);
// The program's icon at `size`: the window icon when the program set one, else a plain
// stand-in so the windows never show a hole.
QPixmap programIconPicture(int size, qreal devicePixelRatio);

} // namespace bw
