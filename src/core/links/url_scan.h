#pragma once

#include "core/links/link_text.h"

#include <QList>
#include <QString>
#include <QTextCharFormat>

class QTextBlock;
class QTextDocument;

// Web and e-mail addresses in a document become links by themselves: these routines
// find them in the text and give them the link style and a target.
namespace bw::links {

// A run of text of one character format within a paragraph, between two things that
// are not text (pictures, tabs, line breaks) or format changes. An address never
// spans two runs: one half bold and the other not is no address.
struct TextItem
{
    int position = 0; // in the document
    QString text;
    QTextCharFormat format;
};

// Whether a paragraph's text can hold an address at all; most cannot, and are passed
// over in one look.
bool mayHoldAddress(QStringView text);

// The text runs of `block`, in order, only those parts inside [from, to).
QList<TextItem> textItemsOf(const QTextBlock &block, int from = 0, int to = INT_MAX);

// Makes the addresses of one text run links (with their targets when `assignTags`).
// Returns true when it made any; a run that already is a link is left alone.
bool LinkifyTextItem(QTextDocument &document, const TextItem &item, bool assignTags);

// Makes the addresses of the whole document links, table cells included, in one edit
// step. Returns true when anything changed.
bool LinkifyDocument(QTextDocument &document, bool assignTags);
// The same for the text between `from` and `to` only (what a paste inserted).
bool linkifyRange(QTextDocument &document, int from, int to, bool assignTags);

// Turns the links that were made from their own text (target equal to the text, or
// "mailto:" and the text) back into plain text, clearing their targets when
// `clearTags`, so that LinkifyDocument can make them anew from the text as it is now.
// Links whose target is something else (from an imported file, "click here") keep it.
// One edit step; true when anything changed.
bool UnlinkDocument(QTextDocument &document, bool clearTags);

// What showing an entry does to its links: the derived ones taken away and made anew.
// True when the document changed.
bool renewLinks(QTextDocument &document);

} // namespace bw::links
