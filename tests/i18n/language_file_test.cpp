// The rules of a language file, seen through the lookups that read it.
#include "core/i18n/language_file.h"
#include "i18n/language_test_folder.h"
#include "core/i18n/text_lines.h"
#include "core/i18n/ui_translation.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// One lookup case, with the file as raw bytes so that a case can hold a byte order mark, invalid
// UTF-8 or a lone CR; name is both the printed parameter and the generated test name, so each must
// be unique and usable as a gtest name.
struct LookupCase
{
    const char *name;
    QByteArray file; // the bytes of "Test.lang.txt"
    QString text;    // what the program passes to translate
    QString expected;
};

// gtest calls this to print a parameter in failure messages; printing only the name keeps raw file
// bytes out of the output.
void PrintTo(const LookupCase &c, std::ostream *os)
{
    *os << c.name;
}

class TranslateRules : public testing::TestWithParam<LookupCase>
{
};

TEST_P(TranslateRules, GivesTheExpectedText)
{
    const LookupCase &c = GetParam();
    test::LanguageTestFolder folder;
    folder.write(QStringLiteral("Test.lang.txt"), c.file);
    // No user language identifier is given, so the file named here is the one loaded.
    const LanguageState state = folder.init(std::nullopt, QStringLiteral("Test.lang.txt"));
    // Stops the case if the file did not load, because most expectations equal the English text
    // and would otherwise pass on the fallback alone.
    ASSERT_FALSE(state.LanguageFilePath.isEmpty());
    EXPECT_EQ(translate(state, c.text), c.expected);
}

