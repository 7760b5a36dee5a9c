/*
 * Parses and describes the update check's exchange. answerLines splits the server's answer,
 * ExtractTag pulls a tagged value out of one line, and isNumericVersion vets the version. The
 * other two functions build the os and locale fields sent with the request.
 */
#include "core/maker/update_answer.h"

#include <QRegularExpression>
#include <QSysInfo>

namespace bw {

QString ExtractTag(const QString &line, const QString &tag)
{
    const QString name = tag.toLower();
    const QString open = QLatin1Char('<') + name + QLatin1Char('>');
    const QString close = QStringLiteral("</") + name + QLatin1Char('>');
    // The length check keeps the open and close tags from overlapping: "<url>" alone is shorter
    // than "<url></url>", so it gives empty.
    if (line.size() < open.size() + close.size() || !line.startsWith(open) || !line.endsWith(close))
        return {};
    return line.mid(open.size(), line.size() - open.size() - close.size());
}

QStringList answerLines(const QString &answer)
{
    // CR LF is tried first, so it counts as one break rather than two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = answer.split(lineBreak);
    // A final line break ends the last line; it does not begin another.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString GetLocaleName(const QLocale &locale)
{
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return QStringLiteral("xx");
    QString name = locale.name();
    // "en_US" becomes "en-US".
    name.replace(QLatin1Char('_'), QLatin1Char('-'));
    return name;
}

QString operatingSystemDescription()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() +
           QLatin1Char(' ') + QSysInfo::kernelVersion() + QLatin1Char(')');
}

bool isNumericVersion(const QString &version)
{
    QString digits = version;
    digits.remove(QLatin1Char('.'));
    if (digits.isEmpty())
        return false;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace bw
