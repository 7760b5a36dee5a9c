#pragma once

#include "core/richtext/docx_format_properties.h"

#include <QByteArray>
#include <QFont>
#include <QTextFrame>
#include "core/richtext/docx_xml_writer.h"

class QTextBlock;
class QTextDocument;
class QTextFragment;
class QTextImageFormat;
class QTextTable;

namespace bw::docx {

class Media;
class ListNumbering;
class Relationships;

// document.xml: the document's blocks, tables and pictures as w:p, w:tbl and
// w:drawing, registering the lists, pictures and links it meets with the parts that
// list them.
class BodyWriter
{
public:
    BodyWriter(const QTextDocument &document, const QFont &defaultFont,
               Relationships &relationships, Media &media, ListNumbering &numbering);

    QByteArray write();

private:
    // Returns whether the last item written was a paragraph.
    bool writeItems(QTextFrame::iterator it);
    void writeParagraph(const QTextBlock &block);
    void writeFragments(const QTextBlock &block);
    void openLink(const QString &target);
    void writeTextRun(QStringView text, int charFormatIndex);
    void writeTextWithBreaks(QStringView text);
    void writeText(QStringView text);
    void writePicture(const QTextImageFormat &format);
    void writeTable(const QTextTable &table);
    void writeSectionProperties();

    const QTextDocument &m_document;
    Relationships &m_relationships;
    Media &m_media;
    FormatProperties m_formats;
    QByteArray m_bytes;
    XmlWriter m_xml;
    // wp:docPr ids must be unique in the document.
    int m_drawingCount = 0;
};

} // namespace bw::docx
