/*
 * Turns a QTextDocument's character and block formats into RTF control words. Properties a
 * character format leaves unset fall back to the document's default font. Fonts and colours are
 * registered with the shared RtfDocumentTables as the words are built, so table indices follow the
 * order in which formats are first asked for. Character words are cached per format index, while
 * block words are built fresh for each block because they depend on its list.
 */
#include "core/richtext/rtf_format_words.h"

#include "core/richtext/rich_text_properties.h"
#include "core/richtext/rtf_document_tables.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace bw {
namespace {

int toTwips(qreal pixels)
{
    return qRound(pixels * richtext::kTwipsPerPixel);
}

void append(QByteArray &words, const char *word)
{
    words.append(word);
}

void append(QByteArray &words, const char *word, qint64 value)
{
    words.append(word);
    words.append(QByteArray::number(value));
}

const char *underlineWord(QTextCharFormat::UnderlineStyle style)
{
    switch (style) {
    case QTextCharFormat::NoUnderline:
    // The spell checker's marks are not part of the text.
    case QTextCharFormat::SpellCheckUnderline:
        return nullptr;
    case QTextCharFormat::DashUnderline:
        return "\\uldash";
    case QTextCharFormat::DotLine:
        return "\\uld";
    case QTextCharFormat::DashDotLine:
        return "\\uldashd";
    case QTextCharFormat::DashDotDotLine:
        return "\\uldashdd";
    case QTextCharFormat::WaveUnderline:
        return "\\ulwave";
    default:
        return "\\ul";
    }
}

// \expndtw: extra space between letters in twips, from Qt's absolute spacing (pixels)
// or its percentage of the normal spacing (of the font's size).
int letterSpacingTwips(const QTextCharFormat &format, qreal pointSize)
{
    // A format without letter spacing adds no words.
    if (!format.hasProperty(QTextFormat::FontLetterSpacing))
        return 0;
    const qreal spacing = format.fontLetterSpacing();
    if (format.fontLetterSpacingType() == QFont::AbsoluteSpacing)
        return qRound(spacing * richtext::kTwipsPerPixel);
    // Percentage example: 110% of a 12-point font gives (110 - 100) / 100 * 12 * 20 = 24 twips;
    // 100% gives 0, and then no words are written.
    return qRound((spacing - 100) / 100 * pointSize * 20);
}

bool hasBrush(const QTextFormat &format, int property)
{
    // A brush with NoBrush counts as unset.
    return format.hasProperty(property) && format.brushProperty(property).style() != Qt::NoBrush;
}

void appendLineHeight(QByteArray &words, const QTextBlockFormat &format)
{
    const qreal height = format.lineHeight();
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // Example: 150% gives \sl360\slmult1; 100% is single spacing and writes nothing.
        if (qRound(height) != 100 && height > 0) {
            // \slmult1 takes \sl as a fraction of single spacing, which is 240.
            append(words, "\\sl", qRound(height * 240 / 100));
            append(words, "\\slmult1");
        }
        break;
    case QTextBlockFormat::FixedHeight:
        // A negative \sl asks for exactly this height, a positive one for at least this height.
        append(words, "\\sl", -toTwips(height));
        append(words, "\\slmult0");
        break;
    case QTextBlockFormat::MinimumHeight:
        append(words, "\\sl", toTwips(height));
        append(words, "\\slmult0");
        break;
    default:
        // Single spacing needs nothing; Qt's added line distance has no RTF word.
        break;
    }
}

void appendAlignment(QByteArray &words, Qt::Alignment alignment)
{
    // AlignAbsolute is stripped so that a right alignment still matches when it carries that flag.
    // Left alignment is the default and writes nothing.
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    if (horizontal == Qt::AlignHCenter)
        append(words, "\\qc");
    else if (horizontal == Qt::AlignRight)
        append(words, "\\qr");
    else if (horizontal == Qt::AlignJustify)
        append(words, "\\qj");
}

} // namespace

RtfFormatWords::RtfFormatWords(const QTextDocument &document, RtfDocumentTables &tables)
    : m_document(document), m_tables(tables), m_defaultFont(document.defaultFont())
{
}

const QByteArray &RtfFormatWords::charWords(int formatIndex)
{
    // Each format index is converted only once; later calls return the cached words.
    auto it = m_charWords.find(formatIndex);
    if (it == m_charWords.end()) {
        // An index the document does not have yields a default-constructed format, which gives the
        // default font's words.
        const QTextCharFormat format = m_document.allFormats().value(formatIndex).toCharFormat();
        it = m_charWords.insert(formatIndex, makeCharWords(format));
    }
    return *it;
}

