/*
 * Maps format words to ExportFormat and back; the comparisons are exact, so "DOCX" or " rtf"
 * matches no format.
 */
#include "core/exchange/export_format.h"

namespace bw {

std::optional<ExportFormat> parseExportFormat(QStringView word)
{
    if (word == u"docx")
        return ExportFormat::Docx;
    if (word == u"html")
        return ExportFormat::Html;
    if (word == u"rtf")
        return ExportFormat::Rtf;
    if (word == u"txt")
        return ExportFormat::Txt;
    return std::nullopt;
}

ExportFormat exportFormatFromWord(QStringView word)
{
    // Every word that parseExportFormat rejects falls back to plain text here.
    return parseExportFormat(word).value_or(ExportFormat::Txt);
}

QString extensionOf(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Docx:
        return QStringLiteral("docx");
    case ExportFormat::Html:
        return QStringLiteral("html");
    case ExportFormat::Rtf:
        return QStringLiteral("rtf");
    case ExportFormat::Txt:
        // Txt leaves the switch, so the plain-text extension comes from the single return after
        // it.
        break;
    }
    return QStringLiteral("txt");
}

} // namespace bw
