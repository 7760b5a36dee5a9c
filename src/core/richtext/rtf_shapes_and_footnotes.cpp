// Shapes, their text boxes, and footnotes: text RTF anchors inside a paragraph that
// reads as paragraphs of its own (a story). The paragraph being read is put aside while
// a story is open and taken up again when it closes.
#include "core/richtext/rtf_parser_state.h"
#include "core/richtext/rtf_word_table.h"

namespace bw::rtf {
namespace {

// Text boxes inside footnotes inside text boxes ...: more would only come from hostile
// input, each level keeping a paragraph aside.
constexpr size_t kMaxOpenStories = 16;

// \shp, \shpgrp, \shpinst and \do: property names and values, positions and the like
// are no text; their text boxes are.
void startShape(ParserState &parser)
{
    const Destination destination = parser.state().destination;
    if ((destination != Destination::Body && destination != Destination::Shape) ||
        parser.overflowDepth > 0) {
        parser.skipDestination();
        return;
    }
    parser.state().destination = Destination::Shape;
    parser.state().role = GroupRole::Shape;
    parser.shapeHasText.push_back(false);
}

// What older readers show instead of the shape. It repeats a text box's text (as a
// drawing object), but is the only copy of a picture shape's picture.
void startShapeResult(ParserState &parser)
{
    if (parser.state().destination != Destination::Shape)
        return;
    if (!parser.shapeHasText.empty() && parser.shapeHasText.back()) {
        parser.skipDestination();
        return;
    }
    parser.state().destination = Destination::Body;
}

void startTextBox(ParserState &parser)
{
    if (parser.state().destination != Destination::Shape || parser.shapeHasText.empty() ||
        parser.state().hidden) {
        parser.skipDestination();
        return;
    }
    parser.shapeHasText.back() = true;
    parser.openStory(Story::Kind::TextBox);
}

void startFootnote(ParserState &parser)
{
    if (!parser.inBody() || parser.state().hidden) {
        parser.skipDestination();
        return;
    }
    parser.openStory(Story::Kind::Footnote);
}

// \chftn: the automatic footnote number. In the body it is the reference to the
// footnote that follows, shown raised; in the footnote it is the note's own number.
void insertFootnoteMark(ParserState &parser)
{
    if (!parser.inBody() || parser.state().hidden)
        return;
    if (Story *note = parser.innermostFootnote()) {
        note->hasOwnMark = true;
        parser.deliver(QString::number(note->number));
        return;
    }
    const int number = parser.footnoteCount + 1;
    parser.lastReferenceNumber = number;
    QTextCharFormat &format = parser.state().charFormat;
    if (!parser.building() || format.verticalAlignment() == QTextCharFormat::AlignSuperScript) {
        parser.deliver(QString::number(number));
        return;
    }
    const QTextCharFormat previous = format;
    format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    parser.deliver(QString::number(number));
    format = previous;
}

// Puts the automatic number in front of a footnote whose text does not show it, so
// that the note can be matched with its reference.
void prependNoteNumber(Paragraph &paragraph, int number, bool withFormats)
{
    const QString mark = QString::number(number) + u' ';
    paragraph.text.insert(0, reinterpret_cast<const char16_t *>(mark.utf16()), size_t(mark.size()));
    if (!withFormats)
        return;
    for (Span &span : paragraph.spans)
        span.start += mark.size();
    Span span;
    span.length = mark.size();
    span.format = paragraph.spans.empty() || paragraph.spans.front().isPicture
                      ? paragraph.blockCharFormat
                      : paragraph.spans.front().format;
    span.format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    paragraph.spans.insert(paragraph.spans.begin(), std::move(span));
}

} // namespace

void addShapeAndFootnoteWords(WordList &words)
{
    static constexpr WordEntry kWords[] = {
        // Shapes and drawing objects: their text boxes are text, the rest is not.
        {"shp", destination<startShape>()},
        {"shpgrp", destination<startShape>()},
        {"do", destination<startShape>()},
        {"shpinst", destination<startShape>()},
        {"shprslt", destination<startShapeResult>()},
        {"shptxt", destination<startTextBox>()},
        {"dptxbxtext", destination<startTextBox>()},
        // Footnotes and endnotes (\ftnalt) alike.
        {"footnote", destination<startFootnote>()},
        {"chftn", structural<insertFootnoteMark>()},
    };
    words.insert(words.end(), std::begin(kWords), std::end(kWords));
}

void ParserState::closeShape()
{
    if (shapeHasText.empty())
        return;
    const bool hadText = shapeHasText.back();
    shapeHasText.pop_back();
    // A group of shapes whose members have text has its text too.
    if (hadText && !shapeHasText.empty())
        shapeHasText.back() = true;
}

OpenParagraph ParserState::takeOpenParagraph()
{
    OpenParagraph open;
    open.paragraph = std::move(paragraph);
    open.hasPicture = paragraphHasPicture;
    open.hasSurrogates = paragraphHasSurrogates;
    open.emptyAfterBreak = emptyParagraphAfterBreak;
    open.pageBreakPending = pageBreakPending;
    open.serial = paragraphSerial;
    open.lastShapePicture = lastShapePicture;
    paragraph = Paragraph();
    resetParagraph();
    paragraphHasSurrogates = false;
    emptyParagraphAfterBreak = false;
    pageBreakPending = false;
    lastShapePicture = LastShapePicture();
    return open;
}

void ParserState::restoreOpenParagraph(OpenParagraph &&open)
{
    paragraph = std::move(open.paragraph);
    paragraphHasPicture = open.hasPicture;
    paragraphHasSurrogates = open.hasSurrogates;
    emptyParagraphAfterBreak = open.emptyAfterBreak;
    pageBreakPending = open.pageBreakPending;
    paragraphSerial = open.serial;
    lastShapePicture = open.lastShapePicture;
}

void ParserState::openStory(Story::Kind kind)
{
    if (stories.size() >= kMaxOpenStories || overflowDepth > 0) {
        skipDestination();
        return;
    }
    Story story;
    story.kind = kind;
    story.anchor = takeOpenParagraph();
    if (kind == Story::Kind::Footnote) {
        // A note with a mark of its own ("*") takes no number from the count.
        story.number = footnoteCount + 1;
        story.referencedByMark = lastReferenceNumber == story.number;
        if (story.referencedByMark)
            ++footnoteCount;
    }
    stories.push_back(std::move(story));
    GroupState &s = state();
    s.destination = Destination::Body;
    s.role = GroupRole::Story;
}

void ParserState::closeStory(const GroupState &closed)
{
    if (stories.empty())
        return;
    if (paragraphHasContent())
        finishParagraph(closed, 0);
    Story story = std::move(stories.back());
    stories.pop_back();
    restoreOpenParagraph(std::move(story.anchor));
    if (story.kind == Story::Kind::TextBox) {
        std::vector<Paragraph> &target = stories.empty() ? anchoredBoxes : stories.back().anchored;
        for (Paragraph &box : story.paragraphs)
            target.push_back(std::move(box));
        return;
    }
    if (story.paragraphs.empty())
        return;
    if (story.referencedByMark && !story.hasOwnMark)
        prependNoteNumber(story.paragraphs.front(), story.number, building());
    for (Paragraph &note : story.paragraphs)
        notes.push_back(std::move(note));
}

Story *ParserState::innermostFootnote()
{
    for (auto it = stories.rbegin(); it != stories.rend(); ++it)
        if (it->kind == Story::Kind::Footnote)
            return &*it;
    return nullptr;
}

} // namespace bw::rtf
