#include "core/richtext/rich_text_clipboard.h"

#include "core/richtext/rich_text_properties.h"
#include "core/richtext/rtf_picture_writer.h"
#include "core/richtext/rtf_reader.h"
#include "core/richtext/rtf_writer.h"

#include <QImage>
#include <QList>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace bw::richtext {
namespace {

const QString kPngMimeType = QStringLiteral("image/png");
const QString kJpegMimeType = QStringLiteral("image/jpeg");

// One picture of a document: the position of its object replacement character.
struct PictureSpan
{
    int position = 0;
    QTextImageFormat format;
};

QList<PictureSpan> pictureSpans(const QTextDocument &document)
{
    QList<PictureSpan> spans;
    // Block order covers the blocks inside table cells too.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            // Neighbouring copies of one picture share a fragment.
            const QString text = fragment.text();
            for (int i = 0; i < text.size(); ++i) {
                if (text.at(i) == QChar::ObjectReplacementCharacter)
                    spans.append({fragment.position() + i, fragment.charFormat().toImageFormat()});
            }
        }
    }
    return spans;
}

void setPictureFormat(QTextDocument &document, int position, const QTextImageFormat &format)
{
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    cursor.setCharFormat(format);
}

// The picture with bytes of its own: one known only as an image resource of `document`
// (an image that came in as HTML, say) is encoded as PNG. Empty data when there is none.
Picture pictureWithBytes(const QTextDocument &document, const QTextImageFormat &format)
{
    Picture picture = pictureFromFormat(format);
    if (picture.data.isEmpty()) {
        const QImage image = pictureResourceImage(document, format.name());
        if (!image.isNull())
            picture.data = encodePng(image);
    }
    return picture;
}

// A document of its own holding the selection. Pictures without bytes of their own
// take the image the source shows for them, so that the writer finds it.
std::unique_ptr<QTextDocument> documentOfSelection(const QTextCursor &selection)
{
    const QTextDocument &source = *selection.document();
    auto copy = std::make_unique<QTextDocument>();
    copy->setDefaultFont(source.defaultFont());
    copy->setIndentWidth(source.indentWidth());
    QTextCursor(copy.get()).insertFragment(selection.selection());
    for (const PictureSpan &span : pictureSpans(*copy)) {
        if (!pictureFromFormat(span.format).data.isEmpty())
            continue;
        const QImage image = pictureResourceImage(source, span.format.name());
        if (!image.isNull())
            copy->addResource(QTextDocument::ImageResource, QUrl(span.format.name()), image);
    }
    return copy;
}

// The picture, when the document holds one picture and nothing else.
std::optional<Picture> lonePicture(const QTextDocument &document)
{
    // One character and the closing paragraph separator.
    if (document.characterCount() != 2)
        return std::nullopt;
    const QList<PictureSpan> spans = pictureSpans(document);
    if (spans.size() != 1)
        return std::nullopt;
    Picture picture = pictureWithBytes(document, spans.first().format);
    if (picture.data.isEmpty())
        return std::nullopt;
    return picture;
}

void addPictureForms(QMimeData &mime, const Picture &picture)
{
    switch (picture.type) {
    case PictureType::Png:
        mime.setData(kPngMimeType, picture.data);
        break;
    case PictureType::Jpeg:
        mime.setData(kJpegMimeType, picture.data);
        mime.setData(kPngMimeType, encodePng(QImage::fromData(picture.data)));
        break;
    default:
        // Metafiles: we show only a placeholder, which is no use to anyone else.
        break;
    }
}

QString dataAddress(const Picture &picture)
{
    const QString *type = picture.type == PictureType::Png    ? &kPngMimeType
                          : picture.type == PictureType::Jpeg ? &kJpegMimeType
                                                              : nullptr;
    if (!type || picture.data.isEmpty())
        return {};
    return QStringLiteral("data:%1;base64,%2").arg(*type, QString::fromLatin1(picture.data.toBase64()));
}

// Other programs cannot look up our resource names, so each picture goes into the HTML
// as a data: address holding its bytes. Renames the pictures of `document`.
QString htmlWithInlinePictures(QTextDocument &document)
{
    for (const PictureSpan &span : pictureSpans(document)) {
        const QString address = dataAddress(pictureWithBytes(document, span.format));
        if (address.isEmpty())
            continue;
        QTextImageFormat format = span.format;
        format.setName(address);
        setPictureFormat(document, span.position, format);
    }
    return document.toHtml();
}

