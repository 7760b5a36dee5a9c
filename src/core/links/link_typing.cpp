#include "core/links/link_typing.h"

#include "core/links/link_style.h"
#include "core/links/link_text.h"
#include "core/links/url_scan.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>

namespace bw::links {
namespace {

// The format of the text the caret belongs to, as typing there would take it without
// a format of its own: the character before it, or the first one at a paragraph's start.
QTextCharFormat caretItemFormat(const QTextCursor &caret)
{
    QTextCursor plain(caret.document());
    plain.setPosition(caret.position());
    return plain.charFormat();
}

// The text run holding the character just before `position`.
std::optional<TextItem> itemBefore(const QTextBlock &block, int position)
{
    for (const TextItem &item : textItemsOf(block, block.position(), position)) {
        if (item.position + item.text.size() == position)
            return item;
    }
    return std::nullopt;
}

} // namespace

void EndLinkStyleAtCaret(QTextCursor &caret, bool force)
{
    if (caret.hasSelection())
        return;
    const QTextCharFormat typing = caret.charFormat();
    if (typing != caretItemFormat(caret) || !isLinkStyle(typing))
        return;
    if (caret.atBlockStart() || force)
        caret.setCharFormat(GetLinkTextStyle(typing, false));
}

bool LinkifyWordBeforeCaret(QTextCursor &caret, bool assignTags)
{
    if (caret.hasSelection())
        return false;
    const int position = caret.position();
    const std::optional<TextItem> item = itemBefore(caret.block(), position);
    // No text run ends at the caret: it follows a picture, a tab or the paragraph start.
    if (!item || isLinkStyle(item->format))
        return false;
    const QStringView text(item->text);
    const int k = int(text.size());
    int start = int(text.left(k - 1).lastIndexOf(u' ')) + 1;
    int end = k;
    if (IsLinkDelimiter(text[start], true, true, false))
        ++start;
    bool moved = false;
    if (start < end && endsInTrailingPunctuation(text.mid(start, end - start), true)) {
        --end;
        moved = true;
    }
    const QStringView word = text.mid(start, std::max(0, end - start));
    if (word.isEmpty() || !(IsEmailText(word) || IsUrlText(word)))
        return false;

    const QTextCharFormat typing = caret.charFormat();
    QTextCharFormat link = GetLinkTextStyle(item->format, true);
    if (assignTags)
        link.setAnchorHref(linkTagFor(word));
    // Begun at the caret, so that undoing the link leaves the caret where it is.
    QTextCursor step = caret;
    step.beginEditBlock();
    QTextCursor selection(caret.document());
    selection.setPosition(item->position + start);
    selection.setPosition(item->position + end, QTextCursor::KeepAnchor);
    selection.setCharFormat(link);
    step.endEditBlock();
    // Past the link, and past the punctuation left outside it.
    caret.setPosition(item->position + end + (moved ? 1 : 0));
    caret.setCharFormat(typing);
    return true;
}

} // namespace bw::links
