/*
 * Builds one deterministic document body twice, as RTF and as equivalent HTML, side by side.
 * generateRtfBody writes a fixed RTF header with font, colour and list tables, encodes four small
 * PNG pictures, then drives a Writer. The Writer appends the same content to both texts, paragraph
 * by paragraph, until the word count reaches the target. It picks words and styles from fixed
 * tables through a Sequence with a fixed seed, so the output depends only on the order of next()
 * calls: adding or reordering one call changes every later byte. Colour, font and list numbers in
 * styles and lists refer to entries of the header tables.
 */
#include "rtf_body_generator.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <array>

namespace bw::bench {
namespace {

// A small linear congruential generator: the body must not depend on the library's
// random engine, which may change between versions.
class Sequence
{
public:
    quint32 next(quint32 bound)
    {
        // The state wraps modulo 2^32. The result drops the low 8 bits and then reduces into [0,
        // bound), so bound must not be zero.
        m_state = m_state * 1103515245u + 12345u;
        return (m_state >> 8) % bound;
    }

private:
    quint32 m_state = 20261213u;
};

struct Word
{
    const char *rtf;
    const char *html;
};

// Short words as notes have them; a few with letters outside ASCII, written the way
// the RTF writer writes them (Unicode escape with an ANSI fallback).
constexpr std::array<Word, 24> kWords = {{
    {"leek", "leek"},
    {"seed", "seed"},
    {"path", "path"},
    {"tomato", "tomato"},
    {"basil", "basil"},
    {"harvest", "harvest"},
    {"carrot", "carrot"},
    {"soil", "soil"},
    {"basket", "basket"},
    {"frost", "frost"},
    {"water", "water"},
    {"spade", "spade"},
    {"the", "the"},
    {"and", "and"},
    {"of", "of"},
    {"a", "a"},
    {"to", "to"},
    {"in", "in"},
    {"caf\\u233\\'e9", "caf&#233;"},
    {"na\\u239\\'efve", "na&#239;ve"},
    {"Gr\\u252\\'fc\\u223\\'dfe", "Gr&#252;&#223;e"},
    {"\\u1084?\\u1080?\\u1088?", "&#1084;&#1080;&#1088;"},
    {"onion", "onion"},
    {"shed", "shed"},
}};

struct Style
{
    const char *rtfOpen;
    const char *htmlOpen;
    const char *htmlClose;
};

// The numbers in these controls match the header tables. \cf2 is colour entry 192,0,0 (#c00000),
// \highlight3 is the yellow entry and \f1 is Courier New. \fs counts half-points, so \fs32 is the
// 16pt of the HTML.
constexpr std::array<Style, 7> kStyles = {{
    {"\\b ", "<b>", "</b>"},
    {"\\i ", "<i>", "</i>"},
    {"\\ul ", "<u>", "</u>"},
    {"\\cf2 ", "<span style=\"color:#c00000\">", "</span>"},
    {"\\highlight3 ", "<span style=\"background-color:#ffff00\">", "</span>"},
    {"\\fs32 ", "<span style=\"font-size:16pt\">", "</span>"},
    {"\\f1\\fs20 ", "<span style=\"font-family:'Courier New';font-size:10pt\">", "</span>"},
}};

QByteArray makePicture(int index)
{
    // Picture 0 is 48 x 32 pixels and picture 3 is 72 x 44; the red channel takes 0, 40, 80 and
    // 120.
    QImage image(48 + index * 8, 32 + index * 4, QImage::Format_RGB32);
    image.fill(QColor(40 * index % 256, 120, 200));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.drawEllipse(image.rect().adjusted(4, 4, -4, -4));
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

class Writer
{
public:
    explicit Writer(GeneratedBody &body) : m_body(body) {}

    void words(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Each word draws the word index and the 1-in-14 style test, and a styled word draws
            // its style as well.
            const Word &word = kWords[m_sequence.next(kWords.size())];
            if (m_sequence.next(14) == 0) {
                const Style &style = kStyles[m_sequence.next(kStyles.size())];
                // The RTF group scopes the style to this one word, the way the HTML closing tag
                // does.
                rtf("{").rtf(style.rtfOpen).rtf(word.rtf).rtf("}");
                html(style.htmlOpen).html(word.html).html(style.htmlClose);
            } else {
                rtf(word.rtf);
                html(word.html);
            }
            rtf(" ");
            html(" ");
            ++m_body.words;
        }
    }

    void link()
    {
        rtf("{\\field{\\*\\fldinst HYPERLINK \"https://example.org/notes\"}{\\fldrslt "
            "{\\ul\\cf4 the notes page}}} ");
        html("<a href=\"https://example.org/notes\">the notes page</a> ");
        // The three words of the link text count toward body.words.
        m_body.words += 3;
    }

    void paragraph(int count, bool withLink)
    {
        html("<p>");
        rtf("\\pard\\plain\\sa120 ");
        // The link sits between the two halves: a count of 61 gives 30 words before it and 31
        // after.
        words(count / 2);
        if (withLink)
            link();
        words(count - count / 2);
        rtf("\\par\r\n");
        html("</p>\n");
    }

    void list(bool numbered, int paragraphIndex)
    {
        html(numbered ? "<ol>" : "<ul>");
        for (int item = 0; item < 4; ++item) {
            // Item 2 is nested one level down. The HTML opens and closes an inner list around that
            // item alone.
            const int level = item == 2 ? 1 : 0;
            html(level ? (numbered ? "<ol><li>" : "<ul><li>") : "<li>");
            // A bulleted item writes \'95 as its list text; a numbered one writes its number, e.g.
            // "{\listtext\tab 3.}".
            rtf(numbered ? "{\\listtext\\tab " : "{\\listtext\\'95\\tab}");
            if (numbered)
                rtf(QByteArray::number(item + 1)).rtf(".}");
            // \ls1 and \ls2 name the list overrides of the header (bulleted and numbered); \ilvl
            // carries the nesting level.
            rtf("\\pard\\plain\\ls").rtf(numbered ? "2" : "1").rtf("\\ilvl");
            rtf(QByteArray::number(level)).rtf(" Item ");
            html("Item ");
            // Each item has 6 to 10 words. The leading "Item" is not counted in body.words.
            words(6 + paragraphIndex % 5);
            rtf("\\par\r\n");
            html(level ? (numbered ? "</li></ol>" : "</li></ul>") : "</li>");
        }
        html(numbered ? "</ol>\n" : "</ul>\n");
    }

    void table()
    {
        html("<table border=\"1\">");
        for (int row = 0; row < 6; ++row) {
            // The row definition is repeated before each row: three cells with right edges at
            // 2880, 5760 and 8640.
            rtf("\\trowd\\trgaph108\\cellx2880\\cellx5760\\cellx8640\r\n");
            html("<tr>");
            for (int cell = 0; cell < 3; ++cell) {
                rtf("\\pard\\plain\\intbl ");
                html("<td>");
                // Cells get 3, 4 and 5 words, so each row adds 12 words and each table 72.
                words(3 + cell);
                rtf("\\cell ");
                html("</td>");
            }
            rtf("\\row\r\n");
            html("</tr>");
        }
        html("</table>\n");
    }

    void picture(int index)
    {
        const QByteArray &png = m_body.pictures.at(index);
        // The PNG is decoded only to learn its size for the RTF size controls and the HTML
        // attributes.
        const QImage image = QImage::fromData(png, "PNG");
        rtf("\\pard\\plain {\\pict\\pngblip\\picw").rtf(QByteArray::number(image.width()));
        rtf("\\pich").rtf(QByteArray::number(image.height()));
        // The goal size is 15 times the pixel size: picture 0 at 48 x 32 gets 720 x 480.
        rtf("\\picwgoal").rtf(QByteArray::number(image.width() * 15));
        rtf("\\pichgoal").rtf(QByteArray::number(image.height() * 15)).rtf("\r\n");
        const QByteArray hex = png.toHex();
        // The hex text is split into lines of 128 characters, which is 64 bytes of PNG per line.
        for (qsizetype at = 0; at < hex.size(); at += 128)
            rtf(hex.mid(at, 128)).rtf("\r\n");
        rtf("}\\par\r\n");
        html(QStringLiteral("<p><img src=\"picture%1\" width=\"%2\" height=\"%3\"></p>\n")
                 .arg(index)
                 .arg(image.width())
                 .arg(image.height()));
    }

private:
    Writer &rtf(const QByteArray &text)
    {
        m_body.rtf += text;
        return *this;
    }
    Writer &rtf(const char *text)
    {
        m_body.rtf += text;
        return *this;
    }
    Writer &html(const QString &text)
    {
        m_body.html += text;
        return *this;
    }
    Writer &html(const char *text)
    {
        // The char texts are read as Latin-1. The HTML spells non-ASCII letters as character
        // references, so none reach this conversion.
        m_body.html += QLatin1String(text);
        return *this;
    }

    GeneratedBody &m_body;
    Sequence m_sequence;
};

} // namespace

GeneratedBody generateRtfBody(int words)
{
    GeneratedBody body;
    // The pictures come first because Writer::picture reads them by index.
    for (int i = 0; i < 4; ++i)
        body.pictures.append(makePicture(i));
    body.rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n"
        "{\\fonttbl{\\f0\\fswiss\\fcharset0 Tahoma;}{\\f1\\fmodern\\fcharset0 Courier "
        "New;}}\r\n"
        "{\\colortbl;\\red0\\green0\\blue0;\\red192\\green0\\blue0;\\red255\\green255\\blue0;"
        "\\red0\\green0\\blue255;}\r\n"
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 "
        "?;}}{\\listlevel\\levelnfc23{\\leveltext\\'01\\u9702 ?;}}\\listid1}"
        "{\\list\\listtemplateid2{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}"
        "{\\listlevel\\levelnfc4{\\leveltext\\'02\\'01.;}}\\listid2}}\r\n"
        "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}}"
        "\r\n\\f0\\fs24\r\n";
    body.html = QStringLiteral("<html><body style=\"font-family:Tahoma;font-size:12pt\">\n");
    Writer writer(body);
    int paragraph = 0;
    int picture = 0;
    // The loop checks only between paragraphs, so the total can overshoot the target by one
    // paragraph plus any list or table added with it.
    while (body.words < words) {
        // Paragraphs have 60 to 99 words, and a link appears in paragraphs 3, 10, 17 and so on.
        writer.paragraph(60 + paragraph % 40, paragraph % 7 == 3);
        // Lists follow paragraphs 10, 50, 90 and so on. Only those with paragraph % 80 == 10 are
        // numbered, so 10 and 90 are numbered while 50 and 130 are bulleted.
        if (paragraph % 40 == 10)
            writer.list(paragraph % 80 == 10, paragraph);
        // Tables follow paragraphs 200, 600, 1000 and so on.
        if (paragraph % 400 == 200)
            writer.table();
        // Pictures follow paragraphs 100, 600, 1100 and 1600, and there are never more than the
        // four encoded.
        if (paragraph % 500 == 100 && picture < body.pictures.size())
            writer.picture(picture++);
        ++paragraph;
    }
    // This closes the group opened by {\rtf1 in the header.
    body.rtf += "}";
    body.html += QStringLiteral("</body></html>\n");
    return body;
}

} // namespace bw::bench
