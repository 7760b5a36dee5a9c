#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

// "LanguageCodes.csv" maps Windows user-interface language identifiers to language files,
// one pair a line: "1031,German.lang.txt". It is looked for in the Languages folder.
inline constexpr QLatin1StringView kLanguageCodesFileName{"LanguageCodes.csv"};

// The lines of a language list file. A byte-order mark selects UTF-8 or UTF-16 (either
// byte order); without one the bytes are in the system's ANSI code page, as a file saved
// by a Windows text editor would be. Nothing when the file cannot be read.
std::optional<QStringList> readLanguageCodesLines(const QString &path);
// The same for bytes already read.
QStringList decodeLanguageCodesLines(const QByteArray &bytes);

// The file name listed for `languageId` (in decimal): the trimmed rest of the first line
// whose trimmed part before its first comma is exactly that number. The first such line
// ends the search even when the file it names turns out to be missing. Lines without a
// comma are skipped.
std::optional<QString> languageFileForId(const QStringList &lines, quint16 languageId);

} // namespace bw
