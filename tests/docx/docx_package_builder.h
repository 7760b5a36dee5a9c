#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace bw::test {

// A zip package built in memory, entry by entry in the order given.
struct ZipEntry
{
    QString name;
    QByteArray data;
    bool stored = false; // no compression
};
QByteArray buildZip(const std::vector<ZipEntry> &entries);

// The namespaces our hand-made parts use: transitional unless told otherwise.
enum class Flavour
{
    Transitional,
    Strict
};

// A .docx whose word/document.xml has `body` inside w:body, plus any extra parts
// (styles, numbering, media ...) and relationships of the document part
// ("<Relationship .../>" elements). The main part is word/document.xml.
struct DocxParts
{
    QString body;
    std::vector<std::pair<QString, QByteArray>> parts; // name, bytes
    QString documentRelationships;
    Flavour flavour = Flavour::Transitional;
};
QByteArray buildDocx(const DocxParts &parts);

// The namespace declarations of a part's root element for the flavour.
QString namespaceDeclarations(Flavour flavour);

} // namespace bw::test
