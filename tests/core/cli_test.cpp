// branchwise-cli as a user's script meets it: output, exit statuses, and never a
// damaged output file.
#include "core/app/app_info.h"
#include "core/document/document_file.h"
#include "core/document/outline.h"
#include "support/test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace bw {
namespace {

using test::Bytes;
using test::ProcessResult;
using test::readFileBytes;
using test::writeFileBytes;

class Cli : public testing::Test
{
protected:
    // A fresh temporary folder per test; doc is declared after it so that its path is built from a
    // folder that exists.
    QTemporaryDir dir;
    QString doc = dir.filePath(QStringLiteral("notes.bwn"));

    // Writes a three-entry document: Äpfel with two content lines and a child, 日本, then Last at
    // the top level; the non-ASCII titles check that the output is UTF-8.
    void SetUp() override
    {
        Outline outline;
        Entry *a = outline.appendEntry(nullptr, QStringLiteral("Äpfel"));
        a->setContentLines({QStringLiteral("{\\rtf1"), QStringLiteral("x}")});
        outline.appendEntry(a, QStringLiteral("日本"));
        outline.appendEntry(nullptr, QStringLiteral("Last"));
        ASSERT_TRUE(saveDocumentFile(outline, doc));
    }
};

TEST_F(Cli, TreeListsIndexLevelAndTitleInUtf8)
{
    const ProcessResult r = test::runCli({"tree", doc});
    EXPECT_EQ(r.exitCode, 0);
    // Each line is the index, level and title separated by tabs and ended by a newline.
    EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("0\t0\tÄpfel\n1\t1\t日本\n2\t0\tLast\n"));
    EXPECT_TRUE(r.err.isEmpty());
}

TEST_F(Cli, ShowPrintsTheStoredContentExactly)
{
    const ProcessResult r = test::runCli({"show", doc, "0"});
    EXPECT_EQ(r.exitCode, 0);
    // The stored lines come back joined with CR LF after each one, byte for byte, not converted to
    // plain text.
    EXPECT_EQ(r.out, QByteArray("{\\rtf1\r\nx}\r\n"));
    // An entry without content prints nothing.
    EXPECT_EQ(test::runCli({"show", doc, "1"}).out, QByteArray());
}

TEST_F(Cli, LegacyFileIsListedAndNamedOnStderr)
{
    QByteArray title(256, '\0');
    // The legacy title field is a length byte of 4, then the title bytes, then zero filler up to
    // 256 bytes.
    title[0] = 4;
    title.replace(1, 4, "Caf\xE9");
    const QString legacy = dir.filePath(QStringLiteral("old.bwn"));
    ASSERT_TRUE(writeFileBytes(legacy, Bytes().i32(1).raw(title).i32(0).i32(0).bytes()));
    const ProcessResult r = test::runCli({"tree", legacy});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("0\t0\tCafé\n"));
    // The notice goes to stderr, so stdout stays a plain tree.
    EXPECT_TRUE(r.err.contains("legacy layout"));
}

TEST_F(Cli, ConvertWritesTheCurrentLayout)
{
    const QString out = dir.filePath(QStringLiteral("copy.bwn"));
    EXPECT_EQ(test::runCli({"convert", doc, out}).exitCode, 0);
    // The fixture's document was saved in the current layout, so converting it reproduces its
    // bytes exactly.
    EXPECT_EQ(readFileBytes(out), readFileBytes(doc));
}

struct FailureCase
{
    const char *name;
    QStringList args; // "DOC" and "BAD" stand for the good and the damaged document
    int exitCode;
};

// Inherits Cli, so every case runs with the fixture's document already written.
class CliFailures : public Cli, public testing::WithParamInterface<FailureCase>
{};

TEST_P(CliFailures, ExitWithAMessageAndNothingOnStdout)
{
    const QString bad = dir.filePath(QStringLiteral("bad.bwn"));
    // A count of 5 followed by two bytes gives a file that cannot be read.
    ASSERT_TRUE(writeFileBytes(bad, Bytes().i32(5).raw("xx").bytes()));
    QStringList args = GetParam().args;
    args.replaceInStrings(QStringLiteral("DOC"), doc);
    args.replaceInStrings(QStringLiteral("BAD"), bad);
    // DIR is replaced as well, by the temporary folder's path, to name missing files and folders.
    args.replaceInStrings(QStringLiteral("DIR"), dir.path());
    const ProcessResult r = test::runCli(args);
    EXPECT_EQ(r.exitCode, GetParam().exitCode);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.constData();
    // Every failure message starts with the program's name.
    EXPECT_TRUE(r.err.startsWith("branchwise-cli: ")) << r.err.constData();
}

// Status 2 covers command-line mistakes; status 1 covers files that cannot be read or written and
// indexes that do not exist. -1 parses as a number, so it gives 1, not 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliFailures,
    testing::Values(FailureCase{"NoCommand", {}, 2},
                    FailureCase{"UnknownCommand", {"frobnicate"}, 2},
                    FailureCase{"TreeWithoutFile", {"tree"}, 2},
                    FailureCase{"ShowIndexNotANumber", {"show", "DOC", "one"}, 2},
                    FailureCase{"ConvertOneArgument", {"convert", "DOC"}, 2},
                    FailureCase{"TreeOfDamagedFile", {"tree", "BAD"}, 1},
                    FailureCase{"TreeOfMissingFile", {"tree", "DIR/missing.bwn"}, 1},
                    FailureCase{"ShowIndexPastTheEnd", {"show", "DOC", "3"}, 1},
                    FailureCase{"ShowNegativeIndex", {"show", "DOC", "-1"}, 1},
                    FailureCase{"ConvertIntoMissingFolder", {"convert", "DOC", "DIR/no/x.bwn"}, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Cli, ConvertOfDamagedFileLeavesTheOutputUntouched)
{
    const QString bad = dir.filePath(QStringLiteral("bad.bwn"));
    ASSERT_TRUE(writeFileBytes(bad, Bytes().i32(5).raw("xx").bytes()));
    const QString out = dir.filePath(QStringLiteral("out.bwn"));
    ASSERT_TRUE(writeFileBytes(out, "precious"));
    EXPECT_EQ(test::runCli({"convert", bad, out}).exitCode, 1);
    // Reading fails before anything is written, so the existing output keeps its bytes.
    EXPECT_EQ(readFileBytes(out), QByteArray("precious"));
}

TEST_F(Cli, HelpListsTheCommands)
{
    const ProcessResult r = test::runCli({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    // Only the presence of each command name is checked, not the layout of the help text.
    for (const char *command : {"tree", "show", "convert"})
        EXPECT_TRUE(r.out.contains(command)) << command;
}

TEST_F(Cli, VersionPrintsTheProgramsVersion)
{
    const ProcessResult r = test::runCli({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    // The expected text is built from appInfo rather than fixed in the test.
    EXPECT_EQ(r.out, QStringLiteral("branchwise-cli %1\n").arg(appInfo().AppVersion).toUtf8());
}

} // namespace
} // namespace bw
