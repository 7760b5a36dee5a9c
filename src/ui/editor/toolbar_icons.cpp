#include "ui/editor/toolbar_icons.h"

namespace bw {

QIcon toolbarIcon(const QString &name)
{
    // Our drawings are SVG, so they stay sharp at every size and screen scale.
    return QIcon::fromTheme(name, QIcon(QStringLiteral(":/icons/%1.svg").arg(name)));
}

} // namespace bw
