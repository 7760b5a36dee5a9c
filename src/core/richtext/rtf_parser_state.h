#pragma once

// Internal to the RTF parser: what its parts share while one body is read. The token
// loop (rtf_parser.cpp) owns the flow; each concept's file holds the handlers of its
// control words and the functions below that belong to it.

#include "core/richtext/rich_text_properties.h"
#include "core/richtext/rtf_content.h"
#include "core/richtext/rtf_parser.h"
#include "core/text/code_page_codec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QString>
#include <QTextCharFormat>
#include <QTextListFormat>

#include <array>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class QTextDocument;

namespace bw {
class RtfTokenizer;
}

namespace bw::rtf {

constexpr int kMaxTableNesting = 16;
// What text without \fs is set in: RTF's own default, and what word processors read.
constexpr double kDefaultPointSize = 12.0;

// Where the text of a group goes.
enum class Destination : quint8
{
    Body,
    FontTable,
    ColorTable,
    Picture,
    FieldInstruction,
    ListTable,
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

// Which of a picture's alternatives a \pict is: the only one, the shape's own
// (\shppict) or the fallback for readers without shapes (\nonshppict).
enum class PictureContext : quint8
{
    Plain,
    Shape,
    NonShape
};

struct ParagraphState
{
    QTextBlockFormat format;
    int lineSpacing = 0;
    bool lineMultiple = false;
    int tableLevel = 0;
    int listOverride = 0;
    int listLevel = 0;
    // The old \pn numbering: ListStyleUndefined when the paragraph has none.
    QTextListFormat::Style pnStyle = QTextListFormat::ListStyleUndefined;
    int pnLevel = 0;
};

// Everything that belongs to the current group, copied at { and dropped at }.
struct GroupState
{
    Destination destination = Destination::Body;
    GroupRole role = GroupRole::None;
    PictureContext pictureContext = PictureContext::Plain;
    bool hidden = false;
    bool nestedTableProperties = false;
    int codePage = 1252;
    int unicodeSkip = 1;
    int fieldIndex = -1;
    QTextCharFormat charFormat;
    ParagraphState paragraph;
};

struct FontEntry
{
    QString name;
    int codePage = 0; // 0: the document's
};

// The values of \levelnfc the parser tells apart; any other number is read as decimal.
enum class LevelNumbering : int
{
    Decimal = 0,
    UpperRoman = 1,
    LowerRoman = 2,
    UpperLetter = 3,
    LowerLetter = 4,
    Bullet = 23,
    None = 255,
};

struct ListLevel
{
    LevelNumbering numbering = LevelNumbering::Bullet;
    QString text;
    int startAt = 1;
};

struct PictureBuilder
{
    QByteArray data;
    int highNibble = -1;
    richtext::PictureType type = richtext::PictureType::Png;
    enum class Kind
    {
        Unknown,
        Blip,
        Dib,
        DeviceBitmap
    } kind = Kind::Unknown;
    int width = 0, height = 0, goalWidth = 0, goalHeight = 0;
    int scaleX = 100, scaleY = 100;
    int bitsPerPixel = 1, bytesPerRow = 0;
    int metafileMapping = 0;
};

struct FieldState
{
    QString instruction;
};

struct OpenTable
{
    std::unique_ptr<Table> table = std::make_unique<Table>();
    Row row;
    std::vector<CellItem> cell;
};

struct LastShapePicture
{
    quint64 paragraphSerial = 0;
    size_t spanIndex = 0;
    bool isMetafile = false;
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

struct ParserState
{
    ParserState(ContentSink &sink, ParseMode mode, QTextDocument *document)
        : sink(sink), mode(mode), document(document)
    {
    }

    ContentSink &sink;
    const ParseMode mode;
    QTextDocument *document;
    RtfTokenizer *tokenizer = nullptr;

    std::vector<GroupState> states;
    size_t overflowDepth = 0;
    bool finished = false;
    bool starPending = false;
    int skipCount = 0;

    int documentCodePage = 1252;
    int defaultFont = -1;
    std::map<int, FontEntry> fonts;
    int currentFont = -1;
    QString fontName;

    std::vector<QColor> colors;
    int red = 0, green = 0, blue = 0;
    bool colorGiven = false;

    QByteArray pendingBytes;
    int codecPage = -1;
    std::unique_ptr<CodePageCodec> codec;

    Paragraph paragraph;
    bool paragraphHasPicture = false;
    bool paragraphHasSurrogates = false; // from \u only: decoded text is always paired
    quint64 paragraphSerial = 1;
    bool pageBreakPending = false;
    // A \par followed directly by \cell, with no group closed in between, ends an
    // empty last paragraph of the cell ("a\par\cell" is "a" and an empty line). Writers
    // that end every cell paragraph with \par close a group before \cell.
    bool emptyParagraphAfterBreak = false;
    int pnSerial = 0;
    bool previousWasPn = false;

