#pragma once

#include <QByteArrayView>
#include <QString>

namespace bw {

// The visible text of an RTF body without building a document, for searching and for
// plain-text export. It equals the plain text of the document that RtfReader builds
// from the same bytes (richtext::documentPlainText), by this convention:
//  - every paragraph is one line, lines are joined with '\n' (no '\n' after the last);
//  - a table gives one line per paragraph of each cell, cells row by row; a cell
//    covered by a merged cell gives nothing, an empty cell an empty line;
//  - a table is followed by an empty line unless a paragraph follows it, and one that
//    starts the document or a cell is preceded by an empty line (as QTextDocument
//    keeps a block on either side of a table);
//  - a line break inside a paragraph gives '\n', a no-break space a space;
//  - a list item starts with its marker as the editor shows it and a tab
//    (richtext::listMarker), "1.\tFirst step";
//  - pictures, hidden text and field codes give nothing; a field gives its result text;
//  - a text box's paragraphs follow the paragraph that anchors it, and footnotes
//    follow the body as paragraphs, each after a reference number in the text.
// A body that is not RTF gives its own text with line breaks as '\n'.
class RtfToText
{
public:
    static QString convert(QByteArrayView rtf);
};

} // namespace bw
