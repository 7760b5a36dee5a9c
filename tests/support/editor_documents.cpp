/*
 * Builds the editor-shaped test documents that the rich-text round trips compare: a fixed list of
 * named samples, each filling an empty document through a cursor, and seeded random documents made
 * from the same pieces. The free helpers (table format, labelled tables, pictures, a generated
 * JPEG, fixture bytes) are shared by both, so a table or picture has the same format whether a
 * sample or the random builder made it. RandomDocument keeps one random engine and the last list
 * it made. Its build recurses into table cells, and the depth it passes down stops tables from
 * nesting more than two levels.
 */
#include "support/editor_documents.h"

#include "core/richtext/rich_text_properties.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <random>

namespace bw::test {

// The character-format sample sets its plain runs to this family and to 12 points explicitly, so
// the size here must stay 12 for plain runs to match the document's default font.
const QFont kEditorFont(QStringLiteral("Tahoma"), 12);

namespace {

// Reads a fixture from the rtf folder of the fixtures directory that BRANCHWISE_FIXTURES fixes at
// build time; both the picture sample and the random builder take pic1.png from here.
QByteArray fixture(const QString &name)
{
    return readFileBytes(QStringLiteral(BRANCHWISE_FIXTURES "/rtf/") + name);
}

} // namespace

// The editor's document: its default font is the user's default text font.
std::unique_ptr<QTextDocument> editorDocument()
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(kEditorFont);
    return document;
}

// Tables as the editor holds them: the reader gives every table this format.
QTextTableFormat editorTableFormat(int columns)
{
    // A solid collapsed border of 1, no cell spacing, padding of 4, and one fixed 120-point width
    // per column; the width list must have exactly one entry per column, so a three-column table
    // gets three.
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(4);
    format.setColumnWidthConstraints(
        QList<QTextLength>(columns, QTextLength(QTextLength::FixedLength, 120)));
    return format;
}

QTextTable *insertEditorTable(QTextCursor &cursor, int rows, int columns)
{
    // insertTable leaves the cursor in the first cell, which is why the samples move the cursor to
    // the document's end after each call.
    QTextTable *table = cursor.insertTable(rows, columns, editorTableFormat(columns));
    for (int row = 0; row < rows; ++row) {
        // Each cell holds its own coordinates, e.g. row 1, column 2 reads r1c2, so a merged or
        // misplaced cell shows up in a description by name.
        for (int column = 0; column < columns; ++column)
            table->cellAt(row, column)
                .firstCursorPosition()
                .insertText(QStringLiteral("r%1c%2").arg(row).arg(column));
    }
    return table;
}

void insertPicture(QTextCursor &cursor, const QByteArray &data, richtext::PictureType type,
                   QSizeF shown)
{
    // An empty shown size means the picture has no display size of its own; whatever addPicture
    // returns for this document is what the cursor inserts as an image.
    richtext::Picture picture;
    picture.data = data;
    picture.type = type;
    picture.displaySize = shown;
    cursor.insertImage(richtext::addPicture(*cursor.document(), picture));
}

