#pragma once

#include <QString>

class QTextDocument;

namespace bw::test {

// A document's text with its links marked "[text|target]", paragraphs (table cells
// included) on lines of their own, tabs as "\t". Plain text shows as it is.
QString linkNotation(const QTextDocument &document);

// Whether every link of the document looks like one (blue, underlined) and no plain
// text does (no colour or underline of its own). Empty when so, else what is wrong.
QString linkLookProblems(const QTextDocument &document);

} // namespace bw::test
