#include "rtf_writer/rtf_test_scanner.h"

#include "core/text/code_page_codec.h"

#include <QSet>

namespace bw::test {
namespace {

// The longest a line may be, in bytes, not counting its CR LF.
constexpr int kLongestLineAllowed = 200;

// Open and Close are braces. A Word keeps its name and number. A Symbol and a Text keep their one
// character in ch. A Hex keeps its byte value in parameter. End marks the end of the data.
struct Token
{
    enum Kind
    {
        Open,
        Close,
        Word,
        Symbol,
        Hex,
        Text,
        End
    };
    Kind kind = End;
    QByteArray word;
    // Zero for a control word written without digits, because an empty digit string converts to 0.
    int parameter = 0;
    char ch = 0;
};

class Scanner
{
public:
    // The scanner keeps a reference to the data, so the array must outlive it. `from` lets a
    // helper start inside the document.
    explicit Scanner(const QByteArray &data, qsizetype from = 0) : m_data(data), m_pos(from) {}

    Token next()
    {
        // CR and LF between tokens are skipped and never become Text, so line breaks the writer
        // adds carry no content.
        while (m_pos < m_data.size() && (m_data[m_pos] == '\r' || m_data[m_pos] == '\n'))
            ++m_pos;
        Token token;
        if (m_pos >= m_data.size())
            return token;
        const char ch = m_data[m_pos++];
        if (ch == '{' || ch == '}') {
            token.kind = ch == '{' ? Token::Open : Token::Close;
            return token;
        }
        // A backslash that is the last byte comes back as the literal text '\\'.
        if (ch != '\\' || m_pos >= m_data.size()) {
            token.kind = Token::Text;
            token.ch = ch;
            return token;
        }
        const char first = m_data[m_pos];
        // A non-letter after the backslash makes a control symbol.
        if (!std::isalpha(static_cast<unsigned char>(first)))
            return symbol(first);
        token.kind = Token::Word;
        while (m_pos < m_data.size() && std::isalpha(static_cast<unsigned char>(m_data[m_pos])))
            token.word.append(m_data[m_pos++]);
        QByteArray digits;
        if (m_pos < m_data.size() && m_data[m_pos] == '-')
            digits.append(m_data[m_pos++]);
        while (m_pos < m_data.size() && std::isdigit(static_cast<unsigned char>(m_data[m_pos])))
            digits.append(m_data[m_pos++]);
        token.parameter = digits.toInt();
        // One space that ends a control word is its delimiter and is consumed. Any further space
        // is Text.
        if (m_pos < m_data.size() && m_data[m_pos] == ' ')
            ++m_pos;
        return token;
    }

private:
    // Steps past the character after the backslash. \' followed by two hex digits gives a Hex
    // token. With fewer than two bytes left, it gives a Symbol '\''.
    Token symbol(char first)
    {
        Token token;
        ++m_pos;
        if (first == '\'' && m_pos + 2 <= m_data.size()) {
            token.kind = Token::Hex;
            token.parameter = m_data.mid(m_pos, 2).toInt(nullptr, 16);
            m_pos += 2;
            return token;
        }
        // An escaped backslash or brace is a literal character.
        if (first == '\\' || first == '{' || first == '}') {
            token.kind = Token::Text;
            token.ch = first;
            return token;
        }
        token.kind = Token::Symbol;
        token.ch = first;
        return token;
    }

