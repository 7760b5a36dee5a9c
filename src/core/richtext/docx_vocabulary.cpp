/*
 * Shared helpers for writing DOCX parts: colour and unit conversion, removal of characters XML 1.0
 * cannot carry, and short writer calls.
 */
#include "core/richtext/docx_vocabulary.h"

#include "core/richtext/rich_text_properties.h"

#include "core/richtext/docx_xml_writer.h"

namespace bw::docx {

QString hexColor(const QColor &color)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const QRgb rgb = color.rgb();
    QString hex(6, Qt::Uninitialized);
    int at = 0;
    // Each channel becomes two digits, high nibble first: a red of 200 is 0xC8 and is written
    // "C8".
    for (const int value : {qRed(rgb), qGreen(rgb), qBlue(rgb)}) {
        hex[at++] = QLatin1Char(kDigits[value >> 4]);
        hex[at++] = QLatin1Char(kDigits[value & 0xF]);
    }
    return hex;
}

int twipsOf(double pixels)
{
    return qRound(pixels * richtext::kTwipsPerPixel);
}

namespace {

bool isXmlCharacter(char32_t ch)
{
    if (ch < 0x20)
        return ch == 0x9 || ch == 0xA || ch == 0xD;
    // Surrogate code units fail here; callers handle a valid pair before calling, so only a lone
    // half reaches this check.
    if (ch >= 0xD800 && ch <= 0xDFFF)
        return false;
    return ch != 0xFFFE && ch != 0xFFFF;
}

} // namespace

bool isCleanXmlText(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        // Most of any text: printable ASCII and letters below the surrogates.
        if (ch >= 0x20 && ch < 0xD800)
            continue;
        // A high surrogate followed by a low one is a character beyond U+FFFF and passes; either
        // half alone fails below.
        if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (!isXmlCharacter(ch))
            return false;
    }
    return true;
}

QString xmlSafe(const QString &text)
{
    // Nearly every text is clean: check first and copy only when there is something to drop.
    if (isCleanXmlText(text))
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result.append(ch);
            result.append(text.at(++i));
        } else if (isXmlCharacter(ch.unicode())) {
            result.append(ch);
        }
    }
    return result;
}

void startPart(XmlWriter &xml)
{
    xml.writeStartDocument();
}

void writeValue(XmlWriter &xml, const QString &element, const QString &value)
{
    xml.writeEmptyElement(element);
    xml.writeAttribute(QStringLiteral("w:val"), value);
}

} // namespace bw::docx
