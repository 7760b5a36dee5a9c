#pragma once

#include "core/exchange/file_import.h"

#include <QObject>
#include <QString>

class QTextDocument;

namespace bw {

class Entry;
class TAppForm;

// Entry > Import... (a file's content replaces the selected entry's body) and
// File > Import... (each chosen file becomes a new entry titled after it).
class ImportCommands : public QObject
{
    Q_OBJECT
public:
    explicit ImportCommands(TAppForm &form);

    void connectCommands();

    void Import1Click();
    void Import2Click();

private:
    // Reads `path` the way `command` reads it into the body of `entry`, and shows it.
    // False, after telling the user why, when the file could not be read.
    bool importInto(Entry &entry, const QString &path, ImportCommand command);

    TAppForm &form;
    // The open dialog starts where it was last left.
    QString lastOpenPath;
};

} // namespace bw