QByteArray RtfFormatWords::makeCharWords(const QTextCharFormat &format)
{
    // \plain first resets all character properties, so each run's words stand alone without
    // relying on the previous run.
    QByteArray words("\\plain");
    append(words, "\\f", m_tables.fontIndex(richtext::fontFamilyOf(format, m_defaultFont)));
    const qreal pointSize = richtext::fontPointSizeOf(format, m_defaultFont);
    // \fs counts half-points: 10.5 points becomes 21.
    append(words, "\\fs", qRound(pointSize * 2));

    // DemiBold and heavier count as bold.
    const bool bold = format.hasProperty(QTextFormat::FontWeight)
                          ? format.fontWeight() >= QFont::DemiBold
                          : m_defaultFont.bold();
    if (bold)
        append(words, "\\b");
    if (format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic() : m_defaultFont.italic())
        append(words, "\\i");
    QTextCharFormat::UnderlineStyle underline = format.underlineStyle();
    // The plain underline flag without a style still means single underline.
    if (underline == QTextCharFormat::NoUnderline &&
        (format.hasProperty(QTextFormat::FontUnderline) ? format.fontUnderline()
                                                        : m_defaultFont.underline()))
        underline = QTextCharFormat::SingleUnderline;
    if (const char *word = underlineWord(underline))
        append(words, word);
    if (format.hasProperty(QTextFormat::FontStrikeOut) ? format.fontStrikeOut()
                                                       : m_defaultFont.strikeOut())
        append(words, "\\strike");

    const QFont::Capitalization capitals = format.hasProperty(QTextFormat::FontCapitalization)
                                               ? format.fontCapitalization()
                                               : m_defaultFont.capitalization();
    if (capitals == QFont::SmallCaps)
        append(words, "\\scaps");
    else if (capitals == QFont::AllUppercase)
        append(words, "\\caps");
    if (const int spacing = letterSpacingTwips(format, pointSize)) {
        // \expnd (quarter points) for readers older than \expndtw.
        append(words, "\\expnd", qRound(spacing / 5.0));
        append(words, "\\expndtw", spacing);
    }

    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        append(words, "\\super");
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        append(words, "\\sub");

    if (hasBrush(format, QTextFormat::ForegroundBrush))
        append(words, "\\cf", m_tables.colorIndex(format.foreground().color()));
    if (hasBrush(format, QTextFormat::BackgroundBrush)) {
        const QColor background = format.background().color();
        // Backgrounds matching a highlight colour use \highlightN; all others go through the
        // colour table.
        if (const int highlight = RtfDocumentTables::highlightIndex(background)) {
            append(words, "\\highlight", highlight);
        } else {
            // \chcbpat for readers that know character shading, \cb for older ones.
            const int index = m_tables.colorIndex(background);
            append(words, "\\chcbpat", index);
            append(words, "\\cb", index);
        }
    }
    return words;
}

QByteArray RtfFormatWords::blockWords(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    QByteArray words;
    appendAlignment(words, format.alignment());

    // Qt adds the block's and its list's indent levels to the margin by itself; RTF has
    // only the one left indent.
    qreal indentLevels = format.indent();
    int firstLine = toTwips(format.textIndent());
    if (const QTextList *list = block.textList()) {
        indentLevels += list->format().indent();
        // The marker hang is taken off the first line, as in the list levels' \fi, so the marker
        // sits in the hang.
        firstLine -= richtext::kListMarkerHangTwips;
    }
    // Example: block indent 1 in a list of indent 1, with indentWidth 40 and no margin, gives a
    // left indent of toTwips(80).
    const int left = toTwips(format.leftMargin() + indentLevels * m_document.indentWidth());
    // Zero values are left out, since zero is RTF's default.
    if (firstLine != 0)
        append(words, "\\fi", firstLine);
    if (left != 0)
        append(words, "\\li", left);
    if (const int right = toTwips(format.rightMargin()))
        append(words, "\\ri", right);
    if (const int before = toTwips(format.topMargin()))
        append(words, "\\sb", before);
    if (const int after = toTwips(format.bottomMargin()))
        append(words, "\\sa", after);
    appendLineHeight(words, format);
    // Paragraph shading always goes through the colour table; highlight numbers are not used here.
    if (hasBrush(format, QTextFormat::BackgroundBrush))
        append(words, "\\cbpat", m_tables.colorIndex(format.background().color()));
    return words;
}

} // namespace bw
