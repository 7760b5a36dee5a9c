#pragma once

#include "core/document/atomic_file.h"
#include "core/document/bwn_reader.h"

#include <QString>

namespace bw {

class Outline;

struct DocumentLoadResult
{
    bool ok = false;
    BwnLayout layout = BwnLayout::Current; // the layout that was read, when ok
    QString errorString;                    // the reasons of both readers, when not ok
    // The current-layout reader's reason alone, when not ok: the legacy layout is only
    // the fallback, so its reason would mislead about a damaged current document.
    QString currentErrorString;
};

// Reads one layout from the file at `path`. A file that cannot be opened fails
// before the outline is touched.
BwnReadResult loadDocument(const QString &path, Outline &outline, int ansiCodePage);
BwnReadResult loadLegacyDocument(const QString &path, Outline &outline, int ansiCodePage);

// Reads the file in the current layout and, when that fails, in the legacy layout.
// The file carries no signature: whichever reader accepts it decides the layout.
DocumentLoadResult loadDocumentAnyLayout(const QString &path, Outline &outline,
                                         int ansiCodePage);

// Writes the outline in the current layout crash-safely: the previous file stays whole
// until the new one is complete on disk, and keeps its permissions.
bool saveDocumentFile(const Outline &outline, const QString &path, QString *errorString = nullptr);
// The same, telling a file that could not be created from a write that failed.
AtomicWriteResult saveDocument(const Outline &outline, const QString &path,
                               QString *errorString = nullptr);

// `path` itself when nothing exists there; otherwise the first free
// folder/name (n).extension for n = 2, 3, ... ("notes.bwn (2).corrupt").
QString makeUniqueFileName(const QString &path);

} // namespace bw
