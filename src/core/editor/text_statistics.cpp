/*
 * Counts words and non-space characters in one pass over the UTF-16 units, where a run of units
 * that are not white space makes one word, and turns the counts into the status bar's panel texts
 * with digit grouping forced on.
 */
#include "core/editor/text_statistics.h"

#include <QChar>

namespace bw {
namespace {

bool isWhiteSpace(char16_t unit)
{
    // ASCII and Latin-1 white space is answered directly, and every other unit up to U+00FF is a
    // word character without a category lookup.
    if ((unit >= 0x09 && unit <= 0x0D) || unit == 0x20 || unit == 0x85 || unit == 0xA0)
        return true;
    if (unit <= 0xFF)
        return false;
    switch (QChar::category(char32_t(unit))) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

TextStatistics countTextStatistics(QStringView text)
{
    TextStatistics stats;
    bool inWord = false;
    for (const QChar c : text) {
        if (isWhiteSpace(c.unicode())) {
            inWord = false;
            continue;
        }
        ++stats.charsNoSpaces;
        if (!inWord) {
            ++stats.words;
            inWord = true;
        }
    }
    return stats;
}

QString formatCount(qint64 value, const QLocale &locale)
{
    QLocale grouping = locale;
    // Clearing OmitGroupSeparator makes the grouping appear even when the given locale was set to
    // leave it out.
    grouping.setNumberOptions(grouping.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouping.toString(value);
}

QString wordsPanelText(const TextStatistics &stats, const QLocale &locale)
{
    return QStringLiteral("Words: ") + formatCount(stats.words, locale);
}

QString charsPanelText(const TextStatistics &stats, const QLocale &locale)
{
    const QString number = formatCount(stats.charsNoSpaces, locale);
    return stats.charsNoSpaces >= 1000000 ? number : QStringLiteral("Chars: ") + number;
}

} // namespace bw
