/*
 * Reads numbering.xml into list formats for the DOCX reader. read walks the part and passes each
 * w:abstractNum and w:num to readAbstract and readInstance. These store level definitions (numFmt
 * and lvlText) by abstract id and, for each instance, the abstract it uses plus any levels its
 * w:lvlOverride redefines. listFormat resolves a numId and a level: the instance's override when
 * that level is defined, else the abstract's level, turned into a QTextListFormat. read must run
 * before listFormat.
 */
#include "core/richtext/docx_numbering.h"

#include "core/richtext/docx_xml.h"
#include "core/richtext/list_marker.h"

#include <algorithm>

namespace bw::docx {
namespace {

QTextListFormat::Style bulletStyle(const QString &text)
{
    // Empty level text falls back to U+2022, the round bullet.
    return richtext::bulletStyleOf(text.isEmpty() ? QChar(0x2022) : text.front());
}

QTextListFormat::Style numberStyle(QStringView format)
{
    if (format == u"upperRoman")
        return QTextListFormat::ListUpperRoman;
    if (format == u"lowerRoman")
        return QTextListFormat::ListLowerRoman;
    if (format == u"upperLetter")
        return QTextListFormat::ListUpperAlpha;
    if (format == u"lowerLetter")
        return QTextListFormat::ListLowerAlpha;
    // Any other format, including an unknown one, numbers in decimal.
    return QTextListFormat::ListDecimal;
}

// "%1." gives the suffix ".", "(%2)" the prefix "(" and the suffix ")": the text
// around the level numbers, as the RTF reader takes it from \leveltext.
void setAffixes(QTextListFormat &format, const QString &text)
{
    const qsizetype first = text.indexOf(u'%');
    qsizetype last = text.lastIndexOf(u'%');
    // Affixes are set only when a digit follows the last '%'. "%1" has nothing after its digit, so
    // it gives an empty suffix, and text with no '%' leaves the format unchanged.
    if (first < 0 || last + 1 >= text.size() || !text.at(last + 1).isDigit())
        return;
    format.setNumberPrefix(text.left(first));
    // Skipping two characters passes over the '%' and a single digit. For "(%2)", first and last
    // are both 1, so the prefix is "(" and the suffix is ")".
    format.setNumberSuffix(text.mid(last + 2));
}

} // namespace

void Numbering::read(const QByteArray &xml)
{
    XmlReader reader(xml);
    while (reader.next()) {
        if (!reader.isStart() || reader.ns() != Ns::W)
            continue;
        if (reader.name() == u"abstractNum")
            readAbstract(reader);
        else if (reader.name() == u"num")
            readInstance(reader);
    }
}

void Numbering::readLevel(XmlReader &xml, Levels &levels)
{
    // A missing or unparsable ilvl is read as level 0.
    const int index = integer(xml.attribute(u"ilvl").value_or(u"0")).value_or(0);
    // A level outside 0 to kLevels - 1 is skipped whole, children included.
    if (index < 0 || index >= kLevels) {
        xml.skipElement();
        return;
    }
    Level &level = levels[size_t(index)];
    level.defined = true;
    // Reads the direct children up to the w:lvl's end, taking the attributes it needs and skipping
    // each child's content.
    while (xml.next() && !xml.isEnd()) {
        if (xml.name() == u"numFmt")
            level.format = xml.attributeString(u"val");
        else if (xml.name() == u"lvlText")
            level.text = xml.attributeString(u"val");
        xml.skipElement();
    }
}

void Numbering::readAbstract(XmlReader &xml)
{
    const int id = integer(xml.attribute(u"abstractNumId").value_or(u"-1")).value_or(-1);
    Levels levels;
    while (xml.next() && !xml.isEnd()) {
        if (xml.name() == u"lvl")
            readLevel(xml, levels);
        else
            xml.skipElement();
    }
    // A later definition with the same id replaces an earlier one, and one without an id is stored
    // under -1.
    m_abstracts.insert(id, levels);
}

void Numbering::readInstance(XmlReader &xml)
{
    const int id = integer(xml.attribute(u"numId").value_or(u"-1")).value_or(-1);
    Instance instance;
    while (xml.next() && !xml.isEnd()) {
        if (xml.name() == u"abstractNumId") {
            instance.abstractId = integer(xml.attribute(u"val").value_or(u"-1")).value_or(-1);
            xml.skipElement();
        } else if (xml.name() == u"lvlOverride") {
            // A start override only restarts the count; a w:lvl inside redefines the level.
            while (xml.next() && !xml.isEnd()) {
                if (xml.name() == u"lvl")
                    readLevel(xml, instance.overrides);
                else
                    xml.skipElement();
            }
        } else {
            xml.skipElement();
        }
    }
    // An instance without a positive numId is dropped, since listFormat rejects such ids anyway.
    if (id > 0)
        m_instances.insert(id, instance);
}

std::optional<QTextListFormat> Numbering::listFormat(int numId, int level) const
{
    const auto instance = m_instances.constFind(numId);
    if (numId <= 0 || instance == m_instances.constEnd())
        return std::nullopt;
    // An out-of-range level is clamped: 12 becomes the last level and -1 becomes 0.
    level = std::clamp(level, 0, kLevels - 1);
    Level definition = instance->overrides[size_t(level)];
    if (!definition.defined) {
        const auto abstract = m_abstracts.constFind(instance->abstractId);
        if (abstract != m_abstracts.constEnd())
            definition = (*abstract)[size_t(level)];
    }
    QTextListFormat format;
    format.setIndent(level + 1);
    // A level that neither the override nor the abstract defines has empty text, so it becomes a
    // round bullet.
    if (definition.format == u"bullet" || definition.format == u"none" || !definition.defined) {
        format.setStyle(bulletStyle(definition.text));
        return format;
    }
    format.setStyle(numberStyle(definition.format));
    setAffixes(format, definition.text);
    return format;
}

} // namespace bw::docx
