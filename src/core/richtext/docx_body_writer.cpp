#include "core/richtext/docx_body_writer.h"

#include "core/richtext/docx_media.h"
#include "core/richtext/docx_relationships.h"
#include "core/richtext/docx_table_properties.h"
#include "core/richtext/docx_vocabulary.h"
#include "core/richtext/rich_text_properties.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

namespace bw::docx {
namespace {

// Letter with one-inch margins, the page the table widths are reckoned for.
constexpr int kPageWidthTwips = 12240;
constexpr int kPageHeightTwips = 15840;
constexpr int kPageMarginTwips = 1440;
constexpr int kHeaderDistanceTwips = 720;

// Word declares a file damaged when a relationship's target is not a valid URI: a
// space or a letter beyond ASCII is percent-encoded, and a target that is already
// valid is kept as it is.
QString relationshipTarget(const QString &target)
{
    const bool isValidUri = std::all_of(target.cbegin(), target.cend(), [](QChar ch) {
        return ch.unicode() > 0x20 && ch.unicode() < 0x7F &&
               !QStringView(u"\"<>\\^`{|}").contains(ch);
    });
    if (isValidUri)
        return target;
    return QString::fromLatin1(QUrl(target, QUrl::TolerantMode).toEncoded());
}

// Below every character a run treats specially (controls, tabs and breaks, the
// no-break hyphen, line separators, surrogates, pictures' placeholders).
bool isPlainTextCharacter(QChar ch)
{
    return ch.unicode() >= 0x20 && ch.unicode() < 0x2011;
}

bool needsPreservedSpace(QStringView text)
{
    return !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
}

// Below the first row of a merged area, the columns after its first are covered.
bool isCoveredByMerge(const QTextTableCell &cell, int column)
{
    return cell.column() != column;
}

} // namespace

BodyWriter::BodyWriter(const QTextDocument &document, const QFont &defaultFont,
                       Relationships &relationships, Media &media, ListNumbering &numbering)
    : m_document(document), m_relationships(relationships), m_media(media),
      m_formats(document, defaultFont, numbering), m_xml(&m_bytes)
{
}

QByteArray BodyWriter::write()
{
    startPart(m_xml);
    m_xml.writeStartElement(QStringLiteral("w:document"));
    m_xml.writeAttribute(QStringLiteral("xmlns:w"), QString(kWordNamespace));
    m_xml.writeAttribute(QStringLiteral("xmlns:r"), QString(kRelationshipNamespace));
    m_xml.writeAttribute(QStringLiteral("xmlns:wp"), QString(kDrawingNamespace));
    m_xml.writeAttribute(QStringLiteral("xmlns:a"), QString(kDrawingMainNamespace));
    m_xml.writeAttribute(QStringLiteral("xmlns:pic"), QString(kPictureNamespace));
    m_xml.writeStartElement(QStringLiteral("w:body"));
    writeItems(m_document.rootFrame()->begin());
    writeSectionProperties();
    m_xml.writeEndElement(); // w:body
    m_xml.writeEndElement(); // w:document
    m_xml.writeEndDocument();
    return std::move(m_bytes);
}

bool BodyWriter::writeItems(QTextFrame::iterator it)
{
    bool endsWithParagraph = false;
    for (; !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            if (const auto *table = qobject_cast<const QTextTable *>(frame)) {
                writeTable(*table);
                endsWithParagraph = false;
            } else { // other frames are only boxes around text: their text is kept
                endsWithParagraph = writeItems(frame->begin()) || endsWithParagraph;
            }
        } else {
            writeParagraph(it.currentBlock());
            endsWithParagraph = true;
        }
    }
    return endsWithParagraph;
}

void BodyWriter::writeParagraph(const QTextBlock &block)
{
    m_xml.writeStartElement(QStringLiteral("w:p"));
    m_formats.writeParagraphProperties(m_xml, block);
    writeFragments(block);
    m_xml.writeEndElement();
}

// Neighbouring fragments whose formats differ only in what DOCX does not carry become
// one run: the reader gives them back as one fragment, and the next write must give
// the same bytes.
void BodyWriter::writeFragments(const QTextBlock &block)
{
    // The text is taken from the block once; runs are pieces of it. Positions are
    // counted from the block's, since asking a fragment for its own walks the
    // document's fragment tree.
    const QString blockText = block.text();
    QString openTarget;
    qsizetype pendingStart = 0;
    qsizetype pendingEnd = 0;
    int pendingFormat = -1;
    const auto flushText = [&] {
        if (pendingFormat >= 0)
            writeTextRun(QStringView(blockText).sliced(pendingStart, pendingEnd - pendingStart), pendingFormat);
        pendingFormat = -1;
    };
    qsizetype at = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const qsizetype start = at;
        at += fragment.length();
        const QTextCharFormat format = fragment.charFormat();
        const QString target = format.isAnchor() ? format.anchorHref() : QString();
        if (target != openTarget) {
            flushText();
            if (!openTarget.isEmpty())
                m_xml.writeEndElement(); // w:hyperlink
            if (!target.isEmpty())
                openLink(target);
            openTarget = target;
        }
        if (format.isImageFormat()) {
            flushText();
            // Each picture is one object replacement character.
            for (const QChar ch : QStringView(blockText).sliced(start, at - start)) {
                if (ch == QChar::ObjectReplacementCharacter)
                    writePicture(format.toImageFormat());
            }
            continue;
        }
        if (pendingFormat >= 0 &&
            !m_formats.haveSameRunProperties(pendingFormat, fragment.charFormatIndex()))
            flushText();
        if (pendingFormat < 0) {
            pendingFormat = fragment.charFormatIndex();
            pendingStart = start;
        }
        pendingEnd = at;
    }
    flushText();
    if (!openTarget.isEmpty())
        m_xml.writeEndElement();
}

