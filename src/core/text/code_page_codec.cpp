#include "core/text/code_page_codec.h"

#include <QHash>
#include <QMutex>

#include <array>
#include <cerrno>
#include <iconv.h>
#include <map>

namespace bw {
namespace {

constexpr char16_t kReplacementChar = 0xFFFD;

const char *iconvNameFor(int codePage)
{
    switch (codePage) {
    // The DOS code pages of RTF's \pc and \pca, and the Mac Roman of \mac.
    case 437: return "CP437";
    case 850: return "CP850";
    case 10000: return "MACINTOSH";
    case 874: return "CP874";
    case 932: return "CP932";
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "CP950";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1252: return "CP1252";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    default: return nullptr;
    }
}

bool isDoubleByteCodePage(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

// iconv descriptors are not thread-safe; each conversion opens its own.
class IconvHandle
{
public:
    IconvHandle(const char *to, const char *from) : handle(iconv_open(to, from)) {}
    ~IconvHandle()
    {
        if (isOpen())
            iconv_close(handle);
    }
    IconvHandle(const IconvHandle &) = delete;
    IconvHandle &operator=(const IconvHandle &) = delete;

    bool isOpen() const { return handle != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in`; returns false when the input is not valid or incomplete.
    bool convert(const char *in, size_t inSize, QByteArray &out)
    {
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        out.resize(qsizetype(inSize * 4 + 16));
        char *inPtr = const_cast<char *>(in);
        char *outPtr = out.data();
        size_t outLeft = size_t(out.size());
        const size_t result = iconv(handle, &inPtr, &inSize, &outPtr, &outLeft);
        if (result == size_t(-1) || inSize != 0)
            return false;
        out.resize(out.size() - qsizetype(outLeft));
        return true;
    }

private:
    iconv_t handle;
};

QString fromUtf16LeBytes(const QByteArray &bytes)
{
    return QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
}

} // namespace

struct CodePageCodec::Tables
{
    int codePage = 1252;
    bool valid = false;
    bool multiByte = false;
    const char *iconvName = "CP1252";
    std::array<char16_t, 256> singleByte{};   // single-byte code pages only
    std::array<bool, 256> leadByte{};         // double-byte code pages only
    QHash<char16_t, char> singleByteReverse;  // single-byte code pages only

    mutable QMutex cacheMutex;
    mutable QHash<char32_t, QByteArray> encodeCache;
};

namespace {

std::shared_ptr<const CodePageCodec::Tables> buildTables(int codePage);

} // namespace

CodePageCodec::CodePageCodec(int codePage)
{
    static QMutex mutex;
    static std::map<int, std::shared_ptr<const Tables>> cache;
    QMutexLocker lock(&mutex);
    auto &slot = cache[codePage];
    if (!slot)
        slot = buildTables(codePage);
    d = slot;
}

namespace {

std::shared_ptr<const CodePageCodec::Tables> buildTables(int codePage)
{
    auto tables = std::make_shared<CodePageCodec::Tables>();
    const char *name = iconvNameFor(codePage);
    tables->valid = name != nullptr;
    tables->codePage = tables->valid ? codePage : 1252;
    tables->iconvName = tables->valid ? name : "CP1252";
    tables->multiByte = isDoubleByteCodePage(tables->codePage);

    IconvHandle toUtf16("UTF-16LE", tables->iconvName);
    QByteArray out;
    for (int byte = 0; byte < 256; ++byte) {
        const char in = char(byte);
        const bool ok = toUtf16.isOpen() && toUtf16.convert(&in, 1, out) && out.size() == 2;
        const char16_t unit = ok ? char16_t(uchar(out[0]) | (uchar(out[1]) << 8)) : char16_t(0);
        if (tables->multiByte) {
            // A byte that does not convert alone but is not ASCII starts a pair.
            tables->leadByte[size_t(byte)] = !ok && byte >= 0x80;
            tables->singleByte[size_t(byte)] = ok ? unit : kReplacementChar;
        } else {
            tables->singleByte[size_t(byte)] = ok ? unit : char16_t(byte);
        }
    }
    if (!tables->multiByte) {
        for (int byte = 255; byte >= 0; --byte)
            tables->singleByteReverse.insert(tables->singleByte[size_t(byte)], char(byte));
    }
    return tables;
}

} // namespace

bool CodePageCodec::isValid() const { return d->valid; }
int CodePageCodec::codePage() const { return d->codePage; }
bool CodePageCodec::isMultiByte() const { return d->multiByte; }
bool CodePageCodec::isLeadByte(unsigned char byte) const { return d->leadByte[byte]; }

QString CodePageCodec::decode(QByteArrayView bytes) const
{
    if (!d->multiByte) {
        QString text(bytes.size(), Qt::Uninitialized);
        char16_t *out = reinterpret_cast<char16_t *>(text.data());
        for (const char byte : bytes)
            *out++ = d->singleByte[uchar(byte)];
        return text;
    }
    QString text;
    text.reserve(bytes.size());
    IconvHandle toUtf16("UTF-16LE", d->iconvName);
    QByteArray out;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const uchar byte = uchar(bytes[pos]);
        if (byte < 0x80) {
            text.append(QChar(char16_t(byte)));
            ++pos;
            continue;
        }
        if (d->leadByte[byte] && pos + 1 < bytes.size() &&
            toUtf16.convert(bytes.data() + pos, 2, out)) {
            text.append(fromUtf16LeBytes(out));
            pos += 2;
            continue;
        }
        // A lone lead byte, or a pair the code page does not define.
        text.append(QChar(d->singleByte[byte]));
        ++pos;
    }
    return text;
}

QByteArray CodePageCodec::encodeChar(char32_t codePoint) const
{
    if (codePoint < 0x80)
        return QByteArray(1, char(codePoint));
    if (!d->multiByte) {
        if (codePoint > 0xFFFF)
            return {};
        const auto it = d->singleByteReverse.constFind(char16_t(codePoint));
        return it == d->singleByteReverse.constEnd() ? QByteArray() : QByteArray(1, *it);
    }
    QMutexLocker lock(&d->cacheMutex);
    return encodeCached(codePoint);
}

const QByteArray &CodePageCodec::encodeCached(char32_t codePoint) const
{
    const auto cached = d->encodeCache.constFind(codePoint);
    if (cached != d->encodeCache.constEnd())
        return *cached;
    IconvHandle fromUtf32(d->iconvName, "UTF-32LE");
    const std::array<char, 4> in{char(codePoint & 0xFF), char((codePoint >> 8) & 0xFF),
                                 char((codePoint >> 16) & 0xFF), char((codePoint >> 24) & 0xFF)};
    QByteArray out;
    if (!fromUtf32.isOpen() || !fromUtf32.convert(in.data(), in.size(), out))
        out.clear();
    return *d->encodeCache.insert(codePoint, out);
}

namespace {

// The character that starts at `c`: a surrogate pair is one character, and a lone
// surrogate is none (U+FFFD), as QString reads them. Moves `c` past a pair's first half.
char32_t codePointAt(const char16_t *&c, const char16_t *end)
{
    if (QChar::isHighSurrogate(*c) && c + 1 != end && QChar::isLowSurrogate(c[1])) {
        const char32_t codePoint = QChar::surrogateToUcs4(c[0], c[1]);
        ++c;
        return codePoint;
    }
    return QChar::isSurrogate(*c) ? char32_t(kReplacementChar) : char32_t(*c);
}

} // namespace

QByteArray CodePageCodec::encode(QStringView text, char replacement) const
{
    // Most text is ASCII with a few letters beyond it: those bytes go straight in, and
    // only the others are looked up, without a byte array of their own each (converting
    // a whole body used to spend most of its time allocating them).
    const char16_t *const end = text.utf16() + text.size();
    if (!d->multiByte) {
        // One byte per character, and so never more bytes than UTF-16 units.
        QByteArray bytes(text.size(), Qt::Uninitialized);
        char *out = bytes.data();
        for (const char16_t *c = text.utf16(); c != end; ++c) {
            if (*c < 0x80) {
                *out++ = char(*c);
                continue;
            }
            const char32_t codePoint = codePointAt(c, end);
            const auto it = codePoint > 0xFFFF ? d->singleByteReverse.constEnd()
                                               : d->singleByteReverse.constFind(char16_t(codePoint));
            *out++ = it == d->singleByteReverse.constEnd() ? replacement : *it;
        }
        bytes.truncate(out - bytes.constData());
        return bytes;
    }
    QByteArray bytes;
    bytes.reserve(text.size());
    QMutexLocker lock(&d->cacheMutex);
    for (const char16_t *c = text.utf16(); c != end; ++c) {
        if (*c < 0x80) {
            bytes.append(char(*c));
            continue;
        }
        const QByteArray &encoded = encodeCached(codePointAt(c, end));
        if (encoded.isEmpty())
            bytes.append(replacement);
        else
            bytes.append(encoded);
    }
    return bytes;
}

} // namespace bw
