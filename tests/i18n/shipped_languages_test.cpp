// The language files we ship: complete, consistent with the texts the program looks up,
// and reachable from every Windows identifier of their languages.
#include "core/i18n/language_codes.h"
#include "core/i18n/language_file.h"
#include "core/i18n/languages_folder.h"
#include "core/i18n/translated_texts.h"
#include "core/i18n/ui_translation.h"
#include "core/i18n/windows_language_ids.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace bw {
namespace {

// The folder comes from a build definition, and the tests read the language files in it directly.
const QString kShipped = QStringLiteral(BRANCHWISE_LANGUAGES_SOURCE);

struct ShippedLanguage
{
    const char *file;
    QLocale::Language language;
};

// Each shipped file with the QLocale language whose Windows identifiers must reach it;
// EnglishUsersGetNoFile also compares its count with the files found at start-up.
const ShippedLanguage kShippedLanguages[] = {
    {"German.lang.txt", QLocale::German},
    {"French.lang.txt", QLocale::French},
    {"Spanish.lang.txt", QLocale::Spanish},
    {"Turkish.lang.txt", QLocale::Turkish},
};

QStringList shippedLines(const QString &file)
{
    // An unreadable file becomes an empty list, which the callers' ASSERT_FALSE turns into a
    // failure instead of a test that checks nothing.
    return readLanguageFileLines(QDir(kShipped).filePath(file)).value_or(QStringList());
}

// The key of a line that looks like a translation ("{...}..."), else nothing.
std::optional<QString> keyOf(const QString &line)
{
    const qsizetype close = line.indexOf(QLatin1Char('}'));
    if (!line.startsWith(QLatin1Char('{')) || close < 0)
        return std::nullopt;
    // "{Yes}Ja" gives close = 4 and mid(1, 3) = "Yes"; like the lookup, the key ends at the first
    // closing brace.
    return line.mid(1, close - 1);
}

class ShippedLanguageFile : public testing::TestWithParam<ShippedLanguage>
{
};

TEST_P(ShippedLanguageFile, TranslatesEveryTextTheProgramLooksUp)
{
    const QStringList lines = shippedLines(QString::fromLatin1(GetParam().file));
    ASSERT_FALSE(lines.isEmpty());
    for (const QString &text : translatedTexts()) {
        const std::optional<QString> value = findTranslationValue(text, lines);
        // Stops at the first missing text, since the remaining checks need a value.
        ASSERT_TRUE(value.has_value()) << "no line for " << text.toStdString();
        EXPECT_FALSE(value->trimmed().isEmpty()) << "empty value for " << text.toStdString();
        // Values are kept with their blanks (ValueBlanksAreKept), so a stray blank would show up
        // in the interface.
        EXPECT_EQ(*value, value->trimmed()) << "stray blanks for " << text.toStdString();
        // "About %s" needs exactly one "%s" in its value, because the caller fills the placeholder
        // in.
        EXPECT_EQ(value->count(QStringLiteral("%s")), text.count(QStringLiteral("%s")))
            << "placeholder lost in " << text.toStdString();
        // A replacement character marks bytes that failed to decode as UTF-8.
        EXPECT_FALSE(value->contains(QChar::ReplacementCharacter)) << "not UTF-8";
    }
}

TEST_P(ShippedLanguageFile, HasNoLineForATextTheProgramDoesNotLookUp)
{
    // A misspelt key would leave its text English without anyone noticing; a second line
    // for a key would never be read.
    const QSet<QString> known(translatedTexts().cbegin(), translatedTexts().cend());
    QSet<QString> seen;
    for (const QString &line : shippedLines(QString::fromLatin1(GetParam().file))) {
        const std::optional<QString> key = keyOf(line);
        if (!key) {
            // Comments and blank lines pass; a line whose trimmed form starts with a brace but has
            // no key, such as " {Yes}Ja", would never match (BlankBeforeTheBraceNeverMatches).
            EXPECT_FALSE(line.trimmed().startsWith(QLatin1Char('{')))
                << "line that looks like a translation but is not one: " << line.toStdString();
            continue;
        }
        EXPECT_TRUE(known.contains(*key)) << "unknown text: " << key->toStdString();
        // The upper line wins, so a later line for the same key is dead.
        EXPECT_FALSE(seen.contains(*key)) << "second line for: " << key->toStdString();
        seen.insert(*key);
    }
}

TEST_P(ShippedLanguageFile, IsChosenForEveryWindowsIdentifierOfItsLanguage)
{
    const QStringList codes =
        readLanguageCodesLines(QDir(kShipped).filePath(kLanguageCodesFileName))
            .value_or(QStringList());
    ASSERT_FALSE(codes.isEmpty());
    int identifiers = 0;
    // Every Windows identifier of the parameter's language must lead to this file through the
    // codes file.
    for (const WindowsLanguageId &entry : windowsLanguageIds()) {
        if (entry.language != GetParam().language)
            continue;
        ++identifiers;
        EXPECT_EQ(languageFileForId(codes, entry.id), QString::fromLatin1(GetParam().file))
            << entry.tag;
    }
    // Guards against an empty loop, where no identifier of the language was checked at all.
    EXPECT_GT(identifiers, 0);
}

TEST_P(ShippedLanguageFile, LoadsAtStartUpForItsUsers)
{
    const QString file = QString::fromLatin1(GetParam().file);
    LanguageEnvironment environment;
    environment.languagesFolder = kShipped;
    for (const WindowsLanguageId &entry : windowsLanguageIds()) {
        if (entry.language != GetParam().language)
            continue;
        environment.userLanguageId = entry.id;
        // An empty file name leaves the choice to the user language identifier.
        const LanguageState state = initLanguage(environment, QString());
        EXPECT_EQ(state.LanguageFilePath, kShipped + QLatin1Char('/') + file) << entry.tag;
        EXPECT_EQ(state.LanguageName, languageNameOf(file));
        // A translated "Cancel" shows that the chosen file's lines were actually loaded.
        EXPECT_NE(translate(state, QStringLiteral("Cancel")), QStringLiteral("Cancel"));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedLanguageFile, testing::ValuesIn(kShippedLanguages),
                         [](const auto &info) {
                             // Test names come from the language, such as "German".
                             return QLocale::languageToString(info.param.language).toStdString();
                         });

TEST(ShippedLanguageCodes, EveryLineNamesAShippedFileForOneIdentifier)
{
    const QStringList files = listLanguageFiles(kShipped);
    const QStringList codes =
        readLanguageCodesLines(QDir(kShipped).filePath(kLanguageCodesFileName))
            .value_or(QStringList());
    // A line is a decimal number with no leading zero, a comma, and a file name ending in
    // ".lang.txt" with no comma or blank, such as "1031,German.lang.txt".
    const QRegularExpression pair(QStringLiteral("^([1-9][0-9]*),([^,\\s]+\\.lang\\.txt)$"));
    QSet<QString> identifiers;
    for (const QString &line : codes) {
        const QRegularExpressionMatch match = pair.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        // Identifiers are held as quint16, so each must fit in 16 bits.
        EXPECT_LE(match.captured(1).toUInt(), 0xFFFFu);
        EXPECT_TRUE(files.contains(match.captured(2))) << line.toStdString();
        // Each identifier may appear only once in the codes file.
        EXPECT_FALSE(identifiers.contains(match.captured(1))) << "repeated: " << line.toStdString();
        identifiers.insert(match.captured(1));
    }
    // Spain's traditional-sort identifier is not what the locale maps to, but Windows
    // users may have it.
    EXPECT_EQ(languageFileForId(codes, 1034), QStringLiteral("Spanish.lang.txt"));
}

TEST(ShippedLanguageCodes, EnglishUsersGetNoFile)
{
    LanguageEnvironment environment;
    environment.languagesFolder = kShipped;
    // 1033 is the identifier the detection tests give for "en-US".
    environment.userLanguageId = 1033;
    const LanguageState state = initLanguage(environment, QString());
    EXPECT_EQ(state.LanguageFilePath, QString());
    // No file is loaded, yet every shipped file is still listed as available.
    EXPECT_EQ(state.AvailableLanguageFiles.size(), std::size(kShippedLanguages));
}

TEST(TranslatedTexts, ListsEachTextOnce)
{
    const QStringList &texts = translatedTexts();
    // Every text must appear only once in the list.
    EXPECT_EQ(QSet<QString>(texts.cbegin(), texts.cend()).size(), texts.size());
    // The translators key must be among the texts the shipped files are checked against.
    EXPECT_TRUE(texts.contains(QString(kTranslatorsKey)));
}

} // namespace
} // namespace bw
