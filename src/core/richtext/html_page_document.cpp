#include "core/richtext/html_page_document.h"

#include "core/richtext/html_writer.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <map>
#include <utility>

namespace bw {
namespace {

// On a list of the copy that a cell took from a longer list: the number it starts at.
constexpr int kListStartProperty = QTextFormat::UserProperty + 400;

// Qt leaves out an empty paragraph that starts a table cell or follows a table (the
// one QTextDocument always keeps there); when it is a list item, its marker goes too.
bool qtLeavesOut(const QTextBlock &block)
{
    // The characters that stand for where a frame (a table) begins and ends in the text.
    constexpr char16_t kFrameStart = 0xFDD0;
    constexpr char16_t kFrameEnd = 0xFDD1;
    if (block.length() > 1 || !block.textList())
        return false;
    const QChar before = block.document()->characterAt(std::max(0, block.position() - 1));
    return before == kFrameStart || before == kFrameEnd;
}

// Where a block sits as far as an HTML list goes: its table cell, else its frame.
using ListContainer = std::pair<const QTextFrame *, int>;

ListContainer containerOf(const QTextBlock &block)
{
    const QTextFrame *frame = QTextCursor(block).currentFrame();
    if (const auto *table = qobject_cast<const QTextTable *>(frame))
        return {frame, table->cellAt(block.position()).firstPosition()};
    return {frame, -1};
}

// An item that goes into a list of its own on the page: the item's paragraph, which of
// the new lists it starts or joins, and the number it had.
struct ListMove
{
    int blockNumber = 0;
    int part = 0;
    int number = 0;
};

// Where Qt's HTML cannot keep one list of the document together. A page nests each
// list in the item before it, and a list element, once closed, takes no more items:
// the next item needs a list element of its own. Qt does not see to that; it writes
// the tags of a list around its items as they come, so that the page nests wrongly and
// items read back out of their lists. The list is cut where its element closes:
//  - in another table cell, or in a cell where it had items around the table
//    (numbering that goes on through a table, as RTF and DOCX have it): HTML keeps a
//    list inside one cell, and each cell has its own account of open lists;
//  - after a list of its level or above comes between its items;
//  - after a paragraph outside any list between the items of a nested list (Qt keeps
//    one open list across such a paragraph, not two).
std::vector<ListMove> listMovesFor(const QTextDocument &document)
{
    struct Open
    {
        const QTextList *list;
        int indent;
    };
    std::map<ListContainer, std::vector<Open>> openIn; // outermost first
    // The new list that takes a list's items in a container; -1 for the list itself.
    std::map<std::pair<const QTextList *, ListContainer>, int> partIn;
    std::map<const QTextList *, int> itemsSoFar;
    int parts = 0;
    std::vector<ListMove> moves;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const ListContainer container = containerOf(block);
        std::vector<Open> &open = openIn[container];
        const QTextList *list = block.textList();
        if (!list) {
            if (open.size() > 1)
                open.clear();
            continue;
        }
        const int number = ++itemsSoFar[list];
        const int indent = list->format().indent();
        while (!open.empty() && open.back().list != list && open.back().indent >= indent)
            open.pop_back();
        int &part = partIn.try_emplace({list, container}, -1).first->second;
        if (open.empty() || open.back().list != list) {
            open.push_back({list, indent});
            if (number > 1)
                part = parts++;
        }
        if (part >= 0)
            moves.push_back({block.blockNumber(), part, number});
    }
    return moves;
}

// Qt writes a paragraph that carries a horizontal rule as the rule alone, whatever
// text the paragraph has (an import of broken markup can give it some).
bool isRuleWithText(const QTextBlock &block)
{
    return block.length() > 1 &&
           block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

bool needsCopy(const QTextDocument &document, const QString &plainText)
{
    if (std::any_of(plainText.cbegin(), plainText.cend(), isControlHtmlCannotCarry))
        return true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (qtLeavesOut(block) || isRuleWithText(block))
            return true;
    return false;
}

// QTextDocument::clone() leaves an empty first paragraph plain; its formats and its
// list are set again here.
std::unique_ptr<QTextDocument> copyOf(const QTextDocument &document)
{
    std::unique_ptr<QTextDocument> copy(document.clone());
    const QTextBlock first = document.begin();
    if (first.length() > 1)
        return copy;
    QTextCursor cursor(copy->begin());
    QTextBlockFormat format = first.blockFormat();
    format.clearProperty(QTextFormat::ObjectIndex); // the list, which is the original's
    cursor.setBlockFormat(format);
    cursor.setBlockCharFormat(first.charFormat());
    if (const QTextList *list = first.textList()) {
        // The list's next item, if it has one, is in the copy's own list.
        QTextList *copied = list->count() > 1
                                ? copy->findBlockByNumber(list->item(1).blockNumber()).textList()
                                : nullptr;
        if (copied)
            copied->add(cursor.block());
        else
            cursor.createList(list->format());
    }
    return copy;
}

// `plainText` is the document's: it has one character for each position.
void removeControlCharacters(QTextDocument &document, const QString &plainText)
{
    QTextCursor cursor(&document);
    for (qsizetype i = plainText.size() - 1; i >= 0; --i) {
        if (!isControlHtmlCannotCarry(plainText[i]))
            continue;
        cursor.setPosition(int(i));
        cursor.setPosition(int(i) + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

void fillEmptyItemsQtLeavesOut(QTextDocument &document)
{
    std::vector<int> positions;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (qtLeavesOut(block))
            positions.push_back(block.position());
    QTextCursor cursor(&document);
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
        cursor.setPosition(*it);
        cursor.insertText(QString(QChar::Nbsp));
    }
}

// The rule gets a paragraph of its own, before the text.
void separateRulesFromText(QTextDocument &document)
{
    std::vector<int> positions;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (isRuleWithText(block))
            positions.push_back(block.position());
    QTextCursor cursor(&document);
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
        cursor.setPosition(*it);
        QTextBlockFormat text = cursor.blockFormat();
        text.clearProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        cursor.insertBlock(text, cursor.blockCharFormat());
    }
}

// `moves` are the original's: the copy has the same paragraphs.
void applyListMoves(QTextDocument &copy, const std::vector<ListMove> &moves)
{
    std::map<int, QTextList *> parts;
    for (const ListMove &move : moves) {
        const QTextBlock block = copy.findBlockByNumber(move.blockNumber);
        QTextList *&part = parts[move.part];
        if (part) {
            part->add(block);
            continue;
        }
        QTextListFormat format = block.textList()->format();
        format.setProperty(kListStartProperty, move.number);
        part = QTextCursor(block).createList(format);
    }
}

} // namespace

HtmlPageDocument::HtmlPageDocument(const QTextDocument &document) : m_original(document)
{
    const QString plainText = document.toPlainText();
    const std::vector<ListMove> listMoves = listMovesFor(document);
    if (listMoves.empty() && !needsCopy(document, plainText))
        return;
    m_copy = copyOf(document);
    removeControlCharacters(*m_copy, plainText);
    fillEmptyItemsQtLeavesOut(*m_copy);
    applyListMoves(*m_copy, listMoves);
    separateRulesFromText(*m_copy); // last: it adds paragraphs
}

HtmlPageDocument::~HtmlPageDocument() = default;

const QTextDocument &HtmlPageDocument::document() const
{
    return m_copy ? *m_copy : m_original;
}

void HtmlPageDocument::addStartNumbers(QString &html) const
{
    if (!m_copy)
        return;
    // Qt opens each list's tag at its first item, on a line of its own, so the tags come
    // in the order of the lists' first items; the page's text holds no '<'.
    const QLatin1String orderedTag("\n<ol ");
    const QLatin1String unorderedTag("\n<ul ");
    qsizetype from = 0;
    for (QTextBlock block = m_copy->begin(); block.isValid(); block = block.next()) {
        const QTextList *list = block.textList();
        if (!list || list->item(0) != block)
            continue;
        const qsizetype ordered = html.indexOf(orderedTag, from);
        const qsizetype unordered = html.indexOf(unorderedTag, from);
        const qsizetype tag =
            ordered < 0 || (unordered >= 0 && unordered < ordered) ? unordered : ordered;
        if (tag < 0)
            return;
        from = tag + orderedTag.size() - 1; // after the tag's name
        const int start = list->format().intProperty(kListStartProperty);
        if (tag == ordered && start > 1)
            html.insert(from, QStringLiteral(" start=\"%1\"").arg(start));
    }
}

} // namespace bw
