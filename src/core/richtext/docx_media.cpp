/*
 * Collects a document's pictures as the word/media/ files of a DOCX package. add resolves an image
 * format to bytes: its own, or else the document's image resource under the same name, encoded as
 * PNG. It then works out the display size and looks the bytes up, so identical pictures share one
 * file and one relationship. A new picture gets the next imageN name and a relationship registered
 * on the shared Relationships. extensions and contentTypeOf later describe the stored files for
 * the content types part.
 */
#include "core/richtext/docx_media.h"

#include "core/richtext/docx_relationships.h"
#include "core/richtext/docx_vocabulary.h"
#include "core/richtext/rtf_picture_writer.h"

#include <QBuffer>
#include <QImageReader>
#include <QTextDocument>
#include <QTextImageFormat>

namespace bw::docx {
namespace {

using richtext::Picture;
using richtext::PictureType;

// There are 2540 hundredths of a millimetre per inch and 96 pixels per inch, so one pixel is about
// 26.46 of them.
constexpr double kHimetricPerPixel = 2540.0 / 96.0;
// What a metafile is shown as when nothing says its size (the placeholder's size).
constexpr QSizeF kMetafileFallbackSize(32, 32);

bool isMetafile(PictureType type)
{
    return type == PictureType::Emf || type == PictureType::Wmf;
}

QString extensionOf(PictureType type)
{
    switch (type) {
    case PictureType::Jpeg:
        return QStringLiteral("jpeg");
    case PictureType::Emf:
        return QStringLiteral("emf");
    case PictureType::Wmf:
        return QStringLiteral("wmf");
    default:
        return QStringLiteral("png");
    }
}

QSizeF encodedImageSize(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    return reader.size();
}

// The size the picture is shown at: the format's, else its own (pixels for bitmaps,
// hundredths of a millimetre for metafiles), as the RTF writer decides it.
QSizeF displaySizeOf(const Picture &picture)
{
    // A size that the format gives explicitly wins over the picture's own size.
    if (!picture.displaySize.isEmpty())
        return picture.displaySize;
    if (isMetafile(picture.type))
        return picture.nativeSize.isEmpty() ? kMetafileFallbackSize
                                            : picture.nativeSize / kHimetricPerPixel;
    const QSizeF size = encodedImageSize(picture.data);
    // A bitmap's size is read from the header of its encoded bytes; when it can't be read, the
    // picture also falls back to 32 × 32.
    return size.isEmpty() ? kMetafileFallbackSize : size;
}

} // namespace

std::optional<Media::Placement> Media::add(const QTextDocument &document,
                                           const QTextImageFormat &format)
{
    Picture picture = richtext::pictureFromFormat(format);
    // The format carries no bytes of its own, so the document's resource is encoded instead. If
    // that still gives no bytes, the picture is left out with a warning.
    if (picture.data.isEmpty()) {
        const QImage image = pictureResourceImage(document, format.name());
        picture.data = richtext::encodePng(image);
        picture.type = PictureType::Png;
        if (picture.data.isEmpty()) {
            qCWarning(lcRtfPictures).noquote()
                << "Picture" << format.name()
                << "left out of the DOCX: it has no bytes of its own and the document has no image under that name";
            return std::nullopt;
        }
    }
    const QSizeF displaySize = displaySizeOf(picture);

    // Pictures are matched by their full byte content, so the same bytes used twice are stored and
    // related only once.
    auto it = m_byData.constFind(picture.data);
    if (it == m_byData.constEnd()) {
        // The number is the count of stored files + 1: the third distinct picture, if it is a
        // JPEG, is named image3.jpeg.
        const QString fileName = QStringLiteral("image%1.%2")
                                     .arg(m_files.size() + 1)
                                     .arg(extensionOf(picture.type));
        // The relationship target is relative to word/, while the stored file path is the full
        // path inside the package.
        const QString id = m_relationships.add(QString(kImageRelationship),
                                               QStringLiteral("media/") + fileName);
        m_files.append(File{QStringLiteral("word/media/") + fileName, picture.data});
        it = m_byData.insert(picture.data, Stored{id, fileName});
    }
    // The display size comes from this call, so two uses of one file can show at different sizes.
    return Placement{it->relationshipId, it->fileName, displaySize};
}

QList<QString> Media::extensions() const
{
    QList<QString> result;
    for (const File &file : m_files) {
        // The extension is the text after the last dot of the path.
        const QString extension = file.path.section(QLatin1Char('.'), -1);
        if (!result.contains(extension))
            result.append(extension);
    }
    return result;
}

QString Media::contentTypeOf(const QString &extension)
{
    if (extension == QLatin1String("jpeg"))
        return QStringLiteral("image/jpeg");
    if (extension == QLatin1String("emf"))
        return QStringLiteral("image/x-emf");
    if (extension == QLatin1String("wmf"))
        return QStringLiteral("image/x-wmf");
    // Any other extension, including png, is served as PNG.
    return QStringLiteral("image/png");
}

} // namespace bw::docx
