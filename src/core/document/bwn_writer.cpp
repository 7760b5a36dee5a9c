#include "document/bwn_writer.h"

#include "document/outline.h"

#include <QIODevice>
#include <QtEndian>

#include <array>

namespace bw {
namespace {

bool writeInt32(QIODevice &out, qint32 value)
{
    std::array<char, 4> bytes{};
    qToLittleEndian(value, bytes.data());
    return out.write(bytes.data(), 4) == 4;
}

bool writeUtf16(QIODevice &out, const QString &text)
{
    if (!writeInt32(out, qint32(text.size())))
        return false;
    if (text.isEmpty())
        return true;
    const qint64 bytes = qint64(text.size()) * 2;
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
        QString swapped = text;
        for (QChar &c : swapped)
            c = QChar(qToLittleEndian(c.unicode()));
        return out.write(reinterpret_cast<const char *>(swapped.constData()), bytes) == bytes;
    }
    return out.write(reinterpret_cast<const char *>(text.constData()), bytes) == bytes;
}

} // namespace

bool writeBwn(const Outline &outline, QIODevice &out)
{
    if (!writeInt32(out, qint32(outline.count())))
        return false;
    for (int index = 0; index < outline.count(); ++index) {
        const Entry *entry = outline.entryAt(index);
        if (!writeUtf16(out, entry->title()) || !writeInt32(out, outline.levelOf(entry)) ||
            !writeUtf16(out, entry->contentText()))
            return false;
    }
    return true;
}

} // namespace bw
