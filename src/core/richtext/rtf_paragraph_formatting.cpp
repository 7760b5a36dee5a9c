// How a paragraph looks: alignment, indents, spacing, line height and direction. Kept
// in the group's paragraph state until the paragraph ends.
#include "core/richtext/rtf_parser_state.h"
#include "core/richtext/rtf_word_table.h"

#include <algorithm>
#include <cstdlib>

namespace bw::rtf {
namespace {

// Chooses which margin setBlockIndent writes.
enum class BlockIndent
{
    Left,
    Right,
    FirstLine
};

enum class BlockSpacing
{
    Before,
    After
};

// \pard resets the whole paragraph state of the current group, including list override, level and
// line spacing, not just the block format.
void resetParagraphFormat(ParserState &parser)
{
    parser.state().paragraph = ParagraphState();
}

// The numeric parameter is ignored. \qd maps to justify as well, the same as \qj.
void setBlockAlignment(ParserState &parser, Qt::AlignmentFlag alignment, int)
{
    parser.state().paragraph.format.setAlignment(alignment);
}

void setBlockIndent(ParserState &parser, BlockIndent indent, int value)
{
    // Indents may be negative, as with a hanging first line from \fi. They are clamped in twips
    // before being turned into pixels.
    const double pixels = std::clamp(value, -200000, 200000) / richtext::kTwipsPerPixel;
    QTextBlockFormat &format = parser.state().paragraph.format;
    switch (indent) {
    case BlockIndent::Left:
        format.setLeftMargin(pixels);
        break;
    case BlockIndent::Right:
        format.setRightMargin(pixels);
        break;
    case BlockIndent::FirstLine:
        format.setTextIndent(pixels);
        break;
    }
}

void setBlockSpacing(ParserState &parser, BlockSpacing spacing, int value)
{
    // Spacing is clamped at 0, so a negative \sb or \sa gives no space.
    const double pixels = std::clamp(value, 0, 200000) / richtext::kTwipsPerPixel;
    if (spacing == BlockSpacing::Before)
        parser.state().paragraph.format.setTopMargin(pixels);
    else
        parser.state().paragraph.format.setBottomMargin(pixels);
}

void setLineMultiple(ParserState &parser, int value)
{
    ParagraphState &p = parser.state().paragraph;
    // The line height is rebuilt from both the stored \sl value and this flag, so \sl and \slmult
    // work in either order.
    p.lineMultiple = value != 0;
    QTextBlockFormat &format = p.format;
    if (p.lineSpacing == 0) {
        // With \sl0, or no \sl at all, the block keeps its natural line height.
        format.clearProperty(QTextFormat::LineHeight);
        format.clearProperty(QTextFormat::LineHeightType);
    } else if (p.lineMultiple) {
        // \sl is in 240ths of a single line when \slmult1 is set.
        format.setLineHeight(std::abs(p.lineSpacing) * 100.0 / 240.0,
                             QTextBlockFormat::ProportionalHeight);
    } else if (p.lineSpacing > 0) {
        // A positive \sl without a multiple is a minimum height.
        format.setLineHeight(p.lineSpacing / richtext::kTwipsPerPixel,
                             QTextBlockFormat::MinimumHeight);
    } else {
        // A negative \sl is an exact height, taken at its absolute value.
        format.setLineHeight(-p.lineSpacing / richtext::kTwipsPerPixel,
                             QTextBlockFormat::FixedHeight);
    }
}

void setLineSpacing(ParserState &parser, int value)
{
    ParagraphState &p = parser.state().paragraph;
    p.lineSpacing = std::clamp(value, -200000, 200000);
    // The current multiple flag is passed back in, so setting \sl after \slmult1 keeps the
    // proportional reading.
    setLineMultiple(parser, p.lineMultiple ? 1 : 0);
}

void setBlockDirection(ParserState &parser, Qt::LayoutDirection direction, int)
{
    // The numeric parameter is ignored; the direction comes from the table entry.
    parser.state().paragraph.format.setLayoutDirection(direction);
}

} // namespace

void addParagraphFormattingWords(WordList &words)
{
    // \lin and \rin set the same margins as \li and \ri.
    static constexpr WordEntry kWords[] = {
        {"pard", structural<resetParagraphFormat>()},
        {"ql", formatting<setBlockAlignment>(Qt::AlignLeft)},
        {"qc", formatting<setBlockAlignment>(Qt::AlignHCenter)},
        {"qr", formatting<setBlockAlignment>(Qt::AlignRight)},
        {"qj", formatting<setBlockAlignment>(Qt::AlignJustify)},
        {"qd", formatting<setBlockAlignment>(Qt::AlignJustify)},
        {"li", formatting<setBlockIndent>(BlockIndent::Left)},
        {"lin", formatting<setBlockIndent>(BlockIndent::Left)},
        {"ri", formatting<setBlockIndent>(BlockIndent::Right)},
        {"rin", formatting<setBlockIndent>(BlockIndent::Right)},
        {"fi", formatting<setBlockIndent>(BlockIndent::FirstLine)},
        {"sb", formatting<setBlockSpacing>(BlockSpacing::Before)},
        {"sa", formatting<setBlockSpacing>(BlockSpacing::After)},
        {"sl", formatting<setLineSpacing>(0)},
        {"slmult", formatting<setLineMultiple>(0)},
        {"rtlpar", formatting<setBlockDirection>(Qt::RightToLeft)},
        {"ltrpar", formatting<setBlockDirection>(Qt::LeftToRight)},
    };
    words.insert(words.end(), std::begin(kWords), std::end(kWords));
}

} // namespace bw::rtf
