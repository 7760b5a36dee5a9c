/*
 * Builds styles.xml from the editor's default font: docDefaults carry the family and size,
 * followed by one paragraph style and one table style. stylesXml reduces the font to its family
 * and its size in half-points, and builds the part only through a per-thread cache keyed on that
 * pair.
 */
#include "core/richtext/docx_styles_part.h"

#include "core/richtext/docx_part_cache.h"
#include "core/richtext/docx_vocabulary.h"
#include "core/richtext/docx_xml_writer.h"
#include "core/richtext/rich_text_properties.h"

namespace bw::docx {
namespace {

void writeFonts(XmlWriter &xml, const QString &family)
{
    xml.writeEmptyElement(QStringLiteral("w:rFonts"));
    // The same family goes in all four script slots, so text in every script range takes it.
    for (const char *script : {"w:ascii", "w:eastAsia", "w:hAnsi", "w:cs"})
        xml.writeAttribute(QString::fromLatin1(script), family);
}

// What styles.xml takes from the default font.
struct DefaultFont
{
    QString family;
    QString halfPoints;

    // Equality over both fields of the cache key: fonts that agree on family and rounded size
    // count as the same input.
    bool operator==(const DefaultFont &other) const = default;
};

void writeDefaults(XmlWriter &xml, const DefaultFont &font)
{
    xml.writeStartElement(QStringLiteral("w:docDefaults"));
    xml.writeStartElement(QStringLiteral("w:rPrDefault"));
    xml.writeStartElement(QStringLiteral("w:rPr"));
    writeFonts(xml, xmlSafe(font.family));
    const QString &halfPoints = font.halfPoints;
    // w:sz and w:szCs take half-points, so an 11-point default is written as 22.
    writeValue(xml, QStringLiteral("w:sz"), halfPoints);
    writeValue(xml, QStringLiteral("w:szCs"), halfPoints);
    xml.writeEndElement(); // w:rPr
    xml.writeEndElement(); // w:rPrDefault
    xml.writeStartElement(QStringLiteral("w:pPrDefault"));
    xml.writeStartElement(QStringLiteral("w:pPr"));
    xml.writeEmptyElement(QStringLiteral("w:spacing"));
    xml.writeAttribute(QStringLiteral("w:before"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("w:after"), QStringLiteral("0"));
    // A line value of 240 with lineRule auto is single spacing, counted in 240ths of a line.
    xml.writeAttribute(QStringLiteral("w:line"), QStringLiteral("240"));
    xml.writeAttribute(QStringLiteral("w:lineRule"), QStringLiteral("auto"));
    xml.writeEndElement(); // w:pPr
    xml.writeEndElement(); // w:pPrDefault
    xml.writeEndElement(); // w:docDefaults
}

void writeStyle(XmlWriter &xml, const QString &type, const QString &id, const QString &name)
{
    xml.writeStartElement(QStringLiteral("w:style"));
    xml.writeAttribute(QStringLiteral("w:type"), type);
    // Every declared style is marked as the default for its type.
    xml.writeAttribute(QStringLiteral("w:default"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("w:styleId"), id);
    writeValue(xml, QStringLiteral("w:name"), name);
    xml.writeEmptyElement(QStringLiteral("w:qFormat"));
    xml.writeEndElement();
}

QByteArray buildStylesXml(const DefaultFont &defaultFont)
{
    QByteArray bytes;
    XmlWriter xml(&bytes);
    startPart(xml);
    xml.writeStartElement(QStringLiteral("w:styles"));
    xml.writeAttribute(QStringLiteral("xmlns:w"), QString(kWordNamespace));
    writeDefaults(xml, defaultFont);
    writeStyle(xml, QStringLiteral("paragraph"), QStringLiteral("Normal"), QStringLiteral("Normal"));
    writeStyle(xml, QStringLiteral("table"), QStringLiteral("TableNormal"),
               QStringLiteral("Normal Table"));
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace

QByteArray stylesXml(const QFont &defaultFont)
{
    thread_local LastPartCache<DefaultFont> cache;
    const DefaultFont font{defaultFont.family(),
                           QString::number(qRound(richtext::fontPointSizeOf(defaultFont) * 2))};
    return cache.get(font, [&font] { return buildStylesXml(font); });
}

} // namespace bw::docx
