#pragma once

#include "core/richtext/docx_properties.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace bw::docx {

struct ThemeFonts;

// styles.xml: the document defaults and the paragraph and character styles, each
// resolved through its basedOn chain on first use.
class StyleSheet
{
public:
    void read(const QByteArray &xml, const ThemeFonts &fonts);

    // What every run starts from (docDefaults): 10 points when the document says nothing.
    const QTextCharFormat &defaultRunFormat() const { return m_defaults.mark.format; }
    // A paragraph style with its ancestors and the defaults under it; the default
    // paragraph style for an empty or unknown id. `mark.format` holds its run formatting.
    const ParagraphProperties &paragraphStyle(const QString &id);
    // A character style's run formatting with its ancestors (without the defaults).
    const QTextCharFormat &characterStyle(const QString &id);

private:
    struct Style
    {
        bool isParagraph = true;
        QString basedOn;
        ParagraphProperties properties;
    };
    void readStyle(XmlReader &xml, const ThemeFonts &fonts);
    void readDefaults(XmlReader &xml, const ThemeFonts &fonts);
    // The style's own properties over those of its ancestors.
    ParagraphProperties chain(const QString &id) const;

    ParagraphProperties m_defaults;
    QString m_defaultParagraphStyle;
    QHash<QString, Style> m_styles;
    QHash<QString, ParagraphProperties> m_resolvedParagraphs;
    QHash<QString, QTextCharFormat> m_resolvedCharacters;
};

} // namespace bw::docx
