// The editor toolbar's commands and the font pickers that follow its last button.
#include "form_fixture.h"

#include "ui/editor/editing_commands.h"
#include "ui/editor/entry_selection.h"
#include "core/richtext/rich_text_properties.h"
#include "support/test_support.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QImage>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>

namespace bw {
namespace {

using test::FormTest;

// Each test starts with a one-entry document, that entry selected and the editor focused, so
// commands and key clicks act on the entry's text.
class EditingCommandsTest : public FormTest
{
protected:
    void SetUp() override
    {
        Outline outline;
        outline.appendEntry(nullptr, QStringLiteral("A"));
        startWithDocument(outline);
        form->selectEntry(form->outline.entryAt(0));
        form->RichEdit1->setFocus();
    }

    // Triggers an action by its object name. The name must exist, because the result is used
    // without a null check.
    void run(const char *name) { form->action(QString::fromLatin1(name))->trigger(); }
};

// Tooltips identify the buttons in order. The font pickers are placed after the last of these
// seventeen buttons.
TEST_F(EditingCommandsTest, ToolbarHasTheSeventeenCommandsInOrder)
{
    QStringList hints;
    for (QAction *command : form->ActionToolBar2->actions())
        hints << command->toolTip();
    EXPECT_EQ(hints, (QStringList{"Cut", "Copy", "Paste", "Delete", "Undo", "Align Left",
                                  "Align Center", "Align Right", "Bold", "Italic", "Underline",
                                  "Strike out", "Bullets", "Numbering", "Text Color",
                                  "Text Background Color", "Insert Picture"}));
}

TEST_F(EditingCommandsTest, CharacterAndParagraphCommandsChangeTheSelection)
{
    QTest::keyClicks(form->RichEdit1, QStringLiteral("word"));
    form->RichEdit1->selectAll();
    // The commands act on the selection, so selecting all first gives the whole word each format.
    run("actBold");
    run("actUnderline");
    run("actAlignCenter");
    // pickColor sets the colour that the next colour dialog returns, so actTextColor gets red
    // without a real dialog.
    prompts.pickColor(QColor(Qt::red));
    run("actTextColor");
    const QTextCharFormat format = form->RichEdit1->textCursor().charFormat();
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
    EXPECT_TRUE(format.fontUnderline());
    EXPECT_EQ(format.foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(form->RichEdit1->alignment() & Qt::AlignHCenter);
    // A formatting command counts as an edit and marks the document modified.
    EXPECT_TRUE(form->IsModified);

    // Bold is a toggle, so running it again removes the bold weight.
    run("actBold");
    EXPECT_NE(form->RichEdit1->textCursor().charFormat().fontWeight(), QFont::Bold);
}

TEST_F(EditingCommandsTest, ListButtonsStartAndEndLists)
{
    QTest::keyClicks(form->RichEdit1, QStringLiteral("item"));
    // Numbering on a paragraph that is not in a list starts a decimal list. Running it again ends
    // the list, and Bullets then starts a disc list.
    run("actNumbering");
    ASSERT_NE(form->RichEdit1->textCursor().currentList(), nullptr);
    EXPECT_EQ(form->RichEdit1->textCursor().currentList()->format().style(),
              QTextListFormat::ListDecimal);
    run("actNumbering");
    EXPECT_EQ(form->RichEdit1->textCursor().currentList(), nullptr);
    run("actBullets");
    EXPECT_EQ(form->RichEdit1->textCursor().currentList()->format().style(),
              QTextListFormat::ListDisc);
}

TEST_F(EditingCommandsTest, InsertedPictureKeepsItsBytesAndReachesTheStoredRtf)
{
    // A small solid image is saved as PNG and picked through the scripted file dialog. The
    // inserted image format must hold the file's exact bytes, not a re-encoding.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString path = data.filePath(QStringLiteral("pic.png"));
    ASSERT_TRUE(image.save(path, "PNG"));
    prompts.pickFile(path);
    run("actInsertPicture");

    const QTextCharFormat format =
        form->RichEdit1->document()->begin().begin().fragment().charFormat();
    ASSERT_TRUE(format.isImageFormat());
    const richtext::Picture picture = richtext::pictureFromFormat(format.toImageFormat());
    EXPECT_EQ(picture.data, test::readFileBytes(path));

    // writeBack copies the editor's content into the entry. The stored RTF must then contain the
    // picture as PNG data.
    form->entrySelection->writeBack();
    EXPECT_TRUE(form->outline.entryAt(0)->contentText().contains(QStringLiteral("\\pngblip")));
}

TEST_F(EditingCommandsTest, FontPickersFollowTheLastButtonAndHideWhenTheToolbarIsCramped)
{
    // The resize and short wait let the layout settle before FontComboBoxDuzelt places the
    // pickers.
    form->resize(1200, 500);
    QTest::qWait(20);
    form->editingCommands->FontComboBoxDuzelt();
    QWidget *last = form->ActionToolBar2->widgetForAction(form->ActionToolBar2->actions().last());
    const int lastRight = last->mapTo(form->PanelNote, QPoint(last->width(), 0)).x();
    EXPECT_TRUE(form->RVFontSizeComboBox1->isVisible());
    // The size picker sits 10 px to the right of the last button's right edge, measured in
    // PanelNote coordinates. The name picker comes 10 px after the size picker and is at most
    // ScaleDimension(300) wide.
    EXPECT_EQ(form->RVFontSizeComboBox1->x(), lastRight + 10);
    EXPECT_EQ(form->RVFontComboBox1->x(),
              form->RVFontSizeComboBox1->x() + form->RVFontSizeComboBox1->width() + 10);
    EXPECT_LE(form->RVFontComboBox1->width(), form->editingCommands->ScaleDimension(300));

    // At 320 px wide the pickers do not fit, so both are hidden.
    form->resize(320, 500);
    QTest::qWait(20);
    form->editingCommands->FontComboBoxDuzelt();
    EXPECT_FALSE(form->RVFontSizeComboBox1->isVisible());
    EXPECT_FALSE(form->RVFontComboBox1->isVisible());
}

} // namespace
} // namespace bw
