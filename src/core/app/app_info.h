#pragma once

#include <QString>

namespace bw {

// The version record of the executable. Linux executables carry no version resource,
// so the build fills it from the project's one version number (see CMakeLists.txt).
struct ExeVersionData
{
    QString CompanyName;
    QString FileDescription;
    QString FileVersion;
    QString InternalName;
    QString LegalCopyright;
    QString LegalTrademarks;
    QString OriginalFileName;
    QString ProductName;
    QString ProductVersion;
    QString Comments;
    QString PrivateBuild;
    QString SpecialBuild;
};

ExeVersionData exeVersionData();

// The application globals that every window and the command-line tool show.
struct AppInfo
{
    QString AppCompanyName; // "KELMARO"
    QString AppProductName; // "Branchwise"
    QString AppTitle;       // company and product joined by " - "
    QString AppVersion;     // "major.minor"
};

AppInfo appInfo();

} // namespace bw
