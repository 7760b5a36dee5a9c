#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace bw::docx {

// The zip container of a DOCX package, built in memory. Entries keep the order they are
// added in and all carry the same fixed date, so the same entries always give the same
// bytes, whatever the clock or the time zone.
class ZipPackage
{
public:
    enum class Compression {
        Deflate, // XML parts
        Store,   // pictures, which are compressed already
    };

    void add(const QString &name, const QByteArray &data, Compression compression = Compression::Deflate);

    // The zip file's bytes, or an empty array with `errorString` set when the package
    // cannot be a zip file without its 64-bit extensions (4 GB, 65,535 parts) or the
    // compressor cannot be set up (memory ran out).
    QByteArray build(QString *errorString = nullptr) const;

private:
    struct Entry
    {
        QString name;
        QByteArray data;
        Compression compression;
    };
    QList<Entry> m_entries;
};

} // namespace bw::docx
