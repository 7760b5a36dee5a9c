/*
 * Checks the maker's text helpers: tag extraction, splitting answers into lines, locale and
 * operating-system names, version checks, choosing the maker host, the addresses built from it,
 * which notice links may be opened, and where the update store file goes. Each helper is a pure
 * function of its inputs, except that the operating-system test reads QSysInfo. The parameterised
 * suites list one input and its expected result per case, and print the input when a case fails.
 */
#include "core/maker/maker_host.h"
#include "core/maker/notice_link.h"
#include "core/maker/update_answer.h"
#include "core/maker/update_store.h"

#include "support/test_support.h"

#include <QSysInfo>
#include <gtest/gtest.h>

namespace bw::test {
namespace {

struct TagCase
{
    const char *line;
    const char *tag;
    const char *value;
};

class ExtractTagTest : public testing::TestWithParam<TagCase>
{
};

TEST_P(ExtractTagTest, TakesTheValueBetweenTheTags)
{
    // One tested line, the tag looked up in it, and the value expected; an empty value means no
    // match.
    const TagCase &c = GetParam();
    EXPECT_EQ(ExtractTag(QString::fromUtf8(c.line), QString::fromUtf8(c.tag)), QString::fromUtf8(c.value))
        << c.line;
}

// The line must start with the opening tag and end with the closing one. Leading or trailing
// characters, or a missing closing tag, give an empty result. In "<url></url></url>" the value
// runs to the last closing tag.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExtractTagTest,
    testing::Values(TagCase{"<version>1.10</version>", "version", "1.10"},
                    TagCase{"<version>1.10</version>", "VERSION", "1.10"}, // the tag name is lower-cased
                    TagCase{"<VERSION>1.10</VERSION>", "version", ""},     // the line is not
                    TagCase{"<url></url>", "url", ""}, TagCase{"<url>a</url> ", "url", ""},
                    TagCase{"x<url>a</url>", "url", ""}, TagCase{"<url>a", "url", ""},
                    TagCase{"<url>", "url", ""}, TagCase{"<url></url></url>", "url", "</url>"},
                    TagCase{"", "url", ""}));

TEST(AnswerLines, SplitsAtEveryKindOfLineBreak)
{
    // CR LF counts as a single break, and a lone CR or LF each count as one; a final break adds no
    // empty line.
    EXPECT_EQ(answerLines(QStringLiteral("a\r\nb\rc\nd\r\n")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    // Two CR LF in a row leave an empty line between them.
    EXPECT_EQ(answerLines(QStringLiteral("a\r\n\r\nb")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    // An empty answer gives no lines at all, not one empty line.
    EXPECT_TRUE(answerLines(QString()).isEmpty());
}

TEST(LocaleName, LanguageDashRegionOrXx)
{
    EXPECT_EQ(GetLocaleName(QLocale(QLocale::English, QLocale::UnitedStates)), QStringLiteral("en-US"));
    EXPECT_EQ(GetLocaleName(QLocale(QLocale::German, QLocale::Austria)), QStringLiteral("de-AT"));
    // The C locale has no language of its own and is named "xx".
    EXPECT_EQ(GetLocaleName(QLocale::c()), QStringLiteral("xx"));
}

TEST(OperatingSystem, NamesTheSystemAndTheKernelVersion)
{
    const QString os = operatingSystemDescription();
    EXPECT_TRUE(os.startsWith(QSysInfo::prettyProductName())) << os.toStdString();
    EXPECT_TRUE(os.contains(QSysInfo::kernelVersion())) << os.toStdString();
}

TEST(VersionText, OnlyDigitsAndDotsAreAVersion)
{
    // A version needs digits; dots alone, letters or blanks make it invalid.
    EXPECT_TRUE(isNumericVersion(QStringLiteral("1.10")));
    EXPECT_TRUE(isNumericVersion(QStringLiteral("2")));
    EXPECT_FALSE(isNumericVersion(QStringLiteral("beta")));
    EXPECT_FALSE(isNumericVersion(QStringLiteral("1.2beta")));
    EXPECT_FALSE(isNumericVersion(QStringLiteral("...")));
    EXPECT_FALSE(isNumericVersion(QString()));
    EXPECT_FALSE(isNumericVersion(QStringLiteral("1. 2")));
}

TEST(MakerHostChoice, TheEnvironmentWinsEvenWhenEmpty)
{
    // The first argument is the environment value, and the second says whether it is set. A set
    // value wins over the default host.
    EXPECT_EQ(chooseMakerHost("127.0.0.1:8080", true, QStringLiteral("example.org")).host,
              QStringLiteral("127.0.0.1:8080"));
    // A variable that is set but empty gives no host at all, rather than falling back to the
    // default.
    EXPECT_FALSE(chooseMakerHost("", true, QStringLiteral("example.org")).isSet());
    EXPECT_EQ(chooseMakerHost({}, false, QStringLiteral("example.org")).host, QStringLiteral("example.org"));
    EXPECT_FALSE(chooseMakerHost({}, false, QString()).isSet());
}

TEST(MakerHostAddresses, BuildEveryPageFromTheHost)
{
    const MakerHost host{QStringLiteral("example.org")};
    // Help pages use http, with the product name lower-cased and blanks turned into dashes; the
    // other pages use https.
    EXPECT_EQ(host.helpPage(QStringLiteral("Branchwise")), QStringLiteral("http://example.org/help/branchwise/"));
    EXPECT_EQ(host.helpPage(QStringLiteral("Big Note Tree")),
              QStringLiteral("http://example.org/help/big-note-tree/"));
    EXPECT_EQ(host.httpsAddress(QStringLiteral("/php/check2.php")), QStringLiteral("https://example.org/php/check2.php"));
    EXPECT_EQ(host.creditsPage(), QStringLiteral("https://example.org/blog/credits-and-acknowledgements/"));
    EXPECT_EQ(host.uninstallPage(),
              QStringLiteral("https://example.org/blog/how-to-uninstall-kelmaro-software/"));
}

struct LinkCase
{
    const char *url;
    const char *opened;
};

class NoticeLink : public testing::TestWithParam<LinkCase>
{
};

// Only http and https links that include a host are opened as given, with the scheme lower-cased.
// Anything else opens the maker's https home page instead.
TEST_P(NoticeLink, OpensOnlyWebAddressesFromTheServer)
{
    const MakerHost host{QStringLiteral("example.org")};
    EXPECT_EQ(noticeLinkTarget(QString::fromUtf8(GetParam().url), host).toString(),
              QString::fromUtf8(GetParam().opened));
}

INSTANTIATE_TEST_SUITE_P(
    Links, NoticeLink,
    testing::Values(LinkCase{"https://example.net/get/2.0", "https://example.net/get/2.0"},
                    LinkCase{"HTTP://example.net/x", "http://example.net/x"},
                    LinkCase{"", "https://example.org/"}, LinkCase{"file:///etc/passwd", "https://example.org/"},
                    LinkCase{"javascript:alert(1)", "https://example.org/"},
                    LinkCase{"smb://server/share", "https://example.org/"},
                    LinkCase{"/relative/path", "https://example.org/"},
                    LinkCase{"http://", "https://example.org/"}));

// The data-folder override wins, then XDG_CONFIG_HOME, then ~/.config. Each fallback is checked by
// filling in one more input.
TEST(UpdateStoreLocation, OverrideThenXdgConfigThenHome)
{
    UpdateStoreInputs in{QString(), QString(), QStringLiteral("/home/u"), QStringLiteral("KELMARO"),
                         QStringLiteral("Branchwise")};
    EXPECT_EQ(updateStorePath(in), QStringLiteral("/home/u/.config/KELMARO/Branchwise/update.ini"));
    in.xdgConfigHome = QStringLiteral("/cfg");
    EXPECT_EQ(updateStorePath(in), QStringLiteral("/cfg/KELMARO/Branchwise/update.ini"));
    in.dataFolderOverride = QStringLiteral("/tmp/data");
    EXPECT_EQ(updateStorePath(in), QStringLiteral("/tmp/data/update.ini"));
}

} // namespace
} // namespace bw::test
