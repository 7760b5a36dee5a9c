#pragma once

#include <QList>
#include <QString>

class QMimeData;
class QTextCursor;

namespace bw::richtext {

// The forms in which the editor can insert what the clipboard holds, as "Paste Special"
// offers them.
enum class PasteFormat {
    FormattedText, // our own format or RTF
    Html,
    PlainText,
    Picture,
};

// The forms `source` offers, in the order above.
QList<PasteFormat> availablePasteFormats(const QMimeData &source);

// What the user sees for each form.
QString pasteFormatCaption(PasteFormat format);

// Inserts `source` at `cursor` in the form chosen, replacing the selection, as one edit
// step. Plain text becomes paragraphs with its addresses made links. False when
// `source` does not offer that form.
bool pasteAs(PasteFormat format, const QMimeData &source, QTextCursor &cursor);

} // namespace bw::richtext
