// The XML scanner under the DOCX reader over arbitrary bytes, driven the way the reader
// drives it: elements, their attributes, element text, skipped elements and repeats.
#include "core/richtext/docx_xml.h"

#include <cstdint>

// Compiled here as well so that libFuzzer sees its coverage (see docx_reader_fuzzer).
#include "core/richtext/docx_namespaces.cpp"
#include "core/richtext/docx_xml.cpp"
#include "core/richtext/xml_pull_parser.cpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    bw::docx::XmlReader reader(bytes);
    QByteArray lastElement;
    quint64 lastState = 0;
    int step = 0;
    while (reader.next()) {
        if (!reader.isStart())
            continue;
        // Touch every view the reader hands out, so a dangling one shows.
        qsizetype length = reader.name().size();
        for (const QStringView name : {u"val", u"id", u"type"})
            length += reader.attribute(name).value_or(QStringView()).size();
        (void)length;
        switch (++step % 4) {
        case 0:
            reader.readText();
            break;
        case 1: {
            if (!lastElement.isEmpty() && lastState == reader.namespaceState() &&
                reader.skipRepeat(lastElement))
                break;
            const qsizetype start = reader.elementStart();
            lastState = reader.namespaceState();
            reader.skipElement();
            if (!reader.hasError() && reader.isEnd())
                lastElement = reader.sourceFrom(start).toByteArray();
            break;
        }
        default:
            break;
        }
    }
    (void)reader.errorString();
    return 0;
}
