#pragma once

#include "core/text/code_page_codec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QStringView>

namespace bw {

// The low end of the RTF writer: groups, control words, escaped text and picture
// bytes, laid out as 7-bit ASCII lines ended by CR LF.
//
// RTF readers ignore CR and LF outside control words, so a line may end between any
// two tokens; it must never end between a control word and the space that delimits it,
// or that space would turn into text. Lines end before an atom would pass kMaxLineLength
// and, inside text, after a space once the line is long.
class RtfOutput
{
public:
    static constexpr int kMaxLineLength = 196;
    static constexpr int kHexDigitsPerLine = 128;

    explicit RtfOutput(const CodePageCodec &codec);

    void openGroup();
    void closeGroup();

    // `word` includes its backslash: "\\b", "\\par".
    void controlWord(const char *word);
    void controlWord(const char *word, qint64 value);
    // Control words already put together (a cached run of character formatting); the
    // line may break before them, never inside.
    void controlWords(QByteArrayView words);
    // "\\*" opening an ignorable destination.
    void ignorableMark();
    // RTF already put together that does not end in a control word ("\\red0\\green0\\blue0;").
    void tokens(QByteArrayView rtf);

    // Text with RTF's special characters escaped, tabs as \tab, line separators as
    // \line, and everything outside ASCII as \uN followed by its bytes in the code page.
    // Other control characters are left out.
    void text(QStringView text);
    // One raw byte as \'hh (the length byte of \leveltext, for instance).
    void escapedByte(unsigned char byte);
    // Picture bytes as hexadecimal, on lines of their own.
    void hexData(QByteArrayView bytes);
    // Ends the current line (nothing happens at the start of a line).
    void lineBreak();

    QByteArray result() const { return m_out; }
    qsizetype size() const { return m_out.size(); }

private:
    struct UnicodeEscape
    {
        QByteArray atom;       // "\\u233\\'e9"
        int fallbackBytes = 1; // how many bytes \uc must skip
    };

    void atom(QByteArrayView atom, bool endsWithControlWord);
    void literal(char ch);
    void unicodeChar(char16_t unit);
    const UnicodeEscape &escapeFor(char16_t unit);

    CodePageCodec m_codec;
    QByteArray m_out;
    qsizetype m_lineStart = 0;
    // The last thing written is a control word that still needs its delimiting space
    // if text follows.
    bool m_needsDelimiter = false;
    // \ucN is scoped to the group, so its value is tracked per open group.
    QList<int> m_ucStack;
    int m_uc = 1;
    QHash<char16_t, UnicodeEscape> m_escapes;
};

} // namespace bw
