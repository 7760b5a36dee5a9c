#pragma once

#include <QTextCursor>

#include <functional>
#include <optional>

class QTextDocument;

namespace bw {

// A spelling pass over a whole document, as the spelling dialog walks it: from a
// starting point to the end (table cells included, in document order), then once from
// the start back to the starting point. Edits made on the way (a word changed) keep
// the pass in its place, since both ends are text cursors.
class SpellingPass
{
public:
    using Verdict = std::function<bool(const QString &word)>;

    // Starts at the beginning of the word around `position`, so a word the caret
    // stands in is looked at too.
    SpellingPass(QTextDocument &document, int position, Verdict isCorrect);

    // The next misspelled word, selected; nothing once the pass is complete. The
    // pass goes on after the word, so calling again skips it (Ignore).
    std::optional<QTextCursor> next();
    bool isComplete() const { return complete; }

    // Replaces every occurrence of `word` in the document (whole words, letter case
    // included) by `replacement`, as one undoable step; returns how many.
    static int changeAll(QTextDocument &document, const QString &word, const QString &replacement);

private:
    std::optional<QTextCursor> findBefore(int limit);

    QTextDocument &doc;
    Verdict isCorrect;
    QTextCursor at;
    QTextCursor stop;
    bool wrapped = false;
    bool complete = false;
};

} // namespace bw
