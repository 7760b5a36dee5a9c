#pragma once

#include <QString>

class QTextDocument;

namespace bw::test {

// Everything the RTF codec must carry, one line per block, table, cell, run or
// picture, so that two documents compare with a readable difference: text, the
// character formats as they show (family and size fall back to the document's default
// font), the paragraph formats, list membership and list formats, table shapes with
// their merged cells and nested tables, pictures by kind, size and a hash of their
// bytes, and link targets.
QString describeDocument(const QTextDocument &document);

} // namespace bw::test