    const QByteArray &m_data;
    qsizetype m_pos;
};

// Every byte must be ASCII. CR may appear only before LF, and LF only after CR. No line may exceed
// the limit, and the whole must start with {\rtf1 and end with } CR LF.
testing::AssertionResult checkBytesAndLines(const QByteArray &rtf)
{
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const auto byte = static_cast<unsigned char>(rtf[i]);
        if (byte >= 0x80)
            return testing::AssertionFailure() << "byte " << int(byte) << " at " << i;
        if (byte == '\r' && (i + 1 >= rtf.size() || rtf[i + 1] != '\n'))
            return testing::AssertionFailure() << "lone CR at " << i;
        if (byte == '\n' && (i == 0 || rtf[i - 1] != '\r'))
            return testing::AssertionFailure() << "lone LF at " << i;
        if (byte == '\n')
            lineStart = i + 1;
        // i - lineStart + 1 is byte i's column, counting from 1. On the first line, byte 200 is
        // column 201 and fails.
        if (byte != '\r' && byte != '\n' && i - lineStart + 1 > kLongestLineAllowed)
            return testing::AssertionFailure()
                   << "line longer than " << kLongestLineAllowed << " at " << i << ": "
                   << rtf.mid(lineStart, 60).toStdString();
    }
    // Checked after the loop, so a byte fault is reported before a framing fault.
    if (!rtf.startsWith("{\\rtf1") || !rtf.endsWith("}\r\n"))
        return testing::AssertionFailure() << "not framed as {\\rtf1 ... }CR LF";
    return testing::AssertionSuccess();
}

} // namespace

testing::AssertionResult isWellFormedRtf(const QByteArray &rtf)
{
    // Byte checks run first, so the scanner only sees ASCII with CR LF line ends.
    if (auto result = checkBytesAndLines(rtf); !result)
        return result;

    struct Group
    {
        int uc = 1;
        QByteArray destination;
    };
    // A single outer entry stands for the level outside any group. A balanced document leaves
    // exactly that one entry.
    QList<Group> groups{Group{}};
    Scanner scanner(rtf);
    bool atGroupStart = false;
    for (Token token = scanner.next(); token.kind != Token::End; token = scanner.next()) {
        switch (token.kind) {
        case Token::Open:
            groups.append(groups.last());
            groups.last().destination.clear();
            // Only the first token after '{' can name a destination. The `continue` keeps this
            // flag set until the next token is handled.
            atGroupStart = true;
            continue;
        case Token::Close:
            groups.removeLast();
            // The stack emptying means a '}' closed the outer level.
            if (groups.isEmpty())
                return testing::AssertionFailure() << "unbalanced '}'";
            break;
        case Token::Word:
            if (atGroupStart)
                groups.last().destination = token.word;
            if (token.word == "uc")
                groups.last().uc = token.parameter;
            if (token.word == "u") {
                for (int i = 0; i < groups.last().uc; ++i) {
                    if (scanner.next().kind != Token::Hex)
                        return testing::AssertionFailure()
                               << "\\u" << token.parameter << " without " << groups.last().uc
                               << " \\'hh fallback bytes";
                }
            }
            break;
        case Token::Hex:
            // Outside the list level texts a bare \'hh beyond ASCII means that a \uN
            // claimed fewer fallback bytes than it has.
            if (token.parameter >= 0x80 && groups.last().destination != "leveltext")
                return testing::AssertionFailure() << "stray \\'" << token.parameter;
            break;
        default:
            break;
        }
        atGroupStart = false;
    }
    // Anything above one entry is a group still open.
    if (groups.size() != 1)
        return testing::AssertionFailure() << groups.size() - 1 << " groups left open";
    return testing::AssertionSuccess();
}

