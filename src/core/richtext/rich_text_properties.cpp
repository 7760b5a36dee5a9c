/*
 * Helpers every codec shares for pictures, plain text, fonts and table widths. addPicture and
 * pictureFromFormat are the two directions of one mapping. addPicture stores a picture's bytes,
 * type and sizes as properties of an image format and registers a drawable image under a name
 * built from a SHA-1 of the bytes. pictureFromFormat reads those properties back for a writer.
 * Bytes that cannot be drawn show as a grey crossed box, and the font and table helpers turn
 * document units into the points and twips writers emit.
 */
#include "core/richtext/rich_text_properties.h"

#include "core/richtext/list_marker.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

namespace bw::richtext {
namespace {

QImage placeholderImage(QSizeF size)
{
    // An empty size gives a 32×32 box; any other is rounded and kept at least 1×1, then capped at
    // 256×256 below, so 1000×50 becomes 256×50.
    const QSize pixels = size.isEmpty() ? QSize(32, 32) : size.toSize().expandedTo(QSize(1, 1));
    // The format's width and height scale it for display, so a small image will do;
    // a large one per broken picture would let a hostile body exhaust memory.
    QImage image(pixels.boundedTo(QSize(256, 256)), QImage::Format_RGB32);
    image.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter painter(&image);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.drawLine(image.rect().topLeft(), image.rect().bottomRight());
    painter.drawLine(image.rect().topRight(), image.rect().bottomLeft());
    return image;
}

QImage decodeImage(const Picture &picture)
{
    // Metafiles never reach QImageReader, which cannot draw them. Other bytes are read by their
    // content, and anything unreadable also falls back to the box.
    if (picture.type == PictureType::Emf || picture.type == PictureType::Wmf)
        return placeholderImage(picture.displaySize);
    QBuffer buffer;
    buffer.setData(picture.data);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    return image.isNull() ? placeholderImage(picture.displaySize) : image;
}

} // namespace

QTextImageFormat addPicture(QTextDocument &document, const Picture &picture)
{
    // The name depends only on the bytes, so the same picture pasted twice maps to one name, and
    // the check below decodes it only the first time.
    const QByteArray digest =
        QCryptographicHash::hash(picture.data, QCryptographicHash::Sha1).toHex();
    const QUrl name(QStringLiteral("bwpicture:%1").arg(QString::fromLatin1(digest)));
    if (!document.resource(QTextDocument::ImageResource, name).isValid())
        document.addResource(QTextDocument::ImageResource, name, decodeImage(picture));

    QTextImageFormat format;
    format.setName(name.toString());
    // Without a display size the format leaves width and height unset, and Qt shows the resource
    // at its own pixel size.
    if (!picture.displaySize.isEmpty()) {
        format.setWidth(picture.displaySize.width());
        format.setHeight(picture.displaySize.height());
    }
    // The original bytes ride on the format so that writers can emit them unchanged instead of
    // re-encoding the decoded image.
    format.setProperty(PictureData, picture.data);
    format.setProperty(PictureTypeProperty, int(picture.type));
    if (!picture.nativeSize.isEmpty())
        format.setProperty(PictureNativeSize, picture.nativeSize);
    if (picture.type == PictureType::Wmf)
        format.setProperty(PictureMetafileMapping, picture.metafileMapping);
    return format;
}

QString documentPlainText(const QTextDocument &document)
{
    // Block positions are positions in the plain text, which has one character for
    // each block break and table edge as the document does.
    const QString text = document.toPlainText();
    // Copies the text in pieces, inserting a marker and a tab at each list block's position. For
    // two items "One" and "Two" of one list, the result is marker 1, tab, "One", newline, marker
    // 2, tab, "Two".
    QString result;
    result.reserve(text.size());
    // Items are counted per list over the whole document, so numbering carries on when other
    // blocks split a list.
    QHash<const QTextList *, int> itemsSoFar;
    qsizetype copied = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextList *list = block.textList();
        if (!list)
            continue;
        const QString marker = listMarker(list->format(), ++itemsSoFar[list]);
        if (marker.isEmpty())
            continue;
        // Guards against a block position past the end of the plain text.
        const qsizetype at = std::min<qsizetype>(block.position(), text.size());
        result.append(QStringView(text).mid(copied, at - copied));
        result.append(marker);
        result.append(u'\t');
        copied = at;
    }
    result.append(QStringView(text).mid(copied));
    // Picture characters are removed only after all markers are placed, because removing them
    // earlier would shift the block positions used above.
    result.remove(QChar::ObjectReplacementCharacter);
    return result;
}

