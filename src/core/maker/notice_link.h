#pragma once

#include "core/maker/maker_host.h"

#include <QUrl>

namespace bw {

// Where the update notice's link leads. The download address comes from the network,
// so only an http or https address is opened; anything else (empty, file:, a script
// scheme) opens the maker's home page instead.
QUrl noticeLinkTarget(const QString &latestVersionUrl, const MakerHost &host);

} // namespace bw
