// A search expands the whole outline. The tree skips that work when it knows every entry
// is already open; these cases hide entries in the ways a user can and check that the
// next search still opens every one of them.
#include "form_fixture.h"
#include "outline_test_support.h"

#include <QAction>
#include <QLineEdit>
#include <QTreeView>

#include <functional>

namespace bw {
namespace {

using test::buildOutline;
using test::findEntry;
using test::FormTest;

// Each test starts the window on one seven-entry outline and then activates it.
class OutlineTreeViewTest : public FormTest
{
protected:
    void SetUp() override
    {
        Outline outline;
        // Every title holds an "e", as does "New Note", so a search for it matches everything.
        buildOutline(outline, QStringLiteral("Ae(Ae1,Ae2(Ae3)),Be,Ce(Ce1)"));
        startWithDocument(outline);
        // The picture holds Ae, Ae1, Ae2, Ae3, Be, Ce and Ce1: seven entries.
        ASSERT_EQ(form->outline.count(), 7);
        form->activateWindow();
    }

    QModelIndex indexOf(const QString &title) const
    {
        return form->outlineModel->indexFor(findEntry(form->outline, title));
    }

    // Focuses the tree after selecting, so the key clicks that follow go to the tree; the short
    // wait lets the focus change happen.
    void selectInTree(const QString &title)
    {
        form->selectEntry(findEntry(form->outline, title));
        form->TreeView1->setFocus();
        QTest::qWait(10);
    }

    // Clears the box first, so each search runs for "e" alone, not for text left over from the
    // previous search.
    void searchByEnter()
    {
        form->SearchBox1->setFocus();
        form->SearchBox1->clear();
        QTest::keyClicks(form->SearchBox1, QStringLiteral("e"));
        QTest::keyClick(form->SearchBox1, Qt::Key_Return);
    }

    // The titles of entries that have children but are shown closed.
    QStringList closedEntries(const QModelIndex &parent = {}) const
    {
        // Walks the rows the tree shows, depth first. It also descends into closed rows, so a
        // closed entry inside another closed entry is listed as well.
        QStringList closed;
        const QAbstractItemModel *model = form->TreeView1->model();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            if (model->hasChildren(index) && !form->TreeView1->isExpanded(index))
                closed << index.data().toString();
            closed << closedEntries(index);
        }
        return closed;
    }
};

// A named way to close entries; hide runs against the current window.
struct HidingCase
{
    const char *name;
    std::function<void()> hide;
};

// Each case runs in turn on the same window. A search first opens everything, then the case closes
// something; the ASSERT_NE proves that the case really did close something. A second search must
// open every entry again. The found count is compared with outline.count(), so it follows the
// entries the branch case adds.
TEST_F(OutlineTreeViewTest, EverySearchOpensEntriesThatWereClosedSinceTheLastOne)
{
    const HidingCase cases[] = {
        {"Left arrow closes Ae",
         [this] {
             selectInTree(QStringLiteral("Ae"));
             QTest::keyClick(form->TreeView1, Qt::Key_Left);
         }},
        {"a click on the branch sign closes Ce",
         [this] {
             const QRect row = form->TreeView1->visualRect(indexOf(QStringLiteral("Ce")));
             // Places the click half an indentation left of the row, inside the indentation where
             // the tree draws Ce's branch sign.
             const QPoint sign(row.left() - form->TreeView1->indentation() / 2, row.center().y());
             QTest::mouseClick(form->TreeView1->viewport(), Qt::LeftButton, {}, sign);
         }},
        {"F8 collapses everything",
         [this] {
             selectInTree(QStringLiteral("Be"));
             QTest::keyClick(form->TreeView1, Qt::Key_F8);
         }},
        {"an entry added with a child of its own, as an import or a paste adds a branch",
         [this] {
             // Adds the entries straight to the outline rather than through a command, giving Be a
             // new child that itself has a child.
             Entry *branch = form->outline.appendEntry(findEntry(form->outline, QStringLiteral("Be")),
                                                       QStringLiteral("Added e"));
             form->outline.appendEntry(branch, QStringLiteral("Added e child"));
         }},
        {"a closed entry moves down",
         [this] {
             selectInTree(QStringLiteral("Ae"));
             QTest::keyClick(form->TreeView1, Qt::Key_Left);
             // Left closes Ae, then Alt+Down moves the closed entry down.
             QTest::keyClick(form->TreeView1, Qt::Key_Down, Qt::AltModifier);
         }},
    };
    for (const HidingCase &c : cases) {
        SCOPED_TRACE(c.name);
        searchByEnter();
        ASSERT_EQ(closedEntries(), QStringList());
        c.hide();
        QTest::qWait(10);
        ASSERT_NE(closedEntries(), QStringList()) << "the case hid nothing";
        searchByEnter();
        EXPECT_EQ(closedEntries(), QStringList());
        EXPECT_EQ(form->statusText(3), QStringLiteral("%1 items found").arg(form->outline.count()));
    }
}

// After F7 has opened everything, closing only Ae must not stop the next F7 from opening it.
TEST_F(OutlineTreeViewTest, ExpandAllAfterCollapsingOneEntryOpensIt)
{
    QTest::keyClick(form->TreeView1, Qt::Key_F7);
    ASSERT_EQ(closedEntries(), QStringList());
    selectInTree(QStringLiteral("Ae"));
    QTest::keyClick(form->TreeView1, Qt::Key_Left);
    ASSERT_EQ(closedEntries(), QStringList{QStringLiteral("Ae")});
    QTest::keyClick(form->TreeView1, Qt::Key_F7);
    EXPECT_EQ(closedEntries(), QStringList());
}

} // namespace
} // namespace bw
