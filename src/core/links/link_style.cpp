/*
 * Makes the link or plain counterpart of a character format by setting or clearing only its
 * anchor, underline and foreground properties.
 */
#include "core/links/link_style.h"

namespace bw::links {

QTextCharFormat GetLinkTextStyle(const QTextCharFormat &style, bool toLink)
{
    QTextCharFormat twin = style;
    if (toLink) {
        twin.setAnchor(true);
        twin.setFontUnderline(true);
        twin.setForeground(kLinkColor);
    } else {
        // Clearing the properties, rather than setting them to false, lets the plain twin merge
        // with neighbouring formats that never had them.
        twin.clearProperty(QTextFormat::IsAnchor);
        twin.clearProperty(QTextFormat::AnchorHref);
        twin.clearProperty(QTextFormat::TextUnderlineStyle);
        twin.clearProperty(QTextFormat::FontUnderline);
        twin.clearForeground();
    }
    return twin;
}

} // namespace bw::links
