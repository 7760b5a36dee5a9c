/*
 * Splits text into lines and trims the edges of strings, for the readers of language files and the
 * language list.
 */
#include "core/i18n/text_lines.h"

namespace bw {

QStringList splitTextLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // Skipping the LF of a CR LF pair keeps it from ending a second, empty line: "a\r\nb"
        // gives "a" and "b", while "a\n\nb" gives "a", "" and "b".
        if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Empty text gives no lines at all.
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

QString trimBlanksAndControls(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Compares single UTF-16 code units, so only characters up to U+0020 are removed.
    while (first < last && text.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 0x20)
        --last;
    return text.mid(first, last - first);
}

} // namespace bw
