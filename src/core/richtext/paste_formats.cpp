/*
 * Works out which forms a clipboard payload can be pasted as and inserts it in the chosen one.
 * offers() is the one test that both the list of choices and pasteAs use, so a form that is listed
 * is one pasteAs accepts. Each form is handed to a helper: our own format or RTF, HTML through a
 * document fragment, plain text through the link-making insert, or a picture.
 */
#include "core/richtext/paste_formats.h"

#include "core/links/plain_text_paste.h"
#include "core/richtext/rich_text_clipboard.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace bw::richtext {
namespace {

// Word processors name RTF in more than one way.
QString rtfFormatOf(const QMimeData &source)
{
    // The first name found wins, and the same name is then used to read the bytes in pasteAs.
    for (const char *name : {"text/rtf", "application/rtf", "text/richtext"}) {
        if (source.hasFormat(QLatin1String(name)))
            return QLatin1String(name);
    }
    return {};
}

bool offers(PasteFormat format, const QMimeData &source)
{
    switch (format) {
    case PasteFormat::FormattedText:
        // When both are present, our own format is the one pasteAs inserts.
        return source.hasFormat(QLatin1String(kRichTextMimeType)) || !rtfFormatOf(source).isEmpty();
    case PasteFormat::Html:
        return source.hasHtml();
    case PasteFormat::PlainText:
        return source.hasText();
    case PasteFormat::Picture:
        return offersPicture(source);
    }
    return false;
}

} // namespace

QList<PasteFormat> availablePasteFormats(const QMimeData &source)
{
    QList<PasteFormat> formats;
    for (const PasteFormat format : {PasteFormat::FormattedText, PasteFormat::Html,
                                     PasteFormat::PlainText, PasteFormat::Picture}) {
        if (offers(format, source))
            formats.append(format);
    }
    return formats;
}

QString pasteFormatCaption(PasteFormat format)
{
    switch (format) {
    case PasteFormat::FormattedText:
        return QStringLiteral("Formatted text (RTF)");
    case PasteFormat::Html:
        return QStringLiteral("HTML");
    case PasteFormat::PlainText:
        return QStringLiteral("Plain text");
    case PasteFormat::Picture:
        return QStringLiteral("Picture");
    }
    return {};
}

bool pasteAs(PasteFormat format, const QMimeData &source, QTextCursor &cursor)
{
    if (!offers(format, source))
        return false;
    // Plain text leaves before the edit block and the selection removal below, so the link-making
    // helper does that part itself.
    if (format == PasteFormat::PlainText) {
        links::insertPlainTextLinkified(cursor, source.text());
        return true;
    }
    // The removal and the insert share one edit block, so a single undo brings the selection back.
    // The removal comes first so that the insert takes the selection's place.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    bool inserted = true;
    switch (format) {
    case PasteFormat::FormattedText:
        if (source.hasFormat(QLatin1String(kRichTextMimeType)))
            insertRichTextOrPicture(source, cursor);
        else
            insertRtf(source.data(rtfFormatOf(source)), cursor);
        break;
    case PasteFormat::Html:
        cursor.insertFragment(QTextDocumentFragment::fromHtml(source.html(), cursor.document()));
        break;
    case PasteFormat::Picture:
        // This fails when no offered image data decodes. The selection has already been removed by
        // then, inside the same edit block.
        inserted = insertPicture(source, cursor);
        break;
    // Never reached, because plain text returned above; it is listed so that the switch names
    // every form.
    case PasteFormat::PlainText:
        break;
    }
    cursor.endEditBlock();
    return inserted;
}

} // namespace bw::richtext
