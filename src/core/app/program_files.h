#pragma once

#include <QString>

namespace bw {

// The files that travel with the program (license.txt, the Languages folder) lie beside
// the executable in a build tree or an unpacked copy, and under <prefix>/share/branchwise
// when installed. Both are found relative to the executable, so a moved prefix works.

// <programFolder>/../share/branchwise, whether or not it exists.
QString installedShareFolder(const QString &programFolder);

// True when the program runs from an installed prefix (its share folder exists). Such a
// program never keeps the user's data beside itself, even when it may write there.
bool runsFromInstalledPrefix(const QString &programFolder);

// The path of a file that travels with the program: beside the executable first, then
// in the installed share folder. Empty when neither has it.
QString findProgramFile(const QString &programFolder, const QString &fileName);

} // namespace bw
