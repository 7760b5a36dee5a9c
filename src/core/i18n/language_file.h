#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

// A language file ("German.lang.txt") maps English texts to translations, one a line:
//     {English text}translated text
// The line must begin with the whole key: "{", the English text exactly as the program
// passes it, "}". The value is everything after the first "}" of the line, untrimmed.
// Lines are searched from the top and the first match wins; anything else is a comment.

// The suffix that makes a file in the Languages folder a language file.
inline constexpr QLatin1StringView kLanguageFileSuffix{".lang.txt"};

// The lines of a language file, read as UTF-8 (a byte-order mark is skipped). Bytes
// that are not valid UTF-8 become U+FFFD, so a damaged file still translates the lines
// that survived. Nothing when the file cannot be read.
std::optional<QStringList> readLanguageFileLines(const QString &path);
// The same for bytes already read.
QStringList decodeLanguageFileLines(QByteArrayView bytes);

// The value of the first line that begins with "{" + key + "}", or nothing when no
// line does. A found line with nothing after its first "}" gives an empty string.
std::optional<QString> findTranslationValue(const QString &key, const QStringList &lines);

// LookupTranslation: the value for `key` in lines the caller loaded itself (the language
// chooser reads "INFO:Translated By" of languages that are not in use). A found empty
// value stays empty; no line for the key gives the key itself.
QString lookupTranslation(const QString &key, const QStringList &lines);

// The language name of a file name: the part before the first ".lang.txt" (letter case
// as written); empty when the name has no such suffix.
QString languageNameOf(const QString &fileName);

} // namespace bw
