#pragma once

#include <QByteArrayView>

namespace bw {

// Splits RTF bytes into tokens. It knows the RTF syntax and nothing of documents:
// what a control word means is the reader's business. Every call makes progress, so
// truncated or hostile input ends in End tokens rather than a hang.
class RtfTokenizer
{
public:
    enum class TokenType
    {
        End,
        GroupStart,    // {
        GroupEnd,      // }
        ControlWord,   // \word or \wordN; `text` is the word without the backslash
        ControlSymbol, // \x for a non-letter x (except \' and escaped braces/backslash)
        Text,          // a run of plain bytes; escaped \ { } come as one-byte runs
        HexByte,       // \'hh
        Binary,        // the data of \binN; `text` holds the bytes
    };

    struct Token
    {
        TokenType type = TokenType::End;
        QByteArrayView text;
        int parameter = 0;
        bool hasParameter = false;
        char symbol = 0;
        unsigned char byte = 0;
        // For Text: every byte is printable ASCII, so the run needs no decoding. False
        // only promises nothing (a tab also clears it).
        bool isPlainAscii = false;
    };

    explicit RtfTokenizer(QByteArrayView rtf);

    // Inline: it runs once per token and its caller's loop is the hot path of reading.
    Token next()
    {
        Token token;
        const qsizetype size = m_data.size();
        const char *data = m_data.data();
        while (m_pos < size) {
            const char c = data[m_pos];
            if (c == '{') {
                ++m_pos;
                token.type = TokenType::GroupStart;
                return token;
            }
            if (c == '}') {
                ++m_pos;
                token.type = TokenType::GroupEnd;
                return token;
            }
            if (c == '\\') {
                readControl(token);
                return token;
            }
            if (c == '\r' || c == '\n') {
                ++m_pos;
                continue;
            }
            const qsizetype start = m_pos;
            bool plain = true;
            m_pos = scanText(data, m_pos, size, plain);
            token.type = TokenType::Text;
            token.text = m_data.sliced(start, m_pos - start);
            token.isPlainAscii = plain;
            return token;
        }
        return token;
    }

    // Consumes the rest of the current group including its closing brace, without
    // tokenizing it. Used for destinations the reader does not want: much faster than
    // reading token by token, and it honours \bin so binary data cannot fake a brace.
    void skipGroup();

    qsizetype position() const { return m_pos; }
    bool atEnd() const { return m_pos >= m_data.size(); }

    // Parameters are clamped to this magnitude; longer digit strings are still consumed.
    static constexpr int kParameterLimit = 2000000000;

private:
    void readControl(Token &token);
    // The end of the text run starting at `pos`; clears `plain` if a byte is not
    // printable ASCII.
    static qsizetype scanText(const char *data, qsizetype pos, qsizetype size, bool &plain);

    QByteArrayView m_data;
    qsizetype m_pos = 0;
};

} // namespace bw
