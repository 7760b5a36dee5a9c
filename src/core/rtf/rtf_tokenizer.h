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

    Token next();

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

    QByteArrayView m_data;
    qsizetype m_pos = 0;
};

} // namespace bw
