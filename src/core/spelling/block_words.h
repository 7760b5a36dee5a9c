#pragma once

#include "core/spelling/spelling_words.h"

#include <vector>

class QTextBlock;

namespace bw {

// The words of a paragraph worth a spell check (see wordsToCheck), less those in a
// hyperlink: a link's text is an address or a name the user chose, not prose.
std::vector<SpellingWord> checkableWords(const QTextBlock &block);

} // namespace bw
