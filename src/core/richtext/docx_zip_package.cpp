#include "core/richtext/docx_zip_package.h"

#include <QtEndian>

#include <libdeflate.h>

#include <algorithm>
#include <limits>

namespace bw::docx {
namespace {

// 1 January 1980 at midnight, the first day a zip entry can carry, in the MS-DOS form
// the entry stores.
constexpr quint16 kFixedDosDate = (0 << 9) | (1 << 5) | 1;
constexpr quint16 kFixedDosTime = 0;
// WordprocessingML repeats itself so much that the fastest level already shrinks it
// about tenfold; higher levels spend several times as long searching for longer
// matches in it, and the export is what waits.
constexpr int kDeflateLevel = 1;
// Parts smaller than this are stored: for a part of a few hundred bytes, compressing
// costs far more time than the bytes it would save.
constexpr qsizetype kSmallestDeflatedPart = 4096;

constexpr quint32 kLocalHeaderSignature = 0x04034b50;
constexpr quint32 kCentralHeaderSignature = 0x02014b50;
constexpr quint32 kEndOfCentralDirectorySignature = 0x06054b50;
constexpr quint16 kStoreMethod = 0;
constexpr quint16 kDeflateMethod = 8;
// Version 1.0 reads stored entries, 2.0 deflated ones.
constexpr quint16 kVersionForStore = 10;
constexpr quint16 kVersionForDeflate = 20;
// Made on Unix by a writer of zip version 6.3, with the permissions rw-rw-rw- (the
// extracting program applies its umask).
constexpr quint16 kVersionMadeBy = (3 << 8) | 63;
constexpr quint32 kUnixRegularFileAttributes = 0100666u << 16;
// General purpose flags: bits 1-2 say "fastest" deflation, bit 11 a UTF-8 name.
constexpr quint16 kFastDeflationFlag = 0x0004;
constexpr quint16 kUtf8NameFlag = 0x0800;
constexpr quint32 kZipLimit = std::numeric_limits<quint32>::max();
constexpr qsizetype kMaxEntries = std::numeric_limits<quint16>::max();

bool fail(QString *errorString, const QString &message)
{
    if (errorString)
        *errorString = message;
    return false;
}

// One compressor per thread, kept for its life: setting one up allocates and clears
// a sizeable table, and exporting thousands of small documents would otherwise spend
// most of its time doing that for every part.
class Deflater
{
public:
    Deflater() : m_compressor(libdeflate_alloc_compressor(kDeflateLevel)) {}
    ~Deflater()
    {
        if (m_compressor)
            libdeflate_free_compressor(m_compressor);
    }
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;

    // The raw deflated form of `data` (no zlib header, as zip entries carry it).
    bool deflate(const QByteArray &data, QByteArray &out, QString *errorString)
    {
        if (!m_compressor)
            return fail(errorString, QStringLiteral("the compressor could not be set up"));
        out.resize(qsizetype(libdeflate_deflate_compress_bound(m_compressor, size_t(data.size()))));
        const size_t written = libdeflate_deflate_compress(m_compressor, data.constData(),
                                                           size_t(data.size()), out.data(),
                                                           size_t(out.size()));
        // The bound always fits; nothing written means the compressor failed.
        if (written == 0)
            return fail(errorString, QStringLiteral("deflate failed"));
        out.truncate(qsizetype(written));
        return true;
    }

private:
    libdeflate_compressor *m_compressor;
};

Deflater &threadDeflater()
{
    thread_local Deflater deflater;
    return deflater;
}

void put16(QByteArray &out, quint16 value)
{
    const quint16 little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&little), sizeof little);
}

void put32(QByteArray &out, quint32 value)
{
    const quint32 little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&little), sizeof little);
}

bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
}

// What the local and the central header of an entry share.
struct EntryRecord
{
    QByteArray name; // UTF-8
    quint16 method = kStoreMethod;
    quint32 crc = 0;
    quint32 compressedSize = 0;
    quint32 size = 0;
    quint32 localHeaderOffset = 0;

