/*
 * Supplies QDesktopServices::openUrl as the opener that MakerLinks calls.
 */
#include "ui/maker/maker_links.h"

#include <QDesktopServices>

namespace bw {

std::function<bool(const QUrl &)> desktopUrlOpener()
{
    return [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

} // namespace bw
