#include "core/richtext/docx_document_properties.h"

#include "core/richtext/docx_vocabulary.h"

#include <QTextDocument>
#include "core/richtext/docx_xml_writer.h"

namespace bw::docx {

QByteArray corePropertiesXml(const QTextDocument &document)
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
    const QString title = xmlSafe(document.metaInformation(QTextDocument::DocumentTitle));
    if (!title.isEmpty())
        xml.writeTextElement(QStringLiteral("dc:title"), title);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QByteArray appPropertiesXml()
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

} // namespace bw::docx
