/*
 * Locates the files that ship with the program relative to the executable's folder. The share
 * folder is derived by path arithmetic alone. Its existence decides whether the program counts as
 * installed, and file lookups try the executable's own folder before it.
 */
#include "core/app/program_files.h"

#include <QDir>
#include <QFileInfo>

namespace bw {

QString installedShareFolder(const QString &programFolder)
{
    // cleanPath resolves the "..", so "/opt/bw/bin" gives "/opt/bw/share/branchwise".
    return QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral("../share/branchwise")));
}

bool runsFromInstalledPrefix(const QString &programFolder)
{
    return QFileInfo(installedShareFolder(programFolder)).isDir();
}

QString findProgramFile(const QString &programFolder, const QString &fileName)
{
    // The folder beside the executable is tried first, so its copy wins when both folders hold the
    // file.
    for (const QString &folder : {programFolder, installedShareFolder(programFolder)}) {
        const QString candidate = QDir(folder).filePath(fileName);
        if (QFileInfo(candidate).isFile())
            return QDir::cleanPath(candidate);
    }
    return {};
}

} // namespace bw
