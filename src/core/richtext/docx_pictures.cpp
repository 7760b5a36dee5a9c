/*
 * Turns picture parts into image resources of the document. format() looks each part up in
 * m_loaded and calls load() only on a miss, storing failures as nullopt too, so a broken part is
 * read only once. load() keeps PNG, JPEG, EMF and WMF bytes as they are, recognising them by their
 * leading bytes, and re-encodes anything else QImage can read as PNG.
 */
#include "core/richtext/docx_pictures.h"

#include "core/richtext/docx_package.h"
#include "core/richtext/rich_text_properties.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace bw::docx {
namespace {

using richtext::PictureType;

// Recognises a format only by its first bytes. The EMF test needs more than 44 bytes so that the
// four bytes at offset 40 exist.
std::optional<PictureType> keptType(const QByteArray &data)
{
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return PictureType::Png;
    if (data.startsWith("\xFF\xD8\xFF"))
        return PictureType::Jpeg;
    // An EMF starts with its header record (type 1) whose signature " EMF" is at 40.
    if (data.size() > 44 && data.startsWith(QByteArrayView("\x01\x00\x00\x00", 4)) &&
        data.mid(40, 4) == " EMF")
        return PictureType::Emf;
    // A WMF starts with the placeable header's key or with the plain header.
    if (data.startsWith("\xD7\xCD\xC6\x9A") ||
        data.startsWith(QByteArrayView("\x01\x00\x09\x00", 4)) ||
        data.startsWith(QByteArrayView("\x02\x00\x09\x00", 4)))
        return PictureType::Wmf;
    return std::nullopt;
}

QSizeF bitmapSize(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    return QSizeF(reader.size());
}

} // namespace

std::optional<QTextImageFormat> PictureStore::format(const QString &partName, QSizeF size)
{
    auto it = m_loaded.find(partName);
    if (it == m_loaded.end())
        it = m_loaded.insert(partName, load(partName));
    if (!it->has_value())
        return std::nullopt;
    QTextImageFormat result = **it;
    // An empty size keeps the width and height stored with the picture.
    if (!size.isEmpty()) {
        result.setWidth(size.width());
        result.setHeight(size.height());
    }
    return result;
}

std::optional<QTextImageFormat> PictureStore::load(const QString &partName)
{
    const std::optional<QByteArray> data = m_package.part(partName);
    // An empty part counts as unreadable, just like a missing one.
    if (!data || data->isEmpty())
        return std::nullopt;
    richtext::Picture picture;
    if (const auto type = keptType(*data)) {
        picture.data = *data;
        picture.type = *type;
        if (*type == PictureType::Wmf)
            picture.metafileMapping = 8; // MM_ANISOTROPIC, what Word embeds
    } else {
        // GIF, BMP, TIFF ...: other readers may lack them, so they travel as PNG.
        QImage image = QImage::fromData(*data);
        if (image.isNull())
            return std::nullopt;
        picture.data = richtext::encodePng(image);
        picture.type = PictureType::Png;
    }
    // Only bitmaps get a native size, read from the image header; metafiles leave it unset.
    if (picture.type == PictureType::Png || picture.type == PictureType::Jpeg)
        picture.nativeSize = bitmapSize(picture.data);
    return richtext::addPicture(m_document, picture);
}

} // namespace bw::docx