// The expectations trace the lookup. In TextWithABraceEndsAtTheFirstBrace the text "a}b" is cut to
// "a", which matches the key of "{a}b}X" and gives everything after that line's first brace,
// "b}X". In EmptyUpperDuplicateStillWins the first "{No}" line is taken even though it is empty,
// and its empty value then falls back to "No" instead of going on to "Nein".
INSTANTIATE_TEST_SUITE_P(
    LanguageFile, TranslateRules,
    testing::Values(
        LookupCase{"KeyIsCaseSensitive", "{yes}Ja\n", "Yes", "Yes"},
        LookupCase{"BlankBeforeTheBraceNeverMatches", " {Yes}Ja\n", "Yes", "Yes"},
        LookupCase{"EmptyValueFallsBackToEnglish", "{Yes}\n", "Yes", "Yes"},
        LookupCase{"ValueBlanksAreKept", "{Yes}  Ja \n", "Yes", "  Ja "},
        LookupCase{"UpperDuplicateWins", "{No}Nein\n{No}Non\n", "No", "Nein"},
        LookupCase{"EmptyUpperDuplicateStillWins", "{No}\n{No}Nein\n", "No", "No"},
        LookupCase{"ValueKeepsFurtherBraces", "{OK}{a} }b\n", "OK", "{a} }b"},
        LookupCase{"KeyIsComparedWhole", "{Yes and No}Ja und Nein\n", "Yes", "Yes"},
        LookupCase{"ShorterTextIsNotAMatch", "{Yes}Ja\n", "Ye", "Ye"},
        LookupCase{"TextWithABraceEndsAtTheFirstBrace", "{a}b}X\n", "a}b", "b}X"},
        LookupCase{"CommentsAndBlankLinesAreSkipped", "# {Yes}Ja\n\n{Yes}Evet\n", "Yes", "Evet"},
        LookupCase{"ByteOrderMarkIsSkipped", "\xEF\xBB\xBF{Yes}Ja\n", "Yes", "Ja"},
        LookupCase{"LoneCrEndsALine", "{No}Nein\r{Yes}Ja\r", "Yes", "Ja"},
        LookupCase{"LoneLfEndsALine", "{No}Nein\n{Yes}Ja", "No", "Nein"},
        LookupCase{"CrLfLeavesNoCarriageReturnInTheValue", "{No}Nein\r\n{Yes}Ja\r\n", "No", "Nein"},
        LookupCase{"LastLineNeedsNoLineEnd", "{No}Nein\r\n{Yes}Ja", "Yes", "Ja"},
        LookupCase{"Utf8IsDecoded", "{Yes}Evet, \xC4\xB0ptal \xC3\xBC\n", "Yes",
                   QStringLiteral("Evet, \u0130ptal \u00FC")},
        LookupCase{"PlaceholderIsKeptForTheCaller", "{About %s}%s hakk\xC4\xB1nda\n", "About %s",
                   QStringLiteral("%s hakk\u0131nda")},
        LookupCase{"InvalidUtf8SpoilsOnlyItsOwnLine", "{No}N\xFF\n{Yes}Ja\n", "Yes", "Ja"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TranslateRules, MissingLineLeavesThatTextEnglishBesideTranslatedOnes)
{
    test::LanguageTestFolder folder;
    // The file lacks a line for Yes, so Yes stays English while the other two texts translate.
    folder.writeUtf8(QStringLiteral("German.lang.txt"),
                     QStringLiteral("{No}Nein\n{Confirmation}Best\u00E4tigung\n"));
    const LanguageState state = folder.init(std::nullopt, QStringLiteral("German.lang.txt"));
    EXPECT_EQ(translate(state, QStringLiteral("Yes")), QStringLiteral("Yes"));
    EXPECT_EQ(translate(state, QStringLiteral("No")), QStringLiteral("Nein"));
    EXPECT_EQ(translate(state, QStringLiteral("Confirmation")), QStringLiteral("Best\u00E4tigung"));
}

TEST(TranslateRules, LinesWithoutALoadedFileAreNotConsulted)
{
    // Only a loaded file translates: lines alone, with no file path, mean English.
    LanguageState state;
    // LanguageFilePath is never set here, so these lines must be ignored.
    state.LanguageLines = QStringList{QStringLiteral("{Yes}Ja")};
    EXPECT_EQ(translate(state, QStringLiteral("Yes")), QStringLiteral("Yes"));
}

// Feeds lines straight to lookupTranslation, with no file reading or decoding in between.
struct LookupTranslationCase
{
    const char *name;
    QStringList lines;
    QString key;
    QString expected;
};

void PrintTo(const LookupTranslationCase &c, std::ostream *os)
{
    *os << c.name;
}

class LookupTranslationRules : public testing::TestWithParam<LookupTranslationCase>
{
};

TEST_P(LookupTranslationRules, GivesTheExpectedText)
{
    const LookupTranslationCase &c = GetParam();
    // Unlike translate, an empty value is returned as it stands (EmptyValueStaysEmpty expects an
    // empty QString) rather than replaced by the key.
    EXPECT_EQ(lookupTranslation(c.key, c.lines), c.expected);
}

// The key holds a colon and a space, and FoundValue keeps the blanks inside "Anna, Ben ,Cem" as
// written.
const QString kCredit = QStringLiteral("INFO:Translated By");

INSTANTIATE_TEST_SUITE_P(
    LanguageFile, LookupTranslationRules,
    testing::Values(
        LookupTranslationCase{
            "FoundValue",
            {QStringLiteral("{Yes}Ja"), QStringLiteral("{INFO:Translated By}Anna, Ben ,Cem")},
            kCredit,
            QStringLiteral("Anna, Ben ,Cem")},
        LookupTranslationCase{
            "EmptyValueStaysEmpty", {QStringLiteral("{INFO:Translated By}")}, kCredit, QString()},
        LookupTranslationCase{"NoMatchGivesTheKey", {QStringLiteral("{Yes}Ja")}, kCredit, kCredit},
        LookupTranslationCase{"NoLinesGiveTheKey", {}, kCredit, kCredit},
        LookupTranslationCase{
            "FirstLineWins",
            {QStringLiteral("{INFO:Translated By}Anna"), QStringLiteral("{INFO:Translated By}Ben")},
            kCredit,
            QStringLiteral("Anna")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TextLines, EveryLineEndEndsOneLine)
{
    // CR LF, lone CR and lone LF each end one line; CR LF is not split into two ends.
    EXPECT_EQ(splitTextLines(QStringLiteral("a\r\nb\rc\nd")), (QStringList{"a", "b", "c", "d"}));
    // An empty line between two ends is kept; the final end starts no line.
    EXPECT_EQ(splitTextLines(QStringLiteral("a\n\r\nb\r\n")), (QStringList{"a", "", "b"}));
    // LF CR is two line ends, not one.
    EXPECT_EQ(splitTextLines(QStringLiteral("a\n\rb")), (QStringList{"a", "", "b"}));
    // Empty input gives no lines at all, not a single empty line.
    EXPECT_TRUE(splitTextLines(QString()).isEmpty());
}

TEST(TextLines, TrimRemovesBlanksAndControlsButKeepsOtherSpaces)
{
    // Leading space, tab and U+0001 go, as does the trailing CR LF, while the blank between a and
    // b stays.
    EXPECT_EQ(trimBlanksAndControls(QStringLiteral(" \t\x01 a b\r\n")), QStringLiteral("a b"));
    // The no-break space is neither a blank nor a control here, so it survives on both sides.
    EXPECT_EQ(trimBlanksAndControls(QStringLiteral("\u00A0a\u00A0")),
              QStringLiteral("\u00A0a\u00A0"));
    // Input made only of blanks trims to an empty string.
    EXPECT_EQ(trimBlanksAndControls(QStringLiteral(" \t ")), QString());
}

TEST(LanguageName, IsTheNameBeforeTheFirstSuffixInItsCase)
{
    EXPECT_EQ(languageNameOf(QStringLiteral("German.lang.txt")), QStringLiteral("German"));
    // The name ends at the first ".lang.txt", not the last.
    EXPECT_EQ(languageNameOf(QStringLiteral("A.lang.txt.lang.txt")), QStringLiteral("A"));
    // The suffix is searched with its letter case, and a name without it has no language.
    EXPECT_EQ(languageNameOf(QStringLiteral("German.LANG.TXT")), QString());
    // Without the dot the suffix is not found, so the result is empty.
    EXPECT_EQ(languageNameOf(QStringLiteral("Germanlang.txt")), QString());
}

} // namespace
} // namespace bw
