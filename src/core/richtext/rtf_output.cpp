#include "core/richtext/rtf_output.h"

namespace bw {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
// Inside text a line may end after a space once it is this long, so that words stay
// whole where possible.
constexpr int kSoftLineLength = 150;

void appendEscapedByte(QByteArray &out, unsigned char byte)
{
    out.append("\\'");
    out.append(kHexDigits[byte >> 4]);
    out.append(kHexDigits[byte & 0xF]);
}

} // namespace

RtfOutput::RtfOutput(const CodePageCodec &codec) : m_codec(codec) {}

void RtfOutput::openGroup()
{
    atom("{", false);
    m_ucStack.append(m_uc);
}

void RtfOutput::closeGroup()
{
    atom("}", false);
    if (!m_ucStack.isEmpty())
        m_uc = m_ucStack.takeLast();
}

void RtfOutput::controlWord(const char *word)
{
    atom(QByteArrayView(word), true);
}

void RtfOutput::controlWord(const char *word, qint64 value)
{
    QByteArray buffer(word);
    buffer.append(QByteArray::number(value));
    atom(buffer, true);
}

void RtfOutput::controlWords(QByteArrayView words)
{
    if (!words.isEmpty())
        atom(words, true);
}

void RtfOutput::ignorableMark()
{
    atom("\\*", false);
}

void RtfOutput::tokens(QByteArrayView rtf)
{
    atom(rtf, false);
}

void RtfOutput::escapedByte(unsigned char byte)
{
    QByteArray buffer;
    appendEscapedByte(buffer, byte);
    atom(buffer, false);
}

void RtfOutput::text(QStringView text)
{
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        if (unit >= 0x20 && unit < 0x7F) {
            if (unit == '\\' || unit == '{' || unit == '}') {
                const char escaped[] = {'\\', char(unit), '\0'};
                atom(escaped, false);
            } else {
                literal(char(unit));
            }
        } else if (unit == '\t') {
            controlWord("\\tab");
        } else if (unit == QChar::LineSeparator) {
            controlWord("\\line");
        } else {
            unicodeChar(unit);
        }
    }
}

void RtfOutput::hexData(QByteArrayView bytes)
{
    lineBreak();
    constexpr qsizetype bytesPerLine = kHexDigitsPerLine / 2;
    m_out.reserve(m_out.size() + bytes.size() * 2 + (bytes.size() / bytesPerLine + 1) * 2);
    for (qsizetype pos = 0; pos < bytes.size(); pos += bytesPerLine) {
        const qsizetype end = qMin(bytes.size(), pos + bytesPerLine);
        for (qsizetype i = pos; i < end; ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            m_out.append(kHexDigits[byte >> 4]);
            m_out.append(kHexDigits[byte & 0xF]);
        }
        m_out.append("\r\n");
        m_lineStart = m_out.size();
    }
}

void RtfOutput::lineBreak()
{
    if (m_out.size() == m_lineStart)
        return;
    // The delimiting space goes before the line end: after it the next line is free to
    // start with anything.
    if (m_needsDelimiter)
        m_out.append(' ');
    m_needsDelimiter = false;
    m_out.append("\r\n");
    m_lineStart = m_out.size();
}

void RtfOutput::atom(QByteArrayView atom, bool endsWithControlWord)
{
    if (m_out.size() - m_lineStart + atom.size() > kMaxLineLength)
        lineBreak();
    m_out.append(atom.data(), atom.size());
    m_needsDelimiter = endsWithControlWord;
}

void RtfOutput::literal(char ch)
{
    if (m_needsDelimiter) {
        m_out.append(' ');
        m_needsDelimiter = false;
    }
    const qsizetype lineLength = m_out.size() - m_lineStart;
    if (lineLength >= kMaxLineLength)
        lineBreak();
    m_out.append(ch);
    if (ch == ' ' && lineLength + 1 >= kSoftLineLength)
        lineBreak();
}

void RtfOutput::unicodeChar(char16_t unit)
{
    // Control characters other than the tab are no text: readers drop them, and some
    // take \'00 for the end of the document.
    if (unit < 0x20)
        return;
    if (unit < 0x80) {
        escapedByte(static_cast<unsigned char>(unit)); // DEL, the same in every code page
        return;
    }
    const UnicodeEscape &escape = escapeFor(unit);
    if (escape.fallbackBytes != m_uc) {
        controlWord("\\uc", escape.fallbackBytes);
        m_uc = escape.fallbackBytes;
    }
    atom(escape.atom, false);
}

const RtfOutput::UnicodeEscape &RtfOutput::escapeFor(char16_t unit)
{
    auto it = m_escapes.find(unit);
    if (it != m_escapes.end())
        return *it;

    UnicodeEscape escape;
    // RTF takes N of \uN as a signed 16-bit number.
    escape.atom = "\\u" + QByteArray::number(qint16(unit));
    // Surrogate halves have no bytes of their own in any code page.
    QByteArray fallback = QChar::isSurrogate(unit) ? QByteArray() : m_codec.encodeChar(unit);
    if (fallback.isEmpty())
        fallback = "?";
    for (const char byte : fallback)
        appendEscapedByte(escape.atom, static_cast<unsigned char>(byte));
    escape.fallbackBytes = int(fallback.size());
    return *m_escapes.insert(unit, escape);
}

} // namespace bw
