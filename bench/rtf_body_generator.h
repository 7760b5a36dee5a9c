#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace bw::bench {

// One large entry body written twice: as RTF the way our notes hold it, and as HTML
// with the same text and formatting, so RTF reading can be timed against Qt's own
// HTML import. Deterministic: the same arguments always give the same bytes.
struct GeneratedBody
{
    QByteArray rtf;
    QString html;
    // The pictures the HTML names as "picture0", "picture1" ...: add them to the
    // document as image resources before setHtml, as the RTF carries them inline.
    QList<QByteArray> pictures;
    int words = 0;
};

// About `words` words (150,000 give about 1 MB of RTF) in paragraphs of mixed
// formatting (bold, italic, underline, colours, highlight, font sizes, accented and
// non-Latin letters, links), with a bulleted and a numbered list now and then, a
// table every few hundred paragraphs and a few small pictures.
GeneratedBody generateRtfBody(int words = 150000);

} // namespace bw::bench
