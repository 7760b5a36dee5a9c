/*
 * Builds the two docProps parts of a DOCX package: the core part, which carries the document's
 * title, and the extended part, which names the writing program. The core part is looked up in a
 * thread-local LastPartCache keyed by the title, so it is rebuilt only when that cache has no
 * bytes for the title. The extended part never changes, so it is built once and handed out on
 * every call.
 */
#include "core/richtext/docx_document_properties.h"

#include "core/richtext/docx_part_cache.h"
#include "core/richtext/docx_vocabulary.h"

#include <QTextDocument>
#include "core/richtext/docx_xml_writer.h"

namespace bw::docx {

namespace {

// An empty title leaves out dc:title, so the part holds only the root element and its namespace
// declarations.
QByteArray buildCorePropertiesXml(const QString &title)
{
    QByteArray bytes;
    XmlWriter xml(&bytes);
    startPart(xml);
    xml.writeStartElement(QStringLiteral("cp:coreProperties"));
    xml.writeAttribute(QStringLiteral("xmlns:cp"),
                       QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties"));
    xml.writeAttribute(QStringLiteral("xmlns:dc"), QStringLiteral("http://purl.org/dc/elements/1.1/"));
    xml.writeAttribute(QStringLiteral("xmlns:dcterms"), QStringLiteral("http://purl.org/dc/terms/"));
    xml.writeAttribute(QStringLiteral("xmlns:dcmitype"), QStringLiteral("http://purl.org/dc/dcmitype/"));
    xml.writeAttribute(QStringLiteral("xmlns:xsi"),
                       QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    if (!title.isEmpty())
        xml.writeTextElement(QStringLiteral("dc:title"), title);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QByteArray buildAppPropertiesXml()
{
    QByteArray bytes;
    XmlWriter xml(&bytes);
    startPart(xml);
    xml.writeStartElement(QStringLiteral("Properties"));
    xml.writeAttribute(
        QStringLiteral("xmlns"),
        QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"));
    xml.writeAttribute(QStringLiteral("xmlns:vt"),
                       QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes"));
    xml.writeTextElement(QStringLiteral("Application"), QStringLiteral("Branchwise"));
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace

QByteArray corePropertiesXml(const QTextDocument &document)
{
    thread_local LastPartCache<QString> cache;
    // The key is the title after xmlSafe, which is also the string written into dc:title, so
    // cached bytes and freshly built bytes agree.
    const QString title = xmlSafe(document.metaInformation(QTextDocument::DocumentTitle));
    return cache.get(title, [&title] { return buildCorePropertiesXml(title); });
}

QByteArray appPropertiesXml()
{
    // Built on the first call; a function-local static is initialised exactly once, even with
    // concurrent callers.
    static const QByteArray xml = buildAppPropertiesXml();
    return xml;
}

} // namespace bw::docx
