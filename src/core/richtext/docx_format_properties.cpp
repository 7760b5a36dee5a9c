/*
 * Turns Qt character and block formats into WordprocessingML run properties (w:rPr) and paragraph
 * properties (w:pPr). Run properties are computed per character format index on first use,
 * rendered once to bytes and kept in m_runs. Later writes copy those bytes, and two formats are
 * compared by them. The document's format list is fetched on the first cache miss. Paragraph
 * properties are built afresh for each block, reusing the cached run of the block's own format for
 * the paragraph mark and asking ListNumbering for the numId of list items. Font family and size
 * are written only where they differ from the default font, while flags such as bold take the
 * default font's value when the format leaves them unset.
 */
#include "core/richtext/docx_format_properties.h"

#include "core/richtext/docx_list_numbering.h"
#include "core/richtext/docx_vocabulary.h"
#include "core/richtext/rich_text_properties.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include "core/richtext/docx_xml_writer.h"

#include <array>
#include <utility>

namespace bw::docx {
namespace {

// Word's highlight colours (ST_HighlightColor) and the colours they are.
constexpr std::array<std::pair<QRgb, const char *>, 16> kHighlights = {{
    {0x000000, "black"},
    {0x0000FF, "blue"},
    {0x00FFFF, "cyan"},
    {0x00FF00, "green"},
    {0xFF00FF, "magenta"},
    {0xFF0000, "red"},
    {0xFFFF00, "yellow"},
    {0xFFFFFF, "white"},
    {0x000080, "darkBlue"},
    {0x008080, "darkCyan"},
    {0x008000, "darkGreen"},
    {0x800080, "darkMagenta"},
    {0x800000, "darkRed"},
    {0x808000, "darkYellow"},
    {0x808080, "darkGray"},
    {0xC0C0C0, "lightGray"},
}};

// A property set to Qt::NoBrush counts as absent, so an explicitly cleared colour writes nothing.
bool hasBrush(const QTextFormat &format, int property)
{
    return format.hasProperty(property) && format.brushProperty(property).style() != Qt::NoBrush;
}

// ST_Underline; empty for none. The spell checker's marks are not part of the text.
QString underlineOf(QTextCharFormat::UnderlineStyle style)
{
    // Every style not named here, SingleUnderline included, falls to the default branch and
    // becomes "single".
    switch (style) {
    case QTextCharFormat::NoUnderline:
    case QTextCharFormat::SpellCheckUnderline:
        return {};
    case QTextCharFormat::DashUnderline:
        return QStringLiteral("dash");
    case QTextCharFormat::DotLine:
        return QStringLiteral("dotted");
    case QTextCharFormat::DashDotLine:
        return QStringLiteral("dotDash");
    case QTextCharFormat::DashDotDotLine:
        return QStringLiteral("dotDotDash");
    case QTextCharFormat::WaveUnderline:
        return QStringLiteral("wave");
    default:
        return QStringLiteral("single");
    }
}

// Extra space between letters in twips, from Qt's absolute spacing (pixels) or its
// percentage of the normal spacing (of the font's size), as the RTF writer counts it.
int letterSpacingTwips(const QTextCharFormat &format, qreal pointSize)
{
    // Zero means makeRun writes no w:spacing at all.
    if (!format.hasProperty(QTextFormat::FontLetterSpacing))
        return 0;
    const qreal spacing = format.fontLetterSpacing();
    // Absolute spacing is a length in pixels and goes straight through twipsOf.
    if (format.fontLetterSpacingType() == QFont::AbsoluteSpacing)
        return twipsOf(spacing);
    // Percentage spacing, for example 110% at 12 pt: (110 - 100) / 100 * 12 * 20 = 24 twips;
    // anything below 100% gives a negative value, which condenses the letters.
    return qRound((spacing - 100) / 100 * pointSize * 20);
}

void writeShading(XmlWriter &xml, const QString &fill)
{
    // A clear pattern with an auto colour, so only the fill colour shows.
    xml.writeEmptyElement(QStringLiteral("w:shd"));
    xml.writeAttribute(QStringLiteral("w:val"), QStringLiteral("clear"));
    xml.writeAttribute(QStringLiteral("w:color"), QStringLiteral("auto"));
    xml.writeAttribute(QStringLiteral("w:fill"), fill);
}

void writeOnOff(XmlWriter &xml, bool on, const QString &element)
{
    // Only the on state is written; an off value leaves the element out.
    if (on)
        xml.writeEmptyElement(element);
}

QString alignmentOf(Qt::Alignment alignment)
{
    // AlignAbsolute is masked off so that AlignRight | AlignAbsolute still reads as right; left
    // alignment and any other value give an empty string, which writes no w:jc.
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    if (horizontal == Qt::AlignHCenter)
        return QStringLiteral("center");
    if (horizontal == Qt::AlignRight)
        return QStringLiteral("right");
    if (horizontal == Qt::AlignJustify)
        return QStringLiteral("both");
    return {};
}

// w:spacing's line and lineRule; nothing for single spacing, which the defaults give.
// Qt's added line distance has no counterpart.
std::pair<QString, QString> lineSpacingOf(const QTextBlockFormat &format)
{
    const qreal height = format.lineHeight();
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        if (qRound(height) != 100 && height > 0)
            return {QString::number(qRound(height * 240 / 100)), QStringLiteral("auto")};
        return {};
    case QTextBlockFormat::FixedHeight:
        // Exact heights are kept at least 1 twip, and minimum heights are floored at 0.
        return {QString::number(qMax(1, twipsOf(height))), QStringLiteral("exact")};
    case QTextBlockFormat::MinimumHeight:
        return {QString::number(qMax(0, twipsOf(height))), QStringLiteral("atLeast")};
    default:
        return {};
    }
}

} // namespace

