#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace bw {

// A word of a paragraph's text, by its place in that text.
struct SpellingWord
{
    int start = 0;
    int length = 0;

    int end() const { return start + length; }
    friend bool operator==(const SpellingWord &, const SpellingWord &) = default;
};

// The words of a paragraph that are worth a spell check, in order. A word is a run of
// letters (with their combining marks) and of apostrophes between letters ("don't").
// Left out are the words of code-like tokens (a token being what lies between white
// space): those with a digit or "@" anywhere, or that look like an address ("://",
// "www."), and words written all in capitals (abbreviations such as "NASA").
std::vector<SpellingWord> wordsToCheck(QStringView text);

// The word (by the rule above, ignoring the code-like exceptions) that touches
// `position`, or a word of length 0 there when none does.
SpellingWord wordAt(QStringView text, int position);

} // namespace bw
