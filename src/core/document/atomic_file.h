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

// The steps of such a write, in order. After Rename the new file is in place; a failed
// SyncFolder means only that the system could not promise the rename has reached the
// disk.
enum class WriteStep { Create, Write, Sync, Rename, SyncFolder };

// For tests that make a disk fail: asked before each step with the file being written;
// a non-zero answer is the errno that step fails with instead of being taken. Setting
// an empty function ends it. Not for production use: nothing else is asked.
using WriteFaultHook = std::function<int(WriteStep step, const QString &path)>;
void setWriteFaultHookForTesting(WriteFaultHook hook);

} // namespace bw
