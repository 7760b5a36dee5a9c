// Whatever document the reader makes of arbitrary bytes, the writer turns into RTF that
// keeps the stored-body rules (7-bit, CR LF lines of bounded length) and reads back
// with the same text. Byte-for-byte stability is left to the unit tests, over the
// documents the editor makes: the reader drops an empty paragraph that closes a table
// cell (it takes it for the "text\par\cell" of other writers), so a damaged body can
// lose empty lines at the end of cells over its first saves.
#include "core/richtext/rich_text_properties.h"
#include "core/richtext/rtf_reader.h"
#include "core/richtext/rtf_writer.h"

#include "fuzz_application.h"

#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

// Compiled here so that the fuzz build instruments the writer (the core library is not
// instrumented); the linker takes these definitions over the library's.
#include "core/richtext/rtf_document_tables.cpp"
#include "core/richtext/rtf_format_words.cpp"
#include "core/richtext/rtf_output.cpp"
#include "core/richtext/rtf_picture_writer.cpp"
#include "core/richtext/rtf_writer.cpp"

namespace {

constexpr qsizetype kLongestLine = 200;

// The visible text, empty lines aside (see above); control characters other than tabs
// and line ends are no text, and the writer leaves them out.
QString visibleText(const QTextDocument &document)
{
    QString text = bw::richtext::documentPlainText(document);
    text.removeIf([](QChar ch) { return ch.unicode() < 0x20 && ch != u'\t' && ch != u'\n'; });
    QStringList lines = text.split(u'\n');
    lines.removeAll(QString());
    return lines.join(u'\n');
}

bool keepsStoredBodyRules(const QByteArray &rtf)
{
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const auto byte = static_cast<unsigned char>(rtf[i]);
        if (byte >= 0x80)
            return false;
        if (byte == '\r' && (i + 1 >= rtf.size() || rtf[i + 1] != '\n'))
            return false;
        if (byte == '\n') {
            if (i == 0 || rtf[i - 1] != '\r')
                return false;
            lineStart = i + 1;
        } else if (byte != '\r' && i - lineStart >= kLongestLine) {
            return false;
        }
    }
    return rtf.endsWith("}\r\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ensureFuzzApplication();
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument imported;
    bw::RtfReader().read(bytes, imported);
    const bw::RtfWriter writer(1252);
    const QByteArray first = writer.write(imported);
    if (!keepsStoredBodyRules(first))
        std::abort();
    QTextDocument saved;
    bw::RtfReader().read(first, saved);
    if (visibleText(saved) != visibleText(imported))
        std::abort();
    const QByteArray second = writer.write(saved);
    if (!keepsStoredBodyRules(second))
        std::abort();
    return 0;
}
