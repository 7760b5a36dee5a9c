#pragma once

#include <QByteArray>

class QTextDocument;

namespace bw::bench {

// A .docx of the document's paragraphs, runs (bold, italic, underline, colours, sizes,
// links), lists, tables and pictures, for timing the DOCX reader. A stand-in that
// writes only what the generated benchmark body holds; it makes no claim to be a
// faithful writer.
QByteArray docxForBenchmark(const QTextDocument &document);

} // namespace bw::bench
