#pragma once

#include <QHash>
#include <QString>

#include <memory>

class QFile;

namespace bw {

// File names made from entry titles for an export into a folder. A title becomes a
// name inside that folder and never reaches outside it: '/' and NUL become '_', a title
// that is empty, "." or ".." becomes "Untitled", and the name is cut to what the file
// system allows, never inside a character.
QString fileNameStem(const QString &title);

// The name "<stem>.<extension>", or "<stem> (n).<extension>" for n >= 2, with the stem
// cut so that the whole name takes at most `maxNameBytes` bytes on disk.
QString exportFileName(const QString &stem, const QString &extension, int n, int maxNameBytes);

// Creates the files of one export into a folder, each under a name that no file had:
// "Ideas.rtf", then "Ideas (2).rtf", "Ideas (3).rtf" and so on. A name is claimed by
// creating the file exclusively, so no existing file is ever replaced, even one that
// another program creates while the export runs.
class UniqueFileCreator
{
public:
    explicit UniqueFileCreator(QString folder);
    ~UniqueFileCreator();

    // The new, empty file open for writing, or null with `errorString` set (the system's
    // reason) and `failedPath` naming the file that could not be made.
    std::unique_ptr<QFile> create(const QString &title, const QString &extension,
                                  QString *errorString, QString *failedPath = nullptr);

private:
    QString folder;
    int maxNameBytes;
    // The last number used for each name in this export: a second "Ideas" goes on from
    // there instead of trying every taken name again.
    QHash<QString, int> lastNumber;
};

} // namespace bw
