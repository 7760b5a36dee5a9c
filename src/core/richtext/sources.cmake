# Rich text codecs. Each file of this folder is listed here.
list(APPEND BRANCHWISE_CORE_SOURCES
    richtext/content_exchange.cpp
    richtext/list_marker.cpp
    richtext/rich_text_clipboard.cpp
    richtext/rich_text_properties.cpp
    richtext/rtf_bitmap.cpp
    richtext/rtf_content.cpp
    richtext/rtf_document_tables.cpp
    richtext/rtf_format_words.cpp
    richtext/rtf_output.cpp
    richtext/rtf_parser.cpp
    richtext/rtf_picture_writer.cpp
    richtext/rtf_reader.cpp
    richtext/rtf_to_text.cpp
    richtext/rtf_tokenizer.cpp
    richtext/rtf_writer.cpp
)
