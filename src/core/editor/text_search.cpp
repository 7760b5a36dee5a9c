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

namespace {

// The document's characters, one per cursor position: block and frame boundaries are
// characters of their own that no search text contains, so a match never spans two
// paragraphs. A no-break space matches a typed space, as in Qt's own find.
QString searchableText(const QTextDocument &document)
{
    QString text = document.toRawText();
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    return text;
}

bool isWholeWord(QStringView text, qsizetype at, qsizetype length)
{
    const qsizetype end = at + length;
    return (at == 0 || !text.at(at - 1).isLetterOrNumber())
        && (end >= text.size() || !text.at(end).isLetterOrNumber());
}

// The first match inside [first, last) of `text`: the lowest start forward, the highest
// backward; -1 when there is none. Word boundaries look past the range. Backward too
// walks forward, keeping the last match: Qt's case-blind forward search skips ahead,
// its backward one compares at every position and is several times slower.
qsizetype findInRange(QStringView text, const TextSearch &search, qsizetype first, qsizetype last)
{
    const qsizetype length = search.text.size();
    if (first < 0 || last > text.size() || last - first < length)
        return -1;
    const QStringView range = text.sliced(first, last - first);
    const Qt::CaseSensitivity cs = search.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    qsizetype found = -1;
    for (qsizetype at = range.indexOf(search.text, 0, cs); at >= 0;
         at = range.indexOf(search.text, at + 1, cs)) {
        if (search.wholeWord && !isWholeWord(text, first + at, length))
            continue;
        found = first + at;
        if (!search.backward)
            break;
    }
    return found;
}

QTextCursor selectMatch(const QTextDocument &document, qsizetype at, qsizetype length)
{
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(int(at));
    cursor.setPosition(int(at + length), QTextCursor::KeepAnchor);
    return cursor;
}

} // namespace

// Forward, a match starts at or after the selection's end; backward it starts before
// the selection's start (and may reach into it). Wrapping around searches only the part
// the first pass left out, so a text found nowhere costs one walk over the document.
QTextCursor findNext(const QTextDocument &document, const TextSearch &search,
                     const QTextCursor &from)
{
    if (search.text.isEmpty())
        return {};
    const QString text = searchableText(document);
    const qsizetype length = search.text.size();
    auto findBetween = [&](qsizetype first, qsizetype last) {
        return findInRange(text, search, first, last);
    };
    qsizetype at = -1;
    if (!search.backward) {
        const qsizetype start = from.isNull() ? 0 : from.selectionEnd();
        at = findBetween(start, text.size());
        if (at < 0 && search.wrapAround)
            at = findBetween(0, qMin(text.size(), start + length - 1));
    } else {
        const qsizetype start = from.isNull() ? text.size() : from.selectionStart();
        at = findBetween(0, qMin(text.size(), start + length - 1));
        if (at < 0 && search.wrapAround)
            at = findBetween(start, text.size());
    }
    return at < 0 ? QTextCursor() : selectMatch(document, at, length);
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
