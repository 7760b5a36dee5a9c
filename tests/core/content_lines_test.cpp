/*
 * Checks splitContentLines, joinContentLines and canonicalContentText against one shared table.
 * CR, LF and CRLF each end a line, and a final terminator adds no empty line. The canonical form
 * ends every line with CRLF, and canonicalizing it again changes nothing.
 */
#include "core/document/content_lines.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

struct SplitCase
{
    QString text;
    QStringList lines;
    // canonical is both what joining lines gives and what canonicalContentText gives for text.
    QString canonical;
};

class ContentLines : public testing::TestWithParam<SplitCase>
{};

TEST_P(ContentLines, SplitJoinAndCanonicalFormAgree)
{
    const SplitCase &c = GetParam();
    EXPECT_EQ(splitContentLines(c.text), c.lines);
    EXPECT_EQ(joinContentLines(c.lines), c.canonical);
    EXPECT_EQ(canonicalContentText(c.text), c.canonical);
    // Canonicalizing must be idempotent.
    EXPECT_EQ(canonicalContentText(c.canonical), c.canonical);
}

// Empty text has no lines, while a single CRLF is one empty line. In "a\n\rb" the LF and CR are
// two breaks, since only CR followed by LF counts as one, so an empty line sits between a and b.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentLines,
    testing::Values(SplitCase{"", {}, ""},
                    SplitCase{"\r\n", {""}, "\r\n"},
                    SplitCase{"x", {"x"}, "x\r\n"},
                    SplitCase{"x\r\n", {"x"}, "x\r\n"},
                    SplitCase{"a\r\nb", {"a", "b"}, "a\r\nb\r\n"},
                    SplitCase{"a\rb\n", {"a", "b"}, "a\r\nb\r\n"},
                    SplitCase{"a\n\rb", {"a", "", "b"}, "a\r\n\r\nb\r\n"},
                    SplitCase{"a\r\r\n", {"a", ""}, "a\r\n\r\n"},
                    SplitCase{"\n\n", {"", ""}, "\r\n\r\n"},
                    SplitCase{"a\r", {"a"}, "a\r\n"}),
    [](const auto &info) {
        // gtest names allow only letters, digits and underscores, so CR becomes R and LF becomes
        // N, and empty text is named Empty.
        QString name = info.param.text;
        name.replace('\r', 'R').replace('\n', 'N');
        return name.isEmpty() ? std::string("Empty") : name.toStdString();
    });

} // namespace
} // namespace bw
