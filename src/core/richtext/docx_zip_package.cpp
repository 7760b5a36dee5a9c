#include "core/richtext/docx_zip_package.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace bw::docx {
namespace {

// 1 January 1980 at midnight, the first day a zip entry can carry, in the MS-DOS form
// the entry stores.
constexpr quint16 kFixedDosDate = (0 << 9) | (1 << 5) | 1;
constexpr quint16 kFixedDosTime = 0;
// WordprocessingML repeats itself so much that the fastest level already shrinks it
// about tenfold; the default level spends several times as long searching for longer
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

// A raw deflate stream kept for the life of its thread and reset between parts.
// Setting one up allocates and clears about a quarter of a megabyte; exporting
// thousands of small documents spent most of its time doing that (and giving the
// memory back to the system and faulting it in again) for every part.
class Deflater
{
public:
    Deflater()
    {
        m_ready = deflateInit2(&m_stream, kDeflateLevel, Z_DEFLATED, -MAX_WBITS, 8,
                               Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Deflater()
    {
        if (m_ready)
            deflateEnd(&m_stream);
    }
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;

    // The raw deflated form of `data` (no zlib header, as zip entries carry it).
    bool deflate(const QByteArray &data, QByteArray &out, QString *errorString)
    {
        if (!m_ready || deflateReset(&m_stream) != Z_OK)
            return fail(errorString, QStringLiteral("the compressor could not be set up"));
        out.resize(qsizetype(deflateBound(&m_stream, uLong(data.size()))));
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
        m_stream.avail_in = uInt(data.size());
        m_stream.next_out = reinterpret_cast<Bytef *>(out.data());
        m_stream.avail_out = uInt(out.size());
        if (::deflate(&m_stream, Z_FINISH) != Z_STREAM_END)
            return fail(errorString, QString::fromLatin1(m_stream.msg ? m_stream.msg : "deflate failed"));
        out.truncate(qsizetype(m_stream.total_out));
        return true;
    }

private:
    z_stream m_stream{};
    bool m_ready = false;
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
        record.crc = quint32(crc32_z(0, reinterpret_cast<const Bytef *>(entry.data.constData()),
                                     z_size_t(entry.data.size())));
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
