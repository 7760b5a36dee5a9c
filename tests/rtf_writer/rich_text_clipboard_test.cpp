// What a copy puts on the clipboard and what a paste makes of it, without an editor:
// pictures keep their own bytes and type from one document to another, other programs
// get forms they can read, and a picture from another program keeps its PNG or JPEG bytes.
#include "core/richtext/rich_text_clipboard.h"
#include "core/richtext/rich_text_properties.h"
#include "core/richtext/rtf_picture_writer.h"
#include "core/richtext/rtf_writer.h"
#include "rtf_writer/rtf_test_scanner.h"
#include "support/logged_messages.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace bw {
namespace {

using richtext::PictureType;

// Reads a fixture from the rtf fixtures directory by file name. The cases compare these bytes
// exactly with what the writer puts in a picture group, so they must be the file's own bytes.
QByteArray corpusFile(const char *name)
{
    return test::readFileBytes(QStringLiteral(BRANCHWISE_FIXTURES "/rtf/") + QLatin1String(name));
}

// Encodes the image as PNG in memory with Qt's default settings. It is the expected result
// wherever a picture has no bytes of its own, so the code under test must produce the same
// encoding for the comparison to hold.
QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A 5 by 4 image in one colour whose bottom-right pixel (4, 3) differs. A copy that is flipped,
// shifted or cropped therefore compares unequal.
QImage sampleImage()
{
    QImage image(5, 4, QImage::Format_ARGB32);
    image.fill(QColor(200, 30, 60));
    image.setPixelColor(4, 3, QColor(1, 2, 3));
    return image;
}

// "before", a picture, "after", with the picture put in by `addPicture`.
std::unique_ptr<QTextDocument> documentAround(const std::function<void(QTextCursor &)> &addPicture)
{
    // Positions in the result: "before" takes 0 to 5, the picture that `addPicture` puts in takes
    // 6, and "after" takes 7 to 11. "after" is bold so that a paste can be checked for carrying
    // character formats.
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    cursor.insertText(QStringLiteral("before"));
    addPicture(cursor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("after"), bold);
    return document;
}

// Registers the bytes and their type with the cursor's document through addPicture. It then
// inserts the image that addPicture returns, so the picture is stored in that document and not
// only named.
void insertPicture(QTextCursor &cursor, const QByteArray &data, PictureType type)
{
    richtext::Picture picture;
    picture.data = data;
    picture.type = type;
    cursor.insertImage(richtext::addPicture(*cursor.document(), picture));
}

// The anchor is at `from` and the position at `to`, so the selection covers the characters from
// `from` up to but not including `to`.
QTextCursor selection(QTextDocument &document, int from, int to)
{
    QTextCursor cursor(&document);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    return cursor;
}

// The image formats of a document, in order.
QList<QTextImageFormat> picturesOf(const QTextDocument &document)
{
    // Walks every block and every fragment in it, and collects the format of each fragment whose
    // character format is an image format.
    QList<QTextImageFormat> formats;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                formats.append(it.fragment().charFormat().toImageFormat());
        }
    }
    return formats;
}

