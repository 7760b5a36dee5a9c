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
bool writeFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &produce,
                         QString *errorString = nullptr);

} // namespace bw
