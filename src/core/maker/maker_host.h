#pragma once

#include <QString>

namespace bw {

// The maker's web host ("example.org" or "127.0.0.1:8080"), without a scheme. A build
// without one never sends a request and shows no web link.
struct MakerHost
{
    QString host;

    bool isSet() const { return !host.isEmpty(); }

    // "https://" or "http://" + host + path; path begins with '/'.
    QString httpsAddress(const QString &path) const;
    QString httpAddress(const QString &path) const;

    // The maker's home page, shown by the About box's link.
    QString homePage() const { return httpsAddress(QStringLiteral("/")); }
    // Online Help: "/help/" + the product name lower-cased, blanks as "-", + "/".
    QString helpPage(const QString &productName) const;
    QString creditsPage() const;
    QString uninstallPage() const;
    // Where translators offer a language: "/translation/".
    QString translationPage() const;
};

// The host of this process: the BRANCHWISE_MAKER_HOST environment variable when set
// (tests point it at a local server), else the one the build was configured with.
MakerHost currentMakerHost();

// The same choice from explicit inputs; `environmentValue` is null when the variable is unset.
MakerHost chooseMakerHost(const QByteArray &environmentValue, bool environmentIsSet,
                          const QString &builtInHost);

} // namespace bw
