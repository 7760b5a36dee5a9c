#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace bw {

// ExtractTag: the text between "<tag>" and "</tag>" (tag lower-cased) when the line
// begins with the one and ends with the other, compared with letter case; else empty.
QString ExtractTag(const QString &line, const QString &tag);

// The answer's lines, split at CR LF, CR or LF.
QStringList answerLines(const QString &answer);

// GetLocaleName: "en-US" for the given locale; "xx" when it names no language.
QString GetLocaleName(const QLocale &locale = QLocale::system());

// The "os" field: the system's one-line name with the kernel and its version.
QString operatingSystemDescription();

// True when `version` without its dots is a whole number: "1.10" is, "1.2beta" and ""
// are not.
bool isNumericVersion(const QString &version);

} // namespace bw
