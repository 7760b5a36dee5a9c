#pragma once

#include <QIcon>
#include <QString>

namespace bw {

// The icon of a toolbar command, by its name in the freedesktop icon naming scheme
// ("edit-cut", "format-text-bold"): the desktop theme's icon when the theme has one, so
// the toolbar looks like the rest of the desktop, otherwise our own drawing of it.
QIcon toolbarIcon(const QString &name);

} // namespace bw
