/*
 * Picks the encoding of a file's bytes: a byte-order mark first, then whether the whole content is
 * valid UTF-8, then the given code page.
 */
#include "core/text/text_file_decoding.h"

#include "core/text/code_page_codec.h"

#include <QStringDecoder>

namespace bw {

QString decodeTextFile(const QByteArray &bytes, int fallbackCodePage)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        return decoder.decode(QByteArrayView(bytes).sliced(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringDecoder::Utf16BE);
        return decoder.decode(QByteArrayView(bytes).sliced(2));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // One invalid sequence anywhere sends the whole file to the code page, so a file that mixes
    // encodings is read entirely in that code page.
    if (!utf8.hasError())
        return text;
    return CodePageCodec(fallbackCodePage).decode(bytes);
}

} // namespace bw
