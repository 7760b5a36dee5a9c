#pragma once

// A small namespace-aware XML pull parser for the parts of a DOCX package. A large
// document.xml is mostly tiny elements with a few attributes each; a general parser
// spends most of its time building attribute lists and namespace URIs for them, which
// made reading a document several times slower than Qt's own HTML import. This one
// scans the UTF-8 bytes and converts only the current element's names and values, into
// one small buffer that is reused: no copy of the whole part in UTF-16. An element's
// namespace is resolved to a kind when its prefix is declared, not compared as a URI
// per element.
//
// It checks what reading needs: tags that nest and match, quoted attribute values,
// known entities only, no DTD. It does not validate names or the XML declaration.

#include "core/richtext/docx_namespaces.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace bw::docx {

class XmlPullParser
{
public:
    enum class Token
    {
        StartElement,
        EndElement,
        Text, // character data between tags, CDATA included, entities replaced
        EndDocument,
        Invalid,
    };

    struct Attribute
    {
        QStringView name; // local name
        Ns ns = Ns::Other;
        QStringView value;
    };

    explicit XmlPullParser(const QByteArray &xml);

    Token next();
    Token token() const { return m_token; }

    // The current element's local name and namespace (start and end tokens). Views stay
    // valid until the next call of next().
    QStringView name() const { return m_name; }
    Ns ns() const { return m_ns; }
    const std::vector<Attribute> &attributes() const { return m_attributes; }
    // The current text token.
    QStringView text() const { return m_textView; }

    // A document type declaration is an error too: entity declarations are how XML
    // bombs work, and no DOCX part needs one.
    // Where the current start tag begins in the (UTF-8) source, and the source from
    // such an offset up to where the parser stands.
    qsizetype tagStart() const { return m_tagStart; }
    QByteArrayView sourceFrom(qsizetype offset) const
    {
        return QByteArrayView(m_source).sliced(offset, m_pos - m_source.constData() - offset);
    }
    // On a start element: when the source from its start tag on begins with `element`,
    // a whole element read before, moves past it and stands on its end, as reading it
    // would. Callers keep what they got from `element` together with namespaceState(),
    // since the same bytes can mean other namespaces under other declarations.
    bool skipRepeat(QByteArrayView element);
    // Changes whenever the namespace declarations in force change.
    quint64 namespaceState() const { return m_namespaceState; }

    bool hasError() const { return m_token == Token::Invalid; }
    QString errorString() const { return m_error; }

private:
    struct Binding
    {
        QByteArrayView prefix;
        Ns ns;
    };
    struct OpenElement
    {
        QByteArrayView qualifiedName;
        Ns ns;
        size_t bindingsBefore;
    };
    struct RawAttribute
    {
        QByteArrayView qualifiedName;
        QByteArrayView value; // as written, entities and line ends not yet replaced
    };
    // A slice of m_scratch, kept as offsets while the buffer may still grow.
    struct Slice
    {
        qsizetype start = 0;
        qsizetype length = 0;
    };

    Token fail(const QString &message);
    Token readMarkup();
    Token readStartTag();
    Token readEndTag();
    Token readText();
    Token readCData();
    Token endElement(const OpenElement &element);
    void restoreBindings(size_t count);
    bool skipPast(QByteArrayView terminator);
    bool readAttribute(RawAttribute &attribute);
    void declareNamespaces();
    Ns resolve(QByteArrayView prefix) const;
    Slice name(QByteArrayView utf8);
    // Appends `raw` to m_scratch with entities and line ends replaced; an empty
    // optional on an unknown or malformed entity.
    std::optional<Slice> decode(QByteArrayView raw, bool attributeValue);
    QStringView view(Slice slice) const { return QStringView(m_scratch).sliced(slice.start, slice.length); }

    QByteArray m_source; // UTF-8
    const char *m_pos = nullptr;
    const char *m_end = nullptr;
    qsizetype m_tagStart = 0;
    quint64 m_namespaceState = 0;

    Token m_token = Token::StartElement;
    bool m_pendingEnd = false; // the element just started was written <empty/>
    bool m_rootClosed = false;
    QString m_error;

    QStringView m_name;
    Ns m_ns = Ns::Other;
    std::vector<Attribute> m_attributes;
    std::vector<RawAttribute> m_rawAttributes;
    std::vector<std::pair<Slice, Slice>> m_attributeSlices;
    QString m_scratch; // the current token's names, values and text in UTF-16
    QStringView m_textView;

    std::vector<OpenElement> m_open;
    std::vector<Binding> m_bindings;
};

} // namespace bw::docx
