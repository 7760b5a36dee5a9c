/*
 * Collects the fonts, colours and lists an RTF writer meets in the text, and later writes them as
 * the header's font, colour and list tables. Each kind is indexed by a hash from value to
 * position, so a repeated value gets the index of its first use. The constructor registers the
 * sixteen highlight colours first, so that colour-table entries 1 to 16 line up with \highlightN.
 * All registration must be finished before writeHeader(), which only reads the stored lists.
 */
#include "core/richtext/rtf_document_tables.h"

#include "core/richtext/rich_text_properties.h"
#include "core/richtext/rtf_output.h"

#include <QTextList>

#include <array>

namespace bw {
namespace {

// The colours of \highlight1 to \highlight16, in that order.
constexpr std::array<QRgb, RtfDocumentTables::kHighlightColorCount> kHighlightColors = {
    0xFF000000, // 1 black
    0xFF0000FF, // 2 blue
    0xFF00FFFF, // 3 cyan
    0xFF00FF00, // 4 green
    0xFFFF00FF, // 5 magenta
    0xFFFF0000, // 6 red
    0xFFFFFF00, // 7 yellow
    0xFFFFFFFF, // 8 white (not used as a highlight)
    0xFF000080, // 9 dark blue
    0xFF008080, // 10 dark cyan
    0xFF008000, // 11 dark green
    0xFF800080, // 12 dark magenta
    0xFF800000, // 13 dark red
    0xFF808000, // 14 dark yellow
    0xFF808080, // 15 dark grey
    0xFFC0C0C0, // 16 light grey
};

// The highlight number that highlightIndex() never returns.
constexpr int kUnusedHighlight = 8;
// Levels written for every RTF list, whether or not the QTextList uses them.
constexpr int kListLevelCount = 9;

// The \fcharset that matches a Windows code page: readers that decode \'hh bytes by
// the font's character set then agree with those that use \ansicpg.
int charsetForCodePage(int codePage)
{
    // Code pages without a case yield charset 0.
    switch (codePage) {
    case 874:
        return 222;
    case 932:
        return 128;
    case 936:
        return 134;
    case 949:
        return 129;
    case 950:
        return 136;
    case 1250:
        return 238;
    case 1251:
        return 204;
    case 1253:
        return 161;
    case 1254:
        return 162;
    case 1255:
        return 177;
    case 1256:
        return 178;
    case 1257:
        return 186;
    case 1258:
        return 163;
    default:
        return 0;
    }
}

// \levelnfc numbers.
int numberFormatFor(QTextListFormat::Style style)
{
    // Styles without a case get the bullet number, which isBulletStyle() tests for.
    switch (style) {
    case QTextListFormat::ListDecimal:
        return 0;
    case QTextListFormat::ListUpperRoman:
        return 1;
    case QTextListFormat::ListLowerRoman:
        return 2;
    case QTextListFormat::ListUpperAlpha:
        return 3;
    case QTextListFormat::ListLowerAlpha:
        return 4;
    default:
        return 23; // bullet
    }
}

// QTextList numbers items as "1." when the format names no suffix.
QString numberSuffixOf(const QTextListFormat &format)
{
    // Falling back to "." keeps the RTF suffix equal to what QTextList shows.
    return format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix()
                                                             : QStringLiteral(".");
}

QRgb opaque(const QColor &color)
{
    // Forcing full alpha makes colours that differ only in transparency share one table entry,
    // since the table holds no alpha.
    return color.rgb() | 0xFF000000;
}

} // namespace

RtfDocumentTables::RtfDocumentTables(qreal indentWidth) : m_indentWidth(indentWidth)
{
    // Runs before any other colour is registered, so these colours take entries 1 to 16 in the
    // order of kHighlightColors; a later identical colour reuses them.
    for (const QRgb rgb : kHighlightColors)
        colorIndex(QColor::fromRgb(rgb));
}

int RtfDocumentTables::fontIndex(const QString &family)
{
    const auto it = m_fontIndices.constFind(family);
    if (it != m_fontIndices.constEnd())
        return *it;
    m_fonts.append(family);
    // Indices start at 0, so the first family registered becomes the default that \deff0 names.
    return *m_fontIndices.insert(family, int(m_fonts.size() - 1));
}

int RtfDocumentTables::colorIndex(const QColor &color)
{
    const QRgb rgb = opaque(color);
    const auto it = m_colorIndices.constFind(rgb);
    if (it != m_colorIndices.constEnd())
        return *it;
    m_colors.append(rgb);
    // Entry 0 of the table is the reader's default colour, so ours count from 1.
    return *m_colorIndices.insert(rgb, int(m_colors.size()));
}

// Matches by value against the fixed list only, without registering anything. White maps to 0, so
// a white background is written through the colour table instead.
int RtfDocumentTables::highlightIndex(const QColor &color)
{
    const QRgb rgb = opaque(color);
    for (int i = 0; i < kHighlightColorCount; ++i) {
        if (kHighlightColors[size_t(i)] == rgb)
            return i + 1 == kUnusedHighlight ? 0 : i + 1;
    }
    return 0;
}

// Keyed by the list's address, so two QTextLists with equal formats still become two RTF lists.
// The format is copied when the list is first seen, and later changes to it are not written. The
// result starts at 1, the same number writeListTables() gives the list's \listid and \ls.
int RtfDocumentTables::listIndex(const QTextList *list)
{
    const auto it = m_listIndices.constFind(list);
    if (it != m_listIndices.constEnd())
        return *it;
    m_lists.append(list->format());
    return *m_listIndices.insert(list, int(m_lists.size()));
}

bool RtfDocumentTables::isBulletStyle(QTextListFormat::Style style)
{
    return numberFormatFor(style) == 23;
}

char16_t RtfDocumentTables::bulletFor(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListCircle:
        return 0x25E6;
    case QTextListFormat::ListSquare:
        return 0x25AA;
    default:
        return 0x2022;
    }
}

