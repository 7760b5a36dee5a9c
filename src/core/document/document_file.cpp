/*
 * Loads and saves outline documents. A load opens the file and hands it to readBwn in one layout;
 * loadDocumentAnyLayout tries the current layout and then the legacy one on the same outline. A
 * save passes writeBwn to writeFile as the producer, so the document is written through a
 * temporary file. makeUniqueFileName finds a free name beside an existing file.
 */
#include "core/document/document_file.h"

#include "core/document/atomic_file.h"
#include "core/document/bwn_writer.h"
#include "core/document/outline.h"

#include <QFile>
#include <QFileInfo>

namespace bw {
namespace {

BwnReadResult loadLayout(const QString &path, BwnLayout layout, Outline &outline,
                         int ansiCodePage)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        BwnReadResult failed;
        failed.errorString = file.errorString();
        return failed;
    }
    return readBwn(file, layout, outline, ansiCodePage);
}

} // namespace

BwnReadResult loadDocument(const QString &path, Outline &outline, int ansiCodePage)
{
    return loadLayout(path, BwnLayout::Current, outline, ansiCodePage);
}

BwnReadResult loadLegacyDocument(const QString &path, Outline &outline, int ansiCodePage)
{
    return loadLayout(path, BwnLayout::Legacy, outline, ansiCodePage);
}

DocumentLoadResult loadDocumentAnyLayout(const QString &path, Outline &outline,
                                         int ansiCodePage)
{
    DocumentLoadResult result;
    const BwnReadResult current = loadDocument(path, outline, ansiCodePage);
    if (current.ok) {
        result.ok = true;
        return result;
    }
    // The outline may still hold records from the failed current read; per readBwn's contract,
    // this read replaces them.
    const BwnReadResult legacy = loadLegacyDocument(path, outline, ansiCodePage);
    if (legacy.ok) {
        result.ok = true;
        result.layout = BwnLayout::Legacy;
        return result;
    }
    result.currentErrorString = current.errorString;
    // Both readers give the same reason when the file cannot be opened; that reason is then
    // reported only once.
    result.errorString = current.errorString == legacy.errorString
                             ? current.errorString
                             : QStringLiteral("%1 (read as the legacy layout: %2)")
                                   .arg(current.errorString, legacy.errorString);
    return result;
}

bool saveDocumentFile(const Outline &outline, const QString &path, QString *errorString)
{
    return saveDocument(outline, path, errorString) == AtomicWriteResult::Written;
}

AtomicWriteResult saveDocument(const Outline &outline, const QString &path, QString *errorString)
{
    // When writeBwn returns false on a write error, writeFile abandons the temporary file and
    // reports WriteFailed.
    return writeFile(path, [&](QIODevice &out) { return writeBwn(outline, out); }, errorString);
}

QString makeUniqueFileName(const QString &path)
{
    if (!QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    const QString folder = info.path() + QLatin1Char('/');
    const QString name = info.completeBaseName();
    // Only the last extension is split off, and completeBaseName keeps any earlier dots.
    // "notes.bwn.corrupt" therefore becomes "notes.bwn (2).corrupt".
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // The loop has no upper limit; it returns the first candidate that does not exist.
    for (qint64 n = 2;; ++n) {
        const QString candidate = folder + name + QStringLiteral(" (%1)").arg(n) + suffix;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

} // namespace bw
