/*
 * Builds CSS declaration strings and escaped HTML text for the writer. bodyStyle states the
 * default font in full, while appendCharStyle and appendBlockStyle emit only what a format sets
 * that differs from that font or from zero, so an element carries only its departures from the
 * body. Every function appends to a caller's QString instead of returning a new one. Numbers,
 * lengths and colors go through shared helpers, so each declaration is written the same way.
 */
#include "core/richtext/html_styles.h"

#include "core/richtext/html_writer.h"
#include "core/richtext/rich_text_properties.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <cmath>

namespace bw::html {
namespace {

// For example, 12.0 gives "12" and 10.5 gives "10.50". The 1e9 bound keeps the qint64 cast well
// within range.
void appendNumber(QString &out, qreal value)
{
    // Whole numbers as they are; the rest to two places, which is finer than a pixel.
    if (value == std::floor(value) && std::abs(value) < 1e9)
        out += QString::number(qint64(value));
    else
        out += QString::number(value, 'f', 2);
}

// Appends "property:value;" with the value taken as it comes, so callers pass ready text such as
// u"italic".
template <typename Value>
void appendDeclaration(QString &out, QLatin1StringView property, Value value)
{
    out += property;
    out += u':';
    out += value;
    out += u';';
}

// The unit may be empty, as it is for font-weight: weight 700 gives "font-weight:700;".
void appendLength(QString &out, QLatin1StringView property, qreal value, QLatin1StringView unit)
{
    out += property;
    out += u':';
    appendNumber(out, value);
    out += unit;
    out += u';';
}

// The name goes between single quotes, with characters that could end the quote or the markup
// removed rather than escaped: A'B is written as 'AB'.
void appendFamily(QString &out, const QString &family)
{
    out += QLatin1StringView("font-family:'");
    for (const QChar c : family) {
        // A quote or backslash would end the name early; control characters have no place.
        if (c == u'\'' || c == u'\\' || c == u'"' || c == u'<' || c == u'>' || c == u'&' ||
            isControlHtmlCannotCarry(c))
            continue;
        out += c;
    }
    out += QLatin1StringView("';");
}

// A brush counts only when the property is set and has a style, so a set NoBrush writes no color.
bool hasBrush(const QTextFormat &format, int property)
{
    return format.hasProperty(property) && format.brushProperty(property).style() != Qt::NoBrush;
}

void appendTextDecoration(QString &out, const QTextCharFormat &format, const QFont &defaultFont)
{
    // Each flag comes from the format where the format sets it, and otherwise from the default
    // font. An underline style other than none counts as an underline too.
    const bool underline = format.underlineStyle() != QTextCharFormat::NoUnderline ||
                           (format.hasProperty(QTextFormat::FontUnderline) ? format.fontUnderline()
                                                                           : defaultFont.underline());
    const bool strike = format.hasProperty(QTextFormat::FontStrikeOut) ? format.fontStrikeOut()
                                                                       : defaultFont.strikeOut();
    const bool overline = format.hasProperty(QTextFormat::FontOverline) ? format.fontOverline()
                                                                        : defaultFont.overline();
    const bool stated = format.hasProperty(QTextFormat::FontUnderline) ||
                        format.hasProperty(QTextFormat::TextUnderlineStyle) ||
                        format.hasProperty(QTextFormat::FontStrikeOut) ||
                        format.hasProperty(QTextFormat::FontOverline);
    // Nothing is written unless the format itself states one of the decorations.
    if (!stated)
        return;
    out += QLatin1StringView("text-decoration:");
    // When all three come out false the declaration is "text-decoration: none;". Otherwise each
    // one that is on is listed, as in " underline line-through".
    if (!underline && !strike && !overline)
        out += QLatin1StringView(" none");
    if (underline)
        out += QLatin1StringView(" underline");
    if (strike)
        out += QLatin1StringView(" line-through");
    if (overline)
        out += QLatin1StringView(" overline");
    out += u';';
}

// Center is checked before justify, and justify before right, when flags combine. Left or unset
// alignment gives an empty name, and then no text-align is written. AlignTrailing counts as right
// whatever the layout direction.
QLatin1StringView alignmentName(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return QLatin1StringView("center");
    if (alignment & Qt::AlignJustify)
        return QLatin1StringView("justify");
    if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        return QLatin1StringView("right");
    return {};
}

} // namespace

void appendEscaped(QString &out, QStringView text)
{
    // Most text needs nothing done: it goes over in runs between the characters that do.
    qsizetype runStart = 0;
    const auto flush = [&](qsizetype end) {
        if (end > runStart)
            out += text.mid(runStart, end - runStart);
    };
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        QLatin1StringView replacement;
        switch (c) {
        case u'&':
            replacement = QLatin1StringView("&amp;");
            break;
        case u'<':
            replacement = QLatin1StringView("&lt;");
            break;
        case u'>':
            replacement = QLatin1StringView("&gt;");
            break;
        case u'"':
            replacement = QLatin1StringView("&quot;");
            break;
        case QChar::LineSeparator:
            replacement = QLatin1StringView("<br />");
            break;
        case QChar::ObjectReplacementCharacter:
            break; // an object without a picture shows nothing
        default:
            if (!isControlHtmlCannotCarry(QChar(c)))
                continue;
        }
        // Each case that gets here ends the current run, whether it has a replacement or is
        // dropped (an object character or a control character). So "a<b" appends "a", then "&lt;",
        // and the next run starts at "b".
        flush(at);
        out += replacement;
        runStart = at + 1;
    }
    flush(text.size());
}

