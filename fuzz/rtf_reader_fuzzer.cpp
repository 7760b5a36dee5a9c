// The RTF reader and the plain-text converter over arbitrary bytes: no crash, no hang,
// no huge allocation, and both must see the same visible text.
#include "core/richtext/rich_text_properties.h"
#include "core/richtext/rtf_reader.h"
#include "core/richtext/rtf_to_text.h"

#include "fuzz_application.h"

#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

// The fuzz build instruments this file only, not the core library; compiling the RTF
// code here as well gives libFuzzer the coverage it steers by. The linker then takes
// these definitions and leaves the library's copies unused.
#include "core/richtext/content_document_sink.cpp"
#include "core/richtext/field_instruction.cpp"
#include "core/richtext/rtf_bitmap.cpp"
#include "core/richtext/rtf_character_formatting.cpp"
#include "core/richtext/rtf_content.cpp"
#include "core/richtext/rtf_fields.cpp"
#include "core/richtext/rtf_fonts.cpp"
#include "core/richtext/rtf_lists.cpp"
#include "core/richtext/rtf_paragraph_formatting.cpp"
#include "core/richtext/rtf_paragraphs.cpp"
#include "core/richtext/rtf_parser.cpp"
#include "core/richtext/rtf_pictures.cpp"
#include "core/richtext/rtf_reader.cpp"
#include "core/richtext/rtf_shapes_and_footnotes.cpp"
#include "core/richtext/rtf_tables.cpp"
#include "core/richtext/rtf_to_text.cpp"
#include "core/richtext/rtf_tokenizer.cpp"
#include "core/richtext/rtf_word_table.cpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ensureFuzzApplication();
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument document;
    bw::RtfReader reader;
    reader.read(bytes, document);
    const QString text = bw::RtfToText::convert(bytes);
    if (text != bw::richtext::documentPlainText(document))
        std::abort();
    return 0;
}
