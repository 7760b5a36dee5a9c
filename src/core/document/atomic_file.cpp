#include "core/document/atomic_file.h"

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

AtomicWriteResult writeFile(const QString &path, const std::function<bool(QIODevice &)> &produce,
                            QString *errorString)
{
    // QSaveFile writes into a temporary file beside `path`, syncs it and renames it over
    // the target on commit; it never writes into the target directly.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    auto fail = [&](AtomicWriteResult result, const QString &reason) {
        file.cancelWriting();
        if (errorString)
            *errorString = reason;
        return result;
    };
    // Callers hand over large blocks; Qt's own write buffer would only copy them again.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(AtomicWriteResult::CannotCreate, file.errorString());
    if (!produce(file))
        return fail(AtomicWriteResult::WriteFailed,
                    file.error() != QFileDevice::NoError ? file.errorString()
                                                         : QStringLiteral("Writing was abandoned"));
    if (!file.commit()) {
        if (errorString)
            *errorString = file.errorString();
        return AtomicWriteResult::WriteFailed;
    }
    syncFolderOf(path);
    return AtomicWriteResult::Written;
}

bool writeFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &produce,
                         QString *errorString)
{
    return writeFile(path, produce, errorString) == AtomicWriteResult::Written;
}

bool copyFileAtomically(const QString &source, const QString &target, QString *errorString)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (errorString)
            *errorString = in.errorString();
        return false;
    }
    return writeFileAtomically(
        target,
        [&](QIODevice &out) {
            QByteArray chunk;
            while (!(chunk = in.read(1 << 20)).isEmpty()) {
                if (out.write(chunk) != chunk.size())
                    return false;
            }
            return in.error() == QFileDevice::NoError;
        },
        errorString);
}

} // namespace bw