FormatProperties::FormatProperties(const QTextDocument &document, const QFont &defaultFont,
                                   ListNumbering &numbering)
    : m_document(document), m_defaultFont(defaultFont), m_numbering(numbering)
{
}

QString FormatProperties::highlightName(const QColor &color)
{
    // Alpha is masked off, and only an exact RGB match with the table gives a name; any other
    // colour returns empty, and makeRun then writes it as shading.
    const QRgb rgb = color.rgb() & 0xFFFFFF;
    for (const auto &[value, name] : kHighlights) {
        if (value == rgb)
            return QLatin1String(name);
    }
    return {};
}

FormatProperties::Run FormatProperties::makeRun(const QTextCharFormat &format) const
{
    Run run;
    // The family is recorded only when it differs from the default font's.
    const QString family = richtext::fontFamilyOf(format, m_defaultFont);
    if (family != m_defaultFont.family())
        run.family = xmlSafe(family);
    const qreal pointSize = richtext::fontPointSizeOf(format, m_defaultFont);
    // w:sz takes 1 to 1638 points, in half points.
    const int halfPoints = qBound(2, qRound(pointSize * 2), 3276);
    // Both sides are doubled before comparing, so 12 pt against a 12 pt default writes no w:sz,
    // and 0.4 pt is clamped up to 2 half points.
    if (halfPoints != qRound(richtext::fontPointSizeOf(m_defaultFont) * 2))
        run.halfPoints = QString::number(halfPoints);

    // Each flag takes the format's value when it sets one and the default font's otherwise;
    // weights from DemiBold up count as bold.
    run.bold = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() >= QFont::DemiBold
                                                           : m_defaultFont.bold();
    run.italic = format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic()
                                                             : m_defaultFont.italic();
    QTextCharFormat::UnderlineStyle underline = format.underlineStyle();
    // A style of none with the underline flag on, whether from the format or the default font,
    // becomes a single underline.
    if (underline == QTextCharFormat::NoUnderline &&
        (format.hasProperty(QTextFormat::FontUnderline) ? format.fontUnderline()
                                                        : m_defaultFont.underline()))
        underline = QTextCharFormat::SingleUnderline;
    run.underline = underlineOf(underline);
    run.strike = format.hasProperty(QTextFormat::FontStrikeOut) ? format.fontStrikeOut()
                                                                : m_defaultFont.strikeOut();
    const QFont::Capitalization capitals = format.hasProperty(QTextFormat::FontCapitalization)
                                               ? format.fontCapitalization()
                                               : m_defaultFont.capitalization();
    run.caps = capitals == QFont::AllUppercase;
    run.smallCaps = capitals == QFont::SmallCaps;
    if (const int spacing = letterSpacingTwips(format, pointSize))
        run.letterSpacing = QString::number(spacing);

    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        run.verticalAlignment = QStringLiteral("superscript");
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        run.verticalAlignment = QStringLiteral("subscript");
    if (hasBrush(format, QTextFormat::ForegroundBrush))
        run.color = hexColor(format.foreground().color());
    if (hasBrush(format, QTextFormat::BackgroundBrush)) {
        const QColor background = format.background().color();
        run.highlight = highlightName(background);
        if (run.highlight.isEmpty())
            run.shading = hexColor(background);
    }
    // isEmpty marks a run with nothing to write; for such a run xml stays empty, and writeRun
    // writes nothing.
    run.isEmpty = run.family.isEmpty() && run.halfPoints.isEmpty() && !run.bold && !run.italic &&
                  !run.caps && !run.smallCaps && !run.strike && run.color.isEmpty() &&
                  run.letterSpacing.isEmpty() && run.highlight.isEmpty() &&
                  run.underline.isEmpty() && run.shading.isEmpty() &&
                  run.verticalAlignment.isEmpty();
    if (!run.isEmpty) {
        // Rendered once into run.xml, so each later write copies the bytes instead of rendering
        // again.
        XmlWriter xml(&run.xml);
        renderRun(xml, run);
        xml.writeEndDocument();
    }
    return run;
}

