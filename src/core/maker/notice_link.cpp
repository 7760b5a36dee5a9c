/*
 * Picks the update notice's link: the trimmed address when it parses strictly with a host and an
 * http or https scheme, else the home page.
 */
#include "core/maker/notice_link.h"

namespace bw {

QUrl noticeLinkTarget(const QString &latestVersionUrl, const MakerHost &host)
{
    const QUrl url(latestVersionUrl.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty() &&
        (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")))
        return url;
    return QUrl(host.homePage());
}

} // namespace bw
