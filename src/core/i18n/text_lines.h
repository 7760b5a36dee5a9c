#pragma once

#include <QString>
#include <QStringList>

namespace bw {

// Splits text at CR LF, a lone LF or a lone CR, each ending one line. A final line
// ending does not start another (empty) line, so "a\r\n" is the single line "a".
QStringList splitTextLines(const QString &text);

// Removes blanks and control characters (everything up to U+0020) at both ends.
// Unlike QString::trimmed this keeps no-break and other Unicode spaces, which can be
// part of a file name.
QString trimBlanksAndControls(const QString &text);

} // namespace bw
