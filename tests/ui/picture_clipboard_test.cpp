// A picture cut or copied in the editor and pasted, in the same entry or another one,
// reaches the saved document with its own bytes and type; a picture copied in another
// program is pasted as PNG.
#include "form_fixture.h"

#include "core/document/document_file.h"
#include "core/document/outline_item_model.h"
#include "core/richtext/content_exchange.h"
#include "core/richtext/rich_text_properties.h"
#include "core/richtext/rtf_picture_writer.h"
#include "support/logged_messages.h"
#include "core/text/ansi_code_page.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImageWriter>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeView>

#include <functional>

namespace bw {
namespace {

using richtext::Picture;
using richtext::PictureType;

// A 48 by 32 gradient. Its largest channel values are red 47*5 = 235, green 31*7 = 217 and blue
// (47+31)*3 = 234, all within 0 to 255.
QImage sampleImage()
{
    QImage image(48, 32, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 5, y * 7, (x + y) * 3));
    }
    return image;
}

// Encodes the image in memory. A quality of -1 leaves the writer's default setting in place.
QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

// Picture bytes as another program might have written them: not what Qt writes for
// the decoded image, so a paste that encodes the picture again shows.
QByteArray foreignPictureBytes(PictureType type)
{
    // Uses quality settings other than the default. SetUp checks that the result differs from a
    // default encoding of the decoded image.
    return type == PictureType::Jpeg ? encoded(sampleImage(), "jpeg", 40)
                                     : encoded(sampleImage(), "png", 0);
}

// Fills a scratch document through the callback and converts it to the line form that entries
// store as content.
QStringList bodyLines(const std::function<void(QTextCursor &)> &fill)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    fill(cursor);
    return editorContentToLines(document);
}

// The pictures of an entry of a saved document, as the reader finds them.
QList<Picture> savedPictures(const QString &path, int absoluteIndex)
{
    // A load failure returns an empty list, so the caller's picture counts fail instead of reading
    // a missing entry.
    Outline saved;
    if (!loadDocumentAnyLayout(path, saved, systemAnsiCodePage()).ok)
        return {};
    QTextDocument document;
    loadLinesIntoEditor(saved.entryAt(absoluteIndex)->contentLines(), document);
    QList<Picture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Qt merges adjacent image characters that share a format into one fragment. The loop
        // therefore adds one picture for each character of the fragment.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            for (int i = 0; i < fragment.length(); ++i)
                pictures.append(richtext::pictureFromFormat(fragment.charFormat().toImageFormat()));
        }
    }
    return pictures;
}

class PictureClipboardFixture : public test::FormTest
{
protected:
    // The file that Ctrl+S writes and that savedPictures reads back.
    QString documentPath() const { return data.filePath(QStringLiteral("notes.bwn")); }

    // Clicks the middle of the entry's row like a user would, checks that the click selected it,
    // then focuses the editor so the key presses that follow go there.
    void clickEntry(int absoluteIndex)
    {
        QTreeView *tree = form->TreeView1;
        const QRect item =
            tree->visualRect(form->outlineModel->indexFor(form->outline.entryAt(absoluteIndex)));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, item.center());
        ASSERT_EQ(form->selectedEntry(), form->outline.entryAt(absoluteIndex));
        form->RichEdit1->setFocus();
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(form->RichEdit1, key, modifiers);
    }
};

struct ClipboardCase
{
    const char *name;
    PictureType type;
    // With intoOtherEntry false, the picture is pasted at the end of entry A itself.
    Qt::Key command; // Ctrl+C or Ctrl+X
    bool intoOtherEntry;
};

// Lets gtest print a case by its name.
void PrintTo(const ClipboardCase &c, std::ostream *os)
{
    *os << c.name;
}

class PictureClipboardTest : public PictureClipboardFixture,
                             public testing::WithParamInterface<ClipboardCase>
{
protected:
    // The bytes that every saved copy of the picture must equal.
    QByteArray picture;

    void SetUp() override
    {
        const ClipboardCase &c = GetParam();
        picture = foreignPictureBytes(c.type);
        // Fails the setup when re-encoding would give the same bytes, because then the test could
        // not tell a kept picture from a re-encoded one.
        ASSERT_NE(encoded(QImage::fromData(picture), c.type == PictureType::Jpeg ? "jpeg" : "png"),
                  picture);
        Outline outline;
        // Entry A starts with the picture followed by text; entry B holds only text.
        outline.appendEntry(nullptr, QStringLiteral("A"))->setContentLines(bodyLines([&](QTextCursor &cursor) {
            Picture original;
            original.data = picture;
            original.type = c.type;
            cursor.insertImage(richtext::addPicture(*cursor.document(), original));
            cursor.insertText(QStringLiteral(" first entry"));
        }));
        outline.appendEntry(nullptr, QStringLiteral("B"))->setContentLines(bodyLines([](QTextCursor &cursor) {
            cursor.insertText(QStringLiteral("second entry"));
        }));
        startWithDocument(outline);
    }
};

