#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QString>

class QTextBlock;
class QTextCharFormat;
class QTextDocument;

namespace bw::docx {

class XmlWriter;

class ListNumbering;

// Writes character formats as w:rPr and paragraph formats as w:pPr, their children in
// the order the schema gives (Word refuses a file where they are not). What a format
// leaves unset is taken from the default font, which styles.xml gives the document, so
// only what differs from it is written.
class FormatProperties
{
public:
    FormatProperties(const QTextDocument &document, const QFont &defaultFont, ListNumbering &numbering);

    // Nothing when the format adds nothing to the defaults.
    void writeRunProperties(XmlWriter &xml, int charFormatIndex);
    // True when both formats give the same w:rPr: their text can share one run.
    bool haveSameRunProperties(int charFormatIndex, int otherIndex);
    // Alignment, indents, spacing, line height, shading, page break and list membership
    // of the block, and its paragraph mark's character format.
    void writeParagraphProperties(XmlWriter &xml, const QTextBlock &block);

    // The name of Word's highlight colour that is exactly `color`, else an empty string.
    static QString highlightName(const QColor &color);

private:
    // A character format as the strings its elements take; empty means "not written".
    struct Run
    {
        QString family;
        QString halfPoints;
        bool bold = false;
        bool italic = false;
        bool caps = false;
        bool smallCaps = false;
        bool strike = false;
        QString color;
        QString letterSpacing;
        QString highlight;
        QString underline;
        QString shading;
        QString verticalAlignment;
        bool isEmpty = true;
        QByteArray xml; // the w:rPr element, written once
    };
    const Run &run(int charFormatIndex);
    Run makeRun(const QTextCharFormat &format) const;
    static void writeRun(XmlWriter &xml, const Run &run);
    static void renderRun(XmlWriter &xml, const Run &run);

    const QTextDocument &m_document;
    QFont m_defaultFont;
    ListNumbering &m_numbering;
    QHash<int, Run> m_runs;
    // The document's formats, taken once: the document hands out a copy of all of them
    // on every request, and a body with many links has a format for each.
    QList<QTextFormat> m_formats;
};

} // namespace bw::docx
