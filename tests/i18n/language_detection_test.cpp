// Start-up choice of the dialog language: which file the user's language identifier
// leads to through "LanguageCodes.csv", and every way that ends in English.
#include "i18n/language_test_folder.h"
#include "core/i18n/languages_folder.h"
#include "core/i18n/ui_translation.h"

#include <QDir>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace bw {
namespace {

// Both identifiers share one language but differ in region, so a list line for one does not match
// the other.
constexpr quint16 kGermanGermany = 1031;
constexpr quint16 kGermanAustria = 3079;

// Each language file line is "{key}translation". A loaded file turns "Yes" into something other
// than "Yes".
const QByteArray kGermanLines = "{Yes}Ja\r\n";
const QByteArray kFrenchLines = "{Yes}Oui\r\n";

// One row of the parameterised table. It gives the list bytes, the user identifier and the outcome
// expected.
struct DetectionCase
{
    const char *name;
    QByteArray languageCodes;    // the bytes of LanguageCodes.csv
    std::optional<quint16> user; // the user's language identifier
    QString expectedFile;        // the file loaded, as named on disk; empty for English
    QString expectedName;        // LanguageName
};

// Makes gtest print a failing case by its name instead of dumping the structure's bytes.
void PrintTo(const DetectionCase &c, std::ostream *os)
{
    *os << c.name;
}

// Before each case, four candidate files exist: two ordinary ones, one whose name lacks
// ".lang.txt" and one with a comma in its name.
class LanguageDetection : public testing::TestWithParam<DetectionCase>
{
protected:
    test::LanguageTestFolder folder;

