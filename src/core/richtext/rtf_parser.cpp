#include "core/richtext/rtf_parser.h"

#include "core/richtext/rtf_parser_state.h"
#include "core/richtext/rtf_tokenizer.h"
#include "core/richtext/rtf_word_table.h"
#include "core/text/ansi_code_page.h"

#include <QStringDecoder>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bw::rtf {
namespace {

// Deeper groups than this share their parent's state: real documents nest a few dozen
// levels, and a state per brace of a hostile file would cost far more than the file.
constexpr size_t kMaxGroupDepth = 4096;
constexpr int kMaxUnicodeSkip = 32;

// Latin-1 to UTF-16, sixteen bytes a step where SSE2 is there.
void widenLatin1(QByteArrayView bytes, char16_t *to)
{
    const char *from = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i + 8), _mm_unpackhi_epi8(v, zero));
    }
#endif
    for (; i < size; ++i)
        to[i] = static_cast<unsigned char>(from[i]);
}

bool isPrintableAscii(QByteArrayView bytes)
{
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || (u < 0x20 && u != '\t'))
            return false;
    }
    return true;
}

bool isAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Characters that would break the document's structure if inserted as text: Qt turns
// line feeds, carriage returns and paragraph/frame separators into new blocks, and
// U+FFFC stands for an object. Line-like ones become line breaks; the rest go.
bool needsCleaning(QStringView text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != '\t') || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFC ||
            u == 0xFFFE || u == 0xFFFF)
            return true;
    }
    return false;
}

QString cleaned(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\n' || u == '\r' || u == 0x2029)
            result.append(QChar::LineSeparator);
        else if ((u < 0x20 && u != '\t') || u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFC ||
                 u == 0xFFFE || u == 0xFFFF)
            continue;
        else
            result.append(c);
    }
    return result;
}

void setUnicodeSkip(ParserState &parser, int value)
{
    parser.state().unicodeSkip = std::clamp(value, 0, kMaxUnicodeSkip);
}

void insertSymbol(ParserState &parser, char16_t symbol, int)
{
    parser.deliver(QStringView(&symbol, 1));
}

} // namespace

void addTextWords(WordList &words)
{
    static constexpr WordEntry kWords[] = {
        {"uc", structural<setUnicodeSkip>(1)},
        {"u", structural<&ParserState::insertUnicodeSymbol>(0)},
        {"line", structural<insertSymbol>(u'\u2028')},
        {"tab", structural<insertSymbol>(u'\t')},
        {"emdash", structural<insertSymbol>(u'\u2014')},
        {"endash", structural<insertSymbol>(u'\u2013')},
        {"emspace", structural<insertSymbol>(u'\u2003')},
        {"enspace", structural<insertSymbol>(u'\u2002')},
        {"qmspace", structural<insertSymbol>(u'\u2005')},
        {"bullet", structural<insertSymbol>(u'\u2022')},
        {"lquote", structural<insertSymbol>(u'\u2018')},
        {"rquote", structural<insertSymbol>(u'\u2019')},
        {"ldblquote", structural<insertSymbol>(u'\u201C')},
        {"rdblquote", structural<insertSymbol>(u'\u201D')},
        {"zwj", structural<insertSymbol>(u'\u200D')},
        {"zwnj", structural<insertSymbol>(u'\u200C')},
    };
    words.insert(words.end(), std::begin(kWords), std::end(kWords));
}