void RtfDocumentTables::writeHeader(RtfOutput &out, int codePage) const
{
    out.openGroup();
    out.controlWord("\\rtf1");
    out.controlWord("\\ansi");
    out.controlWord("\\ansicpg", codePage);
    out.controlWord("\\deff0");
    out.controlWord("\\uc1");
    out.lineBreak();
    writeFontTable(out, charsetForCodePage(codePage));
    writeColorTable(out);
    // The list tables are left out when no list was registered.
    if (!m_lists.isEmpty())
        writeListTables(out);
}

void RtfDocumentTables::writeFontTable(RtfOutput &out, int charset) const
{
    out.openGroup();
    out.controlWord("\\fonttbl");
    // Every font is declared \fnil with the same charset, the one matching the document code page.
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        out.openGroup();
        out.controlWord("\\f", i);
        out.controlWord("\\fnil");
        out.controlWord("\\fcharset", charset);
        out.text(m_fonts[i]);
        out.tokens(";");
        out.closeGroup();
    }
    out.closeGroup();
    out.lineBreak();
}

void RtfDocumentTables::writeColorTable(RtfOutput &out) const
{
    out.openGroup();
    out.controlWord("\\colortbl");
    // The leading empty entry is entry 0, the reader's default colour, which is why colorIndex()
    // counts from 1.
    out.tokens(";");
    for (const QRgb rgb : m_colors) {
        const QByteArray entry = "\\red" + QByteArray::number(qRed(rgb)) + "\\green" +
                                 QByteArray::number(qGreen(rgb)) + "\\blue" +
                                 QByteArray::number(qBlue(rgb)) + ';';
        out.tokens(entry);
    }
    out.closeGroup();
    out.lineBreak();
}

void RtfDocumentTables::writeListTables(RtfOutput &out) const
{
    out.openGroup();
    // Marks the destination as ignorable, so readers without list support skip the whole group.
    out.ignorableMark();
    out.controlWord("\\listtable");
    for (qsizetype i = 0; i < m_lists.size(); ++i) {
        out.lineBreak();
        out.openGroup();
        out.controlWord("\\list");
        // The i-th list's template id, list id and override number are all i + 1.
        out.controlWord("\\listtemplateid", i + 1);
        for (int level = 0; level < kListLevelCount; ++level)
            writeListLevel(out, m_lists[i], level);
        out.lineBreak();
        out.controlWord("\\listid", i + 1);
        out.closeGroup();
    }
    out.closeGroup();
    out.lineBreak();

    out.openGroup();
    out.ignorableMark();
    out.controlWord("\\listoverridetable");
    for (qsizetype i = 0; i < m_lists.size(); ++i) {
        out.openGroup();
        out.controlWord("\\listoverride");
        out.controlWord("\\listid", i + 1);
        // No level overrides: each override only names its list.
        out.controlWord("\\listoverridecount0");
        out.controlWord("\\ls", i + 1);
        out.closeGroup();
    }
    out.closeGroup();
    out.lineBreak();
}

// A QTextList has one level, the one its indent gives; it is written at every level of
// its RTF list so that a reader that picks another level still shows the same markers.
void RtfDocumentTables::writeListLevel(RtfOutput &out, const QTextListFormat &format,
                                       int level) const
{
    const QTextListFormat::Style style = format.style();
    const int numberFormat = numberFormatFor(style);
    out.lineBreak();
    out.openGroup();
    out.controlWord("\\listlevel");
    out.controlWord("\\levelnfc", numberFormat);
    out.controlWord("\\levelnfcn", numberFormat);
    out.controlWord("\\leveljc0");
    out.controlWord("\\leveljcn0");
    out.controlWord("\\levelfollow0");
    out.controlWord("\\levelstartat1");

    out.openGroup();
    out.controlWord("\\leveltext");
    if (isBulletStyle(style)) {
        out.escapedByte(1);
        out.text(QString(QChar(bulletFor(style))));
    } else {
        const QString prefix = format.numberPrefix();
        const QString suffix = numberSuffixOf(format);
        // The first byte of \leveltext is its length in characters. Example: an empty prefix and
        // the suffix "." give length 0 + 1 + 1 = 2, followed by the placeholder byte and ".".
        out.escapedByte(static_cast<unsigned char>(prefix.size() + 1 + suffix.size()));
        out.text(prefix);
        // The placeholder byte names the level whose number is shown, here the level being
        // written.
        out.escapedByte(static_cast<unsigned char>(level));
        out.text(suffix);
    }
    out.tokens(";");
    out.closeGroup();

    out.openGroup();
    out.controlWord("\\levelnumbers");
    if (!isBulletStyle(style))
        out.escapedByte(static_cast<unsigned char>(format.numberPrefix().size() + 1));
    out.tokens(";");
    out.closeGroup();

    // Each level indents one indent width further, converted to twips. \fi pulls the first line
    // back by the marker's hang, the same amount blockWords() subtracts for list paragraphs.
    const int indent = qRound((level + 1) * m_indentWidth * richtext::kTwipsPerPixel);
    out.controlWord("\\fi", -richtext::kListMarkerHangTwips);
    out.controlWord("\\li", indent);
    out.controlWord("\\lin", indent);
    out.closeGroup();
}

} // namespace bw
