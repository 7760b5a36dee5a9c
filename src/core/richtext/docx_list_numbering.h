#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTextListFormat>

class QTextList;

namespace bw::docx {

// numbering.xml: every QTextList of the document becomes a list definition
// (w:abstractNum) and an instance of it (w:num) with the same number, in order of first
// use. A QTextList has one level, the one its indent gives; its format is written at
// all nine levels so that a reader that puts an item at another level still shows the
// same marker, as the RTF writer does.
class ListNumbering
{
public:
    // `indentWidth` is the document's width of one list level, in pixels.
    explicit ListNumbering(qreal indentWidth) : m_indentWidth(indentWidth) {}

    // w:numId of the list, from 1.
    int numberId(const QTextList *list);
    // w:ilvl of a list's items: its indent level, from 0.
    static int levelOf(const QTextListFormat &format);

    bool isEmpty() const { return m_formats.isEmpty(); }
    QByteArray xml() const;

private:
    QList<QTextListFormat> m_formats;
    QHash<const QTextList *, int> m_ids;
    qreal m_indentWidth;
};

} // namespace bw::docx
