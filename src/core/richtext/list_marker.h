#pragma once

#include <QString>
#include <QTextListFormat>

namespace bw::richtext {

// The marker the editor draws before a list item, as text: "•", "◦" or "▪" for the
// bullet styles; for numbered lists the item's number in the list's style between the
// list's prefix and suffix ("1.", "b)", "(iv)"), the suffix being "." unless the list
// names another, as QTextList numbers items. `number` counts from 1. A list style
// that draws nothing gives an empty marker.
//
// Plain text puts it before the item's text, followed by a tab, the way word processors
// write lists as text.
QString listMarker(const QTextListFormat &format, int number);

// The list style a bullet character stands for, as word processors draw them: white
// bullets and "o" are circles, squares (also the Wingdings square read as text) are
// squares, everything else a disc.
QTextListFormat::Style bulletStyleOf(QChar bullet);

} // namespace bw::richtext
