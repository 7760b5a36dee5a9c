/*
 * Reads a HYPERLINK field instruction as quoted or space-separated arguments. A two-character
 * backslash switch decides what the next argument is: \l gives a place, \o or \t give a value that
 * is skipped, and any other switch gives a plain argument.
 */
#include "core/richtext/field_instruction.h"

namespace bw::richtext {

QString hyperlinkTarget(const QString &instruction)
{
    QStringView rest = QStringView(instruction).trimmed();
    if (!rest.startsWith(u"HYPERLINK", Qt::CaseInsensitive))
        return {};
    // 9 is the length of "HYPERLINK".
    rest = rest.mid(9);
    QString url;
    QString place;
    bool nextIsPlace = false;
    bool nextIsSkipped = false;
    while (true) {
        rest = rest.trimmed();
        if (rest.isEmpty())
            break;
        QString argument;
        if (rest.front() == u'"') {
            const qsizetype end = rest.indexOf(u'"', 1);
            // An unclosed quote takes the rest of the instruction as its argument.
            argument = rest.mid(1, end < 0 ? -1 : end - 1).toString();
            rest = end < 0 ? QStringView() : rest.mid(end + 1);
        } else {
            qsizetype end = 0;
            while (end < rest.size() && !rest.at(end).isSpace())
                ++end;
            argument = rest.left(end).toString();
            rest = rest.mid(end);
            if (argument.startsWith(u'\\') && argument.size() == 2) {
                const QChar option = argument.at(1).toLower();
                nextIsPlace = option == u'l';
                nextIsSkipped = option == u'o' || option == u't';
                continue;
            }
        }
        if (nextIsPlace)
            place = argument;
        else if (!nextIsSkipped && url.isEmpty())
            url = argument;
        // A switch governs only the single argument that follows it.
        nextIsPlace = nextIsSkipped = false;
    }
    if (!place.isEmpty())
        return url + u'#' + place;
    return url;
}

} // namespace bw::richtext
