/*
 * Finds the Languages folder and lists its language files. languagesFolderCandidates builds the
 * ordered paths, findLanguagesFolder takes the first that is a directory, and listLanguageFiles
 * returns the matching names in a fixed order.
 */
#include "core/i18n/languages_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace bw {
namespace {

const QString kFolderName = QStringLiteral("Languages");
const QString kInstalledFolder = QStringLiteral("branchwise/Languages");

} // namespace

QStringList languagesFolderCandidates(const QString &programFolder)
{
    const QDir program(programFolder);
    QStringList candidates{
        QDir::cleanPath(program.filePath(kFolderName)),
        QDir::cleanPath(program.filePath(QStringLiteral("../share/") + kInstalledFolder))};
    for (const QString &dataFolder :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString candidate = QDir::cleanPath(QDir(dataFolder).filePath(kInstalledFolder));
        // A data folder whose cleaned path is already listed is skipped, so the order of first
        // appearance is kept.
        if (!candidates.contains(candidate))
            candidates.append(candidate);
    }
    return candidates;
}

QString findLanguagesFolder(const QStringList &candidates)
{
    for (const QString &candidate : candidates) {
        if (QFileInfo(candidate).isDir())
            return candidate;
    }
    // With an empty candidate list this is an empty string.
    return candidates.value(0);
}

QStringList listLanguageFiles(const QString &folder)
{
    // Hidden files count too: the Windows listing this mirrors shows them.
    const QDir dir(folder, QStringLiteral("*lang.txt"), QDir::NoSort, QDir::Files | QDir::Hidden);
    QStringList names = dir.entryList();
    // For example, "german.lang.txt" and "German.lang.txt" fold equal, and the exact comparison
    // then puts "German.lang.txt" first because 'G' sorts before 'g'.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

} // namespace bw
