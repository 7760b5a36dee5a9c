// Search mode in the window: matching entries stay enabled, the rest are greyed out,
// the first match is selected, the count goes to the status bar, and every command that
// changes the outline first leaves search mode.
#include "form_fixture.h"
#include "outline_test_support.h"

#include "ui/outline/search_mode.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QTreeView>

namespace bw {
namespace {

using test::findEntry;
using test::FormTest;
using test::selectedTitle;

// Wraps plain text in a minimal RTF document with a one-font table and a closing paragraph mark.
// For example, "Knead the dough" becomes that header, then "Knead the dough", then the paragraph
// end and CRLF. Entry bodies are stored in this form, and the search must still find words inside
// it.
QString rtfBody(const QString &text)
{
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ") + text +
           QStringLiteral("\\par}\r\n");
}

class SearchModeTest : public FormTest
{
protected:
    void SetUp() override
    {
        Outline outline;
        Entry *recipes = outline.appendEntry(nullptr, QStringLiteral("Recipes"));
        outline.appendEntry(recipes, QStringLiteral("Soup"))
            ->setContentText(rtfBody(QStringLiteral("Boil the onions slowly")));
        outline.appendEntry(recipes, QStringLiteral("Bread"))
            ->setContentText(rtfBody(QStringLiteral("Knead the dough")));
        outline.appendEntry(nullptr, QStringLiteral("Shopping NOTE"));
        outline.appendEntry(nullptr, QStringLiteral("Caf\u00c9"))
            ->setContentText(rtfBody(QStringLiteral("note on coffee")));
        outline.appendEntry(nullptr, QStringLiteral("Empty"));
        startWithDocument(outline);
        // Six means the count includes the two children, not just the four roots.
        ASSERT_EQ(form->outline.count(), 6);
        // Collapsing first means a later isExpanded("Recipes") proves that the search itself
        // expanded it.
        form->TreeView1->collapseAll();
        form->selectEntry(findEntry(form->outline, QStringLiteral("Empty")));
    }

    // Setting the text alone does not run a search (see the typing test below), so this also
    // invokes the search as Enter would.
    void search(const QString &text)
    {
        form->SearchBox1->setText(text);
        form->searchMode->SearchBox1InvokeSearch();
    }

    // Walks the outline with next(), which visits children right after their parent. It keeps the
    // titles whose model flags still include ItemIsEnabled. Greyed entries lack that flag, so the
    // result lists the matches in the same order as SearchCase::matches.
    QStringList enabledTitles() const
    {
        QStringList titles;
        for (Entry *e = form->outline.entryAt(0); e; e = form->outline.next(e)) {
            if (form->outlineModel->flags(form->outlineModel->indexFor(e)) & Qt::ItemIsEnabled)
                titles << e->title();
        }
        return titles;
    }

    // The full title list in the same order. When enabledTitles() equals it, nothing is greyed,
    // which is how the tests recognise normal display.
    QStringList allTitles() const
    {
        QStringList titles;
        for (Entry *e = form->outline.entryAt(0); e; e = form->outline.next(e))
            titles << e->title();
        return titles;
    }

