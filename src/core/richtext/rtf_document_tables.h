#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextListFormat>

class QTextList;

namespace bw {

class RtfOutput;

// The tables an RTF header declares before the text: fonts, colours and lists. The
// writer registers every font, colour and list as it meets them in the text and writes
// the tables once the text is done, so that indices follow the order of first use and
// the same document always gives the same RTF.
class RtfDocumentTables
{
public:
    // Colour-table entries 1 to 16 are the highlight colours in the order of \highlightN,
    // so that N means the same colour to readers that look it up in the table and to
    // readers that know the fixed list.
    static constexpr int kHighlightColorCount = 16;

    // `indentWidth` is the document's width of one list level, in pixels.
    explicit RtfDocumentTables(qreal indentWidth);

    // \fN of a family. Fonts are numbered in order of use and the first is the
    // default (\deff0), so a font table never names a font the text does not use.
    int fontIndex(const QString &family);
    // \cfN, \cbN, \clcbpatN ... of a colour.
    int colorIndex(const QColor &color);
    // N for \highlightN when the colour is one of the highlight colours, else 0.
    // Entry 8 is left out: some readers take \highlight8 as "no highlight".
    static int highlightIndex(const QColor &color);

    // \lsN of a list (from 1). Every QTextList is a list of its own in RTF.
    int listIndex(const QTextList *list);
    static bool isBulletStyle(QTextListFormat::Style style);
    // The character a bullet list shows for its style.
    static char16_t bulletFor(QTextListFormat::Style style);

    // Everything from "{\rtf1" to the last table; the caller adds the text and the
    // closing brace.
    void writeHeader(RtfOutput &out, int codePage) const;

private:
    void writeFontTable(RtfOutput &out, int charset) const;
    void writeColorTable(RtfOutput &out) const;
    void writeListTables(RtfOutput &out) const;
    void writeListLevel(RtfOutput &out, const QTextListFormat &format, int level) const;

    QStringList m_fonts;
    QHash<QString, int> m_fontIndices;
    QList<QRgb> m_colors;
    QHash<QRgb, int> m_colorIndices;
    QList<QTextListFormat> m_lists;
    QHash<const QTextList *, int> m_listIndices;
    qreal m_indentWidth;
};

} // namespace bw
