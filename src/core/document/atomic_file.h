#pragma once

#include <QString>

#include <functional>

class QIODevice;

namespace bw {

// Writes `path` so that, whatever happens during the write (a crash, a full disk, an
// error from `produce`), the file on disk is either the previous one or the complete
// new one: the bytes go to a temporary file in the same folder, which is flushed to
// disk and then renamed over `path`, keeping the permissions of the file it replaces.
// `produce` writes the content and returns false to abandon the write.
enum class AtomicWriteResult {
    Written,
    CannotCreate, // nothing was written: the folder is missing, not writable, ...
    WriteFailed,  // the new content could not be written whole; the old file is intact
};

AtomicWriteResult writeFile(const QString &path, const std::function<bool(QIODevice &)> &produce,
                            QString *errorString = nullptr);

// The same, for callers that only need to know whether it worked.
bool writeFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &produce,
                         QString *errorString = nullptr);

// Copies `source` to `target` the same way: `target` is never half a copy.
bool copyFileAtomically(const QString &source, const QString &target,
                        QString *errorString = nullptr);

} // namespace bw
