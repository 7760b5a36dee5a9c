#include "outline/body_plain_text.h"

#include "rtf/rtf_to_text.h"
#include "text/ansi_code_page.h"
#include "text/code_page_codec.h"

namespace bw {
namespace {

bool isAscii(const QString &text)
{
    // One pass without an early exit, which the compiler can vectorise.
    char16_t bits = 0;
    for (const QChar c : text)
        bits |= c.unicode();
    return bits < 0x80;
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
