#pragma once

#include "core/exchange/export_format.h"

#include <QFont>
#include <QString>

#include <functional>

namespace bw {

class Outline;

struct FolderExportResult
{
    int written = 0;  // files written, all whole
    int total = 0;    // entries of the outline
    bool cancelled = false;
    QString failedPath;  // the file that could not be created or written
    QString errorString; // the system's reason; empty when nothing failed

    bool failed() const { return !errorString.isEmpty(); }
};

// Told before each entry is written (`done` entries so far); returning false cancels
// the export there.
using FolderExportProgress = std::function<bool(int done, int total)>;

// Export All: every entry of `outline` in display order into a file of its own in
// `folder` (see UniqueFileCreator for the names). RTF and plain text come from the
// stored bodies, DOCX and HTML from each stored body read into a document of its own
// with `defaultFont` as its normal text font. Stops at the first file that cannot be
// created or written; files written before stay, and a file that failed half-way is
// removed. The outline is not changed.
FolderExportResult exportToFolder(const Outline &outline, const QString &folder,
                                  ExportFormat format, const QFont &defaultFont,
                                  const FolderExportProgress &progress = {});

} // namespace bw
