#pragma once

#include <QByteArray>

#include <memory>

class QMimeData;
class QTextCursor;

namespace bw::richtext {

// Our own clipboard format: the copied part of a document as the RTF we store entries
// in, so every picture travels with its original bytes and type (a PNG stays PNG, a
// JPEG stays JPEG) to another entry, another document or another running copy of the
// program. Qt's own forms keep only a picture's resource name, which means nothing
// outside the document it came from.
inline constexpr char kRichTextMimeType[] = "application/x-branchwise-rich-text";

// What copying `selection` puts on the clipboard: our own format; HTML, with the
// pictures inlined as data: addresses, and plain text for other programs; and, when the
// selection is one picture alone, that picture as image/png (and as image/jpeg with its
// own bytes when it is a JPEG).
std::unique_ptr<QMimeData> mimeDataFromSelection(const QTextCursor &selection);

// True when insertRichTextOrPicture can insert `source`: our own format, or a picture
// from another program that comes without text.
bool canInsertRichTextOrPicture(const QMimeData &source);

// Inserts our own format at `cursor`, registering every picture as a resource of the
// cursor's document under its usual name, or else a picture from another program (see
// insertPicture). One edit step. Returns false, inserting nothing, for anything else:
// HTML and text are left to the editor's own paste.
bool insertRichTextOrPicture(const QMimeData &source, QTextCursor &cursor);

// Whether `source` holds a picture, with or without text.
bool offersPicture(const QMimeData &source);

// Inserts the picture `source` holds at `cursor`: PNG and JPEG keep the bytes they came
// with, other pictures become PNG. False, inserting nothing, when there is none.
bool insertPicture(const QMimeData &source, QTextCursor &cursor);

// Inserts an RTF document (ours, or a word processor's) at `cursor`, its pictures with
// their own bytes. Whatever can be read of damaged RTF is inserted.
void insertRtf(const QByteArray &rtf, QTextCursor &cursor);

} // namespace bw::richtext
