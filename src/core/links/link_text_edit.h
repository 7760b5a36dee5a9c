#pragma once

#include <QString>
#include <QTextCharFormat>

#include <optional>

class QTextCursor;
class QTextDocument;

// A link made from its own text follows that text when the user edits it: typing
// "/news" at the end of "www.example.com" makes the target "www.example.com/news".
namespace bw::links {

// The format a link gets after its text changed from `oldText` to `newText`, or nullopt
// when it stays as it is (no target, or a target that was not the old text itself, such
// as "mailto:" and the text). A text that stops being an address loses the link.
std::optional<QTextCharFormat> formatAfterLinkTextEdit(const QString &oldText,
                                                       const QString &newText,
                                                       const QTextCharFormat &format);

// A link as it was before an edit.
struct EditedLink
{
    int position = 0;
    QString text;
    QTextCharFormat format;
};

// The link with a target that an edit at the caret may change: the one holding the
// character before the caret (or before the selection), else the one after it.
std::optional<EditedLink> linkAtCaret(const QTextCursor &caret);

// After an edit that left the caret at `caret`, applies formatAfterLinkTextEdit to the
// link `before` became: the run of its format that holds the caret. Nothing when the
// edit took the caret out of it. Returns true when the link changed.
bool followLinkTextEdit(const EditedLink &before, const QTextCursor &caret);

} // namespace bw::links
