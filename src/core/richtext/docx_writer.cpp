/*
 * Turns a QTextDocument into DOCX bytes or a file. write has BodyWriter produce document.xml while
 * it shares one Relationships list, the Media store and ListNumbering. The other parts are then
 * generated from what those collected and zipped together. The package-level relationships never
 * change and are built once, and the content types go through a per-thread cache keyed on the
 * picture extensions and the numbering flag.
 */
#include "core/richtext/docx_writer.h"

#include "core/richtext/docx_body_writer.h"
#include "core/richtext/docx_document_properties.h"
#include "core/richtext/docx_media.h"
#include "core/richtext/docx_part_cache.h"
#include "core/richtext/docx_list_numbering.h"
#include "core/richtext/docx_relationships.h"
#include "core/richtext/docx_styles_part.h"
#include "core/richtext/docx_vocabulary.h"
#include "core/richtext/docx_zip_package.h"

#include <QLoggingCategory>
#include <QSaveFile>
#include <QTextDocument>

#include <utility>
#include "core/richtext/docx_xml_writer.h"

namespace bw {

Q_LOGGING_CATEGORY(lcDocxWriter, "branchwise.docx.writer")

namespace {

using docx::Media;
using docx::ListNumbering;
using docx::Relationships;
using docx::ZipPackage;

const QString kDocumentPart = QStringLiteral("word/document.xml");

// The file extensions of the pictures, and whether there is a numbering part.
using ContentTypesInputs = std::pair<QList<QString>, bool>;

QByteArray buildContentTypesXml(const ContentTypesInputs &inputs)
{
    const auto &[extensions, hasNumbering] = inputs;
    QByteArray bytes;
    docx::XmlWriter xml(&bytes);
    docx::startPart(xml);
    xml.writeStartElement(QStringLiteral("Types"));
    xml.writeAttribute(QStringLiteral("xmlns"),
                       QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
    const auto writeDefault = [&xml](const QString &extension, const QString &type) {
        xml.writeEmptyElement(QStringLiteral("Default"));
        xml.writeAttribute(QStringLiteral("Extension"), extension);
        xml.writeAttribute(QStringLiteral("ContentType"), type);
    };
    const auto writeOverride = [&xml](const QString &part, const QString &type) {
        xml.writeEmptyElement(QStringLiteral("Override"));
        xml.writeAttribute(QStringLiteral("PartName"), part);
        xml.writeAttribute(QStringLiteral("ContentType"), type);
    };
    writeDefault(QStringLiteral("rels"),
                 QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
    writeDefault(QStringLiteral("xml"), QStringLiteral("application/xml"));
    // One Default entry per picture extension, so every stored picture gets a content type without
    // needing its own Override.
    for (const QString &extension : extensions)
        writeDefault(extension, Media::contentTypeOf(extension));
    const QString wordprocessing =
        QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");
    // Part names here start with a slash, while relationship targets are relative to the owning
    // part's folder.
    writeOverride(QLatin1Char('/') + kDocumentPart, wordprocessing + QStringLiteral("document.main+xml"));
    writeOverride(QStringLiteral("/word/styles.xml"), wordprocessing + QStringLiteral("styles+xml"));
    // numbering.xml is listed only when the package holds it.
    if (hasNumbering)
        writeOverride(QStringLiteral("/word/numbering.xml"),
                      wordprocessing + QStringLiteral("numbering+xml"));
    writeOverride(QStringLiteral("/docProps/core.xml"),
                  QStringLiteral("application/vnd.openxmlformats-package.core-properties+xml"));
    writeOverride(QStringLiteral("/docProps/app.xml"),
                  QStringLiteral("application/vnd.openxmlformats-officedocument.extended-properties+xml"));
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QByteArray contentTypesXml(const Media &media, bool hasNumbering)
{
    // thread_local gives each thread its own cache, so writes on different threads share no cached
    // state.
    thread_local docx::LastPartCache<ContentTypesInputs> cache;
    const ContentTypesInputs inputs{media.extensions(), hasNumbering};
    return cache.get(inputs, [&inputs] { return buildContentTypesXml(inputs); });
}

QByteArray buildPackageRelationshipsXml()
{
    Relationships relationships;
    // Added in a fixed order, so the package always maps rId1 to document.xml, rId2 to core.xml
    // and rId3 to app.xml.
    relationships.add(QString(docx::kOfficeDocumentRelationship), kDocumentPart);
    relationships.add(QString(docx::kCorePropertiesRelationship), QStringLiteral("docProps/core.xml"));
    relationships.add(QString(docx::kExtendedPropertiesRelationship),
                      QStringLiteral("docProps/app.xml"));
    return relationships.xml();
}

QByteArray packageRelationshipsXml()
{
    // Built on the first call and returned for every later one.
    static const QByteArray xml = buildPackageRelationshipsXml();
    return xml;
}

} // namespace

QByteArray DocxWriter::write(const QTextDocument &document) const
{
    // A default font set on the writer takes precedence over the document's own.
    const QFont defaultFont = m_defaultFont.value_or(document.defaultFont());
    // Styles and numbering take the first ids; pictures and links follow in the
    // order the text meets them.
    Relationships relationships;
    // Added first, so styles.xml is always rId1 in document.xml.rels.
    relationships.add(QString(docx::kStylesRelationship), QStringLiteral("styles.xml"));
    ListNumbering numbering(document.indentWidth());
    // Media gets the same list, so picture ids share one sequence with the body's other ids.
    Media media(relationships);
    const QByteArray body =
        docx::BodyWriter(document, defaultFont, relationships, media, numbering).write();
    if (!numbering.isEmpty()) // registered last, so earlier ids do not depend on it
        relationships.add(QString(docx::kNumberingRelationship), QStringLiteral("numbering.xml"));

    ZipPackage package;
    // [Content_Types].xml first: some readers look for it at the start of the file.
    package.add(QStringLiteral("[Content_Types].xml"), contentTypesXml(media, !numbering.isEmpty()));
    package.add(QStringLiteral("_rels/.rels"), packageRelationshipsXml());
    package.add(kDocumentPart, body);
    package.add(QStringLiteral("word/_rels/document.xml.rels"), relationships.xml());
    package.add(QStringLiteral("word/styles.xml"), docx::stylesXml(defaultFont));
    if (!numbering.isEmpty())
        package.add(QStringLiteral("word/numbering.xml"), numbering.xml());
    // Pictures go in stored rather than deflated.
    for (const Media::File &file : media.files())
        package.add(file.path, file.data, ZipPackage::Compression::Store);
    package.add(QStringLiteral("docProps/core.xml"), docx::corePropertiesXml(document));
    package.add(QStringLiteral("docProps/app.xml"), docx::appPropertiesXml());

    QString error;
    // An empty result means the package failed; the error text is only logged, and callers just
    // see empty bytes.
    QByteArray bytes = package.build(&error);
    if (bytes.isEmpty())
        qCWarning(lcDocxWriter).noquote() << "DOCX package not built:" << error;
    return bytes;
}

bool DocxWriter::writeFile(const QTextDocument &document, const QString &path,
                           QString *errorString) const
{
    const QByteArray bytes = write(document);
    QSaveFile file(path);
    // The checks short-circuit: empty bytes never open the file, and QSaveFile replaces the target
    // only when commit succeeds, so a failed write leaves any existing file as it was.
    const bool written = !bytes.isEmpty() && file.open(QIODevice::WriteOnly) &&
                         file.write(bytes) == bytes.size() && file.commit();
    if (!written && errorString)
        *errorString = bytes.isEmpty() ? QStringLiteral("the DOCX package could not be built")
                                       : file.errorString();
    return written;
}

} // namespace bw