    quint16 versionNeeded() const { return method == kDeflateMethod ? kVersionForDeflate : kVersionForStore; }
    quint16 flags() const
    {
        return quint16((method == kDeflateMethod ? kFastDeflationFlag : 0) |
                       (isAscii(name) ? 0 : kUtf8NameFlag));
    }

    // Version needed, flags, method, time, date, CRC, sizes and the name's length.
    void putCommonFields(QByteArray &out) const
    {
        put16(out, versionNeeded());
        put16(out, flags());
        put16(out, method);
        put16(out, kFixedDosTime);
        put16(out, kFixedDosDate);
        put32(out, crc);
        put32(out, compressedSize);
        put32(out, size);
        put16(out, quint16(name.size()));
    }

    void putLocalHeader(QByteArray &out) const
    {
        put32(out, kLocalHeaderSignature);
        putCommonFields(out);
        put16(out, 0); // extra field length
        out.append(name);
    }

    void putCentralHeader(QByteArray &out) const
    {
        put32(out, kCentralHeaderSignature);
        put16(out, kVersionMadeBy);
        putCommonFields(out);
        put16(out, 0); // extra field length
        put16(out, 0); // comment length
        put16(out, 0); // disk number
        put16(out, 0); // internal attributes
        put32(out, kUnixRegularFileAttributes);
        put32(out, localHeaderOffset);
        out.append(name);
    }
};

} // namespace

void ZipPackage::add(const QString &name, const QByteArray &data, Compression compression)
{
    m_entries.append(Entry{name, data, compression});
}

QByteArray ZipPackage::build(QString *errorString) const
{
    if (m_entries.size() > kMaxEntries) {
        fail(errorString, QStringLiteral("too many parts for a zip file"));
        return {};
    }
    qsizetype expected = 22;
    for (const Entry &entry : m_entries)
        expected += 76 + 2 * entry.name.size() + entry.data.size();

    QByteArray zip;
    zip.reserve(expected);
    QList<EntryRecord> records;
    records.reserve(m_entries.size());
    QByteArray deflated;
    for (const Entry &entry : m_entries) {
        EntryRecord record;
        record.name = entry.name.toUtf8();
        const QByteArray *stored = &entry.data;
        if (entry.compression == Compression::Deflate && entry.data.size() >= kSmallestDeflatedPart) {
            if (!threadDeflater().deflate(entry.data, deflated, errorString))
                return {};
            // A part that does not shrink is kept as it is.
            if (deflated.size() < entry.data.size()) {
                record.method = kDeflateMethod;
                stored = &deflated;
            }
        }
        if (entry.data.size() >= kZipLimit || zip.size() >= kZipLimit ||
            record.name.size() > std::numeric_limits<quint16>::max()) {
            fail(errorString, QStringLiteral("a part is too large for a zip file"));
            return {};
        }
        record.crc = quint32(libdeflate_crc32(0, entry.data.constData(), size_t(entry.data.size())));
        record.size = quint32(entry.data.size());
        record.compressedSize = quint32(stored->size());
        record.localHeaderOffset = quint32(zip.size());
        record.putLocalHeader(zip);
        zip.append(*stored);
        records.append(record);
    }

    const qsizetype directoryOffset = zip.size();
    for (const EntryRecord &record : records)
        record.putCentralHeader(zip);
    const qsizetype directorySize = zip.size() - directoryOffset;
    if (zip.size() >= kZipLimit) {
        fail(errorString, QStringLiteral("the package is too large for a zip file"));
        return {};
    }
    put32(zip, kEndOfCentralDirectorySignature);
    put16(zip, 0); // this disk
    put16(zip, 0); // the disk where the directory starts
    put16(zip, quint16(records.size()));
    put16(zip, quint16(records.size()));
    put32(zip, quint32(directorySize));
    put32(zip, quint32(directoryOffset));
    put16(zip, 0); // comment length
    return zip;
}

} // namespace bw::docx
