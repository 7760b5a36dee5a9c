/*
 * Builds a small DOCX package in memory from a QTextDocument. Builder walks the root frame: blocks
 * become paragraphs, tables become w:tbl elements with recursion into their cells, fragments
 * become runs, and pictures become media parts. While walking, it accumulates body XML,
 * relationship entries, list formats and picture bytes in its fields. package() then assembles
 * fixed parts, the numbering part and the media into a ZIP through libzip. Because the state only
 * accumulates, each Builder serves a single build, and docxForBenchmark makes a new one per call.
 */
#include "docx_bench_package.h"

#include "core/richtext/rich_text_properties.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace bw::bench {
namespace {

constexpr const char *kNamespaces =
    R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
    R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" )"
    R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
    R"(xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture")";
constexpr const char *kRelationshipBase =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// toHtmlEscaped replaces <, >, & and ", which makes the text usable both as element content and
// inside the quoted Target attribute.
QString escaped(QStringView text)
{
    return text.toString().toHtmlEscaped();
}

QString hex(const QColor &color)
{
    // QColor::name() gives "#rrggbb"; dropping the '#' and uppercasing turns pure red into
    // "FF0000".
    return color.name().mid(1).toUpper();
}

class Builder
{
public:
    QByteArray build(const QTextDocument &document)
    {
        writeFrame(document.rootFrame());
        return package();
    }

private:
    void writeFrame(QTextFrame *frame)
    {
        // Only tables and valid blocks are written; any other child frame matches neither test and
        // is skipped with its content.
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (auto *table = qobject_cast<QTextTable *>(it.currentFrame()))
                writeTable(table);
            else if (it.currentBlock().isValid())
                writeBlock(it.currentBlock());
        }
    }

    void writeTable(QTextTable *table)
    {
        m_body += "<w:tbl><w:tblGrid>";
        // Every column gets the same fixed grid width, whatever the table's own column widths are.
        for (int c = 0; c < table->columns(); ++c)
            m_body += "<w:gridCol w:w=\"1440\"/>";
        m_body += "</w:tblGrid>";
        for (int r = 0; r < table->rows(); ++r) {
            m_body += "<w:tr>";
            // c advances by the cell's column span, so a merged cell is written once per row. A
            // cell whose row() is above r is covered by a vertical merge from above: it gets a
            // plain vMerge and no content. For example, a cell spanning rows 0 and 1 writes
            // "restart" and its blocks in row 0, and an empty continuation in row 1.
            for (int c = 0; c < table->columns();) {
                const QTextTableCell cell = table->cellAt(r, c);
                QString properties;
                if (cell.columnSpan() > 1)
                    properties += QStringLiteral("<w:gridSpan w:val=\"%1\"/>").arg(cell.columnSpan());
                if (cell.rowSpan() > 1)
                    properties += cell.row() == r ? "<w:vMerge w:val=\"restart\"/>" : "<w:vMerge/>";
                m_body += "<w:tc><w:tcPr>" + properties + "</w:tcPr>";
                if (cell.row() == r) {
                    for (auto it = cell.begin(); !it.atEnd(); ++it) {
                        if (auto *inner = qobject_cast<QTextTable *>(it.currentFrame()))
                            writeTable(inner);
                        else
                            writeBlock(it.currentBlock());
                    }
                }
                // The closing empty paragraph guarantees each w:tc holds at least one paragraph,
                // including covered cells that write no content.
                m_body += "<w:p/></w:tc>";
                // std::max keeps the loop advancing even if a span reports zero.
                c += std::max(1, cell.columnSpan());
            }
            m_body += "</w:tr>";
        }
        m_body += "</w:tbl>";
    }

    void writeBlock(const QTextBlock &block)
    {
        m_body += "<w:p><w:pPr>";
        if (QTextList *list = block.textList()) {
            // operator[] inserts 0 for a list seen for the first time. The id is then the map's
            // size, so lists are numbered 1, 2 and so on in order of first use, and format id−1 in
            // m_listStyles belongs to numId id. Every item is written at level 0.
            int &id = m_lists[list];
            if (id == 0) {
                id = int(m_lists.size());
                m_listStyles.append(list->format());
            }
            m_body += QStringLiteral("<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"%1\"/></w:numPr>").arg(id);
        }
        m_body += "</w:pPr>";
        for (auto it = block.begin(); !it.atEnd(); ++it)
            writeFragment(it.fragment());
        m_body += "</w:p>";
    }

    void writeFragment(const QTextFragment &fragment)
    {
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat()) {
            writePicture(format.toImageFormat());
            return;
        }
        if (format.isAnchor()) {
            // Each linked fragment gets its own relationship: ++m_links makes the id first, and
            // the w:hyperlink that follows reuses it. Two adjacent fragments with the same link
            // therefore produce two relationships.
            m_relationships += QStringLiteral("<Relationship Id=\"rL%1\" Type=\"%2hyperlink\" Target=\"%3\" "
                                              "TargetMode=\"External\"/>")
                                   .arg(++m_links)
                                   .arg(kRelationshipBase, escaped(format.anchorHref()));
            m_body += QStringLiteral("<w:hyperlink r:id=\"rL%1\">").arg(m_links);
        }
        m_body += "<w:r><w:rPr>";
        if (format.fontWeight() >= QFont::Bold)
            m_body += "<w:b/>";
        if (format.fontItalic())
            m_body += "<w:i/>";
        if (format.fontUnderline())
            m_body += "<w:u w:val=\"single\"/>";
        // hasProperty is true only for values set on the fragment itself, so inherited defaults
        // produce no colour, size or shading element.
        if (format.hasProperty(QTextFormat::ForegroundBrush))
            m_body += "<w:color w:val=\"" + hex(format.foreground().color()) + "\"/>";
        if (format.hasProperty(QTextFormat::FontPointSize))
            m_body += QStringLiteral("<w:sz w:val=\"%1\"/>").arg(qRound(format.fontPointSize() * 2));
        if (format.hasProperty(QTextFormat::BackgroundBrush))
            m_body += "<w:shd w:val=\"clear\" w:fill=\"" + hex(format.background().color()) + "\"/>";
        m_body += "</w:rPr><w:t xml:space=\"preserve\">";
        QString text = escaped(fragment.text());
        // Escaping comes before these replacements, so the inserted tags stay unescaped. Each tab
        // or line separator closes the current w:t, adds a w:tab or w:br, and opens a new w:t.
        text.replace(u'\t', QStringLiteral("</w:t><w:tab/><w:t xml:space=\"preserve\">"));
        text.replace(QChar::LineSeparator, QStringLiteral("</w:t><w:br/><w:t xml:space=\"preserve\">"));
        m_body += text + "</w:t></w:r>";
        if (format.isAnchor())
            m_body += "</w:hyperlink>";
    }

    void writePicture(const QTextImageFormat &format)
    {
        const richtext::Picture picture = richtext::pictureFromFormat(format);
        // Pictures are numbered by count: the first is media/image1.png with relationship rP1, and
        // the same count is used in the blip's r:embed.
        const QString name = QStringLiteral("media/image%1.png").arg(m_media.size() + 1);
        m_media.append({name, picture.data});
        m_relationships += QStringLiteral("<Relationship Id=\"rP%1\" Type=\"%2image\" Target=\"%3\"/>")
                               .arg(m_media.size())
                               .arg(kRelationshipBase, name);
        m_body += QStringLiteral("<w:r><w:drawing><wp:inline><wp:extent cx=\"%1\" cy=\"%2\"/>"
                                 "<a:graphic><a:graphicData><pic:pic><pic:blipFill>"
                                 "<a:blip r:embed=\"rP%3\"/></pic:blipFill></pic:pic></a:graphicData>"
                                 "</a:graphic></wp:inline></w:drawing></w:r>")
                      .arg(qRound(format.width() * 9525))
                      .arg(qRound(format.height() * 9525))
                      .arg(m_media.size());
    }

    QByteArray numbering() const
    {
        QString xml = QStringLiteral("<?xml version=\"1.0\"?><w:numbering %1>").arg(kNamespaces);
        // One abstractNum and one num per distinct list, both numbered i+1 to match the numId that
        // writeBlock wrote. Disc, circle and square are bullets; every other style becomes a
        // decimal "%1.".
        for (qsizetype i = 0; i < m_listStyles.size(); ++i) {
            const bool bullet = m_listStyles[i].style() == QTextListFormat::ListDisc ||
                                m_listStyles[i].style() == QTextListFormat::ListCircle ||
                                m_listStyles[i].style() == QTextListFormat::ListSquare;
            xml += QStringLiteral("<w:abstractNum w:abstractNumId=\"%1\"><w:lvl w:ilvl=\"0\">"
                                  "<w:numFmt w:val=\"%2\"/><w:lvlText w:val=\"%3\"/></w:lvl></w:abstractNum>")
                       .arg(i + 1)
                       .arg(bullet ? "bullet" : "decimal", bullet ? QStringLiteral("•") : QStringLiteral("%1."));
        }
        for (qsizetype i = 0; i < m_listStyles.size(); ++i)
            xml += QStringLiteral("<w:num w:numId=\"%1\"><w:abstractNumId w:val=\"%1\"/></w:num>").arg(i + 1);
        // Written even when there are no lists, because the document's relationships always point
        // to numbering.xml.
        return (xml + "</w:numbering>").toUtf8();
    }

    QByteArray package() const
    {
        struct Entry
        {
            QString name;
            QByteArray data;
        };
        std::vector<Entry> entries;
        // Content types are declared only as defaults by extension (rels, xml and png), with no
        // per-part overrides.
        entries.push_back({"[Content_Types].xml",
                        "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                        "<Default Extension=\"png\" ContentType=\"image/png\"/></Types>"});
        entries.push_back({"_rels/.rels", QStringLiteral("<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                                      "<Relationship Id=\"rId1\" Type=\"%1officeDocument\" Target=\"word/document.xml\"/></Relationships>")
                                           .arg(kRelationshipBase)
                                           .toUtf8()});
        entries.push_back({"word/_rels/document.xml.rels",
                        QStringLiteral("<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                       "<Relationship Id=\"rN\" Type=\"%1numbering\" Target=\"numbering.xml\"/>%2</Relationships>")
                            .arg(kRelationshipBase, m_relationships)
                            .toUtf8()});
        entries.push_back({"word/document.xml",
                        QStringLiteral("<?xml version=\"1.0\"?><w:document %1><w:body>%2</w:body></w:document>")
                            .arg(kNamespaces, m_body)
                            .toUtf8()});
        entries.push_back({"word/numbering.xml", numbering()});
        for (const auto &[name, data] : m_media)
            entries.push_back({"word/" + name, data});

        // zip_source_keep adds a reference, so the buffer outlives zip_close, which releases the
        // archive's source; the written bytes are read from it afterwards.
        zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, nullptr);
        zip_source_keep(buffer);
        zip_t *archive = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
        for (const Entry &entry : entries) {
            // libzip frees the data with free() because the last argument is 1, so each part gets
            // a malloc'd copy. The size is at least 1 so that empty parts never call malloc(0).
            void *copy = std::malloc(size_t(std::max<qsizetype>(entry.data.size(), 1)));
            std::memcpy(copy, entry.data.constData(), size_t(entry.data.size()));
            zip_source_t *source = zip_source_buffer(archive, copy, zip_uint64_t(entry.data.size()), 1);
            zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_OVERWRITE);
        }
        // The archive's bytes are written into the buffer source only here, at close.
        zip_close(archive);
        QByteArray bytes;
        zip_stat_t stat;
        if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
            bytes.resize(qsizetype(stat.size));
            // The buffer is sized from the stat first, then cut to what was actually read; a −1
            // read error clamps to empty. If stat or open fails, the result is an empty array.
            bytes.resize(qsizetype(std::max<zip_int64_t>(0, zip_source_read(buffer, bytes.data(), stat.size))));
            zip_source_close(buffer);
        }
        // Drops the extra reference taken by zip_source_keep.
        zip_source_free(buffer);
        return bytes;
    }

    // Concatenated w:p and w:tbl XML that becomes the content of w:body.
    QString m_body;
    // Link and picture Relationship elements, added to the document's relationships part after the
    // numbering entry.
    QString m_relationships;
    // Maps each list to its numId, starting at 1; 0 means not yet seen.
    QHash<const QTextList *, int> m_lists;
    QList<QTextListFormat> m_listStyles;
    // Each picture's part name under word/ together with its bytes, in order of appearance.
    QList<std::pair<QString, QByteArray>> m_media;
    int m_links = 0;
};

} // namespace

QByteArray docxForBenchmark(const QTextDocument &document)
{
    // A fresh Builder per call, since its fields only ever grow.
    return Builder().build(document);
}

} // namespace bw::bench
