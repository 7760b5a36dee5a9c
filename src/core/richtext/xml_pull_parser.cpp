/*
 * Scans a DOCX part as UTF-8 bytes between m_pos and m_end and hands out one token per next()
 * call. next() sends '<' to readMarkup, which picks an end tag, start tag, comment, processing
 * instruction or CDATA; any other byte goes to readText. A start tag is read in two passes: first
 * raw attribute byte views, then namespace declarations pushed on m_bindings, prefixes resolved,
 * and names and values decoded into m_scratch as offsets that become views only at the end. m_open
 * records each open element with its binding count, so its end restores the namespaces in force
 * before it. Errors stick: fail() keeps the first message, and every later next() returns Invalid.
 */
#include "core/richtext/xml_pull_parser.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace bw::docx {
namespace {

// Messages go through the DocxReader translation context, so they are translated along with that
// reader's.
QString scannerMessage(const char *text)
{
    return QCoreApplication::translate("DocxReader", text);
}

// DOCX parts are UTF-8 or UTF-16; the byte order mark, or the first character '<' in
// either byte order, tells which. UTF-16 parts are rare and are turned into UTF-8 so
// that one scanner serves both.
QByteArray utf8Part(const QByteArray &xml)
{
    // Decodes what follows the `skip` bytes of byte order mark and encodes it again as UTF-8 for
    // the byte scanner.
    auto fromUtf16 = [&](QStringConverter::Encoding encoding, qsizetype skip) {
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
        return QString(decoder(QByteArrayView(xml).sliced(skip))).toUtf8();
    };
    // A byte order mark is dropped by skipping its two bytes. Without one, '<' followed by a zero
    // byte means little-endian, and a zero byte followed by '<' means big-endian.
    if (xml.startsWith("\xFF\xFE"))
        return fromUtf16(QStringConverter::Utf16LE, 2);
    if (xml.startsWith("\xFE\xFF"))
        return fromUtf16(QStringConverter::Utf16BE, 2);
    if (xml.size() >= 2 && xml.at(0) == '<' && xml.at(1) == '\0')
        return fromUtf16(QStringConverter::Utf16LE, 0);
    if (xml.size() >= 2 && xml.at(0) == '\0' && xml.at(1) == '<')
        return fromUtf16(QStringConverter::Utf16BE, 0);
    // The UTF-8 mark is cut off so that it is not read as text before the root element, where it
    // would fail as "Start tag expected.".
    if (xml.startsWith("\xEF\xBB\xBF"))
        return xml.sliced(3);
    return xml;
}

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A name runs until white space, '>', '/' or '='. So "<w:br/>" gives "w:br", and "a=" gives the
// attribute name "a".
bool endsName(char c)
{
    return isXmlSpace(c) || c == '>' || c == '/' || c == '=';
}

// Names and prefixes are a few bytes long: a plain loop beats a call to memcmp.
bool same(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// True for "xmlns" itself, which is the default namespace, and for "xmlns:prefix". "xmlnsfoo" is
// an ordinary attribute. The first-byte test rejects most names before the five-byte comparison.
bool isNamespaceDeclaration(QByteArrayView qualifiedName)
{
    return qualifiedName.size() >= 5 && qualifiedName[0] == 'x' &&
           same(qualifiedName.first(5), "xmlns") &&
           (qualifiedName.size() == 5 || qualifiedName[5] == ':');
}

// "w:p" -> {"w", "p"}; "p" -> {"", "p"}.
std::pair<QByteArrayView, QByteArrayView> splitQualified(QByteArrayView qualified)
{
    // Only the first colon splits, so "a:b:c" gives the prefix "a" and the local name "b:c".
    const qsizetype colon = qualified.indexOf(':');
    if (colon < 0)
        return {QByteArrayView(), qualified};
    return {qualified.first(colon), qualified.sliced(colon + 1)};
}

// Names and most values are ASCII, which Qt widens fastest as Latin-1.
void appendUtf8(QString &to, QByteArrayView utf8)
{
    // One byte at 0x80 or above sends the whole view through the UTF-8 decoder; otherwise every
    // byte becomes one Latin-1 character.
    for (const char c : utf8) {
        if (uchar(c) >= 0x80) {
            to += QString::fromUtf8(utf8);
            return;
        }
    }
    to += QLatin1StringView(utf8);
}

// The character a predefined or numeric entity stands for; -1 when unknown.
char32_t entityValue(QByteArrayView name)
{
    if (name == "amp")
        return U'&';
    if (name == "lt")
        return U'<';
    if (name == "gt")
        return U'>';
    if (name == "quot")
        return U'"';
    if (name == "apos")
        return U'\'';
    // Numeric references: "#65" is decimal and "#x41" is hexadecimal, and both give 'A'.
    if (name.size() < 2 || name.front() != '#')
        return char32_t(-1);
    bool ok = false;
    const bool hex = name.at(1) == 'x';
    const uint code = name.sliced(hex ? 2 : 1).toByteArray().toUInt(&ok, hex ? 16 : 10);
    // Zero, values above U+10FFFF and UTF-16 surrogates are refused like unknown names. So is "#x"
    // with no digits, which toUInt reports as not ok.
    const bool allowed = ok && code != 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    return allowed ? char32_t(code) : char32_t(-1);
}

// decode looks for the ';' at most this many bytes after '&'. "&#x10FFFF;" has it 9 bytes on,
// which leaves three bytes for leading zeros.
constexpr qsizetype kLongestEntity = 12; // "&#x10FFFF;" with room for leading zeros

} // namespace

// m_pos and m_end point into m_source, which the parser holds itself, so the raw byte views it
// takes stay valid while it reads.
XmlPullParser::XmlPullParser(const QByteArray &xml) : m_source(utf8Part(xml))
{
    m_pos = m_source.constData();
    m_end = m_pos + m_source.size();
}

// Only the first message is kept, so the error reported is the one that stopped reading.
XmlPullParser::Token XmlPullParser::fail(const QString &message)
{
    if (m_error.isEmpty())
        m_error = message;
    m_token = Token::Invalid;
    return m_token;
}

XmlPullParser::Token XmlPullParser::next()
{
    // Invalid and EndDocument are final: once reached, every further call returns them without
    // reading.
    if (m_token == Token::Invalid || m_token == Token::EndDocument)
        return m_token;
    m_attributes.clear();
    m_scratch.resize(0); // keeps the buffer for the next token
    // An <empty/> element was reported as StartElement on the previous call. Its EndElement is
    // handed out now, before any further bytes are read.
    if (m_pendingEnd) {
        m_pendingEnd = false;
        const OpenElement element = m_open.back();
        m_open.pop_back();
        return m_token = endElement(element);
    }
    while (m_pos < m_end) {
        if (*m_pos != '<') {
            if (readText() == Token::Text || m_token == Token::Invalid)
                return m_token;
            continue; // white space outside the root element
        }
        const Token token = readMarkup();
        if (token != Token::EndDocument) // comments and processing instructions say so
            return m_token = token;
    }
    // Running out of bytes is a clean end only when a root element was opened and closed. An empty
    // part or an unclosed element is an error.
    if (!m_open.empty() || !m_rootClosed)
        return fail(scannerMessage("Premature end of document."));
    return m_token = Token::EndDocument;
}

// One markup construct from '<'. Comments and processing instructions are skipped and
// reported as EndDocument, which the caller takes as "nothing to hand out".
XmlPullParser::Token XmlPullParser::readMarkup()
{
    // '\0' stands for "no byte after '<'". It falls through to readStartTag, which fails there on
    // an empty name.
    const char second = m_pos + 1 < m_end ? m_pos[1] : '\0';
    if (second == '/')
        return readEndTag();
    if (second != '?' && second != '!')
        return readStartTag();
    const QByteArrayView rest(m_pos, m_end);
    if (second == '?') {
        if (!skipPast("?>"))
            return fail(scannerMessage("Premature end of document."));
        return Token::EndDocument;
    }
    if (rest.startsWith("<!--")) {
        if (!skipPast("-->"))
            return fail(scannerMessage("Premature end of document."));
        return Token::EndDocument;
    }
    if (rest.startsWith("<![CDATA["))
        return readCData();
    // A DOCTYPE is refused outright rather than parsed, so only the entities entityValue knows are
    // ever replaced.
    if (rest.startsWith("<!DOCTYPE"))
        return fail(scannerMessage("The document declares a DTD or entities, which no DOCX part needs; "
                       "it is refused."));
    return fail(scannerMessage("Unrecognized markup."));
}

bool XmlPullParser::skipPast(QByteArrayView terminator)
{
    const qsizetype at = QByteArrayView(m_pos, m_end).indexOf(terminator);
    if (at < 0)
        return false;
    m_pos += at + terminator.size();
    return true;
}

XmlPullParser::Token XmlPullParser::readStartTag()
{
    // Only one root element is allowed: a start tag after it has closed is an error.
    if (m_rootClosed)
        return fail(scannerMessage("Extra content at end of document."));
    // Kept as an offset into m_source for tagStart() and skipRepeat().
    m_tagStart = m_pos - m_source.constData();
    ++m_pos; // '<'
    const char *nameStart = m_pos;
    while (m_pos < m_end && !endsName(*m_pos))
        ++m_pos;
    const QByteArrayView qualified(nameStart, m_pos);
    if (qualified.isEmpty())
        return fail(scannerMessage("Invalid element name."));

    // First pass: attributes are kept as raw byte views, because the element's own xmlns
    // declarations may come after attributes that use their prefixes.
    m_rawAttributes.clear();
    bool empty = false;
    for (;;) {
        while (m_pos < m_end && isXmlSpace(*m_pos))
            ++m_pos;
        if (m_pos >= m_end)
            return fail(scannerMessage("Premature end of document."));
        if (*m_pos == '>') {
            ++m_pos;
            break;
        }
        if (*m_pos == '/') {
            if (m_pos + 1 >= m_end || m_pos[1] != '>')
                return fail(scannerMessage("Expected '>' after '/'."));
            m_pos += 2;
            empty = true;
            break;
        }
        RawAttribute attribute;
        if (!readAttribute(attribute))
            return fail(scannerMessage("Malformed attribute."));
        m_rawAttributes.push_back(attribute);
    }

    // Bindings declared on this element are popped again when it ends, by restoring this count.
    const size_t bindingsBefore = m_bindings.size();
    declareNamespaces();
    const auto [prefix, local] = splitQualified(qualified);
    // The element's own declarations are already in force for its own name, so in "<x:a
    // xmlns:x=...>" the prefix x is resolved.
    m_ns = resolve(prefix);
    const Slice nameSlice = name(local);
    m_attributeSlices.clear();
    for (const RawAttribute &raw : m_rawAttributes) {
        const auto [attributePrefix, attributeName] = splitQualified(raw.qualifiedName);
        // xmlns attributes are bindings rather than attributes, and they are left out of
        // attributes().
        if (isNamespaceDeclaration(raw.qualifiedName))
            continue;
        const std::optional<Slice> value = decode(raw.value, true);
        // decode has already called fail(), so m_token is Invalid here.
        if (!value)
            return m_token;
        // Unprefixed attributes belong to no namespace, whatever the default one is.
        const Ns ns = attributePrefix.isEmpty() ? Ns::Other : resolve(attributePrefix);
        // Empty views are placeholders, filled in from m_attributeSlices after the loop.
        m_attributes.push_back({QStringView(), ns, QStringView()});
        m_attributeSlices.push_back({name(attributeName), *value});
    }
    // Only now that the buffer has stopped growing can views into it be handed out.
    m_name = view(nameSlice);
    for (size_t i = 0; i < m_attributes.size(); ++i) {
        m_attributes[i].name = view(m_attributeSlices[i].first);
        m_attributes[i].value = view(m_attributeSlices[i].second);
    }
    // The element is pushed even when written empty, so the deferred end pops it just as a real
    // end tag would.
    m_open.push_back({qualified, m_ns, bindingsBefore});
    m_pendingEnd = empty;
    return Token::StartElement;
}

// Reads name="value", with white space allowed around '='. It returns false on a missing '=', an
// unquoted value, an unclosed quote or a '<' inside the value. Either quote may be used, and the
// other one may appear inside the value.
bool XmlPullParser::readAttribute(RawAttribute &attribute)
{
    const char *nameStart = m_pos;
    while (m_pos < m_end && !endsName(*m_pos))
        ++m_pos;
    attribute.qualifiedName = QByteArrayView(nameStart, m_pos);
    while (m_pos < m_end && isXmlSpace(*m_pos))
        ++m_pos;
    if (attribute.qualifiedName.isEmpty() || m_pos >= m_end || *m_pos != '=')
        return false;
    ++m_pos;
    while (m_pos < m_end && isXmlSpace(*m_pos))
        ++m_pos;
    if (m_pos >= m_end || (*m_pos != '"' && *m_pos != '\''))
        return false;
    const char quote = *m_pos++;
    const char *valueStart = m_pos;
    while (m_pos < m_end && *m_pos != quote) {
        if (*m_pos == '<')
            return false;
        ++m_pos;
    }
    if (m_pos >= m_end)
        return false;
    attribute.value = QByteArrayView(valueStart, m_pos);
    ++m_pos; // closing quote
    return true;
}

// The declarations of the element just read. A namespace URI with an entity in it
// would be odd enough to be left unknown.
void XmlPullParser::declareNamespaces()
{
    for (const RawAttribute &attribute : m_rawAttributes) {
        const QByteArrayView name = attribute.qualifiedName;
        if (!isNamespaceDeclaration(name))
            continue;
        const bool isDefault = name.size() == 5;
        const Ns ns = namespaceOf(QString::fromUtf8(attribute.value));
        m_bindings.push_back({isDefault ? QByteArrayView() : name.sliced(6), ns});
        // Each declaration changes the state, so callers of skipRepeat can tell that the same
        // bytes may now resolve differently.
        ++m_namespaceState;
    }
}

void XmlPullParser::restoreBindings(size_t count)
{
    // When the element declared nothing, the count already matches and namespaceState() stays the
    // same.
    if (count == m_bindings.size())
        return;
    m_bindings.resize(count);
    ++m_namespaceState;
}

bool XmlPullParser::skipRepeat(QByteArrayView element)
{
    const char *start = m_source.constData() + m_tagStart;
    // Refuses unless the current token is a start element, `element` is at least as long as the
    // start tag just read, and the source from that tag on begins with it.
    if (m_token != Token::StartElement || element.size() < m_pos - start ||
        !QByteArrayView(start, m_end).startsWith(element))
        return false;
    m_scratch.resize(0);
    m_attributes.clear();
    m_pendingEnd = false;
    // m_pos jumps past the repeated element as if its content and end tag had been read. Only its
    // end is reported, with no tokens for what lies inside.
    m_pos = start + element.size();
    const OpenElement open = m_open.back();
    m_open.pop_back();
    m_token = endElement(open);
    return true;
}

// Unbound prefixes and the xml prefix give Other: a damaged part is still read for
// what it holds in the namespaces we know.
Ns XmlPullParser::resolve(QByteArrayView prefix) const
{
    // Searched from the newest binding back, so an inner declaration of a prefix hides an outer
    // one. An empty prefix finds the latest default namespace.
    for (auto binding = m_bindings.rbegin(); binding != m_bindings.rend(); ++binding) {
        if (same(binding->prefix, prefix))
            return binding->ns;
    }
    return Ns::Other;
}

XmlPullParser::Slice XmlPullParser::name(QByteArrayView utf8)
{
    // Returns offsets rather than a view, because later appends may move m_scratch.
    const qsizetype start = m_scratch.size();
    appendUtf8(m_scratch, utf8);
    return {start, m_scratch.size() - start};
}

XmlPullParser::Token XmlPullParser::readEndTag()
{
    // readMarkup has seen "</", so these two bytes are known to be there.
    m_pos += 2; // "</"
    const char *nameStart = m_pos;
    while (m_pos < m_end && !endsName(*m_pos))
        ++m_pos;
    const QByteArrayView qualified(nameStart, m_pos);
    while (m_pos < m_end && isXmlSpace(*m_pos))
        ++m_pos;
    if (m_pos >= m_end)
        return fail(scannerMessage("Premature end of document."));
    if (*m_pos != '>')
        return fail(scannerMessage("Expected '>' to end a closing tag."));
    ++m_pos;
    // The end tag must repeat the start tag's qualified name byte for byte, prefix included.
    if (m_open.empty() || !same(m_open.back().qualifiedName, qualified))
        return fail(scannerMessage("Opening and ending tag mismatch."));
    const OpenElement element = m_open.back();
    m_open.pop_back();
    return endElement(element);
}

XmlPullParser::Token XmlPullParser::endElement(const OpenElement &element)
{
    restoreBindings(element.bindingsBefore);
    // Closing the outermost element marks the root as done. After that, only white space, comments
    // and processing instructions may follow.
    m_rootClosed = m_open.empty();
    // The local name is decoded again from the remembered qualified name. The namespace is the one
    // resolved at the start tag and is not resolved again.
    m_name = view(name(splitQualified(element.qualifiedName).second));
    m_ns = element.ns;
    return Token::EndElement;
}

XmlPullParser::Token XmlPullParser::readText()
{
    const char *start = m_pos;
    const qsizetype lessThan = QByteArrayView(m_pos, m_end).indexOf('<');
    m_pos = lessThan < 0 ? m_end : m_pos + lessThan;
    const QByteArrayView raw(start, m_pos);
    // Outside the root only white space is allowed. It is returned as EndDocument so that next()
    // keeps scanning.
    if (m_open.empty()) {
        for (const char c : raw) {
            if (!isXmlSpace(c))
                return fail(m_rootClosed ? scannerMessage("Extra content at end of document.")
                                         : scannerMessage("Start tag expected."));
        }
        return Token::EndDocument;
    }
    const std::optional<Slice> text = decode(raw, false);
    if (!text)
        return m_token;
    m_textView = view(*text);
    return m_token = Token::Text;
}

XmlPullParser::Token XmlPullParser::readCData()
{
    if (m_open.empty())
        return fail(scannerMessage("Start tag expected."));
    // CDATA content is taken as it is, with no entities or line ends replaced, and it ends at the
    // first "]]>".
    m_pos += 9; // "<![CDATA["
    const char *start = m_pos;
    if (!skipPast("]]>"))
        return fail(scannerMessage("Premature end of document."));
    // m_pos now stands after "]]>", so the content ends three bytes before it.
    m_textView = view(name(QByteArrayView(start, m_pos - 3)));
    return Token::Text;
}

std::optional<XmlPullParser::Slice> XmlPullParser::decode(QByteArrayView raw, bool attributeValue)
{
    // Plain bytes between replacements are appended in runs by flushPlain rather than one by one.
    const qsizetype start = m_scratch.size();
    qsizetype plainFrom = 0;
    auto flushPlain = [&](qsizetype upTo) {
        appendUtf8(m_scratch, raw.sliced(plainFrom, upTo - plainFrom));
    };
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw.at(i);
        if (c == '&') {
            flushPlain(i);
            // An '&' with no ';' within kLongestEntity bytes fails, as does an unknown name.
            // "&amp;" gives '&', while "&foo;" or a lone "&" is an error.
            const qsizetype semicolon = raw.indexOf(';', i + 1);
            const char32_t value = semicolon < 0 || semicolon - i > kLongestEntity
                                       ? char32_t(-1)
                                       : entityValue(raw.sliced(i + 1, semicolon - i - 1));
            if (value == char32_t(-1)) {
                fail(scannerMessage("Entity not declared."));
                return std::nullopt;
            }
            // fromUcs4 gives two UTF-16 units for code points above U+FFFF, as for "&#x1F600;".
            m_scratch += QStringView(QChar::fromUcs4(value));
            i = semicolon;
            plainFrom = i + 1;
        } else if (c == '\r' || (attributeValue && (c == '\n' || c == '\t'))) {
            // A line end is one "\n" whatever wrote it; in an attribute every line end
            // and tab is a space.
            flushPlain(i);
            // A CR LF pair gives one character: "a", CR, LF, "b" becomes "a\nb" in text and "a b"
            // in an attribute.
            if (c == '\r' && i + 1 < raw.size() && raw.at(i + 1) == '\n')
                ++i;
            m_scratch += attributeValue ? u' ' : u'\n';
            plainFrom = i + 1;
        }
    }
    // Appends whatever follows the last replacement; the returned slice covers exactly what this
    // call added to m_scratch.
    flushPlain(raw.size());
    return Slice{start, m_scratch.size() - start};
}

} // namespace bw::docx
