/*
 * Checks the language-choice helpers without any window: the names the chooser offers, the flag
 * index and image for a name, the translator credits read from a language file, and start-up with
 * a stored choice. Chooser names come from file names, with English added. Credits come from the
 * INFO:Translated By line of a file in a LanguageTestFolder. The start-up tests build a
 * LanguageEnvironment whose user language id leads to French through LanguageCodes.csv, so French
 * shows whenever a stored choice is not used.
 */
#include "core/appearance/language_choice.h"
#include "i18n/language_test_folder.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// Matches the 1036 entry that StoredLanguageChoice::SetUp writes to LanguageCodes.csv, so
// detection from the system's language lands on French.lang.txt.
constexpr quint16 kFrenchFrance = 1036;

TEST(ChooserLanguages, EnglishAndEveryFileSortedWithoutRegardToLetterCase)
{
    // The sort ignores letter case, so "german" sits between "French" and "Spanish" and keeps its
    // spelling as written. English is listed although no file exists for it.
    EXPECT_EQ(chooserLanguageNames({"Turkish.lang.txt", "german.lang.txt", "French.lang.txt",
                                    "Spanish.lang.txt"}),
              (QStringList{"English", "French", "german", "Spanish", "Turkish"}));
    // A file that ends in "lang.txt" without the dot adds an empty item.
    EXPECT_EQ(chooserLanguageNames({"Klingonlang.txt", "Dutch.lang.txt"}),
              (QStringList{"", "Dutch", "English"}));
    // With no files at all, the list still holds English alone.
    EXPECT_EQ(chooserLanguageNames({}), QStringList{"English"});
}

