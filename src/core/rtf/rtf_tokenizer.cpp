/*
 * Turns a byte view of RTF into tokens one call at a time, keeping only a read position into the
 * caller's bytes: text, control words and binary data come back as slices of that view, not
 * copies. next() handles braces and text runs and hands every backslash to readControl(), which
 * also swallows the data after \binN. skipGroup() scans raw bytes past a whole group, counting
 * braces itself, and calls readControl() only for \bin so its data is jumped over.
 */
#include "rtf/rtf_tokenizer.h"

#include <array>

namespace bw {
namespace {

// Bytes that end a text run. CR and LF carry no meaning in RTF and are dropped.
constexpr std::array<bool, 256> makeStopTable()
{
    // Every entry starts false; only the five bytes below stop a text run, which lets next() test
    // a byte with one lookup.
    std::array<bool, 256> table{};
    table['\\'] = table['{'] = table['}'] = table['\r'] = table['\n'] = true;
    return table;
}
// Built at compile time, so no table is filled at run time.
constexpr std::array<bool, 256> kStops = makeStopTable();

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Returns -1 for anything that is not a hex digit, which readControl() uses to tell a broken \'
// escape from a good one.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Sets only the type; every other field keeps its default from Token, so callers fill in just what
// their token type uses.
RtfTokenizer::Token makeToken(RtfTokenizer::TokenType type)
{
    RtfTokenizer::Token token;
    token.type = type;
    return token;
}

} // namespace

RtfTokenizer::RtfTokenizer(QByteArrayView rtf) : m_data(rtf) {}

// Each call consumes at least one byte or returns End, so a loop on next() always ends. A brace is
// a one-byte token, and a backslash goes to readControl() with m_pos still on it.
RtfTokenizer::Token RtfTokenizer::next()
{
    const qsizetype size = m_data.size();
    const char *data = m_data.data();
    while (m_pos < size) {
        const char c = data[m_pos];
        if (c == '{') {
            ++m_pos;
            return makeToken(TokenType::GroupStart);
        }
        if (c == '}') {
            ++m_pos;
            return makeToken(TokenType::GroupEnd);
        }
        if (c == '\\')
            return readControl();
        // Line breaks are skipped here rather than given their own token, and they also end a text
        // run because they are in kStops.
        if (c == '\r' || c == '\n') {
            ++m_pos;
            continue;
        }
        // The byte at m_pos is not in kStops (all five were handled above), so the run is at least
        // one byte long. For "ab\r\ncd" the first call returns "ab" and the next skips both breaks
        // and returns "cd".
        const qsizetype start = m_pos;
        while (m_pos < size && !kStops[static_cast<unsigned char>(data[m_pos])])
            ++m_pos;
        Token token = makeToken(TokenType::Text);
        token.text = m_data.sliced(start, m_pos - start);
        return token;
    }
    // A default Token has type End, and with m_pos at the end every later call returns End again.
    return Token{};
}

// Starts with m_pos on the backslash. After a control word it leaves m_pos past the word, its
// parameter and one delimiting space; after a symbol, past the symbol.
RtfTokenizer::Token RtfTokenizer::readControl()
{
    const qsizetype size = m_data.size();
    const char *data = m_data.data();
    ++m_pos; // the backslash
    // A backslash as the very last byte yields End with m_pos equal to the size, so atEnd() is
    // then true.
    if (m_pos >= size)
        return Token{};

    const char first = data[m_pos];
    if (!isLetter(first)) {
        ++m_pos;
        // An escaped backslash or brace becomes a one-byte Text slice of the escaped byte itself,
        // so readers can treat it like any other text.
        if (first == '\\' || first == '{' || first == '}') {
            Token token = makeToken(TokenType::Text);
            token.text = m_data.sliced(m_pos - 1, 1);
            return token;
        }
        if (first == '\'') {
            // Each digit is read only if it lies inside the data, so "\'" or "\'4" at the very end
            // is read without going past the last byte.
            const int high = m_pos < size ? hexValue(data[m_pos]) : -1;
            const int low = m_pos + 1 < size ? hexValue(data[m_pos + 1]) : -1;
            Token token = makeToken(TokenType::HexByte);
            // m_pos has passed only the quote, so the bytes after it are read as ordinary text on
            // the next call.
            if (high < 0) {
                token.type = TokenType::ControlSymbol; // a broken escape, ignored by readers
                token.symbol = first;
                return token;
            }
            // A single hex digit still counts: "\'7z" gives byte 7 and leaves 'z' for the next
            // token. With two digits "\'e9" gives 14 * 16 + 9 = 233.
            if (low < 0) {
                ++m_pos;
                token.byte = static_cast<unsigned char>(high);
            } else {
                m_pos += 2;
                token.byte = static_cast<unsigned char>(high * 16 + low);
            }
            return token;
        }
        Token token = makeToken(TokenType::ControlSymbol);
        // A backslash before CR and a backslash before LF give the same symbol '\n'.
        token.symbol = first == '\r' ? '\n' : first;
        return token;
    }

    // A control word is the longest run of ASCII letters, so "\par2x" is the word "par" with
    // parameter 2, followed by the text "x".
    const qsizetype wordStart = m_pos;
    while (m_pos < size && isLetter(data[m_pos]))
        ++m_pos;
    Token token = makeToken(TokenType::ControlWord);
    token.text = m_data.sliced(wordStart, m_pos - wordStart);

    bool negative = false;
    // A minus counts only if a digit follows it. In "\li-x" the minus is not taken, so the word
    // has no parameter and the minus begins the next token.
    if (m_pos + 1 < size && data[m_pos] == '-' && isDigit(data[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    if (m_pos < size && isDigit(data[m_pos])) {
        long long value = 0;
        while (m_pos < size && isDigit(data[m_pos])) {
            // Once value reaches the limit, later digits are consumed but not added, so value is
            // below 2e10 at most and cannot overflow. For example, 1999999999 followed by a 9
            // becomes 19999999999, which is then clamped to 2000000000.
            if (value < kParameterLimit)
                value = value * 10 + (data[m_pos] - '0');
            ++m_pos;
        }
        // Clamping to the limit keeps both value and its negation inside int for the cast below.
        if (value > kParameterLimit)
            value = kParameterLimit;
        token.hasParameter = true;
        token.parameter = static_cast<int>(negative ? -value : value);
    }
    // Exactly one space is the word's delimiter and belongs to it; a second space stays as text.
    if (m_pos < size && data[m_pos] == ' ')
        ++m_pos;

    if (token.text == "bin" && token.hasParameter) {
        // The length is held between zero and the bytes that remain, so a negative or oversized
        // \bin never reads outside the data. "\bin3 abcd" gives the binary "abc" and leaves "d".
        const qsizetype length = qBound(qsizetype(0), qsizetype(token.parameter), size - m_pos);
        Token binary = makeToken(TokenType::Binary);
        binary.text = m_data.sliced(m_pos, length);
        m_pos += length;
        return binary;
    }
    return token;
}

// Expects the group's opening brace to have been consumed already, which is why depth starts at 1.
// Without a matching close it stops at the end of the data.
void RtfTokenizer::skipGroup()
{
    const qsizetype size = m_data.size();
    const char *data = m_data.data();
    qsizetype depth = 1;
    while (m_pos < size) {
        const char c = data[m_pos++];
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0)
                return;
        } else if (c == '\\' && m_pos < size) {
            const char escaped = data[m_pos];
            // Skipping the byte after a non-letter escape keeps \{ and \} from changing the depth.
            // A \' escape skips only the quote; its hex digits are never braces.
            if (!isLetter(escaped)) {
                ++m_pos; // covers \\ \{ \} and every other symbol
                continue;
            }
            // Only "bin" directly followed by a digit or a minus needs readControl(). Every other
            // control word's letters are passed over as ordinary bytes by the loop, and they hold
            // no braces.
            if (escaped == 'b' && m_pos + 3 < size && data[m_pos + 1] == 'i' &&
                data[m_pos + 2] == 'n' && (isDigit(data[m_pos + 3]) || data[m_pos + 3] == '-')) {
                // readControl() expects m_pos on the backslash, which the loop has already passed.
                --m_pos;
                readControl(); // consumes the binary data with the word
            }
        }
    }
}

} // namespace bw
