/*
 * Builds .docx packages as zip bytes in memory for the reader tests. buildDocx puts together the
 * four parts a minimal package needs: content types, package relationships pointing at
 * word/document.xml, the document part's relationships, and the document itself. It then appends
 * the caller's extra parts and hands the whole list to buildZip. buildZip writes the entries
 * through libzip into a growable buffer source and reads the finished archive back out. Failures
 * are reported with ADD_FAILURE and return an empty array, so the calling test goes on and fails
 * at its own checks.
 */
#include "docx_package_builder.h"

#include <zip.h>

#include <gtest/gtest.h>

#include <memory>

namespace bw::test {
namespace {

// Used only before zip_close succeeds. zip_discard frees the archive without writing it, so an
// early return leaves the buffer unwritten.
struct ArchiveDeleter
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
// Drops a reference to the buffer source. Because of zip_source_keep, the archive's own reference
// and this one must both be released before the buffer is freed.
struct SourceDeleter
{
    void operator()(zip_source_t *source) const { zip_source_free(source); }
};

// Reads a whole source: stat gives the size, the array is sized to it, then trimmed to what read
// returned. If stat or open fails, the result is empty.
QByteArray contentsOf(zip_source_t *source)
{
    QByteArray bytes;
    zip_stat_t stat;
    if (zip_source_stat(source, &stat) != 0 || zip_source_open(source) != 0)
        return bytes;
    bytes.resize(qsizetype(stat.size));
    const zip_int64_t got = zip_source_read(source, bytes.data(), stat.size);
    zip_source_close(source);
    // A short read trims the array, e.g. 100 expected and 80 read leaves 80 bytes. A negative
    // result leaves none.
    bytes.resize(got < 0 ? 0 : qsizetype(got));
    return bytes;
}

} // namespace

QByteArray buildZip(const std::vector<ZipEntry> &entries)
{
    zip_error_t error;
    zip_error_init(&error);
    // Starts as an empty buffer with no initial data; zip_close later fills it with the archive
    // bytes.
    std::unique_ptr<zip_source_t, SourceDeleter> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    zip_error_fini(&error);
    // Kept alive past zip_close, which writes the archive into it.
    zip_source_keep(buffer.get());
    std::unique_ptr<zip_t, ArchiveDeleter> archive(
        zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr));
    if (!archive) {
        ADD_FAILURE() << "cannot create a zip in memory";
        return {};
    }
    for (const ZipEntry &entry : entries) {
        // libzip copies nothing until it writes, so each entry's bytes are duplicated.
        const QByteArray name = entry.name.toUtf8();
        // At least one byte is allocated, so an empty entry still gets a real pointer. The final 1
        // passed to zip_source_buffer makes libzip free the copy along with the source.
        void *copy = malloc(size_t(std::max<qsizetype>(entry.data.size(), 1)));
        memcpy(copy, entry.data.constData(), size_t(entry.data.size()));
        zip_source_t *source = zip_source_buffer(archive.get(), copy, zip_uint64_t(entry.data.size()), 1);
        // ZIP_FL_OVERWRITE makes a repeated name replace the earlier entry instead of failing, so
        // the later entry wins.
        const zip_int64_t index = zip_file_add(archive.get(), name.constData(), source, ZIP_FL_OVERWRITE);
        if (index < 0) {
            // When zip_file_add fails, the source is still the caller's, so it is freed here, and
            // the copied bytes with it.
            zip_source_free(source);
            ADD_FAILURE() << "cannot add " << name.constData();
            continue;
        }
        // Compression is chosen per index after the entry is added. Entries not marked stored keep
        // libzip's default method.
        if (entry.stored)
            zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(archive.get()) != 0) {
        ADD_FAILURE() << "cannot write the zip";
        return {};
    }
    // After a successful zip_close the archive handle is already gone, so it is released rather
    // than discarded a second time.
    archive.release();
    return contentsOf(buffer.get());
}

// Returns every prefix declaration as a single attribute string for a root element. Strict changes
// the URIs of w, r, wp, a and pic; v, mc and wps are the same in both flavours.
QString namespaceDeclarations(Flavour flavour)
{
    if (flavour == Flavour::Strict)
        return QStringLiteral(
            R"(xmlns:w="http://purl.oclc.org/ooxml/wordprocessingml/main" )"
            R"(xmlns:r="http://purl.oclc.org/ooxml/officeDocument/relationships" )"
            R"(xmlns:wp="http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing" )"
            R"(xmlns:a="http://purl.oclc.org/ooxml/drawingml/main" )"
            R"(xmlns:pic="http://purl.oclc.org/ooxml/drawingml/picture" )"
            R"(xmlns:v="urn:schemas-microsoft-com:vml" )"
            R"(xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" )"
            R"(xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape")");
    return QStringLiteral(
        R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
        R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" )"
        R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
        R"(xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture" )"
        R"(xmlns:v="urn:schemas-microsoft-com:vml" )"
        R"(xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" )"
        R"(xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape")");
}

QByteArray buildDocx(const DocxParts &parts)
{
    const bool strict = parts.flavour == Flavour::Strict;
    // The base ends in a slash so that a suffix completes a relationship type, e.g. base +
    // "officeDocument".
    const QString relationshipBase = strict ? QStringLiteral("http://purl.oclc.org/ooxml/officeDocument/relationships/")
                                            : QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
    std::vector<ZipEntry> entries;
    // Defaults cover the rels, xml and png extensions; the override gives word/document.xml the
    // main document content type.
    entries.push_back({QStringLiteral("[Content_Types].xml"),
                       R"(<?xml version="1.0" encoding="UTF-8"?>)"
                       R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                       R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
                       R"(<Default Extension="xml" ContentType="application/xml"/>)"
                       R"(<Default Extension="png" ContentType="image/png"/>)"
                       R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
                       R"(</Types>)"});
    entries.push_back({QStringLiteral("_rels/.rels"),
                       (QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>)"
                                       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                                       R"(<Relationship Id="rId1" Type="%1officeDocument" Target="word/document.xml"/>)"
                                       R"(</Relationships>)")
                            .arg(relationshipBase))
                           .toUtf8()});
    // Each "%REL%" in the caller's relationships becomes the flavour's base, e.g. "%REL%styles"
    // becomes ".../relationships/styles".
    entries.push_back({QStringLiteral("word/_rels/document.xml.rels"),
                       (QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>)"
                                       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)") +
                        QString(parts.documentRelationships).replace(QStringLiteral("%REL%"), relationshipBase) +
                        QStringLiteral("</Relationships>"))
                           .toUtf8()});
    // The body is inserted as it is between the w:body tags, so it must already be well-formed XML
    // that uses the declared prefixes.
    entries.push_back({QStringLiteral("word/document.xml"),
                       (QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document )") +
                        namespaceDeclarations(parts.flavour) + QStringLiteral("><w:body>") + parts.body +
                        QStringLiteral("</w:body></w:document>"))
                           .toUtf8()});
    // Extra parts come after the fixed ones. A name equal to a fixed part replaces it, because
    // buildZip adds with ZIP_FL_OVERWRITE.
    for (const auto &[name, data] : parts.parts)
        entries.push_back({name, data});
    return buildZip(entries);
}

} // namespace bw::test
