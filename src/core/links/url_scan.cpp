#include "core/links/url_scan.h"

#include "core/links/link_style.h"
#include "core/links/link_text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace bw::links {
namespace {

// Characters that stand for something other than text inside a fragment: each of them
// ends a text run as a picture or a tab would.
bool breaksTextRun(QChar ch)
{
    return ch == u'\t' || ch == QChar::LineSeparator || ch == QChar::ObjectReplacementCharacter;
}

void appendRuns(QList<TextItem> &items, const QTextFragment &fragment, int from, int to)
{
    const QString text = fragment.text();
    const int start = fragment.position();
    int runStart = std::max(start, from);
    const int end = std::min(start + int(text.size()), to);
    for (int at = runStart; at <= end; ++at) {
        if (at < end && !breaksTextRun(text.at(at - start)))
            continue;
        if (at > runStart)
            items.append({runStart, text.mid(runStart - start, at - runStart), fragment.charFormat()});
        runStart = at + 1;
    }
}

void setFormat(QTextDocument &document, int from, int to, const QTextCharFormat &format)
{
    QTextCursor cursor(&document);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.setCharFormat(format);
}

} // namespace

QList<TextItem> textItemsOf(const QTextBlock &block, int from, int to)
{
    QList<TextItem> items;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.position() >= to)
            break;
        if (fragment.position() + fragment.length() <= from || fragment.charFormat().isImageFormat())
            continue;
        appendRuns(items, fragment, from, to);
    }
    return items;
}

bool LinkifyTextItem(QTextDocument &document, const TextItem &item, bool assignTags)
{
    const QList<FoundLink> found = findLinks(item.text);
    if (found.isEmpty() || isLinkStyle(item.format))
        return false;
    const QTextCharFormat linkStyle = GetLinkTextStyle(item.format, true);
    for (const FoundLink &link : found) {
        QTextCharFormat format = linkStyle;
        if (assignTags)
            format.setAnchorHref(linkTagFor(QStringView(item.text).mid(link.start, link.length)));
        setFormat(document, item.position + link.start, item.position + link.start + link.length,
                  format);
    }
    return true;
}

bool linkifyRange(QTextDocument &document, int from, int to, bool assignTags)
{
    bool changed = false;
    QTextCursor step(&document);
    step.beginEditBlock();
    // Block order visits the paragraphs inside table cells as well.
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        // Styling a run splits fragments but never moves text, so the runs found
        // before stay where they are.
        for (const TextItem &item : textItemsOf(block, from, to))
            changed = LinkifyTextItem(document, item, assignTags) || changed;
    }
    step.endEditBlock();
    return changed;
}

bool LinkifyDocument(QTextDocument &document, bool assignTags)
{
    return linkifyRange(document, 0, document.characterCount(), assignTags);
}

bool UnlinkDocument(QTextDocument &document, bool clearTags)
{
    bool changed = false;
    QTextCursor step(&document);
    step.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Positions, not fragments: restyling may merge a fragment with its neighbours.
        QList<TextItem> derived;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (isLinkStyle(format) && !format.isImageFormat()
                && isDerivedLinkTag(format.anchorHref(), fragment.text()))
                derived.append({fragment.position(), fragment.text(), format});
        }
        for (const TextItem &link : derived) {
            QTextCharFormat plain = GetLinkTextStyle(link.format, false);
            if (!clearTags)
                plain.setAnchorHref(link.format.anchorHref());
            setFormat(document, link.position, link.position + int(link.text.size()), plain);
            changed = true;
        }
    }
    step.endEditBlock();
    return changed;
}

bool renewLinks(QTextDocument &document)
{
    const bool unlinked = UnlinkDocument(document, true);
    const bool linked = LinkifyDocument(document, true);
    return unlinked || linked;
}

} // namespace bw::links
