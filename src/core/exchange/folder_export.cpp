#include "core/exchange/folder_export.h"

#include "core/document/outline.h"
#include "core/exchange/entry_export.h"
#include "core/exchange/export_file_name.h"

#include <QFile>
#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <deque>
#include <vector>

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

// What the export needs of one entry, copied when the export starts (the copies share
// the outline's text): the progress callback lets events through, and the files must
// be of the outline as it was when the export was asked for.
struct EntryText
{
    QString title;
    QString content;
};

std::vector<EntryText> entryTexts(const Outline &outline)
{
    std::vector<EntryText> texts;
    texts.reserve(size_t(outline.count()));
    for (int i = 0; i < outline.count(); ++i) {
        const Entry &entry = *outline.entryAt(i);
        texts.push_back({entry.title(), entry.contentText()});
    }
    return texts;
}

// Entries made in one task on a worker. Handing a task to the pool and waiting for it
// costs some tens of microseconds: about a tenth of a DOCX or HTML file, as much as a
// TXT file's whole work, which therefore goes in larger bundles. RTF is the stored text
// as it is, and is made in turn.
size_t entriesPerTask(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Docx:
    case ExportFormat::Html:
        return 2;
    case ExportFormat::Txt:
        return 32;
    case ExportFormat::Rtf:
        break;
    }
    return 0;
}

// The bytes of each entry's file, in outline order, made on the pool's threads a few
// tasks ahead of the one being written, while the files are named and written one by one
// in order on the calling thread (a name depends on the files before it).
class FileBytes
{
public:
    FileBytes(const std::vector<EntryText> &entries, ExportFormat format, const QFont &defaultFont)
        : entries(entries), format(format), defaultFont(defaultFont), perTask(entriesPerTask(format)),
          tasksAhead(2 * size_t(std::max(1, QThreadPool::globalInstance()->maxThreadCount())))
    {
    }

    FileBytes(const FileBytes &) = delete;
    FileBytes &operator=(const FileBytes &) = delete;

    // Tasks begun are finished before the export returns, cancelled or not.
    ~FileBytes()
    {
        for (QFuture<std::vector<QByteArray>> &task : pending)
            task.waitForFinished();
    }

    // The bytes of entry `index`; called for 0, 1, 2... in turn.
    QByteArray take(size_t index)
    {
        if (perTask == 0)
            return bytesOf(entries[index]);
        if (index % perTask == 0) {
            while (started < entries.size() && started < index + perTask * (tasksAhead + 1))
                startTask();
            current = pending.front().result();
            pending.pop_front();
        }
        return std::move(current[index % perTask]);
    }

private:
    QByteArray bytesOf(const EntryText &entry) const
    {
        return contentExportBytes(entry.title, entry.content, format, defaultFont);
    }

    void startTask()
    {
        const size_t first = started;
        const size_t end = std::min(entries.size(), first + perTask);
        started = end;
        pending.push_back(QtConcurrent::run([this, first, end] {
            std::vector<QByteArray> made;
            made.reserve(end - first);
            for (size_t i = first; i < end; ++i)
                made.push_back(bytesOf(entries[i]));
            return made;
        }));
    }

    const std::vector<EntryText> &entries;
    const ExportFormat format;
    const QFont defaultFont;
    const size_t perTask;    // 0: each made on the calling thread when asked
    const size_t tasksAhead; // begun beyond the one being written
    size_t started = 0;      // entries handed to tasks
    std::deque<QFuture<std::vector<QByteArray>>> pending;
    std::vector<QByteArray> current; // the bytes of the task being written
};

} // namespace

FolderExportResult exportToFolder(const Outline &outline, const QString &folder,
                                  ExportFormat format, const QFont &defaultFont,
                                  const FolderExportProgress &progress)
{
    FolderExportResult result;
    const std::vector<EntryText> entries = entryTexts(outline);
    result.total = int(entries.size());
    UniqueFileCreator files(folder);
    const QString extension = extensionOf(format);
    FileBytes made(entries, format, defaultFont);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (progress && !progress(int(i), result.total)) {
            result.cancelled = true;
            break;
        }
        const QByteArray bytes = made.take(i);
        const std::unique_ptr<QFile> file =
            files.create(entries[i].title, extension, &result.errorString, &result.failedPath);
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
