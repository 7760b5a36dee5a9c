#include "core/document/bwn_reader.h"

#include "core/document/outline.h"
#include "core/text/code_page_codec.h"

#include <QIODevice>
#include <QtEndian>

#include <array>
#include <optional>

namespace bw {
namespace {

constexpr qint64 kLegacyTitleBytes = 256;

// Reads the little-endian fields of a document file and knows how many bytes are left,
// so a damaged length fails at once instead of allocating gigabytes.
class FieldReader
{
public:
    // A file's size is taken once: asking for it again costs a system call per field,
    // which on a 100,000-entry document is a good part of the load.
    explicit FieldReader(QIODevice &device)
        : in(device), knownSize(device.isSequential() ? -1 : device.size())
    {
    }

    const QString &error() const { return failure; }

    std::optional<qint32> readInt32(const char *field)
    {
        std::array<char, 4> bytes{};
        if (in.read(bytes.data(), 4) != 4)
            return fail(QStringLiteral("the file ends inside the %1").arg(QLatin1String(field)));
        return qFromLittleEndian<qint32>(bytes.data());
    }

    // `count` UTF-16LE code units; nothing is read for a count of 0 or less.
    std::optional<QString> readUtf16(qint32 count, const char *field)
    {
        if (count <= 0)
            return QString();
        const qint64 bytes = qint64(count) * 2;
        if (bytes > bytesLeft()) {
            return fail(QStringLiteral("the %1 length %2 is larger than the %3 bytes left")
                            .arg(QLatin1String(field))
                            .arg(count)
                            .arg(bytesLeft()));
        }
        QString text(count, Qt::Uninitialized);
        if (in.read(reinterpret_cast<char *>(text.data()), bytes) != bytes)
            return fail(QStringLiteral("the file ends inside the %1").arg(QLatin1String(field)));
        if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
            for (QChar &c : text)
                c = QChar(qFromLittleEndian(c.unicode()));
        }
        return text;
    }

    std::optional<QByteArray> readBytes(qint64 count, const char *field)
    {
        QByteArray bytes = in.read(count);
        if (bytes.size() != count)
            return fail(QStringLiteral("the file ends inside the %1").arg(QLatin1String(field)));
        return bytes;
    }

    qint64 bytesLeft() const
    {
        return knownSize < 0 ? in.bytesAvailable() : knownSize - in.pos();
    }

    std::nullopt_t fail(const QString &reason)
    {
        failure = reason;
        return std::nullopt;
    }

private:
    QIODevice &in;
    const qint64 knownSize;
    QString failure;
};

struct Record
{
    QString title;
    qint32 level = 0;
    QString content;
};

std::optional<QString> readTitle(FieldReader &reader, BwnLayout layout,
                                 const CodePageCodec &codec)
{
    if (layout == BwnLayout::Current) {
        const auto length = reader.readInt32("title length");
        if (!length)
            return std::nullopt;
        return reader.readUtf16(*length, "title");
    }
    const auto bytes = reader.readBytes(kLegacyTitleBytes, "title");
    if (!bytes)
        return std::nullopt;
    const int length = uchar(bytes->at(0));
    return codec.decode(QByteArrayView(*bytes).sliced(1, length));
}

std::optional<Record> readRecord(FieldReader &reader, BwnLayout layout, const CodePageCodec &codec)
{
    Record record;
    auto title = readTitle(reader, layout, codec);
    if (!title)
        return std::nullopt;
    record.title = std::move(*title);
    const auto level = reader.readInt32("level");
    if (!level)
        return std::nullopt;
    record.level = *level;
    const auto contentLength = reader.readInt32("content length");
    if (!contentLength)
        return std::nullopt;
    auto content = reader.readUtf16(*contentLength, "content");
    if (!content)
        return std::nullopt;
    record.content = std::move(*content);
    return record;
}

} // namespace

BwnReadResult readBwn(QIODevice &in, BwnLayout layout, Outline &outline, int ansiCodePage)
{
    OutlineBuilder builder(outline);
    const CodePageCodec codec(ansiCodePage);
    FieldReader reader(in);
    BwnReadResult result;

    const auto count = reader.readInt32("record count");
    if (!count) {
        result.errorString = reader.error();
        return result;
    }
    // A document without entries is those four bytes alone. Anything after a count of
    // zero or less means the file is something else (a picture, a text), which must
    // never be taken for an empty outline: a save would then overwrite it.
    if (*count <= 0 && reader.bytesLeft() > 0) {
        result.errorString =
            QStringLiteral("not a Branchwise document: the record count is %1, yet %2 more bytes follow")
                .arg(*count)
                .arg(reader.bytesLeft());
        return result;
    }
    for (qint32 i = 0; i < *count; ++i) {
        auto record = readRecord(reader, layout, codec);
        if (!record) {
            result.errorString = QStringLiteral("record %1: %2").arg(i).arg(reader.error());
            return result;
        }
        if (!builder.addNodeAtLevel(record->level, std::move(record->title),
                                    std::move(record->content))) {
            result.errorString =
                QStringLiteral("record %1: the level %2 climbs above the top level")
                    .arg(i)
                    .arg(record->level);
            return result;
        }
        ++result.recordsRead;
    }
    result.ok = true;
    return result;
}

} // namespace bw
