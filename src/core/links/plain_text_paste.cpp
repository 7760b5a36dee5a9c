/*
 * Pastes clipboard plain text with its addresses made links, but only when no formatted form is
 * offered. PastePlainTextLinkified checks the MIME data. insertPlainTextLinkified then normalises
 * line breaks, inserts the text in a non-link format and runs linkifyRange over exactly the
 * inserted span, all in one edit step.
 */
#include "core/links/plain_text_paste.h"

#include "core/links/link_style.h"
#include "core/links/url_scan.h"
#include "core/richtext/rich_text_clipboard.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

namespace bw::links {

bool offersFormattedText(const QMimeData &source)
{
    for (const QString &format : source.formats()) {
        if (format == QLatin1String(richtext::kRichTextMimeType)
            || format == QLatin1String("text/rtf") || format == QLatin1String("application/rtf")
            || format == QLatin1String("text/richtext") || format == QLatin1String("text/html"))
            return true;
    }
    return false;
}

void insertPlainTextLinkified(QTextCursor &caret, const QString &text)
{
    QString paragraphs = text;
    // "\r\n" is replaced before a lone "\r", so a Windows line break yields one paragraph, not
    // two.
    paragraphs.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    paragraphs.replace(u'\r', u'\n');
    QTextCharFormat format = caret.charFormat();
    if (isLinkStyle(format))
        format = GetLinkTextStyle(format, false);
    caret.beginEditBlock();
    caret.removeSelectedText();
    // Taken after the selection is removed, so the linkified range covers only the inserted text.
    const int start = caret.position();
    caret.insertText(paragraphs, format);
    linkifyRange(*caret.document(), start, caret.position(), true);
    caret.endEditBlock();
}

bool PastePlainTextLinkified(QTextCursor &caret, const QMimeData &source)
{
    if (!source.hasText() || offersFormattedText(source))
        return false;
    insertPlainTextLinkified(caret, source.text());
    return true;
}

} // namespace bw::links
