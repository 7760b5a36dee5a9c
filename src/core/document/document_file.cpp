#include "document/document_file.h"

#include "document/atomic_file.h"
#include "document/bwn_writer.h"
#include "document/outline.h"

#include <QFile>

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
    const BwnReadResult legacy = loadLegacyDocument(path, outline, ansiCodePage);
    if (legacy.ok) {
        result.ok = true;
        result.layout = BwnLayout::Legacy;
        return result;
    }
    result.errorString = current.errorString == legacy.errorString
                             ? current.errorString
                             : QStringLiteral("%1 (read as the legacy layout: %2)")
                                   .arg(current.errorString, legacy.errorString);
    return result;
}

bool saveDocumentFile(const Outline &outline, const QString &path, QString *errorString)
{
    return writeFileAtomically(
        path, [&](QIODevice &out) { return writeBwn(outline, out); }, errorString);
}

} // namespace bw
