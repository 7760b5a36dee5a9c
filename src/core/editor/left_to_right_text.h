#pragma once

#include <QStringView>

class QTextDocument;

namespace bw {

// True when `text` holds a letter written right to left (Hebrew, Arabic, Syriac, ...) or
// a mark that starts right-to-left text.
bool holdsRightToLeftText(QStringView text);

// A paragraph with no direction of its own takes the direction of its first letter, and
// Qt looks for that letter each time it lays the paragraph out or only moves it: on a
// keystroke, that is every paragraph between the edit and Qt's layout checkpoints, some
// thousands of pixels of text in a long body. So a document without right-to-left text
// is told once that it reads left to right, which lays it out exactly as before. The
// first right-to-left text typed or pasted into it hands the choice back to each
// paragraph, for as long as the document lives. (Edits are seen as the document reports
// them to its layout, which every document an editor shows has.)
void readLeftToRightUntilRightToLeftText(QTextDocument &document);

} // namespace bw
