#pragma once

#include <QString>
#include <QTextCursor>
#include <QTextDocument>

namespace bw {

// What the find and replace dialogs look for, and how.
struct TextSearch
{
    QString text;
    bool matchCase = false;
    bool wholeWord = false;
    bool backward = false;
    // At the end of the text (or its start, going backward) the search goes on from the
    // other end, up to where it began.
    bool wrapAround = true;

    QTextDocument::FindFlags flags() const;
};

// The next match after `from`'s selection (before it when going backward), selected in
// the returned cursor; a null cursor when there is none or nothing to look for.
QTextCursor findNext(const QTextDocument &document, const TextSearch &search,
                     const QTextCursor &from);

// Whether `cursor` selects exactly one match of `search` (case and whole word as asked),
// which is what "Replace" replaces before it looks for the next one.
bool selectsMatch(const QTextCursor &cursor, const TextSearch &search);

// Replaces the match `cursor` selects with `replacement`, keeping the match's character
// format; `cursor` then sits after the inserted text. False, and nothing changed, when
// the cursor selects no match.
bool replaceSelectedMatch(QTextCursor &cursor, const TextSearch &search,
                          const QString &replacement);

// Replaces every match in the document, from the start, as one undo step, whatever the
// direction and wrap settings. Text inserted is never searched again, so replacing "a"
// with "aa" ends. Returns how many were replaced.
int replaceAll(QTextDocument &document, const TextSearch &search, const QString &replacement);

} // namespace bw
