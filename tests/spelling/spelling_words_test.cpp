// Which words of a paragraph are looked up, and which tokens are left alone.
#include "core/spelling/spelling_words.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace bw {
namespace {

QStringList checkedWords(const QString &text)
{
    QStringList words;
    for (const SpellingWord &word : wordsToCheck(text))
        words << text.mid(word.start, word.length);
    return words;
}

struct WordsCase
{
    const char *text;
    QStringList expected;
};

class WordsToCheckTest : public testing::TestWithParam<WordsCase>
{
};

TEST_P(WordsToCheckTest, SplitsAndSkips)
{
    EXPECT_EQ(checkedWords(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordsToCheckTest,
    testing::Values(
        WordsCase{"Teh quick, brwn fox.", {"Teh", "quick", "brwn", "fox"}},
        WordsCase{"don't stop", {"don't", "stop"}},
        WordsCase{"don\u2019t", {"don\u2019t"}},
        // A quote around a word is not part of it.
        WordsCase{"'quoted' words'", {"quoted", "words"}},
        WordsCase{"well-known e-mail", {"well", "known", "e", "mail"}},
        // Code-like tokens: digits, "@", addresses.
        WordsCase{"abc123 x2y plain", {"plain"}},
        WordsCase{"mail me@example.com now", {"mail", "now"}},
        WordsCase{"see https://exmple.org/pth and www.exmple.org too", {"see", "and", "too"}},
        // All capitals is an abbreviation; one capital letter is a word.
        WordsCase{"NASA and ACME-CORP said I A", {"and", "said", "I", "A"}},
        WordsCase{"Ünïcode çağrı ığdır", {"Ünïcode", "çağrı", "ığdır"}},
        // A combining mark belongs to its letter.
        WordsCase{"cafe\u0301 ok", {"cafe\u0301", "ok"}},
        WordsCase{"", {}},
        WordsCase{"  \t ", {}}));

TEST(WordAtTest, FindsTheWordAroundAPlace)
{
    const QString text = QStringLiteral("say don't go");
    for (int at : {4, 6, 9}) {
        const SpellingWord word = wordAt(text, at);
        EXPECT_EQ(text.mid(word.start, word.length), QStringLiteral("don't")) << at;
    }
    EXPECT_EQ(wordAt(text, 3).length, 3); // right after "say"
    EXPECT_EQ(wordAt(text, 0).start, 0);
    EXPECT_EQ(wordAt(QStringLiteral("a  b"), 2).length, 0);
    EXPECT_EQ(wordAt(text, 99).length, 0);
}

} // namespace
} // namespace bw
