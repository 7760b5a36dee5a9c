// branchwise-cli import and show --text: files become entries through our readers, and
// their visible text comes back out.
#include "core/document/document_file.h"
#include "core/document/outline.h"
#include "support/test_support.h"
#include "core/text/text_file_decoding.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace bw {
namespace {

using test::ProcessResult;
using test::readFileBytes;
using test::writeFileBytes;

class CliImport : public testing::Test
{
protected:
    // Each test gets its own temporary folder, which is removed together with the fixture.
    QTemporaryDir dir;
    // Declared after dir, so the folder exists when this path is built; the document file itself
    // is not created here.
    QString doc = dir.filePath(QStringLiteral("notes.bwn"));

    // Writes bytes to name inside the folder and returns its path; a failed write is reported, but
    // the path is still returned.
    QString source(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(writeFileBytes(path, bytes));
        return path;
    }
};

TEST_F(CliImport, AddsOneEntryPerSourceTitledAfterTheFileName)
{
    // The sources cover RTF with an escaped character, UTF-8 text, text that is not valid UTF-8,
    // and UTF-16 with a byte order mark.
    const QString rtf = source(QStringLiteral("Letter.draft.rtf"),
                               "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Dear \\b friend\\b0 ,\\par caf\\'e9\\par}");
    const QString utf8 = source(QStringLiteral("plain.txt"), "first line\nsecond \xC3\xBC line\n");
    const QString ansi = source(QStringLiteral("old.txt"), "na\xEFve\r\n");
    const QString utf16 = source(QStringLiteral("wide.txt"), QByteArray("\xFF\xFE" "h\0i\0", 6));

    ASSERT_EQ(test::runCli({"import", doc, rtf, utf8, ansi, utf16}).exitCode, 0);
    // Titles drop only the last extension, so Letter.draft.rtf becomes Letter.draft; each source
    // becomes a top-level entry in argument order.
    EXPECT_EQ(QString::fromUtf8(test::runCli({"tree", doc}).out),
              QStringLiteral("0\t0\tLetter.draft\n1\t0\tplain\n2\t0\told\n3\t0\twide\n"));
    const std::pair<const char *, QString> expected[] = {
        {"0", QStringLiteral("Dear friend,\ncafé\n")},
        {"1", QStringLiteral("first line\nsecond ü line\n")},
        {"2", QStringLiteral("naïve\n")},
        {"3", QStringLiteral("hi\n")}};
    for (const auto &[index, text] : expected) {
        // --text prints the visible text with a line break after each line, whatever format the
        // source had.
        const ProcessResult shown = test::runCli({"show", doc, index, "--text"});
        EXPECT_EQ(shown.exitCode, 0);
        EXPECT_EQ(QString::fromUtf8(shown.out), text) << index;
        // The stored body is our own 7-bit RTF.
        const QByteArray stored = test::runCli({"show", doc, index}).out;
        EXPECT_TRUE(stored.startsWith("{\\rtf1")) << index;
        // Masking with 0x80 catches any byte at or above 0x80, whether char is signed or not.
        EXPECT_FALSE(std::any_of(stored.begin(), stored.end(), [](char c) { return c & 0x80; }));
    }
}

TEST_F(CliImport, AppendsToAnExistingDocumentAtTheEndOfTheTopLevel)
{
    Outline outline;
    Entry *parent = outline.appendEntry(nullptr, QStringLiteral("Existing"));
    outline.appendEntry(parent, QStringLiteral("Child"));
    ASSERT_TRUE(saveDocumentFile(outline, doc));
    // The imported file joins the top level after the existing subtree, at index 2, not under the
    // last entry.
    ASSERT_EQ(test::runCli({"import", doc, source(QStringLiteral("new.txt"), "x")}).exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(test::runCli({"tree", doc}).out),
              QStringLiteral("0\t0\tExisting\n1\t1\tChild\n2\t0\tnew\n"));
}

TEST_F(CliImport, FailuresLeaveTheDocumentUntouched)
{
    // A count of 3 followed by only two bytes, so reading the document fails.
    const QByteArray damaged = test::Bytes().i32(3).raw("xx").bytes();
    ASSERT_TRUE(writeFileBytes(doc, damaged));
    const ProcessResult intoDamaged = test::runCli({"import", doc, source(QStringLiteral("a.txt"), "a")});
    EXPECT_EQ(intoDamaged.exitCode, 1);
    // A document that cannot be read gives exit status 1 and keeps its bytes unchanged.
    EXPECT_EQ(readFileBytes(doc), damaged);

    const QString other = dir.filePath(QStringLiteral("other.bwn"));
    const ProcessResult missingSource =
        test::runCli({"import", other, dir.filePath(QStringLiteral("missing.txt"))});
    EXPECT_EQ(missingSource.exitCode, 1);
    // A missing source stops the import before the new document is created.
    EXPECT_FALSE(QFile::exists(other));
    // An import with no sources is a usage error and gives status 2.
    EXPECT_EQ(test::runCli({"import", other}).exitCode, 2);
}

struct DecodeCase
{
    const char *name;
    QByteArray bytes;
    QString text;
};

class TextFileDecoding : public testing::TestWithParam<DecodeCase>
{};

TEST_P(TextFileDecoding, FollowsTheByteOrderMarkThenUtf8ThenTheCodePage)
{
    // 1252 is the fallback code page, used only once the byte order mark and UTF-8 checks have
    // both failed.
    EXPECT_EQ(decodeTextFile(GetParam().bytes, 1252), GetParam().text);
}

// InvalidUtf8IsAnsi shows that once the bytes fail as UTF-8, all of them are read through the code
// page, not just the bad ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFileDecoding,
    testing::Values(DecodeCase{"Utf8", "\xC3\xBC", QStringLiteral("ü")},
                    DecodeCase{"Utf8Bom", "\xEF\xBB\xBF\xC3\xBC", QStringLiteral("ü")},
                    DecodeCase{"Utf16LeBom", QByteArray("\xFF\xFE\xFC\x00", 4), QStringLiteral("ü")},
                    DecodeCase{"Utf16BeBom", QByteArray("\xFE\xFF\x00\xFC", 4), QStringLiteral("ü")},
                    DecodeCase{"InvalidUtf8IsAnsi", "\xFC\x80", QStringLiteral("ü€")},
                    DecodeCase{"Empty", "", QString()}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace bw
