/*
 * Turns a list format and an item's number into the marker text drawn before a list item, and maps
 * a bullet character read from other documents back to a list style. Bullet styles give one fixed
 * character. Numbered styles build a numeral (decimal, letters or Roman) and wrap it in the
 * format's prefix and suffix.
 */
#include "core/richtext/list_marker.h"

#include <array>

namespace bw::richtext {
namespace {

QString alphabetic(int number, char16_t first)
{
    // Bijective base 26, as lists count past z: y, z, aa, ab ...
    QString letters;
    // Each pass takes the last letter from (n - 1) % 26 and moves on with (n - 1) / 26. For 28: 27
    // % 26 gives "b" and n becomes 1, then 0 gives "a", so "ab". For 26 the result is "z". Zero or
    // a negative number gives an empty string.
    for (int n = number; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(char16_t(first + (n - 1) % 26)));
    return letters;
}

QString roman(int number, bool upper)
{
    // Beyond what Roman numerals write without bars, the editor shows a question mark.
    if (number <= 0 || number >= 5000)
        return QStringLiteral("?");
    struct Step
    {
        int value;
        const char *digits;
    };
    // Greedy subtraction from the largest step down. The paired steps (900, 400, 90, 40, 9, 4)
    // make fours and nines come out subtractive, so 1994 gives m, cm, xc, iv = "mcmxciv". Because
    // the upper limit is 4999, at most four "m" lead.
    static constexpr std::array<Step, 13> kSteps = {{{1000, "m"},
                                                     {900, "cm"},
                                                     {500, "d"},
                                                     {400, "cd"},
                                                     {100, "c"},
                                                     {90, "xc"},
                                                     {50, "l"},
                                                     {40, "xl"},
                                                     {10, "x"},
                                                     {9, "ix"},
                                                     {5, "v"},
                                                     {4, "iv"},
                                                     {1, "i"}}};
    QString digits;
    int rest = number;
    for (const Step &step : kSteps) {
        for (; rest >= step.value; rest -= step.value)
            digits += QLatin1String(step.digits);
    }
    return upper ? digits.toUpper() : digits;
}

} // namespace

QString listMarker(const QTextListFormat &format, int number)
{
    QString numeral;
    switch (format.style()) {
    case QTextListFormat::ListDisc:
        return QStringLiteral("\u2022");
    case QTextListFormat::ListCircle:
        return QStringLiteral("\u25E6");
    case QTextListFormat::ListSquare:
        return QStringLiteral("\u25AA");
    case QTextListFormat::ListDecimal:
        numeral = QString::number(number);
        break;
    case QTextListFormat::ListLowerAlpha:
        numeral = alphabetic(number, u'a');
        break;
    case QTextListFormat::ListUpperAlpha:
        numeral = alphabetic(number, u'A');
        break;
    case QTextListFormat::ListLowerRoman:
        numeral = roman(number, false);
        break;
    case QTextListFormat::ListUpperRoman:
        numeral = roman(number, true);
        break;
    default:
        return {};
    }
    // Only an unset suffix falls back to "."; a suffix set to an empty string gives a numeral with
    // nothing after it.
    const QString suffix = format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix()
                                                                             : QStringLiteral(".");
    return format.numberPrefix() + numeral + suffix;
}

QTextListFormat::Style bulletStyleOf(QChar bullet)
{
    switch (bullet.unicode()) {
    case 0x25E6: // white bullet
    case u'o':
    case 0x25CB:
        return QTextListFormat::ListCircle;
    case 0x25AA: // small black square
    case 0x25A0:
    case 0x00A7:
    case 0xF0A7:
        return QTextListFormat::ListSquare;
    default:
        // Any character not named above, letters and digits included, counts as a disc.
        return QTextListFormat::ListDisc;
    }
}

} // namespace bw::richtext
