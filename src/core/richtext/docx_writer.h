#pragma once

#include "core/richtext/rich_text_format.h"

#include <QByteArray>
#include <QFont>
#include <QString>

#include <optional>

class QTextDocument;

namespace bw {

// Writes a QTextDocument as a DOCX package (Office Open XML, transitional vocabulary)
// that Word, LibreOffice and python-docx open: text with its character and paragraph
// formats, lists as numbering definitions, tables (nested and merged too), pictures
// with their original bytes in word/media/ and hyperlinks. Text without a font of its
// own shows in the default font, which styles.xml declares for the whole document.
// Writing the same document twice gives the same bytes.
class DocxWriter final : public RichTextWriter
{
public:
    // The default font is the document's own.
    DocxWriter() = default;
    // The editor's default text font, for text that names none.
    explicit DocxWriter(const QFont &defaultFont) : m_defaultFont(defaultFont) {}

    // Empty only if the package could not be built (memory ran out).
    QByteArray write(const QTextDocument &document) const override;

    // Writes the package to `path` through a temporary file that replaces it only when
    // complete, so a failed write never leaves half a file behind.
    bool writeFile(const QTextDocument &document, const QString &path,
                   QString *errorString = nullptr) const;

private:
    std::optional<QFont> m_defaultFont;
};

} // namespace bw
