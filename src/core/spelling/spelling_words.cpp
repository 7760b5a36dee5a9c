/*
 * Finds the word spans of a paragraph. wordsToCheck splits the text at white space, drops
 * code-like tokens, and cuts the rest into words with wordEnd, leaving out all-capital ones.
 * wordAt walks back from a position to a word's first letter, then forward with the same wordEnd,
 * so both functions agree on where a word ends.
 */
#include "core/spelling/spelling_words.h"

namespace bw {
namespace {

bool isWordLetter(QChar c)
{
    return c.isLetter() || c.isMark();
}

bool isApostrophe(QChar c)
{
    // Accepts the ASCII apostrophe and U+2019, the right single quotation mark.
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

// The end of the word that starts at `start` (a letter).
int wordEnd(QStringView text, int start)
{
    const int size = int(text.size());
    int end = start;
    while (end < size) {
        // An apostrophe counts only when a letter follows it, and the two are taken together:
        // "don't" runs to its end, while "dogs'" stops before the apostrophe.
        if (isWordLetter(text[end]))
            ++end;
        else if (isApostrophe(text[end]) && end + 1 < size && isWordLetter(text[end + 1]))
            end += 2;
        else
            break;
    }
    return end;
}

bool isCodeLike(QStringView token)
{
    for (QChar c : token) {
        if (c.isDigit() || c == QLatin1Char('@'))
            return true;
    }
    return token.contains(u"://") || token.startsWith(u"www.", Qt::CaseInsensitive);
}

bool isAllCapitals(QStringView word)
{
    bool anyCapital = false;
    for (QChar c : word) {
        if (c.isLower())
            return false;
        anyCapital = anyCapital || c.isUpper();
    }
    // A single capital ("I", "A") is an ordinary word.
    return anyCapital && word.size() > 1;
}

} // namespace

std::vector<SpellingWord> wordsToCheck(QStringView text)
{
    std::vector<SpellingWord> words;
    const int size = int(text.size());
    int at = 0;
    while (at < size) {
        if (text[at].isSpace()) {
            ++at;
            continue;
        }
        int tokenEnd = at;
        while (tokenEnd < size && !text[tokenEnd].isSpace())
            ++tokenEnd;
        const QStringView token = text.sliced(at, tokenEnd - at);
        if (!isCodeLike(token)) {
            int i = at;
            while (i < tokenEnd) {
                // Skips non-letters, and also a mark that no letter precedes, so a word never
                // begins with a combining mark.
                if (!isWordLetter(text[i]) || text[i].isMark()) {
                    ++i;
                    continue;
                }
                // Example: in the token "(don't)" the '(' is skipped, the word starts at 1 and
                // wordEnd stops at ')', at 6, giving start 1 and length 5.
                const int end = std::min(wordEnd(text, i), tokenEnd);
                if (!isAllCapitals(text.sliced(i, end - i)))
                    words.push_back({i, end - i});
                i = end;
            }
        }
        at = tokenEnd;
    }
    return words;
}

SpellingWord wordAt(QStringView text, int position)
{
    const int size = int(text.size());
    // A position outside the text gives an empty word there instead of reading out of range.
    if (position < 0 || position > size)
        return {position, 0};
    int start = position;
    // Walk back over letters and inner apostrophes to the word's first letter.
    while (start > 0) {
        if (isWordLetter(text[start - 1]))
            --start;
        else if (start > 1 && isApostrophe(text[start - 1]) && isWordLetter(text[start - 2]) &&
                 start < size && isWordLetter(text[start]))
            start -= 2;
        else
            break;
    }
    // The walk back stopped at a non-letter or at 0; with no letter at start, the position touches
    // no word.
    if (start == size || !isWordLetter(text[start]))
        return {position, 0};
    return {start, wordEnd(text, start) - start};
}

} // namespace bw
