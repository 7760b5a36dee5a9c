#include "document/atomic_file.h"

#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace bw {
namespace {

// After the rename, the folder entry itself must reach the disk too.
void syncFolderOf(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool writeFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &produce,
                         QString *errorString)
{
    // QSaveFile writes into a temporary file beside `path`, syncs it and renames it over
    // the target on commit; it never writes into the target directly.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    auto fail = [&](const QString &reason) {
        file.cancelWriting();
        if (errorString)
            *errorString = reason;
        return false;
    };
    // Callers hand over large blocks; Qt's own write buffer would only copy them again.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    if (!produce(file))
        return fail(file.error() != QFileDevice::NoError ? file.errorString()
                                                         : QStringLiteral("Writing was abandoned"));
    if (!file.commit()) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    syncFolderOf(path);
    return true;
}

} // namespace bw
