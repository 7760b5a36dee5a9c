#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace bw {

// The date and time as "Date and Time" inserts them: the short date, a space and the
// long time, in the user's regional formats.
QString dateAndTimeText(const QDateTime &when, const QLocale &locale = QLocale());

} // namespace bw
