#include "core/richtext/docx_xml_writer.h"

#include <cstring>

namespace bw::docx {

void XmlWriter::writeStartDocument()
{
    m_out.append("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
}

void XmlWriter::writeStartElement(QStringView name)
{
    closeStartTag();
    m_out.append('<');
    // The name is kept as where it stands in the output, which the end tag copies.
    m_open.append(OpenElement{m_out.size(), name.size()});
    appendName(name);
    m_startTagOpen = true;
    m_emptyElement = false;
}

void XmlWriter::writeEmptyElement(QStringView name)
{
    closeStartTag();
    m_out.append('<');
    appendName(name);
    m_startTagOpen = true;
    m_emptyElement = true;
}

void XmlWriter::writeAttribute(QStringView name, QStringView value)
{
    m_out.append(' ');
    appendName(name);
    m_out.append("=\"");
    appendEscaped(value, true);
    m_out.append('"');
}

void XmlWriter::writeCharacters(QStringView text)
{
    closeStartTag();
    appendEscaped(text, false);
}

void XmlWriter::writeTextElement(QStringView name, QStringView text)
{
    writeStartElement(name);
    writeCharacters(text);
    writeEndElement();
}

void XmlWriter::writeEndElement()
{
    if (m_open.isEmpty())
        return;
    const OpenElement element = m_open.takeLast();
    if (m_startTagOpen && !m_emptyElement) {
        m_out.append("/>");
        m_startTagOpen = false;
        return;
    }
    closeStartTag();
    // "</name>" written in one step; the name is copied from the start tag, which
    // stays where it is when the array grows.
    const qsizetype at = m_out.size();
    m_out.resize(at + element.nameSize + 3);
    char *out = m_out.data() + at;
    *out++ = '<';
    *out++ = '/';
    std::memcpy(out, m_out.constData() + element.nameStart, size_t(element.nameSize));
    out[element.nameSize] = '>';
}

void XmlWriter::writeEndDocument()
{
    closeStartTag();
    while (!m_open.isEmpty())
        writeEndElement();
}

void XmlWriter::writeRaw(const QByteArray &xml)
{
    closeStartTag();
    m_out.append(xml);
}

void XmlWriter::closeStartTag()
{
    if (!m_startTagOpen)
        return;
    m_out.append(m_emptyElement ? "/>" : ">");
    m_startTagOpen = false;
    m_emptyElement = false;
}

void XmlWriter::appendName(QStringView name)
{
    const qsizetype at = m_out.size();
    m_out.resize(at + name.size());
    char *out = m_out.data() + at;
    for (const QChar ch : name)
        *out++ = char(ch.unicode());
}

namespace {

// The entity that stands for `ch`, or nullptr when it is written as it is.
const char *entityFor(char16_t ch, bool inAttribute)
{
    switch (ch) {
    case u'&':
        return "&amp;";
    case u'<':
        return "&lt;";
    case u'>':
        return "&gt;";
    case u'"':
        return inAttribute ? "&quot;" : nullptr;
    // Line ends and tabs in an attribute would come back as spaces.
    case u'\n':
        return inAttribute ? "&#10;" : nullptr;
    case u'\r':
        return "&#13;";
    case u'\t':
        return inAttribute ? "&#9;" : nullptr;
    default:
        return nullptr;
    }
}

// Writes `code` (a whole code point) as UTF-8 at `out`; returns the end.
char *putUtf8(char *out, char32_t code)
{
    if (code < 0x800) {
        *out++ = char(0xC0 | (code >> 6));
    } else if (code < 0x10000) {
        *out++ = char(0xE0 | (code >> 12));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
    } else {
        *out++ = char(0xF0 | (code >> 18));
        *out++ = char(0x80 | ((code >> 12) & 0x3F));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
    }
    *out++ = char(0x80 | (code & 0x3F));
    return out;
}

// No character takes more than six bytes: an entity such as "&quot;", or three bytes
// of UTF-8 (a surrogate pair takes four for two characters).
constexpr qsizetype kMostBytesPerCharacter = 6;

} // namespace

// Encodes and escapes in one pass straight into the output: text is nearly all plain
// ASCII, which goes byte for byte, and a run of it costs no call of its own.
void XmlWriter::appendEscaped(QStringView text, bool inAttribute)
{
    const qsizetype old = m_out.size();
    m_out.resize(old + text.size() * kMostBytesPerCharacter);
    char *const begin = m_out.data();
    char *out = begin + old;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t ch = text[i].unicode();
        if (ch >= 0x80) {
            char32_t code = ch;
            if (QChar::isHighSurrogate(ch) && i + 1 < size && QChar::isLowSurrogate(text[i + 1].unicode()))
                code = QChar::surrogateToUcs4(ch, text[++i].unicode());
            else if (QChar::isSurrogate(ch))
                code = QChar::ReplacementCharacter; // half a pair is no character
            out = putUtf8(out, code);
        } else if (const char *entity = entityFor(ch, inAttribute)) {
            const size_t length = std::strlen(entity);
            std::memcpy(out, entity, length);
            out += length;
        } else {
            *out++ = char(ch);
        }
    }
    m_out.resize(out - begin);
}

} // namespace bw::docx
