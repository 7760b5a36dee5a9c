#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

namespace bw {

struct TextStatistics
{
    qint32 words = 0;
    qint32 charsNoSpaces = 0;
};

// Counts words and non-space characters one UTF-16 code unit at a time. White space is
// U+0009 to U+000D, U+0020, U+0085, U+00A0, and above U+00FF the separators (Zs, Zl,
// Zp); everything else, punctuation and digits and each half of a surrogate pair, is a
// word character.
TextStatistics countTextStatistics(QStringView text);

// The number with the locale's digit grouping and no decimals ("1,234,567").
QString formatCount(qint64 value, const QLocale &locale = QLocale());

// The texts of the word and character panels of the status bar: "Words: N", and
// "Chars: N" below a million, the grouped number alone from a million on.
QString wordsPanelText(const TextStatistics &stats, const QLocale &locale = QLocale());
QString charsPanelText(const TextStatistics &stats, const QLocale &locale = QLocale());

} // namespace bw
