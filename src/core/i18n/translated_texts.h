#pragma once

#include <QStringList>

namespace bw {

// The credit line of a language file: a comma-separated list of its translators, shown
// by the language chooser. Looked up like any other text.
inline constexpr QLatin1StringView kTranslatorsKey{"INFO:Translated By"};

// Every English text the program passes to translate(), exactly as passed, grouped by
// where it appears. A language file translates the program completely when it has a line
// for each; the shipped files are checked against this list, so a text that starts going
// through translate() belongs here too.
const QStringList &translatedTexts();

} // namespace bw
