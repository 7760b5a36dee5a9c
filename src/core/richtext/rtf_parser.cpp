#include "core/richtext/rtf_parser.h"

#include "core/richtext/field_instruction.h"
#include "core/richtext/rich_text_properties.h"
#include "core/richtext/rtf_bitmap.h"
#include "core/richtext/rtf_tokenizer.h"
#include "core/text/ansi_code_page.h"
#include "core/text/code_page_codec.h"

#include <QColor>
#include <QStringDecoder>
#include <QTextDocument>

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

namespace bw::rtf {
namespace {

// Deeper groups than this share their parent's state: real documents nest a few dozen
// levels, and a state per brace of a hostile file would cost far more than the file.
constexpr size_t kMaxGroupDepth = 4096;
// Table levels from \itap, \nestcell and finishParagraph are clamped to this, which bounds the
// number of OpenTable entries that openTablesTo can create.
constexpr int kMaxTableNesting = 16;
constexpr int kMaxUnicodeSkip = 32;
// Text boxes inside footnotes inside text boxes ...: more would only come from hostile
// input, each level keeping a paragraph aside.
constexpr size_t kMaxOpenStories = 16;
// Offset for the list keys of \pn paragraphs. \ls keys are (override << 4) | level with override
// at most 1000000, so they reach at most 16000008, well below 268435456; \pn keys start at this
// base, so the two kinds of list never share a key.
constexpr int kListKeyPnBase = 1 << 28;
// What text without \fs is set in: RTF's own default, and what word processors read.
constexpr double kDefaultPointSize = 12.0;
// Twips of letter spacing a reader takes seriously; beyond it is hostile input.
constexpr int kMaxLetterSpacingTwips = 20000;

// Where the current group's text and words go. handleText, deliver and most handlers switch on it,
// and a nested group inherits it because pushState copies the parent's state.
enum class Destination : quint8
{
    Body,
    FontTable,
    ColorTable,
    Picture,
    // Text here is appended to fields[fieldIndex].instruction and read when \fldrslt begins.
    FieldInstruction,
    ListTable,
    // Text here is appended to the text of listLevels[listLevelCount], including its leading
    // length character.
    ListLevelText,
    ListOverrideTable,
    PnDefinition,
    Ignored,       // text and words are read but go nowhere (list names and the like)
    PictureChoice, // inside \shppict or \nonshppict: only a \pict counts
    Shape,         // a shape or drawing object: only its text box holds text
};

// What has to happen when a group closes, set by the word that gave the group its role.
enum class GroupRole : quint8
{
    // pushState resets the role to None, so only the group whose own word set a role acts on it
    // when it closes.
    None,
    FontTable,
    FontEntry,
    Picture,
    Field,
    List,
    ListLevel,
    ListOverride,
    PnDefinition,
    Shape,
    Story,
};

// Whether a \pict sits inside \shppict, inside \nonshppict or in neither. insertPicture uses it to
// keep one of the two alternatives of the same picture.
enum class PictureContext : quint8
{
    Plain,
    Shape,
    NonShape
};

// Paragraph properties carried in each group and copied into the paragraph by finishParagraph;
// \pard replaces them all with defaults, table level and list membership included.
struct ParagraphState
{
    QTextBlockFormat format;
    // The raw \sl value in twips, clamped to ±200000. Its sign picks a minimum (positive) or fixed
    // (negative) line height unless lineMultiple is set.
    int lineSpacing = 0;
    bool lineMultiple = false;
    // 0 outside tables, 1 after \intbl, or the \itap value; it chooses the nesting level the
    // finished paragraph is placed at.
    int tableLevel = 0;
    // The \ls number, clamped to 0..1000000; 0 means the paragraph is in no list.
    int listOverride = 0;
    int listLevel = 0;
    // The old \pn numbering: 0 none, else a QTextListFormat::Style.
    int pnStyle = 0;
    int pnLevel = 0;
};

// The state of one open group. It is copied from the parent on '{', so formatting, destination and
// code page set inside braces are undone at the matching '}'.
struct GroupState
{
    Destination destination = Destination::Body;
    GroupRole role = GroupRole::None;
    PictureContext pictureContext = PictureContext::Plain;
    bool hidden = false;
    bool nestedTableProperties = false;
    // The code page pending bytes are decoded with. It starts from the document's and is changed
    // by \f, \plain and the font table's charset words.
    int codePage = 1252;
    int unicodeSkip = 1;
    // Index into fields of the field this group belongs to, -1 outside fields. Nested groups
    // inherit it, so \fldinst and \fldrslt find the field that \field opened.
    int fieldIndex = -1;
    QTextCharFormat charFormat;
    ParagraphState paragraph;
};

// One \fonttbl entry; the map key is its \f number.
struct FontEntry
{
    QString name;
    int codePage = 0; // 0: the document's
};

// One level of a \list. text is the raw \leveltext, whose first character is a length and whose
// characters below 10 are level-number placeholders.
struct ListLevel
{
    int numberFormat = 23; // \levelnfc: 23 is a bullet
    QString text;
    int startAt = 1;
};

// Collects one \pict's data and properties while its group is open; finishPicture turns it into a
// richtext::Picture when the group closes.
struct PictureBuilder
{
    QByteArray data;
    // The first hex digit of a byte still waiting for its partner, or -1. Because it persists
    // across text tokens, two digits split by whitespace or by a token boundary still form one
    // byte.
    int highNibble = -1;
    richtext::PictureType type = richtext::PictureType::Png;
    // Blip data is used as it stands, Dib and DeviceBitmap data is converted to PNG, and Unknown
    // pictures are dropped.
    enum class Kind
    {
        Unknown,
        Blip,
        Dib,
        DeviceBitmap
    } kind = Kind::Unknown;
    // width and height come from \picw/\pich; the goal sizes come from \picwgoal/\pichgoal in
    // twips. All are clamped to 0..1000000 by setPictureSize.
    int width = 0, height = 0, goalWidth = 0, goalHeight = 0;
    int scaleX = 100, scaleY = 100;
    int bitsPerPixel = 1, bytesPerRow = 0;
    // The \wmetafile parameter, passed on with the picture.
    int metafileMapping = 0;
};

struct FieldState
{
    QString instruction;
};

// A table being built at one nesting level: cell gathers the items of the current cell, row
// gathers finished cells, and rows move into table at \row.
struct OpenTable
{
    std::unique_ptr<Table> table = std::make_unique<Table>();
    Row row;
    std::vector<CellItem> cell;
};

// Where the last picture was placed, so that a \nonshppict alternative can replace it or be
// dropped.
struct LastShapePicture
{
    // Ties the record to one paragraph; resetParagraph increments the parser's serial, so the
    // record stops matching once that paragraph is finished.
    quint64 paragraphSerial = 0;
    size_t spanIndex = 0;
    bool isMetafile = false;
    // Set only for pictures from \shppict, so only those can be replaced by their fallback.
    bool valid = false;
};

// The paragraph being filled, with what the parser knows about it. A text box or a
// footnote interrupts it: it is put aside until their text is read.
struct OpenParagraph
{
    Paragraph paragraph;
    bool hasPicture = false;
    bool hasSurrogates = false;
    bool emptyAfterBreak = false;
    bool pageBreakPending = false;
    // The paragraph serial, restored with the paragraph so that a LastShapePicture record taken
    // before a story still matches it afterwards.
    quint64 serial = 0;
    LastShapePicture lastShapePicture;
};

// Text that RTF anchors inside a paragraph but that reads as paragraphs of its own: a
// text box (its paragraphs follow the paragraph that anchors it) or a footnote (its
// paragraphs go to the end of the body).
struct Story
{
    enum class Kind
    {
        TextBox,
        Footnote
    } kind = Kind::TextBox;
    OpenParagraph anchor;
    std::vector<Paragraph> paragraphs;
    // Text boxes anchored in the story's open paragraph, placed after it.
    std::vector<Paragraph> anchored;
    int number = 0;                // footnotes: the automatic number
    bool referencedByMark = false; // the body's reference was the automatic number
    bool hasOwnMark = false;       // the footnote's text shows its number itself
};

// Maps an \fcharset value to a code page. 0 means none is known, and callers then fall back to the
// document's code page.
int codePageForCharset(int charset)
{
    switch (charset) {
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 77:
        return 10000;
    case 254:
        return 437;
    default:
        return 0; // ANSI, default, symbol and the rest: the document's code page
    }
}

// Maps each byte to its hex digit value and every other byte to -1, so picture data can skip
// spaces and line breaks between digits with one lookup.
std::array<signed char, 256> makeHexTable()
{
    std::array<signed char, 256> table;
    table.fill(-1);
    for (int i = 0; i < 10; ++i)
        table['0' + i] = static_cast<signed char>(i);
    for (int i = 0; i < 6; ++i) {
        table['a' + i] = static_cast<signed char>(10 + i);
        table['A' + i] = static_cast<signed char>(10 + i);
    }
    return table;
}
const std::array<signed char, 256> kHex = makeHexTable();

// Latin-1 to UTF-16, sixteen bytes a step where SSE2 is there.
void widenLatin1(QByteArrayView bytes, char16_t *to)
{
    // The caller must give room for bytes.size() UTF-16 units at to. Each byte becomes the unit of
    // the same value, which is exactly Latin-1's mapping.
    const char *from = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Unpacking against zero interleaves each byte with a zero byte, giving sixteen little-endian
    // 16-bit units per step. With 37 bytes, two steps handle 32 of them and the scalar loop below
    // handles the last 5.
    for (; i + 16 <= size; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i + 8), _mm_unpackhi_epi8(v, zero));
    }
#endif
    for (; i < size; ++i)
        to[i] = static_cast<unsigned char>(from[i]);
}

// True only for bytes 0x20..0x7F and tab. Such text needs neither code-page decoding nor cleaning,
// so flushBytes may widen it directly into the body.
bool isPrintableAscii(QByteArrayView bytes)
{
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || (u < 0x20 && u != '\t'))
            return false;
    }
    return true;
}

// Unlike isPrintableAscii, this allows control bytes. ASCII text still goes through deliver, so
// appendBodyText can clean those bytes.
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

// Same rules as needsCleaning, so it runs only on text that needs it. For example, "a\rb" becomes
// "a", U+2028, "b", and a stray U+FFFC is dropped.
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

// Lone surrogates (from broken \u pairs) become U+FFFD; the length stays the same, so
// span offsets remain valid.
void repairSurrogates(std::u16string &text)
{
    // A valid pair is stepped over as a whole. In "D83D DE00" both units stay, while in "D83D
    // 0041" the high surrogate alone becomes U+FFFD and the 0041 stays.
    const size_t size = text.size();
    for (size_t i = 0; i < size; ++i) {
        if (!QChar::isSurrogate(text[i]))
            continue;
        if (QChar::isHighSurrogate(text[i]) && i + 1 < size && QChar::isLowSurrogate(text[i + 1])) {
            ++i;
            continue;
        }
        text[i] = QChar::ReplacementCharacter;
    }
}

// Maps a list level's \levelnfc to a Qt list style: formats 0 to 4 map to the styles below,
// formats 23 and 255 are bullets chosen by their bullet character, and every other number falls
// back to decimal.
QTextListFormat::Style styleForLevel(const ListLevel &level)
{
    switch (level.numberFormat) {
    case 0:
        return QTextListFormat::ListDecimal;
    case 1:
        return QTextListFormat::ListUpperRoman;
    case 2:
        return QTextListFormat::ListLowerRoman;
    case 3:
        return QTextListFormat::ListUpperAlpha;
    case 4:
        return QTextListFormat::ListLowerAlpha;
    default:
        break;
    }
    if (level.numberFormat != 23 && level.numberFormat != 255)
        return QTextListFormat::ListDecimal;
    // Bullets: the level text after its length character holds the bullet itself.
    const QChar bullet = level.text.size() > 1 ? level.text.at(1) : QChar(0x2022);
    switch (bullet.unicode()) {
    case 0x25E6: // white bullet
    case u'o':
    case 0x25CB:
        return QTextListFormat::ListCircle;
    case 0x25AA: // small black square
    case 0x25A0:
    case 0x00A7: // the Wingdings square, read as text
    case 0xF0A7:
        return QTextListFormat::ListSquare;
    default:
        return QTextListFormat::ListDisc;
    }
}

} // namespace

