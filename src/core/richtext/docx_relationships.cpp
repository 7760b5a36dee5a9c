/*
 * Hands out relationship ids for one part and writes them out. add removes duplicates by type,
 * target mode and target taken together, and xml writes the collected list in id order as a .rels
 * part.
 */
#include "core/richtext/docx_relationships.h"

#include "core/richtext/docx_vocabulary.h"

#include "core/richtext/docx_xml_writer.h"

namespace bw::docx {

QString Relationships::add(const QString &type, const QString &target, TargetMode mode)
{
    // Mode is part of the key, so the same target added once as Internal and once as External gets
    // two ids.
    const QString key = type + QLatin1Char(' ') + QString::number(int(mode)) +
                        QLatin1Char(' ') + target;
    const auto it = m_ids.constFind(key);
    if (it != m_ids.constEnd())
        return *it;
    // Ids count up from the list's size: the first new target is rId1, a repeat of it returns rId1
    // again, and the next new one is rId2.
    const QString id = QStringLiteral("rId%1").arg(m_relationships.size() + 1);
    m_relationships.append(Relationship{id, type, target, mode});
    m_ids.insert(key, id);
    return id;
}

QByteArray Relationships::xml() const
{
    QByteArray bytes;
    XmlWriter xml(&bytes);
    startPart(xml);
    xml.writeStartElement(QStringLiteral("Relationships"));
    xml.writeAttribute(QStringLiteral("xmlns"),
                       QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"));
    for (const Relationship &relationship : m_relationships) {
        xml.writeEmptyElement(QStringLiteral("Relationship"));
        xml.writeAttribute(QStringLiteral("Id"), relationship.id);
        xml.writeAttribute(QStringLiteral("Type"), relationship.type);
        xml.writeAttribute(QStringLiteral("Target"), xmlSafe(relationship.target));
        if (relationship.mode == TargetMode::External)
            xml.writeAttribute(QStringLiteral("TargetMode"), QStringLiteral("External"));
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace bw::docx
