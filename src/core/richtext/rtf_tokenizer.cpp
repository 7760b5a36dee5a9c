#include "core/richtext/rtf_tokenizer.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bw {
namespace {

// Bytes that end a text run. CR and LF carry no meaning in RTF and are dropped.
constexpr std::array<bool, 256> makeStopTable()
{
    std::array<bool, 256> table{};
    table['\\'] = table['{'] = table['}'] = table['\r'] = table['\n'] = true;
    return table;
}
constexpr std::array<bool, 256> kStops = makeStopTable();

// Character classes by table: one load instead of range tests, for every byte of
// every control word.
enum CharClass : unsigned char
{
    Other = 0,
    Letter = 1,
    Digit = 2
};

constexpr std::array<unsigned char, 256> makeClassTable()
{
    std::array<unsigned char, 256> table{};
    for (int c = 'a'; c <= 'z'; ++c)
        table[size_t(c)] = Letter;
    for (int c = 'A'; c <= 'Z'; ++c)
        table[size_t(c)] = Letter;
    for (int c = '0'; c <= '9'; ++c)
        table[size_t(c)] = Digit;
    return table;
}
constexpr std::array<unsigned char, 256> kClasses = makeClassTable();

bool isLetter(char c)
{
    return kClasses[static_cast<unsigned char>(c)] == Letter;
}

bool isDigit(char c)
{
    return kClasses[static_cast<unsigned char>(c)] == Digit;
}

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

// Finds the end of a text run starting at `pos` and whether all its bytes are printable
// ASCII. Text is most of an RTF body, so this loop decides the converter's speed: with
// SSE2 it looks at 16 bytes per step.
} // namespace

qsizetype RtfTokenizer::scanText(const char *data, qsizetype pos, qsizetype size, bool &plain)
{
#if defined(__SSE2__)
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i firstPrintable = _mm_set1_epi8(0x20);
    while (pos + 16 <= size) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + pos));
        const __m128i stops =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, backslash), _mm_cmpeq_epi8(v, open)),
                         _mm_or_si128(_mm_cmpeq_epi8(v, close),
                                      _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        // Signed compare: bytes from 0x80 up are negative, so this catches them too.
        const int odd = _mm_movemask_epi8(_mm_cmplt_epi8(v, firstPrintable));
        const int stopMask = _mm_movemask_epi8(stops);
        if (stopMask) {
            const int length = __builtin_ctz(unsigned(stopMask));
            if (odd & ((1 << length) - 1))
                plain = false;
            return pos + length;
        }
        if (odd)
            plain = false;
        pos += 16;
    }
#endif
    while (pos < size && !kStops[static_cast<unsigned char>(data[pos])]) {
        const auto u = static_cast<unsigned char>(data[pos]);
        if (u < 0x20 || u >= 0x80)
            plain = false;
        ++pos;
    }
    return pos;
}

RtfTokenizer::RtfTokenizer(QByteArrayView rtf) : m_data(rtf) {}

// readControl fills the token in place: building tokens in temporaries and copying
// them cost more than the tokenizing itself.
#if defined(__GNUC__)
__attribute__((aligned(64))) // see Parser's token loop: keeps this hot code's layout fixed
#endif
void RtfTokenizer::readControl(Token &token)
{
    const qsizetype size = m_data.size();
    const char *data = m_data.data();
    ++m_pos; // the backslash
    if (m_pos >= size)
        return; // End

    const char first = data[m_pos];
    if (!isLetter(first)) {
        ++m_pos;
        if (first == '\\' || first == '{' || first == '}') {
            token.type = TokenType::Text;
            token.text = m_data.sliced(m_pos - 1, 1);
            token.isPlainAscii = true;
            return;
        }
        if (first == '\'') {
            const int high = m_pos < size ? hexValue(data[m_pos]) : -1;
            const int low = m_pos + 1 < size ? hexValue(data[m_pos + 1]) : -1;
            if (high < 0) {
                token.type = TokenType::ControlSymbol; // a broken escape, ignored by readers
                token.symbol = first;
                return;
            }
            token.type = TokenType::HexByte;
            if (low < 0) {
                ++m_pos;
                token.byte = static_cast<unsigned char>(high);
            } else {
                m_pos += 2;
                token.byte = static_cast<unsigned char>(high * 16 + low);
            }
            return;
        }
        token.type = TokenType::ControlSymbol;
        token.symbol = first == '\r' ? '\n' : first;
        return;
    }

    const qsizetype wordStart = m_pos;
    while (m_pos < size && isLetter(data[m_pos]))
        ++m_pos;
    token.type = TokenType::ControlWord;
    token.text = m_data.sliced(wordStart, m_pos - wordStart);

    bool negative = false;
    if (m_pos + 1 < size && data[m_pos] == '-' && isDigit(data[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    if (m_pos < size && isDigit(data[m_pos])) {
        long long value = 0;
        while (m_pos < size && isDigit(data[m_pos])) {
            if (value < kParameterLimit)
                value = value * 10 + (data[m_pos] - '0');
            ++m_pos;
        }
        if (value > kParameterLimit)
            value = kParameterLimit;
        token.hasParameter = true;
        token.parameter = static_cast<int>(negative ? -value : value);
    }
    if (m_pos < size && data[m_pos] == ' ')
        ++m_pos;

    if (token.hasParameter && token.text.size() == 3 && token.text[0] == 'b' &&
        token.text[1] == 'i' && token.text[2] == 'n') {
        const qsizetype length = qBound(qsizetype(0), qsizetype(token.parameter), size - m_pos);
        token.type = TokenType::Binary;
        token.text = m_data.sliced(m_pos, length);
        token.hasParameter = false;
        m_pos += length;
    }
}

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
            if (!isLetter(escaped)) {
                ++m_pos; // covers \\ \{ \} and every other symbol
                continue;
            }
            if (escaped == 'b' && m_pos + 3 < size && data[m_pos + 1] == 'i' &&
                data[m_pos + 2] == 'n' && (isDigit(data[m_pos + 3]) || data[m_pos + 3] == '-')) {
                --m_pos;
                Token binary;
                readControl(binary); // consumes the binary data with the word
            }
        }
    }
}

} // namespace bw
