#include "docx_writer/docx_test_package.h"

#include <QXmlStreamReader>

#include <zip.h>

#include <memory>

namespace bw::test {
namespace {

struct ArchiveClose
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct FileClose
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

void collect(const XmlElement &element, const QString &name, QList<const XmlElement *> &found)
{
    for (const XmlElement &child : element.children) {
        if (child.name == name)
            found.append(&child);
        collect(child, name, found);
    }
}

} // namespace

QByteArray ZipEntries::value(const QString &name) const
{
    const qsizetype index = names.indexOf(name);
    return index < 0 ? QByteArray() : data[index];
}

ZipEntries readZip(const QByteArray &zip)
{
    ZipEntries entries;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &error);
    std::unique_ptr<zip_t, ArchiveClose> archive(
        source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr);
    if (!archive) {
        entries.error = QString::fromUtf8(zip_error_strerror(&error));
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        return entries;
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) < 0) {
            entries.error = QString::fromUtf8(zip_strerror(archive.get()));
            return entries;
        }
        std::unique_ptr<zip_file_t, FileClose> file(zip_fopen_index(archive.get(), zip_uint64_t(i), 0));
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        if (!file || zip_fread(file.get(), bytes.data(), stat.size) != zip_int64_t(stat.size)) {
            entries.error = QString::fromUtf8(zip_strerror(archive.get()));
            return entries;
        }
        entries.names.append(QString::fromUtf8(stat.name));
        entries.data.append(bytes);
        entries.methods.append(int(stat.comp_method));
    }
    return entries;
}

QString XmlElement::attribute(const QString &qualifiedName) const
{
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.qualifiedName() == qualifiedName)
            return attribute.value().toString();
    }
    return {};
}

bool XmlElement::hasAttribute(const QString &qualifiedName) const
{
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.qualifiedName() == qualifiedName)
            return true;
    }
    return false;
}

const XmlElement *XmlElement::child(const QString &childName) const
{
    for (const XmlElement &element : children) {
        if (element.name == childName)
            return &element;
    }
    return nullptr;
}

QStringList XmlElement::childNames() const
{
    QStringList result;
    for (const XmlElement &element : children)
        result.append(element.name);
    return result;
}

QList<const XmlElement *> XmlElement::findAll(const QString &elementName) const
{
    QList<const XmlElement *> found;
    collect(*this, elementName, found);
    return found;
}

XmlElement parseXml(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    QList<XmlElement> stack;
    XmlElement root;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            stack.append(XmlElement{reader.qualifiedName().toString(), reader.attributes(), {}, {}});
            break;
        case QXmlStreamReader::Characters:
            if (!stack.isEmpty())
                stack.last().text += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            XmlElement done = stack.takeLast();
            if (stack.isEmpty())
                root = done;
            else
                stack.last().children.append(done);
            break;
        }
        default:
            break;
        }
    }
    if (reader.hasError())
        return XmlElement{QStringLiteral("parse error: ") + reader.errorString(), {}, {}, {}};
    return root;
}

QString textOf(const XmlElement &element)
{
    QString text;
    for (const XmlElement *t : element.findAll(QStringLiteral("w:t")))
        text += t->text;
    return text;
}

} // namespace bw::test
