#include "core/richtext/html_writer.h"

#include "core/richtext/html_styles.h"
#include "core/richtext/rich_text_properties.h"

#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace bw {
namespace {

QLatin1StringView mediaTypeOf(richtext::PictureType type)
{
    switch (type) {
    case richtext::PictureType::Png:
        return QLatin1StringView("image/png");
    case richtext::PictureType::Jpeg:
        return QLatin1StringView("image/jpeg");
    case richtext::PictureType::Emf:
        return QLatin1StringView("image/emf");
    case richtext::PictureType::Wmf:
        return QLatin1StringView("image/wmf");
    }
    return QLatin1StringView("application/octet-stream");
}

bool isOrdered(QTextListFormat::Style style)
{
    return style <= QTextListFormat::ListDecimal;
}

// <ol type="…"> for the numbered styles, list-style-type for the bulleted ones.
QLatin1StringView listStyleOf(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListCircle:
        return QLatin1StringView(" style=\"list-style-type:circle;\"");
    case QTextListFormat::ListSquare:
        return QLatin1StringView(" style=\"list-style-type:square;\"");
    case QTextListFormat::ListLowerAlpha:
        return QLatin1StringView(" type=\"a\"");
    case QTextListFormat::ListUpperAlpha:
        return QLatin1StringView(" type=\"A\"");
    case QTextListFormat::ListLowerRoman:
        return QLatin1StringView(" type=\"i\"");
    case QTextListFormat::ListUpperRoman:
        return QLatin1StringView(" type=\"I\"");
    default:
        return {};
    }
}

// Line breaks between paragraphs only make the page readable as text; one before the
// end of a cell or of the body would read back as one more paragraph, or as a space.
void chopLineBreaks(QString &page)
{
    while (page.endsWith(u'\n'))
        page.chop(1);
}

// Whether the page shows nothing of a paragraph that has text: all of it is characters
// the page leaves out (control characters, an object mark without a picture). Such a
// paragraph is written as an empty one; a list item with no content at all would not
// read back, marker and all.
bool showsNothing(const QTextBlock &block)
{
    const auto leftOut = [](QChar c) {
        return isControlHtmlCannotCarry(c) || c == QChar::ObjectReplacementCharacter;
    };
    // Most paragraphs show their first character; only the rest need a look.
    if (!leftOut(block.document()->characterAt(block.position())))
        return false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.charFormat().isImageFormat())
            return false;
        const QString text = fragment.text();
        if (!std::all_of(text.cbegin(), text.cend(), leftOut))
            return false;
    }
    return true;
}

// Where a reader that builds a document (this program's own import among them) does
// not take an empty list item back as it was: with a list nested in it (the item is
// lost, marked empty or not, or the nested list's first item joins the outer list), or
// as the first paragraph of the page or of a cell (a paragraph is added before it).
// Holding a no-break space, which shows as nothing, the item reads back in its place.
bool emptyItemNeedsSpace(const QTextBlock &block, const QTextList &list)
{
    const QTextFrame *frame = QTextCursor(block).currentFrame();
    const auto *table = qobject_cast<const QTextTable *>(frame);
    const int first =
        table ? table->cellAt(block.position()).firstPosition() : frame->firstPosition();
    if (block.position() == first)
        return true;
    const QTextBlock next = block.next();
    const QTextList *nextList = next.isValid() ? next.textList() : nullptr;
    return nextList && nextList->format().indent() > list.format().indent() &&
           QTextCursor(next).currentFrame() == frame;
}

// Writes the body of one page: paragraphs, lists and tables in document order.
class PageWriter
{
public:
    PageWriter(const QTextDocument &document, QString &out)
        : m_document(document), m_out(out), m_defaultFont(document.defaultFont()),
          m_indentWidth(document.indentWidth())
    {
    }

    void writeFrame(const QTextFrame &frame)
    {
        writeItems(frame.begin(), false);
        closeLists();
    }

private:
    struct OpenList
    {
        const QTextList *list;
        int level;
        bool itemOpen;
    };

    // Readers that build a document (this program's own import, and others on the same
    // ground) always put a paragraph after a table: an empty one there is theirs
    // already, and a paragraph element there would come after it as one more. So an
    // empty paragraph after a table is left out, and a plain one goes in as bare text,
    // which a browser shows the same way.
    void writeItems(QTextFrame::iterator it, bool implied)
    {
        bool afterTable = implied;
        for (; !it.atEnd(); ++it) {
            if (const QTextFrame *frame = it.currentFrame()) {
                closeLists();
                if (const auto *table = qobject_cast<const QTextTable *>(frame))
                    writeTable(*table);
                else
                    writeItems(frame->begin(), false);
                afterTable = true;
                continue;
            }
            writeBlock(it.currentBlock(), afterTable);
            afterTable = false;
        }
    }

