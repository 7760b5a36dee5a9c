/*
 * Chooses which words of one paragraph get a spell check: it takes every word from the paragraph's
 * plain text and drops each one that overlaps a run of text formatted as an anchor. Anchor runs
 * are gathered from the block's fragments, with their positions turned into offsets from the
 * block's start, so they can be compared with word offsets in the text.
 */
#include "core/spelling/block_words.h"

#include <QTextBlock>

#include <algorithm>

namespace bw {
namespace {

// The linked stretches of the block, relative to its start.
std::vector<SpellingWord> linkedStretches(const QTextBlock &block)
{
    std::vector<SpellingWord> links;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // Fragment positions count from the document start, and subtracting the block's position
        // makes them comparable with word offsets in block.text().
        if (fragment.isValid() && fragment.charFormat().isAnchor())
            links.push_back({fragment.position() - block.position(), fragment.length()});
    }
    return links;
}

} // namespace

std::vector<SpellingWord> checkableWords(const QTextBlock &block)
{
    std::vector<SpellingWord> words = wordsToCheck(block.text());
    const std::vector<SpellingWord> links = linkedStretches(block);
    // A paragraph without links, the usual case, skips the overlap test entirely.
    if (links.empty())
        return words;
    std::erase_if(words, [&](const SpellingWord &word) {
        return std::any_of(links.begin(), links.end(), [&](const SpellingWord &link) {
            // This is a half-open overlap test, so a word only partly inside a link is dropped
            // too. A word at [3, 8) next to a link at [8, 12) is kept, because 8 < 8 is false.
            return word.start < link.end() && link.start < word.end();
        });
    });
    return words;
}

} // namespace bw
