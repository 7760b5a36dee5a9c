#pragma once

#include "core/spelling/spelling_verdicts.h"

#include <QObject>
#include <QPointer>
#include <QTextCursor>
#include <QTimer>

#include <vector>

class QTextBlock;
class QTextDocument;

namespace bw {

class SpellChecker;

// A word marked as misspelled, by its place in the document.
struct MisspelledWord
{
    int position = -1;
    QString text;

    bool isValid() const { return position >= 0; }
    int end() const { return position + int(text.size()); }
};

// Live spelling: misspelled words of a document get a red wavy underline. The marks
// are display only: they live in the paragraphs' layouts (as extra formats, like a
// syntax highlighter's), never in the document's own formats, so they are not part of
// the undo history, the modified flag, the clipboard or the stored RTF.
//
// An edit re-checks only the paragraphs it touched, at once. A whole check (a new
// document, a new language) runs in slices of a few milliseconds from the event loop,
// so a long text never holds up the window; an edit during it is checked at once and
// the slices go on around it.
class LiveSpelling : public QObject
{
    Q_OBJECT
public:
    explicit LiveSpelling(SpellChecker &checker, QObject *parent = nullptr);
    ~LiveSpelling() override;

    // Follows `document` from now on (dropping the previous one's marks), and checks
    // it whole. Null stops live spelling.
    void attach(QTextDocument *document);
    QTextDocument *document() const { return doc; }
    // Checks the whole text again with fresh answers from the checker (a new language).
    void recheckAll();
    // Takes away the marks of words the checker now accepts (after adding or ignoring
    // `word`), without checking the rest again.
    void wordAccepted(const QString &word);

    // The marked word at or touching `position`, if any.
    MisspelledWord misspelledWordAt(int position) const;
    // Every mark, in document order.
    std::vector<MisspelledWord> marks() const;

    // True while a whole check still has paragraphs to go.
    bool isChecking() const { return sliceTimer.isActive(); }
    // Runs the outstanding whole check to its end now.
    void finishChecking();

    SpellingVerdicts &verdicts() { return answers; }

    // How long one slice of a whole check may take, and the longest one so far.
    static constexpr qint64 kSliceBudgetNanoseconds = 12'000'000;
    qint64 longestSliceNanoseconds() const { return longestSlice; }

signals:
    // A whole check reached the end of the text.
    void checkFinished();

private:
    struct DirtyRange;

    void contentsChanged(int from, int removed, int added);
    void runSlice();
    bool runSliceUntil(qint64 budgetNanoseconds);
    void checkBlock(const QTextBlock &block, DirtyRange &dirty);
    void showMarks(const QTextBlock &block, DirtyRange &dirty);
    void queueFrom(int position);
    void clearMarks();

    SpellingVerdicts answers;
    QPointer<QTextDocument> doc;
    QMetaObject::Connection changeConnection;
    // Where the whole check goes on; a cursor, so edits before it keep it in place.
    QTextCursor walk;
    QTimer sliceTimer;
    // Paragraphs checked in an older generation are checked again by the whole check.
    quint32 generation = 1;
    qint64 longestSlice = 0;
};

} // namespace bw
