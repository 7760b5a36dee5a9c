/*
 * Splits an entry's content text into lines and joins lines back with a CR LF after each one.
 * canonicalContentText first checks whether the text already has that joined form and returns it
 * unchanged if so. Otherwise it rebuilds the text by the same line splitting that
 * splitContentLines uses.
 */
#include "core/document/content_lines.h"

namespace bw {
namespace {

// True only when every CR is followed by an LF, no LF stands alone, and the text is empty or ends
// in CR LF. So "a\r\n" and "\r\n\r\n" pass, while "a" and "a\r\nb" fail.
bool isCanonical(QStringView text)
{
    const qsizetype size = text.size();
    const QChar *data = text.data();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c == u'\r') {
            if (i + 1 >= size || data[i + 1] != u'\n')
                return false;
            ++i;
        } else if (c == u'\n') {
            return false; // a lone LF
        }
    }
    return size == 0 || (size >= 2 && data[size - 2] == u'\r' && data[size - 1] == u'\n');
}

// Calls `line(start, length)` for each line of `text` by the splitting rules.
template <typename LineFn>
void forEachLine(QStringView text, LineFn line)
{
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        line(start, i - start);
        // A CR LF pair is one break, but each lone CR or LF is its own break: "a\r\rb" gives "a",
        // "", "b".
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Trailing text with no break after it becomes the last line; a final break adds no empty
    // line.
    if (start < size)
        line(start, size - start);
}

} // namespace

QStringList splitContentLines(QStringView text)
{
    QStringList lines;
    forEachLine(text, [&](qsizetype start, qsizetype length) {
        lines.append(text.mid(start, length).toString());
    });
    return lines;
}

QString joinContentLines(const QStringList &lines)
{
    qsizetype total = 0;
    for (const QString &line : lines)
        total += line.size() + 2;
    QString text;
    text.reserve(total);
    for (const QString &line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

QString canonicalContentText(QString text)
{
    if (isCanonical(text))
        return text;
    QString result;
    // The extra 2 covers the final CR LF that non-canonical input may lack.
    result.reserve(text.size() + 2);
    const QStringView view(text);
    forEachLine(view, [&](qsizetype start, qsizetype length) {
        result += view.mid(start, length);
        result += QStringLiteral("\r\n");
    });
    return result;
}

} // namespace bw
