/*
 * Checks that appInfo returns fixed names and a version built from the major and minor build
 * numbers. It also checks that the executable's file version starts with that same version.
 */
#include "core/app/app_info.h"

#include "version_info.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(AppInfo, StringsComeFromTheBuildVersion)
{
    const AppInfo info = appInfo();
    EXPECT_EQ(info.AppCompanyName, QStringLiteral("KELMARO"));
    EXPECT_EQ(info.AppProductName, QStringLiteral("Branchwise"));
    EXPECT_EQ(info.AppTitle, QStringLiteral("KELMARO - Branchwise"));
    EXPECT_EQ(info.AppVersion,
              QStringLiteral("%1.%2").arg(BRANCHWISE_VERSION_MAJOR).arg(BRANCHWISE_VERSION_MINOR));
    EXPECT_TRUE(exeVersionData().FileVersion.startsWith(info.AppVersion));
}

} // namespace
} // namespace bw
