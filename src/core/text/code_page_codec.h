#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <memory>

namespace bw {

// Converts between Unicode and one Windows code page (1252, 1251, 932, 936 ...).
// Files written on Windows carry text in these code pages: legacy document titles,
// RTF \'hh bytes, plain-text imports. glibc's iconv does the actual work.
class CodePageCodec
{
public:
    // A codec for the given Windows code page; unknown numbers give an invalid codec
    // that decodes as Windows-1252.
    explicit CodePageCodec(int codePage);

    bool isValid() const;
    int codePage() const;
    // True for the double-byte code pages, where a lead byte starts a two-byte character.
    bool isMultiByte() const;
    bool isLeadByte(unsigned char byte) const;

    // Bytes the code page does not define become U+FFFD; single-byte code pages map
    // their undefined bytes to the C1 control of the same value, as Windows does.
    QString decode(QByteArrayView bytes) const;

    // The bytes of one character in this code page, or empty when it has none.
    QByteArray encodeChar(char32_t codePoint) const;
    // Characters the code page lacks become `replacement`.
    QByteArray encode(QStringView text, char replacement = '?') const;

    struct Tables; // built once per code page and shared by every codec of it

private:
    // The bytes of a character of a double-byte code page, converted once and kept;
    // the caller holds the cache's lock.
    const QByteArray &encodeCached(char32_t codePoint) const;

    std::shared_ptr<const Tables> d;
};

} // namespace bw
