/*
 * Keeps a link's target in step with its text while the user edits it. Before an edit, linkAtCaret
 * records the targeted link fragment next to the caret. After the edit, followLinkTextEdit finds
 * the fragment that still has that exact recorded format around the caret and, if its text
 * changed, restyles it with the format that formatAfterLinkTextEdit picks. fragmentAt walks a
 * block's fragments in order for the one holding a position.
 */
#include "core/links/link_text_edit.h"

#include "core/links/link_style.h"
#include "core/links/link_text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace bw::links {
namespace {

bool isAddress(const QString &text) { return IsUrlText(text) || IsEmailText(text); }

bool isTargetedLink(const QTextCharFormat &format)
{
    return isLinkStyle(format) && !format.isImageFormat() && !format.anchorHref().isEmpty();
}

// The fragment of `block` holding `position` (its end included) whose format passes
// `accepts`.
template <typename Accepts>
std::optional<QTextFragment> fragmentAt(const QTextBlock &block, int position, int endSlack,
                                        Accepts accepts)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int start = fragment.position();
        // Fragments come in document order, so once one starts past `position`, no later one can
        // hold it.
        if (start > position)
            break;
        // With endSlack 1, the position just past a fragment's end also counts: a fragment at 10
        // of length 5 matches positions 10 to 15, so a caret left after the last typed character
        // still finds it.
        if (position < start + fragment.length() + endSlack && accepts(fragment.charFormat()))
            return fragment;
    }
    return std::nullopt;
}

} // namespace

std::optional<QTextCharFormat> formatAfterLinkTextEdit(const QString &oldText, const QString &newText,
                                                       const QTextCharFormat &format)
{
    const QString tag = format.anchorHref();
    if (tag.isEmpty())
        return std::nullopt;
    // This check comes before the target test, so emptying any targeted link's text removes its
    // link style, whatever its target.
    if (newText.isEmpty())
        return GetLinkTextStyle(format, false);
    if (tag != oldText)
        return std::nullopt;
    QTextCharFormat updated = format;
    if (!isAddress(oldText) || isAddress(newText)) {
        updated.setAnchorHref(newText);
        return updated;
    }
    return GetLinkTextStyle(format, false);
}

std::optional<EditedLink> linkAtCaret(const QTextCursor &caret)
{
    const QTextDocument &document = *caret.document();
    const int start = caret.selectionStart();
    const int end = caret.selectionEnd();
    std::optional<QTextFragment> link;
    // The character before the selection start wins; at position 0 there is none, so only the
    // character at the end is tried.
    if (start > 0) {
        const int before = start - 1;
        link = fragmentAt(document.findBlock(before), before, 0, isTargetedLink);
    }
    if (!link)
        link = fragmentAt(document.findBlock(end), end, 0, isTargetedLink);
    if (!link)
        return std::nullopt;
    return EditedLink{link->position(), link->text(), link->charFormat()};
}

bool followLinkTextEdit(const EditedLink &before, const QTextCursor &caret)
{
    QTextDocument &document = *caret.document();
    const int position = caret.position();
    const std::optional<QTextFragment> link =
        fragmentAt(document.findBlock(position), position, 1,
                   [&before](const QTextCharFormat &format) { return format == before.format; });
    // Unchanged text, such as a caret that only moved, needs no restyle.
    if (!link || link->text() == before.text)
        return false;
    const std::optional<QTextCharFormat> format =
        formatAfterLinkTextEdit(before.text, link->text(), link->charFormat());
    if (!format)
        return false;
    // A separate cursor restyles the run, so the caret's position and typing format are left as
    // they were.
    QTextCursor restyle(&document);
    restyle.setPosition(link->position());
    restyle.setPosition(link->position() + link->length(), QTextCursor::KeepAnchor);
    restyle.setCharFormat(*format);
    return true;
}

} // namespace bw::links
