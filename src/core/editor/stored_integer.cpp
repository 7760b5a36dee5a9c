/*
 * Parses a settings integer. Leading spaces, one sign and a hexadecimal marker are read off, then
 * the digits build a 64-bit magnitude that is checked against a limit after each digit. Its low 32
 * bits, negated when a minus was read, are the result.
 */
#include "core/editor/stored_integer.h"

namespace bw {
namespace {

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    // A letter past the base fails: 'F' in base 10 gives 15, which is not below 10.
    return value < base ? value : -1;
}

// Skips the hexadecimal marker, if any, and says which base the digits use.
int takeBase(QStringView &text)
{
    if (text.startsWith(u'$')) {
        text = text.mid(1);
        return 16;
    }
    if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        text = text.mid(2);
        return 16;
    }
    if (text.startsWith(u'x', Qt::CaseInsensitive)) {
        text = text.mid(1);
        return 16;
    }
    return 10;
}

} // namespace

std::optional<qint32> parseStoredInteger(QStringView text)
{
    while (!text.isEmpty() && text.front() == u' ')
        text = text.mid(1);
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    const int base = takeBase(text);
    // A marker or sign with no digits, such as "$" or "-", is not a number.
    if (text.isEmpty())
        return std::nullopt;

    // Hexadecimal may fill all 32 bits (colours are written so); decimal may not pass the
    // signed limit.
    const quint64 limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    quint64 magnitude = 0;
    for (const QChar c : text) {
        const int digit = digitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * quint64(base) + quint64(digit);
        if (magnitude > limit)
            return std::nullopt;
    }
    const quint32 bits = quint32(magnitude);
    // "-$1" gives bits 0xFFFFFFFF, so -1, and "-2147483648" gives 0x80000000, the lowest qint32.
    return qint32(negative ? 0u - bits : bits);
}

} // namespace bw
