#include "core/richtext/rtf_picture_writer.h"

#include "core/richtext/rich_text_properties.h"
#include "core/richtext/rtf_output.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>

namespace bw {

Q_LOGGING_CATEGORY(lcRtfPictures, "branchwise.rtf.pictures")

namespace {

using richtext::Picture;
using richtext::PictureType;

constexpr double kHimetricPerPixel = 2540.0 / 96.0;
// Windows' MM_ANISOTROPIC, what \wmetafile means when nothing else is known.
constexpr int kDefaultMetafileMapping = 8;

bool isMetafile(PictureType type)
{
    return type == PictureType::Emf || type == PictureType::Wmf;
}

QSize encodedImageSize(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    return reader.size();
}

// The picture's bytes, its type and its size in pixels (empty for metafiles).
bool resolvePicture(const QTextDocument &document, const QTextImageFormat &format, Picture &picture,
                    QSize &pixelSize)
{
    picture = richtext::pictureFromFormat(format);
    if (picture.data.isEmpty()) {
        const QImage image = pictureResourceImage(document, format.name());
        if (image.isNull())
            return false;
        picture.data = richtext::encodePng(image);
        picture.type = PictureType::Png;
        pixelSize = image.size();
        return !picture.data.isEmpty();
    }
    if (!isMetafile(picture.type))
        pixelSize = encodedImageSize(picture.data);
    return true;
}

void writeBlipWords(RtfOutput &out, const Picture &picture)
{
    switch (picture.type) {
    case PictureType::Jpeg:
        out.controlWord("\\jpegblip");
        break;
    case PictureType::Emf:
        out.controlWord("\\emfblip");
        break;
    case PictureType::Wmf:
        out.controlWord("\\wmetafile", picture.metafileMapping > 0 ? picture.metafileMapping
                                                                   : kDefaultMetafileMapping);
        break;
    default:
        out.controlWord("\\pngblip");
        break;
    }
}

} // namespace

QImage pictureResourceImage(const QTextDocument &document, const QString &name)
{
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    switch (resource.typeId()) {
    case QMetaType::QImage:
        return resource.value<QImage>();
    case QMetaType::QPixmap:
        return resource.value<QPixmap>().toImage();
    case QMetaType::QByteArray:
        return QImage::fromData(resource.toByteArray());
    default:
        return {};
    }
}

bool writePicture(RtfOutput &out, const QTextDocument &document, const QTextImageFormat &format)
{
    Picture picture;
    QSize pixelSize;
    if (!resolvePicture(document, format, picture, pixelSize)) {
        // Nothing is left to write, but a picture that vanishes is a fault somewhere
        // upstream (a paste that lost its bytes, say): say so where tests and users'
        // logs see it instead of dropping it without a word.
        qCWarning(lcRtfPictures).noquote()
            << "Picture" << format.name()
            << "left out of the RTF: it has no bytes of its own and the document has no image under that name";
        return false;
    }

    // \picw and \pich are the picture's own size: pixels for bitmaps, hundredths of a
    // millimetre for metafiles. \picwgoal and \pichgoal are the size shown, in twips.
    QSizeF displaySize = picture.displaySize;
    QSizeF nativeSize = picture.nativeSize;
    if (nativeSize.isEmpty()) {
        if (isMetafile(picture.type)) {
            const QSizeF shown = displaySize.isEmpty() ? QSizeF(32, 32) : displaySize;
            nativeSize = shown * kHimetricPerPixel;
        } else {
            nativeSize = pixelSize;
        }
    }
    if (displaySize.isEmpty())
        displaySize = isMetafile(picture.type) ? nativeSize / kHimetricPerPixel : QSizeF(pixelSize);

    out.openGroup();
    out.controlWord("\\pict");
    writeBlipWords(out, picture);
    out.controlWord("\\picw", qRound(nativeSize.width()));
    out.controlWord("\\pich", qRound(nativeSize.height()));
    out.controlWord("\\picwgoal", qRound(displaySize.width() * richtext::kTwipsPerPixel));
    out.controlWord("\\pichgoal", qRound(displaySize.height() * richtext::kTwipsPerPixel));
    out.hexData(picture.data);
    out.closeGroup();
    return true;
}

} // namespace bw
