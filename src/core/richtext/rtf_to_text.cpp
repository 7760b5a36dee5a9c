#include "core/richtext/rtf_to_text.h"

#include "core/richtext/list_marker.h"
#include "core/richtext/rtf_content.h"
#include "core/richtext/rtf_parser.h"

#include <QHash>

namespace bw {
namespace {

// Writes the lines the document would have: see the convention in the header. The
// "fresh" flag mirrors the empty block QTextDocument keeps at the start of the
// document, of each cell and after each table, which the next paragraph fills.
class TextSink : public rtf::ContentSink
{
public:
    TextSink() { beginBlock(); }

    void addParagraph(const rtf::Paragraph &paragraph) override
    {
        addParagraph(m_fresh, paragraph);
    }
    void addTable(const rtf::Table &table) override { addTable(m_fresh, table); }

    QString takeText() { return std::move(m_text); }

private:
    void beginBlock()
    {
        if (m_started)
            m_text.append(u'\n');
        m_started = true;
    }

    void addParagraph(bool &fresh, const rtf::Paragraph &paragraph)
    {
        if (!fresh)
            beginBlock();
        fresh = false;
        if (paragraph.listKey != 0)
            appendListMarker(paragraph);
        if (paragraph.mayHoldBreaks)
            appendVisible(paragraph.text);
        else
            m_text.append(QStringView(paragraph.text));
    }

    void addTable(bool &fresh, const rtf::Table &table)
    {
        for (const rtf::CellPlacement &cell : table.placements) {
            beginBlock();
            bool cellFresh = true;
            if (!cell.items)
                continue;
            for (const rtf::CellItem &item : *cell.items) {
                if (item.table)
                    addTable(cellFresh, *item.table);
                else
                    addParagraph(cellFresh, item.paragraph);
            }
        }
        beginBlock();
        fresh = true;
    }

    // Paragraphs with one list key are the items of one list of the document, in order.
    void appendListMarker(const rtf::Paragraph &paragraph)
    {
        const int number = ++m_listItems[paragraph.listKey];
        const QString marker = richtext::listMarker(paragraph.listFormat.toListFormat(), number);
        if (marker.isEmpty())
            return;
        m_text.append(marker);
        m_text.append(u'\t');
    }

    void appendVisible(const std::u16string &text)
    {
        const qsizetype start = m_text.size();
        m_text.append(QStringView(text));
        QChar *c = m_text.data() + start;
        QChar *const end = m_text.data() + m_text.size();
        for (; c != end; ++c) {
            if (*c == QChar::LineSeparator)
                *c = u'\n';
            else if (*c == QChar::Nbsp)
                *c = u' ';
        }
    }

    QString m_text;
    QHash<int, int> m_listItems; // items so far of each list
    bool m_started = false;
    bool m_fresh = true;
};

} // namespace

QString RtfToText::convert(QByteArrayView rtf)
{
    if (!rtf::looksLikeRtf(rtf)) {
        // As QTextDocument::setPlainText followed by its plain text would give it.
        QString text = rtf::decodePlainText(rtf);
        text.remove(QChar::ObjectReplacementCharacter);
        for (QChar &c : text) {
            if (c == QChar::Nbsp)
                c = u' ';
            else if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
                     c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1)
                c = u'\n';
        }
        return text;
    }
    TextSink sink;
    rtf::Parser parser(sink, rtf::ParseMode::Text);
    parser.parse(rtf);
    return sink.takeText();
}

} // namespace bw
