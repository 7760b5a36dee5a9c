#pragma once

#include <QString>
#include <QStringList>

namespace bw {

// The folders where the "Languages" folder may lie, in the order they are tried: beside
// the executable (a build tree, or a copy unpacked anywhere), then the installed data
// folder: <prefix>/share/branchwise/Languages beside <prefix>/bin, then "branchwise/
// Languages" in the user's and the system's data folders (XDG_DATA_HOME, XDG_DATA_DIRS).
QStringList languagesFolderCandidates(const QString &programFolder);

// The first candidate that exists; else the one beside the executable, which does not
// exist either, so the program runs in English.
QString findLanguagesFolder(const QStringList &candidates);

// ListLanguageFiles: the names (without folder) of the files directly in `folder` whose
// name ends in "lang.txt", compared without regard to letter case. Windows lists a
// folder in name order; Linux file systems have no order of their own, so the names are
// sorted the same way (letter case ignored, ties broken by exact name) to make the first
// of two names differing only in letter case the same on every run.
QStringList listLanguageFiles(const QString &folder);

} // namespace bw
