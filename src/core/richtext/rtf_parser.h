#pragma once

#include "core/richtext/rtf_content.h"

#include <QByteArrayView>

#include <memory>

class QTextDocument;

namespace bw::rtf {

struct ParserState;

// What the parser builds: full formatting for the document reader, or text and
// structure only for the plain-text converter (which then skips pictures, colours and
// character formatting without looking at them; lists it reads, for their markers).
enum class ParseMode
{
    Document,
    Text
};

// Interprets an RTF body and hands paragraphs and tables to a sink in document order.
// The group state is a plain struct pushed and popped at braces, on a vector rather
// than the call stack, so nesting depth cannot overflow anything; control words are
// dispatched through one table from word to handler.
class Parser
{
public:
    // `document` receives picture resources in Document mode; it may be null in Text mode.
    Parser(ContentSink &sink, ParseMode mode, QTextDocument *document = nullptr);
    ~Parser();
    Parser(const Parser &) = delete;
    Parser &operator=(const Parser &) = delete;

    void parse(QByteArrayView rtf);
    // False when the body ended before its outermost group closed (truncated input).
    bool isComplete() const;

private:
    std::unique_ptr<ParserState> d;
};

// True when the bytes look like RTF ("{\rtf" after optional white space).
bool looksLikeRtf(QByteArrayView bytes);

// The text of a body that is not RTF: UTF-8 when it is valid UTF-8 (with or without a
// byte-order mark), else the system ANSI code page; line breaks become '\n'.
QString decodePlainText(QByteArrayView bytes);

} // namespace bw::rtf
