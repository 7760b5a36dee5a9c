/*
 * Checks chooseDataFolder, which picks the folder for settings from DataFolderInputs and creates
 * it. An override folder wins outright. A program folder that exists and passes the write probe is
 * used, and its chk.tmp probe file is then removed. Otherwise the result is a per-user folder
 * named after the company and product, under the XDG data home or, without one, under
 * home/.local/share. Every returned path ends with a slash.
 */
#include "core/app/data_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace bw {
namespace {

class DataFolderChoice : public testing::Test
{
protected:
    // root is declared before program and home, so it is constructed first and their initializers
    // can use its path.
    QTemporaryDir root;
    QString program = root.filePath(QStringLiteral("program"));
    QString home = root.filePath(QStringLiteral("home"));

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(program));
        ASSERT_TRUE(QDir().mkpath(home));
    }

    // Only four fields are set here. Tests that need xdgDataHome or overrideFolder set those
    // themselves.
    DataFolderInputs inputs() const
    {
        DataFolderInputs in;
        in.programFolder = program;
        in.homeFolder = home;
        in.companyName = QStringLiteral("KELMARO");
        in.productName = QStringLiteral("Branchwise");
        return in;
    }
};

TEST_F(DataFolderChoice, WritableProgramFolderIsUsedAndTheProbeIsRemoved)
{
    // The probe file is removed after a successful check, so it leaves nothing behind.
    EXPECT_EQ(chooseDataFolder(inputs()), program + QLatin1Char('/'));
    EXPECT_FALSE(QFile::exists(program + QStringLiteral("/chk.tmp")));
}

TEST_F(DataFolderChoice, LeftoverProbeFileSendsSettingsToTheUsersDataFolder)
{
    QFile leftover(program + QStringLiteral("/chk.tmp"));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    const QString expected = home + QStringLiteral("/.local/share/KELMARO/Branchwise/");
    // xdgDataHome is not set here, so the user folder falls back to home/.local/share.
    EXPECT_EQ(chooseDataFolder(inputs()), expected);
    EXPECT_TRUE(QDir(expected).exists());
    // The leftover stays: it is not ours to delete.
    EXPECT_TRUE(leftover.exists());
}

TEST_F(DataFolderChoice, MissingProgramFolderUsesXdgDataHome)
{
    DataFolderInputs in = inputs();
    in.programFolder = root.filePath(QStringLiteral("does-not-exist"));
    in.xdgDataHome = root.filePath(QStringLiteral("xdg"));
    EXPECT_EQ(chooseDataFolder(in), in.xdgDataHome + QStringLiteral("/KELMARO/Branchwise/"));
    EXPECT_TRUE(QDir(in.xdgDataHome + QStringLiteral("/KELMARO")).exists());
}

TEST_F(DataFolderChoice, InstalledProgramKeepsDataInTheUsersFolderEvenWhenItsFolderIsWritable)
{
    // <prefix>/bin/branchwise with <prefix>/share/branchwise: as root after
    // "cmake --install", bin is writable, yet settings must not land among programs.
    const QString prefix = root.filePath(QStringLiteral("prefix"));
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/bin")));
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/share/branchwise")));
    DataFolderInputs in = inputs();
    in.programFolder = prefix + QStringLiteral("/bin");
    in.xdgDataHome = root.filePath(QStringLiteral("xdg"));
    EXPECT_EQ(chooseDataFolder(in), in.xdgDataHome + QStringLiteral("/KELMARO/Branchwise/"));
    // The writable bin folder is still passed over, and no settings file appears in it.
    EXPECT_FALSE(QFile::exists(in.programFolder + QStringLiteral("/settings.ini")));
}

TEST_F(DataFolderChoice, OverrideWinsAndIsCreated)
{
    DataFolderInputs in = inputs();
    in.overrideFolder = root.filePath(QStringLiteral("override/data"));
    // The override is returned with a slash appended, and any missing parent folders are created.
    EXPECT_EQ(chooseDataFolder(in), in.overrideFolder + QLatin1Char('/'));
    EXPECT_TRUE(QDir(in.overrideFolder).exists());
}

} // namespace
} // namespace bw
