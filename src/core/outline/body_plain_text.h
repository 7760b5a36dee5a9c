#pragma once

#include <QString>

namespace bw {

// The visible text of an entry's stored content (RTF lines), as search reads it: the
// content in the system ANSI code page, read as RTF from memory.
QString bodyPlainText(const QString &content);

} // namespace bw
