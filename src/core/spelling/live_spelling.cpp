/*
 * Keeps red wavy underlines on misspelled words as extra layout formats of each paragraph, with
 * the marks and a check generation stored in a BlockMarks attached to the block. Small edits are
 * rechecked at once from contentsChanged(). A whole check runs in timed slices from a
 * zero-interval single-shot timer, starting where the walk cursor stands and checking each
 * paragraph whose stored generation is not the current one. Raising the generation in attach()
 * makes every paragraph stale, and setting a paragraph's generation to 0 marks just that one.
 * Changed marks go through showMarks(), and a DirtyRange merges the touched paragraphs into as few
 * relayout requests as it can.
 */
#include "core/spelling/live_spelling.h"

#include "core/spelling/block_words.h"
#include "core/spelling/spell_checker.h"

#include <QElapsedTimer>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextBlockUserData>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <limits>

namespace bw {
namespace {

// An edit touching more paragraphs than this (a paste, formatting a long selection)
// is left to the sliced whole check instead of being checked at once.
constexpr int kParagraphsCheckedAtOnce = 64;

// What live spelling knows of a paragraph: its marks and when it was checked.
struct BlockMarks : QTextBlockUserData
{
    std::vector<SpellingWord> marks;
    // Generations start at 1, so 0 never equals the current generation and always sends the
    // paragraph back to the whole check.
    quint32 generation = 0; // 0: to be checked again
};

BlockMarks *marksOf(const QTextBlock &block)
{
    // The static cast relies on this class being the only one that sets user data on these blocks.
    return static_cast<BlockMarks *>(block.userData());
}

const QTextCharFormat &markFormat()
{
    // It is built once on first use and shared by every mark.
    static const QTextCharFormat format = [] {
        QTextCharFormat wavy;
        wavy.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        wavy.setUnderlineColor(QColor(Qt::red));
        return wavy;
    }();
    return format;
}

} // namespace

// The stretch of the document whose layout must be redone because its marks changed;
// neighbouring paragraphs join into one stretch, a gap starts another.
struct LiveSpelling::DirtyRange
{
    QTextDocument *document = nullptr;
    int from = -1;
    int to = -1;

    // A block that starts where the range ends extends it; any gap first flushes the range. Blocks
    // at [0, 10) and [10, 25) become one request for (0, 25), and a later block at 40 flushes that
    // request and starts a new range.
    void include(const QTextBlock &block)
    {
        const int start = block.position();
        const int end = start + block.length();
        if (from >= 0 && start == to) {
            to = end;
            return;
        }
        flush();
        from = start;
        to = end;
    }

    void flush()
    {
        // markContentsDirty() makes the document lay out the stretch again, which is what makes
        // the new formats visible.
        if (from >= 0 && document)
            document->markContentsDirty(from, to - from);
        from = to = -1;
    }

    // Flushing in the destructor lets each caller keep one range on the stack and get its
    // remaining request sent when it goes out of scope.
    ~DirtyRange() { flush(); }
};

LiveSpelling::LiveSpelling(SpellChecker &checker, QObject *parent) : QObject(parent), answers(checker)
{
    sliceTimer.setSingleShot(true);
    // With zero interval the single-shot timer fires on the next pass of the event loop, so a
    // slice runs as soon as pending events allow.
    sliceTimer.setInterval(0);
    connect(&sliceTimer, &QTimer::timeout, this, &LiveSpelling::runSlice);
}

LiveSpelling::~LiveSpelling() = default;

void LiveSpelling::attach(QTextDocument *document)
{
    if (document != doc) {
        disconnect(changeConnection);
        // This runs while doc still points at the old document, so that document loses its marks.
        clearMarks();
        doc = document;
        walk = document ? QTextCursor(document) : QTextCursor();
        // A document reports its changes only once it has a layout; an editor's has one,
        // a document on its own gets one here.
        if (document) {
            document->documentLayout();
            changeConnection = connect(document, &QTextDocument::contentsChange, this,
                                       &LiveSpelling::contentsChanged);
        }
    }
    // Run for the same document too, which recheckAll() relies on: a new generation makes every
    // paragraph stale without touching its marks.
    ++generation;
    if (doc)
        queueFrom(0);
    else
        sliceTimer.stop();
}

void LiveSpelling::recheckAll()
{
    // Fresh answers are taken before attach() raises the generation, so the check it starts asks
    // the checker again.
    answers.forget();
    attach(doc);
}

void LiveSpelling::wordAccepted(const QString &word)
{
    Q_UNUSED(word);
    if (!doc)
        return;
    // The checker may accept more than the word itself (its capitalised form), so
    // every marked word is asked again; only marked paragraphs are visited.
    answers.forget();
    DirtyRange dirty{doc};
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        BlockMarks *data = marksOf(block);
        if (!data || data->marks.empty())
            continue;
        const QString text = block.text();
        // Only marks that are now accepted are removed; nothing is added, so the paragraph needs
        // relayout only when at least one went.
        const auto accepted = std::erase_if(data->marks, [&](const SpellingWord &mark) {
            return answers.isCorrect(text.mid(mark.start, mark.length));
        });
        if (accepted > 0)
            showMarks(block, dirty);
    }
}

MisspelledWord LiveSpelling::misspelledWordAt(int position) const
{
    if (!doc)
        return {};
    const QTextBlock block = doc->findBlock(position);
    const BlockMarks *data = marksOf(block);
    if (!data)
        return {};
    const int inBlock = position - block.position();
    for (const SpellingWord &mark : data->marks) {
        // The end bound is inclusive, so a cursor right after the word still finds it. A mark
        // starting at 4 with length 5 matches offsets 4 to 9.
        if (mark.start <= inBlock && inBlock <= mark.end())
            return {block.position() + mark.start, block.text().mid(mark.start, mark.length)};
    }
    return {};
}

