#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamAttributes>

#include <functional>

class QTextDocument;

namespace bw::test {

// A zip package opened with libzip: its entries' names in the order they are stored,
// and their inflated bytes.
struct ZipEntries
{
    QStringList names;
    QList<QByteArray> data;
    QList<int> methods; // how each is stored: ZIP_CM_STORE, ZIP_CM_DEFLATE
    QString error; // set when the bytes are not a readable zip

    bool contains(const QString &name) const { return names.contains(name); }
    QByteArray value(const QString &name) const;
};
ZipEntries readZip(const QByteArray &zip);

// An XML element with what the tests look at: its qualified name, attributes, child
// elements and the text directly inside it.
struct XmlElement
{
    QString name;
    QXmlStreamAttributes attributes;
    QList<XmlElement> children;
    QString text;

    QString attribute(const QString &qualifiedName) const;
    bool hasAttribute(const QString &qualifiedName) const;
    const XmlElement *child(const QString &childName) const;
    QStringList childNames() const;
    // Every element below this one (not itself) named `elementName`, in document order.
    QList<const XmlElement *> findAll(const QString &elementName) const;
};

// The document element, or an element named "parse error: <message>" when the bytes
// are not well-formed XML.
XmlElement parseXml(const QByteArray &xml);

// The text of every w:t below `element`, joined.
QString textOf(const XmlElement &element);

} // namespace bw::test
