#pragma once

class QTextCursor;

// Links made while the user types. Both routines work on the editor's caret: its
// position, its selection and its typing format (the format the next typed character
// gets, QTextCursor::charFormat). The editor calls them before it inserts the typed
// character and then takes the caret back.
namespace bw::links {

// Keeps what is typed next out of a link: when the caret's typing format is the link
// of the text at the caret (no other format pending, nothing selected), it becomes the
// plain twin if the caret stands in front of the link at a paragraph's start, or
// always with `force` (a delimiter typed at a link's end).
void EndLinkStyleAtCaret(QTextCursor &caret, bool force);

// Makes the word just before the caret a link when it is a web or e-mail address (no
// "." needed here). The word runs back to the nearest space in its text run; an
// opening bracket or delimiter before it and one closing punctuation mark after it
// stay outside. One edit step; the caret ends where it was, with the typing format it
// had. Returns true when it made a link.
bool LinkifyWordBeforeCaret(QTextCursor &caret, bool assignTags);

} // namespace bw::links
