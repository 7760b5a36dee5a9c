#include "core/spelling/dictionary_caption.h"

#include <QLocale>

namespace bw {

QString dictionaryCaption(const QString &languageTag)
{
    const QLocale locale(languageTag);
    if (locale.language() == QLocale::C)
        return languageTag;
    QString caption = QLocale::languageToString(locale.language());
    // The territory only when the tag names one: "fr" would otherwise read "French (France)".
    const bool namesTerritory = languageTag.contains(QLatin1Char('_')) || languageTag.contains(QLatin1Char('-'));
    if (namesTerritory && locale.territory() != QLocale::AnyTerritory)
        caption += QStringLiteral(" (") + QLocale::territoryToString(locale.territory()) + QLatin1Char(')');
    return caption;
}

} // namespace bw
