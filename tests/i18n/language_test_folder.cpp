/*
 * Builds a throw-away program folder inside a temporary directory and starts the language
 * subsystem over its Languages folder. The constructor makes the program folder; write creates
 * Languages on demand before each file, and init passes that path and an optional user language
 * identifier to initLanguage.
 */
#include "i18n/language_test_folder.h"

#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>

namespace bw::test {

LanguageTestFolder::LanguageTestFolder()
{
    QDir(root.path()).mkpath(QStringLiteral("program"));
}

QString LanguageTestFolder::programFolder() const
{
    return root.filePath(QStringLiteral("program"));
}

QString LanguageTestFolder::languagesFolder() const
{
    return programFolder() + QStringLiteral("/Languages");
}

void LanguageTestFolder::write(const QString &name, const QByteArray &bytes) const
{
    const QString path = QDir(languagesFolder()).filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Aborts the run instead of letting a test go on to read a file that was never written.
    if (!writeFileBytes(path, bytes))
        qFatal("cannot write the test file %s", qPrintable(path));
}

LanguageState LanguageTestFolder::init(std::optional<quint16> userLanguageId,
                                       const QString &fileName) const
{
    LanguageEnvironment environment;
    environment.languagesFolder = languagesFolder();
    environment.userLanguageId = userLanguageId;
    return initLanguage(environment, fileName);
}

} // namespace bw::test
