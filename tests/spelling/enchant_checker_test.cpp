// The real checker, where Enchant has the American English dictionary; skipped
// elsewhere. The personal word list goes to the test run's own folder
// (ENCHANT_CONFIG_DIR, set by the tests' main), never the user's.
#include "core/spelling/dictionary_caption.h"
#include "core/spelling/enchant_spell_checker.h"
#include "core/spelling/live_spelling.h"

#include <QDir>
#include <QFile>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace bw {
namespace {

// Each tag gets a "Language (Region)" caption, or just "Language" when the tag names no region. A
// tag that is not recognized, such as "qqq_ZZ", comes back unchanged rather than as an empty
// caption.
TEST(DictionaryCaptionTest, ReadsTheLanguageTag)
{
    EXPECT_EQ(dictionaryCaption(QStringLiteral("en_US")), QStringLiteral("English (United States)"));
    EXPECT_EQ(dictionaryCaption(QStringLiteral("de_DE")), QStringLiteral("German (Germany)"));
    EXPECT_EQ(dictionaryCaption(QStringLiteral("fr")), QStringLiteral("French"));
    EXPECT_EQ(dictionaryCaption(QStringLiteral("qqq_ZZ")), QStringLiteral("qqq_ZZ"));
}

class EnchantCheckerTest : public testing::Test
{
protected:
    // Held through a unique_ptr so a test can destroy the checker part way through and then show
    // that a new checker still knows the added word.
    std::unique_ptr<EnchantSpellChecker> checker = std::make_unique<EnchantSpellChecker>();

    void SetUp() override
    {
        // The word-list test writes to this folder, so the test refuses to run when the folder is
        // unset or lies inside the user's home folder.
        const QString configFolder = qEnvironmentVariable("ENCHANT_CONFIG_DIR");
        ASSERT_FALSE(configFolder.isEmpty());
        ASSERT_FALSE(configFolder.startsWith(QDir::homePath() + QLatin1Char('/')));
        // A missing dictionary skips the test instead of failing it; the two asserts above still
        // fail first when the folder is wrong.
        if (!selectAmericanEnglish(*checker))
            GTEST_SKIP() << "Enchant has no en_US dictionary here";
    }

    static bool selectAmericanEnglish(EnchantSpellChecker &spelling)
    {
        // The position of "en_US" in the tag list is the index that setLanguageIndex takes; a
        // negative position means the dictionary is not installed.
        const qsizetype at = spelling.languageTags().indexOf(QStringLiteral("en_US"));
        if (at < 0)
            return false;
        spelling.setLanguageIndex(int(at));
        // Both conditions must hold: a checker that stays unavailable, or that does not keep the
        // index it was given, counts as having no dictionary.
        return spelling.isAvailable() && spelling.languageIndex() == at;
    }

    // A word no dictionary has; the word list starts empty in each run's own folder.
    static QString madeUpWord()
    {
        static const QString word = QStringLiteral("zorblaxquent");
        return word;
    }
};

TEST_F(EnchantCheckerTest, ChecksAndSuggests)
{
    EXPECT_TRUE(checker->isCorrect(QStringLiteral("the")));
    // A word with the typographic apostrophe U+2019 must be accepted like one with the straight
    // apostrophe.
    EXPECT_TRUE(checker->isCorrect(QStringLiteral("don\u2019t")));
    EXPECT_FALSE(checker->isCorrect(QStringLiteral("teh")));
    EXPECT_TRUE(checker->suggestions(QStringLiteral("teh")).contains(QStringLiteral("the")));
    EXPECT_TRUE(checker->languageNames().contains(QStringLiteral("English (United States)")));
    // Names and tags are parallel lists, one caption per tag.
    EXPECT_EQ(checker->languageNames().size(), checker->languageTags().size());
}

TEST_F(EnchantCheckerTest, LiveMarksWithTheRealDictionary)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("The quick brwn fox"));
    LiveSpelling live(*checker);
    live.attach(&document);
    live.finishChecking();
    ASSERT_EQ(live.marks().size(), 1u);
    EXPECT_EQ(live.marks()[0].text, QStringLiteral("brwn"));
}

TEST_F(EnchantCheckerTest, AddedWordsOutliveTheCheckerInTheTestsOwnFolder)
{
    const QString word = madeUpWord();
    // The word must be unknown first; otherwise the checks after adding it would pass even if
    // adding did nothing.
    ASSERT_FALSE(checker->isCorrect(word));
    checker->addToPersonalWordList(word);
    EXPECT_TRUE(checker->isCorrect(word));
    // Destroying the first checker before building the second means the second can learn the word
    // only from the list on disk.
    checker.reset();

    EnchantSpellChecker again;
    ASSERT_TRUE(selectAmericanEnglish(again));
    EXPECT_TRUE(again.isCorrect(word));
    // The word list is the file named after the language tag in the test run's folder.
    QFile wordList(QDir(qEnvironmentVariable("ENCHANT_CONFIG_DIR")).filePath(QStringLiteral("en_US.dic")));
    ASSERT_TRUE(wordList.open(QIODevice::ReadOnly));
    EXPECT_TRUE(wordList.readAll().contains(word.toUtf8()));
}

TEST_F(EnchantCheckerTest, IgnoredWordsLastAsLongAsTheChecker)
{
    const QString word = QStringLiteral("qwertzuiopy");
    // An ignored word is accepted only by the checker that ignored it; a second checker on the
    // same language still rejects it.
    checker->ignoreForSession(word);
    EXPECT_TRUE(checker->isCorrect(word));
    EnchantSpellChecker another;
    ASSERT_TRUE(selectAmericanEnglish(another));
    EXPECT_FALSE(another.isCorrect(word));
}

} // namespace
} // namespace bw
