#pragma once

#include "core/maker/maker_host.h"
#include "core/maker/post_form.h"

#include <QDate>
#include <QLocale>
#include <QString>

namespace bw {

// Everything the check reads from its surroundings, so tests choose the day, the server
// and the store.
struct UpdateCheckInputs
{
    MakerHost host;
    QString storePath;            // update.ini
    QDate today;                  // the clock's date
    QLocale dateLocale;           // formats the stored date (short format)
    QString appTitle;
    QString appVersion;           // "major.minor"
    QString os;                   // operatingSystemDescription()
    QString localeName;           // GetLocaleName()
    int timeoutMs = kUpdateCheckTimeoutMs;
};

// What the check hands back to the window once it has finished.
struct UpdateCheckResult
{
    bool showUpdateNotice = false;
    int updateNotificationsOn = 1; // "ShowUpdate" as read; 1 when absent
    QString latestVersion;
    QString latestVersionUrl;      // may be empty: the link then opens the home page
    bool requestSent = false;
};

// The request's fields: "cmd", "appname", "version", "os", "local".
FormFields updateCheckFields(const UpdateCheckInputs &inputs);

// CheckNow: reads the store, keeps at most five requests a day, asks the maker's server
// and decides whether the notice is shown (for the first three requests of a day that
// name another version). Nothing is sent when no host is set or notices are off.
UpdateCheckResult CheckNow(const UpdateCheckInputs &inputs);

// The inputs of this process for today.
UpdateCheckInputs currentUpdateCheckInputs();

} // namespace bw
