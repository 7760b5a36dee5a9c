#pragma once

#include <QString>

namespace bw {

// True when a new file "chk.tmp" can be created in `folder` (and is removed again).
// A leftover "chk.tmp" makes the probe fail, as does a folder that does not exist.
bool isFolderWritable(const QString &folder);

struct DataFolderInputs
{
    QString programFolder;   // folder of the executable
    QString overrideFolder;  // BRANCHWISE_DATA_DIR, empty when unset
    QString xdgDataHome;     // XDG_DATA_HOME, empty when unset
    QString homeFolder;      // the user's home folder
    QString companyName;
    QString productName;
};

// The folder that holds settings.ini and the default document, ending with '/'.
// An override wins; else the program's folder when writable and not an installed
// prefix's bin folder; else the user's data folder (XDG_DATA_HOME or ~/.local/share) + company + product, created as needed.
QString chooseDataFolder(const DataFolderInputs &inputs);

// The inputs of this process: the executable's folder and the environment.
DataFolderInputs currentDataFolderInputs(const QString &programFolder);

} // namespace bw
