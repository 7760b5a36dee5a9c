/*
 * Reads a .docx from bytes into a QTextDocument. read() opens the package, finds the main part
 * through the package relationships and refuses a main part of another content type. It then loads
 * theme fonts, styles and numbering through the main part's relationships. Finally BodyWalker
 * writes the body into the document through an rtf::DocumentSink. A part that fails while the body
 * is walked does not stop the read, but makes it return false with the package's error.
 */
#include "core/richtext/docx_reader.h"

#include "core/richtext/content_document_sink.h"
#include "core/richtext/docx_body.h"
#include "core/richtext/docx_numbering.h"
#include "core/richtext/docx_package.h"
#include "core/richtext/docx_pictures.h"
#include "core/richtext/docx_styles.h"
#include "core/richtext/docx_theme.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextDocument>

namespace bw {
namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DocxReader", text);
}

// The part a relationship of `type` from the main part points to; empty when none.
QString relatedPart(const docx::Relationships &relationships, QStringView type)
{
    for (const docx::Relationship &relationship : relationships)
        if (!relationship.external && docx::hasRelationshipType(relationship, type))
            return relationship.target;
    return {};
}

} // namespace

// Only the leading zip signature is checked, so any zip passes; read() refuses other packages by
// their main part's content type.
bool DocxReader::looksLikeDocx(QByteArrayView bytes)
{
    return bytes.startsWith("PK\x03\x04");
}

bool DocxReader::readFile(const QString &path, QTextDocument &document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = tr("Cannot open %1: %2").arg(path, file.errorString());
        document.clear();
        return false;
    }
    return read(file.readAll(), document);
}

// The document is cleared first, so each failure before the body is walked leaves it empty.
bool DocxReader::read(QByteArrayView bytes, QTextDocument &document)
{
    m_error.clear();
    document.clear();
    docx::Package package;
    if (!package.open(bytes)) {
        m_error = package.errorString();
        return false;
    }
    const QString mainPart = package.mainPart();
    const std::optional<QByteArray> body = mainPart.isEmpty() ? std::nullopt : package.part(mainPart);
    if (!body) {
        // When no main part is named, the package has no error of its own, so a general message is
        // given.
        m_error = package.errorString().isEmpty()
                      ? tr("The package holds no main document part: it is no DOCX document.")
                      : package.errorString();
        return false;
    }
    // A spreadsheet or a presentation is a package of the same kind with another main part.
    const QString type = package.contentType(mainPart);
    // A missing content type is accepted; only a named one without a word-processing marker is
    // refused.
    if (!type.isEmpty() && !type.contains(u"wordprocessingml") && !type.contains(u"ms-word")) {
        m_error = tr("The package is no word-processing document: its main part is %1.").arg(type);
        return false;
    }
    const docx::Relationships relationships = package.relationships(mainPart);

    docx::ThemeFonts fonts;
    if (const QString theme = relatedPart(relationships, u"theme"); !theme.isEmpty())
        fonts = docx::readThemeFonts(package.part(theme).value_or(QByteArray()));
    docx::StyleSheet styles;
    // When a relationship is missing or its part unreadable, the reader is given empty bytes.
    styles.read(package.part(relatedPart(relationships, u"styles")).value_or(QByteArray()), fonts);
    docx::Numbering numbering;
    numbering.read(package.part(relatedPart(relationships, u"numbering")).value_or(QByteArray()));

    rtf::DocumentSink sink(document);
    bool complete = false;
    {
        // The block ends the bulk edit and destroys the walker and picture store before the
        // package's error is checked.
        rtf::BulkEdit edit(document, sink.cursor());
        docx::PictureStore pictures(package, document);
        docx::BodyWalker walker({package, styles, numbering, fonts, pictures});
        complete = walker.walkDocument(mainPart, *body, sink);
        if (!complete)
            m_error = tr("The document part is damaged: %1").arg(walker.errorString());
    }
    if (complete && !package.errorString().isEmpty()) {
        // A picture or note part over budget or damaged: the rest is read.
        m_error = package.errorString();
        complete = false;
    }
    return complete;
}

} // namespace bw
