#pragma once

#include <QTextCharFormat>

namespace bw::links {

// The blue of every link the program makes.
inline const QColor kLinkColor(0, 0, 255);

// The link twin (`toLink`) or the plain twin of a character format. The link twin is
// an anchor, underlined and blue; the plain twin is no anchor, has no underline and no
// colour of its own, so it shows in the editor's text colour and merges with plain
// text around it. Font, size, bold, italic, strike-out and background are kept. The
// target of a link is set apart from the style.
QTextCharFormat GetLinkTextStyle(const QTextCharFormat &style, bool toLink);

// Whether text in this format is a link.
inline bool isLinkStyle(const QTextCharFormat &style) { return style.isAnchor(); }

} // namespace bw::links