void appendEscapedAttribute(QString &out, QStringView text)
{
    qsizetype from = 0;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != QChar::LineSeparator)
            continue;
        appendEscaped(out, text.mid(from, at - from));
        from = at + 1;
    }
}

void appendColor(QString &out, const QColor &color)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    // QColor::rgb() leaves out alpha, so only the color channels are written, each as two
    // lowercase hex digits: (255, 128, 0) gives "#ff8000".
    const QRgb rgb = color.rgb();
    out += u'#';
    for (const int value : {qRed(rgb), qGreen(rgb), qBlue(rgb)}) {
        out += QLatin1Char(kDigits[value >> 4]);
        out += QLatin1Char(kDigits[value & 0xF]);
    }
}

QString bodyStyle(const QFont &defaultFont)
{
    QString style;
    appendFamily(style, defaultFont.family());
    appendLength(style, QLatin1StringView("font-size"), richtext::fontPointSizeOf(defaultFont),
                 QLatin1StringView("pt"));
    appendLength(style, QLatin1StringView("font-weight"), defaultFont.weight(), {});
    appendDeclaration(style, QLatin1StringView("font-style"),
                      defaultFont.italic() ? u"italic" : u"normal");
    return style;
}

void appendCharStyle(QString &out, const QTextCharFormat &format, const QFont &defaultFont)
{
    // A family or size is written only when the format sets it and it resolves, through the
    // richtext helpers, to something other than the default font's. Setting the body's own value
    // writes nothing.
    if (format.hasProperty(QTextFormat::FontFamilies) || format.hasProperty(QTextFormat::FontFamily)) {
        const QString family = richtext::fontFamilyOf(format, defaultFont);
        if (family != defaultFont.family())
            appendFamily(out, family);
    }
    if (format.hasProperty(QTextFormat::FontPointSize) || format.hasProperty(QTextFormat::FontPixelSize) ||
        format.hasProperty(QTextFormat::FontSizeAdjustment)) {
        const qreal points = richtext::fontPointSizeOf(format, defaultFont);
        if (points != richtext::fontPointSizeOf(defaultFont))
            appendLength(out, QLatin1StringView("font-size"), points, QLatin1StringView("pt"));
    }
    if (format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() != defaultFont.weight())
        appendLength(out, QLatin1StringView("font-weight"), format.fontWeight(), {});
    if (format.hasProperty(QTextFormat::FontItalic) && format.fontItalic() != defaultFont.italic())
        appendDeclaration(out, QLatin1StringView("font-style"), format.fontItalic() ? u"italic" : u"normal");
    appendTextDecoration(out, format, defaultFont);
    if (hasBrush(format, QTextFormat::ForegroundBrush)) {
        out += QLatin1StringView("color:");
        appendColor(out, format.foreground().color());
        out += u';';
    }
    if (hasBrush(format, QTextFormat::BackgroundBrush)) {
        out += QLatin1StringView("background-color:");
        appendColor(out, format.background().color());
        out += u';';
    }
    // Only superscript and subscript are written; other vertical alignments give no declaration.
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        appendDeclaration(out, QLatin1StringView("vertical-align"), u"super");
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        appendDeclaration(out, QLatin1StringView("vertical-align"), u"sub");
}

void appendBlockStyle(QString &out, const QTextBlockFormat &format, qreal indentWidth)
{
    if (format.hasProperty(QTextFormat::BlockAlignment)) {
        const QLatin1StringView alignment = alignmentName(format.alignment());
        if (!alignment.isEmpty())
            appendDeclaration(out, QLatin1StringView("text-align"), alignment);
    }
    // Each length is written only when it is non-zero. margin-left also adds the indent levels: a
    // left margin of 10 with indent 2 and indentWidth 40 gives 10 + 2 × 40 = 90px.
    if (const qreal top = format.topMargin())
        appendLength(out, QLatin1StringView("margin-top"), top, QLatin1StringView("px"));
    if (const qreal bottom = format.bottomMargin())
        appendLength(out, QLatin1StringView("margin-bottom"), bottom, QLatin1StringView("px"));
    if (const qreal left = format.leftMargin() + format.indent() * indentWidth)
        appendLength(out, QLatin1StringView("margin-left"), left, QLatin1StringView("px"));
    if (const qreal right = format.rightMargin())
        appendLength(out, QLatin1StringView("margin-right"), right, QLatin1StringView("px"));
    if (const qreal indent = format.textIndent())
        appendLength(out, QLatin1StringView("text-indent"), indent, QLatin1StringView("px"));
    if (hasBrush(format, QTextFormat::BackgroundBrush)) {
        out += QLatin1StringView("background-color:");
        appendColor(out, format.background().color());
        out += u';';
    }
}

} // namespace bw::html
