// Character formatting and the colour table it refers to. Most of it is wanted only
// when building a document; hidden text and \plain change what the text converter reads.
#include "core/richtext/rtf_parser_state.h"
#include "core/richtext/rtf_word_table.h"

#include <algorithm>

namespace bw::rtf {
namespace {

// Twips of letter spacing a reader takes seriously; beyond it is hostile input.
constexpr int kMaxLetterSpacingTwips = 20000;

// Which of \red, \green and \blue a value sets.
enum class ColorComponent
{
    Red,
    Green,
    Blue
};

void resetCharacterFormat(ParserState &parser)
{
    // \plain. Hidden text and the code page are reset in every mode, since the text converter
    // needs both. The code page comes from the default font when its table entry gives one,
    // otherwise from the document.
    GroupState &s = parser.state();
    s.hidden = false;
    const auto font = parser.fonts.find(parser.defaultFont);
    s.codePage = parser.documentCodePage;
    if (font != parser.fonts.end() && font->second.codePage > 0)
        s.codePage = font->second.codePage;
    if (!parser.building())
        return;
    // Read before the reset below wipes them.
    const bool keepAnchor = s.charFormat.isAnchor();
    const QString href = s.charFormat.anchorHref();
    s.charFormat = QTextCharFormat();
    s.charFormat.setFontPointSize(kDefaultPointSize);
    if (font != parser.fonts.end() && !font->second.name.isEmpty())
        s.charFormat.setFontFamilies(QStringList{font->second.name});
    if (keepAnchor) {
        // A link's text stays a link even when its formatting is reset inside the field.
        s.charFormat.setAnchor(true);
        s.charFormat.setAnchorHref(href);
    }
}

void setFontSize(ParserState &parser, int value)
{
    // \fs counts half points, so \fs24 gives 12 pt. Zero, negative and over-large values leave the
    // size as it was.
    if (value > 0 && value <= 3276)
        parser.state().charFormat.setFontPointSize(value / 2.0);
}

void setTextBold(ParserState &parser, int value)
{
    // Any non-zero value is bold; \b0 turns it off.
    parser.state().charFormat.setFontWeight(value ? QFont::Bold : QFont::Normal);
}

void setTextItalic(ParserState &parser, int value)
{
    parser.state().charFormat.setFontItalic(value != 0);
}

void setTextUnderline(ParserState &parser, int value)
{
    parser.state().charFormat.setFontUnderline(value != 0);
}

void setTextStrike(ParserState &parser, int value)
{
    parser.state().charFormat.setFontStrikeOut(value != 0);
}

void setTextVerticalAlignment(ParserState &parser, QTextCharFormat::VerticalAlignment alignment,
                              int)
{
    // The parameter is unused: these words only choose an alignment.
    parser.state().charFormat.setVerticalAlignment(alignment);
}

// \up and \dn: a raise of zero puts the text back on the line.
void setTextRaised(ParserState &parser, QTextCharFormat::VerticalAlignment raisedAs, int value)
{
    parser.state().charFormat.setVerticalAlignment(value == 0 ? QTextCharFormat::AlignNormal
                                                              : raisedAs);
}

void setTextColor(ParserState &parser, int value)
{
    const std::vector<QColor> &colors = parser.colors;
    // Index 0, an index past the table, and an entry written without components all clear the
    // colour, so the text falls back to the default. After the table ";\red255\green0\blue0;",
    // \cf1 gives red and \cf0 clears it.
    if (value > 0 && size_t(value) < colors.size() && colors[size_t(value)].isValid())
        parser.state().charFormat.setForeground(colors[size_t(value)]);
    else
        parser.state().charFormat.clearForeground();
}

void setTextBackground(ParserState &parser, int value)
{
    const std::vector<QColor> &colors = parser.colors;
    // \cb, \highlight and \chcbpat all land here with the same table rules.
    if (value > 0 && size_t(value) < colors.size() && colors[size_t(value)].isValid())
        parser.state().charFormat.setBackground(colors[size_t(value)]);
    else
        parser.state().charFormat.clearBackground();
}

void setTextHidden(ParserState &parser, int value)
{
    // Kept in the group state rather than the character format, so it still applies when only text
    // is read.
    parser.state().hidden = value != 0;
}

void setTextCapitals(ParserState &parser, QFont::Capitalization capitalization, int value)
{
    QTextCharFormat &format = parser.state().charFormat;
    // Turning off clears only the capitalization this word sets, so \scaps0 leaves \caps in force.
    if (value != 0)
        format.setFontCapitalization(capitalization);
    else if (format.fontCapitalization() == capitalization)
        format.clearProperty(QTextFormat::FontCapitalization);
}

// Letter spacing in pixels, as Qt's absolute spacing counts it.
void setLetterSpacing(ParserState &parser, int twipsPerUnit, int value)
{
    QTextCharFormat &format = parser.state().charFormat;
    // Widened to 64 bits before multiplying so a large value cannot overflow. Example: \expnd4 is
    // 20 twips, about 1.33 px; the clamp keeps the spacing within about ±1333 px.
    const qint64 twips = qint64(value) * twipsPerUnit;
    if (twips == 0) {
        format.clearProperty(QTextFormat::FontLetterSpacing);
        format.clearProperty(QTextFormat::FontLetterSpacingType);
        return;
    }
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(
        std::clamp<qint64>(twips, -kMaxLetterSpacingTwips, kMaxLetterSpacingTwips) /
        richtext::kTwipsPerPixel);
}

void startColorTable(ParserState &parser)
{
    // Outside the body, or when only text is read, the whole group is skipped and no colours are
    // collected.
    if (!parser.inBody() || !parser.building()) {
        parser.skipDestination();
        return;
    }
    parser.state().destination = Destination::ColorTable;
    // A new table replaces any earlier one and starts its first entry with no components given.
    parser.colors.clear();
    parser.red = parser.green = parser.blue = 0;
    parser.colorGiven = false;
}

void setColorComponent(ParserState &parser, ColorComponent component, int value)
{
    // Outside the colour table these words change nothing.
    if (parser.state().destination != Destination::ColorTable)
        return;
    value = std::clamp(value, 0, 255);
    switch (component) {
    case ColorComponent::Red:
        parser.red = value;
        break;
    case ColorComponent::Green:
        parser.green = value;
        break;
    case ColorComponent::Blue:
        parser.blue = value;
        break;
    }
    parser.colorGiven = true;
}

} // namespace

void addCharacterFormattingWords(WordList &words)
{
    using Alignment = QTextCharFormat::VerticalAlignment;
    // Only \plain and \v, which change what the text converter reads, are registered as
    // structural. \expnd counts quarter points of 5 twips each, while \expndtw counts twips.
    static constexpr WordEntry kWords[] = {
        {"plain", structural<resetCharacterFormat>()},
        {"fs", formatting<setFontSize>(24)},
        {"b", formatting<setTextBold>(1)},
        {"i", formatting<setTextItalic>(1)},
        {"ulnone", formatting<setTextUnderline>(0)},
        {"strike", formatting<setTextStrike>(1)},
        {"striked", formatting<setTextStrike>(1)},
        {"sub", formatting<setTextVerticalAlignment>(Alignment::AlignSubScript)},
        {"super", formatting<setTextVerticalAlignment>(Alignment::AlignSuperScript)},
        {"nosupersub", formatting<setTextVerticalAlignment>(Alignment::AlignNormal)},
        {"up", formatting<setTextRaised>(Alignment::AlignSuperScript, 6)},
        {"dn", formatting<setTextRaised>(Alignment::AlignSubScript, 6)},
        {"cf", formatting<setTextColor>(0)},
        {"cb", formatting<setTextBackground>(0)},
        {"highlight", formatting<setTextBackground>(0)},
        {"chcbpat", formatting<setTextBackground>(0)},
        {"v", structural<setTextHidden>(1)},
        {"caps", formatting<setTextCapitals>(QFont::AllUppercase, 1)},
        {"scaps", formatting<setTextCapitals>(QFont::SmallCaps, 1)},
        {"expnd", formatting<setLetterSpacing>(5, 0)}, // quarter points
        {"expndtw", formatting<setLetterSpacing>(1, 0)},
        {"colortbl", destination<startColorTable>()},
        {"red", formatting<setColorComponent>(ColorComponent::Red)},
        {"green", formatting<setColorComponent>(ColorComponent::Green)},
        {"blue", formatting<setColorComponent>(ColorComponent::Blue)},
    };
    words.insert(words.end(), std::begin(kWords), std::end(kWords));
    // Every kind of underline is an underline here.
    for (const char *word : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave",
                             "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd",
                             "ulthldash", "ululdbwave", "ulw", "ulwave"})
        words.push_back({word, formatting<setTextUnderline>(1)});
}

void ParserState::readColorTable(QByteArrayView bytes)
{
    // Each ';' closes one entry. An entry with no component, such as the leading empty one, is
    // stored as an invalid colour, which setTextColor treats as clearing. Only ';' matters here;
    // other bytes between entries are ignored.
    for (char c : bytes) {
        if (c != ';')
            continue;
        colors.push_back(colorGiven ? QColor(red, green, blue) : QColor());
        red = green = blue = 0;
        colorGiven = false;
    }
}

} // namespace bw::rtf
