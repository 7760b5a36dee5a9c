#pragma once

#include <QString>
#include <QStringList>

namespace bw::test {

// LibreOffice as the interop tests use it: one headless run converts many files, with a
// profile of its own in `workFolder` so that a running LibreOffice or a user's settings
// cannot interfere; the results land in `workFolder`/out.

// The soffice program, or an empty string when LibreOffice is not installed.
QString findLibreOffice();

// False when LibreOffice could not be started or did not finish in time (`errors` says
// which); true otherwise, with its standard error in `errors`. LibreOffice exits with 0
// whatever happened: the converted files are the evidence.
bool convertWithLibreOffice(const QString &soffice, const QString &workFolder, const QString &format,
                            const QStringList &files, QString &errors);

// The text of `name` + `extension` in the output folder; empty when it was not made.
QString convertedText(const QString &workFolder, const QString &name, const QString &extension);

// Words in order, list markers and table layout aside: LibreOffice's text export shows
// markers and puts cells on lines of their own.
QStringList libreOfficeWords(const QString &text);

} // namespace bw::test
