/*
 * Joins the locale's short date and long time with a single space.
 */
#include "core/editor/date_time_text.h"

namespace bw {

QString dateAndTimeText(const QDateTime &when, const QLocale &locale)
{
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(when.time(), QLocale::LongFormat);
}

} // namespace bw
