#pragma once

#include "core/richtext/rtf_content.h"

#include <QStringView>

#include <vector>

// Links renewed while an entry's body is read, before its text is in the document:
// restyling spans that are about to be inserted costs next to nothing, while restyling
// the finished document costs a format change per link.
namespace bw::links {

// The spans of one paragraph (`text` being its whole text) as renewLinks would leave
// them once the paragraph is in a document: links made from their own text turned
// back into plain text, then every address outside a link made a link with its target.
// Returns false when nothing changes (`restyled` then holds nothing of use). Fits
// rtf::SpanRestyler; one object serves a whole body, remembering the link style of the
// format it last made one for.
class ParagraphLinkRenewal
{
public:
    bool operator()(QStringView text, const std::vector<rtf::Span> &spans, std::vector<rtf::Span> &restyled);

private:
    // `holdsLinks` false says no span has the link style, so none need be looked at.
    bool linkRuns(QStringView text, const std::vector<rtf::Span> &spans, bool holdsLinks,
                  std::vector<rtf::Span> &out);
    bool appendLinked(QStringView text, qsizetype start, qsizetype length, const QTextCharFormat &format,
                      std::vector<rtf::Span> &out);
    const QTextCharFormat &linkStyleFor(const QTextCharFormat &plain);

    bool cached = false;
    QTextCharFormat cachedPlain;
    QTextCharFormat cachedLink;
};

} // namespace bw::links