Picture pictureFromFormat(const QTextImageFormat &format)
{
    Picture picture;
    picture.data = format.property(PictureData).toByteArray();
    picture.type = PictureType(format.intProperty(PictureTypeProperty));
    // Without bytes the stored type means nothing; PNG tells the writer to encode the resource
    // image.
    if (picture.data.isEmpty())
        picture.type = PictureType::Png;
    // A display size is taken only when both width and height are set.
    if (format.hasProperty(QTextFormat::ImageWidth) && format.hasProperty(QTextFormat::ImageHeight))
        picture.displaySize = QSizeF(format.width(), format.height());
    picture.nativeSize = format.property(PictureNativeSize).toSizeF();
    picture.metafileMapping = format.intProperty(PictureMetafileMapping);
    return picture;
}

QString targetForOtherPrograms(const QString &tag)
{
    if (tag.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QStringLiteral("http://") + tag;
    if (tag.startsWith(QLatin1String("ftp."), Qt::CaseInsensitive))
        return QStringLiteral("ftp://") + tag;
    return tag;
}

QByteArray encodePng(const QImage &image)
{
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QString fontFamilyOf(const QTextCharFormat &format, const QFont &defaultFont)
{
    // An empty family list or an empty first name both fall back to the default font's family.
    const QString family = format.property(QTextFormat::FontFamilies).toStringList().value(0);
    return family.isEmpty() ? defaultFont.family() : family;
}

qreal fontPointSizeOf(const QTextCharFormat &format, const QFont &defaultFont)
{
    // With a relative size, the format's font gives the size: points if set, else pixels × 0.75
    // (72 of 96 dpi), so 16 px gives 12 pt. Otherwise the explicit point size, then pixel size,
    // then the default font.
    if (format.hasProperty(QTextFormat::FontSizeAdjustment)) {
        const QFont font = format.font();
        if (font.pointSizeF() > 0)
            return font.pointSizeF();
        if (font.pixelSize() > 0)
            return font.pixelSize() * 0.75;
    }
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        return format.fontPointSize();
    if (format.hasProperty(QTextFormat::FontPixelSize) &&
        format.intProperty(QTextFormat::FontPixelSize) > 0)
        return format.intProperty(QTextFormat::FontPixelSize) * 0.75;
    return fontPointSizeOf(defaultFont);
}

qreal fontPointSizeOf(const QFont &font)
{
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    return font.pixelSize() > 0 ? font.pixelSize() * 0.75 : 12.0;
}

std::vector<double> tableColumnWidthsTwips(const QTextTable &table)
{
    const QTextTableFormat format = table.format();
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    const QTextLength tableWidth = format.width();
    // Table total: fixed pixels × 15, a percentage of the default width, or the default itself.
    // Each column is then fixed (px × 15), a percentage of that total, or −1 for layout-decided,
    // including columns past the constraint list.
    double total = kDefaultTableWidthTwips;
    if (tableWidth.type() == QTextLength::FixedLength)
        total = tableWidth.rawValue() * kTwipsPerPixel;
    else if (tableWidth.type() == QTextLength::PercentageLength)
        total = kDefaultTableWidthTwips * tableWidth.rawValue() / 100;

    std::vector<double> widths(size_t(table.columns()), -1);
    double used = 0;
    int variableColumns = 0;
    for (int column = 0; column < table.columns(); ++column) {
        const QTextLength length = constraints.value(column);
        double &width = widths[size_t(column)];
        if (length.type() == QTextLength::FixedLength)
            width = length.rawValue() * kTwipsPerPixel;
        else if (length.type() == QTextLength::PercentageLength)
            width = total * length.rawValue() / 100;
        if (width >= 0)
            used += width;
        else
            ++variableColumns;
    }
    // Shares can come out too narrow (or negative) when the fixed columns take it all.
    const double share = std::max(variableColumns > 0 ? (total - used) / variableColumns : 0,
                                  kMinimumColumnTwips);
    for (double &width : widths) {
        if (width < 0)
            width = share;
    }
    return widths;
}

} // namespace bw::richtext