// Leading spaces, tabs and line breaks are skipped. Input that is empty or all whitespace yields
// false, because an empty slice does not start with "{\rtf".
bool looksLikeRtf(QByteArrayView bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

// A UTF-8 byte order mark is dropped and strict UTF-8 is tried first; if any sequence is invalid,
// the whole input is decoded with the system ANSI code page instead.
QString decodePlainText(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = CodePageCodec(systemAnsiCodePage()).decode(bytes);
    // CRLF is replaced before lone CR, or each CRLF would turn into two line feeds.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// All parser state lives here. Handlers are pointers to member functions, so the action table can
// dispatch a control word without a switch.
struct Parser::Private
{
    using Handler = void (Private::*)(int argument, int value);
    struct Action
    {
        Handler handler = nullptr;
        int argument = 0;
        int defaultValue = 0;
        bool formatting = false;  // only wanted when building a document
        bool destination = false; // may follow \* (unknown ones after \* are skipped)
    };

    Private(ContentSink &sink, ParseMode mode, QTextDocument *document)
        : sink(sink), mode(mode), document(document)
    {
    }

    ContentSink &sink;
    const ParseMode mode;
    // May be null. finishPicture then inserts nothing, because picture formats are created in this
    // document.
    QTextDocument *document;
    // Set only while run is executing; skipDestination relies on it to skip the rest of a group.
    RtfTokenizer *tokenizer = nullptr;

    // Never empty while run executes. states[0] is the base level, and popState never removes it.
    std::vector<GroupState> states;
    // Braces opened beyond kMaxGroupDepth that got no state of their own. popState consumes these
    // first, so each closing brace still matches its opening brace.
    size_t overflowDepth = 0;
    bool finished = false;
    // Set by \* and cleared by run before the next token is handled, so it applies only to the
    // control word right after it.
    bool starPending = false;
    int skipCount = 0;

    int documentCodePage = 1252;
    int defaultFont = -1;
    std::map<int, FontEntry> fonts;
    // The \f number of the font entry being read, or -1 before the first \f in the table.
    int currentFont = -1;
    // Name text of that entry, collected until ';', the next \f or the end of the entry's group
    // saves it.
    QString fontName;

    std::vector<QColor> colors;
    // Components of the colour entry being read. An entry with no component words stores an
    // invalid QColor, and \cf or \cb with that index clears the colour.
    int red = 0, green = 0, blue = 0;
    bool colorGiven = false;

    // Raw bytes waiting to be decoded. They are flushed before every brace, symbol and word, so
    // each run of bytes is decoded with the code page that was current where it appeared, and
    // consecutive \'xx bytes of a multibyte character reach the codec together.
    QByteArray pendingBytes;
    // One codec is cached with its page; codecFor rebuilds it only when the page changes.
    int codecPage = -1;
    std::unique_ptr<CodePageCodec> codec;

    // The paragraph being filled: UTF-16 text plus, in Document mode, spans of formatted text and
    // pictures.
    Paragraph paragraph;
    bool paragraphHasPicture = false;
    bool paragraphHasSurrogates = false; // from \u only: decoded text is always paired
    // Starts at 1, so a default LastShapePicture with serial 0 never matches a paragraph.
    quint64 paragraphSerial = 1;
    // Set by \page; the next finished paragraph gets a page break before it, and then the flag is
    // cleared.
    bool pageBreakPending = false;
    // A \par followed directly by \cell, with no group closed in between, ends an
    // empty last paragraph of the cell ("a\par\cell" is "a" and an empty line). Writers
    // that end every cell paragraph with \par close a group before \cell.
    bool emptyParagraphAfterBreak = false;
    // Incremented at the start of each run of consecutive \pn paragraphs, so every run forms a
    // list of its own.
    int pnSerial = 0;
    bool previousWasPn = false;

    // Open fields, innermost last, and at most 64 of them.
    std::vector<FieldState> fields;
    // The builder of the \pict being read, or null.
    std::unique_ptr<PictureBuilder> picture;
    LastShapePicture lastShapePicture;

    // List definitions by \listid, nine levels each.
    std::map<int, std::array<ListLevel, 9>> lists;
    // Maps an \ls number to the \listid it uses.
    std::map<int, int> listOverrides;
    // Cached list formats. They are cleared whenever a list or an override finishes, because a
    // cached format could depend on an older definition.
    std::unordered_map<int, QTextFormat> listFormats; // by list key
    // The levels of the \list being read. listLevelCount is the index of the level being filled;
    // it is advanced when a level closes and stops at 9.
    std::array<ListLevel, 9> listLevels;
    int listLevelCount = 0;
    int listId = 0;
    int overrideListId = 0;
    int overrideLs = 0;
    // Collects the words of a \pn group; closeGroup copies its style and level into the enclosing
    // group's paragraph.
    ParagraphState pendingPn;

    // Whether each open shape has given text of its own (then its fallback result,
    // which repeats that text, is skipped).
    std::vector<bool> shapeHasText;
    std::vector<Story> stories; // open text boxes and footnotes, innermost last
    // Text boxes anchored in the body's open paragraph, placed after it.
    std::vector<Paragraph> anchoredBoxes;
    std::vector<Paragraph> notes; // footnote paragraphs, for the end of the body
    // Automatic numbers already given to footnotes that were referenced by \chftn.
    int footnoteCount = 0;
    // The number that the last \chftn in the body showed. openStory compares it with the next
    // number to tell whether the note was referenced by that mark.
    int lastReferenceNumber = 0;

    // One entry per open nesting level; tables[0] is the outermost table and tables[level - 1]
    // receives paragraphs of that level.
    std::vector<OpenTable> tables;
    // Row definitions from \trowd and \cellx. The nested one is filled inside \nesttableprops
    // groups, and each is attached to a row when the row ends.
    RowDefinition topRowDefinition;
    RowDefinition nestedRowDefinition;
    // Merge flags gathered for the next cell; \cellx stores it with its right edge.
    CellDefinition pendingCell;

    GroupState &state() { return states.back(); }
    // Words with lasting effects (tables, code pages, new destinations) count only in
    // the body: the text converter skips colour and list tables, pictures and field
    // instructions unread, so what they hold must not reach the document either.
    bool inBody() { return states.back().destination == Destination::Body; }
    // Document mode builds formats and pictures. In the other mode, formatting words are never
    // dispatched and pictures and colour tables are skipped.
    bool building() const { return mode == ParseMode::Document; }

    static const std::vector<std::pair<const char *, Action>> &actionList();
    static const Action *findAction(QByteArrayView word);

    void run(QByteArrayView rtf);
    void handleText(QByteArrayView bytes, bool isPlainAscii);
    void handleHexByte(unsigned char byte);
    void handleBinary(QByteArrayView bytes);
    void handleSymbol(char symbol);
    void handleWord(QByteArrayView word, bool hasParameter, int parameter);
    void pushState();
    void popState();
    void closeGroup(const GroupState &closed);
    void flushBytes();
    const CodePageCodec &codecFor(int codePage);
    void deliver(QStringView text);
    void appendBodyText(QStringView text);
    void appendBodyLatin1(QByteArrayView bytes);
    void extendSpan(qsizetype start, qsizetype length);
    void skipDestination();
    // Only the paragraph's own text or picture counts, not the text boxes anchored to it.
    bool paragraphHasOwnContent() const { return !paragraph.text.empty() || paragraphHasPicture; }
    // A paragraph that anchors text boxes is there even when it is empty itself.
    bool paragraphHasContent() const
    {
        return paragraphHasOwnContent() ||
               !(stories.empty() ? anchoredBoxes : stories.back().anchored).empty();
    }
    // Table structure belongs to the body; inside a text box or footnote its words only
    // separate paragraphs.
    bool inStory() const { return !stories.empty(); }

    // Structure
    void finishParagraph(int level) { finishParagraph(state(), level); }
    void finishParagraph(const GroupState &group, int level);
    void resetParagraph();
    void placeParagraph(Paragraph &content, int level);
    void openTablesTo(int level);
    void closeTablesAbove(int level);
    void endCell(int level);
    void endRow(int level, const RowDefinition &definition);
    RowDefinition &rowDefinition()
    {
        // Inside \nesttableprops, row and cell words define the nested table's rows.
        return state().nestedTableProperties ? nestedRowDefinition : topRowDefinition;
    }
    QTextListFormat listFormatFor(int override, int level) const;
    // listFormatFor() of a list key, made once per list: every item needs it, for
    // plain text too.
    const QTextFormat &cachedListFormat(int listKey, int override, int level);

    // Text boxes and footnotes
    OpenParagraph takeOpenParagraph();
    void restoreOpenParagraph(OpenParagraph &&open);
    void openStory(Story::Kind kind);
    void closeStory(const GroupState &closed);
    void closeShape();
    Story *innermostFootnote();

    // Pictures
    void finishPicture(const GroupState &closed);
    void insertPicture(const richtext::Picture &picture, PictureContext context);

    // Handlers, named for what they change.
    void setDocumentCodePage(int, int value);
    void setCharacterSet(int codePage, int);
    void setDefaultFont(int, int value);
    void setFont(int, int value);
    void setFontCharset(int, int value);
    void setFontCodePage(int, int value);
    void setFontSize(int, int value);
    void setTextBold(int, int value);
    void setTextItalic(int, int value);
    void setTextUnderline(int, int value);
    void setTextStrike(int, int value);
    void setTextVerticalAlignment(int alignment, int);
    void setTextRaised(int direction, int value);
    void setTextColor(int, int value);
    void setTextBackground(int, int value);
    void setTextHidden(int, int value);
    void setTextCapitals(int capitalization, int value);
    void setLetterSpacing(int twipsPerUnit, int value);
    void resetCharacterFormat(int, int);
    void resetParagraphFormat(int, int);
    void setBlockAlignment(int alignment, int);
    void setBlockIndent(int which, int value);
    void setBlockSpacing(int which, int value);
    void setLineSpacing(int, int value);
    void setLineMultiple(int, int value);
    void setBlockDirection(int rightToLeft, int);
    void setInTable(int, int);
    void setTableLevel(int, int value);
    void setListOverride(int, int value);
    void setListLevel(int, int value);
    void setUnicodeSkip(int, int value);
    void insertUnicodeSymbol(int, int value);
    void insertSymbol(int codePoint, int);
    void insertParagraphBreak(int, int);
    void insertPageBreak(int, int);
    void endTableCell(int nested, int);
    void endTableRow(int nested, int);
    void startRowDefinition(int, int);
    void setCellRightEdge(int, int value);
    void setCellMerge(int which, int);
    void startNestedTableProperties(int, int);
    void ignoreGroup(int, int);
    void startFontTable(int, int);
    void startColorTable(int, int);
    void setColorComponent(int which, int value);
    void startPicture(int, int);
    void startPictureChoice(int context, int);
    void setPictureType(int type, int value);
    void setPictureSize(int which, int value);
    void startField(int, int);
    void startFieldInstruction(int, int);
    void startFieldResult(int, int);
    void startListTable(int, int);
    void startList(int, int);
    void startListLevel(int, int);
    void setListLevelNumberFormat(int, int value);
    void setListLevelStart(int, int value);
    void startListLevelText(int, int);
    void setListId(int, int value);
    void startListOverrideTable(int, int);
    void startListOverride(int, int);
    void startPnDefinition(int, int);
    void startShape(int, int);
    void startShapeResult(int, int);
    void startTextBox(int, int);
    void startFootnote(int, int);
    void insertFootnoteMark(int, int);
    void setPnStyle(int style, int);
    void setPnLevel(int, int value);
};

// ---------------------------------------------------------------------------
// The table of control words.

const std::vector<std::pair<const char *, Parser::Private::Action>> &Parser::Private::actionList()
{
    using P = Parser::Private;
    // Structural actions run in both modes, formatting actions only in Document mode, and
    // destination actions are the only ones that may follow \*.
    auto structural = [](Handler h, int argument = 0, int defaultValue = 0) {
        return Action{h, argument, defaultValue, false, false};
    };
    auto formatting = [](Handler h, int argument = 0, int defaultValue = 0) {
        return Action{h, argument, defaultValue, true, false};
    };
    auto destination = [](Handler h, int argument = 0) {
        return Action{h, argument, 0, false, true};
    };
    // Built on the first call; the ActionTable below copies it once into its hash table.
    static const std::vector<std::pair<const char *, Action>> list = [&] {
        std::vector<std::pair<const char *, Action>> l = {
            // Document and character sets
            {"ansicpg", structural(&P::setDocumentCodePage, 0, 1252)},
            {"ansi", structural(&P::setCharacterSet, 0)},
            {"mac", structural(&P::setCharacterSet, 10000)},
            {"pc", structural(&P::setCharacterSet, 437)},
            {"pca", structural(&P::setCharacterSet, 850)},
            {"deff", structural(&P::setDefaultFont, 0, 0)},
            {"f", structural(&P::setFont, 0, 0)},
            {"fcharset", structural(&P::setFontCharset, 0, 0)},
            {"cpg", structural(&P::setFontCodePage, 0, 0)},
            {"uc", structural(&P::setUnicodeSkip, 0, 1)},
            {"u", structural(&P::insertUnicodeSymbol, 0, 0)},
            // Character formatting
            {"plain", structural(&P::resetCharacterFormat)},
            {"fs", formatting(&P::setFontSize, 0, 24)},
            {"b", formatting(&P::setTextBold, 0, 1)},
            {"i", formatting(&P::setTextItalic, 0, 1)},
            {"ulnone", formatting(&P::setTextUnderline, 0, 0)},
            {"strike", formatting(&P::setTextStrike, 0, 1)},
            {"striked", formatting(&P::setTextStrike, 0, 1)},
            {"sub", formatting(&P::setTextVerticalAlignment, QTextCharFormat::AlignSubScript)},
            {"super", formatting(&P::setTextVerticalAlignment, QTextCharFormat::AlignSuperScript)},
            {"nosupersub", formatting(&P::setTextVerticalAlignment, QTextCharFormat::AlignNormal)},
            {"up", formatting(&P::setTextRaised, 1, 6)},
            {"dn", formatting(&P::setTextRaised, -1, 6)},
            {"cf", formatting(&P::setTextColor, 0, 0)},
            {"cb", formatting(&P::setTextBackground, 0, 0)},
            {"highlight", formatting(&P::setTextBackground, 0, 0)},
            {"chcbpat", formatting(&P::setTextBackground, 0, 0)},
            {"v", structural(&P::setTextHidden, 0, 1)},
            {"caps", formatting(&P::setTextCapitals, int(QFont::AllUppercase), 1)},
            {"scaps", formatting(&P::setTextCapitals, int(QFont::SmallCaps), 1)},
            {"expnd", formatting(&P::setLetterSpacing, 5, 0)}, // quarter points
            {"expndtw", formatting(&P::setLetterSpacing, 1, 0)},
            // Paragraph formatting
            {"pard", structural(&P::resetParagraphFormat)},
            {"ql", formatting(&P::setBlockAlignment, int(Qt::AlignLeft))},
            {"qc", formatting(&P::setBlockAlignment, int(Qt::AlignHCenter))},
            {"qr", formatting(&P::setBlockAlignment, int(Qt::AlignRight))},
            {"qj", formatting(&P::setBlockAlignment, int(Qt::AlignJustify))},
            {"qd", formatting(&P::setBlockAlignment, int(Qt::AlignJustify))},
            {"li", formatting(&P::setBlockIndent, 0, 0)},
            {"lin", formatting(&P::setBlockIndent, 0, 0)},
            {"ri", formatting(&P::setBlockIndent, 1, 0)},
            {"rin", formatting(&P::setBlockIndent, 1, 0)},
            {"fi", formatting(&P::setBlockIndent, 2, 0)},
            {"sb", formatting(&P::setBlockSpacing, 0, 0)},
            {"sa", formatting(&P::setBlockSpacing, 1, 0)},
            {"sl", formatting(&P::setLineSpacing, 0, 0)},
            {"slmult", formatting(&P::setLineMultiple, 0, 0)},
            {"rtlpar", formatting(&P::setBlockDirection, 1)},
            {"ltrpar", formatting(&P::setBlockDirection, 0)},
            // List membership is structure: plain text shows list markers too.
            {"ls", structural(&P::setListOverride, 0, 0)},
            {"ilvl", structural(&P::setListLevel, 0, 0)},
            // Special characters and breaks
            {"par", structural(&P::insertParagraphBreak)},
            {"sect", structural(&P::insertPageBreak, 0)},
            {"column", structural(&P::insertPageBreak, 0)},
            {"page", structural(&P::insertPageBreak, 1)},
            {"line", structural(&P::insertSymbol, 0x2028)},
            {"tab", structural(&P::insertSymbol, '\t')},
            {"emdash", structural(&P::insertSymbol, 0x2014)},
            {"endash", structural(&P::insertSymbol, 0x2013)},
            {"emspace", structural(&P::insertSymbol, 0x2003)},
            {"enspace", structural(&P::insertSymbol, 0x2002)},
            {"qmspace", structural(&P::insertSymbol, 0x2005)},
            {"bullet", structural(&P::insertSymbol, 0x2022)},
            {"lquote", structural(&P::insertSymbol, 0x2018)},
            {"rquote", structural(&P::insertSymbol, 0x2019)},
            {"ldblquote", structural(&P::insertSymbol, 0x201C)},
            {"rdblquote", structural(&P::insertSymbol, 0x201D)},
            {"zwj", structural(&P::insertSymbol, 0x200D)},
            {"zwnj", structural(&P::insertSymbol, 0x200C)},
            // Tables
            {"intbl", structural(&P::setInTable)},
            {"itap", structural(&P::setTableLevel, 0, 1)},
            {"cell", structural(&P::endTableCell, 0)},
            {"nestcell", structural(&P::endTableCell, 1)},
            {"row", structural(&P::endTableRow, 0)},
            {"nestrow", structural(&P::endTableRow, 1)},
            {"trowd", structural(&P::startRowDefinition)},
            {"cellx", structural(&P::setCellRightEdge, 0, 0)},
            {"clmgf", structural(&P::setCellMerge, 0)},
            {"clmrg", structural(&P::setCellMerge, 1)},
            {"clvmgf", structural(&P::setCellMerge, 2)},
            {"clvmrg", structural(&P::setCellMerge, 3)},
            {"nesttableprops", destination(&P::startNestedTableProperties)},
            // Destinations
            {"fonttbl", destination(&P::startFontTable)},
            {"colortbl", destination(&P::startColorTable)},
            {"red", formatting(&P::setColorComponent, 0, 0)},
            {"green", formatting(&P::setColorComponent, 1, 0)},
            {"blue", formatting(&P::setColorComponent, 2, 0)},
            {"pict", destination(&P::startPicture)},
            {"shppict", destination(&P::startPictureChoice, int(PictureContext::Shape))},
            {"nonshppict", destination(&P::startPictureChoice, int(PictureContext::NonShape))},
            {"pngblip", formatting(&P::setPictureType, int(richtext::PictureType::Png))},
            {"jpegblip", formatting(&P::setPictureType, int(richtext::PictureType::Jpeg))},
            {"emfblip", formatting(&P::setPictureType, int(richtext::PictureType::Emf))},
            {"wmetafile", formatting(&P::setPictureType, int(richtext::PictureType::Wmf), 1)},
            {"dibitmap", formatting(&P::setPictureType, 100)},
            {"wbitmap", formatting(&P::setPictureType, 101)},
            {"macpict", formatting(&P::setPictureType, 0)},
            {"pmmetafile", formatting(&P::setPictureType, 0)},
            {"picw", formatting(&P::setPictureSize, 0, 0)},
            {"pich", formatting(&P::setPictureSize, 1, 0)},
            {"picwgoal", formatting(&P::setPictureSize, 2, 0)},
            {"pichgoal", formatting(&P::setPictureSize, 3, 0)},
            {"picscalex", formatting(&P::setPictureSize, 4, 100)},
            {"picscaley", formatting(&P::setPictureSize, 5, 100)},
            {"wbmbitspixel", formatting(&P::setPictureSize, 6, 1)},
            {"wbmwidthbytes", formatting(&P::setPictureSize, 7, 0)},
            {"field", destination(&P::startField)},
            {"fldinst", destination(&P::startFieldInstruction)},
            {"fldrslt", destination(&P::startFieldResult)},
            {"listtable", destination(&P::startListTable)},
            {"list", destination(&P::startList)},
            {"listlevel", destination(&P::startListLevel)},
            {"levelnfc", structural(&P::setListLevelNumberFormat, 0, 0)},
            {"levelnfcn", structural(&P::setListLevelNumberFormat, 0, 0)},
            {"levelstartat", structural(&P::setListLevelStart, 0, 1)},
            {"leveltext", destination(&P::startListLevelText)},
            {"listid", structural(&P::setListId, 0, 0)},
            {"listoverridetable", destination(&P::startListOverrideTable)},
            {"listoverride", destination(&P::startListOverride)},
            {"pn", destination(&P::startPnDefinition)},
            {"pnlvlblt", structural(&P::setPnStyle, int(QTextListFormat::ListDisc))},
            {"pnlvlbody", structural(&P::setPnStyle, int(QTextListFormat::ListDecimal))},
            {"pndec", structural(&P::setPnStyle, int(QTextListFormat::ListDecimal))},
            {"pnucltr", structural(&P::setPnStyle, int(QTextListFormat::ListUpperAlpha))},
            {"pnlcltr", structural(&P::setPnStyle, int(QTextListFormat::ListLowerAlpha))},
            {"pnucrm", structural(&P::setPnStyle, int(QTextListFormat::ListUpperRoman))},
            {"pnlcrm", structural(&P::setPnStyle, int(QTextListFormat::ListLowerRoman))},
            {"pnlvl", structural(&P::setPnLevel, 0, 1)},
            // Shapes and drawing objects: their text boxes are text, the rest is not.
            {"shp", destination(&P::startShape)},
            {"shpgrp", destination(&P::startShape)},
            {"do", destination(&P::startShape)},
            {"shpinst", destination(&P::startShape)},
            {"shprslt", destination(&P::startShapeResult)},
            {"shptxt", destination(&P::startTextBox)},
            {"dptxbxtext", destination(&P::startTextBox)},
            // Footnotes and endnotes (\ftnalt) alike.
            {"footnote", destination(&P::startFootnote)},
            {"chftn", structural(&P::insertFootnoteMark)},
        };
        // Every kind of underline is an underline here.
        for (const char *word : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave",
                                 "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd",
                                 "ulthldash", "ululdbwave", "ulw", "ulwave"})
            l.push_back({word, formatting(&P::setTextUnderline, 0, 1)});
        // Destinations whose text is not part of the body.
        for (const char *word : {"stylesheet", "info",         "header",
                                 "headerl",    "headerr",      "headerf",
                                 "footer",     "footerl",      "footerr",
                                 "footerf",    "sp",           "annotation",
                                 "atnid",      "atnauthor",    "atndate",
                                 "atntime",    "atnicn",       "atnref",
                                 "atnparent",  "xe",           "tc",
                                 "tcn",        "txe",          "rxe",
                                 "listtext",   "pntext",       "pntxta",
                                 "pntxtb",     "nonesttables", "filetbl",
                                 "revtbl",     "objdata",      "objclass",
                                 "objname",    "objalias",     "bkmkstart",
                                 "bkmkend",    "private",      "template",
                                 "docvar",     "themedata",    "colorschememapping",
                                 "datastore",  "latentstyles", "xmlnstbl",
                                 "rsidtbl",    "generator",    "pgdsctbl",
                                 "userprops",  "ftnsep",       "ftnsepc",
                                 "ftncn",      "aftnsep",      "aftnsepc",
                                 "aftncn",     "pnseclvl",     "listpicture",
                                 "listname",   "lfolevel",     "picprop",
                                 "blipuid",    "sn",           "sv",
                                 "fchars",     "lchars",       "pgptbl",
                                 "upr",        "mmathPr",      "passwordhash",
                                 "falt",       "panose",       "fontemb",
                                 "fontfile",   "comment",      "title",
                                 "subject",    "author",       "operator",
                                 "keywords",   "doccomm",      "company",
                                 "category",   "manager",      "hlinkbase"})
            l.push_back({word, destination(&P::ignoreGroup)});
        return l;
    }();
    return list;
}

namespace {

// Open addressing over a power-of-two table with FNV-1a: control words are short, and
// this lookup runs for every one of them. Built once when the program starts.
struct ActionTable
{
    // Must stay a power of two, because slots are found by masking with kSize - 1, and must exceed
    // the number of words, or the probing loop in the constructor would find no free slot.
    static constexpr size_t kSize = 1024;
    std::array<const char *, kSize> names{};
    std::array<qsizetype, kSize> lengths{};
    std::array<Parser::Private::Action, kSize> actions{};

    // FNV-1a over the word's bytes. Collisions are handled by the linear probing in the
    // constructor and in findAction.
    static quint32 hash(QByteArrayView word)
    {
        quint32 h = 2166136261u;
        for (char c : word)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h;
    }

    // Each word goes into the slot its hash picks or, if that slot is taken, into the next free
    // one, wrapping from the last slot to the first.
    ActionTable()
    {
        for (const auto &[name, action] : Parser::Private::actionList()) {
            size_t slot = hash(QByteArrayView(name)) & (kSize - 1);
            while (names[slot])
                slot = (slot + 1) & (kSize - 1);
            names[slot] = name;
            lengths[slot] = qsizetype(qstrlen(name));
            actions[slot] = action;
        }
    }
};

// Built during static initialisation. actionList's own list is a function-local static, so it is
// ready by the time this constructor asks for it.
const ActionTable kActionTable;

} // namespace

const Parser::Private::Action *Parser::Private::findAction(QByteArrayView word)
{
    // No entry is longer than 32 bytes, so longer words are rejected without hashing.
    if (word.size() > 32)
        return nullptr;
    const ActionTable &table = kActionTable;
    size_t slot = ActionTable::hash(word) & (ActionTable::kSize - 1);
    // Probing stops at the first empty slot: the word was inserted no later than that, so it
    // cannot be further on.
    while (const char *name = table.names[slot]) {
        // Lengths are compared first, so the byte loop below never reads past the end of a stored
        // name.
        if (table.lengths[slot] == word.size()) {
            qsizetype i = 0;
            while (i < word.size() && name[i] == word[i])
                ++i;
            if (i == word.size())
                return &table.actions[slot];
        }
        slot = (slot + 1) & (ActionTable::kSize - 1);
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// The token loop.

// The token loop is branchy enough that where the linker happens to place it decides
// a quarter of the converter's speed (jumps across 32-byte boundaries); aligning it
// keeps its layout, and so its speed, the same in every program that links it.
#if defined(__GNUC__)
__attribute__((aligned(64)))
#endif
void Parser::Private::run(QByteArrayView rtf)
{
    // Until \ansicpg, \mac, \pc or \pca sets it, bytes are decoded with the system ANSI code page.
    documentCodePage = systemAnsiCodePage();
    states.clear();
    states.emplace_back();
    states.back().codePage = documentCodePage;
    // Text outside any \fs group gets the default size only when formats are built.
    if (building())
        states.back().charFormat.setFontPointSize(kDefaultPointSize);
    RtfTokenizer tokens(rtf);
    tokenizer = &tokens;
    using Type = RtfTokenizer::TokenType;
    while (!finished) {
        const RtfTokenizer::Token token = tokens.next();
        if (token.type == Type::End)
            break;
        // \* applies to the token right after it, whatever that token is.
        const bool star = starPending;
        starPending = false;
        switch (token.type) {
        case Type::GroupStart:
            // Pending bytes are decoded before the group changes, while the code page they were
            // written under still applies.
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
                // With two characters still to skip, the text token "abcd" loses "ab" and "cd" is
                // handled; a token shorter than the count is consumed whole and the rest is
                // dropped from later tokens.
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
            // \* only marks the next word; it is not handled as a symbol.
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
                insertUnicodeSymbol(0, token.parameter);
                break;
            }
            const Action *action = findAction(token.text);
            // After \*, a word that is unknown or not a destination skips its whole group, text
            // included.
            if (star && (!action || !action->destination)) {
                skipDestination();
                break;
            }
            // Unknown words are ignored, and formatting words are not dispatched when no document
            // is built.
            if (!action || (action->formatting && !building()))
                break;
            (this->*action->handler)(action->argument,
                                     token.hasParameter ? token.parameter : action->defaultValue);
            break;
        }
        case Type::End:
            break;
        }
    }
    // Bytes left at the end of input are decoded before the groups close.
    flushBytes();
    tokenizer = nullptr;
    // Truncated input: close what is open so nothing read is lost.
    const bool closedNormally = finished;
    // Overflow levels are dropped first so that popState really pops the open states.
    overflowDepth = 0;
    while (states.size() > 1)
        popState();
    finished = closedNormally;
    // A last paragraph without \par is kept, at the table level its group had.
    if (paragraphHasContent())
        finishParagraph(state().paragraph.tableLevel);
    // Tables still open go to the sink before the footnotes.
    closeTablesAbove(0);
    // Footnotes, in the order of their references, close the body.
    for (Paragraph &note : notes)
        placeParagraph(note, 0);
    notes.clear();
}

void Parser::Private::pushState()
{
    // Past the depth limit, no state is copied; the group shares its parent's state and only
    // overflowDepth counts it.
    if (states.size() >= kMaxGroupDepth) {
        ++overflowDepth;
        return;
    }
    // The new group starts as a copy of its parent but with no role, so closing it does not repeat
    // the parent's closing work.
    GroupState next = states.back();
    next.role = GroupRole::None;
    states.push_back(std::move(next));
}

void Parser::Private::popState()
{
    // Braces counted in overflowDepth close first, matching the braces that got no state.
    if (overflowDepth > 0) {
        --overflowDepth;
        return;
    }
    // The base state is never popped, so stray closing braces change nothing.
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

void Parser::Private::closeGroup(const GroupState &closed)
{
    switch (closed.role) {
    case GroupRole::None:
        break;
    // An entry written as its own group may end without ';', so its name is saved when the group
    // closes.
    case GroupRole::FontEntry:
        if (!fontName.trimmed().isEmpty() && currentFont >= 0)
            fonts[currentFont].name = fontName.trimmed();
        fontName.clear();
        break;
    case GroupRole::FontTable: {
        if (!fontName.trimmed().isEmpty() && currentFont >= 0)
            fonts[currentFont].name = fontName.trimmed();
        fontName.clear();
        // Text before any \f is in the default font.
        const auto font = fonts.find(defaultFont);
        if (font != fonts.end()) {
            if (font->second.codePage > 0)
                state().codePage = font->second.codePage;
            if (building() && !state().charFormat.hasProperty(QTextFormat::FontFamilies) &&
                !font->second.name.isEmpty())
                state().charFormat.setFontFamilies(QStringList{font->second.name});
        }
        break;
    }
    case GroupRole::Picture:
        finishPicture(closed);
        break;
    case GroupRole::Field:
        if (!fields.empty())
            fields.pop_back();
        break;
    case GroupRole::List:
        // A list without \listid is not stored.
        if (listId != 0)
            lists[listId] = listLevels;
        // Cached formats may have been built from the older definition.
        listFormats.clear();
        break;
    case GroupRole::ListLevel:
        // The next \listlevel fills the next slot; past nine levels, later ones are not stored.
        if (listLevelCount < 9)
            ++listLevelCount;
        break;
    case GroupRole::ListOverride:
        if (overrideLs != 0)
            listOverrides[overrideLs] = overrideListId;
        listFormats.clear();
        break;
    case GroupRole::PnDefinition:
        // \pn settings live in their own group but describe the enclosing paragraph.
        state().paragraph.pnStyle =
            pendingPn.pnStyle ? pendingPn.pnStyle : int(QTextListFormat::ListDecimal);
        state().paragraph.pnLevel = pendingPn.pnLevel;
        break;
    case GroupRole::Shape:
        closeShape();
        break;
    case GroupRole::Story:
        closeStory(closed);
        break;
    }
}

// The group's opening brace and word have already been read. Once the tokenizer has skipped the
// rest of the group, popState closes the state pushed for it, as its closing brace would have.
void Parser::Private::skipDestination()
{
    flushBytes();
    tokenizer->skipGroup();
    // A skipped group (a list marker's text, say) is no body group closing.
    const bool afterBreak = emptyParagraphAfterBreak;
    popState();
    emptyParagraphAfterBreak = afterBreak;
}

void Parser::Private::ignoreGroup(int, int)
{
    skipDestination();
}

// ---------------------------------------------------------------------------
// Text

void Parser::Private::handleText(QByteArrayView bytes, bool isPlainAscii)
{
    switch (state().destination) {
    // Hex digits pair into bytes, and anything else is ignored: for example, "8 9" gives one byte
    // 0x89.
    case Destination::Picture: {
        if (!picture)
            return;
        PictureBuilder &p = *picture;
        for (char c : bytes) {
            const int v = kHex[static_cast<unsigned char>(c)];
            if (v < 0)
                continue;
            if (p.highNibble < 0) {
                p.highNibble = v;
            } else {
                p.data.append(char(p.highNibble * 16 + v));
                p.highNibble = -1;
            }
        }
        return;
    }
    // Each ';' completes an entry. "\red255\green0\blue0;" adds QColor(255, 0, 0), and a ';' with
    // no component words before it adds an invalid colour.
    case Destination::ColorTable:
        for (char c : bytes) {
            if (c != ';')
                continue;
            colors.push_back(colorGiven ? QColor(red, green, blue) : QColor());
            red = green = blue = 0;
            colorGiven = false;
        }
        return;
    case Destination::Body:
        // Hidden text in the body is dropped before it is buffered.
        if (state().hidden)
            return;
        // The direct path is taken only when nothing is pending, because pending bytes must reach
        // the paragraph before this text.
        if (pendingBytes.isEmpty() && isPlainAscii) {
            // The common case, taken without decoding or copying twice.
            appendBodyLatin1(bytes);
            return;
        }
        break;
    default:
        break;
    }
    // Everything else, such as font names, instructions, level text, non-ASCII body text and
    // ignored groups, waits for flushBytes to decode it.
    pendingBytes.append(bytes);
}

void Parser::Private::handleHexByte(unsigned char byte)
{
    const Destination destination = state().destination;
    // \'xx escapes carry no picture data or colour entries, so they are dropped there.
    if (destination == Destination::Picture || destination == Destination::ColorTable)
        return;
    if (destination == Destination::Body && state().hidden)
        return;
    pendingBytes.append(char(byte));
}

void Parser::Private::handleBinary(QByteArrayView bytes)
{
    // \bin data counts only inside a picture being built.
    if (state().destination == Destination::Picture && picture)
        picture->data.append(bytes);
}

void Parser::Private::handleSymbol(char symbol)
{
    switch (symbol) {
    case '~':
        // \~ is a no-break space and \_ a non-breaking hyphen.
        deliver(u"\u00A0");
        break;
    case '_':
        deliver(u"\u2011");
        break;
    // A backslash followed by a line feed ends the paragraph, like \par.
    case '\n':
        insertParagraphBreak(0, 0);
        break;
    default:
        // \- (optional hyphen) and the index and formula symbols show nothing.
        break;
    }
}

const CodePageCodec &Parser::Private::codecFor(int codePage)
{
    // A single codec is kept. Text that alternates between two code pages rebuilds it each time
    // the page changes.
    if (!codec || codecPage != codePage) {
        codec = std::make_unique<CodePageCodec>(codePage);
        codecPage = codePage;
    }
    return *codec;
}

void Parser::Private::flushBytes()
{
    if (pendingBytes.isEmpty())
        return;
    // Printable ASCII in the body is widened directly. Other ASCII, which may hold control bytes,
    // goes through deliver so appendBodyText can clean it, and any byte of 0x80 or more is decoded
    // with the group's code page.
    if (state().destination == Destination::Body && isPrintableAscii(pendingBytes)) {
        appendBodyLatin1(pendingBytes);
    } else if (isAscii(pendingBytes)) {
        deliver(QString::fromLatin1(pendingBytes));
    } else {
        deliver(codecFor(state().codePage).decode(pendingBytes));
    }
    // Clearing this way keeps the capacity, unlike clear().
    pendingBytes.resize(0); // keeps the buffer for the next run
}

void Parser::Private::deliver(QStringView text)
{
    GroupState &s = state();
    switch (s.destination) {
    case Destination::Body:
        if (!s.hidden)
            appendBodyText(text);
        break;
    // ';' ends a font name. "Foo;" saves "Foo" for the current \f, and a name made only of spaces
    // is not saved.
    case Destination::FontTable:
        for (QChar c : text) {
            if (c == u';') {
                if (currentFont >= 0 && !fontName.trimmed().isEmpty())
                    fonts[currentFont].name = fontName.trimmed();
                fontName.clear();
            } else {
                fontName.append(c);
            }
        }
        break;
    case Destination::FieldInstruction:
        // Text goes to the field this group belongs to, if that field is still open.
        if (s.fieldIndex >= 0 && size_t(s.fieldIndex) < fields.size())
            fields[size_t(s.fieldIndex)].instruction.append(text);
        break;
    case Destination::ListLevelText:
        // Level text goes to the level being read, up to the ninth.
        if (listLevelCount < 9)
            listLevels[size_t(listLevelCount)].text.append(text);
        break;
    default:
        break;
    }
}

void Parser::Private::appendBodyText(QStringView text)
{
    if (text.isEmpty())
        return;
    QString clean;
    // Text with structural characters is copied and cleaned; text that cleaning empties adds
    // nothing.
    if (needsCleaning(text)) {
        clean = cleaned(text);
        text = clean;
        if (text.isEmpty())
            return;
    }
    const qsizetype start = qsizetype(paragraph.text.size());
    paragraph.text.append(text.utf16(), size_t(text.size()));
    // mayHoldBreaks tells later stages that the paragraph holds line separators or no-break
    // spaces.
    for (QChar c : text)
        if (c == QChar::LineSeparator || c == QChar::Nbsp)
            paragraph.mayHoldBreaks = true;
    // Span offsets count UTF-16 units in paragraph.text, starting where this text begins.
    if (building())
        extendSpan(start, text.size());
}

void Parser::Private::appendBodyLatin1(QByteArrayView bytes)
{
    if (bytes.isEmpty() || state().hidden)
        return;
    const size_t start = paragraph.text.size();
    // The text grows first, then the bytes are widened into the new space, with no temporary
    // string.
    paragraph.text.resize(start + size_t(bytes.size()));
    widenLatin1(bytes, paragraph.text.data() + start);
    if (building())
        extendSpan(qsizetype(start), bytes.size());
}

void Parser::Private::extendSpan(qsizetype start, qsizetype length)
{
    const QTextCharFormat &format = state().charFormat;
    // Text that follows the last text span directly, with an equal format, lengthens it: a bold
    // span {0, 5} followed by 3 bold characters at offset 5 becomes {0, 8}. Picture spans are
    // never extended.
    if (!paragraph.spans.empty()) {
        Span &last = paragraph.spans.back();
        if (!last.isPicture && last.start + last.length == start && last.format == format) {
            last.length += length;
            return;
        }
    }
    paragraph.spans.push_back(Span{start, length, format, false});
}

void Parser::Private::insertSymbol(int codePoint, int)
{
    // Every code point passed by the action table fits in one UTF-16 unit.
    const char16_t unit = char16_t(codePoint);
    deliver(QStringView(&unit, 1));
}

void Parser::Private::insertUnicodeSymbol(int, int value)
{
    // Writers emit code points above 32767 as negative numbers; anything outside 16 bits
    // is taken modulo 65536, as Word does.
    const char16_t c = char16_t(unsigned(value) & 0xFFFFu); // value modulo 65536
    GroupState &s = state();
    skipCount = s.unicodeSkip;
    // The flag makes finishParagraph repair unpaired surrogates once per paragraph instead of once
    // per character.
    if (QChar::isSurrogate(c))
        paragraphHasSurrogates = true;
    // In text mode, body characters from U+00A1 to U+1FFF need no cleaning, span or mayHoldBreaks
    // check, so they are appended directly.
    if (!building() && s.destination == Destination::Body && c >= 0xA1 && c < 0x2000) {
        // Letters of most scripts, the bulk of \u escapes; nothing to clean or map.
        if (!s.hidden)
            paragraph.text.push_back(c);
        return;
    }
    deliver(QStringView(&c, 1));
}

void Parser::Private::setUnicodeSkip(int, int value)
{
    // Negative values become 0, so nothing is skipped.
    state().unicodeSkip = std::clamp(value, 0, kMaxUnicodeSkip);
}

// ---------------------------------------------------------------------------
// Character sets and fonts

void Parser::Private::setDocumentCodePage(int, int value)
{
    // Only the body may change the code page; \ansicpg inside skipped or ignored destinations has
    // no effect.
    if (!inBody())
        return;
    if (value <= 0)
        return;
    documentCodePage = value;
    // Open groups hold copies of the old page, so every state gets the new one; otherwise text
    // after the current group closed would still decode with the old page.
    for (GroupState &s : states)
        s.codePage = value;
}

void Parser::Private::setCharacterSet(int codePage, int)
{
    // \ansi passes 0 and keeps the page from \ansicpg or the system.
    if (codePage > 0)
        setDocumentCodePage(0, codePage);
}

void Parser::Private::setDefaultFont(int, int value)
{
    if (!inBody())
        return;
    defaultFont = value;
}

void Parser::Private::setFont(int, int value)
{
    GroupState &s = state();
    // In the font table, \f starts a new entry: the previous entry's name is saved first, and
    // fonts[value] creates the new entry even if it never gets a name.
    if (s.destination == Destination::FontTable) {
        if (currentFont >= 0 && !fontName.trimmed().isEmpty())
            fonts[currentFont].name = fontName.trimmed();
        fontName.clear();
        currentFont = value;
        fonts[value];
        // A group directly inside the font table becomes an entry, so closing it saves its name.
        if (s.role == GroupRole::None && states.size() > 1 &&
            states[states.size() - 2].destination == Destination::FontTable)
            s.role = GroupRole::FontEntry;
        return;
    }
    if (s.destination != Destination::Body)
        return;
    const auto font = fonts.find(value);
    // An unknown font decodes with the document's code page and leaves the font family unchanged.
    if (font == fonts.end()) {
        s.codePage = documentCodePage;
        return;
    }
    // A font entry without its own code page uses the document's.
    s.codePage = font->second.codePage > 0 ? font->second.codePage : documentCodePage;
    if (building() && !font->second.name.isEmpty())
        s.charFormat.setFontFamilies(QStringList{font->second.name});
}

void Parser::Private::setFontCharset(int, int value)
{
    // The group's code page also changes, so the entry's own name is decoded in its character set.
    if (state().destination != Destination::FontTable || currentFont < 0)
        return;
    const int codePage = codePageForCharset(value);
    fonts[currentFont].codePage = codePage;
    state().codePage = codePage > 0 ? codePage : documentCodePage;
}

void Parser::Private::setFontCodePage(int, int value)
{
    if (state().destination != Destination::FontTable || currentFont < 0 || value <= 0)
        return;
    fonts[currentFont].codePage = value;
    state().codePage = value;
}

void Parser::Private::startFontTable(int, int)
{
    // A font table outside the body is skipped.
    if (!inBody()) {
        skipDestination();
        return;
    }
    state().destination = Destination::FontTable;
    state().role = GroupRole::FontTable;
    currentFont = -1;
    fontName.clear();
}

// ---------------------------------------------------------------------------
// Character formatting (Document mode only, except where text depends on it)

void Parser::Private::resetCharacterFormat(int, int)
{
    GroupState &s = state();
    // \plain also ends hidden text and returns to the default font's code page, which text mode
    // needs as much as document mode.
    s.hidden = false;
    const auto font = fonts.find(defaultFont);
    s.codePage = documentCodePage;
    if (font != fonts.end() && font->second.codePage > 0)
        s.codePage = font->second.codePage;
    if (!building())
        return;
    // The link from an enclosing field result is read before the format is cleared, so it can be
    // put back.
    const bool keepAnchor = s.charFormat.isAnchor();
    const QString href = s.charFormat.anchorHref();
    s.charFormat = QTextCharFormat();
    s.charFormat.setFontPointSize(kDefaultPointSize);
    if (font != fonts.end() && !font->second.name.isEmpty())
        s.charFormat.setFontFamilies(QStringList{font->second.name});
    if (keepAnchor) {
        // A link's text stays a link even when its formatting is reset inside the field.
        s.charFormat.setAnchor(true);
        s.charFormat.setAnchorHref(href);
    }
}

void Parser::Private::setFontSize(int, int value)
{
    // \fs is in half-points: \fs21 gives 10.5 pt. 0, negative values and anything above 3276 are
    // ignored.
    if (value > 0 && value <= 3276)
        state().charFormat.setFontPointSize(value / 2.0);
}

void Parser::Private::setTextBold(int, int value)
{
    // \b0 gives normal weight; \b with no parameter or any nonzero one gives bold.
    state().charFormat.setFontWeight(value ? QFont::Bold : QFont::Normal);
}

void Parser::Private::setTextItalic(int, int value)
{
    state().charFormat.setFontItalic(value != 0);
}

void Parser::Private::setTextUnderline(int, int value)
{
    state().charFormat.setFontUnderline(value != 0);
}

void Parser::Private::setTextStrike(int, int value)
{
    state().charFormat.setFontStrikeOut(value != 0);
}

void Parser::Private::setTextVerticalAlignment(int alignment, int)
{
    state().charFormat.setVerticalAlignment(QTextCharFormat::VerticalAlignment(alignment));
}

void Parser::Private::setTextRaised(int direction, int value)
{
    if (value == 0)
        state().charFormat.setVerticalAlignment(QTextCharFormat::AlignNormal);
    else
        state().charFormat.setVerticalAlignment(direction > 0 ? QTextCharFormat::AlignSuperScript
                                                              : QTextCharFormat::AlignSubScript);
}

void Parser::Private::setTextColor(int, int value)
{
    // Index 0, an index past the table or an invalid entry clears the colour, so the text takes
    // the default.
    if (value > 0 && size_t(value) < colors.size() && colors[size_t(value)].isValid())
        state().charFormat.setForeground(colors[size_t(value)]);
    else
        state().charFormat.clearForeground();
}

void Parser::Private::setTextBackground(int, int value)
{
    if (value > 0 && size_t(value) < colors.size() && colors[size_t(value)].isValid())
        state().charFormat.setBackground(colors[size_t(value)]);
    else
        state().charFormat.clearBackground();
}

void Parser::Private::setTextHidden(int, int value)
{
    state().hidden = value != 0;
}

void Parser::Private::setTextCapitals(int capitalization, int value)
{
    QTextCharFormat &format = state().charFormat;
    // Turning off one kind of capitals clears the property only if it holds that kind, so \scaps0
    // leaves \caps text in capitals.
    if (value != 0)
        format.setFontCapitalization(QFont::Capitalization(capitalization));
    else if (format.fontCapitalization() == QFont::Capitalization(capitalization))
        format.clearProperty(QTextFormat::FontCapitalization);
}

// Letter spacing in pixels, as Qt's absolute spacing counts it.
void Parser::Private::setLetterSpacing(int twipsPerUnit, int value)
{
    QTextCharFormat &format = state().charFormat;
    // The product is taken in 64 bits so that large parameters cannot overflow. \expnd4 gives 4 ×
    // 5 = 20 twips and \expndtw-30 gives -30; the result is clamped to ±20000 twips and then
    // converted to pixels.
    const qint64 twips = qint64(value) * twipsPerUnit;
    if (twips == 0) {
        format.clearProperty(QTextFormat::FontLetterSpacing);
        format.clearProperty(QTextFormat::FontLetterSpacingType);
        return;
    }
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(
        std::clamp<qint64>(twips, -kMaxLetterSpacingTwips, kMaxLetterSpacingTwips) /
        richtext::kTwipsPerPixel);
}

void Parser::Private::startColorTable(int, int)
{
    // In text mode colours are unused, so the table is skipped, as it is outside the body.
    if (!inBody() || !building()) {
        skipDestination();
        return;
    }
    state().destination = Destination::ColorTable;
    colors.clear();
    red = green = blue = 0;
    colorGiven = false;
}

void Parser::Private::setColorComponent(int which, int value)
{
    if (state().destination != Destination::ColorTable)
        return;
    // Components are clamped to 0..255 before they reach QColor.
    value = std::clamp(value, 0, 255);
    (which == 0 ? red : which == 1 ? green : blue) = value;
    colorGiven = true;
}

// ---------------------------------------------------------------------------
// Paragraph formatting

void Parser::Private::resetParagraphFormat(int, int)
{
    // \pard also removes table level and list membership, so a following \intbl or \ls must be
    // given again.
    ParagraphState &p = state().paragraph;
    p = ParagraphState();
}

void Parser::Private::setBlockAlignment(int alignment, int)
{
    state().paragraph.format.setAlignment(Qt::Alignment(alignment));
}

void Parser::Private::setBlockIndent(int which, int value)
{
    // Indents are twips clamped to ±200000 and converted to pixels; which is 0 for left, 1 for
    // right and 2 for the first line.
    const double pixels = std::clamp(value, -200000, 200000) / richtext::kTwipsPerPixel;
    QTextBlockFormat &format = state().paragraph.format;
    if (which == 0)
        format.setLeftMargin(pixels);
    else if (which == 1)
        format.setRightMargin(pixels);
    else
        format.setTextIndent(pixels);
}

void Parser::Private::setBlockSpacing(int which, int value)
{
    // Negative spacing before or after becomes 0.
    const double pixels = std::clamp(value, 0, 200000) / richtext::kTwipsPerPixel;
    if (which == 0)
        state().paragraph.format.setTopMargin(pixels);
    else
        state().paragraph.format.setBottomMargin(pixels);
}

void Parser::Private::setLineSpacing(int, int value)
{
    ParagraphState &p = state().paragraph;
    p.lineSpacing = std::clamp(value, -200000, 200000);
    // The line height is derived again with the stored multiple flag, so \sl and \slmult give the
    // same result in either order.
    setLineMultiple(0, p.lineMultiple ? 1 : 0);
}

void Parser::Private::setLineMultiple(int, int value)
{
    ParagraphState &p = state().paragraph;
    p.lineMultiple = value != 0;
    QTextBlockFormat &format = p.format;
    // \sl0 or no \sl means single spacing, so any line height is removed.
    if (p.lineSpacing == 0) {
        format.clearProperty(QTextFormat::LineHeight);
        format.clearProperty(QTextFormat::LineHeightType);
    } else if (p.lineMultiple) {
        // \sl is in 240ths of a single line when \slmult1 is set.
        format.setLineHeight(std::abs(p.lineSpacing) * 100.0 / 240.0,
                             QTextBlockFormat::ProportionalHeight);
    } else if (p.lineSpacing > 0) {
        // Positive \sl without \slmult1 is an at-least height: \sl240 asks for at least 240 twips,
        // converted to pixels.
        format.setLineHeight(p.lineSpacing / richtext::kTwipsPerPixel,
                             QTextBlockFormat::MinimumHeight);
    } else {
        // Negative \sl is an exact height: \sl-360 fixes the line at 360 twips, converted to
        // pixels.
        format.setLineHeight(-p.lineSpacing / richtext::kTwipsPerPixel,
                             QTextBlockFormat::FixedHeight);
    }
}

void Parser::Private::setBlockDirection(int rightToLeft, int)
{
    state().paragraph.format.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

void Parser::Private::setListOverride(int, int value)
{
    GroupState &s = state();
    // Inside the override table, \ls names the override being defined; in the body it puts the
    // paragraph into that list.
    if (s.destination == Destination::ListOverrideTable) {
        overrideLs = value;
        return;
    }
    if (s.destination == Destination::Body)
        s.paragraph.listOverride = std::clamp(value, 0, 1000000);
}

void Parser::Private::setListLevel(int, int value)
{
    // Clamped to 0..8 so that it can index the nine-level arrays.
    state().paragraph.listLevel = std::clamp(value, 0, 8);
}

// ---------------------------------------------------------------------------
// Paragraphs and tables

void Parser::Private::insertParagraphBreak(int, int)
{
    // \par outside the body, in a font table or a field instruction for example, does nothing.
    if (state().destination != Destination::Body)
        return;
    // The paragraph is finished even if empty, so consecutive \par give empty lines.
    finishParagraph(state().paragraph.tableLevel);
    emptyParagraphAfterBreak = true;
}

void Parser::Private::insertPageBreak(int isPage, int)
{
    if (state().destination != Destination::Body)
        return;
    // \sect and \column end only a paragraph that has something in it and never add an empty one.
    if (paragraphHasContent())
        finishParagraph(state().paragraph.tableLevel);
    if (isPage)
        pageBreakPending = true;
}

void Parser::Private::resetParagraph()
{
    // The text buffer is kept (unless it moved into a table) so the next paragraph
    // does not grow it again from nothing.
    paragraph.text.resize(0);
    paragraph.spans.clear();
    paragraph.blockFormat = QTextBlockFormat();
    paragraph.blockCharFormat = QTextCharFormat();
    paragraph.listKey = 0;
    paragraph.listFormat = QTextFormat();
    paragraph.mayHoldBreaks = false;
    paragraphHasPicture = false;
    ++paragraphSerial;
}

const QTextFormat &Parser::Private::cachedListFormat(int listKey, int override, int level)
{
    // The key encodes override and level, so each level of each list is built once until a
    // definition clears the cache.
    auto it = listFormats.find(listKey);
    if (it == listFormats.end())
        it = listFormats.emplace(listKey, listFormatFor(override, level)).first;
    return it->second;
}

QTextListFormat Parser::Private::listFormatFor(int override, int level) const
{
    // The indent is level + 1; a disc is used when the override or its list is unknown.
    QTextListFormat format;
    format.setIndent(level + 1);
    format.setStyle(QTextListFormat::ListDisc);
    const auto o = listOverrides.find(override);
    if (o == listOverrides.end())
        return format;
    const auto l = lists.find(o->second);
    if (l == lists.end())
        return format;
    // level comes from \ilvl, clamped to 0..8, so it is a valid index.
    const ListLevel &definition = l->second[size_t(level)];
    format.setStyle(styleForLevel(definition));
    // Only numbered styles get a prefix and suffix. For "(\'00);" stored as 3, '(', 0, ')', ';',
    // the ';' is dropped, the last placeholder is at index 2, so the suffix is ")", and the prefix
    // is "(".
    if (format.style() != QTextListFormat::ListDisc &&
        format.style() != QTextListFormat::ListCircle &&
        format.style() != QTextListFormat::ListSquare) {
        // The level text is a length, then literal text around placeholders below 10 that
        // stand for level numbers: "\'02\'00." reads as "1.".
        QString text = definition.text;
        if (text.endsWith(u';'))
            text.chop(1);
        qsizetype lastPlaceholder = -1;
        for (qsizetype i = 1; i < text.size(); ++i)
            if (text.at(i).unicode() < 10)
                lastPlaceholder = i;
        if (lastPlaceholder > 0) {
            format.setNumberSuffix(text.mid(lastPlaceholder + 1));
            qsizetype firstPlaceholder = 1;
            while (firstPlaceholder < text.size() && text.at(firstPlaceholder).unicode() >= 10)
                ++firstPlaceholder;
            format.setNumberPrefix(text.mid(1, firstPlaceholder - 1));
        }
    }
    return format;
}

void Parser::Private::finishParagraph(const GroupState &group, int level)
{
    const ParagraphState &p = group.paragraph;
    if (paragraphHasSurrogates)
        repairSurrogates(paragraph.text);
    paragraphHasSurrogates = false;
    if (building()) {
        // Formats come from the given group. closeStory passes the closed group, because by then
        // state() is its parent.
        paragraph.blockFormat = p.format;
        paragraph.blockCharFormat = group.charFormat;
        // The block's character format never carries a link, so an empty block inside a field
        // result is not a link.
        paragraph.blockCharFormat.setAnchor(false);
        paragraph.blockCharFormat.clearProperty(QTextFormat::AnchorHref);
        if (pageBreakPending)
            paragraph.blockFormat.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    }
    const bool isPn = p.pnStyle != 0;
    // A \pn paragraph after a non-\pn one starts a new run, so two runs separated by ordinary text
    // number separately.
    if (isPn && !previousWasPn)
        ++pnSerial;
    previousWasPn = isPn;
    if (p.listOverride > 0 || isPn) {
        if (building()) {
            // A list's indentation comes from the list; the paragraph's own indent
            // would count twice.
            paragraph.blockFormat.setLeftMargin(0);
            paragraph.blockFormat.setTextIndent(0);
        }
        if (p.listOverride > 0) {
            // \ls3\ilvl1 gives the key (3 << 4) | 1 = 49.
            paragraph.listKey = (p.listOverride << 4) | p.listLevel;
            paragraph.listFormat =
                cachedListFormat(paragraph.listKey, p.listOverride, p.listLevel);
        } else {
            // \pnlvl counts from 1, so levels 1..9 become 0..8.
            const int pnLevel = std::clamp(p.pnLevel - 1, 0, 8);
            paragraph.listKey = kListKeyPnBase + (pnSerial << 4) + pnLevel;
            QTextListFormat format;
            format.setStyle(QTextListFormat::Style(p.pnStyle));
            format.setIndent(pnLevel + 1);
            paragraph.listFormat = format;
        }
    }
    pageBreakPending = false;
    // Inside a story, paragraphs stay with it until it closes, followed by the text boxes the
    // paragraph anchored.
    if (inStory()) {
        // Kept with the story until it closes; what it anchors follows it.
        Story &story = stories.back();
        story.paragraphs.push_back(std::move(paragraph));
        for (Paragraph &box : story.anchored)
            story.paragraphs.push_back(std::move(box));
        story.anchored.clear();
    } else {
        // Text boxes anchored in the paragraph are placed right after it, at the same table level.
        level = std::clamp(level, 0, kMaxTableNesting);
        placeParagraph(paragraph, level);
        for (Paragraph &box : anchoredBoxes)
            placeParagraph(box, level);
        anchoredBoxes.clear();
    }
    // The next paragraph gets a fresh buffer state and serial.
    resetParagraph();
}

void Parser::Private::placeParagraph(Paragraph &content, int level)
{
    // A paragraph outside any table first closes all open tables, so it comes after them in the
    // sink.
    if (level == 0) {
        closeTablesAbove(0);
        sink.addParagraph(content);
        return;
    }
    // Missing levels are opened, and deeper ones closed, before the paragraph joins the current
    // cell of its level.
    openTablesTo(level);
    CellItem item;
    item.paragraph = std::move(content);
    tables[size_t(level - 1)].cell.push_back(std::move(item));
}

void Parser::Private::openTablesTo(int level)
{
    // Deeper tables close first: placing at level 1 while two tables are open puts the inner table
    // into the outer table's current cell.
    closeTablesAbove(level);
    while (int(tables.size()) < level)
        tables.emplace_back();
}

void Parser::Private::closeTablesAbove(int level)
{
    while (int(tables.size()) > level) {
        OpenTable &open = tables.back();
        // A pending cell and a started row are saved first, so a table interrupted without \cell
        // or \row keeps its content.
        if (!open.cell.empty())
            open.row.cells.push_back(std::move(open.cell));
        if (!open.row.cells.empty()) {
            // Nested rows closed here get the nested row definition and the outermost table gets
            // the top one.
            open.row.definition = tables.size() == 1 ? topRowDefinition : nestedRowDefinition;
            open.table->rows.push_back(std::move(open.row));
        }
        std::unique_ptr<Table> table = std::move(open.table);
        tables.pop_back();
        // A table whose grid has no placements is dropped.
        resolveGrid(*table);
        if (table->placements.empty())
            continue;
        // The outermost table goes to the sink; a nested one becomes an item of its parent's
        // current cell.
        if (tables.empty()) {
            sink.addTable(*table);
        } else {
            CellItem item;
            item.table = std::move(table);
            tables.back().cell.push_back(std::move(item));
        }
    }
}

void Parser::Private::endCell(int level)
{
    // Opening tables first lets \cell work even before any paragraph of the table has been placed.
    openTablesTo(level);
    OpenTable &open = tables[size_t(level - 1)];
    open.row.cells.push_back(std::move(open.cell));
    open.cell.clear();
}

void Parser::Private::endRow(int level, const RowDefinition &definition)
{
    // \row with no table open at its level does nothing.
    if (int(tables.size()) < level)
        return;
    closeTablesAbove(level);
    OpenTable &open = tables[size_t(level - 1)];
    if (!open.cell.empty()) {
        open.row.cells.push_back(std::move(open.cell));
        open.cell.clear();
    }
    // The definition current at \row is attached, so \trowd and \cellx may come before or after
    // the cells' text.
    open.row.definition = definition;
    open.table->rows.push_back(std::move(open.row));
    open.row = Row();
}

void Parser::Private::endTableCell(int nested, int)
{
    if (state().destination != Destination::Body)
        return;
    // Inside text boxes and footnotes, \cell only ends a paragraph.
    if (inStory()) {
        finishParagraph(0);
        return;
    }
    // \cell ends a cell of the outermost table; \nestcell uses the paragraph's \itap level, at
    // least 2.
    const int level = nested ? std::clamp(state().paragraph.tableLevel, 2, kMaxTableNesting) : 1;
    // The cell has nothing yet if its table is not open or its item list is empty.
    const bool cellIsEmpty = int(tables.size()) < level || tables[size_t(level - 1)].cell.empty();
    // "{text\par}\cell" leaves an empty paragraph before \cell that is no content of its
    // own; "text\par\cell" ends a cell whose last line is empty.
    if (paragraphHasContent() || cellIsEmpty || emptyParagraphAfterBreak)
        finishParagraph(level);
    else
        resetParagraph();
    emptyParagraphAfterBreak = false;
    endCell(level);
}

void Parser::Private::endTableRow(int nested, int)
{
    // Unlike \cell, \row checks only the destination, so the check covers all body groups.
    if (!inBody())
        return;
    if (inStory()) {
        if (paragraphHasOwnContent())
            finishParagraph(0);
        return;
    }
    // \nestrow closes a row of the innermost open table, at least level 2.
    const int level = nested ? std::max(2, int(tables.size())) : 1;
    // Text between the last \cell and \row becomes one more cell.
    if (paragraphHasContent()) {
        finishParagraph(level);
        endCell(level);
    }
    endRow(level, nested ? nestedRowDefinition : topRowDefinition);
}

void Parser::Private::setInTable(int, int)
{
    ParagraphState &p = state().paragraph;
    // \intbl does not lower a level set by \itap.
    if (p.tableLevel == 0)
        p.tableLevel = 1;
}

void Parser::Private::setTableLevel(int, int value)
{
    state().paragraph.tableLevel = std::clamp(value, 0, kMaxTableNesting);
}

void Parser::Private::startRowDefinition(int, int)
{
    if (!inBody() || inStory())
        return;
    // \trowd starts a new definition of the top or nested table, depending on whether the group is
    // in \nesttableprops.
    rowDefinition() = RowDefinition();
    pendingCell = CellDefinition();
}

void Parser::Private::setCellRightEdge(int, int value)
{
    if (!inBody() || inStory())
        return;
    RowDefinition &definition = rowDefinition();
    // More cells than any word processor allows would only come from hostile input.
    if (definition.cells.size() >= 1000)
        return;
    // The right edge, clamped, completes the cell definition with the merge flags seen before it.
    pendingCell.rightEdge = std::clamp(value, -1000000, 1000000);
    definition.cells.push_back(pendingCell);
    pendingCell = CellDefinition();
}

void Parser::Private::setCellMerge(int which, int)
{
    if (!inBody() || inStory())
        return;
    switch (which) {
    case 0:
        pendingCell.mergeFirst = true;
        break;
    case 1:
        pendingCell.mergeNext = true;
        break;
    case 2:
        pendingCell.verticalFirst = true;
        break;
    default:
        pendingCell.verticalNext = true;
        break;
    }
}

void Parser::Private::startNestedTableProperties(int, int)
{
    if (!inBody())
        return;
    // The flag belongs to this group, so the nested definition ends with it; the group is not
    // skipped.
    state().nestedTableProperties = true;
}

// ---------------------------------------------------------------------------
// Fields

void Parser::Private::startField(int, int)
{
    if (!inBody()) {
        skipDestination();
        return;
    }
    // Past 64 open fields, further fields are skipped, their result text included.
    if (fields.size() >= 64) {
        skipDestination();
        return;
    }
    fields.emplace_back();
    // The Field role pops the field when this group closes.
    state().role = GroupRole::Field;
    // Groups inside the field inherit this index.
    state().fieldIndex = int(fields.size()) - 1;
}

void Parser::Private::startFieldInstruction(int, int)
{
    // Instructions matter only for links in built documents; in text mode they are skipped unread.
    if (!building() || !inBody() || state().fieldIndex < 0) {
        skipDestination();
        return;
    }
    state().destination = Destination::FieldInstruction;
}

void Parser::Private::startFieldResult(int, int)
{
    if (!inBody())
        return;
    GroupState &s = state();
    // Result text goes to the body, with the formats of the enclosing group.
    s.destination = Destination::Body;
    if (!building() || s.fieldIndex < 0 || size_t(s.fieldIndex) >= fields.size())
        return;
    // Only an instruction that yields a link target turns the result into a link.
    const QString target = richtext::hyperlinkTarget(fields[size_t(s.fieldIndex)].instruction);
    if (target.isEmpty())
        return;
    s.charFormat.setAnchor(true);
    s.charFormat.setAnchorHref(target);
}

// ---------------------------------------------------------------------------
// Pictures

void Parser::Private::startPictureChoice(int context, int)
{
    if (state().destination != Destination::Body) {
        skipDestination();
        return;
    }
    // The paragraph counts as having content even in text mode, where the picture itself is
    // skipped.
    paragraphHasPicture = true;
    if (!building()) {
        skipDestination();
        return;
    }
    // Inside the choice group, only \pict is taken; other words and text go nowhere.
    state().destination = Destination::PictureChoice;
    state().pictureContext = PictureContext(context);
}

void Parser::Private::startPicture(int, int)
{
    const Destination destination = state().destination;
    // A \pict is taken in the body or inside \shppict or \nonshppict; elsewhere it is skipped.
    if (destination != Destination::Body && destination != Destination::PictureChoice) {
        skipDestination();
        return;
    }
    paragraphHasPicture = true;
    if (!building()) {
        skipDestination();
        return;
    }
    state().destination = Destination::Picture;
    state().role = GroupRole::Picture;
    // Each \pict starts a new builder, dropping any unfinished one.
    picture = std::make_unique<PictureBuilder>();
}

void Parser::Private::setPictureType(int type, int value)
{
    if (!picture || state().destination != Destination::Picture)
        return;
    PictureBuilder &p = *picture;
    // 100, 101 and 0 are markers from the action table for conversion kinds; every other number is
    // a PictureType value.
    if (type == 100) {
        p.kind = PictureBuilder::Kind::Dib;
    } else if (type == 101) {
        p.kind = PictureBuilder::Kind::DeviceBitmap;
    } else if (type == 0) {
        p.kind = PictureBuilder::Kind::Unknown;
    } else {
        p.kind = PictureBuilder::Kind::Blip;
        p.type = richtext::PictureType(type);
        // For \wmetafile8, the mapping is 8.
        if (p.type == richtext::PictureType::Wmf)
            p.metafileMapping = value;
    }
}

void Parser::Private::setPictureSize(int which, int value)
{
    if (!picture || state().destination != Destination::Picture)
        return;
    PictureBuilder &p = *picture;
    // Clamped to 0..1000000; which picks the field in the action table's order.
    value = std::clamp(value, 0, 1000000);
    switch (which) {
    case 0:
        p.width = value;
        break;
    case 1:
        p.height = value;
        break;
    case 2:
        p.goalWidth = value;
        break;
    case 3:
        p.goalHeight = value;
        break;
    case 4:
        p.scaleX = value;
        break;
    case 5:
        p.scaleY = value;
        break;
    case 6:
        p.bitsPerPixel = value;
        break;
    default:
        p.bytesPerRow = value;
        break;
    }
}

void Parser::Private::finishPicture(const GroupState &closed)
{
    // Without a document there is nowhere to store the picture, so it is discarded.
    if (!picture || !document)
        return;
    // The builder is taken out, so picture is null after this however the function returns.
    std::unique_ptr<PictureBuilder> builder = std::move(picture);
    PictureBuilder &p = *builder;
    richtext::Picture result;
    switch (p.kind) {
    case PictureBuilder::Kind::Unknown:
        return;
    case PictureBuilder::Kind::Blip:
        result.data = std::move(p.data);
        result.type = p.type;
        break;
    case PictureBuilder::Kind::Dib:
        result.data = dibToPng(p.data);
        result.type = richtext::PictureType::Png;
        break;
    case PictureBuilder::Kind::DeviceBitmap:
        result.data = deviceBitmapToPng(p.data, p.width, p.height, p.bitsPerPixel, p.bytesPerRow);
        result.type = richtext::PictureType::Png;
        break;
    }
    // Empty data, or a conversion that fails to produce data, inserts nothing.
    if (result.data.isEmpty())
        return;
    const bool isMetafile =
        result.type == richtext::PictureType::Emf || result.type == richtext::PictureType::Wmf;
    const double scaleX = (p.scaleX > 0 ? p.scaleX : 100) / 100.0;
    const double scaleY = (p.scaleY > 0 ? p.scaleY : 100) / 100.0;
    QSizeF size;
    // Goal sizes are in twips and take precedence over \picw and \pich.
    if (p.goalWidth > 0 && p.goalHeight > 0) {
        size =
            QSizeF(p.goalWidth / richtext::kTwipsPerPixel, p.goalHeight / richtext::kTwipsPerPixel);
    } else if (p.width > 0 && p.height > 0) {
        // Metafiles give \picw and \pich in hundredths of a millimetre, bitmaps in pixels.
        size = isMetafile ? QSizeF(p.width * 96.0 / 2540.0, p.height * 96.0 / 2540.0)
                          : QSizeF(p.width, p.height);
    }
    if (!size.isEmpty())
        result.displaySize = QSizeF(size.width() * scaleX, size.height() * scaleY);
    if (p.width > 0 && p.height > 0)
        result.nativeSize = QSizeF(p.width, p.height);
    result.metafileMapping = p.metafileMapping;
    insertPicture(result, closed.pictureContext);
}

void Parser::Private::insertPicture(const richtext::Picture &result, PictureContext context)
{
    const bool isMetafile =
        result.type == richtext::PictureType::Emf || result.type == richtext::PictureType::Wmf;
    if (context == PictureContext::NonShape) {
        // The fallback after a \shppict: only worth taking when it improves on a metafile.
        const LastShapePicture &last = lastShapePicture;
        // A fallback counts only if the \shppict picture before it is in the same paragraph and
        // its span still exists.
        if (last.valid && last.paragraphSerial == paragraphSerial &&
            last.spanIndex < paragraph.spans.size()) {
            // A bitmap replaces a metafile in the existing span; any other fallback is dropped.
            if (last.isMetafile && !isMetafile) {
                paragraph.spans[last.spanIndex].format = richtext::addPicture(*document, result);
                lastShapePicture.isMetafile = false;
            }
            return;
        }
    }
    Span span;
    // A picture span has no length; it marks the point in the text where the picture stands.
    span.start = qsizetype(paragraph.text.size());
    span.format = richtext::addPicture(*document, result);
    span.isPicture = true;
    paragraph.spans.push_back(std::move(span));
    // Only a \shppict picture can be replaced by a fallback.
    lastShapePicture = LastShapePicture{paragraphSerial, paragraph.spans.size() - 1, isMetafile,
                                        context == PictureContext::Shape};
}

// ---------------------------------------------------------------------------
// Lists

void Parser::Private::startListTable(int, int)
{
    // List tables outside the body are skipped.
    if (!inBody()) {
        skipDestination();
        return;
    }
    state().destination = Destination::ListTable;
}

void Parser::Private::startList(int, int)
{
    // \list outside the list table is skipped.
    if (state().destination != Destination::ListTable) {
        skipDestination();
        return;
    }
    state().role = GroupRole::List;
    // Each list starts with nine default levels and no id.
    listLevels = {};
    listLevelCount = 0;
    listId = 0;
}

void Parser::Private::startListLevel(int, int)
{
    if (state().destination != Destination::ListTable) {
        skipDestination();
        return;
    }
    state().role = GroupRole::ListLevel;
    // The slot for this level is reset, so the level does not inherit the values of an earlier
    // list.
    if (listLevelCount < 9)
        listLevels[size_t(listLevelCount)] = ListLevel();
}

void Parser::Private::setListLevelNumberFormat(int, int value)
{
    // \levelnfc counts only in the list table, and only for the first nine levels.
    if (state().destination == Destination::ListTable && listLevelCount < 9)
        listLevels[size_t(listLevelCount)].numberFormat = value;
}

void Parser::Private::setListLevelStart(int, int value)
{
    if (state().destination == Destination::ListTable && listLevelCount < 9)
        listLevels[size_t(listLevelCount)].startAt = value;
}

void Parser::Private::startListLevelText(int, int)
{
    if (state().destination != Destination::ListTable) {
        skipDestination();
        return;
    }
    // Any earlier text of this level is cleared, so only the last \leveltext counts.
    state().destination = Destination::ListLevelText;
    if (listLevelCount < 9)
        listLevels[size_t(listLevelCount)].text.clear();
}

void Parser::Private::setListId(int, int value)
{
    const GroupState &s = state();
    // \listid names the list used by an override, or the list being defined, but only in the group
    // that opened \list.
    if (s.destination == Destination::ListOverrideTable)
        overrideListId = value;
    else if (s.destination == Destination::ListTable && s.role == GroupRole::List)
        listId = value;
}

void Parser::Private::startListOverrideTable(int, int)
{
    if (!inBody()) {
        skipDestination();
        return;
    }
    state().destination = Destination::ListOverrideTable;
}

void Parser::Private::startListOverride(int, int)
{
    if (state().destination != Destination::ListOverrideTable) {
        skipDestination();
        return;
    }
    state().role = GroupRole::ListOverride;
    // An override without \listid or \ls is not stored.
    overrideListId = 0;
    overrideLs = 0;
}

void Parser::Private::startPnDefinition(int, int)
{
    // Only a \pn in the body defines numbering; elsewhere it is skipped.
    if (state().destination != Destination::Body) {
        skipDestination();
        return;
    }
    state().destination = Destination::PnDefinition;
    state().role = GroupRole::PnDefinition;
    // Each \pn group starts from defaults, so values of earlier groups do not carry over.
    pendingPn = ParagraphState();
}

void Parser::Private::setPnStyle(int style, int)
{
    if (state().destination != Destination::PnDefinition)
        return;
    pendingPn.pnStyle = style;
    // Bullets are always level 1; other styles get level 1 only if no \pnlvl came first.
    if (style == int(QTextListFormat::ListDisc) || pendingPn.pnLevel == 0)
        pendingPn.pnLevel = 1;
}

void Parser::Private::setPnLevel(int, int value)
{
    if (state().destination != Destination::PnDefinition)
        return;
    // \pnlvl is clamped to 1..9.
    pendingPn.pnLevel = std::clamp(value, 1, 9);
}

// ---------------------------------------------------------------------------
// Shapes, text boxes and footnotes

// \shp, \shpgrp, \shpinst and \do: property names and values, positions and the like
// are no text; their text boxes are.
void Parser::Private::startShape(int, int)
{
    const Destination destination = state().destination;
    // Shapes may nest inside shapes. Past the depth limit they are skipped, because no state of
    // their own could carry the Shape role to closeShape.
    if ((destination != Destination::Body && destination != Destination::Shape) ||
        overflowDepth > 0) {
        skipDestination();
        return;
    }
    state().destination = Destination::Shape;
    state().role = GroupRole::Shape;
    // closeShape pops this entry when the shape's group closes.
    shapeHasText.push_back(false);
}

void Parser::Private::closeShape()
{
    if (shapeHasText.empty())
        return;
    const bool hadText = shapeHasText.back();
    shapeHasText.pop_back();
    // A group of shapes whose members have text has its text too.
    if (hadText && !shapeHasText.empty())
        shapeHasText.back() = true;
}

// What older readers show instead of the shape. It repeats a text box's text (as a
// drawing object), but is the only copy of a picture shape's picture.
void Parser::Private::startShapeResult(int, int)
{
    if (state().destination != Destination::Shape)
        return;
    // The result is skipped when the shape already gave its text; otherwise its contents, such as
    // a picture, become body text.
    if (!shapeHasText.empty() && shapeHasText.back()) {
        skipDestination();
        return;
    }
    state().destination = Destination::Body;
}

void Parser::Private::startTextBox(int, int)
{
    // A text box counts only directly in a shape, and not when hidden.
    if (state().destination != Destination::Shape || shapeHasText.empty() || state().hidden) {
        skipDestination();
        return;
    }
    shapeHasText.back() = true;
    openStory(Story::Kind::TextBox);
}

void Parser::Private::startFootnote(int, int)
{
    // Footnotes outside the body, or in hidden text, are skipped.
    if (!inBody() || state().hidden) {
        skipDestination();
        return;
    }
    openStory(Story::Kind::Footnote);
}

OpenParagraph Parser::Private::takeOpenParagraph()
{
    OpenParagraph open;
    open.paragraph = std::move(paragraph);
    open.hasPicture = paragraphHasPicture;
    open.hasSurrogates = paragraphHasSurrogates;
    open.emptyAfterBreak = emptyParagraphAfterBreak;
    open.pageBreakPending = pageBreakPending;
    open.serial = paragraphSerial;
    open.lastShapePicture = lastShapePicture;
    // A fresh Paragraph replaces the moved one, then resetParagraph increments the serial, so the
    // story's paragraphs never match a picture record of the anchor.
    paragraph = Paragraph();
    resetParagraph();
    paragraphHasSurrogates = false;
    emptyParagraphAfterBreak = false;
    pageBreakPending = false;
    // Picture records of the anchor are saved with it and restored by restoreOpenParagraph.
    lastShapePicture = LastShapePicture();
    return open;
}

void Parser::Private::restoreOpenParagraph(OpenParagraph &&open)
{
    paragraph = std::move(open.paragraph);
    paragraphHasPicture = open.hasPicture;
    paragraphHasSurrogates = open.hasSurrogates;
    emptyParagraphAfterBreak = open.emptyAfterBreak;
    pageBreakPending = open.pageBreakPending;
    paragraphSerial = open.serial;
    lastShapePicture = open.lastShapePicture;
}

void Parser::Private::openStory(Story::Kind kind)
{
    // Past 16 open stories, or past the depth limit, the group is skipped.
    if (stories.size() >= kMaxOpenStories || overflowDepth > 0) {
        skipDestination();
        return;
    }
    Story story;
    story.kind = kind;
    story.anchor = takeOpenParagraph();
    if (kind == Story::Kind::Footnote) {
        // A note with a mark of its own ("*") takes no number from the count.
        story.number = footnoteCount + 1;
        story.referencedByMark = lastReferenceNumber == story.number;
        if (story.referencedByMark)
            ++footnoteCount;
    }
    stories.push_back(std::move(story));
    GroupState &s = state();
    // Story text is body text, collected into the story by finishParagraph.
    s.destination = Destination::Body;
    s.role = GroupRole::Story;
}

// Puts the automatic number in front of a footnote whose text does not show it, so
// that the note can be matched with its reference.
static void prependNoteNumber(Paragraph &paragraph, int number, bool withFormats)
{
    // For number 3, "3 " is inserted before the text; spans shift by two units and a raised span
    // covers the mark.
    const QString mark = QString::number(number) + u' ';
    paragraph.text.insert(0, reinterpret_cast<const char16_t *>(mark.utf16()), size_t(mark.size()));
    if (!withFormats)
        return;
    for (Span &span : paragraph.spans)
        span.start += mark.size();
    Span span;
    span.length = mark.size();
    // The mark takes the first text span's format, or the block's if the paragraph has no text
    // span before any picture.
    span.format = paragraph.spans.empty() || paragraph.spans.front().isPicture
                      ? paragraph.blockCharFormat
                      : paragraph.spans.front().format;
    span.format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    paragraph.spans.insert(paragraph.spans.begin(), std::move(span));
}

void Parser::Private::closeStory(const GroupState &closed)
{
    if (stories.empty())
        return;
    // The last paragraph is finished with the closed group's formats before the anchor comes back.
    if (paragraphHasContent())
        finishParagraph(closed, 0);
    Story story = std::move(stories.back());
    stories.pop_back();
    restoreOpenParagraph(std::move(story.anchor));
    if (story.kind == Story::Kind::TextBox) {
        // A text box's paragraphs follow the paragraph that anchored them, in the enclosing story
        // or in the body.
        std::vector<Paragraph> &target = stories.empty() ? anchoredBoxes : stories.back().anchored;
        for (Paragraph &box : story.paragraphs)
            target.push_back(std::move(box));
        return;
    }
    // An empty footnote adds nothing and gets no number in the text.
    if (story.paragraphs.empty())
        return;
    // The number is added only when the body referenced the note with \chftn and the note does not
    // show \chftn itself.
    if (story.referencedByMark && !story.hasOwnMark)
        prependNoteNumber(story.paragraphs.front(), story.number, building());
    for (Paragraph &note : story.paragraphs)
        notes.push_back(std::move(note));
}

Story *Parser::Private::innermostFootnote()
{
    for (auto it = stories.rbegin(); it != stories.rend(); ++it)
        if (it->kind == Story::Kind::Footnote)
            return &*it;
    return nullptr;
}

// \chftn: the automatic footnote number. In the body it is the reference to the
// footnote that follows, shown raised; in the footnote it is the note's own number.
void Parser::Private::insertFootnoteMark(int, int)
{
    if (!inBody() || state().hidden)
        return;
    // Inside a footnote, \chftn shows that note's own number, and closeStory then adds no number.
    if (Story *note = innermostFootnote()) {
        note->hasOwnMark = true;
        deliver(QString::number(note->number));
        return;
    }
    // In the body, \chftn shows the next number; the footnote that follows takes it when it opens.
    const int number = footnoteCount + 1;
    lastReferenceNumber = number;
    QTextCharFormat &format = state().charFormat;
    // The number is raised only in a built document and only for this one insertion; the group's
    // format is restored afterwards.
    if (!building() || format.verticalAlignment() == QTextCharFormat::AlignSuperScript) {
        deliver(QString::number(number));
        return;
    }
    const QTextCharFormat previous = format;
    format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    deliver(QString::number(number));
    format = previous;
}

// ---------------------------------------------------------------------------

Parser::Parser(ContentSink &sink, ParseMode mode, QTextDocument *document)
    : d(std::make_unique<Private>(sink, mode, document))
{
}

// Defaulted here, where Private is a complete type.
Parser::~Parser() = default;

void Parser::parse(QByteArrayView rtf)
{
    // The whole input is parsed in one call; afterwards, the sink holds everything that was read.
    d->run(rtf);
}

bool Parser::isComplete() const
{
    // False when the input ended before the outermost group closed, even though run still delivers
    // what it read.
    return d->finished;
}

} // namespace bw::rtf
