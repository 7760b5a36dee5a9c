/*
 * Interprets the children of w:rPr and w:pPr into QTextCharFormat and QTextBlockFormat.
 * readRunProperties and readParagraphProperties loop over child elements and dispatch on the local
 * name. Each handled element sets or clears only its own properties, and every child is skipped to
 * its end so that the loop moves on to the next sibling. Lengths arrive in twips and become pixels
 * through richtext::kTwipsPerPixel. RunPropertiesCache sits in front of readRunProperties for
 * w:rPr whose source bytes repeat, and mergeParagraphProperties layers style and direct results.
 */
#include "core/richtext/docx_properties.h"

#include "core/richtext/docx_theme.h"
#include "core/richtext/rich_text_properties.h"

#include <QColor>

#include <algorithm>
#include <array>

namespace bw::docx {
namespace {

struct NamedColor
{
    const char16_t *name;
    QRgb rgb;
};

// w:highlight takes names, not numbers.
constexpr std::array<NamedColor, 16> kHighlightColors = {{
    {u"black", 0xFF000000},     {u"blue", 0xFF0000FF},        {u"cyan", 0xFF00FFFF},
    {u"green", 0xFF00FF00},     {u"magenta", 0xFFFF00FF},     {u"red", 0xFFFF0000},
    {u"yellow", 0xFFFFFF00},    {u"white", 0xFFFFFFFF},       {u"darkBlue", 0xFF000080},
    {u"darkCyan", 0xFF008080},  {u"darkGreen", 0xFF008000},   {u"darkMagenta", 0xFF800080},
    {u"darkRed", 0xFF800000},   {u"darkYellow", 0xFF808000},  {u"darkGray", 0xFF808080},
    {u"lightGray", 0xFFC0C0C0},
}};

// Compares names exactly, case included. Any name not in the table, "none" among them, gives an
// invalid colour, which readRunProperty turns into clearing the background.
QColor highlightColor(QStringView name)
{
    for (const NamedColor &color : kHighlightColors)
        if (name == QStringView(color.name))
            return QColor::fromRgb(color.rgb);
    return {};
}

double pixels(double twipsValue)
{
    return twipsValue / richtext::kTwipsPerPixel;
}

// Takes the first non-empty explicit family among ascii, hAnsi, eastAsia and cs, in that order.
// Theme references are tried only when none is given, and a reference the theme cannot resolve is
// passed over. When nothing resolves, the format keeps whatever family it had.
void readFonts(const XmlReader &xml, const ThemeFonts &fonts, QTextCharFormat &format)
{
    // Latin text is what a family name is for; the other scripts only stand in.
    for (QStringView name : {u"ascii", u"hAnsi", u"eastAsia", u"cs"}) {
        if (const auto family = xml.attribute(name); family && !family->isEmpty()) {
            format.setFontFamilies(QStringList{family->toString()});
            return;
        }
    }
    for (QStringView name : {u"asciiTheme", u"hAnsiTheme", u"eastAsiaTheme"}) {
        if (const auto reference = xml.attribute(name)) {
            const QString family = fonts.resolve(*reference);
            if (!family.isEmpty()) {
                format.setFontFamilies(QStringList{family});
                return;
            }
        }
    }
}

// The check only sees a highlight read earlier; a later w:highlight sets the background
// regardless. An invalid or "auto" fill leaves the background as it was instead of clearing it.
void readShading(const XmlReader &xml, QTextCharFormat &format)
{
    // A highlight wins over shading, as word processors draw it on top.
    if (format.hasProperty(kHighlightProperty))
        return;
    const QColor fill = hexColor(xml.attribute(u"fill").value_or(QStringView()));
    if (fill.isValid())
        format.setBackground(fill);
}

// w:spacing in a run: extra space between letters in twips, kept as the RTF reader
// keeps \expndtw (absolute pixels; none for zero). Beyond a few inches it is damage.
void readLetterSpacing(QStringView value, QTextCharFormat &format)
{
    constexpr double kMaxTwips = 20000;
    const std::optional<double> measure = twips(value);
    // Zero or an unreadable value clears both properties, so the format sets no spacing of its
    // own.
    if (!measure || *measure == 0) {
        format.clearProperty(QTextFormat::FontLetterSpacing);
        format.clearProperty(QTextFormat::FontLetterSpacingType);
        return;
    }
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    // Example: 50000 twips is treated as 20000 before it is divided into pixels.
    format.setFontLetterSpacing(std::clamp(*measure, -kMaxTwips, kMaxTwips) /
                                richtext::kTwipsPerPixel);
}

void readRunProperty(XmlReader &xml, const ThemeFonts &fonts, RunProperties &properties)
{
    QTextCharFormat &format = properties.format;
    const QStringView name = xml.name();
    const QStringView value = xml.attribute(u"val").value_or(QStringView());
    if (name == u"rStyle") {
        properties.styleId = value.toString();
    } else if (name == u"rFonts") {
        readFonts(xml, fonts, format);
    } else if (name == u"sz") {
        // The value is in half-points and is capped at 3276, so the size is at most 1638 points;
        // "24" gives 12 pt. Zero, negative and unreadable sizes are ignored.
        if (const auto halfPoints = integer(value); halfPoints && *halfPoints > 0)
            format.setFontPointSize(std::min(*halfPoints, 3276) / 2.0);
    } else if (name == u"b") {
        format.setFontWeight(onOff(xml) ? QFont::Bold : QFont::Normal);
    } else if (name == u"i") {
        format.setFontItalic(onOff(xml));
    } else if (name == u"u") {
        // Every kind of line is an underline to QTextDocument.
        format.setFontUnderline(!value.isEmpty() && value != u"none");
    } else if (name == u"strike" || name == u"dstrike") {
        format.setFontStrikeOut(onOff(xml));
    } else if (name == u"caps" || name == u"smallCaps") {
        // Switching one kind off clears the capitalisation only when it is that kind, so w:caps
        // off does not undo small caps set elsewhere.
        const QFont::Capitalization kind = name == u"caps" ? QFont::AllUppercase : QFont::SmallCaps;
        if (onOff(xml))
            format.setFontCapitalization(kind);
        else if (format.fontCapitalization() == kind)
            format.clearProperty(QTextFormat::FontCapitalization);
    } else if (name == u"vertAlign") {
        format.setVerticalAlignment(value == u"superscript" ? QTextCharFormat::AlignSuperScript
                                    : value == u"subscript" ? QTextCharFormat::AlignSubScript
                                                            : QTextCharFormat::AlignNormal);
    } else if (name == u"position") {
        // A raised or lowered run is what some writers give for super- and subscript,
        // and what the RTF reader makes of \up and \dn.
        const int halfPoints = integer(value).value_or(0);
        // Only the sign counts: "6" gives superscript, "-6" gives subscript, and 0 or an
        // unreadable value returns to normal.
        format.setVerticalAlignment(halfPoints > 0   ? QTextCharFormat::AlignSuperScript
                                    : halfPoints < 0 ? QTextCharFormat::AlignSubScript
                                                     : QTextCharFormat::AlignNormal);
    } else if (name == u"color") {
        // A value that is not six hex digits, such as "auto", removes any colour, so the default
        // text colour shows.
        const QColor color = hexColor(value);
        if (color.isValid())
            format.setForeground(color);
        else
            format.clearForeground();
    } else if (name == u"highlight") {
        const QColor color = highlightColor(value);
        if (color.isValid()) {
            format.setBackground(color);
            format.setProperty(kHighlightProperty, true);
        } else {
            format.clearBackground();
        }
    } else if (name == u"shd") {
        readShading(xml, format);
    } else if (name == u"spacing") {
        readLetterSpacing(value, format);
    } else if (name == u"vanish") {
        format.setProperty(kHiddenTextProperty, onOff(xml));
    }
    // Reached for every child, known or not, so unrecognised properties are passed over whole.
    xml.skipElement();
}

// Any value not named here, "left" and "start" among them, aligns left. "thaiDistribute" and the
// Kashida values justify like "both".
Qt::Alignment alignmentOf(QStringView value)
{
    if (value == u"center")
        return Qt::AlignHCenter;
    if (value == u"right" || value == u"end")
        return Qt::AlignRight;
    if (value == u"both" || value == u"distribute" || value.startsWith(u"thaiDist") ||
        value.endsWith(u"Kashida"))
        return Qt::AlignJustify;
    return Qt::AlignLeft;
}

// In each pair the later attribute wins when both appear: "start" over "left", "end" over "right",
// and "hanging" over "firstLine". A hanging value of 360 twips becomes a negative text indent of
// 360 twips, in pixels.
void readIndents(const XmlReader &xml, QTextBlockFormat &format)
{
    for (QStringView name : {u"left", u"start"})
        if (const auto value = xml.attribute(name); value)
            if (const auto measure = twips(*value))
                format.setLeftMargin(pixels(*measure));
    for (QStringView name : {u"right", u"end"})
        if (const auto value = xml.attribute(name); value)
            if (const auto measure = twips(*value))
                format.setRightMargin(pixels(*measure));
    if (const auto value = xml.attribute(u"firstLine"))
        if (const auto measure = twips(*value))
            format.setTextIndent(pixels(*measure));
    if (const auto value = xml.attribute(u"hanging"))
        if (const auto measure = twips(*value))
            format.setTextIndent(-pixels(*measure));
}

void readSpacing(const XmlReader &xml, QTextBlockFormat &format)
{
    if (const auto value = xml.attribute(u"before"))
        if (const auto measure = twips(*value))
            format.setTopMargin(pixels(std::max(0.0, *measure)));
    if (const auto value = xml.attribute(u"after"))
        if (const auto measure = twips(*value))
            format.setBottomMargin(pixels(std::max(0.0, *measure)));
    const auto line = xml.attribute(u"line");
    const std::optional<double> measure = line ? twips(*line) : std::nullopt;
    // A missing, unreadable or zero w:line leaves the line height as it was.
    if (!measure || *measure == 0)
        return;
    // With "auto", 240 is single spacing, so 360 gives 150 percent proportional height. "exact"
    // fixes the height, and any other rule, such as "atLeast", makes it a minimum. The sign is
    // dropped in all three cases.
    const QStringView rule = xml.attribute(u"lineRule").value_or(u"auto");
    // "auto" lines are in 240ths of a single line, as RTF's \slmult1.
    if (rule == u"auto")
        format.setLineHeight(std::abs(*measure) * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (rule == u"exact")
        format.setLineHeight(pixels(std::abs(*measure)), QTextBlockFormat::FixedHeight);
    else
        format.setLineHeight(pixels(std::abs(*measure)), QTextBlockFormat::MinimumHeight);
}

// A negative numId becomes 0, which takes the paragraph out of a list. ilvl is clamped to the nine
// levels 0 to 8, so 12 becomes 8. Children whose w:val is not an integer are skipped without
// effect.
void readNumbering(XmlReader &xml, ParagraphProperties &properties)
{
    while (xml.next() && !xml.isEnd()) {
        const auto value = integer(xml.attribute(u"val").value_or(QStringView()));
        if (value && xml.name() == u"numId")
            properties.numId = std::max(0, *value);
        else if (value && xml.name() == u"ilvl")
            properties.level = std::clamp(*value, 0, 8);
        xml.skipElement();
    }
}

} // namespace

// Needs exactly six characters, so "auto" and three-digit shorthands fail. The alpha is forced
// opaque: "FF0000" gives opaque red.
QColor hexColor(QStringView value)
{
    if (value.size() != 6)
        return {};
    bool ok = false;
    const uint rgb = value.toUInt(&ok, 16);
    return ok ? QColor::fromRgb(QRgb(0xFF000000 | rgb)) : QColor();
}

void readRunProperties(XmlReader &xml, const ThemeFonts &fonts, RunProperties &properties)
{
    while (xml.next() && !xml.isEnd())
        readRunProperty(xml, fonts, properties);
}

// A non-empty stored source that the reader can skip as an exact repeat, under the same
// namespaceState, returns that entry's properties without interpreting anything. Otherwise the
// element is read normally. Only if it ended cleanly on its end tag are its bytes and result
// stored, in the slot at m_next. That slot cycles through all eight, so the ninth new set
// overwrites the first.
RunProperties RunPropertiesCache::read(XmlReader &xml, const ThemeFonts &fonts)
{
    for (const Entry &entry : m_entries) {
        if (!entry.source.isEmpty() && entry.namespaceState == xml.namespaceState() &&
            xml.skipRepeat(entry.source))
            return entry.properties;
    }
    const qsizetype start = xml.elementStart();
    const quint64 namespaceState = xml.namespaceState();
    RunProperties properties;
    readRunProperties(xml, fonts, properties);
    if (!xml.hasError() && xml.isEnd()) {
        Entry &entry = m_entries[m_next];
        m_next = (m_next + 1) % kEntries;
        entry = {xml.sourceFrom(start).toByteArray(), namespaceState, properties};
    }
    return properties;
}

void readParagraphProperties(XmlReader &xml, const ThemeFonts &fonts,
                             ParagraphProperties &properties)
{
    QTextBlockFormat &format = properties.format;
    while (xml.next() && !xml.isEnd()) {
        const QStringView name = xml.name();
        const QStringView value = xml.attribute(u"val").value_or(QStringView());
        // w:rPr and w:numPr are read by loops that stop on their own end tag, so they bypass the
        // skipElement below.
        if (name == u"rPr") {
            readRunProperties(xml, fonts, properties.mark);
            continue;
        }
        if (name == u"numPr") {
            readNumbering(xml, properties);
            continue;
        }
        if (name == u"pStyle")
            properties.styleId = value.toString();
        else if (name == u"jc")
            format.setAlignment(alignmentOf(value));
        else if (name == u"ind")
            readIndents(xml, format);
        else if (name == u"spacing")
            readSpacing(xml, format);
        else if (name == u"pageBreakBefore")
            format.setPageBreakPolicy(onOff(xml) ? QTextFormat::PageBreak_AlwaysBefore
                                                 : QTextFormat::PageBreak_Auto);
        else if (name == u"bidi")
            format.setLayoutDirection(onOff(xml) ? Qt::RightToLeft : Qt::LeftToRight);
        xml.skipElement();
    }
}

// What `over` sets replaces `under` and the rest stays. numId and level are taken whenever `over`
// has them, 0 included: a style's numId 3 under a paragraph's numId 0 yields 0, taking the
// paragraph out of the list.
void mergeParagraphProperties(ParagraphProperties &under, const ParagraphProperties &over)
{
    under.format.merge(over.format);
    under.mark.format.merge(over.mark.format);
    if (over.numId)
        under.numId = over.numId;
    if (over.level)
        under.level = over.level;
}

} // namespace bw::docx
