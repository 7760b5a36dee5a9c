// Where paragraphs end and where finished ones go: to the sink, into a table's cell,
// or into the text box or footnote being read.
#include "core/richtext/rtf_parser_state.h"
#include "core/richtext/rtf_word_table.h"

#include <algorithm>

namespace bw::rtf {
namespace {

// What follows a break that ends a paragraph without \par.
enum class BreakKind
{
    Section, // also a column break: the text only continues
    Page     // the next paragraph starts a page
};

// Lone surrogates (from broken \u pairs) become U+FFFD; the length stays the same, so
// span offsets remain valid.
void repairSurrogates(std::u16string &text)
{
    const size_t size = text.size();
    for (size_t i = 0; i < size; ++i) {
        if (!QChar::isSurrogate(text[i]))
            continue;
        if (QChar::isHighSurrogate(text[i]) && i + 1 < size && QChar::isLowSurrogate(text[i + 1])) {
            ++i;
            continue;
        }
        text[i] = QChar::ReplacementCharacter;
    }
}

void insertPageBreak(ParserState &parser, BreakKind kind, int)
{
    if (parser.state().destination != Destination::Body)
        return;
    if (parser.paragraphHasContent())
        parser.finishParagraph(parser.state().paragraph.tableLevel);
    if (kind == BreakKind::Page)
        parser.pageBreakPending = true;
}

} // namespace

void addParagraphBreakWords(WordList &words)
{
    static constexpr WordEntry kWords[] = {
        {"par", structural<&ParserState::insertParagraphBreak>()},
        {"sect", structural<insertPageBreak>(BreakKind::Section)},
        {"column", structural<insertPageBreak>(BreakKind::Section)},
        {"page", structural<insertPageBreak>(BreakKind::Page)},
    };
    words.insert(words.end(), std::begin(kWords), std::end(kWords));
}

void ParserState::insertParagraphBreak()
{
    if (state().destination != Destination::Body)
        return;
    finishParagraph(state().paragraph.tableLevel);
    emptyParagraphAfterBreak = true;
}

void ParserState::resetParagraph()
{
    // The text buffer is kept (unless it moved into a table) so the next paragraph
    // does not grow it again from nothing.
    paragraph.text.resize(0);
    paragraph.spans.clear();
    paragraph.blockFormat = QTextBlockFormat();
    paragraph.blockCharFormat = QTextCharFormat();
    paragraph.listKey = 0;
    paragraph.listFormat = QTextFormat();
    paragraph.mayHoldBreaks = false;
    paragraphHasPicture = false;
    ++paragraphSerial;
}

void ParserState::finishParagraph(const GroupState &group, int level)
{
    const ParagraphState &p = group.paragraph;
    if (paragraphHasSurrogates)
        repairSurrogates(paragraph.text);
    paragraphHasSurrogates = false;
    if (building()) {
        paragraph.blockFormat = p.format;
        paragraph.blockCharFormat = group.charFormat;
        paragraph.blockCharFormat.setAnchor(false);
        paragraph.blockCharFormat.clearProperty(QTextFormat::AnchorHref);
        if (pageBreakPending)
            paragraph.blockFormat.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    }
    assignList(p);
    pageBreakPending = false;
    if (inStory()) {
        // Kept with the story until it closes; what it anchors follows it.
        Story &story = stories.back();
        story.paragraphs.push_back(std::move(paragraph));
        for (Paragraph &box : story.anchored)
            story.paragraphs.push_back(std::move(box));
        story.anchored.clear();
    } else {
        level = std::clamp(level, 0, kMaxTableNesting);
        placeParagraph(paragraph, level);
        for (Paragraph &box : anchoredBoxes)
            placeParagraph(box, level);
        anchoredBoxes.clear();
    }
    resetParagraph();
}

void ParserState::placeParagraph(Paragraph &content, int level)
{
    if (level == 0) {
        closeTablesAbove(0);
        sink.addParagraph(content);
        return;
    }
    openTablesTo(level);
    CellItem item;
    item.paragraph = std::move(content);
    tables[size_t(level - 1)].cell.push_back(std::move(item));
}

} // namespace bw::rtf