void FormatProperties::writeRun(XmlWriter &xml, const Run &run)
{
    if (!run.isEmpty)
        xml.writeRaw(run.xml);
}

// The order of CT_RPr: rFonts, b, bCs, i, iCs, caps, smallCaps, strike, color, spacing,
// sz, szCs, highlight, u, shd, vertAlign.
void FormatProperties::renderRun(XmlWriter &xml, const Run &run)
{
    xml.writeStartElement(QStringLiteral("w:rPr"));
    if (!run.family.isEmpty()) {
        xml.writeEmptyElement(QStringLiteral("w:rFonts"));
        xml.writeAttribute(QStringLiteral("w:ascii"), run.family);
        xml.writeAttribute(QStringLiteral("w:eastAsia"), run.family);
        xml.writeAttribute(QStringLiteral("w:hAnsi"), run.family);
        xml.writeAttribute(QStringLiteral("w:cs"), run.family);
    }
    writeOnOff(xml, run.bold, QStringLiteral("w:b"));
    writeOnOff(xml, run.bold, QStringLiteral("w:bCs"));
    writeOnOff(xml, run.italic, QStringLiteral("w:i"));
    writeOnOff(xml, run.italic, QStringLiteral("w:iCs"));
    writeOnOff(xml, run.caps, QStringLiteral("w:caps"));
    writeOnOff(xml, run.smallCaps, QStringLiteral("w:smallCaps"));
    writeOnOff(xml, run.strike, QStringLiteral("w:strike"));
    if (!run.color.isEmpty())
        writeValue(xml, QStringLiteral("w:color"), run.color);
    if (!run.letterSpacing.isEmpty())
        writeValue(xml, QStringLiteral("w:spacing"), run.letterSpacing);
    if (!run.halfPoints.isEmpty()) {
        writeValue(xml, QStringLiteral("w:sz"), run.halfPoints);
        writeValue(xml, QStringLiteral("w:szCs"), run.halfPoints);
    }
    if (!run.highlight.isEmpty())
        writeValue(xml, QStringLiteral("w:highlight"), run.highlight);
    if (!run.underline.isEmpty())
        writeValue(xml, QStringLiteral("w:u"), run.underline);
    if (!run.shading.isEmpty())
        writeShading(xml, run.shading);
    if (!run.verticalAlignment.isEmpty())
        writeValue(xml, QStringLiteral("w:vertAlign"), run.verticalAlignment);
    xml.writeEndElement();
}

const FormatProperties::Run &FormatProperties::run(int charFormatIndex)
{
    // On a miss, the format is taken by index from the document's format list; QList::value gives
    // a default format for an index outside that list.
    auto it = m_runs.constFind(charFormatIndex);
    if (it == m_runs.constEnd()) {
        if (m_formats.isEmpty())
            m_formats = m_document.allFormats();
        const QTextCharFormat format = m_formats.value(charFormatIndex).toCharFormat();
        it = m_runs.insert(charFormatIndex, makeRun(format));
    }
    return *it;
}

void FormatProperties::writeRunProperties(XmlWriter &xml, int charFormatIndex)
{
    writeRun(xml, run(charFormatIndex));
}

bool FormatProperties::haveSameRunProperties(int charFormatIndex, int otherIndex)
{
    // Equal indices need no lookup. Otherwise two formats match exactly when their rendered w:rPr
    // bytes are identical, so differences DOCX does not carry are ignored and any two empty runs
    // match.
    if (charFormatIndex == otherIndex)
        return true;
    // A copy: looking up the second may grow the cache and move the first.
    const QByteArray first = run(charFormatIndex).xml;
    return first == run(otherIndex).xml;
}

