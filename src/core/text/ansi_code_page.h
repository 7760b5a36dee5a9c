#pragma once

#include <QLocale>

namespace bw {

// Windows converts 8-bit text through the "ANSI code page" of the user's language.
// Linux has no such thing, so the program decides it once, the way Windows would for
// the same language: 1252 for Western languages and whenever the language has none.
int ansiCodePageForLocale(const QLocale &locale);

// The code page for this process, taken from the system locale on first use.
int systemAnsiCodePage();

} // namespace bw