// Each case copies part of a source document and destroys that source. It then pastes into a new
// document and checks the saved RTF: the blip keyword, the exact picture bytes, the text and
// formatting, and that no picture warning was logged.
TEST(RichTextClipboard, PicturesKeepTheirBytesAndTypeFromOneDocumentToAnother)
{
    const QImage image = sampleImage();
    // expectedBytes are the bytes the target's RTF picture group must carry. expectedBlip is the
    // opening of that group, which names the picture's type.
    struct Case
    {
        const char *name;
        std::function<void(QTextCursor &)> addPicture;
        QByteArray expectedBytes;
        const char *expectedBlip;
    };
    const QList<Case> cases{
        {"png", [](QTextCursor &c) { insertPicture(c, corpusFile("pic1.png"), PictureType::Png); },
         corpusFile("pic1.png"), "{\\pict\\pngblip"},
        {"jpeg", [](QTextCursor &c) { insertPicture(c, corpusFile("pic2.jpg"), PictureType::Jpeg); },
         corpusFile("pic2.jpg"), "{\\pict\\jpegblip"},
        // An image that came in as HTML has no bytes of its own, only the source's
        // resource, which the target document does not have.
        {"resource only",
         [&](QTextCursor &c) {
             // The image exists only as a resource under "mem:dot", so the expected bytes are
             // pngOf(image): a PNG made from the pixels.
             c.document()->addResource(QTextDocument::ImageResource, QUrl("mem:dot"), image);
             c.insertImage(QStringLiteral("mem:dot"));
         },
         pngOf(image), "{\\pict\\pngblip"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty fixture would match the empty array pictureBytes returns when there is no
        // picture group, and the case would pass without testing anything.
        ASSERT_FALSE(c.expectedBytes.isEmpty());
        // Collects messages in the picture logging category from here through the write. Any
        // message at all fails the case.
        const test::LoggedMessages warnings(lcRtfPictures().categoryName());
        auto source = documentAround(c.addPicture);
        // "fore", the picture, "aft".
        const std::unique_ptr<QMimeData> mime = richtext::mimeDataFromSelection(selection(*source, 2, 10));
        // If the mime data still pointed into the source's resources, the paste below would lose
        // the picture.
        source.reset(); // nothing may depend on the document the copy came from

        QTextDocument target;
        QTextCursor cursor(&target);
        // With "Y" typed after the paste, the expected text is "X" + "fore" + "aft" + "Y". The
        // picture adds no visible text.
        cursor.insertText(QStringLiteral("X"));
        ASSERT_TRUE(richtext::canInsertRichTextOrPicture(*mime));
        ASSERT_TRUE(richtext::insertRichTextOrPicture(*mime, cursor));
        cursor.insertText(QStringLiteral("Y"));

        // pictureBytes reads the hex of the first picture group in this output.
        const QByteArray rtf = RtfWriter(1252).write(target);
        EXPECT_TRUE(rtf.contains(c.expectedBlip));
        EXPECT_EQ(test::pictureBytes(rtf), c.expectedBytes);
        // visibleText skips picture groups, so only the typed and pasted words remain.
        EXPECT_EQ(test::visibleText(rtf, 1252), QStringLiteral("XforeaftY"));
        EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.messages().join('\n').toStdString();

        // The editor shows it: the target has the image under the name the format carries.
        const QList<QTextImageFormat> pictures = picturesOf(target);
        // The paste brings exactly one picture.
        ASSERT_EQ(pictures.size(), 1);
        // The name in the pasted image format must resolve to an image stored in the target
        // itself.
        EXPECT_FALSE(pictureResourceImage(target, pictures.first().name()).isNull());
        // The formatting of the text came along.
        EXPECT_EQ(selection(target, 6, 7).charFormat().fontWeight(), QFont::Bold);
    }
}

// One document holds a JPEG at position 6 and a PNG at its end. Each case copies a different
// selection and checks which forms the mime data offers to other programs.
TEST(RichTextClipboard, OtherProgramsGetHtmlTextAndALonePicture)
{
    const QByteArray jpeg = corpusFile("pic2.jpg");
    const QByteArray png = corpusFile("pic1.png");
    auto document = documentAround([&](QTextCursor &c) { insertPicture(c, jpeg, PictureType::Jpeg); });
    QTextCursor cursor(document.get());
    cursor.movePosition(QTextCursor::End);
    insertPicture(cursor, png, PictureType::Png);
    const int jpegAt = 6;
    // characterCount includes the closing paragraph separator. Here it is 6 + 1 + 5 + 1 + 1 = 14,
    // so the PNG appended last sits at 12.
    const int pngAt = document->characterCount() - 2;

    struct Case
    {
        const char *name;
        int from, to;
        // An empty expected array means the form must be absent, since QMimeData::data returns an
        // empty array for a format it lacks.
        QByteArray jpegForm, pngForm;
        QString text;
        QStringList htmlHas;
    };
    const QList<Case> cases{
        {"lone jpeg", jpegAt, jpegAt + 1, jpeg, pngOf(QImage::fromData(jpeg)), QString(),
         {"data:image/jpeg;base64," + jpeg.toBase64()}},
        {"lone png", pngAt, pngAt + 1, QByteArray(), png, QString(),
         {"data:image/png;base64," + png.toBase64()}},
        {"text and pictures", 3, pngAt + 1, QByteArray(), QByteArray(),
         QStringLiteral("oreafter"),
         {"data:image/jpeg;base64," + jpeg.toBase64(), "data:image/png;base64," + png.toBase64(),
          "ore"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QMimeData> mime = richtext::mimeDataFromSelection(selection(*document, c.from, c.to));
        EXPECT_TRUE(mime->hasFormat(QString::fromLatin1(richtext::kRichTextMimeType)));
        EXPECT_EQ(mime->data(QStringLiteral("image/jpeg")), c.jpegForm);
        EXPECT_EQ(mime->data(QStringLiteral("image/png")), c.pngForm);
        EXPECT_EQ(mime->text(), c.text);
        for (const QString &part : c.htmlHas)
            EXPECT_TRUE(mime->html().contains(part)) << part.left(60).toStdString();
        // HTML for other programs carries pictures as data URLs and never the document's own
        // "bwpicture:" names, which only this program can resolve.
        EXPECT_FALSE(mime->html().contains(QStringLiteral("bwpicture:")));
    }
    // The copy leaves the document's own pictures as they were.
    const QList<QTextImageFormat> pictures = picturesOf(*document);
    ASSERT_EQ(pictures.size(), 2);
    // Building the copy's HTML must not rename the source document's pictures.
    EXPECT_TRUE(pictures.first().name().startsWith(QStringLiteral("bwpicture:")));
}

// Each case fills mime data the way another program might. Both canInsertRichTextOrPicture and
// insertRichTextOrPicture must agree on whether a picture is pasted. Pasted JPEG or PNG bytes must
// be stored exactly as they came.
TEST(RichTextClipboard, APictureFromAnotherProgramKeepsItsPngOrJpegBytesElseComesInAsPng)
{
    const QImage image = sampleImage();
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // Quality 100 keeps the pixels close to the original. Only the size is compared for JPEG,
        // though.
        image.save(&buffer, "JPG", 100);
    }
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // Not the compression Qt uses by default, so bytes encoded again would differ.
        image.save(&buffer, "PNG", 0);
    }
    struct Case
    {
        const char *name;
        std::function<void(QMimeData &)> fill;
        bool inserted;
        // By default a case expects a picture stored as PNG whose bytes are not compared, since
        // they come from encoding image data.
        PictureType type = PictureType::Png;
        const QByteArray *keptBytes = nullptr;
    };
    const QList<Case> cases{
        {"image data", [&](QMimeData &m) { m.setImageData(image); }, true},
        {"jpeg bytes", [&](QMimeData &m) { m.setData(QStringLiteral("image/jpeg"), jpeg); }, true,
         PictureType::Jpeg, &jpeg},
        {"png bytes", [&](QMimeData &m) { m.setData(QStringLiteral("image/png"), png); }, true,
         PictureType::Png, &png},
        {"picture with html", [&](QMimeData &m) {
             // The HTML only points to a remote image, and the image data is what gets pasted.
             m.setHtml(QStringLiteral("<img src=\"https://example.org/a.png\">"));
             m.setImageData(image);
         }, true},
        // A program that copies text along with a picture means the text.
        {"picture with text", [&](QMimeData &m) {
             m.setImageData(image);
             m.setText(QStringLiteral("words"));
         }, false},
        {"html", [](QMimeData &m) { m.setHtml(QStringLiteral("<b>bold</b>")); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData mime;
        c.fill(mime);
        // The query must give the same answer the insert gives below.
        EXPECT_EQ(richtext::canInsertRichTextOrPicture(mime), c.inserted);
        QTextDocument target;
        QTextCursor cursor(&target);
        EXPECT_EQ(richtext::insertRichTextOrPicture(mime, cursor), c.inserted);
        const QList<QTextImageFormat> pictures = picturesOf(target);
        if (!c.inserted) {
            // A refused paste leaves the target untouched.
            EXPECT_TRUE(target.isEmpty());
            continue;
        }
        ASSERT_EQ(pictures.size(), 1);
        const richtext::Picture picture = richtext::pictureFromFormat(pictures.first());
        EXPECT_EQ(picture.type, c.type);
        // An exact match shows the bytes were kept. The PNG was saved at compression 0, so bytes
        // made by encoding again would not match.
        if (c.keptBytes)
            EXPECT_TRUE(picture.data == *c.keptBytes);
        // The stored bytes must decode, whatever their origin.
        const QImage stored = QImage::fromData(picture.data);
        ASSERT_FALSE(stored.isNull());
        EXPECT_EQ(stored.size(), image.size());
        // Pixels are compared only for PNG, because JPEG is lossy.
        if (c.type == PictureType::Png) {
            EXPECT_EQ(stored.convertToFormat(QImage::Format_ARGB32), image);
        }
        const QByteArray rtf = RtfWriter(1252).write(target);
        // The writer emits the stored bytes unchanged.
        EXPECT_EQ(test::pictureBytes(rtf), picture.data);
    }
}

} // namespace
} // namespace bw
