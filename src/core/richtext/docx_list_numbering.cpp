/*
 * Builds numbering.xml from the list formats that ListNumbering collects while the body is
 * written. numberId registers each QTextList the first time it is asked for, keeping a copy of its
 * format and handing out its position from 1. xml() then writes one w:abstractNum for each stored
 * format, numbered from 0, and after them one w:num for each, numbered from 1, that points back at
 * it. So numberId must have been called for every list before xml() writes the part, and levelOf
 * gives the w:ilvl that a list's items carry.
 */
#include "core/richtext/docx_list_numbering.h"

#include "core/richtext/docx_vocabulary.h"
#include "core/richtext/list_marker.h"
#include "core/richtext/rich_text_properties.h"

#include <QTextList>
#include "core/richtext/docx_xml_writer.h"

namespace bw::docx {
namespace {

// Levels 0 to 8: xml() writes every list at all of them, and levelOf clamps into this range.
constexpr int kLevelCount = 9;

// w:numFmt, or an empty string for the bullet styles.
QString numberFormatOf(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDecimal:
        return QStringLiteral("decimal");
    case QTextListFormat::ListLowerAlpha:
        return QStringLiteral("lowerLetter");
    case QTextListFormat::ListUpperAlpha:
        return QStringLiteral("upperLetter");
    case QTextListFormat::ListLowerRoman:
        return QStringLiteral("lowerRoman");
    case QTextListFormat::ListUpperRoman:
        return QStringLiteral("upperRoman");
    default:
        return {};
    }
}

// The marker's text: the bullet itself, or the number's placeholder (%1 for the first
// level) between the list's prefix and suffix.
QString levelTextOf(const QTextListFormat &format, int level)
{
    // Bullet styles have no number format, so the level text is the marker itself as drawn for
    // item 1, the same at every level.
    if (numberFormatOf(format.style()).isEmpty())
        return richtext::listMarker(format, 1);
    // QTextList numbers items as "1." when the format names no suffix.
    const QString suffix = format.hasProperty(QTextFormat::ListNumberSuffix)
                               ? format.numberSuffix()
                               : QStringLiteral(".");
    // The placeholder is level + 1 because w:lvlText counts levels from 1. For example, level 0
    // with no prefix and no suffix property gives "%1.", and prefix "(" with suffix ")" at level 1
    // gives "(%2)".
    return format.numberPrefix() + QLatin1Char('%') + QString::number(level + 1) + suffix;
}

// A list style that draws no marker numbers nothing.
QString numberFormatName(const QTextListFormat &format)
{
    const QString numberFormat = numberFormatOf(format.style());
    if (!numberFormat.isEmpty())
        return numberFormat;
    // A style that is not numbered but still draws a marker is a bullet; one that draws nothing
    // becomes "none".
    return richtext::listMarker(format, 1).isEmpty() ? QStringLiteral("none")
                                                     : QStringLiteral("bullet");
}

} // namespace

int ListNumbering::numberId(const QTextList *list)
{
    // A list already registered keeps its id, so all its items share one w:num.
    const auto it = m_ids.constFind(list);
    if (it != m_ids.constEnd())
        return *it;
    m_formats.append(list->format());
    // The id is the count after the append, which is the format's index + 1. This matches the
    // w:numId that xml() writes for index i: the third new list goes to index 2 and gets id 3.
    return *m_ids.insert(list, int(m_formats.size()));
}

int ListNumbering::levelOf(const QTextListFormat &format)
{
    // Indent 1 gives level 0. Indent 0 or less also gives 0, and indent 12 gives 8.
    return qBound(0, format.indent() - 1, kLevelCount - 1);
}

QByteArray ListNumbering::xml() const
{
    QByteArray bytes;
    XmlWriter xml(&bytes);
    startPart(xml);
    xml.writeStartElement(QStringLiteral("w:numbering"));
    xml.writeAttribute(QStringLiteral("xmlns:w"), QString(kWordNamespace));

    // Every w:abstractNum comes before the first w:num.
    for (qsizetype i = 0; i < m_formats.size(); ++i) {
        const QTextListFormat &format = m_formats[i];
        xml.writeStartElement(QStringLiteral("w:abstractNum"));
        // The index from 0 is the abstract id; the w:num loop below maps numId i + 1 back to it.
        xml.writeAttribute(QStringLiteral("w:abstractNumId"), QString::number(i));
        writeValue(xml, QStringLiteral("w:multiLevelType"), QStringLiteral("hybridMultilevel"));
        for (int level = 0; level < kLevelCount; ++level) {
            xml.writeStartElement(QStringLiteral("w:lvl"));
            xml.writeAttribute(QStringLiteral("w:ilvl"), QString::number(level));
            writeValue(xml, QStringLiteral("w:start"), QStringLiteral("1"));
            writeValue(xml, QStringLiteral("w:numFmt"), numberFormatName(format));
            writeValue(xml, QStringLiteral("w:lvlText"), xmlSafe(levelTextOf(format, level)));
            writeValue(xml, QStringLiteral("w:lvlJc"), QStringLiteral("left"));
            // The item's text starts at the level's indent, the marker hangs before it.
            xml.writeStartElement(QStringLiteral("w:pPr"));
            xml.writeEmptyElement(QStringLiteral("w:ind"));
            // The left indent grows by one indent width per level: level 0 sits at one width and
            // level 2 at three.
            xml.writeAttribute(QStringLiteral("w:left"),
                               QString::number(twipsOf((level + 1) * m_indentWidth)));
            // The hanging width is the same at every level, so the marker always starts the same
            // distance before the text.
            xml.writeAttribute(QStringLiteral("w:hanging"),
                               QString::number(richtext::kListMarkerHangTwips));
            xml.writeEndElement(); // w:pPr
            xml.writeEndElement(); // w:lvl
        }
        xml.writeEndElement(); // w:abstractNum
    }
    for (qsizetype i = 0; i < m_formats.size(); ++i) {
        xml.writeStartElement(QStringLiteral("w:num"));
        // The numId is i + 1 because numberId hands out ids from 1.
        xml.writeAttribute(QStringLiteral("w:numId"), QString::number(i + 1));
        writeValue(xml, QStringLiteral("w:abstractNumId"), QString::number(i));
        xml.writeEndElement();
    }
    // Closes w:numbering, after every w:num.
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace bw::docx