// A target starting with '#' is a place in the document itself.
void BodyWriter::openLink(const QString &target)
{
    m_xml.writeStartElement(QStringLiteral("w:hyperlink"));
    if (target.startsWith(QLatin1Char('#'))) {
        m_xml.writeAttribute(QStringLiteral("w:anchor"), xmlSafe(target.mid(1)));
    } else {
        m_xml.writeAttribute(QStringLiteral("r:id"),
                             m_relationships.add(QString(kHyperlinkRelationship),
                                                 relationshipTarget(richtext::targetForOtherPrograms(target)),
                                                 Relationships::TargetMode::External));
    }
    m_xml.writeAttribute(QStringLiteral("w:history"), QStringLiteral("1"));
}

void BodyWriter::writeTextRun(QStringView text, int charFormatIndex)
{
    // Most runs hold nothing but letters, digits, spaces and punctuation: one look at
    // them, and they are written as one piece.
    const bool plain = std::all_of(text.begin(), text.end(), isPlainTextCharacter);
    // Otherwise the characters XML cannot carry and pictures' placeholders are dropped.
    QString cleaned;
    if (!plain && (!isCleanXmlText(text) || text.contains(QChar::ObjectReplacementCharacter))) {
        cleaned = xmlSafe(text.toString());
        cleaned.remove(QChar::ObjectReplacementCharacter);
        text = cleaned;
    }
    if (text.isEmpty())
        return;
    m_xml.writeStartElement(QStringLiteral("w:r"));
    m_formats.writeRunProperties(m_xml, charFormatIndex);
    if (plain)
        writeText(text);
    else
        writeTextWithBreaks(text);
    m_xml.writeEndElement();
}

// Tabs, line breaks and no-break hyphens are elements of their own between the pieces
// of text.
void BodyWriter::writeTextWithBreaks(QStringView text)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        const bool isTab = ch == QLatin1Char('\t');
        const bool isBreak = ch == QChar::LineSeparator || ch == QLatin1Char('\n') ||
                             ch == QLatin1Char('\r');
        const bool isNoBreakHyphen = ch == QChar(0x2011);
        if (!isTab && !isBreak && !isNoBreakHyphen)
            continue;
        writeText(text.sliced(start, i - start));
        if (isTab)
            m_xml.writeEmptyElement(QStringLiteral("w:tab"));
        else if (isBreak)
            m_xml.writeEmptyElement(QStringLiteral("w:br"));
        else
            m_xml.writeEmptyElement(QStringLiteral("w:noBreakHyphen"));
        start = i + 1;
    }
    writeText(text.sliced(start));
}

void BodyWriter::writeText(QStringView text)
{
    if (text.isEmpty())
        return;
    m_xml.writeStartElement(QStringLiteral("w:t"));
    if (needsPreservedSpace(text))
        m_xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    m_xml.writeCharacters(text);
    m_xml.writeEndElement();
}

