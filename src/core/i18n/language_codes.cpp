/*
 * Decodes the language list file into lines and finds the language file named for a numeric
 * identifier. The decoder is chosen from a leading byte-order mark, the text is split with
 * splitTextLines, and languageFileForId then compares the number before each line's first comma.
 */
#include "core/i18n/language_codes.h"

#include "core/i18n/text_lines.h"
#include "core/text/ansi_code_page.h"
#include "core/text/code_page_codec.h"

#include <QFile>
#include <QStringDecoder>

namespace bw {
namespace {

QString decodeByByteOrderMark(const QByteArray &bytes)
{
    // The three-byte mark is cut off before decoding, so the first line's number compares equal
    // like any other.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringConverter::Utf16LE);
        return decoder.decode(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringConverter::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    // Bytes with no mark, including an empty array, go to the system code page codec.
    return CodePageCodec(systemAnsiCodePage()).decode(bytes);
}

} // namespace

std::optional<QStringList> readLanguageCodesLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decodeLanguageCodesLines(file.readAll());
}

QStringList decodeLanguageCodesLines(const QByteArray &bytes)
{
    return splitTextLines(decodeByByteOrderMark(bytes));
}

std::optional<QString> languageFileForId(const QStringList &lines, quint16 languageId)
{
    // Plain decimal without padding: for 1031, the line " 1031 ,German.lang.txt" trims to "1031"
    // and matches, but "01031" would not.
    const QString wanted = QString::number(languageId);
    for (const QString &line : lines) {
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        if (comma < 0)
            continue;
        if (trimBlanksAndControls(line.left(comma)) == wanted)
            return trimBlanksAndControls(line.mid(comma + 1));
    }
    return std::nullopt;
}

} // namespace bw
