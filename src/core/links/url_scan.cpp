#include "core/links/url_scan.h"

#include "core/links/link_style.h"
#include "core/links/link_text.h"

#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace bw::links {

// Whether a paragraph can hold an address at all: every one has a "." and an "@", a
// ":" or one of the prefixes without one ("www.", "ftp."). Most paragraphs have none
// of these and are passed over in one look at their text.
bool mayHoldAddress(QStringView text)
{
    qsizetype dot = text.indexOf(u'.');
    if (dot < 0)
        return false;
    if (text.contains(u'@') || text.contains(u':'))
        return true;
    const auto lower = [](QChar ch) { return char16_t(ch.unicode() | 0x20); };
    for (; dot >= 0; dot = text.indexOf(u'.', dot + 1)) {
        if (dot < 3)
            continue;
        const char16_t a = lower(text[dot - 3]), b = lower(text[dot - 2]), c = lower(text[dot - 1]);
        if ((a == u'w' && b == u'w' && c == u'w') || (a == u'f' && b == u't' && c == u'p'))
            return true;
    }
    return false;
}

namespace {

// Appends the runs of `text` (which starts at document position `start`) inside
// [from, to).
void appendRuns(QList<TextItem> &items, QStringView text, int start, const QTextCharFormat &format,
                int from, int to)
{
    int runStart = std::max(start, from);
    const int end = std::min(start + int(text.size()), to);
    for (int at = runStart; at <= end; ++at) {
        if (at < end && !breaksTextRun(text[at - start]))
            continue;
        if (at > runStart)
            items.append({runStart, text.mid(runStart - start, at - runStart).toString(), format});
        runStart = at + 1;
    }
}

QList<TextItem> textItemsOf(const QTextBlock &block, QStringView text, int from, int to)
{
    QList<TextItem> items;
    // Positions are counted from the block's, since asking each fragment for its own
    // walks the document's fragment tree every time.
    const int blockStart = block.position();
    int start = blockStart;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int length = fragment.length();
        const int fragmentStart = start;
        start += length;
        if (fragmentStart >= to)
            break;
        if (start <= from)
            continue;
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat())
            continue;
        appendRuns(items, text.mid(fragmentStart - blockStart, length), fragmentStart, format, from, to);
    }
    return items;
}

// The indexes of the document's link formats, so that fragments can be sorted without
// making a format object for each of them.
QSet<int> linkFormatIndexes(const QTextDocument &document)
{
    QSet<int> indexes;
    const QList<QTextFormat> formats = document.allFormats();
    for (int i = 0; i < formats.size(); ++i) {
        if (formats[i].isCharFormat() && isLinkStyle(formats[i].toCharFormat()))
            indexes.insert(i);
    }
    return indexes;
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
    return textItemsOf(block, block.text(), from, to);
}

namespace {

// Gives the found addresses of a run of text the link style (with their targets when
// `assignTags`).
void applyLinks(QTextDocument &document, const TextItem &item, const QList<FoundLink> &found,
                bool assignTags)
{
    const QTextCharFormat linkStyle = GetLinkTextStyle(item.format, true);
    QTextCursor cursor(&document);
    for (const FoundLink &link : found) {
        QTextCharFormat format = linkStyle;
        if (assignTags)
            format.setAnchorHref(linkTagFor(QStringView(item.text).mid(link.start, link.length)));
        cursor.setPosition(item.position + link.start);
        cursor.setPosition(item.position + link.start + link.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
}

// A run of text as the scan first sees it: its format is looked up only when it holds
// an address.
struct Run
{
    int position = 0;
    QStringView text;
    int formatIndex = 0;
};

QList<Run> runsOf(const QTextBlock &block, QStringView text, int from, int to)
{
    QList<Run> runs;
    const int blockStart = block.position();
    int start = blockStart;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int fragmentStart = start;
        start += fragment.length();
        if (fragmentStart >= to)
            break;
        if (start <= from)
            continue;
        // Pictures are object characters, which end runs, so they give none.
        const int first = std::max(fragmentStart, from);
        const int end = std::min(start, to);
        int runStart = first;
        for (int at = first; at <= end; ++at) {
            if (at < end && !breaksTextRun(text[at - blockStart]))
                continue;
            if (at > runStart)
                runs.append({runStart, text.mid(runStart - blockStart, at - runStart),
                             fragment.charFormatIndex()});
            runStart = at + 1;
        }
    }
    return runs;
}

} // namespace

bool LinkifyTextItem(QTextDocument &document, const TextItem &item, bool assignTags)
{
    const QList<FoundLink> found = findLinks(item.text);
    if (found.isEmpty() || isLinkStyle(item.format))
        return false;
    applyLinks(document, item, found, assignTags);
    return true;
}

bool linkifyRange(QTextDocument &document, int from, int to, bool assignTags)
{
    bool changed = false;
    // Styling adds formats at the end; the indexes the fragments had stay valid.
    const QList<QTextFormat> formats = document.allFormats();
    QTextCursor step(&document);
    step.beginEditBlock();
    // Block order visits the paragraphs inside table cells as well.
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const QString text = block.text();
        if (!mayHoldAddress(text))
            continue;
        // Styling a run splits fragments but never moves text, so the runs found
        // before stay where they are.
        for (const Run &run : runsOf(block, text, from, to)) {
            const QList<FoundLink> found = findLinks(run.text);
            if (found.isEmpty())
                continue;
            const QTextCharFormat format = formats.value(run.formatIndex).toCharFormat();
            if (isLinkStyle(format))
                continue;
            applyLinks(document, {run.position, run.text.toString(), format}, found, assignTags);
            changed = true;
        }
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
    const QSet<int> linkFormats = linkFormatIndexes(document);
    if (linkFormats.isEmpty())
        return false;
    bool changed = false;
    QTextCursor step(&document);
    step.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Positions, not fragments: restyling may merge a fragment with its neighbours.
        QList<TextItem> derived;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!linkFormats.contains(fragment.charFormatIndex()))
                continue;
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
