#pragma once

class QMimeData;
class QString;
class QTextCursor;

namespace bw::links {

// Whether the clipboard's content has formatting of its own that a paste should keep:
// RTF, HTML or our own format. Plain text alone has none.
bool offersFormattedText(const QMimeData &source);

// Inserts `text` at the caret in the caret's format (never a link's: a paste at a
// link's end is not part of the link), a new paragraph at each line break, and makes
// its addresses links. One edit step.
void insertPlainTextLinkified(QTextCursor &caret, const QString &text);

// The paste of plain text: when the clipboard offers text and no formatted form,
// inserts it with insertPlainTextLinkified and returns true. Otherwise inserts nothing
// and returns false, leaving formatted content to be pasted as it comes.
bool PastePlainTextLinkified(QTextCursor &caret, const QMimeData &source);

} // namespace bw::links
