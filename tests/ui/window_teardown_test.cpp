// The window destroyed while a title is still being typed in the outline. Its controls
// outlive the outline they show, so a title committed by the focus change of the
// teardown would be written into an entry that is already gone.
#include "form_fixture.h"
#include "outline_test_support.h"

#include "core/document/outline_item_model.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>

namespace bw {
namespace {

using test::buildOutline;
using test::findEntry;
using test::FormTest;

// How the in-place title field gets opened: each by the events a user would send.
struct TitleEditStart
{
    const char *name;
    void (*open)(TAppForm &form);
};

void clickAdd(TAppForm &form)
{
    QTest::mouseClick(form.AddBtn, Qt::LeftButton);
}

// The first click selects B; a second click on the selected entry starts renaming it
// once the double-click interval has passed.
void clickAnEntryTwice(TAppForm &form)
{
    const QModelIndex index = form.outlineModel->indexFor(findEntry(form.outline, QStringLiteral("B")));
    const QPoint centre = form.TreeView1->visualRect(index).center();
    QTest::mouseClick(form.TreeView1->viewport(), Qt::LeftButton, {}, centre);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(form.TreeView1->viewport(), Qt::LeftButton, {}, centre);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
}

const TitleEditStart kTitleEditStarts[] = {
    {"NamingANewEntry", clickAdd},
    {"RenamingAnExistingEntry", clickAnEntryTwice},
};

class WindowTeardownTest : public FormTest, public testing::WithParamInterface<TitleEditStart>
{};

TEST_P(WindowTeardownTest, AnOpenTitleFieldIsAbandonedNotWrittenIntoTheDestroyedOutline)
{
    Outline outline;
    buildOutline(outline, QStringLiteral("A,B"));
    startWithDocument(outline);
    form->activateWindow();
    form->TreeView1->setFocus();
    QTest::qWait(20);

    GetParam().open(*form);
    auto *field = qobject_cast<QLineEdit *>(
        form->TreeView1->indexWidget(form->TreeView1->currentIndex()));
    ASSERT_NE(field, nullptr) << "no title field was opened";
    ASSERT_TRUE(field->hasFocus());
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Half-typed"));
    ASSERT_EQ(field->text(), QStringLiteral("Half-typed"));

    // The delegate's commit is the path by which a typed title reaches the outline;
    // under AddressSanitizer the write into the freed entry itself is reported too.
    QSignalSpy commits(form->TreeView1->itemDelegate(), &QAbstractItemDelegate::commitData);
    form.reset();
    EXPECT_EQ(commits.count(), 0) << "the teardown committed the title being typed";
}

INSTANTIATE_TEST_SUITE_P(TitleFields, WindowTeardownTest, testing::ValuesIn(kTitleEditStarts),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace bw