    std::vector<FieldState> fields;
    std::unique_ptr<PictureBuilder> picture;
    LastShapePicture lastShapePicture;

    std::map<int, std::array<ListLevel, 9>> lists;
    std::map<int, int> listOverrides;
    std::unordered_map<int, QTextFormat> listFormats; // by list key
    // The list each key stands for so far. Both sinks make one list of the paragraphs
    // that share a key, so a paragraph whose key comes with another format (old-style
    // numbering that turns to bullets, a list table that redefines a list in use)
    // starts a list of its own under a fresh key.
    struct ListRun
    {
        int key = 0;
        QTextFormat format;
    };
    std::unordered_map<int, ListRun> listRuns;
    int lastFreshListKey = 0; // fresh keys count down from -1, apart from all others
    std::array<ListLevel, 9> listLevels;
    int listLevelCount = 0;
    int listId = 0;
    int overrideListId = 0;
    int overrideLs = 0;
    ParagraphState pendingPn;

    // Whether each open shape has given text of its own (then its fallback result,
    // which repeats that text, is skipped).
    std::vector<bool> shapeHasText;
    std::vector<Story> stories; // open text boxes and footnotes, innermost last
    // Text boxes anchored in the body's open paragraph, placed after it.
    std::vector<Paragraph> anchoredBoxes;
    std::vector<Paragraph> notes; // footnote paragraphs, for the end of the body
    int footnoteCount = 0;
    int lastReferenceNumber = 0;

    std::vector<OpenTable> tables;
    RowDefinition topRowDefinition;
    RowDefinition nestedRowDefinition;
    CellDefinition pendingCell;

    GroupState &state() { return states.back(); }
    // Words with lasting effects (tables, code pages, new destinations) count only in
    // the body: the text converter skips colour and list tables, pictures and field
    // instructions unread, so what they hold must not reach the document either.
    bool inBody() { return states.back().destination == Destination::Body; }
    bool building() const { return mode == ParseMode::Document; }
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

    // The token loop and text (rtf_parser.cpp)
    void run(QByteArrayView rtf);
    void handleText(QByteArrayView bytes, bool isPlainAscii);
    void handleHexByte(unsigned char byte);
    void handleBinary(QByteArrayView bytes);
    void handleSymbol(char symbol);
    void pushState();
    void popState();
    void closeGroup(const GroupState &closed);
    // Drops the rest of the current group, which the word just read opened.
    void skipDestination();
    void flushBytes();
    const CodePageCodec &codecFor(int codePage);
    void deliver(QStringView text);
    void appendBodyText(QStringView text);
    void appendBodyLatin1(QByteArrayView bytes);
    void extendSpan(qsizetype start, qsizetype length);
    void insertUnicodeSymbol(int value);

    // Fonts and character sets (rtf_fonts.cpp)
    void setDocumentCodePage(int codePage);
    void appendFontName(QStringView text);
    // Gives the font being declared the name read so far, if any.
    void storeFontName();
    void closeFontTable();

    // Colours (rtf_character_formatting.cpp)
    void readColorTable(QByteArrayView bytes);

    // Paragraphs (rtf_paragraphs.cpp)
    void insertParagraphBreak();
    void finishParagraph(int level) { finishParagraph(state(), level); }
    void finishParagraph(const GroupState &group, int level);
    void resetParagraph();
    void placeParagraph(Paragraph &content, int level);

    // Tables (rtf_tables.cpp)
    void openTablesTo(int level);
    void closeTablesAbove(int level);
    void endCell(int level);
    void endRow(int level, const RowDefinition &definition);
    RowDefinition &rowDefinition()
    {
        return state().nestedTableProperties ? nestedRowDefinition : topRowDefinition;
    }

    // Lists (rtf_lists.cpp)
    // Makes the paragraph an item of the list its state names, if any.
    void assignList(const ParagraphState &state);
    // Gives the paragraph a key of its own when its key's list has another format.
    void keepListFormatsApart();
    QTextListFormat listFormatFor(int override, int level) const;
    // listFormatFor() of a list key, made once per list: every item needs it, for
    // plain text too.
    const QTextFormat &cachedListFormat(int listKey, int override, int level);
    void appendListLevelText(QStringView text);
    void closeList();
    void closeListLevel();
    void closeListOverride();
    void closePnDefinition();

    // Text boxes and footnotes (rtf_shapes_and_footnotes.cpp)
    OpenParagraph takeOpenParagraph();
    void restoreOpenParagraph(OpenParagraph &&open);
    void openStory(Story::Kind kind);
    void closeStory(const GroupState &closed);
    void closeShape();
    Story *innermostFootnote();

    // Pictures (rtf_pictures.cpp)
    void readPictureHex(QByteArrayView bytes);
    void finishPicture(const GroupState &closed);
    void insertPicture(const richtext::Picture &picture, PictureContext context);
};

} // namespace bw::rtf
