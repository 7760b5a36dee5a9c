/*
 * Checks how a named program file is located from the folder that holds the executable.
 * findProgramFile looks in that folder first, then in share/branchwise under its parent prefix,
 * and returns the cleaned path of the first hit, or an empty string if neither has the file. Each
 * parameterised case builds a throwaway prefix with a bin folder and puts the file in neither
 * place, one place or both. In every case, runsFromInstalledPrefix is expected to match whether
 * the share copy exists. The last test renames the whole prefix after building it, so the lookup
 * must be worked out from the folder passed in at call time.
 */
#include "core/app/program_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace bw {
namespace {

void writeFile(const QString &path)
{
    // Makes every missing parent folder. A failed ASSERT here returns only from this helper, not
    // from the calling test.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

struct ProgramFileCase
{
    const char *name;
    bool besideProgram;
    bool inShareFolder;
    const char *expected; // relative to the prefix, "" for none
};

void PrintTo(const ProgramFileCase &c, std::ostream *os) { *os << c.name; }

class ProgramFileLookup : public testing::TestWithParam<ProgramFileCase>
{
};

TEST_P(ProgramFileLookup, BesideTheProgramFirstThenTheInstalledShareFolder)
{
    const ProgramFileCase c = GetParam();
    QTemporaryDir prefix;
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    if (c.besideProgram)
        writeFile(bin + QStringLiteral("/license.txt"));
    if (c.inShareFolder)
        writeFile(prefix.filePath(QStringLiteral("share/branchwise/license.txt")));

    // An empty expected string in the case means no file is found. Otherwise a value such as
    // "bin/license.txt" becomes prefix/bin/license.txt with its separators normalised.
    const QString expected =
        *c.expected ? QDir::cleanPath(prefix.filePath(QString::fromUtf8(c.expected))) : QString();
    EXPECT_EQ(findProgramFile(bin, QStringLiteral("license.txt")), expected);
    EXPECT_EQ(runsFromInstalledPrefix(bin), c.inShareFolder);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ProgramFileLookup,
    testing::Values(ProgramFileCase{"BuildTree", true, false, "bin/license.txt"},
                    ProgramFileCase{"InstalledPrefix", false, true, "share/branchwise/license.txt"},
                    ProgramFileCase{"BothPreferTheProgramFolder", true, true, "bin/license.txt"},
                    ProgramFileCase{"Neither", false, false, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProgramFileLookup, AMovedPrefixIsFoundFromTheExecutablesNewPlace)
{
    QTemporaryDir root;
    writeFile(root.filePath(QStringLiteral("old/share/branchwise/license.txt")));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("old/bin"))));
    ASSERT_TRUE(QDir(root.path()).rename(QStringLiteral("old"), QStringLiteral("moved")));

    EXPECT_EQ(findProgramFile(root.filePath(QStringLiteral("moved/bin")), QStringLiteral("license.txt")),
              root.filePath(QStringLiteral("moved/share/branchwise/license.txt")));
}

} // namespace
} // namespace bw