QByteArray jpegBytes()
{
    // A 9 by 4 image of one colour, encoded as JPEG into memory, gives picture bytes that do not
    // come from a fixture file.
    QImage image(9, 4, QImage::Format_RGB32);
    image.fill(QColor(20, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

QList<EditorSample> editorSamples()
{
    return {
        {"empty", [](QTextCursor &) {}},
        {"character formats",
         [](QTextCursor &c) {
             const QList<std::function<void(QTextCharFormat &)>> setters{
                 [](QTextCharFormat &f) { f.setFontWeight(QFont::Bold); },
                 [](QTextCharFormat &f) { f.setFontItalic(true); },
                 [](QTextCharFormat &f) { f.setFontUnderline(true); },
                 [](QTextCharFormat &f) { f.setFontStrikeOut(true); },
                 [](QTextCharFormat &f) {
                     f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
                 },
                 [](QTextCharFormat &f) {
                     f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
                 },
                 [](QTextCharFormat &f) { f.setFontPointSize(17.5); },
                 [](QTextCharFormat &f) { f.setFontFamilies({QStringLiteral("Courier New")}); },
                 [](QTextCharFormat &f) { f.setFontCapitalization(QFont::SmallCaps); },
                 [](QTextCharFormat &f) { f.setFontCapitalization(QFont::AllUppercase); },
                 [](QTextCharFormat &f) {
                     f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
                     f.setFontLetterSpacing(2);
                 },
                 [](QTextCharFormat &f) { f.setForeground(QColor(0x12, 0x34, 0x56)); },
                 [](QTextCharFormat &f) { f.setBackground(QColor(255, 255, 0)); },
                 [](QTextCharFormat &f) { f.setBackground(QColor(0, 0, 128)); },
                 [](QTextCharFormat &f) { f.setBackground(QColor(0xAB, 0xCD, 0xEF)); },
                 [](QTextCharFormat &f) { f.setBackground(QColor(255, 255, 255)); },
                 [](QTextCharFormat &f) {
                     f.setFontWeight(QFont::Bold);
                     f.setFontItalic(true);
                     f.setForeground(QColor(200, 0, 0));
                     f.setFontPointSize(8);
                 },
             };
             // Every plain run states the editor font's family and 12 points, so a styled run
             // differs from its neighbours only by what its setter adds.
             QTextCharFormat plain;
             plain.setFontFamilies({kEditorFont.family()});
             plain.setFontPointSize(12);
             // Plain and styled runs alternate and each carries its index, so a lost format shows
             // at a known run: styled6 is the 17.5-point run, styled15 the white background,
             // styled16 the combined one.
             for (int i = 0; i < setters.size(); ++i) {
                 QTextCharFormat format = plain;
                 setters[i](format);
                 c.insertText(QStringLiteral("plain%1 ").arg(i), plain);
                 c.insertText(QStringLiteral("styled%1").arg(i), format);
             }
         }},
        {"text escapes and unicode",
         [](QTextCursor &c) {
             // One run with the characters RTF must escape (braces, backslashes), a tab, a line
             // separator that stays inside the paragraph, and multi-byte UTF-8 text.
             c.insertText(QString::fromUtf8("{braces} \\backslash\\ tab\there line") +
                          QChar(QChar::LineSeparator) +
                          QString::fromUtf8("next caf\xc3\xa9 \xe2\x82\xac \xd0\x96 \xe4\xb8\xad "
                                            "\xf0\x9f\x98\x80 \xef\xac\x81 \xc2\xa0nbsp"));
         }},
        {"paragraph formats",
         [](QTextCursor &c) {
             const QList<std::function<void(QTextBlockFormat &)>> setters{
                 [](QTextBlockFormat &f) { f.setAlignment(Qt::AlignHCenter); },
                 [](QTextBlockFormat &f) { f.setAlignment(Qt::AlignRight); },
                 [](QTextBlockFormat &f) { f.setAlignment(Qt::AlignJustify); },
                 [](QTextBlockFormat &f) {
                     f.setLeftMargin(30);
                     f.setRightMargin(12);
                     f.setTextIndent(-10);
                 },
                 [](QTextBlockFormat &f) {
                     f.setTopMargin(8);
                     f.setBottomMargin(6);
                 },
                 [](QTextBlockFormat &f) {
                     f.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
                 },
                 [](QTextBlockFormat &f) { f.setLineHeight(20, QTextBlockFormat::FixedHeight); },
                 [](QTextBlockFormat &f) { f.setLineHeight(18, QTextBlockFormat::MinimumHeight); },
                 [](QTextBlockFormat &f) {
                     f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                 },
             };
             // The first paragraph keeps the default format; after it paragraph i carries only
             // setter i, because each format starts empty.
             c.insertText(QStringLiteral("first"));
             for (int i = 0; i < setters.size(); ++i) {
                 QTextBlockFormat format;
                 setters[i](format);
                 c.insertBlock(format);
                 c.insertText(QStringLiteral("paragraph %1").arg(i));
             }
             c.insertBlock(QTextBlockFormat());
             c.insertBlock(QTextBlockFormat()); // an empty paragraph between
             c.insertText(QStringLiteral("last"));
         }},
        {"lists",
         [](QTextCursor &c) {
             c.insertText(QStringLiteral("intro"));
             // All eight built-in styles, each as a two-item list followed by a plain paragraph
             // that ends it.
             const QList<QTextListFormat::Style> styles{
                 QTextListFormat::ListDisc,       QTextListFormat::ListCircle,
                 QTextListFormat::ListSquare,     QTextListFormat::ListDecimal,
                 QTextListFormat::ListLowerAlpha, QTextListFormat::ListUpperAlpha,
                 QTextListFormat::ListLowerRoman, QTextListFormat::ListUpperRoman};
             for (const QTextListFormat::Style style : styles) {
                 QTextListFormat format;
                 format.setStyle(style);
                 c.insertBlock(QTextBlockFormat());
                 c.createList(format);
                 c.insertText(QStringLiteral("item a"));
                 // insertBlock without a format copies the current block's format, list membership
                 // included, so item b joins the same list; the empty format given to the next
                 // insertBlock leaves the list.
                 c.insertBlock();
                 c.insertText(QStringLiteral("item b"));
                 c.insertBlock(QTextBlockFormat());
                 c.insertText(QStringLiteral("between"));
             }
             // A decimal list holding a lettered list at indent 2 with a ")" suffix, then an
             // upper-roman list whose numbers read like (I).
             QTextListFormat outer, inner, fancy;
             outer.setStyle(QTextListFormat::ListDecimal);
             inner.setStyle(QTextListFormat::ListLowerAlpha);
             inner.setIndent(2);
             inner.setNumberSuffix(QStringLiteral(")"));
             c.insertBlock(QTextBlockFormat());
             QTextList *outerList = c.createList(outer);
             c.insertText(QStringLiteral("outer one"));
             c.insertBlock();
             c.createList(inner);
             c.insertText(QStringLiteral("inner one"));
             c.insertBlock();
             c.insertText(QStringLiteral("inner two"));
             // This block first joins the inner list, since insertBlock copies the format; add
             // moves it to the outer list, so outer two numbers on after outer one with the inner
             // list between them.
             c.insertBlock();
             outerList->add(c.block());
             c.insertText(QStringLiteral("outer two"));
             fancy.setStyle(QTextListFormat::ListUpperRoman);
             fancy.setNumberPrefix(QStringLiteral("("));
             fancy.setNumberSuffix(QStringLiteral(")"));
             c.insertBlock(QTextBlockFormat());
             c.createList(fancy);
             c.insertText(QStringLiteral("prefixed"));
             c.insertBlock(QTextBlockFormat());
             c.insertText(QStringLiteral("end"));
         }},
        {"tables",
         [](QTextCursor &c) {
             c.insertText(QStringLiteral("plain table"));
             insertEditorTable(c, 2, 3);
             // Moving to the end leaves the table's first cell for the paragraph after the table.
             c.movePosition(QTextCursor::End);
             c.insertText(QStringLiteral("merged across"));
             // Row 0, columns 1 and 2 become one cell; the next table merges all three rows of
             // column 0, the last the 2 by 2 block at the bottom right of a 3 by 3 table.
             insertEditorTable(c, 2, 3)->mergeCells(0, 1, 1, 2);
             c.movePosition(QTextCursor::End);
             c.insertText(QStringLiteral("merged down"));
             insertEditorTable(c, 3, 2)->mergeCells(0, 0, 3, 1);
             c.movePosition(QTextCursor::End);
             c.insertText(QStringLiteral("merged both ways"));
             insertEditorTable(c, 3, 3)->mergeCells(1, 1, 2, 2);
             c.movePosition(QTextCursor::End);
             c.insertText(QStringLiteral("after"));
         }},
        {"nested tables",
         [](QTextCursor &c) {
             QTextTable *outer = insertEditorTable(c, 2, 2);
             // The last position of cell (0,1) lies after its r0c1 text, so the inner table
             // follows that text inside the cell.
             QTextCursor inCell = outer->cellAt(0, 1).lastCursorPosition();
             QTextTable *inner = insertEditorTable(inCell, 2, 2);
             // The inner table's top row becomes one cell over both columns, and a third table
             // goes into its cell (1,1), giving three levels of nesting.
             inner->mergeCells(0, 0, 1, 2);
             QTextCursor deeper = inner->cellAt(1, 1).lastCursorPosition();
             insertEditorTable(deeper, 1, 2);
             c.movePosition(QTextCursor::End);
             c.insertText(QStringLiteral("after"));
         }},
        {"pictures",
         [](QTextCursor &c) {
             // Two pictures at their own size, the generated JPEG at 45 by 20, and the PNG fixture
             // again at 60 by 40, so the same bytes appear both unscaled and scaled.
             c.insertText(QStringLiteral("png "));
             insertPicture(c, fixture(QStringLiteral("pic1.png")), richtext::PictureType::Png);
             c.insertText(QStringLiteral(" jpeg "));
             insertPicture(c, fixture(QStringLiteral("pic2.jpg")), richtext::PictureType::Jpeg);
             insertPicture(c, jpegBytes(), richtext::PictureType::Jpeg, QSizeF(45, 20));
             c.insertText(QStringLiteral(" scaled "));
             insertPicture(c, fixture(QStringLiteral("pic1.png")), richtext::PictureType::Png,
                           QSizeF(60, 40));
         }},
        // Longer than a line: the line ends fall inside the field instruction and the
        // font table entry, where readers must ignore them.
        {"long link target and font name",
         [](QTextCursor &c) {
             QTextCharFormat link;
             link.setAnchor(true);
             link.setAnchorHref(QStringLiteral("https://example.org/") +
                                QString(260, QLatin1Char('a')) + QStringLiteral("?q=end"));
             // The family runs long too: "Font " and 230 letters make 235 characters, while the
             // target comes to 286.
             link.setFontFamilies({QStringLiteral("Font ") + QString(230, QLatin1Char('F'))});
             c.insertText(QStringLiteral("long link"), link);
         }},
        {"links",
         [](QTextCursor &c) {
             // boldLink copies link and adds bold, so two adjacent runs share one target but
             // differ in format; other is a link with no colour or underline, and the runs between
             // links have an empty format.
             QTextCharFormat link, boldLink, other;
             link.setAnchor(true);
             link.setAnchorHref(QStringLiteral("https://example.org/path?a=1&b=2"));
             link.setForeground(QColor(0, 0, 255));
             link.setFontUnderline(true);
             boldLink = link;
             boldLink.setFontWeight(QFont::Bold);
             other.setAnchor(true);
             other.setAnchorHref(QStringLiteral("mailto:someone@example.org"));
             c.insertText(QStringLiteral("see "), QTextCharFormat());
             c.insertText(QStringLiteral("the "), link);
             c.insertText(QStringLiteral("site"), boldLink);
             c.insertText(QStringLiteral(" or "), QTextCharFormat());
             c.insertText(QStringLiteral("write"), other);
             c.insertText(QStringLiteral("."), QTextCharFormat());
         }},
    };
}

namespace {

// Draws every choice from one Mersenne Twister seeded in the constructor, so the same seed and
// piece count always give the same document; it also remembers the last list it made so later
// items can rejoin it.
class RandomDocument
{
public:
    explicit RandomDocument(unsigned seed) : m_random(seed) {}

    void build(QTextCursor &cursor, int pieces, int depth = 0)
    {
        for (int i = 0; i < pieces; ++i) {
            // Seven outcomes while depth is below 2, five after: 0 a new paragraph, 1 a list item,
            // 2 a picture, 5 and 6 a table, the rest text. Dropping to five removes only the table
            // cases; cells recurse at depth + 1, so tables nest at most two deep.
            switch (pick(depth < 2 ? 7 : 5)) {
            case 0:
                cursor.insertBlock(randomBlockFormat(), randomCharFormat());
                break;
            case 1:
                insertListItem(cursor);
                break;
            case 2:
                insertPicture(cursor, fixture(QStringLiteral("pic1.png")),
                              richtext::PictureType::Png);
                break;
            case 5:
            case 6:
                insertTable(cursor, depth);
                break;
            default:
                cursor.insertText(randomText(), randomCharFormat());
                break;
            }
        }
    }

private:
    // Uniform over 0 to count - 1, so count must be at least 1; pick(2) is a coin toss.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    QString randomText()
    {
        static const QStringList words{QStringLiteral("word"),
                                       QStringLiteral("{brace}"),
                                       QStringLiteral("back\slash"),
                                       QStringLiteral("tab	here"),
                                       QString::fromUtf8("cafÃ©"),
                                       QString::fromUtf8("ÐÐ¸Ð·Ð½Ñ"),
                                       QString::fromUtf8("ä¸­æ"),
                                       QString::fromUtf8("ð"),
                                       QStringLiteral("line") + QChar(QChar::LineSeparator) +
                                           QStringLiteral("break")};
        QString text;
        // One to six words, each followed by a space, drawn with replacement.
        for (int i = pick(6) + 1; i > 0; --i)
            text += words[pick(int(words.size()))] + QLatin1Char(' ');
        return text;
    }

    QTextCharFormat randomCharFormat()
    {
        QTextCharFormat format;
        // Nine outcomes: eight set one property each and 8 leaves the format empty. Colours vary
        // only in blue (0 to 255), sizes run 8 to 27 points, and links go to one of three targets,
        // so neighbouring runs can share a target.
        switch (pick(9)) {
        case 0:
            format.setFontWeight(QFont::Bold);
            break;
        case 1:
            format.setFontItalic(true);
            break;
        case 2:
            format.setFontUnderline(true);
            break;
        case 3:
            format.setForeground(QColor(0x80, 0x20, pick(256)));
            break;
        case 4:
            format.setBackground(QColor(255, 255, 0));
            break;
        case 5:
            format.setFontPointSize(8 + pick(20));
            break;
        case 6:
            format.setFontFamilies({QStringLiteral("Courier New")});
            break;
        case 7: {
            format.setAnchor(true);
            format.setAnchorHref(QStringLiteral("https://example.org/%1").arg(pick(3)));
            break;
        }
        default:
            break;
        }
        return format;
    }

    QTextBlockFormat randomBlockFormat()
    {
        QTextBlockFormat format;
        // Six outcomes, 5 leaving the format empty; left margins run 0 to 59, top margins 0 to 19,
        // proportional line heights 100, 125, 150, 175 or 200 per cent.
        switch (pick(6)) {
        case 0:
            format.setAlignment(Qt::AlignHCenter);
            break;
        case 1:
            format.setLeftMargin(pick(60));
            break;
        case 2:
            format.setTopMargin(pick(20));
            break;
        case 3:
            format.setLineHeight(100 + 25 * pick(5), QTextBlockFormat::ProportionalHeight);
            break;
        case 4:
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            break;
        default:
            break;
        }
        return format;
    }

    void insertListItem(QTextCursor &cursor)
    {
        // Half the time the item joins the last list again, after whatever came between.
        if (m_lastList && pick(2) == 0) {
            cursor.insertBlock(QTextBlockFormat());
            m_lastList->add(cursor.block());
        } else {
            QTextListFormat format;
            // Qt's built-in list styles are the values -1 (disc) down to -8 (upper roman), so -1 -
            // pick(8) chooses any of the eight; the indent runs 1 to 3.
            format.setStyle(QTextListFormat::Style(-1 - pick(8)));
            format.setIndent(1 + pick(3));
            cursor.insertBlock(QTextBlockFormat());
            // The new paragraph starts a new list, which later items may rejoin.
            m_lastList = cursor.createList(format);
        }
        cursor.insertText(randomText(), randomCharFormat());
    }

    void insertTable(QTextCursor &cursor, int depth)
    {
        // One to three rows and one to three columns, always in the editor's table format.
        const int rows = 1 + pick(3);
        const int columns = 1 + pick(3);
        QTextTable *table = cursor.insertTable(rows, columns, editorTableFormat(columns));
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                QTextCursor cell = table->cellAt(row, column).firstCursorPosition();
                cell.insertText(randomText(), randomCharFormat());
                // About a quarter of the cells get two more random pieces, one level deeper, after
                // their text.
                if (pick(4) == 0)
                    build(cell, 2, depth + 1);
                // Now and then the cell's last line stays empty.
                if (pick(4) == 0)
                    cell.insertBlock();
            }
        }
        // Half the tables with at least two rows and two columns merge two rows from column 0
        // across 1 to all columns; the start row is at most rows - 2, so with 3 rows it is 0 or 1
        // and the merge stays inside the table.
        if (rows > 1 && columns > 1 && pick(2) == 0)
            table->mergeCells(pick(rows - 1), 0, 2, 1 + pick(columns));
        // On into the paragraph after the table, which may be inside a cell.
        cursor.setPosition(table->lastPosition() + 1);
        // Every table is followed by text in the cursor's current format.
        cursor.insertText(randomText());
    }

    // The top level and every cell recursion draw from this one engine, so the order of draws
    // fixes the whole document.
    std::mt19937 m_random;
    // Qt deletes a list whose last item goes (merging cells can do that).
    QPointer<QTextList> m_lastList;
};

} // namespace

void buildRandomDocument(QTextCursor &cursor, unsigned seed, int pieces)
{
    // The builder lives only for this call, so no remembered list carries over from one document
    // to the next.
    RandomDocument(seed).build(cursor, pieces);
}

} // namespace bw::test