TEST(ChooserFlags, ItemNamesMapToTheirFlagAndEverythingElseToTheNeutralOne)
{
    struct Case
    {
        const char *item;
        int index;
        const char *image;
    };
    // Flag lookup matches exact spellings only, so "german", the empty name and names without a
    // flag all get index 0 with the neutral "xx" image. Each row also checks that flagImageName
    // agrees with flagIndexFor.
    const Case cases[] = {
        {"English", 1, "english"}, {"German", 2, "de"},   {"French", 3, "fr"},
        {"Turkish", 4, "tr"},      {"Spanish", 26, "es"}, {"Hindi", 38, "in"},
        {"Norwegian", 36, "no"},   {"Slovak", 30, "sk"},  {"Arabic", 0, "xx"},
        {"ChineseTraditional", 0, "xx"}, {"Abkhazian", 0, "xx"}, {"Catalan", 0, "xx"},
        {"german", 0, "xx"},       {"", 0, "xx"},         {"Klingon", 0, "xx"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(flagIndexFor(QString::fromLatin1(c.item)), c.index) << c.item;
        EXPECT_EQ(flagImageName(flagIndexFor(QString::fromLatin1(c.item))), QString::fromLatin1(c.image))
            << c.item;
    }
}

// Gives each test a fresh language folder and reads the credits for a chooser item from it.
class ChooserCredits : public testing::Test
{
protected:
    test::LanguageTestFolder folder;
    QStringList credits(const QString &item) const
    {
        return translatorCredits(item, folder.languagesFolder());
    }
};

TEST_F(ChooserCredits, OneTranslatorALineTrimmed)
{
    // The file has CRLF endings and the credits line follows another key. Names are split at
    // commas and trimmed of spaces and tabs. The non-ASCII letters survive because the file is
    // written as UTF-8.
    folder.writeUtf8(QStringLiteral("German.lang.txt"),
                     QStringLiteral("{Yes}Ja\r\n{INFO:Translated By}Anna Schmidt,  Jörg Weiß ,\tKemal\r\n"));
    EXPECT_EQ(credits(QStringLiteral("German")), (QStringList{"Anna Schmidt", "Jörg Weiß", "Kemal"}));
}

TEST_F(ChooserCredits, EmptyPiecesAreKeptAsEmptyLines)
{
    // Splitting keeps empty pieces: adjacent commas give an empty name and the trailing comma an
    // empty last entry, so three commas give four lines.
    folder.writeUtf8(QStringLiteral("Dutch.lang.txt"), QStringLiteral("{INFO:Translated By}Anna,,Bob,\n"));
    EXPECT_EQ(credits(QStringLiteral("Dutch")), (QStringList{"Anna", "", "Bob", ""}));
}

TEST_F(ChooserCredits, MissingLineOrFileShowsTheKeyAndEnglishShowsItsAuthor)
{
    folder.writeUtf8(QStringLiteral("French.lang.txt"), QStringLiteral("{Yes}Oui\n"));
    // A file without the credits line and a name with no file both yield the key text itself.
    // English needs no file and gets its fixed author line.
    EXPECT_EQ(credits(QStringLiteral("French")), QStringList{"INFO:Translated By"});
    EXPECT_EQ(credits(QStringLiteral("Gone")), QStringList{"INFO:Translated By"});
    EXPECT_EQ(credits(QStringLiteral("English")), QStringList{"Kelmaro"});
}

// Each test starts with German and French files and a code table that sends the system's language
// id to French.
class StoredLanguageChoice : public testing::Test
{
protected:
    test::LanguageTestFolder folder;

    void SetUp() override
    {
        folder.writeUtf8(QStringLiteral("German.lang.txt"), QStringLiteral("{Yes}Ja\n"));
        folder.writeUtf8(QStringLiteral("French.lang.txt"), QStringLiteral("{Yes}Oui\n"));
        folder.writeUtf8(QStringLiteral("LanguageCodes.csv"), QStringLiteral("1036,French.lang.txt\n"));
    }

    // Runs start-up with the given stored value, the test folder and kFrenchFrance as the user's
    // language id.
    LanguageState start(const QString &stored) const
    {
        LanguageEnvironment environment;
        environment.languagesFolder = folder.languagesFolder();
        environment.userLanguageId = kFrenchFrance;
        return initLanguageWithStoredChoice(environment, stored);
    }
};

TEST_F(StoredLanguageChoice, TheStoredFileWinsOverTheSystemsLanguage)
{
    const LanguageState state = start(QStringLiteral("German.lang.txt"));
    EXPECT_EQ(state.LanguageName, QStringLiteral("German"));
    EXPECT_EQ(translate(state, QStringLiteral("Yes")), QStringLiteral("Ja"));
}

TEST_F(StoredLanguageChoice, StoredEnglishUsesNoFileAndStillListsTheLanguages)
{
    // Stored "English" loads no file, so the name and path stay empty and translate returns the
    // key unchanged. The available files are still found and listed in sorted order.
    const LanguageState state = start(QStringLiteral("English"));
    EXPECT_TRUE(state.LanguageName.isEmpty());
    EXPECT_TRUE(state.LanguageFilePath.isEmpty());
    EXPECT_EQ(translate(state, QStringLiteral("Yes")), QStringLiteral("Yes"));
    EXPECT_EQ(state.AvailableLanguageFiles, (QStringList{"French.lang.txt", "German.lang.txt"}));
}

TEST_F(StoredLanguageChoice, NothingStoredOrAFileThatHasGoneDetectsTheSystemsLanguage)
{
    // Each of these stored values is rejected and the system's language wins: empty, a file that
    // does not exist, a path with folder parts even though German.lang.txt exists, and blanks.
    for (const QString &stored : {QString(), QStringLiteral("Spanish.lang.txt"),
                                  QStringLiteral("../Languages/German.lang.txt"), QStringLiteral("  ")}) {
        const LanguageState state = start(stored);
        EXPECT_EQ(state.LanguageName, QStringLiteral("French")) << stored.toStdString();
    }
}

TEST(StoredLanguageFor, AnItemNamesItsFileAndEnglishNamesNone)
{
    // An item is stored as its file name, except English, which is stored as the word itself and
    // read back as "no file".
    EXPECT_EQ(storedLanguageFor(QStringLiteral("German")), QStringLiteral("German.lang.txt"));
    EXPECT_EQ(storedLanguageFor(QStringLiteral("English")), QStringLiteral("English"));
}

} // namespace
} // namespace bw
