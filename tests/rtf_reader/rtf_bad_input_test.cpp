// Damaged and hostile bodies: never a crash or a hang, memory bounded, and what can be
// read is kept. RtfToText must still agree with the document.
#include "rtf_test_helpers.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

namespace bw::test {
namespace {

// Reads the RTF into a document with readRtf and returns that document's plain text, the same text
// the list-marker tests compare.
QString readText(const QByteArray &rtf)
{
    const auto document = readRtf(rtf);
    return richtext::documentPlainText(*document);
}

// name becomes the test name through caseName; text is the plain text the document must yield from
// rtf.
struct BadCase
{
    const char *name;
    QByteArray rtf;
    QString text;
};

class RtfBadInput : public testing::TestWithParam<BadCase>
{
};

// Both readers are checked on each damaged input: the document must give the expected text, and
// RtfToText must agree with the document.
TEST_P(RtfBadInput, KeepsWhatCanBeRead)
{
    EXPECT_EQ(readText(GetParam().rtf).toStdString(), GetParam().text.toStdString());
    expectTextMatchesDocument(GetParam().rtf);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, RtfBadInput, testing::Values(
    BadCase{"truncated in text", "{\\rtf1 hello wor", "hello wor"},
    BadCase{"truncated in a word", "{\\rtf1 a\\par b\\fs", "a\nb"},
    BadCase{"truncated in hex", "{\\rtf1 caf\\'e", "caf"},
    BadCase{"truncated in a table", "{\\rtf1 \\trowd\\cellx100 A\\cell B", "\nA\nB"},
    BadCase{"truncated in a picture", "{\\rtf1 a{\\pict\\pngblip 89504e", "a"},
    BadCase{"truncated in a field", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x", ""},
    BadCase{"truncated in a footnote", "{\\rtf1 a{\\chftn}{\\footnote note", "a1\n1 note"},
    BadCase{"truncated in a text box", "{\\rtf1 a{\\shp{\\*\\shpinst{\\shptxt box", "a\nbox"},
    BadCase{"text box outside a shape", "{\\rtf1 a{\\shptxt b}{\\dptxbxtext c}d}", "ad"},
    BadCase{"footnote mark outside a footnote", "{\\rtf1 \\chftn\\chftn{\\footnote x}}", "11\n1 x"},
    BadCase{"extra closing braces", "{\\rtf1 a}}}} b", "a"},
    BadCase{"missing closing braces", "{\\rtf1 {{{a\\par", "a"},
    BadCase{"binary count too large", "{\\rtf1 a{\\*\\x\\bin2000000000 xyz}}", "a"},
    BadCase{"negative binary count", "{\\rtf1 a\\bin-5 b}", "ab"},
    BadCase{"unicode skip huge", "{\\rtf1 \\uc999999999\\u65 abc}", "A"},
    BadCase{"row without cells", "{\\rtf1 \\trowd\\row a}", "a"},
    BadCase{"cell without table", "{\\rtf1 \\cell\\nestcell\\nestrow a}", "\n\n\n\n\na"},
    BadCase{"deep table nesting", "{\\rtf1 \\intbl\\itap99999 a\\nestcell\\nestrow}", QString(16, u'\n') + "a" + QString(16, u'\n')},
    BadCase{"field result inside a list table", "{\\rtf\\listtable\\fldrslt9s", ""},
    BadCase{"text beside a shape picture", "{\\rtf\\shppict\x9c}", ""},
    BadCase{"code page inside a picture", "{\\rtf1{\\pict\\ansicpg1251 00}\\'e0}", QString::fromUtf8("à")},
    BadCase{"field in field instruction", "{\\rtf1 {\\field{\\*\\fldinst {\\field x}}{\\fldrslt r}}}", "r"}),
    [](const auto &info) { return caseName(info.param.name); });
// clang-format on

TEST(RtfBadInputLimits, MillionNestedGroups)
{
    // A million groups open and then all close, so "after" is only read if parsing goes on past
    // the deepest level; the 10-second bound keeps the cost of each group small.
    const int depth = 1000000;
    QByteArray rtf = "{\\rtf1 ";
    rtf += QByteArray(depth, '{');
    rtf += "deep";
    rtf += QByteArray(depth, '}');
    rtf += "after}";
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(readText(rtf), "deepafter");
    EXPECT_EQ(RtfToText::convert(rtf), "deepafter");
    EXPECT_LT(timer.elapsed(), 10000);
}

// Each open footnote or text box keeps a paragraph aside; past a small depth they are
// skipped instead.
TEST(RtfBadInputLimits, DeeplyNestedFootnotesAndShapes)
{
    // A thousand footnotes are opened, but the expected text holds only sixteen lines of "x", one
    // per footnote kept below the depth limit.
    QByteArray notes = "{\\rtf1 a";
    for (int i = 0; i < 1000; ++i)
        notes += "{\\footnote x";
    notes += QByteArray(1000, '}') + "}";
    EXPECT_EQ(readText(notes), "a" + QString(QStringLiteral("\nx")).repeated(16));
    EXPECT_EQ(RtfToText::convert(notes), readText(notes));

    // The text box sits a million shapes deep, far past that limit, so its "t" is dropped while
    // the "z" after the closing braces is still read.
    const int depth = 1000000;
    QByteArray shapes = "{\\rtf1 ";
    for (int i = 0; i < depth; ++i)
        shapes += "{\\shp";
    shapes += "{\\shptxt t}" + QByteArray(depth, '}') + "z}";
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(RtfToText::convert(shapes), "z");
    EXPECT_LT(timer.elapsed(), 10000);
}

// None of these groups is ever closed, and the text inside them must still come out.
TEST(RtfBadInputLimits, MillionUnclosedGroups)
{
    QByteArray rtf = "{\\rtf1 ";
    rtf += QByteArray(1000000, '{');
    rtf += "x";
    EXPECT_EQ(readText(rtf), "x");
}

// Eight MiB of hex picture data adds nothing to the text: only the "a" before the picture and the
// "b" after it remain, in both readers.
TEST(RtfBadInputLimits, GiganticHexPicture)
{
    QByteArray rtf = "{\\rtf1 a{\\pict\\pngblip ";
    rtf += QByteArray(8 * 1024 * 1024, 'f');
    rtf += "}b}";
    EXPECT_EQ(readText(rtf), "ab");
    EXPECT_EQ(RtfToText::convert(rtf), "ab");
}

// 300 one-cell rows are followed by 5000 column definitions with no cells, and the readers must
// agree within 20 seconds.
TEST(RtfBadInputLimits, ManyCellsAndRowsStayBounded)
{
    QByteArray rtf = "{\\rtf1 ";
    for (int row = 0; row < 300; ++row) {
        rtf += "\\trowd";
        rtf += "\\cellx" + QByteArray::number(100 + row * 7);
        rtf += " x\\cell\\row";
    }
    for (int i = 0; i < 5000; ++i)
        rtf += "\\cellx" + QByteArray::number(i);
    rtf += "}";
    QElapsedTimer timer;
    timer.start();
    expectTextMatchesDocument(rtf);
    EXPECT_LT(timer.elapsed(), 20000);
}

TEST(RtfBadInputLimits, ReusedWideRowDefinitionDoesNotMultiplyCells)
{
    // The row is defined once with 63 columns, and every later \cell\row pair uses that definition
    // without a new \trowd.
    QByteArray rtf = "{\\rtf1 \\trowd";
    for (int i = 1; i <= 63; ++i)
        rtf += "\\cellx" + QByteArray::number(i * 100);
    for (int row = 0; row < 20000; ++row)
        rtf += "\\cell\\row";
    rtf += "}";
    const auto document = readRtf(rtf);
    // One cell per row: the 63 defined columns are not multiplied by 20,000 rows.
    EXPECT_LT(document->blockCount(), 20000 * 2 + 10);
}

// The fixed seed makes every round the same on each run, so a failing input can be rebuilt.
TEST(RtfBadInputLimits, RandomBytesNeitherCrashNorDisagree)
{
    QRandomGenerator random(1234);
    const char alphabet[] = "{}\\'0123456789abcdefuxlbinparcetrowdfsx *-;\"\r\n";
    for (int round = 0; round < 300; ++round) {
        // Odd rounds start with an RTF header and even rounds are bare bytes, so input without a
        // header is covered too.
        QByteArray rtf = round % 2 ? "{\\rtf1 " : "";
        const int length = int(random.bounded(1, 400));
        for (int i = 0; i < length; ++i) {
            // About one byte in four is any value from 0 to 255, and the rest come from RTF-like
            // tokens; sizeof minus one leaves out the alphabet's terminating NUL.
            if (random.bounded(4) == 0)
                rtf += char(random.bounded(256));
            else
                rtf += alphabet[random.bounded(int(sizeof(alphabet) - 1))];
        }
        expectTextMatchesDocument(rtf);
    }
}

TEST(RtfBadInputLimits, ControlWordsWithHugeNumbers)
{
    const QByteArray rtf = "{\\rtf1 \\fs99999999999 \\li-99999999999 \\sl99999999999 "
                           "\\cf99999999999 \\f99999999999 \\ls99999999999 \\ilvl-5 "
                           "\\picscalex99999999 \\u99999999999?x\\par}";
    const auto document = readRtf(rtf);
    // Only the final "x" is checked, so the text after all these control words must survive.
    EXPECT_TRUE(richtext::documentPlainText(*document).endsWith(u'x'));
}

} // namespace
} // namespace bw::test