    void writeBlock(const QTextBlock &block, bool afterTable)
    {
        const QTextList *list = block.textList();
        bool empty = block.length() <= 1 || showsNothing(block);
        const bool holdsSpace = empty && list && emptyItemNeedsSpace(block, *list);
        if (holdsSpace)
            empty = false;
        if (afterTable && empty && !list)
            return;
        const QTextBlockFormat format = block.blockFormat();
        QString style;
        // An empty paragraph still takes a line; the marker tells readers that know it
        // that its line break stands for nothing.
        if (empty)
            style += QLatin1StringView("-qt-paragraph-type:empty;");
        html::appendBlockStyle(style, format, m_indentWidth);
        const bool rightToLeft = format.layoutDirection() == Qt::RightToLeft;
        if (list) {
            startListItem(list, block);
        } else {
            closeLists();
            if (afterTable && style.isEmpty() && !rightToLeft) {
                writeFragments(block);
                m_out += u'\n';
                return;
            }
        }
        m_out += list ? QLatin1StringView("<li") : QLatin1StringView("<p");
        if (rightToLeft)
            m_out += QLatin1StringView(" dir=\"rtl\"");
        if (!style.isEmpty()) {
            m_out += QLatin1StringView(" style=\"");
            m_out += style;
            m_out += u'"';
        }
        m_out += u'>';
        if (empty)
            m_out += QLatin1StringView("<br />");
        else if (holdsSpace)
            m_out += QChar::Nbsp;
        else
            writeFragments(block);
        // A list item stays open for a list nested in it.
        if (!list)
            m_out += QLatin1StringView("</p>\n");
    }

    // Makes `list` the innermost open list, closing the lists at its level or deeper,
    // and leaves it ready for a new item.
    void startListItem(const QTextList *list, const QTextBlock &block)
    {
        const int level = list->format().indent();
        while (!m_lists.empty() && m_lists.back().list != list && m_lists.back().level >= level)
            closeInnermostList();
        if (!m_lists.empty() && m_lists.back().list == list) {
            if (m_lists.back().itemOpen)
                m_out += QLatin1StringView("</li>\n");
        } else {
            const QTextListFormat::Style style = list->format().style();
            m_out += isOrdered(style) ? QLatin1StringView("<ol") : QLatin1StringView("<ul");
            m_out += listStyleOf(style);
            // A list taken up again (after a table, or in a cell after it began
            // outside) goes on counting where it was.
            if (const int number = list->itemNumber(block); isOrdered(style) && number > 0)
                m_out += QLatin1StringView(" start=\"") + QString::number(number + 1) + u'"';
            m_out += QLatin1StringView(">\n");
            m_lists.push_back({list, level, false});
        }
        m_lists.back().itemOpen = true;
    }

    void closeInnermostList()
    {
        const OpenList &open = m_lists.back();
        if (open.itemOpen)
            m_out += QLatin1StringView("</li>\n");
        m_out += isOrdered(open.list->format().style()) ? QLatin1StringView("</ol>\n")
                                                        : QLatin1StringView("</ul>\n");
        m_lists.pop_back();
    }

    void closeLists()
    {
        while (!m_lists.empty())
            closeInnermostList();
    }

    void writeTable(const QTextTable &table)
    {
        const QTextTableFormat format = table.format();
        const QList<QTextLength> widths = format.columnWidthConstraints();
        m_out += QLatin1StringView("<table border=\"");
        m_out += format.border() > 0 ? u'1' : u'0';
        m_out += QLatin1StringView("\" cellspacing=\"0\" cellpadding=\"");
        m_out += QString::number(qRound(format.cellPadding()));
        m_out += QLatin1StringView("\">\n");
        for (int row = 0; row < table.rows(); ++row) {
            m_out += QLatin1StringView("<tr>");
            for (int column = 0; column < table.columns(); ++column) {
                const QTextTableCell cell = table.cellAt(row, column);
                // A merged cell is written once, where it starts.
                if (cell.row() == row && cell.column() == column)
                    writeCell(cell, cell.columnSpan() == 1 ? widths.value(column) : QTextLength());
            }
            m_out += QLatin1StringView("</tr>\n");
        }
        m_out += QLatin1StringView("</table>\n");
    }

