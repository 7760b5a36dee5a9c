#include "core/richtext/docx_zip_package.h"

#include <zip.h>

#include <cstdio>
#include <memory>

namespace bw::docx {
namespace {

// 1 January 1980 at midnight, the first day a zip entry can carry, in the MS-DOS form
// the entry stores. Setting it as such bypasses libzip's conversion from local time.
constexpr zip_uint16_t kFixedDosDate = (0 << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kFixedDosTime = 0;
// WordprocessingML repeats itself so much that the fastest level already shrinks it
// about tenfold; the default level spends several times as long searching for longer
// matches in it, and the export is what waits.
constexpr zip_uint32_t kDeflateLevel = 1;
// Parts smaller than this are stored. Setting up the compressor clears hundreds of
// kilobytes of tables, which for a part of a few hundred bytes costs far more than the
// bytes it would save: exporting thousands of small entries spent most of its time there.
constexpr qsizetype kSmallestDeflatedPart = 4096;

struct SourceFree
{
    void operator()(zip_source_t *source) const { zip_source_free(source); }
};
using SourcePtr = std::unique_ptr<zip_source_t, SourceFree>;

// An archive that was not closed successfully is thrown away with all its changes.
struct ArchiveDiscard
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveDiscard>;

struct ErrorGuard
{
    zip_error_t error;
    ErrorGuard() { zip_error_init(&error); }
    ~ErrorGuard() { zip_error_fini(&error); }
    ErrorGuard(const ErrorGuard &) = delete;
    ErrorGuard &operator=(const ErrorGuard &) = delete;
    QString text() { return QString::fromUtf8(zip_error_strerror(&error)); }
};

bool fail(QString *errorString, const QString &message)
{
    if (errorString)
        *errorString = message;
    return false;
}

// Reads the whole of a closed in-memory source back.
bool readBack(zip_source_t *source, QByteArray &bytes, QString *errorString)
{
    if (zip_source_open(source) < 0)
        return fail(errorString, QString::fromUtf8(zip_error_strerror(zip_source_error(source))));
    struct Closer
    {
        zip_source_t *source;
        ~Closer() { zip_source_close(source); }
    } closer{source};
    if (zip_source_seek(source, 0, SEEK_END) < 0)
        return fail(errorString, QString::fromUtf8(zip_error_strerror(zip_source_error(source))));
    const zip_int64_t size = zip_source_tell(source);
    if (size < 0 || zip_source_seek(source, 0, SEEK_SET) < 0)
        return fail(errorString, QString::fromUtf8(zip_error_strerror(zip_source_error(source))));
    bytes.resize(qsizetype(size));
    if (zip_source_read(source, bytes.data(), zip_uint64_t(size)) != size)
        return fail(errorString, QString::fromUtf8(zip_error_strerror(zip_source_error(source))));
    return true;
}

} // namespace

void ZipPackage::add(const QString &name, const QByteArray &data, Compression compression)
{
    m_entries.append(Entry{name, data, compression});
}

QByteArray ZipPackage::build(QString *errorString) const
{
    ErrorGuard error;
    SourcePtr target(zip_source_buffer_create(nullptr, 0, 0, &error.error));
    if (!target) {
        fail(errorString, error.text());
        return {};
    }
    // The archive frees its source when it is closed or discarded; the buffer is read
    // after that, so it needs a reference of its own.
    zip_source_keep(target.get());
    ArchivePtr archive(zip_open_from_source(target.get(), ZIP_CREATE | ZIP_TRUNCATE, &error.error));
    if (!archive) {
        zip_source_free(target.get()); // the reference the archive did not take
        fail(errorString, error.text());
        return {};
    }

    for (const Entry &entry : m_entries) {
        // The entries' bytes stay alive in m_entries until the archive is closed, so
        // libzip can read them in place.
        zip_source_t *data = zip_source_buffer(archive.get(), entry.data.constData(),
                                               zip_uint64_t(entry.data.size()), 0);
        if (!data) {
            fail(errorString, QString::fromUtf8(zip_strerror(archive.get())));
            return {};
        }
        const zip_int64_t index = zip_file_add(archive.get(), entry.name.toUtf8().constData(),
                                               data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            fail(errorString, QString::fromUtf8(zip_strerror(archive.get())));
            return {};
        }
        const zip_int32_t method =
            entry.compression == Compression::Store || entry.data.size() < kSmallestDeflatedPart
                ? ZIP_CM_STORE
                : ZIP_CM_DEFLATE;
        if (zip_set_file_compression(archive.get(), zip_uint64_t(index), method, kDeflateLevel) < 0 ||
            zip_file_set_dostime(archive.get(), zip_uint64_t(index), kFixedDosTime,
                                 kFixedDosDate, 0) < 0) {
            fail(errorString, QString::fromUtf8(zip_strerror(archive.get())));
            return {};
        }
    }

    if (zip_close(archive.get()) < 0) {
        fail(errorString, QString::fromUtf8(zip_strerror(archive.get())));
        return {};
    }
    (void)archive.release(); // zip_close freed it

    QByteArray bytes;
    if (!readBack(target.get(), bytes, errorString))
        return {};
    return bytes;
}

} // namespace bw::docx
