/*
 * Walks a document once for interactive spell checking. It starts at the word under a given
 * position, goes to the end, wraps to the start, and stops where it began, returning each
 * misspelled word in turn as a selection. The current place and the stop point are cursors on the
 * document, so they follow the edits the caller makes between calls. The verdict function decides
 * which words are wrong. changeAll() is separate: it replaces every checkable occurrence of one
 * word in a single undo step.
 */
#include "core/spelling/spelling_pass.h"

#include "core/spelling/block_words.h"

#include <QTextBlock>
#include <QTextDocument>

#include <vector>

namespace bw {

SpellingPass::SpellingPass(QTextDocument &document, int position, Verdict verdict)
    : doc(document), isCorrect(std::move(verdict)), at(&document), stop(&document)
{
    const QTextBlock block = document.findBlock(position);
    int start = position;
    if (block.isValid()) {
        const SpellingWord word = wordAt(block.text(), position - block.position());
        // A position inside a word moves the start back to that word's first character, so the
        // word is checked in the first half of the pass and not cut in two.
        if (word.length > 0)
            start = block.position() + word.start;
    }
    at.setPosition(start);
    stop.setPosition(start);
}

std::optional<QTextCursor> SpellingPass::next()
{
    if (complete)
        return std::nullopt;
    if (!wrapped) {
        // The first half runs to the end of the document. Only when it finds nothing does the pass
        // wrap to the beginning.
        if (auto found = findBefore(doc.characterCount()))
            return found;
        wrapped = true;
        at.setPosition(0);
    }
    if (auto found = findBefore(stop.position()))
        return found;
    // After the second half the pass stays complete, so later calls return nothing without
    // searching again.
    complete = true;
    return std::nullopt;
}

// The first misspelled word that starts at or after the pass's place and before `limit`.
std::optional<QTextCursor> SpellingPass::findBefore(int limit)
{
    // Starts at the block holding the current place; earlier words in that block are skipped
    // below.
    for (QTextBlock block = doc.findBlock(at.position()); block.isValid() && block.position() < limit;
         block = block.next()) {
        const QString text = block.text();
        for (const SpellingWord &word : checkableWords(block)) {
            const int start = block.position() + word.start;
            if (start < at.position())
                continue;
            // Words come in order within a block, so the first word at or past the limit ends the
            // search.
            if (start >= limit)
                return std::nullopt;
            if (isCorrect(text.mid(word.start, word.length)))
                continue;
            QTextCursor selection(&doc);
            selection.setPosition(start);
            selection.setPosition(start + word.length, QTextCursor::KeepAnchor);
            // Moving the place just past the returned word makes the next call continue after it
            // instead of finding the same word again.
            at.setPosition(start + word.length);
            return selection;
        }
    }
    // Nothing was found before the limit, so the place moves to the limit, held to the last valid
    // cursor position.
    at.setPosition(std::min(limit, doc.characterCount() - 1));
    return std::nullopt;
}

int SpellingPass::changeAll(QTextDocument &document, const QString &word, const QString &replacement)
{
    // Found first, replaced from the end, so each replacement leaves the places of the
    // ones before it as they were.
    std::vector<int> places;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (const SpellingWord &found : checkableWords(block)) {
            // Only exact matches among the checkable words count, so text inside links or in a
            // different case is left alone.
            if (QStringView(text).sliced(found.start, found.length) == word)
                places.push_back(block.position() + found.start);
        }
    }
    if (places.empty())
        return 0;
    QTextCursor editing(&document);
    // One edit block makes all the replacements a single undo step.
    editing.beginEditBlock();
    for (auto place = places.rbegin(); place != places.rend(); ++place) {
        QTextCursor cursor(&document);
        // QTextCursor::charFormat() gives the format of the character before the cursor, so a
        // cursor one past the start gets the format of the word's first character, and the
        // replacement keeps it.
        cursor.setPosition(*place + 1);
        const QTextCharFormat format = cursor.charFormat();
        cursor.setPosition(*place);
        cursor.setPosition(*place + int(word.size()), QTextCursor::KeepAnchor);
        cursor.insertText(replacement, format);
    }
    editing.endEditBlock();
    return int(places.size());
}

} // namespace bw
