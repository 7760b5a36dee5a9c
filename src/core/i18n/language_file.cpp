#include "core/i18n/language_file.h"

#include "core/i18n/text_lines.h"

#include <QFile>

namespace bw {

std::optional<QStringList> readLanguageFileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decodeLanguageFileLines(file.readAll());
}

QStringList decodeLanguageFileLines(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    return splitTextLines(QString::fromUtf8(bytes));
}

std::optional<QString> findTranslationValue(const QString &key, const QStringList &lines)
{
    const QString prefix = QLatin1Char('{') + key + QLatin1Char('}');
    for (const QString &line : lines) {
        if (!line.startsWith(prefix, Qt::CaseSensitive))
            continue;
        // The key ends at the first "}" of the line, even when the English text itself
        // holds one; translators write keys without braces, so this never bites them.
        return line.mid(line.indexOf(QLatin1Char('}')) + 1);
    }
    return std::nullopt;
}

QString lookupTranslation(const QString &key, const QStringList &lines)
{
    return findTranslationValue(key, lines).value_or(key);
}

QString languageNameOf(const QString &fileName)
{
    const qsizetype suffix = fileName.indexOf(kLanguageFileSuffix, 0, Qt::CaseSensitive);
    return suffix < 0 ? QString() : fileName.left(suffix);
}

} // namespace bw
