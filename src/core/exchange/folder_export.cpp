#include "core/exchange/folder_export.h"

#include "core/document/outline.h"
#include "core/exchange/entry_export.h"
#include "core/exchange/export_file_name.h"

#include <QFile>

namespace bw {
namespace {

// Writes the whole of `bytes` to the new file and closes it; on failure the file, which
// this export created, is removed so no half file looks like a good one.
bool fillNewFile(QFile &file, const QByteArray &bytes, QString *errorString)
{
    const bool whole = file.write(bytes) == bytes.size() && file.flush();
    if (whole) {
        file.close();
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    *errorString = file.errorString();
    file.close();
    file.remove();
    return false;
}

} // namespace

FolderExportResult exportToFolder(const Outline &outline, const QString &folder,
                                  ExportFormat format, const QFont &defaultFont,
                                  const FolderExportProgress &progress)
{
    FolderExportResult result;
    result.total = outline.count();
    UniqueFileCreator files(folder);
    const QString extension = extensionOf(format);
    for (int i = 0; i < outline.count(); ++i) {
        if (progress && !progress(i, result.total)) {
            result.cancelled = true;
            break;
        }
        const Entry &entry = *outline.entryAt(i);
        const QByteArray bytes = entryExportBytes(entry, format, defaultFont);
        const std::unique_ptr<QFile> file = files.create(entry.title(), extension, &result.errorString, &result.failedPath);
        if (!file)
            return result;
        if (!fillNewFile(*file, bytes, &result.errorString)) {
            result.failedPath = file->fileName();
            return result;
        }
        ++result.written;
    }
    if (progress && !result.cancelled)
        progress(result.total, result.total);
    return result;
}

} // namespace bw
