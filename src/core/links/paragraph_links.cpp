#include "core/links/paragraph_links.h"

#include "core/links/link_style.h"
#include "core/links/link_text.h"
#include "core/links/url_scan.h"

#include <algorithm>

namespace bw::links {
namespace {

bool isText(const rtf::Span &span)
{
    return !span.isPicture && !span.format.isImageFormat();
}

// Appends `span`, joining it to the span before when both are text of one format and
// meet: a document keeps such neighbours as one fragment, and an address may run
// across the seam.
void appendJoined(std::vector<rtf::Span> &spans, const rtf::Span &span)
{
    if (span.length == 0 && isText(span))
        return;
    if (!spans.empty()) {
        rtf::Span &last = spans.back();
        if (isText(last) && isText(span) && last.start + last.length == span.start
            && last.format == span.format) {
            last.length += span.length;
            return;
        }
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

// Appends the pieces of the text span `span`: its addresses as links, the rest as it was.
// Returns whether it found any address.
bool appendLinked(QStringView text, const rtf::Span &span, std::vector<rtf::Span> &out)
{
    if (!isText(span) || isLinkStyle(span.format)) {
        out.push_back(span);
        return false;
    }
    bool linked = false;
    qsizetype done = span.start; // where the part not yet appended begins
    const auto appendPlain = [&](qsizetype upTo) {
        if (upTo > done)
            out.push_back({done, upTo - done, span.format, false});
        done = upTo;
    };
    const qsizetype end = span.start + span.length;
    qsizetype runStart = span.start;
    for (qsizetype at = span.start; at <= end; ++at) {
        if (at < end && !breaksTextRun(text[at]))
            continue;
        if (at > runStart) {
            for (const FoundLink &link : findLinks(text.mid(runStart, at - runStart))) {
                const qsizetype linkStart = runStart + link.start;
                appendPlain(linkStart);
                QTextCharFormat format = GetLinkTextStyle(span.format, true);
                format.setAnchorHref(linkTagFor(text.mid(linkStart, link.length)));
                out.push_back({linkStart, link.length, format, false});
                done = linkStart + link.length;
                linked = true;
            }
        }
        runStart = at + 1;
    }
    appendPlain(end);
    return linked;
}

} // namespace

bool renewParagraphLinks(QStringView text, const std::vector<rtf::Span> &spans,
                         std::vector<rtf::Span> &restyled)
{
    const bool holdsLinks = std::any_of(spans.begin(), spans.end(), [](const rtf::Span &span) {
        return isLinkStyle(span.format);
    });
    if (!holdsLinks && !mayHoldAddress(text))
        return false;

    // The runs a document would hold, then the derived links among them made plain.
    std::vector<rtf::Span> joined;
    joined.reserve(spans.size());
    for (const rtf::Span &span : spans)
        appendJoined(joined, span);
    bool changed = false;
    std::vector<rtf::Span> unlinked;
    unlinked.reserve(joined.size());
    for (rtf::Span span : joined) {
        if (isDerivedLink(text, span)) {
            span.format = GetLinkTextStyle(span.format, false);
            changed = true;
        }
        // A plain twin joins the plain text around it, as it would in a document.
        appendJoined(unlinked, span);
    }

    restyled.clear();
    for (const rtf::Span &span : unlinked)
        changed = appendLinked(text, span, restyled) || changed;
    return changed;
}

} // namespace bw::links
