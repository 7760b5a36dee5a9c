#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>

class QTextBlock;
class QTextCharFormat;
class QTextDocument;

namespace bw {

class RtfDocumentTables;

// Turns character and paragraph formats into RTF control words. A document holds few
// distinct formats and many runs, so each format's words are put together once, by the
// format's index in the document.
class RtfFormatWords
{
public:
    RtfFormatWords(const QTextDocument &document, RtfDocumentTables &tables);

    // "\plain" and every character property: font and size always (a run then looks
    // the same whatever group it lands in), the rest when set.
    const QByteArray &charWords(int formatIndex);
    // Alignment, indents, spacing, line height and shading of a block's
    // paragraph; for list items the indents count the list's indent, as RTF does.
    QByteArray blockWords(const QTextBlock &block);

private:
    QByteArray makeCharWords(const QTextCharFormat &format);

    const QTextDocument &m_document;
    RtfDocumentTables &m_tables;
    QFont m_defaultFont;
    QHash<int, QByteArray> m_charWords;
};

} // namespace bw