bool looksLikeRtf(QByteArrayView bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

QString decodePlainText(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = CodePageCodec(systemAnsiCodePage()).decode(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// ---------------------------------------------------------------------------
// The token loop.

// The token loop is branchy enough that where the linker happens to place it decides
// a quarter of the converter's speed (jumps across 32-byte boundaries); aligning it
// keeps its layout, and so its speed, the same in every program that links it.
#if defined(__GNUC__)
__attribute__((aligned(64)))
#endif
void ParserState::run(QByteArrayView rtf)
{
    documentCodePage = systemAnsiCodePage();
    states.clear();
    states.emplace_back();
    states.back().codePage = documentCodePage;
    if (building())
        states.back().charFormat.setFontPointSize(kDefaultPointSize);
    RtfTokenizer tokens(rtf);
    tokenizer = &tokens;
    using Type = RtfTokenizer::TokenType;
    while (!finished) {
        const RtfTokenizer::Token token = tokens.next();
        if (token.type == Type::End)
            break;
        const bool star = starPending;
        starPending = false;
        switch (token.type) {
        case Type::GroupStart:
            flushBytes();
            skipCount = 0;
            pushState();
            break;
        case Type::GroupEnd:
            flushBytes();
            skipCount = 0;
            popState();
            break;
        case Type::Text:
            if (skipCount > 0) {
                const qsizetype dropped = std::min<qsizetype>(skipCount, token.text.size());
                skipCount -= int(dropped);
                if (dropped < token.text.size())
                    handleText(token.text.sliced(dropped), token.isPlainAscii);
            } else {
                handleText(token.text, token.isPlainAscii);
            }
            break;
        case Type::HexByte:
            if (skipCount > 0)
                --skipCount;
            else
                handleHexByte(token.byte);
            break;
        case Type::Binary:
            if (skipCount > 0)
                --skipCount;
            else
                handleBinary(token.text);
            break;
        case Type::ControlSymbol:
            flushBytes();
            if (skipCount > 0) {
                --skipCount;
                break;
            }
            if (token.symbol == '*') {
                starPending = true;
                break;
            }
            handleSymbol(token.symbol);
            break;
        case Type::ControlWord: {
            if (!pendingBytes.isEmpty())
                flushBytes();
            if (skipCount > 0) {
                --skipCount;
                break;
            }
            // \u is by far the most frequent word of text outside ASCII.
            if (!star && token.text.size() == 1 && token.text[0] == 'u' && token.hasParameter) {
                insertUnicodeSymbol(token.parameter);
                break;
            }
            const WordAction *action = kWordTable.find(token.text);
            if (star && (!action || action->kind != WordKind::Destination)) {
                skipDestination();
                break;
            }
            if (!action || (action->kind == WordKind::Formatting && !building()))
                break;
            action->handler(*this, action->argument,
                            token.hasParameter ? token.parameter : action->defaultValue);
            break;
        }
        case Type::End:
            break;
        }
    }
    flushBytes();
    tokenizer = nullptr;
    // Truncated input: close what is open so nothing read is lost.
    const bool closedNormally = finished;
    overflowDepth = 0;
    while (states.size() > 1)
        popState();
    finished = closedNormally;
    if (paragraphHasContent())
        finishParagraph(state().paragraph.tableLevel);
    closeTablesAbove(0);
    // Footnotes, in the order of their references, close the body.
    for (Paragraph &note : notes)
        placeParagraph(note, 0);
    notes.clear();
}

void ParserState::pushState()
{
    if (states.size() >= kMaxGroupDepth) {
        ++overflowDepth;
        return;
    }
    GroupState next = states.back();
    next.role = GroupRole::None;
    states.push_back(std::move(next));
}

void ParserState::popState()
{
    if (overflowDepth > 0) {
        --overflowDepth;
        return;
    }
    if (states.size() <= 1)
        return;
    GroupState closed = std::move(states.back());
    states.pop_back();
    // Groups of list markers and the like between \par and \cell change nothing.
    if (closed.destination == Destination::Body)
        emptyParagraphAfterBreak = false;
    closeGroup(closed);
    // The brace that closes the outermost group ends the document.
    if (states.size() == 1)
        finished = true;
}

void ParserState::closeGroup(const GroupState &closed)
{
    switch (closed.role) {
    case GroupRole::None:
        break;
    case GroupRole::FontEntry:
        storeFontName();
        break;
    case GroupRole::FontTable:
        closeFontTable();
        break;
    case GroupRole::Picture:
        finishPicture(closed);
        break;
    case GroupRole::Field:
        if (!fields.empty())
            fields.pop_back();
        break;
    case GroupRole::List:
        closeList();
        break;
    case GroupRole::ListLevel:
        closeListLevel();
        break;
    case GroupRole::ListOverride:
        closeListOverride();
        break;
    case GroupRole::PnDefinition:
        closePnDefinition();
        break;
    case GroupRole::Shape:
        closeShape();
        break;
    case GroupRole::Story:
        closeStory(closed);
        break;
    }
}

void ParserState::skipDestination()
{
    flushBytes();
    tokenizer->skipGroup();
    // A skipped group (a list marker's text, say) is no body group closing.
    const bool afterBreak = emptyParagraphAfterBreak;
    popState();
    emptyParagraphAfterBreak = afterBreak;
}

// ---------------------------------------------------------------------------
// Text

void ParserState::handleText(QByteArrayView bytes, bool isPlainAscii)
{
    switch (state().destination) {
    case Destination::Picture:
        readPictureHex(bytes);
        return;
    case Destination::ColorTable:
        readColorTable(bytes);
        return;
    case Destination::Body:
        if (state().hidden)
            return;
        if (pendingBytes.isEmpty() && isPlainAscii) {
            // The common case, taken without decoding or copying twice.
            appendBodyLatin1(bytes);
            return;
        }
        break;
    default:
        break;
    }
    pendingBytes.append(bytes);
}

void ParserState::handleHexByte(unsigned char byte)
{
    const Destination destination = state().destination;
    if (destination == Destination::Picture || destination == Destination::ColorTable)
        return;
    if (destination == Destination::Body && state().hidden)
        return;
    pendingBytes.append(char(byte));
}

void ParserState::handleBinary(QByteArrayView bytes)
{
    if (state().destination == Destination::Picture && picture)
        picture->data.append(bytes);
}

void ParserState::handleSymbol(char symbol)
{
    switch (symbol) {
    case '~':
        deliver(u"\u00A0");
        break;
    case '_':
        deliver(u"\u2011");
        break;
    case '\n':
        insertParagraphBreak();
        break;
    default:
        // \- (optional hyphen) and the index and formula symbols show nothing.
        break;
    }
}

const CodePageCodec &ParserState::codecFor(int codePage)
{
    if (!codec || codecPage != codePage) {
        codec = std::make_unique<CodePageCodec>(codePage);
        codecPage = codePage;
    }
    return *codec;
}

void ParserState::flushBytes()
{
    if (pendingBytes.isEmpty())
        return;
    if (state().destination == Destination::Body && isPrintableAscii(pendingBytes)) {
        appendBodyLatin1(pendingBytes);
    } else if (isAscii(pendingBytes)) {
        deliver(QString::fromLatin1(pendingBytes));
    } else {
        deliver(codecFor(state().codePage).decode(pendingBytes));
    }
    pendingBytes.resize(0); // keeps the buffer for the next run
}

void ParserState::deliver(QStringView text)
{
    GroupState &s = state();
    switch (s.destination) {
    case Destination::Body:
        if (!s.hidden)
            appendBodyText(text);
        break;
    case Destination::FontTable:
        appendFontName(text);
        break;
    case Destination::FieldInstruction:
        if (s.fieldIndex >= 0 && size_t(s.fieldIndex) < fields.size())
            fields[size_t(s.fieldIndex)].instruction.append(text);
        break;
    case Destination::ListLevelText:
        appendListLevelText(text);
        break;
    default:
        break;
    }
}

void ParserState::appendBodyText(QStringView text)
{
    if (text.isEmpty())
        return;
    QString clean;
    if (needsCleaning(text)) {
        clean = cleaned(text);
        text = clean;
        if (text.isEmpty())
            return;
    }
    const qsizetype start = qsizetype(paragraph.text.size());
    paragraph.text.append(text.utf16(), size_t(text.size()));
    for (QChar c : text)
        if (c == QChar::LineSeparator || c == QChar::Nbsp)
            paragraph.mayHoldBreaks = true;
    if (building())
        extendSpan(start, text.size());
}

void ParserState::appendBodyLatin1(QByteArrayView bytes)
{
    if (bytes.isEmpty() || state().hidden)
        return;
    const size_t start = paragraph.text.size();
    paragraph.text.resize(start + size_t(bytes.size()));
    widenLatin1(bytes, paragraph.text.data() + start);
    if (building())
        extendSpan(qsizetype(start), bytes.size());
}

void ParserState::extendSpan(qsizetype start, qsizetype length)
{
    const QTextCharFormat &format = state().charFormat;
    if (!paragraph.spans.empty()) {
        Span &last = paragraph.spans.back();
        if (!last.isPicture && last.start + last.length == start && last.format == format) {
            last.length += length;
            return;
        }
    }
    paragraph.spans.push_back(Span{start, length, format, false});
}

void ParserState::insertUnicodeSymbol(int value)
{
    // Writers emit code points above 32767 as negative numbers; anything outside 16 bits
    // is taken modulo 65536, as Word does.
    const char16_t c = char16_t(unsigned(value) & 0xFFFFu); // value modulo 65536
    GroupState &s = state();
    skipCount = s.unicodeSkip;
    if (QChar::isSurrogate(c))
        paragraphHasSurrogates = true;
    if (!building() && s.destination == Destination::Body && c >= 0xA1 && c < 0x2000) {
        // Letters of most scripts, the bulk of \u escapes; nothing to clean or map.
        if (!s.hidden)
            paragraph.text.push_back(c);
        return;
    }
    deliver(QStringView(&c, 1));
}

// ---------------------------------------------------------------------------

Parser::Parser(ContentSink &sink, ParseMode mode, QTextDocument *document)
    : d(std::make_unique<ParserState>(sink, mode, document))
{
}

Parser::~Parser() = default;

void Parser::parse(QByteArrayView rtf)
{
    d->run(rtf);
}

bool Parser::isComplete() const
{
    return d->finished;
}

} // namespace bw::rtf
