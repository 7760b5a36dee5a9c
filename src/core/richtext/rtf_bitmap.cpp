/*
 * Turns the two raw Windows bitmap forms RTF carries into PNG bytes. dibToPng puts the 14-byte
 * file header a BMP reader expects in front of the DIB and lets Qt decode it. deviceBitmapToPng
 * copies rows straight into a QImage of the matching format. Both refuse sizes past kMaxPixels and
 * return empty bytes on failure.
 */
#include "core/richtext/rtf_bitmap.h"

#include "core/richtext/rich_text_properties.h"

#include <QImage>
#include <QtEndian>

namespace bw::rtf {
namespace {

// Larger pictures would come only from broken input; refusing them keeps memory bounded.
constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

// The caller must ensure offset plus the field's width lies inside data; dibToPng reads at most to
// byte 36 after checking for 40.
quint32 readLe32(QByteArrayView data, qsizetype offset)
{
    return qFromLittleEndian<quint32>(data.data() + offset);
}

quint16 readLe16(QByteArrayView data, qsizetype offset)
{
    return qFromLittleEndian<quint16>(data.data() + offset);
}

} // namespace

QByteArray dibToPng(QByteArrayView dib)
{
    if (dib.size() < 40)
        return {};
    const quint32 headerSize = readLe32(dib, 0);
    if (headerSize < 40 || headerSize > quint32(dib.size()))
        return {};
    // Both fields are signed; a negative height marks a top-down DIB, so the area uses its
    // magnitude.
    const qint64 width = qint32(readLe32(dib, 4));
    const qint64 height = qint32(readLe32(dib, 8));
    const quint16 bitCount = readLe16(dib, 14);
    if (width <= 0 || height == 0 || width * qAbs(height) > kMaxPixels)
        return {};
    quint32 colours = readLe32(dib, 32);
    // Zero colours with 8 or fewer bits means a full palette: 8 bits gives 256 entries of 4 bytes.
    if (colours == 0 && bitCount <= 8)
        colours = 1u << bitCount;
    if (colours > 256)
        return {};
    const quint32 compression = readLe32(dib, 16);
    // With compression 3 (bit fields) and the 40-byte header, three 4-byte masks follow the header
    // before the palette.
    const quint32 masks = (compression == 3 && headerSize == 40) ? 12 : 0;
    // Pixel start in the file: for a 40-byte header, 8 bits and no masks, 14 + 40 + 0 + 1024 =
    // 1078.
    const quint32 offset = 14 + headerSize + masks + colours * 4;

    // A BMP file is the DIB behind a 14-byte file header that says where the pixels start.
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(quint32(14 + dib.size()), file.data() + 2);
    qToLittleEndian<quint32>(offset, file.data() + 10);
    file.append(dib.data(), dib.size());
    QImage image;
    // A failed load leaves the image null, and encodePng then returns empty bytes.
    image.loadFromData(file, "BMP");
    return richtext::encodePng(image);
}

QByteArray deviceBitmapToPng(QByteArrayView bits, int width, int height, int bitsPerPixel,
                             int bytesPerRow)
{
    if (width <= 0 || height <= 0 || qint64(width) * height > kMaxPixels)
        return {};
    QImage::Format format = QImage::Format_Invalid;
    switch (bitsPerPixel) {
    case 1:
        format = QImage::Format_Mono;
        break;
    case 8:
        format = QImage::Format_Grayscale8;
        break;
    case 24:
        format = QImage::Format_BGR888;
        break;
    case 32:
        format = QImage::Format_RGB32;
        break;
    default:
        return {};
    }
    // Example: 3 pixels at 24 bits need 9 bytes; a smaller stride given becomes 10.
    const qint64 minimumRow = (qint64(width) * bitsPerPixel + 7) / 8;
    if (bytesPerRow < minimumRow)
        bytesPerRow = int((minimumRow + 1) / 2 * 2); // device bitmaps pad rows to 16 bits
    if (qint64(bytesPerRow) * height > bits.size())
        return {};
    QImage image(width, height, format);
    if (image.isNull())
        return {};
    if (format == QImage::Format_Mono) {
        // Bit 0 is black and bit 1 white.
        image.setColorCount(2);
        image.setColor(0, qRgb(0, 0, 0));
        image.setColor(1, qRgb(255, 255, 255));
    }
    for (int y = 0; y < height; ++y)
        memcpy(image.scanLine(y), bits.data() + qint64(y) * bytesPerRow, size_t(minimumRow));
    return richtext::encodePng(image);
}

} // namespace bw::rtf
