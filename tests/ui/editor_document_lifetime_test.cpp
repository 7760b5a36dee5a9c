// Each selection gives the editor a new document; the one it replaces must go, or every
// entry ever looked at stays in memory with its pictures.
#include "form_fixture.h"

#include "core/document/outline_item_model.h"

#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeView>

#include <algorithm>

namespace bw {
namespace {

class EditorDocumentLifetimeTest : public test::FormTest
{
protected:
    void SetUp() override
    {
        Outline outline;
        outline.appendEntry(nullptr, QStringLiteral("A"))->setContentText(
            QStringLiteral("{\\rtf1\\ansi first\\par}"));
        outline.appendEntry(nullptr, QStringLiteral("B"))->setContentText(
            QStringLiteral("{\\rtf1\\ansi second\\par}"));
        startWithDocument(outline);
    }
};

TEST_F(EditorDocumentLifetimeTest, SwitchingEntriesKeepsOneEditorDocumentAlive)
{
    QTreeView *tree = form->TreeView1;
    const QRect first = tree->visualRect(form->outlineModel->indexFor(form->outline.entryAt(0)));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, first.center());
    ASSERT_EQ(form->selectedEntry(), form->outline.entryAt(0));
    QList<QPointer<QTextDocument>> shown;
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(tree, i % 2 == 0 ? Qt::Key_Down : Qt::Key_Up);
        shown.append(form->RichEdit1->document());
    }
    ASSERT_EQ(form->selectedEntry(), form->outline.entryAt(0));
    ASSERT_NE(shown.first(), shown.last()); // each selection did load a document of its own

    const auto alive = std::count_if(shown.begin(), shown.end(),
                                     [](const QPointer<QTextDocument> &document) { return !document.isNull(); });
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(form->RichEdit1->findChildren<QTextDocument *>().size(), 1);

    // The editor works on in the document it kept.
    form->RichEdit1->setFocus();
    QTest::keyClick(form->RichEdit1, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(form->RichEdit1, QStringLiteral(" more"));
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Up);
    EXPECT_EQ(form->RichEdit1->toPlainText(), QStringLiteral("first more"));
}

} // namespace
} // namespace bw
