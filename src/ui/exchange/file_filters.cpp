/*
 * Holds the import filter strings and the export filter choice, all written as
 * "description|patterns" pairs, and converts that pair form into the filter syntax Qt's file
 * dialogs take.
 */
#include "ui/exchange/file_filters.h"

#include <QStringList>

namespace bw {

const QString kImportIntoEntryFilter = QStringLiteral(
    "Supported Files (*.txt;*.rtf;*.docx)|*.txt;*.rtf;*.docx|Text File (*.txt)|*.txt|"
    "Rich Text File (*.rtf)|*.rtf|Word 2007 File (*.docx)|*.docx|Any File (*.*)|*.*");
const QString kImportAsEntriesFilter = QStringLiteral(
    "Supported Files (*.txt;*.rtf;*.docx;*.htm*)|*.txt;*.rtf;*.docx;*.htm*|Text File (*.txt)|*.txt|"
    "Rich Text File (*.rtf)|*.rtf|Word 2007 File (*.docx)|*.docx|HTML File (*.htm*)|*.htm*|"
    "Any File (*.*)|*.*");

QString exportFilterFor(const QString &formatWord)
{
    if (formatWord == QLatin1String("rtf"))
        return QStringLiteral("Rich Text File (*.rtf)|*.rtf");
    if (formatWord == QLatin1String("docx"))
        return QStringLiteral("Word 2007 File (*.docx)|*.docx");
    if (formatWord == QLatin1String("html"))
        return QStringLiteral("HTML File (*.html)|*.html");
    // Any word other than "rtf", "docx" or "html" gets the text filter.
    return QStringLiteral("Text File (*.txt)|*.txt");
}

QString qtFileFilter(const QString &pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are read two at a time, so a trailing description without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        // The description's own parenthesised list is removed because the patterns are rebuilt
        // from the second part. For example, "Supported Files (*.txt;*.rtf;*.docx)" becomes
        // "Supported Files (*.txt *.rtf *.docx)".
        if (open > 0 && description.endsWith(QLatin1Char(')')))
            description = description.left(open).trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &pattern : patterns) {
            // "*.*" becomes "*" so that Any File also matches names without a dot.
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        filters << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    // Qt separates dialog filters with ";;".
    return filters.join(QStringLiteral(";;"));
}

} // namespace bw