    bool isExpanded(const QString &title) const
    {
        return form->TreeView1->isExpanded(
            form->outlineModel->indexFor(findEntry(form->outline, title)));
    }
};

// One search scenario. The name becomes the test-name suffix, and status is the exact text
// expected in status panel 3.
struct SearchCase
{
    const char *name;
    const char *text;
    std::vector<const char *> matches; // in outline order; the first is selected
    const char *status;
};

class SearchResultTest : public SearchModeTest, public testing::WithParamInterface<SearchCase>
{
};

TEST_P(SearchResultTest, ShowsTheMatchesAndTheirCount)
{
    const SearchCase &c = GetParam();
    search(QString::fromUtf8(c.text));

    // Panel 3 of the status bar carries the match count or the "Nothing found!" message.
    EXPECT_EQ(form->statusText(3), QString::fromLatin1(c.status));
    EXPECT_EQ(form->SearchBox1->text(), QString::fromUtf8(c.text));
    // A search with no match greys nothing, keeps dragging on and leaves the selection on "Empty",
    // so the window stays in normal display.
    if (c.matches.empty()) {
        EXPECT_EQ(enabledTitles(), allTitles());
        EXPECT_TRUE(form->TreeView1->dragEnabled());
        EXPECT_EQ(selectedTitle(*form), QStringLiteral("Empty"));
        return;
    }
    QStringList expected;
    for (const char *title : c.matches)
        expected << QString::fromUtf8(title);
    EXPECT_EQ(enabledTitles(), expected);
    EXPECT_EQ(selectedTitle(*form), expected.front());
    // Expected in every match case, including "Note", where neither child of Recipes matches.
    EXPECT_TRUE(isExpanded(QStringLiteral("Recipes")));
    // Dragging is off while results are shown and comes back when search mode ends.
    EXPECT_FALSE(form->TreeView1->dragEnabled());
    // Searching alone must not mark the document as modified.
    EXPECT_FALSE(form->IsModified);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SearchResultTest,
    testing::Values(
        SearchCase{"OnlyInAChildsBody", "onions", {"Soup"}, "1 item found"},
        SearchCase{
            "TitleAndBodyInAnyAsciiCase", "Note", {"Shopping NOTE", "Caf\u00c9"}, "2 items found"},
        SearchCase{"NoMatch", "pineapple", {}, "Nothing found!"},
        SearchCase{"EmptyText", "", {}, "Nothing found!"},
        SearchCase{"SpacesAreSearchedAsSpaces",
                   " ",
                   {"Soup", "Bread", "Shopping NOTE", "Caf\u00c9"},
                   "4 items found"},
        SearchCase{"AccentedLettersMatchOnlyInTheSameCase", "caf\u00e9", {}, "Nothing found!"},
        SearchCase{"TitleAndBodyAreTestedApart", "empty note", {}, "Nothing found!"}),
    [](const testing::TestParamInfo<SearchCase> &info) { return std::string(info.param.name); });

// Editing the box without invoking a search keeps the old results ("onio" still shows only Soup).
// Text of only spaces counts as blank here and ends search mode, even though an invoked search for
// a space matches spaces.
TEST_F(SearchModeTest, TypingWithoutEnterKeepsTheDisplayUntilTheTextIsBlank)
{
    search(QStringLiteral("onions"));
    form->SearchBox1->setText(QStringLiteral("onio"));
    EXPECT_EQ(enabledTitles(), QStringList{QStringLiteral("Soup")});
    form->SearchBox1->setText(QStringLiteral("   "));
    EXPECT_EQ(enabledTitles(), allTitles());
    EXPECT_TRUE(form->TreeView1->dragEnabled());
    EXPECT_EQ(form->statusText(3), QString());
}

TEST_F(SearchModeTest, EscEmptiesTheBoxAndRestoresNormalDisplay)
{
    search(QStringLiteral("onions"));
    form->action(QStringLiteral("Esc1"))->trigger();
    EXPECT_EQ(form->SearchBox1->text(), QString());
    EXPECT_EQ(enabledTitles(), allTitles());
    EXPECT_TRUE(form->TreeView1->dragEnabled());
    EXPECT_EQ(form->statusText(3), QString());
}

// Each command starts from a fresh search that selects Soup, so it acts on a selected match. After
// it runs, the box must be empty and nothing greyed.
TEST_F(SearchModeTest, EveryOutlineCommandLeavesSearchModeFirst)
{
    const char *commands[] = {"Add1",    "AddChild1", "Insert1",       "Delete1",  "MovetoTop1",
                              "MoveUp1", "MoveDown1", "MovetoBottom1", "Outdent1", "Indent1"};
    for (const char *command : commands) {
        SCOPED_TRACE(command);
        search(QStringLiteral("onions"));
        // Re-checked on every pass because earlier commands add or move entries. Soup must still
        // be the first match.
        ASSERT_EQ(selectedTitle(*form), QStringLiteral("Soup"));
        // Soup's body has text: Delete asks, and the answer keeps it.
        if (QByteArray(command) == "Delete1")
            prompts.answer(ResultNo);
        form->action(QString::fromLatin1(command))->trigger();
        EXPECT_EQ(form->SearchBox1->text(), QString());
        EXPECT_EQ(enabledTitles(), allTitles());
        EXPECT_TRUE(form->TreeView1->dragEnabled());
    }
}

// These commands rearrange or show entries without changing their set, and the search text and
// greying are expected to survive them.
TEST_F(SearchModeTest, SortingAndExpandingKeepSearchMode)
{
    search(QStringLiteral("onions"));
    for (const char *command : {"Sortalllevels1", "CollapseAll1", "ExpandAll1"})
        form->action(QString::fromLatin1(command))->trigger();
    EXPECT_EQ(form->SearchBox1->text(), QStringLiteral("onions"));
    EXPECT_EQ(enabledTitles(), QStringList{QStringLiteral("Soup")});
}

// Esc leaves search mode before the body is replaced. The next searches must read the new body:
// "onions" now fails and "leeks" finds Soup.
TEST_F(SearchModeTest, AChangedBodyIsSearchedAnew)
{
    search(QStringLiteral("onions"));
    form->action(QStringLiteral("Esc1"))->trigger();
    Entry *soup = findEntry(form->outline, QStringLiteral("Soup"));
    soup->setContentText(rtfBody(QStringLiteral("Stir the leeks")));
    search(QStringLiteral("onions"));
    EXPECT_EQ(form->statusText(3), QStringLiteral("Nothing found!"));
    search(QStringLiteral("leeks"));
    EXPECT_EQ(form->statusText(3), QStringLiteral("1 item found"));
}

// With the outline's text in a colour of the user's, the entries a search leaves out
// are still drawn grey, and the matches in that colour.
TEST_F(SearchModeTest, NonMatchesAreGreyedWhateverTheOutlineColour)
{
    const QColor blue(0, 0, 255);
    // The scripted prompts return the tree's current font unchanged and then blue as the colour.
    prompts.pickFont(form->TreeView1->font()).pickColor(blue);
    form->action(QStringLiteral("ChangeTreeFont1"))->trigger();
    // Both scripted answers were used, so the command asked for a font and a colour.
    ASSERT_EQ(prompts.unusedAnswers(), 0);
    search(QStringLiteral("note"));
    ASSERT_EQ(selectedTitle(*form), QStringLiteral("Shopping NOTE"));

    const QImage shot = form->TreeView1->viewport()->grab().toImage();
    // Scans every pixel of the entry's row for strongly blue text (blue above 180, red and green
    // below 80), so anti-aliased edges still count. Row coordinates are logical and are scaled by
    // the image's device pixel ratio to address the grabbed image.
    auto drawnInBlue = [&](const QString &title) {
        const QRect row = form->TreeView1->visualRect(
            form->outlineModel->indexFor(findEntry(form->outline, title)));
        for (int y = row.top(); y <= row.bottom(); ++y) {
            for (int x = row.left(); x <= row.right(); ++x) {
                const QColor pixel = shot.pixelColor(x * shot.devicePixelRatio(), y * shot.devicePixelRatio());
                if (pixel.blue() > 180 && pixel.red() < 80 && pixel.green() < 80)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(drawnInBlue(QStringLiteral("Caf\u00c9"))); // a match, not selected
    EXPECT_FALSE(drawnInBlue(QStringLiteral("Empty")));    // greyed out
    // "Recipes" is also a non-match for "note", so it must be greyed as well.
    EXPECT_FALSE(drawnInBlue(QStringLiteral("Recipes")));
}

} // namespace
} // namespace bw
