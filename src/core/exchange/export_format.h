#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace bw {

// The four forms in which entries leave the program.
enum class ExportFormat { Docx, Html, Rtf, Txt };

// The menus' format words: "docx", "html" and "rtf"; any other word means plain text.
ExportFormat exportFormatFromWord(QStringView word);
// The same words for the command line, where an unknown word is a mistake: nullopt.
std::optional<ExportFormat> parseExportFormat(QStringView word);
// "docx", "html", "rtf" or "txt": the format word and the files' extension.
QString extensionOf(ExportFormat format);

} // namespace bw
