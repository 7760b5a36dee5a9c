/*
 * Fills the executable's version record and the application globals from the build-time macros in
 * version_info.h. appInfo builds on exeVersionData, so the company and product names come from one
 * place. The title joins them with " - ", and the version keeps only major and minor.
 */
#include "core/app/app_info.h"

#include "version_info.h"

namespace bw {

ExeVersionData exeVersionData()
{
    ExeVersionData data;
    data.CompanyName = QStringLiteral(BRANCHWISE_COMPANY_NAME);
    data.ProductName = QStringLiteral(BRANCHWISE_PRODUCT_NAME);
    data.FileDescription = QStringLiteral(BRANCHWISE_PRODUCT_NAME);
    data.InternalName = QStringLiteral("branchwise");
    data.OriginalFileName = QStringLiteral("branchwise");
    data.FileVersion = QStringLiteral(BRANCHWISE_VERSION_STRING);
    data.ProductVersion = QStringLiteral(BRANCHWISE_VERSION_STRING);
    return data;
}

AppInfo appInfo()
{
    const ExeVersionData version = exeVersionData();
    AppInfo info;
    info.AppCompanyName = version.CompanyName;
    info.AppProductName = version.ProductName;
    info.AppTitle = info.AppCompanyName + QStringLiteral(" - ") + info.AppProductName;
    // Only the major and minor macros are used, so a major of 2 and a minor of 5 give "2.5",
    // whatever further parts the full version string has.
    info.AppVersion = QStringLiteral("%1.%2").arg(BRANCHWISE_VERSION_MAJOR).arg(BRANCHWISE_VERSION_MINOR);
    return info;
}

} // namespace bw