// An inline picture, as Word writes one: the drawing's frame, then the picture
// pointing at its file in word/media/ through the part's relationships.
void BodyWriter::writePicture(const QTextImageFormat &format)
{
    const std::optional<Media::Placement> placement = m_media.add(m_document, format);
    if (!placement)
        return;
    const int id = ++m_drawingCount;
    const QString cx = QString::number(qMax(1LL, qRound64(placement->displaySize.width() * kEmuPerPixel)));
    const QString cy = QString::number(qMax(1LL, qRound64(placement->displaySize.height() * kEmuPerPixel)));
    const QString zero = QStringLiteral("0");
    XmlWriter &xml = m_xml;

    xml.writeStartElement(QStringLiteral("w:r"));
    xml.writeStartElement(QStringLiteral("w:drawing"));
    xml.writeStartElement(QStringLiteral("wp:inline"));
    for (const char *distance : {"distT", "distB", "distL", "distR"})
        xml.writeAttribute(QString::fromLatin1(distance), zero);
    xml.writeEmptyElement(QStringLiteral("wp:extent"));
    xml.writeAttribute(QStringLiteral("cx"), cx);
    xml.writeAttribute(QStringLiteral("cy"), cy);
    xml.writeEmptyElement(QStringLiteral("wp:effectExtent"));
    for (const char *side : {"l", "t", "r", "b"})
        xml.writeAttribute(QString::fromLatin1(side), zero);
    xml.writeEmptyElement(QStringLiteral("wp:docPr"));
    xml.writeAttribute(QStringLiteral("id"), QString::number(id));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Picture %1").arg(id));
    xml.writeStartElement(QStringLiteral("wp:cNvGraphicFramePr"));
    xml.writeEmptyElement(QStringLiteral("a:graphicFrameLocks"));
    xml.writeAttribute(QStringLiteral("noChangeAspect"), QStringLiteral("1"));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("a:graphic"));
    xml.writeStartElement(QStringLiteral("a:graphicData"));
    xml.writeAttribute(QStringLiteral("uri"), QString(kPictureNamespace));
    xml.writeStartElement(QStringLiteral("pic:pic"));
    xml.writeStartElement(QStringLiteral("pic:nvPicPr"));
    xml.writeEmptyElement(QStringLiteral("pic:cNvPr"));
    xml.writeAttribute(QStringLiteral("id"), QString::number(id));
    xml.writeAttribute(QStringLiteral("name"), placement->fileName);
    xml.writeEmptyElement(QStringLiteral("pic:cNvPicPr"));
    xml.writeEndElement(); // pic:nvPicPr
    xml.writeStartElement(QStringLiteral("pic:blipFill"));
    xml.writeEmptyElement(QStringLiteral("a:blip"));
    xml.writeAttribute(QStringLiteral("r:embed"), placement->relationshipId);
    xml.writeStartElement(QStringLiteral("a:stretch"));
    xml.writeEmptyElement(QStringLiteral("a:fillRect"));
    xml.writeEndElement(); // a:stretch
    xml.writeEndElement(); // pic:blipFill
    xml.writeStartElement(QStringLiteral("pic:spPr"));
    xml.writeStartElement(QStringLiteral("a:xfrm"));
    xml.writeEmptyElement(QStringLiteral("a:off"));
    xml.writeAttribute(QStringLiteral("x"), zero);
    xml.writeAttribute(QStringLiteral("y"), zero);
    xml.writeEmptyElement(QStringLiteral("a:ext"));
    xml.writeAttribute(QStringLiteral("cx"), cx);
    xml.writeAttribute(QStringLiteral("cy"), cy);
    xml.writeEndElement(); // a:xfrm
    xml.writeStartElement(QStringLiteral("a:prstGeom"));
    xml.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
    xml.writeEmptyElement(QStringLiteral("a:avLst"));
    xml.writeEndElement(); // a:prstGeom
    xml.writeEndElement(); // pic:spPr
    xml.writeEndElement(); // pic:pic
    xml.writeEndElement(); // a:graphicData
    xml.writeEndElement(); // a:graphic
    xml.writeEndElement(); // wp:inline
    xml.writeEndElement(); // w:drawing
    xml.writeEndElement(); // w:r
}

// Merged cells: the first row of a merged area has one w:tc spanning its columns
// (w:gridSpan) and starting the merge downwards (w:vMerge restart); each row below has
// one as wide that continues it. Every w:tc ends with a paragraph, even one whose
// content ends with a nested table.
void BodyWriter::writeTable(const QTextTable &table)
{
    const TableProperties properties(table);
    m_xml.writeStartElement(QStringLiteral("w:tbl"));
    properties.writeTableProperties(m_xml);
    properties.writeGrid(m_xml);
    for (int row = 0; row < table.rows(); ++row) {
        m_xml.writeStartElement(QStringLiteral("w:tr"));
        properties.writeRowProperties(m_xml, row);
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (!cell.isValid() || isCoveredByMerge(cell, column))
                continue;
            m_xml.writeStartElement(QStringLiteral("w:tc"));
            properties.writeCellProperties(m_xml, cell, row);
            const bool endsWithParagraph = cell.row() == row && writeItems(cell.begin());
            if (!endsWithParagraph)
                m_xml.writeEmptyElement(QStringLiteral("w:p"));
            m_xml.writeEndElement(); // w:tc
        }
        m_xml.writeEndElement(); // w:tr
    }
    m_xml.writeEndElement(); // w:tbl
}

void BodyWriter::writeSectionProperties()
{
    m_xml.writeStartElement(QStringLiteral("w:sectPr"));
    m_xml.writeEmptyElement(QStringLiteral("w:pgSz"));
    m_xml.writeAttribute(QStringLiteral("w:w"), QString::number(kPageWidthTwips));
    m_xml.writeAttribute(QStringLiteral("w:h"), QString::number(kPageHeightTwips));
    m_xml.writeEmptyElement(QStringLiteral("w:pgMar"));
    const QString margin = QString::number(kPageMarginTwips);
    const QString distance = QString::number(kHeaderDistanceTwips);
    m_xml.writeAttribute(QStringLiteral("w:top"), margin);
    m_xml.writeAttribute(QStringLiteral("w:right"), margin);
    m_xml.writeAttribute(QStringLiteral("w:bottom"), margin);
    m_xml.writeAttribute(QStringLiteral("w:left"), margin);
    m_xml.writeAttribute(QStringLiteral("w:header"), distance);
    m_xml.writeAttribute(QStringLiteral("w:footer"), distance);
    m_xml.writeAttribute(QStringLiteral("w:gutter"), QStringLiteral("0"));
    m_xml.writeEndElement();
}

} // namespace bw::docx
