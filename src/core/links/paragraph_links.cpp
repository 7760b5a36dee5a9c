#include "core/links/paragraph_links.h"

#include "core/links/link_style.h"
#include "core/links/link_text.h"
#include "core/links/url_scan.h"

#include <algorithm>

namespace bw::links {
namespace {

bool isText(const rtf::Span &span)
{
    return !span.isPicture;
}

// Whether `next` continues the text of `span` in the same format: a document keeps
// such neighbours as one fragment, and an address may run across the seam.
bool continues(const rtf::Span &span, const rtf::Span &next)
{
    return isText(next) && span.start + span.length == next.start && span.format == next.format;
}

// Appends `span`, joined to the span before when it continues it.
void appendJoined(std::vector<rtf::Span> &spans, const rtf::Span &span)
{
    if (span.length == 0 && isText(span))
        return;
    if (!spans.empty() && isText(spans.back()) && continues(spans.back(), span)) {
        spans.back().length += span.length;
        return;
    }
    spans.push_back(span);
}

// A link whose target is its own text was made by the scan, and is made anew from
// the text as it is now; any other link keeps its target.
bool isDerivedLink(QStringView text, const rtf::Span &span)
{
    return isText(span) && isLinkStyle(span.format)
        && isDerivedLinkTag(span.format.anchorHref(), text.mid(span.start, span.length));
}

// The spans with their derived links made plain, each joined to the plain text
// around it as it would be in a document. True when there was any.
bool unlinkDerived(QStringView text, const std::vector<rtf::Span> &spans, std::vector<rtf::Span> &unlinked)
{
    std::vector<rtf::Span> joined;
    joined.reserve(spans.size());
    for (const rtf::Span &span : spans)
        appendJoined(joined, span);
    bool changed = false;
    unlinked.reserve(joined.size());
    for (rtf::Span span : joined) {
        if (isDerivedLink(text, span)) {
            span.format = GetLinkTextStyle(span.format, false);
            changed = true;
        }
        appendJoined(unlinked, span);
    }
    return changed;
}

} // namespace

const QTextCharFormat &ParagraphLinkRenewal::linkStyleFor(const QTextCharFormat &plain)
{
    // Most runs of a body share a handful of formats, and comparing a format with
    // itself costs next to nothing.
    if (!cached || plain != cachedPlain) {
        cachedPlain = plain;
        cachedLink = GetLinkTextStyle(plain, true);
        cached = true;
    }
    return cachedLink;
}

bool ParagraphLinkRenewal::appendLinked(QStringView text, qsizetype start, qsizetype length,
                                        const QTextCharFormat &format, std::vector<rtf::Span> &out)
{
    bool linked = false;
    qsizetype done = start; // where the part not yet appended begins
    const qsizetype end = start + length;
    const QStringView run = text.mid(start, length);
    // Every address has a dot, and most runs have none. Tabs, line breaks and pictures
    // inside the run end addresses as format changes do.
    const QList<FoundLink> found = run.contains(u'.') ? findLinks(run) : QList<FoundLink>();
    for (const FoundLink &link : found) {
        const qsizetype linkStart = start + link.start;
        if (linkStart > done)
            out.push_back({done, linkStart - done, format, false});
        QTextCharFormat linkFormat = linkStyleFor(format);
        linkFormat.setAnchorHref(linkTagFor(text.mid(linkStart, link.length)));
        out.push_back({linkStart, link.length, linkFormat, false});
        done = linkStart + link.length;
        linked = true;
    }
    if (end > done)
        out.push_back({done, end - done, format, false});
    return linked;
}

bool ParagraphLinkRenewal::linkRuns(QStringView text, const std::vector<rtf::Span> &spans, bool holdsLinks,
                                    std::vector<rtf::Span> &out)
{
    out.clear();
    bool linked = false;
    for (size_t i = 0; i < spans.size();) {
        const rtf::Span &first = spans[i++];
        if (!isText(first)) {
            out.push_back(first);
            continue;
        }
        qsizetype length = first.length;
        while (i < spans.size() && continues(spans[i - 1], spans[i]))
            length += spans[i++].length;
        if (length == 0)
            continue;
        if (holdsLinks && isLinkStyle(first.format))
            out.push_back({first.start, length, first.format, false});
        else
            linked = appendLinked(text, first.start, length, first.format, out) || linked;
    }
    return linked;
}

bool ParagraphLinkRenewal::operator()(QStringView text, const std::vector<rtf::Span> &spans,
                                      std::vector<rtf::Span> &restyled)
{
    const bool holdsLinks = std::any_of(spans.begin(), spans.end(), [](const rtf::Span &span) {
        return isLinkStyle(span.format);
    });
    if (!holdsLinks)
        return mayHoldAddress(text) && linkRuns(text, spans, false, restyled);
    std::vector<rtf::Span> unlinked;
    const bool unlinkedAny = unlinkDerived(text, spans, unlinked);
    const bool linkedAny = linkRuns(text, unlinked, true, restyled);
    return unlinkedAny || linkedAny;
}

} // namespace bw::links