bool isPictureFormat(const QString &mimeType)
{
    return mimeType.startsWith(QLatin1String("image/"));
}

// A picture from another program: image data that comes without text (a program that
// copies text along with a picture means the text).
bool offersPictureOnly(const QMimeData &source)
{
    return !source.hasText() && offersPicture(source);
}

QImage pictureImage(const QMimeData &source)
{
    if (source.hasImage()) {
        const QImage image = qvariant_cast<QImage>(source.imageData());
        if (!image.isNull())
            return image;
    }
    for (const QString &format : source.formats()) {
        if (!isPictureFormat(format))
            continue;
        const QImage image = QImage::fromData(source.data(format));
        if (!image.isNull())
            return image;
    }
    return {};
}

void insertRichText(const QByteArray &rtf, QTextCursor &cursor)
{
    QTextDocument &target = *cursor.document();
    QTextDocument pasted;
    pasted.setDefaultFont(target.defaultFont());
    pasted.setIndentWidth(target.indentWidth());
    // As with a damaged entry, whatever can be read of a damaged payload is kept.
    RtfReader().read(rtf, pasted);
    // Resources stay with their document, so each picture becomes a resource of the
    // target, under the name its format then carries, for the editor to show it.
    for (const PictureSpan &span : pictureSpans(pasted)) {
        const Picture picture = pictureWithBytes(pasted, span.format);
        if (picture.data.isEmpty())
            continue;
        QTextImageFormat format = span.format;
        format.merge(addPicture(target, picture));
        setPictureFormat(pasted, span.position, format);
    }
    cursor.insertFragment(QTextDocumentFragment(&pasted));
}

// A picture from another program keeps the bytes it came with when they are PNG or
// JPEG, which every reader of our files understands; anything else becomes PNG.
Picture foreignPicture(const QMimeData &source, const QImage &image)
{
    Picture picture;
    picture.displaySize = image.size();
    for (const auto &[mimeType, type] : {std::pair{&kPngMimeType, PictureType::Png},
                                         std::pair{&kJpegMimeType, PictureType::Jpeg}}) {
        const QByteArray bytes = source.data(*mimeType);
        if (!bytes.isEmpty() && !QImage::fromData(bytes).isNull()) {
            picture.type = type;
            picture.data = bytes;
            return picture;
        }
    }
    picture.type = PictureType::Png;
    picture.data = encodePng(image);
    return picture;
}

} // namespace

std::unique_ptr<QMimeData> mimeDataFromSelection(const QTextCursor &selection)
{
    auto mime = std::make_unique<QMimeData>();
    const std::unique_ptr<QTextDocument> copy = documentOfSelection(selection);
    mime->setData(QString::fromLatin1(kRichTextMimeType), RtfWriter().write(*copy));
    mime->setText(documentPlainText(*copy));
    if (const std::optional<Picture> picture = lonePicture(*copy))
        addPictureForms(*mime, *picture);
    // Last, since it renames the pictures.
    mime->setHtml(htmlWithInlinePictures(*copy));
    return mime;
}

bool canInsertRichTextOrPicture(const QMimeData &source)
{
    return source.hasFormat(QString::fromLatin1(kRichTextMimeType)) || offersPictureOnly(source);
}

bool insertRichTextOrPicture(const QMimeData &source, QTextCursor &cursor)
{
    const QString ownFormat = QString::fromLatin1(kRichTextMimeType);
    if (source.hasFormat(ownFormat)) {
        insertRichText(source.data(ownFormat), cursor);
        return true;
    }
    if (!offersPictureOnly(source))
        return false;
    return insertPicture(source, cursor);
}

bool offersPicture(const QMimeData &source)
{
    if (source.hasImage())
        return true;
    const QStringList formats = source.formats();
    return std::any_of(formats.begin(), formats.end(), isPictureFormat);
}

bool insertPicture(const QMimeData &source, QTextCursor &cursor)
{
    const QImage image = pictureImage(source);
    if (image.isNull())
        return false;
    cursor.insertImage(addPicture(*cursor.document(), foreignPicture(source, image)));
    return true;
}

void insertRtf(const QByteArray &rtf, QTextCursor &cursor)
{
    insertRichText(rtf, cursor);
}

} // namespace bw::richtext
