#include "core/document/atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bw {
namespace {

WriteFaultHook &faultHook()
{
    static WriteFaultHook hook;
    return hook;
}

// The errno a test wants `step` to fail with, or 0 to take the step.
int injectedFault(WriteStep step, const QString &path)
{
    const WriteFaultHook &hook = faultHook();
    return hook ? hook(step, path) : 0;
}

QString systemReason(int error)
{
    return qt_error_string(error);
}

// New files get what the process's umask allows of rw-rw-rw-, as other programs'
// files do. The umask can only be read by setting it, so it is read from the kernel's
// status file, and taken as the common 022 when that is not there.
mode_t permissionsForNewFile()
{
    QFile status(QStringLiteral("/proc/self/status"));
    mode_t mask = 022;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = mode_t(value);
                break;
            }
        }
    }
    return 0666 & ~mask;
}

// The temporary file's descriptor as a device for `produce`. Every write goes through
// the fault hook, so a test can fail the write part-way as a full disk does.
class TemporaryFileDevice final : public QIODevice
{
public:
    TemporaryFileDevice(int fd, QString target) : m_fd(fd), m_target(std::move(target))
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    int error() const { return m_error; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        qint64 done = 0;
        while (done < size) {
            if (const int fault = injectedFault(WriteStep::Write, m_target))
                return fail(fault);
            const ssize_t written = ::write(m_fd, data + done, size_t(size - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return fail(written < 0 ? errno : ENOSPC);
            done += written;
        }
        return done;
    }

private:
    qint64 fail(int error)
    {
        m_error = error;
        setErrorString(systemReason(error));
        return -1;
    }

    int m_fd;
    QString m_target;
    int m_error = 0;
};

// "name.XXXXXX" with the X's replaced by random letters and digits.
QByteArray withRandomEnding(QByteArray pattern)
{
    static constexpr char kAlphabet[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (qsizetype i = pattern.size() - 6; i < pattern.size(); ++i)
        pattern[i] = kAlphabet[QRandomGenerator::global()->bounded(int(sizeof(kAlphabet) - 1))];
    return pattern;
}

// A temporary file beside the target. Where the file system allows, it has no name
// until it is complete, so a process killed while writing leaves nothing behind; it
// is given one only to be renamed over the target. Elsewhere it is a hidden file named
// after the target, removed again unless it was renamed into place.
class TemporaryFile
{
public:
    explicit TemporaryFile(const QString &target)
    {
        const QFileInfo info(target);
        m_folder = QFile::encodeName(info.absolutePath());
        m_name = m_folder + '/' + '.' + QFile::encodeName(info.fileName()) + ".XXXXXX";
        if (const int fault = injectedFault(WriteStep::Create, target)) {
            m_error = fault;
            return;
        }
        m_fd = ::open(m_folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        m_unnamed = m_fd >= 0;
        if (!m_unnamed) {
            m_fd = ::mkostemp(m_name.data(), O_CLOEXEC);
            m_named = m_fd >= 0;
        }
        if (m_fd < 0)
            m_error = errno;
    }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_named && !m_renamed)
            ::unlink(m_name.constData());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    int fd() const { return m_fd; }
    int error() const { return m_error; }
    // The name to rename from; an unnamed file is linked into the folder first.
    int giveName()
    {
        if (!m_unnamed)
            return 0;
        const QByteArray descriptor = "/proc/self/fd/" + QByteArray::number(m_fd);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray candidate = withRandomEnding(m_name);
            if (::linkat(AT_FDCWD, descriptor.constData(), AT_FDCWD, candidate.constData(),
                         AT_SYMLINK_FOLLOW) == 0) {
                m_name = candidate;
                m_named = true;
                return 0;
            }
            if (errno != EEXIST)
                return errno;
        }
        return EEXIST;
    }
    const QByteArray &name() const { return m_name; }
    // Closes the descriptor, which is where some file systems report a failed write.
    int close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result < 0 ? errno : 0;
    }
    void markRenamed() { m_renamed = true; }

private:
    QByteArray m_folder;
    QByteArray m_name;
    int m_fd = -1;
    int m_error = 0;
    bool m_unnamed = false;
    bool m_named = false; // a name in the folder that is ours to remove
    bool m_renamed = false;
};

// The new file keeps the permissions of the one it replaces.
void takePermissions(int fd, const QString &target)
{
    struct stat existing {};
    const QByteArray name = QFile::encodeName(target);
    const mode_t mode = ::stat(name.constData(), &existing) == 0 ? (existing.st_mode & 07777)
                                                                 : permissionsForNewFile();
    ::fchmod(fd, mode);
}

int syncFile(int fd, const QString &target)
{
    if (const int fault = injectedFault(WriteStep::Sync, target))
        return fault;
    return ::fsync(fd) == 0 ? 0 : errno;
}

int renameOver(const QByteArray &from, const QString &target)
{
    if (const int fault = injectedFault(WriteStep::Rename, target))
        return fault;
    return ::rename(from.constData(), QFile::encodeName(target).constData()) == 0 ? 0 : errno;
}

// After the rename, the folder entry itself must reach the disk too.
int syncFolderOf(const QString &target)
{
    if (const int fault = injectedFault(WriteStep::SyncFolder, target))
        return fault;
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0; // a folder that cannot be opened for this cannot be synced either
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems do not sync folders at all; that is no failure of the write.
    return result == EINVAL || result == EROFS ? 0 : result;
}

} // namespace

void setWriteFaultHookForTesting(WriteFaultHook hook)
{
    faultHook() = std::move(hook);
}

AtomicWriteResult writeFile(const QString &path, const std::function<bool(QIODevice &)> &produce,
                            QString *errorString)
{
    auto fail = [&](AtomicWriteResult result, const QString &reason) {
        if (errorString)
            *errorString = reason;
        return result;
    };
    TemporaryFile temporary(path);
    if (temporary.fd() < 0)
        return fail(AtomicWriteResult::CannotCreate, systemReason(temporary.error()));
    takePermissions(temporary.fd(), path);

    TemporaryFileDevice device(temporary.fd(), path);
    if (!produce(device))
        return fail(AtomicWriteResult::WriteFailed, device.error() != 0
                                                        ? device.errorString()
                                                        : QStringLiteral("Writing was abandoned"));
    if (const int error = syncFile(temporary.fd(), path))
        return fail(AtomicWriteResult::WriteFailed, systemReason(error));
    // Named and renamed in two calls in a row: only a kill between them leaves a
    // temporary file behind.
    if (const int error = temporary.giveName())
        return fail(AtomicWriteResult::WriteFailed, systemReason(error));
    if (const int error = renameOver(temporary.name(), path))
        return fail(AtomicWriteResult::WriteFailed, systemReason(error));
    temporary.markRenamed();
    // The data is on disk already; a file system that reports a late error at close
    // still gets the document saved again, as it stays modified.
    if (const int error = temporary.close())
        return fail(AtomicWriteResult::WriteFailed, systemReason(error));
    // The new file is whole and in place; only its durability is in doubt. Saying so
    // lets the caller keep the document marked modified, so it is saved again.
    if (const int error = syncFolderOf(path))
        return fail(AtomicWriteResult::WriteFailed, systemReason(error));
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