std::vector<MisspelledWord> LiveSpelling::marks() const
{
    std::vector<MisspelledWord> all;
    if (!doc)
        return all;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (const BlockMarks *data = marksOf(block)) {
            for (const SpellingWord &mark : data->marks)
                all.push_back({block.position() + mark.start, block.text().mid(mark.start, mark.length)});
        }
    }
    return all;
}

// Does nothing while no whole check is running, so checkFinished is emitted only when a check was
// actually cut short.
void LiveSpelling::finishChecking()
{
    if (!sliceTimer.isActive())
        return;
    sliceTimer.stop();
    // With an unlimited budget one call reaches the end of the text and returns false, so the loop
    // stops after it.
    while (runSliceUntil(std::numeric_limits<qint64>::max())) {
    }
    emit checkFinished();
}

void LiveSpelling::contentsChanged(int from, int, int added)
{
    // The range runs from the edit's start to the end of the inserted text. Removed text is
    // already gone, so its length does not matter here.
    const QTextBlock first = doc->findBlock(from);
    QTextBlock last = doc->findBlock(from + added);
    if (!last.isValid())
        last = doc->lastBlock();
    if (!first.isValid())
        return;
    // The count covers the paragraphs in between as well. Blocks 10 to 73 differ by 63 and are
    // checked at once; blocks 10 to 74 differ by 64 and are left to the slices.
    const bool atOnce = last.blockNumber() - first.blockNumber() < kParagraphsCheckedAtOnce;
    DirtyRange dirty{doc};
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (atOnce) {
            checkBlock(block, dirty);
        } else if (BlockMarks *data = marksOf(block)) {
            // A paragraph without data has never been checked, so the whole check takes it anyway;
            // only those with data need to be made stale.
            data->generation = 0;
        }
        if (block == last)
            break;
    }
    if (!atOnce)
        queueFrom(first.position());
}

void LiveSpelling::queueFrom(int position)
{
    // The walk moves back when the new work lies before it, and is left alone when the work lies
    // ahead, so no paragraph already queued is skipped. characterCount() - 1 is the last valid
    // cursor position.
    if (!sliceTimer.isActive() || position < walk.position())
        walk.setPosition(std::min(position, doc->characterCount() - 1));
    sliceTimer.start();
}

void LiveSpelling::runSlice()
{
    QElapsedTimer clock;
    clock.start();
    const bool more = runSliceUntil(kSliceBudgetNanoseconds);
    // Only the time inside the slice is measured, not the wait for the timer.
    longestSlice = std::max(longestSlice, clock.nsecsElapsed());
    if (more)
        sliceTimer.start();
    else
        emit checkFinished();
}

bool LiveSpelling::runSliceUntil(qint64 budgetNanoseconds)
{
    if (!doc)
        return false;
    QElapsedTimer clock;
    clock.start();
    DirtyRange dirty{doc};
    QTextBlock block = doc->findBlock(walk.position());
    while (block.isValid()) {
        const BlockMarks *data = marksOf(block);
        if (!data || data->generation != generation)
            checkBlock(block, dirty);
        block = block.next();
        // The clock is read after each paragraph, so every slice checks at least one and the check
        // always moves forward.
        if (clock.nsecsElapsed() >= budgetNanoseconds)
            break;
    }
    if (!block.isValid())
        return false;
    // The walk is stored as a cursor position, so edits made before it between slices keep it on
    // the same paragraph.
    walk.setPosition(block.position());
    return true;
}

void LiveSpelling::checkBlock(const QTextBlock &block, DirtyRange &dirty)
{
    const QString text = block.text();
    std::vector<SpellingWord> wrong;
    for (const SpellingWord &word : checkableWords(block)) {
        if (!answers.isCorrect(text.mid(word.start, word.length)))
            wrong.push_back(word);
    }
    BlockMarks *data = marksOf(block);
    if (!data) {
        // setUserData() passes ownership to the block, which deletes it; the copy is needed
        // because the method is not const.
        data = new BlockMarks; // the paragraph owns it
        QTextBlock(block).setUserData(data);
    }
    data->generation = generation;
    // The generation is stamped even when the marks are unchanged, so the whole check does not
    // visit this paragraph again; only a real change costs a relayout.
    if (data->marks == wrong)
        return;
    data->marks = std::move(wrong);
    showMarks(block, dirty);
}

void LiveSpelling::showMarks(const QTextBlock &block, DirtyRange &dirty)
{
    QList<QTextLayout::FormatRange> ranges;
    if (const BlockMarks *data = marksOf(block)) {
        for (const SpellingWord &mark : data->marks)
            ranges.append({mark.start, mark.length, markFormat()});
    }
    // setFormats() replaces the layout's extra formats as a whole, so an empty list removes every
    // underline of the paragraph.
    block.layout()->setFormats(ranges);
    dirty.include(block);
}

void LiveSpelling::clearMarks()
{
    if (!doc)
        return;
    DirtyRange dirty{doc};
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        BlockMarks *data = marksOf(block);
        if (!data)
            continue;
        const bool hadMarks = !data->marks.empty();
        data->marks.clear();
        // Resetting the generation makes a later whole check on the same document visit these
        // paragraphs again.
        data->generation = 0;
        if (hadMarks)
            showMarks(block, dirty);
    }
}

} // namespace bw