QString visibleText(const QByteArray &rtf, int codePage)
{
    // Destinations whose contents are not text, such as tables, pictures, field instructions and
    // list numbers.
    static const QSet<QByteArray> hidden{
        "fonttbl",    "colortbl",          "listtable",    "pict",           "fldinst", "listtext",
        "stylesheet", "listoverridetable", "nonesttables", "nesttableprops", "info"};
    // Decodes the \'hh bytes with the code page the RTF was written in.
    const CodePageCodec codec(codePage);
    struct Group
    {
        int uc = 1;
        bool hidden = false;
    };
    QList<Group> groups{Group{}};
    QString text;
    QByteArray bytes;
    int toSkip = 0;
    bool atGroupStart = false;
    Scanner scanner(rtf);
    for (Token token = scanner.next(); token.kind != Token::End; token = scanner.next()) {
        // Consecutive \'hh tokens are collected and decoded together, so a character that spans
        // two bytes decodes whole. Any other token flushes them first.
        if (token.kind != Token::Hex && !bytes.isEmpty()) {
            text += codec.decode(bytes);
            bytes.clear();
        }
        // Taken before this token can change the group, so the word that hides a group is itself
        // treated with the enclosing group's state.
        const bool skipping = groups.last().hidden;
        if (toSkip > 0 && (token.kind == Token::Hex || token.kind == Token::Text)) {
            --toSkip;
            continue;
        }
        toSkip = 0;
        switch (token.kind) {
        case Token::Open:
            groups.append(groups.last());
            atGroupStart = true;
            continue;
        case Token::Close:
            // An extra '}' at the outer level is ignored.
            if (groups.size() > 1)
                groups.removeLast();
            break;
        case Token::Symbol:
            // \* at a group's start hides that destination, whether it is known or not.
            if (token.ch == '*' && atGroupStart)
                groups.last().hidden = true;
            break;
        case Token::Word:
            if (atGroupStart && hidden.contains(token.word))
                groups.last().hidden = true;
            else if (token.word == "uc")
                groups.last().uc = token.parameter;
            else if (skipping)
                break;
            else if (token.word == "u") {
                text += QChar(char16_t(quint16(qint16(token.parameter))));
                toSkip = groups.last().uc;
            } else if (token.word == "par" || token.word == "cell" || token.word == "row" ||
                       token.word == "nestcell")
                text += QLatin1Char('\n');
            else if (token.word == "tab")
                text += QLatin1Char('\t');
            else if (token.word == "line")
                text += QChar::LineSeparator;
            break;
        case Token::Hex:
            if (!skipping)
                bytes.append(char(token.parameter));
            break;
        case Token::Text:
            if (!skipping)
                text += QLatin1Char(token.ch);
            break;
        default:
            break;
        }
        atGroupStart = false;
    }
    if (!bytes.isEmpty())
        text += codec.decode(bytes);
    // The paragraph a document's last \par opens is empty and no paragraph at all.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// n counts from 0. Each pass searches from just after the previous hit, so n = 1 finds the second
// picture group. Fewer groups than that gives an empty result.
QByteArray pictureBytes(const QByteArray &rtf, int n)
{
    qsizetype at = -1;
    for (int i = 0; i <= n; ++i) {
        at = rtf.indexOf("{\\pict", at + 1);
        if (at < 0)
            return {};
    }
    // Scanning starts after the '{', so depth 1 stands for the picture group itself. The '}' that
    // closes it ends the loop. Control words such as dimensions add nothing.
    Scanner scanner(rtf, at + 1);
    QByteArray hex;
    int depth = 1;
    for (Token token = scanner.next(); token.kind != Token::End && depth > 0;
         token = scanner.next()) {
        if (token.kind == Token::Open)
            ++depth;
        else if (token.kind == Token::Close)
            --depth;
        else if (token.kind == Token::Text && std::isxdigit(static_cast<unsigned char>(token.ch)))
            hex.append(token.ch);
    }
    // Hex digits are paired into bytes.
    return QByteArray::fromHex(hex);
}

QList<QRgb> colorTable(const QByteArray &rtf)
{
    // Only the first color table is read.
    const qsizetype at = rtf.indexOf("{\\colortbl");
    if (at < 0)
        return {};
    Scanner scanner(rtf, at + 1);
    QList<QRgb> colors;
    int red = 0, green = 0, blue = 0;
    // Each ';' ends an entry. The first one closes the leading default entry and is not returned.
    // For example, "{\colortbl;\red255\green0\blue0;}" yields one colour, qRgb(255, 0, 0).
    // Components left unset count as 0.
    bool first = true;
    // The first '}' ends the table.
    for (Token token = scanner.next(); token.kind != Token::End && token.kind != Token::Close;
         token = scanner.next()) {
        if (token.kind == Token::Word && token.word == "red")
            red = token.parameter;
        else if (token.kind == Token::Word && token.word == "green")
            green = token.parameter;
        else if (token.kind == Token::Word && token.word == "blue")
            blue = token.parameter;
        else if (token.kind == Token::Text && token.ch == ';') {
            if (!first)
                colors.append(qRgb(red, green, blue));
            first = false;
            red = green = blue = 0;
        }
    }
    return colors;
}

} // namespace bw::test