    void writeCell(const QTextTableCell &cell, const QTextLength &width)
    {
        m_out += QLatin1StringView("<td");
        if (cell.rowSpan() > 1)
            m_out += QLatin1StringView(" rowspan=\"") + QString::number(cell.rowSpan()) + u'"';
        if (cell.columnSpan() > 1)
            m_out += QLatin1StringView(" colspan=\"") + QString::number(cell.columnSpan()) + u'"';
        if (width.type() == QTextLength::FixedLength)
            m_out += QLatin1StringView(" width=\"") + QString::number(qRound(width.rawValue())) + u'"';
        else if (width.type() == QTextLength::PercentageLength)
            m_out += QLatin1StringView(" width=\"") + QString::number(qRound(width.rawValue())) +
                     QLatin1StringView("%\"");
        const QTextCharFormat format = cell.format();
        if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush) {
            m_out += QLatin1StringView(" style=\"background-color:");
            html::appendColor(m_out, format.background().color());
            m_out += QLatin1StringView(";\"");
        }
        m_out += u'>';
        // An empty cell is left empty: the reader gives it its paragraph. A cell whose
        // one paragraph is an empty list item is not empty: the item has its marker.
        if (cell.firstPosition() != cell.lastPosition() ||
            cell.firstCursorPosition().block().textList()) {
            writeItems(cell.begin(), false);
            closeLists();
        }
        chopLineBreaks(m_out);
        m_out += QLatin1StringView("</td>");
    }

    void writeFragments(const QTextBlock &block)
    {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const bool linked = format.isAnchor() && !format.anchorHref().isEmpty();
            if (linked) {
                m_out += QLatin1StringView("<a href=\"");
                html::appendEscapedAttribute(m_out, richtext::targetForOtherPrograms(format.anchorHref()));
                m_out += QLatin1StringView("\">");
            }
            if (format.isImageFormat())
                writePictures(format.toImageFormat(), fragment.length());
            else
                writeText(fragment.text(), format);
            if (linked)
                m_out += QLatin1StringView("</a>");
        }
    }

    void writeText(const QString &text, const QTextCharFormat &format)
    {
        m_style.clear();
        html::appendCharStyle(m_style, format, m_defaultFont);
        if (m_style.isEmpty()) {
            html::appendEscaped(m_out, text);
            return;
        }
        m_out += QLatin1StringView("<span style=\"");
        m_out += m_style;
        m_out += QLatin1StringView("\">");
        html::appendEscaped(m_out, text);
        m_out += QLatin1StringView("</span>");
    }

    // `count` copies of one picture (a fragment holds neighbours that share a format).
    void writePictures(const QTextImageFormat &format, int count)
    {
        const QString &uri = pictureUri(format);
        if (uri.isEmpty())
            return;
        QString tag = QLatin1StringView("<img src=\"") + uri + u'"';
        if (format.width() > 0)
            tag += QLatin1StringView(" width=\"") + QString::number(qRound(format.width())) + u'"';
        if (format.height() > 0)
            tag += QLatin1StringView(" height=\"") + QString::number(qRound(format.height())) + u'"';
        tag += QLatin1StringView(" alt=\"\" />");
        for (int i = 0; i < count; ++i)
            m_out += tag;
    }

    // The data: URI holding the picture's own bytes; empty when it has none to give.
    const QString &pictureUri(const QTextImageFormat &format)
    {
        const QString name = format.name();
        auto found = m_pictureUris.find(name);
        if (found != m_pictureUris.end())
            return *found;
        richtext::Picture picture = richtext::pictureFromFormat(format);
        if (picture.data.isEmpty()) {
            // A picture that came without its bytes: its image, as PNG.
            picture.type = richtext::PictureType::Png;
            picture.data = richtext::encodePng(
                m_document.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>());
        }
        QString uri;
        if (!picture.data.isEmpty()) {
            uri = QLatin1StringView("data:") + mediaTypeOf(picture.type) + QLatin1StringView(";base64,") +
                  QLatin1StringView(picture.data.toBase64());
        }
        return *m_pictureUris.insert(name, uri);
    }

    const QTextDocument &m_document;
    QString &m_out;
    const QFont m_defaultFont;
    const qreal m_indentWidth;
    std::vector<OpenList> m_lists;
    QHash<QString, QString> m_pictureUris;
    QString m_style; // kept, so its storage serves every run
};

} // namespace

bool isControlHtmlCannotCarry(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r' && u != u'\f') || u == 0x7F;
}

QByteArray HtmlWriter::write(const QTextDocument &document) const
{
    QString page;
    page.reserve(document.characterCount() * 2 + 512);
    page += QLatin1StringView("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\" />\n<title>");
    html::appendEscapedAttribute(page, m_title.isEmpty() ? document.metaInformation(QTextDocument::DocumentTitle) : m_title);
    // Paragraphs in the document have no margins of their own and keep their spaces
    // and tabs, as the editor shows them.
    page += QLatin1StringView("</title>\n<style>\n"
                              "p, li { margin-top:0; margin-bottom:0; white-space:pre-wrap; }\n"
                              "table { border-collapse:collapse; }\n"
                              "td { vertical-align:top; }\n"
                              "</style></head>\n<body style=\"");
    page += html::bodyStyle(document.defaultFont());
    page += QLatin1StringView("\">\n");
    PageWriter(document, page).writeFrame(*document.rootFrame());
    chopLineBreaks(page);
    page += QLatin1StringView("</body></html>");
    return page.toUtf8();
}

} // namespace bw
