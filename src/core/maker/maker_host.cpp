#include "core/maker/maker_host.h"

#include <QtGlobal>

namespace bw {

QString MakerHost::httpsAddress(const QString &path) const
{
    return QStringLiteral("https://") + host + path;
}

QString MakerHost::httpAddress(const QString &path) const
{
    return QStringLiteral("http://") + host + path;
}

QString MakerHost::helpPage(const QString &productName) const
{
    QString slug = productName.toLower();
    slug.replace(QLatin1Char(' '), QLatin1Char('-'));
    // The help pages are served over plain http on the maker's site.
    return httpAddress(QStringLiteral("/help/") + slug + QLatin1Char('/'));
}

QString MakerHost::creditsPage() const
{
    return httpsAddress(QStringLiteral("/blog/credits-and-acknowledgements/"));
}

QString MakerHost::uninstallPage() const
{
    return httpsAddress(QStringLiteral("/blog/how-to-uninstall-kelmaro-software/"));
}

QString MakerHost::translationPage() const
{
    return httpsAddress(QStringLiteral("/translation/"));
}

MakerHost chooseMakerHost(const QByteArray &environmentValue, bool environmentIsSet,
                          const QString &builtInHost)
{
    // A set but empty variable switches the maker off even in a build that has a host,
    // which is how a test proves that nothing is sent.
    if (environmentIsSet)
        return MakerHost{QString::fromUtf8(environmentValue).trimmed()};
    return MakerHost{builtInHost.trimmed()};
}

MakerHost currentMakerHost()
{
    constexpr const char *name = "BRANCHWISE_MAKER_HOST";
    return chooseMakerHost(qgetenv(name), qEnvironmentVariableIsSet(name),
                           QStringLiteral(BRANCHWISE_MAKER_HOST_BUILT_IN));
}

} // namespace bw
