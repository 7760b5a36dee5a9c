#include "core/document/bwn_writer.h"

#include "core/document/outline.h"

#include <QIODevice>
#include <QtEndian>

#include <array>

namespace bw {
namespace {

// A write that stops short (a file size limit, a full disk) is tried again from where it
// stopped, so the failure that follows is the system's, with its reason.
bool writeAll(QIODevice &out, const char *data, qint64 size)
{
    while (size > 0) {
        const qint64 written = out.write(data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// Gathers the many small fields into large writes: one device call per megabyte
// instead of three per entry.
class ChunkedOutput
{
public:
    explicit ChunkedOutput(QIODevice &device) : out(device) { chunk.reserve(kChunkSize); }

    bool append(const char *data, qint64 size)
    {
        if (chunk.size() + size > kChunkSize && !flush())
            return false;
        if (size >= kChunkSize)
            return writeAll(out, data, size);
        chunk.append(data, size);
        return true;
    }

    bool flush()
    {
        const bool ok = writeAll(out, chunk.constData(), chunk.size());
        chunk.resize(0);
        return ok;
    }

    bool appendInt32(qint32 value)
    {
        std::array<char, 4> bytes{};
        qToLittleEndian(value, bytes.data());
        return append(bytes.data(), 4);
    }

    bool appendField(const QString &text)
    {
        if (!appendInt32(qint32(text.size())))
            return false;
        if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
            QString swapped = text;
            for (QChar &c : swapped)
                c = QChar(qToLittleEndian(c.unicode()));
            return append(reinterpret_cast<const char *>(swapped.constData()), swapped.size() * 2);
        }
        return append(reinterpret_cast<const char *>(text.constData()), text.size() * 2);
    }

private:
    static constexpr qint64 kChunkSize = 1 << 20;
    QIODevice &out;
    QByteArray chunk;
};

} // namespace

bool writeBwn(const Outline &outline, QIODevice &out)
{
    ChunkedOutput chunks(out);
    if (!chunks.appendInt32(qint32(outline.count())))
        return false;
    for (int index = 0; index < outline.count(); ++index) {
        const Entry *entry = outline.entryAt(index);
        if (!chunks.appendField(entry->title()) || !chunks.appendInt32(outline.levelOf(entry)) ||
            !chunks.appendField(entry->contentText()))
            return false;
    }
    return chunks.flush();
}

} // namespace bw