    void SetUp() override
    {
        folder.write(QStringLiteral("German.lang.txt"), kGermanLines);
        folder.write(QStringLiteral("French.lang.txt"), kFrenchLines);
        folder.write(QStringLiteral("Swissgermanlang.txt"), "{Yes}Jo\n");
        folder.write(QStringLiteral("Odd,name.lang.txt"), "{Yes}Odd\n");
    }
};

// An empty expected file means English: there is no path, and `translate` returns the key
// unchanged. Otherwise the path is the folder plus the name as it is on disk.
TEST_P(LanguageDetection, LoadsTheListedFileOrNone)
{
    const DetectionCase &c = GetParam();
    folder.write(QStringLiteral("LanguageCodes.csv"), c.languageCodes);
    const LanguageState state = folder.init(c.user);

    EXPECT_EQ(state.LanguagesFolder, folder.languagesFolder());
    EXPECT_EQ(state.LanguageName, c.expectedName);
    if (c.expectedFile.isEmpty()) {
        EXPECT_EQ(state.LanguageFilePath, QString());
        EXPECT_EQ(translate(state, QStringLiteral("Yes")), QStringLiteral("Yes"));
    } else {
        // The name comes from the disk and not from the list. For example, "gERMAN.LANG.txt" in
        // the list still yields "German.lang.txt".
        EXPECT_EQ(state.LanguageFilePath, folder.languagesFolder() + '/' + c.expectedFile);
        EXPECT_NE(translate(state, QStringLiteral("Yes")), QStringLiteral("Yes"));
    }
}

// `WriteBom` puts the byte order mark in front, so the list can be read in either byte order.
QByteArray utf16(const QString &text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

// The rows cover these cases. Blanks around both fields are trimmed, and file names match in any
// letter case. The first line with the user's identifier decides, even when its file is missing. A
// region never falls back to its language. Lines without a comma are skipped. "01031", "+1031" and
// "0x407" do not match 1031. Commas after the first belong to the file name. LanguageName is the
// name without ".lang.txt", so "SwissGermanLang.txt" gives an empty name. Listing
// "LanguageCodes.csv" loads nothing. A lone CR ends a line. Byte order marks are honoured.
INSTANTIATE_TEST_SUITE_P(
    LanguageCodes, LanguageDetection,
    testing::Values(
        DetectionCase{"ListedIdentifierLoadsItsFile",
                      "1036,French.lang.txt\r\n1031,German.lang.txt\r\n", kGermanGermany,
                      "German.lang.txt", "German"},
        DetectionCase{"BlanksAndOtherLetterCaseTakeTheNameOnDisk",
                      "  1031 \t,  gERMAN.LANG.txt  \r\n", kGermanGermany, "German.lang.txt",
                      "German"},
        DetectionCase{"FirstLineForTheIdentifierEndsTheSearchEvenWhenItsFileIsMissing",
                      "1031,Deutsch.lang.txt\r\n1031,German.lang.txt\r\n", kGermanGermany, "", ""},
        DetectionCase{"NoFallbackFromARegionToItsLanguage", "1031,German.lang.txt\r\n",
                      kGermanAustria, "", ""},
        DetectionCase{"UserWithoutAWindowsIdentifierGetsEnglish", "1031,German.lang.txt\r\n",
                      std::nullopt, "", ""},
        DetectionCase{"LinesWithoutACommaAreSkipped",
                      "1031 German.lang.txt\r\n1031\r\n1031,German.lang.txt\r\n", kGermanGermany,
                      "German.lang.txt", "German"},
        DetectionCase{"IdentifierMustBeTheExactDecimalNumber",
                      "01031,German.lang.txt\n+1031,German.lang.txt\n0x407,German.lang.txt\n",
                      kGermanGermany, "", ""},
        DetectionCase{"FurtherCommasBelongToTheFileName", "1031,Odd,name.lang.txt\n",
                      kGermanGermany, "Odd,name.lang.txt", "Odd,name"},
        DetectionCase{"NameWithoutTheDotIsLoadedWithAnEmptyLanguageName",
                      "2055,SwissGermanLang.txt\n", 2055, "Swissgermanlang.txt", ""},
        DetectionCase{"FileThatIsNotALanguageFileIsNotLoaded", "1031,LanguageCodes.csv\n",
                      kGermanGermany, "", ""},
        DetectionCase{"LoneCrLinesAreSeparateLines", "1036,French.lang.txt\r1031,German.lang.txt",
                      kGermanGermany, "German.lang.txt", "German"},
        DetectionCase{"Utf8ByteOrderMarkIsSkipped",
                      "\xEF\xBB\xBF"
                      "1031,German.lang.txt\n",
                      kGermanGermany, "German.lang.txt", "German"},
        DetectionCase{"Utf16LittleEndianWithByteOrderMark",
                      utf16(QStringLiteral("1036,French.lang.txt\r\n"), QStringConverter::Utf16LE),
                      1036, "French.lang.txt", "French"},
        DetectionCase{"Utf16BigEndianWithByteOrderMark",
                      utf16(QStringLiteral("1036,French.lang.txt\r\n"), QStringConverter::Utf16BE),
                      1036, "French.lang.txt", "French"},
        DetectionCase{"EmptyListGivesEnglish", "", kGermanGermany, "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// Passes only where the local 8-bit code page maps 0xE7 to ç.
TEST(LanguageDetection, ListWithoutByteOrderMarkIsInTheAnsiCodePage)
{
    // "Français" with c-cedilla as the single byte 0xE7, as Windows-1252 (and 1250, 1254,
    // the code pages of this machine's likely languages) write it.
    test::LanguageTestFolder folder;
    // The language file is written under its UTF-8 name, while the list below holds the single
    // byte.
    folder.writeUtf8(QStringLiteral("Fran\u00E7ais.lang.txt"), QStringLiteral("{Yes}Oui\n"));
    // The literal is split so that the escape \xE7 does not take the following "a" as a further
    // hex digit.
    folder.write(QStringLiteral("LanguageCodes.csv"), "1036,Fran\xE7"
                                                      "ais.lang.txt\r\n");
    const LanguageState state = folder.init(1036);
    EXPECT_EQ(state.LanguageName, QStringLiteral("Fran\u00E7ais"));
    EXPECT_EQ(translate(state, QStringLiteral("Yes")), QStringLiteral("Oui"));
}

// The folder path is still reported when it does not exist, and the file list is empty.
TEST(LanguageDetection, MissingLanguagesFolderMeansEnglishAndNoFiles)
{
    test::LanguageTestFolder folder; // nothing written: no Languages folder
    const LanguageState state = folder.init(kGermanGermany);
    EXPECT_EQ(state.LanguagesFolder, folder.languagesFolder());
    EXPECT_TRUE(state.AvailableLanguageFiles.isEmpty());
    EXPECT_EQ(state.LanguageFilePath, QString());
    EXPECT_EQ(state.LanguageName, QString());
    EXPECT_EQ(translate(state, QStringLiteral("Yes")), QStringLiteral("Yes"));
}

// Listing the files does not depend on the list file.
TEST(LanguageDetection, MissingListMeansEnglishButTheFilesAreStillListed)
{
    test::LanguageTestFolder folder;
    folder.write(QStringLiteral("German.lang.txt"), kGermanLines);
    const LanguageState state = folder.init(kGermanGermany);
    EXPECT_EQ(state.AvailableLanguageFiles, QStringList{QStringLiteral("German.lang.txt")});
    EXPECT_EQ(state.LanguageFilePath, QString());
}

TEST(LanguageDetection, ListThatCannotBeReadMeansEnglish)
{
    test::LanguageTestFolder folder;
    folder.write(QStringLiteral("German.lang.txt"), kGermanLines);
    folder.write(QStringLiteral("LanguageCodes.csv"), "1031,German.lang.txt\n");
    // Clearing every permission is meant to make the list unreadable.
    QFile::setPermissions(folder.languagesFolder() + QStringLiteral("/LanguageCodes.csv"),
                          QFileDevice::Permissions());
    // A process whose rights still open the file could not test this, so the test is skipped.
    if (QFile(folder.languagesFolder() + QStringLiteral("/LanguageCodes.csv"))
            .open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    EXPECT_EQ(folder.init(kGermanGermany).LanguageFilePath, QString());
}

// An unreadable language file clears the name as well as the path.
TEST(LanguageDetection, LanguageFileThatCannotBeReadMeansEnglish)
{
    test::LanguageTestFolder folder;
    folder.write(QStringLiteral("German.lang.txt"), kGermanLines);
    folder.write(QStringLiteral("LanguageCodes.csv"), "1031,German.lang.txt\n");
    QFile::setPermissions(folder.languagesFolder() + QStringLiteral("/German.lang.txt"),
                          QFileDevice::Permissions());
    if (QFile(folder.languagesFolder() + QStringLiteral("/German.lang.txt"))
            .open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    const LanguageState state = folder.init(kGermanGermany);
    EXPECT_EQ(state.LanguageFilePath, QString());
    EXPECT_EQ(state.LanguageName, QString());
}

// The given name is trimmed before use, so " French.lang.txt\t" loads French even though the list
// points to German for this identifier.
TEST(LanguageDetection, GivenFileNameIsLoadedWithoutDetection)
{
    test::LanguageTestFolder folder;
    folder.write(QStringLiteral("German.lang.txt"), kGermanLines);
    folder.write(QStringLiteral("French.lang.txt"), kFrenchLines);
    folder.write(QStringLiteral("LanguageCodes.csv"), "1031,German.lang.txt\n");

    const LanguageState french = folder.init(kGermanGermany, QStringLiteral(" French.lang.txt\t"));
    EXPECT_EQ(french.LanguageName, QStringLiteral("French"));
    EXPECT_EQ(translate(french, QStringLiteral("Yes")), QStringLiteral("Oui"));

    // A given name that is missing does not fall back to detection.
    const LanguageState missing = folder.init(kGermanGermany, QStringLiteral("Klingon.lang.txt"));
    EXPECT_EQ(missing.LanguageFilePath, QString());

    // A blank name is no name: detection runs.
    EXPECT_EQ(folder.init(kGermanGermany, QStringLiteral("  ")).LanguageName,
              QStringLiteral("German"));
}

// The suffix test is on "lang.txt" without the dot, which is why "Germanlang.txt" is listed.
// Backups, the CSV, files in subfolders and a folder named like a language file are all left out.
TEST(LanguageFiles, ListsTopLevelFilesEndingInLangTxtInAnyLetterCase)
{
    test::LanguageTestFolder folder;
    for (const char *name : {"German.lang.txt", "FRENCH.LANG.TXT", "Germanlang.txt", "notes.txt",
                             "German.lang.txt.bak", "LanguageCodes.csv", "Sub/Italian.lang.txt"})
        folder.write(QString::fromLatin1(name), "{Yes}x\n");
    QDir(folder.languagesFolder()).mkdir(QStringLiteral("Folder.lang.txt"));

    EXPECT_EQ(listLanguageFiles(folder.languagesFolder()),
              (QStringList{"FRENCH.LANG.TXT", "German.lang.txt", "Germanlang.txt"}));
}

// The case-insensitive match in the list takes whichever name is sorted first. "German" sorts
// before "german", so the translation is "Gross".
TEST(LanguageFiles, NamesDifferingOnlyInLetterCaseKeepOneOrder)
{
    // Linux allows both; the one sorted first is the one detection takes.
    test::LanguageTestFolder folder;
    folder.write(QStringLiteral("german.lang.txt"), "{Yes}klein\n");
    folder.write(QStringLiteral("German.lang.txt"), "{Yes}Gross\n");
    folder.write(QStringLiteral("LanguageCodes.csv"), "1031,GERMAN.lang.txt\n");
    EXPECT_EQ(listLanguageFiles(folder.languagesFolder()),
              (QStringList{"German.lang.txt", "german.lang.txt"}));
    EXPECT_EQ(translate(folder.init(kGermanGermany), QStringLiteral("Yes")),
              QStringLiteral("Gross"));
}

// The candidates are the folder beside the program, then share/branchwise/Languages next to bin.
// The first one that exists wins, and when none exists the one beside the program is returned.
TEST(LanguagesFolder, BesideTheProgramFirstThenTheInstalledDataFolder)
{
    QTemporaryDir root;
    const QString bin = root.filePath(QStringLiteral("usr/bin"));
    const QString beside = bin + QStringLiteral("/Languages");
    const QString installed = root.filePath(QStringLiteral("usr/share/branchwise/Languages"));
    QDir().mkpath(bin);

    const QStringList candidates = languagesFolderCandidates(bin);
    ASSERT_GE(candidates.size(), 2);
    EXPECT_EQ(candidates.at(0), beside);
    EXPECT_EQ(candidates.at(1), installed);

    // Only the candidates of this test: the machine's own data folders stay out of it.
    const QStringList ours = candidates.mid(0, 2);
    EXPECT_EQ(findLanguagesFolder(ours), beside) << "none exists: the one beside the program";
    QDir().mkpath(installed);
    EXPECT_EQ(findLanguagesFolder(ours), installed);
    QDir().mkpath(beside);
    EXPECT_EQ(findLanguagesFolder(ours), beside);
}

// Given the program folder, the environment points at the Languages folder beside it.
TEST(LanguagesFolder, EnvironmentOfTheProcessUsesTheFolderBesideTheProgram)
{
    test::LanguageTestFolder folder;
    folder.write(QStringLiteral("German.lang.txt"), kGermanLines);
    EXPECT_EQ(currentLanguageEnvironment(folder.programFolder()).languagesFolder,
              folder.languagesFolder());
}

} // namespace
} // namespace bw
