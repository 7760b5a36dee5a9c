// `branchwise-cli search`: the entries search mode would leave enabled, the status text,
// and the exit status a script can test.
#include "core/document/document_file.h"
#include "core/document/outline.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace bw {
namespace {

class SearchCli : public testing::Test
{
protected:
    QTemporaryDir dir;
    QString doc = dir.filePath(QStringLiteral("notes.bwn"));

    // 0 Recipes, 1 Bread (body mentions flour), 2 Cake, 3 Flour types, 4 Äpfel
    void SetUp() override
    {
        Outline outline;
        Entry *recipes = outline.appendEntry(nullptr, QStringLiteral("Recipes"));
        outline.appendEntry(recipes, QStringLiteral("Bread"))
            ->setContentText(QStringLiteral("{\\rtf1\\ansi 500 g FLOUR, water\\par}"));
        outline.appendEntry(recipes, QStringLiteral("Cake"))
            ->setContentText(QStringLiteral("{\\rtf1\\ansi sugar\\par}"));
        outline.appendEntry(nullptr, QStringLiteral("Flour types"));
        outline.appendEntry(nullptr, QStringLiteral("Äpfel"));
        ASSERT_TRUE(saveDocumentFile(outline, doc));
    }
};

TEST_F(SearchCli, ListsMatchesWithAbsoluteIndexThenCount)
{
    const test::ProcessResult r = test::runCli({"search", doc, "flour"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(r.out),
              QStringLiteral("1\tBread\n3\tFlour types\n2 items found\n"));
    EXPECT_TRUE(r.err.isEmpty()) << r.err.constData();
}

TEST_F(SearchCli, OneMatchOutsideAscii)
{
    const test::ProcessResult r = test::runCli({"search", doc, "Äpf"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("4\tÄpfel\n1 item found\n"));
}

TEST_F(SearchCli, NothingFoundExitsWithOne)
{
    // "äPFEL" lower-cases to "äpfel", which "Äpfel" does not contain: Ä stays as it is.
    // An empty text examines nothing.
    for (const QString &text : {QStringLiteral("butter"), QStringLiteral("äPFEL"), QString()}) {
        const test::ProcessResult r = test::runCli({"search", doc, text});
        EXPECT_EQ(r.exitCode, 1) << text.toStdString();
        EXPECT_EQ(r.out, QByteArray("Nothing found!\n")) << text.toStdString();
    }
}

TEST_F(SearchCli, WrongUsageAndUnreadableFile)
{
    const test::ProcessResult usage = test::runCli({"search", doc});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.out.isEmpty());
    const test::ProcessResult missing = test::runCli({"search", dir.filePath("missing.bwn"), "x"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.out.isEmpty());
    EXPECT_TRUE(missing.err.startsWith("branchwise-cli: ")) << missing.err.constData();
}

} // namespace
} // namespace bw
