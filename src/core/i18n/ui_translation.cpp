/*
 * Chooses the dialog language at start-up and answers lookups in it. initLanguage lists the
 * folder's files and takes either the given file name or the one the language list names for the
 * user's identifier. loadLanguageFile then fills the name, path and lines only when reading
 * succeeds. A process-wide LanguageState is replaced whole by the parameterless initLanguage and
 * read by currentLanguage and the one-argument translate.
 */
#include "core/i18n/ui_translation.h"

#include "core/i18n/language_codes.h"
#include "core/i18n/language_file.h"
#include "core/i18n/languages_folder.h"
#include "core/i18n/text_lines.h"
#include "core/i18n/windows_language_ids.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace bw {
namespace {

// The file "LanguageCodes.csv" lists for the user, in the letter case of the file on
// disk; empty when there is none.
QString detectLanguageFile(const LanguageState &state, const std::optional<quint16> &userLanguageId)
{
    const QString listPath = QDir(state.LanguagesFolder).filePath(kLanguageCodesFileName);
    // A missing identifier or a missing list file ends detection before anything is read.
    if (!userLanguageId || !QFileInfo(listPath).isFile())
        return QString();
    const QStringList lines = readLanguageCodesLines(listPath).value_or(QStringList());
    const std::optional<QString> wanted = languageFileForId(lines, *userLanguageId);
    if (!wanted)
        return QString();
    // Comparing lower-cased names lets "german.lang.txt" in the list find "German.lang.txt" on
    // disk. Returning the name as it is on disk keeps the path right on case-sensitive file
    // systems.
    const QString wantedLower = wanted->toLower();
    for (const QString &name : state.AvailableLanguageFiles) {
        if (name.toLower() == wantedLower)
            return name;
    }
    return QString();
}

void loadLanguageFile(LanguageState &state, const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    // A name given by the caller is not checked against AvailableLanguageFiles; only its existence
    // as a file is checked.
    const QString path = state.LanguagesFolder + QLatin1Char('/') + fileName;
    if (!QFileInfo(path).isFile())
        return;
    std::optional<QStringList> lines = readLanguageFileLines(path);
    if (!lines)
        return; // unreadable: English, like a missing file
    // The fields are set only after a successful read, so every early return leaves
    // LanguageFilePath empty and keeps English in use.
    state.LanguageName = languageNameOf(fileName);
    state.LanguageFilePath = path;
    state.LanguageLines = std::move(*lines);
}

LanguageState &processLanguage()
{
    // Constructed on first use; until initLanguage runs, the path is empty and translate returns
    // its text unchanged.
    static LanguageState state;
    return state;
}

} // namespace

LanguageEnvironment currentLanguageEnvironment(const QString &programFolder)
{
    LanguageEnvironment environment;
    environment.languagesFolder = findLanguagesFolder(languagesFolderCandidates(programFolder));
    environment.userLanguageId = userInterfaceLanguageId();
    return environment;
}

LanguageState initLanguage(const LanguageEnvironment &environment, const QString &fileName)
{
    LanguageState state;
    state.LanguagesFolder = environment.languagesFolder;
    // Without a folder, the state keeps the folder path but has no file list and no language.
    if (!QFileInfo(state.LanguagesFolder).isDir())
        return state;
    state.AvailableLanguageFiles = listLanguageFiles(state.LanguagesFolder);

    QString chosen = trimBlanksAndControls(fileName);
    if (chosen.isEmpty())
        chosen = detectLanguageFile(state, environment.userLanguageId);
    loadLanguageFile(state, chosen);
    return state;
}

QString translate(const LanguageState &state, const QString &text)
{
    if (state.LanguageFilePath.isEmpty())
        return text;
    const std::optional<QString> value = findTranslationValue(text, state.LanguageLines);
    // A found but empty value falls back to the English text, as a missing line does.
    return value && !value->isEmpty() ? *value : text;
}

void initLanguage(const QString &fileName)
{
    // The assignment replaces the whole state, so a second call would also re-read the folder and
    // the file.
    processLanguage() =
        initLanguage(currentLanguageEnvironment(QCoreApplication::applicationDirPath()), fileName);
}

const LanguageState &currentLanguage()
{
    return processLanguage();
}

QString translate(const QString &text)
{
    return translate(processLanguage(), text);
}

} // namespace bw
