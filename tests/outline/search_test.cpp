// Search mode's matching: ASCII-only lower-casing, title before body, plain text of the
// stored RTF, the result count text, and the plain texts kept between searches.
#include "outline/outline_notation.h"

#include "core/document/outline.h"
#include "core/outline/search_index.h"

#include <QHash>
#include <gtest/gtest.h>

#include <atomic>

namespace bw {
namespace {

using test::buildOutline;
using test::entryTitled;

TEST(SearchText, LowerCasingChangesAsciiLettersOnly)
{
    const struct
    {
        const char16_t *text;
        const char16_t *lowered;
    } cases[] = {
        {u"Note NOTE note", u"note note note"},
        {u"AZ@[`az{", u"az@[`az{"}, // the neighbours of A-Z and a-z stay
        {u"ÀÉÖ Σ Ж", u"ÀÉÖ Σ Ж"},   // no letter outside ASCII changes
        {u"İI", u"İi"},             // not even the dotted capital I
        {u"", u""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(asciiLowered(QStringView(c.text)), QStringView(c.lowered));
}

TEST(SearchText, BlankMeansOnlyCharactersUpToSpace)
{
    EXPECT_TRUE(isBlankSearchText(u""));
    EXPECT_TRUE(isBlankSearchText(u"   "));
    EXPECT_TRUE(isBlankSearchText(u" \t\r\n\x1f "));
    EXPECT_FALSE(isBlankSearchText(u" x "));
    // A no-break space or an ideographic space is text here, though Unicode calls it
    // white space.
    EXPECT_FALSE(isBlankSearchText(u"\u00a0"));
    EXPECT_FALSE(isBlankSearchText(u"\u3000"));
}

TEST(SearchText, StatusTexts)
{
    EXPECT_EQ(searchStatusText(0), QStringLiteral("Nothing found!"));
    EXPECT_EQ(searchStatusText(1), QStringLiteral("1 item found"));
    EXPECT_EQ(searchStatusText(2), QStringLiteral("2 items found"));
    EXPECT_EQ(searchStatusText(1234), QStringLiteral("1234 items found"));
}

// An outline in the notation of outline_notation.h with RTF bodies by title.
struct Document
{
    Outline outline;

    Document(const char *notation, const QHash<QString, QString> &bodies = {})
    {
        buildOutline(outline, QString::fromUtf8(notation));
        for (auto it = bodies.begin(); it != bodies.end(); ++it)
            entryTitled(outline, it.key())->setContentText(it.value());
    }
};

QString matchedTitles(const SearchResult &result)
{
    QStringList titles;
    for (const Entry *entry : result.matches)
        titles << entry->title();
    return titles.join(u' ');
}

struct SearchCase
{
    const char *name;
    const char *outline;
    QHash<QString, QString> bodies;
    QString text;
    const char *matches;
    const char *first; // "" for none
};

class Searching : public testing::TestWithParam<SearchCase>
{
};

TEST_P(Searching, MatchesTitlesThenBodies)
{
    const SearchCase &c = GetParam();
    Document doc(c.outline, c.bodies);
    SearchIndex index;
    const SearchResult result = index.search(doc.outline, c.text);
    EXPECT_EQ(matchedTitles(result), QString::fromUtf8(c.matches));
    EXPECT_EQ(result.firstMatch(), entryTitled(doc.outline, c.first));
    EXPECT_EQ(result.statusText(), searchStatusText(result.count()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Searching,
    testing::Values(
        SearchCase{"OnlyInChildBody",
                   "Parent(Child) Other",
                   {{"Child", R"({\rtf1\ansi the hidden needle here\par})"}},
                   "needle",
                   "Child",
                   "Child"},
        SearchCase{"NothingMatches", "A(B) C", {{"B", R"({\rtf1 text})"}}, "absent", "", ""},
        SearchCase{"EmptyTextMatchesNothing", "A B", {}, "", "", ""},
        SearchCase{"AsciiLettersInAnyCase", "NOTE Nope note", {}, "Note", "NOTE note", "NOTE"},
        SearchCase{"AccentedCapitalIsAnotherLetter", "Élan élan", {}, "élan", "élan", "élan"},
        SearchCase{"FirstMatchInOutlineOrder",
                   "A(B) C",
                   {{"B", R"({\rtf1 in the body: key})"}},
                   "k",
                   "B",
                   "B"},
        SearchCase{"TitleMatchAndBodyMatchBothCount",
                   "A(Key) C",
                   {{"C", R"({\rtf1 KEY})"}},
                   "key",
                   "Key C",
                   "Key"},
        SearchCase{"SpacesAreSearchedAsGiven",
                   "One Two",
                   {{"One", R"({\rtf1 single space})"}, {"Two", R"({\rtf1 double  space})"}},
                   "  ",
                   "Two",
                   "Two"},
        SearchCase{"TitleAndBodyAreTestedApart", "ab", {{"ab", R"({\rtf1 cd})"}}, "bc", "", ""},
        SearchCase{"RtfControlWordsAreNotText",
                   "A",
                   {{"A", R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\f0\fs20 plain\par})"}},
                   "arial",
                   "",
                   ""},
        SearchCase{"FormattedWordIsOneWord",
                   "A",
                   {{"A", R"({\rtf1 pre{\b fix}ed\par})"}},
                   "prefixed",
                   "A",
                   "A"},
        SearchCase{
            "EscapedCharacterIsFound", "A", {{"A", R"({\rtf1 Caf\u233?\par})"}}, "CAFé", "A", "A"},
        SearchCase{
            "EscapedCapitalIsNotLowered", "A", {{"A", R"({\rtf1 CAF\u201?\par})"}}, "café", "", ""},
        // Stored RTF is 7-bit as the program writes it; a body holding a character
        // beyond ASCII goes through the ANSI code page as it always did.
        SearchCase{"LiteralNonAsciiInStoredRtf",
                   "A",
                   {{"A", QStringLiteral("{\\rtf1\\ansi Caf\u00e9 cr\u00e8me\\par}")}},
                   "café crè",
                   "A",
                   "A"},
        SearchCase{"BodyThatIsNotRtfIsItsOwnText",
                   "A",
                   {{"A", "plain words, no braces"}},
                   "no brace",
                   "A",
                   "A"}),
    [](const auto &info) { return std::string(info.param.name); });

// A converter that counts its calls; search may call it from several threads.
struct CountingConverter
{
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);

    SearchIndex::PlainTextConverter function() const
    {
        auto counter = calls;
        return [counter](const QString &content) {
            ++*counter;
            return content; // the stored text stands for its own plain text here
        };
    }
    int taken() { return calls->exchange(0); }
};

TEST(SearchIndex, BodiesAreConvertedOnlyWhenTheTitleDoesNotMatch)
{
    Document doc("key(a) b c", {{"key", "KEY"}, {"a", "x"}, {"b", "key"}, {"c", "y"}});
    CountingConverter converter;
    SearchIndex index(converter.function());
    EXPECT_EQ(matchedTitles(index.search(doc.outline, QStringLiteral("KEY"))), "key b");
    EXPECT_EQ(converter.taken(), 3);
    // An empty text examines nothing at all.
    EXPECT_EQ(index.search(doc.outline, QString()).count(), 0);
    EXPECT_EQ(converter.taken(), 0);
}

TEST(SearchIndex, RepeatedSearchConvertsOnlyChangedBodies)
{
    Document doc("a b c", {{"a", "one"}, {"b", "two"}, {"c", "three"}});
    CountingConverter converter;
    SearchIndex index(converter.function());
    EXPECT_EQ(matchedTitles(index.search(doc.outline, QStringLiteral("t"))), "b c");
    EXPECT_EQ(converter.taken(), 3);

    EXPECT_EQ(matchedTitles(index.search(doc.outline, QStringLiteral("o"))), "a b");
    EXPECT_EQ(converter.taken(), 0);

    // The old text is no longer found, the new one is, and only that body is read.
    entryTitled(doc.outline, "b")->setContentText(QStringLiteral("fresh"));
    EXPECT_EQ(matchedTitles(index.search(doc.outline, QStringLiteral("two"))), "");
    EXPECT_EQ(converter.taken(), 1);
    EXPECT_EQ(matchedTitles(index.search(doc.outline, QStringLiteral("fresh"))), "b");
    EXPECT_EQ(converter.taken(), 0);

    // The same text set again is no change.
    entryTitled(doc.outline, "c")->setContentText(QStringLiteral("three"));
    EXPECT_EQ(matchedTitles(index.search(doc.outline, QStringLiteral("three"))), "c");
    EXPECT_EQ(converter.taken(), 0);

    index.clear();
    index.search(doc.outline, QStringLiteral("x"));
    EXPECT_EQ(converter.taken(), 3);
}

TEST(SearchIndex, NewEntriesAreNeverMistakenForRemovedOnes)
{
    // A removed entry's memory is likely to be reused by the next entry made, with a
    // body of the same length: the kept text must not be taken for the new body's.
    Document doc("a b");
    SearchIndex index;
    for (int round = 0; round < 50; ++round) {
        const QString word = QStringLiteral("w%1").arg(round, 3, 10, QLatin1Char('0'));
        Entry *entry = doc.outline.appendEntry(nullptr, QStringLiteral("t"));
        entry->setContentText(QStringLiteral("{\\rtf1 %1}").arg(word));
        EXPECT_EQ(index.search(doc.outline, word).count(), 1) << round;
        doc.outline.removeEntry(entry);
        EXPECT_EQ(index.search(doc.outline, word).count(), 0) << round;
    }
}

TEST(SearchIndex, BodiesConvertedTogetherMatchAsWhenReadOneByOne)
{
    // Bodies are converted on several threads at once; the outcome must not depend on it.
    Outline outline;
    QStringList expected;
    for (int i = 0; i < 400; ++i) {
        Entry *entry = outline.appendEntry(nullptr, QStringLiteral("e%1").arg(i));
        const bool hasWord = i % 7 == 3;
        entry->setContentText(
            QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 line %1 "
                           "{\\b %2}\\par\r\n\\pard end\\par}")
                .arg(i)
                .arg(hasWord ? QStringLiteral("Marker") : QStringLiteral("plain")));
        if (hasWord)
            expected << entry->title();
    }
    SearchIndex index;
    for (int round = 0; round < 3; ++round) {
        index.clear();
        EXPECT_EQ(matchedTitles(index.search(outline, QStringLiteral("marker"))),
                  expected.join(u' '));
    }
}

TEST(SearchIndex, ResultFollowsMovesAndTitleChanges)
{
    Document doc("a b(c)", {{"c", R"({\rtf1 deep})"}});
    SearchIndex index;
    EXPECT_EQ(index.search(doc.outline, QStringLiteral("deep")).firstMatch(),
              entryTitled(doc.outline, "c"));
    Entry *c = entryTitled(doc.outline, "c");
    doc.outline.moveEntry(c, nullptr, 0);
    entryTitled(doc.outline, "a")->setTitle(QStringLiteral("Deeper"));
    const SearchResult result = index.search(doc.outline, QStringLiteral("DEEP"));
    EXPECT_EQ(matchedTitles(result), "c Deeper");
    EXPECT_EQ(result.statusText(), QStringLiteral("2 items found"));
}

} // namespace
} // namespace bw