// The order of CT_PPr: pageBreakBefore, numPr, shd, spacing, ind, jc, rPr. List items
// count their list's indent in w:ind and hang their marker, as in RTF.
void FormatProperties::writeParagraphProperties(XmlWriter &xml, const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    // Only a break before the paragraph is carried; the other page-break flags are dropped.
    const bool pageBreak = format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
    const QTextList *list = block.textList();
    qreal indentLevels = format.indent();
    int firstLine = twipsOf(format.textIndent());
    // List items add their list's indent levels to the block's own and pull the first line back by
    // the marker's hang.
    if (list) {
        indentLevels += list->format().indent();
        firstLine -= richtext::kListMarkerHangTwips;
    }
    const bool shaded = hasBrush(format, QTextFormat::BackgroundBrush);
    // Space around a paragraph cannot be negative in WordprocessingML.
    const int before = qMax(0, twipsOf(format.topMargin()));
    const int after = qMax(0, twipsOf(format.bottomMargin()));
    const auto [line, lineRule] = lineSpacingOf(format);
    const bool spaced = before != 0 || after != 0 || !line.isEmpty();
    // Indent levels are scaled by the document's indent width and added to the left margin before
    // conversion; for example, one level at an indent width of 40 with no margin gives
    // twipsOf(40).
    const int left = twipsOf(format.leftMargin() + indentLevels * m_document.indentWidth());
    const int right = twipsOf(format.rightMargin());
    // A list item always says where its text starts: the numbering's indent is the
    // level's, while the item's may differ.
    const bool indented = left != 0 || right != 0 || firstLine != 0 || list;
    const QString alignment = alignmentOf(format.alignment());
    // The mark's run is looked up before the early return, so a paragraph with no properties at
    // all can skip w:pPr entirely.
    const Run &mark = run(block.charFormatIndex());
    if (!pageBreak && !list && !shaded && !spaced && !indented && alignment.isEmpty() &&
        mark.isEmpty)
        return;

    xml.writeStartElement(QStringLiteral("w:pPr"));
    if (pageBreak)
        xml.writeEmptyElement(QStringLiteral("w:pageBreakBefore"));
    if (list) {
        xml.writeStartElement(QStringLiteral("w:numPr"));
        // ilvl comes from the list's format through ListNumbering::levelOf, and numId from the
        // numbering registry for this QTextList.
        writeValue(xml, QStringLiteral("w:ilvl"),
                   QString::number(ListNumbering::levelOf(list->format())));
        writeValue(xml, QStringLiteral("w:numId"), QString::number(m_numbering.numberId(list)));
        xml.writeEndElement();
    }
    if (shaded)
        writeShading(xml, hexColor(format.background().color()));
    if (spaced) {
        xml.writeEmptyElement(QStringLiteral("w:spacing"));
        if (before != 0)
            xml.writeAttribute(QStringLiteral("w:before"), QString::number(before));
        if (after != 0)
            xml.writeAttribute(QStringLiteral("w:after"), QString::number(after));
        if (!line.isEmpty()) {
            xml.writeAttribute(QStringLiteral("w:line"), line);
            xml.writeAttribute(QStringLiteral("w:lineRule"), lineRule);
        }
    }
    if (indented) {
        xml.writeEmptyElement(QStringLiteral("w:ind"));
        // w:left is written even when it is zero, which is how a list item states where its text
        // starts.
        xml.writeAttribute(QStringLiteral("w:left"), QString::number(left));
        if (right != 0)
            xml.writeAttribute(QStringLiteral("w:right"), QString::number(right));
        // A positive first-line indent becomes firstLine and a negative one becomes hanging by its
        // magnitude; a list item with no text indent therefore hangs by kListMarkerHangTwips.
        if (firstLine > 0)
            xml.writeAttribute(QStringLiteral("w:firstLine"), QString::number(firstLine));
        else if (firstLine < 0)
            xml.writeAttribute(QStringLiteral("w:hanging"), QString::number(-firstLine));
    }
    if (!alignment.isEmpty())
        writeValue(xml, QStringLiteral("w:jc"), alignment);
    // The paragraph mark's own format: what an empty paragraph shows.
    writeRun(xml, mark);
    // The paragraph mark's w:rPr comes last, as CT_PPr requires.
    xml.writeEndElement();
}

} // namespace bw::docx
