#pragma once

#include <QString>

#include <memory>

class QTextDocument;

namespace bw {

// The document as a page that Qt's HTML export writes can carry it. Qt writes what the
// document holds as it is, and some of it no page, or no reading of the page, keeps:
//  - control characters, which have no place in HTML: they go before Qt writes, so
//    that a paragraph or list item they leave empty is written the way Qt marks empty
//    ones, which its reader keeps (an unmarked empty list item it drops, marker and all);
//  - an empty list item that starts a table cell or follows a table, which Qt leaves
//    out with its marker: it holds a no-break space, which shows as nothing;
//  - a list that Qt would write wrongly nested, so that items read back out of their
//    lists: one whose items are in several table cells, or that another list of its
//    level or above interrupts, or a nested one that a paragraph outside any list
//    interrupts. It is cut there into lists of the same format, each starting at the
//    number its first item had; the page says so with start="…", which browsers show
//    and Qt's reader does not take back.
//  - a paragraph that carries a horizontal rule and text (an import of broken markup
//    can give one), which Qt writes as the rule alone: the rule comes first, on a
//    paragraph of its own.
// When the document needs none of this, no copy is made.
class HtmlPageDocument
{
public:
    explicit HtmlPageDocument(const QTextDocument &document);
    ~HtmlPageDocument();
    HtmlPageDocument(const HtmlPageDocument &) = delete;
    HtmlPageDocument &operator=(const HtmlPageDocument &) = delete;

    // What Qt writes the page of: the copy, or the document itself.
    const QTextDocument &document() const;
    // Gives the lists that start past 1 their start number in the page Qt wrote of
    // document().
    void addStartNumbers(QString &html) const;

private:
    const QTextDocument &m_original;
    std::unique_ptr<QTextDocument> m_copy;
};

} // namespace bw
