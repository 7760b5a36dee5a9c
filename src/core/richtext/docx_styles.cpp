/*
 * Parses styles.xml into document defaults and into paragraph and character styles, then resolves
 * a style on demand by merging its basedOn ancestors root first. read must run before any lookup,
 * and a later read does not clear the results paragraphStyle and characterStyle have already
 * cached by id. Only the first default paragraph style is kept, as the fallback for unknown ids.
 */
#include "core/richtext/docx_styles.h"

#include <vector>

namespace bw::docx {
namespace {

// What a run is set in when neither the defaults nor a style give a size.
constexpr double kDefaultPointSize = 10.0;
// Longer basedOn chains only come from loops or hostile input.
constexpr int kMaxChainLength = 32;

} // namespace

void StyleSheet::read(const QByteArray &xml, const ThemeFonts &fonts)
{
    // Set before parsing so that a size in docDefaults overrides it; a document without one keeps
    // 10 points.
    m_defaults.mark.format.setFontPointSize(kDefaultPointSize);
    XmlReader reader(xml);
    while (reader.next()) {
        if (!reader.isStart() || reader.ns() != Ns::W)
            continue;
        if (reader.name() == u"docDefaults")
            readDefaults(reader, fonts);
        else if (reader.name() == u"style")
            readStyle(reader, fonts);
    }
}

void StyleSheet::readDefaults(XmlReader &xml, const ThemeFonts &fonts)
{
    while (xml.next() && !(xml.isEnd() && xml.name() == u"docDefaults")) {
        if (!xml.isStart())
            continue;
        if (xml.name() == u"rPr") {
            readRunProperties(xml, fonts, m_defaults.mark);
        } else if (xml.name() == u"pPr") {
            ParagraphProperties paragraph;
            readParagraphProperties(xml, fonts, paragraph);
            // Only the format read from the defaults' pPr is merged into m_defaults.
            m_defaults.format.merge(paragraph.format);
        }
    }
}

void StyleSheet::readStyle(XmlReader &xml, const ThemeFonts &fonts)
{
    // A style without w:type counts as a paragraph style; table, numbering and any other types are
    // skipped whole.
    const QStringView type = xml.attribute(u"type").value_or(u"paragraph");
    if (type != u"paragraph" && type != u"character") {
        xml.skipElement();
        return;
    }
    Style style;
    style.isParagraph = type == u"paragraph";
    const QString id = xml.attributeString(u"styleId");
    const bool isDefault = onOffAttribute(xml, u"default");
    while (xml.next() && !xml.isEnd()) {
        const QStringView name = xml.name();
        if (name == u"basedOn")
            style.basedOn = xml.attributeString(u"val");
        if (name == u"rPr")
            readRunProperties(xml, fonts, style.properties.mark);
        else if (name == u"pPr" && style.isParagraph)
            readParagraphProperties(xml, fonts, style.properties);
        else
            xml.skipElement();
    }
    if (isDefault && style.isParagraph && m_defaultParagraphStyle.isEmpty())
        m_defaultParagraphStyle = id;
    // A later style with the same id replaces the earlier one.
    m_styles.insert(id, std::move(style));
}

ParagraphProperties StyleSheet::chain(const QString &id) const
{
    std::vector<const Style *> ancestors;
    QString next = id;
    // Walks up basedOn until it meets an empty or unknown id or has 32 styles, which also ends a
    // loop such as A based on B based on A.
    while (!next.isEmpty() && int(ancestors.size()) < kMaxChainLength) {
        const auto it = m_styles.constFind(next);
        if (it == m_styles.constEnd())
            break;
        ancestors.push_back(&*it);
        next = it->basedOn;
    }
    ParagraphProperties result;
    // Root first, so each descendant's own properties are merged over its ancestors'.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
        mergeParagraphProperties(result, (*it)->properties);
    return result;
}

const ParagraphProperties &StyleSheet::paragraphStyle(const QString &id)
{
    // An unknown or empty id falls back to the default paragraph style; when none was declared,
    // only the defaults remain.
    const QString key = m_styles.contains(id) ? id : m_defaultParagraphStyle;
    auto it = m_resolvedParagraphs.find(key);
    if (it == m_resolvedParagraphs.end()) {
        ParagraphProperties resolved = m_defaults;
        mergeParagraphProperties(resolved, chain(key));
        it = m_resolvedParagraphs.insert(key, resolved);
    }
    return *it;
}

const QTextCharFormat &StyleSheet::characterStyle(const QString &id)
{
    auto it = m_resolvedCharacters.find(id);
    if (it == m_resolvedCharacters.end())
        it = m_resolvedCharacters.insert(id, chain(id).mark.format);
    return *it;
}

} // namespace bw::docx
