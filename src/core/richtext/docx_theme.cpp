/*
 * Reads a theme part's major and minor Latin typefaces and maps theme font references to them.
 */
#include "core/richtext/docx_theme.h"

#include "core/richtext/docx_xml.h"

namespace bw::docx {

QString ThemeFonts::resolve(QStringView reference) const
{
    // Only the prefix counts: "majorHAnsi" and "majorBidi" both give the major family.
    if (reference.startsWith(u"major"))
        return major;
    if (reference.startsWith(u"minor"))
        return minor;
    return {};
}

ThemeFonts readThemeFonts(const QByteArray &xml)
{
    ThemeFonts fonts;
    XmlReader reader(xml);
    // Points at the font being filled while inside majorFont or minorFont and is null elsewhere,
    // so latin elements outside them are ignored.
    QString *current = nullptr;
    while (reader.next()) {
        if (reader.ns() != Ns::A)
            continue;
        if (reader.isEnd()) {
            if (reader.name() == u"majorFont" || reader.name() == u"minorFont")
                current = nullptr;
            continue;
        }
        if (reader.name() == u"majorFont")
            current = &fonts.major;
        else if (reader.name() == u"minorFont")
            current = &fonts.minor;
        else if (current && reader.name() == u"latin" && current->isEmpty())
            *current = reader.attributeString(u"typeface");
    }
    return fonts;
}

} // namespace bw::docx
