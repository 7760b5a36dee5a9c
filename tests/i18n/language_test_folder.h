#pragma once

#include "core/i18n/ui_translation.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace bw::test {

// A throw-away program folder with a "Languages" folder beside the executable, and the
// start-up of the language subsystem over it.
class LanguageTestFolder
{
public:
    LanguageTestFolder();

    QString programFolder() const;
    QString languagesFolder() const;

    // Writes a file into the Languages folder (creating the folder), bytes unchanged.
    void write(const QString &name, const QByteArray &bytes) const;
    void writeUtf8(const QString &name, const QString &text) const { write(name, text.toUtf8()); }

    LanguageState init(std::optional<quint16> userLanguageId,
                       const QString &fileName = QString()) const;

private:
    QTemporaryDir root;
};

} // namespace bw::test
