#include "ui/editor/toolbar_icons.h"

#include "ui/appearance/look_icons.h"

namespace bw {

QIcon toolbarIcon(const QString &name)
{
    // Our drawings are SVG, so they stay sharp at every size and screen scale.
    return QIcon::fromTheme(name, drawingForLook(QStringLiteral(":/icons/%1.svg").arg(name)));
}

} // namespace bw
