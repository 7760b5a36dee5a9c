// The DOCX reader over arbitrary bytes: no crash, no hang, no huge allocation.
#include "core/richtext/docx_reader.h"
#include "core/richtext/rich_text_properties.h"

#include "fuzz_application.h"

#include <QTextDocument>

#include <cstdint>

// The fuzz build instruments this file only, not the core library; compiling the DOCX
// code here as well gives libFuzzer the coverage it steers by. The linker then takes
// these definitions and leaves the library's copies unused.
#include "core/richtext/docx_body.cpp"
#include "core/richtext/docx_numbering.cpp"
#include "core/richtext/docx_package.cpp"
#include "core/richtext/docx_pictures.cpp"
#include "core/richtext/docx_properties.cpp"
#include "core/richtext/docx_reader.cpp"
#include "core/richtext/docx_styles.cpp"
#include "core/richtext/docx_theme.cpp"
#include "core/richtext/docx_namespaces.cpp"
#include "core/richtext/docx_xml.cpp"
#include "core/richtext/xml_pull_parser.cpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ensureFuzzApplication();
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument document;
    bw::DocxReader reader;
    reader.read(bytes, document);
    // The document must be whole enough to walk.
    bw::richtext::documentPlainText(document);
    return 0;
}