TEST_P(PictureClipboardTest, PastedPictureIsSavedWithItsOwnBytesAndType)
{
    const ClipboardCase &c = GetParam();
    // Collects messages logged in the RTF picture category during the test, which must stay empty.
    const test::LoggedMessages droppedPictures(lcRtfPictures().categoryName());

    clickEntry(0);
    // Shift+Right selects the single picture character at the start of A's body.
    press(Qt::Key_Right, Qt::ShiftModifier); // the picture, first in the body
    press(c.command, Qt::ControlModifier);
    if (c.intoOtherEntry)
        clickEntry(1);
    // Ctrl+End moves to the end of the body, so the paste lands after the existing text.
    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_V, Qt::ControlModifier);
    press(Qt::Key_S, Qt::ControlModifier);
    // The flag is clear after Ctrl+S, which shows the save ran.
    ASSERT_FALSE(form->IsModified);

    const bool cut = c.command == Qt::Key_X;
    const QList<Picture> inA = savedPictures(documentPath(), 0);
    const QList<Picture> inB = savedPictures(documentPath(), 1);
    // For a copy within A, A holds 1 + 1 = 2 pictures. For a cut within A it holds 0 + 1. For a
    // copy into B, A keeps 1 and B gets 1. For a cut into B, A has none and B has 1.
    EXPECT_EQ(inA.size(), (cut ? 0 : 1) + (c.intoOtherEntry ? 0 : 1));
    EXPECT_EQ(inB.size(), c.intoOtherEntry ? 1 : 0);
    for (const Picture &saved : inA + inB) {
        EXPECT_EQ(saved.type, c.type);
        EXPECT_TRUE(saved.data == picture) << "saved " << saved.data.size() << " bytes, copied "
                                           << picture.size();
    }
    EXPECT_TRUE(droppedPictures.messages().isEmpty())
        << droppedPictures.messages().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    CopyAndCut, PictureClipboardTest,
    testing::Values(ClipboardCase{"PngCopiedIntoAnotherEntry", PictureType::Png, Qt::Key_C, true},
                    ClipboardCase{"JpegCopiedIntoAnotherEntry", PictureType::Jpeg, Qt::Key_C, true},
                    ClipboardCase{"PngCutIntoAnotherEntry", PictureType::Png, Qt::Key_X, true},
                    ClipboardCase{"JpegCutIntoAnotherEntry", PictureType::Jpeg, Qt::Key_X, true},
                    ClipboardCase{"PngCopiedWithinTheEntry", PictureType::Png, Qt::Key_C, false},
                    ClipboardCase{"JpegCopiedWithinTheEntry", PictureType::Jpeg, Qt::Key_C, false},
                    ClipboardCase{"PngCutWithinTheEntry", PictureType::Png, Qt::Key_X, false},
                    ClipboardCase{"JpegCutWithinTheEntry", PictureType::Jpeg, Qt::Key_X, false}),
    [](const testing::TestParamInfo<ClipboardCase> &info) { return std::string(info.param.name); });

class ForeignClipboardTest : public PictureClipboardFixture
{
protected:
    void SetUp() override
    {
        Outline outline;
        outline.appendEntry(nullptr, QStringLiteral("A"))->setContentLines(bodyLines([](QTextCursor &cursor) {
            cursor.insertText(QStringLiteral("text"));
        }));
        startWithDocument(outline);
    }
};

TEST_F(ForeignClipboardTest, APictureFromAnotherProgramKeepsItsBytesAndTextStaysText)
{
    const QImage image = sampleImage();
    const QByteArray jpeg = foreignPictureBytes(PictureType::Jpeg);
    // QClipboard takes ownership of each QMimeData passed to setMimeData.
    auto *picture = new QMimeData;
    picture->setData(QStringLiteral("image/jpeg"), jpeg);
    QApplication::clipboard()->setMimeData(picture);

    clickEntry(0);
    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_V, Qt::ControlModifier);

    // A picture only Qt's own image form carries becomes PNG.
    auto *qtImage = new QMimeData;
    qtImage->setImageData(image);
    QApplication::clipboard()->setMimeData(qtImage);
    press(Qt::Key_V, Qt::ControlModifier);

    // Text copied along with a picture is pasted as text.
    auto *textAndPicture = new QMimeData;
    textAndPicture->setText(QStringLiteral(" words"));
    textAndPicture->setImageData(image);
    QApplication::clipboard()->setMimeData(textAndPicture);
    press(Qt::Key_V, Qt::ControlModifier);
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(form->IsModified);

    // The third paste adds text only, so two pictures are saved. The JPEG keeps its exact bytes.
    // The Qt image becomes a PNG that decodes to the original 48 by 32 size.
    const QList<Picture> saved = savedPictures(documentPath(), 0);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved.first().type, PictureType::Jpeg);
    EXPECT_TRUE(saved.first().data == jpeg);
    EXPECT_EQ(saved.last().type, PictureType::Png);
    EXPECT_EQ(QImage::fromData(saved.last().data, "PNG").size(), image.size());
    // The expected text is "text" plus the pasted " words", with nothing in it for the two
    // pictures.
    EXPECT_EQ(richtext::documentPlainText(*form->RichEdit1->document()), QStringLiteral("text words"));
}

} // namespace
} // namespace bw
