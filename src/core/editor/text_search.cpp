#include "core/editor/text_search.h"

namespace bw {

QTextDocument::FindFlags TextSearch::flags() const
{
    QTextDocument::FindFlags result;
    if (matchCase)
        result |= QTextDocument::FindCaseSensitively;
    if (wholeWord)
        result |= QTextDocument::FindWholeWords;
    if (backward)
        result |= QTextDocument::FindBackward;
    return result;
}

QTextCursor findNext(const QTextDocument &document, const TextSearch &search,
                     const QTextCursor &from)
{
    if (search.text.isEmpty())
        return {};
    QTextCursor found = document.find(search.text, from, search.flags());
    if (!found.isNull() || !search.wrapAround)
        return found;
    QTextCursor otherEnd(const_cast<QTextDocument *>(&document));
    otherEnd.movePosition(search.backward ? QTextCursor::End : QTextCursor::Start);
    return document.find(search.text, otherEnd, search.flags());
}

bool selectsMatch(const QTextCursor &cursor, const TextSearch &search)
{
    if (cursor.isNull() || !cursor.hasSelection() || search.text.isEmpty())
        return false;
    // The match that starts where the selection starts, found with the same rules, must
    // be the selection itself.
    QTextCursor start(cursor);
    start.setPosition(cursor.selectionStart());
    TextSearch forward = search;
    forward.backward = false;
    const QTextCursor match = cursor.document()->find(search.text, start, forward.flags());
    return !match.isNull() && match.selectionStart() == cursor.selectionStart()
        && match.selectionEnd() == cursor.selectionEnd();
}

bool replaceSelectedMatch(QTextCursor &cursor, const TextSearch &search,
                          const QString &replacement)
{
    if (!selectsMatch(cursor, search))
        return false;
    cursor.insertText(replacement);
    return true;
}

int replaceAll(QTextDocument &document, const TextSearch &search, const QString &replacement)
{
    if (search.text.isEmpty())
        return 0;
    TextSearch forward = search;
    forward.backward = false;
    QTextCursor edit(&document);
    QTextCursor from(&document);
    int count = 0;
    for (;;) {
        const QTextCursor match = document.find(search.text, from, forward.flags());
        if (match.isNull())
            break;
        if (count == 0)
            edit.beginEditBlock();
        edit.setPosition(match.selectionStart());
        edit.setPosition(match.selectionEnd(), QTextCursor::KeepAnchor);
        edit.insertText(replacement);
        ++count;
        from.setPosition(edit.position());
    }
    if (count > 0)
        edit.endEditBlock();
    return count;
}

} // namespace bw
