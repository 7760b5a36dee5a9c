#include "core/outline/body_plain_text.h"

#include "core/richtext/rtf_to_text.h"
#include "core/text/ansi_code_page.h"
#include "core/text/code_page_codec.h"

#include <cstring>

namespace bw {
namespace {

// Whether every character is below U+0080, four characters per step.
bool isAscii(const QString &text)
{
    const char16_t *chars = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    quint64 bits = 0;
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 four;
        std::memcpy(&four, chars + i, sizeof four);
        bits |= four;
    }
    for (; i < size; ++i)
        bits |= chars[i];
    return (bits & 0xFF80FF80FF80FF80ULL) == 0;
}

} // namespace

QString bodyPlainText(const QString &content)
{
    // Stored RTF is 7-bit in practice, and ASCII is the same bytes in every ANSI code
    // page, so the codec is needed only for the rare body that is not.
    const QByteArray bytes =
        isAscii(content) ? content.toLatin1() : CodePageCodec(systemAnsiCodePage()).encode(content);
    return RtfToText::convert(bytes);
}

} // namespace bw
